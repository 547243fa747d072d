/*
 * Holds images behind graphic classes and lets a picture own one graphic of any such class. Bytes
 * from a file or a form are decoded by Qt, then encoded in the graphic's own format and decoded
 * again; only an image that survives this pixel for pixel is kept. Encoding uses Qt's writers,
 * except for translucent bitmaps and icons, which are assembled here byte by byte. A picture
 * builds or loads a new graphic completely before Replace takes it over, so a failed load leaves
 * the old one in place. Changes travel from the graphic's OnChange through GraphicChanged to the
 * picture's OnChange.
 */
#include "platform/graphics/Picture.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/qt/QtGraphics.h"
#include "platform/graphics/qt/QtPicture.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string_view>

namespace oi {

namespace {

// What a file extension stands for: the text shown for it and the function that creates an empty
// graphic to load into.
struct TFileFormat {
    std::string Description;
    TGraphicClass Kind;
};

template <class T>
TGraphic* NewGraphic()
{
    // The caller owns the new object; TPicture::LoadFromFile puts it into a unique_ptr at once.
    return new T();
}

// Formats by lower-case extension, filled on first use so that no start-up order matters.
std::map<std::string, TFileFormat>& FileFormats()
{
    static std::map<std::string, TFileFormat> formats{
        {"bmp", {"Bitmaps", &NewGraphic<TBitmap>}},
        {"ico", {"Icons", &NewGraphic<TIcon>}},
        {"png", {"Portable Network Graphics", &NewGraphic<TRasterImage>}},
        {"jpg", {"JPEG Image File", &NewGraphic<TRasterImage>}},
        {"jpeg", {"JPEG Image File", &NewGraphic<TRasterImage>}},
        {"gif", {"GIF Image", &NewGraphic<TRasterImage>}},
    };
    return formats;
}

std::string ExtensionOf(const std::string& fileName)
{
    size_t dot = fileName.find_last_of('.');
    size_t slash = fileName.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: "a.b/c" has no extension, while
    // "a.b/C.PNG" gives "png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return LowerCase(fileName.substr(dot + 1));
}

// The graphic kinds of this layer by name, else any registered class of that name.
TClass GraphicClass(const std::string& name)
{
    // These three are found without being registered; the registry is asked only for other names.
    for (TClass kind : {TBitmap::StaticClass(), TIcon::StaticClass(), TRasterImage::StaticClass()})
        if (SameText(kind->ClassName(), name))
            return kind;
    return GetClass(name);
}

uint32_t LittleEndian(const QByteArray& bytes, qsizetype at, int size)
{
    uint32_t value = 0;
    // Goes from the highest byte down, so 36 00 00 00 in hexadecimal gives 54. The cast to an
    // unsigned byte stops values from 80 upwards from being sign-extended. The caller checks that
    // the bytes exist.
    for (int i = size; i-- > 0;)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// Qt decodes what it can of a cut BMP, and of one whose bit-field colour masks select
// nothing, and calls that a success. Its own header tells: every pixel row must be there
// and the masks must select something. Run-length rows have no size to check in advance.
bool WholeBmp(const QByteArray& bytes)
{
    constexpr qsizetype kFileHeader = 14;
    // 14 bytes of file header plus the 12 of the smallest bitmap header, which covers every read
    // up to the bit count of that header.
    if (bytes.size() < kFileHeader + 12)
        return false;
    const uint32_t dataOffset = LittleEndian(bytes, 10, 4);
    const uint32_t headerSize = LittleEndian(bytes, kFileHeader, 4);
    int64_t width = 0, height = 0;
    uint32_t bitCount = 0, compression = 0;
    if (headerSize == 12) {
        width = LittleEndian(bytes, 18, 2);
        height = static_cast<int16_t>(LittleEndian(bytes, 20, 2));
        bitCount = LittleEndian(bytes, 24, 2);
    } else if (headerSize >= 40 && bytes.size() >= kFileHeader + 40) {
        // Read as signed because a negative height marks rows stored from the top down. Only its
        // magnitude counts for the size below.
        width = static_cast<int32_t>(LittleEndian(bytes, 18, 4));
        height = static_cast<int32_t>(LittleEndian(bytes, 22, 4));
        bitCount = LittleEndian(bytes, 28, 2);
        compression = LittleEndian(bytes, 30, 4);
    } else {
        return false;
    }
    constexpr uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    if (compression == kBitFields || compression == kAlphaBitFields) {
        // The masks start at byte 54 in both layouts: directly after a 40-byte header, or inside a
        // longer one.
        constexpr qsizetype kMasks = kFileHeader + 40;
        if (bytes.size() < kMasks + 12)
            return false;
        if (LittleEndian(bytes, kMasks, 4) == 0 && LittleEndian(bytes, kMasks + 4, 4) == 0 &&
            LittleEndian(bytes, kMasks + 8, 4) == 0)
            return false;
    } else if (compression != kRgb) {
        return true;
    }
    // Rows are padded to a multiple of 4 bytes. Three pixels of 24 bits are 72 bits, so (72 + 31)
    // / 32 * 4 = 12 bytes; two such rows after a data offset of 54 need 78 bytes in all.
    const uint64_t rowBytes = (static_cast<uint64_t>(std::llabs(width)) * bitCount + 31) / 32 * 4;
    const uint64_t needed = dataOffset + rowBytes * static_cast<uint64_t>(std::llabs(height));
    return needed <= static_cast<uint64_t>(bytes.size());
}

// The image `bytes` hold; null when they hold none, or only part of one.
QImage DecodeImage(const QByteArray& bytes)
{
    if (bytes.startsWith("BM") && !WholeBmp(bytes))
        return {};
    QBuffer buffer;
    // The data has to be set before the buffer is opened, since QBuffer ignores setData on an open
    // buffer.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // No format is named, so Qt recognises it from the content and not from a file's extension. A
    // failed read gives a null image.
    return QImageReader(&buffer).read();
}

[[noreturn]] void RaiseUnreadable(const std::string& fileName)
{
    throw EInvalidGraphic(FormatMessage("Cannot read the image file %s", {fileName}));
}

} // namespace

OI_PUBLISH(TGraphic, cls)
{
    (void)cls;
}
OI_PUBLISH(TBitmap, cls)
{
    (void)cls;
}
OI_PUBLISH(TIcon, cls)
{
    (void)cls;
}
OI_PUBLISH(TRasterImage, cls)
{
    (void)cls;
}

void SetGraphicImage(TGraphic& graphic, const QImage& image)
{
    // The image is stored first, so a listener already sees the new one.
    graphic.Private()->Image = image;
    graphic.OnChange(&graphic);
}

TGraphic::TGraphic() : FPrivate(std::make_unique<TGraphicPrivate>()) {}
// Defaulted here, where TGraphicPrivate is a complete type, as unique_ptr needs in order to delete
// it.
TGraphic::~TGraphic() = default;

void TGraphic::Assign(const TPersistent* source)
{
    if (auto graphic = dynamic_cast<const TGraphic*>(source)) {
        // QImage shares its pixels until one side writes, so this copy is cheap and the two
        // graphics still stay independent.
        FPrivate->Image = graphic->FPrivate->Image;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

void TGraphic::DefineProperties(TFiler& filer)
{
    filer.DefineBinaryProperty(
        "Data", [this](const std::string& bytes) { LoadFromBytes(bytes); }, [this]() { return SaveToBytes(); },
        !Empty());
}

int32_t TGraphic::Width() const { return FPrivate->Image.width(); }
int32_t TGraphic::Height() const { return FPrivate->Image.height(); }
bool TGraphic::Empty() const { return FPrivate->Image.isNull(); }

void TGraphic::Changed() { OnChange(this); }

namespace {

uint32_t ReadLE(const std::string& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// Qt's icon writer leaves the bits past each row's end in the transparency masks as it found
// them in memory: they are cleared, so that the same image always gives the same bytes (form
// files are compared and diffed).
void ClearIconMaskPadding(std::string& bytes)
{
    if (bytes.size() < 6)
        return;
    const uint32_t count = ReadLE(bytes, 4, 2);
    // An icon file has a 6-byte header, then 16 bytes for each entry. The second condition stops
    // at the last entry that is wholly present, whatever count the header claims.
    for (uint32_t entry = 0; entry < count && 6 + 16 * (entry + 1) <= bytes.size(); ++entry) {
        const size_t at = ReadLE(bytes, 6 + 16 * entry + 12, 4);
        if (at + 40 > bytes.size() || ReadLE(bytes, at, 4) < 40)
            continue; // a PNG entry, or no bitmap header
        const uint32_t width = ReadLE(bytes, at + 4, 4);
        // The height in an icon's bitmap header covers the colour rows and the mask rows together,
        // hence the half.
        const uint32_t height = ReadLE(bytes, at + 8, 4) / 2;
        const uint32_t depth = ReadLE(bytes, at + 14, 2);
        const uint32_t used = ReadLE(bytes, at + 32, 4);
        // Only depths up to 8 bits have a palette here. A count of 0 means the full one: 256
        // colours, or 1024 bytes, at 8 bits.
        const size_t palette = depth <= 8 ? 4 * (used ? used : 1u << depth) : 0;
        const size_t colourRow = (size_t{width} * depth + 31) / 32 * 4;
        const size_t maskRow = (size_t{width} + 31) / 32 * 4;
        // The mask follows the header, the palette and all colour rows.
        size_t mask = at + ReadLE(bytes, at, 4) + palette + colourRow * height;
        if (width == 0 || mask + maskRow * height > bytes.size())
            continue;
        for (uint32_t row = 0; row < height; ++row, mask += maskRow) {
            // For a width of 20 a mask row has 4 bytes: byte 2 keeps its upper 4 bits, which are
            // pixels 16 to 19, and the loop below clears byte 3.
            if (width % 8)
                bytes[mask + width / 8] = static_cast<char>(bytes[mask + width / 8] & (0xFF << (8 - width % 8)));
            for (size_t i = (width + 7) / 8; i < maskRow; ++i)
                bytes[mask + i] = 0;
        }
    }
}

bool Translucent(const QImage& image)
{
    // An alpha channel alone is not enough: an image whose pixels are all at 255 counts as opaque
    // and goes through Qt's writer.
    if (!image.hasAlphaChannel())
        return false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

void PutLE(std::string& out, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// A 32-bit bitmap file with an alpha mask in a version 4 header, which readers take alpha
// from: Qt's own bitmap writer drops alpha.
std::string AlphaBmp(const QImage& image)
{
    constexpr uint32_t kFileHeader = 14, kInfoHeader = 108, kBitFields = 3;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const auto width = static_cast<uint32_t>(argb.width()), height = static_cast<uint32_t>(argb.height());
    // Computed in 64 bits, so that neither the pixel size nor the file size written below can wrap
    // around in 32 bits.
    if (uint64_t{width} * height * 4 > UINT32_MAX - kFileHeader - kInfoHeader)
        throw EInvalidGraphic("A bitmap file holds at most 4 GB of pixels");
    const uint32_t pixels = width * height * 4, offset = kFileHeader + kInfoHeader;
    std::string out = "BM";
    PutLE(out, offset + pixels, 4);
    PutLE(out, 0, 4);
    PutLE(out, offset, 4);
    for (uint32_t value : {kInfoHeader, width, height})
        PutLE(out, value, 4);
    PutLE(out, 1, 2);  // planes
    PutLE(out, 32, 2); // bits per pixel
    // The last four values are the red, green, blue and alpha masks. They match the layout of
    // QRgb, so each pixel can be written below as one 32-bit number.
    for (uint32_t value : {kBitFields, pixels, 2835u, 2835u, 0u, 0u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
        PutLE(out, value, 4);
    PutLE(out, 0x73524742, 4); // "sRGB": no end points or gamma follow
    // The fields written so far take 60 bytes of the info header; the zeros fill it to 108, so the
    // pixels start at byte 122 as `offset` says.
    out.append(kInfoHeader - 60, '\0');
    // A positive height means that the bottom row comes first. Rows of 32-bit pixels are already
    // multiples of 4 bytes and need no padding.
    for (uint32_t y = height; y-- > 0;) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(static_cast<int>(y)));
        for (uint32_t x = 0; x < width; ++x)
            PutLE(out, line[x], 4);
    }
    return out;
}

std::string QtEncoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        throw EInvalidGraphic(FormatMessage("Cannot store the image as %s", {format}));
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The pixels of `image` without the texts its reader attached: Qt's icon reader notes the
// entry's depth in one, which would otherwise be written into the entry and grow it each time.
QImage PixelsOnly(const QImage& image)
{
    QImage plain(image.size(), image.format());
    // An indexed image stores positions in this table, so the copied rows would mean nothing
    // without it.
    plain.setColorTable(image.colorTable());
    plain.setDotsPerMeterX(image.dotsPerMeterX());
    plain.setDotsPerMeterY(image.dotsPerMeterY());
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(image.constScanLine(y), image.bytesPerLine(), plain.scanLine(y));
    return plain;
}

// An icon file of one entry that holds the image as PNG: icon readers take such entries, and
// PNG keeps alpha exactly where Qt's icon writer changes the colours of translucent pixels.
std::string PngIcon(const QImage& image)
{
    const std::string png = QtEncoded(PixelsOnly(image), "PNG");
    std::string out;
    for (uint32_t value : {0u, 1u, 1u}) // reserved, type icon, one entry
        PutLE(out, value, 2);
    PutLE(out, static_cast<uint32_t>(image.width()) & 0xFF, 1); // 256 is written as 0
    PutLE(out, static_cast<uint32_t>(image.height()) & 0xFF, 1);
    PutLE(out, 0, 2);  // no palette, reserved
    PutLE(out, 1, 2);  // planes
    PutLE(out, 32, 2); // bits per pixel
    PutLE(out, static_cast<uint32_t>(png.size()), 4);
    // The PNG starts at byte 22, after the header and the single entry.
    PutLE(out, 6 + 16, 4);
    return out + png;
}

// The bytes of `image` in `format`. Opaque images go through Qt's writers, as they always
// have; an image with alpha is written so that it reads back pixel for pixel.
std::string EncodeImage(const QImage& image, const char* format)
{
    const std::string_view kind = format;
    // PNG is left out because Qt's writer for it keeps alpha. Of the other two formats, BMP gets
    // the alpha header and ICO gets a PNG entry.
    if (kind != "PNG" && Translucent(image))
        return kind == "BMP" ? AlphaBmp(image) : PngIcon(image);
    std::string stored = QtEncoded(image, format);
    if (kind == "ICO")
        ClearIconMaskPadding(stored);
    return stored;
}

bool SamePixels(const QImage& a, const QImage& b)
{
    // Reading back may give another pixel format, so both sides are brought to 16 bits per
    // channel. That also keeps the lost precision of deeper images visible.
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGBA64) == b.convertToFormat(QImage::Format_RGBA64);
}

// A graphic takes only an image that its own format gives back pixel for pixel: what a form
// file keeps is then what was loaded. Raises EInvalidGraphic naming what is not supported.
void RequireHoldable(const QImage& image, const char* format)
{
    const std::string_view kind = format;
    const char* what = kind == "BMP" ? "A bitmap" : kind == "ICO" ? "An icon" : "A PNG image";
    // Checked before encoding, because an icon entry has one byte for each side, with 256 written
    // as 0.
    if (kind == "ICO" && (image.width() > 256 || image.height() > 256))
        throw EInvalidGraphic(FormatMessage("An icon holds at most 256 x 256 pixels; the image has %s x %s",
                                            {std::to_string(image.width()), std::to_string(image.height())}));
    const std::string stored = EncodeImage(image, format);
    // Every load pays for one full encoding and decoding. The tests after it only choose the
    // message, so a deep image whose values do survive is accepted.
    if (SamePixels(DecodeImage(QByteArray(stored.data(), static_cast<qsizetype>(stored.size()))), image))
        return;
    if (image.depth() > 32 || image.format() == QImage::Format_Grayscale16)
        throw EInvalidGraphic(FormatMessage("%s holds 8 bits per colour channel; the image has more", {what}));
    throw EInvalidGraphic(FormatMessage("%s cannot hold this image pixel for pixel", {what}));
}

} // namespace

void TGraphic::LoadFromFile(const std::string& fileName)
{
    QFile file(ToQString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        RaiseUnreadable(fileName);
    QImage image = DecodeImage(file.readAll());
    if (image.isNull())
        RaiseUnreadable(fileName);
    // This can throw, so it comes before the member is touched: a refused image leaves the present
    // one and raises no OnChange.
    RequireHoldable(image, FileFormat());
    FPrivate->Image = image;
    Changed();
}

void TGraphic::SaveToFile(const std::string& fileName) const
{
    QFile file(ToQString(fileName));
    // Encoded before the file is opened for writing, since opening empties an existing file. If
    // encoding throws, or the graphic is empty, the old file is left as it was.
    const std::string bytes = Empty() ? std::string() : SaveToBytes();
    if (bytes.empty() || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        throw EInvalidGraphic(FormatMessage("Cannot write the image file %s", {fileName}));
}

std::string TGraphic::SaveToBytes() const
{
    if (Empty())
        return {};
    return EncodeImage(FPrivate->Image, FileFormat());
}

void TGraphic::LoadFromBytes(const std::string& bytes)
{
    // The counterpart of SaveToBytes, which gives no bytes for an empty graphic: no bytes clear
    // the image and are not an error.
    if (bytes.empty()) {
        FPrivate->Image = QImage();
        Changed();
        return;
    }
    QImage image = DecodeImage(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (image.isNull())
        throw EInvalidGraphic("The image data cannot be read");
    RequireHoldable(image, FileFormat());
    FPrivate->Image = image;
    Changed();
}

void TBitmap::SetSize(int32_t width, int32_t height)
{
    // Negative sizes count as 0, and an image with a side of 0 is null, which makes the bitmap
    // empty.
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32);
    image.fill(Qt::white);
    if (!Empty()) {
        // The old image goes to the top left corner, is cut where the new size is smaller, and
        // leaves white where it is larger. Translucent pixels blend with that white. The block
        // ends the painter before the image is handed on.
        QPainter painter(&image);
        painter.drawImage(0, 0, Private()->Image);
    }
    SetGraphicImage(*this, image);
}

OI_PUBLISH(TPicture, cls)
{
    (void)cls;
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

std::vector<TPicture::TFormat> TPicture::RegisteredFormats()
{
    std::vector<TFormat> formats;
    // The map is sorted, so the formats come in order of extension and not of registration.
    for (const auto& [extension, format] : FileFormats())
        formats.push_back({extension, format.Description});
    return formats;
}

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description, TGraphicClass kind)
{
    // The extension is given without its dot, as ExtensionOf returns it. Registering a known one
    // replaces its entry, including a built-in one.
    FileFormats()[LowerCase(extension)] = {description, kind};
}

void TPicture::Replace(std::unique_ptr<TGraphic> graphic)
{
    // This deletes the previous graphic, so pointers obtained earlier from Bitmap() or Icon() are
    // no longer valid.
    FGraphic = std::move(graphic);
    // Connected only now, so whatever the graphic raised while it was being filled did not reach
    // the picture; the single call below reports the replacement.
    if (FGraphic)
        FGraphic->OnChange = TNotifyEvent(this, &TPicture::GraphicChanged);
    OnChange(this);
}

void TPicture::GraphicChanged(TObject*) { OnChange(this); }

void TPicture::Assign(const TPersistent* source)
{
    if (!source) {
        Replace(nullptr);
    } else if (auto picture = dynamic_cast<const TPicture*>(source)) {
        SetGraphic(picture->Graphic());
    } else if (auto graphic = dynamic_cast<const TGraphic*>(source)) {
        // The cast away from const is harmless, because SetGraphic only reads the graphic to make
        // its copy.
        SetGraphic(const_cast<TGraphic*>(graphic));
    } else {
        TPersistent::Assign(source);
    }
}

void TPicture::SetGraphic(TGraphic* graphic)
{
    if (!graphic) {
        Replace(nullptr);
        return;
    }
    // The copy has the same class as the source and is finished before Replace deletes the old
    // graphic, so the picture's own graphic may be passed in.
    std::unique_ptr<TGraphic> copy(static_cast<TGraphic*>(graphic->ClassType()->CreateInstance(nullptr)));
    copy->Assign(graphic);
    Replace(std::move(copy));
}

template <class T>
T* TPicture::As()
{
    // A graphic that is already a T, or derived from it, is returned as it is. Otherwise this
    // getter changes the picture: it converts the graphic, or starts an empty one, and raises
    // OnChange. The picture owns the result.
    if (auto same = dynamic_cast<T*>(FGraphic.get()))
        return same;
    auto converted = std::make_unique<T>();
    if (FGraphic)
        converted->Assign(FGraphic.get());
    T* result = converted.get();
    Replace(std::move(converted));
    return result;
}

TBitmap* TPicture::Bitmap() { return As<TBitmap>(); }
TIcon* TPicture::Icon() { return As<TIcon>(); }

void TPicture::LoadFromFile(const std::string& fileName)
{
    auto format = FileFormats().find(ExtensionOf(fileName));
    if (format == FileFormats().end())
        throw EInvalidGraphic(FormatMessage("Unknown picture file extension (.%s) of %s", {ExtensionOf(fileName), fileName}));
    // The extension selects the class only. The content is decoded by what it holds, then has to
    // fit the format of that class.
    std::unique_ptr<TGraphic> graphic(format->second.Kind());
    graphic->LoadFromFile(fileName);
    Replace(std::move(graphic));
}

void TPicture::SaveToFile(const std::string& fileName) const
{
    if (!FGraphic)
        throw EInvalidGraphic(FormatMessage("Cannot write the image file %s", {fileName}));
    FGraphic->SaveToFile(fileName);
}

void TPicture::DefineProperties(TFiler& filer)
{
    filer.DefineBinaryProperty(
        "Data",
        [this](const std::string& bytes) {
            if (bytes.empty()) {
                Replace(nullptr);
                return;
            }
            // The data starts with one byte for the length of the class name, then the name, then
            // the graphic's own bytes. For TBitmap that is 7, seven letters, and the image from
            // byte 8 on.
            size_t length = static_cast<unsigned char>(bytes[0]);
            if (bytes.size() < 1 + length)
                throw EInvalidGraphic("The picture data is cut short");
            TClass kind = GraphicClass(bytes.substr(1, length));
            // The name comes from the data and may belong to any registered class, so its ancestry
            // is checked before the static_cast below relies on it.
            if (!kind || !kind->InheritsFrom(TGraphic::StaticClass()) || !kind->CanCreate())
                throw EInvalidGraphic(FormatMessage("Unknown graphic class %s", {bytes.substr(1, length)}));
            std::unique_ptr<TGraphic> graphic(static_cast<TGraphic*>(kind->CreateInstance(nullptr)));
            graphic->LoadFromBytes(bytes.substr(1 + length));
            Replace(std::move(graphic));
        },
        [this]() {
            std::string name = FGraphic->ClassName();
            return std::string(1, static_cast<char>(name.size())) + name + FGraphic->SaveToBytes();
        },
        !Empty());
}

} // namespace oi
