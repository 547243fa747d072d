// The inspector component on a host form: its stored properties, the automatic inspection
// after loading, Inspect and the preview switch; and components freed at any time while the
// inspector refers to them.
#include "InspectorFixture.h"

#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QtTest/QTest>

using namespace inspectortest;
using oi::test::WidgetOf;

namespace {

std::string HostText(const std::string& settings)
{
    return "object HostForm: TForm\n"
           "  object Button1: TButton\n"
           "  end\n"
           "  object PC1: TPropertiesComponent\n" +
           settings +
           "  end\n"
           "end\n";
}

} // namespace

TEST(InspectorComponent, AHostFormFileSetsItUpAndLoadingShowsTheInspector)
{
    struct TCase {
        const char* name;
        const char* settings;
        bool shown;
        const char* selected;
        bool preview;
        const char* written; // the component's lines when written back
    };
    const TCase cases[] = {
        {"nothing stored", "", true, "HostForm: TForm", false, ""},
        {"AutoShow off", "    AutoShow = False\n", false, "", false, "    AutoShow = False\n"},
        {"a start component", "    StartComponent = Button1\n", true, "Button1: TButton", false,
         "    StartComponent = Button1\n"},
        {"preview and the stored IstantApply", "    ShowImagePreview = True\n    IstantApply = True\n", true,
         "HostForm: TForm", true, "    ShowImagePreview = True\n    IstantApply = True\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TForm> host = ReadComponent<TForm>(HostText(c.settings));
        auto* pc = static_cast<TPropertiesComponent*>(host->FindComponent("PC1"));
        ASSERT_NE(pc, nullptr);
        TFrmProperties* window = pc->Inspector;
        EXPECT_EQ(window->OwnerComponent(), pc);
        EXPECT_EQ(window->Visible(), c.shown);
        EXPECT_EQ(window->ListComp->Text(), c.selected);
        EXPECT_EQ(window->ListComp->Items()->Count(), c.shown ? 3 : 0);
        EXPECT_EQ(pc->Inspected(), nullptr) << "the automatic inspection is no Inspect";
        EXPECT_EQ(window->GroupBox1->Visible(), c.preview);
        EXPECT_EQ(window->Splitter1->Visible(), c.preview);
        EXPECT_EQ(window->Test1->Checked(), c.preview);
        EXPECT_EQ(pc->IstantApply(), std::string(c.written).find("IstantApply") != std::string::npos);
        const std::string written = WriteComponent(host.get());
        EXPECT_NE(written.find("  object PC1: TPropertiesComponent\n" + std::string(c.written) + "  end\n"),
                  std::string::npos)
            << written;
    }
}

// Shown by itself after the host form is read, the window opens beside the form where there is
// room (with room for the frames between them), and always wholly on the work area.
TEST(InspectorComponent, TheAutomaticShowingOpensTheWindowBesideTheHostForm)
{
    const TRect area = Screen->WorkAreaRect();
    ASSERT_GT(area.Width(), 700);
    struct TCase {
        const char* name;
        int32_t left, width;
        bool beside;
    };
    const TCase cases[] = {
        {"room on the right", area.Left + 10, 200, true},
        {"room on the left only", area.Right - 250, 200, true},
        {"no room on either side", area.Left, area.Width(), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bounds = "  Left = " + std::to_string(c.left) + "\n  Top = " + std::to_string(area.Top + 40) +
                                   "\n  Width = " + std::to_string(c.width) + "\n  Height = 200\n";
        std::string text = HostText("");
        text.insert(text.find('\n') + 1, bounds);
        std::unique_ptr<TForm> host = ReadComponent<TForm>(text);
        TFrmProperties* window = static_cast<TPropertiesComponent*>(host->FindComponent("PC1"))->Inspector;
        ASSERT_TRUE(window->Visible());
        const TRect placed = window->BoundsRect(), form = host->BoundsRect();
        EXPECT_GE(placed.Left, area.Left);
        EXPECT_GE(placed.Top, area.Top);
        EXPECT_LE(placed.Right, area.Right);
        EXPECT_LE(placed.Bottom, area.Bottom);
        EXPECT_EQ(window->Width(), 298) << "the designed size stays";
        if (c.beside) {
            EXPECT_TRUE(placed.Right + 16 <= form.Left || placed.Left >= form.Right + 16)
                << placed.Left << ".." << placed.Right << " beside " << form.Left << ".." << form.Right;
        }
    }
}

TEST_F(TInspectorTest, InspectFillsAHiddenWindowWithoutShowingIt)
{
    auto* quiet = new TPropertiesComponent(Host.get());
    quiet->SetAutoShow(false);
    EXPECT_FALSE(quiet->Inspector->Visible());
    quiet->Inspect(Button2);
    EXPECT_FALSE(quiet->Inspector->Visible());
    EXPECT_EQ(quiet->Inspector->ListComp->Text(), "Button2: TButton");
    EXPECT_EQ(quiet->Inspected(), Button2);
    quiet->ShowInspector();
    EXPECT_TRUE(quiet->Inspector->Visible());
    // Closing with the system button only hides it, with its lists.
    WidgetOf(quiet->Inspector)->close();
    EXPECT_FALSE(quiet->Inspector->Visible());
    quiet->ShowInspector();
    EXPECT_EQ(quiet->Inspector->ListComp->Text(), "Button2: TButton");
}

TEST_F(TInspectorTest, ThePreviewSwitchRemembersOnlyWhatWasSetThroughIt)
{
    TFrmProperties* window = Window();
    EXPECT_FALSE(window->GroupBox1->Visible());
    EXPECT_FALSE(window->Splitter1->Visible());
    PC->SetShowImagePreview(true);
    EXPECT_TRUE(window->GroupBox1->Visible());
    EXPECT_TRUE(window->Splitter1->Visible());
    EXPECT_TRUE(window->Test1->Checked());
    // The user turns it off in the window; setting it on again changes nothing.
    ChooseFromPopup(window->Panel1, QPoint(window->Panel1->Width() - 3, 25), window->PopupMenu1, window->Test1);
    EXPECT_FALSE(window->GroupBox1->Visible());
    PC->SetShowImagePreview(true);
    EXPECT_FALSE(window->GroupBox1->Visible());
}

TEST_F(TInspectorTest, TheWindowLivesExactlyAsLongAsTheComponent)
{
    PlaceOn("Caption");
    QApplication::processEvents();
    Type("Lost with the window");
    TWeakLink<TFrmProperties> window(Window());
    TWeakLink<TPropertiesComponent> pc(PC);
    delete PC;
    EXPECT_FALSE(window);
    EXPECT_FALSE(pc);
    EXPECT_EQ(Sample->Caption, "Sample");
    PC = nullptr;
}

// Components freed while the inspector refers to them: no pointer anywhere in it dangles.
TEST_F(TInspectorTest, ComponentsFreedAtAnyTimeLeaveTheInspectorConsistent)
{
    struct TCase {
        const char* name;
        std::function<void()> prepare;
        std::function<TComponent*()> victim;
        std::function<void()> check;
    };
    const TCase cases[] = {
        {"the start component", [&] { PC->SetStartComponent(Button2); }, [&] { return Button2; },
         [&] {
             EXPECT_EQ(PC->StartComponent(), nullptr);
             EXPECT_EQ(Window()->ListComp->Items()->IndexOf("Button2: TButton"), -1);
             EXPECT_TRUE(Grid()->Visible()) << "another listed component goes: the shown one stays";
             EXPECT_EQ(Shown("Caption"), "Sample");
         }},
        {"the inspected and shown one, its editor changed and focused",
         [&] {
             PlaceOn("Caption");
             QApplication::processEvents();
             Type("never written");
         },
         [&] { return Sample; },
         [&] {
             EXPECT_EQ(PC->Inspected(), nullptr);
             EXPECT_EQ(Window()->Instance(), nullptr);
             EXPECT_EQ(Window()->Snapshot(), nullptr);
             EXPECT_FALSE(Window()->EditText->Visible());
             EXPECT_FALSE(Grid()->Visible());
             EXPECT_FALSE(Window()->GridMeth->Visible());
             EXPECT_EQ(Grid()->Objects(0, 0), nullptr);
             EXPECT_EQ(Window()->ListComp->Items()->IndexOf("Sample1: TSample"), -1);
         }},
        {"the shown one with its editor button", [&] { PlaceOn("Note"); }, [&] { return Sample; },
         [&] {
             EXPECT_FALSE(Window()->EditButton->Visible());
             EXPECT_FALSE(Window()->EditorExe->Visible());
             EXPECT_EQ(Window()->Snapshot(), nullptr);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.prepare();
        delete c.victim();
        c.check();
        // The inspector goes on working.
        PC->Inspect(Button1);
        EXPECT_EQ(Shown("Name"), "Button1");
        EXPECT_TRUE(Errors->Messages.empty());
        TearDown();
    }
}

TEST_F(TInspectorTest, TheListedFormFreedEmptiesTheList)
{
    struct TCase {
        const char* name;
        bool form;
    };
    for (TCase c : {TCase{"a form", true}, TCase{"an owner that is no form", false}}) {
        SCOPED_TRACE(c.name);
        TComponent* root = c.form ? static_cast<TComponent*>(new TForm(nullptr)) : new TComponent(nullptr);
        root->SetName("Other");
        auto* shown = new TSample(root);
        shown->SetName("Shown");
        new TSample(root);
        PC->Inspect(shown);
        PlaceOn("Offset");
        QApplication::processEvents();
        Type("5");
        ASSERT_EQ(Window()->ListComp->Items()->Count(), 3);
        delete root;
        EXPECT_EQ(Window()->ListComp->Items()->Count(), 0);
        EXPECT_EQ(Window()->Snapshot(), nullptr);
        EXPECT_FALSE(Grid()->Visible());
        EXPECT_FALSE(Window()->EditText->Visible());
        PC->Inspect(Sample);
        EXPECT_EQ(Shown("Name"), "Sample1");
        PlaceOn("Name");
    }
    EXPECT_TRUE(Errors->Messages.empty());
}

// Each freed component takes its own entry with it, among equal texts too (unnamed components
// list alike and keep their owner's order), and even after the host changed the list.
TEST_F(TInspectorTest, EachFreedComponentTakesItsOwnEntry)
{
    auto root = std::make_unique<TForm>(nullptr);
    root->SetName("Other");
    std::vector<TComponent*> owned;
    for (const char* name : {"", "Zeta", "", "alpha", "", "Beta", ""}) {
        owned.push_back(new TButton(root.get()));
        owned.back()->SetName(name);
    }
    PC->Inspect(owned[1]);
    auto listed = [&] {
        std::vector<TObject*> objects;
        for (int i = 0; i < Window()->ListComp->Items()->Count(); ++i)
            objects.push_back(Window()->ListComp->Items()->Objects(i));
        return objects;
    };
    // ": TButton" sorts first, the unnamed ones in owner order.
    ASSERT_EQ(listed(), (std::vector<TObject*>{owned[0], owned[2], owned[4], owned[6], owned[3], owned[5], root.get(),
                                               owned[1]}));
    delete owned[4];
    delete owned[3];
    EXPECT_EQ(listed(), (std::vector<TObject*>{owned[0], owned[2], owned[6], owned[5], root.get(), owned[1]}));
    // The host takes the first entry out itself: the others are still found.
    Window()->ListComp->Items()->Delete(0);
    delete owned[6];
    delete owned[0];
    EXPECT_EQ(listed(), (std::vector<TObject*>{owned[2], owned[5], root.get(), owned[1]}));
    EXPECT_EQ(Window()->Instance(), owned[1]);
    EXPECT_TRUE(Grid()->Visible());
    root.reset();
    EXPECT_EQ(Window()->ListComp->Items()->Count(), 0);
    EXPECT_TRUE(Errors->Messages.empty());
}

// Another listed component freed while the user looks at the one chosen in the list: only the
// freed entry leaves, and the shown component's entry stays the selected one, wherever the
// freed entry stood, so the list's keys go on from it.
TEST_F(TInspectorTest, AnotherFreedComponentLeavesTheShownOneSelected)
{
    struct TCase {
        const char* name;
        const char* chosen;
        std::function<TComponent*()> victim;
        const char* gone;
        const char* next; // the entry after the shown one, as the Down key finds it
    };
    const TCase cases[] = {
        {"an entry before the shown one", "Sample1: TSample", [&] { return Button2; }, "Button2: TButton", nullptr},
        {"an entry before it, then the Down key", "MainMenu1: TMainMenu", [&] { return Host->FindComponent("Extra"); },
         "Extra: TButton", "PC1: TPropertiesComponent"},
        {"an entry after it", "Button1: TButton", [&] { return Sample; }, "Sample1: TSample", "Button2: TButton"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto* extra = new TButton(Host.get());
        extra->SetName("Extra");
        PC->Inspect(Sample);
        Choose(Window()->ListComp, c.chosen);
        ASSERT_EQ(Window()->ListComp->Text(), c.chosen);
        TComponent* shown = Window()->Instance();
        const size_t before = Window()->ListComp->Items()->Count();
        delete c.victim();
        TStrings* items = Window()->ListComp->Items();
        EXPECT_EQ(items->Count(), static_cast<int>(before) - 1);
        EXPECT_EQ(items->IndexOf(c.gone), -1);
        ASSERT_GE(Window()->ListComp->ItemIndex(), 0) << "the shown entry stays selected";
        EXPECT_EQ(Window()->ListComp->Text(), c.chosen);
        EXPECT_EQ(items->Objects(Window()->ListComp->ItemIndex()), shown);
        EXPECT_EQ(Window()->Instance(), shown);
        EXPECT_TRUE(Grid()->Visible());
        if (c.next) {
            Window()->ListComp->SetFocus();
            QTest::keyClick(WidgetOf(Window()->ListComp), Qt::Key_Down);
            EXPECT_EQ(Window()->ListComp->Text(), c.next);
            EXPECT_EQ(Window()->Instance(), items->Objects(items->IndexOf(c.next)));
        }
        EXPECT_TRUE(Errors->Messages.empty());
        TearDown();
    }
}

// A component freed while the drop-down of a reference row lists it (open or only placed)
// leaves that list; a choice the user made of it is dropped unwritten, and choosing among what
// remains writes as before.
TEST_F(TInspectorTest, AFreedComponentLeavesTheOpenReferenceDropDown)
{
    struct TCase {
        const char* name;
        bool open;            // the list is dropped down when the component goes
        const char* chosen;   // chosen by the user before it goes; null: nothing chosen
        const char* partner;  // the reference before
        const char* after;    // the reference once the editor is left; null: none
    };
    const TCase cases[] = {
        {"placed, the freed one not referenced", false, nullptr, "Button1", "Button1"},
        {"open, the freed one referenced", true, nullptr, "Extra", nullptr},
        {"open, the freed one just chosen: nothing written", true, "Extra", "Button1", "Button1"},
        {"placed, the freed one just chosen: nothing written", false, "Extra", "Button1", "Button1"},
        {"placed, another one chosen", false, "Button2", "Button1", "Button2"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto* extra = new TButton(Host.get());
        extra->SetName("Extra");
        Sample->SetPartner(static_cast<TButton*>(Host->FindComponent(c.partner)));
        PC->Inspect(Sample);
        PlaceOn("Partner");
        TComboBox* combo = Window()->EditCombo;
        ASSERT_EQ(Window()->ActiveEditor(), combo);
        ASSERT_EQ(Entries(combo->Items()), (std::vector<std::string>{"Button1", "Button2", "Extra"}));
        if (c.chosen)
            Choose(combo, c.chosen);
        auto widget = static_cast<QComboBox*>(WidgetOf(combo));
        if (c.open) {
            widget->showPopup();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(widget->view()->window()));
        }
        delete extra;
        EXPECT_EQ(Entries(combo->Items()), (std::vector<std::string>{"Button1", "Button2"}));
        EXPECT_EQ(widget->count(), 2) << "the open list shows what is left";
        if (c.open)
            widget->hidePopup();
        ClickAway();
        EXPECT_EQ(Sample->Partner(), c.after ? Host->FindComponent(c.after) : nullptr);
        // The user chooses among what is left.
        PlaceOn("Caption");
        PlaceOn("Partner");
        EXPECT_EQ(Entries(combo->Items()), (std::vector<std::string>{"Button1", "Button2"}));
        Choose(combo, "Button2");
        ClickAway();
        EXPECT_EQ(Sample->Partner(), Button2);
        EXPECT_EQ(Shown("Partner"), "(TButton)");
        EXPECT_TRUE(Errors->Messages.empty()) << (Errors->Messages.empty() ? "" : Errors->Messages.front());
        TearDown();
    }
}
