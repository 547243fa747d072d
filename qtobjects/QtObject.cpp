#include "qtobjects/QtObject.h"

#include "qtobjects/QtMetaClass.h"
#include "qtobjects/QtMirror.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/Publish.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>

#include <cctype>

namespace oi {

namespace {

// Every proxy's run-time class is the record of its object's meta-object, kept after the
// object is destroyed so that its rows stay what they were.
class TQtObjectProxy final : public TQtObject {
public:
    TQtObjectProxy(TComponent* owner, QObject* object)
        : TQtObject(owner, object), FClass(QtClassOf(object->metaObject()))
    {
    }
    TClass ClassType() const override { return FClass; }

private:
    TClass FClass;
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

// Hears the children of a proxy's object come and go.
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
        proxy->FollowObjectName();
        auto listener = std::make_unique<TQtObjectListener>(proxy);
        QObject::connect(root, &QObject::objectNameChanged, listener.get(), [proxy] { proxy->FollowObjectName(); });
        QObject::connect(root, &QObject::destroyed, listener.get(), [proxy] { proxy->LeaveLater(); });
        root->installEventFilter(listener.get());
        proxy->FListener = std::move(listener);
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
    Later([this] { delete this; });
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
    std::vector<const TQtObject*> pending{top};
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

void TQtObject::WrapNewChild(QObject* child)
{
    if (child->parent() == Object() && !ChildProxyOf(child))
        Wrap(child, this);
}

void TQtObject::SetName(const std::string& name)
{
    TComponent::SetName(name);
    FNumbered = false;
    if (QObject* object = Object())
        object->setObjectName(QString::fromLatin1(name.data(), qsizetype(name.size())));
    if (name.empty())
        FollowObjectName();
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

void TQtObject::FollowObjectName()
{
    const std::string objectName = FObject ? FObject->objectName().toStdString() : std::string();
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
