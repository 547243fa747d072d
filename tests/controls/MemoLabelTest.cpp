// Memo and label on real widgets: lines and text in step both ways, the keys a memo takes or
// leaves, a label's accelerator and its automatic size.
#include "platform/classes/FormReader.h"
#include "platform/controls/Forms.h"
#include "platform/controls/standard/Memo.h"
#include "platform/controls/standard/StdCtrls.h"
#include "platform/typinfo/Publish.h"
#include "platform/controls/lists/ComboBox.h"
#include "support/ControlsTestSupport.h"
#include "support/UserActions.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <set>

using namespace oi;
using oi::test::WidgetOf;

// Named: compiled in batches, a test deriving from a fixture of an unnamed namespace warns.
namespace memolabeltest {

using TLines = std::vector<std::string>;

// The cast relies on a memo's widget being a QPlainTextEdit. Through it the tests type and read on
// the Qt side and compare that with the memo's own Lines and Text.
QPlainTextEdit* MemoEditor(TMemo* memo) { return static_cast<QPlainTextEdit*>(WidgetOf(memo)); }

// Shows a form with a focused memo and a second control, which gives Tab somewhere to move the
// focus. OnChange is counted in Changes.
struct TMemoFixture : ::testing::Test {
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 300, 200);
        Memo = new TMemo(Form.get());
        Memo->SetParent(Form.get());
        Memo->SetBounds(5, 5, 200, 100);
        Other = new TEdit(Form.get());
        Other->SetParent(Form.get());
        Other->SetBounds(5, 120, 100, 21);
        Memo->OnChange = TNotifyEvent(this, &TMemoFixture::Changed);
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form.get())));
        Memo->SetFocus();
    }
    void Changed(TObject*) { ++Changes; }
    // Types and removes one character at the end: the lines are then read back from the text.
    void TouchText()
    {
        // Ctrl+End puts the cursor after the last character, so the X and the Backspace cancel out
        // whatever position the cursor had before.
        QTest::keyClick(MemoEditor(Memo), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(MemoEditor(Memo), Qt::Key_X);
        QTest::keyClick(MemoEditor(Memo), Qt::Key_Backspace);
    }

    std::unique_ptr<TForm> Form;
    TMemo* Memo = nullptr;
    TEdit* Other = nullptr;
    int Changes = 0;
};

TEST_F(TMemoFixture, TypingRefillsTheLines)
{
    QTest::keyClicks(MemoEditor(Memo), "first");
    QTest::keyClick(MemoEditor(Memo), Qt::Key_Return);
    QTest::keyClicks(MemoEditor(Memo), "second");
    EXPECT_EQ(Memo->Lines()->ToVector(), (TLines{"first", "second"}));
    // One change for each key: five letters, the Return and six letters make 12.
    EXPECT_EQ(Changes, 12);

    // Joining the lines again with Backspace at the start of the second.
    QTest::keyClick(MemoEditor(Memo), Qt::Key_Home);
    QTest::keyClick(MemoEditor(Memo), Qt::Key_Backspace);
    EXPECT_EQ(Memo->Lines()->ToVector(), TLines{"firstsecond"});
    EXPECT_EQ(Memo->Text(), "firstsecond");

    // A final line break shows an empty line: that is an entry, as every line shown.
    QTest::keyClick(MemoEditor(Memo), Qt::Key_End);
    QTest::keyClick(MemoEditor(Memo), Qt::Key_Return);
    EXPECT_EQ(Memo->Lines()->ToVector(), (TLines{"firstsecond", ""}));
    QTest::keyClick(MemoEditor(Memo), Qt::Key_Return);
    EXPECT_EQ(Memo->Lines()->ToVector(), (TLines{"firstsecond", "", ""}));
    // Two Backspaces remove the two line breaks typed above, and the empty entries go with them.
    QTest::keyClick(MemoEditor(Memo), Qt::Key_Backspace);
    QTest::keyClick(MemoEditor(Memo), Qt::Key_Backspace);
    EXPECT_EQ(Memo->Lines()->ToVector(), TLines{"firstsecond"});
}

// What a person types reaches WideText whole, past Latin-1 and past U+FFFF too, in each text
// control.
TEST_F(TMemoFixture, TypedTextComesWholeThroughWideText)
{
    auto* combo = new TComboBox(Form.get());
    combo->SetParent(Form.get());
    combo->SetBounds(120, 120, 100, 21);
    // The four characters are an ASCII letter, one within Latin-1, one beyond it and one beyond
    // U+FFFF. The last needs a surrogate pair, so the string holds five UTF-16 units.
    const std::u16string typed = u"a\u00e9\u20ac\U0001F600";
    struct TCase {
        const char* name;
        TWinControl* control;
        // WideText is called through a function because the cases hold the control as a
        // TWinControl, while the lambdas call it on the actual type.
        std::function<std::u16string()> wide;
    };
    const TCase cases[] = {
        {"memo", Memo, [&] { return Memo->WideText(); }},
        {"edit", Other, [&] { return Other->WideText(); }},
        {"combo box", combo, [&] { return combo->WideText(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.control->SetFocus();
        // TypeText is given no target, so the focus change has to be complete before the typing
        // starts.
        QApplication::processEvents();
        test::TypeText(typed);
        EXPECT_TRUE(c.wide() == typed);
    }
}

TEST_F(TMemoFixture, ChangingTheLinesChangesTheTextShown)
{
    Memo->Lines()->Add("alpha");
    Memo->Lines()->Add("beta");
    EXPECT_EQ(MemoEditor(Memo)->toPlainText(), QString("alpha\nbeta"));
    Memo->Lines()->Insert(1, "middle");
    // Replaces entry 0 in place, while Insert moves "beta" down to index 2, which is the one
    // deleted next.
    Memo->Lines()->SetStrings(0, "ALPHA");
    EXPECT_EQ(MemoEditor(Memo)->toPlainText(), QString("ALPHA\nmiddle\nbeta"));
    Memo->Lines()->Delete(2);
    EXPECT_EQ(MemoEditor(Memo)->toPlainText(), QString("ALPHA\nmiddle"));
    // Changing the lines by code raises OnChange too; how often is left open.
    EXPECT_GT(Changes, 0);
    Memo->Lines()->Clear();
    EXPECT_EQ(MemoEditor(Memo)->toPlainText(), QString());
    // The other direction: setting the text refills the lines, split at the line break.
    Memo->SetText("x\ny");
    EXPECT_EQ(Memo->Lines()->ToVector(), (TLines{"x", "y"}));
}

// Lines set by code show as exactly that many lines of text, and are read back from the text
// after an edit as the same lines, empty entries included. One empty entry alone shows as an
// empty text: it stays while the text is not edited, and an edit leaves an empty text no entry.
TEST_F(TMemoFixture, LinesSurviveTheTripThroughTheText)
{
    for (const TLines& lines : {TLines{}, TLines{"a"}, TLines{"a", ""}, TLines{"", "b"}, TLines{"", "", ""},
                                TLines{"x y", "", "z"}, TLines{""}}) {
        TStringList source;
        for (const std::string& line : lines)
            source.Add(line);
        Memo->SetLines(&source);
        // An empty document still counts one block, so an empty text is mapped to 0 lines here.
        // The entries "a" and "" give two blocks and match their size of 2, while a single empty
        // entry shows as an empty text and is expected as 0.
        EXPECT_EQ(MemoEditor(Memo)->document()->isEmpty() ? 0 : MemoEditor(Memo)->document()->blockCount(),
                  lines == TLines{""} ? 0 : static_cast<int>(lines.size()));
        EXPECT_EQ(Memo->Lines()->ToVector(), lines);
        // Up to here Lines may simply hold what was set. The edit forces it to be rebuilt from the
        // text, which is where a trailing empty entry could get lost.
        TouchText();
        EXPECT_EQ(Memo->Lines()->ToVector(), lines == TLines{""} ? TLines{} : lines)
            << MemoEditor(Memo)->toPlainText().toStdString();
    }
}

TEST_F(TMemoFixture, TheKeysTheMemoTakesOrLeaves)
{
    // One key pressed after "ab" under the given settings, with the text and focus expected
    // afterwards. A maxLength of 0 means no limit, as the cases that add a character with it show.
    struct TCase {
        const char* name;
        bool wantReturns, wantTabs, readOnly;
        int32_t maxLength;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        bool memoKeepsFocus;
    };
    // WantReturns decides only about the plain Return: with it off Ctrl+Return still adds a line.
    // A line break counts towards MaxLength as a character does, so at a limit of 2 "ab" takes
    // neither.
    const TCase cases[] = {
        {"Return starts a line", true, false, false, 0, Qt::Key_Return, Qt::NoModifier, "ab\n", true},
        {"Return left to the form", false, false, false, 0, Qt::Key_Return, Qt::NoModifier, "ab", true},
        {"Ctrl+Return starts a line all the same", false, false, false, 0, Qt::Key_Return, Qt::ControlModifier,
         "ab\n", true},
        {"Tab moves the focus", true, false, false, 0, Qt::Key_Tab, Qt::NoModifier, "ab", false},
        {"Tab typed when wanted", true, true, false, 0, Qt::Key_Tab, Qt::NoModifier, "ab\t", true},
        {"read-only takes no character", true, false, true, 0, Qt::Key_Z, Qt::NoModifier, "ab", true},
        {"MaxLength stops typing", true, false, false, 2, Qt::Key_Z, Qt::NoModifier, "ab", true},
        {"MaxLength stops a line break", true, false, false, 2, Qt::Key_Return, Qt::NoModifier, "ab", true},
        {"below MaxLength typing goes on", true, false, false, 3, Qt::Key_Z, Qt::NoModifier, "abz", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Memo->SetText("ab");
        Memo->SetWantReturns(c.wantReturns);
        Memo->SetWantTabs(c.wantTabs);
        Memo->SetReadOnly(c.readOnly);
        Memo->SetMaxLength(c.maxLength);
        // The case where Tab moves the focus leaves it on the other control, so it is brought back
        // for the next case.
        Memo->SetFocus();
        // SetText does not promise where the cursor ends up; the expected texts need the key's
        // character after "ab".
        QTest::keyClick(MemoEditor(Memo), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(MemoEditor(Memo), c.key, c.modifiers);
        EXPECT_EQ(Memo->Text(), c.text);
        EXPECT_EQ(Memo->Focused(), c.memoKeepsFocus);
    }
}

TEST_F(TMemoFixture, MaxLengthCutsPastedText)
{
    Memo->SetMaxLength(5);
    QApplication::clipboard()->setText("123456789");
    // Two of the five characters are used by typing, so the paste has room for three and "123"
    // gets in.
    QTest::keyClicks(MemoEditor(Memo), "ab");
    QTest::keyClick(MemoEditor(Memo), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Memo->Text(), "ab123");
    // Text set by code is not cut.
    Memo->SetText("123456789");
    EXPECT_EQ(Memo->Text(), "123456789");
}

TEST(Memo, ReadsItsLinesAndSettingsFromAFormFile)
{
    // Covers an empty entry in the middle of the list and a doubled quote, which stands for one
    // quote inside a string.
    const char* text = R"(object F: TForm
  object Editor: TMemo
    Left = 6
    Top = 6
    Width = 482
    Height = 236
    Lines.Strings = (
      'one'
      ''
      'it''s')
    ScrollBars = ssVertical
    WordWrap = False
    WantTabs = True
    Alignment = taRightJustify
  end
end
)";
    std::unique_ptr<TForm> form(static_cast<TForm*>(ReadComponent(text)));
    auto memo = static_cast<TMemo*>(form->FindComponent("Editor"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Lines()->ToVector(), (TLines{"one", "", "it's"}));
    QPlainTextEdit* editor = MemoEditor(memo);
    EXPECT_EQ(editor->toPlainText(), QString("one\n\nit's"));
    EXPECT_EQ(editor->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // ssVertical means a vertical bar that is shown even when the text fits, and no horizontal
    // one, although long lines are not wrapped.
    EXPECT_EQ(editor->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // WantTabs is the reverse of Qt's setting: a memo that wants tabs must not let Tab change the
    // focus.
    EXPECT_FALSE(editor->tabChangesFocus());
    EXPECT_EQ(editor->document()->defaultTextOption().alignment(), Qt::AlignRight);
    EXPECT_EQ(editor->geometry(), QRect(6, 6, 482, 236));
}

TEST(Memo, AListOfAnotherKindInAFormFileFailsWithItsPosition)
{
    // The list mixes a string with a bare number on the third line, which string lines cannot
    // take, so the error has to name that line.
    const char* text = "object F: TForm\n  object M: TMemo\n    Lines.Strings = ( 'a' 12 )\n  end\nend\n";
    try {
        delete ReadComponent(text);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_NE(e.Message().find("Line 3"), std::string::npos) << e.Message();
    }
}

class TLabelForm : public TForm {
    OI_DECLARE_CLASS(TLabelForm, TForm)
public:
    using TForm::TForm;
    // These pointers are filled from the form file by way of the published names below. NameEdit
    // is left dangling once a test deletes the control, so it must not be used after that.
    TLabel* NameLabel = nullptr;
    TEdit* FirstEdit = nullptr;
    TEdit* NameEdit = nullptr;
    int Clicks = 0;
    void LabelClick(TObject*) { ++Clicks; }
};

// The names have to match the object names and the OnClick value in the form file; the field or
// handler is found by them.
OI_PUBLISH(TLabelForm, cls)
{
    cls.Field("NameLabel", &TLabelForm::NameLabel)
       .Field("FirstEdit", &TLabelForm::FirstEdit)
       .Field("NameEdit", &TLabelForm::NameEdit)
       .Method("LabelClick", &TLabelForm::LabelClick);
}

// FocusControl refers to NameEdit, which comes later in the text, so the link can be made only
// when that control exists. The tests rely on the label's left edge at 224.
OI_FORM_FILE(TLabelForm, R"(object LabelForm: TLabelForm
  Width = 300
  Height = 120
  object NameLabel: TLabel
    Left = 224
    Top = 16
    Width = 35
    Height = 13
    Caption = '&Name'
    FocusControl = NameEdit
    OnClick = LabelClick
  end
  object FirstEdit: TEdit
    Left = 8
    Top = 40
    TabOrder = 0
  end
  object NameEdit: TEdit
    Left = 8
    Top = 70
    TabOrder = 1
  end
end
)")

TEST(Label, ItsAcceleratorFocusesTheFocusControlWhileThereIsOne)
{
    std::unique_ptr<TLabelForm> form(NewForm<TLabelForm>(nullptr));
    form->Show();
    // Waits for the window to be active and not just exposed, because shortcuts and
    // QApplication::focusWidget depend on the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form.get())));
    form->FirstEdit->SetFocus();
    // The key goes to the control that has the focus, as a person's would, and the "&" before the
    // N in the caption makes Alt+N the label's accelerator.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(form->NameEdit->Focused());

    // Without ShowAccelChar the "&" is text and Alt+N does nothing.
    form->NameLabel->SetShowAccelChar(false);
    form->FirstEdit->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(form->FirstEdit->Focused());
    form->NameLabel->SetShowAccelChar(true);

    // The label has to forget a control that is destroyed. If it kept the pointer, the next Alt+N
    // would act on freed memory.
    delete form->NameEdit;
    EXPECT_EQ(form->NameLabel->FocusControl(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(form->FirstEdit->Focused());
}

// A form file's size fits the font the file was made with; once read, an auto-sized label
// fits its caption in the font it has here, its aligned edge staying where the file put it.
TEST(Label, FitsItsCaptionOnceReadKeepingTheAlignedEdge)
{
    struct TCase {
        const char* settings;
        // Plain function pointers suffice because the lambdas below capture nothing.
        TRect (*expected)(QSize needed); // from the caption's size in the label's font
    };
    // The file's box runs from 224 to 259. Left alignment keeps 224, right alignment keeps 259,
    // and centring spreads the extra width to both sides: a caption 55 wide gives (35 - 55) / 2 =
    // -10 and so 214 to 269. Without AutoSize the file's box stays.
    const TCase cases[] = {
        {"", [](QSize n) { return Rect(224, 16, 224 + n.width(), 16 + n.height()); }},
        {"    Alignment = taRightJustify\n", [](QSize n) { return Rect(259 - n.width(), 16, 259, 16 + n.height()); }},
        {"    Alignment = taCenter\n",
         [](QSize n) { return Rect(224 + (35 - n.width()) / 2, 16, 224 + (35 - n.width()) / 2 + n.width(), 16 + n.height()); }},
        {"    AutoSize = False\n", [](QSize) { return Rect(224, 16, 259, 29); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.settings);
        // The settings are inserted as further properties of the label. The form sets a larger
        // font, which the label inherits, so the caption outgrows the 35 pixels in the file.
        const std::string text = "object LabelHost: TForm\n"
                                 "  Font.Height = -16\n"
                                 "  object SizedLabel: TLabel\n"
                                 "    Left = 224\n"
                                 "    Top = 16\n"
                                 "    Width = 35\n"
                                 "    Height = 13\n"
                                 "    Caption = 'Spy me'\n" +
                                 std::string(c.settings) +
                                 "  end\n"
                                 "end\n";
        std::unique_ptr<TForm> form(static_cast<TForm*>(ReadComponent(text)));
        auto* label = static_cast<TLabel*>(form->FindComponent("SizedLabel"));
        QFontMetrics metrics(WidgetOf(label)->font());
        // TextShowMnemonic measures the caption as a label shows it, with "&" taken as a marker.
        const QSize needed(metrics.size(Qt::TextShowMnemonic, "Spy me").width(), metrics.height());
        // If the caption fitted in 35 pixels, the cases would no longer show growth away from the
        // aligned edge.
        ASSERT_GT(needed.width(), 35) << "the file's width must be too small for this font";
        EXPECT_EQ(label->BoundsRect(), c.expected(needed));
        // The widget has to follow the automatic size as well, and not just the control's own
        // numbers.
        EXPECT_EQ(WidgetOf(label)->geometry(), QRect(label->Left(), label->Top(), label->Width(), label->Height()));
    }
}

TEST(Label, FitsLaterCaptionsKeepingTheAlignedEdge)
{
    std::unique_ptr<TLabelForm> form(NewForm<TLabelForm>(nullptr));
    TLabel* label = form->NameLabel;
    QFontMetrics metrics(WidgetOf(label)->font());
    label->SetCaption("A longer &caption");
    // The "&" takes no width, as it is drawn as an underline below the next letter.
    EXPECT_EQ(label->Width(), metrics.size(Qt::TextShowMnemonic, "A longer &caption").width());
    EXPECT_EQ(label->Height(), metrics.height());
    EXPECT_EQ(label->Left(), 224);

    // Right-justified, the right edge stays.
    label->SetAlignment(taRightJustify);
    // Taken after the alignment is changed and before the caption is, so it is the edge the new
    // caption must keep.
    int32_t right = label->Left() + label->Width();
    label->SetCaption("Short");
    EXPECT_EQ(label->Left() + label->Width(), right);
    // Measured without the mnemonic flag, so the caption is given here without its "&" to get the
    // same visible text.
    EXPECT_LT(label->Width(), metrics.size(0, "A longer caption").width());

    // Word wrap keeps the width and grows the height to the lines needed.
    label->SetAlignment(taLeftJustify);
    label->SetWidth(60);
    label->SetWordWrap(true);
    label->SetCaption("one two three four five six seven");
    EXPECT_EQ(label->Width(), 60);
    // The exact number of lines depends on the font, so a lower bound is checked: seven words in
    // 60 pixels need at least three lines.
    EXPECT_GE(label->Height(), 3 * metrics.height());

    // Without AutoSize the bounds stay as set.
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 20, 20);
    label->SetCaption("A caption much wider than twenty pixels");
    EXPECT_EQ(label->BoundsRect(), Rect(10, 10, 30, 30));
}

TEST(Label, AClickReachesOnClickAndTransparentShowsTheParent)
{
    std::unique_ptr<TLabelForm> form(NewForm<TLabelForm>(nullptr));
    TLabel* label = form->NameLabel;
    // Automatic sizing is turned off first; otherwise the empty caption would resize the label.
    // With no caption there is no ink to disturb the colours read below.
    label->SetAutoSize(false);
    label->SetCaption("");
    label->SetBounds(10, 10, 40, 20);
    form->SetColor(clWhite);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
    QTest::mouseClick(WidgetOf(label), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(form->Clicks, 1);

    // No colour has been set on the label yet, so it reports the form's. Setting clRed below ends
    // that.
    EXPECT_EQ(label->Color(), clWhite) << "the label follows its parent's colour";
    label->SetColor(clRed);
    // The label covers 10 to 50 across and 10 to 30 down, so the point 30, 20 is its centre.
    EXPECT_EQ(WidgetOf(form.get())->grab().toImage().pixelColor(30, 20), QColor(Qt::red));
    label->SetTransparent(true);
    EXPECT_EQ(WidgetOf(form.get())->grab().toImage().pixelColor(30, 20), QColor(Qt::white));
}

// The label's colour covers what its parent paints beneath it (a panel's caption here); a
// transparent label shows it.
TEST(Label, ItsColourHidesWhatTheParentPaintsUnlessTransparent)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 200, 100);
    // Without a bevel the panel paints just its white ground and its caption, so any other colour
    // found under the label comes from the caption.
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clWhite);
    // A large font and a wide caption make sure that some ink falls within the label's bounds.
    panel->Font()->SetSize(20);
    panel->SetCaption("MMMMMMMM");
    auto label = new TLabel(&form);
    // The form is the owner but the panel is the parent, so the label's bounds count from the
    // panel and the panel's painting lies beneath it.
    label->SetParent(panel);
    label->SetAutoSize(false);
    label->SetCaption("");
    label->SetBounds(40, 30, 120, 40);
    label->SetColor(clRed);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(&form)));
    // The colours met inside the label's bounds.
    auto colours = [&] {
        QImage image = WidgetOf(&form)->grab().toImage();
        std::set<QRgb> met;
        // The loops cover exactly the label's 120 by 40 pixels from 40, 30. The panel sits at the
        // form's origin, so no offset is needed.
        for (int y = 30; y < 70; ++y)
            for (int x = 40; x < 160; ++x)
                met.insert(image.pixelColor(x, y).rgb());
        return met;
    };
    // A set with red as its one member means that no pixel of the panel's caption or ground shows
    // through.
    EXPECT_EQ(colours(), std::set<QRgb>{QColor(Qt::red).rgb()});
    label->SetTransparent(true);
    std::set<QRgb> shown = colours();
    EXPECT_FALSE(shown.contains(QColor(Qt::red).rgb()));
    EXPECT_TRUE(shown.contains(QColor(Qt::white).rgb()));
    // White alone would mean that the ground shows but the caption does not; a second colour has
    // to be the caption's.
    EXPECT_GT(shown.size(), 1u) << "the caption's ink shows through";
}

} // namespace memolabeltest
