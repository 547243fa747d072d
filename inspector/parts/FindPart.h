#pragma once
// The find part of the inspector window: the search strip, picking a control with the mouse,
// the frame around the shown control, and the keys that drive the grid and its editors.
#include "inspector/core/InspectorWindow.h"
#include "platform/controls/extras/Highlight.h"
#include "platform/controls/extras/Pick.h"

#include <memory>
#include <string>

namespace oi {

class TFindPart : public TInspectorPart {
public:
    TFindPart() = default;
    ~TFindPart() override;

    // The search strip above the pages: while it shows, each grid keeps the rows whose label
    // or shown value contains its text, ignoring case, and the status line counts them.
    void ShowSearch(bool shown);
    bool SearchShown() const { return FSearching; }
    const std::string& SearchText() const { return FSearchText; }
    // A text shows the strip; the empty text leaves it as it is.
    void SetSearchText(const std::string& text);
    // The next left click on a control of another visible form inspects that control.
    void StartPick();
    bool Picking() const { return FPick && FPick->Active(); }
    // Outlines the shown control on its form while on.
    void SetHighlight(bool on);
    bool Highlight() const { return FHighlightOn; }
    // The frame; null before the highlight was first switched on.
    THighlightFrame* HighlightFrame() const { return FFrame.get(); }

    // Made when attached, owned by the window: the strip with its edit, and the popup entries
    // after "Always on top"; null once freed.
    TPanel* SearchPanel() const { return FSearchPanel.Get(); }
    TEdit* SearchEdit() const { return FSearchEdit.Get(); }
    TMenuItem* N2() const { return FN2.Get(); }
    TMenuItem* Search1() const { return FSearch1.Get(); }
    TMenuItem* Pick1() const { return FPick1.Get(); }
    TMenuItem* Highlight1() const { return FHighlight1.Get(); }

    void SearchEditChange(TObject* Sender);
    void Search1Click(TObject* Sender);
    void Pick1Click(TObject* Sender);
    void Highlight1Click(TObject* Sender);

protected:
    void Attached() override;
    void Detaching() override;
    void Filled() override;
    bool RowShown(const std::string& label, const std::string& shown) const override;
    // Ctrl+F, Ctrl+Shift+C, Ctrl+Tab; Enter, F2 and Alt+Down on the grid; Esc, Tab, Shift+Tab
    // and Enter in an editor; Esc and Down in the strip.
    bool KeyDown(uint16_t key, TShiftState shift) override;
    void PageChanged() override;
    void StatusPrefix(std::string& prefix) const override;

private:
    // "n of m properties" (or events, on the events page) while the strip shows.
    void ShowSearchStatus();
    std::string SearchStatus() const;
    // The frame follows the shown object.
    void UpdateHighlight();
    void PickEnded();
    // Places the editor of the grid's current row and focuses it; false when none was placed.
    bool PlaceByKey();
    // The editor's keys; true when the key was taken.
    bool EditorKey(TWinControl* editor, uint16_t key, TShiftState shift);

    TCapturedControl<TPanel> FSearchPanel;
    TCapturedControl<TEdit> FSearchEdit;
    TCapturedControl<TMenuItem> FN2;
    TCapturedControl<TMenuItem> FSearch1;
    TCapturedControl<TMenuItem> FPick1;
    TCapturedControl<TMenuItem> FHighlight1;

    bool FSearching = false;
    std::string FSearchText;
    // The search text upper-cased, as rows are compared with it.
    std::string FSearchKey;
    bool FHighlightOn = false;
    std::unique_ptr<THighlightFrame> FFrame;
    std::unique_ptr<TControlPick> FPick;
};

} // namespace oi
