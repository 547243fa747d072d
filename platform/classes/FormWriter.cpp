#include "platform/classes/FormWriter.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Filer.h"
#include "platform/classes/KindOps.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/PropAccess.h"

#include <algorithm>
#include <memory>
#include <optional>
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
            FOut.push_back({FPrefix + name, {}, FormScalar(TFormValueKind::Binary, write())});
    }

private:
    const std::string& FPrefix;
    std::vector<TFormProperty>& FOut;
};

class TTreeWriter {
public:
    explicit TTreeWriter(TComponent* root) : FRoot(root) {}

    TFormObject Object(TComponent* component)
    {
        FWritten.insert(component);
        TFormObject form;
        form.Name = component->Name();
        form.ClassName = component->ClassName();
        std::vector<const TObject*> path;
        AddProperties(component, "", form.Properties, path);
        auto add = [&](TComponent* child) {
            if (child && !FWritten.count(child))
                form.Children.push_back(Object(child));
        };
        component->GetChildren(add, FRoot);
        if (component == FRoot)
            for (int i = 0; i < FRoot->ComponentCount(); ++i)
                add(FRoot->Components(i));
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
        const TKindOps& ops = KindOps(kind);
        if (ops.ToForm) {
            // A declared default is what the constructor sets; an empty string is left out
            // only when a new object holds one too.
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

    // Whether a new object, read from a file without this property, holds what `isEmpty`
    // calls empty too: only then may an empty value be left out.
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
            return fresh && fresh->InheritsFrom(prop->DeclaringClass) && isEmpty(fresh);
        } catch (const Exception&) {
            return false;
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

    // The name a reference is written as: the path of owners below the root.
    std::string ReferenceName(const TComponent* target) const
    {
        if (target == FRoot)
            return FRoot->Name();
        std::string path;
        for (const TComponent* c = target; c != FRoot; c = c->Owner()) {
            if (!c || c->Name().empty())
                return {};
            path = path.empty() ? c->Name() : c->Name() + "." + path;
        }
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
            if (std::string ref = ReferenceName(component); prop->Writable() && !ref.empty())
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
            path.push_back(collection);
            TFormValue items = FormScalar(TFormValueKind::Collection, "");
            for (int i = 0; i < collection->Count(); ++i) {
                TFormValue item = FormScalar(TFormValueKind::Item, "");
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
    TNewObjects FNew;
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
    return writer.Object(root);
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
