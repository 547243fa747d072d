// The colour combo box: its forced style, the design-time colour names, and its swatches.
#include "inspector/core/colorcombo.h"
#include "platform/controls/Forms.h"
#include "platform/controls/standard/StdCtrls.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/qt/QtGraphics.h"
#include "platform/typinfo/PropAccess.h"
#include "support/ControlsTestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QtTest/QTest>

#include <cstdlib>
#include <memory>

using namespace oi;
using oi::test::WidgetOf;

// Named: compiled in batches, a test deriving from a fixture of an unnamed namespace warns.
namespace colorcombotest {

struct TColorComboTest : ::testing::Test {
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 220, 120);
        Combo = new TColorCombo(Form.get());
        Combo->SetParent(Form.get());
        Combo->SetBounds(5, 5, 160, 22);
        Combo->SetItemHeight(16);
    }
    std::vector<std::string> Items() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < Combo->Items()->Count(); ++i)
            texts.push_back(Combo->Items()->Strings(i));
        return texts;
    }
    void ShowForm()
    {
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form.get())));
    }

    std::unique_ptr<TForm> Form;
    TColorCombo* Combo = nullptr;
};

TEST_F(TColorComboTest, StyleStaysOwnerDrawnFixedAndIsNotPublished)
{
    EXPECT_EQ(Combo->Style(), csOwnerDrawFixed);
    for (TComboBoxStyle style : {csDropDown, csSimple, csDropDownList, csOwnerDrawVariable, csOwnerDrawFixed}) {
        Combo->SetStyle(style);
        EXPECT_EQ(Combo->Style(), csOwnerDrawFixed) << style;
    }
    EXPECT_EQ(GetPropInfo(Combo, "Style"), nullptr);
    EXPECT_NE(GetPropInfo(Combo, "Items"), nullptr);
    EXPECT_NE(GetPropInfo(Combo, "OnDrawItem"), nullptr);
}

TEST_F(TColorComboTest, DesignModeFillsTheColourNamesWhenTheWindowIsMade)
{
    const std::vector<std::string> designNames = {
        "clBlack", "clMaroon", "clGreen", "clOlive",   "clNavy", "clPurple", "clTeal",  "clGray",  "clSilver", "clRed",
        "clLime",  "clYellow", "clBlue",  "clFuchsia", "clAqua", "clSilver", "clGray", "clWhite", "clNone"};
    struct TCase {
        const char* name;
        bool designing;
    };
    for (TCase c : {TCase{"run time keeps the items", false}, TCase{"design time replaces them", true}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        Combo->Items()->Add("mine");
        Combo->SetDesigning(c.designing);
        ShowForm();
        EXPECT_EQ(Items(), c.designing ? designNames : std::vector<std::string>{"mine"});
        Combo->Items()->Add("more");
        Combo->FillColorNames();
        EXPECT_EQ(Items().size(), c.designing ? 19u : 2u);
    }
}

TEST_F(TColorComboTest, EveryItemHasAFramedSwatchOfItsColourBeforeItsText)
{
    for (const char* text : {"clRed", "clred", "nocolour", "clBlue"})
        Combo->Items()->Add(text);
    Combo->SetColor(clWhite);
    ShowForm();
    auto widget = static_cast<QComboBox*>(WidgetOf(Combo));
    widget->showPopup();
    QAbstractItemView* view = widget->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    view->setCurrentIndex(view->model()->index(3, 0));
    QImage image = view->viewport()->grab().toImage();
    auto pixel = [&](int row, int x, int y) {
        QRect item = view->visualRect(view->model()->index(row, 0));
        return FromQColor(image.pixelColor(item.left() + x, item.top() + y));
    };
    const TColor background = pixel(2, 40, 1);
    const TColor highlight = pixel(3, 40, 1);
    EXPECT_NE(background, highlight) << "the last item is selected";
    // The style lays a faint tint over the selected item: its pixels are compared nearly.
    auto near = [](TColor a, TColor b) {
        for (int shift : {0, 8, 16})
            if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > 40)
                return false;
        return true;
    };
    struct TCase {
        int row;
        TColor swatch;
    };
    // Swatch from (3, 3) to (17, 13) of a 16 pixel item; the text begins at 22.
    for (TCase c : {TCase{0, clRed}, TCase{1, clRed}, TCase{2, background}, TCase{3, clBlue}}) {
        SCOPED_TRACE(c.row);
        const TColor behind = c.row == 3 ? highlight : background;
        EXPECT_TRUE(near(pixel(c.row, 3, 3), clBlack));
        EXPECT_TRUE(near(pixel(c.row, 16, 12), clBlack));
        EXPECT_TRUE(near(pixel(c.row, 10, 8), c.swatch)) << "a selected item keeps its own colour";
        EXPECT_TRUE(near(pixel(c.row, 19, 8), behind)) << "between swatch and text";
        EXPECT_TRUE(near(pixel(c.row, 2, 8), behind));
    }
}

// The swatch of an item drawn at `item`: (3, 3) to (17, Bottom - 3), a one-pixel black frame
// around the item's own colour. Every pixel is compared exactly.
void ExpectExactSwatch(const QImage& image, const QRect& item, TColor color, const std::string& where)
{
    SCOPED_TRACE(where);
    const QRect swatch(item.left() + 3, item.top() + 3, 14, item.height() - 6);
    int wrong = 0;
    for (int y = swatch.top(); y <= swatch.bottom(); ++y)
        for (int x = swatch.left(); x <= swatch.right(); ++x) {
            const bool frame = x == swatch.left() || x == swatch.right() || y == swatch.top() || y == swatch.bottom();
            const TColor expected = frame ? clBlack : color;
            const TColor actual = FromQColor(image.pixelColor(x, y));
            if (actual != expected && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x - item.left() << "," << y - item.top() << " is " << std::hex << actual
                              << ", not " << expected;
        }
    EXPECT_EQ(wrong, 0);
}

// The selected entry's swatch keeps its colour and black frame to the last pixel, in the open
// list and in the closed box, focused or not; only the text area takes the highlight.
TEST_F(TColorComboTest, TheSelectedEntrysSwatchKeepsItsExactColourAndFrame)
{
    for (const char* text : {"clBlue", "clRed", "clLime"})
        Combo->Items()->Add(text);
    Combo->SetColor(clWhite);
    ShowForm();
    auto widget = static_cast<QComboBox*>(WidgetOf(Combo));

    // The closed box: chosen with the keys, so that it has the focus, then without it.
    Combo->SetFocus();
    QTest::keyClick(widget, Qt::Key_Down);
    QTest::keyClick(widget, Qt::Key_Down);
    ASSERT_EQ(Combo->ItemIndex(), 1);
    QStyleOptionComboBox option;
    option.initFrom(widget);
    option.editable = false;
    const QRect edit = widget->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, widget);
    ExpectExactSwatch(widget->grab().toImage(), edit, clRed, "closed box with the focus");
    QImage focused = widget->grab().toImage();
    EXPECT_NE(FromQColor(focused.pixelColor(edit.left() + 40, edit.center().y())), clWhite)
        << "the focused box shows its text area highlighted";

    // The user clicks another control: the box keeps its choice without the highlight.
    auto* other = new TEdit(Form.get());
    other->SetParent(Form.get());
    other->SetBounds(5, 60, 100, 21);
    QTest::mouseClick(WidgetOf(other), Qt::LeftButton);
    ASSERT_FALSE(widget->hasFocus());
    const QImage unfocused = widget->grab().toImage();
    ExpectExactSwatch(unfocused, edit, clRed, "closed box without the focus");
    EXPECT_EQ(FromQColor(unfocused.pixelColor(edit.left() + 1, edit.center().y())), clWhite);

    // The open list, the pointer resting on the selected entry.
    widget->showPopup();
    QAbstractItemView* view = widget->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QRect red = view->visualRect(view->model()->index(1, 0));
    QTest::mouseMove(view->viewport(), red.center());
    QImage list = view->viewport()->grab().toImage();
    ExpectExactSwatch(list, red, clRed, "selected entry of the list");
    ExpectExactSwatch(list, view->visualRect(view->model()->index(2, 0)), clLime, "an entry not selected");
    const TColor highlight = FromQColor(list.pixelColor(red.left() + 40, red.top() + 1));
    EXPECT_NE(highlight, clWhite) << "the selected entry's text area is highlighted";
    EXPECT_EQ(FromQColor(list.pixelColor(red.left() + 1, red.top() + 1)), highlight)
        << "the area around the swatch follows the highlight";
    widget->hidePopup();
}

} // namespace colorcombotest
