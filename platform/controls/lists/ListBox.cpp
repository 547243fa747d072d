#include "platform/controls/lists/ListBox.h"

#include "platform/controls/lists/qt/QtOwnerDraw.h"
#include "platform/typinfo/Publish.h"

#include <QListWidget>

namespace oi {

template <>
struct TQtSide<TListBox> {
    using Widget = QListWidget;
};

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
    QListWidget* list = QtWidgetOf(this);
    FItems->OnChange = TNotifyEvent(this, &TListBox::ItemsChanged);
    list->setItemDelegate(new TOwnerDrawDelegate(
        this, [this](QPainter* painter, int32_t index, const TRect& rect, TOwnerDrawState state) { PaintOwnerDrawnItem(*this, painter, index, rect, state); },
        [this](int32_t index) {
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
    QObject::connect(list, &QListWidget::itemSelectionChanged, bridge, [this, bridge] {
        if (!FSyncing)
            bridge->Dispatch([](TControl& c) { c.Click(); });
    });
}

TListBox::~TListBox() = default;

TStrings* TListBox::Items() const { return FItems.get(); }
void TListBox::SetItems(TStrings* items) { FItems->Assign(items); }

void TListBox::ItemsChanged(TObject*)
{
    QListWidget* list = QtWidgetOf(this);
    FSyncing = true;
    list->clear();
    QStringList texts;
    texts.reserve(FItems->Count());
    for (int i = 0; i < FItems->Count(); ++i)
        texts.append(ToQString(FItems->Strings(i)));
    list->addItems(texts);
    FSyncing = false;
}

int32_t TListBox::ItemIndex() const { return QtWidgetOf(this)->currentRow(); }

void TListBox::SetItemIndex(int32_t index)
{
    QListWidget* list = QtWidgetOf(this);
    FSyncing = true;
    if (index >= 0 && index < list->count()) {
        list->setCurrentRow(index, FMultiSelect ? QItemSelectionModel::Current : QItemSelectionModel::ClearAndSelect);
    } else {
        list->setCurrentRow(-1);
        if (!FMultiSelect)
            list->clearSelection();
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
    return QtWidgetOf(this)->item(index)->isSelected();
}

void TListBox::SetSelected(int32_t index, bool value)
{
    if (index < 0 || index >= FItems->Count())
        RaiseListIndexError(index);
    FSyncing = true;
    if (value && !FMultiSelect)
        QtWidgetOf(this)->setCurrentRow(index);
    else
        QtWidgetOf(this)->item(index)->setSelected(value);
    FSyncing = false;
}

int32_t TListBox::SelCount() const
{
    return FMultiSelect ? static_cast<int32_t>(QtWidgetOf(this)->selectedItems().size()) : -1;
}

bool TListBox::Sorted() const { return FItems->Sorted(); }
void TListBox::SetSorted(bool sorted) { FItems->SetSorted(sorted); }

void TListBox::SetStyle(TListBoxStyle style)
{
    FStyle = style;
    QtWidgetOf(this)->doItemsLayout();
}

void TListBox::SetItemHeight(int32_t height)
{
    FItemHeight = std::max(height, 1);
    QtWidgetOf(this)->doItemsLayout();
}

void TListBox::DrawItem(int32_t index, const TRect& rect, TOwnerDrawState state)
{
    DrawItemText(*FCanvas, OnDrawItem, this, index, rect, state, FItems->Strings(index));
}

} // namespace oi
