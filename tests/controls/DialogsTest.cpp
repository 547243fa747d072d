// The standard dialogs on their real windows: each is driven by a scripted step run inside its
// own modal loop as it shows, typing and pressing keys and buttons as a person would. A
// refusal opens a message box inside the dialog; the next step answers it, and the dialog's
// step goes on once that box is gone. A watchdog rejects a dialog that is never finished, so a
// fault fails the test instead of hanging it.
#include "platform/controls/Application.h"
#include "platform/controls/dialogs/Dialogs.h"
#include "platform/controls/dialogs/qt/QtDialogs.h"
#include "platform/graphics/Picture.h"
#include "support/ControlsTestSupport.h"
#include "support/DialogScript.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>

using namespace oi;
using namespace oi::test;

// Each row makes one MessageDlg call. The scripted step runs inside that call: it records what the
// box shows, then presses something, and the checks compare the record and the returned result
// once the call is back.
TEST(MessageDlg, TitleIconButtonsAndTheResultOfTheButtonPressed)
{
    // The mtCustom rows expect the application's title as the caption, while the other types bring
    // a caption of their own, such as "Confirm" for mtConfirmation.
    Application->SetTitle("Dialogs test");
    enum TPress { Click, Escape, Enter, CloseButton };
    struct TCase {
        const char* Name;
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        TPress Press;
        const char* Button; // clicked; for the keys, the button that must be the default
        QString Title;
        QMessageBox::Icon Icon;
        QStringList Captions;
        TModalResult Result;
    };
    // Captions in the order the box must show them. The row that uses this list passes its buttons
    // in the reverse order, with mbHelp first, yet expects "&Help" last, so the order on screen
    // must not depend on the order in the call.
    const QStringList all{"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&All", "N&o to All", "Yes to &All", "&Help"};
    // The rows also fix what the keys mean. Enter takes the first button as shown: {mbNo, mbYes,
    // mbCancel} appears as Yes, No, Cancel, so the result is mrYes. Esc and the close button take
    // Cancel where there is one, Esc presses a lone OK, and an empty set still gives an OK button.
    const TCase cases[] = {
        {"warning, OK", mtWarning, {mbOK}, Click, "OK", "Warning", QMessageBox::Warning, {"OK"}, mrOk},
        {"error, Esc takes Cancel", mtError, {mbOK, mbCancel}, Escape, "", "Error", QMessageBox::Critical, {"OK", "Cancel"}, mrCancel},
        {"information, No", mtInformation, {mbNo, mbYes}, Click, "&No", "Information", QMessageBox::Information, {"&Yes", "&No"}, mrNo},
        {"confirmation, close button takes Cancel", mtConfirmation, {mbCancel, mbOK}, CloseButton, "", "Confirm", QMessageBox::Question, {"OK", "Cancel"}, mrCancel},
        {"custom: every button in order", mtCustom, {mbHelp, mbYesToAll, mbNoToAll, mbAll, mbIgnore, mbRetry, mbAbort, mbCancel, mbOK, mbNo, mbYes}, Click, "Yes to &All", "Dialogs test", QMessageBox::NoIcon, all, mrYesToAll},
        {"N&o to All", mtCustom, {mbYesToAll, mbNoToAll}, Click, "N&o to All", "Dialogs test", QMessageBox::NoIcon, {"N&o to All", "Yes to &All"}, mrNoToAll},
        {"Enter presses the first button", mtConfirmation, {mbNo, mbYes, mbCancel}, Enter, "", "Confirm", QMessageBox::Question, {"&Yes", "&No", "Cancel"}, mrYes},
        {"Esc on a lone button presses it", mtInformation, {mbOK}, Escape, "", "Information", QMessageBox::Information, {"OK"}, mrOk},
        {"abort, retry, ignore", mtError, {mbAbort, mbRetry, mbIgnore}, Click, "&Retry", "Error", QMessageBox::Critical, {"&Abort", "&Retry", "&Ignore"}, mrRetry},
        {"all", mtWarning, {mbAll, mbIgnore}, Click, "&All", "Warning", QMessageBox::Warning, {"&Ignore", "&All"}, mrAll},
        {"no buttons means OK", mtWarning, {}, Enter, "", "Warning", QMessageBox::Warning, {"OK"}, mrOk},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TShownBox shown;
        TDialogScript script({[&](QDialog* dialog) {
            // Read the box before pressing anything, since the press is meant to end it.
            shown = Read(dialog);
            auto box = qobject_cast<QMessageBox*>(dialog);
            switch (c.Press) {
            case Click:
                // Captions are compared with their ampersands, so a row must spell "N&o to All"
                // just as the button does. A caption that matches no button clicks nothing and
                // leaves the box to the watchdog.
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == c.Button)
                        QTest::mouseClick(button, Qt::LeftButton);
                break;
            case Escape: QTest::keyClick(box, Qt::Key_Escape); break;
            case Enter: QTest::keyClick(box, Qt::Key_Return); break;
            case CloseButton: box->close(); break;
            }
        }});
        TModalResult result = MessageDlg("Proceed?", c.Type, c.Buttons, 0);
        EXPECT_FALSE(script.WatchdogFired);
        EXPECT_EQ(result, c.Result);
        EXPECT_EQ(shown.Title, c.Title);
        EXPECT_EQ(shown.Text, "Proceed?");
        EXPECT_EQ(shown.Icon, c.Icon);
        EXPECT_EQ(shown.Buttons, c.Captions);
    }
    // Application outlives this test, so the title is cleared for whatever runs next.
    Application->SetTitle("");
}

// With two answers and no Cancel there is no button that Esc or the close button could stand for,
// so both must be ignored. Help must leave the box open as well, and only the click on No ends the
// call.
TEST(MessageDlg, WithoutCancelEscAndCloseDoNothingAndHelpClosesNothing)
{
    TModalResult result = mrNone;
    bool openAfterKeys = false;
    TDialogScript script({[&](QDialog* dialog) {
        auto box = qobject_cast<QMessageBox*>(dialog);
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == "&Help")
                QTest::mouseClick(button, Qt::LeftButton);
        // Taken after all three attempts and before the real answer. If any one of them had closed
        // the box, this would be false.
        openAfterKeys = box->isVisible();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == "&No")
                QTest::mouseClick(button, Qt::LeftButton);
    }});
    result = MessageDlg("Save changes?", mtConfirmation, {mbYes, mbNo, mbHelp}, 0);
    EXPECT_FALSE(script.WatchdogFired);
    EXPECT_TRUE(openAfterKeys);
    EXPECT_EQ(result, mrNo);
}

TEST(MessageDlg, ShowMessageAndHandleExceptionUseTheSameBox)
{
    Application->SetTitle("Dialogs test");
    TShownBox message, error;
    // One step for each box, used in order: the first answers ShowMessage, the second answers the
    // box for the exception. Each call returns only once its box is answered, so the two never
    // overlap.
    TDialogScript script({AnswerBox(message, "OK"), AnswerBox(error, "OK")});
    ShowMessage("Hello");
    // The box is expected for an exception that no handler takes, so a handler left assigned by
    // another test stops this one here.
    ASSERT_FALSE(Application->OnException.Assigned());
    Application->HandleException(nullptr, EConvertError("'abc' is not a valid integer value"));
    EXPECT_FALSE(script.WatchdogFired);
    // Both steps must have run. This shows that each call opened a box of its own.
    EXPECT_EQ(script.Ran, 2u);
    EXPECT_EQ(message.Title, "Dialogs test");
    EXPECT_EQ(message.Icon, QMessageBox::NoIcon);
    EXPECT_EQ(message.Buttons, QStringList{"OK"});
    // The exception box has the title of an mtError box, not the application's title set above,
    // and its text is the exception's message unchanged.
    EXPECT_EQ(error.Title, "Error");
    EXPECT_EQ(error.Text, "'abc' is not a valid integer value");
    EXPECT_EQ(error.Icon, QMessageBox::Critical);
    EXPECT_EQ(error.Buttons, QStringList{"OK"});
    Application->SetTitle("");
}

// Named: compiled in batches, a test deriving from a fixture of an unnamed namespace warns.
namespace dialogstest {

// Finds the size field by its validator, taking the first line edit that has one, because the
// search has no name to go by. The result is nullptr if no line edit has a validator.
QLineEdit* SizeEdit(QDialog* dialog)
{
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        if (edit->validator())
            return edit;
    return nullptr;
}

// The font the dialog tests start from; the caller owns it. The tests compare its name, size and
// colour with what the dialog holds afterwards, so changing a value here means changing their
// expectations too.
std::unique_ptr<TFont> StartFont()
{
    auto font = std::make_unique<TFont>();
    font->SetName("DejaVu Sans");
    font->SetSize(12);
    font->SetColor(clRed);
    return font;
}

// All rows type the same new family and differ only in how they leave the dialog. Only the
// accepted row may change the font, and even there the size and colour, which were not touched,
// must come through as they were.
TEST(FontDialog, OkTakesTheFamilyTypedAndCancelChangesNothing)
{
    struct TCase {
        const char* Name;
        std::function<void(QDialog*)> Finish;
        bool Accepted;
    };
    const TCase cases[] = {
        {"OK by Return", [](QDialog* window) { QTest::keyClick(FaceEdit(window), Qt::Key_Return); }, true},
        {"Esc", [](QDialog* window) { QTest::keyClick(FaceEdit(window), Qt::Key_Escape); }, false},
        {"Cancel", [](QDialog* window) { QTest::mouseClick(DialogButton(window, QDialogButtonBox::Cancel), Qt::LeftButton); }, false},
        {"the close button", [](QDialog* window) { window->close(); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFontDialog dialog(nullptr);
        EXPECT_EQ(dialog.Options(), TFontDialogOptions{fdEffects});
        // The handlers log what is true at the moment they are called, not just that they were
        // called: OnShow must find the dialog running and visible, and OnClose must find that no
        // dialog is running any more.
        struct TEvents {
            void Show(TObject*) { Log.push_back(RunningDialog() && RunningDialog()->isVisible() ? "shown" : "not shown"); }
            void Close(TObject*) { Log.push_back(RunningDialog() ? "still running" : "closed"); }
            std::vector<std::string> Log;
        } events;
        dialog.OnShow = TNotifyEvent(&events, &TEvents::Show);
        dialog.OnClose = TNotifyEvent(&events, &TEvents::Close);
        auto start = StartFont();
        dialog.SetFont(start.get());
        // Renaming the source font after SetFont shows whether the dialog kept its own copy. The
        // field must still read "DejaVu Sans" when the window opens.
        start->SetName("Changed after");
        bool effectsShown = false;
        TDialogScript script({[&](QDialog* window) {
            EXPECT_EQ(window, RunningDialog());
            EXPECT_EQ(FaceEdit(window)->text(), "DejaVu Sans");
            // Looked up while the window is still open, because the children of a closed window do
            // not count as visible.
            for (QGroupBox* group : window->findChildren<QGroupBox*>())
                effectsShown = effectsShown || (group->title() == "Effects" && group->isVisible());
            // Typed in lower case on purpose: on acceptance the name must come back as the font
            // list spells it, "DejaVu Serif". Both DejaVu families have to be installed for this
            // test.
            TypeInto(FaceEdit(window), "dejavu serif");
            c.Finish(window);
        }});
        EXPECT_EQ(dialog.Execute(), c.Accepted);
        // Checked apart from the result, since a dialog rejected by the watchdog could pass for
        // one of the rows that expect a cancel.
        EXPECT_FALSE(script.WatchdogFired);
        EXPECT_TRUE(effectsShown);
        EXPECT_EQ(dialog.Font()->Name(), c.Accepted ? "DejaVu Serif" : "DejaVu Sans") << "the listed spelling";
        EXPECT_EQ(dialog.Font()->Size(), 12);
        EXPECT_EQ(dialog.Font()->Color(), clRed);
        EXPECT_EQ(RunningDialog(), nullptr);
        // Exactly one show followed by one close, for the cancelled rows as well as the accepted
        // one.
        EXPECT_EQ(events.Log, (std::vector<std::string>{"shown", "closed"}));
    }
}

TEST(FontDialog, ForceFontExistRefusesAMissingFaceAndTheDialogStaysOpen)
{
    for (bool force : {true, false}) {
        SCOPED_TRACE(force ? "fdForceFontExist" : "without");
        TFontDialog dialog(nullptr);
        // The temporary font is destroyed at the end of this statement, so the line relies on
        // SetFont copying it, which the test above checks.
        dialog.SetFont(StartFont().get());
        if (force)
            dialog.SetOptions(dialog.Options() + TFontDialogOptions{fdForceFontExist});
        TShownBox refusal;
        bool openAfterRefusal = false;
        TDialogScript script({[&](QDialog* window) {
            TypeInto(FaceEdit(window), "No Such Face");
            // With the option set, this click opens the refusal box, the second step answers it,
            // and only then does the click return. Without the option, the click simply closes the
            // dialog.
            QTest::mouseClick(DialogButton(window, QDialogButtonBox::Ok), Qt::LeftButton);
            openAfterRefusal = window->isVisible();
            // Cancel is pressed only if the dialog is still open, which it is after a refusal.
            // Without the option, OK has already ended it.
            if (openAfterRefusal)
                QTest::mouseClick(DialogButton(window, QDialogButtonBox::Cancel), Qt::LeftButton);
        }, AnswerBox(refusal, "OK")});
        // The forced case ends by Cancel, so Execute gives false and the old name stays. The other
        // case accepts the unknown name as typed.
        EXPECT_EQ(dialog.Execute(), !force);
        EXPECT_FALSE(script.WatchdogFired);
        EXPECT_EQ(openAfterRefusal, force);
        EXPECT_EQ(dialog.Font()->Name(), force ? "DejaVu Sans" : "No Such Face");
        // Without the option no box opens, so the second step never runs and the text stays empty.
        EXPECT_EQ(refusal.Text, force ? "There is no font with that name.\nChoose a font from the list of fonts." : "");
    }
}

TEST(FontDialog, LimitSizeRefusesSizesOutsideTheRange)
{
    TFontDialog dialog(nullptr);
    dialog.SetFont(StartFont().get());
    // This replaces the whole set instead of adding to it, so the default fdEffects goes and the
    // Effects group must be hidden.
    dialog.SetOptions({fdLimitSize});
    dialog.SetMinFontSize(14);
    dialog.SetMaxFontSize(20);
    TShownBox tooSmall, tooLarge;
    // Starts as true so that the check below fails if the group is never found, not only if it is
    // visible.
    bool effectsShown = true;
    TDialogScript script({[&](QDialog* window) {
        for (QGroupBox* group : window->findChildren<QGroupBox*>())
            if (group->title() == "Effects")
                effectsShown = group->isVisible();
        QPushButton* ok = DialogButton(window, QDialogButtonBox::Ok);
        // Three presses of OK against the range 14 to 20: the starting size 12 is too small, 24 is
        // too large, and 16 is accepted and closes the dialog. The two answer steps run inside the
        // first two clicks.
        QTest::mouseClick(ok, Qt::LeftButton); // 12
        TypeInto(SizeEdit(window), "24");
        QTest::mouseClick(ok, Qt::LeftButton);
        TypeInto(SizeEdit(window), "16");
        QTest::mouseClick(ok, Qt::LeftButton);
    }, AnswerBox(tooSmall, "OK"), AnswerBox(tooLarge, "OK")});
    EXPECT_TRUE(dialog.Execute());
    EXPECT_FALSE(script.WatchdogFired);
    EXPECT_FALSE(effectsShown) << "no fdEffects";
    EXPECT_EQ(tooSmall.Text, "Size must be between 14 and 20.");
    EXPECT_EQ(tooLarge.Text, "Size must be between 14 and 20.");
    EXPECT_EQ(dialog.Font()->Size(), 16);
}

// Gives each test a fresh temporary folder holding two text files and one bitmap, so that listings
// and paths are known exactly. The folder is removed when the fixture object is destroyed.
class OpenDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that could not be made.
        ASSERT_TRUE(FDir.isValid());
        for (const char* name : {"notes.txt", "more.txt"}) {
            QFile text(FDir.filePath(name));
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("notes");
        }
        TBitmap bitmap;
        // The preview test expects this size back as "32x24".
        bitmap.SetSize(32, 24);
        bitmap.SaveToFile(Path("small.bmp"));
    }
    std::string Dir() const { return FDir.path().toStdString(); }
    std::string Path(const char* name) const { return FDir.filePath(name).toStdString(); }

    QTemporaryDir FDir;
};

// Each row types a name and finishes with Return or Esc. Acceptance must update FileName, Files
// and FilterIndex together; Esc must leave FileName and FilterIndex as they were set and Files
// empty.
TEST_F(OpenDialogTest, OkTakesTheNameTypedAndTheFilterChosenCancelChangesNothing)
{
    struct TCase {
        const char* Name;
        QString Typed;
        std::string DefaultExt;
        Qt::Key Finish;
        std::vector<std::string> Files; // after Execute; FileName is the first
        // Rows that leave this out get the same set that the dialog is checked to have by default.
        TOpenOptions Options = {ofHideReadOnly};
    };
    // Names are typed relative to the initial folder and must come back as full paths. "notes"
    // with the default extension "txt" gives the path of notes.txt, and several names are typed in
    // quotes with a space between them.
    const TCase cases[] = {
        {"an existing file", "notes.txt", "", Qt::Key_Return, {Path("notes.txt")}},
        {"the default extension is added", "notes", "txt", Qt::Key_Return, {Path("notes.txt")}},
        {"a new name is fine without ofFileMustExist", "new.txt", "", Qt::Key_Return, {Path("new.txt")}},
        {"several files", "\"notes.txt\" \"more.txt\"", "", Qt::Key_Return, {Path("notes.txt"), Path("more.txt")}, {ofAllowMultiSelect}},
        {"Esc", "notes.txt", "", Qt::Key_Escape, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOpenDialog dialog(nullptr);
        EXPECT_EQ(dialog.Options(), TOpenOptions{ofHideReadOnly});
        dialog.SetInitialDir(Dir());
        dialog.SetFileName("proposed.txt");
        dialog.SetFilter("Text files (*.txt)|*.txt;*.text|All files|*");
        dialog.SetFilterIndex(2);
        dialog.SetDefaultExt(c.DefaultExt);
        dialog.SetOptions(c.Options);
        QStringList filterTexts;
        QString title, proposed, shownType;
        TDialogScript script({[&](QDialog* window) {
            title = window->windowTitle();
            // The proposed name has to be read before the step types over it.
            proposed = FileNameEdit(window)->text();
            QComboBox* types = FileTypeCombo(window);
            for (int i = 0; i < types->count(); ++i)
                filterTexts << types->itemText(i);
            shownType = types->currentText();
            // Moves from the second filter to the first, so an accepted dialog must report
            // FilterIndex 1. After Esc it must still be 2, although the list had already moved.
            QTest::keyClick(types, Qt::Key_Up);
            TypeInto(FileNameEdit(window), c.Typed);
            QTest::keyClick(FileNameEdit(window), c.Finish);
        }});
        bool accepted = dialog.Execute();
        EXPECT_FALSE(script.WatchdogFired);
        EXPECT_EQ(accepted, c.Finish == Qt::Key_Return);
        EXPECT_EQ(title, "Open");
        EXPECT_EQ(proposed, "proposed.txt");
        EXPECT_EQ(filterTexts, (QStringList{"Text files (*.txt)", "All files"}));
        EXPECT_EQ(shownType, "All files") << "FilterIndex counts from 1";
        // The Esc row has no files, so the first one is taken only when the dialog was accepted.
        EXPECT_EQ(dialog.FileName(), accepted ? c.Files.front() : "proposed.txt");
        EXPECT_EQ(dialog.FilterIndex(), accepted ? 1 : 2);
        EXPECT_EQ(dialog.Files()->ToVector(), c.Files);
    }
}

TEST_F(OpenDialogTest, FileAndPathMustExistRefuseWithAMessageAndTheDialogStaysOpen)
{
    struct TCase {
        const char* Name;
        TOpenOption Option;
        QString Typed;
        QString Message;
    };
    // The messages name different things. For a missing file it is the name as typed; for a
    // missing path it is the full path of the folder, so "nowhere/x.txt" is reported as the
    // "nowhere" folder inside the temporary one.
    const TCase cases[] = {
        {"ofFileMustExist", ofFileMustExist, "missing.txt", "missing.txt\nFile not found.\nCheck the file name and try again."},
        {"ofPathMustExist", ofPathMustExist, "nowhere/x.txt", FDir.filePath("nowhere") + "\nPath does not exist.\nCheck the path and try again."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOpenDialog dialog(nullptr);
        dialog.SetInitialDir(Dir());
        dialog.SetTitle("Pick one");
        dialog.SetOptions(dialog.Options() + TOpenOptions{c.Option});
        TShownBox refusal;
        bool openAfterRefusal = false;
        QString title;
        TDialogScript script({[&](QDialog* window) {
            title = window->windowTitle();
            TypeFileName(window, c.Typed);
            // By this point the refusal must have been opened and answered by the second step, so
            // a visible window means that the dialog outlived it. Esc then ends it, which is why
            // Execute is expected to be false.
            openAfterRefusal = window->isVisible();
            QTest::keyClick(FileNameEdit(window), Qt::Key_Escape);
        }, AnswerBox(refusal, "OK")});
        EXPECT_FALSE(dialog.Execute());
        EXPECT_FALSE(script.WatchdogFired);
        EXPECT_EQ(title, "Pick one");
        EXPECT_TRUE(openAfterRefusal);
        EXPECT_EQ(refusal.Title, "Warning");
        EXPECT_EQ(refusal.Text, c.Message);
        // No name was set beforehand, so a refused name that leaked into the dialog would show up
        // here.
        EXPECT_EQ(dialog.FileName(), "");
    }
}

TEST_F(OpenDialogTest, ThePictureDialogOffersEveryPictureFormatAndPreviewsTheSelection)
{
    TOpenPictureDialog dialog(nullptr);
    // The first filter entry uses this list twice, once in its label and once as its pattern. It
    // is the union of the patterns of the single formats that follow, so a new format changes both
    // parts.
    const std::string all = "*.bmp;*.gif;*.ico;*.jpeg;*.jpg;*.png";
    EXPECT_EQ(dialog.Filter(), "All (" + all + ")|" + all +
                                   "|Bitmaps (*.bmp)|*.bmp|GIF Image (*.gif)|*.gif|Icons (*.ico)|*.ico"
                                   "|JPEG Image File (*.jpeg;*.jpg)|*.jpeg;*.jpg|Portable Network Graphics (*.png)|*.png");
    dialog.SetInitialDir(Dir());
    dialog.SetOptions(dialog.Options() + TOpenOptions{ofFileMustExist});
    QString firstType, sizeBefore, sizeShown;
    TDialogScript script({[&](QDialog* window) {
        firstType = FileTypeCombo(window)->itemText(0);
        auto size = window->findChild<QLabel*>("PreviewSize");
        // An ASSERT inside a step returns from the step only, not from the test. The dialog would
        // then stay open until the watchdog rejects it.
        ASSERT_NE(size, nullptr);
        sizeBefore = size->text();
        auto view = window->findChild<QListView*>("listView");
        ASSERT_NE(view, nullptr);
        QModelIndex item;
        // The file list is filled in the background, so the row may not exist yet when the dialog
        // shows. The wait keeps events running and searches again, for up to two seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                if (view->model()->index(row, 0, view->rootIndex()).data().toString() == "small.bmp")
                    item = view->model()->index(row, 0, view->rootIndex());
            return item.isValid();
        }, 2000)) << "small.bmp is listed";
        // An item view takes its mouse events on the viewport, and visualRect is given in the
        // viewport's coordinates. Selecting the file must change the size label from "(None)" at
        // once, as it is read on the next line.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        sizeShown = size->text();
        // No name is typed in this test, so the path that Execute leaves in FileName can come only
        // from the selected row.
        QTest::mouseClick(DialogButton(window, QDialogButtonBox::Open), Qt::LeftButton);
    }});
    EXPECT_TRUE(dialog.Execute());
    EXPECT_FALSE(script.WatchdogFired);
    EXPECT_EQ(firstType, QString::fromStdString("All (" + all + ")"));
    EXPECT_EQ(sizeBefore, "(None)");
    EXPECT_EQ(sizeShown, "32x24");
    EXPECT_EQ(dialog.FileName(), Path("small.bmp"));
}

// The pattern is "*.BMP" and the file is small.bmp, so the match must ignore case even where file
// names are case-sensitive. The two text files in the folder must stay out of the list.
TEST_F(OpenDialogTest, AnUpperCasePatternListsLowerCaseFiles)
{
    TOpenPictureDialog dialog(nullptr);
    dialog.SetFilter("Bitmap files (*.bmp)|*.BMP");
    dialog.SetInitialDir(Dir());
    QStringList listed;
    TDialogScript script({[&](QDialog* window) {
        auto view = window->findChild<QListView*>("listView");
        ASSERT_NE(view, nullptr);
        // Wait for the first row before reading, as an empty list may only mean that the folder is
        // still being loaded.
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) > 0; }, 2000));
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
        QTest::keyClick(window, Qt::Key_Escape);
    }});
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(listed, QStringList{"small.bmp"});
}

} // namespace dialogstest
