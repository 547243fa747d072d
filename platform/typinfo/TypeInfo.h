#pragma once
// Run-time type records: kinds, type data, property descriptors and class records.
// Every record is built once and lives until program end.
#include "platform/rtl/Sets.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace oi {

class TObject;
class TMetaClass;
struct TTypeInfo;
struct TPropInfo;
struct TMethod;
class TMethodCode;

using PTypeInfo = const TTypeInfo*;
using PPropInfo = const TPropInfo*;
using TClass = const TMetaClass*;

enum TTypeKind : uint8_t {
    tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod,
    tkWChar, tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64
};
using TTypeKinds = TSet<TTypeKind>;
// Every kind but "no type".
inline constexpr TTypeKinds tkAny = TTypeKinds::FromBits(0x1FFFEu);
inline constexpr TTypeKinds tkMethods{tkMethod};
// Every kind but "no type" and events.
inline constexpr TTypeKinds tkProperties = tkAny - tkMethods;

enum TOrdType : uint8_t { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum TFloatType : uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };
enum TMethodKind : uint8_t {
    mkProcedure, mkFunction, mkConstructor, mkDestructor, mkClassProcedure, mkClassFunction,
    mkSafeProcedure, mkSafeFunction
};
enum TParamFlag : uint8_t { pfVar, pfConst, pfArray, pfAddress, pfReference, pfOut };
using TParamFlags = TSet<TParamFlag>;

// Integer types whose values have names (colours, cursors): name to value and back.
using TIdentToInt = bool (*)(std::string_view ident, int32_t& value);
using TIntToIdent = bool (*)(int32_t value, std::string& ident);

// One parameter of a method type, in declared order.
struct TParamInfo {
    TParamFlags Flags;
    std::string ParamName;
    std::string TypeName;
};

// What a type record knows beyond its kind and name; each kind reads its own fields.
struct TTypeData {
    // Integer, character and enumeration kinds.
    TOrdType OrdType = otSLong;
    int32_t MinValue = 0;
    int32_t MaxValue = 0;
    // 64-bit integer kind: its range. An unsigned type's record says 0 to -1 (all bits).
    int64_t MinInt64Value = 0;
    int64_t MaxInt64Value = 0;
    // Integer types with named values; form files spell such values by name.
    TIdentToInt IdentToInt = nullptr;
    TIntToIdent IntToIdent = nullptr;
    // Enumerations: names of MinValue..MaxValue, in value order.
    std::vector<std::string> NameList;
    // Sets: the element type.
    PTypeInfo CompType = nullptr;
    // Floats.
    TFloatType FloatType = ftDouble;
    // Short strings: most characters kept (1 to 255).
    uint8_t MaxLength = 0;
    // Classes.
    TClass ClassType = nullptr;
    // Method types (events).
    TMethodKind MethodKind = mkProcedure;
    std::vector<TParamInfo> ParamList;
    std::string ResultType;
};

struct TTypeInfo {
    TTypeKind Kind = tkUnknown;
    std::string Name;
    TTypeData Data;
};

// Type data of a type record.
inline const TTypeData* GetTypeData(PTypeInfo info) { return &info->Data; }
// A 64-bit integer type whose values are unsigned (its record says 0 to -1).
inline bool IsUnsignedInt64(PTypeInfo info)
{
    return info->Kind == tkInt64 && info->Data.MinInt64Value > info->Data.MaxInt64Value;
}

// A property's word that it tells of changes of its value on one instance; freeing it ends
// the telling. The instance may go first: the watch then stays silent.
class TPropWatch {
public:
    TPropWatch() = default;
    TPropWatch(const TPropWatch&) = delete;
    TPropWatch& operator=(const TPropWatch&) = delete;
    virtual ~TPropWatch() = default;
};

// Typed access to one property of an instance; each kind uses its own pair.
// The defaults raise EPropertyError: the property's kind does not offer that access.
class TPropAccessor {
public:
    virtual ~TPropAccessor() = default;
    virtual bool CanWrite() const = 0;
    virtual int64_t GetOrd(const TObject* instance) const;
    virtual void SetOrd(TObject* instance, int64_t value) const;
    virtual long double GetFloat(const TObject* instance) const;
    virtual void SetFloat(TObject* instance, long double value) const;
    // Comp and Currency: the stored 64-bit integer (a currency amount times 10000), exact
    // where the float forms round.
    virtual int64_t GetScaled(const TObject* instance) const;
    virtual void SetScaled(TObject* instance, int64_t value) const;
    virtual std::string GetStr(const TObject* instance) const;
    virtual void SetStr(TObject* instance, const std::string& value) const;
    virtual TMethod GetMethod(const TObject* instance) const;
    virtual void SetMethod(TObject* instance, const TMethod& value) const;
    // A property may have a reset of its own: the class's way back to its default, which no
    // value written may give (a value that follows another again). The default has none.
    virtual bool CanReset() const { return false; }
    virtual void Reset(TObject* instance) const;
    // A value only shown: its text stands for a value of no form a write could take (a type
    // the property's class cannot spell), so a display shows it apart.
    virtual bool ShownOnly() const { return false; }
    // A property may tell when its value on `instance` changes: `changed` is called, in the
    // caller's thread, after each change until the watch returned is freed. Null (the
    // default): it tells nothing, and a reader who wants to follow the value reads it again.
    virtual std::unique_ptr<TPropWatch> Watch(TObject* instance, std::function<void()> changed) const;

    const TPropInfo* Info = nullptr;
};

// Whether a property is written to form files, asked of each instance.
class TStoredRule {
public:
    virtual ~TStoredRule() = default;
    virtual bool IsStored(const TObject* instance) const = 0;
};

// The descriptor of one property: published, or declared for descendants to publish by name.
struct TPropInfo {
    PTypeInfo PropType = nullptr;
    std::string Name;
    // Shared by a declaration and every descendant's publication of it.
    std::shared_ptr<TPropAccessor> Access;
    // Ordinal properties: value left out of form files when equal to Default.
    bool HasDefault = false;
    int64_t Default = 0;
    // False, or a false answer of StoredRule, keeps the property out of form files.
    bool Stored = true;
    // Shared, like Access, by a declaration and its publications.
    std::shared_ptr<TStoredRule> StoredRule;
    // Index in declaration order among the published properties of its class and ancestors.
    int NameIndex = 0;
    // The class whose registration block declared or published it.
    TClass DeclaringClass = nullptr;
    // False for a declaration that only descendants publish: listings and form files skip it.
    bool Published = true;

    bool Writable() const { return Access && Access->CanWrite(); }
    bool Resettable() const { return Access && Access->CanReset(); }
};

// A published method: an event handler that form files bind by name.
struct TPublishedMethod {
    std::string Name;
    const TMethodCode* Code = nullptr;
};

// The typed store into one published field, made by the registration builder.
class TFieldSlot {
public:
    virtual ~TFieldSlot() = default;
    virtual void Store(TObject* instance, TObject* value) const = 0;
};

// A published field: a pointer member that names an owned component, kept pointing at the
// owned component of that name (and cleared when it goes).
struct TPublishedField {
    std::string Name;
    TClass FieldClass = nullptr;
    std::unique_ptr<TFieldSlot> Slot;

    // Stores `value` into the field of `instance`; null when it is not of FieldClass.
    void Assign(TObject* instance, TObject* value) const { Slot->Store(instance, value); }
};

// Whether form files know a class record by its name (PublishedClassesNamed): records made at
// run time for another type system's classes stay out, so they neither shadow nor share the
// name of a published class.
enum class TClassListing : uint8_t { KnownToFormFiles, Unlisted };

// The class record: name, parent, type record, published properties and methods.
class TMetaClass {
public:
    using TDescribe = void (*)(TMetaClass&);
    using TFactory = TObject* (*)(TObject* owner);

    TMetaClass(std::string name, TClass parent, TFactory factory, TDescribe describe,
               TClassListing listing = TClassListing::KnownToFormFiles);
    TMetaClass(const TMetaClass&) = delete;
    TMetaClass& operator=(const TMetaClass&) = delete;

    const std::string& ClassName() const { return FInfo.Name; }
    TClass ClassParent() const { return FParent; }
    // The class-kind type record of this class.
    PTypeInfo ClassInfo() const { return &FInfo; }
    // This class or one of its descendants.
    bool InheritsFrom(TClass other) const;
    // New instance with the given owner (components) or none; null for abstract classes.
    TObject* CreateInstance(TObject* owner) const;
    bool CanCreate() const { return FFactory != nullptr; }

    // Published properties of this class and its ancestors, each name once (the most
    // derived descriptor), in the platform's listing order.
    const std::vector<PPropInfo>& SortedProperties() const;
    // The same properties in declaration order: ancestors first, a redeclared property at
    // the place of its first declaration.
    const std::vector<PPropInfo>& DeclaredProperties() const;
    // Property by name, ASCII case ignored; null when there is none.
    PPropInfo FindProperty(std::string_view name) const;
    // Published method by name (ASCII case ignored), searching ancestors too; null when none.
    const TPublishedMethod* FindMethod(std::string_view name) const;
    // Published method whose code is `code`, searching ancestors too; null when none.
    const TPublishedMethod* FindMethodByCode(const TMethodCode* code) const;
    // Published field by name (ASCII case ignored), searching ancestors too; null when none.
    const TPublishedField* FindField(std::string_view name) const;

    // Used by the registration builder while the class describes itself.
    TPropInfo& AddProperty(std::string name, PTypeInfo type, std::unique_ptr<TPropAccessor> access, bool published);
    // Publishes the nearest ancestor's declaration of `name` (published or not) in this class,
    // sharing its accessor, type, default and storage rule; raises when no ancestor has one.
    TPropInfo& PublishInherited(std::string_view name);
    TPropInfo& LastProperty();
    void AddMethod(std::string name, const TMethodCode* code);
    void AddField(TPublishedField field);

private:
    void Describe() const;
    void BuildLists() const;
    const TPropInfo* FindDeclaration(std::string_view name) const;

    TTypeInfo FInfo;
    TClass FParent;
    TFactory FFactory;
    TDescribe FDescribe;
    // Once-flags of Describe and BuildLists (see RunOnce in the .cpp).
    mutable std::atomic<uint8_t> FDescribed{0};
    mutable std::atomic<uint8_t> FListed{0};
    mutable std::vector<std::unique_ptr<TPropInfo>> FOwnProperties;
    mutable std::vector<TPublishedMethod> FOwnMethods;
    mutable std::vector<TPublishedField> FOwnFields;
    mutable std::vector<PPropInfo> FSorted;
    mutable std::vector<PPropInfo> FDeclared;
};

// Every class whose record has been made, named `name` (ASCII case ignored), in the order
// made. A published class's record is made at start-up (OI_PUBLISH), so this is how form files
// know a class without a list of them.
std::vector<TClass> PublishedClassesNamed(std::string_view name);

// The listing order of property names: bytes compared with bit 5 cleared, so ASCII
// letters match regardless of case; a name that starts another comes first.
bool PropNameLess(std::string_view a, std::string_view b);

} // namespace oi
