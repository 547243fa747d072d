// List boxes: user selection, multiple selection and owner drawing.
#include "platform/controls/Forms.h"
#include "platform/controls/lists/ListBox.h"
#include "support/ControlsTestSupport.h"

#include <QListView>
#include <QtTest/QTest>

#include <memory>

using namespace oi;
using oi::test::WidgetOf;

// Named: compiled in batches, a test deriving from a fixture of an unnamed namespace warns.
namespace listboxtest {

// Gives a test a shown form with a four-item list and counts the clicks reported. The list is
// handed the form as its owner, so the raw pointer is not deleted here.
struct TListFixture : ::testing::Test {
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 200, 200);
        List = new TListBox(Form.get());
        List->SetParent(Form.get());
        List->SetBounds(5, 5, 150, 150);
        for (const char* text : {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"})
            List->Items()->Add(text);
        List->OnClick = TNotifyEvent(this, &TListFixture::Clicked);
        Form->Show();
        // The window has to be on screen before the tests send clicks or ask for item positions.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form.get())));
    }
    void Clicked(TObject*) { ++Clicks; }
    // The result is in the coordinates of the view's viewport, so clicks and grabbed pictures must
    // use the viewport and not the outer widget.
    QPoint ItemCenter(int index)
    {
        auto view = static_cast<QListView*>(WidgetOf(List));
        return view->visualRect(view->model()->index(index, 0)).center();
    }

    std::unique_ptr<TForm> Form;
    TListBox* List = nullptr;
    int Clicks = 0;
};

TEST_F(TListFixture, MultipleSelectionByClicksAndByCode)
{
    List->SetMultiSelect(true);
    // With extended selection off, a plain click toggles one item and leaves the others, so item 1
    // stays selected when item 3 is clicked.
    List->SetExtendedSelect(false);
    List->SetSelected(1, true);
    EXPECT_EQ(Clicks, 0) << "code raises no OnClick";
    QWidget* viewport = static_cast<QListView*>(WidgetOf(List))->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, ItemCenter(3));
    EXPECT_GE(Clicks, 1);
    EXPECT_EQ(List->SelCount(), 2);
    EXPECT_TRUE(List->Selected(1));
    EXPECT_TRUE(List->Selected(3));
    EXPECT_FALSE(List->Selected(0));
    EXPECT_EQ(List->ItemIndex(), 3);
    // Four items have the indexes 0 to 3, so 4 is the first one out of range and throws.
    // SetItemIndex is more lenient: 9 leaves no current item, read back as -1.
    EXPECT_THROW(List->Selected(4), EListError);
    List->SetItemIndex(9);
    EXPECT_EQ(List->ItemIndex(), -1);
}

TEST_F(TListFixture, OwnerDrawnFixedItemsUseItemHeightAndDrawItem)
{
    struct TDrawLog {
        void Draw(TWinControl* control, int32_t index, TRect rect, TOwnerDrawState state)
        {
            auto list = static_cast<TListBox*>(control);
            list->Canvas()->Brush()->SetColor(index == 0 ? clRed : clLime);
            list->Canvas()->FillRect(rect);
            Drawn.push_back(index);
            // The flag stays set once item 2 has been drawn in the selected state, however many
            // repaints follow.
            Selected |= state.Contains(odSelected) && index == 2;
        }
        std::vector<int> Drawn;
        bool Selected = false;
    } log;
    List->SetStyle(lbOwnerDrawFixed);
    List->SetItemHeight(16);
    List->OnDrawItem = TDrawItemEvent(&log, &TDrawLog::Draw);
    List->SetItemIndex(2);
    auto view = static_cast<QListView*>(WidgetOf(List));
    EXPECT_EQ(view->visualRect(view->model()->index(1, 0)).height(), 16);
    // Grabbing paints the viewport at once, so Draw has run by the time the log and the pixels are
    // checked.
    QImage image = view->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(ItemCenter(0)), QColor(Qt::red));
    // Qt::green is full green, the same colour as clLime.
    EXPECT_EQ(image.pixelColor(ItemCenter(1)), QColor(Qt::green));
    EXPECT_TRUE(log.Selected);
    EXPECT_FALSE(log.Drawn.empty());
}

} // namespace listboxtest
