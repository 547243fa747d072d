/*
 * Gives a push button a glyph beside its caption, paints both itself, and fills in caption, modal
 * result, roles and glyph from a chosen kind. Changes to the look ask the Qt widget for a repaint,
 * which comes back through the hook set in the constructor to TQtSide<TBitBtn>::Paint; that picks
 * an image and gets the positions from PlaceContent. While a form loads, the setters note in
 * FExplicit what the file gave, and Loaded then applies the kind to the rest. FStockGlyph tells
 * the kind's own glyph from a given one, which decides what is stored.
 */
#include "platform/controls/standard/Buttons.h"

#include "platform/classes/WeakLink.h"
#include "platform/controls/Forms.h"
#include "platform/controls/standard/qt/QtStandard.h"
#include "platform/graphics/qt/QtPicture.h"
#include "platform/typinfo/Publish.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace oi {

namespace {

struct TKindStandard {
    const char* Caption;
    TModalResult Result;
    bool Default;
    bool Cancel;
};

// The enum value is the index, so the rows must stand in the order of TBitBtnKind: bkCancel is 2
// and yields "Cancel", mrCancel, not default, cancel. A new kind needs a row at its own position.
const TKindStandard& StandardOf(TBitBtnKind kind)
{
    static const TKindStandard standards[] = {
        {"", mrNone, false, false},      {"OK", mrOk, true, false},          {"Cancel", mrCancel, false, true},
        {"&Yes", mrYes, true, false},    {"&No", mrNo, false, true},         {"&Help", mrNone, false, false},
        {"&Close", mrNone, false, false}, {"Abort", mrAbort, false, false},  {"&Retry", mrRetry, false, false},
        {"&Ignore", mrIgnore, false, false}, {"&All", mrAll, false, false},
    };
    return standards[kind];
}

// Side of one stock image in pixels. The drawing functions below use fixed coordinates made for
// this square, so changing the number alone does not scale them.
constexpr int GlyphSize = 18;

QPen Stroke(const QColor& color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// `at` is the top-left corner of a mark 11 wide and 9 high, not counting the pen's width.
void DrawCheck(QPainter& p, QPointF at)
{
    p.setPen(Stroke(QColor(0, 128, 0), 2.5));
    p.drawPolyline(QPolygonF{at + QPointF(0, 5), at + QPointF(4, 9), at + QPointF(11, 0)});
}

void DrawCross(QPainter& p, const QColor& color)
{
    p.setPen(Stroke(color, 2.5));
    p.drawLine(QPointF(4, 4), QPointF(14, 14));
    p.drawLine(QPointF(14, 4), QPointF(4, 14));
}

// The images of the standard kinds, drawn here rather than read from files.
void DrawKind(QPainter& p, TBitBtnKind kind)
{
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case bkOK:
    case bkYes:
        DrawCheck(p, {3, 4});
        break;
    case bkAll:
        DrawCheck(p, {1, 2});
        // Reaches from (5, 7) to (16, 16), so the second mark still fits the square with its pen
        // width.
        DrawCheck(p, {5, 7});
        break;
    case bkCancel:
        DrawCross(p, QColor(192, 0, 0));
        break;
    case bkNo:
        p.setPen(Stroke(QColor(192, 0, 0), 2));
        p.drawEllipse(QRectF(2.5, 2.5, 13, 13));
        p.drawLine(QPointF(5, 13), QPointF(13, 5));
        break;
    case bkAbort:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(192, 0, 0));
        p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
        // White is too light for DisabledImage to keep, so the bar stays visible there as a gap in
        // the disc.
        p.setPen(Stroke(Qt::white, 2.5));
        p.drawLine(QPointF(5, 9), QPointF(13, 9));
        break;
    case bkHelp: {
        p.setPen(Stroke(QColor(0, 0, 160), 2.5));
        QPainterPath hook;
        hook.moveTo(5, 6);
        hook.cubicTo(5, 1.5, 13, 1.5, 13, 6);
        hook.cubicTo(13, 9, 9, 9, 9, 12);
        p.drawPath(hook);
        // With the round cap a single point comes out as a dot as wide as the pen.
        p.drawPoint(QPointF(9, 15.5));
        break;
    }
    case bkClose:
        p.setPen(Stroke(QColor(64, 64, 64), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3.5, 1.5, 10, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(128, 64, 0));
        p.drawPolygon(QPolygonF{QPointF(3.5, 1.5), QPointF(9.5, 4), QPointF(9.5, 16.5), QPointF(3.5, 16.5)});
        break;
    case bkRetry: {
        p.setPen(Stroke(QColor(0, 128, 0), 2.5));
        // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock: this one
        // starts at the top and runs 270 degrees round to the right, leaving the upper right
        // quarter open. The triangle below sits on its starting point.
        p.drawArc(QRectF(3, 3, 12, 12), 90 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 128, 0));
        p.drawPolygon(QPolygonF{QPointF(9, 0), QPointF(14, 3), QPointF(9, 6.5)});
        break;
    }
    case bkIgnore:
        p.setPen(Stroke(QColor(0, 0, 160), 2.5));
        p.drawLine(QPointF(3, 14), QPointF(15, 14));
        p.drawArc(QRectF(3, 4, 12, 14), 0, 180 * 16);
        break;
    case bkCustom:
        break;
    }
}

// A disabled look derived from an image: its darker pixels, embossed in the shadow colour
// over a highlight one pixel down and right; lighter ones vanish.
QImage DisabledImage(const QImage& image)
{
    QImage dark(image.size(), QImage::Format_ARGB32);
    dark.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor c = image.pixelColor(x, y);
            // Mostly transparent pixels, such as faint antialiased edges, are dropped as well as
            // light ones. The red (192, 0, 0) has a grey value of 66 and is kept; white has 255
            // and is not.
            if (c.alpha() >= 128 && qGray(c.rgb()) < 192)
                dark.setPixel(x, y, 0xff000000);
        }
    auto tinted = [&](const QColor& color) {
        QImage out = dark;
        QPainter p(&out);
        // SourceIn puts the colour only where `out` is already opaque, so the fill takes the shape
        // of the dark pixels.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(out.rect(), color);
        return out;
    };
    QImage result(image.size(), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    QPainter p(&result);
    // The highlight goes first, so that the shadow covers it where they overlap and only its lower
    // right rim shows.
    p.drawImage(1, 1, tinted(ToQColor(clBtnHighlight)));
    p.drawImage(0, 0, tinted(ToQColor(clBtnShadow)));
    return result;
}

// The stock glyph of a kind: the normal image and its disabled look side by side.
QImage StockGlyph(TBitBtnKind kind)
{
    QImage normal(GlyphSize, GlyphSize, QImage::Format_ARGB32);
    normal.fill(Qt::transparent);
    {
        // The block ends the painter before `normal` is read below.
        QPainter p(&normal);
        DrawKind(p, kind);
    }
    // 36 by 18 pixels holding two images, which is why ApplyKind sets FNumGlyphs to 2 along with
    // it. Having an alpha channel, it is exempt from the corner colour rule in GlyphImage.
    QImage both(GlyphSize * 2, GlyphSize, QImage::Format_ARGB32);
    both.fill(Qt::transparent);
    QPainter p(&both);
    p.drawImage(0, 0, normal);
    p.drawImage(GlyphSize, 0, DisabledImage(normal));
    return both;
}

// Image `index` of a glyph holding `count` side by side, the bottom-left colour of an image
// without alpha made transparent.
QImage GlyphImage(const QImage& glyph, int count, int index)
{
    // Columns left over by the division are ignored: a glyph 37 wide with two images gives 18
    // each. `count` must be at least 1 and `index` below it.
    int width = glyph.width() / count;
    QImage image = glyph.copy(width * index, 0, width, glyph.height()).convertToFormat(QImage::Format_ARGB32);
    if (!glyph.hasAlphaChannel() && !glyph.isNull()) {
        // Read from the whole glyph, so the corner of the first image decides the transparent
        // colour for the others too.
        QRgb clear = glyph.pixel(0, glyph.height() - 1);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == clear)
                    image.setPixel(x, y, 0);
    }
    return image;
}

// Offsets of the first and second item along one axis of `extent`.
void PlaceAlong(int32_t extent, int32_t margin, int32_t spacing, int32_t first, int32_t second, int32_t& firstAt,
                int32_t& secondAt)
{
    // A lone item needs no gap. This must come before the test below, or a single item would be
    // placed by thirds instead of centred: with extent 75 and only a 27 wide text, it now starts
    // at (75 - 27) / 2 = 24.
    if (first == 0 || second == 0)
        spacing = 0;
    // Both open: the free room is split into three equal gaps. Extent 75 with items of 18 and 27
    // leaves 30, so they start at 10 and 38.
    if (margin < 0 && spacing < 0) {
        int32_t gap = (extent - first - second) / 3;
        firstAt = gap;
        secondAt = 2 * gap + first;
        return;
    }
    // Centres the pair as one block: with spacing 4 the same sizes give (75 - 18 - 4 - 27) / 2 =
    // 13, and the second item starts at 35. Items too large for the extent give a negative margin
    // and stick out at both ends.
    if (margin < 0)
        margin = (extent - first - spacing - second) / 2;
    firstAt = margin;
    // Fixed margin, open spacing: the second item is centred in what remains after the first.
    // Margin 5 leaves 25 free, so it starts at 5 + 18 + 12 = 35.
    if (spacing < 0)
        secondAt = margin + first + (extent - margin - first - second) / 2;
    else
        secondAt = margin + first + spacing;
}

} // namespace

void TBitBtn::PlaceContent(TButtonLayout layout, int32_t margin, int32_t spacing, TPoint size, TPoint glyph,
                           TPoint text, TPoint& glyphAt, TPoint& textAt)
{
    bool across = layout == blGlyphLeft || layout == blGlyphRight;
    bool reversed = layout == blGlyphRight || layout == blGlyphBottom;
    int32_t extent = across ? size.X : size.Y;
    int32_t g = across ? glyph.X : glyph.Y, t = across ? text.X : text.Y;
    int32_t gAt = 0, tAt = 0;
    PlaceAlong(extent, margin, spacing, g, t, gAt, tAt);
    // PlaceAlong puts the glyph first; for right and bottom the result is mirrored, so the margin
    // counts from the far edge. In an extent of 75, a glyph of 18 at 13 moves to 44 and a text of
    // 27 at 35 moves to 13, still 4 apart.
    if (reversed) {
        gAt = extent - gAt - g;
        tAt = extent - tAt - t;
    }
    // Across the main axis both are centred.
    if (across) {
        glyphAt = {gAt, (size.Y - glyph.Y) / 2};
        textAt = {tAt, (size.Y - text.Y) / 2};
    } else {
        glyphAt = {(size.X - glyph.X) / 2, gAt};
        textAt = {(size.X - text.X) / 2, tAt};
    }
}

OI_PUBLISH(TBitBtn, cls)
{
    // Properties that a kind can set use a Stored test that compares with the kind's value, since
    // no single default fits them. The constants given for Kind, Layout, Margin and Spacing equal
    // the fields' initial values; keep them in step.
    cls.Property("Cancel", &TBitBtn::Cancel, &TBitBtn::SetCancel).Stored(&TBitBtn::CancelStored)
       .Property("Caption", &TBitBtn::Caption, &TBitBtn::SetCaption).Stored(&TBitBtn::CaptionStored)
       .Property("Default", &TBitBtn::Default, &TBitBtn::SetDefault).Stored(&TBitBtn::DefaultStored)
       .Property("ModalResult", &TBitBtn::ModalResult, &TBitBtn::SetModalResult).Stored(&TBitBtn::ModalResultStored)
       .Property("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph).Stored(&TBitBtn::GlyphStored)
       .Property("Kind", &TBitBtn::Kind, &TBitBtn::SetKind, bkCustom)
       .Property("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout, blGlyphLeft)
       .Property("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin, -1)
       .Property("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs).Stored(&TBitBtn::NumGlyphsStored)
       .Property("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing, 4);
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), FGlyph(std::make_unique<TBitmap>())
{
    // Catches changes made through the bitmap itself as well as through SetGlyph.
    FGlyph->OnChange = TNotifyEvent(this, &TBitBtn::GlyphChanged);
    FPrivate->Paint = [this](QPainter& painter) { TQtSide<TBitBtn>::Paint(*this, painter); };
}

// The hook captures `this`, so it is removed before the members it paints from are destroyed.
TBitBtn::~TBitBtn() { FPrivate->Paint = nullptr; }

void TBitBtn::SetKind(TBitBtnKind kind)
{
    FKind = kind;
    // While a form file is read, the values it gives beside the kind are not known yet.
    if (!ComponentState().Contains(csLoading))
        ApplyKind(0);
}

// Sets what the kind prescribes, except for the values whose TExplicit bits are in `keep`. SetKind
// passes 0 and overwrites them all; Loaded passes what the form file gave.
void TBitBtn::ApplyKind(unsigned keep)
{
    if (FKind == bkCustom)
        return;
    const TKindStandard& standard = StandardOf(FKind);
    if (!(keep & exCaption))
        SetCaption(standard.Caption);
    // The base class setters are called by name, so the kind's values are not recorded in
    // FExplicit as if the form file had given them.
    if (!(keep & exModalResult))
        TButton::SetModalResult(standard.Result);
    if (!(keep & exDefault))
        TButton::SetDefault(standard.Default);
    if (!(keep & exCancel))
        TButton::SetCancel(standard.Cancel);
    if (!(keep & exGlyph)) {
        // Lets GlyphChanged tell this change from one made by a form file or code, which would
        // clear FStockGlyph.
        FSettingStock = true;
        SetGraphicImage(*FGlyph, StockGlyph(FKind));
        FSettingStock = false;
        FStockGlyph = true;
        if (!(keep & exNumGlyphs))
            FNumGlyphs = TNumGlyphs(2);
    }
    FPrivate->Widget->update();
}

void TBitBtn::Loaded()
{
    TButton::Loaded();
    // A form with Kind bkOK and Caption "Go" arrives with exCaption set: it keeps "Go" and still
    // gets mrOk, the Default role and the check mark.
    ApplyKind(FExplicit);
    FExplicit = 0;
}

void TBitBtn::SetText(const std::string& text)
{
    if (ComponentState().Contains(csLoading))
        FExplicit |= exCaption;
    // The caption is drawn beside the glyph here, so Qt's button holds no text of its own;
    // it still answers to the caption's accelerator.
    TWinControl::SetText(text);
    auto button = QtWidgetOf(this);
    // "&Yes" gives Alt+Y; a caption without a mnemonic gives an empty sequence, which removes the
    // earlier shortcut.
    button->setShortcut(QKeySequence::mnemonic(ToQString(text)));
    button->update();
}

void TBitBtn::SetDefault(bool value)
{
    if (ComponentState().Contains(csLoading))
        FExplicit |= exDefault;
    TButton::SetDefault(value);
}

void TBitBtn::SetCancel(bool value)
{
    if (ComponentState().Contains(csLoading))
        FExplicit |= exCancel;
    TButton::SetCancel(value);
}

void TBitBtn::SetModalResult(TModalResult result)
{
    if (ComponentState().Contains(csLoading))
        FExplicit |= exModalResult;
    TButton::SetModalResult(result);
}

void TBitBtn::SetNumGlyphs(TNumGlyphs value)
{
    if (ComponentState().Contains(csLoading))
        FExplicit |= exNumGlyphs;
    // Values outside the range are moved to its nearest end: 0 becomes 1 and 9 becomes 4.
    FNumGlyphs = TNumGlyphs(std::clamp<int>(value, 1, 4));
    FPrivate->Widget->update();
}

void TBitBtn::SetLayout(TButtonLayout value)
{
    FLayout = value;
    FPrivate->Widget->update();
}

void TBitBtn::SetSpacing(int32_t value)
{
    FSpacing = value;
    FPrivate->Widget->update();
}

void TBitBtn::SetMargin(int32_t value)
{
    FMargin = value;
    FPrivate->Widget->update();
}

void TBitBtn::GlyphChanged(TObject*)
{
    // A glyph from elsewhere is no longer the kind's, so it gets stored, and during loading it is
    // protected from ApplyKind.
    if (!FSettingStock) {
        FStockGlyph = false;
        if (ComponentState().Contains(csLoading))
            FExplicit |= exGlyph;
    }
    FPrivate->Widget->update();
}

void TBitBtn::Click()
{
    // Kind and form are fetched before the click, because no member may be touched after it; the
    // weak link tells whether the form still exists.
    bool closes = FKind == bkClose;
    TWeakLink<TCustomForm> form(GetParentForm());
    TButton::Click();
    // The handler may have freed the button or the form.
    if (closes && form)
        form->Close();
}

bool TBitBtn::CaptionStored() const { return FKind == bkCustom || Caption() != StandardOf(FKind).Caption; }
bool TBitBtn::DefaultStored() const { return Default() != StandardOf(FKind).Default; }
bool TBitBtn::CancelStored() const { return Cancel() != StandardOf(FKind).Cancel; }
bool TBitBtn::ModalResultStored() const { return ModalResult() != StandardOf(FKind).Result; }
// A stock glyph is left out because ApplyKind draws it again from the kind.
bool TBitBtn::GlyphStored() const { return !FStockGlyph && !FGlyph->Empty(); }
// Compares with the count that goes with the glyph: 2 for a stock glyph, 1 for any other.
bool TBitBtn::NumGlyphsStored() const { return FNumGlyphs != (FStockGlyph ? 2 : 1); }

void TQtSide<TBitBtn>::Paint(TBitBtn& bitBtn, QPainter& painter)
{
    QPushButton* button = QtWidgetOf(&bitBtn);
    const QImage& glyph = bitBtn.FGlyph->Private()->Image;
    // Limited by the glyph's width so that each image is at least one pixel wide: a glyph 2 wide
    // with NumGlyphs 4 counts as 2. A null glyph counts as 1.
    int count = std::max<int>(1, std::min<int>(bitBtn.FNumGlyphs, std::max(glyph.width(), 1)));
    QImage image;
    if (!glyph.isNull()) {
        bool enabled = button->isEnabled();
        // Disabled comes before pressed. Without a second image the look is derived from the
        // first, after its corner colour has been made transparent.
        if (!enabled)
            image = count >= 2 ? GlyphImage(glyph, count, 1) : DisabledImage(GlyphImage(glyph, count, 0));
        else if (button->isDown() && count >= 3)
            image = GlyphImage(glyph, count, 2);
        else
            image = GlyphImage(glyph, count, 0);
    }
    QString text = ToQString(bitBtn.Caption());
    QFontMetrics metrics(button->font());
    QSize textSize = text.isEmpty() ? QSize() : metrics.size(Qt::TextShowMnemonic, text);
    TPoint glyphAt, textAt;
    // Without a glyph `image` is null and measures 0 by 0, so the caption is placed alone.
    TBitBtn::PlaceContent(bitBtn.FLayout, bitBtn.FMargin, bitBtn.FSpacing, {button->width(), button->height()}, {image.width(), image.height()},
                 {textSize.width(), textSize.height()}, glyphAt, textAt);
    // Glyph and caption move together by the style's own offset while the button is down.
    QPoint shift;
    if (button->isDown())
        shift = QPoint(button->style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, nullptr, button),
                       button->style()->pixelMetric(QStyle::PM_ButtonShiftVertical, nullptr, button));
    if (!image.isNull())
        painter.drawImage(QPoint(glyphAt.X, glyphAt.Y) + shift, image);
    if (!text.isEmpty()) {
        painter.setPen(button->palette().color(button->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                               QPalette::ButtonText));
        painter.drawText(QRect(QPoint(textAt.X, textAt.Y) + shift, textSize), Qt::TextShowMnemonic, text);
    }
}

} // namespace oi
