/*
 * Decides, for a Qt property or value type, which kind the accessor converts by and which type
 * record describes it. MapPropertyType collects the meta-type and enumerator and hands them to
 * MapValueType, which tries a valid enumerator first, then the built-in type ids, QObject pointers
 * and geometry types, and leaves the rest as Other. Enumeration, set and text records come from
 * one locked cache, so equal kind and name give the same record. FlagElementBits fixes the order
 * of a set's elements for both the record and the accessor.
 */
#include "qtobjects/QtTypeMap.h"

#include "qtobjects/QtMetaClass.h"
#include "qtobjects/QtValueText.h"

#include "platform/classes/Strings.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"

#include "platform/typinfo/TypeTraits.h"

#include <QMetaType>

#include <algorithm>
#include <bit>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace oi {

namespace {

// Type records made here, one per name and kind, kept until program end as all records are.
PTypeInfo CachedType(TTypeKind kind, const std::string& name, PTypeInfo (*make)(TTypeKind, const std::string&, const QMetaEnum&),
                     const QMetaEnum& enumerator = {})
{
    // The lock is held while make runs and is not recursive, so a make function must not call
    // CachedType; MakeSetType therefore creates its element type directly.
    static std::mutex lock;
    static auto* made = new std::map<std::pair<TTypeKind, std::string>, PTypeInfo>();
    std::lock_guard guard(lock);
    // The enumerator is not part of the key and is used only when the record is first made. The
    // name must therefore identify it on its own.
    auto [it, added] = made->try_emplace({kind, name}, nullptr);
    if (added)
        it->second = make(kind, name, enumerator);
    return it->second;
}

PTypeInfo MakeTextType(TTypeKind kind, const std::string& name, const QMetaEnum&)
{
    // A character is an ordinal, not a string; its range of 0 to 65535 is the one SetOrd enforces.
    if (kind == tkWChar)
        return NewOrdinalType(tkWChar, name, otUWord, 0, 65535);
    return NewStringType(kind, name, 0);
}

std::string JoinedNames(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

PTypeInfo MakeEnumType(TTypeKind, const std::string& name, const QMetaEnum& enumerator)
{
    std::vector<std::string> keys;
    // Every key is listed, even one repeating an earlier value, so that a name's position equals
    // the key index used by GetOrd and SetOrd.
    for (int i = 0; i < enumerator.keyCount(); ++i)
        keys.emplace_back(enumerator.key(i));
    return NewEnumType(name, 0, JoinedNames(keys));
}

PTypeInfo MakeSetType(TTypeKind, const std::string& name, const QMetaEnum& flags)
{
    std::vector<std::string> elements;
    for (int bit : FlagElementBits(flags))
        for (int i = 0; i < flags.keyCount(); ++i)
            if (flags.value(i) == bit) {
                elements.emplace_back(flags.key(i));
                // Several keys may name the same bit. Only the first is taken: a second name would
                // shift all later elements away from their places in FFlagBits.
                break;
            }
    // For a QFlags type, enumName is the underlying enumeration and name the flags type, so
    // Qt::Alignment becomes a set of Qt::AlignmentFlag.
    const std::string elementName = std::string(flags.scope()) + "::" + flags.enumName();
    return NewSetType(name, NewEnumType(elementName, 0, JoinedNames(elements)));
}

// The scope keeps enumerations of the same short name in different classes from sharing one cached
// record.
std::string ScopedName(const QMetaEnum& enumerator)
{
    return std::string(enumerator.scope()) + "::" + enumerator.name();
}

TQtPropertyType Typed(TQtValueKind kind, PTypeInfo type) { return {kind, type}; }

template <class Signed, class Unsigned>
TQtPropertyType Integer(bool isSigned)
{
    return isSigned ? Typed(TQtValueKind::Signed, TypeInfoOf<Signed>()) : Typed(TQtValueKind::Unsigned, TypeInfoOf<Unsigned>());
}

TQtPropertyType LongInteger(bool isSigned)
{
    // long has 4 bytes on Windows and 8 on 64-bit Linux, so the record follows the size the build
    // has.
    if constexpr (sizeof(long) == 4)
        return Integer<int32_t, uint32_t>(isSigned);
    else
        return Integer<int64_t, uint64_t>(isSigned);
}

TQtPropertyType EnumeratorType(const QMetaEnum& enumerator)
{
    if (!enumerator.isFlag())
        return Typed(TQtValueKind::Enumeration, CachedType(tkEnumeration, ScopedName(enumerator), MakeEnumType, enumerator));
    return Typed(TQtValueKind::Flags, CachedType(tkSet, ScopedName(enumerator), MakeSetType, enumerator));
}

// Flags with more one-bit keys than a set holds, and enumerations without keys, are shown as
// the integers they are.
bool FitsPlatform(const QMetaEnum& enumerator)
{
    if (enumerator.isFlag()) {
        // No elements remain when each key is zero or a combination: keys 0 and 3 alone give none,
        // and the property is then shown as an integer.
        const size_t elements = FlagElementBits(enumerator).size();
        return elements > 0 && elements <= 32;
    }
    return enumerator.keyCount() > 0;
}

} // namespace

std::vector<int> FlagElementBits(const QMetaEnum& flags)
{
    std::vector<int> bits;
    for (int i = 0; i < flags.keyCount(); ++i) {
        // Zero and combined keys are skipped, as are repeats: keys 0, 1, 2, 3 and another 2 give
        // {1, 2}. The cast is needed because has_single_bit takes unsigned types only, and it lets
        // bit 31, negative as an int, count.
        const auto value = static_cast<unsigned>(flags.value(i));
        if (std::has_single_bit(value) && std::find(bits.begin(), bits.end(), flags.value(i)) == bits.end())
            bits.push_back(flags.value(i));
    }
    return bits;
}

bool HoldsObject(TQtValueKind kind)
{
    return kind == TQtValueKind::Font || kind == TQtValueKind::Lines || kind == TQtValueKind::Picture ||
           kind == TQtValueKind::Reference;
}

TQtPropertyType MapPropertyType(const QMetaProperty& property)
{
    return MapValueType(property.metaType(), property.isEnumType() ? property.enumerator() : QMetaEnum(),
                        property.typeName());
}

QMetaEnum EnumeratorOf(QMetaType type)
{
    const QMetaObject* scope = type.metaObject();
    if (!(type.flags() & QMetaType::IsEnumeration) || !scope)
        return {};
    // The type's name is the scoped one ("Ns::TClass::Mood"), the enumerator's its last part.
    const QByteArray name = type.name();
    const qsizetype colons = name.lastIndexOf("::");
    // In "Ns::TClass::Mood" the last "::" is at 10, so the name starts at 12 with "Mood". A name
    // without colons is looked up whole.
    const int index = scope->indexOfEnumerator(colons < 0 ? name.constData() : name.constData() + colons + 2);
    return index < 0 ? QMetaEnum() : scope->enumerator(index);
}

TQtPropertyType MapValueType(QMetaType type, const QMetaEnum& enumerator, const char* typeName)
{
    // Has to precede the switch: an enumeration's type id matches none of the cases, so it would
    // end as Other and become read-only. One that does not fit is mapped to a signed 32-bit
    // integer instead.
    if (enumerator.isValid()) {
        if (FitsPlatform(enumerator))
            return EnumeratorType(enumerator);
        return Integer<int32_t, uint32_t>(true);
    }
    switch (type.id()) {
    case QMetaType::Bool:
        return Typed(TQtValueKind::Boolean, TypeInfoOf<bool>());
    case QMetaType::Char:
    // Plain char is mapped as signed whatever the platform's own choice.
    case QMetaType::SChar:
        return Integer<int8_t, uint8_t>(true);
    case QMetaType::UChar:
        return Integer<int8_t, uint8_t>(false);
    case QMetaType::Short:
    case QMetaType::UShort:
        return Integer<int16_t, uint16_t>(type.id() == QMetaType::Short);
    case QMetaType::Int:
    case QMetaType::UInt:
        return Integer<int32_t, uint32_t>(type.id() == QMetaType::Int);
    case QMetaType::Long:
    case QMetaType::ULong:
        return LongInteger(type.id() == QMetaType::Long);
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Integer<int64_t, uint64_t>(type.id() == QMetaType::LongLong);
    case QMetaType::Double:
        return Typed(TQtValueKind::Float, TypeInfoOf<double>());
    case QMetaType::Float:
        return Typed(TQtValueKind::Float, TypeInfoOf<float>());
    case QMetaType::QString:
        return Typed(TQtValueKind::Text, CachedType(tkWString, "QString", MakeTextType));
    case QMetaType::QByteArray:
        return Typed(TQtValueKind::Bytes, CachedType(tkLString, "QByteArray", MakeTextType));
    case QMetaType::QUrl:
        return Typed(TQtValueKind::Url, CachedType(tkWString, "QUrl", MakeTextType));
    case QMetaType::QChar:
        return Typed(TQtValueKind::Character, CachedType(tkWChar, "QChar", MakeTextType));
    case QMetaType::QColor:
        // Described by a string record, as ColourText and ColourFromText exchange text for it;
        // cursors are handled likewise.
        return Typed(TQtValueKind::Colour, CachedType(tkLString, "TColor", MakeTextType));
    case QMetaType::QCursor:
        return Typed(TQtValueKind::Cursor, CachedType(tkLString, "TCursor", MakeTextType));
    case QMetaType::QFont:
        return Typed(TQtValueKind::Font, TFont::StaticClass()->ClassInfo());
    case QMetaType::QStringList:
        return Typed(TQtValueKind::Lines, TStrings::StaticClass()->ClassInfo());
    case QMetaType::QPixmap:
    case QMetaType::QIcon:
    case QMetaType::QImage:
        return Typed(TQtValueKind::Picture, TPicture::StaticClass()->ClassInfo());
    default:
        break;
    }
    // Tested after the built-in ids and before the fallback. The meta-object is checked too, since
    // QtClassOf needs one to find the class record.
    if (type.flags().testFlag(QMetaType::PointerToQObject) && type.metaObject())
        return Typed(TQtValueKind::Reference, QtClassOf(type.metaObject())->ClassInfo());
    // An invalid meta-type has no name, so the caller's typeName is used and must not be null in
    // that case.
    const std::string name = type.isValid() ? type.name() : typeName;
    if (IsGeometryType(type))
        return Typed(TQtValueKind::Geometry, CachedType(tkLString, name, MakeTextType));
    return Typed(TQtValueKind::Other, CachedType(tkWString, name, MakeTextType));
}

} // namespace oi
