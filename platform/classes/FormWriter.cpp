#include "platform/classes/FormWriter.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/PropAccess.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>
#include <vector>

namespace oi {

namespace {

TFormValue Scalar(TFormValueKind kind, std::string text)
{
    TFormValue value;
    value.Kind = kind;
    value.Text = std::move(text);
    return value;
}

TFormValue IntegerValue(int64_t number)
{
    TFormValue value;
    value.Kind = TFormValueKind::Integer;
    value.Integer = number;
    return value;
}

// Whether `text` reads back as `value` once stored in the property's float type.
bool ReadsBackAs(const std::string& text, long double value, TFloatType type)
{
    long double back = 0;
    if (!TryStrToFloat(text, back))
        return false;
    switch (type) {
    case ftSingle:
        return static_cast<float>(back) == static_cast<float>(value);
    case ftDouble:
        return static_cast<double>(back) == static_cast<double>(value);
    case ftCurr:
        return std::llround(back * 10000) == std::llround(value * 10000);
    case ftExtended:
    case ftComp:
        break;
    }
    return back == value;
}

// The shortest general-format text that reads back as the stored value.
TFormValue FloatValue(long double value, TFloatType type)
{
    if (std::isnan(value))
        return Scalar(TFormValueKind::Ident, "NAN");
    if (std::isinf(value))
        return Scalar(TFormValueKind::Ident, value < 0 ? "-INF" : "INF");
    if (type == ftComp)
        return IntegerValue(std::llround(value));
    if (value == 0)
        return Scalar(TFormValueKind::Float, "0");
    // Extended values keep 18 digits, the most the conversion gives: any 18-digit text
    // reads back as a value that writes the same text again.
    std::string text;
    for (int precision = type == ftExtended ? 18 : 15; precision <= 18; ++precision) {
        text = FloatToStrF(value, ffGeneral, precision, 0);
        if (ReadsBackAs(text, value, type))
            break;
    }
    TFormValue result = Scalar(TFormValueKind::Float, text);
    result.Float = value;
    return result;
}

// Collects what DefineProperties declares with data to write.
class TDefinedWriter final : public TFiler {
public:
    TDefinedWriter(TComponent* root, const std::string& prefix, std::vector<TFormProperty>& out)
        : TFiler(root), FPrefix(prefix), FOut(out)
    {
    }

    void DefineProperty(const std::string& name, const TReadProc&, const TWriteProc& write, bool hasData) override
    {
        if (hasData && write)
            FOut.push_back({FPrefix + name, {}, write()});
    }

    void DefineBinaryProperty(const std::string& name, const TReadBinaryProc&, const TWriteBinaryProc& write,
                              bool hasData) override
    {
        if (hasData && write)
            FOut.push_back({FPrefix + name, {}, Scalar(TFormValueKind::Binary, write())});
    }

private:
    const std::string& FPrefix;
    std::vector<TFormProperty>& FOut;
};

// The name a message gives a component.
std::string Who(const TComponent* component)
{
    return component->Name().empty() ? "a " + component->ClassName() : component->Name();
}

class TTreeWriter {
public:
    explicit TTreeWriter(TComponent* root) : FRoot(root) {}

    // The whole tree is laid out and checked first, so that references know which
    // components the file will hold.
    TFormObject Write() { return Emit(Plan(FRoot)); }

private:
    struct TNode {
        TComponent* Component;
        std::vector<TNode> Children;
    };

    // The reader makes the root own every component of the file, offers each the object
    // it is nested in as parent (the root for the outermost), and resolves names from the
    // root; a tree that cannot come back so is refused here rather than written.
    void CheckWritable(const TComponent* component) const
    {
        const std::string& name = component->Name();
        if (IsReservedName(name))
            throw EComponentError(FormatMessage("Cannot write %s: the name is reserved in form files", {name}));
        if (component == FRoot)
            return;
        if (component->Owner() != FRoot)
            throw EComponentError(FormatMessage("Cannot write %s: it is owned by %s, not by the root", {
                Who(component), component->Owner() ? Who(component->Owner()) : std::string("nothing")}));
        if (!name.empty() && SameText(name, FRoot->Name()))
            throw EComponentError(FormatMessage("Cannot write %s: the root is named %s", {name, FRoot->Name()}));
    }

    TNode Plan(TComponent* component)
    {
        CheckWritable(component);
        FWritten.insert(component);
        TNode node{component, {}};
        auto add = [&](TComponent* child) {
            if (child && !FWritten.count(child))
                node.Children.push_back(Plan(child));
        };
        component->GetChildren(add, FRoot);
        if (component != FRoot)
            return node;
        // What the root owns beyond its children comes next, each from the highest of its
        // parents not written yet: first what expects a parent (on reading it becomes a
        // child of the root and is listed with the others), then the rest. So writing what
        // was read orders the same.
        for (bool parented : {true, false})
            for (int i = 0; i < FRoot->ComponentCount(); ++i) {
                TComponent* owned = FRoot->Components(i);
                if (FWritten.count(owned))
                    continue;
                TComponent* top = HighestUnwritten(owned);
                if (top->HasParent() || !parented) {
                    add(top);
                    add(owned);
                }
            }
        return node;
    }

    // `component`, or its highest parent that the root owns and that is not written yet.
    TComponent* HighestUnwritten(TComponent* component) const
    {
        TComponent* top = component;
        for (int guard = FRoot->ComponentCount(); guard > 0; --guard) {
            TComponent* parent = top->GetParentComponent();
            if (!parent || parent == FRoot || parent->Owner() != FRoot || FWritten.count(parent))
                break;
            top = parent;
        }
        return top;
    }

    TFormObject Emit(const TNode& node)
    {
        TComponent* component = node.Component;
        TFormObject form;
        form.Name = component->Name();
        form.ClassName = component->ClassName();
        std::vector<const TObject*> path;
        AddProperties(component, "", form.Properties, path);
        for (const TNode& child : node.Children)
            form.Children.push_back(Emit(child));
        return form;
    }

private:
    void AddProperties(TPersistent* obj, const std::string& prefix, std::vector<TFormProperty>& out,
                       std::vector<const TObject*>& path)
    {
        path.push_back(obj);
        for (PPropInfo prop : obj->ClassType()->DeclaredProperties())
            if (IsStoredProp(obj, prop))
                AddProperty(obj, prop, prefix, out, path);
        TDefinedWriter filer(FRoot, prefix, out);
        obj->DefineProperties(filer);
        path.pop_back();
    }

    void AddProperty(TPersistent* obj, PPropInfo prop, const std::string& prefix, std::vector<TFormProperty>& out,
                     std::vector<const TObject*>& path)
    {
        const std::string name = prefix + prop->Name;
        auto emit = [&](TFormValue value) { out.push_back({name, {}, std::move(value)}); };
        const TTypeKind kind = prop->PropType->Kind;
        if (kind != tkClass && !prop->Writable())
            return;
        switch (kind) {
        case tkInteger:
        case tkChar:
        case tkWChar:
        case tkEnumeration:
        case tkSet: {
            int64_t value = GetOrdProp(obj, prop);
            if (!prop->HasDefault || value != prop->Default)
                if (std::optional<TFormValue> written = OrdinalValue(prop, value))
                    emit(std::move(*written));
            break;
        }
        case tkFloat:
            emit(FloatValue(GetFloatProp(obj, prop), GetTypeData(prop->PropType)->FloatType));
            break;
        case tkString:
        case tkLString:
        case tkWString:
            if (std::string text = GetStrProp(obj, prop); !text.empty())
                emit(Scalar(TFormValueKind::String, std::move(text)));
            break;
        case tkMethod:
            if (std::string handler = HandlerName(GetMethodProp(obj, prop)); !handler.empty())
                emit(Scalar(TFormValueKind::Ident, std::move(handler)));
            break;
        case tkClass:
            AddObject(obj, prop, name, out, path);
            break;
        default:
            break;
        }
    }

    // The written form of an ordinal value; none for a value its type has no name for.
    std::optional<TFormValue> OrdinalValue(PPropInfo prop, int64_t value) const
    {
        switch (prop->PropType->Kind) {
        case tkInteger:
            if (TIntToIdent intToIdent = GetTypeData(prop->PropType)->IntToIdent) {
                std::string ident;
                if (value >= INT32_MIN && value <= INT32_MAX && intToIdent(static_cast<int32_t>(value), ident))
                    return Scalar(TFormValueKind::Ident, std::move(ident));
            }
            return IntegerValue(value);
        case tkChar:
        case tkWChar:
            if (value >= 0 && value <= 255)
                return Scalar(TFormValueKind::String, std::string(1, static_cast<char>(value)));
            return IntegerValue(value);
        case tkEnumeration: {
            std::string ident = GetEnumName(prop->PropType, value);
            if (ident.empty())
                return std::nullopt;
            return Scalar(TFormValueKind::Ident, std::move(ident));
        }
        default:
            break;
        }
        TFormValue set = Scalar(TFormValueKind::Set, "");
        PTypeInfo element = GetTypeData(prop->PropType)->CompType;
        for (int bit = 0; bit < 32; ++bit)
            if (value & (int64_t{1} << bit)) {
                std::string ident = element ? GetEnumName(element, bit) : std::string();
                if (ident.empty())
                    return std::nullopt;
                set.Elements.push_back(Scalar(TFormValueKind::Ident, std::move(ident)));
            }
        return set;
    }

    std::string HandlerName(const TMethod& method) const
    {
        if (!method.Code)
            return {};
        const TPublishedMethod* published = FRoot->ClassType()->FindMethodByCode(method.Code);
        if (!published || published->Code->DataFor(FRoot) != method.Data)
            return {};
        return published->Name;
    }

    // The name a reference is written as; empty for a component the file cannot name
    // (unnamed, or outside the root's tree). One that the root owns only through another
    // component is never written, so no name would find it again.
    std::string ReferenceName(const TComponent* target, const std::string& property) const
    {
        if (target == FRoot || FWritten.count(target))
            return target->Name();
        const TComponent* top = target;
        while (top->Owner() && top->Owner() != FRoot)
            top = top->Owner();
        if (top->Owner() == FRoot)
            throw EComponentError(FormatMessage("Cannot write %s = %s: it is owned by %s, not by the root",
                                                {property, Who(target), Who(target->Owner())}));
        return {};
    }

    void AddObject(TPersistent* obj, PPropInfo prop, const std::string& name, std::vector<TFormProperty>& out,
                   std::vector<const TObject*>& path)
    {
        TObject* value = GetObjectProp(obj, prop);
        if (!value)
            return;
        auto emit = [&](TFormValue written) { out.push_back({name, {}, std::move(written)}); };
        if (auto component = dynamic_cast<TComponent*>(value)) {
            if (std::string ref = prop->Writable() ? ReferenceName(component, name) : ""; !ref.empty())
                emit(Scalar(TFormValueKind::Ident, std::move(ref)));
        } else if (auto strings = dynamic_cast<TStrings*>(value)) {
            if (strings->Count() == 0)
                return;
            TFormValue list = Scalar(TFormValueKind::List, "");
            for (int i = 0; i < strings->Count(); ++i)
                list.Elements.push_back(Scalar(TFormValueKind::String, strings->Strings(i)));
            emit(std::move(list));
        } else if (auto collection = dynamic_cast<TCollection*>(value)) {
            if (collection->Count() == 0 || std::find(path.begin(), path.end(), value) != path.end())
                return;
            path.push_back(collection);
            TFormValue items = Scalar(TFormValueKind::Collection, "");
            for (int i = 0; i < collection->Count(); ++i) {
                TFormValue item = Scalar(TFormValueKind::Item, "");
                AddProperties(collection->Items(i), "", item.Properties, path);
                items.Elements.push_back(std::move(item));
            }
            path.pop_back();
            emit(std::move(items));
        } else if (auto persistent = dynamic_cast<TPersistent*>(value)) {
            if (std::find(path.begin(), path.end(), value) == path.end())
                AddProperties(persistent, name + ".", out, path);
        }
    }

    TComponent* FRoot;
    std::unordered_set<const TComponent*> FWritten;
};

std::string Indent(int width) { return std::string(static_cast<size_t>(width), ' '); }

// One quoted run: printable ASCII inside quotes, every other byte as #nn.
std::string Quote(std::string_view text)
{
    if (text.empty())
        return "''";
    std::string out;
    bool open = false;
    for (char ch : text) {
        auto code = static_cast<unsigned char>(ch);
        if (code >= 32 && code < 127) {
            if (!open)
                out += '\'';
            open = true;
            out += ch == '\'' ? std::string("''") : std::string(1, ch);
        } else {
            if (open)
                out += '\'';
            open = false;
            out += '#' + std::to_string(code);
        }
    }
    if (open)
        out += '\'';
    return out;
}

void PrintProperty(std::string& out, const TFormProperty& prop, int indent);

void PrintValue(std::string& out, const TFormValue& value, int indent)
{
    constexpr size_t kChunk = 64;
    static const char* const kHex = "0123456789ABCDEF";
    switch (value.Kind) {
    case TFormValueKind::Integer:
        out += IntToStr(value.Integer);
        break;
    case TFormValueKind::Float:
    case TFormValueKind::Ident:
        out += value.Text;
        break;
    case TFormValueKind::String:
        for (size_t start = 0; start == 0 || start < value.Text.size(); start += kChunk) {
            if (start > 0)
                out += " +\n" + Indent(indent + 2);
            out += Quote(std::string_view(value.Text).substr(start, kChunk));
        }
        break;
    case TFormValueKind::Set:
        out += '[';
        for (size_t i = 0; i < value.Elements.size(); ++i)
            out += (i ? ", " : "") + value.Elements[i].Text;
        out += ']';
        break;
    case TFormValueKind::List:
        out += '(';
        for (const TFormValue& element : value.Elements) {
            out += '\n' + Indent(indent + 2);
            PrintValue(out, element, indent + 2);
        }
        out += ')';
        break;
    case TFormValueKind::Collection:
        out += '<';
        for (const TFormValue& item : value.Elements) {
            out += '\n' + Indent(indent + 2) + "item\n";
            for (const TFormProperty& prop : item.Properties)
                PrintProperty(out, prop, indent + 4);
            out += Indent(indent + 2) + "end";
        }
        out += '>';
        break;
    case TFormValueKind::Binary:
        out += '{';
        for (size_t start = 0; start < value.Text.size(); start += kChunk / 2) {
            out += '\n' + Indent(indent + 2);
            for (size_t i = start; i < std::min(value.Text.size(), start + kChunk / 2); ++i) {
                auto code = static_cast<unsigned char>(value.Text[i]);
                out += kHex[code >> 4];
                out += kHex[code & 15];
            }
        }
        out += '}';
        break;
    case TFormValueKind::Item:
        break;
    }
}

void PrintProperty(std::string& out, const TFormProperty& prop, int indent)
{
    out += Indent(indent) + prop.Name + " = ";
    PrintValue(out, prop.Value, indent);
    out += '\n';
}

void PrintObject(std::string& out, const TFormObject& form, int indent)
{
    out += Indent(indent) + "object " + (form.Name.empty() ? form.ClassName : form.Name + ": " + form.ClassName) + '\n';
    for (const TFormProperty& prop : form.Properties)
        PrintProperty(out, prop, indent + 2);
    for (const TFormObject& child : form.Children)
        PrintObject(out, child, indent + 2);
    out += Indent(indent) + "end\n";
}

} // namespace

TFormObject ComponentToForm(TComponent* root)
{
    if (!root)
        throw EComponentError("Form data needs a component to write");
    TTreeWriter writer(root);
    return writer.Write();
}

std::string WriteComponent(TComponent* root)
{
    return PrintForm(ComponentToForm(root));
}

std::string PrintForm(const TFormObject& form)
{
    std::string out;
    PrintObject(out, form, 0);
    return out;
}

} // namespace oi
