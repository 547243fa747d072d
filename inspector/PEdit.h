#pragma once
// The run-time object inspector: TPropertiesComponent, the non-visual component a host drops
// on a form, and its tool window TFrmProperties, which lists the components of a form, shows
// the chosen one's published properties and events, and edits properties in place, writing
// each change straight into the live object.
//
// The window's behaviour lives in its published handlers, bound by name from its form file.
// Their code is split by concern: PEdit.cpp (component, window, filling and options),
// PEditPlace.cpp (choosing and placing the in-place editor), PEditCommit.cpp (keys, changes
// and committing), PEditTools.cpp (the search strip, the pick, the highlight frame and the
// window's keys, all off in a new window), PEditUndo.cpp and PEditChanges.cpp (the undo list
// and the changes page, off in a new window, over the record of writes in PEditHistory, kept
// from the window's start), PEditDiffers.cpp and PEditLive.cpp (what differs with the row
// menu, and live values, off in a new window; their state in PEditWatch.h); the window's
// layout is the form file PEdit.dfm, compiled in.
#include "engine/PropUni.h"
#include "inspector/colorcombo.h"
#include "platform/classes/WeakLink.h"
#include "platform/controls/extras/ComCtrls.h"
#include "platform/controls/extras/ExtCtrls.h"
#include "platform/controls/extras/Highlight.h"
#include "platform/controls/extras/Pick.h"
#include "platform/controls/Forms.h"
#include "platform/controls/grid/Grids.h"
#include "platform/controls/lists/ListBox.h"
#include "platform/controls/menus/Menus.h"
#include "platform/controls/standard/StdCtrls.h"

#include <memory>
#include <string>
#include <vector>

namespace oi {

class TPropertiesComponent;
class TListedComponents;
class TEditHistory;

// Called for every property row while the grid is filled: may change the label (PropName) and
// the value text shown, or set Skip to leave the row out. Any callable (see TCallback).
using TPropertyFilterProc = TCallback<void(std::string& PropName, std::string& Value, TPersistent* Instance,
                                           PPropInfo PropInfo, bool& Skip)>;
// Called for every component about to be listed; Skip leaves it out.
using TComponentFilterProc = TCallback<void(TComponent* Component, bool& Skip)>;

// A control the window captured: a weak link that hands it out only while it is whole. One
// being freed is no longer of its class, so it is held untyped until it is handed out.
template <class T>
class TCapturedControl {
public:
    TCapturedControl& operator=(T* control)
    {
        FLink.Reset(control);
        return *this;
    }
    // The control; null once it is freed or while it is being freed.
    T* Get() const
    {
        TComponent* control = FLink.Get();
        return control && !control->ComponentState().Contains(csDestroying) ? static_cast<T*>(control) : nullptr;
    }
    // The component linked, whole or not; null once it is freed.
    TComponent* Component() const { return FLink.Get(); }
    void Reset() { FLink.Reset(); }

private:
    TWeakLink<TComponent> FLink;
};

class TFrmProperties : public TForm {
    OI_DECLARE_CLASS(TFrmProperties, TForm)
public:
    // Reads nothing yet: NewForm (or AfterConstruction) loads the layout and runs FormCreate.
    explicit TFrmProperties(TComponent* owner);
    ~TFrmProperties() override;

    // Lists the component's form (the component itself when it is a form, else its owner) and
    // the components it owns, sorted by text, selects the component and fills both grids.
    // Without such a form the list is empty and nothing is shown.
    void InspectComponent(TComponent* Component);
    // Takes effect at the next filling; null removes the hook.
    void SetPropertyFilter(TPropertyFilterProc Hook) { FPropertyFilter = std::move(Hook); }
    void SetComponentFilter(TComponentFilterProc Hook) { FComponentFilter = std::move(Hook); }

    // The object shown; null when none.
    TComponent* Instance() const { return FInstance.Get(); }
    // The snapshot of the object shown; null when none.
    TComponentProperties* Snapshot() const { return FSnapshot.get(); }
    // The in-place editor control last placed (the "..." button for class-editor rows).
    TWinControl* ActiveEditor() const { return Live(FActiveEditor); }
    // The grid row the last editor was placed on; -1 before the first.
    int32_t EditRow() const { return FEditRow; }
    // The component that owns this window; null for a window made on its own.
    TPropertiesComponent* OwnerComponent() const;
    void SetOwnerComponent(TPropertiesComponent* component);

    // Shows or hides the image preview with its splitter, and checks its menu item.
    void ShowPreview(bool Shown);
    // Moves the window beside `host`, on a side where both are wholly on the work area and
    // neither covers the other; when no side has room, as far from it as the work area allows.
    void PlaceBeside(const TCustomForm* host);

    // The layout's controls, published fields that follow their names like every form's: a
    // rename through the window itself moves them. The window's own code holds the controls
    // it captured once the layout was read instead.
    TPanel* Panel1 = nullptr;
    TComboBox* ListComp = nullptr;
    TPanel* Panel2 = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    THeaderControl* H1 = nullptr;
    TStringGrid* PropGrid = nullptr;
    TEdit* EditText = nullptr;
    TComboBox* EditCombo = nullptr;
    TButton* EditButton = nullptr;
    TEdit* EditorExe = nullptr;
    TColorCombo* CColor = nullptr;
    TListBox* EditList = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    THeaderControl* H2 = nullptr;
    TStringGrid* GridMeth = nullptr;
    TSplitter* Splitter1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TImage* PPreview = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Test1 = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* Alwaysontop1 = nullptr;
    TPopupMenu* PopupMenu2 = nullptr;
    TMenuItem* Stretch1 = nullptr;

    // Handlers bound by the form file.
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormResize(TObject* Sender);
    // Shows the object of the selected entry: a new snapshot and both grids refilled.
    void ListCompChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void H1SectionResize(THeaderControl* HeaderControl, THeaderSection* Section);
    void H2SectionResize(THeaderControl* HeaderControl, THeaderSection* Section);
    // Status line: the selected row's label and value.
    void PropGridSelectCell(TObject* Sender, int32_t ACol, int32_t ARow, bool& CanSelect);
    // A left press in the value column arms the placement; the first movement report on a
    // new row places that row's editor; the release gives it the focus.
    void PropGridMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void PropGridMouseMove(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y);
    void PropGridMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    // Appends S to the items of the active editor (a combo box).
    void EGetStrs(const std::string& S);
    // Marks the editor as changed by the user.
    void EditorChange(TObject* Sender);
    // Hides the editor and, when it was changed (always for "..."), writes its value.
    void EditorExit(TObject* Sender);
    // Key filter by the row's kind; Enter commits.
    void EditTextKeyPress(TObject* Sender, char& Key);
    // Runs the row's class editor; the display field stays.
    void EditorExeDblClick(TObject* Sender);
    void EditorExeExit(TObject* Sender);
    void Test1Click(TObject* Sender);
    void Stretch1Click(TObject* Sender);
    void Alwaysontop1Click(TObject* Sender);

    // ---- additions, all off in a new window (PEditTools.cpp) ----------------------------
    // The search strip above the pages: while it shows, each grid keeps the rows whose label
    // or shown value contains its text, ignoring case, and the status line counts them.
    void ShowSearch(bool Shown);
    bool SearchShown() const { return FSearching; }
    const std::string& SearchText() const { return FSearchText; }
    // A text shows the strip; the empty text leaves it as it is.
    void SetSearchText(const std::string& Text);
    // The next left click on a control of another visible form inspects that control.
    void StartPick();
    bool Picking() const { return FPick && FPick->Active(); }
    // Outlines the shown control on its form while on.
    void SetHighlight(bool On);
    bool Highlight() const { return FHighlightOn; }
    // The frame; null before the highlight was first switched on.
    THighlightFrame* HighlightFrame() const { return FFrame.get(); }

    // Made by FormCreate, owned by the window: the strip with its edit, and the popup entries
    // after "Always on top".
    TPanel* SearchPanel = nullptr;
    TEdit* SearchEdit = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* Search1 = nullptr;
    TMenuItem* Pick1 = nullptr;
    TMenuItem* Highlight1 = nullptr;

    // The window's keys (it previews every key of its controls): Ctrl+F, Ctrl+Shift+C,
    // Ctrl+Tab; Enter, F2 and Alt+Down on the grid; Esc, Tab and Shift+Tab in an editor; Esc
    // in the strip.
    void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    void SearchEditChange(TObject* Sender);
    void Search1Click(TObject* Sender);
    void Pick1Click(TObject* Sender);
    void Highlight1Click(TObject* Sender);

    // ---- the undo list and the changes page, off in a new window (PEditUndo.cpp,
    // PEditChanges.cpp) -------------------------------------------------------------------
    // While on, every write of the window joins its undo list; Ctrl+Z and Ctrl+Y (and the
    // popup entries "Undo ..." and "Redo ...") write the value before (after) back through
    // the same path, showing its component first.
    void SetUndoList(bool On);
    bool UndoList() const { return FUndoOn; }
    // Replays the last write backwards (Undo) or the last undone one (Redo); false when there
    // is none. A write its component refuses raises, and the edit stays where it was.
    bool Undo();
    bool Redo();
    // "Undo Button1.Left"; "Undo" when there is nothing to undo. The same for Redo.
    std::string UndoCaption() const;
    std::string RedoCaption() const;
    // The third page "Changes": every property changed through the window since it was made,
    // one line per component and property, the one changed last at the end, and the button
    // "Copy as form text".
    void ShowChanges(bool Shown);
    bool ChangesShown() const { return FChangesOn; }
    // The page's lines ("Button1.Left  208 -> 30").
    std::vector<std::string> ChangeLines() const;
    // The form-file text of the changes, grouped by component and nested as the form file
    // nests them, one block per form; references the form cannot hold are left out.
    std::string ChangesFormText() const;

    // Made with the window (the popup entries) or with the page (the rest), owned by it.
    TMenuItem* N3 = nullptr;
    TMenuItem* UndoList1 = nullptr;
    TMenuItem* Undo1 = nullptr;
    TMenuItem* Redo1 = nullptr;
    TMenuItem* Changes1 = nullptr;
    TTabSheet* TabSheet3 = nullptr;
    TListBox* ChangeList = nullptr;
    TButton* CopyChanges = nullptr;

    void UndoList1Click(TObject* Sender);
    void Undo1Click(TObject* Sender);
    void Redo1Click(TObject* Sender);
    void Changes1Click(TObject* Sender);
    void CopyChangesClick(TObject* Sender);
    // ---- additions: what differs and live values, off in a new window (PEditDiffers.cpp,
    // PEditLive.cpp) -------------------------------------------------------------------------
    // Rows whose value differs from the property's default drawn in bold, and the row menu
    // (right button on a name) with "Reset to default" and "Revert".
    void SetShowDiffering(bool On);
    bool ShowDiffering() const { return FDiffersOn; }
    // True when property row `row` is drawn in bold.
    bool RowDiffers(int32_t row) const;
    // The shown values re-read several times a second.
    void SetLiveRefresh(bool On);
    bool LiveRefresh() const { return FLiveOn; }
    // Re-reads the shown values now (what the live timer does): cells whose text changed are
    // repainted and marked, nothing else is redrawn.
    void RefreshValues();
    // True while the value cell of `row` in `grid` is marked as changed by a refresh.
    bool CellMarked(const TStringGrid* grid, int32_t row) const;

    // Made by FormCreate, owned by the window.
    TMenuItem* Differs1 = nullptr;
    TMenuItem* Live1 = nullptr;
    TPopupMenu* RowMenu = nullptr;
    TMenuItem* ResetDefault1 = nullptr;
    TMenuItem* Revert1 = nullptr;

    void Differs1Click(TObject* Sender);
    void Live1Click(TObject* Sender);
    void RowMenuPopup(TObject* Sender);
    void ResetDefault1Click(TObject* Sender);
    void Revert1Click(TObject* Sender);
    void GridDrawCell(TObject* Sender, int32_t ACol, int32_t ARow, TRect Rect, TGridDrawState State);
    void LiveTimer(TObject* Sender);

private:
    friend class TListedComponents;

    // ---- the controls (PEdit.cpp)
    // Captures the layout's controls, once it is read.
    void CaptureControls();
    // The captured control; null once it is freed or while it is being freed.
    template <class T>
    static T* Live(const TCapturedControl<T>& link)
    {
        return link.Get();
    }

    // ---- filling (PEdit.cpp)
    struct TGridRow {
        std::string Label;
        std::string Value;
        TEProperty* Entry; // null for event rows
    };
    void FillGrids();
    // Shows `rows` in `grid`, hidden when there are none.
    void FillGrid(TStringGrid* grid, const std::vector<TGridRow>& rows);
    // The text column 1 shows for a property entry whose value text (after the filter) is `value`.
    std::string ShownValue(const TEProperty* entry, const std::string& value) const;
    // `value`, or for a menu row the name of the component the row refers to now.
    static std::string ReferenceName(const TEProperty* entry, const std::string& value);
    // The status line shows the current row's label and text again, when it shows a row.
    void ShowRowStatus();
    static void ClearGrid(TStringGrid* grid);
    // Empties the cells of rows from..to-1, objects included.
    static void ClearRows(TStringGrid* grid, int32_t from, int32_t to);
    void SizeColumns(THeaderControl* header, TStringGrid* grid);
    // The in-place editors write in the property grid's font, each in its own colour.
    void UseGridFont();
    // Hides the display field and the active editor; a focused, changed editor commits.
    void HideEditors();
    // The same, for the resizes: only what is visible.
    void HideVisibleEditors();
    void ReleaseSnapshot();
    // A new snapshot of `chosen` in both grids; null shows nothing.
    void ShowComponent(TComponent* chosen);
    // Shows nothing: both grids emptied and hidden, no snapshot, no instance.
    void ClearShown();
    // As ClearShown, the editors hidden first without writing anything.
    void DropShown();
    // A listed component (`root`: the listed form) is being freed.
    void ListedComponentFreed(TComponent* component, bool root);
    // Watches a component a reference row's drop-down offers, so that it leaves when freed.
    void WatchOffered(TComponent* component);
    // A freed component leaves the drop-down of a reference row.
    void DropOffered(TComponent* component);
    // A freed component leaves the rows that refer to it and the cells that show its name.
    void ForgetReferences(TComponent* component);

    // ---- placement (PEditPlace.cpp)
    // The edited row's value cell in the coordinates of `editor`'s parent.
    TRect EditorRect(const TStringGrid* grid, const TControl* editor) const;
    void PlaceEditor();
    // Hides the display field of the "..." button.
    void HideVisibleDisplay();
    void LoadPreview(PPropInfo propInfo);
    void FillSetList(TListBox* list, TEProperty* entry);
    void FillComponentList(TComboBox* combo, TEProperty* entry);

    // ---- additions (PEditTools.cpp)
    void CreateTools();
    // A new entry `name` of `menu`, owned by `owner`; `click` may be null (a separator).
    TMenuItem* AddMenuEntry(TMenu* menu, TComponent* owner, const char* name, const char* caption,
                            void (TFrmProperties::*click)(TObject*));
    // True when the row (label and shown value) passes the search.
    bool Matches(const std::string& label, const std::string& value) const;
    // Refills both grids from the snapshot as the search changed.
    void Refilter();
    // "n of m properties" (or events, on the events page) while the strip shows.
    void ShowSearchStatus();
    std::string SearchStatus() const;
    // The frame follows the shown object.
    void UpdateHighlight();
    void PickEnded();
    // Places the editor of the grid's current row and focuses it; false when none was placed.
    bool PlaceByKey();
    // The editor's keys; true when the key was taken.
    bool EditorKey(TWinControl* editor, uint16_t key, TShiftState shift);

    // ---- the undo list and the changes page (PEditUndo.cpp, PEditChanges.cpp)
    void CreateHistoryTools();
    // Every write of the window: `text` to `prop` of `instance` through the shown snapshot
    // (a plain one for a component not shown), recorded while the undo list or the changes
    // page is on. A write that raised is not recorded.
    void WriteProperty(TComponent* instance, const std::string& label, const std::string& text, PPropInfo prop,
                       std::string& shown);
    bool Replay(bool back);
    // Shows `component` in the window, from the list when it is listed.
    void SelectComponent(TComponent* component);
    // The row of `prop` shows `shown`, when `component` is the one shown.
    void ShowRowValue(TComponent* component, PPropInfo prop, const std::string& shown);
    // Ctrl+Z and Ctrl+Y; true when the key was taken.
    bool HistoryKey(uint16_t key, TShiftState shift);
    // The records changed: the popup entries and the page follow.
    void HistoryChanged();
    void FillChanges();
    // ---- what differs and live values (PEditDiffers.cpp, PEditLive.cpp)
    struct TWatch;
    void CreateWatch();
    // The grids were filled: first values noted, marks dropped, what differs worked out.
    void AfterFill();
    // Works out which rows differ; repaints the rows that changed.
    void UpdateDiffering();
    // A right press in the property grid: on a name the row menu opens on release.
    void RowMenuPress(int32_t x, int32_t y);
    // The text Revert writes to `entry`; false when its value is what was first shown.
    bool RevertText(const TEProperty* entry, std::string& text) const;
    // Writes `text` to the row the menu was opened on.
    void WriteFromMenu(const std::string& text);
    // The grids draw through GridDrawCell while an addition needs it.
    void UpdateDrawHook();
    // The value cells of `changed` rows show their new texts, marked.
    void ShowChanged(const std::vector<TEProperty*>& changed);
    void AgeMarks();

    // ---- committing (PEditCommit.cpp)
    // The text the active editor commits.
    std::string ResultText() const;
    // Writes `text` to the edited row's property; false when nothing was written, or when the
    // write (a class editor's dialog) left the row behind.
    bool WriteEditRow(const std::string& text, std::string& shown);
    // Every write the window makes goes here: `text` to the property of `entry`, shown in
    // `row`, through the snapshot (its hooks, then the re-read text in `shown`). False when
    // nothing was written, or when the write left the row behind.
    bool WriteRow(int32_t row, TEProperty* entry, const std::string& text, std::string& shown);
    // WriteRow, then the entry and the value cell show the re-read text (its value name when
    // `named`).
    void CommitRow(int32_t row, TEProperty* entry, const std::string& text, bool named);
    // What the value cell shows after a write: left as it is, the re-read text, its value
    // name, or the text the filling shows.
    enum class TCellText : uint8_t { Keep, Plain, Named, Shown };
    // Every write that reached `entry` (shown in `row`, or -1) ends here: the entry takes the
    // re-read text and object, the cell its text, and the bold marks and the status line follow.
    void ShowWritten(int32_t row, TEProperty* entry, const std::string& shown, TCellText cell);
    void Commit();

    // The controls the code works with, captured after loading: renaming one leaves these, and
    // a freed one turns null here, so every use looks first.
    TCapturedControl<TComboBox> FListComp;
    TCapturedControl<TStringGrid> FPropGrid;
    TCapturedControl<TStringGrid> FGridMeth;
    TCapturedControl<THeaderControl> FH1;
    TCapturedControl<THeaderControl> FH2;
    TCapturedControl<TEdit> FEditText;
    TCapturedControl<TComboBox> FEditCombo;
    TCapturedControl<TButton> FEditButton;
    TCapturedControl<TEdit> FEditorExe;
    TCapturedControl<TColorCombo> FCColor;
    TCapturedControl<TListBox> FEditList;
    TCapturedControl<TSplitter> FSplitter1;
    TCapturedControl<TGroupBox> FGroupBox1;
    TCapturedControl<TImage> FPPreview;
    TCapturedControl<TStatusBar> FStatusBar1;
    TCapturedControl<TMenuItem> FTest1;
    TCapturedControl<TMenuItem> FAlwaysontop1;
    TCapturedControl<TMenuItem> FStretch1;
    TCapturedControl<TPanel> FSearchPanel;
    TCapturedControl<TEdit> FSearchEdit;
    TCapturedControl<TMenuItem> FSearch1;
    TCapturedControl<TMenuItem> FPick1;
    TCapturedControl<TMenuItem> FHighlight1;
    TCapturedControl<TMenuItem> FUndoList1;
    TCapturedControl<TMenuItem> FUndo1;
    TCapturedControl<TMenuItem> FRedo1;
    TCapturedControl<TMenuItem> FChanges1;
    TCapturedControl<TTabSheet> FTabSheet3;
    TCapturedControl<TListBox> FChangeList;

    bool FMouseDown = false;
    TWeakLink<TComponent> FInstance;
    TCapturedControl<TWinControl> FActiveEditor;
    int32_t FEditRow = -1;
    std::unique_ptr<TComponentProperties> FSnapshot;
    TEProperty* FEditProp = nullptr;
    TPropertyFilterProc FPropertyFilter;
    TComponentFilterProc FComponentFilter;
    TWeakLink<TComponent> FOwnerComponent;
    // A watch on the listed form, every listed component and every component a reference
    // row's drop-down offers, so that a freed one leaves.
    std::unique_ptr<TListedComponents> FListed;
    // Counts snapshot changes: a write that ran a dialog finds out whether its row survived.
    uint64_t FListing = 0;
    // An exit is being handled: hiding the editor raises its exit again, which must not
    // write a second time.
    bool FExiting = false;
    // The status line shows a row's label and text (not a search count, not nothing).
    bool FStatusShowsRow = false;

    bool FSearching = false;
    std::string FSearchText;
    // The search text upper-cased, as rows are compared with it.
    std::string FSearchKey;
    // Rows the last filling kept and had after the host's filter, per grid.
    int32_t FPropShown = 0, FPropListed = 0, FEventShown = 0, FEventListed = 0;
    bool FHighlightOn = false;
    std::unique_ptr<THighlightFrame> FFrame;
    std::unique_ptr<TControlPick> FPick;

    std::unique_ptr<TEditHistory> FHistory;
    bool FUndoOn = false;
    bool FChangesOn = false;
    // An undo or redo is writing: its write moves an edit instead of adding one.
    bool FReplaying = false;
    bool FDiffersOn = false;
    bool FLiveOn = false;
    std::unique_ptr<TWatch> FWatch;
};

class TPropertiesComponent : public TComponent {
    OI_DECLARE_CLASS(TPropertiesComponent, TComponent)
public:
    // Creates the hidden window, with no owner, for this component's whole life.
    explicit TPropertiesComponent(TComponent* owner);
    // Frees the window.
    ~TPropertiesComponent() override;

    // Fills the window for `Component` (see TFrmProperties::InspectComponent) and remembers
    // it as Inspected; does not show the window.
    virtual void Inspect(TComponent* Component);
    // Shows the window and brings it to the front.
    void ShowInspector();
    void SetPropertyFilter(TPropertyFilterProc Hook) { Inspector->SetPropertyFilter(std::move(Hook)); }
    void SetComponentFilter(TComponentFilterProc Hook) { Inspector->SetComponentFilter(std::move(Hook)); }

    // Show and fill the window by itself once the host form is loaded.
    bool AutoShow() const { return FAutoShow; }
    void SetAutoShow(bool value) { FAutoShow = value; }
    // What the automatic inspection shows; the owner when none. Null once it is freed.
    TComponent* StartComponent() const { return FStartComponent.Get(); }
    void SetStartComponent(TComponent* component) { FStartComponent.Reset(component); }
    // Shows or hides the window's image preview; the window's own menu does not change it.
    bool ShowImagePreview() const { return FShowImagePreview; }
    void SetShowImagePreview(bool value);
    // Stored in form files; has no effect.
    bool IstantApply() const { return FIstantApply; }
    void SetIstantApply(bool value) { FIstantApply = value; }
    // The window's search text; a text opens the search strip with it. Stored when not empty.
    std::string SearchText() const { return Inspector->SearchText(); }
    void SetSearchText(const std::string& value) { Inspector->SetSearchText(value); }
    // The window's highlight frame around the shown control.
    bool Highlight() const { return Inspector->Highlight(); }
    void SetHighlight(bool value) { Inspector->SetHighlight(value); }
    // The window's undo list (Ctrl+Z, Ctrl+Y) and its changes page.
    bool UndoList() const { return Inspector->UndoList(); }
    void SetUndoList(bool value) { Inspector->SetUndoList(value); }
    bool ChangesPage() const { return Inspector->ChangesShown(); }
    void SetChangesPage(bool value) { Inspector->ShowChanges(value); }
    // Rows that differ from their defaults in bold, with the row menu. Off by default.
    bool ShowDiffering() const { return Inspector->ShowDiffering(); }
    void SetShowDiffering(bool value) { Inspector->SetShowDiffering(value); }
    // The shown values re-read several times a second. Off by default.
    bool LiveRefresh() const { return Inspector->LiveRefresh(); }
    void SetLiveRefresh(bool value) { Inspector->SetLiveRefresh(value); }
    // The component last passed to Inspect; null before, or once it is freed.
    TComponent* Inspected() const { return FInspected.Get(); }

    // The window; lives exactly as long as this component.
    TFrmProperties* Inspector = nullptr;

protected:
    // After the host form is read: with AutoShow, fills the window for StartComponent (or
    // the owner) and shows it beside the owner form.
    void Loaded() override;

private:
    bool FIstantApply = false;
    bool FShowImagePreview = false;
    bool FAutoShow = true;
    TWeakLink<TComponent> FInspected;
    TWeakLink<TComponent> FStartComponent;
};

} // namespace oi
