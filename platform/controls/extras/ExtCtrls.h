#pragma once
// Splitter and image.
#include "platform/controls/Controls.h"
#include "platform/graphics/Picture.h"

#include <memory>

namespace oi {

enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
OI_DECLARE_ENUM(TResizeStyle, rsNone, rsLine, rsUpdate, rsPattern)

// A bar between aligned controls: dragging it resizes the control it is aligned against.
class TSplitter : public TControl {
    OI_DECLARE_CLASS(TSplitter, TControl)
public:
    explicit TSplitter(TComponent* owner);

    // The neighbour keeps at least this size.
    int32_t MinSize() const { return FMinSize; }
    void SetMinSize(int32_t value) { FMinSize = std::max(value, 1); }
    // Stored; the neighbour is resized live whatever the style (rsNone: not at all).
    TResizeStyle ResizeStyle() const { return FResizeStyle; }
    void SetResizeStyle(TResizeStyle value) { FResizeStyle = value; }
    // After a drag that resized the neighbour.
    TNotifyEvent OnMoved;

    // The visible control with the same alignment that the splitter touches on its outer side.
    TControl* Neighbour() const;

    void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;
    void MouseMove(TShiftState shift, int32_t x, int32_t y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;

private:
    bool Vertical() const { return Align() == alTop || Align() == alBottom; }

    int32_t FMinSize = 30;
    TResizeStyle FResizeStyle = rsPattern;
    TControl* FDragged = nullptr;
    int32_t FStartPos = 0;
    int32_t FStartSize = 0;
    bool FMoved = false;
};

// Shows a picture: at its own size, centred, stretched, or stretched keeping proportions.
class TImage : public TControl {
    OI_DECLARE_CLASS(TImage, TControl)
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;

    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPicture* picture) { FPicture->Assign(picture); }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Proportional() const { return FProportional; }
    void SetProportional(bool value);
    // Stored; images with an alpha channel always show what is behind them.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value) { FTransparent = value; }
    // Where the picture is drawn in the control.
    TRect DestRect() const;

private:
    void PictureChanged(TObject* sender);

    std::unique_ptr<TPicture> FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FProportional = false;
    bool FTransparent = false;
};

} // namespace oi
