/*
 * Raises a component's periodic event from a QTimer. A change to either property goes through
 * Restart, the one place that starts the Qt timer, and a timeout reaches OnTimer by way of
 * Guarded. The rest serves a handler that frees the component while the QTimer is still inside its
 * signal.
 */
#include "platform/controls/extras/Timer.h"

#include "platform/controls/qt/QtControls.h"
#include "platform/typinfo/Publish.h"

#include <QTimer>

namespace oi {

struct TTimer::TPrivate {
    // On the heap: a handler that frees the timer leaves Qt inside the timer's signal.
    QTimer* Timer = new QTimer;
    bool Firing = false;
    // Expires with the timer.
    std::shared_ptr<int> Life = std::make_shared<int>(0);
};

OI_PUBLISH(TTimer, cls)
{
    cls.Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
       .Property("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
       .Event("OnTimer", &TTimer::OnTimer);
}

TTimer::TTimer(TComponent* owner) : TComponent(owner), FPrivate(std::make_unique<TPrivate>())
{
    TPrivate* state = FPrivate.get();
    // The handler may free the component and state with it, so Life is asked before Firing is
    // written; a strong reference here would keep it from ever expiring.
    std::weak_ptr<int> life = state->Life;
    QObject::connect(state->Timer, &QTimer::timeout, [this, state, life] {
        state->Firing = true;
        Guarded(this, [this] { OnTimer(this); });
        if (!life.expired())
            state->Firing = false;
    });
    Restart();
}

TTimer::~TTimer()
{
    QTimer* timer = FPrivate->Timer;
    timer->stop();
    QObject::disconnect(timer, nullptr, nullptr, nullptr);
    if (FPrivate->Firing)
        timer->deleteLater();
    else
        delete timer;
}

void TTimer::SetEnabled(bool value)
{
    FEnabled = value;
    Restart();
}

void TTimer::SetInterval(int32_t value)
{
    FInterval = value < 0 ? 0 : value;
    Restart();
}

void TTimer::Restart()
{
    // With an interval of 0, when disabled or in design mode, the timer stays stopped.
    FPrivate->Timer->stop();
    if (FEnabled && FInterval > 0 && !ComponentState().Contains(csDesigning)) {
        FPrivate->Timer->setInterval(FInterval);
        FPrivate->Timer->start();
    }
}

} // namespace oi
