// The application object and the screen: the events waiting now, the end of the run loop, the
// default report of a handler's exception, and the screen's size, forms, focus and cursor.
// Whatever would wait for a person is driven by scheduled actions; a watchdog ends a loop that
// fails to end by itself, so a fault fails the test instead of hanging it.
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/controls/standard/StdCtrls.h"
#include "support/ControlsTestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>

using namespace oi;
using oi::test::WidgetOf;

namespace {

// Calls `rescue` once if it is still alive after five seconds.
class TWatchdog {
public:
    // The time starts at construction and passes only while an event loop runs. The connection
    // captures this object, so it must stay where it is; destroying it destroys the timer and
    // thereby cancels the call.
    explicit TWatchdog(std::function<void()> rescue)
    {
        FTimer.setSingleShot(true);
        QObject::connect(&FTimer, &QTimer::timeout, [this, rescue] {
            // Set before the rescue ends the loop, so the test can tell a rescued run from one
            // that ended by itself.
            Fired = true;
            rescue();
        });
        FTimer.start(5000);
    }
    bool Fired = false;

private:
    QTimer FTimer;
};

} // namespace

TEST(Application, ProcessMessagesHandlesTheEventsWaitingNow)
{
    int handled = 0;
    // A zero timer fires when events are next processed, so handled stays 0 until ProcessMessages;
    // two of them show that one call does not stop after the first.
    QTimer::singleShot(0, [&] { ++handled; });
    QTimer::singleShot(0, [&] { ++handled; });
    Application->ProcessMessages();
    EXPECT_EQ(handled, 2);
}

TEST(Application, RunEndsOnTerminateOrWhenTheMainFormCloses)
{
    struct TCase {
        const char* Name;
        bool CloseMain;
    };
    for (const TCase& c : {TCase{"Terminate", false}, TCase{"closing the main form", true}}) {
        SCOPED_TRACE(c.Name);
        // Application is shared by both rounds, so the forms of the first must be gone before the
        // second creates its own.
        ASSERT_EQ(Application->MainForm(), nullptr);
        TForm* main = nullptr;
        TForm* second = nullptr;
        // The first form created becomes the main form; the second must not replace it.
        Application->CreateForm(main);
        Application->CreateForm(second);
        ASSERT_EQ(Application->MainForm(), main);
        std::vector<std::string> log;
        // Queued now but run inside Run's loop, which makes "main shown" the evidence that Run
        // shows the main form itself.
        QTimer::singleShot(0, [&] {
            log.push_back(main->Visible() ? "main shown" : "main hidden");
            second->Show();
            second->Close();
            log.push_back(second->Visible() ? "second shown" : "second hidden");
            // A further timer needs another turn of the loop, so "still running" is logged only if
            // closing the second form did not end it.
            QTimer::singleShot(0, [&] {
                log.push_back("still running");
                c.CloseMain ? main->Close() : Application->Terminate();
            });
        });
        TWatchdog watchdog([] { Application->Terminate(); });
        Application->Run();
        EXPECT_FALSE(watchdog.Fired);
        EXPECT_EQ(log, (std::vector<std::string>{"main shown", "second hidden", "still running"}));
        EXPECT_TRUE(Application->Terminated());
        // Closing hides the main form, while Terminate ends the loop and leaves it visible.
        EXPECT_EQ(main->Visible(), !c.CloseMain);
        delete second;
        delete main;
    }
}

TEST(Application, WithoutOnExceptionAHandlersExceptionIsShownInAMessageBox)
{
    // With a handler assigned no box would appear, so one left behind by another test is caught
    // here.
    ASSERT_FALSE(Application->OnException.Assigned());
    struct TThrower {
        void Click(TObject*) { ++Clicks; throw EConvertError("'abc' is not a valid integer value"); }
        int Clicks = 0;
    } thrower;
    TForm form(nullptr);
    auto button = new TButton(&form);
    button->SetParent(&form);
    button->OnClick = TNotifyEvent(&thrower, &TThrower::Click);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(&form)));

    // Looks for the box as soon as the nested loop runs, reads it and clicks its button.
    QStringList shown;
    // The box blocks the click that raised it in a nested event loop; a timer still fires there
    // and can answer it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        shown << box->text();
        // A failed assertion here leaves just this lambda, not the test; the watchdog then closes
        // the box.
        ASSERT_EQ(box->buttons().size(), 1);
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    });
    poll.start(10);
    TWatchdog watchdog([] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    // Each click returns after its box is gone, so the polling has to be running already. The
    // second click shows that the first exception did no lasting harm.
    QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
    QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
    poll.stop();
    EXPECT_FALSE(watchdog.Fired);
    EXPECT_EQ(thrower.Clicks, 2) << "the loop lives on after the box";
    EXPECT_EQ(shown, QStringList(2, "'abc' is not a valid integer value"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(Screen, KnowsItsSizeFormsActiveFormFocusAndCursor)
{
    ASSERT_NE(Screen, nullptr);
    QRect geometry = QGuiApplication::primaryScreen()->geometry();
    EXPECT_GT(Screen->Width(), 0);
    EXPECT_EQ(Screen->Width(), geometry.width());
    EXPECT_EQ(Screen->Height(), geometry.height());

    // Other forms may exist already, so the counts and indexes below are relative to this one: the
    // new form is expected at index before.
    int before = Screen->FormCount();
    auto form = std::make_unique<TForm>(nullptr);
    auto edit = new TEdit(form.get());
    edit->SetParent(form.get());
    ASSERT_EQ(Screen->FormCount(), before + 1);
    EXPECT_EQ(Screen->Forms(before), form.get());
    EXPECT_THROW(Screen->Forms(before + 1), EListError);
    EXPECT_THROW(Screen->Forms(-1), EListError);

    form->Show();
    // Waits for the window to be active, not merely exposed, because the active form and the focus
    // depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form.get())));
    EXPECT_EQ(Screen->ActiveForm(), form.get());
    edit->SetFocus();
    EXPECT_EQ(Screen->ActiveControl(), edit);

    // Qt keeps override cursors on a stack. Two pushes would need two restores, so the second call
    // must not leave an extra entry behind.
    Screen->SetCursor(crHourGlass);
    Screen->SetCursor(crHourGlass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen->SetCursor(crDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one restore for every cursor set";

    // Frees the edit with its owner while it has the focus, so ActiveControl has to become null
    // rather than point at a freed control.
    form.reset();
    EXPECT_EQ(Screen->FormCount(), before);
    EXPECT_EQ(Screen->ActiveControl(), nullptr);
}
