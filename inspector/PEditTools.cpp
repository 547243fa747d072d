// What the window offers beyond its lists and editors, each off until asked for: the search
// strip, picking a control with the mouse, the frame around the shown control, and the keys
// that drive the grid and its editors.
#include "inspector/PEdit.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>

namespace oi {

namespace {

// Runs the window's optional tools: searching the grids, picking a control by mouse, framing the
// shown control and driving the editors by key. CreateTools builds the search strip and menu
// entries and routes the window's keys to FormKeyDown. Search state lives in FSearching,
// FSearchText and FSearchKey; changes to it end in Refilter, which fills the grids anew, and
// Matches decides whether a row fits. Controls are mostly reached through Live and tested for
// null, since they may be gone by the time a tool runs. Keys are tried as window-wide shortcuts
// first, then by which control has the focus.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `key` (upper-cased) occurs in `text`, ignoring the case of text's ASCII letters.
bool ContainsUpper(const std::string& text, const std::string& key)
{
    // "CAP" is found in "Caption". Only the text is raised to upper case here, so a lower-case
    // letter in the key would match nothing. An empty key is not found in an empty text, which is
    // why Matches tests for an empty key itself.
    return std::search(text.begin(), text.end(), key.begin(), key.end(),
                       [](char a, char b) { return UpperAscii(a) == b; }) != text.end();
}

} // namespace

// Appends the entry at the end of the menu, so the order of calls is the order shown. The owner is
// passed separately because entries may belong to the window or to the menu itself. A null click
// leaves the entry without a handler, as a separator needs.
TMenuItem* TFrmProperties::AddMenuEntry(TMenu* menu, TComponent* owner, const char* name, const char* caption,
                                        void (TFrmProperties::*click)(TObject*))
{
    auto* entry = new TMenuItem(owner);
    entry->SetName(name);
    entry->SetCaption(caption);
    if (click)
        entry->OnClick = TNotifyEvent(this, click);
    menu->Items()->Add(entry);
    return entry;
}

void TFrmProperties::CreateTools()
{
    // The strip and the menu entries are built independently: a layout without Panel2 or without
    // PopupMenu1 just goes without that part.
    if (Panel2) {
        // Above the page control: hidden, it takes no room.
        auto* panel = new TPanel(this);
        panel->SetName("SearchPanel");
        panel->SetVisible(false);
        panel->SetBevelOuter(bvNone);
        panel->SetHeight(24);
        panel->SetAlign(alTop);
        panel->SetParent(Panel2);
        auto* edit = new TEdit(this);
        edit->SetName("SearchEdit");
        edit->SetParent(panel);
        edit->SetBounds(2, 2, panel->Width() - 4, 20);
        edit->SetAlign(alClient);
        edit->OnChange = TNotifyEvent(this, &TFrmProperties::SearchEditChange);
        SearchPanel = panel;
        SearchEdit = edit;
        // The code below reaches the strip through these fields and Live, and has to cope with
        // null.
        FSearchPanel = panel;
        FSearchEdit = edit;
    }
    if (PopupMenu1) {
        auto item = [this](const char* name, const char* caption, void (TFrmProperties::*click)(TObject*)) {
            return AddMenuEntry(PopupMenu1, this, name, caption, click);
        };
        N2 = item("N2", "-", nullptr);
        Search1 = item("Search1", "Search", &TFrmProperties::Search1Click);
        Pick1 = item("Pick1", "Pick a control", &TFrmProperties::Pick1Click);
        Highlight1 = item("Highlight1", "Highlight", &TFrmProperties::Highlight1Click);
        FSearch1 = Search1;
        FPick1 = Pick1;
        FHighlight1 = Highlight1;
    }
    // Lets the window see a key before the focused control does; without it FormKeyDown would miss
    // keys pressed in the grid or an editor.
    SetKeyPreview(true);
    OnKeyDown = TKeyEvent(this, &TFrmProperties::FormKeyDown);
}

// ---- search --------------------------------------------------------------------------------

bool TFrmProperties::Matches(const std::string& label, const std::string& value) const
{
    // Without a search, or with an empty key, every row fits; otherwise a hit in either the label
    // or the value is enough.
    return !FSearching || FSearchKey.empty() || ContainsUpper(label, FSearchKey) || ContainsUpper(value, FSearchKey);
}

void TFrmProperties::ShowSearch(bool Shown)
{
    // The tick is set before the early return below, so it agrees with the request even when no
    // search was running.
    if (TMenuItem* item = Live(FSearch1))
        item->SetChecked(Shown);
    TPanel* panel = Live(FSearchPanel);
    TEdit* edit = Live(FSearchEdit);
    if (Shown) {
        FSearching = true;
        if (panel)
            panel->Show();
        // The panel is shown first, because an edit inside a hidden panel cannot take the focus.
        if (edit && edit->CanFocus())
            edit->SetFocus();
        Refilter();
        return;
    }
    if (!FSearching)
        return;
    // Cleared before the edit is emptied: the edit's change event then finds no search running and
    // does not refilter, which leaves the single Refilter below.
    FSearching = false;
    FSearchText.clear();
    FSearchKey.clear();
    if (edit)
        edit->SetText("");
    if (panel)
        panel->Hide();
    Refilter();
    // Back to the plain status line of the current row.
    TStringGrid* grid = Live(FPropGrid);
    if (TStatusBar* status = Live(FStatusBar1); status && status->Panels()->Count() > 0)
        status->Panels()->Items(0)->SetText("");
    FStatusShowsRow = false;
    if (grid && grid->Visible()) {
        bool select = true;
        // Called directly, because the current cell has not moved and the grid has no selection to
        // report. The answer left in select is not used.
        PropGridSelectCell(grid, grid->Col(), grid->Row(), select);
    }
    if (grid && grid->CanFocus())
        grid->SetFocus();
}

void TFrmProperties::SetSearchText(const std::string& Text)
{
    // Kept from before the text changes. When no search is running, storing the text does not
    // refilter and ShowSearch does so at the end; when one is, the refilter comes with the text.
    // Either way the grids are filled once.
    const bool searching = FSearching;
    if (Text.empty() && !searching)
        return;
    // An edit that already holds the text would raise no change event, so that case, like a
    // missing edit, stores the text directly.
    if (TEdit* edit = Live(FSearchEdit); edit && edit->Text() != Text) {
        // Its change event takes the text, and refilters while searching.
        edit->SetText(Text);
    } else {
        FSearchText = Text;
        FSearchKey = UpperCase(Text);
        if (searching)
            Refilter();
    }
    if (!searching)
        ShowSearch(true);
}

void TFrmProperties::SearchEditChange(TObject*)
{
    TEdit* edit = Live(FSearchEdit);
    if (!edit)
        return;
    FSearchText = edit->Text();
    FSearchKey = UpperCase(FSearchText);
    // Text that arrives before the search is on is only stored; ShowSearch applies it.
    if (FSearching)
        Refilter();
}

void TFrmProperties::Refilter()
{
    // With nothing shown there are no rows to filter, but a running search still gets its count in
    // the status line.
    if (!FSnapshot) {
        if (FSearching)
            ShowSearchStatus();
        return;
    }
    // Hidden while the old rows still stand, since an open editor lies over a row that may move or
    // drop out.
    HideEditors();
    // The rows move under the editor's row: the next press on any row places its editor.
    FEditRow = -1;
    // Dropped along with the row, so that no entry stays current without an editor placed for it.
    FEditProp = nullptr;
    FillGrids();
}

std::string TFrmProperties::SearchStatus() const
{
    TPageControl* pages = PageControl1;
    // The event grid's parent is taken as its page. If the page control or the grid is gone, the
    // property counts are used.
    const bool events = pages && Live(FGridMeth) && pages->ActivePage() == Live(FGridMeth)->Parent();
    // With 3 of 42 listed properties fitting, this gives "3 of 42 properties".
    return events ? IntToStr(FEventShown) + " of " + IntToStr(FEventListed) + " events"
                  : IntToStr(FPropShown) + " of " + IntToStr(FPropListed) + " properties";
}

void TFrmProperties::ShowSearchStatus()
{
    if (TStatusBar* status = Live(FStatusBar1); status && status->Panels()->Count() > 0)
        status->Panels()->Items(0)->SetText(SearchStatus());
    // The panel now holds the counts, not the current row's text.
    FStatusShowsRow = false;
}

void TFrmProperties::Search1Click(TObject*) { ShowSearch(!FSearching); }

// ---- pick and highlight ----------------------------------------------------------------------

void TFrmProperties::StartPick()
{
    // Made at the first pick and kept for later ones.
    if (!FPick)
        FPick = std::make_unique<TControlPick>();
    if (TMenuItem* item = Live(FPick1))
        item->SetChecked(true);
    FPick->Start(
        this,
        [this](TControl* picked) {
            // Ends the pick before inspecting, so the menu tick is gone even if showing the
            // control raises. A cancelled pick runs only this step.
            PickEnded();
            if (TPropertiesComponent* owner = OwnerComponent())
                owner->Inspect(picked);
            else
                InspectComponent(picked);
        },
        [this] { PickEnded(); });
}

void TFrmProperties::PickEnded()
{
    if (TMenuItem* item = Live(FPick1))
        item->SetChecked(false);
}

void TFrmProperties::Pick1Click(TObject*) { StartPick(); }

void TFrmProperties::SetHighlight(bool On)
{
    FHighlightOn = On;
    if (TMenuItem* item = Live(FHighlight1))
        item->SetChecked(On);
    UpdateHighlight();
}

void TFrmProperties::Highlight1Click(TObject*) { SetHighlight(!FHighlightOn); }

void TFrmProperties::UpdateHighlight()
{
    // Null when highlighting is off, when nothing is shown, or when the shown component is not a
    // control and so has no place on screen to frame.
    TControl* control = FHighlightOn ? dynamic_cast<TControl*>(FInstance.Get()) : nullptr;
    // A control being destroyed can still be reached here, and the frame must not be attached to
    // it.
    if (control && control->ComponentState().Contains(csDestroying))
        control = nullptr;
    if (!control) {
        // The frame is detached but kept for the next control; one that was never needed is not
        // created just to be cleared.
        if (FFrame)
            FFrame->SetControl(nullptr);
        return;
    }
    if (!FFrame)
        FFrame = std::make_unique<THighlightFrame>();
    FFrame->SetControl(control);
}

// ---- keys --------------------------------------------------------------------------------

bool TFrmProperties::PlaceByKey()
{
    TStringGrid* grid = Live(FPropGrid);
    if (!grid || !grid->Visible() || !FSnapshot)
        return false;
    PlaceEditor();
    TWinControl* editor = Live(FActiveEditor);
    // PlaceEditor returns no result, so success is read from the state it leaves: a visible editor
    // that belongs to the grid's current row.
    if (!editor || !editor->Visible() || FEditRow != grid->Row())
        return false;
    if (editor->CanFocus())
        editor->SetFocus();
    return true;
}

bool TFrmProperties::EditorKey(TWinControl* editor, uint16_t key, TShiftState shift)
{
    TStringGrid* grid = Live(FPropGrid);
    if (!grid)
        return false;
    // Shift is left out of the test on purpose, as Shift+Tab has to get through to step backwards.
    const bool plain = !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
    if (key == VK_ESCAPE && plain) {
        // Hidden unchanged: its exit writes nothing, and the cell keeps the shown text.
        editor->SetTag(0);
        editor->Hide();
        HideVisibleDisplay();
        if (grid->CanFocus())
            grid->SetFocus();
        return true;
    }
    if (key == VK_TAB && plain) {
        // Committed as on leaving (the "..." button, which writes through a dialog, only
        // hidden), then the next (previous) row's editor.
        if (editor == Live(FEditButton)) {
            editor->Hide();
            HideVisibleDisplay();
        } else {
            EditorExit(editor);
        }
        // Looked up again because committing can run code that takes the grid away. The key still
        // counts as handled then.
        TStringGrid* still = Live(FPropGrid);
        if (!still)
            return true;
        // From row 4, Tab goes to 5 and Shift+Tab to 3. From row 0, Shift+Tab gives -1, so the row
        // stays and its own editor is placed again.
        const int32_t row = still->Row() + (shift.Contains(ssShift) ? -1 : 1);
        if (row >= 0 && row < still->RowCount() && still->Visible())
            still->SetRow(row);
        // A row that gets no editor leaves the focus on the grid, so the keys keep working.
        if (!PlaceByKey() && still->CanFocus())
            still->SetFocus();
        return true;
    }
    if (key == VK_RETURN && plain) {
        // Committed as the text editor's Enter does (the "..." button runs its dialog), and
        // the keys go back to the rows.
        EditorExit(editor);
        if (TStringGrid* still = Live(FPropGrid); still && still->CanFocus())
            still->SetFocus();
        return true;
    }
    return false;
}

void TFrmProperties::FormKeyDown(TObject*, uint16_t& Key, TShiftState Shift)
{
    const bool ctrl = Shift.Contains(ssCtrl), alt = Shift.Contains(ssAlt), shift = Shift.Contains(ssShift);
    // Asked before the other shortcuts. It declines while a text is being typed, so Ctrl+Z there
    // goes on to the edit itself.
    if (HistoryKey(Key, Shift)) {
        // A zero key tells the window that the key is used up, so the focused control does not act
        // on it too.
        Key = 0;
        return;
    }
    if (ctrl && !alt && !shift && Key == 'F') {
        Key = 0;
        ShowSearch(true);
        return;
    }
    if (ctrl && !alt && shift && Key == 'C') {
        Key = 0;
        StartPick();
        return;
    }
    TPageControl* pages = PageControl1;
    if (ctrl && !alt && Key == VK_TAB && pages && pages->PageCount() > 1) {
        Key = 0;
        const int32_t count = pages->PageCount();
        // Wraps at both ends. With three pages, forward from index 2 gives (2 + 1) % 3 = 0, and
        // back from index 0 gives (0 + 2) % 3 = 2. Adding count - 1 instead of subtracting 1 keeps
        // the sum from going negative.
        pages->SetActivePageIndex((pages->ActivePageIndex() + (shift ? count - 1 : 1)) % count);
        // The handler is called here rather than counting on the control to report a page set from
        // code.
        PageControl1Change(pages);
        return;
    }
    TWinControl* focused = ActiveControl();
    if (!focused)
        return;
    if (focused == Live(FSearchEdit)) {
        if (Key == VK_ESCAPE && !ctrl && !alt) {
            Key = 0;
            ShowSearch(false);
        } else if (Key == VK_DOWN && !ctrl && !alt) {
            // From the strip down into the rows.
            Key = 0;
            if (TStringGrid* grid = Live(FPropGrid); grid && grid->CanFocus())
                grid->SetFocus();
        }
        // Other keys stay untouched, so typing in the strip works as in any edit.
        return;
    }
    if (focused == Live(FPropGrid)) {
        // VK_F1 + 1 is F2. Enter or F2 opens the row's editor, and Alt+Down also drops its list.
        const bool open = (Key == VK_RETURN || Key == VK_F1 + 1) && !ctrl && !alt && !shift;
        const bool drop = Key == VK_DOWN && alt && !ctrl;
        if (!open && !drop)
            return;
        Key = 0;
        // Only a combo box has a list to drop; for other editors Alt+Down just opens them.
        if (PlaceByKey() && drop)
            if (auto* combo = dynamic_cast<TCustomComboBox*>(Live(FActiveEditor)))
                combo->SetDroppedDown(true);
        return;
    }
    // The key is cleared only if EditorKey used it, so ordinary typing still reaches the editor.
    if (TWinControl* editor = Live(FActiveEditor); editor && focused == editor && editor->Visible())
        if (EditorKey(editor, Key, Shift))
            Key = 0;
}

} // namespace oi
