// Sections: errors with positions; TDefinedReader
// (DefineProperties while reading); TLoadOwnership (what the load made, reaching it again,
// what a failed load frees); TReferenceFixups (component references: set after reading,
// dropped when their collection is read again, cleared on the root when the load fails);
// TLoader (components, properties, collections, Loaded, undo); the public ReadComponent
// and LoadForm.
#include "platform/classes/FormReader.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormParser.h"
#include "platform/classes/KindOps.h"
#include "platform/classes/Strings.h"
#include "platform/classes/WeakLink.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/PropAccess.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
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
    } catch (const EFormValueError& e) {
        Fail(e.Pos, e.Message());
    } catch (const Exception& e) {
        Fail(pos, e.Message());
    }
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

// How to reach an object from a component again: the object of property Prop, or the
// item Index of the collection held by Prop.
struct TStep {
    PPropInfo Prop = nullptr;
    int Index = -1;
    bool operator==(const TStep&) const = default;
};

// A component reference, set once the whole file is read.
struct TFixup {
    size_t Entry = 0;
    std::vector<TStep> Steps;
    PPropInfo Prop = nullptr;
    const TFormValue* Value = nullptr;
    // What a reference of the root was set to, for undoing it.
    TWeakLink<TComponent> Applied;
    bool Done = false;
};

// The components of one load, each held by a weak link so that component code freeing any
// of them (the root included) leaves nothing dangling here: entry 0 is the root, the
// others are what the file created. A failed load frees what it added and keeps what the
// root owned before.
class TLoadOwnership {
public:
    TLoadOwnership(TComponent* root, bool ownsRoot) : FOwnsRoot(ownsRoot), FRootName(root->Name())
    {
        FEntries.emplace_back(root);
        if (ownsRoot)
            return;
        for (int i = 0; i < root->ComponentCount(); ++i) {
            TComponent* kept = root->Components(i);
            FKeptIndex.emplace(kept, FKept.size());
            FKept.emplace_back(kept);
        }
    }

    // The root; null once component code has freed it.
    TComponent* Root() const { return FEntries[0].Get(); }
    // Records a component the file created and returns its entry.
    size_t Add(TComponent* made)
    {
        FEntries.emplace_back(made);
        return FEntries.size() - 1;
    }
    size_t Count() const { return FEntries.size(); }
    // The component of `entry`; null once it is freed.
    TComponent* Component(size_t entry) const { return FEntries[entry].Get(); }

    // The root, or an error at `pos` when component code has freed it.
    TComponent* LiveRoot(TFormPos pos) const
    {
        TComponent* root = Root();
        if (!root)
            Fail(pos, "The root component was freed while it was read");
        return root;
    }
    // The component of `entry`, or an error at `pos` when it or the root is gone.
    TComponent* Live(size_t entry, TFormPos pos) const
    {
        LiveRoot(pos);
        TComponent* component = Component(entry);
        if (!component)
            Fail(pos, "The component was freed while it was read");
        return component;
    }

    // The object `steps` lead to from the component of `entry` now, or, given `last`, the
    // object that property holds there; null when any of it is gone.
    TPersistent* Reach(size_t entry, const std::vector<TStep>& steps, PPropInfo last = nullptr) const
    {
        TPersistent* obj = Component(entry);
        try {
            for (const TStep& step : steps) {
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
            if (obj && last)
                obj = dynamic_cast<TPersistent*>(GetObjectProp(obj, last));
        } catch (const Exception&) {
            return nullptr;
        }
        return obj;
    }

    // Whether `component` stays after a failed load: the root, what the root owned before
    // and what those own; also anything outside the root, which the load does not free.
    bool Kept(const TComponent* component) const
    {
        const TComponent* root = Root();
        if (!root || component == root)
            return true;
        const TComponent* top = component;
        while (top->Owner() && top->Owner() != root)
            top = top->Owner();
        if (top->Owner() != root)
            return true;
        auto it = FKeptIndex.find(top);
        return it != FKeptIndex.end() && FKept[it->second].Get() == top;
    }

    // Frees what the load added, newest first: the created components, then what the
    // root now owns beyond what it owned before (components the created ones made as a
    // side effect), or the root itself when the load created it. An existing root gets
    // its name back, as a renamed root could clash with what it owns, and leaves the
    // loading state without running its own after-load code.
    void FreeAdded() noexcept
    {
        for (size_t i = FEntries.size(); i-- > 1;)
            delete FEntries[i].Get();
        if (FOwnsRoot) {
            delete Root();
            return;
        }
        while (TComponent* added = LastAdded())
            delete added;
        if (TComponent* root = Root()) {
            try {
                root->SetName(FRootName);
            } catch (...) {
            }
            root->SetLoading(false);
            root->TComponent::Loaded();
        }
    }

private:
    TComponent* LastAdded() const
    {
        TComponent* root = Root();
        for (int i = root ? root->ComponentCount() : 0; i-- > 0;)
            if (!Kept(root->Components(i)))
                return root->Components(i);
        return nullptr;
    }

    bool FOwnsRoot;
    std::string FRootName;
    std::vector<TWeakLink<TComponent>> FEntries;
    std::vector<TWeakLink<TComponent>> FKept;
    std::unordered_map<const TComponent*, size_t> FKeptIndex;
};

// The component references of one load, set once the whole file is read.
class TReferenceFixups {
public:
    explicit TReferenceFixups(const TLoadOwnership& made) : FMade(made) {}

    // Property `prop` of the object `steps` lead to from `entry` names a component.
    void Add(size_t entry, std::vector<TStep> steps, PPropInfo prop, const TFormValue& value)
    {
        TFixup fixup;
        fixup.Entry = entry;
        fixup.Steps = std::move(steps);
        fixup.Prop = prop;
        fixup.Value = &value;
        FFixups.push_back(std::move(fixup));
    }

    // A collection read again replaces its items: references read for the old ones go.
    // They are the newest of this component's, as its lines are being read.
    void DropWithin(size_t entry, const std::vector<TStep>& steps, PPropInfo prop)
    {
        auto within = [&](const TFixup& fixup) {
            return fixup.Steps.size() > steps.size() && std::equal(steps.begin(), steps.end(), fixup.Steps.begin()) &&
                   fixup.Steps[steps.size()].Prop == prop && fixup.Steps[steps.size()].Index >= 0;
        };
        auto first = FFixups.end();
        while (first != FFixups.begin() && std::prev(first)->Entry == entry)
            --first;
        FFixups.erase(std::remove_if(first, FFixups.end(), within), FFixups.end());
    }

    // A setter may free any component, the root included: each reference is looked up
    // again right before it is set.
    void Resolve()
    {
        // Every reference is checked before any is set, so a bad one changes nothing.
        for (const TFixup& fixup : FFixups)
            Target(fixup);
        for (TFixup& fixup : FFixups) {
            TPersistent* obj = FMade.Reach(fixup.Entry, fixup.Steps);
            if (!obj)
                continue;
            TComponent* target = Target(fixup);
            At(fixup.Value->Pos, [&] { SetObjectProp(obj, fixup.Prop, target); });
            if (fixup.Entry == 0)
                fixup.Applied = target;
            fixup.Done = true;
        }
    }

    // Clears what references set on the root to components a failed load frees, as they
    // would dangle once those go.
    void UndoRootReferences() noexcept
    {
        for (auto it = FFixups.rbegin(); it != FFixups.rend(); ++it) {
            TComponent* applied = it->Applied.Get();
            if (!it->Done || !applied || FMade.Kept(applied))
                continue;
            try {
                if (TPersistent* obj = FMade.Reach(it->Entry, it->Steps))
                    if (GetObjectProp(obj, it->Prop) == applied)
                        SetObjectProp(obj, it->Prop, nullptr);
            } catch (...) {
            }
        }
    }

private:
    TComponent* Target(const TFixup& fixup) const
    {
        const TFormValue& value = *fixup.Value;
        TComponent* root = FMade.LiveRoot(value.Pos);
        if (SameText(value.Text, "nil"))
            return nullptr;
        TComponent* target = FindReferencedComponent(root, value.Text);
        if (!target)
            Fail(value.Pos, FormatMessage("Component %s not found", {value.Text}));
        TClass wanted = GetTypeData(fixup.Prop->PropType)->ClassType;
        if (wanted && !target->InheritsFrom(wanted))
            Fail(value.Pos, FormatMessage("Property %s accepts only objects of class %s; %s is a %s",
                                          {fixup.Prop->Name, wanted->ClassName(), value.Text, target->ClassName()}));
        return target;
    }

    const TLoadOwnership& FMade;
    std::vector<TFixup> FFixups;
};

class TLoader {
public:
    TLoader(TComponent* root, bool ownsRoot) : FRoot(root), FMade(root, ownsRoot), FFixups(FMade) {}

    void Load(const TFormObject& form)
    {
        FForms.push_back(&form);
        FRoot->SetLoading(true);
        try {
            if (!form.Name.empty()) {
                if (FRoot->FindComponent(form.Name))
                    Fail(form.NamePos, FormatMessage(SDuplicateComponentName, {form.Name}));
                At(form.NamePos, [&] { FRoot->SetName(form.Name); });
            }
            FRootName = FRoot->Name();
            ReadBody(0, form);
            CheckNames();
            FFixups.Resolve();
            for (size_t i = 0; i < FMade.Count(); ++i)
                if (TComponent* component = FMade.Component(i))
                    component->SetLoading(false);
            for (size_t i = 0; i < FMade.Count(); ++i) {
                FMade.LiveRoot(FForms[i]->Pos);
                if (TComponent* component = FMade.Component(i))
                    At(FForms[i]->Pos, [&] { component->Loaded(); });
            }
            FMade.LiveRoot(form.Pos);
        } catch (...) {
            Undo();
            throw;
        }
    }

private:
    void ReadBody(size_t entry, const TFormObject& form)
    {
        for (const TFormProperty& prop : form.Properties)
            ReadProperty(entry, FMade.Live(entry, prop.Pos), {}, prop);
        for (const TFormObject& child : form.Children)
            ReadChild(entry, child);
    }

    // Name lines can rename components after their object lines were checked. A reserved
    // word could not be written back as a name, and a component named like the root would
    // make references to the root ambiguous.
    void CheckNames() const
    {
        FMade.LiveRoot(FForms[0]->Pos);
        // A clash is reported where the name changed: the root first when a line of its
        // own renamed it, else the component named like it.
        const size_t first = FRoot->Name() == FRootName ? 1 : 0;
        for (size_t i = first; i < FMade.Count() + first; ++i) {
            const size_t entry = i % FMade.Count();
            TComponent* component = FMade.Component(entry);
            if (!component)
                continue;
            const std::string& name = component->Name();
            const TFormPos pos = FForms[entry]->NamePos;
            if (IsReservedName(name))
                Fail(pos, FormatMessage("'%s' is reserved and cannot name a component", {name}));
            if (name.empty())
                continue;
            if (entry > 0 ? SameText(name, FRoot->Name()) : FRoot->FindComponent(name) != nullptr)
                Fail(pos, FormatMessage(SDuplicateComponentName, {name}));
        }
    }

    void ReadChild(size_t parentEntry, const TFormObject& form)
    {
        FMade.LiveRoot(form.Pos);
        TClass cls = GetClass(form.ClassName);
        if (!cls)
            Fail(form.ClassPos, ClassNotFoundMessage(form.ClassName));
        if (!cls->InheritsFrom(TComponent::StaticClass()))
            Fail(form.ClassPos, FormatMessage("%s is not a component class", {form.ClassName}));
        TObject* made = At(form.ClassPos, [&] { return cls->CreateInstance(FRoot); });
        auto component = dynamic_cast<TComponent*>(made);
        if (!component) {
            delete made;
            Fail(form.ClassPos, FormatMessage("%s is not a component class", {form.ClassName}));
        }
        const size_t entry = FMade.Add(component);
        FForms.push_back(&form);
        component = FMade.Live(entry, form.Pos);

        component->SetLoading(true);
        if (!form.Name.empty()) {
            if (SameText(form.Name, FRoot->Name()))
                Fail(form.NamePos, FormatMessage(SDuplicateComponentName, {form.Name}));
            At(form.NamePos, [&] { component->SetName(form.Name); });
        }
        TComponent* parent = FMade.Live(parentEntry, form.Pos);
        component = FMade.Live(entry, form.Pos);
        At(form.Pos, [&] { component->SetParentComponent(parent); });
        ReadBody(entry, form);
    }

    void ReadProperty(size_t entry, TPersistent* instance, std::vector<TStep> steps, const TFormProperty& line)
    {
        // The dotted name is walked in place: a list of its parts, made for every line, would
        // be a good share of reading a form of many controls.
        std::string_view path = line.Name;
        TPersistent* target = instance;
        for (size_t dot; (dot = path.find('.')) != std::string_view::npos; path.remove_prefix(dot + 1)) {
            PPropInfo prop = FindProp(target, std::string(path.substr(0, dot)), line.Pos);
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
        const std::string name(path);
        if (PPropInfo prop = target->ClassType()->FindProperty(name)) {
            SetValue(entry, target, std::move(steps), prop, line.Value);
            return;
        }
        TDefinedReader filer(FRoot, name, line.Value);
        At(line.Value.Pos, [&] { target->DefineProperties(filer); });
        if (!filer.Found())
            Fail(line.Pos, FormatMessage("Property %s does not exist in %s", {name, target->ClassName()}));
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
            FFixups.Add(entry, std::move(steps), prop, value);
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
                lines.Add(At(element.Pos, [&] { return NarrowFormText(element); }));
            }
            At(value.Pos, [&] { strings->Assign(&lines); });
            return;
        }
        auto collection = dynamic_cast<TCollection*>(current);
        if (!collection)
            wrongKind();
        ReadCollection(entry, collection, std::move(steps), prop, value);
    }

    // Item setters may free the item, the collection or the component that holds it, so
    // each line reaches its item again from the component.
    void ReadCollection(size_t entry, TCollection* collection, std::vector<TStep> steps, PPropInfo prop,
                        const TFormValue& value)
    {
        // An item property that led back to a collection being read would free the items
        // under our feet.
        for (const TCollection* open : FOpenCollections)
            if (open == collection)
                Fail(value.Pos, FormatMessage("Property %s names a collection that is being read", {prop->Name}));
        FFixups.DropWithin(entry, steps, prop);
        auto stillThere = [&] { return FMade.Reach(entry, steps, prop) == collection; };
        FOpenCollections.push_back(collection);
        TUpdateScope<TCollection> update(*collection);
        try {
            At(value.Pos, [&] { collection->Clear(); });
            for (const TFormValue& item : value.Elements) {
                if (!stillThere())
                    Fail(item.Pos, "The collection was freed while it was read");
                TCollectionItem* made = At(item.Pos, [&] { return collection->Add(); });
                std::vector<TStep> itemSteps = steps;
                itemSteps.push_back({prop, made->Index()});
                for (const TFormProperty& line : item.Properties) {
                    TPersistent* target = FMade.Reach(entry, itemSteps);
                    if (target != made)
                        Fail(line.Pos, "The item was freed while it was read");
                    ReadProperty(entry, target, itemSteps, line);
                }
            }
            if (!stillThere())
                Fail(value.Pos, "The collection was freed while it was read");
        } catch (...) {
            FOpenCollections.pop_back();
            if (!stillThere())
                update.Abandon();
            throw;
        }
        FOpenCollections.pop_back();
        At(value.Pos, [&] { update.Close(); });
    }

    void Undo() noexcept
    {
        FFixups.UndoRootReferences();
        FMade.FreeAdded();
    }

    // Used only once FMade.LiveRoot has found it alive, before component code runs again.
    TComponent* FRoot;
    // The root's name once its object line is read.
    std::string FRootName;
    TLoadOwnership FMade;
    // The object block of each entry.
    std::vector<const TFormObject*> FForms;
    TReferenceFixups FFixups;
    std::vector<const TCollection*> FOpenCollections;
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
        throw EReadError(FormErrorText(form.ClassPos, ClassNotFoundMessage(form.ClassName)));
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

void RaiseRootClass(const TComponent* root, TClass wanted)
{
    throw EComponentError(FormatMessage("The form's root is a %s, not a %s", {root->ClassName(), wanted->ClassName()}));
}

} // namespace oi
