#pragma once
// TBitBtn: a push button that shows a glyph beside its caption, with standard kinds (OK,
// Cancel, ...) that bring their caption, modal result, glyph and Default/Cancel role.
#include "platform/controls/standard/StdCtrls.h"
#include "platform/graphics/Picture.h"

#include <memory>

namespace oi {

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkYes, bkNo, bkHelp, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
OI_DECLARE_ENUM(TBitBtnKind, bkCustom, bkOK, bkCancel, bkYes, bkNo, bkHelp, bkClose, bkAbort, bkRetry, bkIgnore, bkAll)

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
OI_DECLARE_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)

// How many images, side by side, the glyph holds: normal, disabled, pressed, held down.
enum TNumGlyphs : int8_t {};
OI_DECLARE_INTEGER(TNumGlyphs, otSByte, 1, 4)

class TBitBtn : public TButton {
    OI_DECLARE_CLASS(TBitBtn, TButton)
public:
    explicit TBitBtn(TComponent* owner);
    ~TBitBtn() override;

    // A kind other than bkCustom sets the standard caption, ModalResult, Default, Cancel and
    // glyph; each may be changed afterwards. In a form file the values given beside the
    // kind win over the kind's, whatever their order.
    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind kind);
    // The images drawn beside the caption. A bitmap without an alpha channel shows through
    // where it has the colour of its bottom-left pixel. Changing it (also through the
    // bitmap itself) repaints the button.
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* glyph) { FGlyph->Assign(glyph); }
    // The second image is drawn while the button is disabled; with one image a greyed,
    // embossed look is derived from it.
    TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(TNumGlyphs value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    // Pixels between glyph and caption; -1 centres the caption in the room beside the glyph.
    int32_t Spacing() const { return FSpacing; }
    void SetSpacing(int32_t value);
    // Pixels between the button's edge and the glyph; -1 centres glyph and caption together.
    int32_t Margin() const { return FMargin; }
    void SetMargin(int32_t value);

    void SetText(const std::string& text) override;
    void SetDefault(bool value);
    void SetCancel(bool value);
    void SetModalResult(TModalResult result);
    // As a button's click; bkClose then closes the form.
    void Click() override;

    // Where glyph and caption go in a button of `size`: the layout as a pure function, so
    // painting and tests share it. Sizes of 0 leave that part out.
    static void PlaceContent(TButtonLayout layout, int32_t margin, int32_t spacing, TPoint size, TPoint glyph,
                             TPoint text, TPoint& glyphAt, TPoint& textAt);

protected:
    void Loaded() override;

private:
    enum TExplicit : unsigned { exCaption = 1, exDefault = 2, exCancel = 4, exModalResult = 8, exGlyph = 16, exNumGlyphs = 32 };
    void ApplyKind(unsigned keep);
    void GlyphChanged(TObject* sender);
    bool CaptionStored() const;
    bool DefaultStored() const;
    bool CancelStored() const;
    bool ModalResultStored() const;
    bool GlyphStored() const;
    bool NumGlyphsStored() const;

    TBitBtnKind FKind = bkCustom;
    std::unique_ptr<TBitmap> FGlyph;
    TNumGlyphs FNumGlyphs = TNumGlyphs(1);
    TButtonLayout FLayout = blGlyphLeft;
    int32_t FSpacing = 4;
    int32_t FMargin = -1;
    // The glyph is the kind's own, not one given by a form file or code.
    bool FStockGlyph = false;
    bool FSettingStock = false;
    // Values a form file gave while it was being read (TExplicit bits).
    unsigned FExplicit = 0;

    friend struct TQtSide<TBitBtn>;
};

} // namespace oi
