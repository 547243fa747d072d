#include "platform/controls/lists/ComboBox.h"

#include "platform/controls/lists/qt/QtOwnerDraw.h"
#include "platform/typinfo/Publish.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QStylePainter>

#include <limits>

namespace oi {

namespace {

TRect FromQRect(const QRect& r) { return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }

// One entry drawn by the control, with a dotted outline on the focused entry's edge: a style's
// focus frame may tint the whole entry, and so change the colours the entry drew.
void PaintItem(TCustomComboBox& combo, QPainter* painter, int32_t index, const TRect& rect, TOwnerDrawState state)
{
    PaintOwnerDrawnItem(combo, painter, index, rect, state);
    if (state.Contains(odFocused)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(ToQColor(combo.Canvas()->Font()->Color()), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1));
        painter->restore();
    }
}

} // namespace

// The Qt combo box: reports the user's choices and draws the closed box of owner-drawn styles.
// In csSimple it is an edit strip at the top with a list that stays open under it.
class QtComboBox : public QComboBox {
public:
    TCustomComboBox* Combo = nullptr;
    // The always-open list of csSimple; null in the other styles.
    QPointer<QListView> SimpleList;

    bool Simple() const { return SimpleList != nullptr; }

    // Height of the edit strip of csSimple, frame included.
    int EditHeight() const
    {
        int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        int edit = lineEdit() ? lineEdit()->sizeHint().height() : fontMetrics().height();
        return std::min(height(), edit + 2 * frame);
    }

    void LayOutSimpleList()
    {
        if (SimpleList)
            SimpleList->setGeometry(0, EditHeight(), width(), std::max(0, height() - EditHeight()));
    }

    // Lays out the edit and the list again after a change of style.
    void RelayOut()
    {
        QResizeEvent event(size(), size());
        QComboBox::resizeEvent(&event);
        LayOutSimpleList();
        update();
    }

    void showPopup() override
    {
        if (Simple())
            return;
        if (Combo)
            Combo->Private()->Bridge->Dispatch([this](TControl&) { Combo->DropDown(); });
        if (Combo)
            QComboBox::showPopup();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QComboBox::showEvent(event);
        if (Combo)
            Combo->Private()->Bridge->Dispatch([this](TControl&) { Combo->EnsureWnd(); });
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QComboBox::resizeEvent(event);
        LayOutSimpleList();
    }

    void paintEvent(QPaintEvent* event) override
    {
        if (Simple()) {
            // The edit strip's frame only: the list paints itself below it.
            QStylePainter painter(this);
            QStyleOptionFrame frame;
            frame.initFrom(this);
            frame.rect = QRect(0, 0, width(), EditHeight());
            frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
            painter.drawPrimitive(QStyle::PE_PanelLineEdit, frame);
            return;
        }
        if (!Combo || isEditable() || !(Combo->Style() == csOwnerDrawFixed || Combo->Style() == csOwnerDrawVariable)) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (currentIndex() < 0)
            return;
        QRect edit = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        TOwnerDrawState state{odComboBoxEdit};
        if (hasFocus())
            state.Include(odSelected).Include(odFocused);
        TCustomComboBox* combo = Combo;
        combo->Private()->Bridge->Dispatch(
            [&](TControl&) { PaintItem(*combo, &painter, currentIndex(), FromQRect(edit), state); });
    }
};

template <>
struct TQtSide<TCustomComboBox> {
    using Widget = QtComboBox;
};

namespace {

// The style of every combo box. It places the edit of a csSimple combo box in the strip at its
// top and gives it no arrow; Qt asks the style wherever it lays out or hit-tests the combo
// box, so this holds throughout.
class TComboStyle : public QProxyStyle {
public:
    // The list drops down below the box, or above it where there is no room, with at most
    // DropDownCount entries. Some styles open it over the box instead, lined up on the chosen
    // entry and up to the screen's height: a long list then starts past the screen's top.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        auto combo = dynamic_cast<const QtComboBox*>(widget);
        if (control != CC_ComboBox || !combo || !combo->Simple())
            return QProxyStyle::subControlRect(control, option, sub, widget);
        int frame = pixelMetric(PM_DefaultFrameWidth, nullptr, widget);
        QRect strip(0, 0, combo->width(), combo->EditHeight());
        switch (sub) {
        case SC_ComboBoxEditField:
            return strip.adjusted(frame, frame, -frame, -frame);
        case SC_ComboBoxFrame:
            return strip;
        default:
            return {};
        }
    }
};

// One style for all combo boxes, made with the first of them and freed with the application.
QStyle* ComboStyle()
{
    static QPointer<TComboStyle> style;
    if (!style) {
        style = new TComboStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace

// Declared for descendants to publish: a combo box with a forced style publishes all but Style.
OI_PUBLISH(TCustomComboBox, cls)
{
    cls.Protected()
       .Property("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle, csDropDown)
       .Property("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount, 8)
       .Property("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
       .Property("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex, -1)
       .Property("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems)
       .Property("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength, 0)
       .Property("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted, false)
       .Property("Text", &TCustomComboBox::Text, &TCustomComboBox::SetText)
       .Event("OnChange", &TCustomComboBox::OnChange)
       .Event("OnDrawItem", &TCustomComboBox::OnDrawItem)
       .Event("OnDropDown", &TCustomComboBox::OnDropDown)
       .Event("OnMeasureItem", &TCustomComboBox::OnMeasureItem);
}

// Style first: it decides how the entries that follow are shown.
OI_PUBLISH(TComboBox, cls)
{
    cls.Publish({"Style", "Color", "Ctl3D", "DragCursor", "DragMode", "DropDownCount", "Enabled", "Font", "ItemHeight",
                 "Items", "MaxLength", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu",
                 "ShowHint", "Sorted", "TabOrder", "TabStop", "Text", "Visible"})
       .Publish({"OnChange", "OnClick", "OnDblClick", "OnDrawItem", "OnDropDown", "OnEnter", "OnExit", "OnKeyDown",
                 "OnKeyPress", "OnKeyUp", "OnMeasureItem"});
}

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner, MakePrivate<TCustomComboBox>()), FItems(std::make_unique<TStringList>()),
      FCanvas(std::make_unique<TCanvas>())
{
    auto combo = QtWidgetOf(this);
    combo->Combo = this;
    combo->setStyle(ComboStyle());
    combo->setMaxVisibleItems(FDropDownCount);
    combo->setItemDelegate(new TOwnerDrawDelegate(
        this, [this](QPainter* painter, int32_t index, const TRect& rect, TOwnerDrawState state) { PaintItem(*this, painter, index, rect, state); },
        [this](int32_t index) {
            int32_t height = FItemHeight;
            if (FStyle == csOwnerDrawVariable)
                MeasureItem(index, height);
            return height;
        },
        [this] { return OwnerDrawn(); }, combo));
    combo->setModel(new TStringsModel(*FItems, combo));
    combo->setInsertPolicy(QComboBox::NoInsert);
    FItems->OnChange = TNotifyEvent(this, &TCustomComboBox::ItemsChanged);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 145, 21);
    ApplyStyle();
    auto* bridge = FPrivate->Bridge;
    QObject::connect(combo, &QComboBox::activated, bridge,
                     [bridge](int) { bridge->Dispatch([](TControl& c) { static_cast<TCustomComboBox&>(c).UserSelected(); }); });
    QObject::connect(combo, &QComboBox::currentIndexChanged, bridge, [bridge](int) {
        bridge->Dispatch([](TControl& c) {
            auto& self = static_cast<TCustomComboBox&>(c);
            self.ShowSelectionInSimpleList();
            if (!self.FSyncing)
                self.RememberSelection();
        });
    });
}

TCustomComboBox::~TCustomComboBox()
{
    // The widget's list may still paint while it goes: it must not reach this object.
    if (auto combo = QtWidgetOf(this)) {
        combo->Combo = nullptr;
        static_cast<TStringsModel*>(combo->model())->Detach();
    }
}

void TCustomComboBox::SetStyle(TComboBoxStyle style)
{
    if (style == FStyle)
        return;
    FStyle = style;
    ApplyStyle();
    if (FWndCreated)
        CreateWnd();
}

void TCustomComboBox::ApplyStyle()
{
    auto combo = QtWidgetOf(this);
    FSyncing = true;
    bool editable = FStyle == csDropDown || FStyle == csSimple;
    bool wasEditable = combo->isEditable();
    int index = combo->currentIndex();
    combo->setEditable(editable);
    if (editable && !wasEditable) {
        combo->lineEdit()->setMaxLength(FMaxLength == 0 ? std::numeric_limits<int>::max() : FMaxLength);
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, FPrivate->Bridge, [bridge = FPrivate->Bridge] {
            bridge->Dispatch([](TControl& c) { static_cast<TCustomComboBox&>(c).UserSelected(); });
        });
    }
    ApplySimpleList();
    combo->setCurrentIndex(index);
    ShowSelectionInSimpleList();
    FSyncing = false;
    combo->view()->doItemsLayout();
    combo->update();
}

void TCustomComboBox::ApplySimpleList()
{
    auto combo = QtWidgetOf(this);
    if ((FStyle == csSimple) == combo->Simple())
        return;
    if (FStyle != csSimple) {
        // The list may be delivering the click that led here.
        combo->SimpleList->hide();
        combo->SimpleList->deleteLater();
        combo->SimpleList = nullptr;
    } else {
        combo->hidePopup();
        auto list = new QListView(combo);
        list->setModel(combo->model());
        list->setFocusPolicy(Qt::NoFocus);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        combo->SimpleList = list;
        QObject::connect(list, &QListView::clicked, FPrivate->Bridge, [bridge = FPrivate->Bridge](const QModelIndex& item) {
            bridge->Dispatch([row = item.row()](TControl& c) { static_cast<TCustomComboBox&>(c).SimpleListClicked(row); });
        });
        list->show();
    }
    combo->RelayOut();
}

void TCustomComboBox::SimpleListClicked(int32_t row)
{
    auto combo = QtWidgetOf(this);
    combo->setCurrentIndex(row);
    // The text may have been edited since the entry was chosen: choosing it again restores it.
    combo->setEditText(combo->itemText(row));
    UserSelected();
}

void TCustomComboBox::ShowSelectionInSimpleList()
{
    auto combo = QtWidgetOf(this);
    if (QListView* list = combo->SimpleList) {
        int index = combo->currentIndex();
        if (index < 0)
            list->selectionModel()->clear();
        else
            list->setCurrentIndex(list->model()->index(index, 0));
    }
}

void TCustomComboBox::EnsureWnd()
{
    if (FWndCreated)
        return;
    FWndCreated = true;
    CreateWnd();
}

void TCustomComboBox::CreateWnd() {}

TStrings* TCustomComboBox::Items() const { return FItems.get(); }

void TCustomComboBox::SetItems(TStrings* items) { FItems->Assign(items); }

void TCustomComboBox::ItemsChanged(TObject*)
{
    auto combo = QtWidgetOf(this);
    FSyncing = true;
    QString editText = combo->isEditable() ? combo->currentText() : QString();
    int index = combo->currentIndex();
    static_cast<TStringsModel*>(combo->model())->Reset();
    combo->setCurrentIndex(SelectedEntryAfterChange(index));
    if (combo->isEditable())
        combo->setEditText(editText);
    FSyncing = false;
    RememberSelection();
    ShowSelectionInSimpleList();
}

void TCustomComboBox::RememberSelection()
{
    int32_t index = ItemIndex();
    const bool selected = index >= 0 && index < FItems->Count();
    FSelectedText = selected ? FItems->Strings(index) : std::string();
    FSelectedObject = selected ? FItems->Objects(index) : nullptr;
}

int32_t TCustomComboBox::SelectedEntryAfterChange(int32_t index) const
{
    if (index < 0)
        return -1;
    // The selection follows its entry, which entries added or removed before it may have
    // moved; among equal entries the nearest to where it stood is taken.
    auto same = [this](int32_t i) { return FItems->Strings(i) == FSelectedText && FItems->Objects(i) == FSelectedObject; };
    const int32_t count = FItems->Count();
    for (int32_t distance = 0; distance <= index + count; ++distance) {
        if (index - distance >= 0 && index - distance < count && same(index - distance))
            return index - distance;
        if (distance > 0 && index + distance < count && same(index + distance))
            return index + distance;
    }
    return -1;
}

int32_t TCustomComboBox::ItemIndex() const { return QtWidgetOf(this)->currentIndex(); }

void TCustomComboBox::SetItemIndex(int32_t index)
{
    auto combo = QtWidgetOf(this);
    FSyncing = true;
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    FSyncing = false;
    RememberSelection();
}

std::string TCustomComboBox::Text() const { return FromQString(QtWidgetOf(this)->currentText()); }
std::u16string TCustomComboBox::WideText() const { return FromQStringWide(QtWidgetOf(this)->currentText()); }

void TCustomComboBox::SetText(const std::string& text)
{
    auto combo = QtWidgetOf(this);
    FSyncing = true;
    if (combo->isEditable()) {
        combo->setEditText(ToQString(text));
    } else {
        int index = FItems->IndexOf(text);
        combo->setCurrentIndex(index);
    }
    FSyncing = false;
    RememberSelection();
}

bool TCustomComboBox::Sorted() const { return FItems->Sorted(); }
void TCustomComboBox::SetSorted(bool sorted) { FItems->SetSorted(sorted); }

void TCustomComboBox::SetItemHeight(int32_t height)
{
    FItemHeight = std::max(height, 1);
    QtWidgetOf(this)->view()->doItemsLayout();
}

void TCustomComboBox::SetDropDownCount(int32_t count)
{
    FDropDownCount = std::max(count, 1);
    QtWidgetOf(this)->setMaxVisibleItems(FDropDownCount);
}

void TCustomComboBox::SetMaxLength(int32_t length)
{
    FMaxLength = std::max(length, 0);
    if (QLineEdit* edit = QtWidgetOf(this)->lineEdit())
        edit->setMaxLength(FMaxLength == 0 ? std::numeric_limits<int>::max() : FMaxLength);
}

bool TCustomComboBox::DroppedDown() const { return QtWidgetOf(this)->view()->isVisible(); }

void TCustomComboBox::SetDroppedDown(bool value)
{
    auto combo = QtWidgetOf(this);
    value ? combo->showPopup() : combo->hidePopup();
}

void TCustomComboBox::UserSelected()
{
    if (FSyncing)
        return;
    // OnClick may free the control: OnChange then runs only when it is still there.
    TEventBridge* bridge = FPrivate->Bridge;
    Click();
    bridge->Dispatch([](TControl& c) { static_cast<TCustomComboBox&>(c).Change(); });
}

void TCustomComboBox::Change() { OnChange(this); }
void TCustomComboBox::DropDown() { OnDropDown(this); }

void TCustomComboBox::MeasureItem(int32_t index, int32_t& height) { OnMeasureItem(this, index, height); }

void TCustomComboBox::DrawItem(int32_t index, const TRect& rect, TOwnerDrawState state)
{
    DrawItemText(*FCanvas, OnDrawItem, this, index, rect, state, FItems->Strings(index));
}

} // namespace oi
