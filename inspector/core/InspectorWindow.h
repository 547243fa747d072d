#pragma once
// The inspector's tool window TFrmProperties, its core: it lists the components of a form,
// shows the chosen one's published properties and events, and edits properties in place,
// writing each change straight into the live object. Additions (search, undo, what differs
// ...) are parts (InspectorPart.h) the window calls through hooks and never names.
//
// The window's behaviour lives in its published handlers, bound by name from its form file
// PEdit.dfm (compiled in). Its code: InspectorWindow.cpp (the window, listing, filling,
// options), InspectorWindowPlace.cpp (choosing and placing the in-place editor),
// InspectorWindowCommit.cpp (keys, changes, the one write path and the parts' dispatch).
#include "engine/PropUni.h"
#include "inspector/core/InspectorPart.h"
#include "inspector/core/colorcombo.h"
#include "platform/classes/WeakLink.h"
#include "platform/controls/extras/ComCtrls.h"
#include "platform/controls/extras/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/grid/Grids.h"
#include "platform/controls/lists/ListBox.h"
#include "platform/controls/menus/Menus.h"
#include "platform/controls/standard/StdCtrls.h"
#include "platform/rtl/FlagScope.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace oi {

class TListedComponents;

// Called for every property row while the grid is filled: may change the label (PropName) and
// the value text shown, or set Skip to leave the row out. Any callable (see TCallback).
using TPropertyFilterProc = TCallback<void(std::string& PropName, std::string& Value, TPersistent* Instance,
                                           PPropInfo PropInfo, bool& Skip)>;
// Called for every component about to be listed; Skip leaves it out.
using TComponentFilterProc = TCallback<void(TComponent* Component, bool& Skip)>;

// Which components the component list offers. The window's own rule: for a component asked
// for, its form (the component itself when it is a form, else its owner) and the components
// that form owns. A host may give another, such as the objects of a plain Qt program.
class TComponentListing {
public:
    virtual ~TComponentListing() = default;
    // The root listed for `component`, whose freeing empties the list; null lists nothing.
    virtual TComponent* RootOf(TComponent* component) const;
    // Calls `add` for every component listed under `root`, the root too when it is listed.
    virtual void Members(TComponent* root, const std::function<void(TComponent*)>& add) const;
};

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
    // Without such a form the list is empty and nothing is shown. Another listing rule may
    // say otherwise (SetListing).
    void InspectComponent(TComponent* component);
    // Takes effect at the next InspectComponent or ListAgain; null gives the window's own rule.
    void SetListing(std::shared_ptr<const TComponentListing> listing);
    // Lists the same root again (its members came or went); the component shown stays, and
    // so does an open editor.
    void ListAgain();
    // Takes effect at the next filling; null removes the hook.
    void SetPropertyFilter(TPropertyFilterProc hook) { FPropertyFilter = std::move(hook); }
    void SetComponentFilter(TComponentFilterProc hook) { FComponentFilter = std::move(hook); }

    // The object shown; null when none.
    TComponent* Instance() const { return FInstance.Get(); }
    // The snapshot of the object shown; null when none.
    TComponentProperties* Snapshot() const { return FSnapshot.get(); }
    // The in-place editor control last placed (the "..." button for class-editor rows).
    TWinControl* ActiveEditor() const { return Live(FActiveEditor); }
    // The grid row the last editor was placed on; -1 before the first.
    int32_t EditRow() const { return FEditRow; }
    // The component that owns this window; null for a window made on its own. `inspect` is
    // how it inspects a component the window was asked to show (a pick).
    TComponent* OwnerComponent() const { return FOwnerComponent.Get(); }
    void SetOwnerComponent(TComponent* component, std::function<void(TComponent*)> inspect);

    // Shows or hides the image preview with its splitter, and checks its menu item.
    void ShowPreview(bool shown);
    // Moves the window beside `host`, on a side where both are wholly on the work area and
    // neither covers the other; when no side has room, as far from it as the work area allows.
    void PlaceBeside(const TCustomForm* host);
    // The same beside a window of `frame` (screen coordinates), such as one the platform did
    // not make.
    void PlaceBeside(const TRect& frame);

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
    void EGetStrs(const std::string& text);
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

    // ---- parts ------------------------------------------------------------------------------
    // Attaches `part` (after those attached before) and hands it its hooks; the window owns it.
    template <class P>
    P* Attach(std::unique_ptr<P> part)
    {
        P* attached = part.get();
        AttachPart(std::move(part));
        return attached;
    }
    // Takes `part` out and frees it; during a hook, once the hook returns.
    void Detach(TInspectorPart* part);
    // The attached part of class P; null when none.
    template <class P>
    P* Part() const
    {
        for (const auto& part : FParts)
            if (auto* found = dynamic_cast<P*>(part.get()))
                return found;
        return nullptr;
    }

    // ---- what parts work with ------------------------------------------------------------
    // The captured controls; null once freed.
    TStringGrid* PropertyGrid() const { return Live(FPropGrid); }
    TStringGrid* EventGrid() const { return Live(FGridMeth); }
    TStatusBar* StatusLine() const { return Live(FStatusBar1); }
    TComboBox* ComponentList() const { return Live(FListComp); }
    TEdit* TextEditor() const { return Live(FEditText); }
    TButton* DialogButton() const { return Live(FEditButton); }
    // The property row the editor was placed on; null when none.
    TEProperty* EditEntry() const { return FEditProp; }
    // Counts snapshot changes: a row pointer is valid while the listing is the same.
    uint64_t Listing() const { return FListing; }
    // Rows kept by the last filling and rows the host's filter let through, per grid.
    struct TFillCounts {
        int32_t PropShown = 0, PropListed = 0, EventShown = 0, EventListed = 0;
    };
    const TFillCounts& FillCounts() const { return FCounts; }
    // The text the grid shows for a property row now: the host's filter, then the value rules.
    // False when a hook freed the shown component or its snapshot meanwhile.
    bool ShownText(TEProperty* entry, std::string& shown);
    // Shows `component`, from the list when it is listed, else by inspecting it.
    void SelectComponent(TComponent* component);
    // Inspects `component` as the owner component does (its Inspect), else InspectComponent.
    void Inspect(TComponent* component);
    // Fills both grids again from the snapshot (the rows a part keeps changed); the editor's
    // row is forgotten, as the rows move under it.
    void Refill();
    // Hides the display field and the active editor; a focused, changed editor commits.
    void HideEditors();
    // Hides the display field of the "..." button.
    void HideVisibleDisplay();
    // Places the editor of the property grid's current row.
    void PlaceEditor();
    // Hides an editor and writes its value when it was changed (always for "...").
    void LeaveEditor(TWinControl* editor) { EditorExit(editor); }
    // Every write of the window: `value` to `prop` of `instance`, through the snapshot's row
    // (`entry`, or found by `prop`) when it is the one shown, else without host hooks; what
    // the write raises passes on. The parts hear of it before and, with its report, after.
    TWriteReport WriteProperty(TComponent* instance, const std::string& label, const TEditValue& value,
                               PPropInfo prop, TEProperty* entry = nullptr);
    // The same for an object property whose state is copied in from `state` (never the
    // object); the text shown after.
    std::string WriteState(TComponent* instance, const std::string& label, const TPersistent* state, PPropInfo prop);
    // What the value cell shows after a write: left as it is, the text read back, its value
    // name, or the text the filling shows.
    enum class TCellText : uint8_t { Keep, Plain, Named, Shown };
    // Writes `value` to the property of `entry` shown in `row`, and the row shows the result.
    void CommitRow(int32_t row, TEProperty* entry, const TEditValue& value, TCellText cell);
    // The row of `prop` shows `shown`, when `component` is the one shown.
    void ShowRowValue(TComponent* component, PPropInfo prop, const std::string& shown);
    // The status line shows `text` instead of a row.
    void ShowStatus(const std::string& text);
    // The status line shows the current row again (`always`: also when it showed no row).
    void ShowRowStatus(bool always = false);
    // The grids ask the parts how cells look while one wants to (or a row is unreadable).
    void UpdateDrawHook();
    // A part re-read the shown values: every part hears of it.
    void ValuesRefreshed();
    // Whether the value cell of `entry` is greyed: a read error, or a value only shown.
    static bool Greyed(const TEProperty* entry);
    // Draws a cell whose look a part or a greyed value changes.
    void GridDrawCell(TObject* Sender, int32_t ACol, int32_t ARow, TRect Rect, TGridDrawState State);
    // The window previews its controls' keys and offers each to the parts.
    void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);

private:
    friend class TListedComponents;

    // ---- the controls (InspectorWindow.cpp)
    // Captures the layout's controls, once it is read.
    void CaptureControls();
    // The captured control; null once it is freed or while it is being freed.
    template <class T>
    static T* Live(const TCapturedControl<T>& link)
    {
        return link.Get();
    }

    // ---- filling (InspectorWindow.cpp)
    struct TGridRow {
        std::string Label;
        std::string Value;
        TEProperty* Entry; // null for event rows
    };
    void FillGrids();
    // Shows `rows` in `grid`, hidden when there are none.
    void FillGrid(TStringGrid* grid, const std::vector<TGridRow>& rows);
    // True when every part keeps the row.
    bool RowShown(const std::string& label, const std::string& shown);
    // The text column 1 shows for a property entry whose value text (after the filter) is `value`.
    std::string ShownValue(const TEProperty* entry, const std::string& value) const;
    // `value`, or for a menu row the name of the component the row refers to now.
    static std::string ReferenceName(const TEProperty* entry, const std::string& value);
    static void ClearGrid(TStringGrid* grid);
    // Empties the cells of rows from..to-1, objects included.
    static void ClearRows(TStringGrid* grid, int32_t from, int32_t to);
    void SizeColumns(THeaderControl* header, TStringGrid* grid);
    // The in-place editors write in the property grid's font, each in its own colour.
    void UseGridFont();
    // The same, for the resizes: only what is visible.
    void HideVisibleEditors();
    void ReleaseSnapshot();
    // The listing rule given, else the window's own.
    const TComponentListing& ListingRule() const;
    // Fills the list with what the listing rule lists under `root`, sorted, and watches it.
    void FillList(TComboBox& list, TComponent* root);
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

    // ---- placement (InspectorWindowPlace.cpp)
    // The edited row's value cell in the coordinates of `editor`'s parent.
    TRect EditorRect(const TStringGrid* grid, const TControl* editor) const;
    void LoadPreview(PPropInfo propInfo);
    void FillSetList(TListBox* list, TEProperty* entry);
    void FillComponentList(TComboBox* combo, TEProperty* entry);

    // ---- committing (InspectorWindowCommit.cpp)
    // The value the active editor commits, as what it is.
    TEditValue EditedValue() const;
    // Writes `value` to the property of `entry`, shown in `row`, through the snapshot's row.
    // False when nothing was written, or when the write left the row behind.
    bool WriteRow(int32_t row, TEProperty* entry, const TEditValue& value, TWriteReport& report);
    // Every write that reached `entry` (shown in `row`, or -1) ends here: the entry takes the
    // re-read text and object, the cell its text, and the status line follows.
    void ShowWritten(int32_t row, TEProperty* entry, const std::string& shown, TCellText cell);
    void Commit();
    // Runs `write`, the parts hearing before and after; a write that raised, or whose
    // component a hook or dialog freed, is not reported as done. `readable`: the value before
    // could be read.
    template <class W>
    TWriteReport ReportedWrite(TComponent* instance, const std::string& label, PPropInfo prop, bool readable, W write);
    // A snapshot let go of while a write is under way is kept until it is over.
    void RetireSnapshot(std::unique_ptr<TComponentProperties> snapshot);

    // ---- parts (InspectorWindowCommit.cpp)
    void AttachPart(std::unique_ptr<TInspectorPart> part);
    // Runs `hook` on every attached part in order; parts detached meanwhile are skipped and
    // freed once the outermost dispatch returns.
    template <class F>
    void EachPart(F hook);
    void DetachAll();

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

    bool FMouseDown = false;
    TWeakLink<TComponent> FInstance;
    TCapturedControl<TWinControl> FActiveEditor;
    int32_t FEditRow = -1;
    std::unique_ptr<TComponentProperties> FSnapshot;
    TEProperty* FEditProp = nullptr;
    TPropertyFilterProc FPropertyFilter;
    TComponentFilterProc FComponentFilter;
    std::shared_ptr<const TComponentListing> FListingRule;
    TWeakLink<TComponent> FOwnerComponent;
    std::function<void(TComponent*)> FOwnerInspect;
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
    TFillCounts FCounts;
    // Writes under way, and the snapshots let go of meanwhile.
    int32_t FWriting = 0;
    std::vector<std::unique_ptr<TComponentProperties>> FRetired;

    // The attached parts in order; a slot empties when its part is detached during a hook.
    std::vector<std::unique_ptr<TInspectorPart>> FParts;
    // Hooks running now, and parts detached meanwhile, freed when the outermost returns.
    int32_t FDispatching = 0;
    std::vector<std::unique_ptr<TInspectorPart>> FDetached;
};

template <class F>
inline void TFrmProperties::EachPart(F hook)
{
    TDepthScope dispatching(FDispatching, [this] {
        std::erase(FParts, nullptr);
        // Freed last: a part's destructor may reach the window again.
        std::vector<std::unique_ptr<TInspectorPart>> detached = std::move(FDetached);
    });
    // By index: a hook may attach a part, which the loop then reaches too.
    for (size_t i = 0; i < FParts.size(); ++i)
        if (TInspectorPart* part = FParts[i].get())
            hook(*part);
}

} // namespace oi
