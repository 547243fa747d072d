/*
 * Draws a red frame around a component's widget by laying a mostly transparent child widget over
 * the same window. Changing the target, the target's removal and events seen by the filter all
 * lead to Follow, which looks up the widget afresh and then hides or places the overlay. The
 * target is a plain pointer kept valid through free notifications, while widgets are held in
 * QPointer because Qt may free them independently.
 */
#include "platform/controls/extras/Highlight.h"

#include "platform/controls/qt/QtControls.h"
#include "platform/controls/qt/WidgetStandIns.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>

#include <vector>

namespace oi {

namespace {

// The frame itself: a child of the control's window, above its other children, transparent
// but for its border.
class QtFrameOverlay : public QWidget {
public:
    explicit QtFrameOverlay(QWidget* window) : QWidget(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The bands lie wholly inside the overlay, which Follow makes larger than the control by
        // the line width on each side, so they don't cover the control itself.
        QPainter painter(this);
        const int line = THighlightFrame::LineWidth;
        painter.fillRect(0, 0, width(), line, Qt::red);
        painter.fillRect(0, height() - line, width(), line, Qt::red);
        painter.fillRect(0, 0, line, height(), Qt::red);
        painter.fillRect(width() - line, 0, line, height(), Qt::red);
    }
};

// Watches the control's widget and its parents up to the window: any of them moving,
// resizing, showing or hiding moves the frame.
class QtFrameFollower : public QObject {
public:
    explicit QtFrameFollower(THighlightFrame* frame) : FFrame(frame) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
        // A sibling raised above the overlay would cover it; Follow raises the overlay again.
        case QEvent::ZOrderChange:
            FFrame->Follow();
            break;
        default:
            break;
        }
        // The event is only observed: returning true would keep it from the widget.
        return false;
    }

private:
    THighlightFrame* FFrame;
};

} // namespace

struct THighlightFrame::TPrivate {
    explicit TPrivate(THighlightFrame* frame) : Follower(frame) {}
    ~TPrivate()
    {
        // The filters come off while Follower still exists. The overlay is deleted by hand because
        // its parent is the window, not this object; the pointer is null if the window has already
        // freed it.
        Unwatch();
        delete Overlay.data();
    }
    void Unwatch()
    {
        for (const QPointer<QWidget>& widget : Watched)
            if (widget)
                widget->removeEventFilter(&Follower);
        Watched.clear();
    }
    QtFrameFollower Follower;
    // Freed with the window it lies on, should that go first.
    QPointer<QtFrameOverlay> Overlay;
    std::vector<QPointer<QWidget>> Watched;
    bool Following = false;
};

THighlightFrame::THighlightFrame(TComponent* owner) : TComponent(owner), FPrivate(std::make_unique<TPrivate>(this)) {}

THighlightFrame::~THighlightFrame()
{
    // Otherwise the target would later notify a frame that no longer exists.
    if (FTarget)
        FTarget->RemoveFreeNotification(this);
}

void THighlightFrame::SetComponent(TComponent* component)
{
    if (component == FTarget)
        return;
    if (FTarget)
        FTarget->RemoveFreeNotification(this);
    FTarget = component;
    if (FTarget)
        FTarget->FreeNotification(this);
    // The old widgets are released before Follow, which then builds the watch list for the new
    // target from empty.
    FPrivate->Unwatch();
    Follow();
}

TControl* THighlightFrame::Control() const { return dynamic_cast<TControl*>(FTarget); }

void THighlightFrame::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FTarget) {
        // Cleared before Follow runs, so that it finds no target and hides the overlay instead of
        // querying a component that is going away.
        FTarget = nullptr;
        FPrivate->Unwatch();
        Follow();
    }
}

void THighlightFrame::Follow()
{
    TPrivate& p = *FPrivate;
    // Showing the overlay raises events of its own window: no second round from them.
    if (p.Following)
        return;
    // Both ways out below must reset this flag, or later calls would return at once and the frame
    // would stay where it is.
    p.Following = true;
    QWidget* widget = nullptr;
    // A target under destruction counts as none, so its widget isn't looked up.
    if (FTarget && !FTarget->ComponentState().Contains(csDestroying)) {
        auto* control = dynamic_cast<TControl*>(FTarget);
        widget = control ? (control->Private() ? control->Private()->Widget : nullptr)
                         : TWidgetStandIns::WidgetOf(FTarget);
    }
    if (!widget || !widget->isVisible()) {
        // The overlay is hidden, not deleted, and is used again when the widget shows.
        if (p.Overlay)
            p.Overlay->hide();
        if (!widget)
            p.Unwatch();
        else if (p.Watched.empty())
            p.Watched.emplace_back(widget), widget->installEventFilter(&p.Follower);
        p.Following = false;
        return;
    }
    QWidget* window = widget->window();
    if (p.Watched.empty() || p.Watched.front() != widget) {
        p.Unwatch();
        // The walk ends at the window, even if that has a parent: the overlay is the window's
        // child and moves with it.
        for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            p.Watched.emplace_back(w);
            w->installEventFilter(&p.Follower);
        }
    }
    if (!p.Overlay)
        p.Overlay = new QtFrameOverlay(window);
    else if (p.Overlay->parentWidget() != window)
        p.Overlay->setParent(window);
    // Around the control, just outside its bounds; a form is outlined along its inner edge.
    const int line = LineWidth;
    // A control of 80x25 at (10, 20) in the window gets an overlay at (8, 18) of 84x29. A window
    // can't be framed from outside, since its children are clipped to it.
    p.Overlay->setGeometry(widget == window ? window->rect()
                                            : QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())
                                                  .adjusted(-line, -line, line, line));
    // A child added to a window that is already visible starts hidden, and setParent hides a
    // widget too, so showing it is needed each time.
    p.Overlay->show();
    p.Overlay->raise();
    p.Overlay->update();
    p.Following = false;
}

bool THighlightFrame::Showing() const { return FPrivate->Overlay && FPrivate->Overlay->isVisible(); }

TRect THighlightFrame::ScreenRect() const
{
    if (!Showing())
        return {};
    const QWidget* overlay = FPrivate->Overlay.data();
    const QPoint at = overlay->mapToGlobal(QPoint(0, 0));
    // Right and bottom are exclusive, position plus size, unlike QRect::right() and bottom(),
    // which are one less.
    return Rect(at.x(), at.y(), at.x() + overlay->width(), at.y() + overlay->height());
}

} // namespace oi
