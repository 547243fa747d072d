/*
 * Keeps the run-time record of a class: its own properties, methods and fields, and property lists
 * merged with those of its ancestors. A record is entered in a name table when constructed but
 * stays empty until a lookup or listing calls Describe, which runs the class's block; BuildLists
 * then merges the parent's finished list with the class's own. Lookups of declarations, methods
 * and fields climb the parent chain and describe each class they reach, so a block can rely on its
 * ancestors whatever the start-up order. RunOnce guards both steps between threads, and a mutex
 * guards the name table.
 */
#include "platform/typinfo/TypeInfo.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Methods.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace oi {

namespace {

[[noreturn]] void RaiseWrongKind(const TPropInfo* info, const char* access)
{
    // An accessor gets its Info in AddProperty, so a null one is shown as ? rather than followed.
    std::string name = info ? info->Name : std::string("?");
    throw EPropertyError(FormatMessage("Property %s has no %s value", {name, access}));
}

} // namespace

// These bodies answer for the kinds of value a property does not have. TMemberAccessor overrides
// them all but calls back here when its value type does not fit, so GetStr on an int32_t property
// raises.
int64_t TPropAccessor::GetOrd(const TObject*) const { RaiseWrongKind(Info, "ordinal"); }
void TPropAccessor::SetOrd(TObject*, int64_t) const { RaiseWrongKind(Info, "ordinal"); }
long double TPropAccessor::GetFloat(const TObject*) const { RaiseWrongKind(Info, "float"); }
void TPropAccessor::SetFloat(TObject*, long double) const { RaiseWrongKind(Info, "float"); }
int64_t TPropAccessor::GetScaled(const TObject*) const { RaiseWrongKind(Info, "comp or currency"); }
void TPropAccessor::SetScaled(TObject*, int64_t) const { RaiseWrongKind(Info, "comp or currency"); }
std::string TPropAccessor::GetStr(const TObject*) const { RaiseWrongKind(Info, "string"); }
void TPropAccessor::SetStr(TObject*, const std::string&) const { RaiseWrongKind(Info, "string"); }
TMethod TPropAccessor::GetMethod(const TObject*) const { RaiseWrongKind(Info, "method"); }
void TPropAccessor::SetMethod(TObject*, const TMethod&) const { RaiseWrongKind(Info, "method"); }
void TPropAccessor::Reset(TObject*) const
{
    throw EPropertyError(FormatMessage("Property %s has no reset", {Info ? Info->Name : std::string("?")}));
}

// The null result means no watch was set up; the callback is dropped without being called.
std::unique_ptr<TPropWatch> TPropAccessor::Watch(TObject*, std::function<void()>) const { return nullptr; }

// The sort in BuildLists and the search in FindProperty must share this order. Clearing bit 0x20
// folds ASCII letters, so a (0x61) equals A (0x41), but it also joins pairs such as { and [, so
// names equal here may still differ. A prefix sorts first: Tab before TabOrder.
bool PropNameLess(std::string_view a, std::string_view b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(a[i]) & 0xDF;
        auto y = static_cast<unsigned char>(b[i]) & 0xDF;
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

namespace {

enum : uint8_t { kNotRun, kRunning, kDone };

// Runs `init` once for `state`, however many threads ask; each returns once it has run. A
// throwing `init` leaves the state for the next caller to try again.
template <class F>
void RunOnce(std::atomic<uint8_t>& state, F init)
{
    // The acquire load pairs with the release store of kDone, so a caller that returns here also
    // sees everything init wrote.
    if (state.load(std::memory_order_acquire) == kDone)
        return;
    for (;;) {
        uint8_t seen = kNotRun;
        // The thread that moves the state from kNotRun to kRunning runs init. That init must not
        // ask for the same state again, or it would wait for itself forever.
        if (state.compare_exchange_strong(seen, kRunning, std::memory_order_acquire))
            break;
        if (seen == kDone)
            return;
        // Wakes when the state leaves kRunning; the loop then either returns on kDone or tries to
        // take over after a failed run.
        state.wait(kRunning, std::memory_order_acquire);
    }
    try {
        init();
    } catch (...) {
        // Waiters must be released on failure too, or they would sleep on kRunning for good.
        state.store(kNotRun, std::memory_order_release);
        state.notify_all();
        throw;
    }
    state.store(kDone, std::memory_order_release);
    state.notify_all();
}

struct TPublishedClasses {
    std::mutex Lock;
    // Keyed by the upper-cased name; classes that share a name are kept side by side in order of
    // construction.
    std::unordered_map<std::string, std::vector<TClass>> ByName;
};

// Made on first use and never destroyed: records are made from static initialisers.
TPublishedClasses& PublishedClasses()
{
    static auto* classes = new TPublishedClasses();
    return *classes;
}

} // namespace

TMetaClass::TMetaClass(std::string name, TClass parent, TFactory factory, TDescribe describe, TClassListing listing)
    : FParent(parent), FFactory(factory), FDescribe(describe)
{
    FInfo.Kind = tkClass;
    FInfo.Name = std::move(name);
    // The type record points back at this object, and the name table may too, so the object must
    // stay at its address.
    FInfo.Data.ClassType = this;
    if (listing == TClassListing::Unlisted)
        return;
    TPublishedClasses& classes = PublishedClasses();
    std::lock_guard lock(classes.Lock);
    classes.ByName[UpperCase(FInfo.Name)].push_back(this);
}

// Returns a copy made under the lock, so the caller can walk it while other records are being
// added. An unknown name gives an empty list.
std::vector<TClass> PublishedClassesNamed(std::string_view name)
{
    TPublishedClasses& classes = PublishedClasses();
    std::lock_guard lock(classes.Lock);
    auto found = classes.ByName.find(UpperCase(name));
    return found == classes.ByName.end() ? std::vector<TClass>() : found->second;
}

bool TMetaClass::InheritsFrom(TClass other) const
{
    for (TClass c = this; c; c = c->FParent)
        if (c == other)
            return true;
    return false;
}

TObject* TMetaClass::CreateInstance(TObject* owner) const
{
    // FactoryOf gives null for an abstract class and also for one that lacks the constructor
    // CreateOf would call.
    if (!FFactory)
        throw Exception(FormatMessage("Cannot create an instance of the abstract class %s", {ClassName()}));
    return FFactory(owner);
}

void TMetaClass::Describe() const
{
    RunOnce(FDescribed, [this] {
        if (!FDescribe)
            return;
        // A block that fails leaves nothing half-described: the next use describes it again
        // and meets the same error.
        try {
            FDescribe(const_cast<TMetaClass&>(*this));
        } catch (...) {
            FOwnProperties.clear();
            FOwnMethods.clear();
            FOwnFields.clear();
            throw;
        }
    });
}

TPropInfo& TMetaClass::AddProperty(std::string name, PTypeInfo type, std::unique_ptr<TPropAccessor> access, bool published)
{
    // A published property stays published in every descendant, as listings promise.
    if (!published && FParent)
        if (PPropInfo inherited = FParent->FindProperty(name))
            throw EPropertyError(FormatMessage("Class %s cannot unpublish property %s published by %s",
                                               {ClassName(), name, inherited->DeclaringClass->ClassName()}));
    auto info = std::make_unique<TPropInfo>();
    info->Name = std::move(name);
    info->PropType = type;
    info->Access = std::move(access);
    // The accessor needs this link to name the property in errors and to read its type's range
    // when converting values.
    info->Access->Info = info.get();
    info->DeclaringClass = this;
    info->Published = published;
    FOwnProperties.push_back(std::move(info));
    return *FOwnProperties.back();
}

const TPropInfo* TMetaClass::FindDeclaration(std::string_view name) const
{
    for (TClass c = this; c; c = c->FParent) {
        c->Describe();
        // Searched from the newest entry back, so a name declared twice in one block resolves to
        // the later one, as it does in BuildLists. Unpublished declarations are found too.
        for (auto it = c->FOwnProperties.rbegin(); it != c->FOwnProperties.rend(); ++it)
            if (SameText((*it)->Name, name))
                return it->get();
    }
    return nullptr;
}

TPropInfo& TMetaClass::PublishInherited(std::string_view name)
{
    // The search starts at the parent, so a property declared only in this class's own block is
    // not found.
    const TPropInfo* declared = FParent ? FParent->FindDeclaration(name) : nullptr;
    if (!declared)
        throw EPropertyError(FormatMessage("Class %s cannot publish property %s: no ancestor declares it",
                                           {ClassName(), std::string(name)}));
    auto info = std::make_unique<TPropInfo>();
    info->Name = declared->Name;
    info->PropType = declared->PropType;
    // The accessor is shared, and its Info still points at the ancestor's descriptor. That works
    // because name and type are the same in both; the default and storage rule are copied so that
    // this class can change its own.
    info->Access = declared->Access;
    info->HasDefault = declared->HasDefault;
    info->Default = declared->Default;
    info->Stored = declared->Stored;
    info->StoredRule = declared->StoredRule;
    info->DeclaringClass = this;
    FOwnProperties.push_back(std::move(info));
    return *FOwnProperties.back();
}

TPropInfo& TMetaClass::LastProperty()
{
    if (FOwnProperties.empty())
        throw Exception("No property has been published yet for " + ClassName());
    return *FOwnProperties.back();
}

void TMetaClass::AddMethod(std::string name, const TMethodCode* code)
{
    FOwnMethods.push_back({std::move(name), code});
}

void TMetaClass::AddField(TPublishedField field)
{
    FOwnFields.push_back(std::move(field));
}

// The nearest class wins, so a descendant's field hides an ancestor's of the same name.
const TPublishedField* TMetaClass::FindField(std::string_view name) const
{
    for (TClass c = this; c; c = c->FParent) {
        c->Describe();
        for (const auto& f : c->FOwnFields)
            if (SameText(f.Name, name))
                return &f;
    }
    return nullptr;
}

// Starts from a copy of the parent's list and lays this class's published properties over it. With
// a parent listing A, B and a class that republishes B and adds C, the result is A, the class's
// own B, C.
void TMetaClass::BuildLists() const
{
    RunOnce(FListed, [this] {
        Describe();
        if (FParent)
            FDeclared = FParent->DeclaredProperties();
        // A redeclared property keeps its ancestor's place and takes the newest descriptor.
        std::unordered_map<std::string, size_t> position;
        for (size_t i = 0; i < FDeclared.size(); ++i)
            position.emplace(UpperCase(FDeclared[i]->Name), i);
        for (const auto& own : FOwnProperties) {
            if (!own->Published)
                continue;
            auto [it, added] = position.emplace(UpperCase(own->Name), FDeclared.size());
            if (added)
                FDeclared.push_back(own.get());
            else
                FDeclared[it->second] = own.get();
        }
        // Only this class's descriptors are written, since other threads may already be reading
        // the ancestors'. Those need no change: inherited entries keep their positions, so an
        // index set in the ancestor holds here as well.
        for (size_t i = 0; i < FDeclared.size(); ++i)
            if (FDeclared[i]->DeclaringClass == this)
                const_cast<TPropInfo*>(FDeclared[i])->NameIndex = static_cast<int>(i);
        FSorted = FDeclared;
        std::stable_sort(FSorted.begin(), FSorted.end(),
                         [](PPropInfo a, PPropInfo b) { return PropNameLess(a->Name, b->Name); });
    });
}

const std::vector<PPropInfo>& TMetaClass::SortedProperties() const
{
    BuildLists();
    return FSorted;
}

const std::vector<PPropInfo>& TMetaClass::DeclaredProperties() const
{
    BuildLists();
    return FDeclared;
}

PPropInfo TMetaClass::FindProperty(std::string_view name) const
{
    // Binary search over the listing order, then a case-insensitive check: names that
    // differ only in ASCII case sort together.
    const auto& sorted = SortedProperties();
    // Finds the first entry not less than name; the loop then walks the run of entries that
    // compare equal, and SameText picks the real match.
    auto it = std::lower_bound(sorted.begin(), sorted.end(), name,
                               [](PPropInfo p, std::string_view n) { return PropNameLess(p->Name, n); });
    for (; it != sorted.end() && !PropNameLess(name, (*it)->Name); ++it)
        if (SameText((*it)->Name, name))
            return *it;
    return nullptr;
}

const TPublishedMethod* TMetaClass::FindMethod(std::string_view name) const
{
    for (TClass c = this; c; c = c->FParent) {
        c->Describe();
        for (const auto& m : c->FOwnMethods)
            if (SameText(m.Name, name))
                return &m;
    }
    return nullptr;
}

// Matches by the address of the code record, not by name, and returns the nearest class's entry,
// or null when no class in the chain has it.
const TPublishedMethod* TMetaClass::FindMethodByCode(const TMethodCode* code) const
{
    for (TClass c = this; c; c = c->FParent) {
        c->Describe();
        for (const auto& m : c->FOwnMethods)
            if (m.Code == code)
                return &m;
    }
    return nullptr;
}

void RaiseIncompatibleMethod()
{
    throw EPropertyError("Incompatible method: the handler's parameters differ from the event's");
}

} // namespace oi
