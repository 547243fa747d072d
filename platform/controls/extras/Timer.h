#pragma once
// TTimer: a non-visual component that raises OnTimer every Interval milliseconds while it is
// enabled, from the event loop of the user-interface thread. An error in the handler goes to
// the application's error report; the handler may free the timer.
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"

#include <memory>

namespace oi {

class TTimer : public TComponent {
    OI_DECLARE_CLASS(TTimer, TComponent)
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // Milliseconds between two events; 0 raises none.
    int32_t Interval() const { return FInterval; }
    void SetInterval(int32_t value);

    TNotifyEvent OnTimer;

private:
    void Restart();

    struct TPrivate;
    std::unique_ptr<TPrivate> FPrivate;
    bool FEnabled = true;
    int32_t FInterval = 1000;
};

} // namespace oi
