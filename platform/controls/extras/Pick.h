#pragma once
// TControlPick: picking a control with the mouse. While a pick runs, the next left click on
// any control of a visible form (or any widget with a stand-in, see qt/WidgetStandIns.h)
// reports the innermost such component under the pointer and never reaches it (nor does its
// release); Escape, or a click on an excluded form, cancels.
#include "platform/controls/Controls.h"

#include <functional>
#include <memory>

namespace oi {

class TControlPick final : public TComponent {
public:
    using TPickedProc = std::function<void(TComponent* Picked)>;
    using TCancelledProc = std::function<void()>;

    explicit TControlPick(TComponent* owner = nullptr);
    ~TControlPick() override;

    // Starts a pick (a running one is cancelled first). A click on `excluded` (and on any of
    // its controls) cancels; `excluded` may be null.
    void Start(TControl* excluded, TPickedProc picked, TCancelledProc cancelled);
    // Ends a running pick without a result; `cancelled` is told.
    void Cancel();
    bool Active() const { return FActive; }

    // The innermost control or stand-in of a visible window under the screen point; null
    // when none.
    static TComponent* ComponentAt(TPoint screenPoint);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    class TFilter;
    friend class TFilter;
    // A left press arrived on `component` (null: on no form's control and no stand-in).
    bool Pressed(TComponent* component);
    void Stop();

    std::unique_ptr<TFilter> FFilter;
    TControl* FExcluded = nullptr;
    TPickedProc FPicked;
    TCancelledProc FCancelled;
    bool FActive = false;
};

} // namespace oi
