// The inspector dropped into a plain Qt program by one call, driven as a person drives it.
#include "CopiedValues.h"
#include "QtProgram.h"

#include "inspector/PEdit.h"
#include "inspector/parts/HistoryPart.h"
#include "platform/controls/Application.h"
#include "platform/controls/extras/Clipbrd.h"
#include "platform/controls/qt/QtControls.h"
#include "support/ControlsTestSupport.h"
#include "qtinspector/QtInspection.h"
#include "qtobjects/QtObject.h"
#include "support/Pictures.h"
#include "support/UserActions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QThread>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qtinspection_test {

using namespace oi;
using namespace oi::test;

// Qt's offscreen platform says of a plain main window shown that it keeps no size hints: the
// platform's filter of such notices is in place before the first program window shows.
class TOffscreenNotices : public ::testing::Environment {
public:
    void SetUp() override { TApplication(nullptr).Initialize(); }
};
::testing::Environment* const offscreenNotices = ::testing::AddGlobalTestEnvironment(new TOffscreenNotices);

class TQtInspectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Program = std::make_unique<qtprogram::TProgramWindow>();
        Program->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Program.get()));
        Inspection = InspectQtWindow(Program.get());
        ASSERT_NE(Inspection, nullptr);
        ASSERT_NE(Window(), nullptr);
        Errors = std::make_unique<TExceptionLog>();
    }
    void TearDown() override
    {
        if (Errors) {
            for (const std::string& message : Errors->Messages)
                ADD_FAILURE() << "an error reached the application: " << message;
        }
        Errors.reset();
        if (Inspection)
            Inspection->End();
        Program.reset();
        QCoreApplication::processEvents();
    }

    TFrmProperties* Window() const { return Inspection->Window(); }
    TStringGrid* Grid() const { return Window()->PropertyGrid(); }
    TPropertiesComponent* PC() const { return Inspection->Component(); }
    std::vector<std::string> Listed() const { return Entries(Window()->ComponentList()->Items()); }
    bool IsListed(const std::string& entry) const
    {
        const std::vector<std::string> listed = Listed();
        return std::find(listed.begin(), listed.end(), entry) != listed.end();
    }
    // The object the window shows; null when none or not a Qt object's proxy.
    QObject* Shown() const
    {
        auto* proxy = dynamic_cast<TQtObject*>(Window()->Instance());
        return proxy ? proxy->Object() : nullptr;
    }
    // The event loop's next turns, where the proxies and the list follow the program.
    static void NextTurns()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void FocusGrid()
    {
        QWidget* window = Window()->Private()->Widget;
        window->activateWindow();
        // Offscreen, the program's window may take the activation back once a popup closes.
        for (int i = 0; i < 200 && QApplication::activeWindow() != window; ++i)
            QTest::qWait(5);
        ASSERT_EQ(QApplication::activeWindow(), window);
        // With nothing shown the grid is hidden: the list has the focus.
        if (Grid()->Visible())
            Grid()->SetFocus();
        else
            Window()->ComponentList()->SetFocus();
    }
    // Writes `typed` into the row `label` of the object shown, as a person does.
    void TypeInto(const std::string& label, const std::string& typed)
    {
        FocusGrid();
        PlaceOn(Grid(), label);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        TypeText(typed);
        PressEnter();
    }

    std::unique_ptr<qtprogram::TProgramWindow> Program;
    QPointer<TQtInspection> Inspection;
    // What reached the application's error handling instead of a message box.
    std::unique_ptr<TExceptionLog> Errors;
};

TEST_F(TQtInspectionTest, OneCallListsTheProgramsObjectTreeAndShowsItsWindow)
{
    EXPECT_TRUE(Window()->Visible());
    EXPECT_EQ(Shown(), Program.get());
    for (const char* entry : {"mainWindow: QMainWindow", "central: QWidget", "okButton: QPushButton",
                              "nameEdit: QLineEdit", "subject: qtobjects_fixture::TSubject", "QLabel1: QLabel"})
        EXPECT_TRUE(IsListed(entry)) << entry;
    // Only the program's objects: none of the inspector's own windows.
    for (const std::string& entry : Listed())
        EXPECT_EQ(entry.find("FrmProperties"), std::string::npos) << entry;
    // The window beside the program's, not over it.
    const QRect program = Program->frameGeometry();
    const TRect inspector = Window()->BoundsRect();
    EXPECT_FALSE(program.intersects(QRect(inspector.Left, inspector.Top, inspector.Width(), inspector.Height())));
}

TEST_F(TQtInspectionTest, TheInspectorsOwnWindowsAreListedOnlyWhenAsked)
{
    QWidget* own = Window()->Private()->Widget;
    EXPECT_EQ(Inspection->ProxyOf(own), nullptr);
    const size_t programOnly = Listed().size();
    Inspection->SetShowOwnWindows(true);
    ASSERT_NE(Inspection->ProxyOf(own), nullptr);
    EXPECT_GT(Listed().size(), programOnly);
    // Still usable while it lists itself; then back to the program alone.
    TypeInto("toolTip", "tip");
    EXPECT_EQ(Program->toolTip(), "tip");
    Inspection->SetShowOwnWindows(false);
    EXPECT_EQ(Inspection->ProxyOf(own), nullptr);
    EXPECT_EQ(Listed().size(), programOnly);
}

TEST_F(TQtInspectionTest, ChoosingAnEntryAndTypingWritesTheLiveWidget)
{
    Choose(Window()->ComponentList(), "okButton: QPushButton");
    ASSERT_EQ(Shown(), Program->Ok);
    TypeInto("text", "Go on");
    EXPECT_EQ(Program->Ok->text(), "Go on");
    EXPECT_EQ(oi::test::Shown(Grid(), "text"), "Go on");
    // A Boolean by its drop-down, an integer typed.
    Choose(Window()->ComponentList(), "countSpin: QSpinBox");
    TypeInto("value", "42");
    EXPECT_EQ(Program->Count->value(), 42);
    PlaceOn(Grid(), "enabled");
    auto* combo = dynamic_cast<TCustomComboBox*>(Window()->ActiveEditor());
    ASSERT_NE(combo, nullptr);
    Choose(combo, "False");
    PressEnter();
    EXPECT_FALSE(Program->Count->isEnabled());
}

TEST_F(TQtInspectionTest, AReferenceRowOffersTheObjectsOfTheWholeTree)
{
    Choose(Window()->ComponentList(), "subject: qtobjects_fixture::TSubject");
    FocusGrid();
    PlaceOn(Grid(), "buddy");
    auto* combo = dynamic_cast<TCustomComboBox*>(Window()->ActiveEditor());
    ASSERT_NE(combo, nullptr);
    // The button lies two levels down, beside no sibling of the subject.
    Choose(combo, "okButton");
    PressEnter();
    EXPECT_EQ(Program->Subject->Buddy(), Program->Ok);
    EXPECT_EQ(oi::test::Shown(Grid(), "buddy"), "(QObject)") << "a reference row shows its class, as every one does";
}

TEST_F(TQtInspectionTest, AValueOfNoTextIsShownGreyedAndRefused)
{
    Choose(Window()->ComponentList(), "subject: qtobjects_fixture::TSubject");
    ASSERT_EQ(oi::test::Shown(Grid(), "opaque"), "(qtobjects_fixture::TOpaque)");
    // The darkest pixel of a value cell: black text, or grey.
    const auto darkest = [this](const std::string& label) {
        const TRect cell = Grid()->CellRect(1, RowOf(Grid(), label));
        const QImage image = Grid()->Private()->Widget->grab(QRect(cell.Left, cell.Top, cell.Width(), cell.Height())).toImage();
        int least = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                least = std::min(least, qGray(image.pixel(x, y)));
        return least;
    };
    // Both rows in view.
    Grid()->SetTopRow(std::min(RowOf(Grid(), "opaque"), RowOf(Grid(), "number")));
    EXPECT_LT(darkest("number"), 60) << "an ordinary value in the grid's text colour";
    EXPECT_GT(darkest("opaque"), 60) << "the type's name greyed";
    TypeInto("opaque", "x");
    EXPECT_EQ(oi::test::Shown(Grid(), "opaque"), "(qtobjects_fixture::TOpaque)");
    ASSERT_EQ(Errors->Messages.size(), 1u);
    EXPECT_NE(Errors->Messages[0].find("opaque"), std::string::npos) << Errors->Messages[0];
    Errors->Messages.clear();
}

TEST_F(TQtInspectionTest, TheStatusLineFollowsTheObjectShown)
{
    Choose(Window()->ComponentList(), "okButton: QPushButton");
    FocusGrid();
    QTest::mouseClick(Grid()->Private()->Widget, Qt::LeftButton, {}, CellPoint(Grid(), RowOf(Grid(), "flat"), 0));
    const auto status = [this] { return Window()->StatusLine()->Panels()->Items(0)->Text(); };
    EXPECT_EQ(status(), "Property: flat, Value:False");
    // Another object shown: the status line names its current row, not the button's.
    Choose(Window()->ComponentList(), "nameEdit: QLineEdit");
    const int32_t row = Grid()->Row();
    EXPECT_EQ(status(), "Property: " + Grid()->Cells(0, row) + ", Value:" + Grid()->Cells(1, row));
    // Nothing shown: nothing said.
    delete Program->Name;
    NextTurns();
    EXPECT_EQ(Window()->Instance(), nullptr);
    EXPECT_EQ(status(), "");
}

TEST_F(TQtInspectionTest, TheListFollowsObjectsMadeAndDestroyedAndWindowsShownLater)
{
    auto* later = new QPushButton("Later", Program->centralWidget());
    later->setObjectName("laterButton");
    NextTurns();
    EXPECT_TRUE(IsListed("laterButton: QPushButton"));
    Choose(Window()->ComponentList(), "laterButton: QPushButton");
    ASSERT_EQ(Shown(), later);
    // Destroyed while shown, with an editor open and typed in.
    PlaceOn(Grid(), "text");
    TypeText("x");
    delete later;
    NextTurns();
    EXPECT_FALSE(IsListed("laterButton: QPushButton"));
    EXPECT_EQ(Window()->Instance(), nullptr) << "its proxy left with it";
    // A window of the program shown later joins the list; its end takes it out.
    auto dialog = std::make_unique<QWidget>();
    dialog->setObjectName("otherWindow");
    dialog->show();
    NextTurns();
    EXPECT_TRUE(IsListed("otherWindow: QWidget"));
    dialog.reset();
    NextTurns();
    EXPECT_FALSE(IsListed("otherWindow: QWidget"));
    EXPECT_TRUE(IsListed("okButton: QPushButton"));
}

// With its window closed the inspection stops watching the program's events; opened again it
// lists what came and went meanwhile.
TEST_F(TQtInspectionTest, WindowsShownOrGoneWhileTheWindowIsClosedAreListedWhenItOpensAgain)
{
    QWidget* window = Window()->Private()->Widget;
    window->close();
    NextTurns();
    ASSERT_FALSE(Window()->Visible());
    auto shown = std::make_unique<QWidget>();
    shown->setObjectName("shownMeanwhile");
    shown->show();
    auto gone = std::make_unique<QWidget>();
    gone->setObjectName("goneMeanwhile");
    gone->show();
    NextTurns();
    gone.reset();
    NextTurns();
    ASSERT_EQ(InspectQtWindow(Program.get()), Inspection.data());
    NextTurns();
    EXPECT_TRUE(Window()->Visible());
    EXPECT_TRUE(IsListed("shownMeanwhile: QWidget"));
    EXPECT_FALSE(IsListed("goneMeanwhile: QWidget"));
    // Open, it follows windows shown again.
    auto later = std::make_unique<QWidget>();
    later->setObjectName("shownLater");
    later->show();
    NextTurns();
    EXPECT_TRUE(IsListed("shownLater: QWidget"));
}

TEST_F(TQtInspectionTest, APickTakesTheInnermostWidgetUnderTheClickAndTheHighlightFollowsIt)
{
    FocusGrid();
    PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(PC()->Find()->Picking());
    QTest::mouseClick(Program->Ok, Qt::LeftButton);
    EXPECT_FALSE(PC()->Find()->Picking());
    EXPECT_EQ(Shown(), Program->Ok);
    EXPECT_EQ(Program->Clicks, 0) << "the click went no further";
    // The central widget's empty area picks the central widget.
    FocusGrid();
    PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::mouseClick(Program->centralWidget(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(Shown(), Program->centralWidget());

    Choose(Window()->ComponentList(), "okButton: QPushButton");
    PC()->Find()->SetHighlight(true);
    THighlightFrame* frame = PC()->Find()->HighlightFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->Showing());
    const QPoint at = Program->Ok->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(frame->ScreenRect().Left, at.x() - THighlightFrame::LineWidth);
    Program->Ok->move(Program->Ok->pos() + QPoint(7, 0));
    EXPECT_EQ(frame->ScreenRect().Left, at.x() + 7 - THighlightFrame::LineWidth);
    Program->Ok->hide();
    EXPECT_FALSE(frame->Showing());
    Program->Ok->show();
    EXPECT_TRUE(frame->Showing());
    delete Program->Ok;
    NextTurns();
    EXPECT_FALSE(frame->Showing());
}

TEST_F(TQtInspectionTest, UndoAndSearchWorkOnQtObjects)
{
    PC()->SetUndoList(true);
    Choose(Window()->ComponentList(), "nameEdit: QLineEdit");
    TypeInto("text", "Grace");
    EXPECT_EQ(Program->Name->text(), "Grace");
    FocusGrid();
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Program->Name->text(), "Ada");
    EXPECT_EQ(oi::test::Shown(Grid(), "text"), "Ada");
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Program->Name->text(), "Grace");

    FocusGrid();
    PressKey(Qt::Key_F, Qt::ControlModifier);
    TypeText("maxLen");
    NextTurns();
    ASSERT_GE(RowOf(Grid(), "maxLength"), 0);
    EXPECT_LT(Window()->FillCounts().PropShown, Window()->FillCounts().PropListed);
}

TEST_F(TQtInspectionTest, LiveValuesAndTheChangesPageFollowQtObjects)
{
    PC()->SetUndoList(true);
    PC()->SetChangesPage(true);
    PC()->SetLiveRefresh(true);
    PC()->SetShowDiffering(true);
    Choose(Window()->ComponentList(), "levelSlider: QSlider");
    EXPECT_FALSE(PC()->Watch()->RowDiffers(RowOf(Grid(), "value")));
    TypeInto("value", "12");
    EXPECT_EQ(Program->Level->value(), 12);
    EXPECT_TRUE(PC()->Watch()->RowDiffers(RowOf(Grid(), "value"))) << "bold against the value first shown";
    const std::vector<std::string> lines = PC()->History()->ChangeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("levelSlider"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("12"), std::string::npos) << lines[0];
    // The program moves the slider itself: the row follows without a click.
    Program->Level->setValue(30);
    for (int i = 0; i < 100 && oi::test::Shown(Grid(), "value") != "30"; ++i)
        QTest::qWait(10);
    EXPECT_EQ(oi::test::Shown(Grid(), "value"), "30");
    // Destroyed with undo entries and the refresh running: nothing of it is reached again.
    delete Program->Level;
    for (int i = 0; i < 5; ++i)
        QTest::qWait(60);
    EXPECT_EQ(Window()->Instance(), nullptr);
    FocusGrid();
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Program->Count->value(), 0) << "the undo of a destroyed object writes nothing elsewhere";
}

TEST_F(TQtInspectionTest, AChangeAPropertyTellsOfShowsAtOnceTheOthersAtTheTimersTick)
{
    Choose(Window()->ComponentList(), "nameEdit: QLineEdit");
    // Switched on from the window's menu, the timer put far away.
    ChooseFromPopup(Grid(), CellPoint(Grid(), RowOf(Grid(), "text"), 1), Window()->PopupMenu1, PC()->Watch()->Live1());
    ASSERT_TRUE(PC()->LiveRefresh());
    PC()->Watch()->SetLiveInterval(60 * 60 * 1000);
    const std::string maxLength = oi::test::Shown(Grid(), "maxLength");

    // text tells of its changes (textChanged); maxLength tells nothing.
    Program->Name->setText("Grace");
    Program->Name->setMaxLength(12);
    for (int i = 0; i < 200 && oi::test::Shown(Grid(), "text") != "Grace"; ++i)
        QTest::qWait(10);
    EXPECT_EQ(oi::test::Shown(Grid(), "text"), "Grace");
    EXPECT_TRUE(PC()->Watch()->CellMarked(Grid(), RowOf(Grid(), "text")));
    EXPECT_EQ(oi::test::Shown(Grid(), "maxLength"), maxLength) << "no tick of the timer yet";

    PC()->Watch()->SetLiveInterval(20);
    for (int i = 0; i < 200 && oi::test::Shown(Grid(), "maxLength") != "12"; ++i)
        QTest::qWait(10);
    EXPECT_EQ(oi::test::Shown(Grid(), "maxLength"), "12");

    // Ended while listening: the program's later changes reach nothing of the window.
    Inspection->End();
    NextTurns();
    Program->Name->setText("Ada");
    NextTurns();
    EXPECT_EQ(Program->Name->text(), "Ada");
    Inspection = InspectQtWindow(Program.get());
    ASSERT_NE(Window(), nullptr);
}

// The changes page copies the window's writes as C++; copied_code_test compiles the text into
// a fresh program and compares the values written here (copied/).
TEST_F(TQtInspectionTest, TheChangesPageCopiesTheWritesAsCppStatements)
{
    PC()->SetChangesPage(true);
    // Typed in, or written through the window's one write path as a row's list or dialog does.
    struct TEdit {
        const char* Entry;
        const char* Label;
        const char* Value;
        bool Chosen = false;
    };
    const char* subject = "subject: qtobjects_fixture::TSubject";
    const TEdit edits[] = {
        {"nameEdit: QLineEdit", "text", R"(O'Hara "Q" \ done)"},
        {"levelSlider: QSlider", "value", "12"},
        {"mainWindow: QMainWindow", "windowTitle", "Tuned"},
        {"QLabel1: QLabel", "text", "Nom:"},
        {subject, "rect", "(5, 6, 70, 80)", true},
        {subject, "ratio", "0.1", true},
        {subject, "huge", "18446744073709551615", true},
        {"agreeBox: QCheckBox", "checked", "True", true},
        {"QLabel1: QLabel", "alignment", "[AlignHCenter,AlignVCenter]", true},
        {subject, "colour", "clRed", true},
        {subject, "mood", "Away", true},
        {subject, "parts", "[Body,Tail]", true},
        {subject, "buddy", "nameEdit", true},
        // Units a literal must escape: controls, quotes, Latin-1, a pair and a lone surrogate.
        {subject, "text", "a\tb\\\"?? caf\xE9 #8364; #55357;#56832; #55296;z", true},
        {subject, "bytes", "\x01?\xFF\"7", true},
        {subject, "letter", "#8364", true},
        {subject, "scale", "0.3", true},
        {subject, "big", "-9223372036854775808", true},
        {subject, "alignment", "[]", true},
    };
    for (const TEdit& edit : edits) {
        Choose(Window()->ComponentList(), edit.Entry);
        const int32_t row = RowOf(Grid(), edit.Label);
        ASSERT_GE(row, 0) << edit.Entry << " " << edit.Label;
        if (!edit.Chosen) {
            TypeInto(edit.Label, edit.Value);
            continue;
        }
        auto* entry = static_cast<TEProperty*>(Grid()->Objects(0, row));
        const TEditValue value = std::string(edit.Label) == "buddy" ? TEditValue::OfObject(Inspection->ProxyOf(Program->Name))
                                                                    : TEditValue::OfText(edit.Value);
        Window()->CommitRow(row, entry, value, TFrmProperties::TCellText::Plain);
    }
    ASSERT_EQ(Program->Name->text(), R"(O'Hara "Q" \ done)");
    ASSERT_EQ(Program->Subject->Colour, QColor(255, 0, 0));
    ASSERT_EQ(Program->Subject->Buddy(), Program->Name);
    ASSERT_EQ(Program->Label->alignment(), Qt::AlignCenter);
    ASSERT_EQ(Program->Subject->Text, QString::fromUtf16(u"a\tb\\\"?? caf\u00E9 \u20AC \U0001F600 ") + QChar(0xD800) + 'z');
    ASSERT_EQ(Program->Subject->Bytes, QByteArray("\x01?\xFF\"7"));

    // The page's tab and its button, clicked.
    auto* tabs = WidgetOf(Window()->PageControl1)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    ASSERT_EQ(Window()->PageControl1->ActivePage(), PC()->History()->TabSheet3());
    TButton* copy = PC()->History()->CopyCode();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Caption(), "Copy as C++");
    QTest::mouseClick(WidgetOf(copy), Qt::LeftButton);
    const std::string code = ClipboardText();
    for (const char* statement : {
             R"(window->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(QStringLiteral("O'Hara \"Q\" \\ done"));)",
             R"(window->findChild<QAbstractButton*>(QStringLiteral("agreeBox"))->setChecked(true);)",
             R"(window->findChild<QAbstractSlider*>(QStringLiteral("levelSlider"))->setValue(12);)",
             R"(qobject_cast<QWidget*>(window)->setWindowTitle(QStringLiteral("Tuned"));)",
             R"(qobject_cast<QLabel*>(window->findChild<QObject*>(QStringLiteral("central"))->children().at(1))->setText(QStringLiteral("Nom:"));)",
             R"(Qt::AlignCenter)",
             R"(->setProperty("colour", QVariant::fromValue<QColor>(QColor(255, 0, 0)));)",
             R"(->setProperty("rect", QVariant::fromValue<QRect>(QRect(5, 6, 70, 80)));)",
             R"(qtobjects_fixture::TSubject::Away)",
             R"(18446744073709551615ULL)",
             R"((QString(QStringLiteral("a\011b\\\"?? caf\u00E9 \u20AC \U0001F600 ")) + QChar(0xD800) + QStringLiteral("z")))",
             R"(QByteArray("\001\077\377\"7", 5))",
             R"(QChar(0x20AC))",
             R"(0.3f)",
             R"((-9223372036854775807LL - 1))",
             R"(QVariant::fromValue<QFlags<Qt::AlignmentFlag>>(QFlags<Qt::AlignmentFlag>()))",
             R"(QFlags<qtobjects_fixture::TSubject::Part>(qtobjects_fixture::TSubject::Body) | qtobjects_fixture::TSubject::Tail)",
             R"(->setProperty("buddy", QVariant::fromValue<QObject*>(window->findChild<QObject*>(QStringLiteral("nameEdit")))))",
         })
        EXPECT_NE(code.find(statement), std::string::npos) << statement << "\nnot in\n" << code;
    EXPECT_EQ(std::count(code.begin(), code.end(), '\n'), std::ssize(edits)) << "one line per change\n" << code;
    EXPECT_EQ(code.find("//"), std::string::npos) << "every change spelled:\n" << code;

    // For the program built from the text: the statements, and the values made here.
    ASSERT_TRUE(QDir().mkpath(COPIED_DIR));
    QFile statements(COPIED_DIR "/Statements.inc");
    ASSERT_TRUE(statements.open(QIODevice::WriteOnly | QIODevice::Truncate));
    statements.write(code.c_str());
    QFile values(COPIED_DIR "/Expected.txt");
    ASSERT_TRUE(values.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const TEdit& edit : edits) {
        Choose(Window()->ComponentList(), edit.Entry);
        values.write(copied_values::Line(Program.get(), Shown(), edit.Label).toUtf8());
    }
}

TEST_F(TQtInspectionTest, AnObjectOfAWorkerThreadIsListedButNeitherReadNorWritten)
{
    QThread worker;
    worker.start();
    auto* job = new QObject;
    job->setObjectName("job");
    job->moveToThread(&worker);
    Inspection->List(job);
    NextTurns();
    ASSERT_TRUE(IsListed("job: QObject"));
    Choose(Window()->ComponentList(), "job: QObject");
    EXPECT_NE(oi::test::Shown(Grid(), "objectName").find("another thread"), std::string::npos)
        << oi::test::Shown(Grid(), "objectName");
    TypeInto("objectName", "renamed");
    EXPECT_EQ(job->objectName(), "job") << "never written from the window's thread";
    ASSERT_FALSE(Errors->Messages.empty());
    for (const std::string& message : Errors->Messages)
        EXPECT_NE(message.find("another thread"), std::string::npos) << message;
    Errors->Messages.clear();
    // Destroyed in its own thread: it leaves the list.
    QMetaObject::invokeMethod(job, [job] { delete job; }, Qt::BlockingQueuedConnection);
    NextTurns();
    EXPECT_FALSE(IsListed("job: QObject"));
    worker.quit();
    worker.wait();
}

TEST_F(TQtInspectionTest, EndingLeavesTheProgramAndASecondCallStartsAgain)
{
    TypeInto("windowTitle", "Tuned");
    EXPECT_EQ(Program->windowTitle(), "Tuned");
    Inspection->End();
    EXPECT_EQ(Inspection->Window(), nullptr);
    EXPECT_EQ(Inspection->ProxyOf(Program->Ok), nullptr);
    EXPECT_EQ(Program->Ok->text(), "OK");
    // The program's objects made and destroyed after the end reach nothing of it.
    delete Program->Label;
    NextTurns();
    Inspection = InspectQtWindow(Program.get());
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Shown(), Program.get());
    EXPECT_FALSE(IsListed("QLabel1: QLabel"));
}

TEST_F(TQtInspectionTest, TheProgramAndTheWindowAsTheReadmeShowsThem)
{
    FocusGrid();
    PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::mouseClick(Program->Name, Qt::LeftButton);
    ASSERT_EQ(Shown(), Program->Name);
    TypeInto("text", "Grace Hopper");
    ASSERT_EQ(Program->Name->text(), "Grace Hopper");
    PC()->Find()->SetHighlight(true);
    QWidget* inspector = Window()->Private()->Widget;
    const QRect area = Program->frameGeometry().united(inspector->frameGeometry()).adjusted(-8, -8, 8, 8);
    const QImage picture = ScreenPicture(area, {Program.get(), inspector});
    // The frame outlines the picked line edit, in the picture as on the screen.
    const QPoint corner = Program->Name->mapToGlobal(QPoint(0, 0)) - area.topLeft() - QPoint(1, 1);
    EXPECT_EQ(picture.pixelColor(corner), QColor(Qt::red));
    SavePictureOnRequest(picture, "plain-qt.png");
}

} // namespace qtinspection_test
