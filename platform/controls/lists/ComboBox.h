#pragma once
// Combo boxes: a list of items with objects, shown as a drop-down (csSimple: a list always open
// under the edit). The owner-drawn styles draw every item through the virtual DrawItem with a
// canvas the platform prepares.
#include "platform/classes/Strings.h"
#include "platform/controls/Controls.h"
#include "platform/controls/lists/OwnerDraw.h"
#include "platform/graphics/Canvas.h"

#include <memory>

namespace oi {

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
OI_DECLARE_ENUM(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)

struct TComboBoxPrivate;

class TCustomComboBox : public TWinControl {
    OI_DECLARE_CLASS(TCustomComboBox, TWinControl)
public:
    explicit TCustomComboBox(TComponent* owner);
    ~TCustomComboBox() override;

    TComboBoxStyle Style() const { return FStyle; }
    // Descendants may force a style by overriding the setter.
    virtual void SetStyle(TComboBoxStyle style);
    // Texts with objects; changes show at once.
    TStrings* Items() const;
    void SetItems(TStrings* items);
    // The selected entry; -1 for none. An index outside the list selects nothing.
    int32_t ItemIndex() const;
    void SetItemIndex(int32_t index);
    std::string Text() const override;
    void SetText(const std::string& text) override;
    // The text whole, every UTF-16 unit as typed; Text holds it only when it is all Latin-1.
    std::u16string WideText() const;
    // Switching on sorts the entries ignoring ASCII case, each keeping its object.
    bool Sorted() const;
    void SetSorted(bool sorted);
    // Height of every item in the owner-drawn styles (and the base for csOwnerDrawVariable).
    int32_t ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int32_t height);
    int32_t DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int32_t count);
    // Longest text typed into the edit styles; 0 for no limit.
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t length);
    bool DroppedDown() const;
    void SetDroppedDown(bool value);
    // Canvas of the item being drawn, prepared before DrawItem.
    TCanvas* Canvas() const { return FCanvas.get(); }

    // A user chose an entry or typed; never raised when code sets ItemIndex or Text.
    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // Draws entry `index` into `rect` of Canvas: OnDrawItem when assigned, else fills the
    // rectangle and writes the text at (Left + 2, Top).
    virtual void DrawItem(int32_t index, const TRect& rect, TOwnerDrawState state);
    // Height of entry `index` in csOwnerDrawVariable: ItemHeight, then OnMeasureItem.
    virtual void MeasureItem(int32_t index, int32_t& height);
    virtual void Change();
    virtual void DropDown();

    // Called by the widget when the user picks an entry or edits the text.
    void UserSelected();

    // Called by the widget when it is first shown: runs CreateWnd once.
    void EnsureWnd();

protected:
    // Runs when the control's window is first shown and each time a style change re-creates it.
    virtual void CreateWnd();
    bool OwnerDrawn() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }

private:
    void ItemsChanged(TObject* sender);
    // Notes the selected entry (text and object), so that a change of the list can keep the selection on it.
    void RememberSelection();
    // Where the entry selected at `index` stands once the list has changed; -1 when it is gone.
    int32_t SelectedEntryAfterChange(int32_t index) const;
    void ApplyStyle();
    // Creates or removes the always-open list of csSimple.
    void ApplySimpleList();
    void SimpleListClicked(int32_t row);
    void ShowSelectionInSimpleList();

    TComboBoxStyle FStyle = csDropDown;
    std::unique_ptr<TStringList> FItems;
    std::unique_ptr<TCanvas> FCanvas;
    int32_t FItemHeight = 16;
    int32_t FDropDownCount = 8;
    int32_t FMaxLength = 0;
    bool FSyncing = false;
    bool FWndCreated = false;
    std::string FSelectedText;
    TObject* FSelectedObject = nullptr;
};

class TComboBox : public TCustomComboBox {
    OI_DECLARE_CLASS(TComboBox, TCustomComboBox)
public:
    using TCustomComboBox::TCustomComboBox;
};

} // namespace oi
