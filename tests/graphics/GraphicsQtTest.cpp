// Fonts, brushes, pens, canvases and pictures over Qt, and the colour and cursor mapping.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Cursors.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/qt/QtGraphics.h"
#include "platform/graphics/qt/QtPicture.h"
#include "platform/typinfo/Publish.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace oi;

namespace {

// Paints into a white image through a canvas.
struct TImageCanvas {
    // The painter is begun on the filled image before the canvas is attached to it. RGB32 has no
    // alpha, so the white background is opaque and untouched pixels read back as clWhite.
    explicit TImageCanvas(int width = 40, int height = 30) : Image(width, height, QImage::Format_RGB32)
    {
        Image.fill(Qt::white);
        Painter.begin(&Image);
        AttachCanvas(Canvas, &Painter, &Image);
    }
    // Teardown runs in reverse: the canvas is detached first, so it does not keep a painter that
    // has already ended.
    ~TImageCanvas()
    {
        AttachCanvas(Canvas, nullptr);
        Painter.end();
    }
    // Members are destroyed in reverse order, so the painter goes before the image. Qt requires
    // the paint device to outlive its painter.
    QImage Image;
    QPainter Painter;
    TCanvas Canvas;
};

// Counts OnChange calls.
struct TChangeCounter {
    void Changed(TObject*) { ++Count; }
    int Count = 0;
};

} // namespace

TEST(ColorMapping, PlainSystemNoneAndDefaultColours)
{
    struct TCase {
        const char* name;
        TColor color;
        QColor expected;
    };
    // The expected system colours are taken from the running application's palette, so the test
    // holds under any desktop theme.
    QPalette palette = QGuiApplication::palette();
    // 0x123456 splits into blue 0x12, green 0x34 and red 0x56. System colours have the sign bit
    // set and an index in the low bits; index 200 is unknown, so that case takes the fallback.
    for (const TCase& c : {
             TCase{"red is 0000FF", clRed, QColor(255, 0, 0)},
             TCase{"BGR order", static_cast<TColor>(0x123456), QColor(0x56, 0x34, 0x12)},
             TCase{"button face from the palette", clBtnFace, palette.color(QPalette::Active, QPalette::Button)},
             TCase{"window text from the palette", clWindowText, palette.color(QPalette::Active, QPalette::Text)},
             TCase{"highlight from the palette", clHighlight, palette.color(QPalette::Active, QPalette::Highlight)},
             TCase{"highlight text", clHighlightText, palette.color(QPalette::Active, QPalette::HighlightedText)},
             TCase{"none is transparent", clNone, QColor(Qt::transparent)},
             TCase{"default is the fallback", clDefault, QColor(Qt::magenta)},
             TCase{"unknown system index is the fallback", static_cast<TColor>(INT32_MIN | 200), QColor(Qt::magenta)},
         }) {
        SCOPED_TRACE(c.name);
        // Magenta is passed as the fallback because it differs from the fixed colours expected
        // here, which makes an unintended fallback visible.
        EXPECT_EQ(ToQColor(c.color, Qt::magenta), c.expected);
    }
    EXPECT_EQ(FromQColor(QColor(0x56, 0x34, 0x12)), static_cast<TColor>(0x123456));
}

TEST(CursorMapping, EveryNamedCursorHasAShape)
{
    EXPECT_EQ(ToQtCursorShape(crVSplit), Qt::SplitVCursor);
    EXPECT_EQ(ToQtCursorShape(crHSplit), Qt::SplitHCursor);
    EXPECT_EQ(ToQtCursorShape(crIBeam), Qt::IBeamCursor);
    EXPECT_EQ(ToQtCursorShape(crHandPoint), Qt::PointingHandCursor);
    // A number without a name falls back to the arrow.
    EXPECT_EQ(ToQtCursorShape(static_cast<TCursor>(42)), Qt::ArrowCursor);
    int named = 0;
    GetCursorValues([&](const std::string& name) {
        ++named;
        TCursor cursor = StringToCursor(name);
        // Unknown cursors also end as an arrow, so a named cursor with that shape would have been
        // left out of the mapping. The default and arrow cursors are exempt because the arrow is
        // their proper shape.
        if (cursor != crDefault && cursor != crArrow) {
            EXPECT_NE(ToQtCursorShape(cursor), Qt::ArrowCursor) << name;
        }
    });
    // The count proves that the callback ran for the whole table; with an empty table the checks
    // inside would pass unseen.
    EXPECT_EQ(named, 20);
}

TEST(Font, MissingFacesFallBackAndPixelHeightsAreKept)
{
    TFont font;
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    QFont qfont = ToQFont(font);
    EXPECT_EQ(qfont.pixelSize(), 11);
    // The fallback can be observed only on a machine without this font, so the family is not
    // compared where the font is installed.
    if (!QFontDatabase::hasFamily("MS Sans Serif")) {
        EXPECT_EQ(qfont.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    }

    // A negative height gives the pixel size directly: -9 becomes 9.
    font.SetHeight(-9);
    font.SetStyle({fsBold, fsUnderline});
    qfont = ToQFont(font);
    EXPECT_EQ(qfont.pixelSize(), 9);
    EXPECT_TRUE(qfont.bold());
    EXPECT_TRUE(qfont.underline());
    EXPECT_FALSE(qfont.italic());

    // A positive height covers the whole cell, ascent plus descent, so the font's pixel size has
    // to be derived from its metrics. One pixel of rounding is tolerated.
    font.SetHeight(20);
    QFontMetrics metrics(ToQFont(font));
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 20, 1);

    // Size and Height are two views of one value. The numbers agree with 96 pixels per inch: 8 *
    // 96 / 72 is 10.67, rounded to 11 and negated, and 11 * 72 / 96 is 8.25, which reads back as
    // 8.
    font.SetSize(8);
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
}

TEST(Font, AssignCopiesEverythingAndEachChangeIsReported)
{
    TFont source, target;
    TChangeCounter changes;
    target.OnChange = TNotifyEvent(&changes, &TChangeCounter::Changed);
    source.SetName("Courier");
    source.SetHeight(-13);
    source.SetColor(clRed);
    source.SetStyle({fsItalic});
    source.SetCharset(ANSI_CHARSET);
    source.SetPitch(fpFixed);
    target.Assign(&source);
    // Six properties are copied, yet the listener is told once, after a single Assign.
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(target.Name(), "Courier");
    EXPECT_EQ(target.Height(), -13);
    EXPECT_EQ(target.Color(), clRed);
    EXPECT_EQ(target.Style(), TFontStyles{fsItalic});
    EXPECT_EQ(target.Charset(), ANSI_CHARSET);
    EXPECT_EQ(target.Pitch(), fpFixed);
    // Assigning equal content changes nothing and is not reported; the same holds for a setter
    // given the current value.
    target.Assign(&source);
    EXPECT_EQ(changes.Count, 1);
    target.SetColor(clRed);
    EXPECT_EQ(changes.Count, 1);
    target.SetColor(clBlue);
    EXPECT_EQ(changes.Count, 2);
    // A font cannot take its content from a brush, and the mismatch is raised as an error instead
    // of being ignored.
    TBrush brush;
    EXPECT_THROW(target.Assign(&brush), EConvertError);
}

TEST(Canvas, FillFrameRectangleLineAndText)
{
    TImageCanvas surface;
    TCanvas& canvas = surface.Canvas;
    canvas.Brush()->SetColor(clRed);
    // The right and bottom edges are exclusive: this rectangle covers x from 2 to 5 and y from 2
    // to 4.
    canvas.FillRect(Rect(2, 2, 6, 5));
    EXPECT_EQ(canvas.Pixel(2, 2), clRed);
    EXPECT_EQ(canvas.Pixel(5, 4), clRed);
    EXPECT_EQ(canvas.Pixel(6, 4), clWhite) << "right edge excluded";
    EXPECT_EQ(canvas.Pixel(5, 5), clWhite) << "bottom edge excluded";

    canvas.Brush()->SetColor(clBlack);
    // The frame is drawn with the brush colour, not the pen, and lies inside the rectangle: its
    // far corner is (23, 19), not (24, 20).
    canvas.FrameRect(Rect(10, 10, 24, 20));
    EXPECT_EQ(canvas.Pixel(10, 10), clBlack);
    EXPECT_EQ(canvas.Pixel(23, 19), clBlack);
    EXPECT_EQ(canvas.Pixel(24, 19), clWhite);
    EXPECT_EQ(canvas.Pixel(11, 11), clWhite) << "a frame leaves the inside";

    canvas.Brush()->SetColor(clLime);
    canvas.Pen()->SetColor(clBlue);
    // The pen draws the border and the brush fills the inside. With exclusive edges the last
    // border pixel is (31, 7).
    canvas.Rectangle(26, 2, 32, 8);
    EXPECT_EQ(canvas.Pixel(26, 2), clBlue);
    EXPECT_EQ(canvas.Pixel(31, 7), clBlue);
    EXPECT_EQ(canvas.Pixel(32, 7), clWhite);
    EXPECT_EQ(canvas.Pixel(28, 4), clLime);

    // LineTo stops one pixel before its end point but moves the pen position onto it, so a
    // following line would start at exactly that pixel.
    canvas.MoveTo(0, 25);
    canvas.LineTo(10, 25);
    EXPECT_EQ(canvas.Pixel(0, 25), clBlue);
    EXPECT_EQ(canvas.Pixel(9, 25), clBlue);
    EXPECT_EQ(canvas.Pixel(10, 25), clWhite) << "the end point is not drawn";
    EXPECT_EQ(canvas.PenPos(), (TPoint{10, 25}));

    // Glyph widths depend on the fonts of the machine, so the text measurements are compared with
    // each other or with a lower bound instead of fixed numbers.
    canvas.Font()->SetHeight(-11);
    EXPECT_GT(canvas.TextWidth("MMM"), canvas.TextWidth("M"));
    EXPECT_GE(canvas.TextHeight("M"), 11);
}

TEST(Canvas, DrawsAGraphicAtItsOwnSizeOrStretchedAndNothingForAnEmptyOne)
{
    TImageCanvas surface;
    TCanvas& canvas = surface.Canvas;
    TBitmap bitmap;
    QImage red(4, 3, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // Puts the pixels straight into the graphic, so that drawing is tested without any file
    // loading.
    SetGraphicImage(bitmap, red);

    // The image is 4 by 3, so from (5, 5) it covers x from 5 to 8 and y from 5 to 7.
    canvas.Draw(5, 5, &bitmap);
    EXPECT_EQ(canvas.Pixel(5, 5), clRed);
    EXPECT_EQ(canvas.Pixel(8, 7), clRed);
    EXPECT_EQ(canvas.Pixel(9, 7), clWhite) << "drawn at its own width";
    EXPECT_EQ(canvas.Pixel(8, 8), clWhite) << "drawn at its own height";

    // Stretching fills the 10 by 10 target, again without its right and bottom edges, whatever the
    // size of the source.
    canvas.StretchDraw(Rect(20, 10, 30, 20), &bitmap);
    EXPECT_EQ(canvas.Pixel(20, 10), clRed);
    EXPECT_EQ(canvas.Pixel(29, 19), clRed);
    EXPECT_EQ(canvas.Pixel(30, 19), clWhite);
    EXPECT_EQ(canvas.Pixel(29, 20), clWhite);

    // A graphic without an image and a null pointer are both accepted and leave the surface white.
    TBitmap empty;
    canvas.StretchDraw(Rect(0, 20, 10, 30), &empty);
    canvas.StretchDraw(Rect(0, 20, 10, 30), nullptr);
    EXPECT_EQ(canvas.Pixel(0, 20), clWhite);
    EXPECT_EQ(canvas.Pixel(9, 29), clWhite);
}

TEST(Canvas, TextOutFillsTheBrushAndDrawsInTheFontColour)
{
    TImageCanvas surface(60, 20);
    TCanvas& canvas = surface.Canvas;
    canvas.Brush()->SetColor(clYellow);
    canvas.Font()->SetColor(clBlack);
    canvas.Font()->SetHeight(-14);
    canvas.TextOut(2, 1, "HH");
    int width = canvas.TextWidth("HH");
    // The corner of the text cell shows the brush, and the first pixel past the measured width is
    // still white, so the background ends where TextWidth says.
    EXPECT_EQ(canvas.Pixel(2, 1), clYellow);
    EXPECT_EQ(canvas.Pixel(2 + width, 1), clWhite);
    // Glyph shapes vary with the font, so the whole cell is searched for one dark pixel. Yellow
    // has a grey value of about 215 and white 255, so a value below 100 can come only from the
    // black text.
    bool inked = false;
    for (int x = 2; x < 2 + width; ++x)
        for (int y = 1; y < 1 + canvas.TextHeight("HH"); ++y)
            inked = inked || qGray(surface.Image.pixel(x, y)) < 100;
    EXPECT_TRUE(inked);
}

namespace {

// The holder owns its three objects for its whole life. Getters lend a pointer, and setters copy
// the content through Assign, so a pointer obtained earlier stays valid after a property is set.
class TPictureHolder : public TComponent {
    OI_DECLARE_CLASS(TPictureHolder, TComponent)
public:
    using TComponent::TComponent;
    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPicture* picture) { FPicture->Assign(picture); }
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* font) { FFont->Assign(font); }
    TIcon* Icon() const { return FIcon.get(); }
    void SetIcon(TIcon* icon) { FIcon->Assign(icon); }

private:
    std::unique_ptr<TPicture> FPicture = std::make_unique<TPicture>();
    std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
    std::unique_ptr<TIcon> FIcon = std::make_unique<TIcon>();
};

// These are object properties, so what they hold appears in form text under dotted names such as
// Font.Height, Picture.Data and Icon.Data.
OI_PUBLISH(TPictureHolder, cls)
{
    cls.Property("Font", &TPictureHolder::Font, &TPictureHolder::SetFont)
       .Property("Picture", &TPictureHolder::Picture, &TPictureHolder::SetPicture)
       .Property("Icon", &TPictureHolder::Icon, &TPictureHolder::SetIcon);
}

// Width and height differ, so exchanged sizes would show, and the one red pixel proves that
// content arrived and not merely an image of the right size.
QImage Checker()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(1, 1, Qt::red);
    return image;
}

} // namespace

TEST(Picture, LoadsByExtensionAndKeepsTheImageOnFailure)
{
    QTemporaryDir dir;
    std::string png = (dir.path() + "/a.png").toStdString();
    std::string bmp = (dir.path() + "/b.bmp").toStdString();
    ASSERT_TRUE(Checker().save(QString::fromStdString(png)));
    ASSERT_TRUE(Checker().save(QString::fromStdString(bmp)));

    TPicture picture;
    TChangeCounter changes;
    picture.OnChange = TNotifyEvent(&changes, &TChangeCounter::Changed);
    picture.LoadFromFile(png);
    // The extension selects the class: .png gives a TRasterImage and .bmp a TBitmap. The second
    // load therefore has to replace the graphic object, not just its pixels.
    EXPECT_TRUE(picture.Graphic()->Is<TRasterImage>());
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Height(), 3);
    picture.LoadFromFile(bmp);
    EXPECT_TRUE(picture.Graphic()->Is<TBitmap>());
    EXPECT_EQ(changes.Count, 2);

    std::string broken = (dir.path() + "/broken.png").toStdString();
    std::ofstream(broken) << "not an image";
    struct TCase {
        std::string file;
    };
    // The three files fail in different ways: content that is no image, an extension without a
    // graphic class, and a file that does not exist. The message must name the file in each case.
    for (const std::string& file : {broken, (dir.path() + "/c.xyz").toStdString(), (dir.path() + "/missing.bmp").toStdString()}) {
        SCOPED_TRACE(file);
        try {
            picture.LoadFromFile(file);
            ADD_FAILURE() << "no error";
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(e.Message().find(file), std::string::npos) << e.Message();
        }
        // The bitmap from the last successful load must survive, and OnChange must stay silent, so
        // the count remains at 2 after the loop.
        EXPECT_TRUE(picture.Graphic()->Is<TBitmap>());
        EXPECT_EQ(picture.Width(), 4);
    }
    EXPECT_EQ(changes.Count, 2);

    // The saved file is read back through a separate TBitmap, so the check does not depend on the
    // state of the picture that wrote it.
    std::string saved = (dir.path() + "/saved.bmp").toStdString();
    picture.SaveToFile(saved);
    TBitmap bitmap;
    bitmap.LoadFromFile(saved);
    EXPECT_EQ(bitmap.Private()->Image.pixelColor(1, 1), QColor(Qt::red));
    // A picture without a graphic has nothing to write and refuses instead of producing an empty
    // file.
    EXPECT_THROW(TPicture().SaveToFile(saved), EInvalidGraphic);
}

namespace {

// Appends the low `size` bytes of the value with the least significant first, as BMP headers need:
// 40 written in 4 bytes becomes 28 00 00 00 in hex.
void PutLE(QByteArray& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>(value >> (8 * i) & 0xFF));
}

// A BMP of `width` x `height` pixels with a 40-byte header, the given bit fields (when
// `compression` is 3) and rows of bytes of `fill`.
QByteArray MakeBmp(int32_t width, int32_t height, uint16_t bits, uint32_t compression, std::vector<uint32_t> masks = {})
{
    // BMP rows are padded to a multiple of 4 bytes. Three pixels of 24 bits are 72 bits; (72 + 31)
    // / 32 is 3, times 4 gives 12 bytes for 9 bytes of colour.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * bits + 31) / 32 * 4;
    // A negative height marks rows stored from top to bottom, so the sign is dropped for the size
    // but kept in the header: -2 still means two rows.
    const uint32_t pixels = rowBytes * static_cast<uint32_t>(std::abs(height));
    // Pixels start after the 14-byte file header, the 40-byte info header and the masks. Three
    // masks move the start from 54 to 66.
    const uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(masks.size());
    QByteArray bytes("BM");
    PutLE(bytes, offset + pixels, 4);
    PutLE(bytes, 0, 4);
    PutLE(bytes, offset, 4);
    PutLE(bytes, 40, 4);
    PutLE(bytes, static_cast<uint32_t>(width), 4);
    PutLE(bytes, static_cast<uint32_t>(height), 4);
    PutLE(bytes, 1, 2);
    PutLE(bytes, bits, 2);
    PutLE(bytes, compression, 4);
    PutLE(bytes, pixels, 4);
    PutLE(bytes, 2835, 4);
    PutLE(bytes, 2835, 4);
    PutLE(bytes, 0, 4);
    PutLE(bytes, 0, 4);
    for (uint32_t mask : masks)
        PutLE(bytes, mask, 4);
    bytes.append(QByteArray(static_cast<qsizetype>(pixels), '\x5A'));
    return bytes;
}

// Lets Qt encode the BMP in memory, so the cases also cover a file from a real encoder beside the
// hand-built ones.
QByteArray SavedBmp()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Checker().save(&buffer, "BMP");
    return bytes;
}

} // namespace

// A BMP that Qt would decode only in part is refused by every loader like any bad file, and
// the earlier image stays.
TEST(Picture, PartialBitmapsAreRefusedAndTheEarlierImageStays)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool loads;
    };
    const QByteArray whole = SavedBmp();
    // The masks give red the top 5 bits, green the middle 6 and blue the low 5. Two rows of 4
    // bytes after an offset of 66 make a file of 74 bytes.
    const QByteArray fields = MakeBmp(2, 2, 16, 3, {0xF800, 0x07E0, 0x001F});
    // The cuts go from gross to minimal: one missing byte must be enough to refuse a file. Keeping
    // 14 + 40 + 12 bytes leaves both headers and the masks but no pixels. Surplus bytes after the
    // rows do no harm, because the image is already complete.
    const Case cases[] = {
        {"cut in half", whole.left(whole.size() / 2), false},
        {"one byte short", whole.left(whole.size() - 1), false},
        {"bit fields whose masks are all zero", MakeBmp(2, 2, 32, 3, {0, 0, 0}), false},
        {"bit fields cut before the pixels", fields.left(14 + 40 + 12), false},
        {"headers only", whole.left(14 + 40), false},
        {"whole", whole, true},
        {"bit fields 5-6-5", fields, true},
        {"top-down rows", MakeBmp(3, -2, 24, 0), true},
        {"whole with bytes after the rows", whole + QByteArray(7, '\0'), true},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = (dir.path() + "/case.bmp").toStdString();
        {
            // The inner block closes the file, which flushes it to disk before the loaders open it
            // by name.
            QFile out(QString::fromStdString(file));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.bytes);
        }
        TPicture picture;
        // A new picture gets its bitmap from this call, so that Graphic() has an object to receive
        // the earlier image.
        picture.Bitmap();
        SetGraphicImage(*picture.Graphic(), Checker());
        TBitmap bitmap;
        SetGraphicImage(bitmap, Checker());
        TIcon icon;
        SetGraphicImage(icon, Checker());
        // The lambdas capture by reference and run against the same objects in turn, so the bitmap
        // goes through both a file load and a load from bytes before it is compared.
        std::vector<std::pair<const char*, std::function<void()>>> loads = {
            {"picture file", [&] { picture.LoadFromFile(file); }},
            {"bitmap file", [&] { bitmap.LoadFromFile(file); }},
            {"icon file", [&] { icon.LoadFromFile(file); }},
            {"form data", [&] { bitmap.LoadFromBytes(std::string(c.bytes.constData(), static_cast<size_t>(c.bytes.size()))); }},
        };
        for (auto& [way, load] : loads) {
            SCOPED_TRACE(way);
            if (c.loads) {
                EXPECT_NO_THROW(load());
                continue;
            }
            try {
                load();
                ADD_FAILURE() << "loaded";
            } catch (const EInvalidGraphic& e) {
                // Loading from bytes has no path to report, so its message is the general one,
                // while the file routes must name the file.
                const bool fromFile = std::string(way).find("file") != std::string::npos;
                EXPECT_EQ(e.Message(), fromFile ? "Cannot read the image file " + file : "The image data cannot be read");
            }
        }
        // Successful loads have replaced the earlier image, so the comparison below applies to
        // refused files alone.
        if (c.loads)
            continue;
        for (const TGraphic* kept : std::vector<const TGraphic*>{picture.Graphic(), &bitmap, &icon})
            EXPECT_EQ(kept->Private()->Image, Checker());
    }
}

TEST(Picture, ImageDataAndFontSubPropertiesRoundTripThroughFormFiles)
{
    // The reader creates the holder from the class name in the text, so the class must be
    // registered first.
    RegisterClass(TPictureHolder::StaticClass());
    TPictureHolder holder(nullptr);
    holder.SetName("Holder");
    holder.Picture()->Bitmap();
    SetGraphicImage(*holder.Picture()->Graphic(), Checker());
    holder.Font()->SetHeight(-9);
    holder.Font()->SetStyle({fsBold});
    std::string text = WriteComponent(&holder);
    EXPECT_NE(text.find("Picture.Data = {"), std::string::npos) << text;
    EXPECT_NE(text.find("Font.Height = -9"), std::string::npos) << text;
    EXPECT_NE(text.find("Font.Style = [fsBold]"), std::string::npos) << text;
    EXPECT_EQ(text.find("Font.Size"), std::string::npos) << "Size follows Height and is not stored";

    std::unique_ptr<TComponent> read(ReadComponent(text));
    auto copy = static_cast<TPictureHolder*>(read.get());
    ASSERT_NE(copy->Picture()->Graphic(), nullptr);
    EXPECT_TRUE(copy->Picture()->Graphic()->Is<TBitmap>());
    EXPECT_EQ(copy->Picture()->Graphic()->Private()->Image.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(copy->Font()->Height(), -9);
    EXPECT_EQ(copy->Font()->Style(), TFontStyles{fsBold});
    // Writing the copy again must give identical text, which also covers properties that are not
    // compared one by one above.
    EXPECT_EQ(WriteComponent(copy), text);

    std::string bad = "object Holder: TPictureHolder\n  Picture.Data = {0354425A00}\nend\n";
    // The delete takes effect only if the read returns a component, so an unexpected success is
    // reported without leaking it.
    EXPECT_THROW(delete ReadComponent(bad), EReadError);
}

namespace {

// 16 x 16 pixels, every one with another alpha, most of them translucent.
QImage TranslucentImage(int size = 16)
{
    // ARGB32 keeps colours without multiplying them by alpha, so faint pixels retain their exact
    // colour. At 16 pixels, x * 16 + y runs from 0 to 255 without repeating, for example 52 at (3,
    // 4); larger images wrap around.
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, qRgba(x * 16 % 256, y * 16 % 256, 200, (x * 16 + y) % 256));
    return image;
}

// The pixels of `b` that differ from `a` (RGBA, 16 bits a channel); -1 for another size.
int ChangedPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    // Both images are widened to 16 bits a channel, so formats of different depth can be compared
    // without rounding away a difference. Comparing in 8 bits would hide the loss of depth.
    const QImage wideA = a.convertToFormat(QImage::Format_RGBA64), wideB = b.convertToFormat(QImage::Format_RGBA64);
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            changed += wideA.pixelColor(x, y).rgba64() != wideB.pixelColor(x, y).rgba64();
    return changed;
}

// PNG is lossless and stores alpha and 16-bit channels, so these bytes can stand for the exact
// source image.
QByteArray PngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// What a picture holds comes back from a form file pixel for pixel, alpha included, or the
// load is refused with a message naming what the graphic kind cannot hold.
TEST(Picture, FormFilesKeepEveryPixelOrTheLoadIsRefused)
{
    RegisterClass(TPictureHolder::StaticClass());
    QImage deep = TranslucentImage().convertToFormat(QImage::Format_RGBA64);
    // Widened 8-bit channels are multiples of 257. 1000 is not one, the nearest being 1028, so a
    // pass through 8 bits would change this pixel and be noticed.
    deep.setPixelColor(3, 4, QColor::fromRgba64(1000, 2000, 3000, 40000));
    // The first route loads a file into a graphic and gives that to the picture; the second places
    // the PNG bytes directly in form text as icon data, so the reader itself has to accept or
    // refuse them.
    enum TRoute { ViaPicture, ViaIconData };
    struct TCase {
        const char* name;
        TGraphicClass kind;
        TRoute route;
        QImage image;
        std::string refusal; // empty: round-trips
    };
    // The kind is a factory for the graphic and stays null on the icon data route, which does not
    // call it. For icons 256 pixels is the last size accepted and 300 is refused; the depth limit
    // applies to bitmaps, while raster images keep 16 bits.
    const TCase cases[] = {
        {"a bitmap from a PNG with partial alpha", []() -> TGraphic* { return new TBitmap; }, ViaPicture, TranslucentImage(), ""},
        {"an icon from the same PNG", []() -> TGraphic* { return new TIcon; }, ViaPicture, TranslucentImage(), ""},
        {"the same PNG as an icon's form data", nullptr, ViaIconData, TranslucentImage(), ""},
        {"a raster image from the same PNG", []() -> TGraphic* { return new TRasterImage; }, ViaPicture, TranslucentImage(), ""},
        {"an opaque bitmap", []() -> TGraphic* { return new TBitmap; }, ViaPicture, Checker(), ""},
        {"an icon of 256 pixels", []() -> TGraphic* { return new TIcon; }, ViaPicture, TranslucentImage(256), ""},
        {"an icon past 256 pixels", []() -> TGraphic* { return new TIcon; }, ViaPicture, TranslucentImage(300),
         "An icon holds at most 256 x 256 pixels; the image has 300 x 300"},
        {"a PNG past 256 pixels as an icon's form data", nullptr, ViaIconData, TranslucentImage(300),
         "An icon holds at most 256 x 256 pixels; the image has 300 x 300"},
        {"a bitmap of 16 bits a channel", []() -> TGraphic* { return new TBitmap; }, ViaPicture, deep,
         "A bitmap holds 8 bits per colour channel; the image has more"},
        {"a raster image of 16 bits a channel", []() -> TGraphic* { return new TRasterImage; }, ViaPicture, deep, ""},
    };
    QTemporaryDir dir;
    const std::string file = (dir.path() + "/case.png").toStdString();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray png = PngOf(c.image);
        {
            QFile out(QString::fromStdString(file));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(png);
        }
        const QImage loaded = QImage::fromData(png, "PNG");
        // Later comparisons use the decoded PNG as reference. Proving first that it equals the
        // source means a later difference comes from the graphic or the form file, not from the
        // fixture.
        ASSERT_EQ(ChangedPixels(c.image, loaded), 0) << "the fixture's PNG holds the image";
        TPictureHolder holder(nullptr);
        holder.SetName("Holder");
        std::string text;
        try {
            if (c.route == ViaPicture) {
                std::unique_ptr<TGraphic> graphic(c.kind());
                // Gives the graphic a known image before the load, so that a refusal can be
                // checked for leaving it in place.
                SetGraphicImage(*graphic, Checker());
                try {
                    graphic->LoadFromFile(file);
                } catch (const EInvalidGraphic&) {
                    EXPECT_EQ(graphic->Private()->Image, Checker()) << "the earlier image stays";
                    // Passed on to the outer handler, which compares the message; this one checks
                    // just the image, because the graphic goes out of scope here.
                    throw;
                }
                holder.Picture()->SetGraphic(graphic.get());
                text = WriteComponent(&holder);
            } else {
                // The hand-built text is read and then replaced by what the writer makes of it, so
                // the final check compares two texts from the same writer.
                text = "object Holder: TPictureHolder\n  Icon.Data = {" + png.toHex().toUpper().toStdString() + "}\nend\n";
                std::unique_ptr<TComponent> read(ReadComponent(text));
                text = WriteComponent(read.get());
            }
        } catch (const Exception& e) {
            // An empty refusal is found in any message, so for cases that should load it is the
            // next check that reports the unexpected error.
            EXPECT_NE(e.Message().find(c.refusal), std::string::npos) << e.Message();
            EXPECT_FALSE(c.refusal.empty()) << e.Message();
            continue;
        }
        // Getting here means that nothing was thrown, which is wrong for a case that names a
        // refusal.
        EXPECT_TRUE(c.refusal.empty()) << "loaded";
        std::unique_ptr<TComponent> read(ReadComponent(text));
        auto copy = static_cast<TPictureHolder*>(read.get());
        const TGraphic* back = c.route == ViaPicture ? copy->Picture()->Graphic() : copy->Icon();
        ASSERT_NE(back, nullptr);
        // The reference is the decoded file, so one altered alpha value is enough to fail, and an
        // image of another size gives -1.
        EXPECT_EQ(ChangedPixels(loaded, back->Private()->Image), 0);
        EXPECT_EQ(WriteComponent(copy), text) << "written again the same";
    }
}
