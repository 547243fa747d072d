// Combo boxes on real widgets: user choices, items with objects, and owner drawing.
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/controls/lists/ComboBox.h"
#include "platform/controls/Forms.h"
#include "platform/controls/standard/StdCtrls.h"
#include "platform/typinfo/Publish.h"
#include "support/ControlsTestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QtTest/QTest>

#include <memory>

using namespace oi;
using oi::test::WidgetOf;

// Named: compiled in batches, a test deriving from a fixture of an unnamed namespace warns.
namespace comboboxtest {

// Exercises combo boxes through the component's own methods and through mouse and key input to the
// Qt widget, and checks that the two agree. The fixture shows a form with three entries and
// records ItemIndex at each OnChange, so Changes tells how often the event came and which
// selection it saw. Changes made by code are expected to leave it untouched. Tests of owner
// drawing, form text, handlers that free the control and the place of the drop-down build their
// own forms. Widgets are fetched again after a change of style where the edit or list may have
// been replaced.
struct TComboFixture : ::testing::Test {
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 200, 100);
        Combo = new TComboBox(Form.get());
        Combo->SetParent(Form.get());
        Combo->SetBounds(5, 5, 150, 21);
        // The first entry carries an object, so sorting can be checked to move objects along with
        // their texts.
        Combo->Items()->AddObject("one", Form.get());
        Combo->Items()->Add("two");
        Combo->Items()->Add("three");
        Combo->OnChange = TNotifyEvent(this, &TComboFixture::Changed);
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form.get())));
    }
    // Reading the index inside the event also checks that the selection is updated before OnChange
    // is raised.
    void Changed(TObject*) { Changes.push_back(Combo->ItemIndex()); }

    std::unique_ptr<TForm> Form;
    TComboBox* Combo = nullptr;
    std::vector<int> Changes;
};

TEST_F(TComboFixture, OnChangeComesFromTheUsersChoiceOnly)
{
    Combo->SetStyle(csDropDownList);
    Combo->SetItemIndex(1);
    // Setting a text that is in the list selects its entry, here index 2, and still raises
    // nothing.
    Combo->SetText("three");
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_TRUE(Changes.empty());

    Combo->SetFocus();
    // One key press moves the selection from 2 to 1 and must be reported once.
    QTest::keyClick(WidgetOf(Combo), Qt::Key_Up);
    EXPECT_EQ(Changes, std::vector<int>{1});
    EXPECT_EQ(Combo->Text(), "two");
}

TEST_F(TComboFixture, ItemIndexOutsideTheListSelectsNothing)
{
    Combo->SetStyle(csDropDownList);
    // Valid indexes are 0 to 2, so 3 is the first one past the end; 1 shows that a valid index
    // still works.
    for (int index : {1, 3, -1, -7, 100}) {
        // Selects an entry first, so a result of -1 comes from the call under test and not from
        // the round before.
        Combo->SetItemIndex(1);
        Combo->SetItemIndex(index);
        EXPECT_EQ(Combo->ItemIndex(), index == 1 ? 1 : -1) << index;
    }
}

TEST_F(TComboFixture, SortedSortsIgnoringCaseAndKeepsObjects)
{
    Combo->Items()->AddObject("Alpha", Combo);
    Combo->SetSorted(true);
    EXPECT_EQ(Combo->Items()->ToVector(), (std::vector<std::string>{"Alpha", "one", "three", "two"}));
    // Alpha was added at index 3 and moves to 0 with its object; "one" goes from 0 to 1 and takes
    // the form along.
    EXPECT_EQ(Combo->Items()->Objects(0), Combo);
    EXPECT_EQ(Combo->Items()->Objects(1), Form.get());
    // The Qt widget holds its own entries, which must follow the sorted order.
    auto widget = static_cast<QComboBox*>(WidgetOf(Combo));
    ASSERT_EQ(widget->count(), 4);
    EXPECT_EQ(widget->itemText(0), QString("Alpha"));
}

TEST_F(TComboFixture, TheEditStylesReportTyping)
{
    Combo->SetStyle(csDropDown);
    Combo->SetMaxLength(3);
    Combo->SetFocus();
    // Keys go to the widget that really takes the focus: the combo's focus proxy if it has one,
    // else the combo itself.
    QTest::keyClicks(WidgetOf(Combo)->focusProxy() ? WidgetOf(Combo)->focusProxy() : WidgetOf(Combo), "abcd");
    EXPECT_EQ(Combo->Text(), "abc");
    // MaxLength drops the "d", so four keys give three changes.
    EXPECT_EQ(Changes.size(), 3u);
}

// Draws a swatch of the entry's colour in a black frame, then the base drawing 20 pixels on.
class TSwatchCombo : public TCustomComboBox {
public:
    explicit TSwatchCombo(TComponent* owner) : TCustomComboBox(owner) { SetStyle(csOwnerDrawFixed); }
    // Ignores the requested style, so this combo stays owner-drawn whatever a caller or a form
    // file asks for.
    void SetStyle(TComboBoxStyle) override { TCustomComboBox::SetStyle(csOwnerDrawFixed); }
    void DrawItem(int32_t index, const TRect& rect, TOwnerDrawState state) override
    {
        TRect swatch = Rect(rect.Left + 3, rect.Top + 3, rect.Left + 17, rect.Bottom - 3);
        // The brush arrives prepared with the row's background, so this clears the row in either
        // the normal or the selected colour.
        Canvas()->FillRect(rect);
        // Kept because the brush is recoloured twice below, and the base drawing must get it back
        // as it came.
        TColor background = Canvas()->Brush()->Color();
        int32_t color;
        // The colour has no value until the lookup succeeds, so it is read only then. An unknown
        // name leaves the brush at the background, and the swatch looks empty inside its frame.
        if (IdentToColor(Items()->Strings(index), color))
            Canvas()->Brush()->SetColor(static_cast<TColor>(color));
        Canvas()->FillRect(swatch);
        Canvas()->Brush()->SetColor(clBlack);
        Canvas()->FrameRect(swatch);
        Canvas()->Brush()->SetColor(background);
        TRect rest = rect;
        rest.Left += 20;
        TCustomComboBox::DrawItem(index, rest, state);
    }
};

TEST(OwnerDrawnCombo, ItemsAreDrawnThroughDrawItemWithAPreparedCanvas)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto combo = new TSwatchCombo(&form);
    combo->SetParent(&form);
    combo->SetBounds(5, 5, 150, 22);
    combo->SetItemHeight(16);
    // Asks for another style on purpose, to show that the override keeps the owner-drawn one.
    combo->SetStyle(csDropDown);
    EXPECT_EQ(combo->Style(), csOwnerDrawFixed);
    // The entries cover an exact name, a name in other letter case and one that is no colour.
    combo->Items()->Add("clRed");
    combo->Items()->Add("clblue");
    combo->Items()->Add("nocolour");
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(&form)));

    auto widget = static_cast<QComboBox*>(WidgetOf(combo));
    widget->showPopup();
    QAbstractItemView* view = widget->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // Selecting the third entry leaves the first two with the normal background, so both looks can
    // be checked in one picture.
    view->setCurrentIndex(view->model()->index(2, 0));
    QImage image = view->viewport()->grab().toImage();
    QRect first = view->visualRect(view->model()->index(0, 0));
    QRect second = view->visualRect(view->model()->index(1, 0));
    QRect third = view->visualRect(view->model()->index(2, 0));
    ASSERT_EQ(first.height(), 16);
    // Takes coordinates relative to the entry and converts the pixel, so it can be compared with a
    // TColor directly.
    auto pixel = [&](const QRect& item, int x, int y) { return FromQColor(image.pixelColor(item.left() + x, item.top() + y)); };
    // Swatch from (3, 3) to (17, 13): black frame, the colour inside, names compared ignoring case.
    EXPECT_EQ(pixel(first, 3, 3), clBlack);
    // The right and bottom edges are exclusive, so (16, 12) is the last pixel of a swatch that
    // ends at (17, 13).
    EXPECT_EQ(pixel(first, 16, 12), clBlack);
    EXPECT_EQ(pixel(first, 8, 8), clRed);
    EXPECT_EQ(pixel(second, 8, 8), clBlue);
    // clWindow names a system colour; converting it to a QColor and back gives the plain channel
    // values that a pixel has.
    EXPECT_EQ(pixel(first, 1, 1), FromQColor(ToQColor(clWindow)));
    // The selected entry: highlight background, also inside a swatch of no colour. The popup
    // window may be drawn with a little translucency, so allow one step per channel.
    auto near = [](TColor a, TColor b) {
        // Compares the three channels one by one, at bits 0, 8 and 16, so a difference in one
        // cannot be hidden by another.
        for (int shift : {0, 8, 16})
            if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > 1)
                return false;
        return true;
    };
    EXPECT_PRED2(near, pixel(third, 1, 8), FromQColor(ToQColor(clHighlight)));
    EXPECT_PRED2(near, pixel(third, 8, 8), FromQColor(ToQColor(clHighlight)));
    // The frame may be slightly translucent as well, so any dark grey below 48 is accepted as
    // black.
    EXPECT_LT(qGray(image.pixel(third.left() + 3, third.top() + 3)), 48) << "the swatch keeps its black frame";
    // Text starts 22 pixels from the left edge: nothing is written before it.
    bool inkBefore = false, inkAfter = false;
    // Columns 18 to 21 lie between the swatch, which ends at 17, and the text: the rest of the row
    // starts at 20 and the base drawing begins 2 pixels further in.
    for (int y = 0; y < 16; ++y) {
        for (int x = 18; x < 22; ++x)
            inkBefore = inkBefore || pixel(first, x, y) != FromQColor(ToQColor(clWindow));
        for (int x = 22; x < 60; ++x)
            inkAfter = inkAfter || pixel(first, x, y) != FromQColor(ToQColor(clWindow));
    }
    EXPECT_FALSE(inkBefore);
    EXPECT_TRUE(inkAfter);
    widget->hidePopup();
    if (const char* dir = std::getenv("INSPECTOR_PICTURES"))
        image.save(QString(dir) + "/combo.png");
}

TEST(OwnerDrawnCombo, AnExceptionWhileDrawingGoesToOnException)
{
    struct TFailing {
        // Thrown from inside a Qt paint event, which an exception must not leave, so the control
        // has to catch it and pass it on.
        void Draw(TWinControl*, int32_t, TRect, TOwnerDrawState) { throw EConvertError("drawing failed"); }
    } failing;
    // Created before the form, so it is listening from the first paint and outlives the form.
    oi::test::TExceptionLog log;
    TForm form(nullptr);
    auto combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->SetStyle(csOwnerDrawFixed);
    combo->Items()->Add("x");
    // A selected entry gives the closed box something to draw.
    combo->SetItemIndex(0);
    combo->OnDrawItem = TDrawItemEvent(&failing, &TFailing::Draw);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(&form)));
    // Grabbing paints the widget at once, so the handler has run before the log is read.
    WidgetOf(combo)->grab();
    // How often the widget is painted is not fixed, so the test asks for at least one message and
    // checks the first.
    ASSERT_FALSE(log.Messages.empty());
    EXPECT_EQ(log.Messages.front(), "drawing failed");
}

TEST(ComboFormFile, ItemsStyleAndHeightRoundTrip)
{
    const char* text = "object F: TForm\n"
                       "  object ListComp: TComboBox\n"
                       "    Left = 2\n    Top = 2\n    Width = 228\n    Height = 21\n"
                       "    Style = csDropDownList\n    ItemHeight = 13\n"
                       "    Items = ( 'a' 'b' )\n  end\nend\n";
    std::unique_ptr<TComponent> form(ReadComponent(text));
    auto combo = static_cast<TComboBox*>(form->FindComponent("ListComp"));
    EXPECT_EQ(combo->Style(), csDropDownList);
    EXPECT_EQ(combo->ItemHeight(), 13);
    // Creating the widget must carry over the items that were read before it was looked at.
    EXPECT_EQ(static_cast<QComboBox*>(WidgetOf(combo))->count(), 2);
    std::string written = WriteComponent(form.get());
    std::unique_ptr<TComponent> again(ReadComponent(written));
    EXPECT_EQ(WriteComponent(again.get()), written);
}

TEST_F(TComboFixture, AChangeOfTheListKeepsTheSelectionOnlyWhileItsEntryStays)
{
    Combo->SetStyle(csDropDownList);
    Combo->SetItemIndex(1);
    Combo->Items()->Add("four");
    EXPECT_EQ(Combo->ItemIndex(), 1) << "an entry added after it";
    auto widget = static_cast<QComboBox*>(WidgetOf(Combo));
    ASSERT_EQ(widget->count(), 4);
    EXPECT_EQ(widget->itemText(3), QString("four"));
    // Replacing the selected entry's text drops the selection, even though the index 1 still
    // exists.
    Combo->Items()->SetStrings(1, "deux");
    EXPECT_EQ(Combo->ItemIndex(), -1) << "its entry changed";
    EXPECT_EQ(widget->itemText(1), QString("deux"));

    Combo->SetFocus();
    // With nothing selected, Down picks the first entry, which gives the test a choice made by the
    // user.
    QTest::keyClick(WidgetOf(Combo), Qt::Key_Down);
    ASSERT_EQ(Combo->ItemIndex(), 0);
    // Index 2 lies after the selection at 0, so the selection stays; deleting index 0 itself then
    // clears it.
    Combo->Items()->Delete(2);
    EXPECT_EQ(Combo->ItemIndex(), 0) << "an entry after the user's choice went";
    Combo->Items()->Delete(0);
    EXPECT_EQ(Combo->ItemIndex(), -1) << "the chosen entry went";
    // Only the key press was reported: losing the selection through a change of the list raises no
    // event.
    EXPECT_EQ(Changes, std::vector<int>{0});
}

// csSimple: the always-open list is the combo widget's own list view child (a list left by an
// earlier switch of style is hidden until Qt frees it).
QListView* SimpleListOf(TControl* combo)
{
    // Looks at direct children only, so a view nested deeper, such as the one in the drop-down's
    // popup window, is not taken for the open list.
    for (QListView* list : WidgetOf(combo)->findChildren<QListView*>(QString(), Qt::FindDirectChildrenOnly))
        if (!list->isHidden())
            return list;
    return nullptr;
}
// Null while the style has no edit, because a QComboBox has a line edit only when it is editable.
QLineEdit* EditOf(TControl* combo) { return static_cast<QComboBox*>(WidgetOf(combo))->lineEdit(); }

// The rectangle of a row is in viewport coordinates, so the click goes to the viewport; the row
// must be scrolled into view.
void ClickEntry(QListView* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
}

TEST_F(TComboFixture, SimpleStyleChoosesFromTheOpenListAndTheArrowKeys)
{
    Combo->SetStyle(csSimple);
    Combo->SetBounds(5, 5, 150, 90);
    QListView* list = SimpleListOf(Combo);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    // QRect's bottom is the last row inside it, hence the height minus 1.
    EXPECT_EQ(list->geometry().bottom(), WidgetOf(Combo)->height() - 1) << "the list fills the control's height";
    EXPECT_GT(list->geometry().top(), 10) << "under the edit";
    // The list of this style is open all the time, which must not be mistaken for a dropped-down
    // one.
    EXPECT_FALSE(Combo->DroppedDown());

    ClickEntry(list, 2);
    EXPECT_EQ(Combo->Text(), "three");
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(Changes, std::vector<int>{2});

    QWidget* edit = EditOf(Combo);
    ASSERT_NE(edit, nullptr);
    Combo->SetFocus();
    // The key goes to the edit, yet it must move the selection from 2 to 1 and take the open list
    // with it.
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(Combo->Text(), "two");
    EXPECT_EQ(list->currentIndex().row(), 1) << "the list follows the keys";
    EXPECT_EQ(Changes, (std::vector<int>{2, 1}));

    // Code selects without raising OnChange; the list shows it.
    Combo->SetItemIndex(0);
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(Changes.size(), 2u);
    Combo->Items()->Add("four");
    EXPECT_EQ(list->model()->rowCount(), 4);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(0, {})) << "a change of the list keeps the selection shown";
}

TEST_F(TComboFixture, SimpleStyleReportsTypingAndChoosingAgainRestoresTheEntry)
{
    Combo->SetStyle(csSimple);
    Combo->SetBounds(5, 5, 150, 90);
    Combo->SetMaxLength(3);
    Combo->SetFocus();
    QTest::keyClicks(EditOf(Combo), "abcd");
    EXPECT_EQ(Combo->Text(), "abc");
    EXPECT_EQ(Changes.size(), 3u);

    ClickEntry(SimpleListOf(Combo), 0);
    // The entry is chosen already, but a second click counts as a choice: three typed characters
    // and two clicks make five changes.
    ClickEntry(SimpleListOf(Combo), 0);
    EXPECT_EQ(Combo->Text(), "one");
    EXPECT_EQ(Combo->ItemIndex(), 0);
    EXPECT_EQ(Changes.size(), 5u) << "each click is a choice";
}

TEST_F(TComboFixture, SwitchingToAndFromSimpleKeepsItemsAndSelection)
{
    Combo->SetBounds(5, 5, 150, 90);
    Combo->SetItemIndex(1);
    // Enters csSimple again after two other styles and leaves it for three, so the edit and the
    // list are set up and removed repeatedly.
    for (TComboBoxStyle style : {csSimple, csDropDownList, csSimple, csDropDown, csSimple, csOwnerDrawFixed}) {
        Combo->SetStyle(style);
        EXPECT_EQ(Combo->ItemIndex(), 1) << style;
        EXPECT_EQ(Combo->Text(), "two") << style;
        EXPECT_EQ(Combo->Items()->Count(), 3) << style;
        QListView* list = SimpleListOf(Combo);
        // The open list must exist in csSimple and be gone or hidden in the other styles.
        EXPECT_EQ(list != nullptr, style == csSimple) << style;
        if (list) {
            EXPECT_EQ(list->currentIndex().row(), 1) << style;
        }
    }
    EXPECT_TRUE(Changes.empty());

    // Typing after the switches still reports one change per character.
    Combo->SetStyle(csDropDown);
    // If a switch connected the edit a second time, the two characters below would be reported
    // more than twice.
    Combo->SetStyle(csSimple);
    Combo->SetFocus();
    QTest::keyClicks(EditOf(Combo), "xy");
    EXPECT_EQ(Changes.size(), 2u);
}

TEST_F(TComboFixture, SimpleStyleShowsTheEditAboveTheListWithoutAnArrow)
{
    Combo->SetStyle(csSimple);
    Combo->SetBounds(5, 5, 150, 90);
    Combo->SetItemIndex(1);
    QListView* list = SimpleListOf(Combo);
    QWidget* edit = EditOf(Combo);
    // The edit's left margin is expected again on its right, so its width is the control's width
    // less two margins.
    EXPECT_EQ(edit->width(), WidgetOf(Combo)->width() - 2 * edit->x()) << "no room kept for an arrow";
    EXPECT_LE(edit->geometry().bottom(), list->geometry().top());
    QImage image = WidgetOf(Combo)->grab().toImage();
    // The selected entry is highlighted inside the list, the others are not.
    QRect selected = list->visualRect(list->model()->index(1, 0)).translated(list->geometry().topLeft() + list->viewport()->pos());
    // Moved from viewport to list and then to combo coordinates, which are those of the grabbed
    // picture.
    QRect other = list->visualRect(list->model()->index(2, 0)).translated(list->geometry().topLeft() + list->viewport()->pos());
    QColor highlight = list->palette().color(QPalette::Inactive, QPalette::Highlight);
    // Adds up the differences of the three channels: 3 in each gives 9 and passes, 4 in each gives
    // 12 and does not.
    auto near = [](QColor a, QColor b) { return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12; };
    // Sampled 2 pixels from the right edge, where the short texts do not reach and the background
    // shows.
    EXPECT_TRUE(near(image.pixelColor(selected.right() - 2, selected.center().y()), highlight));
    EXPECT_FALSE(near(image.pixelColor(other.right() - 2, other.center().y()), highlight));
    if (const char* dir = std::getenv("INSPECTOR_PICTURES"))
        image.save(QString(dir) + "/simple-combo.png");
}

TEST(SimpleCombo, AHandlerMayLeaveTheStyleOrFreeTheControlFromAClickInTheList)
{
    struct TSwitcher {
        // Changes the style while the list that goes with it is still handling the mouse click.
        void Leave(TObject* sender) { static_cast<TComboBox*>(sender)->SetStyle(csDropDownList); }
        // Frees the control in the middle of its own event, so nothing after the handler may touch
        // it.
        void Free(TObject* sender) { delete static_cast<TComboBox*>(sender); }
    } switcher;
    for (auto handler : {&TSwitcher::Leave, &TSwitcher::Free}) {
        TForm form(nullptr);
        form.SetBounds(0, 0, 200, 120);
        auto combo = new TComboBox(&form);
        combo->SetParent(&form);
        combo->SetStyle(csSimple);
        combo->SetBounds(5, 5, 150, 90);
        combo->Items()->Add("one");
        combo->Items()->Add("two");
        combo->OnChange = TNotifyEvent(&switcher, handler);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(&form)));
        ClickEntry(SimpleListOf(combo), 1);
        // Carries out the deletions that were put off with deleteLater, so their effects show
        // inside this round and no old list is left to be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (handler == &TSwitcher::Leave) {
            EXPECT_EQ(combo->Style(), csDropDownList);
            // The clicked entry stays selected although the handler changed the style during the
            // click.
            EXPECT_EQ(combo->ItemIndex(), 1);
            EXPECT_EQ(SimpleListOf(combo), nullptr);
        } else {
            // Freeing the combo takes it off its owner's list, so the form will not free it a
            // second time.
            EXPECT_EQ(form.ComponentCount(), 0);
        }
    }
}

TEST_F(TComboFixture, OpeningTheListKeepsTheFocusWithTheComboBox)
{
    Combo->SetStyle(csDropDownList);
    auto* other = new TEdit(Form.get());
    other->SetParent(Form.get());
    other->SetBounds(5, 40, 100, 21);
    int exits = 0;
    struct TCounter {
        // A local class cannot capture exits, so it is given the address of the count.
        int* Count;
        void Exited(TObject*) { ++*Count; }
    } counter{&exits};
    Combo->OnExit = TNotifyEvent(&counter, &TCounter::Exited);
    Combo->SetFocus();

    auto widget = static_cast<QComboBox*>(WidgetOf(Combo));
    widget->showPopup();
    QAbstractItemView* view = widget->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // Opening the popup and choosing from it go through another window, which must not count as
    // leaving the control.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 0)).center());
    EXPECT_EQ(Changes, std::vector<int>{2});
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(Combo->Focused());

    // The control case: a real move of the focus to the edit raises OnExit once.
    QTest::mouseClick(WidgetOf(other), Qt::LeftButton);
    EXPECT_EQ(exits, 1);
}

// A long list, clicked open with its last entry chosen, drops down below the box, or above it
// near the screen's bottom: never over the box, never past the screen's edges, DropDownCount
// entries tall.
TEST(ComboDropDown, ALongListOpensBesideTheBoxWhollyOnScreen)
{
    // The available area leaves out space that the desktop reserves, such as a task bar.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct TCase {
        const char* name;
        int top;
        TComboBoxStyle style;
        bool below;
    };
    const TCase cases[] = {
        {"at the top of the screen", area.top(), csDropDownList, true},
        {"owner-drawn at the top", area.top(), csOwnerDrawFixed, true},
        {"near the bottom", area.bottom() - 80, csDropDownList, false},
        {"owner-drawn near the bottom", area.bottom() - 80, csOwnerDrawFixed, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TForm form(nullptr);
        // For the cases near the bottom the box ends about 26 pixels into the form, which leaves
        // roughly 54 below it: room for three entries of 16, so the list must go above.
        form.SetBounds(area.left() + 20, c.top, 200, 60);
        auto combo = new TComboBox(&form);
        combo->SetParent(&form);
        combo->SetBounds(5, 5, 150, 21);
        combo->SetStyle(c.style);
        combo->SetItemHeight(16);
        // 42 entries of 16 pixels would need 672, so the list has to scroll instead of showing
        // them all.
        for (int i = 0; i < 42; ++i)
            combo->Items()->Add("entry " + std::to_string(i));
        // A popup that lines its chosen entry up with the box would cover the box most clearly
        // with the last entry chosen.
        combo->SetItemIndex(41);
        form.Show();
        auto widget = static_cast<QComboBox*>(WidgetOf(combo));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget->window()));
        QTest::mouseClick(widget, Qt::LeftButton);
        QAbstractItemView* view = widget->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QRect list = view->window()->frameGeometry();
        // In screen coordinates, like the frame of the popup window, so the two rectangles can be
        // compared.
        const QRect box(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        EXPECT_TRUE(area.contains(list)) << list.top() << ".." << list.bottom();
        // The list may share the box's edge line.
        EXPECT_FALSE(list.intersects(box.adjusted(0, 1, 0, -1))) << "the list covers the box";
        EXPECT_EQ(list.top() > box.top(), c.below);
        int shown = 0;
        // Counts the rows that are at least partly inside the viewport; rows scrolled away have
        // rectangles outside it.
        for (int row = 0; row < 42; ++row)
            shown += view->visualRect(view->model()->index(row, 0)).intersects(view->viewport()->rect());
        EXPECT_EQ(shown, combo->DropDownCount());
        // Closes the popup before the form goes at the end of the round, so the next case opens
        // its own.
        widget->hidePopup();
    }
}

} // namespace comboboxtest
