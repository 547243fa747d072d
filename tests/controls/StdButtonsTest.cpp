// Glyph buttons on real widgets: kinds, Esc and Return in a modal dialog, glyphs drawn enabled
// and disabled, glyph and memo lines through the form writer and reader.
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/controls/standard/Buttons.h"
#include "platform/controls/Forms.h"
#include "platform/controls/standard/Memo.h"
#include "platform/graphics/qt/QtPicture.h"
#include "platform/typinfo/Publish.h"
#include "support/ControlsTestSupport.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>

using namespace oi;
using oi::test::WidgetOf;

// Named: compiled in batches, a test deriving from a fixture of an unnamed namespace warns.
namespace stdbuttonstest {

using TLines = std::vector<std::string>;

// The string editor's layout: a memo over a bar with an OK and a Cancel button.
class TLinesDialog : public TForm {
    OI_DECLARE_CLASS(TLinesDialog, TForm)
public:
    using TForm::TForm;
    // These pointers are null until form text is loaded; the reader then fills them with the
    // components of the same names. The dialog owns the components, so nothing here is deleted
    // through the fields.
    TPanel* Panel1 = nullptr;
    TMemo* Editor = nullptr;
    TPanel* Panel2 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
};

OI_PUBLISH(TLinesDialog, cls)
{
    // The strings must match the object names in the form text below, since the reader connects
    // component and field by name.
    cls.Field("Panel1", &TLinesDialog::Panel1)
       .Field("Editor", &TLinesDialog::Editor)
       .Field("Panel2", &TLinesDialog::Panel2)
       .Field("BitBtn1", &TLinesDialog::BitBtn1)
       .Field("BitBtn2", &TLinesDialog::BitBtn2);
}

// NewForm builds the dialog from this text. The numbers fit together: 248 for Panel1 and 32 for
// Panel2 make the height of 280, and the memo's inset of 6 on both sides leaves 494 - 12 = 482.
// BitBtn1 has a caption and a result but no Kind, so it is not a default button, while BitBtn2
// takes its caption, result and cancel role from bkCancel.
OI_FORM_FILE(TLinesDialog, R"(object LinesDialog: TLinesDialog
  Left = 696
  Top = 206
  Width = 494
  Height = 280
  BorderStyle = bsDialog
  Caption = 'String Editor'
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 494
    Height = 248
    Align = alClient
    BorderWidth = 5
    Caption = 'Panel1'
    TabOrder = 0
    object Editor: TMemo
      Left = 6
      Top = 6
      Width = 482
      Height = 236
      Align = alClient
      TabOrder = 0
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 248
    Width = 494
    Height = 32
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 1
    object BitBtn1: TBitBtn
      Left = 313
      Top = 4
      Width = 86
      Height = 25
      Caption = 'OK'
      ModalResult = 1
      TabOrder = 0
      NumGlyphs = 2
    end
    object BitBtn2: TBitBtn
      Left = 402
      Top = 4
      Width = 86
      Height = 25
      Kind = bkCancel
      TabOrder = 1
    end
  end
end
)")

QPlainTextEdit* EditorOf(TMemo* memo) { return static_cast<QPlainTextEdit*>(WidgetOf(memo)); }

// A glyph without alpha: an olive background (shown through) around a square of `color`.
QImage SquareGlyph(const std::vector<QColor>& colors)
{
    // One cell of 12 by 12 pixels for each colour, side by side. The square covers pixels 2 to 9
    // both ways, so it has 64 pixels; with two colours the second square starts at x = 12 + 2 =
    // 14.
    QImage image(12 * static_cast<int>(colors.size()), 12, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 0));
    for (size_t i = 0; i < colors.size(); ++i)
        for (int y = 2; y < 10; ++y)
            for (int x = 2; x < 10; ++x)
                image.setPixelColor(12 * static_cast<int>(i) + x, y, colors[i]);
    return image;
}

// Returns the smallest rectangle around the pixels of exactly this colour, or an empty one if
// there are none. It says nothing about gaps inside; Count serves for that.
QRect AreaOf(const QImage& image, const QColor& color)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color.rgba())
                area |= QRect(x, y, 1, 1);
    return area;
}

// Exact matches only: a blended or scaled edge pixel is not counted, so a count of 64 also shows
// that a glyph was drawn at its own size.
int Count(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == color.rgba();
    return count;
}

// Gives each test a fresh button of 100 by 60 pixels on an exposed form. Form owns Button, so the
// raw pointer stays valid for as long as the form lives.
struct TButtonFixture : ::testing::Test {
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 200, 100);
        Button = new TBitBtn(Form.get());
        Button->SetParent(Form.get());
        Button->SetBounds(10, 10, 100, 60);
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form.get())));
    }
    // The picture holds the button alone, so coordinates in it count from the button's corner and
    // not from the form's.
    QImage Grab() { return WidgetOf(Button)->grab().toImage(); }

    std::unique_ptr<TForm> Form;
    TBitBtn* Button = nullptr;
};

TEST(BitBtn, AKindBringsItsCaptionResultRoleAndGlyph)
{
    struct TCase {
        TBitBtnKind kind;
        const char* caption;
        TModalResult result;
        bool isDefault, isCancel;
    };
    // OK and Yes are default buttons, Cancel and No are cancel buttons, and the rest are neither.
    // Help and Close give no modal result.
    const TCase cases[] = {
        {bkOK, "OK", mrOk, true, false},          {bkCancel, "Cancel", mrCancel, false, true},
        {bkYes, "&Yes", mrYes, true, false},      {bkNo, "&No", mrNo, false, true},
        {bkHelp, "&Help", mrNone, false, false},  {bkClose, "&Close", mrNone, false, false},
        {bkAbort, "Abort", mrAbort, false, false}, {bkRetry, "&Retry", mrRetry, false, false},
        {bkIgnore, "&Ignore", mrIgnore, false, false}, {bkAll, "&All", mrAll, false, false},
    };
    TForm form(nullptr);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.caption);
        // Destroyed at the end of the round, before the form that owns it, so the next kind starts
        // from an untouched button.
        TBitBtn button(&form);
        button.SetKind(c.kind);
        EXPECT_EQ(button.Caption(), c.caption);
        EXPECT_EQ(button.ModalResult(), c.result);
        EXPECT_EQ(button.Default(), c.isDefault);
        EXPECT_EQ(button.Cancel(), c.isCancel);
        EXPECT_EQ(button.NumGlyphs(), 2);
        // Two images of 18 by 18 side by side, one enabled and one disabled, which agrees with
        // NumGlyphs of 2.
        EXPECT_EQ(button.Glyph()->Width(), 36);
        EXPECT_EQ(button.Glyph()->Height(), 18);
        // Going back to bkCustom keeps what the kind set.
        button.SetKind(bkCustom);
        EXPECT_EQ(button.Caption(), c.caption);
        EXPECT_EQ(button.ModalResult(), c.result);
    }
}

TEST(BitBtn, TheKindsGlyphsDiffer)
{
    TForm form(nullptr);
    std::vector<QImage> seen;
    for (TBitBtnKind kind : {bkOK, bkCancel, bkYes, bkNo, bkHelp, bkClose, bkAbort, bkRetry, bkIgnore, bkAll}) {
        TBitBtn button(&form);
        button.SetKind(kind);
        // The image is copied out because the button and its glyph are gone after this round.
        seen.push_back(button.Glyph()->Private()->Image);
    }
    // OK and Yes share the check mark; every other kind has a glyph of its own.
    EXPECT_EQ(seen[0], seen[2]);
    // Compares each pair once. Index 0 is bkOK and index 2 is bkYes, so the pair (0, 2) is the one
    // left out; ten kinds give 45 pairs, of which 44 must differ.
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j)
            if (!(i == 0 && j == 2)) {
                EXPECT_NE(seen[i], seen[j]) << i << " " << j;
            }
}

TEST(BitBtn, EscAndReturnPressTheDialogsButtons)
{
    // The flags set up the dialog before the key is sent; result, text and lines are what must be
    // found after it has closed.
    struct TCase {
        const char* name;
        bool okIsDefaultKind, memoWantsReturns;
        bool focusCancel;
        Qt::Key key;
        TModalResult result;
        const char* text;
        TLines lines;
    };
    const TCase cases[] = {
        {"Esc in the memo presses Cancel", false, true, false, Qt::Key_Escape, mrCancel, "typed", {"typed"}},
        {"Return in the memo starts a line", false, true, false, Qt::Key_Return, mrAbort, "typed\n", {"typed", ""}},
        {"Return a memo leaves presses the default OK", true, false, false, Qt::Key_Return, mrOk, "typed", {"typed"}},
        {"Return on the focused Cancel button presses it", true, false, true, Qt::Key_Return, mrCancel, "typed",
         {"typed"}},
    };
    // An earlier test may have ended the application's run, which ends modal loops at once;
    // a run without a main form only clears that.
    ASSERT_EQ(Application->MainForm(), nullptr);
    // The check above guards this call: with a main form it would run the application instead of
    // returning.
    Application->Run();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so the memo starts empty and no modal result is left over.
        std::unique_ptr<TLinesDialog> dialog(NewForm<TLinesDialog>(nullptr));
        if (c.okIsDefaultKind)
            dialog->BitBtn1->SetKind(bkOK);
        // With WantReturns off the memo passes Return on to the dialog, where it can reach the
        // default button.
        dialog->Editor->SetWantReturns(c.memoWantsReturns);
        bool ran = false;
        // ShowModal does not return until the dialog ends, so the input is queued first and runs
        // inside the modal loop. The captured locals stay valid because that loop finishes before
        // they leave scope.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(dialog.get())));
            // A QPlainTextEdit is a scroll area and takes mouse events on its viewport, so the
            // click goes there; it also gives the memo the focus the typing relies on.
            QWidget* editor = EditorOf(dialog->Editor)->viewport();
            QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(20, 10));
            QTest::keyClicks(QApplication::focusWidget(), "typed");
            if (c.focusCancel)
                dialog->BitBtn2->SetFocus();
            // The focus widget is asked for again, since the line before may have moved the focus
            // from the memo to the Cancel button.
            QTest::keyClick(QApplication::focusWidget(), c.key);
            ran = true;
            // A key that ends nothing: a result no button gives ends the dialog.
            if (dialog->ModalResult() == mrNone)
                dialog->SetModalResult(mrAbort);
        });
        EXPECT_EQ(dialog->ShowModal(), c.result);
        EXPECT_TRUE(ran);
        EXPECT_EQ(dialog->Editor->Text(), c.text);
        // A line break at the end starts one more, empty line, so "typed\n" reads as two lines.
        EXPECT_EQ(dialog->Editor->Lines()->ToVector(), c.lines);
    }
}

TEST(BitBtn, TheDialogLoadsAtItsDesignedGeometry)
{
    std::unique_ptr<TLinesDialog> dialog(NewForm<TLinesDialog>(nullptr));
    // Rect takes left, top, right and bottom, where QRect on the next line takes a width and a
    // height: 6 + 482 = 488 and 6 + 236 = 242.
    EXPECT_EQ(dialog->Editor->BoundsRect(), Rect(6, 6, 488, 242));
    EXPECT_EQ(WidgetOf(dialog->Editor)->geometry(), QRect(6, 6, 482, 236));
    EXPECT_EQ(WidgetOf(dialog->Panel2)->geometry(), QRect(0, 248, 494, 32));
    // The buttons are placed relative to Panel2, so the numbers from the form text appear
    // unchanged.
    EXPECT_EQ(WidgetOf(dialog->BitBtn1)->geometry(), QRect(313, 4, 86, 25));
    EXPECT_EQ(WidgetOf(dialog->BitBtn2)->geometry(), QRect(402, 4, 86, 25));
    EXPECT_EQ(dialog->BitBtn1->ModalResult(), mrOk);
    // The result of 1 in the form text makes the button answer mrOk, but the default role comes
    // with a kind, and this button has none.
    EXPECT_FALSE(dialog->BitBtn1->Default());
    EXPECT_EQ(dialog->BitBtn2->Caption(), "Cancel");
    EXPECT_TRUE(dialog->BitBtn2->Cancel());
    EXPECT_TRUE(dialog->Editor->WordWrap());
    EXPECT_EQ(dialog->Editor->ScrollBars(), ssNone);

    dialog->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(dialog.get())));
    dialog->Editor->Lines()->Add("Spy me");
    dialog->BitBtn1->SetKind(bkOK);
    QImage image = WidgetOf(dialog.get())->grab().toImage();
    // Grabbing the widget leaves out the window frame, so the picture has exactly the designed
    // size.
    EXPECT_EQ(image.size(), QSize(494, 280));
    image.save("/tmp/std-lines-dialog.png");
    // The variable names a directory for a further copy of the picture; when it is unset, getenv
    // gives null and this step is skipped.
    if (const char* dir = std::getenv("INSPECTOR_PICTURES"))
        image.save(QString(dir) + "/lines-dialog.png");
}

TEST(BitBtn, CloseKindClosesTheForm)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto button = new TBitBtn(&form);
    button->SetParent(&form);
    // bkClose has no modal result, and the form is not shown modally, so the button has to close
    // the form itself.
    button->SetKind(bkClose);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(&form)));
    QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
    // Closing must hide the form and not free it, since it lives on the stack and is still read
    // here.
    EXPECT_FALSE(form.Visible());
}

TEST_F(TButtonFixture, ADisabledButtonDrawsItsDisabledImage)
{
    const QColor red(Qt::red), blue(Qt::blue), olive(128, 128, 0);
    // Red is the left image, for the enabled button, and blue the right one, for the disabled
    // button. With two images the 24 by 12 strip is cut in halves.
    SetGraphicImage(*Button->Glyph(), SquareGlyph({red, blue}));
    Button->SetNumGlyphs(TNumGlyphs(2));
    QImage enabled = Grab();
    // 8 by 8 pixels: the square arrives whole and unscaled.
    EXPECT_EQ(Count(enabled, red), 64);
    EXPECT_EQ(Count(enabled, blue), 0);
    EXPECT_EQ(Count(enabled, olive), 0) << "the bottom-left colour shows through";

    Button->SetEnabled(false);
    QImage disabled = Grab();
    EXPECT_EQ(Count(disabled, red), 0);
    EXPECT_EQ(Count(disabled, blue), 64);
    // Each square sits 2 pixels inside its own half, so equal areas mean that the right half was
    // drawn where the left one had been.
    EXPECT_EQ(AreaOf(disabled, blue), AreaOf(enabled, red)) << "drawn in the same place";

    // One image: the disabled look is derived, the square embossed in the shadow colour.
    Button->SetNumGlyphs(TNumGlyphs(1));
    SetGraphicImage(*Button->Glyph(), SquareGlyph({red}));
    QImage derived = Grab();
    EXPECT_EQ(Count(derived, red), 0);
    // Other parts of the button may use the shadow colour too, so its area can be larger than the
    // square. The intersection asks just that it spans the place where the red square stood.
    EXPECT_EQ(AreaOf(derived, ToQColor(clBtnShadow)).intersected(AreaOf(enabled, red)), AreaOf(enabled, red));

    // The stock glyphs have their disabled image too.
    Button->SetKind(bkOK);
    // The button is still disabled from the steps above and has to be enabled before the stock
    // glyph's normal look is taken.
    Button->SetEnabled(true);
    QImage stockEnabled = Grab();
    Button->SetEnabled(false);
    // How many pixels the stock glyph has in this green is left open; it must show some when
    // enabled and none when disabled.
    EXPECT_GT(Count(stockEnabled, QColor(0, 128, 0)), 0);
    EXPECT_EQ(Count(Grab(), QColor(0, 128, 0)), 0);
}

TEST_F(TButtonFixture, LayoutMarginAndSpacingPlaceTheGlyph)
{
    struct TCase {
        const char* name;
        TButtonLayout layout;
        int32_t margin, spacing;
        // Centre of the glyph's square relative to the button's centre: -1 before, 1 after, 0 at.
        int across, down;
        // Expected left edge of the square, checked only when it is not negative. The square
        // begins 2 pixels inside the glyph, so a left margin of 5 gives 7, and on the right 100 -
        // 5 - 12 + 2 gives 85.
        int left;
    };
    const TCase cases[] = {
        {"left", blGlyphLeft, -1, 4, -1, 0, -1},
        {"right", blGlyphRight, -1, 4, 1, 0, -1},
        {"top", blGlyphTop, -1, 4, 0, -1, -1},
        {"bottom", blGlyphBottom, -1, 4, 0, 1, -1},
        {"left with a margin", blGlyphLeft, 5, 4, -1, 0, 5 + 2},
        {"right with a margin", blGlyphRight, 5, 4, 1, 0, 100 - 5 - 12 + 2},
        {"left, caption centred in the rest", blGlyphLeft, 5, -1, -1, 0, 5 + 2},
    };
    SetGraphicImage(*Button->Glyph(), SquareGlyph({Qt::red}));
    Button->SetCaption("Go");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same button serves for all cases, so layout, margin and spacing are set in every
        // round and nothing carries over.
        Button->SetLayout(c.layout);
        Button->SetMargin(c.margin);
        Button->SetSpacing(c.spacing);
        QRect square = AreaOf(Grab(), Qt::red);
        // A clipped or scaled glyph would shift the centre, so the size is settled before the
        // position is judged.
        ASSERT_EQ(square.size(), QSize(8, 8));
        // (49, 29) is what QRect::center gives for 100 by 60, as it rounds down. A square from x =
        // 7 to 14 has its centre at 10, so its offset is -39 and its side -1.
        QPoint offset = square.center() - QPoint(49, 29);
        // Up to 2 pixels off either way still counts as centred, which absorbs the rounding of
        // halves.
        auto side = [](int d) { return d < -2 ? -1 : d > 2 ? 1 : 0; };
        EXPECT_EQ(side(offset.x()), c.across);
        EXPECT_EQ(side(offset.y()), c.down);
        if (c.left >= 0) {
            EXPECT_EQ(square.left(), c.left);
        }
    }
}

TEST(BitBtn, GlyphKindAndMemoLinesRoundTripThroughTheFormWriter)
{
    std::unique_ptr<TLinesDialog> dialog(NewForm<TLinesDialog>(nullptr));
    SetGraphicImage(*dialog->BitBtn1->Glyph(), SquareGlyph({Qt::red, Qt::blue}));
    dialog->BitBtn1->SetLayout(blGlyphTop);
    dialog->BitBtn1->SetMargin(3);
    // Departs from the caption that bkCancel brings, so it has to be written and has to win over
    // the kind when read back.
    dialog->BitBtn2->SetCaption("Stop");
    dialog->Editor->Lines()->Add("one");
    // An empty line between two others and an apostrophe in the next one are the cases where list
    // order and string quoting could go wrong.
    dialog->Editor->Lines()->Add("");
    dialog->Editor->Lines()->Add("it's");
    dialog->Editor->SetWordWrap(false);
    auto yes = new TBitBtn(dialog.get());
    yes->SetName("YesButton");
    yes->SetParent(dialog->Panel2);
    yes->SetKind(bkYes);
    // bkYes makes a default button; turning that off afterwards gives a value that the kind alone
    // would not restore.
    yes->SetDefault(false);

    std::string text = WriteComponent(dialog.get());
    ASSERT_NE(text.find("Glyph.Data = {"), std::string::npos) << text;
    // The first and the last occurrence are the same, so one glyph is written: the one set on
    // BitBtn1. BitBtn2 and YesButton carry stock glyphs that their kinds bring back.
    EXPECT_EQ(text.find("Glyph.Data = {"), text.rfind("Glyph.Data = {")) << "stock glyphs are not written\n" << text;
    EXPECT_NE(text.find("Caption = 'Stop'"), std::string::npos) << text;
    EXPECT_NE(text.find("Kind = bkYes"), std::string::npos) << text;
    EXPECT_NE(text.find("Default = False"), std::string::npos) << text;
    // This caption follows from bkYes, so writing the kind is enough.
    EXPECT_EQ(text.find("Caption = '&Yes'"), std::string::npos) << text;

    // Created with new instead of NewForm, so the components come from the written text.
    std::unique_ptr<TLinesDialog> copy(new TLinesDialog(nullptr));
    LoadForm(copy.get(), text);
    // Images of different pixel formats would not compare reliably, so the one read back is
    // brought to the format SquareGlyph uses.
    EXPECT_EQ(copy->BitBtn1->Glyph()->Private()->Image.convertToFormat(QImage::Format_RGB32),
              SquareGlyph({Qt::red, Qt::blue}));
    EXPECT_EQ(copy->BitBtn1->NumGlyphs(), 2);
    EXPECT_EQ(copy->BitBtn1->Layout(), blGlyphTop);
    EXPECT_EQ(copy->BitBtn1->Margin(), 3);
    EXPECT_EQ(copy->BitBtn2->Kind(), bkCancel);
    EXPECT_EQ(copy->BitBtn2->Caption(), "Stop");
    EXPECT_TRUE(copy->BitBtn2->Cancel());
    EXPECT_EQ(copy->BitBtn2->Glyph()->Private()->Image, dialog->BitBtn2->Glyph()->Private()->Image);
    // The dialog class has no published field for this button, so it is looked up by name.
    auto yesCopy = static_cast<TBitBtn*>(copy->FindComponent("YesButton"));
    ASSERT_NE(yesCopy, nullptr);
    EXPECT_EQ(yesCopy->Caption(), "&Yes");
    // Default = False has to hold although the kind, which would set it, is read from the same
    // text.
    EXPECT_FALSE(yesCopy->Default());
    EXPECT_EQ(yesCopy->ModalResult(), mrYes);
    EXPECT_EQ(copy->Editor->Lines()->ToVector(), (TLines{"one", "", "it's"}));
    // Checks the Qt editor as well as the line list, so the text read has to have reached the
    // widget.
    EXPECT_EQ(EditorOf(copy->Editor)->toPlainText(), QString("one\n\nit's"));
    EXPECT_FALSE(copy->Editor->WordWrap());
    // Writing the copy must give the same text again, which also covers properties not checked one
    // by one above.
    EXPECT_EQ(WriteComponent(copy.get()), text);
}

} // namespace stdbuttonstest
