// The inspector window inspecting itself: what a person does to its own controls through it
// (renaming, hiding, changing the window's own properties) leaves it working; and a seeded
// chaos run of the real window that renames, hides, moves and frees controls of the
// inspected forms, the window's own among them. CHAOS_SEED and CHAOS_STEPS lengthen the run
// (make chaos).
#include "InspectorFixture.h"

#include <QApplication>
#include <QtTest/QTest>

#include <cstdlib>
#include <numeric>
#include <random>

using namespace inspectortest;
using oi::test::WidgetOf;

namespace {

// A second inspector on the fixture's host, showing its own window, its controls taken
// before anything is renamed.
struct TSelfInspector {
    explicit TSelfInspector(TForm* host)
    {
        PC = new TPropertiesComponent(host);
        Window = PC->Inspector;
        Window->SetBounds(300, 0, 340, 760);
        Grid = Window->PropGrid;
        List = Window->ListComp;
        PC->Inspect(Window);
        PC->ShowInspector();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Window)));
    }
    void ChooseEntry(const std::string& text) { test::Choose(List.Get(), text); }
    // A press in the value cell of `label`, with the focus given to the editor.
    void Place(const std::string& label)
    {
        test::PlaceOn(Grid.Get(), label);
        QApplication::processEvents(); // the edit selects its text once it has the focus
    }
    void ClickAway() { QTest::mouseClick(WidgetOf(Grid.Get()), Qt::LeftButton, {}, test::CellPoint(Grid.Get(), 0, 0)); }
    // The same click when what it commits may hide or disable the grid it lands on (the window
    // sets its own Visible or Enabled): Qt then reports the press as not taken, which is the
    // expected outcome, not a fault; any other warning still fails the test.
    void ClickAwayFromOwnChange()
    {
        static QtMessageHandler next = nullptr;
        next = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!(message.startsWith(QLatin1String("Mouse event")) && message.contains(QLatin1String("not accepted"))))
                next(type, context, message);
        });
        ClickAway();
        qInstallMessageHandler(next);
    }

    TPropertiesComponent* PC;
    TFrmProperties* Window;
    TWeakLink<TStringGrid> Grid;
    TWeakLink<TComboBox> List;
};

} // namespace

TEST_F(TInspectorTest, TheWindowKeepsWorkingWhateverIsDoneToItThroughItself)
{
    struct TCase {
        const char* name;
        const char* entry; // the list entry of the window's own component
        const char* label;
        const char* typed;  // typed and Enter; null: `choice` chosen and the editor left
        const char* choice;
    };
    const TCase cases[] = {
        {"rename the property grid", "PropGrid: TStringGrid", "Name", "Grid2", nullptr},
        {"rename the component list", "ListComp: TComboBox", "Name", "List2", nullptr},
        {"rename the text editor that commits it", "EditText: TEdit", "Name", "Edit2", nullptr},
        {"rename the event grid", "GridMeth: TStringGrid", "Name", "Events2", nullptr},
        {"rename the choice editor", "EditCombo: TComboBox", "Name", "Combo2", nullptr},
        {"rename the status line", "StatusBar1: TStatusBar", "Name", "Status2", nullptr},
        {"rename the window", "FrmProperties: TFrmProperties", "Name", "Self2", nullptr},
        {"hide the property grid", "PropGrid: TStringGrid", "Visible", nullptr, "False"},
        {"hide the text editor", "EditText: TEdit", "Visible", nullptr, "False"},
        {"hide the component list", "ListComp: TComboBox", "Visible", nullptr, "False"},
        {"caption the window", "FrmProperties: TFrmProperties", "Caption", "Mine", nullptr},
        {"narrow the window", "FrmProperties: TFrmProperties", "Width", "200", nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Errors->Messages.clear();
        TSelfInspector self(Host.get());
        self.ChooseEntry(c.entry);
        self.Place(c.label);
        if (c.typed) {
            test::TypeText(c.typed);
            test::PressEnter();
        } else {
            test::Choose(static_cast<TCustomComboBox*>(self.Window->ActiveEditor()), c.choice);
            self.ClickAway();
        }
        EXPECT_EQ(test::Shown(self.Grid.Get(), c.label), c.typed ? c.typed : c.choice);

        // Still a working inspector: it lists and shows another form, takes a typed edit,
        // and shows what the person chooses in its list.
        self.PC->Inspect(Sample);
        ASSERT_TRUE(self.Grid);
        EXPECT_EQ(test::Shown(self.Grid.Get(), "Caption"), "Sample");
        self.Place("Caption");
        test::TypeText("After");
        test::PressEnter();
        EXPECT_EQ(Sample->Caption, "After");
        EXPECT_EQ(test::Shown(self.Grid.Get(), "Caption"), "After");
        self.List->Show();
        self.ChooseEntry("Button1: TButton");
        EXPECT_EQ(test::Shown(self.Grid.Get(), "Name"), "Button1");
        EXPECT_TRUE(Errors->Messages.empty()) << Errors->Messages.front();
        Sample->Caption = "Sample";
        delete self.PC;
    }
}

// A host frees the window's controls: what is left keeps working, and nothing reaches a
// freed one.
TEST_F(TInspectorTest, TheWindowWorksOnWithoutControlsAHostFreed)
{
    const char* const freed[] = {"EditText", "PropGrid", "ListComp", "EditCombo", "StatusBar1", "H1", "GroupBox1"};
    for (const char* name : freed) {
        SCOPED_TRACE(name);
        TSelfInspector self(Host.get());
        self.ChooseEntry("EditText: TEdit");
        self.Place("Tag");
        delete self.Window->FindComponent(name);
        self.PC->Inspect(Sample);
        self.Window->SetBounds(300, 0, 360, 700);
        if (self.Grid) {
            EXPECT_EQ(test::Shown(self.Grid.Get(), "Caption"), "Sample");
            self.Place("Level");
            if (self.Window->EditText) {
                test::TypeText("9");
                test::PressEnter();
                EXPECT_EQ(Sample->Level, 9);
            }
        }
        if (self.List) {
            self.List->Show();
            self.ChooseEntry("Button1: TButton");
        }
        EXPECT_TRUE(Errors->Messages.empty()) << Errors->Messages.front();
        delete self.PC;
        Sample->Level = 5;
    }
}

namespace {

unsigned long Setting(const char* name, unsigned long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

// Every component of `root` and `root` itself.
std::vector<TComponent*> Family(TComponent* root)
{
    std::vector<TComponent*> all{root};
    for (int i = 0; i < root->ComponentCount(); ++i)
        all.push_back(root->Components(i));
    return all;
}

bool Contains(const TControl* outer, const TControl* inner)
{
    for (const TControl* c = inner; c; c = c->Parent())
        if (c == outer)
            return true;
    return false;
}

} // namespace

// A seeded run of random steps, a person's and a host's, on the window inspecting itself and
// the host form. Errors the platform reports (a bad name, a value out of range) are expected;
// a crash, a sanitizer report or a hang is the finding.
TEST_F(TInspectorTest, ChaosOnTheWindowInspectingItself)
{
    const unsigned long seed = Setting("CHAOS_SEED", 17);
    const unsigned long steps = Setting("CHAOS_STEPS", 150);
    std::mt19937 random(static_cast<uint32_t>(seed));
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    TSelfInspector self(Host.get());
    TWeakLink<TFrmProperties> window(self.Window);
    const char* const typed[] = {"Renamed", "X1", "0", "-5", "300", "True", "", "bad name", "$10", "clRed"};
    // Beyond Latin-1: a wide row takes them, any other row refuses them.
    const std::u16string_view typedWide[] = {u"\u20ac", u"Caf\u00e9 \U0001F600", u"\u0416#8364;"};
    // Steps that did something, by kind.
    int done[10] = {};

    for (unsigned long step = 0; step < steps && window; ++step) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step));
        TComponent* root = pick(3) == 0 ? static_cast<TComponent*>(Host.get()) : window.Get();
        std::vector<TComponent*> family = Family(root);
        TComponent* target = family[pick(family.size())];
        // The inspectors, their windows, the host and its sample are not the host's to free.
        const bool mine = target == window.Get() || target == self.PC || target == PC || target == Host.get() ||
                          target == Sample;
        TStringGrid* grid = self.Grid.Get();
        // A person's clicks go to what is shown and enabled (Qt warns of a press nothing takes).
        const bool gridUsable = grid && WidgetOf(grid)->isVisible() && WidgetOf(grid)->isEnabled() && grid->RowCount() > 1;
        try {
            const size_t kind = pick(10);
            switch (kind) {
            case 0: // the host inspects something
                self.PC->Inspect(target);
                ++done[kind];
                break;
            case 1: // the host renames
                target->SetName(std::string(typed[pick(2)]) + std::to_string(step));
                ++done[kind];
                break;
            case 2: // the host hides or shows a control
                if (auto* control = dynamic_cast<TControl*>(target); control && control != window.Get())
                    control->SetVisible(!control->Visible()), ++done[kind];
                break;
            case 3: // the host frees a component
                if (!mine && pick(3) == 0)
                    delete target, ++done[kind];
                break;
            case 4: // the host moves a control into another
                // Forms stay where they are: one moved into a control would be freed with it.
                if (auto* control = dynamic_cast<TControl*>(target); control && !mine && !control->Is<TForm>()) {
                    std::vector<TComponent*> others = Family(window.Get());
                    auto* parent = dynamic_cast<TWinControl*>(others[pick(others.size())]);
                    if (parent && !Contains(control, parent))
                        control->SetParent(parent), ++done[kind];
                }
                break;
            case 5: // the window is resized
                window->SetBounds(300, 0, 150 + static_cast<int32_t>(pick(300)), 200 + static_cast<int32_t>(pick(600)));
                ++done[kind];
                break;
            case 6: // the person chooses an entry of the list
                // A simple combo box (its Style set through the window) drops nothing down.
                if (TComboBox* list = self.List.Get(); list && WidgetOf(list)->isVisible() && WidgetOf(list)->isEnabled() &&
                                                       list->Style() != csSimple && list->Items()->Count() > 0)
                    self.ChooseEntry(list->Items()->Strings(static_cast<int>(pick(list->Items()->Count())))), ++done[kind];
                break;
            case 9: // the person searches, and the host frees a component while the rows show
                if (mine || !window->Snapshot())
                    break;
                window->Part<TFindPart>()->SetSearchText(std::string(1, "emnacu"[pick(6)]));
                delete target;
                ++done[kind];
                // No row may keep it: the address is compared, never followed.
                if (TComponentProperties* snapshot = window ? window->Snapshot() : nullptr) {
                    for (const TEProperty* row : snapshot->PropertyRows()) {
                        ASSERT_NE(row->ObjectValue.Get(), static_cast<TObject*>(target)) << row->PropInfo->Name;
                    }
                }
                break;
            default: // the person edits a row: types and presses Enter, or chooses and leaves
                if (!gridUsable)
                    break;
                const std::string label = grid->Cells(0, static_cast<int32_t>(pick(grid->RowCount())));
                if (label.empty())
                    break;
                self.Place(label);
                TWinControl* editor = window ? window->ActiveEditor() : nullptr;
                if (!editor || !editor->Visible() || !QApplication::focusWidget())
                    break;
                ++done[7];
                if (auto* combo = dynamic_cast<TCustomComboBox*>(editor); combo && combo->Items()->Count() > 0) {
                    if (combo->Style() == csSimple)
                        break;
                    test::Choose(combo, combo->Items()->Strings(static_cast<int>(pick(combo->Items()->Count()))));
                    if (self.Grid && WidgetOf(self.Grid.Get())->isVisible() && WidgetOf(self.Grid.Get())->isEnabled())
                        self.ClickAwayFromOwnChange();
                } else if (editor == window->EditText || dynamic_cast<TEdit*>(editor)) {
                    if (pick(4) == 0)
                        test::TypeText(typedWide[pick(std::size(typedWide))]);
                    else
                        test::TypeText(typed[pick(std::size(typed))]);
                    if (QApplication::focusWidget())
                        test::PressEnter();
                }
                break;
            }
        } catch (const Exception&) {
            // refused by the platform, as a host would see it
        }
        QApplication::processEvents();
    }
    ASSERT_TRUE(window) << "the window lives as long as its component";
    // Most steps act; a person's edits stop once a host has freed the grid.
    EXPECT_GE(std::accumulate(std::begin(done), std::end(done), 0ul), steps / 3);
    // Still able to show the host's sample.
    self.PC->Inspect(Sample);
    EXPECT_EQ(self.PC->Inspector->Instance(), Sample);
    delete self.PC;
}
