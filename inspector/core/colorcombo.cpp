/*
 * Shows a combo box whose items are colour names, each drawn with a swatch of its colour. The
 * style is pinned to owner drawing, which is what brings each item to DrawItem. Creating the
 * window fills the list, but only in design mode; at run time the owner of the control supplies
 * the items. DrawItem works from the item's text alone, so names added from outside get their
 * swatches too.
 */
#include "inspector/core/colorcombo.h"

#include "platform/graphics/Colors.h"
#include "platform/typinfo/Publish.h"

namespace oi {

OI_PUBLISH(TColorCombo, cls)
{
    cls.Publish({"Color", "Ctl3D", "DragCursor", "DragMode", "DropDownCount", "Enabled", "Font", "ItemHeight", "Items",
                 "MaxLength", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
                 "Sorted", "TabOrder", "TabStop", "Text", "Visible"})
       .Publish({"OnChange", "OnClick", "OnDblClick", "OnDrawItem", "OnDropDown", "OnEnter", "OnExit", "OnKeyDown",
                 "OnKeyPress", "OnKeyUp", "OnMeasureItem"});
}

namespace {

// The design-time list: the basic colours (silver and gray twice, as designers have long
// listed them), clNone, and the default colour, which has no name and so is left out.
constexpr int32_t DesignColors[] = {clBlack, clMaroon, clGreen, clOlive,  clNavy,   clPurple, clTeal,
                                    clGray,  clSilver, clRed,   clLime,   clYellow, clBlue,   clFuchsia,
                                    clAqua,  clSilver, clGray,  clWhite,  clNone,   clDefault};

} // namespace

TColorCombo::TColorCombo(TComponent* owner) : TCustomComboBox(owner)
{
    SetStyle(csOwnerDrawFixed);
}

void TColorCombo::SetStyle(TComboBoxStyle)
{
    // The argument is dropped on purpose: with a style that is not owner-drawn the swatches would
    // vanish.
    TCustomComboBox::SetStyle(csOwnerDrawFixed);
}

void TColorCombo::CreateWnd()
{
    TCustomComboBox::CreateWnd();
    // Runs after the inherited call, so the items are added to a window that exists.
    FillColorNames();
}

void TColorCombo::FillColorNames()
{
    if (!ComponentState().Contains(csDesigning))
        return;
    Items()->BeginUpdate();
    // The window can be created more than once; without clearing, each time would append the names
    // again.
    Items()->Clear();
    std::string name;
    for (int32_t color : DesignColors)
        if (ColorToIdent(color, name))
            Items()->Add(name);
    Items()->EndUpdate();
}

void TColorCombo::DrawItem(int32_t index, const TRect& rect, TOwnerDrawState state)
{
    TCanvas* canvas = Canvas();
    // For an item at left 0, top 0 and bottom 16 the swatch spans 3 to 17 across and 3 to 13 down,
    // which leaves 3 pixels before the text at 20.
    const TRect swatch = Rect(rect.Left + 3, rect.Top + 3, rect.Left + 17, rect.Bottom - 3);
    canvas->FillRect(rect);
    // Kept because the brush is changed twice below.
    const TColor background = canvas->Brush()->Color();
    int32_t color;
    // When the text names no colour, `color` is left unread and the swatch is filled with the
    // background.
    if (IdentToColor(Items()->Strings(index), color))
        canvas->Brush()->SetColor(static_cast<TColor>(color));
    canvas->FillRect(swatch);
    canvas->Brush()->SetColor(clBlack);
    canvas->FrameRect(swatch);
    // Puts the background back before the inherited drawing, which would otherwise start with a
    // black brush.
    canvas->Brush()->SetColor(background);
    TRect text = rect;
    text.Left += 20;
    TCustomComboBox::DrawItem(index, text, state);
}

} // namespace oi
