/*
 * Implements a bar that resizes the control it touches when dragged, and a control that paints a
 * picture into a computed rectangle. A left press picks the neighbour and stores the starting
 * screen position and size, moves derive a new size from those two values, and the release ends
 * the drag and raises OnMoved if a size was changed. The image keeps no layout of its own: its
 * setters and picture changes only request a repaint, and the paint callback asks DestRect for the
 * rectangle each time.
 */
#include "platform/controls/extras/ExtCtrls.h"

#include "platform/controls/qt/QtControls.h"
#include "platform/graphics/qt/QtPicture.h"
#include "platform/typinfo/Publish.h"

#include <QPainter>

namespace oi {

OI_PUBLISH(TSplitter, cls)
{
    cls.Publish("Align", alLeft)
       .Publish({"Color", "ParentColor", "Visible"})
       .Property("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize, 30)
       .Property("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle, rsPattern)
       .Event("OnMoved", &TSplitter::OnMoved);
}

TSplitter::TSplitter(TComponent* owner) : TControl(owner)
{
    SetAlign(alLeft);
    SetBounds(0, 0, 3, 100);
    SetCursor(crHSplit);
}

TControl* TSplitter::Neighbour() const
{
    TWinControl* parent = Parent();
    if (!parent)
        return nullptr;
    // Edges must coincide exactly: with alLeft, a control at Left 0 and Width 120 matches only a
    // splitter at Left 120. The first match in Controls order wins, and a null result means no
    // drag starts.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align())
            continue;
        bool touches = false;
        switch (Align()) {
        case alTop: touches = c->Top() + c->Height() == Top(); break;
        case alBottom: touches = c->Top() == Top() + Height(); break;
        case alLeft: touches = c->Left() + c->Width() == Left(); break;
        case alRight: touches = c->Left() == Left() + Width(); break;
        default: break;
        }
        if (touches)
            return c;
    }
    return nullptr;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    TControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || FResizeStyle == rsNone)
        return;
    FDragged = Neighbour();
    if (!FDragged)
        return;
    // Screen coordinates stay comparable when the splitter itself shifts along with the resized
    // neighbour; client coordinates would shift with it.
    TPoint screen = ClientToScreen({x, y});
    FStartPos = Vertical() ? screen.Y : screen.X;
    FStartSize = Vertical() ? FDragged->Height() : FDragged->Width();
    FMoved = false;
}

void TSplitter::MouseMove(TShiftState shift, int32_t x, int32_t y)
{
    TControl::MouseMove(shift, x, y);
    if (!FDragged || !shift.Contains(ssLeft))
        return;
    TPoint screen = ClientToScreen({x, y});
    int32_t delta = (Vertical() ? screen.Y : screen.X) - FStartPos;
    // Moving towards the neighbour's edge makes it smaller.
    if (Align() == alTop || Align() == alLeft)
        delta = -delta;
    // Computed from the size at the press, not from the last move, so errors don't add up. With
    // alLeft and a start size of 100, 20 pixels to the right give 120, while 90 to the left give
    // 10, raised to a MinSize of 30.
    int32_t size = std::max(FStartSize - delta, FMinSize);
    int32_t current = Vertical() ? FDragged->Height() : FDragged->Width();
    if (size == current)
        return;
    Vertical() ? FDragged->SetHeight(size) : FDragged->SetWidth(size);
    FMoved = true;
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    // The result is saved and the drag ended before the inherited handler and OnMoved run, so a
    // move they cause can't resize anything.
    bool moved = FDragged && FMoved;
    FDragged = nullptr;
    TControl::MouseUp(button, shift, x, y);
    if (moved)
        OnMoved(this);
}

OI_PUBLISH(TImage, cls)
{
    cls.Publish({"Align", "DragCursor", "DragMode", "Enabled", "ParentShowHint", "PopupMenu", "ShowHint", "Visible"})
       .Property("Center", &TImage::Center, &TImage::SetCenter, false)
       .Property("Picture", &TImage::Picture, &TImage::SetPicture)
       .Property("Proportional", &TImage::Proportional, &TImage::SetProportional, false)
       .Property("Stretch", &TImage::Stretch, &TImage::SetStretch, false)
       .Property("Transparent", &TImage::Transparent, &TImage::SetTransparent, false)
       .Publish({"OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TImage::TImage(TComponent* owner) : TControl(owner), FPicture(std::make_unique<TPicture>())
{
    FPicture->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
    FPrivate->ClickOnRelease = true;
    SetBounds(0, 0, 105, 105);
    FPrivate->Paint = [this](QPainter& painter) {
        if (TGraphic* graphic = FPicture->Graphic(); graphic && !graphic->Empty()) {
            TRect r = DestRect();
            painter.drawImage(QRect(r.Left, r.Top, r.Width(), r.Height()), graphic->Private()->Image);
        }
    };
}

// The paint callback reads FPicture, which is destroyed before the base class part, so the
// callback is dropped first.
TImage::~TImage() { FPrivate->Paint = nullptr; }

TRect TImage::DestRect() const
{
    int32_t w = FPicture->Width(), h = FPicture->Height();
    int32_t cw = Width(), ch = Height();
    // Without Stretch, Proportional only shrinks: a picture that fits keeps its own size.
    if (FStretch || (FProportional && (w > cw || h > ch))) {
        if (FProportional && w > 0 && h > 0) {
            // The largest size with the picture's proportions that fits.
            if (static_cast<int64_t>(cw) * h > static_cast<int64_t>(ch) * w) {
                int32_t scaled = static_cast<int32_t>(static_cast<int64_t>(ch) * w / h);
                w = scaled, h = ch;
            } else {
                // Width is the limit here: a 200x100 picture in a 105x105 control becomes 105 wide
                // and 105 * 100 / 200 = 52 high. The 64-bit products keep large sizes from
                // overflowing.
                int32_t scaled = static_cast<int32_t>(static_cast<int64_t>(cw) * h / w);
                h = scaled, w = cw;
            }
        } else {
            w = cw, h = ch;
        }
    }
    int32_t left = 0, top = 0;
    if (FCenter) {
        // Offsets go negative when the picture is larger than the control, so it overhangs on both
        // sides: width 200 in 105 gives -47.
        left = (cw - w) / 2;
        top = (ch - h) / 2;
    }
    return Rect(left, top, left + w, top + h);
}

void TImage::PictureChanged(TObject*) { FPrivate->Widget->update(); }
void TImage::SetStretch(bool value) { FStretch = value; FPrivate->Widget->update(); }
void TImage::SetCenter(bool value) { FCenter = value; FPrivate->Widget->update(); }
void TImage::SetProportional(bool value) { FProportional = value; FPrivate->Widget->update(); }

} // namespace oi
