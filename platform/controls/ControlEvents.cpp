/*
 * Turns Qt events on a control's widget into calls on the control, and manages the end of that
 * widget's life. A bridge object, owned by the widget, filters its events, translates keys,
 * buttons and positions, and calls the control through one gate that catches exceptions and counts
 * nested deliveries. Handlers may free the control they are called on, so the code tests its
 * control pointer again after a delivery, and a widget destroyed during one is deleted later. From
 * the filter, true stops the event and false lets the widget handle it.
 */
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/controls/menus/Menus.h"
#include "platform/controls/qt/QtControls.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <iostream>

namespace oi {

// Exceptions from handlers must not unwind through Qt's event code, so they end here.
// HandleException takes the platform's own Exception, so other kinds are wrapped in one first.
void Guarded(TObject* sender, const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& error) {
        if (Application)
            Application->HandleException(sender, error);
        else
            std::cerr << error.Message() << '\n';
    } catch (const std::exception& error) {
        if (Application)
            Application->HandleException(sender, Exception(error.what()));
        else
            std::cerr << error.what() << '\n';
    } catch (...) {
        if (Application)
            Application->HandleException(sender, Exception("Unknown exception"));
    }
}

TControlPrivate::TControlPrivate(QWidget* widget) : Widget(widget) {}

// Does nothing when the widget was already destroyed or handed to an heir, since Widget is null by
// then.
TControlPrivate::~TControlPrivate() { DestroyWidget(); }

void TControlPrivate::DestroyWidget()
{
    if (!Widget)
        return;
    // Widget is cleared before anything else happens, so a nested call made while the widget goes
    // finds null and returns.
    QWidget* widget = Widget;
    Widget = nullptr;
    if (Bridge)
        Bridge->Forget();
    // While any event is being delivered, its widget (or the window around it) may be this
    // one: it goes once Qt is back in its event loop.
    if (TEventBridge::AnyBusy()) {
        // Detached from its parent, the widget is not deleted along with that parent in the middle
        // of the event. The bridge is its child and so lives as long, which lets a running
        // Dispatch still touch its counters.
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
    } else {
        delete widget;
    }
}

// Used when a parent frees all its controls: the heir deletes the collected widgets together in
// FreeControls. With Widget null, the DestroyWidget call that follows in ~TControl has nothing
// left to do.
void TControlPrivate::ReleaseWidget(TControlPrivate& heir)
{
    if (!Widget)
        return;
    if (Bridge)
        Bridge->Forget();
    heir.ChildWidgets.emplace_back(Widget);
    Widget = nullptr;
}

// Only records the choice and asks for a repaint; the filling itself happens in eventFilter when
// the paint event arrives.
void TControlPrivate::SetFillBackground(bool fill)
{
    if (fill == FillBackground)
        return;
    FillBackground = fill;
    if (Widget)
        Widget->update();
}

// Counts running deliveries over all bridges, because a handler of one control may destroy the
// widget of another.
int TEventBridge::GlobalDepth = 0;

TEventBridge::TEventBridge(QWidget* widget, TControl* control) : QObject(widget), FControl(control)
{
    widget->installEventFilter(this);
}

// Runs the action on the control unless the control or its form is being destroyed. A skipped
// action leaves the caller's captured variables as they were, so they need a sensible starting
// value. Callers that use FControl afterwards must test it again.
void TEventBridge::Dispatch(const std::function<void(TControl&)>& action)
{
    if (!FControl || FControl->ComponentState().Contains(csDestroying))
        return;
    // A form being freed moves the focus among its dying controls: nobody is told.
    if (TCustomForm* form = FControl->GetParentForm(); form && form->ComponentState().Contains(csDestroying))
        return;
    // Deliveries nest: a key handler that moves the focus takes GlobalDepth from 1 to 2 and back.
    // Guarded catches what the action throws, so both counters come down again.
    ++FDepth;
    ++GlobalDepth;
    Guarded(FControl, [&] { action(*FControl); });
    --GlobalDepth;
    --FDepth;
}

void RaiseWidget(QWidget* widget)
{
    if (widget->isWindow()) {
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
            return;
    }
    widget->raise();
}

// Returns 0 for a key without a counterpart, which callers treat as no key to report.
uint16_t ToVirtualKey(int qtKey)
{
    // Qt's codes for letters and digits are the upper-case ASCII values, the same as the virtual
    // keys: Key_A is 0x41 in both.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<uint16_t>(qtKey);
    // Both ranges are contiguous, so the distance from F1 carries over: F5 is 4 past Key_F1 and
    // becomes VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<uint16_t>(VK_F1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own. It becomes plain VK_TAB here, and the Shift shows
    // in the shift state.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Menu: return VK_APPS;
    default: return 0;
    }
}

// Key events pass NoButton and so report modifiers alone. ssDouble is not set here; Mouse adds it
// for a double click.
TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift.Include(ssShift);
    if (modifiers & Qt::AltModifier)
        shift.Include(ssAlt);
    if (modifiers & Qt::ControlModifier)
        shift.Include(ssCtrl);
    if (buttons & Qt::LeftButton)
        shift.Include(ssLeft);
    if (buttons & Qt::RightButton)
        shift.Include(ssRight);
    if (buttons & Qt::MiddleButton)
        shift.Include(ssMiddle);
    return shift;
}

namespace {

// The character a key press types, as OnKeyPress sees it; 0 when it types none.
char KeyChar(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return '\r';
    case Qt::Key_Backspace: return '\b';
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return '\t';
    default: break;
    }
    QString text = event->text();
    // Only a single character that fits in one byte is reported: é (U+00E9) gives 0xE9, while €
    // (U+20AC) gives 0 and raises no OnKeyPress.
    if (text.size() != 1 || text[0].unicode() > 255)
        return 0;
    return static_cast<char>(text[0].unicode());
}

// Returns false and leaves button untouched for other buttons, such as the side ones, so no event
// is raised for them.
bool MouseButtonOf(Qt::MouseButton qtButton, TMouseButton& button)
{
    switch (qtButton) {
    case Qt::LeftButton: button = mbLeft; return true;
    case Qt::RightButton: button = mbRight; return true;
    case Qt::MiddleButton: button = mbMiddle; return true;
    default: return false;
    }
}

// Null when the form itself has the key, otherwise a form with key preview would be told twice of
// the same key.
TWinControl* KeyPreviewForm(TControl& control)
{
    TCustomForm* form = control.GetParentForm();
    return form && form != &control && form->KeyPreview() ? form : nullptr;
}

} // namespace

// Reports a key in two steps, KeyDown with the virtual key and then KeyPress with the character,
// each to a previewing form first. Handlers get the value by reference and set it to 0 to swallow
// the key.
bool TEventBridge::KeyPress(QKeyEvent* event)
{
    bool eaten = false;
    char typed = KeyChar(event);
    char key = typed;
    Dispatch([&](TControl& control) {
        auto win = dynamic_cast<TWinControl*>(&control);
        if (!win)
            return;
        uint16_t vk = ToVirtualKey(event->key());
        TShiftState shift = ToShiftState(event->modifiers(), Qt::NoButton);
        if (vk) {
            if (TWinControl* form = KeyPreviewForm(control))
                form->KeyDown(vk, shift);
            // Tested again because the form may just have cleared it; the control is then not
            // told.
            if (vk)
                win->KeyDown(vk, shift);
            // A key swallowed in KeyDown produces no KeyPress either.
            if (vk == 0) {
                eaten = true;
                return;
            }
        }
        if (key) {
            if (TWinControl* form = KeyPreviewForm(control))
                form->KeyPress(key);
            if (key)
                win->KeyPress(key);
            if (key == 0)
                eaten = true;
        }
    });
    if (eaten || !FControl)
        return true;
    // If a handler turns 'a' into 'A', the widget is sent a new event carrying "A" and the
    // original stops here. The cast to unsigned char keeps characters above 127 from turning
    // negative where char is signed.
    if (key != typed) {
        // A handler replaced the character: the widget gets the new one instead.
        QKeyEvent replaced(QEvent::KeyPress, 0, event->modifiers(), QString(QChar(static_cast<unsigned char>(key))));
        // sendEvent passes through this same filter, and the flag makes it let the replacement by
        // without calling the handlers again.
        FReplaying = true;
        QCoreApplication::sendEvent(parent(), &replaced);
        FReplaying = false;
        return true;
    }
    return false;
}

// Climbs from the window's focus widget to the first one that has a bridge: that control owns the
// key. An inner editor without a bridge thus counts as part of the control around it. With no
// focus widget, or no bridge on the way, the answer is true.
bool TEventBridge::OwnsFocus() const
{
    QWidget* focus = static_cast<QWidget*>(parent())->window()->focusWidget();
    if (!focus)
        return true;
    for (QWidget* w = focus; w; w = w->parentWidget())
        for (QObject* child : w->children())
            if (auto bridge = dynamic_cast<TEventBridge*>(child))
                return bridge == this;
    return true;
}

// Takes a screen position. The menu may come from a parent, as ContextMenu searches upwards, but
// the popup component is the control that was clicked.
void TEventBridge::OpenPopupMenu(const QPoint& at)
{
    Dispatch([&](TControl& c) {
        if (TPopupMenu* menu = c.ContextMenu()) {
            menu->SetPopupComponent(&c);
            menu->Popup(at.x(), at.y());
        }
    });
}

bool TEventBridge::KeyRelease(QKeyEvent* event)
{
    uint16_t vk = ToVirtualKey(event->key());
    if (!vk)
        return false;
    bool eaten = false;
    Dispatch([&](TControl& control) {
        auto win = dynamic_cast<TWinControl*>(&control);
        if (!win)
            return;
        TShiftState shift = ToShiftState(event->modifiers(), Qt::NoButton);
        if (TWinControl* form = KeyPreviewForm(control))
            form->KeyUp(vk, shift);
        if (vk)
            win->KeyUp(vk, shift);
        eaten = vk == 0;
    });
    return eaten || !FControl;
}

// Acts only on a form's bridge, which a key reaches when the focused widget ignored it and Qt
// passed it up.
bool TEventBridge::DialogKey(QKeyEvent* event)
{
    auto form = dynamic_cast<TCustomForm*>(FControl);
    // Keypad Enter carries KeypadModifier and still counts, while Ctrl+Enter is refused.
    if (!form || (event->modifiers() & ~Qt::KeypadModifier))
        return false;
    uint16_t key = ToVirtualKey(event->key());
    bool pressed = false;
    Dispatch([&](TControl&) { pressed = form->DialogKey(key); });
    return pressed || !FControl;
}

// Qt delivers mouse events to the inner widget under the pointer, so the control would miss them
// without this. One child is remembered: after a second call, events of the first are ignored.
void TEventBridge::WatchMouseOf(QWidget* child)
{
    FMouseChild = child;
    child->installEventFilter(this);
}

bool TEventBridge::Mouse(QMouseEvent* event, QWidget* from)
{
    TMouseButton button = mbLeft;
    auto widget = static_cast<QWidget*>(parent());
    // A child's position is moved into the widget's coordinates: (5, 5) in a child at (2, 3)
    // becomes (7, 8).
    QPoint at = from == widget ? event->position().toPoint() : from->mapTo(widget, event->position().toPoint());
    if (FControl->Private()->MouseInClientArea)
        at -= static_cast<QWidget*>(parent())->contentsRect().topLeft();
    // On a release, Qt's buttons() no longer includes the button let go, so MouseUp for the left
    // button comes without ssLeft.
    TShiftState shift = ToShiftState(event->modifiers(), event->buttons());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (MouseButtonOf(event->button(), button))
            Dispatch([&](TControl& c) { c.MouseDown(button, shift, at.x(), at.y()); });
        break;
    case QEvent::MouseButtonDblClick:
        // Qt sends the second press of a double click as this event instead of a press, so
        // MouseDown has to be raised here too, after DblClick.
        shift.Include(ssDouble);
        if (MouseButtonOf(event->button(), button)) {
            Dispatch([&](TControl& c) { c.DblClick(); });
            Dispatch([&](TControl& c) { c.MouseDown(button, shift, at.x(), at.y()); });
        }
        break;
    case QEvent::MouseButtonRelease:
        if (MouseButtonOf(event->button(), button)) {
            // Worked out before any handler runs, so a Click handler that resizes the control does
            // not change the outcome. A left button released outside raises MouseUp but no Click.
            bool inside = widget->rect().contains(at);
            if (button == mbLeft && inside && FControl && FControl->Private()->ClickOnRelease)
                Dispatch([&](TControl& c) { c.Click(); });
            Dispatch([&](TControl& c) { c.MouseUp(button, shift, at.x(), at.y()); });
            // Opened here, the menu is not opened again by a parent the release passes to.
            if (button == mbRight && inside && FControl && FControl->ContextMenu()) {
                OpenPopupMenu(event->globalPosition().toPoint());
                return true;
            }
        }
        break;
    case QEvent::MouseMove:
        Dispatch([&](TControl& c) { c.MouseMove(shift, at.x(), at.y()); });
        break;
    default:
        break;
    }
    return false;
}

namespace {

// As Qt fills a widget with autoFillBackground, just before its paint event.
void FillBackground(QWidget* widget, const QRegion& region)
{
    if (widget->testAttribute(Qt::WA_OpaquePaintEvent) || widget->testAttribute(Qt::WA_NoSystemBackground))
        return;
    // ColorChanged puts the control's colour in the palette and turns Qt's own filling off, so
    // this brush carries that colour.
    const QBrush brush = widget->palette().brush(widget->backgroundRole());
    // The painter ends with this function, before the widget paints itself; Qt allows one active
    // painter on a widget at a time.
    QPainter painter(widget);
    for (const QRect& rect : region)
        painter.fillRect(rect, brush);
}

} // namespace

bool TEventBridge::eventFilter(QObject* watched, QEvent* event)
{
    if (!FControl)
        return false;
    if (watched != parent()) {
        if (watched != FMouseChild || !FMouseChild)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // A control that went away during the delivery also stops the event, so that it goes
            // no further into a widget about to be deleted.
            return Mouse(static_cast<QMouseEvent*>(event), FMouseChild) || !FControl;
        default:
            return false;
        }
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Qt passes keys a widget ignores on to its parent; the platform reports them once,
        // to the control that has the focus.
        if (!OwnsFocus())
            return event->type() == QEvent::KeyPress && DialogKey(static_cast<QKeyEvent*>(event));
        break;
    default:
        break;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        // Comes before KeyPress, so with a menu at hand OnKeyDown does not see this key. Without
        // one it goes on as VK_APPS.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu && FControl->ContextMenu()) {
            auto widget = static_cast<QWidget*>(parent());
            OpenPopupMenu(widget->mapToGlobal(widget->rect().center()));
            return true;
        }
        if (FReplaying)
            return false;
        return KeyPress(static_cast<QKeyEvent*>(event)) || DialogKey(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        return KeyRelease(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return Mouse(static_cast<QMouseEvent*>(event), static_cast<QWidget*>(parent())) || !FControl;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching windows or opening a popup leaves the form's active control as it was, so
        // neither OnEnter nor OnExit is raised.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // A combo box's list takes the focus when it opens (a plain focus change to Qt):
        // the focus stays with the control as far as the form is concerned.
        if (QWidget* now = QApplication::focusWidget(); event->type() == QEvent::FocusOut && now &&
                                                        now->window()->windowType() == Qt::Popup)
            return false;
        bool entering = event->type() == QEvent::FocusIn;
        Dispatch([&](TControl& c) {
            if (auto win = dynamic_cast<TWinControl*>(&c)) {
                // The form learns of its new active control before OnEnter runs, so a handler
                // there already finds it up to date.
                if (TCustomForm* form = c.GetParentForm(); form && entering)
                    form->ActiveControlChanged(win);
                entering ? win->DoEnter() : win->DoExit();
            }
        });
        return false;
    }
    case QEvent::Resize: {
        QSize size = static_cast<QResizeEvent*>(event)->size();
        Dispatch([&](TControl& c) {
            // A child's size is set through its control, which already knows it; a window can also
            // be resized by the user. WidgetResized ignores a size the control already has, so
            // SetBounds does not raise OnResize twice.
            if (static_cast<QWidget*>(parent())->isWindow())
                c.WidgetResized(size.width(), size.height());
        });
        return false;
    }
    case QEvent::Show:
        // The window's size is final now; the form raises its first OnResize here.
        if (static_cast<QWidget*>(parent())->isWindow())
            Dispatch([](TControl& c) {
                if (auto form = dynamic_cast<TCustomForm*>(&c))
                    form->WindowShown();
            });
        return false;
    case QEvent::Paint: {
        auto* widget = static_cast<QWidget*>(parent());
        if (FControl->Private()->FillBackground)
            FillBackground(widget, static_cast<QPaintEvent*>(event)->region());
        if (FControl->Private()->Paint) {
            // Qt paints the widget first, then the control draws over it.
            widget->removeEventFilter(this);
            QCoreApplication::sendEvent(widget, event);
            widget->installEventFilter(this);
            if (FControl) {
                // Created only after the widget has finished its own painting, and only if the
                // control still exists.
                QPainter painter(widget);
                Dispatch([&](TControl& c) { c.Private()->Paint(painter); });
            }
            return true;
        }
        return false;
    }
    case QEvent::ContextMenu:
        // A right click opens the menu on release (see Mouse); Qt's own request from the
        // mouse is dropped so that it opens once.
        if (FControl->ContextMenu()) {
            auto request = static_cast<QContextMenuEvent*>(event);
            // A request from the keyboard opens the menu here. Either way the event stops, so a
            // parent does not open the menu as well.
            if (request->reason() != QContextMenuEvent::Mouse)
                OpenPopupMenu(request->globalPos());
            return true;
        }
        return false;
    case QEvent::Close:
        if (auto form = dynamic_cast<TCustomForm*>(FControl)) {
            // Stays true if Dispatch skips the call, so a form already being destroyed does not
            // hold its window open.
            bool accept = true;
            Dispatch([&](TControl&) { accept = form->CloseFromWindow(); });
            if (FControl && !accept) {
                // An ignored close event keeps the window open; returning true stops the widget
                // from accepting it after all.
                event->ignore();
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

} // namespace oi
