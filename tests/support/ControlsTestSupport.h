#pragma once
// Tests only: the QWidget behind a control, and the application object the controls need.
#include "platform/controls/Application.h"
#include "platform/controls/qt/QtControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oi::test {

inline QWidget* WidgetOf(const TControl* control) { return control->Private()->Widget; }

// One TApplication for the whole test program; exceptions of handlers are recorded.
class TApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        FApplication = new TApplication(nullptr);
        FApplication->Initialize();
    }
    void TearDown() override { delete FApplication; }

private:
    TApplication* FApplication = nullptr;
};

// Records the messages of exceptions that reach Application->OnException.
class TExceptionLog {
public:
    TExceptionLog() { Application->OnException = TExceptionEvent(this, &TExceptionLog::Record); }
    ~TExceptionLog() { Application->OnException.Clear(); }
    void Record(TObject*, const Exception& e) { Messages.push_back(e.Message()); }
    std::vector<std::string> Messages;
};

} // namespace oi::test
