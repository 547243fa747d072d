#pragma once
// TListBox: a list of items with objects, single or multiple selection, owner-drawn styles.
#include "platform/classes/Strings.h"
#include "platform/controls/Controls.h"
#include "platform/controls/lists/OwnerDraw.h"
#include "platform/graphics/Canvas.h"

namespace oi {

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
OI_DECLARE_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable)

class TListBox : public TWinControl {
    OI_DECLARE_CLASS(TListBox, TWinControl)
public:
    explicit TListBox(TComponent* owner);
    ~TListBox() override;

    TStrings* Items() const;
    void SetItems(TStrings* items);
    // The focused entry (the selected one without MultiSelect); -1 for none. An index outside
    // the list selects nothing.
    int32_t ItemIndex() const;
    void SetItemIndex(int32_t index);
    // Several entries may be selected; ExtendedSelect makes Shift and Ctrl extend the selection.
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value);
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool value);
    // Selection of entry `index`; raises EListError outside the list.
    bool Selected(int32_t index) const;
    void SetSelected(int32_t index, bool value);
    int32_t SelCount() const;
    bool Sorted() const;
    void SetSorted(bool sorted);
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle style);
    int32_t ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int32_t height);
    TCanvas* Canvas() const { return FCanvas.get(); }

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // OnDrawItem when assigned, else fills the rectangle and writes the text at (Left + 2, Top).
    virtual void DrawItem(int32_t index, const TRect& rect, TOwnerDrawState state);

private:
    void ItemsChanged(TObject* sender);
    void ApplySelectionMode();

    std::unique_ptr<TStringList> FItems;
    std::unique_ptr<TCanvas> FCanvas;
    TListBoxStyle FStyle = lbStandard;
    int32_t FItemHeight = 13;
    bool FMultiSelect = false;
    bool FExtendedSelect = true;
    bool FSyncing = false;
};

} // namespace oi
