// The demo's inspector beyond the basics, as a user reaches it through the window's popup menu
// and keys: a pick that keeps the click from the demo's own handler, the frame around the
// picked control, and a search through the filtered rows.
#include "DemoFixture.h"
#include "platform/rtl/StrUtils.h"
#include "support/UserActions.h"

#include <QApplication>
#include <QtTest/QTest>

using namespace demotest;
using namespace oi::test;

TEST_F(TDemoTest, APickedSpyMenuIsInspectedItselfOutlinedAndSearchedWithoutRunningItsHandler)
{
    TFrmProperties* w = Window();
    auto popup = [w](TMenuItem* item) {
        ChooseFromPopup(w->Panel1, QPoint(w->Panel1->Width() - 3, 12), w->PopupMenu1, item);
    };
    popup(w->Part<TFindPart>()->Highlight1());
    popup(w->Part<TFindPart>()->Pick1());
    ASSERT_TRUE(w->Part<TFindPart>()->Picking());
    // "Spy menu" shows the main menu when clicked; picked, it is shown itself.
    QTest::mouseClick(WidgetOf(Form1->Button2), Qt::LeftButton);
    EXPECT_FALSE(w->Part<TFindPart>()->Picking());
    EXPECT_EQ(w->Instance(), Form1->Button2);
    EXPECT_EQ(w->ListComp->Text(), "Button2: TButton");
    ASSERT_NE(w->Part<TFindPart>()->HighlightFrame(), nullptr);
    EXPECT_TRUE(w->Part<TFindPart>()->HighlightFrame()->Showing());
    EXPECT_EQ(w->Part<TFindPart>()->HighlightFrame()->Control(), Form1->Button2);

    // The search runs after the demo's filter: it sees the "+" labels, not the hidden strings.
    const std::vector<std::string> all = Labels(Grid());
    WidgetOf(w)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(w)));
    Grid()->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    TypeText("+t");
    const std::vector<std::string> shown = Labels(Grid());
    ASSERT_FALSE(shown.empty());
    for (const std::string& label : shown)
        EXPECT_EQ(UpperCase(label).find("+T"), 0u) << label;
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& l) { return l.rfind("+T", 0) == 0; }),
              static_cast<long>(shown.size()));
    EXPECT_EQ(w->StatusBar1->Panels()->Items(0)->Text(),
              std::to_string(shown.size()) + " of " + std::to_string(all.size()) + " properties");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(Labels(Grid()), all);

    // Freeing the outlined button leaves no frame.
    delete Form1->Button2;
    EXPECT_FALSE(w->Part<TFindPart>()->HighlightFrame()->Showing());
    EXPECT_EQ(w->Instance(), nullptr);
    EXPECT_TRUE(Errors->Messages.empty());
}
