// The menu editor, opened from a menu's Items row in the inspector and driven inside its
// modal window as a user does: typing captions, clicking nodes and the two add buttons, and
// editing the new item in the dialog's own inspector.
#include "EditorsFixture.h"
#include "editors/emenu.h"
#include "platform/controls/tree/qt/QtTreeView.h"

#include <QLineEdit>
#include <QWindow>

using namespace oi;
using namespace oi::test;

namespace editorstest {

namespace {

// Usable only while the dialog runs: FrmMenu is null again once it has closed.
QLineEdit* CaptionEdit() { return static_cast<QLineEdit*>(WidgetOf(FrmMenu->Edit1)); }

// Replaces what the edit held: "   " followed by "  File  " leaves just "  File  ", and an empty
// text clears it.
void TypeCaption(const QString& text)
{
    TypeInto(CaptionEdit(), text);
}

void Click(TControl* control) { QTest::mouseClick(WidgetOf(control), Qt::LeftButton); }

// The node's parents must be expanded, because a node inside a closed branch has an empty
// rectangle and fails the assertion. The rectangle is in viewport coordinates, so the click goes
// to the viewport and not to the tree widget itself.
void ClickNode(TTreeNode* node)
{
    QtTreeWidget* view = QtWidgetOf(FrmMenu->MenuEdit);
    const QRect rect = view->visualRect(FrmMenu->MenuEdit->Items()->Model()->IndexOf(node));
    ASSERT_FALSE(rect.isEmpty()) << node->Text();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

// Compares whole captions, blanks included, and returns the first match from the top of the tree,
// so a test needs distinct captions for the nodes it clicks.
TTreeNode* NodeOf(const std::string& text)
{
    TTreeNodes* nodes = FrmMenu->MenuEdit->Items();
    for (int32_t i = 0; i < nodes->Count(); ++i)
        if (nodes->Item(i)->Text() == text)
            return nodes->Item(i);
    // ASSERT macros return void and cannot be used in a function with a result, hence a recorded
    // failure and a null.
    ADD_FAILURE() << "no node " << text;
    return nullptr;
}

// The tree depth first, one "level:text" a node, and whether every node with children is open.
std::vector<std::string> TreeLines(bool* allExpanded = nullptr)
{
    std::vector<std::string> lines;
    TTreeNodes* nodes = FrmMenu->MenuEdit->Items();
    // Starts true, so an empty tree or one of leaves alone counts as expanded; one closed parent
    // turns it false for good.
    if (allExpanded)
        *allExpanded = true;
    for (int32_t i = 0; i < nodes->Count(); ++i) {
        TTreeNode* node = nodes->Item(i);
        lines.push_back(std::to_string(node->Level()) + ":" + node->Text());
        if (allExpanded && node->HasChildren() && !node->Expanded())
            *allExpanded = false;
    }
    return lines;
}

// The menu's items depth first, one "level:caption=name" an item.
void AddMenuLines(const TMenuItem* item, int level, std::vector<std::string>& lines)
{
    // The item passed in gets no line itself, so the menu's root stays out and its direct children
    // are level 0. A child follows its parent at once: File holding Open gives "0:File=Menu2",
    // then "1:Open=Menu3".
    for (int i = 0; i < item->Count(); ++i) {
        lines.push_back(std::to_string(level) + ":" + item->Items(i)->Caption() + "=" + item->Items(i)->Name());
        AddMenuLines(item->Items(i), level + 1, lines);
    }
}

std::vector<std::string> MenuLines(const TMenu* menu)
{
    std::vector<std::string> lines;
    AddMenuLines(menu->Items(), 0, lines);
    return lines;
}

using TLines = std::vector<std::string>;

// Press, a small movement and release at `at` in `widget`, delivered to its window as the
// window system delivers a person's mouse, so a window blocked by a modal one ignores them.
void DragThroughWindowSystem(QWidget* widget, QPoint at)
{
    QWindow* window = widget->window()->windowHandle();
    // The events go to the top-level window, so the point has to be in that window's coordinates
    // and no longer in the widget's.
    at = widget->mapTo(widget->window(), at);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseMove(window, at + QPoint(4, 0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(4, 0));
}

} // namespace

// The script runs inside ClickEllipsis, while the dialog is modal, and the dialog is gone when
// that call returns. What can be seen only in the open dialog is therefore copied into locals and
// checked afterwards.
TEST_F(TEditorsTest, TheMenuEditorAddsItemsAtSeveralLevelsToTheLiveMenuAndTheTree)
{
    Show(MainMenu1);
    struct TSeen {
        bool AddMenuEnabled = true;
        bool AddSubEnabled = true;
        bool InnerVisible = true;
        TLines Tree;
    } atOpen;
    // Each flag starts at the value its check rejects, so a script that did not run cannot pass
    // for a good result.
    bool blanksEnable = true, wordEnables = false, subEnabledAfterClick = false, expanded = false;
    TLines treeAfter;
    TComponent* inspectedAfterAdd = nullptr;
    bool innerShownAfterAdd = false, listCompEnabled = true;
    std::string listedItem;
    int listedCount = 0;
    TTreeNode* selectedAfterSubAdd = nullptr;
    TTreeNode* clickedNode = nullptr;
    TDialogScript script({[&](QWidget* window) {
        TFrmMenu* f = FrmMenu;
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(window->windowTitle(), "Menu editor");
        atOpen = {f->BitBtn1->Enabled(), f->BitBtn2->Enabled(), f->PComp->Inspector->Visible(), TreeLines()};
        TypeCaption("   ");
        blanksEnable = f->BitBtn1->Enabled();
        TypeCaption("  File  ");
        wordEnables = f->BitBtn1->Enabled();
        Click(f->BitBtn1);
        inspectedAfterAdd = f->PComp->Inspector->Instance();
        innerShownAfterAdd = f->PComp->Inspector->Visible();
        TComboBox* list = f->PComp->Inspector->ListComp;
        listCompEnabled = list->Enabled();
        // ItemIndex is negative when nothing is selected, which must not reach Strings.
        listedItem = list->ItemIndex() < 0 ? "" : list->Items()->Strings(list->ItemIndex());
        listedCount = list->Items()->Count();

        // Selects the node that will be the parent: the second button adds below the selected
        // node, so "Open" lands at level 1.
        ClickNode(NodeOf("  File  "));
        subEnabledAfterClick = f->BitBtn2->Enabled();
        TypeCaption("Open");
        Click(f->BitBtn2);
        ClickNode(NodeOf("Open"));
        // Kept to show that adding a child leaves the selection on the parent.
        clickedNode = f->MenuEdit->Selected();
        TypeCaption("");
        Click(f->BitBtn2); // an empty caption two levels down
        selectedAfterSubAdd = f->MenuEdit->Selected();
        // "Open" is still selected here, yet the first button adds at the top level: the tree ends
        // with "0:Edit".
        TypeCaption("Edit");
        Click(f->BitBtn1);
        treeAfter = TreeLines(&expanded);
        window->close();
    }});
    ClickEllipsis("Items");
    EXPECT_FALSE(script.WatchdogFired);
    EXPECT_EQ(script.Ran, 1u);
    EXPECT_FALSE(atOpen.AddMenuEnabled);
    EXPECT_FALSE(atOpen.AddSubEnabled);
    EXPECT_FALSE(atOpen.InnerVisible);
    EXPECT_EQ(atOpen.Tree, TLines{}) << "a menu without items";
    EXPECT_FALSE(blanksEnable);
    EXPECT_TRUE(wordEnables);
    EXPECT_TRUE(subEnabledAfterClick);
    EXPECT_EQ(selectedAfterSubAdd, clickedNode) << "the new node is not selected";
    EXPECT_EQ(treeAfter, (TLines{"0:  File  ", "1:Open", "2:", "0:Edit"}));
    EXPECT_TRUE(expanded);
    // Captions keep their blanks, and names count up in the order of adding whatever the level or
    // caption, even for the empty one.
    EXPECT_EQ(MenuLines(MainMenu1), (TLines{"0:  File  =Menu1", "1:Open=Menu2", "2:=Menu3", "0:Edit=Menu4"}));
    // The conditional turns a missing component into a failed comparison instead of a null
    // dereference.
    for (const char* name : {"Menu1", "Menu2", "Menu3", "Menu4"})
        EXPECT_EQ(Host->FindComponent(name) ? Host->FindComponent(name)->Owner() : nullptr, Host.get()) << name;
    EXPECT_EQ(inspectedAfterAdd, Host->FindComponent("Menu1"));
    EXPECT_TRUE(innerShownAfterAdd);
    EXPECT_FALSE(listCompEnabled);
    EXPECT_EQ(listedItem, "Menu1: TMenuItem");
    // The list was read after the first add, and three more items followed. With 10 components
    // before the dialog the host ends with 14; 14 - 3 + 1 = 12 is the host itself plus the 11
    // components present at that moment.
    EXPECT_EQ(listedCount, Host->ComponentCount() - 3 + 1) << "the owner and its components as the item saw them";
    EXPECT_EQ(FrmMenu, nullptr);
    EXPECT_EQ(Shown("Items"), "(TMenuItem)");
    EXPECT_TRUE(Errors->Messages.empty());
}

TEST_F(TEditorsTest, TheInnerInspectorEditsTheNewItemButNotItsNode)
{
    Show(MainMenu1);
    std::string nodeAfterEdit;
    TLines reopened;
    bool placedByWindowSystem = false, hostBlocked = false;
    // Two steps, one for each opening of the dialog: the first renames the new item, the second
    // reads the tree that is built anew from the menu.
    TDialogScript script({[&](QWidget* window) {
        TypeCaption("Edit");
        Click(FrmMenu->BitBtn1);
        // Through the window system, as a person's clicks come: the inner inspector takes
        // input while the dialog runs modally.
        TFrmProperties* inner = FrmMenu->PComp->Inspector;
        DragThroughWindowSystem(WidgetOf(inner->PropGrid), CellPoint(RowOf("Caption", inner), 1, inner));
        placedByWindowSystem = inner->EditText->Visible() && inner->EditRow() == RowOf("Caption", inner);
        // Falls back to the direct way so that the remaining steps still run; the failed placement
        // is reported by its own check after the dialog.
        if (!placedByWindowSystem)
            PlaceOn("Caption", inner);
        QApplication::processEvents(); // the edit selects its text once it has the focus
        Type("Tools");
        PressEnter();
        nodeAfterEdit = FrmMenu->MenuEdit->Items()->Item(0)->Text();
        // The host's windows, the fixture's inspector among them, stay blocked.
        const int32_t hostRow = Window()->EditRow();
        // The host's editor stands on "Items", where ClickEllipsis put it, so a press on "Name"
        // would move it if the input got through. An unchanged row shows that the window is
        // blocked.
        DragThroughWindowSystem(WidgetOf(Grid()), CellPoint(RowOf("Name"), 1));
        hostBlocked = Window()->EditRow() == hostRow;
        window->close();
    }, [&](QWidget* window) {
        reopened = TreeLines();
        window->close();
    }});
    ClickEllipsis("Items");
    ASSERT_EQ(MainMenu1->Items()->Count(), 1);
    EXPECT_EQ(MainMenu1->Items()->Items(0)->Caption(), "Tools");
    EXPECT_TRUE(placedByWindowSystem);
    EXPECT_TRUE(hostBlocked);
    // The node keeps the caption it was made with; "Tools" appears in the tree only at the next
    // opening.
    EXPECT_EQ(nodeAfterEdit, "Edit");
    ClickEllipsis("Items");
    EXPECT_FALSE(script.WatchdogFired);
    EXPECT_EQ(reopened, TLines{"0:Tools"});
}

TEST_F(TEditorsTest, TheMenuEditorNamesNewItemsByTheFirstFreeNumberIgnoringCase)
{
    struct TCase {
        const char* Name;
        TLines Owned;
        const char* Expected;
    };
    // The count starts at 1 and stops at the first free number: with Menu1 and Menu3 taken, 1 is
    // refused and 2 is used, not 4.
    const TCase cases[] = {
        {"none taken", {}, "Menu1"},
        {"Menu1 and Menu3 taken", {"Menu1", "Menu3"}, "Menu2"},
        {"MENU1 blocks Menu1", {"MENU1"}, "Menu2"},
    };
    Show(MainMenu1);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Lives for one pass, so these components leave the host, and free their names, before the
        // next case.
        std::vector<std::unique_ptr<TComponent>> owned;
        for (const std::string& name : c.Owned) {
            owned.push_back(std::make_unique<TComponent>(Host.get()));
            owned.back()->SetName(name);
        }
        TDialogScript script({[&](QWidget* window) {
            TypeCaption("X");
            Click(FrmMenu->BitBtn1);
            window->close();
        }});
        ClickEllipsis("Items");
        EXPECT_FALSE(script.WatchdogFired);
        ASSERT_EQ(MainMenu1->Items()->Count(), 1);
        // Takes the item over to delete it at the end of the pass. The deletion also takes it out
        // of the menu, which the count of 1 in the next pass depends on.
        std::unique_ptr<TMenuItem> added(MainMenu1->Items()->Items(0));
        EXPECT_EQ(added->Name(), c.Expected);
    }
}

// Captions are 8-bit: a typed character they cannot hold adds no item and says why, where
// a "?" would have been stored; one they hold is added as typed.
TEST_F(TEditorsTest, TheMenuEditorRefusesACaptionCharacterItCannotHold)
{
    struct TCase {
        const char* Name;
        std::u16string Typed;
        TLines Menu;
        std::vector<std::string> Messages;
    };
    // U+20AC is 8364, above the limit of 255, so the menu stays empty; U+00E9 is 233 and is stored
    // as the single byte E9.
    const TCase cases[] = {
        {"past Latin-1", u"\u20ac", {},
         {"The text holds U+20AC, a character an 8-bit string cannot hold (it holds U+0000 to U+00FF)"}},
        {"Latin-1", u"Caf\u00e9", {"0:Caf\xe9=Menu1"}, {}},
    };
    Show(MainMenu1);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Messages would otherwise pile up over the cases, and each case compares the whole list.
        Errors->Messages.clear();
        TDialogScript script({[&](QWidget* window) {
            TypeCaption("");
            test::TypeText(c.Typed);
            Click(FrmMenu->BitBtn1);
            window->close();
        }});
        ClickEllipsis("Items");
        EXPECT_FALSE(script.WatchdogFired);
        EXPECT_EQ(MenuLines(MainMenu1), c.Menu);
        EXPECT_EQ(Errors->Messages, c.Messages);
        // Each deletion removes the item from the menu, so the first one is deleted until none is
        // left. This also frees the name Menu1 for the next case.
        while (MainMenu1->Items()->Count() > 0)
            delete MainMenu1->Items()->Items(0);
    }
}

TEST_F(TEditorsTest, TheMenuEditorOnSomethingElseThanAMenuShowsAnErrorAndChangesNothing)
{
    Errors.reset(); // the application's own error box
    // Has no owner, so it does not count among the host's components compared below.
    TMenuItem held(nullptr);
    Probe->SetWindowMenu(&held);
    Show(Probe);
    const int components = Host->ComponentCount();
    const int forms = Screen->FormCount();
    TShownBox error;
    bool menuEditorOpen = true;
    TDialogScript script({[&](QDialog* box) {
        // Read while the error box is up, when a menu editor opened by mistake would still exist.
        menuEditorOpen = FrmMenu != nullptr;
        // AnswerBox returns a step; calling it at once records the box in `error` and presses its
        // OK button.
        AnswerBox(error, "OK")(box);
    }});
    ClickEllipsis("WindowMenu");
    EXPECT_FALSE(script.WatchdogFired);
    EXPECT_EQ(error.Title, "Error");
    // The editor judges the inspected object and not the property's value: WindowMenu does hold a
    // TMenuItem, but its owner here is a TProbe.
    EXPECT_EQ(error.Text, "The menu editor edits the items of a menu; TProbe is no menu");
    EXPECT_FALSE(menuEditorOpen);
    EXPECT_EQ(held.Count(), 0);
    EXPECT_EQ(Host->ComponentCount(), components);
    EXPECT_EQ(Screen->FormCount(), forms);
    EXPECT_EQ(Probe->WindowMenu(), &held);
}

TEST_F(TEditorsTest, AMenuWithoutAnOwnerOwnsAndNamesItsNewItems)
{
    // With no owner to take the new items, the menu owns them itself, and their names must be free
    // among its own components. The plain component named Menu1 makes the numbering start at
    // Menu2.
    TMainMenu menu(nullptr);
    (new TComponent(&menu))->SetName("Menu1");
    TLines tree;
    TDialogScript script({[&](QWidget* window) {
        TypeCaption("File");
        Click(FrmMenu->BitBtn1);
        ClickNode(NodeOf("File"));
        TypeCaption("Open");
        Click(FrmMenu->BitBtn2);
        tree = TreeLines();
        window->close();
    }});
    std::string type = "TMenuItem";
    // Calls the editor directly, since this menu is not on the host form; the call returns after
    // the script has closed the dialog.
    EditMenuProperty(&menu, GetPropInfo(&menu, "Items"), type);
    EXPECT_FALSE(script.WatchdogFired);
    EXPECT_EQ(tree, (TLines{"0:File", "1:Open"}));
    EXPECT_EQ(MenuLines(&menu), (TLines{"0:File=Menu2", "1:Open=Menu3"}));
    // The plain component and the two items. Ownership is flat although the menu is nested: "Open"
    // is a child of "File" but owned by the menu.
    ASSERT_EQ(menu.ComponentCount(), 3);
    EXPECT_EQ(menu.Components(1), menu.Items()->Items(0));
    EXPECT_EQ(menu.Components(2), menu.Items()->Items(0)->Items(0));
}

} // namespace editorstest
