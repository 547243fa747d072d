#pragma once
// TQtObject: a platform component standing for one live QObject, so that the property engine
// and the inspector see a QObject as they see a platform component. Its class record is the
// one made for the object's meta-object (QtMetaClass), its name the objectName.
//
//   TQtObject* tree = TQtObject::Wrap(window);   // a proxy per object of the tree, owned by the
//   TComponentProperties rows(tree);            // proxy of its parent; the caller frees `tree`
//
// The QObject is held through a QPointer: once it is destroyed the proxy stays, empty
// (Destroyed() is true), and every read or write of its properties raises EPropertyError.
// The proxies follow the objects' names; children made after Wrap get no proxy.
#include "platform/classes/Component.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <string>

namespace oi {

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

    // Renames the object too. A name a component cannot take is refused, as by any
    // component, and changes neither; an empty one gives the proxy its class's name and a number.
    void SetName(const std::string& name) override;

protected:
    TQtObject(TComponent* owner, QObject* object);

private:
    // Takes the objectName when a component can be named so here, else (or when it is
    // empty) the class name and the first number free among the proxy's siblings.
    void FollowObjectName();
    std::string NumberedName() const;

    QPointer<QObject> FObject;
    QMetaObject::Connection FNameFollower;
    bool FNumbered = false;
};

} // namespace oi
