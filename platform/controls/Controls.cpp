// Controls and windowed controls. Sections: control: publishing, life and parent; place and size;
// showing, stacking and text; colour, font, storage rules, cursor and hint; form, popup menu and
// events; windowed control: publishing, life and children; tab order and focus; alignment and
// scrolling; loading and changes passed to children.
#include "platform/controls/Controls.h"

#include "platform/controls/menus/Menus.h"
#include "platform/controls/qt/QtControls.h"
#include "platform/typinfo/Publish.h"

#include <QApplication>
#include <QCursor>
#include <QPalette>

#include <algorithm>

namespace oi {

// ---- Control: publishing, life and parent -------------------------------------------------------

// Every control publishes its place, cursor and hint; the rest is declared here once and
// published by each control that offers it.
OI_PUBLISH(TControl, cls)
{
    cls.Property("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
       .Property("Height", &TControl::Height, &TControl::SetHeight)
       .Property("Hint", &TControl::Hint, &TControl::SetHint)
       .Property("Left", &TControl::Left, &TControl::SetLeft)
       .Property("Top", &TControl::Top, &TControl::SetTop)
       .Property("Width", &TControl::Width, &TControl::SetWidth)
       .Protected()
       .Property("Align", &TControl::Align, &TControl::SetAlign, alNone)
       // Read from form files that give the inside size; Width and Height are what is written.
       .Property("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight).Stored(false)
       .Property("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth).Stored(false)
       .Property("Color", &TControl::Color, &TControl::SetColor).Stored(&TControl::ColorStored)
       .Property("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag)
       .Property("DragMode", &TControl::DragMode, &TControl::SetDragMode, dmManual)
       .Property("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
       .Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::FontStored)
       .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
       .Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
       .Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
       .Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
       .Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TControl::ShowHintStored)
       .Property("Visible", &TControl::Visible, &TControl::SetVisible, true).Stored(&TControl::VisibleStored)
       .Event("OnClick", &TControl::OnClick)
       .Event("OnDblClick", &TControl::OnDblClick)
       .Event("OnMouseDown", &TControl::OnMouseDown)
       .Event("OnMouseMove", &TControl::OnMouseMove)
       .Event("OnMouseUp", &TControl::OnMouseUp)
       .Event("OnResize", &TControl::OnResize);
}

TControl::TControl(TComponent* owner) : TControl(owner, MakePrivate<TControl>()) {}

TControl::TControl(TComponent* owner, std::unique_ptr<TControlPrivate> widget)
    : TComponent(owner), FPrivate(std::move(widget)), FFont(std::make_unique<TFont>())
{
    FPrivate->Bridge = new TEventBridge(FPrivate->Widget, this);
    // Each control reports its own mouse events; Qt would also pass them to the parents.
    FPrivate->Widget->setAttribute(Qt::WA_NoMousePropagation);
    FFont->OnChange = TNotifyEvent(this, &TControl::FontChange);
    FWidth = FPrivate->Widget->width();
    FHeight = FPrivate->Widget->height();
}

TControl::~TControl()
{
    Destroying();
    if (TWinControl* form = FormWindow(); form && form != this)
        form->ControlDestroying(this);
    // The widget leaves its Qt parent as it is deleted. Taken out first, it would walk the
    // window's whole focus chain, once for each control of a form being freed.
    if (FParent) {
        // A parent freeing all its controls frees their widgets once they are all gone (see
        // FreeControls).
        QWidget* parentWidget = FParent->FPrivate->Widget;
        if (FParent->FFreeingControls && parentWidget && parentWidget->isAncestorOf(FPrivate->Widget))
            FPrivate->ReleaseWidget(*FParent->FPrivate);
        FParent->RemoveControl(this);
        FParent = nullptr;
    }
    FPrivate->DestroyWidget();
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* parent)
{
    if (auto winControl = dynamic_cast<TWinControl*>(parent))
        SetParent(winControl);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == FParent)
        return;
    if (parent == this)
        throw EComponentError("A control cannot be its own parent");
    // A window taken into a parent keeps the place it was last moved to.
    FLeft = Left();
    FTop = Top();
    if (FParent)
        FParent->RemoveControl(this);
    FParent = parent;
    FAlignOrder = -1;
    QWidget* widget = FPrivate->Widget;
    if (parent) {
        widget->setParent(parent->FPrivate->Widget);
        parent->InsertControl(this);
        ParentFontChanged();
        ParentColorChanged();
        ApplyBounds();
        widget->setVisible(FVisible);
        parent->AlignControls();
    } else if (!widget->isWindow()) {
        widget->hide();
        widget->setParent(nullptr);
    }
}

// ---- Control: place and size --------------------------------------------------------------------

// A window is read where it is: the window system moves it without telling each step (a
// frame found once shown shifts it without a move event).
int32_t TControl::Left() const
{
    const QWidget* widget = FPrivate->Widget;
    return widget && widget->isWindow() ? widget->x() : FLeft;
}

int32_t TControl::Top() const
{
    const QWidget* widget = FPrivate->Widget;
    return widget && widget->isWindow() ? widget->y() : FTop;
}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    FLeft = Left();
    FTop = Top();
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    bool resized = width != FWidth || height != FHeight;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    ApplyBounds();
    if (FParent && FAlign != alNone)
        FParent->AlignControls();
    if (resized && !ComponentState().Contains(csLoading))
        Resize();
}

void TControl::ApplyBounds()
{
    QWidget* widget = FPrivate->Widget;
    if (widget->isWindow()) {
        widget->move(FLeft, FTop);
        // A window of fixed size (a dialog's border) would clamp a plain resize to its old size.
        if (widget->minimumSize() == widget->maximumSize())
            widget->setFixedSize(FWidth, FHeight);
        else
            widget->resize(FWidth, FHeight);
    } else {
        TPoint shift = FParent && FAlign == alNone ? FParent->FScrollOrigin : TPoint{};
        TPoint offset = FParent ? FParent->ClientOffset() : TPoint{};
        widget->setGeometry(FLeft + offset.X - shift.X, FTop + offset.Y - shift.Y, FWidth, FHeight);
    }
}

void TControl::WidgetResized(int32_t width, int32_t height)
{
    if (width == FWidth && height == FHeight)
        return;
    FWidth = width;
    FHeight = height;
    Resize();
}

int32_t TControl::ClientWidth() const { return FPrivate->Widget->contentsRect().width() + (FWidth - FPrivate->Widget->width()); }
int32_t TControl::ClientHeight() const { return FPrivate->Widget->contentsRect().height() + (FHeight - FPrivate->Widget->height()); }
void TControl::SetClientWidth(int32_t value) { SetWidth(FWidth - ClientWidth() + value); }
void TControl::SetClientHeight(int32_t value) { SetHeight(FHeight - ClientHeight() + value); }

TPoint TControl::ClientToScreen(TPoint point) const
{
    const TPoint offset = ClientOffset();
    QPoint global = FPrivate->Widget->mapToGlobal(QPoint(point.X + offset.X, point.Y + offset.Y));
    return {global.x(), global.y()};
}

TPoint TControl::ScreenToClient(TPoint point) const
{
    const TPoint offset = ClientOffset();
    QPoint local = FPrivate->Widget->mapFromGlobal(QPoint(point.X, point.Y));
    return {local.x() - offset.X, local.y() - offset.Y};
}

void TControl::SetAlign(TAlign align)
{
    if (align == FAlign)
        return;
    FAlign = align;
    FAlignOrder = -1;
    if (FParent) {
        std::erase(FParent->FAligned, this);
        if (align != alNone)
            FParent->FAligned.push_back(this);
        ApplyBounds();
        FParent->AlignControls();
    }
}

// ---- Control: showing, stacking and text --------------------------------------------------------

void TControl::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    FVisible = visible;
    if (FParent || FPrivate->Widget->isWindow())
        FPrivate->Widget->setVisible(visible);
    if (FParent && FAlign != alNone)
        FParent->AlignControls();
}

bool TControl::Showing() const
{
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FVisible)
            return false;
    return true;
}

void TControl::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    FPrivate->Widget->setEnabled(enabled);
}

void TControl::BringToFront()
{
    RaiseWidget(FPrivate->Widget);
    if (FParent) {
        auto& list = FParent->FControls;
        std::stable_partition(list.begin(), list.end(), [this](TControl* c) { return c != this; });
    }
}

void TControl::SendToBack()
{
    FPrivate->Widget->lower();
    if (FParent) {
        auto& list = FParent->FControls;
        std::stable_partition(list.begin(), list.end(), [this](TControl* c) { return c == this; });
    }
}

void TControl::Repaint() { FPrivate->Widget->repaint(); }

void TControl::SetText(const std::string& text)
{
    FText = text;
    if (FPrivate->Widget->isWindow())
        FPrivate->Widget->setWindowTitle(ToQString(text));
}

// ---- Control: colour, font, storage rules, cursor and hint --------------------------------------

void TControl::SetColor(TColor color)
{
    if (color == FColor && !FParentColor)
        return;
    FColor = color;
    FParentColor = false;
    ColorChanged();
}

void TControl::SetParentColor(bool value)
{
    FParentColor = value;
    if (value)
        ParentColorChanged();
}

void TControl::ColorChanged()
{
    QWidget* widget = FPrivate->Widget;
    QPalette palette = widget->palette();
    QColor color = ToQColor(FColor, QGuiApplication::palette().color(QPalette::Window));
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(false);
    FPrivate->SetFillBackground(FColor != clNone);
}

void TControl::ParentColorChanged()
{
    if (FParentColor && FParent) {
        FColor = FParent->FColor;
        ColorChanged();
    }
}

void TControl::SetParentFont(bool value)
{
    FParentFont = value;
    if (value)
        ParentFontChanged();
}

void TControl::FontChange(TObject*)
{
    FParentFont = false;
    FontChanged();
}

void TControl::FontChanged()
{
    QWidget* widget = FPrivate->Widget;
    widget->setFont(ToQFont(*FFont));
    QPalette palette = widget->palette();
    QColor text = ToQColor(FFont->Color(), QGuiApplication::palette().color(QPalette::WindowText));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    widget->setPalette(palette);
}

void TControl::ParentFontChanged()
{
    if (FParentFont && FParent) {
        TNotifyEvent keep = FFont->OnChange;
        FFont->OnChange.Clear();
        FFont->Assign(FParent->FFont.get());
        FFont->OnChange = keep;
        FontChanged();
    }
}

bool TControl::ColorStored() const { return !FParentColor; }
bool TControl::FontStored() const { return !FParentFont; }
bool TControl::ShowHintStored() const { return !FParentShowHint; }
// A window's visibility belongs to the running program, not to its design.
bool TControl::VisibleStored() const { return FParent != nullptr || !FPrivate->Widget->isWindow(); }
bool TWinControl::TabOrderStored() const { return Parent() != nullptr; }

void TControl::SetCursor(TCursor cursor)
{
    FCursor = cursor;
    if (cursor == crDefault)
        FPrivate->Widget->unsetCursor();
    else
        FPrivate->Widget->setCursor(ToQtCursorShape(cursor));
}

void TControl::SetHint(const std::string& hint)
{
    FHint = hint;
    FPrivate->Widget->setToolTip(FShowHint ? ToQString(hint) : QString());
}

void TControl::SetShowHint(bool value)
{
    FShowHint = value;
    FParentShowHint = false;
    SetHint(FHint);
}

void TControl::SetParentShowHint(bool value)
{
    FParentShowHint = value;
    if (value && FParent) {
        FShowHint = FParent->FShowHint;
        SetHint(FHint);
    }
}

// ---- Control: form, popup menu and events -------------------------------------------------------

TWinControl* TControl::FormWindow() const
{
    const TControl* c = this;
    while (c->FParent)
        c = c->FParent;
    auto window = dynamic_cast<TWinControl*>(const_cast<TControl*>(c));
    return window && window->AsForm() ? window : nullptr;
}

TCustomForm* TControl::GetParentForm() const
{
    TWinControl* window = FormWindow();
    return window ? window->AsForm() : nullptr;
}

void TControl::SetPopupMenu(TPopupMenu* menu)
{
    if (FPopupMenu)
        FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = menu;
    if (menu)
        menu->FreeNotification(this);
}

TPopupMenu* TControl::ContextMenu() const
{
    for (const TControl* c = this; c; c = c->FParent)
        if (c->FPopupMenu)
            return c->FPopupMenu;
    return nullptr;
}

void TControl::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FPopupMenu)
        FPopupMenu = nullptr;
}

void TControl::Click() { OnClick(this); }
bool TControl::PressAsDialogButton(uint16_t, bool) { return false; }
void TControl::DblClick() { OnDblClick(this); }
void TControl::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) { OnMouseDown(this, button, shift, x, y); }
void TControl::MouseMove(TShiftState shift, int32_t x, int32_t y) { OnMouseMove(this, shift, x, y); }
void TControl::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) { OnMouseUp(this, button, shift, x, y); }
void TControl::Resize() { OnResize(this); }

// ---- Windowed control: publishing, life and children --------------------------------------------

OI_PUBLISH(TWinControl, cls)
{
    cls.Protected()
       .Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D, true)
       .Property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D, true)
       .Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Stored(&TWinControl::TabOrderStored)
       .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
       .Event("OnEnter", &TWinControl::OnEnter)
       .Event("OnExit", &TWinControl::OnExit)
       .Event("OnKeyDown", &TWinControl::OnKeyDown)
       .Event("OnKeyPress", &TWinControl::OnKeyPress)
       .Event("OnKeyUp", &TWinControl::OnKeyUp);
}

TWinControl::TWinControl(TComponent* owner) : TWinControl(owner, MakePrivate<TWinControl>()) {}

TWinControl::TWinControl(TComponent* owner, std::unique_ptr<TControlPrivate> widget) : TControl(owner, std::move(widget))
{
    FPrivate->Widget->setFocusPolicy(Qt::NoFocus);
}

namespace {

// Takes `control` out of `list`; the last one goes at once, as a parent being freed frees its
// controls last first.
template <class T>
bool TakeOut(std::vector<T*>& list, const TControl* control)
{
    auto is = [control](const T* item) { return static_cast<const TControl*>(item) == control; };
    if (!list.empty() && is(list.back())) {
        list.pop_back();
        return true;
    }
    return std::erase_if(list, is) > 0;
}

} // namespace

TWinControl::~TWinControl()
{
    Destroying();
    FreeControls();
    // Leaves the parent's tab order while it is still a TWinControl: ~TControl, which takes it
    // out of the parent's other lists, looks for windowed controls only in that order.
    if (FParent && TakeOut(FParent->FTabList, this) && !FParent->ComponentState().Contains(csDestroying))
        FParent->UpdateTabOrder();
}

// The controls go last first, but their widgets first to last: Qt finds a widget in its
// parent's list of children by searching it from the front. No area of the widget, which goes
// next, is marked for painting on the way.
void TWinControl::FreeControls()
{
    FFreeingControls = true;
    QWidget* widget = FPrivate->Widget;
    if (widget)
        widget->setUpdatesEnabled(false);
    while (!FControls.empty())
        delete FControls.back();
    auto& widgets = FPrivate->ChildWidgets;
    // While one of them is delivering an event, they all go with this control's widget, later.
    if (!TEventBridge::AnyBusy())
        for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
            delete it->data();
    widgets.clear();
}

TControl* TWinControl::Controls(int index) const
{
    if (index < 0 || index >= ControlCount())
        throw EListError(FormatMessage("Control index out of bounds (%s)", {std::to_string(index)}));
    return FControls[static_cast<size_t>(index)];
}

void TWinControl::GetChildren(TGetChildProc proc, TComponent* root) const
{
    for (TControl* control : FControls)
        if (control->Owner() == root)
            proc(control);
}

namespace {

// Whether Qt's focus chain, followed from the first of `list`, meets them all in this order.
// Qt's setTabOrder walks the window's whole chain: setting an order the chain already has
// would make a window of many controls quadratic.
bool ChainFollows(const std::vector<TWinControl*>& list, size_t first)
{
    QWidget* start = list[first]->Private()->Widget;
    size_t next = first + 1;
    for (QWidget* w = start->nextInFocusChain(); next < list.size() && w && w != start; w = w->nextInFocusChain())
        if (w == list[next]->Private()->Widget)
            ++next;
    return next == list.size();
}

} // namespace

void TWinControl::InsertControl(TControl* control)
{
    FControls.push_back(control);
    if (control->FAlign != alNone)
        FAligned.push_back(control);
    if (auto win = dynamic_cast<TWinControl*>(control)) {
        FTabList.push_back(win);
        // The chain already follows the list: the newcomer only goes after the last one.
        // Reading a form file chains all once it is loaded.
        if (FTabList.size() > 1 && !ComponentState().Contains(csLoading) && !ChainFollows(FTabList, FTabList.size() - 2))
            QWidget::setTabOrder(FTabList[FTabList.size() - 2]->FPrivate->Widget, win->FPrivate->Widget);
    }
}

void TWinControl::RemoveControl(TControl* control)
{
    TakeOut(FControls, control);
    // Only aligned and windowed controls are in these lists: looking through them for the
    // others would make freeing a parent quadratic in its number of controls.
    if (control->FAlign != alNone)
        TakeOut(FAligned, control);
    const bool tabbed = dynamic_cast<TWinControl*>(control) && TakeOut(FTabList, control);
    // A parent being freed loses all its controls: ordering and aligning what is left of
    // them would make its end quadratic in their number.
    if (ComponentState().Contains(csDestroying))
        return;
    if (tabbed)
        UpdateTabOrder();
    AlignControls();
}

// ---- Windowed control: tab order and focus ------------------------------------------------------

int32_t TWinControl::TabOrder() const
{
    if (!FParent)
        return -1;
    const auto& list = FParent->FTabList;
    return static_cast<int32_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int32_t order)
{
    if (!FParent)
        return;
    auto& list = FParent->FTabList;
    // Looked for from the end, where a control just read from a form file is: reading a form
    // stays linear in its number of controls.
    if (auto it = std::find(list.rbegin(), list.rend(), this); it != list.rend())
        list.erase(std::next(it).base());
    size_t at = order < 0 ? list.size() : std::min(static_cast<size_t>(order), list.size());
    list.insert(list.begin() + static_cast<ptrdiff_t>(at), this);
    if (!FParent->ComponentState().Contains(csLoading))
        FParent->UpdateTabOrder();
}

// Qt's tab chain follows the platform's tab order, within each parent.
void TWinControl::UpdateTabOrder()
{
    if (FTabList.size() < 2 || ChainFollows(FTabList, 0))
        return;
    QWidget* previous = nullptr;
    for (TWinControl* control : FTabList) {
        QWidget* widget = control->FPrivate->Widget;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void TWinControl::SetTabStop(bool value)
{
    FTabStop = value;
    QWidget* widget = FPrivate->Widget;
    if (widget->focusPolicy() != Qt::NoFocus || value)
        widget->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TWinControl::Focused() const
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == FPrivate->Widget || focus->focusProxy() == FPrivate->Widget ||
                     FPrivate->Widget->focusProxy() == focus);
}

bool TWinControl::CanFocus() const
{
    TWinControl* form = FormWindow();
    return Showing() && FPrivate->Widget->isEnabled() && form && form->Visible() &&
           FPrivate->Widget->focusPolicy() != Qt::NoFocus;
}

void TWinControl::SetFocus()
{
    if (!CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    if (TWinControl* form = FormWindow())
        form->FocusControl(this);
}

void TWinControl::FocusControl(TWinControl*) {}
void TWinControl::ControlDestroying(TControl*) {}

// ---- Windowed control: alignment and scrolling --------------------------------------------------

void TWinControl::AlignControls()
{
    if (FAligning || ComponentState().Contains(csLoading))
        return;
    FAligning = true;
    // In client coordinates: the part of the widget before the client area is not the children's.
    const QRect contents = FPrivate->Widget->contentsRect();
    const TPoint offset = ClientOffset();
    const int32_t left = contents.left() - offset.X, top = contents.top() - offset.Y;
    TRect rest = Rect(left, top, left + ClientWidth(), top + ClientHeight());
    // Each aligned control keeps its place in the stack once it has one, hidden or not, so a
    // control shown again or growing past its neighbour returns to the same slot. Controls
    // without a place yet (just loaded or just aligned) get one from their current positions,
    // inside those already placed; this keeps a form file's design. Only the aligned children
    // are looked at, unless a fresh one is among them: then the children's order decides
    // between equal positions.
    const bool anyFresh = std::any_of(FAligned.begin(), FAligned.end(), [](TControl* c) { return c->FAlignOrder < 0; });
    const std::vector<TControl*>& children = anyFresh ? FControls : FAligned;
    auto aligned = [&children](TAlign align) {
        std::vector<TControl*> all, fresh;
        int64_t next = 0;
        for (TControl* c : children)
            if (c->FAlign == align) {
                all.push_back(c);
                if (c->FAlignOrder < 0)
                    fresh.push_back(c);
                else
                    next = std::max(next, c->FAlignOrder + 1);
            }
        std::stable_sort(fresh.begin(), fresh.end(), [align](TControl* a, TControl* b) {
            switch (align) {
            case alTop: return a->FTop < b->FTop;
            case alBottom: return a->FTop + a->FHeight > b->FTop + b->FHeight;
            case alLeft: return a->FLeft < b->FLeft;
            case alRight: return a->FLeft + a->FWidth > b->FLeft + b->FWidth;
            default: return false;
            }
        });
        for (TControl* c : fresh)
            c->FAlignOrder = next++;
        std::vector<TControl*> list;
        for (TControl* c : all)
            if (c->FVisible)
                list.push_back(c);
        std::stable_sort(list.begin(), list.end(), [](TControl* a, TControl* b) { return a->FAlignOrder < b->FAlignOrder; });
        return list;
    };
    auto place = [](TControl* c, int32_t left, int32_t top, int32_t width, int32_t height) {
        bool resized = width != c->FWidth || height != c->FHeight;
        c->FLeft = left;
        c->FTop = top;
        c->FWidth = std::max(width, 0);
        c->FHeight = std::max(height, 0);
        c->ApplyBounds();
        if (resized)
            c->Resize();
    };
    for (TControl* c : aligned(alTop)) {
        place(c, rest.Left, rest.Top, rest.Width(), c->FHeight);
        rest.Top += c->FHeight;
    }
    for (TControl* c : aligned(alBottom)) {
        place(c, rest.Left, rest.Bottom - c->FHeight, rest.Width(), c->FHeight);
        rest.Bottom -= c->FHeight;
    }
    for (TControl* c : aligned(alLeft)) {
        place(c, rest.Left, rest.Top, c->FWidth, rest.Height());
        rest.Left += c->FWidth;
    }
    for (TControl* c : aligned(alRight)) {
        place(c, rest.Right - c->FWidth, rest.Top, c->FWidth, rest.Height());
        rest.Right -= c->FWidth;
    }
    for (TControl* c : aligned(alClient))
        place(c, rest.Left, rest.Top, rest.Width(), rest.Height());
    FAligning = false;
}

void TWinControl::ScrollChildrenTo(TPoint origin)
{
    if (origin == FScrollOrigin)
        return;
    FScrollOrigin = origin;
    for (TControl* c : FControls)
        if (c->FAlign == alNone)
            c->ApplyBounds();
}

void TWinControl::ApplyChildBounds()
{
    for (TControl* c : FControls)
        c->ApplyBounds();
}

// ---- Windowed control: loading and changes passed to children -----------------------------------

void TWinControl::Loaded()
{
    TControl::Loaded();
    UpdateTabOrder();
    AlignControls();
}

void TWinControl::Resize()
{
    AlignControls();
    TControl::Resize();
}

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    for (TControl* c : FControls)
        c->ParentFontChanged();
}

void TWinControl::ColorChanged()
{
    TControl::ColorChanged();
    for (TControl* c : FControls)
        c->ParentColorChanged();
}

void TWinControl::DoEnter() { OnEnter(this); }
void TWinControl::DoExit() { OnExit(this); }
void TWinControl::KeyDown(uint16_t& key, TShiftState shift) { OnKeyDown(this, key, shift); }
void TWinControl::KeyUp(uint16_t& key, TShiftState shift) { OnKeyUp(this, key, shift); }
void TWinControl::KeyPress(char& key) { OnKeyPress(this, key); }

} // namespace oi
