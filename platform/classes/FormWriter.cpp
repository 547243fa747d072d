#include "platform/classes/FormWriter.h"

#include "platform/classes/Collection.h"
#include "platform/classes/DefinedProperties.h"
#include "platform/classes/Filer.h"
#include "platform/classes/KindOps.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/PropAccess.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace oi {

namespace {

// Objects as their classes construct them, made on first need and freed with the writer:
// what a property left out of the file reads back as.
class TNewObjects {
public:
    TNewObjects() = default;
    TNewObjects(const TNewObjects&) = delete;
    TNewObjects& operator=(const TNewObjects&) = delete;
    ~TNewObjects()
    {
        for (auto& [cls, made] : FMade)
            delete made.Holder;
    }

    // The object at the dotted `path` ("Font." or "") below a new object of `base`'s class,
    // a component or a collection item; null when none can be made or reached.
    const TObject* Find(const TObject* base, const std::string& path)
    {
        auto [it, isNew] = FMade.try_emplace(base->ClassType());
        if (isNew)
            it->second = Make(base);
        const TObject* object = it->second.Object;
        size_t start = 0;
        for (size_t dot; object && (dot = path.find('.', start)) != std::string::npos; start = dot + 1) {
            PPropInfo prop = object->ClassType()->FindProperty(std::string_view(path).substr(start, dot - start));
            object = prop && prop->PropType->Kind == tkClass ? GetObjectProp(object, prop) : nullptr;
        }
        return object;
    }

private:
    struct TMade {
        TObject* Holder = nullptr; // what is freed: the component, or the item's collection
        const TObject* Object = nullptr;
    };

    static TMade Make(const TObject* base)
    {
        try {
            if (base->Is<TCollectionItem>()) {
                auto collection = std::make_unique<TCollection>(base->ClassType());
                const TObject* item = collection->Add();
                return {collection.release(), item};
            }
            TObject* component = base->ClassType()->CreateInstance(nullptr);
            return {component, component};
        } catch (const Exception&) {
            return {};
        }
    }

    std::unordered_map<TClass, TMade> FMade;
};

// The name a message gives a component.
std::string Who(const TComponent* component)
{
    return component->Name().empty() ? "a " + component->ClassName() : component->Name();
}

class TTreeWriter {
public:
    explicit TTreeWriter(TComponent* root) : FRoot(root), FNew(FOwnNew) {}
    // Compares with new objects kept by the caller across writers.
    TTreeWriter(TComponent* root, TNewObjects& kept) : FRoot(root), FNew(kept) {}

    // The whole tree is laid out and checked first, so that references know which
    // components the file will hold.
    TFormObject Write() { return Emit(Plan(FRoot, 1), 1); }

    // The stored properties of `component` that Write writes for it. A property the writer
    // would refuse (and with it the whole file) counts as written: it cannot be left out.
    std::vector<PPropInfo> WrittenOf(TComponent* component)
    {
        // The plan names the components references may point to; a tree the writer refuses
        // still names those planned before the refusal.
        try {
            Plan(FRoot, 1);
        } catch (const EComponentError&) {
        }
        FCurrent = component;
        FDepth = 1;
        std::vector<PPropInfo> written;
        std::vector<const TObject*> path;
        for (PPropInfo prop : component->ClassType()->DeclaredProperties()) {
            std::vector<TFormProperty> out;
            try {
                if (!IsStoredProp(component, prop))
                    continue;
                path.assign(1, component);
                AddProperty(component, prop, "", out, path);
            } catch (const Exception&) {
                written.push_back(prop);
                continue;
            }
            if (!out.empty())
                written.push_back(prop);
        }
        return written;
    }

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

    // The reader refuses deeper nesting; checking on the way down also bounds the recursion.
    static void CheckDepth(int depth, const std::string& what)
    {
        if (depth > MaxFormNesting)
            throw EComponentError(FormatMessage("Cannot write %s: components and collections nest deeper than %s levels",
                                                {what, std::to_string(MaxFormNesting)}));
    }

    TNode Plan(TComponent* component, int depth)
    {
        CheckWritable(component);
        CheckDepth(depth, Who(component));
        FWritten.insert(component);
        TNode node{component, {}};
        auto add = [&](TComponent* child) {
            if (child && !FWritten.count(child))
                node.Children.push_back(Plan(child, depth + 1));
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

    TFormObject Emit(const TNode& node, int depth)
    {
        TComponent* component = node.Component;
        TFormObject form;
        form.Name = component->Name();
        form.ClassName = component->ClassName();
        std::vector<const TObject*> path;
        FCurrent = component;
        FDepth = depth;
        AddProperties(component, "", form.Properties, path);
        for (const TNode& child : node.Children)
            form.Children.push_back(Emit(child, depth + 1));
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
        TDefinedProperties filer(FRoot, prefix, out);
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
        const TKindOps& ops = KindOps(kind);
        if (ops.ToForm) {
            // A declared default is what the constructor sets; an empty string is left out
            // unless a new object holds another value.
            if (ops.IsDefault(obj, prop) &&
                (prop->HasDefault ||
                 NewObjectAgrees(prop, prefix, path, [&](const TObject* fresh) { return ops.IsDefault(fresh, prop); })))
                return;
            if (std::optional<TFormValue> written = ops.ToForm(obj, prop))
                emit(std::move(*written));
        } else if (kind == tkMethod) {
            if (std::string handler = HandlerName(GetMethodProp(obj, prop)); !handler.empty())
                emit(FormScalar(TFormValueKind::Ident, std::move(handler)));
        } else {
            AddObject(obj, prop, name, out, path);
        }
    }

    // Whether an empty value may be left out: form files leave it out, unless a new object,
    // read from a file without this property, would hold something else there (what a
    // constructor sets). Where no new object can be made or reached, form files' rule holds.
    template <class F>
    bool NewObjectAgrees(PPropInfo prop, const std::string& prefix, const std::vector<const TObject*>& path, F isEmpty)
    {
        auto base = std::find_if(path.rbegin(), path.rend(), [](const TObject* o) {
            return o->Is<TComponent>() || o->Is<TCollectionItem>();
        });
        if (base == path.rend())
            return true;
        try {
            const TObject* fresh = FNew.Find(*base, prefix);
            return !fresh || !fresh->InheritsFrom(prop->DeclaringClass) || isEmpty(fresh);
        } catch (const Exception&) {
            return true;
        }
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

    // The name a reference is written as: a component of the file by its name, one of
    // another root by its global path ("Form2.Button1"). One in the file without a name,
    // one that the root owns only through another component (never written), and one
    // outside that no path names could not be found again: refused rather than lost.
    std::string ReferenceName(const TComponent* target, const std::string& property) const
    {
        if (target == FRoot || FWritten.count(target)) {
            if (target->Name().empty())
                throw EComponentError(FormatMessage("Cannot write %s of %s: it refers to a %s without a name",
                                                    {property, Who(FCurrent), target->ClassName()}));
            return target->Name();
        }
        const TComponent* top = target;
        while (top->Owner() && top->Owner() != FRoot)
            top = top->Owner();
        if (top->Owner() == FRoot)
            throw EComponentError(FormatMessage("Cannot write %s = %s: it is owned by %s, not by the root",
                                                {property, Who(target), Who(target->Owner())}));
        std::string path = GlobalReferencePath(FRoot, target);
        if (path.empty())
            throw EComponentError(FormatMessage("Cannot write %s of %s: it refers to %s, which is outside the root and of no form that form files can name",
                                                {property, Who(FCurrent), Who(target)}));
        return path;
    }

    void AddObject(TPersistent* obj, PPropInfo prop, const std::string& name, std::vector<TFormProperty>& out,
                   std::vector<const TObject*>& path)
    {
        TObject* value = GetObjectProp(obj, prop);
        if (!value)
            return;
        auto emit = [&](TFormValue written) { out.push_back({name, {}, std::move(written)}); };
        // An empty list or collection is written only where a new object's is not empty.
        const std::string prefix = name.substr(0, name.size() - prop->Name.size());
        auto newOneEmpty = [&] {
            return NewObjectAgrees(prop, prefix, path, [&](const TObject* fresh) {
                const TObject* held = GetObjectProp(fresh, prop);
                if (auto list = dynamic_cast<const TStrings*>(held))
                    return list->Count() == 0;
                auto items = dynamic_cast<const TCollection*>(held);
                return !items || items->Count() == 0;
            });
        };
        if (auto component = dynamic_cast<TComponent*>(value)) {
            if (std::string ref = prop->Writable() ? ReferenceName(component, name) : ""; !ref.empty())
                emit(FormScalar(TFormValueKind::Ident, std::move(ref)));
        } else if (auto strings = dynamic_cast<TStrings*>(value)) {
            if (strings->Count() == 0 && newOneEmpty())
                return;
            TFormValue list = FormScalar(TFormValueKind::List, "");
            for (int i = 0; i < strings->Count(); ++i)
                list.Elements.push_back(FormScalar(TFormValueKind::String, strings->Strings(i)));
            emit(std::move(list));
        } else if (auto collection = dynamic_cast<TCollection*>(value)) {
            if ((collection->Count() == 0 && newOneEmpty()) || std::find(path.begin(), path.end(), value) != path.end())
                return;
            CheckDepth(FDepth + 1, name + " of " + Who(FCurrent));
            path.push_back(collection);
            ++FDepth;
            TFormValue items = FormScalar(TFormValueKind::Collection, "");
            for (int i = 0; i < collection->Count(); ++i) {
                TFormValue item = FormScalar(TFormValueKind::Item, "");
                AddProperties(collection->Items(i), "", item.Properties, path);
                items.Elements.push_back(std::move(item));
            }
            --FDepth;
            path.pop_back();
            emit(std::move(items));
        } else if (auto persistent = dynamic_cast<TPersistent*>(value)) {
            if (std::find(path.begin(), path.end(), value) == path.end())
                AddProperties(persistent, name + ".", out, path);
        }
    }

    TComponent* FRoot;
    std::unordered_set<const TComponent*> FWritten;
    TNewObjects FOwnNew;
    TNewObjects& FNew;
    // The component being emitted and how deep its properties nest now, as the reader counts.
    const TComponent* FCurrent = nullptr;
    int FDepth = 0;
};

std::string Indent(int width) { return std::string(static_cast<size_t>(width), ' '); }

// One quoted run: printable ASCII inside quotes, every other character as #nn.
template <class C>
std::string Quote(std::basic_string_view<C> text)
{
    if (text.empty())
        return "''";
    std::string out;
    bool open = false;
    for (C ch : text) {
        auto code = static_cast<std::make_unsigned_t<C>>(ch);
        if (code >= 32 && code < 127) {
            if (!open)
                out += '\'';
            open = true;
            out += code == '\'' ? std::string("''") : std::string(1, static_cast<char>(code));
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

// A long string in runs joined by "+" on lines of their own.
template <class C>
void PrintString(std::string& out, std::basic_string_view<C> text, int indent)
{
    constexpr size_t kChunk = 64;
    for (size_t start = 0; start == 0 || start < text.size(); start += kChunk) {
        if (start > 0)
            out += " +\n" + Indent(indent + 2);
        out += Quote(text.substr(start, kChunk));
    }
}

void PrintValue(std::string& out, const TFormValue& value, int indent)
{
    constexpr size_t kChunk = 64;
    static const char* const kHex = "0123456789ABCDEF";
    switch (value.Kind) {
    case TFormValueKind::Integer:
        out += IntToStr(value.Integer);
        break;
    case TFormValueKind::Unsigned:
        out += std::to_string(static_cast<uint64_t>(value.Integer));
        break;
    case TFormValueKind::Float:
    case TFormValueKind::Ident:
        out += value.Text;
        break;
    case TFormValueKind::String:
        if (value.WideText.empty())
            PrintString(out, std::string_view(value.Text), indent);
        else
            PrintString(out, std::u16string_view(value.WideText), indent);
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

std::vector<PPropInfo> WrittenProperties(TComponent* root, TComponent* component)
{
    return TTreeWriter(root).WrittenOf(component);
}

class TWrittenDefaults::TObjects : public TNewObjects {};

TWrittenDefaults::TWrittenDefaults() : FObjects(std::make_unique<TObjects>()) {}

TWrittenDefaults::~TWrittenDefaults() = default;

std::vector<PPropInfo> WrittenProperties(TComponent* root, TComponent* component, TWrittenDefaults& defaults)
{
    return TTreeWriter(root, *defaults.FObjects).WrittenOf(component);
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
