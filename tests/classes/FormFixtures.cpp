/*
 * Publishes the properties, events and methods of the test components to the form reader and
 * writer, and gives those components setters that record what happens during a load. TTestBox
 * notes its parent and loading state when the caption arrives and adds its name to a log in
 * Loaded; TTestForm builds on it with further value kinds and the event handlers. TTestWrecker
 * instead calls a replaceable hook at each stage of its loading. The log, the hook and the counts
 * of living objects are shared by the whole process, so tests have to reset or compare them.
 * RegisterFormFixtures must run before a form names these classes.
 */
#include "FormFixtures.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"

#include <algorithm>

using namespace oi;

namespace {

// The position gives the value less one: tnRed is 1 and tnBlue is 3. Both conversions below rely
// on this order.
const char* const kTintNames[] = {"tnRed", "tnGreen", "tnBlue"};

} // namespace

// Ignores letter case, and leaves the value untouched when the name is unknown.
bool IdentToTint(std::string_view ident, int32_t& value)
{
    for (int32_t i = 0; i < 3; ++i)
        if (SameText(ident, kTintNames[i])) {
            value = i + 1;
            return true;
        }
    return false;
}

// Gives false outside 1 to 3, so a value such as 40 has no name and the caller has to write it as
// a number.
bool TintToIdent(int32_t value, std::string& ident)
{
    if (value < 1 || value > 3)
        return false;
    ident = kTintNames[value - 1];
    return true;
}

OI_PUBLISH(TTestFont, cls)
{
    cls.Property("Height", &TTestFont::Height)
       .Property("Name", &TTestFont::Name)
       .Property("Style", &TTestFont::Style)
       .Property("Tint", &TTestFont::Tint, tnRed);
}

// Copies only from another TTestFont. A null or foreign source goes to the base class, and this
// font stays unchanged here.
void TTestFont::Assign(const TPersistent* source)
{
    auto other = dynamic_cast<const TTestFont*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    Height = other->Height;
    Name = other->Name;
    Style = other->Style;
    Tint = other->Tint;
}

// The 50 has to match the width a new item starts with. The writer leaves out a width equal to it,
// so a different start value would change such an item when it is read back.
OI_PUBLISH(TTestItem, cls)
{
    cls.Property("Caption", &TTestItem::Caption)
       .Property("Width", &TTestItem::Width, 50)
       .Property("Link", &TTestItem::Link)
       .Property("Scale", &TTestItem::Scale)
       .Event("OnClick", &TTestItem::OnClick);
}

int TTestBox::Alive = 0;

// The last argument of some lines is the default that keeps a value out of the text; properties
// without one are written even at zero.
OI_PUBLISH(TTestBox, cls)
{
    cls.Property("Caption", &TTestBox::Caption, &TTestBox::SetCaption)
       .Property("Left", &TTestBox::Left)
       .Property("Limit", &TTestBox::Limit, &TTestBox::SetLimit, 0)
       .Property("Shade", &TTestBox::Shade, shLight)
       .Property("Styles", &TTestBox::Styles)
       .Property("Ratio", &TTestBox::Ratio)
       .Property("Font", &TTestBox::Font, &TTestBox::SetFont)
       .Property("Lines", &TTestBox::Lines, &TTestBox::SetLines)
       .ReadOnly("Items", &TTestBox::Items)
       .Property("Buddy", &TTestBox::Buddy, &TTestBox::SetBuddy)
       .Property("Target", &TTestBox::Target, &TTestBox::SetTarget)
       .Property("Fragile", &TTestBox::Fragile, false)
       .Property("Hidden", &TTestBox::Hidden).Stored(false)
       .ReadOnly("Counted", &TTestBox::Counted)
       .Event("OnClick", &TTestBox::OnClick)
       .Event("OnKey", &TTestBox::OnKey);
}

TTestBox::TTestBox(TComponent* owner) : TComponent(owner), FItems(this)
{
    ++Alive;
}

TTestBox::~TTestBox()
{
    // Parent links are not ownership. The box leaves its parent's list and its children lose their
    // parent pointer, but they are not deleted, so neither side keeps a dangling pointer.
    if (FParent)
        std::erase(FParent->FChildren, this);
    for (TTestBox* child : FChildren)
        child->FParent = nullptr;
    --Alive;
}

void TTestBox::SetParentComponent(TComponent* parent)
{
    // Leaving the old parent first keeps the box in one list at most. A parent that is null or not
    // a TTestBox leaves it without one.
    if (FParent)
        std::erase(FParent->FChildren, this);
    FParent = dynamic_cast<TTestBox*>(parent);
    if (FParent)
        FParent->FChildren.push_back(this);
}

void TTestBox::GetChildren(TGetChildProc proc, TComponent*) const
{
    // Children come in the order in which they were attached, which fixes their order in the
    // written form.
    for (TTestBox* child : FChildren)
        proc(child);
}

void TTestBox::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    // Clears the references when their target is being destroyed. The setters ask for this notice
    // through FreeNotification.
    if (component == FBuddy)
        FBuddy = nullptr;
    if (component == FTarget)
        FTarget = nullptr;
}

void TTestBox::DefineProperties(TFiler& filer)
{
    // The last argument says whether there is anything to write, so an empty blob or note leaves
    // no line in the form.
    filer.DefineBinaryProperty(
        "Blob", [this](const std::string& bytes) { Blob = bytes; }, [this] { return Blob; }, !Blob.empty());
    filer.DefineProperty(
        "Note",
        [this](const TFormValue& value) {
            if (value.Kind != TFormValueKind::String)
                throw Exception("Note takes a string");
            Note = value.Text;
        },
        [this] {
            TFormValue value;
            value.Kind = TFormValueKind::String;
            value.Text = Note;
            return value;
        },
        !Note.empty());
}

void TTestBox::Loaded()
{
    TComponent::Loaded();
    // The name is logged before the Fragile check, so a component that fails here still appears in
    // the log.
    LoadedLog().push_back(Name());
    BuddyAtLoaded = FBuddy ? FBuddy->Name() : std::string();
    if (Fragile)
        throw Exception(Name() + " failed after loading");
}

void TTestBox::SetCaption(const std::string& value)
{
    FCaption = value;
    // Taken at the moment of assignment, so that a test can tell whether the parent and the
    // loading flag were set before the properties were read.
    ParentAtCaption = FParent;
    LoadingAtCaption = ComponentState().Contains(csLoading);
}

void TTestBox::SetLimit(int32_t value)
{
    // Checked before storing, so a refused value leaves the old limit in place.
    if (value < 0)
        throw Exception("Limit must not be negative");
    FLimit = value;
}

void TTestBox::SetBuddy(TTestBox* value)
{
    FBuddy = value;
    if (value)
        value->FreeNotification(this);
}

void TTestBox::SetTarget(TComponent* value)
{
    FTarget = value;
    if (value)
        value->FreeNotification(this);
}

// Clicked and KeyPressed are the names that event lines in a form can refer to, and the field A
// receives the component of that name.
OI_PUBLISH(TTestForm, cls)
{
    cls.Property("Ch", &TTestForm::Ch)
       .Property("WCh", &TTestForm::WCh)
       .Property("Small", &TTestForm::Small)
       .Property("Count", &TTestForm::Count)
       .Property("Total", &TTestForm::Total, 0)
       .Property("Serial", &TTestForm::Serial, uint64_t{0})
       .Property("Flag", &TTestForm::Flag, false)
       .Property("Single", &TTestForm::Single)
       .Property("Ext", &TTestForm::Ext)
       .Property("Money", &TTestForm::Money)
       .Property("Big", &TTestForm::Big)
       .Property("Short", &TTestForm::Short)
       .Property("Wide", &TTestForm::Wide)
       .Property("Tint", &TTestForm::Tint, tnRed)
       .Method("Clicked", &TTestForm::Clicked)
       .Method("KeyPressed", &TTestForm::KeyPressed)
       .Field("A", &TTestForm::A);
}

void TTestForm::Clicked(TObject* sender) { ClickSenders.push_back(sender); }

void TTestForm::KeyPressed(TObject*, char& key) { Keys.push_back(key); }

OI_PUBLISH(TTestTimer, cls) {}
OI_PUBLISH(TTestMenu, cls) {}

std::function<void(TTestWrecker&, TWreckStage)> TTestWrecker::Hook;
int TTestWrecker::Alive = 0;

OI_PUBLISH(TWreckItem, cls)
{
    cls.Property("Caption", &TWreckItem::Caption)
       .Property("Strike", &TWreckItem::Strike, &TWreckItem::SetStrike, 0)
       .Property("Victim", &TWreckItem::Victim, &TWreckItem::SetVictim);
}

void TWreckItem::SetStrike(int32_t value)
{
    FStrike = value;
    // The value is stored first, as the hook may free the holder and this item with it. An item
    // outside a TWreckItems collection has no holder and runs no hook.
    if (auto items = dynamic_cast<TWreckItems*>(Collection()))
        items->Holder->Run(TWreckStage::Item);
}

void TWreckItem::SetVictim(TComponent* value)
{
    FVictim = value;
    if (auto items = dynamic_cast<TWreckItems*>(Collection()))
        items->Holder->Run(TWreckStage::Resolve);
}

OI_PUBLISH(TTestWrecker, cls)
{
    cls.Property("Strike", &TTestWrecker::Strike, &TTestWrecker::SetStrike, 0)
       .Property("Victim", &TTestWrecker::Victim, &TTestWrecker::SetVictim)
       .ReadOnly("Items", &TTestWrecker::Items);
}

TTestWrecker::TTestWrecker(TComponent* owner) : TComponent(owner), FItems(this)
{
    // Counted before the hook runs, so a hook that looks at the count already sees this object.
    ++Alive;
    Run(TWreckStage::Create);
}

TTestWrecker::~TTestWrecker()
{
    --Alive;
}

void TTestWrecker::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FVictim)
        FVictim = nullptr;
}

// The hook may free this wrecker: nothing of it is touched after the hook ran.
void TTestWrecker::Run(TWreckStage stage)
{
    if (Hook)
        Hook(*this, stage);
}

void TTestWrecker::Loaded()
{
    TComponent::Loaded();
    Run(TWreckStage::Loaded);
}

void TTestWrecker::SetStrike(int32_t value)
{
    FStrike = value;
    Run(TWreckStage::Read);
}

void TTestWrecker::SetVictim(TComponent* value)
{
    FVictim = value;
    // Has to come before Run, because this object may be gone afterwards.
    if (value)
        value->FreeNotification(this);
    Run(TWreckStage::Resolve);
}
OI_PUBLISH(TTestAbstract, cls) {}

std::vector<std::string>& LoadedLog()
{
    // Created on first use and returned by reference, so clearing the log in a test empties the
    // same vector that Loaded fills.
    static std::vector<std::string> log;
    return log;
}

void RegisterFormFixtures()
{
    // The collection item classes are not listed: form text introduces them with the word item and
    // never names their class.
    RegisterClasses({TTestBox::StaticClass(), TTestForm::StaticClass(), TTestTimer::StaticClass(),
                     TTestAbstract::StaticClass(), TTestFont::StaticClass(), TTestMenu::StaticClass(),
                     TTestWrecker::StaticClass()});
}
