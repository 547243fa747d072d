#pragma once
// The editors' test fixture: the inspector's fixture (a live inspector window over a host form
// with a sample of every property kind, buttons and a main menu) plus a probe component whose
// string list counts its setter's calls and whose menu-item property holds no menu; the
// built-in editors are reached through the window's "..." button as a user does.
#include "inspector/InspectorFixture.h"
#include "support/DialogScript.h"

namespace editorstest {

using namespace oi;

class TProbe : public TComponent {
    OI_DECLARE_CLASS(TProbe, TComponent)
public:
    explicit TProbe(TComponent* owner);
    ~TProbe() override;

    TStrings* Items() const { return FItems; }
    void SetItems(TStrings* items);
    TMenuItem* WindowMenu() const { return FWindowMenu; }
    void SetWindowMenu(TMenuItem* item) { FWindowMenu = item; }

    int ItemsSetterCalls = 0;

private:
    TStringList* FItems;
    TMenuItem* FWindowMenu = nullptr;
};

class TEditorsTest : public inspectortest::TInspectorTest {
protected:
    void SetUp() override;

    // Shows `component` in the fixture's inspector window.
    void Show(TComponent* component);
    // Places the editor on `label`'s row and clicks its "..." button (in `window`, else the
    // fixture's window); returns when the class editor has finished.
    void ClickEllipsis(const std::string& label, const TFrmProperties* window = nullptr);

    TProbe* Probe = nullptr;
};

} // namespace editorstest
