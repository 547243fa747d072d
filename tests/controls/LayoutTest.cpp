// Alignment laid out by the platform, a form file written back and read again, and a picture
// of the window for a person to look at.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/typinfo/Publish.h"
#include "platform/controls/extras/ComCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/standard/StdCtrls.h"
#include "support/ControlsTestSupport.h"

#include <QtTest/QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

using namespace oi;
using oi::test::WidgetOf;

namespace {

// The Top values give the stacking order and not the final places. Among the alBottom panels
// StatusBar1 has the largest Top (420), so it ends nearest the edge, with GroupBox1 (310) and then
// Splitter1 (300) above it. The aligned panels name no Width because the layout supplies it.
// Renaming an object here breaks the tests that look it up by name.
const char* const LayoutForm = R"(object LayoutForm: TForm
  Left = 124
  Top = 109
  Width = 298
  Height = 463
  Caption = 'Layout'
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  object Panel1: TPanel
    Top = 0
    Height = 27
    Align = alTop
    BevelOuter = bvNone
    Caption = 'top'
  end
  object Panel2: TPanel
    Top = 27
    Height = 300
    Align = alClient
    BevelOuter = bvNone
    Color = clWhite
    object Edit1: TEdit
      Left = 4
      Top = 4
      Width = 100
      Height = 21
      Text = 'inside'
      Font.Color = clBlue
      Font.Height = -9
    end
  end
  object Splitter1: TPanel
    Top = 300
    Height = 3
    Align = alBottom
    Cursor = crVSplit
  end
  object GroupBox1: TPanel
    Top = 310
    Height = 103
    Align = alBottom
    Caption = 'preview'
  end
  object StatusBar1: TPanel
    Top = 420
    Height = 19
    Align = alBottom
    BevelOuter = bvLowered
    Caption = 'status'
  end
end
)";

// Looks the control up by name under the root and gives its bounds in its parent's coordinates.
// The cast is unchecked, so the name has to belong to a control in the form text.
TRect BoundsOf(TComponent* root, const char* name)
{
    return static_cast<TControl*>(root->FindComponent(name))->BoundsRect();
}

// Takes the client size and derives the bounds from the fixed heights, working up from the bottom
// edge. For 298 by 463 the status panel covers 444 to 463, the group box 341 to 444, the splitter
// 338 to 341, and Panel2 takes what is left, 27 to 338.
void ExpectLayout(TForm* form, int32_t width, int32_t height)
{
    EXPECT_EQ(BoundsOf(form, "Panel1"), Rect(0, 0, width, 27));
    EXPECT_EQ(BoundsOf(form, "StatusBar1"), Rect(0, height - 19, width, height));
    EXPECT_EQ(BoundsOf(form, "GroupBox1"), Rect(0, height - 19 - 103, width, height - 19));
    EXPECT_EQ(BoundsOf(form, "Splitter1"), Rect(0, height - 19 - 103 - 3, width, height - 19 - 103));
    EXPECT_EQ(BoundsOf(form, "Panel2"), Rect(0, 27, width, height - 19 - 103 - 3));
    // The Qt widget has to agree with the control's own bounds. QRect takes a width and a height
    // where Rect takes right and bottom, hence the subtraction: 463 - 27 - 19 - 103 - 3 = 311.
    EXPECT_EQ(WidgetOf(static_cast<TControl*>(form->FindComponent("Panel2")))->geometry(),
              QRect(0, 27, width, height - 27 - 19 - 103 - 3));
}

} // namespace

namespace {

// Records, at each OnResize, the widths its handler would size things by.
class TSizedForm : public TForm {
    OI_DECLARE_CLASS(TSizedForm, TForm)
public:
    using TForm::TForm;
    // Filled when the form text is read, through the field published under the same name; null
    // until then.
    THeaderControl* Header = nullptr;
    // Three widths taken at the same moment, so that the test can tell whether the header already
    // had its page's width when the handler ran.
    struct TSeen {
        int32_t FormWidth, HeaderWidth, PageWidth;
    };
    std::vector<TSeen> Seen;
    // Sheet1 is not a published field, so it is looked up by name. A resize that comes before both
    // controls exist is not recorded.
    void FormResize(TObject*)
    {
        auto page = static_cast<TControl*>(FindComponent("Sheet1"));
        if (Header && page)
            Seen.push_back({Width(), Header->Width(), page->ClientWidth()});
    }
};

// The strings are what the form text refers to: "Header" is the name of an object there and
// "FormResize" the value of OnResize. They have to stay in step with the text.
OI_PUBLISH(TSizedForm, cls)
{
    cls.Field("Header", &TSizedForm::Header).Method("FormResize", &TSizedForm::FormResize);
}

// The header lies two levels below the form, inside a page of the page control, so its width is
// right only after the form, the page control and the page have been laid out in turn. ActivePage
// names a sheet that appears further down in the text.
const char* const SizedFormText = R"(object SizedForm: TSizedForm
  Width = 298
  Height = 300
  OnResize = FormResize
  object Top1: TPanel
    Height = 27
    Align = alTop
  end
  object Pages: TPageControl
    Align = alClient
    ActivePage = Sheet1
    object Sheet1: TTabSheet
      Caption = 'One'
      object Header: THeaderControl
        Height = 19
        Align = alTop
      end
    end
    object Sheet2: TTabSheet
      Caption = 'Two'
    end
  end
end
)";

} // namespace

// A handler sizing things by its children's widths needs them laid out first: a form shown
// for the first time raises OnResize for the size it shows at, after its children (the pages
// of a page control included) are laid out for it; reading the form file raises none.
TEST(Layout, AFormsFirstShowRaisesOnResizeWithItsChildrenLaidOut)
{
    RegisterClass(TSizedForm::StaticClass());
    struct TCase {
        const char* name;
        int32_t width; // set before showing; 0 keeps the form file's
    };
    // The first case is shown 298 wide as the text says, the second 420 wide, so the size at
    // showing differs from the one read.
    for (const TCase& c : {TCase{"at the form file's size", 0}, TCase{"resized before showing", 420}}) {
        SCOPED_TRACE(c.name);
        auto form = std::make_unique<TSizedForm>(nullptr);
        // Reads the text into a form that already exists. Seen must still be empty afterwards,
        // although reading sets Width and Height.
        LoadForm(form.get(), SizedFormText);
        EXPECT_TRUE(form->Seen.empty());
        if (c.width)
            form->SetBounds(0, 0, c.width, 300);
        // SetBounds may have added entries of its own; dropping them leaves what Show raises.
        form->Seen.clear();
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
        ASSERT_FALSE(form->Seen.empty()) << "no OnResize for the first show";
        // Showing may raise OnResize more than once on the way to the final size, so the last
        // entry is the one compared.
        const TSizedForm::TSeen last = form->Seen.back();
        EXPECT_EQ(last.FormWidth, form->Width());
        EXPECT_EQ(last.HeaderWidth, last.PageWidth);
        EXPECT_EQ(last.HeaderWidth, form->Header->Width());
        // Equal header and page widths would also hold if both still had some small default. This
        // ties them to the form: a page wider than 288 for a form of 298, the difference being
        // left for the page control's frame.
        EXPECT_GT(last.PageWidth, form->Width() - 10);

        // Shown again after hiding: the size is the same, so no further OnResize.
        form->Seen.clear();
        form->Hide();
        form->Show();
        EXPECT_TRUE(form->Seen.empty());
    }
}

TEST(Layout, AlignedControlsStackFromTheEdgesAndFollowEveryResize)
{
    std::unique_ptr<TForm> form(static_cast<TForm*>(ReadComponent(LayoutForm)));
    ExpectLayout(form.get(), 298, 463);
    // The form has not been shown yet, so this checks that setting bounds lays the children out
    // without a visible window.
    form->SetBounds(0, 0, 400, 500);
    ExpectLayout(form.get(), 400, 500);

    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
    // The resize is made on the Qt widget here, as when a person drags the window's edge, so the
    // new size has to travel from the widget to the control. The events are processed before the
    // bounds are compared.
    WidgetOf(form.get())->resize(350, 420);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Width(), 350);
    ExpectLayout(form.get(), 350, 420);

    auto group = static_cast<TControl*>(form->FindComponent("GroupBox1"));
    // A hidden control gives up its space. The splitter drops onto the status panel, at 398 to 401
    // in a height of 420, and Panel2 grows down to 398.
    group->Hide();
    EXPECT_EQ(BoundsOf(form.get(), "Splitter1"), Rect(0, 420 - 19 - 3, 350, 420 - 19));
    EXPECT_EQ(BoundsOf(form.get(), "Panel2"), Rect(0, 27, 350, 420 - 19 - 3));
}

TEST(Layout, AFormFileIsWrittenBackAndReadAgainWithTheSameResult)
{
    std::unique_ptr<TForm> form(static_cast<TForm*>(ReadComponent(LayoutForm)));
    auto edit = static_cast<TEdit*>(form->FindComponent("Edit1"));
    EXPECT_EQ(edit->Font()->Color(), clBlue);
    // Edit1 has a font of its own, and its negative height of -9 becomes a pixel size of 9 on the
    // widget.
    EXPECT_EQ(edit->Font()->Height(), -9);
    EXPECT_EQ(WidgetOf(edit)->font().pixelSize(), 9);
    EXPECT_EQ(edit->Text(), "inside");
    auto panel1 = static_cast<TControl*>(form->FindComponent("Panel1"));
    // Panel1 sets no font in the text, so it keeps its parent's, and the form's height of -11
    // arrives as 11 pixels.
    EXPECT_TRUE(panel1->ParentFont());
    EXPECT_EQ(WidgetOf(panel1)->font().pixelSize(), 11);

    std::string written = WriteComponent(form.get());
    EXPECT_NE(written.find("Font.Height = -9"), std::string::npos) << written;
    EXPECT_NE(written.find("Font.Color = clBlue"), std::string::npos) << written;
    std::unique_ptr<TForm> again(static_cast<TForm*>(ReadComponent(written)));
    // The two written texts are compared with each other and not with LayoutForm, since writing
    // may order or leave out properties differently from the hand-written text. Equality shows
    // that nothing changes on a second trip.
    EXPECT_EQ(WriteComponent(again.get()), written);
    ExpectLayout(again.get(), 298, 463);
}

TEST(Layout, AnUnknownControlClassFailsWithItsPosition)
{
    // The unknown class stands on the second line of the text, which is the position the message
    // has to give.
    const char* text = "object F: TForm\n  object X: TNoSuchControl\n  end\nend\n";
    try {
        // The delete keeps a component from leaking if the read should succeed; FAIL then reports
        // the missing exception.
        delete ReadComponent(text);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_NE(e.Message().find("Line 2"), std::string::npos) << e.Message();
    }
}

TEST(Layout, TheWindowRendersToAPicture)
{
    std::unique_ptr<TForm> form(static_cast<TForm*>(ReadComponent(LayoutForm)));
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
    QImage image = WidgetOf(form.get())->grab().toImage();
    // The grabbed image is measured in device pixels, so this size holds for a screen scale factor
    // of 1.
    ASSERT_EQ(image.size(), QSize(298, 463));
    // Panel2 is white, the status panel keeps the button face.
    EXPECT_EQ(image.pixelColor(200, 200), QColor(Qt::white));
    // Ten pixels above the bottom edge is y = 453, inside the status panel's 444 to 463. The point
    // tested before it lies in Panel2, to the right of Edit1, which ends at x = 104.
    EXPECT_EQ(image.pixelColor(200, 463 - 10), ToQColor(clBtnFace));
    // The picture is written when the variable names a directory, which has to exist already.
    // Without it the test makes just the colour checks.
    if (const char* dir = std::getenv("INSPECTOR_PICTURES"))
        image.save(QString(dir) + "/layout.png");
}

namespace {

// A form file of many children, aligned and placed, each edge's panels written in the reverse
// of their stacking order (the order comes from their positions) and placed buttons between them;
// the client panel holds top-aligned labels and placed edits of its own.
constexpr int ManyEach = 40, ManyPlaced = 300, ManyInner = 30;

std::string ManyAlignedFormText()
{
    std::string text = "object ManyForm: TForm\n  Left = 0\n  Top = 0\n  Width = 700\n  Height = 640\n";
    // Opens an object and leaves it open, so the caller can add further properties or nested
    // objects before writing the matching "end". An empty align writes no Align line, which leaves
    // the control where its four numbers place it.
    auto object = [&text](const std::string& name, const char* cls, int left, int top, int width, int height,
                          const char* align, const std::string& indent = "  ") {
        text += indent + "object " + name + ": " + cls + "\n";
        for (const auto& [key, value] : {std::pair<const char*, int>{"Left", left}, {"Top", top}, {"Width", width}, {"Height", height}})
            text += indent + "  " + key + " = " + std::to_string(value) + "\n";
        if (*align)
            text += indent + "  Align = " + align + "\n";
    };
    // Counting down writes the panel farthest from its edge first, so an aligner that went by
    // creation order would build each stack the wrong way round.
    for (int k = ManyEach - 1; k >= 0; --k) {
        object("Top" + std::to_string(k), "TPanel", 0, 3 * k, 10, 3, "alTop");
        text += "  end\n";
        // Bottom0 has the largest Top, 600, and belongs nearest the bottom edge; Bottom39 at 483
        // comes farthest from it. The right-hand panels work the same way with Left, from 680 down
        // to 602.
        object("Bottom" + std::to_string(k), "TPanel", 0, 600 - 3 * k, 10, 3, "alBottom");
        text += "  end\n";
        object("Left" + std::to_string(k), "TPanel", 2 * k, 200, 2, 10, "alLeft");
        text += "  end\n";
        object("Right" + std::to_string(k), "TPanel", 680 - 2 * k, 200, 2, 10, "alRight");
        text += "  end\n";
        // Integer division shares 300 buttons among 40 rounds: k = 0 writes 0 to 6 and k = 1
        // writes 7 to 14. One round's end is the next one's start, so no button is left out or
        // written twice.
        for (int i = k * ManyPlaced / ManyEach; i < (k + 1) * ManyPlaced / ManyEach; ++i) {
            object("Button" + std::to_string(i), "TButton", 5 + i, 7 + 2 * i, 30 + i % 7, 20, "");
            text += "  end\n";
        }
    }
    object("Client", "TPanel", 0, 0, 50, 50, "alClient");
    text += "    BevelOuter = bvNone\n";
    for (int k = ManyInner - 1; k >= 0; --k) {
        object("Inner" + std::to_string(k), "TLabel", 0, 4 * k, 10, 4, "alTop", "    ");
        // Without AutoSize = False a label would take its height from the font, and the expected
        // stack of 4-pixel rows would not come out.
        text += "      AutoSize = False\n    end\n";
        object("InnerEdit" + std::to_string(k), "TEdit", 3 * k, 150 + k, 40, 21, "", "    ");
        text += "    end\n";
    }
    // Closes the client panel and then the form.
    return text + "  end\nend\n";
}

} // namespace

// Reading a form file aligns its children once they are all there; the result is the one
// each child aligned on its own would give.
TEST(Layout, AFormFileOfManyAlignedControlsEndsWithEveryEdgesStackInPlace)
{
    std::unique_ptr<TForm> form(static_cast<TForm*>(ReadComponent(ManyAlignedFormText())));
    const int32_t w = form->ClientWidth(), h = form->ClientHeight();
    auto bounds = [&](const std::string& name) { return BoundsOf(form.get(), name.c_str()); };
    // The top and bottom stacks take 120 pixels each and the side stacks 80 each. The side panels
    // run between the top and bottom stacks, so their height is the client height less 240.
    const int32_t tops = 3 * ManyEach, lefts = 2 * ManyEach, middle = h - 2 * tops;
    for (int k = 0; k < ManyEach; ++k) {
        const std::string n = std::to_string(k);
        SCOPED_TRACE(n);
        EXPECT_EQ(bounds("Top" + n), Rect(0, 3 * k, w, 3 * k + 3));
        EXPECT_EQ(bounds("Bottom" + n), Rect(0, h - 3 * k - 3, w, h - 3 * k));
        EXPECT_EQ(bounds("Left" + n), Rect(2 * k, tops, 2 * k + 2, tops + middle));
        EXPECT_EQ(bounds("Right" + n), Rect(w - 2 * k - 2, tops, w - 2 * k, tops + middle));
    }
    // The client panel gets the space left by the four stacks, whatever bounds the text gave it.
    EXPECT_EQ(bounds("Client"), Rect(lefts, tops, w - lefts, tops + middle));
    // Buttons without Align must keep the bounds from the text exactly, though they were written
    // in among the aligned panels. Button 8, for example, stays at 13, 23 with a width of 31.
    for (int i = 0; i < ManyPlaced; ++i)
        EXPECT_EQ(bounds("Button" + std::to_string(i)), Rect(5 + i, 7 + 2 * i, 5 + i + 30 + i % 7, 7 + 2 * i + 20)) << i;
    auto client = static_cast<TControl*>(form->FindComponent("Client"));
    for (int k = 0; k < ManyInner; ++k) {
        // These bounds are relative to the client panel, so the labels stack from 0 and not from
        // the panel's own top.
        EXPECT_EQ(bounds("Inner" + std::to_string(k)), Rect(0, 4 * k, client->ClientWidth(), 4 * k + 4)) << k;
        EXPECT_EQ(bounds("InnerEdit" + std::to_string(k)), Rect(3 * k, 150 + k, 3 * k + 40, 150 + k + 21)) << k;
    }

    // Once loaded, the form follows a resize as before.
    form->SetBounds(0, 0, 800, 700);
    EXPECT_EQ(bounds("Right0"), Rect(form->ClientWidth() - 2, tops, form->ClientWidth(), form->ClientHeight() - tops));
    EXPECT_EQ(bounds("Client"), Rect(lefts, tops, form->ClientWidth() - lefts, form->ClientHeight() - tops));
}
