/*
 * Paints the stock clips from vector shapes and steps through them on a timer. A clip is a
 * function that draws one moment t, from 0 up to but not including 1; a table ties it to its frame
 * count and size. Opening a clip resets the current frame. Play records a range and starts the
 * timer, whose ticks reach NextFrame through the bridge; that moves the current frame and asks for
 * a repaint, and the paint callback turns the frame into t. Play and Seek need an open clip and
 * raise an exception without one.
 */
#include "platform/controls/extras/Animate.h"

#include "platform/controls/qt/QtControls.h"
#include "platform/typinfo/Publish.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>

namespace oi {

namespace {

// Milliseconds per frame: a pass of 12 frames takes 720 ms.
constexpr int FrameInterval = 60;
constexpr double Pi = 3.14159265358979323846;

const QColor Outline(64, 64, 64);
const QColor FolderYellow(240, 200, 80);
const QColor Paper(255, 255, 255);
const QColor Screen(40, 110, 170);
const QColor BinGrey(150, 160, 170);

void DrawFolder(QPainter& p, QRectF r)
{
    QPainterPath body;
    body.moveTo(r.left(), r.top() + r.height() * 0.2);
    body.lineTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.2);
    body.lineTo(r.left() + r.width() * 0.5, r.top());
    body.lineTo(r.right(), r.top());
    body.lineTo(r.right(), r.bottom());
    body.lineTo(r.left(), r.bottom());
    body.closeSubpath();
    p.setPen(Outline);
    p.setBrush(FolderYellow);
    p.drawPath(body);
    p.setBrush(FolderYellow.lighter(115));
    p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.35, r.width(), r.height() * 0.65));
}

void DrawDocument(QPainter& p, QRectF r)
{
    double fold = r.width() * 0.3;
    QPainterPath page;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setPen(Outline);
    p.setBrush(Paper);
    p.drawPath(page);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
    p.setPen(QColor(120, 120, 200));
    // Lines stop 2 units above the bottom: a page 20 high gets them at 9, 12 and 15. Below a
    // height of about 3.6 there is no room for the first, so a shrinking page loses its lines.
    for (double y = r.top() + r.height() * 0.45; y < r.bottom() - 2; y += r.height() * 0.15)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void DrawComputer(QPainter& p, QRectF r)
{
    QRectF monitor(r.left(), r.top(), r.width(), r.height() * 0.75);
    p.setPen(Outline);
    p.setBrush(QColor(200, 200, 190));
    p.drawRect(monitor);
    p.setBrush(Screen);
    p.drawRect(monitor.adjusted(3, 3, -3, -3));
    p.setBrush(QColor(200, 200, 190));
    p.drawRect(QRectF(r.center().x() - r.width() * 0.3, r.bottom() - r.height() * 0.15, r.width() * 0.6, r.height() * 0.15));
}

void DrawMagnifier(QPainter& p, QPointF center, double radius)
{
    p.setPen(QPen(Outline, 3));
    // The handle starts about at the rim (0.7 radius on both axes) and is drawn first, so the
    // translucent lens covers its end.
    p.drawLine(center + QPointF(radius * 0.7, radius * 0.7), center + QPointF(radius * 1.8, radius * 1.8));
    p.setPen(QPen(Outline, 2));
    p.setBrush(QColor(180, 220, 255, 160));
    p.drawEllipse(center, radius, radius);
}

void DrawBin(QPainter& p, QRectF r)
{
    QPolygonF can;
    can << QPointF(r.left(), r.top() + r.height() * 0.15) << QPointF(r.right(), r.top() + r.height() * 0.15)
        << QPointF(r.right() - r.width() * 0.12, r.bottom()) << QPointF(r.left() + r.width() * 0.12, r.bottom());
    p.setPen(Outline);
    p.setBrush(BinGrey);
    p.drawPolygon(can);
    p.drawRect(QRectF(r.left() - 2, r.top() + r.height() * 0.05, r.width() + 4, r.height() * 0.1));
    for (int i = 1; i < 4; ++i) {
        double x = r.left() + r.width() * i / 4.0;
        p.drawLine(QPointF(x, r.top() + r.height() * 0.25), QPointF(x, r.bottom() - 3));
    }
}

// A point on the arc from `from` to `to` at position t (0..1), rising by `lift` at the middle.
QPointF Arc(QPointF from, QPointF to, double t, double lift)
{
    // Qt's y axis points down, so the lift is subtracted. The sine is 0 at both ends of the path
    // and 1 at t = 0.5.
    return from + (to - from) * t - QPointF(0, std::sin(Pi * t) * lift);
}

QRectF Around(QPointF center, double width, double height)
{
    return QRectF(center.x() - width / 2, center.y() - height / 2, width, height);
}

// The magnifier circles over the object being searched for.
void Search(QPainter& p, QRectF r, double t, void (*object)(QPainter&, QRectF))
{
    object(p, Around(r.center() + QPointF(0, 3), r.width() * 0.5, r.height() * 0.5));
    // One turn per pass: the lens is right of the centre at t = 0 and at its lowest at t = 0.25,
    // so it moves clockwise.
    double angle = 2 * Pi * t;
    QPointF lens = r.center() + QPointF(std::cos(angle) * r.width() * 0.22, std::sin(angle) * r.height() * 0.18 - 4);
    DrawMagnifier(p, lens, r.height() * 0.16);
}

void FindFolder(QPainter& p, QRectF r, double t) { Search(p, r, t, DrawFolder); }
void FindFile(QPainter& p, QRectF r, double t) { Search(p, r, t, DrawDocument); }
void FindComputer(QPainter& p, QRectF r, double t) { Search(p, r, t, DrawComputer); }

// Documents travel from the left folder to the right one; `papers` of them, evenly spaced.
void Transfer(QPainter& p, QRectF r, double t, int papers, void (*target)(QPainter&, QRectF), bool fade)
{
    double size = r.height() * 0.42;
    QRectF left(r.left() + 2, r.bottom() - size - 2, size * 1.2, size);
    QRectF right(r.right() - size * 1.2 - 2, r.bottom() - size - 2, size * 1.2, size);
    DrawFolder(p, left);
    target(p, right);
    for (int i = 0; i < papers; ++i) {
        // Spreads the papers over the pass and wraps them back below 1: at t = 0.5, three papers
        // stand at 0.5, 0.83 and 0.17.
        double at = std::fmod(t + static_cast<double>(i) / papers, 1.0);
        QPointF c = Arc(left.center(), right.center(), at, r.height() * 0.45);
        // A fading paper also shrinks: halfway it has 60% of its size and 65% of its opacity.
        double scale = fade ? 1.0 - 0.8 * at : 1.0;
        p.setOpacity(fade ? 1.0 - 0.7 * at : 1.0);
        DrawDocument(p, Around(c, size * 0.55 * scale, size * 0.7 * scale));
        p.setOpacity(1.0);
    }
}

void CopyFiles(QPainter& p, QRectF r, double t) { Transfer(p, r, t, 3, DrawFolder, false); }
void CopyFile(QPainter& p, QRectF r, double t) { Transfer(p, r, t, 1, DrawFolder, false); }
void RecycleFile(QPainter& p, QRectF r, double t) { Transfer(p, r, t, 1, DrawBin, true); }

void EmptyRecycle(QPainter& p, QRectF r, double t)
{
    QRectF bin = Around(QPointF(r.center().x(), r.bottom() - r.height() * 0.3), r.height() * 0.45, r.height() * 0.55);
    for (int i = 0; i < 3; ++i) {
        double at = std::fmod(t + i / 3.0, 1.0);
        // The factor i - 1 is -1, 0 and 1: one paper drifts left, one rises straight, one drifts
        // right.
        QPointF c(bin.center().x() + (i - 1) * r.width() * 0.2 * at, bin.top() - r.height() * 0.55 * at);
        p.setOpacity(1.0 - at);
        DrawDocument(p, Around(c, r.height() * 0.2, r.height() * 0.26));
    }
    // The bin is painted last and opaque, so the papers come out from behind it.
    p.setOpacity(1.0);
    DrawBin(p, bin);
}

void DeleteFile(QPainter& p, QRectF r, double t)
{
    double size = r.height() * 0.42;
    QRectF folder(r.left() + 2, r.bottom() - size - 2, size * 1.2, size);
    DrawFolder(p, folder);
    QPointF c = Arc(folder.center(), QPointF(r.right() - size * 0.5, r.top() + size * 0.6), t, r.height() * 0.3);
    // The paper shrinks towards 15% of its size while the red cross below grows from nothing and
    // stays opaque.
    double scale = 1.0 - 0.85 * t;
    p.setOpacity(1.0 - 0.8 * t);
    DrawDocument(p, Around(c, size * 0.55 * scale, size * 0.7 * scale));
    p.setOpacity(1.0);
    p.setPen(QPen(QColor(200, 30, 30), 2));
    double cross = size * 0.25 * t;
    p.drawLine(c + QPointF(-cross, -cross), c + QPointF(cross, cross));
    p.drawLine(c + QPointF(cross, -cross), c + QPointF(-cross, cross));
}

struct TClip {
    int32_t Frames;
    int32_t Width;
    int32_t Height;
    void (*Draw)(QPainter&, QRectF, double);
};

// Indexed by TCommonAVI.
const TClip Clips[] = {
    {0, 0, 0, nullptr},
    {12, 48, 45, FindFolder},
    {12, 48, 45, FindFile},
    {8, 48, 45, FindComputer},
    {12, 96, 48, CopyFiles},
    {12, 96, 48, CopyFile},
    {12, 96, 48, RecycleFile},
    {10, 64, 48, EmptyRecycle},
    {12, 96, 48, DeleteFile},
};

// The enum value is the index, so the table needs one entry per TCommonAVI value, in the same
// order. The zeros stored for aviNone are what the frame getters return without a clip.
const TClip& ClipOf(TCommonAVI avi) { return Clips[static_cast<int>(avi)]; }

} // namespace

struct TAnimatePrivate {
    // A child of the widget, so that it is found among the widget's own objects.
    QTimer* Timer = nullptr;
    // Active as set while the form loads; it waits for Loaded because the clip and its frames may
    // be set later.
    bool ActivateWhenLoaded = false;
};

// The last argument of each Property call equals the starting value of its field in the class;
// change the two together.
OI_PUBLISH(TAnimate, cls)
{
    cls.Publish({"Align", "Color", "ParentColor", "ParentShowHint", "PopupMenu", "ShowHint", "Visible"})
       .Property("Active", &TAnimate::Active, &TAnimate::SetActive, false)
       .Property("AutoSize", &TAnimate::AutoSize, &TAnimate::SetAutoSize, true)
       .Property("Center", &TAnimate::Center, &TAnimate::SetCenter, true)
       .Property("CommonAVI", &TAnimate::CommonAVI, &TAnimate::SetCommonAVI, aviNone)
       .ReadOnly("FrameCount", &TAnimate::FrameCount)
       .ReadOnly("FrameHeight", &TAnimate::FrameHeight)
       .ReadOnly("FrameWidth", &TAnimate::FrameWidth)
       .Property("Repetitions", &TAnimate::Repetitions, &TAnimate::SetRepetitions, 0)
       .Property("StartFrame", &TAnimate::StartFrame, &TAnimate::SetStartFrame, 1)
       .Property("StopFrame", &TAnimate::StopFrame, &TAnimate::SetStopFrame, 0)
       .Property("Transparent", &TAnimate::Transparent, &TAnimate::SetTransparent, true)
       .Event("OnOpen", &TAnimate::OnOpen)
       .Event("OnStart", &TAnimate::OnStart)
       .Event("OnStop", &TAnimate::OnStop);
}

TAnimate::TAnimate(TComponent* owner) : TWinControl(owner), FAnimation(std::make_unique<TAnimatePrivate>())
{
    QWidget* widget = FPrivate->Widget;
    FAnimation->Timer = new QTimer(widget);
    FAnimation->Timer->setInterval(FrameInterval);
    // With the bridge as receiver, Qt drops the connection when the bridge is destroyed. The cast
    // holds because this bridge belongs to a TAnimate.
    auto bridge = FPrivate->Bridge;
    QObject::connect(FAnimation->Timer, &QTimer::timeout, bridge,
                     [bridge] { bridge->Dispatch([](TControl& c) { static_cast<TAnimate&>(c).NextFrame(); }); });
    SetBounds(0, 0, 100, 80);
    FPrivate->SetFillBackground(false);
    FPrivate->Paint = [this](QPainter& painter) {
        QRect area = FPrivate->Widget->rect();
        if (!FTransparent)
            painter.fillRect(area, ToQColor(Color()));
        const TClip& clip = ClipOf(FCommonAVI);
        // Returns before the division by Frames below, which is 0 for aviNone.
        if (!clip.Draw || FCurrentFrame < 1)
            return;
        QRectF frame(0, 0, clip.Width, clip.Height);
        if (FCenter)
            frame.moveCenter(QRectF(area).center());
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(frame);
        // Frame 1 gives t = 0 and frame 12 of 12 gives 11/12. As 1 is not reached, a circling clip
        // runs on into frame 1 without showing one picture twice.
        clip.Draw(painter, frame.adjusted(1, 1, -1, -1), static_cast<double>(FCurrentFrame - 1) / clip.Frames);
        painter.restore();
    };
}

TAnimate::~TAnimate()
{
    // Deleted ahead of the widget, its Qt parent, so that no tick arrives while the rest of the
    // control is torn down. A deleted child leaves its parent's list, so the widget does not
    // delete it again.
    delete FAnimation->Timer;
}

int32_t TAnimate::FrameCount() const { return ClipOf(FCommonAVI).Frames; }
int32_t TAnimate::FrameWidth() const { return ClipOf(FCommonAVI).Width; }
int32_t TAnimate::FrameHeight() const { return ClipOf(FCommonAVI).Height; }

void TAnimate::SetCommonAVI(TCommonAVI value)
{
    // Stops while the old clip is still set, so an OnStop handler sees the clip that was playing.
    if (FActive)
        Stop();
    FCommonAVI = value;
    FCurrentFrame = FrameCount() > 0 ? 1 : 0;
    // A form file sets the frames itself, possibly before the clip.
    if (!ComponentState().Contains(csLoading)) {
        FStartFrame = 1;
        FStopFrame = FrameCount();
        ApplyAutoSize();
    }
    FPrivate->Widget->update();
    if (value != aviNone)
        OnOpen(this);
}

void TAnimate::SetActive(bool value)
{
    if (ComponentState().Contains(csLoading)) {
        FAnimation->ActivateWhenLoaded = value;
        return;
    }
    if (value == FActive)
        return;
    // The setters of StartFrame and StopFrame take what they are given; a range outside the clip
    // raises its exception here, in Play.
    if (value)
        Play(FStartFrame, FStopFrame, FRepetitions);
    else
        Stop();
}

void TAnimate::Loaded()
{
    TWinControl::Loaded();
    if (FAnimation->ActivateWhenLoaded) {
        FAnimation->ActivateWhenLoaded = false;
        SetActive(true);
    }
}

void TAnimate::CheckFrame(int32_t frame) const
{
    if (FrameCount() == 0)
        throw EInvalidOperation("The animation has no clip open");
    if (frame < 1 || frame > FrameCount())
        throw EInvalidOperation(FormatMessage("Frame %s is outside the clip (1 to %s)",
                                              {std::to_string(frame), std::to_string(FrameCount())}));
}

// The checks come before the first assignment, so a refused call leaves a running playback as it
// was. A call while playing restarts with the new range and does not raise OnStart again.
void TAnimate::Play(int32_t from, int32_t to, int32_t count)
{
    CheckFrame(from);
    CheckFrame(to);
    if (from > to)
        throw EInvalidOperation("The first frame to play comes after the last");
    FPlayFrom = from;
    FPlayTo = to;
    FPlayCount = std::max(count, 0);
    FPlayed = 0;
    FCurrentFrame = from;
    FPrivate->Widget->update();
    bool starting = !FActive;
    FActive = true;
    FAnimation->Timer->start();
    if (starting)
        OnStart(this);
}

void TAnimate::NextFrame()
{
    if (!FActive)
        return;
    // Frames 1 to 3 played twice show 1, 2, 3, 1, 2, 3; the next tick raises FPlayed to 2 and
    // stops, leaving frame 3 on show. With FPlayCount at 0 the increment is skipped and the range
    // repeats until Stop.
    if (FCurrentFrame < FPlayTo) {
        ++FCurrentFrame;
    } else if (FPlayCount > 0 && ++FPlayed >= FPlayCount) {
        Stop();
        return;
    } else {
        FCurrentFrame = FPlayFrom;
    }
    FPrivate->Widget->update();
}

void TAnimate::Stop()
{
    FAnimation->Timer->stop();
    if (!FActive)
        return;
    // Cleared before the event, so a handler that calls Play starts afresh and gets OnStart.
    FActive = false;
    OnStop(this);
}

void TAnimate::Seek(int32_t frame)
{
    // Checked first, so a bad frame does not interrupt playback. The frame is set after Stop and
    // so replaces one chosen by an OnStop handler.
    CheckFrame(frame);
    Stop();
    FCurrentFrame = frame;
    FPrivate->Widget->update();
}

void TAnimate::SetCenter(bool value)
{
    FCenter = value;
    FPrivate->Widget->update();
}

void TAnimate::SetTransparent(bool value)
{
    FTransparent = value;
    ColorChanged();
}

void TAnimate::ColorChanged()
{
    TWinControl::ColorChanged();
    // Repeated after the inherited call so that the fill stays off; the paint callback fills the
    // background itself when Transparent is false.
    FPrivate->SetFillBackground(false);
    FPrivate->Widget->update();
}

void TAnimate::SetAutoSize(bool value)
{
    FAutoSize = value;
    ApplyAutoSize();
}

void TAnimate::ApplyAutoSize()
{
    // Without a clip the frame is 0 by 0, so the control keeps its size. While loading it keeps
    // the bounds it is given.
    if (FAutoSize && FrameCount() > 0 && !ComponentState().Contains(csLoading))
        SetBounds(Left(), Top(), FrameWidth(), FrameHeight());
}

} // namespace oi
