#pragma once
// Private to the controls layer: the widget behind a control and the bridge that turns Qt's
// events into the control's events through one guarded call. It knows the control classes
// by name only: the controls' modules stand above it.
#include "platform/classes/Events.h"
#include "platform/graphics/qt/QtGraphics.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QMouseEvent;

namespace oi {

class TObject;
class TControl;
class TWinControl;
class TEventBridge;
template <class C>
struct TQtSide;

struct TControlPrivate {
    explicit TControlPrivate(QWidget* widget);
    virtual ~TControlPrivate();
    // Frees the widget now, or later when Qt is still delivering one of its events.
    void DestroyWidget();
    // Hands the widget to `heir` (the parent freeing all its controls), which frees it later.
    void ReleaseWidget(TControlPrivate& heir);
    // Whether the control's colour fills the widget's background before the widget paints.
    void SetFillBackground(bool fill);

    QWidget* Widget;
    TEventBridge* Bridge = nullptr;
    // Painting of owner-drawn controls: called from the widget's paint event, after Qt's own.
    std::function<void(QPainter&)> Paint;
    // A left button released over the control is a click (controls whose widget has no
    // click of its own).
    bool ClickOnRelease = false;
    // Mouse positions are reported relative to the client area (inside frames and bars).
    bool MouseInClientArea = false;
    // A form's menu bar, above its client area.
    QPointer<QWidget> MenuBar;
    // Filled by the bridge rather than by Qt's autoFillBackground, which makes Qt collect
    // every such child into its parent's opaque region on each paint: a cost that grows with
    // the square of the number of children.
    bool FillBackground = false;
    // The widgets of the children a parent is freeing, handed over by their controls.
    std::vector<QPointer<QWidget>> ChildWidgets;
};

// The private part of a control made around a widget of type W, which it keeps at that type.
template <class W>
struct TWidgetPrivate : TControlPrivate {
    explicit TWidgetPrivate(W* widget) : TControlPrivate(widget), Typed(widget) {}
    W* const Typed;
};

// TQtSide<C> (declared in Controls.h) is the Qt side of control class C, defined beside the
// control in its family: `Widget`, the type the control is made around, and the Qt-only
// functions the control befriends. A descendant's side derives from its ancestor's.
template <>
struct TQtSide<TControl> {
    using Widget = QWidget;
};
template <>
struct TQtSide<TWinControl> {
    using Widget = QWidget;
};
template <class C>
using TWidgetOf = typename TQtSide<C>::Widget;

// Makes the private part of a control of class C around a new widget of its side's type.
// Construction and access (QtWidgetOf) read the same TQtSide<C>, so they agree on the type;
// debug builds check it.
template <class C, class... A>
std::unique_ptr<TControlPrivate> MakePrivate(A&&... args)
{
    return std::make_unique<TWidgetPrivate<TWidgetOf<C>>>(new TWidgetOf<C>(std::forward<A>(args)...));
}

// The widget of `control` at its own type; null once it is destroyed.
template <class C>
TWidgetOf<C>* QtWidgetOf(const C* control)
{
    TControlPrivate* d = control->Private();
    Q_ASSERT(dynamic_cast<TWidgetPrivate<TWidgetOf<C>>*>(d));
    return d->Widget ? static_cast<TWidgetPrivate<TWidgetOf<C>>*>(d)->Typed : nullptr;
}

// Runs `action` on behalf of an event: an exception goes to Application->HandleException and
// never reaches Qt's event loop.
void Guarded(TObject* sender, const std::function<void()>& action);

// Watches one widget and delivers its events to the control. The control may be freed from
// within its own handler: the bridge then forgets it and the widget is freed after the event.
class TEventBridge : public QObject {
public:
    TEventBridge(QWidget* widget, TControl* control);
    TControl* Control() const { return FControl; }
    void Forget() { FControl = nullptr; }
    // True while one of the widget's events is being delivered.
    bool Busy() const { return FDepth > 0; }
    // True while any control's event is being delivered.
    static bool AnyBusy() { return GlobalDepth > 0; }
    // Also delivers the mouse events of `child` (the viewport of a scrolling widget), in the
    // control's coordinates.
    void WatchMouseOf(QWidget* child);
    // Runs `action` guarded, for the control, unless the control is gone.
    void Dispatch(const std::function<void(TControl&)>& action);
    // A key press after the handlers had their say; key presses made by the bridge itself pass.
    bool Replaying() const { return FReplaying; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool KeyPress(QKeyEvent* event);
    bool KeyRelease(QKeyEvent* event);
    // A form's Return or Escape that no control took presses its default or cancel button.
    bool DialogKey(QKeyEvent* event);
    // Delivers a mouse event; true when it opened a popup menu, which takes the event.
    bool Mouse(QMouseEvent* event, QWidget* from);
    void OpenPopupMenu(const QPoint& at);
    // True when the focused widget belongs to this bridge's control.
    bool OwnsFocus() const;

    TControl* FControl;
    QWidget* FMouseChild = nullptr;
    int FDepth = 0;
    static int GlobalDepth;
    bool FReplaying = false;
};

// Brings a widget to the front of its siblings, or a window to the front of the screen. The
// offscreen and minimal platforms keep no stack of windows (and warn when asked to raise
// one), so windows are left as they are there.
void RaiseWidget(QWidget* widget);

// Platform key code of a Qt key, and the shift state of Qt modifiers and buttons.
uint16_t ToVirtualKey(int qtKey);
TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

} // namespace oi
