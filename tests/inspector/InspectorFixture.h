#pragma once
// The inspector's test fixture: TSample publishes a property of every kind the editor rules
// tell apart, on a host form with buttons and a main menu; TInspectorTest shows a live
// inspector for it and drives it with the mouse and keys as a user does.
#include "inspector/PEdit.h"
#include "platform/graphics/Cursors.h"
#include "platform/graphics/Picture.h"
#include "support/ControlsTestSupport.h"
#include "support/EveryKind.h"
#include "support/UserActions.h"

#include <QPoint>

#include <memory>
#include <string>

namespace inspectortest {

using namespace oi;

enum TSide { sdLeft, sdTop, sdRight, sdBottom };
OI_DECLARE_ENUM(TSide, sdLeft, sdTop, sdRight, sdBottom)
OI_DECLARE_SET(TSides, TSide)

// An integer type and two classes with host editors: the dial editor writes 9, the note
// editor counts its calls, the trap editor raises.
enum TDial : int32_t {};
OI_DECLARE_INTEGER(TDial, otSLong, 0, 100)

class TNote : public TPersistent {
    OI_DECLARE_CLASS(TNote, TPersistent)
public:
    int32_t Edits = 0;
};

class TTrap : public TPersistent {
    OI_DECLARE_CLASS(TTrap, TPersistent)
};

class TSample : public TComponent {
    OI_DECLARE_CLASS(TSample, TComponent)
public:
    explicit TSample(TComponent* owner);
    ~TSample() override;

    TColor Color = clBtnFace;
    TColor ShadeColor = clRed;    // a colour whose name also has a value-name list
    TCursor Cursor = crDefault;
    int32_t ModalResult = 0;
    int32_t Grade = 1;          // value-name list low, mid, high
    uint8_t Level = 5;          // no negative values
    int32_t Offset = -3;
    int64_t Distance = -5000000000;
    uint64_t Serial = 0;
    char Key = 'A';
    double Ratio = 0.5;
    std::string Caption = "Sample";
    bool Enabled = true;
    TSides Sides{sdTop};
    everykind::TParts Parts{everykind::ptTwo};
    everykind::TShade Shade = everykind::shMedium;
    TDial Dial{};
    TStringList* Lines;
    TStringList* MenuList;       // published as Menu: a "Menu" that is no component
    TFont* Font;
    TBitmap* Bitmap;
    TIcon* Icon;
    TPicture* Picture;
    TNote* Note;
    TTrap* Trap;
    TNotifyEvent OnPing;
    // Reading Fragile raises while set.
    static inline bool FragileRaises = false;

    TButton* Partner() const { return FPartner.Get(); }
    void SetPartner(TButton* button) { FPartner.Reset(button); }
    int32_t Fragile() const;
    void SetFragile(int32_t) {}

private:
    TWeakLink<TButton> FPartner;
};

// Registers the host editors and value-name lists of the fixture, once.
void RegisterFixtureEditors();

// Calls of the host editors.
struct TEditorCalls {
    int Dial = 0;
    int Note = 0;
    int Trap = 0;
};
TEditorCalls& EditorCalls();

class TInspectorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TFrmProperties* Window() const { return PC->Inspector; }
    TFindPart* Find() const { return PC->Find(); }
    THistoryPart* History() const { return PC->History(); }
    TWatchPart* Watch() const { return PC->Watch(); }
    TStringGrid* Grid() const { return Window()->PropGrid; }
    // The property grid of `window`, or of the fixture's window when none.
    TStringGrid* GridOf(const TFrmProperties* window) const;
    // The grid row showing `label` in column 0; -1 when none. `window`: another inspector
    // window than the fixture's, here and below.
    int32_t RowOf(const std::string& label, const TFrmProperties* window = nullptr) const;
    // The value text shown for `label`.
    std::string Shown(const std::string& label, const TFrmProperties* window = nullptr) const;
    // A point in the value (or name) cell of `row`, in the grid widget's coordinates.
    QPoint CellPoint(int32_t row, int32_t col = 1, const TFrmProperties* window = nullptr) const;
    // Press in the value cell of `label`, a movement report, release: places its editor.
    void PlaceOn(const std::string& label, const TFrmProperties* window = nullptr);
    // Types `text` into the focused editor's widget.
    void Type(const std::string& text);
    void PressEnter();
    // Clicks the grid's name cell of row 0: the editor loses the focus to the grid.
    void ClickAway();
    // Chooses the entry `text` of a combo box editor by opening its list and clicking it.
    void Choose(TCustomComboBox* combo, const std::string& text);
    // Opens `popup` with a right click on `control` at `at` and clicks `item`.
    static void ChooseFromPopup(TControl* control, QPoint at, TPopupMenu* popup, TMenuItem* item);
    // The entry texts of a combo box or list box.
    static std::vector<std::string> Entries(TStrings* items);

    std::unique_ptr<TForm> Host;
    TSample* Sample = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TPropertiesComponent* PC = nullptr;
    std::unique_ptr<test::TExceptionLog> Errors;
};

} // namespace inspectortest
