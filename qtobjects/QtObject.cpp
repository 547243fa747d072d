#include "qtobjects/QtObject.h"

#include "qtobjects/QtMetaClass.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/Publish.h"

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

OI_PUBLISH(TQtObject, cls) {}

TQtObject::TQtObject(TComponent* owner, QObject* object) : TComponent(owner), FObject(object) {}

TQtObject::~TQtObject() { QObject::disconnect(FNameFollower); }

TQtObject* TQtObject::Wrap(QObject* root, TComponent* owner)
{
    if (!root)
        throw EComponentError("Cannot wrap a null QObject");
    auto* proxy = new TQtObjectProxy(owner, root);
    try {
        proxy->FollowObjectName();
        proxy->FNameFollower = QObject::connect(root, &QObject::objectNameChanged, [proxy] { proxy->FollowObjectName(); });
        for (QObject* child : root->children())
            Wrap(child, proxy);
    } catch (...) {
        delete proxy;
        throw;
    }
    return proxy;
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

std::string TQtObject::NumberedName() const
{
    const std::string base = IdentifierOf(ClassName());
    for (int number = 1;; ++number) {
        std::string name = base + IntToStr(number);
        if (!Owner() || !Owner()->FindComponent(name))
            return name;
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
        TComponent::SetName(NumberedName());
        FNumbered = true;
    }
}

} // namespace oi
