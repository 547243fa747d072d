/*
 * Carries a font, string list or picture both ways between a Qt property and the platform object
 * that stands for it. Reading fetches the property's value through the accessor and fills the
 * mirror; writing turns a source object into a QVariant, hands it to the accessor and reads the
 * result back. A change made in the mirror itself takes the same write path through its change
 * event. FReading is raised while the mirror is being filled, so that filling is not taken for an
 * edit. Fonts also need a second copy as last read, because they are written by difference; a font
 * write therefore relies on a read before it.
 */
#include "qtobjects/QtMirror.h"

#include "qtobjects/QtObject.h"
#include "qtobjects/QtPropertyAccess.h"
#include "qtobjects/QtValueText.h"

#include "platform/classes/Strings.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/qt/QtGraphics.h"
#include "platform/graphics/qt/QtPicture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FlagScope.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStringList>

#include <cmath>

namespace oi {

namespace {

// ---- fonts: what a TFont says of a QFont, and the QFont a changed TFont asks for ----

void ReadFont(const QFont& from, TFont& font)
{
    font.SetName(WideText(from.family()));
    // A QFont sized in points reports a pixel size of -1. Both branches store a negative height:
    // 12 points at 96 pixels per inch give 12 * 96 / 72 = 16, stored as -16.
    if (from.pixelSize() > 0)
        font.SetHeight(-from.pixelSize());
    else
        font.SetHeight(-static_cast<int32_t>(std::lround(from.pointSizeF() * ScreenPixelsPerInch / 72.0)));
    TFontStyles style;
    if (from.bold())
        style.Include(fsBold);
    if (from.italic())
        style.Include(fsItalic);
    if (from.underline())
        style.Include(fsUnderline);
    if (from.strikeOut())
        style.Include(fsStrikeOut);
    font.SetStyle(style);
    font.SetPitch(from.fixedPitch() ? fpFixed : fpDefault);
    font.SetColor(clWindowText);
    font.SetCharset(DEFAULT_CHARSET);
}

// The point size of a height in pixels: whole points where they give that height, as a size
// chosen in points does.
double PointsOf(const TFont& font)
{
    // Tries the whole size on a scratch font and keeps it only if the height comes back the same.
    // At 96 pixels per inch a height of -14 falls between 10 and 11 points, so it becomes 14 * 72
    // / 96 = 10.5.
    TFont whole;
    whole.SetSize(font.Size());
    if (whole.Height() == font.Height())
        return font.Size();
    return -font.Height() * 72.0 / ScreenPixelsPerInch;
}

// `current` with each attribute `wanted` changed from `read` set, the rest (weight, spacing,
// hinting, ...) kept. A size is set in the unit the font has, points or pixels.
QFont ChangedFont(const char* name, const TFont& wanted, const TFont& read, QFont current)
{
    // ReadFont fills colour and character set with constants, so a difference here can only come
    // from an edit, and it is refused before anything is applied.
    if (wanted.Color() != read.Color())
        throw EPropertyError(FormatMessage("Property %s cannot take a font colour: a QFont has none (the widget's palette has)", {name}));
    if (wanted.Charset() != read.Charset())
        throw EPropertyError(FormatMessage("Property %s cannot take a character set: a QFont picks glyphs by Unicode", {name}));
    if (wanted.Name() != read.Name())
        current.setFamily(QtText(wanted.Name()));
    if (wanted.Height() != read.Height()) {
        const QFont sized = ToQFont(wanted);
        if (wanted.Height() < 0 && current.pixelSize() <= 0)
            current.setPointSizeF(PointsOf(wanted));
        else if (sized.pixelSize() > 0)
            current.setPixelSize(sized.pixelSize());
        else
            current.setPointSizeF(sized.pointSizeF());
    }
    const TFontStyles styles = wanted.Style();
    // The styles in one set but not the other. Read {bold} and wanted {italic} give both, so bold
    // is switched off and italic on. An unchanged bold must not be set again: a demi-bold font
    // also reads as bold, and setBold would replace its weight.
    const TFontStyles changed = (styles - read.Style()) + (read.Style() - styles);
    if (changed.Contains(fsBold))
        current.setBold(styles.Contains(fsBold));
    if (changed.Contains(fsItalic))
        current.setItalic(styles.Contains(fsItalic));
    if (changed.Contains(fsUnderline))
        current.setUnderline(styles.Contains(fsUnderline));
    if (changed.Contains(fsStrikeOut))
        current.setStrikeOut(styles.Contains(fsStrikeOut));
    if (wanted.Pitch() != read.Pitch())
        current.setFixedPitch(wanted.Pitch() == fpFixed);
    return current;
}

// ---- pictures: the one image of a QPixmap, QIcon or QImage ----

QImage ImageOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QPixmap:
        return value.value<QPixmap>().toImage();
    case QMetaType::QImage:
        return value.value<QImage>();
    case QMetaType::QIcon: {
        // The largest image the icon has; a scalable one drawn at a usual size.
        const QIcon icon = value.value<QIcon>();
        const QList<QSize> sizes = icon.availableSizes();
        // An icon that lists no sizes is drawn at 64 by 64. Otherwise the largest area wins, the
        // first one among equals.
        QSize largest = sizes.isEmpty() ? QSize(64, 64) : sizes.front();
        for (const QSize& size : sizes)
            if (size.width() * size.height() > largest.width() * largest.height())
                largest = size;
        return icon.isNull() ? QImage() : icon.pixmap(largest).toImage();
    }
    default:
        return {};
    }
}

QVariant ImageValue(QMetaType type, const QImage& image)
{
    switch (type.id()) {
    case QMetaType::QPixmap:
        return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    case QMetaType::QIcon:
        return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
    default:
        return image;
    }
}

void ReadPicture(const QImage& image, TPicture& picture)
{
    if (image.isNull()) {
        picture.SetGraphic(nullptr);
        return;
    }
    // A raster image keeps the alpha a bitmap would lose.
    TRasterImage graphic;
    SetGraphicImage(graphic, image);
    picture.SetGraphic(&graphic);
}

// Null has several causes: a null source, a picture holding no graphic, or an object of another
// kind. ValueOf tells the last one apart and refuses it.
const TGraphic* GraphicOf(const TPersistent* source)
{
    if (auto* picture = dynamic_cast<const TPicture*>(source))
        return picture->Graphic();
    return dynamic_cast<const TGraphic*>(source);
}

std::unique_ptr<TPersistent> NewMirror(TQtValueKind kind)
{
    switch (kind) {
    case TQtValueKind::Font:
        return std::make_unique<TFont>();
    case TQtValueKind::Lines:
        return std::make_unique<TStringList>();
    default:
        return std::make_unique<TPicture>();
    }
}

} // namespace

TQtMirror::TQtMirror(TQtObject& proxy, const TQtPropertyAccessor& access)
    : FProxy(proxy), FAccess(access), FMirror(NewMirror(access.Kind())), FRead(NewMirror(access.Kind()))
{
    // Only FMirror reports its changes; FRead is a silent copy, so assigning to it never starts a
    // write.
    const TNotifyEvent changed(this, &TQtMirror::MirrorChanged);
    if (auto* font = dynamic_cast<TFont*>(FMirror.get()))
        font->OnChange = changed;
    else if (auto* lines = dynamic_cast<TStringList*>(FMirror.get()))
        lines->OnChange = changed;
    else
        static_cast<TPicture*>(FMirror.get())->OnChange = changed;
}

TQtMirror::~TQtMirror() = default;

TPersistent* TQtMirror::Read()
{
    const QVariant value = FAccess.Read(&FProxy);
    // Filling the mirror sets one attribute or line at a time, and each may fire the change event.
    // Without the flag, a half-filled mirror would be written to the object.
    TFlagScope reading(FReading);
    switch (FAccess.Kind()) {
    case TQtValueKind::Font:
        ReadFont(value.value<QFont>(), static_cast<TFont&>(*FMirror));
        // Copied from the mirror, not from the QFont, so both hold the same rounded height and
        // only later edits show up as differences.
        FRead->Assign(FMirror.get());
        break;
    case TQtValueKind::Lines: {
        auto& lines = static_cast<TStringList&>(*FMirror);
        lines.BeginUpdate();
        lines.Clear();
        for (const QString& line : value.toStringList())
            lines.Add(WideText(line));
        lines.EndUpdate();
        break;
    }
    default:
        ReadPicture(ImageOf(value), static_cast<TPicture&>(*FMirror));
        break;
    }
    return FMirror.get();
}

QVariant TQtMirror::ValueOf(const TPersistent* source) const
{
    const std::string& name = FAccess.Info->Name;
    switch (FAccess.Kind()) {
    case TQtValueKind::Font: {
        auto* font = dynamic_cast<const TFont*>(source);
        if (!font)
            throw EPropertyError(FormatMessage("Property %s takes a font, not %s", {name, source ? source->ClassName() : "nil"}));
        // The differences are applied to the font the object has now, so attributes the program
        // changed since the last read survive unless the edit touches them too.
        return ChangedFont(name.c_str(), *font, static_cast<const TFont&>(*FRead), FAccess.Read(&FProxy).value<QFont>());
    }
    case TQtValueKind::Lines: {
        auto* lines = dynamic_cast<const TStrings*>(source);
        if (source && !lines)
            throw EPropertyError(FormatMessage("Property %s takes a string list, not %s", {name, source->ClassName()}));
        QStringList list;
        for (int i = 0; lines && i < lines->Count(); ++i)
            list.append(QtText(lines->Strings(i)));
        return list;
    }
    default: {
        const TGraphic* graphic = GraphicOf(source);
        if (source && !graphic && !dynamic_cast<const TPicture*>(source))
            throw EPropertyError(FormatMessage("Property %s takes a picture, not %s", {name, source->ClassName()}));
        return ImageValue(FAccess.Type(), graphic && !graphic->Empty() ? graphic->Private()->Image : QImage());
    }
    }
}

void TQtMirror::Write(const TPersistent* source)
{
    FAccess.Write(&FProxy, ValueOf(source));
    // Shows what the object made of the value, which its setter may have adjusted, and renews the
    // copy that the next font change is compared with.
    Read();
}

void TQtMirror::MirrorChanged(TObject*)
{
    if (FReading)
        return;
    // A failed write puts the mirror back and passes the same exception on. With the object
    // destroyed the read is skipped, as it would raise an error of its own in place of the first.
    try {
        Write(FMirror.get());
    } catch (...) {
        // The mirror shows the object's value again, not the change refused.
        if (FProxy.Object())
            Read();
        throw;
    }
}

} // namespace oi
