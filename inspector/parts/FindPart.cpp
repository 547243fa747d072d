// What the window offers beyond its lists and editors, each off until asked for: the search
// strip, picking a control with the mouse, the frame around the shown control, and the keys
// that drive the grid and its editors.
#include "inspector/parts/FindPart.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>

namespace oi {

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `key` (upper-cased) occurs in `text`, ignoring the case of text's ASCII letters.
bool ContainsUpper(const std::string& text, const std::string& key)
{
    return std::search(text.begin(), text.end(), key.begin(), key.end(),
                       [](char a, char b) { return UpperAscii(a) == b; }) != text.end();
}

} // namespace

TFindPart::~TFindPart()
{
    // The pick and the frame reach into other forms.
    FPick.reset();
    FFrame.reset();
}

void TFindPart::Attached()
{
    TFrmProperties& window = Window();
    if (TPanel* pages = window.Panel2) {
        // Above the page control: hidden, it takes no room.
        auto* panel = new TPanel(&window);
        panel->SetName("SearchPanel");
        panel->SetVisible(false);
        panel->SetBevelOuter(bvNone);
        panel->SetHeight(24);
        panel->SetAlign(alTop);
        panel->SetParent(pages);
        auto* edit = new TEdit(&window);
        edit->SetName("SearchEdit");
        edit->SetParent(panel);
        edit->SetBounds(2, 2, panel->Width() - 4, 20);
        edit->SetAlign(alClient);
        edit->OnChange = TNotifyEvent(this, &TFindPart::SearchEditChange);
        FSearchPanel = panel;
        FSearchEdit = edit;
    }
    if (TPopupMenu* menu = window.PopupMenu1) {
        auto item = [&](const char* name, const char* caption, void (TFindPart::*click)(TObject*)) {
            return AddMenuEntry(menu, &window, name, caption, this, click);
        };
        FN2 = item("N2", "-", nullptr);
        FSearch1 = item("Search1", "Search", &TFindPart::Search1Click);
        FPick1 = item("Pick1", "Pick a control", &TFindPart::Pick1Click);
        FHighlight1 = item("Highlight1", "Highlight", &TFindPart::Highlight1Click);
    }
}

void TFindPart::Detaching()
{
    FPick.reset();
    FFrame.reset();
    const bool searching = FSearching;
    FSearching = false;
    // What it made goes with it; the rows it left out come back.
    for (TComponent* made : {FHighlight1.Get(), FPick1.Get(), FSearch1.Get(), FN2.Get()})
        delete made;
    delete FSearchEdit.Get();
    delete FSearchPanel.Get();
    // A window going away refills nothing.
    if (searching && !Window().ComponentState().Contains(csDestroying))
        Window().Refill();
}

// ---- search --------------------------------------------------------------------------------

bool TFindPart::RowShown(const std::string& label, const std::string& shown) const
{
    return !FSearching || FSearchKey.empty() || ContainsUpper(label, FSearchKey) || ContainsUpper(shown, FSearchKey);
}

void TFindPart::ShowSearch(bool shown)
{
    if (TMenuItem* item = FSearch1.Get())
        item->SetChecked(shown);
    TPanel* panel = FSearchPanel.Get();
    TEdit* edit = FSearchEdit.Get();
    TFrmProperties& window = Window();
    if (shown) {
        FSearching = true;
        if (panel)
            panel->Show();
        if (edit && edit->CanFocus())
            edit->SetFocus();
        window.Refill();
        return;
    }
    if (!FSearching)
        return;
    FSearching = false;
    FSearchText.clear();
    FSearchKey.clear();
    if (edit)
        edit->SetText("");
    if (panel)
        panel->Hide();
    window.Refill();
    // Back to the plain status line of the current row.
    window.ShowStatus("");
    window.ShowRowStatus(true);
    if (TStringGrid* grid = window.PropertyGrid(); grid && grid->CanFocus())
        grid->SetFocus();
}

void TFindPart::SetSearchText(const std::string& text)
{
    const bool searching = FSearching;
    if (text.empty() && !searching)
        return;
    if (TEdit* edit = FSearchEdit.Get(); edit && edit->Text() != text) {
        // Its change event takes the text, and refilters while searching.
        edit->SetText(text);
    } else {
        FSearchText = text;
        FSearchKey = UpperCase(text);
        if (searching)
            Window().Refill();
    }
    if (!searching)
        ShowSearch(true);
}

void TFindPart::SearchEditChange(TObject*)
{
    TEdit* edit = FSearchEdit.Get();
    if (!edit)
        return;
    FSearchText = edit->Text();
    FSearchKey = UpperCase(FSearchText);
    if (FSearching)
        Window().Refill();
}

void TFindPart::Filled()
{
    if (FSearching)
        ShowSearchStatus();
    UpdateHighlight();
}

void TFindPart::PageChanged()
{
    if (FSearching)
        ShowSearchStatus();
}

void TFindPart::StatusPrefix(std::string& prefix) const
{
    // A search keeps its count in front.
    if (FSearching)
        prefix = SearchStatus();
}

std::string TFindPart::SearchStatus() const
{
    const TFrmProperties& window = Window();
    TPageControl* pages = window.PageControl1;
    const TFrmProperties::TFillCounts& counts = window.FillCounts();
    const bool events = pages && window.EventGrid() && pages->ActivePage() == window.EventGrid()->Parent();
    return events ? IntToStr(counts.EventShown) + " of " + IntToStr(counts.EventListed) + " events"
                  : IntToStr(counts.PropShown) + " of " + IntToStr(counts.PropListed) + " properties";
}

void TFindPart::ShowSearchStatus() { Window().ShowStatus(SearchStatus()); }

void TFindPart::Search1Click(TObject*) { ShowSearch(!FSearching); }

// ---- pick and highlight ----------------------------------------------------------------------

void TFindPart::StartPick()
{
    if (!FPick)
        FPick = std::make_unique<TControlPick>();
    if (TMenuItem* item = FPick1.Get())
        item->SetChecked(true);
    FPick->Start(
        &Window(),
        [this](TComponent* picked) {
            PickEnded();
            Window().Inspect(picked);
        },
        [this] { PickEnded(); });
}

void TFindPart::PickEnded()
{
    if (TMenuItem* item = FPick1.Get())
        item->SetChecked(false);
}

void TFindPart::Pick1Click(TObject*) { StartPick(); }

void TFindPart::SetHighlight(bool on)
{
    FHighlightOn = on;
    if (TMenuItem* item = FHighlight1.Get())
        item->SetChecked(on);
    UpdateHighlight();
}

void TFindPart::Highlight1Click(TObject*) { SetHighlight(!FHighlightOn); }

void TFindPart::UpdateHighlight()
{
    // A control, or a stand-in of a widget; the frame shows nothing for other components.
    TComponent* shown = FHighlightOn ? Window().Instance() : nullptr;
    if (shown && shown->ComponentState().Contains(csDestroying))
        shown = nullptr;
    if (!shown) {
        if (FFrame)
            FFrame->SetComponent(nullptr);
        return;
    }
    if (!FFrame)
        FFrame = std::make_unique<THighlightFrame>();
    FFrame->SetComponent(shown);
}

// ---- keys --------------------------------------------------------------------------------

bool TFindPart::PlaceByKey()
{
    TFrmProperties& window = Window();
    TStringGrid* grid = window.PropertyGrid();
    if (!grid || !grid->Visible() || !window.Snapshot())
        return false;
    window.PlaceEditor();
    TWinControl* editor = window.ActiveEditor();
    if (!editor || !editor->Visible() || window.EditRow() != grid->Row())
        return false;
    if (editor->CanFocus())
        editor->SetFocus();
    return true;
}

bool TFindPart::EditorKey(TWinControl* editor, uint16_t key, TShiftState shift)
{
    TFrmProperties& window = Window();
    TStringGrid* grid = window.PropertyGrid();
    if (!grid)
        return false;
    const bool plain = !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
    if (key == VK_ESCAPE && plain) {
        // Hidden unchanged: its exit writes nothing, and the cell keeps the shown text.
        editor->SetTag(0);
        editor->Hide();
        window.HideVisibleDisplay();
        if (grid->CanFocus())
            grid->SetFocus();
        return true;
    }
    if (key == VK_TAB && plain) {
        // Committed as on leaving (the "..." button, which writes through a dialog, only
        // hidden), then the next (previous) row's editor.
        if (editor == window.DialogButton()) {
            editor->Hide();
            window.HideVisibleDisplay();
        } else {
            window.LeaveEditor(editor);
        }
        TStringGrid* still = window.PropertyGrid();
        if (!still)
            return true;
        const int32_t row = still->Row() + (shift.Contains(ssShift) ? -1 : 1);
        if (row >= 0 && row < still->RowCount() && still->Visible())
            still->SetRow(row);
        if (!PlaceByKey() && still->CanFocus())
            still->SetFocus();
        return true;
    }
    if (key == VK_RETURN && plain) {
        // Committed as the text editor's Enter does (the "..." button runs its dialog), and
        // the keys go back to the rows.
        window.LeaveEditor(editor);
        if (TStringGrid* still = window.PropertyGrid(); still && still->CanFocus())
            still->SetFocus();
        return true;
    }
    return false;
}

bool TFindPart::KeyDown(uint16_t Key, TShiftState Shift)
{
    TFrmProperties& window = Window();
    const bool ctrl = Shift.Contains(ssCtrl), alt = Shift.Contains(ssAlt), shift = Shift.Contains(ssShift);
    if (ctrl && !alt && !shift && Key == 'F') {
        ShowSearch(true);
        return true;
    }
    if (ctrl && !alt && shift && Key == 'C') {
        StartPick();
        return true;
    }
    TPageControl* pages = window.PageControl1;
    if (ctrl && !alt && Key == VK_TAB && pages && pages->PageCount() > 1) {
        const int32_t count = pages->PageCount();
        pages->SetActivePageIndex((pages->ActivePageIndex() + (shift ? count - 1 : 1)) % count);
        window.PageControl1Change(pages);
        return true;
    }
    TWinControl* focused = window.ActiveControl();
    if (!focused)
        return false;
    if (focused == FSearchEdit.Get()) {
        if (Key == VK_ESCAPE && !ctrl && !alt) {
            ShowSearch(false);
            return true;
        }
        if (Key == VK_DOWN && !ctrl && !alt) {
            // From the strip down into the rows.
            if (TStringGrid* grid = window.PropertyGrid(); grid && grid->CanFocus())
                grid->SetFocus();
            return true;
        }
        return false;
    }
    if (focused == window.PropertyGrid()) {
        const bool open = (Key == VK_RETURN || Key == VK_F1 + 1) && !ctrl && !alt && !shift;
        const bool drop = Key == VK_DOWN && alt && !ctrl;
        if (!open && !drop)
            return false;
        if (PlaceByKey() && drop)
            if (auto* combo = dynamic_cast<TCustomComboBox*>(window.ActiveEditor()))
                combo->SetDroppedDown(true);
        return true;
    }
    if (TWinControl* editor = window.ActiveEditor(); editor && focused == editor && editor->Visible())
        return EditorKey(editor, Key, Shift);
    return false;
}

} // namespace oi
