#pragma once
// The registration builder: one readable block per class names its published properties,
// events, fields and methods; the parent is the one OI_DECLARE_CLASS names. Sections: value
// types; member access; errors and conversions; defaults; strings; the accessor; class record
// parts; the builder; OI_PUBLISH.
//
//   enum TShade { shLight, shDark };
//   OI_DECLARE_ENUM(TShade, shLight, shDark)
//   class TLamp : public TComponent {
//       OI_DECLARE_CLASS(TLamp, TComponent)
//   public:
//       using TComponent::TComponent;
//       int32_t Watts() const;  void SetWatts(int32_t);
//       int32_t Hours() const;
//       TShade Shade = shLight;
//       TNotifyEvent OnSwitch;
//   };
//   OI_PUBLISH(TLamp, cls)
//   {
//       cls.Property("Watts", &TLamp::Watts, &TLamp::SetWatts, 60)   // 60: left out of form files while equal
//          .Property("Shade", &TLamp::Shade)                          // a data member, read and written directly
//          .ReadOnly("Hours", &TLamp::Hours)
//          .Event("OnSwitch", &TLamp::OnSwitch);
//   }
//
// Read and write access is a getter, a setter or a data member; the property's type record
// comes from the value type through TypeInfoOf, so a line never repeats type facts.
//
// A base class may declare properties without publishing them; each descendant then publishes
// by name the ones that fit it, with the base's accessor, type, default and storage rule:
//
//   OI_PUBLISH(TControl, cls) { cls.Protected().Property("Align", &TControl::Align, &TControl::SetAlign, alNone); }
//   OI_PUBLISH(TSplitter, cls) { cls.Publish("Align", alLeft).Publish({"Color", "ParentColor", "Visible"}); }
//
// A form publishes its controls' pointers and the handlers its form file binds by name:
//
//   cls.Field("Button1", &TForm1::Button1).Method("Button1Click", &TForm1::Button1Click);
#include "platform/rtl/Conversions.h"
#include "platform/typinfo/ClassDecl.h"
#include "platform/typinfo/Methods.h"
#include "platform/typinfo/TypeTraits.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

namespace oi {

namespace publish_detail {

// ---- Value types --------------------------------------------------------------------------------

template <class T>
struct IsClosure {
    template <class S>
    static std::true_type Test(const TClosure<S>*);
    static std::false_type Test(...);
    static constexpr bool value = decltype(Test(static_cast<const T*>(nullptr)))::value;
};
template <class T>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<TSet<E>> : std::true_type {};
template <class T>
struct IsShortString : std::false_type {};
template <uint8_t N>
struct IsShortString<ShortString<N>> : std::true_type {};

template <class T>
constexpr bool IsOrdinal = std::is_integral_v<T> || std::is_enum_v<T> || IsSet<T>::value ||
                           (std::is_pointer_v<T> && requires { std::remove_pointer_t<T>::StaticClass(); });
template <class T>
constexpr bool IsFloat = std::is_floating_point_v<T> || std::is_same_v<T, Comp> || std::is_same_v<T, Currency>;
template <class T>
constexpr bool IsString = std::is_same_v<T, std::string> || std::is_same_v<T, std::u16string> || IsShortString<T>::value;

// ---- Member access ------------------------------------------------------------------------------

// What a getter, setter or data member gives: its value type, its class, and which roles it
// can play. Anything else is neither.
template <class M>
struct MemberValue {
    using type = void;
    using owner = void;
    static constexpr bool getter = false, setter = false;
};
template <class B, class T>
    requires(!std::is_function_v<T>)
struct MemberValue<T B::*> {
    using type = std::decay_t<T>;
    using owner = B;
    static constexpr bool getter = true, setter = true;
};
template <class B, class R>
struct MemberValue<R (B::*)() const> {
    using type = std::decay_t<R>;
    using owner = B;
    static constexpr bool getter = true, setter = false;
};
template <class B, class R>
struct MemberValue<R (B::*)() const noexcept> : MemberValue<R (B::*)() const> {};
template <class B, class P>
struct MemberValue<void (B::*)(P)> {
    using type = std::decay_t<P>;
    using owner = B;
    static constexpr bool getter = false, setter = true;
};
template <class B, class P>
struct MemberValue<void (B::*)(P) noexcept> : MemberValue<void (B::*)(P)> {};

// Compile-time checks of one getter/setter pair of class C, each failure saying what is wrong.
template <class C, class G, class S>
consteval bool CheckAccess()
{
    using Get = MemberValue<G>;
    static_assert(Get::getter, "the getter must be a data member or a const member function taking no argument");
    static_assert(std::is_base_of_v<typename Get::owner, C>, "the getter must belong to the class or one of its ancestors");
    if constexpr (!std::is_null_pointer_v<S>) {
        using Set = MemberValue<S>;
        static_assert(Set::setter, "the setter must be a data member or a member function taking one argument");
        static_assert(std::is_base_of_v<typename Set::owner, C>, "the setter must belong to the class or one of its ancestors");
        static_assert(std::is_same_v<typename Get::type, typename Set::type>, "getter and setter must agree on the value type");
    }
    return true;
}

template <class C, class M>
decltype(auto) ReadMember(const C* object, M member)
{
    if constexpr (std::is_member_function_pointer_v<M>)
        return (object->*member)();
    else
        return (object->*member);
}
template <class C, class M, class T>
void WriteMember(C* object, M member, T&& value)
{
    if constexpr (std::is_member_function_pointer_v<M>)
        (object->*member)(std::forward<T>(value));
    else
        object->*member = std::forward<T>(value);
}

// ---- Errors and conversions ---------------------------------------------------------------------

[[noreturn]] void RaiseBadClassValue(const TPropInfo* info);
[[noreturn]] void RaiseOutOfRange(const TPropInfo* info, const std::string& value);
[[noreturn]] void RaiseReadOnly(const TPropInfo* info);
[[noreturn]] void RaiseBadDefault(const TMetaClass& meta, const TPropInfo& info, PTypeInfo given);
[[noreturn]] void RaiseInexactDefault(const TMetaClass& meta, const TPropInfo& info, const std::string& given);
// Describes a published class when the program starts, so a block that the class refuses
// stops the program there with its message rather than at the first listing.
TClass DescribeAtStartUp(TClass cls);

// Ordinal value of T as the platform passes it: codes, enum values, set masks, addresses.
template <class T>
int64_t ToOrd(const T& value)
{
    if constexpr (IsSet<T>::value)
        return value.Bits();
    else if constexpr (std::is_pointer_v<T>)
        return static_cast<int64_t>(reinterpret_cast<intptr_t>(static_cast<const TObject*>(value)));
    else if constexpr (std::is_same_v<T, char>)
        return static_cast<unsigned char>(value);
    else if constexpr (std::is_enum_v<T>)
        return static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value));
    else
        return static_cast<int64_t>(value);
}

// T from an ordinal value; integers keep what fits their width, enumerations and objects
// outside what the type allows raise.
template <class T>
T FromOrd(int64_t value, const TPropInfo* info)
{
    if constexpr (IsSet<T>::value) {
        const TTypeData* element = GetTypeData(GetTypeData(info->PropType)->CompType);
        uint32_t mask = 0;
        for (int32_t v = std::max(element->MinValue, 0); v <= std::min(element->MaxValue, 31); ++v)
            mask |= uint32_t{1} << v;
        return T::FromBits(static_cast<uint32_t>(value) & mask);
    } else if constexpr (std::is_pointer_v<T>) {
        auto object = reinterpret_cast<TObject*>(static_cast<intptr_t>(value));
        if (!object)
            return nullptr;
        auto typed = dynamic_cast<T>(object);
        if (!typed)
            RaiseBadClassValue(info);
        return typed;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value != 0;
    } else if constexpr (std::is_enum_v<T>) {
        const TTypeData* data = GetTypeData(info->PropType);
        if (info->PropType->Kind == tkEnumeration && (value < data->MinValue || value > data->MaxValue))
            RaiseOutOfRange(info, std::to_string(value));
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return static_cast<T>(value);
    }
}

template <class T>
long double ToFloat(const T& value)
{
    if constexpr (std::is_same_v<T, Comp>)
        return static_cast<long double>(value.Value);
    else if constexpr (std::is_same_v<T, Currency>)
        return static_cast<long double>(value.Scaled) / 10000.0L;
    else
        return static_cast<long double>(value);
}
// T from a float value; a value T cannot hold (past a float type's range, or not an
// integer count in range for Comp and Currency) raises instead of being cut or wrapped.
template <class T>
T FromFloat(long double value, const TPropInfo* info)
{
    if constexpr (std::is_same_v<T, Comp> || std::is_same_v<T, Currency>) {
        const long double units = std::roundl(std::is_same_v<T, Comp> ? value : value * 10000.0L);
        if (!(units >= -0x1p63L && units < 0x1p63L))
            RaiseOutOfRange(info, FloatToStr(value));
        return T{static_cast<int64_t>(units)};
    } else {
        // Past the largest value by half a step or more a value would round to infinity.
        constexpr long double limit = std::is_same_v<T, float> ? 0x1.ffffffp127L : 0x1.fffffffffffff8p1023L;
        if constexpr (!std::is_same_v<T, long double>)
            if (std::isfinite(value) && std::fabs(value) >= limit)
                RaiseOutOfRange(info, FloatToStr(value));
        return static_cast<T>(value);
    }
}

// ---- Defaults -----------------------------------------------------------------------------------

// Compile-time check of a declared default of type D for a property of type T: the types
// alone refuse what T could never hold exactly, one message for each mistake.
template <class T, class D>
consteval bool CheckDefaultType()
{
    if constexpr (std::is_floating_point_v<D> && !std::is_floating_point_v<T>)
        static_assert(!std::is_floating_point_v<D>, "a floating-point default cannot be held exactly by an ordinal "
                                                    "property: give the default as a value of the property's type");
    else if constexpr (!IsOrdinal<T>)
        static_assert(IsOrdinal<T>, "only ordinal properties (integers, characters, enumerations, sets, class "
                                    "pointers) have defaults");
    else if constexpr (IsSet<T>::value || std::is_pointer_v<T>)
        static_assert(std::is_same_v<T, D> || (std::is_pointer_v<T> && std::is_null_pointer_v<D>),
                      "a set's default is a value of the set type, a class-typed property's default is nullptr");
    else if constexpr (std::is_enum_v<T> && std::is_enum_v<D>)
        static_assert(std::is_same_v<T, D>, "the default is a value of another enumeration than the property's");
    else
        static_assert(std::is_integral_v<D> || std::is_enum_v<D>,
                      "the default of an integer, character or enumeration property is an integer or a value "
                      "of the property's type");
    return true;
}

// The integer value of an integer or enumeration default, for the run-time checks.
template <class D>
auto IntegerOf(D value)
{
    if constexpr (std::is_enum_v<D>)
        return static_cast<std::underlying_type_t<D>>(value);
    else if constexpr (std::is_same_v<D, bool>)
        return static_cast<int>(value);
    else if constexpr (std::is_same_v<D, char>)
        return static_cast<int>(static_cast<unsigned char>(value));
    else if constexpr (std::is_same_v<D, char16_t>)
        return static_cast<uint16_t>(value);
    else
        return value;
}

// Whether an integer `v` lies in the range of the integer or enumeration type record `type`.
template <class V>
bool InTypeRange(V v, PTypeInfo type)
{
    const TTypeData* data = GetTypeData(type);
    if (type->Kind == tkInt64)
        return IsUnsignedInt64(type) ? std::cmp_greater_equal(v, 0) : std::in_range<int64_t>(v);
    if (data->OrdType == otULong)
        return std::in_range<uint32_t>(v);
    return std::cmp_greater_equal(v, data->MinValue) && std::cmp_less_equal(v, data->MaxValue);
}

// The ordinal of a default that the property's type holds exactly; none when it cannot
// (300 for a ShortInt, 7 for an enumeration of three values, 2 for a Boolean).
template <class T, class D>
std::optional<int64_t> ExactDefault(D value)
{
    if constexpr (IsSet<T>::value)
        return value.Bits();
    else if constexpr (std::is_pointer_v<T>)
        return 0;
    else {
        const auto v = IntegerOf(value);
        PTypeInfo type = TypeInfoOf<T>();
        if constexpr (std::is_same_v<T, bool>) {
            if (v != 0 && v != 1)
                return std::nullopt;
        } else if (type->Kind == tkInteger || type->Kind == tkInt64 || type->Kind == tkEnumeration) {
            if (!InTypeRange(v, type))
                return std::nullopt;
        }
        if constexpr (!std::is_enum_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                      !std::is_same_v<T, char16_t>)
            if (!std::in_range<T>(v))
                return std::nullopt;
        if (std::cmp_not_equal(IntegerOf(static_cast<T>(value)), v))
            return std::nullopt;
        return ToOrd<T>(static_cast<T>(value));
    }
}

template <class D>
std::string DefaultText(D value)
{
    if constexpr (IsSet<D>::value || std::is_pointer_v<D> || std::is_null_pointer_v<D>)
        return "?";
    else
        return std::to_string(IntegerOf(value));
}

// ---- Strings ------------------------------------------------------------------------------------

std::string WideToNarrow(const std::u16string& text);
std::u16string NarrowToWide(const std::string& text);

template <class T>
std::string ToStr(const T& value)
{
    if constexpr (std::is_same_v<T, std::u16string>)
        return WideToNarrow(value);
    else if constexpr (IsShortString<T>::value)
        return value.str();
    else
        return value;
}
template <class T>
T FromStr(const std::string& value)
{
    if constexpr (std::is_same_v<T, std::u16string>)
        return NarrowToWide(value);
    else
        return T(value);
}

// ---- The accessor -------------------------------------------------------------------------------

// The accessor of one property: getter G and setter S (nullptr_t when read-only).
template <class C, class T, class G, class S>
class TMemberAccessor final : public TPropAccessor {
public:
    TMemberAccessor(G getter, S setter) : FGet(getter), FSet(setter) {}
    bool CanWrite() const override { return !std::is_null_pointer_v<S>; }

    int64_t GetOrd(const TObject* instance) const override
    {
        if constexpr (IsOrdinal<T>)
            return ToOrd<T>(Read(instance));
        else
            return TPropAccessor::GetOrd(instance);
    }
    void SetOrd(TObject* instance, int64_t value) const override
    {
        if constexpr (IsOrdinal<T>)
            Write(instance, FromOrd<T>(value, Info));
        else
            TPropAccessor::SetOrd(instance, value);
    }
    long double GetFloat(const TObject* instance) const override
    {
        if constexpr (IsFloat<T>)
            return ToFloat<T>(Read(instance));
        else
            return TPropAccessor::GetFloat(instance);
    }
    void SetFloat(TObject* instance, long double value) const override
    {
        if constexpr (IsFloat<T>)
            Write(instance, FromFloat<T>(value, Info));
        else
            TPropAccessor::SetFloat(instance, value);
    }
    int64_t GetScaled(const TObject* instance) const override
    {
        if constexpr (std::is_same_v<T, Comp>)
            return Read(instance).Value;
        else if constexpr (std::is_same_v<T, Currency>)
            return Read(instance).Scaled;
        else
            return TPropAccessor::GetScaled(instance);
    }
    void SetScaled(TObject* instance, int64_t value) const override
    {
        if constexpr (std::is_same_v<T, Comp>)
            Write(instance, Comp{value});
        else if constexpr (std::is_same_v<T, Currency>)
            Write(instance, Currency{value});
        else
            TPropAccessor::SetScaled(instance, value);
    }
    std::string GetStr(const TObject* instance) const override
    {
        if constexpr (IsString<T>)
            return ToStr<T>(Read(instance));
        else
            return TPropAccessor::GetStr(instance);
    }
    void SetStr(TObject* instance, const std::string& value) const override
    {
        if constexpr (IsString<T>)
            Write(instance, FromStr<T>(value));
        else
            TPropAccessor::SetStr(instance, value);
    }
    TMethod GetMethod(const TObject* instance) const override
    {
        if constexpr (IsClosure<T>::value)
            return Read(instance).Method();
        else
            return TPropAccessor::GetMethod(instance);
    }
    void SetMethod(TObject* instance, const TMethod& value) const override
    {
        if constexpr (IsClosure<T>::value) {
            T closure;
            closure.SetMethod(value);
            Write(instance, closure);
        } else {
            TPropAccessor::SetMethod(instance, value);
        }
    }

private:
    decltype(auto) Read(const TObject* instance) const
    {
        return ReadMember(static_cast<const C*>(instance), FGet);
    }
    void Write(TObject* instance, T value) const
    {
        if constexpr (std::is_null_pointer_v<S>)
            RaiseReadOnly(Info);
        else
            WriteMember(static_cast<C*>(instance), FSet, std::move(value));
    }

    G FGet;
    S FSet;
};

// ---- Class record parts: factory, parent, storage rule, field slot ------------------------------

template <class C>
TObject* CreateOf(TObject* owner)
{
    if constexpr (requires { typename C::TOwnerClass; }) {
        using O = typename C::TOwnerClass;
        auto typedOwner = dynamic_cast<O*>(owner);
        return new C(typedOwner);
    } else {
        (void)owner;
        return new C();
    }
}

template <class C>
TMetaClass::TFactory FactoryOf()
{
    // Only classes that can be built this way instantiate CreateOf.
    if constexpr (std::is_abstract_v<C>)
        return nullptr;
    else if constexpr (requires { typename C::TOwnerClass; }) {
        if constexpr (std::is_constructible_v<C, typename C::TOwnerClass*>)
            return &CreateOf<C>;
        else
            return nullptr;
    } else if constexpr (std::is_default_constructible_v<C>)
        return &CreateOf<C>;
    else
        return nullptr;
}

template <class C>
TClass ParentOf()
{
    if constexpr (std::is_void_v<typename C::inherited>)
        return nullptr;
    else
        return C::inherited::StaticClass();
}

// Stored(rule): the answer of a const member function of C.
template <class C>
class TMemberStoredRule : public TStoredRule {
public:
    explicit TMemberStoredRule(bool (C::*rule)() const) : FRule(rule) {}
    bool IsStored(const TObject* instance) const override { return (static_cast<const C*>(instance)->*FRule)(); }

private:
    bool (C::*FRule)() const;
};

// Field(name, member): a T* member declared in B, a base of C or C itself.
template <class C, class B, class T>
class TMemberFieldSlot : public TFieldSlot {
public:
    explicit TMemberFieldSlot(T* B::*member) : FMember(member) {}
    void Store(TObject* instance, TObject* value) const override
    {
        static_cast<C*>(instance)->*FMember = dynamic_cast<T*>(value);
    }

private:
    T* B::*FMember;
};

} // namespace publish_detail

// ---- The builder --------------------------------------------------------------------------------

template <class C>
class TClassBuilder {
public:
    explicit TClassBuilder(TMetaClass& meta) : FMeta(meta) {}

    // A read-write property kept in one data member, read and written directly.
    template <class M>
        requires std::is_member_object_pointer_v<M>
    TClassBuilder& Property(std::string name, M field)
    {
        return Property(std::move(name), field, field);
    }
    // The same with a declared default (ordinal types): left out of form files while equal.
    template <class M, class D>
        requires(std::is_member_object_pointer_v<M> && !std::is_member_pointer_v<D>)
    TClassBuilder& Property(std::string name, M field, D defaultValue)
    {
        return Property(std::move(name), field, field, defaultValue);
    }
    // A read-write property; getter and setter are member functions or data members.
    template <class G, class S>
        requires std::is_member_pointer_v<S>
    TClassBuilder& Property(std::string name, G getter, S setter)
    {
        using T = typename publish_detail::MemberValue<G>::type;
        static_assert(publish_detail::CheckAccess<C, G, S>());
        static_assert(!publish_detail::IsClosure<T>::value, "publish an event with Event");
        Add<T>(std::move(name), getter, setter);
        return *this;
    }
    // The same with a declared default (ordinal types): left out of form files while equal.
    template <class G, class S, class D>
        requires std::is_member_pointer_v<S>
    TClassBuilder& Property(std::string name, G getter, S setter, D defaultValue)
    {
        using T = typename publish_detail::MemberValue<G>::type;
        static_assert(publish_detail::CheckDefaultType<T, D>());
        Property(std::move(name), getter, setter);
        TPropInfo& info = FMeta.LastProperty();
        const std::optional<int64_t> exact = publish_detail::ExactDefault<T>(defaultValue);
        if (!exact)
            publish_detail::RaiseInexactDefault(FMeta, info, publish_detail::DefaultText(defaultValue));
        info.HasDefault = true;
        info.Default = *exact;
        return *this;
    }
    // A property that can be read but not written.
    template <class G>
    TClassBuilder& ReadOnly(std::string name, G getter)
    {
        using T = typename publish_detail::MemberValue<G>::type;
        static_assert(publish_detail::CheckAccess<C, G, std::nullptr_t>());
        Add<T>(std::move(name), getter, nullptr);
        return *this;
    }
    // An event kept in one closure member.
    template <class M>
        requires std::is_member_object_pointer_v<M>
    TClassBuilder& Event(std::string name, M field)
    {
        return Event(std::move(name), field, field);
    }
    // An event read and written through a getter and a setter.
    template <class G, class S>
    TClassBuilder& Event(std::string name, G getter, S setter)
    {
        using T = typename publish_detail::MemberValue<G>::type;
        static_assert(publish_detail::CheckAccess<C, G, S>());
        static_assert(publish_detail::IsClosure<T>::value, "an event's value must be an event type (OI_DECLARE_EVENT)");
        Add<T>(std::move(name), getter, setter);
        return *this;
    }
    // The lines that follow declare properties and events without publishing them: listings
    // and form files leave them out until a descendant publishes them by name.
    TClassBuilder& Protected()
    {
        FPublishing = false;
        return *this;
    }
    // The lines that follow publish again (as a block begins).
    TClassBuilder& Published()
    {
        FPublishing = true;
        return *this;
    }
    // Publishes the property or event `name` that an ancestor declared (published or not).
    TClassBuilder& Publish(std::string_view name)
    {
        FMeta.PublishInherited(name);
        return *this;
    }
    // The same with a default of its own (ordinal types), given in the property's own type.
    template <class D>
    TClassBuilder& Publish(std::string_view name, D defaultValue)
    {
        // The property's type is not known here: a floating-point default is checked as for an
        // integer property, any other as for a property of its own type.
        static_assert(publish_detail::CheckDefaultType<std::conditional_t<std::is_floating_point_v<D>, int64_t, D>, D>());
        TPropInfo& info = FMeta.PublishInherited(name);
        // The declaration's type is known only now; a default of another type would be
        // compared with values it never equals. A plain integer suits any integer type
        // whose range holds it.
        const TTypeKind kind = info.PropType->Kind;
        std::optional<int64_t> exact;
        if (TypeInfoOf<D>() == info.PropType)
            exact = publish_detail::ExactDefault<D>(defaultValue);
        else if constexpr (std::is_integral_v<D> && !std::is_same_v<D, bool> && !std::is_same_v<D, char> &&
                           !std::is_same_v<D, char16_t>)
            if (kind == tkInteger || kind == tkInt64) {
                if (!publish_detail::InTypeRange(defaultValue, info.PropType))
                    publish_detail::RaiseInexactDefault(FMeta, info, publish_detail::DefaultText(defaultValue));
                exact = static_cast<int64_t>(defaultValue);
            }
        if (!exact && TypeInfoOf<D>() != info.PropType)
            publish_detail::RaiseBadDefault(FMeta, info, TypeInfoOf<D>());
        if (!exact)
            publish_detail::RaiseInexactDefault(FMeta, info, publish_detail::DefaultText(defaultValue));
        info.HasDefault = true;
        info.Default = *exact;
        return *this;
    }
    // Each of `names` in turn, as Publish(name).
    TClassBuilder& Publish(std::initializer_list<std::string_view> names)
    {
        for (std::string_view name : names)
            Publish(name);
        return *this;
    }
    // Stored(false): the last property is never written to form files.
    TClassBuilder& Stored(bool stored)
    {
        FMeta.LastProperty().Stored = stored;
        return *this;
    }
    // The last property is written to form files only while `rule` answers true.
    TClassBuilder& Stored(bool (C::*rule)() const)
    {
        FMeta.LastProperty().StoredRule = std::make_unique<publish_detail::TMemberStoredRule<C>>(rule);
        return *this;
    }
    // A published field: `member` follows the owned component named `name` (null while none).
    template <class B, class T>
    TClassBuilder& Field(std::string name, T* B::*member)
    {
        static_assert(std::is_base_of_v<B, C>, "the field must belong to the class");
        TPublishedField field;
        field.Name = std::move(name);
        field.FieldClass = T::StaticClass();
        field.Slot = std::make_unique<publish_detail::TMemberFieldSlot<C, B, T>>(member);
        FMeta.AddField(std::move(field));
        return *this;
    }
    // A published method: an event handler that form files bind by name.
    template <class B, class R, class... A>
    TClassBuilder& Method(std::string name, R (B::*member)(A...))
    {
        static_assert(std::is_base_of_v<B, C>, "the method must belong to the class");
        FMeta.AddMethod(std::move(name), MethodCodeFor<C, R, A...>(static_cast<R (C::*)(A...)>(member)));
        return *this;
    }

private:
    template <class T, class G, class S>
    void Add(std::string name, G getter, S setter)
    {
        auto access = std::make_unique<publish_detail::TMemberAccessor<C, T, G, S>>(getter, setter);
        FMeta.AddProperty(std::move(name), TypeInfoOf<T>(), std::move(access), FPublishing);
    }

    TMetaClass& FMeta;
    bool FPublishing = true;
};

} // namespace oi

// ---- OI_PUBLISH ---------------------------------------------------------------------------------

#define OI_PUBLISH_JOIN2(a, b) a##b
#define OI_PUBLISH_JOIN(a, b) OI_PUBLISH_JOIN2(a, b)

// In one .cpp file: the class record, followed by the block that describes the class through
// the builder named `builder`:  OI_PUBLISH(TLamp, cls) { cls.Property(...); }
// The record is made and described when the program starts: the class is then known to form
// files by its name (no RegisterClass needed), and a block it refuses stops the start.
#define OI_PUBLISH(C, builder)                                                                  \
    ::oi::TClass C::StaticClass_needs_OI_PUBLISH_in_a_cpp_file()                                \
    {                                                                                           \
        static const ::oi::TMetaClass* const meta = new ::oi::TMetaClass(                       \
            #C, ::oi::publish_detail::ParentOf<C>(), ::oi::publish_detail::FactoryOf<C>(),      \
            [](::oi::TMetaClass& m) {                                                           \
                ::oi::TClassBuilder<C> b(m);                                                    \
                C::DescribeClass(b);                                                            \
            });                                                                                 \
        return meta;                                                                            \
    }                                                                                           \
    [[maybe_unused]] static const ::oi::TClass OI_PUBLISH_JOIN(oiPublishedAtStartUp, __COUNTER__) = \
        ::oi::publish_detail::DescribeAtStartUp(C::StaticClass());                              \
    void C::DescribeClass([[maybe_unused]] ::oi::TClassBuilder<C>& builder)
