// What differs: rows whose value differs from the property's default are drawn in bold, and
// the row menu resets a row to its default or reverts it to the value first shown. Both write
// through the window's one write path. A class that cannot make a new object of its own (a Qt
// object's record) has no defaults to compare with: its rows differ from the values first
// shown. So do its properties with a reset of their own: what a reset gives is known only by
// running it on the live object, which showing a row must not change.
#include "inspector/parts/WatchPart.h"

#include "platform/classes/FormWriter.h"
#include "platform/classes/KindOps.h"
#include "platform/rtl/Conversions.h"

#include <algorithm>

namespace oi {

namespace {

// A component the row refers to; null for other objects.
TComponent* ReferenceOf(const TEProperty* entry)
{
    return entry->ObjectValue.Component();
}

bool IsComponentRow(const TEProperty* entry)
{
    PPropInfo prop = entry->PropInfo;
    return prop->PropType->Kind == tkClass && GetTypeData(prop->PropType)->ClassType &&
           GetTypeData(prop->PropType)->ClassType->InheritsFrom(TComponent::StaticClass());
}

} // namespace

TWatchPart::TWatchPart() = default;

TWatchPart::~TWatchPart() = default;

void TWatchPart::Attached()
{
    TFrmProperties& window = Window();
    if (TPopupMenu* menu = window.PopupMenu1) {
        auto item = [&](TMenu* owner, const char* name, const char* caption, void (TWatchPart::*click)(TObject*)) {
            return AddMenuEntry(owner, &window, name, caption, this, click);
        };
        FDiffers1 = item(menu, "Differs1", "What differs", &TWatchPart::Differs1Click);
        FLive1 = item(menu, "Live1", "Live values", &TWatchPart::Live1Click);
        auto* rowMenu = new TPopupMenu(&window);
        rowMenu->SetName("RowMenu");
        rowMenu->OnPopup = TNotifyEvent(this, &TWatchPart::RowMenuPopup);
        FRowMenu = rowMenu;
        FResetDefault1 = item(rowMenu, "ResetDefault1", "Reset to default", &TWatchPart::ResetDefault1Click);
        FRevert1 = item(rowMenu, "Revert1", "Revert", &TWatchPart::Revert1Click);
    }
    FTimer = std::make_unique<TTimer>(nullptr);
    FTimer->SetEnabled(false);
    FTimer->SetInterval(250);
    FTimer->OnTimer = TNotifyEvent(this, &TWatchPart::LiveTimer);
    FHeardTimer = std::make_unique<TTimer>(nullptr);
    FHeardTimer->SetEnabled(false);
    FHeardTimer->SetInterval(1);
    FHeardTimer->OnTimer = TNotifyEvent(this, &TWatchPart::HeardTimer);
    // The window may show a component already: its values now are the first shown.
    Filled();
}

void TWatchPart::Detaching()
{
    FWatches.clear();
    FHeard.clear();
    FHeardTimer.reset();
    FTimer.reset();
    FDiffersOn = FLiveOn = false;
    if (TStringGrid* grid = Window().PropertyGrid(); grid && grid->PopupMenu() == FRowMenu.Get())
        grid->SetPopupMenu(nullptr);
    for (TComponent* made : {static_cast<TComponent*>(FRowMenu.Get()), static_cast<TComponent*>(FLive1.Get()),
                             static_cast<TComponent*>(FDiffers1.Get())})
        delete made;
}

void TWatchPart::SetShowDiffering(bool on)
{
    FDiffersOn = on;
    if (TMenuItem* item = FDiffers1.Get())
        item->SetChecked(on);
    FDifferingKnown = false;
    UpdateDiffering();
    Window().UpdateDrawHook();
    if (TStringGrid* grid = Window().PropertyGrid(); grid && grid->Visible())
        grid->Repaint();
}

void TWatchPart::Differs1Click(TObject*) { SetShowDiffering(!FDiffersOn); }

void TWatchPart::Filled()
{
    FMarks.clear();
    FDifferingKnown = false;
    FDefaults.reset();
    WatchShownRows();
    const TFrmProperties& window = Window();
    TComponent* instance = window.Instance();
    TComponentProperties* snapshot = window.Snapshot();
    if (!instance || !snapshot)
        return;
    // The values this window showed first for the component, kept while it lives.
    std::erase_if(FFirst, [](const TFirstShown& shown) { return !shown.Component; });
    auto known = std::find_if(FFirst.begin(), FFirst.end(),
                              [instance](const TFirstShown& shown) { return shown.Component.Get() == instance; });
    if (known == FFirst.end()) {
        known = FFirst.emplace(FFirst.end());
        known->Component.Reset(instance);
    }
    // A value is first shown when first read: a row that could not be read, or that came
    // since (a dynamic property), takes its value at a later filling.
    for (const TEProperty* entry : snapshot->PropertyRows()) {
        if (!entry->ReadError.empty())
            continue;
        auto [it, added] = known->Values.try_emplace(entry->PropInfo->Name);
        if (!added)
            continue;
        TFirstValue& value = it->second;
        value.Text = entry->Value;
        if (IsComponentRow(entry)) {
            value.Reference = true;
            value.Nil = !entry->ObjectValue;
            value.Object.Reset(ReferenceOf(entry));
        }
    }
    UpdateDiffering();
}

void TWatchPart::Written(const TWriteDone& done)
{
    if (done.Instance == Window().Instance())
        UpdateDiffering();
}

void TWatchPart::UpdateDiffering()
{
    const TFrmProperties& window = Window();
    TComponent* instance = window.Instance();
    TComponentProperties* snapshot = window.Snapshot();
    if (!FDiffersOn || !snapshot || !instance || instance->ComponentState().Contains(csDestroying))
        return;
    const bool againstFirstShown = !instance->ClassType()->CanCreate();
    // Without a declared default a property differs when a form file would hold it.
    std::unordered_set<std::string> written;
    if (!againstFirstShown) {
        if (!FDefaults)
            FDefaults = std::make_unique<TWrittenDefaults>();
        for (PPropInfo prop : WrittenProperties(FileRootOf(instance), instance, *FDefaults))
            written.insert(prop->Name);
    }
    std::unordered_set<const TEProperty*> differing;
    for (const TEProperty* entry : snapshot->PropertyRows()) {
        PPropInfo prop = entry->PropInfo;
        bool differs = false;
        if (againstFirstShown) {
            // Differs when Revert has a value to write back; a row shown without a value
            // differs from nothing.
            TEditValue revert;
            try {
                differs = entry->ReadError.empty() && RevertValue(entry, revert);
            } catch (const Exception&) {
            }
        } else if (prop->HasDefault) {
            try {
                differs = !KindOps(prop->PropType->Kind).IsDefault(instance, prop);
            } catch (const Exception&) {
                // A value that cannot be read is shown as the snapshot read it.
            }
        } else {
            differs = written.count(prop->Name) > 0;
        }
        if (differs)
            differing.insert(entry);
    }
    const bool known = FDifferingKnown && FDifferingListing == window.Listing();
    std::swap(FDiffering, differing);
    FDifferingKnown = true;
    FDifferingListing = window.Listing();
    TStringGrid* grid = window.PropertyGrid();
    if (!grid || !known)
        return;
    // Only the rows whose look changed are drawn again.
    for (int32_t row = 0; row < grid->RowCount(); ++row) {
        auto* entry = static_cast<const TEProperty*>(grid->Objects(0, row));
        if (entry && differing.count(entry) != FDiffering.count(entry)) {
            grid->InvalidateCell(0, row);
            grid->InvalidateCell(1, row);
        }
    }
}

bool TWatchPart::RowDiffers(int32_t row) const
{
    TStringGrid* grid = Window().PropertyGrid();
    if (!FDiffersOn || !FDifferingKnown || FDifferingListing != Window().Listing() || !grid || row < 0 ||
        row >= grid->RowCount())
        return false;
    return FDiffering.count(static_cast<const TEProperty*>(grid->Objects(0, row))) > 0;
}

// ---- the row menu ---------------------------------------------------------------------------

void TWatchPart::GridPress(TMouseButton button, int32_t x, int32_t y)
{
    TStringGrid* grid = Window().PropertyGrid();
    TPopupMenu* rowMenu = FRowMenu.Get();
    if (button != mbRight || !grid || !rowMenu)
        return;
    // A host's own menu on the grid is left alone while the addition is off.
    if (!FDiffersOn && grid->PopupMenu() != rowMenu)
        return;
    int32_t col = -1, row = -1;
    grid->MouseToCell(x, y, col, row);
    const TEProperty* entry = nullptr;
    if (FDiffersOn && x < grid->ColWidths(0) && row >= 0 && row < grid->RowCount() && grid->Visible())
        entry = static_cast<const TEProperty*>(grid->Objects(0, row));
    FMenuRow = entry ? row : -1;
    FMenuEntry = entry;
    FMenuListing = Window().Listing();
    // On a name the release opens the row menu; elsewhere the window's menu as before.
    grid->SetPopupMenu(entry ? rowMenu : nullptr);
}

bool TWatchPart::RevertValue(const TEProperty* entry, TEditValue& value) const
{
    TComponent* instance = Window().Instance();
    if (!instance)
        return false;
    for (const TFirstShown& shown : FFirst) {
        if (shown.Component.Get() != instance)
            continue;
        auto found = shown.Values.find(entry->PropInfo->Name);
        if (found == shown.Values.end())
            return false;
        const TFirstValue& first = found->second;
        if (!first.Reference) {
            // Objects held by value (fonts, lists) show no value text to go back to.
            if (entry->PropInfo->PropType->Kind == tkClass || entry->Value == first.Text)
                return false;
            value = TEditValue::OfText(first.Text);
            return true;
        }
        TComponent* original = first.Object.Get();
        // A component freed since is no value any more.
        if (!first.Nil && !original)
            return false;
        if (GetObjectProp(instance, entry->PropInfo) == original)
            return false;
        value = TEditValue::OfObject(original);
        return true;
    }
    return false;
}

void TWatchPart::RowMenuPopup(TObject*)
{
    const TFrmProperties& window = Window();
    TStringGrid* grid = window.PropertyGrid();
    if (grid && grid->PopupMenu() == FRowMenu.Get())
        grid->SetPopupMenu(nullptr);
    const bool valid = FMenuRow >= 0 && FMenuListing == window.Listing() && grid &&
                       grid->Objects(0, FMenuRow) == FMenuEntry && window.Instance();
    TEditValue value;
    if (ResetDefault1()) {
        PPropInfo prop = valid ? FMenuEntry->PropInfo : nullptr;
        ResetDefault1()->SetEnabled(prop && (prop->Resettable() || (prop->HasDefault && prop->Writable())));
    }
    if (Revert1())
        Revert1()->SetEnabled(valid && RevertValue(FMenuEntry, value));
}

void TWatchPart::WriteFromMenu(const TEditValue& value)
{
    TFrmProperties& window = Window();
    // A changed editor is written first, to the row it was opened for.
    window.HideEditors();
    TStringGrid* grid = window.PropertyGrid();
    if (FMenuRow < 0 || FMenuListing != window.Listing() || !grid || grid->Objects(0, FMenuRow) != FMenuEntry)
        return;
    auto* entry = static_cast<TEProperty*>(grid->Objects(0, FMenuRow));
    const int32_t row = FMenuRow;
    FMenuRow = -1;
    window.CommitRow(row, entry, value,
                     entry->Filter && !entry->PropertyEdit ? TFrmProperties::TCellText::Named
                                                           : TFrmProperties::TCellText::Plain);
}

void TWatchPart::ResetDefault1Click(TObject*)
{
    TComponent* instance = Window().Instance();
    if (!instance || FMenuRow < 0 || FMenuListing != Window().Listing())
        return;
    PPropInfo prop = FMenuEntry->PropInfo;
    // A reset of the property's own comes first: it may give what no value written gives.
    WriteFromMenu(prop->Resettable() ? TEditValue::OfReset() : TEditValue::OfText(DefaultValueText(instance, prop)));
}

void TWatchPart::Revert1Click(TObject*)
{
    TEditValue value;
    if (FMenuRow >= 0 && FMenuListing == Window().Listing() && RevertValue(FMenuEntry, value))
        WriteFromMenu(value);
}

// ---- drawing --------------------------------------------------------------------------------

void TWatchPart::CellLook(const TStringGrid* grid, int32_t col, int32_t row, TCellLook& look) const
{
    if (grid == Window().PropertyGrid() && RowDiffers(row))
        look.Bold = true;
    if (col == 1 && CellMarked(grid, row))
        look.Marked = true;
}

} // namespace oi
