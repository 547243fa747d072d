#pragma once
// Images: TGraphic and its kinds (TBitmap for .bmp, TIcon for .ico, TRasterImage for PNG,
// JPEG and GIF), and TPicture, which holds one graphic of any registered kind.
#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Exceptions.h"

#include <memory>
#include <string>
#include <vector>

namespace oi {

struct TGraphicPrivate;

// An image file that cannot be read, or whose extension no graphic kind claims.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

class TGraphic : public TPersistent {
    OI_DECLARE_CLASS(TGraphic, TPersistent)
public:
    TGraphic();
    ~TGraphic() override;
    // Copies the image of another graphic (any kind); other sources as TPersistent::Assign.
    void Assign(const TPersistent* source) override;
    // Form files: the image as binary "Data", the bytes of this kind's file format.
    void DefineProperties(TFiler& filer) override;

    int32_t Width() const;
    int32_t Height() const;
    bool Empty() const;
    // Reads the file; on failure raises EInvalidGraphic naming it and keeps the earlier image.
    void LoadFromFile(const std::string& fileName);
    // Writes the image in this kind's own format; raises EInvalidGraphic when it cannot.
    void SaveToFile(const std::string& fileName) const;
    // The image as the bytes of this kind's file format (empty for an empty graphic).
    std::string SaveToBytes() const;
    // Reads the bytes of an image file; raises EInvalidGraphic and keeps the image when unreadable.
    void LoadFromBytes(const std::string& bytes);

    // Raised after the image changes.
    TNotifyEvent OnChange;
    // The Qt side of the image, for the graphics and controls layers.
    TGraphicPrivate* Private() const { return FPrivate.get(); }

protected:
    // The file format this kind writes ("BMP", "ICO", "PNG").
    virtual const char* FileFormat() const = 0;
    void Changed();

private:
    std::unique_ptr<TGraphicPrivate> FPrivate;
};

class TBitmap : public TGraphic {
    OI_DECLARE_CLASS(TBitmap, TGraphic)
public:
    TBitmap() = default;
    // Resizes the image, keeping what fits and filling the rest white.
    void SetSize(int32_t width, int32_t height);

protected:
    const char* FileFormat() const override { return "BMP"; }
};

class TIcon : public TGraphic {
    OI_DECLARE_CLASS(TIcon, TGraphic)
public:
    TIcon() = default;

protected:
    const char* FileFormat() const override { return "ICO"; }
};

// PNG, JPEG and GIF files; written back as PNG.
class TRasterImage : public TGraphic {
    OI_DECLARE_CLASS(TRasterImage, TGraphic)
public:
    TRasterImage() = default;

protected:
    const char* FileFormat() const override { return "PNG"; }
};

using TGraphicClass = TGraphic* (*)();

class TPicture : public TPersistent {
    OI_DECLARE_CLASS(TPicture, TPersistent)
public:
    TPicture();
    ~TPicture() override;
    // Copies another picture's graphic, or takes a copy of a graphic; null empties.
    void Assign(const TPersistent* source) override;
    // Form files: the graphic as binary "Data" (its class name, then its file bytes).
    void DefineProperties(TFiler& filer) override;

    // The graphic held, or null when empty.
    TGraphic* Graphic() const { return FGraphic.get(); }
    // Holds a copy of `graphic` (null empties).
    void SetGraphic(TGraphic* graphic);
    // The graphic as a bitmap: an icon or raster image is replaced by a bitmap of it.
    TBitmap* Bitmap();
    // The graphic as an icon: another kind is replaced by an icon of it.
    TIcon* Icon();
    int32_t Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int32_t Height() const { return FGraphic ? FGraphic->Height() : 0; }
    bool Empty() const { return !FGraphic || FGraphic->Empty(); }

    // Picks the graphic kind by the file's extension among the registered formats and reads
    // the file; raises EInvalidGraphic naming the file and keeps the earlier graphic on failure.
    void LoadFromFile(const std::string& fileName);
    // Saves the graphic in its own kind's format; an empty picture raises EInvalidGraphic.
    void SaveToFile(const std::string& fileName) const;

    // One registered file format: its lower-case extension (without dot) and description.
    struct TFormat {
        std::string Extension;
        std::string Description;
    };
    // The registered file formats, by extension.
    static std::vector<TFormat> RegisteredFormats();
    // Makes files with `extension` (without dot, ASCII case ignored) load as `kind`.
    static void RegisterFileFormat(const std::string& extension, const std::string& description, TGraphicClass kind);

    // Raised after the graphic changes or is replaced.
    TNotifyEvent OnChange;

private:
    void Replace(std::unique_ptr<TGraphic> graphic);
    void GraphicChanged(TObject* sender);
    template <class T>
    T* As();

    std::unique_ptr<TGraphic> FGraphic;
};

} // namespace oi
