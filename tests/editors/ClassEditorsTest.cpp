// The built-in string list, font and picture editors, reached through the inspector's "..."
// button and driven inside their modal windows as a user does; their start-up registration.
#include "EditorsFixture.h"
#include "editors/ClassEditors.h"
#include "editors/StEdit.h"
#include "editors/emenu.h"
#include "platform/controls/dialogs/Dialogs.h"
#include "platform/graphics/qt/QtPicture.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <utility>

using namespace oi;
using namespace oi::test;

namespace editorstest {

namespace {

// The editor registry as it stood before the first test, that is before any form existed.
std::vector<std::pair<std::string, TPropertyEditorProc>>& RegistryAtStart()
{
    // A function-local static is built on the first call, so both the environment that fills it
    // and the test that reads it get a constructed vector, whatever the order of static
    // initialisation.
    static std::vector<std::pair<std::string, TPropertyEditorProc>> records;
    return records;
}

// Registered as a global environment, so the test framework owns it and runs SetUp after static
// initialisation but before the first test. The snapshot therefore holds what was registered at
// start-up and nothing that a test adds later.
struct TRecordRegistry : ::testing::Environment {
    void SetUp() override
    {
        // Follows the linked list from its head, which keeps registration order. Names and
        // handlers are copied out instead of keeping the record pointers.
        for (TPropertyEdit* e = FirstPropertyEdit(); e; e = e->Next)
            RegistryAtStart().emplace_back(e->TypeName, e->Handler);
    }
};
::testing::Environment* const recordRegistry = ::testing::AddGlobalTestEnvironment(new TRecordRegistry);

// Has the handler signature and no effect. Its only use is to have an address that differs from
// the built-in handlers, so a comparison shows which of the two a lookup found.
void DoNothing(TPersistent*, PPropInfo, std::string&) {}

} // namespace

// Checks the snapshot, not the live registry, because another test in this program registers a
// further editor and the result must not depend on which of them runs first.
TEST(Registration, TheSixEditorsAreRegisteredAtStartInTheirOrder)
{
    // Pairs compare exactly, so order, count and letter case of the names all matter here: the
    // record is spelled "TBitMap", while the lookup below asks for "TBitmap" and must still find
    // it.
    const std::vector<std::pair<std::string, TPropertyEditorProc>> expected = {
        {"TStrings", EditStringsProperty}, {"TFont", EditFontProperty},       {"TBitMap", EditPictureProperty},
        {"TIcon", EditPictureProperty},    {"TPicture", EditPictureProperty}, {"TMenuItem", EditMenuProperty},
    };
    EXPECT_EQ(RegistryAtStart(), expected);
    EXPECT_EQ(FindPropertyEditor("TBitmap")->Handler, EditPictureProperty) << "names match ignoring case";
}

// The lookup has to return the first match in the list. The extra record goes to the end and is
// not removed afterwards, so it is still there when later tests open the string editor; they
// depend on this same rule to get the built-in one.
TEST(Registration, ALaterEditorForTStringsDoesNotReplaceTheBuiltInOne)
{
    TPropertyEdit* later = RegisterPropertyEditor("TStrings", DoNothing);
    EXPECT_EQ(LastPropertyEdit(), later);
    EXPECT_EQ(FindPropertyEditor("TStrings")->Handler, EditStringsProperty);
    EXPECT_EQ(FindPropertyEditor("tstrings")->Handler, EditStringsProperty);
}

namespace {

// The cast is unchecked: it relies on the memo's widget being a QPlainTextEdit, and would have to
// change if the control were built on another widget.
QPlainTextEdit* MemoOf(TMemo* memo) { return static_cast<QPlainTextEdit*>(WidgetOf(memo)); }

// Clicks into the string editor's memo and types; "^A" selects all, "^E" goes to the end of
// the text, "^H" to its start, "\n" is Return, "\b" Delete, "\x7f" Backspace.
void TypeInMemo(const std::string& keys)
{
    // Reads the global StringEditor, so it may be called only while the string editor is open,
    // that is from inside a dialog script.
    QPlainTextEdit* memo = MemoOf(StringEditor->Editor);
    // The click goes to the viewport because that child widget receives the mouse events of a
    // QPlainTextEdit. It also moves the caret, so keys that don't begin with "^" are typed
    // wherever the click landed.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    for (size_t i = 0; i < keys.size(); ++i) {
        // "^" takes the next character with it. For "^Aone\ntwo" the keys are Ctrl+A, then "one"
        // replacing the selection, Return, and "two". A "^" at the very end has nothing to take
        // and is typed as itself.
        if (keys[i] == '^' && i + 1 < keys.size()) {
            const char code = keys[++i];
            // With Ctrl held, End and Home go to the ends of the whole text; without it they would
            // stop at the ends of the current line. Any code other than A or E counts as Home.
            QTest::keyClick(memo, code == 'A' ? Qt::Key_A : code == 'E' ? Qt::Key_End : Qt::Key_Home,
                            Qt::ControlModifier);
        } else if (keys[i] == '\x7f')
            QTest::keyClick(memo, Qt::Key_Backspace);
        else if (keys[i] == '\n')
            QTest::keyClick(memo, Qt::Key_Return);
        else if (keys[i] == '\b')
            QTest::keyClick(memo, Qt::Key_Delete);
        else
            QTest::keyClick(memo, keys[i]);
    }
}

// Looks for an exact match of red, green and blue in a fully opaque pixel. The alpha test keeps a
// transparent pixel that happens to carry the colour from counting. An image without pixels gives
// false.
bool HasPixel(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) && qAlpha(image.pixel(x, y)) == 255)
                return true;
    return false;
}

// Matched without tolerance, so a blended or smoothed pixel is not taken for either colour.
const QRgb CheckGreen = qRgb(0, 128, 0);
const QRgb ShadowGrey = qRgb(128, 128, 128);

} // namespace

// Each case fills the list, opens the editor by its "..." button and lets the script act inside
// the modal window. ClickEllipsis comes back once that window is closed, so the checks after it
// see the final state.
TEST_F(TEditorsTest, TheStringEditorShowsTheLinesAndOnlyOkRefillsTheSameList)
{
    // The four ways to leave the editor. Only Ok may write to the list; the other three must leave
    // it untouched even though text was typed.
    enum TFinish { Ok, CancelButton, Escape, CloseButton };
    struct TCase {
        const char* Name;
        std::vector<std::string> Before;
        std::string Keys;
        TFinish Finish;
        std::vector<std::string> After;
    };
    const TCase cases[] = {
        {"typing and OK", {"alpha", "beta"}, "^Aone\ntwo", Ok, {"one", "two"}},
        {"Cancel", {"alpha", "beta"}, "^Aone", CancelButton, {"alpha", "beta"}},
        {"Esc", {"alpha", "beta"}, "^Aone", Escape, {"alpha", "beta"}},
        {"the close button", {"alpha", "beta"}, "^Aone", CloseButton, {"alpha", "beta"}},
        {"an empty list, typing and OK", {}, "x", Ok, {"x"}},
        {"clearing and OK", {"alpha", "beta"}, "^A\b", Ok, {}},
        {"OK without a change", {"alpha", ""}, "", Ok, {"alpha", ""}},
    };
    Show(Probe);
    // Counted before the first editor opens, so an editor form that outlived its dialog would show
    // up as a higher count after any case.
    const int forms = Screen->FormCount();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The list is emptied and refilled in place, so the object stays the same through all
        // cases and its address can be compared.
        Probe->Items()->Clear();
        for (const std::string& line : c.Before)
            Probe->Items()->Add(line);
        TStrings* list = Probe->Items();
        std::vector<std::string> shownLines;
        // The script must exist before the click that opens the window, as the click does not
        // return while the window is modal. A failed ASSERT in the lambda leaves only the lambda,
        // and the test body goes on after the click.
        TDialogScript script({[&](QWidget* window) {
            ASSERT_NE(StringEditor, nullptr);
            ASSERT_EQ(WidgetOf(StringEditor), window);
            // Read before any key is typed, so it shows what the editor loaded from the list.
            shownLines = StringEditor->Editor->Lines()->ToVector();
            TypeInMemo(c.Keys);
            switch (c.Finish) {
            case Ok: QTest::mouseClick(WidgetOf(StringEditor->BitBtn1), Qt::LeftButton); break;
            case CancelButton: QTest::mouseClick(WidgetOf(StringEditor->BitBtn2), Qt::LeftButton); break;
            // Sent to the widget that has the focus, as a real key press would be, so the dialog
            // has to handle Esc coming from one of its children.
            case Escape: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
            case CloseButton: window->close(); break;
            }
        }});
        ClickEllipsis("Items");
        EXPECT_FALSE(script.WatchdogFired);
        EXPECT_EQ(script.Ran, 1u);
        EXPECT_EQ(shownLines, c.Before);
        EXPECT_EQ(Probe->Items(), list);
        EXPECT_EQ(list->ToVector(), c.After);
        // The editor changes the lines of the existing list, so the property's setter has no part
        // in it, even after OK.
        EXPECT_EQ(Probe->ItemsSetterCalls, 0);
        EXPECT_EQ(Shown("Items"), "(TStrings)");
        EXPECT_EQ(StringEditor, nullptr) << "the form is freed";
        EXPECT_EQ(Screen->FormCount(), forms);
        EXPECT_TRUE(Errors->Messages.empty());
    }
}

// The lines are 8-bit: OK with a typed character they cannot hold says why and keeps the dialog
// open with what was typed, instead of storing "?"; once the text is mended OK takes it, and
// Cancel leaves the list as it was. A character the lines hold is taken at once.
TEST_F(TEditorsTest, TheStringEditorRefusesACharacterItsLinesCannotHold)
{
    // An empty messages vector marks a case that OK accepts at once; the script branches on that
    // as well as the checks.
    struct TCase {
        const char* name;
        // UTF-16, since the texts go beyond what a byte string holds. U+1F600 takes two units
        // here, yet the message must name the one character and not its surrogate halves.
        std::u16string typed;
        bool cancel; // after the refusal; else the text is mended to "mended"
        std::vector<std::string> after;
        std::vector<std::string> messages;
    };
    // U+20AC is above U+00FF and is refused, while U+00E9 is below it and is stored as the single
    // byte E9, as the last case expects.
    const std::string euro = "The text holds U+20AC, a character an 8-bit string cannot hold (it holds U+0000 to U+00FF)";
    const TCase cases[] = {
        {"past Latin-1, mended", u"x\u20ac", false, {"mended"}, {euro}},
        {"past Latin-1, cancelled", u"x\u20ac", true, {"alpha"}, {euro}},
        {"a pair of surrogates", u"\U0001F600", true, {"alpha"},
         {"The text holds U+1F600, a character an 8-bit string cannot hold (it holds U+0000 to U+00FF)"}},
        {"Latin-1", u"caf\u00e9", false, {"caf\xe9"}, {}},
    };
    Show(Probe);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by all cases, so a refusal from the case before would otherwise
        // be counted again.
        Errors->Messages.clear();
        Probe->Items()->Clear();
        Probe->Items()->Add("alpha");
        std::u16string kept;
        bool openAfterRefusal = false;
        TDialogScript script({[&](QWidget* window) {
            TypeInMemo("^A\b");
            // TypeInMemo sends single bytes and gives some of them a special meaning, so the wide
            // text needs the other helper.
            test::TypeText(c.typed);
            QTest::mouseClick(WidgetOf(StringEditor->BitBtn1), Qt::LeftButton);
            // When no refusal is expected, OK has already accepted the text and the script must
            // not press anything more in the editor.
            if (c.messages.empty())
                return;
            // Visibility and text are noted right after the refusal, before the branches below
            // close the dialog or overwrite the text.
            openAfterRefusal = window->isVisible();
            kept = StringEditor->Editor->WideText();
            if (c.cancel) {
                QTest::mouseClick(WidgetOf(StringEditor->BitBtn2), Qt::LeftButton);
                return;
            }
            TypeInMemo("^A\bmended");
            QTest::mouseClick(WidgetOf(StringEditor->BitBtn1), Qt::LeftButton);
        }});
        ClickEllipsis("Items");
        EXPECT_EQ(script.Ran, 1u);
        EXPECT_FALSE(script.WatchdogFired);
        EXPECT_EQ(Probe->Items()->ToVector(), c.after);
        // Compares the whole list, so the second OK on the mended text must not add another
        // message.
        EXPECT_EQ(Errors->Messages, c.messages);
        if (!c.messages.empty()) {
            EXPECT_TRUE(openAfterRefusal) << "the refusal keeps the dialog";
            EXPECT_TRUE(kept == c.typed) << "with the text typed";
        }
    }
}

// The memo holds exactly the list's lines, no empty line after the last, and OK gives back
// exactly the lines the memo shows: none added, none lost, a really empty last entry kept.
TEST_F(TEditorsTest, TheStringEditorGivesBackExactlyTheLinesItShows)
{
    using TLines = std::vector<std::string>;
    struct TCase {
        const char* Name;
        TLines Before;
        std::string Keys;
        TLines After;
    };
    // Each break makes one more line: {"a", "b"} with "^E\n" ends in an empty third line and gives
    // {"a", "b", ""}. In the case before the last three, Backspace removes the typed break, and
    // {"a"} comes back without an empty entry.
    const TCase cases[] = {
        {"a new line typed after the last", {"Spy me"}, "^E\nFind me", {"Spy me", "Find me"}},
        {"a line break typed after the last", {"a", "b"}, "^E\n", {"a", "b", ""}},
        {"typed into a really empty last entry", {"alpha", ""}, "^Ex", {"alpha", "x"}},
        {"an edit elsewhere keeps the empty last entry", {"alpha", ""}, "^Hx", {"xalpha", ""}},
        {"empty entries only", {"", "", ""}, "^Hx", {"x", "", ""}},
        {"a break typed and taken back", {"a"}, "^E\n\x7f", {"a"}},
        {"into an empty list", {}, "x", {"x"}},
        {"OK without a change, empty last entry", {"alpha", ""}, "", {"alpha", ""}},
        {"OK without a change, one empty entry", {""}, "", {""}},
    };
    Show(Probe);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Probe->Items()->Clear();
        for (const std::string& line : c.Before)
            Probe->Items()->Add(line);
        TLines opened, seen;
        // Reads the text blocks of the Qt document directly instead of asking the memo for its
        // Lines, so a mistake in the memo's own conversion can't hide itself.
        auto shownLines = [] {
            QTextDocument* document = MemoOf(StringEditor->Editor)->document();
            TLines lines;
            // A Qt document without text still has one block. Without this test an empty memo
            // would be reported as one empty line instead of none.
            if (!document->isEmpty())
                for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
                    lines.push_back(block.text().toStdString());
            return lines;
        };
        TDialogScript script({[&](QWidget*) {
            opened = shownLines();
            TypeInMemo(c.Keys);
            // Taken before OK, while the form still exists, to be compared with what the list
            // holds afterwards.
            seen = shownLines();
            QTest::mouseClick(WidgetOf(StringEditor->BitBtn1), Qt::LeftButton);
        }});
        ClickEllipsis("Items");
        EXPECT_FALSE(script.WatchdogFired);
        // A list of one empty entry shows as an empty memo: there is no other way to show it.
        if (c.Before != TLines{""}) {
            // For {""} the helper returns no lines at all, so the comparison would fail although
            // the editor behaves as it should.
            EXPECT_EQ(opened, c.Before) << "the memo shows the list's lines and no more";
        }
        EXPECT_EQ(Probe->Items()->ToVector(), c.After);
        // Skipped when nothing is typed, because of the {""} case: the memo shows no line, yet OK
        // without a change must leave the one empty entry in the list.
        if (!c.Keys.empty()) {
            EXPECT_EQ(seen, c.After) << "OK gives back the lines the user saw";
        }
        EXPECT_TRUE(Errors->Messages.empty());
    }
}

// Calls the handler directly instead of going through the inspector, so the probe needs no
// selecting. The images are held outside the script because the form is gone when they are
// examined.
TEST_F(TEditorsTest, TheStringEditorLooksAsDesignedAndItsOkButtonShowsACheckMark)
{
    Probe->Items()->Add("alpha");
    // The handler takes the type name by non-const reference, so a literal can't be passed.
    std::string type = "TStrings";
    QImage enabled, disabled;
    TDialogScript script({[&](QWidget* window) {
        TStringEditor* form = StringEditor;
        EXPECT_EQ(window->windowTitle(), "String Editor");
        EXPECT_EQ(form->Caption(), "String Editor");
        EXPECT_EQ(form->BorderStyle(), bsDialog);
        EXPECT_EQ(form->ClientWidth(), 494);
        EXPECT_EQ(form->ClientHeight(), 280);
        // The numbers fit together: the memo ends at 6 + 482 = 488, as does Cancel at 402 + 86,
        // which leaves a margin of 6 in the width of 494. The panel ends at 248 + 32 = 280, the
        // client height.
        EXPECT_EQ(WidgetOf(form->Editor)->geometry(), QRect(6, 6, 482, 236));
        EXPECT_EQ(WidgetOf(form->Panel2)->geometry(), QRect(0, 248, 494, 32));
        EXPECT_EQ(WidgetOf(form->BitBtn1)->geometry(), QRect(313, 4, 86, 25));
        EXPECT_EQ(WidgetOf(form->BitBtn2)->geometry(), QRect(402, 4, 86, 25));
        EXPECT_EQ(form->BitBtn1->Caption(), "OK");
        EXPECT_EQ(form->BitBtn1->ModalResult(), mrOk);
        EXPECT_EQ(form->BitBtn2->Caption(), "Cancel");
        EXPECT_EQ(form->BitBtn2->ModalResult(), mrCancel);
        EXPECT_TRUE(form->BitBtn2->Cancel());
        EXPECT_TRUE(form->Editor->WordWrap());
        // The check mark: two 18x18 images side by side, the normal one green, the disabled
        // one without the green.
        const QImage& glyph = form->BitBtn1->Glyph()->Private()->Image;
        // Two images of 18 pixels make the width of 36; the copies below cut out the halves
        // starting at x = 0 and x = 18.
        EXPECT_EQ(glyph.size(), QSize(36, 18));
        EXPECT_EQ(form->BitBtn1->NumGlyphs(), 2);
        EXPECT_TRUE(HasPixel(glyph.copy(0, 0, 18, 18), CheckGreen));
        EXPECT_FALSE(HasPixel(glyph.copy(18, 0, 18, 18), CheckGreen));
        EXPECT_TRUE(HasPixel(glyph.copy(18, 0, 18, 18), ShadowGrey));
        // The order matters: the button is drawn while enabled, then disabled and drawn again, so
        // the two pictures differ by that state alone.
        enabled = WidgetOf(form->BitBtn1)->grab().toImage();
        form->BitBtn1->SetEnabled(false);
        disabled = WidgetOf(form->BitBtn1)->grab().toImage();
        // Closing without OK also lets the last check show that merely opening the editor leaves
        // the list as it was.
        window->close();
    }});
    EditStringsProperty(Probe, GetPropInfo(Probe, "Items"), type);
    EXPECT_FALSE(script.WatchdogFired);
    EXPECT_TRUE(HasPixel(enabled, CheckGreen)) << "the button shows the check mark";
    EXPECT_FALSE(HasPixel(disabled, CheckGreen)) << "a disabled button shows the disabled image";
    EXPECT_EQ(Probe->Items()->ToVector(), std::vector<std::string>{"alpha"});
}

// Covers acceptance, two ways of cancelling and a family that doesn't exist. Every case starts
// from the same font, so an accepted change doesn't carry over to the next one.
TEST_F(TEditorsTest, TheFontEditorWritesTheChosenFontThroughTheSetterOnlyWhenAccepted)
{
    enum TFinish { Ok, Escape, CancelButton, RefusedThenCancel };
    struct TCase {
        const char* Name;
        QString Typed;
        TFinish Finish;
        std::string After;
        int SetterCalls;
        // Empty when no message box is expected; the box record then has to stay empty too.
        QString Refusal;
    };
    // The first case types the family in lower case and expects "DejaVu Serif", so the family's
    // proper spelling must be stored and not the typed one.
    const TCase cases[] = {
        {"accepted", "dejavu serif", Ok, "DejaVu Serif", 1, ""},
        {"Esc", "DejaVu Serif", Escape, "DejaVu Sans", 0, ""},
        {"Cancel", "DejaVu Serif", CancelButton, "DejaVu Sans", 0, ""},
        {"a missing family is refused", "No Such Face", RefusedThenCancel, "DejaVu Sans", 0,
         "There is no font with that name.\nChoose a font from the list of fonts."},
    };
    Show(Button1);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFont start;
        start.SetName("DejaVu Sans");
        // The test never changes the size in the dialog, so finding 11 afterwards shows that the
        // rest of the font survives a change of family.
        start.SetSize(11);
        Button1->SetFont(&start);
        TFont* font = Button1->Font();
        TShownBox refusal;
        QString offered;
        // The second step answers the refusal box and is reached only in the last case, where OK
        // opens that box while the first step is still running. That is why the number of steps
        // run is not checked here.
        TDialogScript script({[&](QDialog* window) {
            offered = FaceEdit(window)->text();
            TypeInto(FaceEdit(window), c.Typed);
            switch (c.Finish) {
            case Ok: QTest::mouseClick(DialogButton(window, QDialogButtonBox::Ok), Qt::LeftButton); break;
            case Escape: QTest::keyClick(FaceEdit(window), Qt::Key_Escape); break;
            case CancelButton: QTest::mouseClick(DialogButton(window, QDialogButtonBox::Cancel), Qt::LeftButton); break;
            case RefusedThenCancel:
                QTest::mouseClick(DialogButton(window, QDialogButtonBox::Ok), Qt::LeftButton);
                // Cancel is pressed only if the refusal left the dialog open; had OK closed it,
                // there would be no button to click.
                if (window->isVisible())
                    QTest::mouseClick(DialogButton(window, QDialogButtonBox::Cancel), Qt::LeftButton);
                break;
            }
        }, AnswerBox(refusal, "OK")});
        ClickEllipsis("Font");
        EXPECT_FALSE(script.WatchdogFired);
        EXPECT_EQ(offered, "DejaVu Sans");
        EXPECT_EQ(refusal.Text, c.Refusal);
        EXPECT_EQ(Button1->Font(), font) << "the setter copies into the control's own font";
        EXPECT_EQ(font->Name(), c.After);
        EXPECT_EQ(font->Size(), 11);
        // Asks the Qt widget itself, as the control's font object could be right while the display
        // was never updated.
        EXPECT_EQ(WidgetOf(Button1)->font().family().toStdString(), c.After) << "the control shows it";
        EXPECT_EQ(Shown("Font"), "(TFont)");
        EXPECT_TRUE(Errors->Messages.empty());
    }
}

namespace {

// Picture files of each kind, written by the test, beside unreadable ones.
class TPictureFiles {
public:
    // Writes all files on construction. They last as long as this object, since QTemporaryDir
    // deletes its directory when destroyed, so it has to outlive the dialogs that open them.
    TPictureFiles()
    {
        TBitmap bitmap;
        bitmap.SetSize(32, 24);
        bitmap.SaveToFile(Path("small.bmp"));
        TBitmap square;
        square.SetSize(16, 16);
        TIcon icon;
        icon.Assign(&square);
        icon.SaveToFile(Path("small.ico"));
        QImage png(20, 10, QImage::Format_ARGB32);
        png.fill(Qt::blue);
        png.save(QString::fromStdString(Path("small.png")));
        // The content is a valid PNG but the extension is one that doesn't tell its format, so the
        // format is named explicitly; Qt would otherwise derive it from the file name.
        png.save(QString::fromStdString(Path("image.xyz")), "PNG");
        // These exist and have a familiar extension, so the file dialog accepts them and the
        // failure comes only when the content is read.
        for (const char* name : {"bad.bmp", "bad.png", "bad.ico"}) {
            QFile file(QString::fromStdString(Path(name)));
            file.open(QIODevice::WriteOnly);
            file.write("not an image");
        }
    }
    // Only joins the names and doesn't check for existence, which lets a test ask for the path of
    // a file that was never written.
    std::string Path(const char* name) const { return FDir.filePath(name).toStdString(); }

private:
    QTemporaryDir FDir;
};

// A filter alternates description and pattern, separated by "|". "Bitmap files (*.bmp)|*.bmp"
// splits into two parts, and the step of two keeps just the description, which is what the
// dialog's type box shows.
QStringList FilterNames(const std::string& filter)
{
    QStringList names;
    const QStringList parts = QString::fromStdString(filter).split('|');
    for (int i = 0; i < parts.size(); i += 2)
        names << parts[i];
    return names;
}

QStringList OfferedTypes(QDialog* window)
{
    QStringList types;
    for (int i = 0; i < FileTypeCombo(window)->count(); ++i)
        types << FileTypeCombo(window)->itemText(i);
    return types;
}

// Hidden top-level widgets are counted too, so zero means that the file dialogs have been
// destroyed and not merely closed.
int OpenFileDialogs()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += qobject_cast<QFileDialog*>(window) != nullptr;
    return count;
}

} // namespace

TEST_F(TEditorsTest, ThePictureEditorOffersTheTypesFiltersAndLoadsIntoTheSameGraphic)
{
    TPictureFiles files;
    struct TCase {
        const char* Label;
        const char* File;
        QStringList Types;
        // A function instead of a pointer, because loading may give the picture another graphic
        // object; it is asked for the current one after the dialog has closed.
        std::function<const TGraphic*()> Loaded;
        QSize Size;
    };
    // For the picture, the expected types come from the default filter of a fresh
    // TOpenPictureDialog, so this case follows that filter if formats are added to it.
    const TCase cases[] = {
        {"Bitmap", "small.bmp", {"Bitmap files (*.bmp)"}, [&] { return Sample->Bitmap; }, QSize(32, 24)},
        {"Icon", "small.ico", {"Icon files (*.ico)"}, [&] { return Sample->Icon; }, QSize(16, 16)},
        {"Picture", "small.png", FilterNames(TOpenPictureDialog(nullptr).Filter()),
         [&] { return Sample->Picture->Graphic(); }, QSize(20, 10)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        // All three addresses are kept in each case, so loading one property must not replace the
        // object behind it or behind the other two.
        TBitmap* bitmap = Sample->Bitmap;
        TIcon* icon = Sample->Icon;
        TPicture* picture = Sample->Picture;
        QStringList types;
        TDialogScript script({[&](QDialog* window) {
            types = OfferedTypes(window);
            TypeFileName(window, QString::fromStdString(files.Path(c.File)));
        }});
        ClickEllipsis(c.Label);
        EXPECT_FALSE(script.WatchdogFired);
        EXPECT_EQ(types, c.Types);
        EXPECT_TRUE(Sample->Bitmap == bitmap && Sample->Icon == icon && Sample->Picture == picture);
        ASSERT_NE(c.Loaded(), nullptr);
        EXPECT_EQ(QSize(c.Loaded()->Width(), c.Loaded()->Height()), c.Size);
        EXPECT_EQ(Shown(c.Label), std::string("(T") + c.Label + ")");
        EXPECT_TRUE(Errors->Messages.empty());
    }
}

TEST_F(TEditorsTest, ThePictureEditorRefusesAMissingFileAndChangesNothing)
{
    TPictureFiles files;
    // The size of 5 by 5 serves as a mark: if it is still there at the end, nothing was loaded.
    Sample->Bitmap->SetSize(5, 5);
    TShownBox refusal;
    bool openAfterRefusal = false;
    TDialogScript script({[&](QDialog* window) {
        TypeFileName(window, QString::fromStdString(files.Path("missing.bmp")));
        // Noted between the refusal and the Esc that closes the dialog. Without that Esc the
        // dialog would stay open and the click on "..." would not return.
        openAfterRefusal = window->isVisible();
        QTest::keyClick(FileNameEdit(window), Qt::Key_Escape);
    }, AnswerBox(refusal, "OK")});
    ClickEllipsis("Bitmap");
    EXPECT_FALSE(script.WatchdogFired);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_TRUE(refusal.Text.contains("File not found")) << refusal.Text.toStdString();
    EXPECT_EQ(Sample->Bitmap->Width(), 5);
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST_F(TEditorsTest, ALoadingErrorReachesTheErrorBoxAfterTheDialogIsGoneAndKeepsTheImage)
{
    TPictureFiles files;
    // Errors holds nothing from here on, so this test must not read its messages; it examines the
    // message box that appears instead.
    Errors.reset(); // the application's own error box
    struct TCase {
        const char* Label;
        const char* File;
        std::function<const TGraphic*()> Graphic;
    };
    // The first three files have unreadable content. The last is a good image with an unknown
    // extension, which must be reported as an error as well.
    const TCase cases[] = {
        {"Bitmap", "bad.bmp", [&] { return Sample->Bitmap; }},
        {"Icon", "bad.ico", [&] { return Sample->Icon; }},
        {"Picture", "bad.png", [&] { return Sample->Picture->Graphic(); }},
        {"Picture", "image.xyz", [&] { return Sample->Picture->Graphic(); }},
    };
    TBitmap earlier;
    earlier.SetSize(5, 5);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        // Assigned afresh for each case, so every property starts with an image 5 wide and a
        // failed load can be recognised by that width.
        Sample->Bitmap->Assign(&earlier);
        Sample->Icon->Assign(&earlier);
        Sample->Picture->Assign(&earlier);
        TShownBox error;
        // Starts at -1 so that a box that never appeared can't be mistaken for a count of zero.
        int fileDialogsAtError = -1;
        TDialogScript script({[&](QDialog* window) { TypeFileName(window, QString::fromStdString(files.Path(c.File))); },
                              [&](QDialog* box) {
                                  // Counted while the error box is still open, before it is
                                  // answered; afterwards the count would no longer tell which of
                                  // the two windows went first.
                                  fileDialogsAtError = OpenFileDialogs();
                                  AnswerBox(error, "OK")(box);
                              }});
        ClickEllipsis(c.Label);
        EXPECT_FALSE(script.WatchdogFired);
        EXPECT_EQ(script.Ran, 2u);
        EXPECT_EQ(error.Title, "Error");
        EXPECT_EQ(error.Icon, QMessageBox::Critical);
        EXPECT_TRUE(error.Text.contains(QString::fromStdString(files.Path(c.File)))) << error.Text.toStdString();
        EXPECT_EQ(fileDialogsAtError, 0) << "the picture dialog is released first";
        ASSERT_NE(c.Graphic(), nullptr);
        EXPECT_EQ(c.Graphic()->Width(), 5) << "the earlier image stays";
        EXPECT_EQ(Shown(c.Label), std::string("(T") + c.Label + ")");
    }
}

// A string list edited through its class editor is undone by copying the kept lines into the
// same list, never by handing the property another one; the changes page lists it and its
// form text carries the lines. OK without a change records nothing.
TEST_F(TEditorsTest, AStringListEditIsUndoneByCopyingItsLinesBack)
{
    // Undo and the changes page are switched on before the first edit, so that the edits below are
    // recorded.
    PC->SetUndoList(true);
    PC->SetChangesPage(true);
    // Added directly to the list and not through the inspector, so it is the starting state that
    // undo returns to and not an edit of its own.
    Probe->Items()->Add("alpha");
    TStrings* list = Probe->Items();
    Show(Probe);
    const std::string name = Probe->Name();
    // With no keys the memo isn't even clicked, so OK is the only action in the editor.
    auto edit = [&](const std::string& keys) {
        TDialogScript script({[&](QWidget*) {
            if (!keys.empty())
                TypeInMemo(keys);
            QTest::mouseClick(WidgetOf(StringEditor->BitBtn1), Qt::LeftButton);
        }});
        ClickEllipsis("Items");
        EXPECT_FALSE(script.WatchdogFired);
    };
    // Runs first, while the history is still empty: the bare caption "Undo" without a property
    // name shows that nothing was recorded.
    edit("");
    EXPECT_EQ(History()->UndoCaption(), "Undo") << "OK without a change is no edit";
    edit("^Abeta\ngamma");
    ASSERT_EQ(list->ToVector(), (std::vector<std::string>{"beta", "gamma"}));
    EXPECT_EQ(History()->UndoCaption(), "Undo " + name + ".Items");
    // Both sides read "(TStrings)" because the value text of a list is just its type name. The
    // lines themselves can be seen only in the form text checked next.
    EXPECT_EQ(History()->ChangeLines(), std::vector<std::string>{name + ".Items  (TStrings) -> (TStrings)"});
    EXPECT_NE(History()->ChangesFormText().find("Items = (\n      'beta'\n      'gamma')"), std::string::npos)
        << History()->ChangesFormText();
    struct TStep {
        Qt::Key key;
        std::vector<std::string> lines;
    };
    // Undo, redo, undo. Ending on an undo puts the list back to its first state, which the check
    // for an empty changes list relies on.
    const TStep steps[] = {{Qt::Key_Z, {"alpha"}}, {Qt::Key_Y, {"beta", "gamma"}}, {Qt::Key_Z, {"alpha"}}};
    for (const TStep& step : steps) {
        // The shortcuts reach the inspector only if its window is active and its grid has the
        // focus, so both are set again before each key.
        WidgetOf(Window())->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Window())));
        Window()->PropGrid->SetFocus();
        QTest::keyClick(QApplication::focusWidget(), step.key, Qt::ControlModifier);
        EXPECT_EQ(Probe->Items(), list) << "the same list, its lines copied";
        EXPECT_EQ(list->ToVector(), step.lines);
    }
    // Covers the edits as well as undo and redo: all of them worked on the lines of the one list.
    EXPECT_EQ(Probe->ItemsSetterCalls, 0);
    EXPECT_TRUE(History()->ChangeLines().empty()) << "back to the lines it had";
    EXPECT_TRUE(Errors->Messages.empty()) << Errors->Messages.front();
}

} // namespace editorstest
