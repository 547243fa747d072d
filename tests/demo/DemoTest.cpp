// The demo as a user meets it: the state after start-up, the filters, what each click inspects,
// the scroll-bar editor's message, and clicks after the inspector window was closed.
#include "DemoFixture.h"

#include "platform/controls/menus/qt/QtMenus.h"
#include "platform/typinfo/PropAccess.h"
#include "support/DialogScript.h"
#include "support/UserActions.h"

#include <QApplication>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>

using namespace demotest;
using namespace oi::test;

namespace {

// The rows the demo's filters leave for `instance`: every published property but the long
// strings, marked with "+", in name order.
std::vector<std::string> FilteredLabels(const TObject* instance)
{
    std::vector<std::string> labels;
    for (PPropInfo info : GetPropList(instance->ClassType(), tkProperties))
        if (info->PropType->Kind != tkLString)
            labels.push_back("+" + info->Name);
    std::sort(labels.begin(), labels.end());
    return labels;
}

std::vector<std::string> EventNames(const TObject* instance)
{
    std::vector<std::string> names;
    for (PPropInfo info : GetPropList(instance->ClassType(), tkMethods))
        names.push_back(info->Name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST_F(TDemoTest, StartUpShowsTheFilteredFormInTheInspectorCalledHi)
{
    EXPECT_TRUE(Window()->Visible());
    EXPECT_EQ(Window()->Caption(), "Hi!");
    EXPECT_EQ(Entries(Window()->ListComp->Items()),
              (std::vector<std::string>{"Animate1: TAnimate", "Button1: TButton", "Button2: TButton",
                                        "ComboBox1: TComboBox", "Form1: TForm1", "Label1: TLabel",
                                        "MainMenu1: TMainMenu", "Spyme1: TMenuItem"}));
    EXPECT_EQ(Window()->ListComp->Text(), "Form1: TForm1");
    EXPECT_EQ(Window()->Instance(), Form1);
    EXPECT_EQ(Labels(Grid()), FilteredLabels(Form1));
    // Sized for the window as it first shows: the list spans it, the columns fill the header.
    EXPECT_EQ(Window()->ListComp->Width(), Window()->Width() - 10);
    THeaderSections* sections = Window()->H1->Sections();
    EXPECT_EQ(Window()->H1->Width(), Window()->TabSheet1->ClientWidth());
    EXPECT_EQ(sections->Items(0)->Width() + sections->Items(1)->Width(), Window()->H1->Width());
    EXPECT_EQ(Grid()->ColWidths(0), sections->Items(0)->Width());
    EXPECT_EQ(Grid()->ColWidths(1), sections->Items(1)->Width() - 1);
    for (const char* label : {"+Left", "+Font", "+HorzScrollBar", "+VertScrollBar"})
        EXPECT_FALSE(Shown(Grid(), label).empty()) << label;
    EXPECT_TRUE(Errors->Messages.empty());
}

// Whatever is chosen in the list, the property grid holds no long-string property and marks
// every name with "+"; the event grid lists the events unmarked.
TEST_F(TDemoTest, TheFiltersHideStringPropertiesAndMarkTheOthersInThePropertyGridOnly)
{
    const std::vector<std::string> listed = Entries(Window()->ListComp->Items());
    for (const std::string& entry : listed) {
        SCOPED_TRACE(entry);
        ChooseListed(entry);
        TComponent* shown = Window()->Instance();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(entry, shown->Name() + ": " + shown->ClassName());
        const std::vector<std::string> labels = Labels(Grid());
        EXPECT_EQ(labels, FilteredLabels(shown));
        for (const char* hidden : {"Name", "Caption", "Hint", "Text", "+Name", "+Caption", "+Hint", "+Text"})
            EXPECT_EQ(RowOf(Grid(), hidden), -1) << hidden;
        const std::vector<std::string> events = Labels(Window()->GridMeth);
        EXPECT_EQ(events, EventNames(shown));
        for (const std::string& event : events)
            EXPECT_NE(event[0], '+') << event;
    }
    EXPECT_TRUE(Errors->Messages.empty());
}

// Only a name equal to PC1's, letter case included, is left out of the list.
TEST_F(TDemoTest, OnlyAComponentNamedExactlyLikeTheInspectorComponentIsHidden)
{
    struct TCase {
        const char* name;
        bool listed;
    };
    const TCase cases[] = {{"pc1", true}, {"Pc1", true}, {"PC1x", true}, {"PC1", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Another form whose button's click the demo's handler inspects.
        std::unique_ptr<TForm> other = std::make_unique<TForm>(nullptr);
        other->SetName("Other");
        other->SetBounds(600, 40, 200, 120);
        auto* clicker = new TButton(other.get());
        clicker->SetName("Clicker");
        clicker->SetParent(other.get());
        clicker->OnClick = TNotifyEvent(Form1, &TForm1::Button1Click);
        auto* namesake = new TLabel(other.get());
        namesake->SetName(c.name);
        other->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(other.get())));
        QTest::mouseClick(WidgetOf(clicker), Qt::LeftButton);
        EXPECT_EQ(Window()->Instance(), clicker);
        EXPECT_EQ(Window()->ListComp->Text(), "Clicker: TButton");
        const std::vector<std::string> expected =
            c.listed ? std::vector<std::string>{"Clicker: TButton", "Other: TForm", std::string(c.name) + ": TLabel"}
                     : std::vector<std::string>{"Clicker: TButton", "Other: TForm"};
        std::vector<std::string> listed = Entries(Window()->ListComp->Items());
        EXPECT_EQ(listed, expected);
    }
}

// Each click inspects its object and selects it in the list; once the user has closed the
// inspector window the same clicks refill it but leave it hidden.
TEST_F(TDemoTest, ClicksInspectTheirObjectWhetherTheWindowIsShownOrClosed)
{
    struct TCase {
        const char* what;
        std::function<void()> click;
        std::function<TComponent*()> inspected;
        const char* selected;
    };
    const TCase cases[] = {
        {"the form's client area", [] { QTest::mouseClick(WidgetOf(Form1), Qt::LeftButton, {}, QPoint(30, 80)); },
         [] { return Form1; }, "Form1: TForm1"},
        {"Label1", [] { QTest::mouseClick(WidgetOf(Form1->Label1), Qt::LeftButton, {}, QPoint(3, 3)); },
         [] { return Form1->Label1; }, "Label1: TLabel"},
        {"Button1", [] { QTest::mouseClick(WidgetOf(Form1->Button1), Qt::LeftButton); }, [] { return Form1->Button1; },
         "Button1: TButton"},
        {"the menu item Spy me", [] { ClickMenuItem(Form1->MainMenu1->Private()->Bar, Form1->Spyme1); },
         [] { return Form1->Spyme1; }, "Spyme1: TMenuItem"},
        {"Spy me chosen in ComboBox1", [] { Choose(Form1->ComboBox1, "Spy me"); }, [] { return Form1->ComboBox1; },
         "ComboBox1: TComboBox"},
        {"Spy menu", [] { QTest::mouseClick(WidgetOf(Form1->Button2), Qt::LeftButton); },
         [] { return Form1->MainMenu1; }, "MainMenu1: TMainMenu"},
    };
    for (bool closed : {false, true}) {
        if (closed)
            CloseInspector();
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (closed ? ", inspector closed" : ""));
            ChooseListed("Animate1: TAnimate");
            ASSERT_EQ(Window()->Instance(), Form1->Animate1);
            c.click();
            EXPECT_EQ(Window()->Instance(), c.inspected());
            EXPECT_EQ(Window()->ListComp->Text(), c.selected);
            EXPECT_EQ(Labels(Grid()), FilteredLabels(c.inspected()));
            EXPECT_EQ(Window()->Visible(), !closed);
            EXPECT_EQ(WidgetOf(Window())->isVisible(), !closed);
        }
    }
    EXPECT_TRUE(Errors->Messages.empty());
}

// The demo's own editor of the form's scroll bars asks and changes nothing, whatever the answer.
TEST_F(TDemoTest, TheScrollBarEditorShowsItsConfirmationAndChangesNothing)
{
    struct TCase {
        const char* label;
        const char* answer;
        TControlScrollBar* (*bar)();
    };
    // A press and move places an editor only on a row other than the last one's: the rows alternate.
    const TCase cases[] = {
        {"+HorzScrollBar", "OK", [] { return Form1->HorzScrollBar(); }},
        {"+VertScrollBar", "OK", [] { return Form1->VertScrollBar(); }},
        {"+HorzScrollBar", "Cancel", [] { return Form1->HorzScrollBar(); }},
        {"+VertScrollBar", "Cancel", [] { return Form1->VertScrollBar(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " answered " + c.answer);
        TControlScrollBar* bar = c.bar();
        bar->SetRange(900);
        bar->SetIncrement(12);
        const int32_t position = bar->Position();
        PlaceOn(Grid(), c.label);
        ASSERT_TRUE(Window()->EditButton->Visible());
        TShownBox shown;
        TDialogScript script({AnswerBox(shown, c.answer)});
        QTest::mouseClick(WidgetOf(Window()->EditButton), Qt::LeftButton);
        EXPECT_EQ(script.Ran, 1u);
        EXPECT_FALSE(script.WatchdogFired);
        EXPECT_EQ(shown.Title, "Confirm");
        EXPECT_EQ(shown.Text, "Editing ControlScrollBar of component Form1");
        EXPECT_EQ(shown.Icon, QMessageBox::Question);
        EXPECT_EQ(shown.Buttons, (QStringList{"OK", "Cancel"}));
        EXPECT_EQ(Shown(Grid(), c.label), "(TControlScrollBar)");
        EXPECT_EQ(bar->Range(), 900);
        EXPECT_EQ(bar->Increment(), 12);
        EXPECT_EQ(bar->Position(), position);
        EXPECT_TRUE(bar->Visible());
    }
    EXPECT_TRUE(Errors->Messages.empty());
}

// The form's icon through the built-in icon editor: "..." on +Icon offers icon files only, and
// the chosen file becomes the form's icon and its window's.
TEST_F(TDemoTest, TheIconRowOpensTheIconEditorAndTheChosenIconIsTheWindows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QColor(Qt::darkGreen));
    const QString file = dir.filePath("demo.ico");
    ASSERT_TRUE(image.save(file, "ICO"));
    ASSERT_TRUE(Form1->Icon()->Empty());
    TIcon* icon = Form1->Icon();

    PlaceOn(Grid(), "+Icon");
    ASSERT_TRUE(Window()->EditButton->Visible());
    EXPECT_EQ(Shown(Grid(), "+Icon"), "(TIcon)");
    QStringList offered;
    TDialogScript script({[&](QDialog* dialog) {
        for (int i = 0; i < FileTypeCombo(dialog)->count(); ++i)
            offered << FileTypeCombo(dialog)->itemText(i);
        TypeFileName(dialog, file);
    }});
    QTest::mouseClick(WidgetOf(Window()->EditButton), Qt::LeftButton);
    EXPECT_EQ(script.Ran, 1u);
    EXPECT_FALSE(script.WatchdogFired);
    EXPECT_EQ(offered, QStringList{"Icon files (*.ico)"});
    EXPECT_EQ(Form1->Icon(), icon) << "loaded into the form's own icon";
    EXPECT_EQ(QSize(Form1->Icon()->Width(), Form1->Icon()->Height()), QSize(32, 32));
    EXPECT_FALSE(WidgetOf(Form1)->windowIcon().isNull());
    EXPECT_EQ(Shown(Grid(), "+Icon"), "(TIcon)");
    EXPECT_TRUE(Errors->Messages.empty());
}
