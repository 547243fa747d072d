#include "inspector/core/InspectorWindow.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/OrderedList.h"
#include "platform/typinfo/Publish.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "PEdit.dfm.h"

namespace oi {

OI_PUBLISH(TFrmProperties, cls)
{
    cls.Field("Panel1", &TFrmProperties::Panel1)
       .Field("ListComp", &TFrmProperties::ListComp)
       .Field("Panel2", &TFrmProperties::Panel2)
       .Field("PageControl1", &TFrmProperties::PageControl1)
       .Field("TabSheet1", &TFrmProperties::TabSheet1)
       .Field("H1", &TFrmProperties::H1)
       .Field("PropGrid", &TFrmProperties::PropGrid)
       .Field("EditText", &TFrmProperties::EditText)
       .Field("EditCombo", &TFrmProperties::EditCombo)
       .Field("EditButton", &TFrmProperties::EditButton)
       .Field("EditorExe", &TFrmProperties::EditorExe)
       .Field("CColor", &TFrmProperties::CColor)
       .Field("EditList", &TFrmProperties::EditList)
       .Field("TabSheet2", &TFrmProperties::TabSheet2)
       .Field("H2", &TFrmProperties::H2)
       .Field("GridMeth", &TFrmProperties::GridMeth)
       .Field("Splitter1", &TFrmProperties::Splitter1)
       .Field("GroupBox1", &TFrmProperties::GroupBox1)
       .Field("PPreview", &TFrmProperties::PPreview)
       .Field("StatusBar1", &TFrmProperties::StatusBar1)
       .Field("PopupMenu1", &TFrmProperties::PopupMenu1)
       .Field("Test1", &TFrmProperties::Test1)
       .Field("N1", &TFrmProperties::N1)
       .Field("Alwaysontop1", &TFrmProperties::Alwaysontop1)
       .Field("PopupMenu2", &TFrmProperties::PopupMenu2)
       .Field("Stretch1", &TFrmProperties::Stretch1)
       .Method("FormCreate", &TFrmProperties::FormCreate)
       .Method("FormDestroy", &TFrmProperties::FormDestroy)
       .Method("FormResize", &TFrmProperties::FormResize)
       .Method("ListCompChange", &TFrmProperties::ListCompChange)
       .Method("PageControl1Change", &TFrmProperties::PageControl1Change)
       .Method("H1SectionResize", &TFrmProperties::H1SectionResize)
       .Method("H2SectionResize", &TFrmProperties::H2SectionResize)
       .Method("PropGridSelectCell", &TFrmProperties::PropGridSelectCell)
       .Method("PropGridMouseDown", &TFrmProperties::PropGridMouseDown)
       .Method("PropGridMouseMove", &TFrmProperties::PropGridMouseMove)
       .Method("PropGridMouseUp", &TFrmProperties::PropGridMouseUp)
       .Method("EditorChange", &TFrmProperties::EditorChange)
       .Method("EditorExit", &TFrmProperties::EditorExit)
       .Method("EditTextKeyPress", &TFrmProperties::EditTextKeyPress)
       .Method("EditorExeDblClick", &TFrmProperties::EditorExeDblClick)
       .Method("EditorExeExit", &TFrmProperties::EditorExeExit)
       .Method("Test1Click", &TFrmProperties::Test1Click)
       .Method("Stretch1Click", &TFrmProperties::Stretch1Click)
       .Method("Alwaysontop1Click", &TFrmProperties::Alwaysontop1Click);
}

OI_FORM_FILE(TFrmProperties, PEditFormText)

namespace {

// Decimal digits with an optional leading "-", and nothing else.
bool IsDecimal(std::string_view text)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

// Watches every listed component (and the listed form) through its free notification, so
// that the window hears of each one's end while the component is still addressable. Knows
// where each entry stands in the sorted list, so that a freed one leaves without a search.
class TListedComponents final : public TComponent {
public:
    TListedComponents(TFrmProperties* window, TComponent* root) : TComponent(nullptr), FWindow(window), FRoot(root)
    {
        Watch(root);
    }
    void Watch(TComponent* component) { FreeNotification(component); }
    // Notes the entries' order once the list is sorted.
    void NoteOrder(const TStrings& items)
    {
        for (int i = 0; i < items.Count(); ++i)
            FOrder.Add(static_cast<TComponent*>(items.Objects(i)));
    }
    // Takes the entry of `component` out of `items`.
    void RemoveEntry(TStrings& items, TComponent* component)
    {
        int index = FOrder.IndexOf(component);
        FOrder.Remove(component);
        // The list is public: should it have been changed elsewhere, the entry is searched.
        if (index < 0 || index >= items.Count() || items.Objects(index) != component)
            index = items.IndexOfObject(component);
        if (index >= 0)
            items.Delete(index);
    }
    // The listed root; null once it is freed.
    TComponent* Root() const { return FRoot; }
    // The listed form has begun to free what it owns, or is gone.
    bool RootEnding() const { return !FRoot || FRoot->ComponentState().Contains(csDestroying); }

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation != opRemove || FEmptied)
            return;
        // The form's end empties the list: it goes at the first of its components' ends,
        // not entry by entry.
        const bool root = component == FRoot || RootEnding();
        if (component == FRoot)
            FRoot = nullptr;
        if (root)
            FEmptied = true;
        FWindow->ListedComponentFreed(component, root);
    }

private:
    TFrmProperties* FWindow;
    // The listed form, or null once it is freed; until then it is alive, at least as a component.
    TComponent* FRoot;
    // Listed components in the list's order.
    TOrderedList<TComponent> FOrder;
    bool FEmptied = false;
};

// ---- the window --------------------------------------------------------------------------

TFrmProperties::TFrmProperties(TComponent* owner) : TForm(owner) {}

TFrmProperties::~TFrmProperties()
{
    // The parts reach into other forms and hold records: they go first. Before the controls
    // go, no listed component may call back into a half-destroyed window.
    DetachAll();
    FListed.reset();
    FSnapshot.reset();
}

void TFrmProperties::SetOwnerComponent(TComponent* component, std::function<void(TComponent*)> inspect)
{
    FOwnerComponent.Reset(component);
    FOwnerInspect = std::move(inspect);
}

void TFrmProperties::Inspect(TComponent* component)
{
    if (FOwnerInspect && FOwnerComponent)
        FOwnerInspect(component);
    else
        InspectComponent(component);
}

void TFrmProperties::CaptureControls()
{
    FListComp = ListComp;
    FPropGrid = PropGrid;
    FGridMeth = GridMeth;
    FH1 = H1;
    FH2 = H2;
    FEditText = EditText;
    FEditCombo = EditCombo;
    FEditButton = EditButton;
    FEditorExe = EditorExe;
    FCColor = CColor;
    FEditList = EditList;
    FSplitter1 = Splitter1;
    FGroupBox1 = GroupBox1;
    FPPreview = PPreview;
    FStatusBar1 = StatusBar1;
    FTest1 = Test1;
    FAlwaysontop1 = Alwaysontop1;
    FStretch1 = Stretch1;
}

void TFrmProperties::FormCreate(TObject*)
{
    CaptureControls();
    UseGridFont();
    // The parts hear of the keys of every control.
    SetKeyPreview(true);
    OnKeyDown = TKeyEvent(this, &TFrmProperties::FormKeyDown);
    FMouseDown = false;
    FActiveEditor.Reset();
    FEditRow = -1;
    FEditProp = nullptr;
    for (THeaderControl* header : {Live(FH1), Live(FH2)})
        if (header)
            header->Sections()->Items(0)->SetWidth(header->Width() / 3);
}

void TFrmProperties::FormDestroy(TObject*)
{
    DetachAll();
    FListed.reset();
    DropShown();
}

TComponent* TComponentListing::RootOf(TComponent* component) const
{
    return component && !component->Is<TForm>() ? component->Owner() : component;
}

void TComponentListing::Members(TComponent* root, const std::function<void(TComponent*)>& add) const
{
    add(root);
    for (int i = 0; i < root->ComponentCount(); ++i)
        add(root->Components(i));
}

void TFrmProperties::SetListing(std::shared_ptr<const TComponentListing> listing) { FListingRule = std::move(listing); }

const TComponentListing& TFrmProperties::ListingRule() const
{
    static const TComponentListing own;
    return FListingRule ? *FListingRule : own;
}

void TFrmProperties::FillList(TComboBox& list, TComponent* root)
{
    TStrings* items = list.Items();
    items->BeginUpdate();
    items->Clear();
    list.SetSorted(false);
    FListed.reset();
    try {
        if (root) {
            FListed = std::make_unique<TListedComponents>(this, root);
            const auto add = [&](TComponent* candidate) {
                bool skip = false;
                if (FComponentFilter)
                    FComponentFilter(candidate, skip);
                if (skip)
                    return;
                items->AddObject(candidate->Name() + ": " + candidate->ClassName(), candidate);
                FListed->Watch(candidate);
            };
            ListingRule().Members(root, add);
        }
    } catch (...) {
        FListed.reset();
        items->Clear();
        items->EndUpdate();
        ClearShown();
        throw;
    }
    items->EndUpdate();
    list.SetSorted(true);
    if (FListed)
        FListed->NoteOrder(*items);
}

void TFrmProperties::InspectComponent(TComponent* component)
{
    // Hiding may commit a changed editor: it still writes to the object it was opened for.
    HideEditors();
    TComboBox* list = Live(FListComp);
    if (!list) {
        // A host freed the list: the component is still shown, only not listed.
        FListed.reset();
        ShowComponent(component);
        return;
    }
    TComponent* root = nullptr;
    if (component)
        root = ListingRule().RootOf(component);
    FillList(*list, root);
    list->SetItemIndex(component ? list->Items()->IndexOfObject(component) : -1);
    ListCompChange(list);
    if (TWinControl* editor = Live(FActiveEditor); editor && editor->Visible())
        editor->Hide();
}

void TFrmProperties::ListAgain()
{
    TComboBox* list = Live(FListComp);
    TComponent* root = FListed && !FListed->RootEnding() ? FListed->Root() : nullptr;
    if (!list || !root)
        return;
    FillList(*list, root);
    TComponent* shown = Instance();
    list->SetItemIndex(shown ? list->Items()->IndexOfObject(shown) : -1);
}

void TFrmProperties::ListCompChange(TObject*)
{
    TComboBox* list = Live(FListComp);
    const int32_t index = list ? list->ItemIndex() : -1;
    ShowComponent(index >= 0 ? static_cast<TComponent*>(list->Items()->Objects(index)) : nullptr);
}

void TFrmProperties::ShowComponent(TComponent* chosen)
{
    // Hide before freeing: a commit raised by hiding reaches the snapshot it was opened with.
    HideEditors();
    ReleaseSnapshot();
    if (!chosen) {
        ClearShown();
        return;
    }
    try {
        // A getter that raises costs its row, not the whole component.
        FSnapshot = std::make_unique<TComponentProperties>(chosen, TSnapshotReading::Tolerant);
        ++FListing;
        FInstance.Reset(chosen);
        FillGrids();
    } catch (...) {
        ClearShown();
        throw;
    }
}

void TFrmProperties::FillGrids()
{
    // The rows are gathered before the grid is touched: a grid that grows row by row lays
    // itself out again at each row.
    std::vector<TGridRow> rows;
    rows.reserve(static_cast<size_t>(FSnapshot->PropertyCount));
    int32_t listed = 0;
    TStringList* properties = FSnapshot->Properties;
    for (int i = 0; i < FSnapshot->PropertyCount; ++i) {
        auto* entry = static_cast<TEProperty*>(properties->Objects(i));
        std::string label = properties->Strings(i);
        std::string value = entry->Value;
        bool skip = false;
        if (FPropertyFilter)
            FPropertyFilter(label, value, FInstance.Get(), entry->PropInfo, skip);
        if (skip)
            continue;
        std::string shown = ShownValue(entry, value);
        ++listed;
        if (RowShown(label, shown))
            rows.push_back({std::move(label), std::move(shown), entry});
    }
    FCounts.PropListed = listed;
    FCounts.PropShown = static_cast<int32_t>(rows.size());
    FillGrid(Live(FPropGrid), rows);

    rows.clear();
    for (int j = 0; j < FSnapshot->EventCount; ++j) {
        const std::string& name = FSnapshot->Events->Strings(j);
        const std::string& value = static_cast<TEProperty*>(FSnapshot->Events->Objects(j))->Value;
        if (RowShown(name, value))
            rows.push_back({name, value, nullptr});
    }
    FCounts.EventListed = FSnapshot->EventCount;
    FCounts.EventShown = static_cast<int32_t>(rows.size());
    FillGrid(Live(FGridMeth), rows);
    UpdateDrawHook();
    EachPart([](TInspectorPart& part) { part.Filled(); });
    // A status line showing a row shows the current row of what is shown now.
    ShowRowStatus();
}

bool TFrmProperties::RowShown(const std::string& label, const std::string& shown)
{
    bool kept = true;
    EachPart([&](TInspectorPart& part) { kept = kept && part.RowShown(label, shown); });
    return kept;
}

void TFrmProperties::Refill()
{
    if (!FSnapshot) {
        EachPart([](TInspectorPart& part) { part.Filled(); });
        return;
    }
    HideEditors();
    // The rows move under the editor's row: the next press on any row places its editor.
    FEditRow = -1;
    FEditProp = nullptr;
    FillGrids();
}

bool TFrmProperties::ShownText(TEProperty* entry, std::string& shown)
{
    const uint64_t listing = FListing;
    std::string label = entry->PropInfo->Name;
    std::string value = entry->Value;
    bool skip = false;
    if (FPropertyFilter)
        FPropertyFilter(label, value, FInstance.Get(), entry->PropInfo, skip);
    if (listing != FListing || !FSnapshot || !FInstance)
        return false;
    shown = ShownValue(entry, value);
    return true;
}

void TFrmProperties::FillGrid(TStringGrid* grid, const std::vector<TGridRow>& rows)
{
    if (!grid)
        return;
    const int32_t count = static_cast<int32_t>(rows.size());
    const int32_t before = grid->RowCount();
    grid->SetRowCount(std::max(count, 1));
    for (int32_t row = 0; row < count; ++row) {
        const TGridRow& line = rows[static_cast<size_t>(row)];
        grid->SetCells(0, row, line.Label);
        grid->SetObjects(0, row, line.Entry);
        grid->SetCells(1, row, line.Value);
    }
    // Rows past the new end keep their cells for a later growth: none may show old text or
    // refer to a freed snapshot.
    ClearRows(grid, count, before);
    grid->SetVisible(count > 0);
}

std::string TFrmProperties::ShownValue(const TEProperty* entry, const std::string& value) const
{
    if (const TFilteredProp* filter = entry->Filter) {
        int32_t position;
        if (IsDecimal(value) && TryStrToInt(value, position) && position >= 0 &&
            static_cast<size_t>(position) < filter->Names.size())
            return std::string(filter->Names[static_cast<size_t>(position)]);
        return value;
    }
    return ReferenceName(entry, value);
}

std::string TFrmProperties::ReferenceName(const TEProperty* entry, const std::string& value)
{
    // A property whose name is part of "Menu" (Menu itself, not PopupMenu) shows the name of
    // the component it refers to; the link is empty once that component is freed.
    const std::string& name = entry->PropInfo->Name;
    if (entry->PropInfo->PropType->Kind == tkClass && !name.empty() &&
        std::string_view("Menu").find(name) != std::string_view::npos)
        if (TComponent* component = entry->ObjectValue.Component())
            return component->Name();
    return value;
}

void TFrmProperties::ClearGrid(TStringGrid* grid)
{
    if (!grid)
        return;
    ClearRows(grid, 0, grid->RowCount());
    grid->SetRowCount(1);
}

void TFrmProperties::ClearRows(TStringGrid* grid, int32_t from, int32_t to)
{
    for (int32_t row = from; row < to; ++row)
        for (int32_t col = 0; col < grid->ColCount(); ++col) {
            grid->SetCells(col, row, "");
            grid->SetObjects(col, row, nullptr);
        }
}

void TFrmProperties::HideEditors()
{
    HideVisibleDisplay();
    if (TWinControl* editor = Live(FActiveEditor))
        editor->Hide();
}

void TFrmProperties::ReleaseSnapshot()
{
    FEditProp = nullptr;
    // The rows keep their text until they are filled again, but no longer their entries: a
    // host hook run while filling may let a press reach the grid.
    if (TStringGrid* grid = Live(FPropGrid))
        for (int32_t row = 0; row < grid->RowCount(); ++row)
            grid->SetObjects(0, row, nullptr);
    RetireSnapshot(std::move(FSnapshot));
    ++FListing;
}

void TFrmProperties::RetireSnapshot(std::unique_ptr<TComponentProperties> snapshot)
{
    // A write under way still holds one of its rows.
    if (FWriting > 0 && snapshot)
        FRetired.push_back(std::move(snapshot));
}

void TFrmProperties::ClearShown()
{
    for (TStringGrid* grid : {Live(FPropGrid), Live(FGridMeth)})
        if (grid) {
            ClearGrid(grid);
            grid->Hide();
        }
    ReleaseSnapshot();
    FInstance.Reset();
    FCounts = {};
    UpdateDrawHook();
    EachPart([](TInspectorPart& part) { part.Filled(); });
    if (FStatusShowsRow)
        ShowStatus("");
}

void TFrmProperties::DropShown()
{
    // Without a snapshot the exits raised by hiding write nothing.
    std::unique_ptr<TComponentProperties> dropped = std::move(FSnapshot);
    FEditProp = nullptr;
    ++FListing;
    HideEditors();
    ClearShown();
    RetireSnapshot(std::move(dropped));
}

void TFrmProperties::ListedComponentFreed(TComponent* component, bool root)
{
    // The window lists its own controls when it shows itself: one being freed may not have
    // told its link yet, and is only half there.
    auto forget = [component](auto&... links) { ((links.Component() == component ? links.Reset() : void()), ...); };
    forget(FListComp, FPropGrid, FGridMeth, FH1, FH2, FEditText, FEditCombo, FEditButton, FEditorExe, FCColor,
           FEditList, FSplitter1, FGroupBox1, FPPreview, FStatusBar1, FTest1, FAlwaysontop1, FStretch1, FActiveEditor);
    TComboBox* list = Live(FListComp);
    if (root) {
        if (list)
            list->Items()->Clear();
        DropShown();
        return;
    }
    if (list)
        FListed->RemoveEntry(*list->Items(), component);
    DropOffered(component);
    ForgetReferences(component);
    // The shown one's own link may have heard of its end first.
    if (FSnapshot && (!FInstance || FInstance.Get() == component))
        DropShown();
}

void TFrmProperties::WatchOffered(TComponent* component)
{
    if (FListed)
        FListed->Watch(component);
}

void TFrmProperties::DropOffered(TComponent* component)
{
    TComboBox* combo = Live(FEditCombo);
    if (!combo)
        return;
    TStrings* offered = combo->Items();
    const int32_t index = offered->IndexOfObject(component);
    if (index < 0)
        return;
    // A choice of the freed component is no value any more: the editor then writes nothing,
    // until the user chooses again among what is left.
    if (combo->ItemIndex() == index)
        combo->SetTag(0);
    offered->Delete(index);
}

void TFrmProperties::ForgetReferences(TComponent* component)
{
    TStringGrid* grid = Live(FPropGrid);
    if (!grid || !FSnapshot)
        return;
    for (int32_t row = 0; row < grid->RowCount(); ++row) {
        auto* entry = static_cast<TEProperty*>(grid->Objects(0, row));
        if (!entry || entry->PropInfo->PropType->Kind != tkClass)
            continue;
        // The row's link may hear of the end after this window does.
        if (entry->ObjectValue.Get() == component)
            entry->ObjectValue = nullptr;
        const std::string shown = ShownValue(entry, entry->Value);
        if (grid->Cells(1, row) == component->Name() && shown != component->Name())
            grid->SetCells(1, row, shown);
    }
    ShowRowStatus();
}

// ---- column sizing, status line, options -----------------------------------------------

void TFrmProperties::SizeColumns(THeaderControl* header, TStringGrid* grid)
{
    if (!header || !grid)
        return;
    grid->SetColWidths(0, header->Sections()->Items(0)->Width());
    grid->SetColWidths(1, header->Sections()->Items(1)->Width() - 1);
}

void TFrmProperties::UseGridFont()
{
    TStringGrid* grid = Live(FPropGrid);
    if (!grid)
        return;
    for (TControl* editor : std::initializer_list<TControl*>{Live(FEditText), Live(FEditCombo), Live(FEditButton),
                                                             Live(FEditorExe), Live(FCColor), Live(FEditList)})
        if (editor) {
            const TColor colour = editor->Font()->Color();
            editor->SetFont(grid->Font());
            editor->Font()->SetColor(colour);
        }
}

void TFrmProperties::HideVisibleEditors()
{
    if (TWinControl* editor = Live(FActiveEditor); editor && editor->Visible())
        editor->Hide();
    HideVisibleDisplay();
}

void TFrmProperties::FormResize(TObject*)
{
    // The window resizes while its form file is read, before its controls are captured; any
    // of them may have been freed since.
    if (TComboBox* list = Live(FListComp))
        list->SetWidth(Width() - 10);
    for (THeaderControl* header : {Live(FH1), Live(FH2)})
        if (header) {
            THeaderSections* sections = header->Sections();
            sections->Items(1)->SetWidth(header->Width() - sections->Items(0)->Width());
        }
    SizeColumns(Live(FH1), Live(FPropGrid));
    SizeColumns(Live(FH2), Live(FGridMeth));
    HideVisibleEditors();
}

void TFrmProperties::PageControl1Change(TObject* Sender)
{
    FormResize(Sender);
    EachPart([](TInspectorPart& part) { part.PageChanged(); });
}

namespace {

// The other section takes up the rest of the header.
void FitSections(THeaderControl* header, THeaderSection* resized)
{
    THeaderSections* sections = header->Sections();
    if (resized->Text() == "Name")
        sections->Items(1)->SetWidth(header->Width() - sections->Items(0)->Width());
    else
        sections->Items(0)->SetWidth(header->Width() - sections->Items(1)->Width());
}

} // namespace

void TFrmProperties::H1SectionResize(THeaderControl* HeaderControl, THeaderSection* Section)
{
    FitSections(HeaderControl, Section);
    SizeColumns(Live(FH1), Live(FPropGrid));
    HideVisibleEditors();
}

void TFrmProperties::H2SectionResize(THeaderControl* HeaderControl, THeaderSection* Section)
{
    FitSections(HeaderControl, Section);
    SizeColumns(Live(FH2), Live(FGridMeth));
}

void TFrmProperties::PropGridSelectCell(TObject*, int32_t, int32_t ARow, bool&)
{
    TStatusBar* status = Live(FStatusBar1);
    TStringGrid* grid = Live(FPropGrid);
    if (!status || !grid || status->Panels()->Count() == 0)
        return;
    FStatusShowsRow = true;
    std::string text = "Property: " + grid->Cells(0, ARow) + ", Value:" + grid->Cells(1, ARow);
    // A part may keep its own text in front (a search its count).
    std::string prefix;
    EachPart([&](const TInspectorPart& part) { part.StatusPrefix(prefix); });
    if (!prefix.empty())
        text = prefix + "; " + text;
    status->Panels()->Items(0)->SetText(text);
}

void TFrmProperties::ShowStatus(const std::string& text)
{
    if (TStatusBar* status = Live(FStatusBar1); status && status->Panels()->Count() > 0)
        status->Panels()->Items(0)->SetText(text);
    FStatusShowsRow = false;
}

void TFrmProperties::ShowRowStatus(bool always)
{
    TStringGrid* grid = Live(FPropGrid);
    if ((!FStatusShowsRow && !always) || !grid || !grid->Visible() || grid->Row() < 0 || grid->Row() >= grid->RowCount())
        return;
    bool select = true;
    PropGridSelectCell(grid, grid->Col(), grid->Row(), select);
}

void TFrmProperties::ShowPreview(bool shown)
{
    if (TMenuItem* item = Live(FTest1))
        item->SetChecked(shown);
    TSplitter* splitter = Live(FSplitter1);
    TGroupBox* box = Live(FGroupBox1);
    if (splitter)
        splitter->SetVisible(shown);
    if (box)
        box->SetVisible(shown);
    if (shown && splitter && box)
        splitter->SetTop(box->Top() - 3);
}

namespace {

// Room for the window manager's frame around a window, whose size is not known before the
// window is first shown: the borders beside it, the title bar above.
constexpr int32_t FrameRoom = 32;

} // namespace

void TFrmProperties::PlaceBeside(const TCustomForm* host) { PlaceBeside(host->BoundsRect()); }

void TFrmProperties::PlaceBeside(const TRect& other)
{
    const TRect area = Screen ? Screen->WorkAreaRect() : TRect{};
    if (area.Width() <= 0 || area.Height() <= 0)
        return;
    const int32_t outerWidth = Width() + FrameRoom, outerHeight = Height() + FrameRoom;
    const int32_t roomRight = area.Right - (other.Right + FrameRoom), roomLeft = other.Left - area.Left;
    int32_t left;
    if (roomRight >= outerWidth)
        left = other.Right + FrameRoom;
    else if (roomLeft >= outerWidth)
        left = other.Left - outerWidth;
    else
        left = roomRight >= roomLeft ? area.Right - outerWidth : area.Left;
    left = std::max(left, area.Left);
    const int32_t top = std::max(std::min(other.Top, area.Bottom - outerHeight), area.Top);
    SetBounds(left, top, Width(), Height());
}

void TFrmProperties::Test1Click(TObject*)
{
    if (TMenuItem* item = Live(FTest1))
        ShowPreview(!item->Checked());
}

void TFrmProperties::Stretch1Click(TObject*)
{
    TMenuItem* item = Live(FStretch1);
    if (!item)
        return;
    item->SetChecked(!item->Checked());
    if (TImage* preview = Live(FPPreview))
        preview->SetStretch(item->Checked());
}

void TFrmProperties::Alwaysontop1Click(TObject*)
{
    TMenuItem* item = Live(FAlwaysontop1);
    if (!item)
        return;
    item->SetChecked(!item->Checked());
    SetFormStyle(item->Checked() ? fsStayOnTop : fsNormal);
}

} // namespace oi
