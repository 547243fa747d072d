#pragma once
// THighlightFrame: a frame drawn around a control on its form (or around the widget of a
// stand-in, see qt/WidgetStandIns.h). It follows the control's bounds (moves and resizes of
// the control or of any parent), shows only while the control shows, and goes when the
// control is freed. It takes no mouse input: clicks reach what lies below.
#include "platform/controls/Controls.h"

#include <memory>

namespace oi {

class THighlightFrame final : public TComponent {
public:
    explicit THighlightFrame(TComponent* owner = nullptr);
    ~THighlightFrame() override;

    // Outlines `control` from now on; null takes the frame away.
    void SetControl(TControl* control) { SetComponent(control); }
    // The same for any component: a control, or a stand-in of a widget.
    void SetComponent(TComponent* component);
    // The component outlined; null when none, or once it is freed.
    TComponent* Component() const { return FTarget; }
    // The same when it is a control.
    TControl* Control() const;
    // True while the frame is on screen.
    bool Showing() const;
    // The frame's outer rectangle in screen coordinates; empty while it is not on screen.
    TRect ScreenRect() const;
    // Width of the frame's line, drawn around the control's bounds.
    static constexpr int32_t LineWidth = 2;

    // Places the frame where the control is now (the control layer calls it on every change).
    void Follow();

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    struct TPrivate;
    std::unique_ptr<TPrivate> FPrivate;
    TComponent* FTarget = nullptr;
};

} // namespace oi
