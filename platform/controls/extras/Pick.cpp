#include "platform/controls/extras/Pick.h"

#include "platform/controls/Forms.h"
#include "platform/controls/qt/QtControls.h"
#include "platform/controls/qt/WidgetStandIns.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace oi {

namespace {

// The control or stand-in whose widget is `widget` or holds it most closely.
TComponent* ComponentOfWidget(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (TControl* control = ControlOfWidget(w, false))
            return control;
        if (TComponent* standIn = TWidgetStandIns::ComponentOf(w))
            return standIn;
    }
    return nullptr;
}

// What a pick may report: alive, a control on a visible form or a stand-in of a widget in a
// visible window.
bool Pickable(TComponent* component)
{
    if (!component || component->ComponentState().Contains(csDestroying))
        return false;
    if (auto* control = dynamic_cast<TControl*>(component)) {
        TCustomForm* form = control->GetParentForm();
        return form && form->Visible() && !form->ComponentState().Contains(csDestroying);
    }
    QWidget* widget = TWidgetStandIns::WidgetOf(component);
    return widget && widget->window()->isVisible();
}

} // namespace

// Sees every event of the application before its widget does, while a pick runs and until
// the release of the press that ended it.
class TControlPick::TFilter : public QObject {
public:
    explicit TFilter(TControlPick* pick) : FPick(pick) {}
    ~TFilter() override { Uninstall(); }

    // The pick is freed before the release of its press came: the filter stays to swallow it.
    void Orphan()
    {
        FPick = nullptr;
        deleteLater();
    }

    void Install()
    {
        if (!FInstalled && qApp) {
            qApp->installEventFilter(this);
            FInstalled = true;
        }
    }
    void Uninstall()
    {
        if (FInstalled && qApp)
            qApp->removeEventFilter(this);
        FInstalled = false;
    }
    // The release (and movements) of a swallowed press are swallowed too.
    bool SwallowingRelease = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!FPick || !FPick->FActive || mouse->button() != Qt::LeftButton || !widget)
                return false;
            if (FPick->Pressed(ComponentOfWidget(widget)))
                return true;
            return false;
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (!SwallowingRelease || !watched->isWidgetType())
                return false;
            if (event->type() == QEvent::MouseButtonRelease &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                SwallowingRelease = false;
                if (!FPick || !FPick->FActive)
                    Uninstall();
            }
            return true;
        case QEvent::KeyPress:
            if (FPick && FPick->FActive && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                FPick->Cancel();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    TControlPick* FPick;
    bool FInstalled = false;
};

TControlPick::TControlPick(TComponent* owner) : TComponent(owner), FFilter(std::make_unique<TFilter>(this)) {}

TControlPick::~TControlPick()
{
    if (FFilter->SwallowingRelease)
        FFilter.release()->Orphan();
    if (FExcluded)
        FExcluded->RemoveFreeNotification(this);
}

void TControlPick::Start(TControl* excluded, TPickedProc picked, TCancelledProc cancelled)
{
    if (FActive)
        Cancel();
    if (FExcluded)
        FExcluded->RemoveFreeNotification(this);
    FExcluded = excluded;
    if (FExcluded)
        FExcluded->FreeNotification(this);
    FPicked = std::move(picked);
    FCancelled = std::move(cancelled);
    FActive = true;
    FFilter->Install();
}

void TControlPick::Stop()
{
    FActive = false;
    if (!FFilter->SwallowingRelease)
        FFilter->Uninstall();
}

void TControlPick::Cancel()
{
    if (!FActive)
        return;
    Stop();
    TCancelledProc cancelled = std::move(FCancelled);
    FPicked = nullptr;
    if (cancelled)
        cancelled();
}

bool TControlPick::Pressed(TComponent* component)
{
    auto* control = dynamic_cast<TControl*>(component);
    const bool excluded =
        control && FExcluded && (control == FExcluded || control->GetParentForm() == FExcluded);
    if (!excluded && !Pickable(component))
        return false;
    // The press is swallowed either way; so is its release.
    FFilter->SwallowingRelease = true;
    if (excluded) {
        Guarded(this, [this] { Cancel(); });
        return true;
    }
    Stop();
    TPickedProc picked = std::move(FPicked);
    FCancelled = nullptr;
    // The handler may free this pick: nothing of it is used after.
    if (picked)
        Guarded(component, [&] { picked(component); });
    return true;
}

void TControlPick::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FExcluded)
        FExcluded = nullptr;
}

TComponent* TControlPick::ComponentAt(TPoint screenPoint)
{
    TComponent* component = ComponentOfWidget(QApplication::widgetAt(QPoint(screenPoint.X, screenPoint.Y)));
    return Pickable(component) ? component : nullptr;
}

} // namespace oi
