/*
 * Shows a list of strings in a QListView and lets a program draw the entries itself. The strings
 * stay in FItems and the view reads them through a TStringsModel; a change of the list comes back
 * through ItemsChanged, which resets that model. Selection and focus are kept in the view's
 * selection model and read back from there. FSyncing is raised around selection changes made by
 * code, so that the selectionChanged connection raises no Click for them.
 */
#include "platform/controls/lists/ListBox.h"

#include "platform/controls/lists/qt/QtOwnerDraw.h"
#include "platform/typinfo/Publish.h"

#include <QListView>

namespace oi {

// MakePrivate and QtWidgetOf both read the widget type here, so this must stand before their first
// use with TListBox.
template <>
struct TQtSide<TListBox> {
    using Widget = QListView;
};

namespace {

// The model the list box set on its view in its constructor.
TStringsModel* ModelOf(const TListBox* box) { return static_cast<TStringsModel*>(QtWidgetOf(box)->model()); }

} // namespace

OI_PUBLISH(TListBox, cls)
{
    cls.Publish({"Align", "Color", "Ctl3D", "DragCursor", "DragMode", "Enabled", "Font", "ParentColor", "ParentCtl3D",
                 "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible"})
       .Property("ExtendedSelect", &TListBox::ExtendedSelect, &TListBox::SetExtendedSelect, true)
       .Property("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight)
       .Property("Items", &TListBox::Items, &TListBox::SetItems)
       .Property("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect, false)
       .Property("Sorted", &TListBox::Sorted, &TListBox::SetSorted, false)
       .Property("Style", &TListBox::Style, &TListBox::SetStyle, lbStandard)
       .Event("OnDrawItem", &TListBox::OnDrawItem)
       .Event("OnMeasureItem", &TListBox::OnMeasureItem)
       .Publish({"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown",
                 "OnMouseMove", "OnMouseUp"})
       .Protected()
       .Property("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex, -1).Stored(false);
}

TListBox::TListBox(TComponent* owner)
    : TWinControl(owner, MakePrivate<TListBox>()), FItems(std::make_unique<TStringList>()),
      FCanvas(std::make_unique<TCanvas>())
{
    QListView* list = QtWidgetOf(this);
    // The view reads the entries from the list itself: adding one costs no copy of the others.
    list->setModel(new TStringsModel(*FItems, list));
    // Assigned after the model is set, because ItemsChanged resets that model.
    FItems->OnChange = TNotifyEvent(this, &TListBox::ItemsChanged);
    list->setItemDelegate(new TOwnerDrawDelegate(
        this, [this](QPainter* painter, int32_t index, const TRect& rect, TOwnerDrawState state) { PaintOwnerDrawnItem(*this, painter, index, rect, state); },
        [this](int32_t index) {
            // The handler gets the fixed height as its starting value and may change it by
            // reference: 13 stays 13 unless OnMeasureItem writes, say, 20.
            int32_t height = FItemHeight;
            if (FStyle == lbOwnerDrawVariable)
                OnMeasureItem(this, index, height);
            return height;
        },
        [this] { return FStyle != lbStandard; }, list));
    FPrivate->Bridge->WatchMouseOf(list->viewport());
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
    ApplySelectionMode();
    auto bridge = FPrivate->Bridge;
    // setModel created this selection model, so the connection must come after it; a later
    // setModel would bring another one and lose the clicks.
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, bridge, [this, bridge] {
        if (!FSyncing)
            bridge->Dispatch([](TControl& c) { c.Click(); });
    });
}

// FItems goes right after this body, before the inherited part that holds the widget, so without
// Detach the model would point at a freed list.
TListBox::~TListBox()
{
    // The widget may still be asked for its entries while it goes: it must not reach the list.
    if (FPrivate->Widget)
        ModelOf(this)->Detach();
}

TStrings* TListBox::Items() const { return FItems.get(); }
void TListBox::SetItems(TStrings* items) { FItems->Assign(items); }

void TListBox::ItemsChanged(TObject*)
{
    // A reset makes the view drop its selection and current entry, which must not count as a
    // click.
    FSyncing = true;
    ModelOf(this)->Reset();
    FSyncing = false;
}

// An invalid index has row -1, which gives the "none" value without a test.
int32_t TListBox::ItemIndex() const { return QtWidgetOf(this)->currentIndex().row(); }

void TListBox::SetItemIndex(int32_t index)
{
    QListView* list = QtWidgetOf(this);
    QItemSelectionModel* selection = list->selectionModel();
    FSyncing = true;
    if (index >= 0 && index < FItems->Count()) {
        // With MultiSelect only the focus moves and the selected entries stay; otherwise the entry
        // becomes the single selected one.
        selection->setCurrentIndex(list->model()->index(index, 0),
                                   FMultiSelect ? QItemSelectionModel::Current : QItemSelectionModel::ClearAndSelect);
    } else {
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        if (!FMultiSelect)
            selection->clearSelection();
    }
    FSyncing = false;
}

void TListBox::SetMultiSelect(bool value)
{
    FMultiSelect = value;
    ApplySelectionMode();
}

void TListBox::SetExtendedSelect(bool value)
{
    FExtendedSelect = value;
    ApplySelectionMode();
}

// FExtendedSelect matters only under MultiSelect: until that is turned on the mode is single
// selection, whatever the field holds.
void TListBox::ApplySelectionMode()
{
    QtWidgetOf(this)->setSelectionMode(!FMultiSelect     ? QAbstractItemView::SingleSelection
                                            : FExtendedSelect ? QAbstractItemView::ExtendedSelection
                                                              : QAbstractItemView::MultiSelection);
}

bool TListBox::Selected(int32_t index) const
{
    if (index < 0 || index >= FItems->Count())
        RaiseListIndexError(index);
    QListView* list = QtWidgetOf(this);
    return list->selectionModel()->isSelected(list->model()->index(index, 0));
}

void TListBox::SetSelected(int32_t index, bool value)
{
    if (index < 0 || index >= FItems->Count())
        RaiseListIndexError(index);
    QListView* list = QtWidgetOf(this);
    const QModelIndex entry = list->model()->index(index, 0);
    FSyncing = true;
    // In single selection the current entry moves too, so that ItemIndex follows the selection.
    if (value && !FMultiSelect)
        list->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    else
        list->selectionModel()->select(entry, value ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    FSyncing = false;
}

int32_t TListBox::SelCount() const
{
    return FMultiSelect ? static_cast<int32_t>(QtWidgetOf(this)->selectionModel()->selectedRows().size()) : -1;
}

bool TListBox::Sorted() const { return FItems->Sorted(); }
void TListBox::SetSorted(bool sorted) { FItems->SetSorted(sorted); }

void TListBox::SetStyle(TListBoxStyle style)
{
    FStyle = style;
    // Entry heights depend on the style, so the view has to ask the delegate for them again.
    QtWidgetOf(this)->doItemsLayout();
}

void TListBox::SetItemHeight(int32_t height)
{
    // Zero or a negative height becomes 1.
    FItemHeight = std::max(height, 1);
    QtWidgetOf(this)->doItemsLayout();
}

void TListBox::DrawItem(int32_t index, const TRect& rect, TOwnerDrawState state)
{
    // Runs while PaintOwnerDrawnItem has FCanvas attached to the painter, and after it checked the
    // index.
    DrawItemText(*FCanvas, OnDrawItem, this, index, rect, state, FItems->Strings(index));
}

} // namespace oi
