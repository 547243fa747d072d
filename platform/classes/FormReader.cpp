// Sections: errors with positions; TDefinedReader
// (DefineProperties while reading); TLoadGuard (free notification of what the load made);
// TLoader (components, properties, collections, references, Loaded, undo); the public
// ReadComponent and LoadForm.
#include "platform/classes/FormReader.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormParser.h"
#include "platform/classes/KindOps.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/PropAccess.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace oi {

namespace {

// A failure that already carries its position. The public functions turn it into a plain
// EReadError, so that a nested load failing inside a constructor is positioned by ours.
class EPositioned : public EReadError {
public:
    using EReadError::EReadError;
};

[[noreturn]] void Fail(TFormPos pos, const std::string& message)
{
    throw EPositioned(FormErrorText(pos, message));
}

// Runs `step`; a platform exception that carries no position yet gets `pos`.
template <class F>
auto At(TFormPos pos, F&& step) -> decltype(step())
{
    try {
        return step();
    } catch (const EPositioned&) {
        throw;
    } catch (const Exception& e) {
        Fail(pos, e.Message());
    }
}

std::vector<std::string> SplitDots(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t dot; (dot = path.find('.', start)) != std::string::npos; start = dot + 1)
        parts.push_back(path.substr(start, dot - start));
    parts.push_back(path.substr(start));
    return parts;
}

bool ClassNamed(TClass cls, std::string_view name)
{
    for (TClass c = cls; c; c = c->ClassParent())
        if (SameText(c->ClassName(), name))
            return true;
    return false;
}

// Hands the value of the one defined property named in the file to its read procedure.
class TDefinedReader final : public TFiler {
public:
    TDefinedReader(TComponent* root, std::string name, const TFormValue& value)
        : TFiler(root), FName(std::move(name)), FValue(value)
    {
    }
    bool Found() const { return FFound; }

    void DefineProperty(const std::string& name, const TReadProc& read, const TWriteProc&, bool) override
    {
        if (!Claim(name))
            return;
        if (!read)
            throw Exception(FormatMessage("Property %s cannot be read", {name}));
        read(FValue);
    }

    void DefineBinaryProperty(const std::string& name, const TReadBinaryProc& read, const TWriteBinaryProc&, bool) override
    {
        if (!Claim(name))
            return;
        if (FValue.Kind != TFormValueKind::Binary)
            throw Exception(FormatMessage("Property %s takes binary data, not %s", {name, DescribeFormValue(FValue)}));
        if (!read)
            throw Exception(FormatMessage("Property %s cannot be read", {name}));
        read(FValue.Text);
    }

private:
    bool Claim(const std::string& name)
    {
        if (FFound || !SameText(name, FName))
            return false;
        FFound = true;
        return true;
    }

    std::string FName;
    const TFormValue& FValue;
    bool FFound = false;
};

// Learns when a component the load created is freed before the load ends.
class TLoadGuard final : public TComponent {
public:
    explicit TLoadGuard(std::function<void(TComponent*)> onFree) : TComponent(nullptr), FOnFree(std::move(onFree)) {}
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == opRemove)
            FOnFree(component);
    }

private:
    std::function<void(TComponent*)> FOnFree;
};

// How to reach an object from a component again: the object of property Prop, or the
// item Index of the collection held by Prop.
struct TStep {
    PPropInfo Prop = nullptr;
    int Index = -1;
};

// A component reference, set once the whole file is read.
struct TFixup {
    size_t Entry = 0;
    std::vector<TStep> Steps;
    PPropInfo Prop = nullptr;
    const TFormValue* Value = nullptr;
    TComponent* Applied = nullptr;
    bool Done = false;
};

class TLoader {
public:
    TLoader(TComponent* root, bool ownsRoot)
        : FRoot(root), FOwnsRoot(ownsRoot), FGuard([this](TComponent* gone) { Forget(gone); })
    {
    }

    ~TLoader()
    {
        for (size_t i = 1; i < FEntries.size(); ++i)
            if (FEntries[i].Component)
                FGuard.RemoveFreeNotification(FEntries[i].Component);
    }

    void Load(const TFormObject& form)
    {
        FEntries.push_back({FRoot, &form});
        FRoot->SetLoading(true);
        try {
            if (!form.Name.empty()) {
                if (FRoot->FindComponent(form.Name))
                    Fail(form.NamePos, FormatMessage("A component named %s already exists", {form.Name}));
                At(form.NamePos, [&] { FRoot->SetName(form.Name); });
            }
            ReadBody(0, form);
            CheckNames();
            ResolveReferences();
            for (const TEntry& entry : FEntries)
                if (entry.Component)
                    entry.Component->SetLoading(false);
            for (size_t i = 0; i < FEntries.size(); ++i)
                if (TComponent* component = FEntries[i].Component)
                    At(FEntries[i].Form->Pos, [&] { component->Loaded(); });
        } catch (...) {
            Undo();
            throw;
        }
    }

private:
    struct TEntry {
        TComponent* Component;
        const TFormObject* Form;
    };

    void Forget(TComponent* gone)
    {
        auto it = FIndex.find(gone);
        if (it == FIndex.end())
            return;
        FEntries[it->second].Component = nullptr;
        FIndex.erase(it);
    }

    TComponent* Alive(size_t entry, const TFormObject& form) const
    {
        TComponent* component = FEntries[entry].Component;
        if (!component)
            Fail(form.Pos, "The component was freed while it was read");
        return component;
    }

    void ReadBody(size_t entry, const TFormObject& form)
    {
        for (const TFormProperty& prop : form.Properties)
            ReadProperty(entry, Alive(entry, form), {}, prop);
        for (const TFormObject& child : form.Children)
            ReadChild(Alive(entry, form), child);
    }

    // Name lines can rename components after their object lines were checked. A reserved
    // word could not be written back as a name, and a component named like the root would
    // make references to the root ambiguous.
    void CheckNames() const
    {
        for (size_t i = 0; i < FEntries.size(); ++i) {
            TComponent* component = FEntries[i].Component;
            if (!component)
                continue;
            const std::string& name = component->Name();
            if (SameText(name, "object") || SameText(name, "end"))
                Fail(FEntries[i].Form->NamePos, FormatMessage("'%s' is reserved and cannot name a component", {name}));
            if (i > 0 && !name.empty() && SameText(name, FRoot->Name()))
                Fail(FEntries[i].Form->NamePos, FormatMessage("A component named %s already exists", {name}));
        }
    }

    void ReadChild(TComponent* parent, const TFormObject& form)
    {
        TClass cls = GetClass(form.ClassName);
        if (!cls)
            Fail(form.ClassPos, FormatMessage("Class %s not found", {form.ClassName}));
        if (!cls->InheritsFrom(TComponent::StaticClass()))
            Fail(form.ClassPos, FormatMessage("%s is not a component class", {form.ClassName}));
        TObject* made = At(form.ClassPos, [&] { return cls->CreateInstance(FRoot); });
        auto component = dynamic_cast<TComponent*>(made);
        if (!component) {
            delete made;
            Fail(form.ClassPos, FormatMessage("%s is not a component class", {form.ClassName}));
        }
        size_t entry = FEntries.size();
        FEntries.push_back({component, &form});
        FIndex.emplace(component, entry);
        FGuard.FreeNotification(component);

        component->SetLoading(true);
        if (!form.Name.empty()) {
            if (SameText(form.Name, FRoot->Name()))
                Fail(form.NamePos, FormatMessage("A component named %s already exists", {form.Name}));
            At(form.NamePos, [&] { component->SetName(form.Name); });
        }
        At(form.Pos, [&] { component->SetParentComponent(parent); });
        ReadBody(entry, form);
    }

    void ReadProperty(size_t entry, TPersistent* instance, std::vector<TStep> steps, const TFormProperty& line)
    {
        std::vector<std::string> names = SplitDots(line.Name);
        TPersistent* target = instance;
        for (size_t i = 0; i + 1 < names.size(); ++i) {
            PPropInfo prop = FindProp(target, names[i], line.Pos);
            if (prop->PropType->Kind != tkClass)
                Fail(line.Pos, FormatMessage("Property %s of %s has no sub-properties", {prop->Name, target->ClassName()}));
            TObject* sub = At(line.Pos, [&] { return GetObjectProp(target, prop); });
            if (!sub)
                Fail(line.Pos, FormatMessage("Property %s of %s holds no object", {prop->Name, target->ClassName()}));
            auto persistent = dynamic_cast<TPersistent*>(sub);
            if (!persistent || sub->Is<TComponent>())
                Fail(line.Pos, FormatMessage("Property %s of %s refers to a component and has no sub-properties",
                                             {prop->Name, target->ClassName()}));
            steps.push_back({prop, -1});
            target = persistent;
        }
        if (PPropInfo prop = target->ClassType()->FindProperty(names.back())) {
            SetValue(entry, target, std::move(steps), prop, line.Value);
            return;
        }
        TDefinedReader filer(FRoot, names.back(), line.Value);
        At(line.Value.Pos, [&] { target->DefineProperties(filer); });
        if (!filer.Found())
            Fail(line.Pos, FormatMessage("Property %s does not exist in %s", {names.back(), target->ClassName()}));
    }

    PPropInfo FindProp(const TPersistent* target, const std::string& name, TFormPos pos) const
    {
        PPropInfo prop = target->ClassType()->FindProperty(name);
        if (!prop)
            Fail(pos, FormatMessage("Property %s does not exist in %s", {name, target->ClassName()}));
        return prop;
    }

    void SetValue(size_t entry, TPersistent* obj, std::vector<TStep> steps, PPropInfo prop, const TFormValue& value)
    {
        auto wrongKind = [&]() {
            Fail(value.Pos, FormatMessage("Property %s of type %s cannot take %s",
                                          {prop->Name, prop->PropType->Name, DescribeFormValue(value)}));
        };
        const TTypeKind kind = prop->PropType->Kind;
        if (kind != tkClass && !prop->Writable())
            Fail(value.Pos, FormatMessage("Property %s is read-only", {prop->Name}));
        if (const TKindOps& ops = KindOps(kind); ops.FromForm) {
            At(value.Pos, [&] {
                try {
                    ops.FromForm(obj, prop, value);
                } catch (const EFormValueError& e) {
                    Fail(e.Pos, e.Message());
                }
            });
            return;
        }
        if (kind == tkMethod) {
            if (value.Kind != TFormValueKind::Ident)
                wrongKind();
            BindEvent(obj, prop, value);
            return;
        }
        SetObject(entry, obj, std::move(steps), prop, value, wrongKind);
    }

    void BindEvent(TPersistent* obj, PPropInfo prop, const TFormValue& value) const
    {
        if (SameText(value.Text, "nil")) {
            At(value.Pos, [&] { SetMethodProp(obj, prop, TMethod{}); });
            return;
        }
        const TPublishedMethod* method = FRoot->ClassType()->FindMethod(value.Text);
        void* data = method && method->Code ? method->Code->DataFor(FRoot) : nullptr;
        if (!data)
            Fail(value.Pos, FormatMessage("Method %s does not exist in %s", {value.Text, FRoot->ClassName()}));
        try {
            SetMethodProp(obj, prop, TMethod{method->Code, data});
        } catch (const EPropertyError&) {
            Fail(value.Pos, FormatMessage("Method %s does not fit event %s of type %s",
                                          {method->Name, prop->Name, prop->PropType->Name}));
        } catch (const Exception& e) {
            Fail(value.Pos, e.Message());
        }
    }

    template <class W>
    void SetObject(size_t entry, TPersistent* obj, std::vector<TStep> steps, PPropInfo prop, const TFormValue& value,
                   W wrongKind)
    {
        if (value.Kind == TFormValueKind::Ident) {
            if (!prop->Writable())
                Fail(value.Pos, FormatMessage("Property %s is read-only", {prop->Name}));
            FFixups.push_back({entry, std::move(steps), prop, &value});
            return;
        }
        if (value.Kind != TFormValueKind::List && value.Kind != TFormValueKind::Collection)
            wrongKind();
        TObject* current = At(value.Pos, [&] { return GetObjectProp(obj, prop); });
        if (!current)
            Fail(value.Pos, FormatMessage("Property %s of %s holds no object", {prop->Name, obj->ClassName()}));
        if (value.Kind == TFormValueKind::List) {
            auto strings = dynamic_cast<TStrings*>(current);
            if (!strings)
                wrongKind();
            TStringList lines;
            for (const TFormValue& element : value.Elements) {
                if (element.Kind != TFormValueKind::String)
                    Fail(element.Pos, FormatMessage("Property %s takes a list of strings, not %s",
                                                    {prop->Name, DescribeFormValue(element)}));
                lines.Add(element.Text);
            }
            At(value.Pos, [&] { strings->Assign(&lines); });
            return;
        }
        auto collection = dynamic_cast<TCollection*>(current);
        if (!collection)
            wrongKind();
        ReadCollection(entry, collection, std::move(steps), prop, value);
    }

    void ReadCollection(size_t entry, TCollection* collection, std::vector<TStep> steps, PPropInfo prop,
                        const TFormValue& value)
    {
        // An item property that led back to a collection being read would free the items
        // under our feet.
        for (const TCollection* open : FOpenCollections)
            if (open == collection)
                Fail(value.Pos, FormatMessage("Property %s names a collection that is being read", {prop->Name}));
        FOpenCollections.push_back(collection);
        collection->BeginUpdate();
        try {
            At(value.Pos, [&] { collection->Clear(); });
            for (const TFormValue& item : value.Elements) {
                TCollectionItem* made = At(item.Pos, [&] { return collection->Add(); });
                std::vector<TStep> itemSteps = steps;
                itemSteps.push_back({prop, made->Index()});
                for (const TFormProperty& line : item.Properties)
                    ReadProperty(entry, made, itemSteps, line);
            }
        } catch (...) {
            FOpenCollections.pop_back();
            try {
                collection->EndUpdate();
            } catch (...) {
            }
            throw;
        }
        FOpenCollections.pop_back();
        At(value.Pos, [&] { collection->EndUpdate(); });
    }

    TComponent* FindTarget(const std::string& path) const
    {
        std::vector<std::string> names = SplitDots(path);
        TComponent* found = FRoot->FindComponent(names[0]);
        if (!found && !FRoot->Name().empty() && SameText(names[0], FRoot->Name()))
            found = FRoot;
        for (size_t i = 1; found && i < names.size(); ++i)
            found = found->FindComponent(names[i]);
        return found;
    }

    TComponent* Target(const TFixup& fixup) const
    {
        const TFormValue& value = *fixup.Value;
        if (SameText(value.Text, "nil"))
            return nullptr;
        TComponent* target = FindTarget(value.Text);
        if (!target)
            Fail(value.Pos, FormatMessage("Component %s not found", {value.Text}));
        TClass wanted = GetTypeData(fixup.Prop->PropType)->ClassType;
        if (wanted && !target->InheritsFrom(wanted))
            Fail(value.Pos, FormatMessage("Property %s accepts only objects of class %s; %s is a %s",
                                          {fixup.Prop->Name, wanted->ClassName(), value.Text, target->ClassName()}));
        return target;
    }

    // The object a fixup's path leads to now; null when it is gone.
    TPersistent* Walk(const TFixup& fixup) const
    {
        TPersistent* obj = FEntries[fixup.Entry].Component;
        try {
            for (const TStep& step : fixup.Steps) {
                if (!obj)
                    return nullptr;
                TObject* next = GetObjectProp(obj, step.Prop);
                if (step.Index >= 0) {
                    auto collection = dynamic_cast<TCollection*>(next);
                    if (!collection || step.Index >= collection->Count())
                        return nullptr;
                    next = collection->Items(step.Index);
                }
                obj = dynamic_cast<TPersistent*>(next);
            }
        } catch (const Exception&) {
            return nullptr;
        }
        return obj;
    }

    void ResolveReferences()
    {
        // Every reference is checked before any is set, so a bad one changes nothing.
        for (const TFixup& fixup : FFixups)
            Target(fixup);
        for (TFixup& fixup : FFixups) {
            TComponent* target = Target(fixup);
            TPersistent* obj = Walk(fixup);
            if (!obj)
                continue;
            At(fixup.Value->Pos, [&] { SetObjectProp(obj, fixup.Prop, target); });
            fixup.Applied = target;
            fixup.Done = true;
        }
    }

    void Undo() noexcept
    {
        // References set on the root to components of this load would dangle once they go.
        for (auto it = FFixups.rbegin(); it != FFixups.rend(); ++it) {
            if (!it->Done || it->Entry != 0 || !FIndex.count(it->Applied))
                continue;
            try {
                if (TPersistent* obj = Walk(*it))
                    if (GetObjectProp(obj, it->Prop) == it->Applied)
                        SetObjectProp(obj, it->Prop, nullptr);
            } catch (...) {
            }
        }
        for (size_t i = FEntries.size(); i-- > 1;)
            if (TComponent* component = FEntries[i].Component)
                delete component;
        if (FOwnsRoot) {
            delete FRoot;
            return;
        }
        // Leaves the loading state without running the root's own after-load code.
        FRoot->SetLoading(false);
        FRoot->TComponent::Loaded();
    }

    TComponent* FRoot;
    bool FOwnsRoot;
    std::vector<TEntry> FEntries;
    std::unordered_map<TComponent*, size_t> FIndex;
    std::vector<TFixup> FFixups;
    std::vector<const TCollection*> FOpenCollections;
    TLoadGuard FGuard;
};

void Run(TComponent* root, bool ownsRoot, const TFormObject& form)
{
    try {
        TLoader loader(root, ownsRoot);
        loader.Load(form);
    } catch (const EPositioned& e) {
        throw EReadError(e.Message());
    }
}

} // namespace

TComponent* ReadComponent(std::string_view text, TComponent* owner)
{
    TFormObject form = ParseForm(text);
    TClass cls = GetClass(form.ClassName);
    if (!cls)
        throw EReadError(FormErrorText(form.ClassPos, FormatMessage("Class %s not found", {form.ClassName})));
    if (!cls->InheritsFrom(TComponent::StaticClass()))
        throw EReadError(FormErrorText(form.ClassPos, FormatMessage("%s is not a component class", {form.ClassName})));
    TObject* made = nullptr;
    try {
        made = cls->CreateInstance(owner);
    } catch (const Exception& e) {
        throw EReadError(FormErrorText(form.ClassPos, e.Message()));
    }
    auto root = dynamic_cast<TComponent*>(made);
    if (!root) {
        delete made;
        throw EReadError(FormErrorText(form.ClassPos, FormatMessage("%s is not a component class", {form.ClassName})));
    }
    Run(root, true, form);
    return root;
}

void LoadForm(TComponent* root, std::string_view text)
{
    if (!root)
        throw EReadError("Form data needs a component to load into");
    TFormObject form = ParseForm(text);
    if (!ClassNamed(root->ClassType(), form.ClassName))
        throw EReadError(FormErrorText(form.ClassPos, FormatMessage("Form data of class %s cannot be loaded into a %s",
                                                                    {form.ClassName, root->ClassName()})));
    Run(root, false, form);
}

} // namespace oi
