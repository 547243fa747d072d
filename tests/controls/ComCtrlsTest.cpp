// Header control, page control, splitter and status bar on real widgets.
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/controls/extras/ComCtrls.h"
#include "platform/controls/extras/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/standard/StdCtrls.h"
#include "support/ControlsTestSupport.h"

#include <QHeaderView>
#include <QTabBar>
#include <QtTest/QTest>

#include <memory>

using namespace oi;
using oi::test::WidgetOf;

// Named: compiled in batches, a test deriving from a fixture of an unnamed namespace warns.
namespace comctrlstest {

// Reads a form with a header, pages, a splitter and a status bar from this text, then acts on the
// real Qt widgets with simulated mouse input. Each test loads its own copy through the fixture and
// finds controls by name, so the names here and in the tests must agree. Events go to a TRecorder,
// and a test compares both what was reported and the resulting geometry. The expected positions
// are worked out from the sizes written here, so changing one of them means changing the tests as
// well.
const char* const PagesForm = R"(object PagesForm: TForm
  Width = 300
  Height = 300
  object Splitter1: TSplitter
    Top = 190
    Height = 3
    Align = alBottom
    Cursor = crVSplit
  end
  object GroupBox1: TGroupBox
    Top = 193
    Height = 88
    Align = alBottom
    Caption = 'Image preview'
  end
  object StatusBar1: TStatusBar
    Top = 281
    Height = 19
    Panels = <
      item
        Width = 50
      end>
    SimplePanel = False
  end
  object PageControl1: TPageControl
    Align = alClient
    ActivePage = TabSheet1
    object TabSheet1: TTabSheet
      Caption = 'Properties'
      object H1: THeaderControl
        Height = 19
        Sections = <
          item
            Text = 'Name'
            Width = 50
          end
          item
            Text = 'Value'
            Width = 50
          end>
      end
    end
    object TabSheet2: TTabSheet
      Caption = 'Events'
    end
  end
end
)";

// Stands in for the form's event handlers. Text entries share one Log, so the order of different
// events can be compared, while widths are kept apart as numbers.
struct TRecorder {
    void SectionResize(THeaderControl*, THeaderSection* section) { Resized.push_back(section->Width()); }
    void SectionClick(THeaderControl*, THeaderSection* section) { Log.push_back("click " + section->Text()); }
    void Changing(TObject*, bool& allow)
    {
        Log.push_back("changing");
        // The control reads its answer from this reference: false must keep the current page.
        allow = Allow;
    }
    void Changed(TObject*) { Log.push_back("change"); }
    void Moved(TObject*) { Log.push_back("moved"); }
    std::vector<int> Resized;
    std::vector<std::string> Log;
    bool Allow = true;
};

struct TPagesFixture : ::testing::Test {
    void SetUp() override
    {
        // The fixture takes ownership of the root component; the cast is unchecked and relies on
        // the text's root being a TForm.
        Form.reset(static_cast<TForm*>(ReadComponent(PagesForm)));
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form.get())));
    }
    // The cast is unchecked, so T must match the class that the form text gives for that name.
    template <class T>
    T* Find(const char* name) { return static_cast<T*>(Form->FindComponent(name)); }

    std::unique_ptr<TForm> Form;
    TRecorder Recorder;
};

TEST_F(TPagesFixture, DraggingAHeaderDividerResizesTheSectionAndReportsIt)
{
    auto header = Find<THeaderControl>("H1");
    header->OnSectionResize = TSectionNotifyEvent(&Recorder, &TRecorder::SectionResize);
    auto view = static_cast<QHeaderView*>(WidgetOf(header));
    // A QHeaderView takes its mouse input on the viewport, so events sent to the view itself would
    // not reach the sections.
    QWidget* surface = view->viewport();
    // The first section covers x 0 to 49, so the press lands on its last pixel, where the divider
    // can be grabbed. Dragging to 79 adds 30, and 50 + 30 gives 80.
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(49, 5));
    QTest::mouseMove(surface, QPoint(60, 5));
    QTest::mouseMove(surface, QPoint(79, 5));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(79, 5));
    ASSERT_FALSE(Recorder.Resized.empty());
    EXPECT_EQ(Recorder.Resized.back(), 80);
    EXPECT_EQ(header->Sections()->Items(0)->Width(), 80);
    // The next section has to start where the widened one ends.
    EXPECT_EQ(header->Sections()->Items(1)->Left(), 80);

    // The pull from 79 to 10 asks for 80 - 69 = 11 pixels, so the minimum of 40 must hold, both in
    // the section and in the Qt view.
    header->Sections()->Items(0)->SetMinWidth(40);
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(79, 5));
    QTest::mouseMove(surface, QPoint(30, 5));
    QTest::mouseMove(surface, QPoint(10, 5));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(header->Sections()->Items(0)->Width(), 40);
    EXPECT_EQ(view->sectionSize(0), 40);
}

TEST_F(TPagesFixture, ClickingASectionReportsThatSectionAndDraggingADividerDoesNot)
{
    auto header = Find<THeaderControl>("H1");
    header->OnSectionClick = TSectionNotifyEvent(&Recorder, &TRecorder::SectionClick);
    QWidget* surface = static_cast<QHeaderView*>(WidgetOf(header))->viewport();
    // With two sections of 50, x 75 lies in Value and x 20 in Name.
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(75, 9));
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(20, 9));
    EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"click Value", "click Name"}));

    Recorder.Log.clear();
    // This drag widens the first section by 21 to 71, so the sections end at 71 + 50 = 121 and the
    // click at 150 hits neither.
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(49, 9));
    QTest::mouseMove(surface, QPoint(70, 9));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(70, 9));
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(150, 9));
    EXPECT_TRUE(Recorder.Log.empty()) << "a drag sizes, and no section lies past the last one";
}

TEST_F(TPagesFixture, SwitchingPagesAsksOnChangingThenRaisesOnChange)
{
    auto pages = Find<TPageControl>("PageControl1");
    pages->OnChanging = TTabChangingEvent(&Recorder, &TRecorder::Changing);
    pages->OnChange = TNotifyEvent(&Recorder, &TRecorder::Changed);
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->ActivePage(), Find<TTabSheet>("TabSheet1"));
    EXPECT_TRUE(WidgetOf(Find<TTabSheet>("TabSheet1"))->isVisible());

    pages->SetActivePageIndex(1);
    EXPECT_TRUE(Recorder.Log.empty()) << "code switching pages raises nothing";
    // Back to the first page, so that the clicks on the second tab below ask for a real change.
    pages->SetActivePageIndex(0);

    auto bar = WidgetOf(pages)->findChild<QTabBar*>();
    Recorder.Allow = false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(Recorder.Log, std::vector<std::string>{"changing"});
    // After a refusal the page and the tab bar must agree: Qt's bar may not stay on the clicked
    // tab.
    EXPECT_EQ(pages->ActivePageIndex(), 0);
    EXPECT_EQ(bar->currentIndex(), 0);

    Recorder.Allow = true;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    // The log was not cleared, so the first "changing" is the refused attempt and the last two
    // entries belong to this click.
    EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"changing", "changing", "change"}));
    EXPECT_EQ(pages->ActivePage(), Find<TTabSheet>("TabSheet2"));
    EXPECT_TRUE(WidgetOf(Find<TTabSheet>("TabSheet2"))->isVisible());
    EXPECT_FALSE(WidgetOf(Find<TTabSheet>("TabSheet1"))->isVisible());
}

TEST_F(TPagesFixture, DraggingTheSplitterResizesTheControlBelowIt)
{
    auto splitter = Find<TSplitter>("Splitter1");
    auto group = Find<TGroupBox>("GroupBox1");
    splitter->OnMoved = TNotifyEvent(&Recorder, &TRecorder::Moved);
    // Bottom-aligned controls stack upwards: the status bar takes 281 to 300 and the group box 193
    // to 281.
    EXPECT_EQ(group->BoundsRect(), Rect(0, 300 - 19 - 88, 300, 300 - 19));
    EXPECT_EQ(splitter->Neighbour(), group);
    splitter->SetMinSize(30);
    QWidget* bar = WidgetOf(splitter);
    // Coordinates are relative to the splitter. From 1 to -19 is 20 pixels up, and the group below
    // grows from 88 to 108.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(10, 1));
    QTest::mouseMove(bar, QPoint(10, -19));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(10, -19));
    EXPECT_EQ(group->Height(), 108);
    // 300 - 19 - 108 - 3 = 170 is the splitter's top, and also the height left for the page
    // control, which fills the space above it.
    EXPECT_EQ(splitter->Top(), 300 - 19 - 108 - 3);
    EXPECT_EQ(Find<TPageControl>("PageControl1")->Height(), 300 - 19 - 108 - 3);
    EXPECT_EQ(Recorder.Log, std::vector<std::string>{"moved"});

    // Pulling down by 198 would take more than the whole height of 108, so the group box stops at
    // MinSize.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(100, 2));
    QTest::mouseMove(bar, QPoint(100, 50));
    QTest::mouseMove(bar, QPoint(100, 200));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(100, 200));
    EXPECT_EQ(group->Height(), 30) << "MinSize holds";
}

TEST_F(TPagesFixture, TheLayoutIsWrittenAndReadBackUnchanged)
{
    auto status = Find<TStatusBar>("StatusBar1");
    EXPECT_EQ(status->Align(), alBottom);
    ASSERT_EQ(status->Panels()->Count(), 1);
    EXPECT_EQ(status->Panels()->Items(0)->Width(), 50);
    std::string written = WriteComponent(Form.get());
    std::unique_ptr<TComponent> again(ReadComponent(written));
    EXPECT_EQ(WriteComponent(again.get()), written);
    auto pages = static_cast<TPageControl*>(again->FindComponent("PageControl1"));
    // ActivePage is written ahead of the page it names, so the reader has to resolve the name
    // later, and to the page of the new tree.
    EXPECT_EQ(pages->ActivePage(), again->FindComponent("TabSheet1"));
    EXPECT_EQ(static_cast<THeaderControl*>(again->FindComponent("H1"))->Sections()->Items(1)->Text(), "Value");
    // With the variable set, also saves a picture of the form for a person to look at.
    if (const char* dir = std::getenv("INSPECTOR_PICTURES"))
        WidgetOf(Form.get())->grab().save(QString(dir) + "/pages.png");
}

} // namespace comctrlstest
