#pragma once
// Events as closures of (code, data): `Code` names a method of some class with a fixed
// signature, `Data` the object it runs on. A published method and a handler bound in code
// to the same member share one `Code`, so form files can name a bound handler.
#include "platform/typinfo/TypeTraits.h"

#include <array>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace oi {

// The code half of a closure: one member function of one class, for one signature.
class TMethodCode {
public:
    explicit TMethodCode(std::type_index signature) : Signature(signature) {}
    virtual ~TMethodCode() = default;
    // The object pointer to store as `Data` for `instance`, or null when it is not of the
    // method's class.
    virtual void* DataFor(TObject* instance) const = 0;

    const std::type_index Signature;
};

struct TMethod {
    const TMethodCode* Code = nullptr;
    void* Data = nullptr;
    bool operator==(const TMethod&) const = default;
};

template <class R, class... A>
class TMethodCodeOf : public TMethodCode {
public:
    TMethodCodeOf() : TMethodCode(typeid(R(A...))) {}
    virtual R Invoke(void* data, A... args) const = 0;
};

template <class C, class R, class... A>
class TMemberMethodCode final : public TMethodCodeOf<R, A...> {
public:
    explicit TMemberMethodCode(R (C::*member)(A...)) : Member(member) {}
    R Invoke(void* data, A... args) const override
    {
        return (static_cast<C*>(data)->*Member)(std::forward<A>(args)...);
    }
    void* DataFor(TObject* instance) const override
    {
        return static_cast<void*>(dynamic_cast<C*>(instance));
    }
    R (C::*const Member)(A...);
};

// The one code record of a member function; the same member always gives the same record.
template <class C, class R, class... A>
const TMethodCode* MethodCodeFor(R (C::*member)(A...))
{
    static std::vector<std::unique_ptr<TMemberMethodCode<C, R, A...>>> codes;
    for (const auto& code : codes)
        if (code->Member == member)
            return code.get();
    codes.push_back(std::make_unique<TMemberMethodCode<C, R, A...>>(member));
    return codes.back().get();
}

// Raised by TClosure::SetMethod for code of another signature.
[[noreturn]] void RaiseIncompatibleMethod();

template <class Sig>
class TClosure;

// A typed event: empty, or bound to a member function of an object.
template <class R, class... A>
class TClosure<R(A...)> {
public:
    using Signature = R(A...);

    TClosure() = default;
    template <class C>
    TClosure(C* object, R (C::*member)(A...))
        : FMethod{MethodCodeFor(member), static_cast<void*>(object)}
    {
    }
    // True when a handler is bound.
    bool Assigned() const { return FMethod.Code != nullptr; }
    // Runs the handler; an empty closure does nothing and gives R's zero value.
    R operator()(A... args) const
    {
        if (!FMethod.Code)
            return R();
        auto code = static_cast<const TMethodCodeOf<R, A...>*>(FMethod.Code);
        return code->Invoke(FMethod.Data, std::forward<A>(args)...);
    }
    const TMethod& Method() const { return FMethod; }
    // Binds (code, data); raises EPropertyError when the code has another signature.
    void SetMethod(const TMethod& method)
    {
        if (method.Code && method.Code->Signature != std::type_index(typeid(Signature)))
            RaiseIncompatibleMethod();
        FMethod = method.Code ? method : TMethod{};
    }
    void Clear() { FMethod = {}; }

private:
    TMethod FMethod;
};

// Parameter flags and type name of one C++ parameter type: a reference is Var (Const
// when const), a pointer to a class passes an object's address.
template <class A>
TParamInfo DescribeParam(std::string name)
{
    using U = std::remove_reference_t<A>;
    using V = std::remove_cv_t<U>;
    TParamFlags flags;
    if constexpr (std::is_lvalue_reference_v<A>)
        flags.Include(std::is_const_v<U> ? pfConst : pfVar);
    if constexpr (std::is_pointer_v<V> && std::is_class_v<std::remove_pointer_t<V>>)
        flags.Include(pfAddress);
    return {flags, std::move(name), TypeInfoOf<V>()->Name};
}

namespace event_detail {

constexpr bool IsIdentChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }

constexpr std::string_view TrimRight(std::string_view text)
{
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Where the bracketed group that ends `text` opens ("[4]", "(int)"); npos when unbalanced.
constexpr size_t OpeningOfLastGroup(std::string_view text)
{
    int depth = 0;
    for (size_t i = text.size(); i-- > 0;) {
        if (text[i] == ')' || text[i] == ']')
            ++depth;
        else if ((text[i] == '(' || text[i] == '[') && --depth == 0)
            return i;
    }
    return std::string_view::npos;
}

// A parenthesised declarator such as "*Callback", "&Values" or "TFoo::*Handler", as opposed
// to a parameter list, which starts with a type.
constexpr bool IsGroupedDeclarator(std::string_view inner)
{
    size_t first = 0;
    while (first < inner.size() && IsSpace(inner[first]))
        ++first;
    if (first < inner.size() && (inner[first] == '*' || inner[first] == '&'))
        return true;
    // A member pointer: a class name, possibly qualified, then "::*".
    size_t member = inner.find("::*");
    if (member == std::string_view::npos || member == first)
        return false;
    for (size_t i = first; i < member; ++i)
        if (!IsIdentChar(inner[i]) && inner[i] != ':')
            return false;
    return true;
}

// The name of one C++ parameter declaration ("TObject* Sender" gives "Sender", "int
// Values[4]" gives "Values", "void (*Callback)(int)" gives "Callback"), or an empty name
// when it has none ("TObject*", "int[4]", "void (*)(int)", "const std::string&").
constexpr std::string_view ParamName(std::string_view decl)
{
    decl = TrimRight(decl);
    // Array bounds and a function's parameter list follow the name; a name in parentheses
    // with its pointer or reference mark is read on its own.
    while (!decl.empty() && (decl.back() == ']' || decl.back() == ')')) {
        size_t open = OpeningOfLastGroup(decl);
        if (open == std::string_view::npos)
            return {};
        std::string_view inner = decl.substr(open + 1, decl.size() - open - 2);
        if (decl.back() == ')' && IsGroupedDeclarator(inner))
            return ParamName(inner);
        decl = TrimRight(decl.substr(0, open));
    }
    size_t end = decl.size();
    size_t begin = end;
    while (begin > 0 && IsIdentChar(decl[begin - 1]))
        --begin;
    if (begin == end || (decl[begin] >= '0' && decl[begin] <= '9'))
        return {};
    std::string_view name = decl.substr(begin, end - begin);
    for (std::string_view word : {"const", "volatile", "signed", "unsigned", "short", "long", "int", "char",
                                  "char16_t", "bool", "float", "double", "void"})
        if (name == word)
            return {};
    size_t before = begin;
    while (before > 0 && IsSpace(decl[before - 1]))
        --before;
    if (before == 0)
        return {};
    char c = decl[before - 1];
    // A name follows its type: after a pointer or reference mark, a template's '>', or a word
    // and a space.
    if (c == '*' || c == '&' || c == '>' || (IsIdentChar(c) && before < begin))
        return name;
    return {};
}

// The parameter names of a parenthesised list, "(TObject* Sender, char& Key)"; N is the
// parameter count of the C++ signature.
template <size_t N>
constexpr std::array<std::string_view, N> ParamNames(std::string_view text)
{
    std::array<std::string_view, N> names{};
    size_t open = text.find('(');
    size_t close = text.rfind(')');
    text = text.substr(open + 1, close - open - 1);
    size_t count = 0, start = 0;
    int depth = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : ',';
        if (c == '<' || c == '(' || c == '[')
            ++depth;
        else if (c == '>' || c == ')' || c == ']')
            --depth;
        else if (c == ',' && depth == 0) {
            if (count < N)
                names[count] = ParamName(text.substr(start, i - start));
            ++count;
            start = i + 1;
        }
    }
    return names;
}

template <size_t N>
constexpr bool AllNamed(const std::array<std::string_view, N>& names)
{
    for (std::string_view name : names)
        if (name.empty())
            return false;
    return true;
}

template <class Sig>
struct Arity;
template <class R, class... A>
struct Arity<R(A...)> {
    static constexpr size_t value = sizeof...(A);
};

} // namespace event_detail

template <class Sig>
struct TMethodTypeBuilder;
template <class R, class... A>
struct TMethodTypeBuilder<R(A...)> {
    static PTypeInfo Make(std::string name, TMethodKind kind, const std::array<std::string_view, sizeof...(A)>& names)
    {
        std::vector<TParamInfo> params;
        size_t i = 0;
        (params.push_back(DescribeParam<A>(std::string(names[i++]))), ...);
        std::string result;
        if constexpr (!std::is_void_v<R>)
            result = TypeInfoOf<R>()->Name;
        return NewMethodType(std::move(name), kind, std::move(params), std::move(result));
    }
};

} // namespace oi

// An event type: `OI_DECLARE_EVENT(TKeyPressEvent, void, (TObject* Sender, char& Key))`
// gives a closure type whose type record reads Procedure ( Address Sender: TObject;
// Var Key: Char ). Parameter names come from the list as written, read at compile time;
// every parameter must have one.
#define OI_DECLARE_EVENT(Name, Ret, Params) \
    OI_DECLARE_EVENT_OF_KIND(Name, (std::is_void_v<Ret> ? ::oi::mkProcedure : ::oi::mkFunction), Ret, Params)
#define OI_DECLARE_EVENT_OF_KIND(Name, Kind, Ret, Params)                                                    \
    struct Name : ::oi::TClosure<Ret Params> {                                                              \
        using ::oi::TClosure<Ret Params>::TClosure;                                                         \
        static constexpr auto ParamNames =                                                                   \
            ::oi::event_detail::ParamNames<::oi::event_detail::Arity<Ret Params>::value>(#Params);          \
        static_assert(::oi::event_detail::AllNamed(ParamNames), "every parameter of an event needs a name"); \
        static ::oi::PTypeInfo StaticTypeInfo()                                                              \
        {                                                                                                    \
            static const ::oi::PTypeInfo info =                                                              \
                ::oi::TMethodTypeBuilder<Ret Params>::Make(#Name, (Kind), ParamNames);                       \
            return info;                                                                                     \
        }                                                                                                    \
    };
