// What differs: rows whose value differs from the property's default are drawn in bold, and
// the row menu resets a row to its default or reverts it to the value first shown. Both write
// through the window's common commit path.
#include "inspector/PEditWatch.h"

#include "platform/classes/FormWriter.h"
#include "platform/classes/KindOps.h"
#include "platform/rtl/Conversions.h"

namespace oi {

namespace {

// The root a form file of `component` has: the component itself when it is a form or owned
// by nothing, else its owner.
TComponent* FileRoot(TComponent* component)
{
    return component->Is<TForm>() || !component->Owner() ? component : component->Owner();
}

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

void TFrmProperties::CreateWatch()
{
    FWatch = std::make_unique<TWatch>();
    if (PopupMenu1) {
        auto item = [this](TMenu* menu, const char* name, const char* caption, void (TFrmProperties::*click)(TObject*)) {
            return AddMenuEntry(menu, this, name, caption, click);
        };
        Differs1 = item(PopupMenu1, "Differs1", "What differs", &TFrmProperties::Differs1Click);
        Live1 = item(PopupMenu1, "Live1", "Live values", &TFrmProperties::Live1Click);
        RowMenu = new TPopupMenu(this);
        RowMenu->SetName("RowMenu");
        RowMenu->OnPopup = TNotifyEvent(this, &TFrmProperties::RowMenuPopup);
        ResetDefault1 = item(RowMenu, "ResetDefault1", "Reset to default", &TFrmProperties::ResetDefault1Click);
        Revert1 = item(RowMenu, "Revert1", "Revert", &TFrmProperties::Revert1Click);
    }
    FWatch->Timer = std::make_unique<TTimer>(nullptr);
    FWatch->Timer->SetEnabled(false);
    FWatch->Timer->SetInterval(250);
    FWatch->Timer->OnTimer = TNotifyEvent(this, &TFrmProperties::LiveTimer);
}

void TFrmProperties::SetShowDiffering(bool On)
{
    FDiffersOn = On;
    if (Differs1)
        Differs1->SetChecked(On);
    if (FWatch)
        FWatch->DifferingKnown = false;
    UpdateDiffering();
    UpdateDrawHook();
    if (TStringGrid* grid = Live(FPropGrid); grid && grid->Visible())
        grid->Repaint();
}

void TFrmProperties::Differs1Click(TObject*) { SetShowDiffering(!FDiffersOn); }

void TFrmProperties::UpdateDrawHook()
{
    bool unreadable = false;
    if (FSnapshot)
        for (const TEProperty* entry : FSnapshot->PropertyRows())
            unreadable = unreadable || !entry->ReadError.empty();
    for (TStringGrid* grid : {Live(FPropGrid), Live(FGridMeth)}) {
        if (!grid)
            continue;
        if (FDiffersOn || FLiveOn || unreadable)
            grid->OnDrawCell = TDrawCellEvent(this, &TFrmProperties::GridDrawCell);
        else
            grid->OnDrawCell.Clear();
    }
}

void TFrmProperties::AfterFill()
{
    UpdateDrawHook();
    if (!FWatch)
        return;
    FWatch->Marks.clear();
    FWatch->DifferingKnown = false;
    TComponent* instance = FInstance.Get();
    if (!instance || !FSnapshot)
        return;
    // The values this window showed first for the component, kept while it lives.
    auto& first = FWatch->First;
    std::erase_if(first, [](const TWatch::TFirstShown& shown) { return !shown.Component; });
    for (const TWatch::TFirstShown& shown : first)
        if (shown.Component.Get() == instance) {
            UpdateDiffering();
            return;
        }
    TWatch::TFirstShown shown;
    shown.Component.Reset(instance);
    for (const TEProperty* entry : FSnapshot->PropertyRows()) {
        TWatch::TFirstValue& value = shown.Values[entry->PropInfo->Name];
        value.Text = entry->Value;
        if (IsComponentRow(entry)) {
            value.Reference = true;
            value.Nil = !entry->ObjectValue;
            value.Object.Reset(ReferenceOf(entry));
        }
    }
    first.push_back(std::move(shown));
    UpdateDiffering();
}

void TFrmProperties::UpdateDiffering()
{
    TComponent* instance = FInstance.Get();
    if (!FDiffersOn || !FWatch || !FSnapshot || !instance || instance->ComponentState().Contains(csDestroying))
        return;
    // Without a declared default a property differs when a form file would hold it.
    std::unordered_set<std::string> written;
    for (PPropInfo prop : WrittenProperties(FileRoot(instance), instance))
        written.insert(prop->Name);
    std::unordered_set<const TEProperty*> differing;
    for (const TEProperty* entry : FSnapshot->PropertyRows()) {
        PPropInfo prop = entry->PropInfo;
        bool differs = false;
        if (prop->HasDefault) {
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
    const bool known = FWatch->DifferingKnown && FWatch->DifferingListing == FListing;
    std::swap(FWatch->Differing, differing);
    FWatch->DifferingKnown = true;
    FWatch->DifferingListing = FListing;
    TStringGrid* grid = Live(FPropGrid);
    if (!grid || !known)
        return;
    // Only the rows whose look changed are drawn again.
    for (int32_t row = 0; row < grid->RowCount(); ++row) {
        auto* entry = static_cast<const TEProperty*>(grid->Objects(0, row));
        if (entry && differing.count(entry) != FWatch->Differing.count(entry)) {
            grid->InvalidateCell(0, row);
            grid->InvalidateCell(1, row);
        }
    }
}

bool TFrmProperties::RowDiffers(int32_t row) const
{
    TStringGrid* grid = Live(FPropGrid);
    if (!FDiffersOn || !FWatch || !FWatch->DifferingKnown || FWatch->DifferingListing != FListing || !grid ||
        row < 0 || row >= grid->RowCount())
        return false;
    return FWatch->Differing.count(static_cast<const TEProperty*>(grid->Objects(0, row))) > 0;
}

// ---- the row menu ---------------------------------------------------------------------------

void TFrmProperties::RowMenuPress(int32_t x, int32_t y)
{
    TStringGrid* grid = Live(FPropGrid);
    if (!grid || !FWatch || !RowMenu)
        return;
    // A host's own menu on the grid is left alone while the addition is off.
    if (!FDiffersOn && grid->PopupMenu() != RowMenu)
        return;
    int32_t col = -1, row = -1;
    grid->MouseToCell(x, y, col, row);
    const TEProperty* entry = nullptr;
    if (FDiffersOn && x < grid->ColWidths(0) && row >= 0 && row < grid->RowCount() && grid->Visible())
        entry = static_cast<const TEProperty*>(grid->Objects(0, row));
    FWatch->MenuRow = entry ? row : -1;
    FWatch->MenuEntry = entry;
    FWatch->MenuListing = FListing;
    // On a name the release opens the row menu; elsewhere the window's menu as before.
    grid->SetPopupMenu(entry ? RowMenu : nullptr);
}

bool TFrmProperties::RevertText(const TEProperty* entry, std::string& text) const
{
    TComponent* instance = FInstance.Get();
    if (!FWatch || !instance)
        return false;
    for (const TWatch::TFirstShown& shown : FWatch->First) {
        if (shown.Component.Get() != instance)
            continue;
        auto found = shown.Values.find(entry->PropInfo->Name);
        if (found == shown.Values.end())
            return false;
        const TWatch::TFirstValue& first = found->second;
        if (!first.Reference) {
            // Objects held by value (fonts, lists) show no value text to go back to.
            if (entry->PropInfo->PropType->Kind == tkClass || entry->Value == first.Text)
                return false;
            text = first.Text;
            return true;
        }
        TComponent* original = first.Object.Get();
        // A component freed since is no value any more.
        if (!first.Nil && !original)
            return false;
        if (GetObjectProp(instance, entry->PropInfo) == original)
            return false;
        text = IntToStr(static_cast<int64_t>(reinterpret_cast<intptr_t>(original)));
        return true;
    }
    return false;
}

void TFrmProperties::RowMenuPopup(TObject*)
{
    TStringGrid* grid = Live(FPropGrid);
    if (grid && grid->PopupMenu() == RowMenu)
        grid->SetPopupMenu(nullptr);
    const bool valid = FWatch && FWatch->MenuRow >= 0 && FWatch->MenuListing == FListing && grid &&
                       grid->Objects(0, FWatch->MenuRow) == FWatch->MenuEntry && FInstance;
    std::string text;
    if (ResetDefault1)
        ResetDefault1->SetEnabled(valid && FWatch->MenuEntry->PropInfo->HasDefault &&
                                  FWatch->MenuEntry->PropInfo->Writable());
    if (Revert1)
        Revert1->SetEnabled(valid && RevertText(FWatch->MenuEntry, text));
}

void TFrmProperties::WriteFromMenu(const std::string& text)
{
    // A changed editor is written first, to the row it was opened for.
    HideEditors();
    TStringGrid* grid = Live(FPropGrid);
    if (!FWatch || FWatch->MenuRow < 0 || FWatch->MenuListing != FListing || !grid ||
        grid->Objects(0, FWatch->MenuRow) != FWatch->MenuEntry)
        return;
    auto* entry = static_cast<TEProperty*>(grid->Objects(0, FWatch->MenuRow));
    const int32_t row = FWatch->MenuRow;
    FWatch->MenuRow = -1;
    CommitRow(row, entry, text, entry->Filter && !entry->PropertyEdit);
}

void TFrmProperties::ResetDefault1Click(TObject*)
{
    TComponent* instance = FInstance.Get();
    if (!FWatch || !instance || FWatch->MenuRow < 0 || FWatch->MenuListing != FListing)
        return;
    WriteFromMenu(DefaultValueText(instance, FWatch->MenuEntry->PropInfo));
}

void TFrmProperties::Revert1Click(TObject*)
{
    std::string text;
    if (FWatch && FWatch->MenuRow >= 0 && FWatch->MenuListing == FListing && RevertText(FWatch->MenuEntry, text))
        WriteFromMenu(text);
}

// ---- drawing --------------------------------------------------------------------------------

void TFrmProperties::GridDrawCell(TObject* Sender, int32_t ACol, int32_t ARow, TRect Rect, TGridDrawState State)
{
    auto* grid = static_cast<TStringGrid*>(Sender);
    const bool properties = grid == Live(FPropGrid);
    const bool bold = properties && RowDiffers(ARow);
    const bool marked = ACol == 1 && CellMarked(grid, ARow);
    const auto* entry = properties ? static_cast<const TEProperty*>(grid->Objects(0, ARow)) : nullptr;
    // A row whose value could not be read shows the error greyed.
    const bool unreadable = ACol == 1 && entry && !entry->ReadError.empty();
    if (!bold && !marked && !unreadable)
        return;
    TCanvas* canvas = grid->Canvas();
    if (marked && !State.Contains(gdSelected))
        canvas->Brush()->SetColor(clInfoBk);
    canvas->FillRect(Rect);
    if (unreadable)
        canvas->Font()->SetColor(clGrayText);
    if (bold) {
        TFontStyles style = canvas->Font()->Style();
        style.Include(fsBold);
        canvas->Font()->SetStyle(style);
    }
    canvas->TextOut(Rect.Left + 2, Rect.Top + 2, FitCellText(*canvas, grid->Cells(ACol, ARow), Rect.Width() - 4));
}

} // namespace oi
