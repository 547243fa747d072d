// The inspector window on Qt objects, driven as a person drives it: "Reset to default" runs a
// property's reset, bold rows against the values first shown, undo and the changes page see
// a reset as any write; dynamic property rows, their object destroyed while shown; an object
// moved to another thread while shown; the signals on the Events page; live values told by a
// property's NOTIFY signal.
#include "QtSubject.h"

#include "inspector/PEdit.h"
#include "inspector/parts/HistoryPart.h"
#include "inspector/parts/WatchPart.h"
#include "platform/controls/menus/qt/QtMenus.h"
#include "qtobjects/QtObject.h"
#include "support/ControlsTestSupport.h"
#include "support/UserActions.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QThread>
#include <QtTest/QTest>

using namespace oi;
using namespace qtobjects_fixture;
using oi::test::WidgetOf;

namespace qtobjects_window {

::testing::Environment* const application = ::testing::AddGlobalTestEnvironment(new test::TApplicationEnvironment);

class TQtWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Errors = std::make_unique<test::TExceptionLog>();
        Host = std::make_unique<TForm>(nullptr);
        PC = new TPropertiesComponent(Host.get());
        Window()->SetBounds(300, 0, 340, 900);
    }
    void TearDown() override
    {
        Host.reset();
        Errors.reset();
    }
    // Wraps `root` into the host form, listed with it, and shows the proxy of `shown` (the
    // root's when null).
    void Show(QObject* root, QObject* shown = nullptr)
    {
        Proxy = TQtObject::Wrap(root, Host.get());
        TComponent* proxy = Proxy;
        if (shown)
            for (int i = 0; i < Proxy->ComponentCount(); ++i)
                if (static_cast<TQtObject*>(Proxy->Components(i))->Object() == shown)
                    proxy = Proxy->Components(i);
        PC->Inspect(proxy);
        PC->ShowInspector();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Window())));
    }
    TFrmProperties* Window() const { return PC->Inspector; }
    TStringGrid* Grid() const { return Window()->PropGrid; }
    int32_t RowOf(const std::string& label) const { return test::RowOf(Grid(), label); }
    std::string Shown(const std::string& label) const { return test::Shown(Grid(), label); }
    bool Bold(const std::string& label) const { return PC->Watch()->RowDiffers(RowOf(label)); }
    void TypeInto(const std::string& label, const std::string& text)
    {
        test::PlaceOn(Grid(), label);
        QApplication::processEvents();
        test::TypeText(text);
        test::PressEnter();
        QApplication::processEvents();
    }
    // Opens the row menu with a right click on the name of `label`.
    QMenu* OpenRowMenu(const std::string& label)
    {
        const int32_t row = RowOf(label);
        EXPECT_GE(row, 0) << label;
        QTest::mouseClick(WidgetOf(Grid()), Qt::RightButton, {}, test::CellPoint(Grid(), row, 0));
        QMenu* menu = PC->Watch()->RowMenu()->Private()->Popup;
        return menu && QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
    }
    // Whether the row menu of `label` offers `item`, the menu closed again.
    bool Offers(const std::string& label, TMenuItem* item)
    {
        QMenu* menu = OpenRowMenu(label);
        const bool enabled = menu && item->Enabled();
        if (menu)
            menu->close();
        return enabled;
    }
    void ClickEntry(const std::string& label, TMenuItem* item)
    {
        QMenu* menu = OpenRowMenu(label);
        ASSERT_NE(menu, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item->Private()->Action).center());
        QApplication::processEvents();
    }
    // Waits up to two seconds, in the event loop, for `label` to show `text`.
    bool ShowsSoon(const std::string& label, const std::string& text)
    {
        for (int i = 0; i < 200 && Shown(label) != text; ++i)
            QTest::qWait(10);
        return Shown(label) == text;
    }
    void Ctrl(Qt::Key key)
    {
        Grid()->SetFocus();
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        QApplication::processEvents();
    }

    std::unique_ptr<test::TExceptionLog> Errors;
    std::unique_ptr<TForm> Host;
    TPropertiesComponent* PC = nullptr;
    // Owned by the host form.
    TQtObject* Proxy = nullptr;
};

TEST_F(TQtWindowTest, ResetToDefaultRunsTheResetAndBoldRowsFollowTheValuesFirstShown)
{
    TSubject subject;
    Show(&subject);
    PC->SetShowDiffering(true);
    PC->SetUndoList(true);
    PC->History()->ShowChanges(true);
    EXPECT_EQ(Shown("label"), Shown("text"));
    EXPECT_FALSE(Bold("label"));
    EXPECT_FALSE(Bold("number"));

    TypeInto("label", "own");
    TypeInto("number", "12");
    EXPECT_EQ(subject.OwnLabel, "own");
    EXPECT_TRUE(Bold("label"));
    EXPECT_TRUE(Bold("number"));
    // Reset is offered where the property has one; Revert where a value was first shown.
    EXPECT_TRUE(Offers("label", PC->Watch()->ResetDefault1()));
    EXPECT_FALSE(Offers("number", PC->Watch()->ResetDefault1()));
    EXPECT_TRUE(Offers("number", PC->Watch()->Revert1()));

    subject.Text = QStringLiteral("changed");
    ClickEntry("label", PC->Watch()->ResetDefault1());
    EXPECT_TRUE(subject.OwnLabel.isNull()) << "the reset ran";
    EXPECT_EQ(Shown("label"), "changed");
    // Compared with the value first shown: the reset's value is not known without running it.
    EXPECT_TRUE(Bold("label"));
    ClickEntry("number", PC->Watch()->Revert1());
    EXPECT_EQ(subject.Number, -5);
    EXPECT_FALSE(Bold("number"));

    // Undo and the changes page see the reset as a write.
    const std::vector<std::string> lines = PC->History()->ChangeLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.find("label") != std::string::npos &&
                                                                line.find("changed") != std::string::npos; }),
              lines.end());
    Ctrl(Qt::Key_Z); // the revert
    Ctrl(Qt::Key_Z); // the reset
    EXPECT_EQ(subject.OwnLabel, "own");
    EXPECT_EQ(Shown("label"), "own");
    EXPECT_TRUE(Errors->Messages.empty()) << Errors->Messages.front();
}

TEST_F(TQtWindowTest, DynamicPropertyRowsAreWrittenAndTheirObjectMayGoWhileShown)
{
    QObject root;
    root.setObjectName("Root");
    auto* subject = new TSubject(&root);
    subject->setObjectName("Subject1");
    subject->setProperty("note", QStringLiteral("hi"));
    Show(&root, subject);
    PC->SetShowDiffering(true);
    PC->SetLiveRefresh(true);
    EXPECT_EQ(Shown("note"), "hi");
    TypeInto("note", "there");
    EXPECT_EQ(subject->property("note").toString(), "there");
    EXPECT_TRUE(Bold("note"));

    // Added and removed ones show at the next filling.
    subject->setProperty("extra", 5);
    subject->setProperty("note", QVariant());
    EXPECT_EQ(RowOf("extra"), -1);
    PC->Watch()->RefreshValues();
    PC->Inspect(Window()->Instance());
    EXPECT_EQ(Shown("extra"), "5");
    EXPECT_EQ(RowOf("note"), -1);

    test::PlaceOn(Grid(), "extra");
    TComponent* shown = Window()->Instance();
    delete subject;
    QTest::qWait(600); // live refreshes of the empty proxy, then its leaving
    EXPECT_EQ(Proxy->ComponentCount(), 0);
    EXPECT_NE(Window()->Instance(), shown);
    EXPECT_EQ(Window()->ListComp->Items()->IndexOf("Subject1"), -1);
    EXPECT_TRUE(Errors->Messages.empty()) << Errors->Messages.front();
}

TEST_F(TQtWindowTest, AnObjectMovedToAnotherThreadWhileShownIsNeitherReadNorWritten)
{
    QThread worker;
    worker.start();
    auto subject = std::make_unique<TSubject>();
    Show(subject.get());
    PC->SetShowDiffering(true);
    PC->SetLiveRefresh(true);
    EXPECT_EQ(Shown("number"), "-5");

    subject->moveToThread(&worker);
    // Live values keep the texts last read; the next filling says why there are none.
    QTest::qWait(300);
    EXPECT_EQ(Shown("number"), "-5");
    PC->Inspect(Proxy);
    for (const char* label : {"number", "ratio", "label"})
        EXPECT_NE(Shown(label).find("lives in another thread"), std::string::npos) << Shown(label);
    EXPECT_FALSE(Bold("number"));
    TypeInto("text", "x");
    ASSERT_FALSE(Errors->Messages.empty()) << "the write was refused";
    EXPECT_NE(Errors->Messages.back().find("lives in another thread"), std::string::npos) << Errors->Messages.back();
    QTest::qWait(300);

    QThread* here = QThread::currentThread();
    QMetaObject::invokeMethod(subject.get(), [&] { subject->moveToThread(here); }, Qt::BlockingQueuedConnection);
    PC->Watch()->RefreshValues();
    EXPECT_EQ(Shown("number"), "-5");
    EXPECT_EQ(subject->Text, QString::fromUtf16(u"caf\u00E9 \u20AC #1;")) << "nothing was written";
    TypeInto("number", "8");
    EXPECT_EQ(subject->Number, 8);
    EXPECT_TRUE(Bold("number"));
    worker.quit();
    worker.wait();
}

TEST_F(TQtWindowTest, TheEventsPageListsAButtonsSignalsAndTakesNoEdit)
{
    QPushButton button;
    button.setObjectName("Button1");
    Show(&button);
    // The page's tab, clicked.
    auto* tabs = WidgetOf(Window()->PageControl1)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QApplication::processEvents();
    ASSERT_EQ(Window()->PageControl1->ActivePage(), Window()->TabSheet2);
    TStringGrid* events = Window()->GridMeth;
    ASSERT_TRUE(events->Visible());
    EXPECT_EQ(test::Shown(events, "clicked"), "(signal) Procedure ( checked: bool )");
    EXPECT_EQ(test::Shown(events, "pressed"), "(signal) Procedure (  )");
    EXPECT_EQ(test::Shown(events, "destroyed"), "(signal) Procedure ( arg1: QObject* )");
    EXPECT_EQ(test::RowOf(events, "click"), -1) << "a slot";

    // A click and typing on a signal place no editor and change nothing.
    const int32_t row = test::RowOf(events, "clicked");
    QTest::mouseClick(WidgetOf(events), Qt::LeftButton, {}, test::CellPoint(events, row, 1));
    QTest::keyClicks(QApplication::focusWidget(), "handler");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(test::Shown(events, "clicked"), "(signal) Procedure ( checked: bool )");
    EXPECT_TRUE(!Window()->ActiveEditor() || !Window()->ActiveEditor()->Visible());
    EXPECT_TRUE(Errors->Messages.empty()) << Errors->Messages.front();
}

TEST_F(TQtWindowTest, LiveValuesReadARowThatTellsOfItsChangesWhenItDoesAndPollTheOthers)
{
    QObject root;
    root.setObjectName("Root");
    auto* counted = new TCounted(&root);
    counted->setObjectName("Counted1");
    auto* other = new TCounted(&root);
    other->setObjectName("Counted2");
    Show(&root, counted);
    EXPECT_EQ(counted->ToldListeners(), 0) << "nobody listens while live values are off";
    PC->SetLiveRefresh(true);
    PC->Watch()->SetLiveInterval(20);
    EXPECT_EQ(counted->ToldListeners(), 1);
    counted->ToldReads = counted->UntoldReads = counted->SteadyReads = 0;
    QTest::qWait(200);
    EXPECT_GT(counted->UntoldReads, 0) << "a row that tells nothing is polled";
    EXPECT_EQ(counted->ToldReads, 0) << "a row that tells of its changes is not";
    EXPECT_EQ(counted->SteadyReads, 0) << "nor is a constant one";

    // A burst of changes by the program: read once, at once, and marked.
    counted->SetTold(2);
    counted->SetTold(3);
    counted->SetUntold(4);
    EXPECT_TRUE(ShowsSoon("told", "3")) << Shown("told");
    EXPECT_EQ(counted->ToldReads, 1);
    EXPECT_TRUE(PC->Watch()->CellMarked(Grid(), RowOf("told")));
    EXPECT_TRUE(ShowsSoon("untold", "4")) << Shown("untold");

    // Someone listens only while live values are on and the object shows.
    PC->SetLiveRefresh(false);
    EXPECT_EQ(counted->ToldListeners(), 0);
    PC->SetLiveRefresh(true);
    EXPECT_EQ(counted->ToldListeners(), 1);
    PC->Inspect(Proxy->ProxyOf(other));
    EXPECT_EQ(counted->ToldListeners(), 0);
    EXPECT_EQ(other->ToldListeners(), 1);

    // The object goes while heard, then the window: nothing is left to call.
    other->SetTold(5);
    delete other;
    QTest::qWait(100);
    PC->Inspect(Proxy->ProxyOf(counted));
    EXPECT_EQ(counted->ToldListeners(), 1);
    Host.reset();
    EXPECT_EQ(counted->ToldListeners(), 0);
    counted->SetTold(6);
    QTest::qWait(20);
    EXPECT_TRUE(Errors->Messages.empty()) << Errors->Messages.front();
}

} // namespace qtobjects_window
