#include "qtobjects/QtObject.h"

#include "qtobjects/QtMetaClass.h"
#include "qtobjects/QtMirror.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/Publish.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <cctype>
#include <vector>

namespace oi {

namespace {

// Every proxy's run-time class is the record of its object's meta-object (with its dynamic
// properties), kept after the object is destroyed so that its rows stay what they were.
class TQtObjectProxy final : public TQtObject {
public:
    TQtObjectProxy(TComponent* owner, QObject* object) : TQtObject(owner, object)
    {
        FRecord = QtClassOf(object->metaObject());
    }
    TClass ClassType() const override { return FRecord; }
};

// The class name as an identifier: "Ns::TWidget" gives "Ns__TWidget".
std::string IdentifierOf(const std::string& className)
{
    std::string ident = className;
    for (char& c : ident)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            c = '_';
    if (ident.empty() || std::isdigit(static_cast<unsigned char>(ident[0])))
        ident.insert(0, "_");
    return ident;
}

} // namespace

// Hears the children and dynamic properties of a proxy's object come and go, and its leaving
// for another thread.
class TQtObjectListener final : public QObject {
public:
    explicit TQtObjectListener(TQtObject* proxy) : FProxy(proxy) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != FProxy->Object())
            return false;
        if (event->type() == QEvent::ChildAdded) {
            // Still the base class's object: wrapped once its construction is over.
            QPointer<QObject> child(static_cast<QChildEvent*>(event)->child());
            TQtObject* proxy = FProxy;
            proxy->Later([proxy, child] {
                if (child)
                    proxy->WrapNewChild(child);
            });
        } else if (event->type() == QEvent::ChildRemoved) {
            // A destroyed child matches no proxy (its pointer is cleared): moved away only.
            if (TQtObject* childProxy = FProxy->ChildProxyOf(static_cast<QChildEvent*>(event)->child()))
                childProxy->LeaveLater();
        } else if (event->type() == QEvent::DynamicPropertyChange) {
            // Shown at the next filling; a snapshot keeps the record it was taken with.
            FProxy->FRecord = QtClassOf(watched);
        } else if (event->type() == QEvent::ThreadChange) {
            // Sent in this thread before the move: Qt lets no filter watch an object of another.
            watched->removeEventFilter(this);
            FProxy->FWatched = false;
        }
        return false;
    }

private:
    TQtObject* FProxy;
};

OI_PUBLISH(TQtObject, cls) {}

TQtObject::TQtObject(TComponent* owner, QObject* object) : TComponent(owner), FObject(object) {}

TQtObject::~TQtObject() = default;

TQtObject* TQtObject::Wrap(QObject* root, TComponent* owner)
{
    if (!root)
        throw EComponentError("Cannot wrap a null QObject");
    auto* proxy = new TQtObjectProxy(owner, root);
    try {
        // Read here once even for an object of another thread: a listed proxy has a name.
        // From then on the name comes with the signal, queued from another thread.
        proxy->FollowObjectName(root->objectName());
        auto listener = std::make_unique<TQtObjectListener>(proxy);
        QObject::connect(root, &QObject::objectNameChanged, listener.get(),
                         [proxy](const QString& name) { proxy->FollowObjectName(name); });
        QObject::connect(root, &QObject::destroyed, listener.get(), [proxy] { proxy->LeaveLater(); });
        proxy->FListener = std::move(listener);
        proxy->Watch();
        // The children of an object of another thread come once it is back here.
        if (proxy->FWatched)
            for (QObject* child : root->children())
                Wrap(child, proxy);
    } catch (...) {
        delete proxy;
        throw;
    }
    return proxy;
}

template <class Step> void TQtObject::Later(Step step)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QPointer<QObject> alive(FListener.get());
    QMetaObject::invokeMethod(
        app,
        [alive, step] {
            if (alive)
                step();
        },
        Qt::QueuedConnection);
}

void TQtObject::LeaveLater()
{
    // Only a proxy owned by another proxy leaves: one Wrap gave a caller is the caller's.
    // Freed at the next turn, so a caller holding it now (a snapshot being written) keeps it.
    if (FLeaving || !dynamic_cast<TQtObject*>(Owner()))
        return;
    FLeaving = true;
    Later([this] {
        auto* owner = static_cast<TQtObject*>(Owner());
        delete this;
        owner->TreeChanged();
    });
}

void TQtObject::TreeChanged()
{
    TQtObject* root = this;
    while (auto* owner = dynamic_cast<TQtObject*>(root->Owner()))
        root = owner;
    // A copy: the callback may replace itself.
    if (std::function<void()> changed = root->FTreeChanged)
        changed();
}

TQtObject* TQtObject::ProxyOf(const QObject* object) const
{
    // Found by address, the object never touched: it may be one destroyed meanwhile.
    std::vector<const TQtObject*> pending{this};
    while (object && !pending.empty()) {
        const TQtObject* proxy = pending.back();
        pending.pop_back();
        if (proxy->Object() == object)
            return const_cast<TQtObject*>(proxy);
        for (int i = 0; i < proxy->ComponentCount(); ++i)
            if (auto* child = dynamic_cast<const TQtObject*>(proxy->Components(i)))
                pending.push_back(child);
    }
    return nullptr;
}

TQtObject* TQtObject::ChildProxyOf(const QObject* object) const
{
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* proxy = dynamic_cast<TQtObject*>(Components(i)); proxy && object && proxy->Object() == object)
            return proxy;
    return nullptr;
}

TQtMirror& TQtObject::MirrorOf(const TQtPropertyAccessor& access)
{
    std::unique_ptr<TQtMirror>& mirror = FMirrors[&access];
    if (!mirror)
        mirror = std::make_unique<TQtMirror>(*this, access);
    return *mirror;
}

TQtObject* TQtObject::ProxyInTree(const QObject* object) const
{
    const TQtObject* top = this;
    while (auto* owner = dynamic_cast<const TQtObject*>(top->Owner()))
        top = owner;
    return top->ProxyOf(object);
}

void TQtObject::WrapNewChild(QObject* child)
{
    QObject* object = ObjectHere();
    if (object && child->parent() == object && !ChildProxyOf(child)) {
        Wrap(child, this);
        TreeChanged();
    }
}

QObject* TQtObject::ObjectHere() const
{
    QObject* object = Object();
    if (!object || object->thread() != QThread::currentThread())
        return nullptr;
    // Watching again is no change of what the proxy stands for.
    if (!FWatched)
        const_cast<TQtObject*>(this)->WatchTreeAgain();
    return object;
}

void TQtObject::Watch()
{
    QObject* object = Object();
    if (FWatched || !object || !FListener || object->thread() != FListener->thread() ||
        object->thread() != QThread::currentThread())
        return;
    object->installEventFilter(FListener.get());
    FWatched = true;
    FRecord = QtClassOf(object);
}

void TQtObject::WatchTreeAgain()
{
    // A tree moves between threads whole: Qt moves an object with its children only.
    TQtObject* top = this;
    while (auto* owner = dynamic_cast<TQtObject*>(top->Owner()))
        top = owner;
    std::vector<TQtObject*> pending{top};
    while (!pending.empty()) {
        TQtObject* proxy = pending.back();
        pending.pop_back();
        if (!proxy->FWatched) {
            proxy->Watch();
            if (proxy->FWatched)
                proxy->Later([proxy] { proxy->FollowChildren(); });
        }
        for (int i = 0; i < proxy->ComponentCount(); ++i)
            if (auto* child = dynamic_cast<TQtObject*>(proxy->Components(i)))
                pending.push_back(child);
    }
}

void TQtObject::FollowChildren()
{
    QObject* object = ObjectHere();
    if (!object)
        return;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* proxy = dynamic_cast<TQtObject*>(Components(i)); proxy && proxy->Object() && proxy->Object()->parent() != object)
            proxy->LeaveLater();
    for (QObject* child : object->children())
        WrapNewChild(child);
}

void TQtObject::SetName(const std::string& name)
{
    QObject* object = Object();
    if (object && !ObjectHere())
        throw EComponentError(FormatMessage("Cannot rename %s: its Qt object lives in another thread", {Name()}));
    TComponent::SetName(name);
    FNumbered = false;
    if (object)
        object->setObjectName(QString::fromLatin1(name.data(), qsizetype(name.size())));
    if (name.empty())
        FollowObjectName(QString());
}

void TQtObject::TakeNumberedName()
{
    // The first number a component can take: free among the siblings, and neither the
    // owner's name nor an owned one's.
    const std::string base = IdentifierOf(ClassName());
    for (int number = 1;; ++number) {
        try {
            TComponent::SetName(base + IntToStr(number));
            return;
        } catch (const EComponentError&) {
        }
    }
}

void TQtObject::FollowObjectName(const QString& name)
{
    const std::string objectName = name.toStdString();
    if (!objectName.empty()) {
        if (objectName == Name())
            return;
        try {
            TComponent::SetName(objectName);
            FNumbered = false;
            return;
        } catch (const EComponentError&) {
            // Not an identifier, or a sibling's name: numbered instead.
        }
    }
    // A number, once given, stays while the object lives unnamed.
    if (!FNumbered) {
        TakeNumberedName();
        FNumbered = true;
    }
}

} // namespace oi
