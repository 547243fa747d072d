// The scenes of the README's pictures of the demo, reached as a person reaches them; each test
// saves its picture on request (INSPECTOR_PICTURES, see scripts/readme-pictures.sh).
#include "DemoFixture.h"
#include "platform/controls/menus/qt/QtMenus.h"
#include "support/Pictures.h"
#include "support/UserActions.h"

#include <QApplication>
#include <QMenu>
#include <QtTest/QTest>

using namespace demotest;
using namespace oi::test;

namespace {

// Pixels of the red of the highlight frame.
int RedPixels(const QImage& picture)
{
    // The limits leave room for blended edges: (230, 40, 40) counts, while a pale (255, 128, 128)
    // does not.
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (QColor c = picture.pixelColor(x, y); c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++red;
    return red;
}

} // namespace

TEST_F(TDemoTest, TheSearchedAndPickedDemoAsTheReadmeShowsIt)
{
    TFrmProperties* w = Window();
    // Side by side, as a person places them.
    w->SetBounds(Form1->Left() + Form1->Width() + 20, Form1->Top(), w->Width(), w->Height());
    // Opens the panel's menu from a point 3 pixels inside its right edge and chooses the item
    // there, as a user would.
    auto popup = [w](TMenuItem* item) {
        ChooseFromPopup(w->Panel1, QPoint(w->Panel1->Width() - 3, 12), w->PopupMenu1, item);
    };
    // Both modes must be on before Button1 is clicked, because that click is meant to pick the
    // button for the inspector.
    popup(w->Part<TFindPart>()->Highlight1());
    popup(w->Part<TFindPart>()->Pick1());
    QTest::mouseClick(WidgetOf(Form1->Button1), Qt::LeftButton);
    ASSERT_EQ(w->Instance(), Form1->Button1);
    // Key presses need an active window, and the click has just gone to the main form.
    WidgetOf(w)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(w)));
    Grid()->SetFocus();
    PressKey(Qt::Key_F, Qt::ControlModifier);
    TypeText("to");
    // The search ignores case and matches inside a name: TabStop has its "to" in the middle, Top
    // at the start.
    EXPECT_EQ(Labels(Grid()), (std::vector<std::string>{"+TabStop", "+Top"}));
    QApplication::processEvents();

    // Covers both windows and the gap of 20 between them, with a margin of 10 on each side.
    const QRect area = WidgetOf(Form1)->geometry().united(WidgetOf(w)->geometry()).adjusted(-10, -10, 10, 10);
    const QImage picture = ScreenPicture(area, {WidgetOf(Form1), WidgetOf(w)});
    // An outline one pixel thick has about 2 * (width + height) pixels, 400 for a button of 150 by
    // 50, so the frame must be thicker than that.
    EXPECT_GT(RedPixels(picture), 2 * (Form1->Button1->Width() + Form1->Button1->Height())) << "the frame shows";
    SavePictureOnRequest(picture, "beyond.png");
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST_F(TDemoTest, TheRowMenuOfWhatDiffersAsTheReadmeShowsIt)
{
    TFrmProperties* w = Window();
    ChooseFromPopup(w->Panel1, QPoint(w->Panel1->Width() - 3, 12), w->PopupMenu1, w->Part<TWatchPart>()->Differs1());
    ASSERT_TRUE(w->Part<TWatchPart>()->ShowDiffering());
    const int32_t left = RowOf(Grid(), "+Left");
    // A missing row gives a negative number, which must not go on to CellPoint.
    ASSERT_GE(left, 0);
    QTest::mouseClick(WidgetOf(Grid()), Qt::RightButton, {}, CellPoint(Grid(), left, 0));
    // The click returns while the menu is still open, so the test can reach the Qt menu and wait
    // until it shows.
    QMenu* menu = w->Part<TWatchPart>()->RowMenu()->Private()->Popup;
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_TRUE(w->Part<TWatchPart>()->RowDiffers(left)) << "a form writes its Left";

    SavePictureOnRequest(ScreenPicture(WidgetOf(w)->geometry(), {WidgetOf(w)}), "differs.png");
    // Closes the menu before TearDown frees the form it belongs to.
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(Errors->Messages.empty());
}
