// The demo started as its main program starts it: Application->CreateForm, then Application->Run.
// Inside the running loop a user clicks Button1, edits its properties in the inspector window by
// mouse and keyboard, and closes the main form, which ends Run.
#include "demo/Unit1.h"
#include "support/ControlsTestSupport.h"
#include "support/UserActions.h"

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>

using namespace oi;
using namespace oi::test;

TEST(DemoEndToEnd, TheRunningDemoEditsAButtonThroughTheInspectorWindow)
{
    TExceptionLog errors;
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    bool edited = false;
    QTimer::singleShot(0, [&] {
        // Closing the main form ends Run whatever happens below.
        struct TCloseAtEnd {
            ~TCloseAtEnd() { Form1->Close(); }
        } closeAtEnd;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form1)));
        TFrmProperties* window = Form1->PC1->Inspector;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(window)));
        QTest::mouseClick(WidgetOf(Form1->Button1), Qt::LeftButton);
        ASSERT_EQ(window->Instance(), Form1->Button1);
        // The user's first click into the inspector window brings it to the front.
        WidgetOf(window)->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(window)));

        struct TCase {
            const char* label;
            const char* typed;
            int32_t (*read)();
            int32_t expected;
        };
        const TCase cases[] = {
            {"+Width", "150", [] { return Form1->Button1->Width(); }, 150},
            {"+Left", "60", [] { return Form1->Button1->Left(); }, 60},
            {"+Top", "7", [] { return Form1->Button1->Top(); }, 7},
        };
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.label);
            PlaceOn(window->PropGrid, c.label);
            QApplication::processEvents(); // the edit selects its text once it has the focus
            ASSERT_TRUE(window->EditText->Focused());
            TypeText(c.typed);
            PressEnter();
            EXPECT_FALSE(window->EditText->Visible());
            EXPECT_EQ(c.read(), c.expected);
            EXPECT_EQ(Shown(window->PropGrid, c.label), c.typed);
        }
        const QRect geometry = WidgetOf(Form1->Button1)->geometry();
        const int32_t menuBar = Form1->Height() - Form1->ClientHeight();
        EXPECT_EQ(geometry, QRect(60, 7 + menuBar, 150, 50)) << "at 60, 7 of the client area, below the menu bar";
        edited = true;
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { Application->Terminate(); });
    watchdog.start(30000);
    Application->Run();
    EXPECT_TRUE(watchdog.isActive()) << "Run did not end when the main form closed";
    EXPECT_TRUE(edited);
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(errors.Messages.empty());
    delete Form1;
    Form1 = nullptr;
}
