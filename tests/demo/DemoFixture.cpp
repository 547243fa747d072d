/*
 * Starts the demo's main form for each test, frees it afterwards, and offers steps that tests
 * share. SetUp fills Form1, through which Window() finds the inspector, so ChooseListed and
 * CloseInspector work only between SetUp and TearDown.
 */
#include "DemoFixture.h"

#include "support/UserActions.h"

#include <QWidget>
#include <QtTest/QTest>

namespace demotest {

void TDemoTest::SetUp()
{
    Errors = std::make_unique<test::TExceptionLog>();
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    ASSERT_EQ(Application->MainForm(), Form1);
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(test::WidgetOf(Form1)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(test::WidgetOf(Window())));
}

void TDemoTest::TearDown()
{
    delete Form1;
    Form1 = nullptr;
    // Released after the form, so the log is still there while the form is destroyed.
    Errors.reset();
}

std::vector<std::string> TDemoTest::Labels(const TStringGrid* grid)
{
    std::vector<std::string> labels;
    if (!grid->Visible()) // an empty grid keeps one blank row
        return labels;
    for (int32_t row = 0; row < grid->RowCount(); ++row)
        labels.push_back(grid->Cells(0, row));
    return labels;
}

void TDemoTest::ChooseListed(const std::string& text)
{
    test::Choose(Window()->ListComp, text);
}

void TDemoTest::CloseInspector()
{
    test::WidgetOf(Window())->close();
}

} // namespace demotest
