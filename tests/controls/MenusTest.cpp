// Menus: popup menus opened by a right click, menu bars that follow their items, form files.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/controls/Forms.h"
#include "platform/controls/menus/Menus.h"
#include "platform/controls/standard/StdCtrls.h"
#include "platform/typinfo/Publish.h"
#include "platform/controls/menus/qt/QtMenus.h"
#include "support/ControlsTestSupport.h"
#include "support/UserActions.h"

#include <QApplication>
#include <QtTest/QTest>

#include <memory>

using namespace oi;
using oi::test::ClickMenuItem;
using oi::test::WidgetOf;

namespace {

// Menu tests on real Qt widgets: a form is loaded from text or built in code, its components are
// found by name, and the QMenu, QMenuBar and QAction objects behind them are read through
// Private(). A simulated click travels from the widget to the item's OnClick and on to Test1Click,
// which appends the sender's name to Clicked, so that one list shows which items fired and in what
// order. A form has to be loaded before FindComponent can find anything, and shown and exposed
// before a mouse click is sent to it. Native pointers are read again after a step that may rebuild
// the menu.
class TMenuForm : public TForm {
    OI_DECLARE_CLASS(TMenuForm, TForm)
public:
    using TForm::TForm;
    // Several items share this handler, so the sender tells them apart; it must be a TComponent,
    // because the cast is unchecked. The component's name is stored rather than its caption, so an
    // item renamed on screen still reports the same string.
    void Test1Click(TObject* sender) { Clicked.push_back(static_cast<TComponent*>(sender)->Name()); }
    std::vector<std::string> Clicked;
};

OI_PUBLISH(TMenuForm, cls)
{
    // Form text refers to the handler by name, as in OnClick = Test1Click; publishing the method
    // under that string is what lets the reader bind it.
    cls.Method("Test1Click", &TMenuForm::Test1Click);
}

// PopupMenu1 is named by the form and by Panel1 before its own object appears, so the reader has
// to settle these references after the menu has been created. Item indexes follow the text: Test1
// is 0, N1 is 1 and Alwaysontop1 is 2. The caption '-' makes N1 a separator.
const char* const MenuText = R"(object MenuForm: TMenuForm
  Width = 200
  Height = 150
  PopupMenu = PopupMenu1
  object Panel1: TPanel
    Align = alClient
    PopupMenu = PopupMenu1
  end
  object PopupMenu1: TPopupMenu
    object Test1: TMenuItem
      Caption = 'Image preview'
      OnClick = Test1Click
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Alwaysontop1: TMenuItem
      Caption = 'Always on top'
      OnClick = Test1Click
    end
  end
end
)";

// Returns a loaded form that is not shown yet. It has no owner, so the caller's unique_ptr is what
// destroys it; its components belong to it, and pointers got from FindComponent die with it.
std::unique_ptr<TMenuForm> LoadMenuForm()
{
    // Runs for each loaded form, so registration has to accept a class it already knows.
    RegisterClass(TMenuForm::StaticClass());
    std::unique_ptr<TMenuForm> form(new TMenuForm(nullptr));
    LoadForm(form.get(), MenuText);
    return form;
}

} // namespace

TEST(Menus, ARightClickOpensThePopupAndAnItemsClickReachesItsHandler)
{
    auto form = LoadMenuForm();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
    auto popup = static_cast<TPopupMenu*>(form->FindComponent("PopupMenu1"));
    auto panel = static_cast<TControl*>(form->FindComponent("Panel1"));
    ASSERT_EQ(panel->PopupMenu(), popup);
    ASSERT_EQ(popup->Items()->Count(), 3);
    EXPECT_TRUE(popup->Items()->Items(1)->IsSeparator());

    // The lines below run while the menu is open, so opening it must return at once instead of
    // waiting for the menu to close.
    QTest::mouseClick(WidgetOf(panel), Qt::RightButton, {}, QPoint(20, 20));
    QMenu* menu = popup->Private()->Popup;
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // The form and the panel name the same menu, so this tells which of the two the click was
    // taken for.
    EXPECT_EQ(popup->PopupComponent(), panel);
    // Index 2 lies behind the separator, which counts as an item of its own. The action is needed
    // to find where the entry is drawn: actionGeometry answers in the menu's own coordinates,
    // which is why the click below goes to the menu widget.
    QAction* action = popup->Items()->Items(2)->Private()->Action;
    ASSERT_NE(action, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    EXPECT_EQ(form->Clicked, std::vector<std::string>{"Alwaysontop1"});
    EXPECT_FALSE(menu->isVisible());

    // The context-menu key opens it too.
    static_cast<TPanel*>(panel)->SetTabStop(true);
    // The key should arrive at a control that holds the focus, so the panel is made a tab stop and
    // focused first.
    static_cast<TPanel*>(panel)->SetFocus();
    QTest::keyClick(WidgetOf(panel), Qt::Key_Menu);
    // Read again, like the action below, so the test does not depend on the second opening using
    // the same QMenu as the first.
    menu = popup->Private()->Popup;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    action = popup->Items()->Items(0)->Private()->Action;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    EXPECT_EQ(form->Clicked, (std::vector<std::string>{"Alwaysontop1", "Test1"}));
}

TEST(Menus, ItemsNestInTheirMenuInFormFiles)
{
    auto form = LoadMenuForm();
    auto test1 = static_cast<TMenuItem*>(form->FindComponent("Test1"));
    // The form owns the item although the item sits inside the menu. The nesting checked below
    // must therefore come from the menu's tree and not from ownership.
    EXPECT_EQ(test1->Owner(), form.get());
    EXPECT_EQ(test1->MenuIndex(), 0);
    std::string written = WriteComponent(form.get());
    // The leading spaces are part of the check: two before the menu and four before its first item
    // put Test1 one level inside PopupMenu1.
    EXPECT_NE(written.find("  object PopupMenu1: TPopupMenu\n    object Test1: TMenuItem\n"), std::string::npos) << written;
    auto again = std::make_unique<TMenuForm>(nullptr);
    LoadForm(again.get(), written);
    // The second output is compared with the first and not with MenuText, so the source text need
    // not have the writer's property order or leave out the same defaults.
    EXPECT_EQ(WriteComponent(again.get()), written);
}

// The bar lies outside the client area: client coordinates, aligned and placed controls alike,
// begin below it, so nothing at Top = 0 is covered.
TEST(Menus, AMainMenuIsTheFormsBarAndFollowsLaterItems)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 150);
    auto panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetAlign(alClient);
    auto label = new TLabel(&form);
    label->SetParent(&form);
    label->SetBounds(10, 0, 50, 13);
    auto menu = new TMainMenu(&form);
    auto file = new TMenuItem(&form);
    file->SetCaption("File");
    // Added before SetMenu, so the bar starts with one entry; the items added after Show test the
    // other path, where an existing bar has to follow.
    menu->Items()->Add(file);
    form.SetMenu(menu);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(&form)));
    // This pointer is used through the adding, moving, renaming and deleting of items below, so
    // those changes must keep the same bar object.
    QMenuBar* bar = menu->Private()->Bar;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(panel->Top(), 0) << "client coordinates start below the bar";
    // Top counts from the client area and y from the window's own corner. With a bar 20 pixels
    // high, Top is 0 and y is 20.
    EXPECT_EQ(WidgetOf(panel)->y(), bar->height());
    EXPECT_EQ(panel->Height(), form.ClientHeight());
    EXPECT_EQ(WidgetOf(label)->geometry(), QRect(10, bar->height(), 50, 13)) << "a control at Top = 0 is below the bar";
    EXPECT_EQ(label->Top(), 0);
    // The client origin expressed in window coordinates is (0, bar height). Mapping it to the
    // screen gives the point both conversions below must agree on, one in each direction.
    const QPoint clientCorner = WidgetOf(&form)->mapToGlobal(QPoint(0, bar->height()));
    EXPECT_EQ(form.ClientToScreen({0, 0}), (TPoint{clientCorner.x(), clientCorner.y()}));
    EXPECT_EQ(form.ScreenToClient({clientCorner.x(), clientCorner.y()}), (TPoint{0, 0}));

    auto edit = new TMenuItem(&form);
    edit->SetCaption("Edit");
    menu->Items()->Add(edit);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[1]->text(), QString("Edit"));
    // The order goes from File, Edit to Edit, File, so the later caption change has to find its
    // action at the new place.
    edit->SetMenuIndex(0);
    EXPECT_EQ(bar->actions()[0]->text(), QString("Edit"));
    edit->SetCaption("Change");
    EXPECT_EQ(bar->actions()[0]->text(), QString("Change"));
    // A deleted item must take itself out of its parent menu, which brings the bar from two
    // actions back to one.
    delete edit;
    EXPECT_EQ(bar->actions().size(), 1);
    // The menu dies before the form that refers to it, so the form has to drop its reference. The
    // bar is not touched after this; the remaining checks compare with plain zeros.
    delete menu;
    EXPECT_EQ(form.Menu(), nullptr);
    EXPECT_EQ(panel->Top(), 0);
    EXPECT_EQ(WidgetOf(panel)->y(), 0);
    EXPECT_EQ(WidgetOf(label)->y(), 0) << "without the bar the client area is the whole window";
}

// Caption, Checked, Enabled, Visible, ShortCut and Hint show on the item's action in place; a
// change of what the menu holds (an item added, a separator made an entry) makes it anew.
TEST(Menus, AnItemsLookChangesInPlaceAndAChangeOfStructureRebuilds)
{
    auto form = LoadMenuForm();
    auto popup = static_cast<TPopupMenu*>(form->FindComponent("PopupMenu1"));
    auto open = static_cast<TMenuItem*>(form->FindComponent("Test1"));
    auto separator = static_cast<TMenuItem*>(form->FindComponent("N1"));
    // The native menu is expected right after loading, although the form has not been shown and
    // nothing has opened the popup.
    QMenu* menu = popup->Private()->Popup;
    ASSERT_NE(menu, nullptr);
    QAction* action = open->Private()->Action;
    ASSERT_NE(action, nullptr);

    open->SetCaption("Reopen");
    open->SetChecked(true);
    open->SetEnabled(false);
    // The character code of the key and the Ctrl bit are or-ed into one value. Qt keeps its own
    // key codes, so the check below compares with Ctrl+R as Qt writes it.
    open->SetShortCut(static_cast<TShortCut>(scCtrl | 'R'));
    open->SetHint("Opens it again");
    open->SetVisible(false);
    // Equal pointers show that six property changes kept both the menu and the action.
    EXPECT_EQ(popup->Private()->Popup, menu) << "the menu was made anew";
    EXPECT_EQ(open->Private()->Action, action);
    EXPECT_EQ(action->text(), QString("Reopen"));
    // Qt reports an action as checked only when it is checkable, so SetChecked has to turn on
    // both.
    EXPECT_TRUE(action->isCheckable() && action->isChecked());
    EXPECT_FALSE(action->isEnabled());
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(action->statusTip(), QString("Opens it again"));
    EXPECT_FALSE(action->isVisible());

    // Any caption other than '-' turns N1 into an ordinary entry. The count stays at three, but
    // the kind of entry changes, so menu and action from above may be gone; from here on rebuilt
    // is used and the action is asked for again.
    separator->SetCaption("Between");
    QMenu* rebuilt = popup->Private()->Popup;
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_EQ(rebuilt->actions().size(), 3);
    EXPECT_FALSE(rebuilt->actions()[1]->isSeparator());
    EXPECT_EQ(rebuilt->actions()[1]->text(), QString("Between"));
    EXPECT_EQ(rebuilt->actions()[0]->text(), QString("Reopen")) << "a rebuild shows the look set before";
    // A hidden action stays in actions(), which is why Reopen is still found at index 0.
    EXPECT_FALSE(rebuilt->actions()[0]->isVisible());

    // The entry changed in place still reaches its handler.
    open->SetEnabled(true);
    // A hidden entry has no place to click and a disabled one would not fire, so both states are
    // undone before the menu opens.
    open->SetVisible(true);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
    popup->Popup(10, 10);
    // Waiting on the earlier pointer also requires that neither the two setters nor the opening
    // built the menu once more.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rebuilt));
    QTest::mouseClick(rebuilt, Qt::LeftButton, {}, rebuilt->actionGeometry(open->Private()->Action).center());
    EXPECT_EQ(form->Clicked, std::vector<std::string>{"Test1"});
}

TEST(Menus, AnItemCannotHoldItself)
{
    // A plain component is enough as owner, so the item tree is tested without a form or a window.
    TComponent owner(nullptr);
    auto a = new TMenuItem(&owner);
    auto b = new TMenuItem(&owner);
    a->Add(b);
    // a already holds b, so this would close the loop a, b, a; the next line tries the shortest
    // loop, an item inside itself.
    EXPECT_THROW(b->Add(a), EComponentError);
    EXPECT_THROW(a->Add(a), EComponentError);
    // a holds one item at index 0, so 1 is the first index out of range.
    EXPECT_THROW(a->Items(1), EListError);
    // The refused calls must leave the tree as it was, with b still under a.
    EXPECT_EQ(b->Parent(), a);
}

TEST(Menus, AControlWithoutAMenuOfItsOwnOpensItsParentsMenuOnce)
{
    auto form = LoadMenuForm();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
    auto popup = static_cast<TPopupMenu*>(form->FindComponent("PopupMenu1"));
    auto panel = static_cast<TControl*>(form->FindComponent("Panel1"));
    // The form's own PopupMenu still names the same menu, so the lookup has to move up from the
    // panel to its parent to find it.
    panel->SetPopupMenu(nullptr);
    EXPECT_EQ(panel->ContextMenu(), popup);
    // Counts openings. If the panel and the form both answered one right click, this would reach
    // 2.
    int opened = 0;
    struct TCounter {
        int* Count;
        void Popped(TObject*) { ++*Count; }
    } counter{&opened};
    // The event holds the address of counter, which in turn points at opened, so both must be
    // alive whenever the popup opens.
    popup->OnPopup = TNotifyEvent(&counter, &TCounter::Popped);

    QTest::mouseClick(WidgetOf(panel), Qt::RightButton, {}, QPoint(20, 20));
    QMenu* menu = popup->Private()->Popup;
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_EQ(opened, 1);
    // The menu comes from the form's property, yet the component reported is the control that was
    // clicked.
    EXPECT_EQ(popup->PopupComponent(), panel);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(popup->Items()->Items(0)->Private()->Action).center());
    EXPECT_EQ(form->Clicked, std::vector<std::string>{"Test1"});
}

namespace {

// The two top-level items cover both cases: File1 has a sub-item and so drops a menu, while Spyme1
// has none and carries the handler itself.
const char* const MainMenuText = R"(object MenuForm: TMenuForm
  Width = 300
  Height = 200
  Menu = MainMenu1
  object Panel1: TPanel
    Align = alClient
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'File'
      object Open1: TMenuItem
        Caption = 'Open'
        OnClick = Test1Click
      end
    end
    object Spyme1: TMenuItem
      Caption = 'Spy me'
      OnClick = Test1Click
    end
  end
end
)";

// Lists captions in bar order. Hidden actions remain in the bar's list, so they are filtered out
// here to match what a user sees.
QStringList BarTexts(QMenuBar* bar)
{
    QStringList texts;
    for (QAction* action : bar->actions())
        if (action->isVisible())
            texts << action->text();
    return texts;
}

} // namespace

TEST(Menus, TheFormFilesMainMenuIsTheWindowsBarAndItsClicksReachTheHandlers)
{
    RegisterClass(TMenuForm::StaticClass());
    std::unique_ptr<TMenuForm> form(new TMenuForm(nullptr));
    LoadForm(form.get(), MainMenuText);
    auto menu = static_cast<TMainMenu*>(form->FindComponent("MainMenu1"));
    ASSERT_EQ(form->Menu(), menu);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
    QMenuBar* bar = menu->Private()->Bar;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->window(), WidgetOf(form.get()));
    EXPECT_EQ(BarTexts(bar), (QStringList{"File", "Spy me"}));
    auto panel = static_cast<TControl*>(form->FindComponent("Panel1"));
    EXPECT_EQ(panel->Top(), 0) << "client coordinates start below the bar";
    EXPECT_EQ(WidgetOf(panel)->y(), bar->height());

    // A top-level item without sub-items is a command of the bar itself.
    ClickMenuItem(bar, static_cast<TMenuItem*>(form->FindComponent("Spyme1")));
    EXPECT_EQ(form->Clicked, std::vector<std::string>{"Spyme1"});

    // One with sub-items drops its menu down.
    ClickMenuItem(bar, static_cast<TMenuItem*>(form->FindComponent("File1")));
    // The drop-down is the QMenu attached to the File action. Open1 is drawn there, so the next
    // click goes to this menu and not to the bar.
    QMenu* fileMenu = static_cast<TMenuItem*>(form->FindComponent("File1"))->Private()->Action->menu();
    ASSERT_NE(fileMenu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fileMenu));
    ClickMenuItem(fileMenu, static_cast<TMenuItem*>(form->FindComponent("Open1")));
    EXPECT_EQ(form->Clicked, (std::vector<std::string>{"Spyme1", "Open1"}));
    EXPECT_FALSE(fileMenu->isVisible());

    // Items added, renamed and hidden at run time show at once.
    auto added = new TMenuItem(form.get());
    // Clicked records names, so a run-time item needs one to be recognised in the list.
    added->SetName("Added1");
    added->SetCaption("Added");
    // Binds the handler directly to object and method, where the form reader would look it up by
    // its published name.
    added->OnClick = TNotifyEvent(form.get(), &TMenuForm::Test1Click);
    menu->Items()->Add(added);
    EXPECT_EQ(BarTexts(bar), (QStringList{"File", "Spy me", "Added"}));
    ClickMenuItem(bar, added);
    EXPECT_EQ(form->Clicked, (std::vector<std::string>{"Spyme1", "Open1", "Added1"}));
    added->SetCaption("Renamed");
    static_cast<TMenuItem*>(form->FindComponent("Spyme1"))->SetVisible(false);
    EXPECT_EQ(BarTexts(bar), (QStringList{"File", "Renamed"}));
    ClickMenuItem(bar, added);
    EXPECT_EQ(form->Clicked.back(), "Added1");
    // Four clicks gave Spyme1, Open1, Added1 and Added1. With the last name checked above, the
    // count shows that the click after the renaming fired once.
    EXPECT_EQ(form->Clicked.size(), 4u);
}
