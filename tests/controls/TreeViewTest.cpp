// Tree views: building depth first, expansion, selection by the mouse, editing labels in
// place, and handlers that outlive the nodes or the tree.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/classes/WeakLink.h"
#include "platform/controls/Forms.h"
#include "platform/controls/tree/TreeView.h"
#include "platform/controls/tree/qt/QtTreeView.h"
#include "platform/typinfo/Publish.h"
#include "support/ControlsTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include <memory>

using namespace oi;
using oi::test::WidgetOf;

// Named: compiled in batches, a test deriving from a fixture of an unnamed namespace warns.
namespace treeviewtest {

// Stands in for a program's form: loading the form text fills its published field and connects its
// published handler by name, so the tests exercise a tree that was read from a form file and not
// one set up in code.
class TTreeForm : public TForm {
    OI_DECLARE_CLASS(TTreeForm, TForm)
public:
    using TForm::TForm;
    TTreeView* MenuEdit = nullptr;
    // Holds what Selected() returned inside OnClick. A test compares it with the clicked node to
    // prove that the selection had already moved when the handler ran.
    std::vector<TTreeNode*> SelectedAtClick;
    void MenuEditClick(TObject*) { SelectedAtClick.push_back(MenuEdit->Selected()); }
};

// These strings must match the form text below, which names the object MenuEdit and the handler
// MenuEditClick.
OI_PUBLISH(TTreeForm, cls)
{
    cls.Field("MenuEdit", &TTreeForm::MenuEdit).Method("MenuEditClick", &TTreeForm::MenuEditClick);
}

// The first test checks these numbers. ShowLines, ShowButtons, ShowRoot, ReadOnly and SortType are
// left out on purpose of that test, which expects their defaults.
OI_FORM_FILE(TTreeForm, R"(object TreeForm: TTreeForm
  Left = 270
  Top = 186
  Width = 470
  Height = 370
  Caption = 'Menu editor'
  object MenuEdit: TTreeView
    Left = 214
    Top = 17
    Width = 237
    Height = 316
    HideSelection = False
    Indent = 19
    TabOrder = 0
    OnClick = MenuEditClick
  end
end
)")

struct TTreeFixture : ::testing::Test {
    // OnChange is connected in code because Changed belongs to the fixture and not to the form
    // class. The window must be exposed before a test starts, since simulated clicks need rows
    // that are laid out on screen.
    void SetUp() override
    {
        Form.reset(NewForm<TTreeForm>(nullptr));
        Tree = Form->MenuEdit;
        Tree->OnChange = TTVChangedEvent(this, &TTreeFixture::Changed);
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form.get())));
    }
    // File > (New, Open > (Recent), Exit), Edit > (Copy), Help, built as the menu editor does.
    void BuildMenuTree()
    {
        // The first argument is a sibling for AddObject but the parent for AddChildObject. Payload
        // follows the order of insertion, not the order of the tree: Exit is added seventh and
        // carries &Payload[6], yet depth first it is Item(4), after File, New, Open and Recent.
        TTreeNodes* items = Tree->Items();
        TTreeNode* file = items->AddObject(nullptr, "File", &Payload[0]);
        TTreeNode* edit = items->AddObject(nullptr, "Edit", &Payload[1]);
        items->AddChildObject(file, "New", &Payload[2]);
        TTreeNode* open = items->AddChildObject(file, "Open", &Payload[3]);
        items->AddChildObject(open, "Recent", &Payload[4]);
        items->AddChildObject(edit, "Copy", &Payload[5]);
        // After the tree has grown: a sibling of Open lands at the end of File's children.
        items->AddObject(open, "Exit", &Payload[6]);
        // Added without an object, so its Data stays null, which a test relies on.
        items->Add(nullptr, "Help");
    }
    // Logs each change in order; a cleared selection is logged as null.
    void Changed(TObject*, TTreeNode* node) { ChangedTo.push_back(node); }
    QtTreeWidget* View() const { return QtWidgetOf(Tree); }
    // Scans depth first and returns the first match, or null. The tests use the result unchecked,
    // so they must ask for a label that is in the tree at that moment, and not for one already
    // renamed or deleted.
    TTreeNode* Find(const std::string& text) const
    {
        for (int32_t i = 0; i < Tree->Items()->Count(); ++i)
            if (Tree->Items()->Item(i)->Text() == text)
                return Tree->Items()->Item(i);
        return nullptr;
    }
    // The rectangle is empty while a parent is collapsed, so a test must expand the tree before it
    // clicks a nested node. The point is in viewport coordinates, which is why Click sends the
    // mouse event to the viewport and not to the view itself.
    QPoint CenterOf(TTreeNode* node) const { return View()->visualRect(Tree->Items()->Model()->IndexOf(node)).center(); }
    void Click(TTreeNode* node) const { QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CenterOf(node)); }

    std::unique_ptr<TTreeForm> Form;
    // Points to the form's own tree unless a test puts another one here. It does not own the tree
    // and dangles once a test has freed it.
    TTreeView* Tree = nullptr;
    // Only the addresses matter, as distinct values for Data; the numbers are not read.
    int Payload[7] = {};
    std::vector<TTreeNode*> ChangedTo;
};

TEST_F(TTreeFixture, TheFormFileSetsTheTreeAndItsDefaults)
{
    EXPECT_EQ(WidgetOf(Tree)->geometry(), QRect(214, 17, 237, 316));
    EXPECT_FALSE(Tree->HideSelection());
    EXPECT_EQ(View()->indentation(), 19);
    // None of these is in the form text, so they show what a new tree starts with.
    EXPECT_TRUE(Tree->ShowLines() && Tree->ShowButtons() && Tree->ShowRoot());
    EXPECT_FALSE(Tree->ReadOnly());
    EXPECT_EQ(Tree->SortType(), stNone);
    EXPECT_EQ(Tree->Items()->Count(), 0);
    EXPECT_EQ(Tree->Selected(), nullptr);
}

TEST_F(TTreeFixture, NodesAreCountedDepthFirst)
{
    BuildMenuTree();
    // Level starts at 0 for root nodes, Index counts among siblings, and Count covers direct
    // children only: File has 3 (New, Open, Exit), although Recent also lies below it.
    struct TExpected {
        const char* Text;
        int32_t Level;
        int32_t Index;
        const char* Parent;
        int32_t Count;
    };
    const TExpected expected[] = {
        {"File", 0, 0, nullptr, 3}, {"New", 1, 0, "File", 0},   {"Open", 1, 1, "File", 1}, {"Recent", 2, 0, "Open", 0},
        {"Exit", 1, 2, "File", 0},  {"Edit", 0, 1, nullptr, 1}, {"Copy", 1, 0, "Edit", 0}, {"Help", 0, 2, nullptr, 0},
    };
    TTreeNodes* items = Tree->Items();
    ASSERT_EQ(items->Count(), 8);
    // Walks with GetNext beside the indexed loop, so both ways through the tree are held to the
    // same order.
    TTreeNode* walked = items->GetFirstNode();
    for (int32_t i = 0; i < items->Count(); ++i, walked = walked->GetNext()) {
        TTreeNode* node = items->Item(i);
        SCOPED_TRACE(expected[i].Text);
        EXPECT_EQ(node, walked) << "GetNext follows Item order";
        EXPECT_EQ(node->Text(), expected[i].Text);
        EXPECT_EQ(node->Level(), expected[i].Level);
        EXPECT_EQ(node->Index(), expected[i].Index);
        EXPECT_EQ(node->Count(), expected[i].Count);
        EXPECT_EQ(node->HasChildren(), expected[i].Count > 0);
        // A dash stands for no parent, so that a null pointer never reaches the string comparison.
        EXPECT_EQ(node->Parent() ? node->Parent()->Text() : "-", expected[i].Parent ? expected[i].Parent : "-");
        // Index and the parent's Item must be inverse to each other.
        if (node->Parent()) {
            EXPECT_EQ(node->Parent()->Item(node->Index()), node);
        }
    }
    // One step past Help, the last node, the walk ends in null.
    EXPECT_EQ(walked, nullptr);
    EXPECT_EQ(Find("Exit")->Data(), &Payload[6]);
    EXPECT_EQ(Find("Help")->Data(), nullptr);
    // Eight nodes have the indexes 0 to 7, so 8 is the first one out of range; likewise 3 for the
    // three children of File.
    EXPECT_THROW(items->Item(8), EListError);
    EXPECT_THROW(items->Item(-1), EListError);
    EXPECT_THROW(Find("File")->Item(3), EListError);
    // The view shows the same shape.
    EXPECT_EQ(items->Model()->rowCount(), 3);
    // With no argument rowCount counts the roots File, Edit and Help; with an index it counts that
    // node's direct children.
    EXPECT_EQ(items->Model()->rowCount(items->Model()->IndexOf(Find("File"))), 3);
}

TEST_F(TTreeFixture, FullExpandOpensEveryLevelAndFullCollapseClosesIt)
{
    BuildMenuTree();
    TTreeNode* recent = Find("Recent");
    // Qt gives an empty rectangle for a row under a collapsed parent, which serves here as the
    // test for being hidden.
    EXPECT_TRUE(View()->visualRect(Tree->Items()->Model()->IndexOf(recent)).isEmpty()) << "hidden at first";
    Tree->FullExpand();
    for (int32_t i = 0; i < Tree->Items()->Count(); ++i) {
        TTreeNode* node = Tree->Items()->Item(i);
        // A leaf does not become Expanded: after FullExpand that is true of File, Open and Edit
        // and false of the other five.
        EXPECT_EQ(node->Expanded(), node->HasChildren()) << node->Text();
        if (node->HasChildren()) {
            EXPECT_TRUE(View()->isExpanded(Tree->Items()->Model()->IndexOf(node))) << node->Text();
        }
    }
    EXPECT_FALSE(View()->visualRect(Tree->Items()->Model()->IndexOf(recent)).isEmpty()) << "two levels down";
    // A node added later under an expanded parent shows at once.
    TTreeNode* later = Tree->Items()->AddChild(recent, "Later");
    // Recent was a leaf during the first FullExpand and so was not expanded; now that it has a
    // child, this call opens it.
    Tree->FullExpand();
    EXPECT_FALSE(View()->visualRect(Tree->Items()->Model()->IndexOf(later)).isEmpty());
    Tree->FullCollapse();
    EXPECT_FALSE(Find("File")->Expanded());
    EXPECT_TRUE(View()->visualRect(Tree->Items()->Model()->IndexOf(recent)).isEmpty());
    // Without recursion only File opens and Open below it stays shut. With true the whole branch
    // opens, down to Recent, which has the child Later by now, while Edit lies outside the branch
    // and stays closed.
    Find("File")->Expand(false);
    EXPECT_TRUE(Find("File")->Expanded());
    EXPECT_FALSE(Find("Open")->Expanded());
    Find("File")->Collapse(false);
    Find("File")->Expand(true);
    EXPECT_TRUE(Find("Open")->Expanded() && Find("Recent")->Expanded());
    EXPECT_FALSE(Find("Edit")->Expanded());
}

TEST_F(TTreeFixture, AClickSelectsTheNodeBeforeOnClick)
{
    BuildMenuTree();
    Tree->FullExpand();
    TTreeNode* recent = Find("Recent");
    Click(recent);
    EXPECT_EQ(Tree->Selected(), recent);
    // Exactly one entry: a click must not report the same change twice.
    EXPECT_EQ(ChangedTo, std::vector<TTreeNode*>{recent});
    EXPECT_EQ(Form->SelectedAtClick, std::vector<TTreeNode*>{recent});
    // The user's arrow keys move it too; code sets and clears it.
    QTest::keyClick(View(), Qt::Key_Down);
    // With everything expanded, the row below Recent is Exit, one level further up.
    EXPECT_EQ(Tree->Selected(), Find("Exit"));
    Tree->SetSelected(Find("Help"));
    EXPECT_EQ(Tree->Selected(), Find("Help"));
    Tree->SetSelected(nullptr);
    EXPECT_EQ(Tree->Selected(), nullptr);
    // Mouse, key and code each raise one event per change, and clearing the selection reports
    // null.
    EXPECT_EQ(ChangedTo, (std::vector<TTreeNode*>{recent, Find("Exit"), Find("Help"), nullptr}));
    // Made without an owner, so nothing else deletes this local object. Its node is valid but
    // belongs to another tree, which SetSelected must refuse.
    TTreeView other(nullptr);
    TTreeNode* foreign = other.Items()->Add(nullptr, "elsewhere");
    EXPECT_THROW(Tree->SetSelected(foreign), EInvalidOperation);
}

TEST_F(TTreeFixture, OnChangingCanKeepTheSelection)
{
    struct TGate {
        // The handler answers through allow; false stops the change before it takes effect.
        void Changing(TObject*, TTreeNode* node, bool& allow) { allow = node->Text() != "Edit"; }
    } gate;
    BuildMenuTree();
    Tree->OnChanging = TTVChangingEvent(&gate, &TGate::Changing);
    Click(Find("File"));
    Click(Find("Edit"));
    // File was selected first, so this tells a kept selection from one that was merely cleared.
    EXPECT_EQ(Tree->Selected(), Find("File"));
    // One refusal must not block later changes.
    Click(Find("Help"));
    EXPECT_EQ(Tree->Selected(), Find("Help"));
}

// What the OnEdited handler does with the typed text: leave it, turn it to capitals, or put the
// old label back.
enum class TEditAnswer { Keep, Upper, Refuse };

struct TEditCase {
    const char* Name;
    // The editor opens by F2, or else by a second, slow click on the selected node.
    bool ByF2;
    // Replaces the whole label, as the test selects all the text before typing.
    const char* Typed;
    Qt::Key Finish;
    TEditAnswer Answer;
    const char* Expected;
    int EditedCalls;
};

const TEditCase EditCases[] = {
    {"TypedTextBecomesTheLabel", true, "Quit", Qt::Key_Return, TEditAnswer::Keep, "Quit", 1},
    {"ASecondClickEditsToo", false, "Quit", Qt::Key_Return, TEditAnswer::Keep, "Quit", 1},
    {"OnEditedChangesTheText", true, "quit", Qt::Key_Return, TEditAnswer::Upper, "QUIT", 1},
    {"OnEditedRefusesTheText", true, "Quit", Qt::Key_Return, TEditAnswer::Refuse, "Exit", 1},
    {"EscapeKeepsTheLabel", true, "Quit", Qt::Key_Escape, TEditAnswer::Keep, "Exit", 0},
};

struct TTreeEditFixture : TTreeFixture, ::testing::WithParamInterface<TEditCase> {
    // Whatever s holds on return becomes the label. During the call the node still has its old
    // text, so copying that into s refuses the edit.
    void Edited(TObject*, TTreeNode* node, std::string& s)
    {
        ++EditedCalls;
        if (GetParam().Answer == TEditAnswer::Upper)
            for (char& c : s)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (GetParam().Answer == TEditAnswer::Refuse)
            s = node->Text();
    }
    int EditedCalls = 0;
};

TEST_P(TTreeEditFixture, AnEditChangesOnlyTheLabel)
{
    const TEditCase& c = GetParam();
    BuildMenuTree();
    Tree->FullExpand();
    // Inside a test body this has a class derived from the fixture; the cast gives the event an
    // object of the class that declares Edited.
    Tree->OnEdited = TTVEditedEvent(static_cast<TTreeEditFixture*>(this), &TTreeEditFixture::Edited);
    TTreeNode* exit = Find("Exit");
    // Both ways of editing start from a selected node: F2 edits the current one, and a click only
    // edits one that was selected before.
    Click(exit);
    if (c.ByF2) {
        QTest::keyClick(View(), Qt::Key_F2);
    } else {
        // The pause outlasts the double-click interval, or Qt would take the two clicks for a
        // double click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        Click(exit);
        // Qt delays the editor after such a click to see whether a double click follows, so the
        // test polls for up to 3 seconds.
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }, 3000))
            << "an editor opens on the label";
    }
    auto editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "an editor opens on the label";
    EXPECT_EQ(editor->text(), QString("Exit"));
    // Ctrl+A selects the old label, so that typing replaces it: Quit and not ExitQuit.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, c.Typed);
    QTest::keyClick(editor, c.Finish);
    // The editor hands its text over once Qt is back in its loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(exit->Text(), c.Expected);
    EXPECT_EQ(EditedCalls, c.EditedCalls);
    // The edit must keep the same node in its place, with its data, and not replace it with a new
    // one.
    EXPECT_EQ(exit->Data(), &Payload[6]);
    EXPECT_EQ(exit->Parent(), Find("File"));
    EXPECT_EQ(Tree->Items()->Count(), 8);
    // The model is asked too, because the view draws from it and not from the node.
    EXPECT_EQ(Tree->Items()->Model()->data(Tree->Items()->Model()->IndexOf(exit), Qt::DisplayRole).toString(),
              QString(c.Expected))
        << "the view shows the new text";
}

INSTANTIATE_TEST_SUITE_P(Tree, TTreeEditFixture, ::testing::ValuesIn(EditCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TTreeFixture, ReadOnlyAndOnEditingRefuseTheEditor)
{
    struct TGate {
        void Editing(TObject*, TTreeNode*, bool& allow)
        {
            // Counts the questions, so the test can tell a tree that refused by itself from a
            // handler that said no.
            ++Asked;
            allow = Allow;
        }
        bool Allow = true;
        int Asked = 0;
    } gate;
    BuildMenuTree();
    Tree->OnEditing = TTVEditingEvent(&gate, &TGate::Editing);
    struct TCase {
        const char* Name;
        bool ReadOnly;
        bool Allow;
        bool Opens;
    };
    // The last line of the test expects 2 questions from these three cases: the first and the
    // third reach the handler, while ReadOnly refuses before asking.
    const TCase cases[] = {{"editable", false, true, true}, {"ReadOnly", true, true, false}, {"refused", false, false, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Tree->SetReadOnly(c.ReadOnly);
        gate.Allow = c.Allow;
        Click(Find("Help"));
        QTest::keyClick(View(), Qt::Key_F2);
        auto editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        EXPECT_EQ(editor != nullptr, c.Opens);
        // Escape drops the X, so the label stays Help and no editor is left open for the next
        // case.
        if (editor) {
            QTest::keyClicks(editor, "X");
            QTest::keyClick(editor, Qt::Key_Escape);
        }
        EXPECT_EQ(Find("Help")->Text(), "Help");
    }
    EXPECT_EQ(gate.Asked, 2) << "OnEditing is not asked when ReadOnly";
}

TEST_F(TTreeFixture, ClearAndDeleteDropTheSelectionBeforeTheNodesGo)
{
    struct TWatcher {
        void Changed(TObject*, TTreeNode* node)
        {
            // The count is taken inside the handler, which shows how far the removal has come when
            // the event is raised.
            Seen.push_back(node);
            CountSeen.push_back(Tree->Items()->Count());
            // A handler may look at the tree: whatever it reaches is alive.
            for (int32_t i = 0; i < Tree->Items()->Count(); ++i)
                Texts += Tree->Items()->Item(i)->Text();
        }
        TTreeView* Tree;
        std::vector<TTreeNode*> Seen;
        std::vector<int32_t> CountSeen;
        std::string Texts;
    } watcher{Tree, {}, {}, {}};
    BuildMenuTree();
    Tree->FullExpand();
    // The selected node is a child of the one deleted below, so the tree must notice that the
    // selection goes with the branch. The watcher is connected afterwards, so this click is not
    // logged.
    Click(Find("Recent"));
    Tree->OnChange = TTVChangedEvent(&watcher, &TWatcher::Changed);
    Find("Open")->Delete();
    EXPECT_EQ(watcher.Seen, std::vector<TTreeNode*>{nullptr});
    // Open takes Recent with it: 8 - 2 = 6.
    EXPECT_EQ(watcher.CountSeen, std::vector<int32_t>{6}) << "the handler sees the tree without Open and Recent";
    EXPECT_EQ(Tree->Items()->Count(), 6);
    // Exit moves up from index 2 as Open goes.
    EXPECT_EQ(Find("Exit")->Index(), 1);
    Find("New")->Delete();
    EXPECT_EQ(watcher.Seen.size(), 1u) << "deleting an unselected node changes no selection";
    // Gives Clear a selection to drop; otherwise it would have no change to report.
    Click(Find("Copy"));
    Tree->Items()->Clear();
    EXPECT_EQ(watcher.Seen.back(), nullptr);
    EXPECT_EQ(watcher.CountSeen.back(), 0);
    EXPECT_EQ(Tree->Selected(), nullptr);
    EXPECT_EQ(Tree->Items()->Count(), 0);
    EXPECT_EQ(Tree->Items()->GetFirstNode(), nullptr);
    EXPECT_EQ(Tree->Items()->Model()->rowCount(), 0);
}

TEST_F(TTreeFixture, AHandlerMayFreeTheTree)
{
    // Deletes the sender while its event is still running, so the tree must not touch its own
    // members once the handler returns.
    struct TFreer {
        void Changed(TObject* sender, TTreeNode*)
        {
            ++Calls;
            delete sender;
        }
        int Calls = 0;
    };
    struct TCase {
        const char* Name;
        // Lambdas without captures convert to this plain pointer, so the fixture comes in as an
        // argument.
        void (*Act)(TTreeFixture&);
    };
    const TCase cases[] = {
        {"click", [](TTreeFixture& f) { f.Click(f.Find("Edit")); }},
        {"Clear", [](TTreeFixture& f) { f.Tree->Items()->Clear(); }},
        {"Delete", [](TTreeFixture& f) { f.Find("File")->Delete(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case destroys its tree, so each needs a new one.
        Tree = new TTreeView(Form.get());
        Tree->SetParent(Form.get());
        Tree->SetBounds(0, 0, 200, 200);
        BuildMenuTree();
        Tree->FullExpand();
        // Selected before the handler is connected, so only the act itself can raise the event.
        // Each act changes this selection: the click moves it to Edit, Clear drops it, and
        // deleting File removes New as its child.
        Tree->SetSelected(Find("New"));
        TFreer freer;
        Tree->OnChange = TTVChangedEvent(&freer, &TFreer::Changed);
        // Becomes empty when the tree is freed, so the check below need not touch the dangling
        // Tree.
        TWeakLink<TTreeView> tree(Tree);
        c.Act(*this);
        EXPECT_EQ(freer.Calls, 1);
        EXPECT_FALSE(tree);
        // processEvents leaves deletions requested by deleteLater waiting; sending them by type
        // finishes them before the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TTreeFixture, FreeingTheTreeRaisesNoEvent)
{
    BuildMenuTree();
    Tree->SetSelected(Find("Edit"));
    // Forgets the event of the selection just made. Edit stays selected, so a tree that cleared
    // its selection on the way out would be caught.
    ChangedTo.clear();
    delete Tree;
    EXPECT_TRUE(ChangedTo.empty());
}

TEST_F(TTreeFixture, NodesRoundTripThroughTheFormFile)
{
    BuildMenuTree();
    // A quote and a control character must survive the trip. The space after \x01 also ends the
    // escape, as a following e would be read as a hex digit.
    Find("Exit")->SetText("Ex'it \x01 end");
    // The reader has to find the class by the name in the text, so it is registered before
    // ReadComponent runs.
    RegisterClasses({TTreeForm::StaticClass()});
    std::string written = WriteComponent(Form.get());
    EXPECT_NE(written.find("Items.Data = {"), std::string::npos) << written;
    std::unique_ptr<TComponent> again(ReadComponent(written));
    auto tree = static_cast<TTreeView*>(again->FindComponent("MenuEdit"));
    ASSERT_EQ(tree->Items()->Count(), 8);
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(tree->Items()->Item(i)->Text(), Tree->Items()->Item(i)->Text());
        EXPECT_EQ(tree->Items()->Item(i)->Level(), Tree->Items()->Item(i)->Level());
    }
    // Comparing the whole text also covers properties that the loop above does not look at.
    EXPECT_EQ(WriteComponent(again.get()), written);
    // Damaged data must raise an exception and not yield a partly filled tree.
    const char* broken[] = {"{0100030000004142}", "{000003000000}"};
    for (const char* data : broken) {
        std::string text = "object F: TForm\n  object T: TTreeView\n    Items.Data = " + std::string(data) + "\n  end\nend\n";
        EXPECT_THROW(ReadComponent(text), Exception) << data;
    }
    // Saves a picture only when the variable names a directory; the test's result does not depend
    // on it.
    if (const char* dir = std::getenv("INSPECTOR_PICTURES")) {
        Tree->FullExpand();
        Tree->SetSelected(Find("Recent"));
        WidgetOf(Tree)->grab().save(QString(dir) + "/tree.png");
    }
}

} // namespace treeviewtest
