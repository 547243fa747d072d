#include "platform/graphics/qt/QtGraphics.h"

#include "platform/graphics/Cursors.h"
#include "platform/graphics/Graphics.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>

#include <array>
#include <cmath>
#include <unordered_map>

namespace oi {

namespace {

struct TSystemColor {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// System colour index (the low byte of clScrollBar ... clInfoBk) to the palette entry that
// plays the same part in Qt's styles.
constexpr std::array<TSystemColor, 25> SystemColors{{
    {QPalette::Active, QPalette::Button},             // clScrollBar
    {QPalette::Active, QPalette::Window},             // clBackground
    {QPalette::Active, QPalette::Highlight},          // clActiveCaption
    {QPalette::Inactive, QPalette::Window},           // clInactiveCaption
    {QPalette::Active, QPalette::Window},             // clMenu
    {QPalette::Active, QPalette::Base},               // clWindow
    {QPalette::Active, QPalette::Shadow},             // clWindowFrame
    {QPalette::Active, QPalette::WindowText},         // clMenuText
    {QPalette::Active, QPalette::Text},               // clWindowText
    {QPalette::Active, QPalette::HighlightedText},    // clCaptionText
    {QPalette::Active, QPalette::Window},             // clActiveBorder
    {QPalette::Inactive, QPalette::Window},           // clInactiveBorder
    {QPalette::Active, QPalette::Dark},               // clAppWorkSpace
    {QPalette::Active, QPalette::Highlight},          // clHighlight
    {QPalette::Active, QPalette::HighlightedText},    // clHighlightText
    {QPalette::Active, QPalette::Button},             // clBtnFace
    {QPalette::Active, QPalette::Dark},               // clBtnShadow
    {QPalette::Disabled, QPalette::Text},             // clGrayText
    {QPalette::Active, QPalette::ButtonText},         // clBtnText
    {QPalette::Inactive, QPalette::WindowText},       // clInactiveCaptionText
    {QPalette::Active, QPalette::Light},              // clBtnHighlight
    {QPalette::Active, QPalette::Shadow},             // cl3DDkShadow
    {QPalette::Active, QPalette::Midlight},           // cl3DLight
    {QPalette::Active, QPalette::ToolTipText},        // clInfoText
    {QPalette::Active, QPalette::ToolTipBase},        // clInfoBk
}};

struct TCursorShape {
    TCursor Cursor;
    Qt::CursorShape Shape;
};

// The one cursor table: every named cursor and the Qt shape closest to it.
constexpr std::array<TCursorShape, 20> CursorShapes{{
    {crDefault, Qt::ArrowCursor},
    {crArrow, Qt::ArrowCursor},
    {crCross, Qt::CrossCursor},
    {crIBeam, Qt::IBeamCursor},
    {crSizeNESW, Qt::SizeBDiagCursor},
    {crSizeNS, Qt::SizeVerCursor},
    {crSizeNWSE, Qt::SizeFDiagCursor},
    {crSizeWE, Qt::SizeHorCursor},
    {crUpArrow, Qt::UpArrowCursor},
    {crHourGlass, Qt::WaitCursor},
    {crDrag, Qt::DragCopyCursor},
    {crNoDrop, Qt::ForbiddenCursor},
    {crHSplit, Qt::SplitHCursor},
    {crVSplit, Qt::SplitVCursor},
    {crMultiDrag, Qt::DragCopyCursor},
    {crSQLWait, Qt::BusyCursor},
    {crNo, Qt::ForbiddenCursor},
    {crAppStart, Qt::BusyCursor},
    {crHelp, Qt::WhatsThisCursor},
    {crHandPoint, Qt::PointingHandCursor},
}};

QString LookUpFaceName(const std::string& name)
{
    QString family = ToQString(name);
    if (!family.isEmpty() && QFontDatabase::hasFamily(family))
        return family;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// The font database resolves a name through fontconfig, which costs far more than drawing
// the text itself; a grid draws every cell with its font. Each name is looked up once, until
// the installed fonts change or another application object takes over.
QString FaceName(const std::string& name)
{
    struct TKnownFaces {
        // Null again once that application object is gone, whatever comes at its address.
        QPointer<QGuiApplication> For;
        std::unordered_map<std::string, QString> Faces;
    };
    static TKnownFaces known;
    if (known.For != qGuiApp) {
        known.Faces.clear();
        known.For = qGuiApp;
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { known.Faces.clear(); });
    }
    if (!qGuiApp)
        return LookUpFaceName(name);
    auto it = known.Faces.find(name);
    if (it == known.Faces.end())
        it = known.Faces.emplace(name, LookUpFaceName(name)).first;
    return it->second;
}

} // namespace

QColor ToQColor(TColor color, const QColor& fallback)
{
    auto value = static_cast<uint32_t>(color);
    if (color == clNone)
        return QColor(Qt::transparent);
    if (color == clDefault)
        return fallback;
    if (value & 0x80000000u) {
        uint32_t index = value & 0xFFu;
        if (index >= SystemColors.size())
            return fallback;
        const TSystemColor& entry = SystemColors[index];
        return QGuiApplication::palette().color(entry.Group, entry.Role);
    }
    if (value > 0xFFFFFFu)
        return fallback;
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF), static_cast<int>((value >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color)
{
    QColor rgb = color.toRgb();
    return static_cast<TColor>(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

QFont ToQFont(const TFont& font)
{
    QFont result(FaceName(font.Name()));
    if (font.Pitch() == fpFixed)
        result.setStyleHint(QFont::TypeWriter);
    TFontStyles style = font.Style();
    result.setBold(style.Contains(fsBold));
    result.setItalic(style.Contains(fsItalic));
    result.setUnderline(style.Contains(fsUnderline));
    result.setStrikeOut(style.Contains(fsStrikeOut));
    int32_t height = font.Height();
    if (height < 0) {
        result.setPixelSize(-height);
    } else if (height > 0) {
        // A cell height: choose the pixel size whose ascent plus descent comes closest to it.
        result.setPixelSize(height);
        QFontMetrics metrics(result);
        int cell = metrics.ascent() + metrics.descent();
        if (cell > 0 && cell != height)
            result.setPixelSize(std::max(1, static_cast<int>(std::lround(double(height) * height / cell))));
    }
    return result;
}

Qt::CursorShape ToQtCursorShape(TCursor cursor)
{
    for (const TCursorShape& entry : CursorShapes)
        if (entry.Cursor == cursor)
            return entry.Shape;
    return Qt::ArrowCursor;
}

} // namespace oi
