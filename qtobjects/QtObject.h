#pragma once
// TQtObject: a platform component standing for one live QObject, so that the property engine
// and the inspector see a QObject as they see a platform component. Its class record is the
// one made for the object's meta-object (QtMetaClass), its name the objectName.
//
//   TQtObject* tree = TQtObject::Wrap(window);   // a proxy per object of the tree, owned by the
//   TComponentProperties rows(tree);            // proxy of its parent; the caller frees `tree`
//
// The proxies follow the tree: a child made later gets its proxy once its construction is
// over (the event loop's next turn), and the proxy of a child destroyed or moved away leaves
// at the next turn, so that a caller in the middle of a read or write never loses it. Until
// then, and for good for the proxy Wrap returns (the caller's), a proxy whose object is
// destroyed stays empty (Destroyed() is true): every read or write of it raises EPropertyError.
//
// An object living in another thread than the caller's is listed (its proxy has its name and
// class) but never read or written: its rows raise EPropertyError saying so. Qt lets no event
// filter watch it, so its children and dynamic properties are followed again once it is back
// in the proxy's thread and one of its tree's proxies is read there.
#include "platform/classes/Component.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace oi {

class TQtMirror;
class TQtPropertyAccessor;

class TQtObject : public TComponent {
    OI_DECLARE_CLASS(TQtObject, TComponent)
public:
    // A proxy for `root`, owned by `owner` (null: the caller frees it), owning a proxy for
    // each child object, recursively.
    static TQtObject* Wrap(QObject* root, TComponent* owner = nullptr);
    ~TQtObject() override;

    // The object stood for; null once it has been destroyed.
    QObject* Object() const { return FObject.data(); }
    bool Destroyed() const { return FObject.isNull(); }
    // The object when the calling thread may use it; null once it is destroyed or while it
    // lives in another thread. An object back from another thread is followed again first.
    QObject* ObjectHere() const;

    // The proxy of `object` in this proxy's tree, this one included; null when none. Found by
    // address: `object` is never touched.
    TQtObject* ProxyOf(const QObject* object) const;
    // Called on the proxy Wrap gave (the root of a tree) at the event loop's turn after a
    // proxy of its tree came or went; null removes it.
    void SetOnTreeChanged(std::function<void()> changed) { FTreeChanged = std::move(changed); }

    // Renames the object too. A name a component cannot take is refused, as by any
    // component, and changes neither; an empty one gives the proxy its class's name and a
    // number. An object living in another thread is not renamed: refused.
    void SetName(const std::string& name) override;

    // The mirror of the property `access` reads (a font, string list or picture), made on
    // first use and freed with this proxy.
    TQtMirror& MirrorOf(const TQtPropertyAccessor& access);
    // The same from the topmost proxy of this one's tree down.
    TQtObject* ProxyInTree(const QObject* object) const;

protected:
    TQtObject(TComponent* owner, QObject* object);

    // What the run-time class is: the record of the object's meta-object with its dynamic
    // properties as last heard of, kept once the object is destroyed.
    TClass FRecord = nullptr;

private:
    friend class TQtObjectListener;

    // Takes `objectName` when a component can be named so here, else (or when it is
    // empty) the class name and the first number it can take.
    void FollowObjectName(const QString& objectName);
    // Watches the object (its children, dynamic properties and thread) when it lives in this
    // thread and is not watched yet; Qt ends the watch when it moves to another.
    void Watch();
    // Watches this proxy's tree again once its objects are back in this thread.
    void WatchTreeAgain();
    // Wraps the children that came while the object was not watched, and lets go of the
    // proxies of those that left.
    void FollowChildren();
    void TakeNumberedName();
    // Wraps `child` of the object unless it has left it or has a proxy already.
    void WrapNewChild(QObject* child);
    // The proxy of `object` among this one's own; null when none.
    TQtObject* ChildProxyOf(const QObject* object) const;
    // Frees this proxy at the event loop's next turn when another proxy owns it.
    void LeaveLater();
    // Tells the root of this proxy's tree that a proxy came or went.
    void TreeChanged();
    // Runs `step` at the event loop's next turn if this proxy is still alive then.
    template <class Step> void Later(Step step);

    QPointer<QObject> FObject;
    // Hears the object's signals and events; its going ends them with the proxy.
    std::unique_ptr<QObject> FListener;
    std::function<void()> FTreeChanged;
    std::map<const TQtPropertyAccessor*, std::unique_ptr<TQtMirror>> FMirrors;
    bool FNumbered = false;
    bool FLeaving = false;
    bool FWatched = false;
};

} // namespace oi
