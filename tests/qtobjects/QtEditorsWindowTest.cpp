// A Qt object's rows in the real inspector window, edited as a person edits them: the colour
// list, the cursor names, the font dialog, the string editor, the picture dialog and preview,
// the list of objects a reference may take; and an object destroyed while its editor is open.
#include "QtSubject.h"

#include "editors/StEdit.h"
#include "inspector/PEdit.h"
#include "platform/classes/WeakLink.h"
#include "platform/controls/Forms.h"
#include "qtobjects/QtObject.h"
#include "support/ControlsTestSupport.h"
#include "support/DialogScript.h"
#include "support/UserActions.h"

#include <QCoreApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace oi;
using namespace oi::test;
using namespace qtobjects_fixture;

// The application object lives from the first test to the last.
static ::testing::Environment* const applicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new oi::test::TApplicationEnvironment);

namespace qtobjects_editors_window {

// A tree of subjects, "child" shown in an inspector window of a host form.
class TQtEditorsWindowTest : public ::testing::Test {
protected:
    // Members are already built when this runs, so Tree wraps Root before any object has a name.
    // The log is made before the form, so it is in place while the window is built and shown. A
    // failed ASSERT here makes gtest skip the test body but still run TearDown.
    void SetUp() override
    {
        Errors = std::make_unique<TExceptionLog>();
        Root->setObjectName("root");
        Child->setObjectName("child");
        Other->setObjectName("other");
        Plain->setObjectName("plain");
        Host = std::make_unique<TForm>(nullptr);
        Host->SetName("Host");
        PC = new TPropertiesComponent(Host.get());
        PC->SetName("PC1");
        PC->Inspector->SetBounds(300, 0, 360, 900);
        PC->ShowInspector();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(PC->Inspector)));
    }

    // The order matters: the form goes first, with the component it owns and the inspector that
    // shows a proxy; then the proxies, while the Qt objects they wrap still live; then the log,
    // which outlasts both. Root goes last, as a member.
    void TearDown() override
    {
        Host.reset();
        Tree.reset();
        Errors.reset();
    }

    // Shows the proxy of `object` in the window.
    void Show(QObject* object)
    {
        PC->Inspect(Tree->ProxyInTree(object));
        // An ASSERT in a helper returns from the helper alone, so the calling test goes on after a
        // failure here.
        ASSERT_EQ(PC->Inspector->Instance(), Tree->ProxyInTree(object));
    }
    TStringGrid* Grid() const { return PC->Inspector->PropGrid; }
    void Place(const std::string& label)
    {
        // An editor is placed when the pointer reaches a new row: a person moves away and back.
        if (PC->Inspector->EditRow() == RowOf(Grid(), label))
            PlaceOn(Grid(), "objectName");
        PlaceOn(Grid(), label);
    }
    // The dialog is opened by the click itself, so a test has to set up its TDialogScript before
    // calling this, and reads the results straight after.
    void ClickEllipsis(const std::string& label)
    {
        Place(label);
        ASSERT_TRUE(PC->Inspector->EditButton->Visible()) << label;
        QTest::mouseClick(WidgetOf(PC->Inspector->EditButton), Qt::LeftButton);
    }

    // Root is declared first because the initialisers below use it. It owns the three objects
    // under it as their QObject parent, so the raw pointers need no delete. Members die in reverse
    // order, which leaves Root until after Tree.
    std::unique_ptr<TSubject> Root = std::make_unique<TSubject>();
    TSubject* Child = new TSubject(Root.get());
    TSubject* Other = new TSubject(Root.get());
    QObject* Plain = new QObject(Root.get());
    std::unique_ptr<TQtObject> Tree{TQtObject::Wrap(Root.get())};
    std::unique_ptr<TForm> Host;
    TPropertiesComponent* PC = nullptr;
    std::unique_ptr<TExceptionLog> Errors;
};

TEST_F(TQtEditorsWindowTest, AColourIsChosenFromTheColourListAndAnUneditedOneKeepsItsAlpha)
{
    // Alpha is the fourth argument here but the first byte in the row's text: (1, 2, 3, 4) reads
    // as #04010203.
    Child->Colour = QColor(1, 2, 3, 4);
    Show(Child);
    EXPECT_EQ(Shown(Grid(), "colour"), "#04010203");
    Place("colour");
    TColorCombo* colours = PC->Inspector->CColor;
    ASSERT_TRUE(colours->Visible());
    EXPECT_EQ(colours->ItemIndex(), -1) << "no name stands for it";
    // Leaving the list unchanged writes nothing.
    Place("text");
    // QColor's comparison includes alpha, so a write that went through an opaque colour would fail
    // here.
    EXPECT_EQ(Child->Colour, QColor(1, 2, 3, 4));
    Place("colour");
    Choose(colours, "clTeal");
    PressKey(Qt::Key_Return);
    // The expected colour has the default alpha of 255: choosing a name replaces the whole value,
    // and the earlier alpha of 4 is gone.
    EXPECT_EQ(Child->Colour, QColor(0, 0x80, 0x80));
    EXPECT_EQ(Shown(Grid(), "colour"), "clTeal");
    EXPECT_TRUE(Errors->Messages.empty());
}

// The row "cursor" is backed by the field Cursor2. The first expectation relies on the fixture's
// initial value, as the test sets none. The names map both ways: crHourGlass is written as
// Qt::WaitCursor and read back as crHourGlass.
TEST_F(TQtEditorsWindowTest, ACursorIsChosenFromTheCursorNames)
{
    Show(Child);
    EXPECT_EQ(Shown(Grid(), "cursor"), "crIBeam");
    Place("cursor");
    TComboBox* names = PC->Inspector->EditCombo;
    ASSERT_TRUE(names->Visible());
    EXPECT_EQ(names->Items()->Strings(names->ItemIndex()), "crIBeam");
    Choose(names, "crHourGlass");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Child->Cursor2.shape(), Qt::WaitCursor);
    EXPECT_EQ(Shown(Grid(), "cursor"), "crHourGlass");
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST_F(TQtEditorsWindowTest, TheFontDialogChangesTheFaceAndKeepsTheRestOfTheFont)
{
    Child->Font = QFont(QStringLiteral("DejaVu Sans"), 11);
    // A weight other than the default shows whether the dialog's result is merged into the old
    // font or replaces it.
    Child->Font.setWeight(QFont::Light);
    Show(Child);
    QString offered;
    // The script runs inside ClickEllipsis, so what the dialog offered is copied to a local and
    // checked once it has closed.
    TDialogScript script({[&](QDialog* window) {
        offered = FaceEdit(window)->text();
        TypeInto(FaceEdit(window), "DejaVu Serif");
        QTest::mouseClick(DialogButton(window, QDialogButtonBox::Ok), Qt::LeftButton);
    }});
    ClickEllipsis("font");
    EXPECT_FALSE(script.WatchdogFired);
    EXPECT_EQ(offered, "DejaVu Sans");
    EXPECT_EQ(Child->Font.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(Child->Font.pointSizeF(), 11.0);
    EXPECT_EQ(Child->Font.weight(), QFont::Light);
    EXPECT_EQ(Shown(Grid(), "font"), "(TFont)");
    EXPECT_TRUE(Errors->Messages.empty());
}

// Works only while the string editor is open, as it goes through the global StringEditor. The
// click goes to the viewport, which is the part of a QPlainTextEdit that receives the mouse.
// Ctrl+A selects the old text, so the first typed key replaces it, and Return splits the two
// lines.
void TypeLines(const char* first, const char* second)
{
    auto* memo = static_cast<QPlainTextEdit*>(WidgetOf(StringEditor->Editor));
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(memo, first);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, second);
}

TEST_F(TQtEditorsWindowTest, TheStringEditorShowsAndRefillsTheObjectsList)
{
    Child->Lines = {QStringLiteral("one"), QStringLiteral(u"\u20AC")};
    Show(Child);
    std::vector<std::string> shown;
    TDialogScript script({[&](QWidget*) {
        // Read before typing, since TypeLines replaces the contents.
        shown = StringEditor->Editor->Lines()->ToVector();
        TypeLines("beta", "gamma");
        QTest::mouseClick(WidgetOf(StringEditor->BitBtn1), Qt::LeftButton);
    }});
    ClickEllipsis("lines");
    EXPECT_FALSE(script.WatchdogFired);
    // A character outside the editor's plain text is shown by its decimal code: U+20AC is 8364,
    // hence "#8364;".
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "#8364;"}));
    EXPECT_EQ(Child->Lines, (QStringList{QStringLiteral("beta"), QStringLiteral("gamma")}));
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST_F(TQtEditorsWindowTest, APictureRowShowsItsImageInThePreviewAndLoadsAFile)
{
    // The two images differ in both size and colour (5 by 4 green, 7 by 3 blue), so a picture left
    // over from before the load can't pass for the loaded one.
    QImage small(5, 4, QImage::Format_RGB32);
    small.fill(Qt::green);
    Child->Pixmap = QPixmap::fromImage(small);
    Show(Child);
    Place("pixmap");
    TImage* preview = PC->Inspector->PPreview;
    EXPECT_TRUE(preview->Visible());
    EXPECT_EQ(preview->Picture()->Width(), 5);
    EXPECT_EQ(preview->Picture()->Height(), 4);

    QTemporaryDir files;
    const QString path = files.filePath("wide.png");
    QImage wide(7, 3, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    // PNG is lossless, so the pixel read back later can be compared exactly with Qt::blue.
    ASSERT_TRUE(wide.save(path));
    TDialogScript script({[&](QDialog* window) { TypeFileName(window, path); }});
    ClickEllipsis("pixmap");
    EXPECT_FALSE(script.WatchdogFired);
    EXPECT_EQ(Child->Pixmap.size(), QSize(7, 3));
    EXPECT_EQ(Child->Pixmap.toImage().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST_F(TQtEditorsWindowTest, AReferenceOffersTheObjectsThatFitAndTakesOne)
{
    Show(Child);
    Place("peer");
    TComboBox* offered = PC->Inspector->EditCombo;
    ASSERT_TRUE(offered->Visible());
    // The edited object is itself offered, while "plain" is left out because it is no TSubject.
    // The root is in neither list, though it is a TSubject.
    EXPECT_EQ(Entries(offered->Items()), (std::vector<std::string>{"child", "other"})) << "subjects only";
    Choose(offered, "other");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Child->Peer(), Other);
    Place("buddy");
    // The same combo box serves both rows and is refilled on reaching the new one, so the pointer
    // taken earlier is still good.
    EXPECT_EQ(Entries(offered->Items()), (std::vector<std::string>{"child", "other", "plain"})) << "any object";
    Choose(offered, "plain");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Child->Buddy(), Plain);
    EXPECT_TRUE(Errors->Messages.empty());
}

// The object goes while its editor's dialog is open: its proxy leaves at the dialog's next
// turn, with the mirror the editor was given. OK then writes nothing and touches nothing.
TEST_F(TQtEditorsWindowTest, AnObjectDestroyedWhileItsEditorIsOpenIsNotWritten)
{
    // Each case edits first and then presses OK, so there is a changed value to write when the
    // object is already gone.
    struct TCase {
        const char* Label;
        std::function<void(QWidget*)> ClickOk;
    };
    const TCase cases[] = {
        {"lines", [](QWidget*) {
             TypeLines("beta", "gamma");
             QTest::mouseClick(WidgetOf(StringEditor->BitBtn1), Qt::LeftButton);
         }},
        {"font", [](QWidget* window) {
             auto* dialog = qobject_cast<QDialog*>(window);
             TypeInto(FaceEdit(dialog), "DejaVu Serif");
             QTest::mouseClick(DialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        auto* doomed = new TSubject(Root.get());
        doomed->setObjectName("doomed");
        // Queued events run between creating the child and asking Tree for its proxy.
        QCoreApplication::processEvents();
        Show(doomed);
        // A weak link can be tested after the proxy is freed, where a raw pointer could not.
        TWeakLink<TComponent> proxy(PC->Inspector->Instance());
        TDialogScript script({[&](QWidget* window) {
            // Deleting the object alone leaves the proxy's removal to the event loop, so the
            // events are run before the link is checked.
            delete doomed;
            QCoreApplication::processEvents();
            EXPECT_EQ(proxy.Get(), nullptr) << "the proxy has left";
            c.ClickOk(window);
        }});
        ClickEllipsis(c.Label);
        EXPECT_FALSE(script.WatchdogFired);
        // Only the doomed object's proxy has left; its sibling's is still in the tree and owned by
        // it.
        EXPECT_EQ(Tree->ProxyInTree(Child)->Owner(), Tree.get());
        // gtest evaluates the streamed part only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(Errors->Messages.empty()) << Errors->Messages.front();
    }
}

// A proxy owned by no other proxy stays when its object goes: OK is refused with a message.
TEST_F(TQtEditorsWindowTest, AnObjectWhoseProxyStaysRefusesTheWriteOfItsOpenEditor)
{
    // With no parent, this object is outside Tree, and its proxy is owned by the host form, which
    // frees it in TearDown.
    auto* lone = new TSubject();
    lone->setObjectName("lone");
    PC->Inspect(TQtObject::Wrap(lone, Host.get()));
    TDialogScript script({[&](QWidget*) {
        delete lone;
        QCoreApplication::processEvents();
        // Nothing is typed here: pressing OK is enough to attempt the write.
        QTest::mouseClick(WidgetOf(StringEditor->BitBtn1), Qt::LeftButton);
    }});
    ClickEllipsis("lines");
    EXPECT_FALSE(script.WatchdogFired);
    // An ASSERT, because the next check reads the first message.
    ASSERT_EQ(Errors->Messages.size(), 1u);
    // The message still gives the object's name and class, though the object was deleted before OK
    // was pressed.
    EXPECT_NE(Errors->Messages[0].find("the Qt object lone (qtobjects_fixture::TSubject) has been destroyed"), std::string::npos)
        << Errors->Messages[0];
}

} // namespace qtobjects_editors_window
