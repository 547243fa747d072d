#pragma once
// TColorCombo: a drop-down list of colour names, each item drawn with a framed swatch of its
// colour in front of its name. The inspector edits colour properties with one.
#include "platform/controls/lists/ComboBox.h"

namespace oi {

class TColorCombo : public TCustomComboBox {
    OI_DECLARE_CLASS(TColorCombo, TCustomComboBox)
public:
    // Owner-drawn with items of one height from the start.
    explicit TColorCombo(TComponent* owner);

    // Whatever is asked, the style stays csOwnerDrawFixed.
    void SetStyle(TComboBoxStyle style) override;
    // In design mode: the items become the names of the basic colours and clNone; otherwise
    // the items stay as they are.
    virtual void FillColorNames();
    // A black-framed swatch of the item's colour (the background when the text names no
    // colour), then the item drawn as usual 20 pixels further right.
    void DrawItem(int32_t index, const TRect& rect, TOwnerDrawState state) override;

protected:
    void CreateWnd() override;
};

} // namespace oi
