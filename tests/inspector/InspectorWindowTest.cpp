// The inspector window: the component list, the two grids and what they show, the filter
// hooks, what is shown when there is nothing to show, column sizing, the status line and the
// window options.
#include "InspectorFixture.h"


#include "platform/graphics/qt/QtPicture.h"
#include "support/Pictures.h"

#include <QApplication>
#include <QHeaderView>
#include <QTabBar>
#include <functional>
#include <QtTest/QTest>

using namespace inspectortest;
using oi::test::SavePictureOnRequest;
using oi::test::WidgetOf;

namespace {

using TEntries = std::vector<std::string>;

// Filled by SkipSample in call order and shared by the tests of this process, so a test that
// compares it has to clear it first.
std::vector<TComponent*> FilterCalls;
void SkipSample(TComponent* component, bool& skip)
{
    FilterCalls.push_back(component);
    skip = component->Name() == "Sample1";
}
// Skip is decided on the incoming name, before the prefix is added; the other way round "+Caption"
// would never equal "Caption" and the row would stay. Shade with shMedium comes out as "+Shade"
// and "shMedium!".
void PrefixAndSkipCaption(std::string& name, std::string& value, TPersistent*, PPropInfo, bool& skip)
{
    skip = name == "Caption";
    name = "+" + name;
    value = value + "!";
}
void SkipAll(std::string&, std::string&, TPersistent*, PPropInfo, bool& skip) { skip = true; }
void RewriteGrade(std::string& name, std::string& value, TPersistent*, PPropInfo, bool&)
{
    if (name == "Grade")
        value = "$1";
}

} // namespace

TEST_F(TInspectorTest, ListsTheFormAndWhatItOwnsSortedWithTheComponentSelected)
{
    // The form owns the holder and the holder owns Inner, so both are freed with the form. Inner
    // is missing from hostEntries because the list holds only what the owner owns directly.
    auto* holder = new TComponent(Host.get());
    holder->SetName("Holder");
    auto* inner = new TSample(holder);
    inner->SetName("Inner");
    // Neither button gets a name, so both entries read ": TButton". The second one is created
    // first, and the checks at the end rely on that creation order.
    auto* unnamedB = new TButton(Host.get());
    auto* unnamedA = new TButton(Host.get());
    const TEntries hostEntries = {": TButton",         ": TButton",        "Button1: TButton",
                                  "Button2: TButton", "Holder: TComponent", "Host: TForm",
                                  "MainMenu1: TMainMenu", "PC1: TPropertiesComponent", "Sample1: TSample"};
    struct TCase {
        const char* name;
        TComponent* inspected;
        TEntries entries;
        const char* selected;
    };
    const TCase cases[] = {
        {"a component of the form", Sample, hostEntries, "Sample1: TSample"},
        {"the form itself", Host.get(), hostEntries, "Host: TForm"},
        {"an owner that is no form", inner, {"Holder: TComponent", "Inner: TSample"}, "Inner: TSample"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        PC->Inspect(c.inspected);
        EXPECT_EQ(Entries(Window()->ListComp->Items()), c.entries);
        EXPECT_EQ(Window()->ListComp->Text(), c.selected);
        EXPECT_EQ(Window()->Instance(), c.inspected);
        EXPECT_EQ(PC->Inspected(), c.inspected);
        EXPECT_TRUE(Window()->PropGrid->Visible());
    }
    // Equal texts keep the owner's order; each entry carries its own component.
    PC->Inspect(unnamedA);
    // Inspecting unnamedA has to select index 1. A lookup of the selection by text would stop at
    // index 0, which is the other button.
    EXPECT_EQ(Window()->ListComp->Items()->Objects(0), unnamedB);
    EXPECT_EQ(Window()->ListComp->Items()->Objects(1), unnamedA);
    EXPECT_EQ(Window()->ListComp->ItemIndex(), 1);
}

TEST_F(TInspectorTest, NothingToShowLeavesNoSnapshotAndHidesBothGrids)
{
    // Without an owner nothing else frees the sample, so the smart pointer on the next line does.
    auto* orphan = new TSample(nullptr);
    std::unique_ptr<TSample> ownOrphan(orphan);
    struct TCase {
        const char* name;
        TComponent* inspected;
        TComponentFilterProc filter;
        size_t entries;
        // The row an editor is placed on before the case runs, so that the later check for a
        // hidden editor has something to prove.
        const char* editedRow;
    };
    // The form and its five components make six entries. The filter drops Sample1 and leaves 5,
    // yet nothing is selected, because the inspected component is the one that was dropped.
    const TCase cases[] = {
        {"no component", nullptr, nullptr, 0, "Caption"},
        {"neither a form nor owned", orphan, nullptr, 0, "Level"},
        {"skipped by the component filter", Sample, &SkipSample, 5, "Key"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a filled window with an open editor; the filter was reset at the
        // end of the previous pass, so Sample is listed again.
        PC->Inspect(Sample);
        PlaceOn(c.editedRow);
        ASSERT_TRUE(Window()->EditText->Visible());
        // Set after the editor is placed: installing a filter refreshes nothing, so it is the
        // following Inspect that empties the window.
        PC->SetComponentFilter(c.filter);
        PC->Inspect(c.inspected);
        EXPECT_EQ(Window()->ListComp->Items()->Count(), static_cast<int>(c.entries));
        EXPECT_EQ(Window()->ListComp->ItemIndex(), -1);
        EXPECT_EQ(Window()->Snapshot(), nullptr);
        EXPECT_EQ(Window()->Instance(), nullptr);
        EXPECT_FALSE(Window()->PropGrid->Visible());
        EXPECT_FALSE(Window()->GridMeth->Visible());
        EXPECT_TRUE(Window()->H1->Visible());
        EXPECT_FALSE(Window()->EditText->Visible());
        // Row objects point to entries of the snapshot. With the snapshot gone, the first row must
        // not keep such a pointer.
        EXPECT_EQ(Window()->PropGrid->Objects(0, 0), nullptr);
        PC->SetComponentFilter(nullptr);
    }
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST_F(TInspectorTest, RowsShowValueTextsNamesAndMenus)
{
    // 2 has a value name and is shown as mrCancel, while 7 lies beyond the names of Grade and has
    // to appear as the plain number.
    Sample->ModalResult = 2;
    Sample->Grade = 7;
    PC->Inspect(Sample);
    struct TCase {
        const char* label;
        const char* shown;
    };
    const TCase cases[] = {
        {"Color", "clBtnFace"},
        {"Cursor", "crDefault"},
        {"ModalResult", "mrCancel"},
        {"Grade", "7"},            // a value its names do not reach
        {"ShadeColor", "clRed"},      // a value-name row whose text is no number
        {"Level", "5"},
        {"Offset", "-3"},
        {"Key", "A"},
        {"Ratio", "0.5"},
        {"Enabled", "True"},
        {"Sides", "[sdTop]"},
        {"Parts", "[ptTwo]"},
        {"Shade", "shMedium"},
        {"Menu", "(TStringList)"}, // a "Menu" that is no component
        {"Partner", "(TButton)"},
        {"Name", "Sample1"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Shown(c.label), c.shown) << c.label;
    TComponentProperties* snapshot = Window()->Snapshot();
    // Fatal on failure, since the lines below dereference the snapshot.
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(Grid()->RowCount(), snapshot->PropertyCount);
    // Each row carries the snapshot entry of the same name. The lookup by label works here because
    // no property filter has renamed the rows.
    for (int32_t row = 0; row < Grid()->RowCount(); ++row)
        EXPECT_EQ(Grid()->Objects(0, row), snapshot->PropertyRows().Find(Grid()->Cells(0, row)));
    ASSERT_EQ(Window()->GridMeth->RowCount(), 1);
    EXPECT_EQ(Window()->GridMeth->Cells(0, 0), "OnPing");
    EXPECT_EQ(Window()->GridMeth->Cells(1, 0), snapshot->EventRows().Find("OnPing")->Value);
    EXPECT_TRUE(Window()->GridMeth->Visible());

    // The form's Menu names its main menu; its PopupMenu shows the plain text.
    PC->Inspect(Host.get());
    EXPECT_EQ(Shown("Menu"), "MainMenu1");
    EXPECT_EQ(Shown("PopupMenu"), Window()->Snapshot()->PropertyRows().Find("PopupMenu")->Value);
    // A component without events hides the events grid.
    PC->Inspect(MainMenu1);
    EXPECT_FALSE(Window()->GridMeth->Visible());
}

TEST_F(TInspectorTest, FiltersShapeTheListAndTheRowsAtTheNextFilling)
{
    // An earlier test in the same process may have left calls here through SkipSample.
    FilterCalls.clear();
    PC->SetComponentFilter(&SkipSample);
    PC->SetPropertyFilter(&PrefixAndSkipCaption);
    EXPECT_EQ(Shown("Caption"), "Sample") << "installing a filter refreshes nothing";
    EXPECT_TRUE(FilterCalls.empty());

    PC->Inspect(Button1);
    // The component filter is asked once for each candidate, the form first and then its
    // components in the owner's order. The skipped Sample is among the calls, and sorting comes
    // later: the finished list puts Button1 ahead of Host.
    EXPECT_EQ(FilterCalls, (std::vector<TComponent*>{Host.get(), Sample, Button1, Button2, MainMenu1, PC}));
    EXPECT_EQ(Window()->ListComp->Items()->IndexOf("Sample1: TSample"), -1);
    EXPECT_EQ(Window()->ListComp->Text(), "Button1: TButton");
    EXPECT_EQ(Shown("+Caption"), "<no row +Caption>");
    EXPECT_EQ(Shown("+Name"), "Button1!");
    // The property filter changes copies of the two texts. The grid shows "Button1!" under
    // "+Name", while the snapshot can still be searched by the real name.
    EXPECT_EQ(Window()->Snapshot()->PropertyRows().Find("Name")->Value, "Button1") << "the entry keeps its text";

    // The Menu rule tests the property's own name, not the label.
    PC->Inspect(Host.get());
    // The filter also appended "!" to the value, but the menu's name replaces the whole text, so
    // no "!" is expected.
    EXPECT_EQ(Shown("+Menu"), "MainMenu1");

    // A value-name row rewritten into no decimal number shows the text.
    PC->SetComponentFilter(nullptr);
    PC->SetPropertyFilter(&RewriteGrade);
    PC->Inspect(Sample);
    EXPECT_EQ(Shown("Grade"), "$1");

    // With every property skipped the grid has no rows and is hidden, while its header H1 stays in
    // place.
    PC->SetPropertyFilter(&SkipAll);
    PC->Inspect(Sample);
    EXPECT_FALSE(Grid()->Visible());
    EXPECT_TRUE(Window()->H1->Visible());
    EXPECT_TRUE(Window()->GridMeth->Visible()) << "events are not filtered";
}

TEST_F(TInspectorTest, FiltersTakeCapturingLambdasBoundMembersAndStdFunctions)
{
    // The bound member reads Hidden through a pointer to this local object, so the object has to
    // live as long as the filter is installed.
    struct THostFilters {
        std::string Hidden;
        void SkipHidden(std::string& name, std::string&, TPersistent*, PPropInfo, bool& skip) { skip = name == Hidden; }
    } host{"Caption"};
    std::vector<std::string> listed;
    // The lambda holds a reference to the local list and records every component it is asked
    // about, including Button2, which it then skips.
    PC->SetComponentFilter([&listed](TComponent* component, bool& skip) {
        listed.push_back(component->Name());
        skip = component->Name() == "Button2";
    });
    // Binding the object in front leaves a callable with the five remaining parameters, which is
    // the shape of a property filter. Only the address of host is stored.
    PC->SetPropertyFilter(std::bind_front(&THostFilters::SkipHidden, &host));
    PC->Inspect(Sample);
    EXPECT_EQ(listed, (std::vector<std::string>{"Host", "Sample1", "Button1", "Button2", "MainMenu1", "PC1"}));
    EXPECT_EQ(Window()->ListComp->Items()->IndexOf("Button2: TButton"), -1);
    EXPECT_NE(Window()->ListComp->Items()->IndexOf("Button1: TButton"), -1);
    EXPECT_EQ(Shown("Caption"), "<no row Caption>");
    EXPECT_EQ(Shown("Name"), "Sample1");

    // This filter changes the label alone, so "+Caption" still shows the plain value "Sample".
    // Installing it also replaces the filter bound to host.
    std::function<void(std::string&, std::string&, TPersistent*, PPropInfo, bool&)> mark =
        [](std::string& name, std::string&, TPersistent*, PPropInfo, bool&) { name = "+" + name; };
    PC->SetPropertyFilter(mark);
    PC->Inspect(Sample);
    EXPECT_EQ(Shown("+Caption"), "Sample");
    // The component filter still refers to the local list, and locals are destroyed before the
    // fixture is torn down, so it must be removed here.
    PC->SetComponentFilter(nullptr);
    PC->SetPropertyFilter(nullptr);
}

TEST_F(TInspectorTest, StatusLineShowsTheSelectedRowAsShown)
{
    PC->SetPropertyFilter(&PrefixAndSkipCaption);
    PC->Inspect(Sample);
    const int32_t row = RowOf("+Shade");
    // Column 0 is the name column. A click there selects the row and updates the status line
    // without opening an editor, so the text checked below comes from the selection alone.
    QTest::mouseClick(WidgetOf(Grid()), Qt::LeftButton, {}, CellPoint(row, 0));
    EXPECT_EQ(Grid()->Row(), row);
    EXPECT_EQ(Window()->StatusBar1->Panels()->Items(0)->Text(), "Property: +Shade, Value:shMedium!");
    EXPECT_FALSE(Window()->EditCombo->Visible()) << "a press in the name column places nothing";
}

TEST(InspectorWindow, NameSectionsStartAtAThirdOfTheirHeader)
{
    std::unique_ptr<TFrmProperties> window(NewForm<TFrmProperties>(nullptr));
    for (THeaderControl* header : {window->H1, window->H2}) {
        // Guards the next check: a header of width 0 would have sections of width 0 and pass it.
        // The third is an integer division, so 290 gives 96.
        EXPECT_GT(header->Width(), 200);
        EXPECT_EQ(header->Sections()->Items(0)->Width(), header->Width() / 3);
    }
    // Has to run while the window is still whole; the smart pointer deletes it at the closing
    // brace.
    window->BeforeDestruction();
}

TEST_F(TInspectorTest, ColumnsFollowTheWindowAndTheHeaderSections)
{
    THeaderControl* h1 = Window()->H1;
    // The cast is unchecked and relies on the header control being backed by a QHeaderView.
    auto header = static_cast<QHeaderView*>(WidgetOf(h1));
    // Drags the divider after `section` to make it `width` wide, with the mouse.
    auto drag = [&](int section, int width) {
        // The last pixel inside the section, close enough to the divider for Qt to start a resize.
        // A section at 0 that is 96 wide has its edge at 95; for a width of 100 the mouse goes to
        // 95 + 100 - 96 = 99.
        const int edge = header->sectionViewportPosition(section) + header->sectionSize(section) - 1;
        const int to = edge + width - header->sectionSize(section);
        const int y = header->height() / 2;
        // Sent to the viewport, because a QHeaderView is a scroll area and takes its mouse input
        // there.
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
        QTest::mouseMove(header->viewport(), QPoint(to, y));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(to, y));
    };
    auto section = [&](int index) { return h1->Sections()->Items(index)->Width(); };
    struct TCase {
        const char* name;
        std::function<void()> act;
        // Confirms that the action took effect; without it a drag that missed the divider could
        // still pass the checks on the widths.
        std::function<bool()> resized;
    };
    // The cases build on each other: both drags happen in the window that the first case made 400
    // wide.
    const TCase cases[] = {
        {"window resized", [&] { Window()->SetWidth(400); }, [&] { return Window()->ListComp->Width() == 390; }},
        {"Name section dragged", [&] { drag(0, 100); }, [&] { return section(0) == 100; }},
        {"Value section dragged", [&] { drag(1, 150); }, [&] { return section(1) == 150; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first letter of the case name picks the row to edit, a different one for each case.
        // Renaming a case can therefore change the row.
        PlaceOn(c.name[0] == 'w' ? "Caption" : c.name[0] == 'N' ? "Level" : "Key");
        ASSERT_TRUE(Window()->EditText->Visible());
        c.act();
        EXPECT_TRUE(c.resized());
        EXPECT_EQ(section(0) + section(1), h1->Width()) << "the other section takes the rest";
        EXPECT_EQ(Grid()->ColWidths(0), section(0));
        // The value column is one pixel narrower than its section: a section of 150 gives a column
        // of 149.
        EXPECT_EQ(Grid()->ColWidths(1), section(1) - 1);
        EXPECT_FALSE(Window()->EditText->Visible()) << "resizing hides the editor";
    }
}

TEST_F(TInspectorTest, SwitchingPagesHidesTheEditorAndSizesTheEventColumns)
{
    PlaceOn("Caption");
    ASSERT_TRUE(Window()->EditText->Visible());
    // The tab bar is a child of the page control's Qt widget. Clicking it takes the same way as a
    // person's click, page change handling included.
    auto tabs = WidgetOf(Window()->PageControl1)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(Window()->PageControl1->ActivePage(), Window()->TabSheet2);
    EXPECT_FALSE(Window()->EditText->Visible());
    THeaderControl* h2 = Window()->H2;
    // Checked only after the switch, when the second page is the active one and its header has its
    // final width.
    EXPECT_EQ(h2->Sections()->Items(0)->Width() + h2->Sections()->Items(1)->Width(), h2->Width());
    EXPECT_EQ(Window()->GridMeth->ColWidths(1), h2->Sections()->Items(1)->Width() - 1);
}

// The person (or the window manager) moves and resizes the host form's window: with live values
// on, its geometry rows follow.
TEST_F(TInspectorTest, LiveValuesFollowTheHostWindowMovedAndResizedByThePerson)
{
    // The window has to be on screen before it is moved, so that the new geometry comes back from
    // a real window.
    Host->Show();
    QWidget* window = WidgetOf(Host.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // What the form's own bars take from its height, measured before the resize. With 20 pixels of
    // bars, a window 150 high leaves a client height of 130.
    const int32_t barHeight = Host->Height() - Host->ClientHeight();
    PC->Inspect(Host.get());
    PC->SetLiveRefresh(true);
    // Moves the Qt window behind the form's back. The form's properties are not set here, so the
    // rows can follow only if the window's events reach the form.
    window->move(470, 90);
    window->resize(260, 150);
    const std::pair<const char*, std::string> rows[] = {
        {"Left", "470"}, {"Top", "90"}, {"Width", "260"}, {"Height", "150"},
        {"ClientWidth", "260"}, {"ClientHeight", std::to_string(150 - barHeight)},
    };
    for (const auto& [label, value] : rows) {
        SCOPED_TRACE(label);
        // Window events and the live refresh arrive later, so each row is polled every 50 ms for
        // up to two seconds, and the loop ends as soon as the text fits.
        for (int i = 0; i < 40 && Shown(label) != value; ++i)
            QTest::qWait(50);
        EXPECT_EQ(Shown(label), value);
    }
}

// The events page at the window's designed width shows whether a handler is assigned: the
// long signature gives way in the middle, not at its end.
TEST_F(TInspectorTest, AnAssignedHandlerShowsOnTheEventsPageAtTheDesignedWidth)
{
    struct TSink {
        void Exit(TObject*) {}
    } sink;
    // The handler refers to a local object, while the button belongs to the fixture and outlives
    // it. The Clear at the end of the test removes the handler in time.
    Button1->OnExit = TNotifyEvent(&sink, &TSink::Exit);
    Window()->SetWidth(298);
    PC->Inspect(Button1);
    auto tabs = WidgetOf(Window()->PageControl1)->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    TStringGrid* events = Window()->GridMeth;
    const int32_t assigned = test::RowOf(events, "OnExit"), unassigned = test::RowOf(events, "OnEnter");
    ASSERT_GT(assigned, 0);
    ASSERT_GT(unassigned, 0);
    // The two texts differ in nothing but the mark, so a difference between the pictures below can
    // be put down to it.
    ASSERT_EQ(events->Cells(1, assigned), events->Cells(1, unassigned) + " [Assigned]");
    const QImage shown = WidgetOf(events)->grab().toImage();
    // Cuts the value cell of a row out of the grabbed picture. If the mark were clipped, both
    // cells would show the same shortened signature.
    auto cell = [&](int32_t row) {
        const TRect r = events->CellRect(1, row);
        return shown.copy(r.Left, r.Top, r.Width(), r.Height());
    };
    EXPECT_NE(cell(assigned), cell(unassigned)) << "the two rows look alike: the mark is cut off";
    Button1->OnExit.Clear();
}

TEST_F(TInspectorTest, PopupMenuTogglesPreviewStretchAndStayingOnTop)
{
    TFrmProperties* window = Window();
    // The window's menu opens over its top panel beside the list.
    auto choose = [&](TMenuItem* item) {
        ChooseFromPopup(window->Panel1, QPoint(window->Panel1->Width() - 3, 25), window->PopupMenu1, item);
    };
    // Each choice flips the state, so the order true, false needs an unchecked item to begin with.
    // The splitter keeps its place three pixels above the group in both states.
    for (bool shown : {true, false}) {
        choose(window->Test1);
        EXPECT_EQ(window->Test1->Checked(), shown);
        EXPECT_EQ(window->GroupBox1->Visible(), shown);
        EXPECT_EQ(window->Splitter1->Visible(), shown);
        EXPECT_EQ(window->Splitter1->Top(), window->GroupBox1->Top() - 3);
    }
    EXPECT_FALSE(PC->ShowImagePreview()) << "the component is not told";
    for (bool onTop : {true, false}) {
        choose(window->Alwaysontop1);
        EXPECT_EQ(window->FormStyle(), onTop ? fsStayOnTop : fsNormal);
        EXPECT_EQ(WidgetOf(window)->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        // Changing the window flags of a visible Qt widget hides it, so the window has to be shown
        // again after each switch.
        EXPECT_TRUE(WidgetOf(window)->isVisible());
    }
    // The loop above ended with the preview group hidden; the popup below needs it and the picture
    // visible to be clicked on.
    choose(window->Test1);
    window->PPreview->Show();
    for (bool stretched : {true, false}) {
        ChooseFromPopup(window->PPreview, QPoint(10, 10), window->PopupMenu2, window->Stretch1);
        EXPECT_EQ(window->PPreview->Stretch(), stretched);
    }
}

TEST_F(TInspectorTest, TheWindowRendersWithAPlacedEditorAndThePreview)
{
    Window()->SetBounds(300, 0, 298, 463);
    QImage picture(64, 40, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    // Draws five stripes that step down one pixel every eight columns: for x = 20 and y = 8 the
    // pixel is at row 8 + 2 = 10. The lowest row is 32 + 7 = 39, still inside the picture.
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 40; y += 8)
            picture.setPixelColor(x, y + x / 8 % 8, QColor(250, 200, 40));
    SetGraphicImage(*Sample->Picture->Bitmap(), picture);
    PC->SetShowImagePreview(true);
    PC->Inspect(Sample);
    PlaceOn("Picture");
    ASSERT_TRUE(Window()->PPreview->Visible());
    ASSERT_TRUE(Window()->EditCombo->Visible());
    // Lets pending layout and paint events run, so that the grab shows the finished window.
    QApplication::processEvents();
    QImage image = WidgetOf(Window())->grab().toImage();
    // The grab covers the whole window, so the point is converted from the preview's coordinates.
    // Drawn unscaled from the corner, (5, 5) lies between the stripes at rows 0 and 8 and has the
    // background colour.
    const QPoint inPreview = WidgetOf(Window()->PPreview)->mapTo(WidgetOf(Window()), QPoint(5, 5));
    EXPECT_EQ(image.pixelColor(inPreview), QColor(40, 120, 200)) << "the preview shows the picture";
    SavePictureOnRequest(image, "inspector.png");
}
