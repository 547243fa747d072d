#pragma once
// The demo's main form made by the program's own start-up path (Application->CreateForm), shown
// as Application->Run shows it, and driven by the mouse and keys as a user does.
#include "demo/Unit1.h"
#include "support/ControlsTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace demotest {

using namespace oi;

class TDemoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TFrmProperties* Window() const { return Form1->PC1->Inspector; }
    TFindPart* Find() const { return Form1->PC1->Find(); }
    THistoryPart* History() const { return Form1->PC1->History(); }
    TWatchPart* Watch() const { return Form1->PC1->Watch(); }
    TStringGrid* Grid() const { return Window()->PropGrid; }
    // The labels of column 0 of `grid`, top to bottom; none while it is hidden.
    static std::vector<std::string> Labels(const TStringGrid* grid);
    // Chooses the entry `text` of the inspector's component list.
    void ChooseListed(const std::string& text);
    // The user closes the inspector window with its system button.
    void CloseInspector();

    std::unique_ptr<test::TExceptionLog> Errors;
};

} // namespace demotest
