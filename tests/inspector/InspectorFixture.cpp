/*
 * Builds the form that the inspector tests work on and gives them short ways to drive the window.
 * SetUp creates a host form owning a sample component, two buttons, a menu and the inspector
 * component, then inspects the sample and waits for the window to appear. The sample publishes
 * properties of many kinds, and the registered editors and value names attach to them by type or
 * property name. Call counts and the raising flag are static, so SetUp resets them before each
 * test. Most of the other methods pass their work to shared helpers.
 */
#include "InspectorFixture.h"

#include "platform/controls/qt/QtControls.h"
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/Publish.h"

#include <QtTest/QTest>

namespace inspectortest {

OI_PUBLISH(TNote, cls) {}
OI_PUBLISH(TTrap, cls) {}

// The strings are the labels that tests look up and that the value-name lists are registered
// under, so they have to match exactly. Partner and Fragile go through a getter and a setter; Menu
// is the label of the field MenuList.
OI_PUBLISH(TSample, cls)
{
    cls.Property("Color", &TSample::Color)
       .Property("ShadeColor", &TSample::ShadeColor)
       .Property("Cursor", &TSample::Cursor)
       .Property("ModalResult", &TSample::ModalResult)
       .Property("Grade", &TSample::Grade)
       .Property("Level", &TSample::Level)
       .Property("Offset", &TSample::Offset)
       .Property("Distance", &TSample::Distance)
       .Property("Serial", &TSample::Serial)
       .Property("Key", &TSample::Key)
       .Property("Ratio", &TSample::Ratio)
       .Property("Caption", &TSample::Caption)
       .Property("Enabled", &TSample::Enabled)
       .Property("Sides", &TSample::Sides)
       .Property("Parts", &TSample::Parts)
       .Property("Shade", &TSample::Shade)
       .Property("Dial", &TSample::Dial)
       .Property("Partner", &TSample::Partner, &TSample::SetPartner)
       .Property("Lines", &TSample::Lines)
       .Property("Menu", &TSample::MenuList)
       .Property("Font", &TSample::Font)
       .Property("Bitmap", &TSample::Bitmap)
       .Property("Icon", &TSample::Icon)
       .Property("Picture", &TSample::Picture)
       .Property("Note", &TSample::Note)
       .Property("Trap", &TSample::Trap)
       .Property("Fragile", &TSample::Fragile, &TSample::SetFragile)
       .Event("OnPing", &TSample::OnPing);
}

TSample::TSample(TComponent* owner)
    : TComponent(owner), Lines(new TStringList), MenuList(new TStringList), Font(new TFont), Bitmap(new TBitmap),
      Icon(new TIcon), Picture(new TPicture), Note(new TNote), Trap(new TTrap)
{
}

// Frees the objects the constructor made. Partner is not among them: it refers to a component that
// belongs to someone else.
TSample::~TSample()
{
    delete Lines;
    delete MenuList;
    delete Font;
    delete Bitmap;
    delete Icon;
    delete Picture;
    delete Note;
    delete Trap;
}

// The flag lets a test make this property fail on reading, after the sample has been built and
// inspected normally.
int32_t TSample::Fragile() const
{
    if (FragileRaises)
        throw EConvertError("Fragile cannot be read");
    return 1;
}

// The counters are created on first use and returned by reference, so editors can bump them and
// SetUp can clear them by assignment.
TEditorCalls& EditorCalls()
{
    static TEditorCalls calls;
    return calls;
}

namespace {

// A value's name is found by its position: Grade is registered for 0 to 2, so 2 reads as "high".
const std::string_view GradeNames[] = {"low", "mid", "high"};
const std::string_view ShadeColorNames[] = {"pale", "deep"};

// Writes through the property information and ignores the text argument, so a test sees the 9 in
// the grid only if the row is read again.
void EditDial(TPersistent* instance, PPropInfo propInfo, std::string&)
{
    ++EditorCalls().Dial;
    SetOrdProp(instance, propInfo, 9);
}

// Changes the object the property already refers to, without assigning the property.
void EditNote(TPersistent* instance, PPropInfo propInfo, std::string&)
{
    ++EditorCalls().Note;
    ++static_cast<TNote*>(GetObjectProp(instance, propInfo))->Edits;
}

// Counts before it raises, so a test can tell an editor that failed from one that was never
// reached.
void EditTrap(TPersistent*, PPropInfo, std::string&)
{
    ++EditorCalls().Trap;
    throw EConvertError("The trap snapped");
}

} // namespace

// SetUp calls this for each test, but the static's initializer runs once per process, so nothing
// is registered twice.
void RegisterFixtureEditors()
{
    static const bool registered = [] {
        RegisterPropertyEditor("TDial", &EditDial);
        RegisterPropertyEditor("TNote", &EditNote);
        RegisterPropertyEditor("TTrap", &EditTrap);
        RegisterFilteredProp("Grade", GradeNames, 0, 2, nullptr);
        RegisterFilteredProp("ShadeColor", ShadeColorNames, 0, 1, nullptr);
        return true;
    }();
    (void)registered;
}

void TInspectorTest::SetUp()
{
    RegisterFixtureEditors();
    EditorCalls() = {};
    TSample::FragileRaises = false;
    // Created before the form and the window, so the log is there for errors raised while they are
    // built.
    Errors = std::make_unique<test::TExceptionLog>();
    Host = std::make_unique<TForm>(nullptr);
    Host->SetName("Host");
    Host->SetBounds(40, 40, 200, 120);
    Sample = new TSample(Host.get());
    Sample->SetName("Sample1");
    Button1 = new TButton(Host.get());
    Button1->SetName("Button1");
    Button1->SetParent(Host.get());
    Button2 = new TButton(Host.get());
    Button2->SetName("Button2");
    Button2->SetParent(Host.get());
    MainMenu1 = new TMainMenu(Host.get());
    MainMenu1->SetName("MainMenu1");
    Host->SetMenu(MainMenu1);
    PC = new TPropertiesComponent(Host.get());
    PC->SetName("PC1");
    // Tall enough for every row of the sample without scrolling.
    Window()->SetBounds(300, 0, 320, 760);
    PC->Inspect(Sample);
    PC->ShowInspector();
    // The tests send real mouse and key events and check the focus, which needs a window that is
    // on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(test::WidgetOf(Window())));
}

// The form goes first, with all it owns, while the log is still there for errors raised on the
// way.
void TInspectorTest::TearDown()
{
    Host.reset();
    Errors.reset();
}

// A null window means the fixture's own; tests with a second window pass it in.
TStringGrid* TInspectorTest::GridOf(const TFrmProperties* window) const
{
    return (window ? window : Window())->PropGrid;
}

int32_t TInspectorTest::RowOf(const std::string& label, const TFrmProperties* window) const
{
    return test::RowOf(GridOf(window), label);
}

std::string TInspectorTest::Shown(const std::string& label, const TFrmProperties* window) const
{
    return test::Shown(GridOf(window), label);
}

QPoint TInspectorTest::CellPoint(int32_t row, int32_t col, const TFrmProperties* window) const
{
    return test::CellPoint(GridOf(window), row, col);
}

void TInspectorTest::PlaceOn(const std::string& label, const TFrmProperties* window)
{
    test::PlaceOn(GridOf(window), label);
}

void TInspectorTest::Type(const std::string& text) { test::TypeText(text); }

void TInspectorTest::PressEnter() { test::PressEnter(); }

// Clicks the first row's name, not a value, so the open editor loses the focus and commits while
// no new one is placed.
void TInspectorTest::ClickAway()
{
    QTest::mouseClick(test::WidgetOf(Grid()), Qt::LeftButton, {}, CellPoint(0, 0));
}

void TInspectorTest::Choose(TCustomComboBox* combo, const std::string& text) { test::Choose(combo, text); }

void TInspectorTest::ChooseFromPopup(TControl* control, QPoint at, TPopupMenu* popup, TMenuItem* item)
{
    test::ChooseFromPopup(control, at, popup, item);
}

std::vector<std::string> TInspectorTest::Entries(TStrings* items) { return test::Entries(items); }

} // namespace inspectortest
