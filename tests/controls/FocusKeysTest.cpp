// Focus order and keyboard events on real widgets, driven with Qt Test.
#include "platform/controls/Forms.h"
#include "platform/controls/standard/StdCtrls.h"
#include "support/ControlsTestSupport.h"

#include <QLineEdit>
#include <QtTest/QTest>

#include <memory>

using namespace oi;
using oi::test::WidgetOf;

namespace {

// A form with two edits and a button that records the events it sees, in order.
class TEventForm : public TForm {
public:
    // The order of creation sets the tab order that later tests count on: Edit1 is 0, Edit2 is 1
    // and Button1 is 2.
    explicit TEventForm(TComponent* owner) : TForm(owner)
    {
        SetBounds(10, 10, 300, 200);
        Edit1 = MakeEdit("Edit1", 10);
        Edit2 = MakeEdit("Edit2", 40);
        Button1 = new TButton(this);
        Button1->SetName("Button1");
        Button1->SetParent(this);
        Button1->SetBounds(10, 80, 75, 25);
        Button1->OnEnter = TNotifyEvent(this, &TEventForm::Enter);
        Button1->OnExit = TNotifyEvent(this, &TEventForm::Exit);
        Button1->OnMouseDown = TMouseEvent(this, &TEventForm::MouseDown);
        Button1->OnClick = TNotifyEvent(this, &TEventForm::Clicked);
    }

    // The form is both owner and parent, so the returned pointer is borrowed and the edit goes
    // when the form does. A test may also call this after construction, as the one that adds
    // "Edit3" does.
    TEdit* MakeEdit(const std::string& name, int top)
    {
        auto edit = new TEdit(this);
        edit->SetName(name);
        edit->SetParent(this);
        edit->SetBounds(10, top, 120, 21);
        edit->OnEnter = TNotifyEvent(this, &TEventForm::Enter);
        edit->OnExit = TNotifyEvent(this, &TEventForm::Exit);
        edit->OnMouseDown = TMouseEvent(this, &TEventForm::MouseDown);
        return edit;
    }

    void Enter(TObject* sender) { Log.push_back("enter " + Name(sender)); }
    void Exit(TObject* sender) { Log.push_back("exit " + Name(sender)); }
    void MouseDown(TObject* sender, TMouseButton, TShiftState, int32_t x, int32_t y)
    {
        Log.push_back("down " + Name(sender) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void Clicked(TObject* sender) { Log.push_back("click " + Name(sender)); }
    // The cast is unchecked, so these handlers may be hooked up only to events whose sender is a
    // TComponent.
    static std::string Name(TObject* sender) { return static_cast<TComponent*>(sender)->Name(); }

    TEdit* Edit1;
    TEdit* Edit2;
    TButton* Button1;
    std::vector<std::string> Log;
};

// Focus changes need an active window, so the form is returned after the wait for activation. The
// check is EXPECT_TRUE because the fatal ASSERT macros can't be used in a function that returns a
// value.
std::unique_ptr<TEventForm> ShownForm()
{
    auto form = std::make_unique<TEventForm>(nullptr);
    form->Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form.get())));
    return form;
}

} // namespace

TEST(Focus, ExitOfTheOldControlRunsBeforeEnterAndPressOfTheNewOne)
{
    auto form = ShownForm();
    form->Edit1->SetFocus();
    ASSERT_TRUE(form->Edit1->Focused());
    // Drops the "enter Edit1" entry of the set-up, so that the comparison below starts with the
    // click.
    form->Log.clear();

    QTest::mouseClick(WidgetOf(form->Edit2), Qt::LeftButton, {}, QPoint(5, 6));
    // No "click Edit2" is expected, since MakeEdit connects no OnClick.
    EXPECT_EQ(form->Log, (std::vector<std::string>{"exit Edit1", "enter Edit2", "down Edit2 5,6"}));
    EXPECT_TRUE(form->Edit2->Focused());
    EXPECT_EQ(form->ActiveControl(), form->Edit2);

    form->Log.clear();
    QTest::mouseClick(WidgetOf(form->Button1), Qt::LeftButton, {}, QPoint(3, 4));
    EXPECT_EQ(form->Log, (std::vector<std::string>{"exit Edit2", "enter Button1", "down Button1 3,4", "click Button1"}));
}

TEST(Focus, HidingTheFocusedControlMovesTheFocusWithOneExit)
{
    auto form = ShownForm();
    form->Edit1->SetFocus();
    form->Log.clear();
    form->Edit1->Hide();
    // The entries are counted, not compared as a whole list, because the test leaves open whether
    // Edit2 or Button1 gets the focus next.
    EXPECT_EQ(std::count(form->Log.begin(), form->Log.end(), "exit Edit1"), 1);
    EXPECT_FALSE(form->Edit1->Focused());
    EXPECT_TRUE(form->Edit2->Focused() || form->Button1->Focused());
}

TEST(Focus, SetFocusOnAHiddenControlRaises)
{
    auto form = ShownForm();
    form->Edit2->Hide();
    EXPECT_FALSE(form->Edit2->CanFocus());
    EXPECT_THROW(form->Edit2->SetFocus(), EInvalidOperation);
}

namespace {

// Refuses digits, turns 'a' into 'b', and records the keys it is shown.
class TKeyFilter {
public:
    // The key is recorded before it is changed, so Pressed holds what was typed, not what the edit
    // receives. Setting the key to 0 refuses it.
    void KeyPress(TObject*, char& key)
    {
        Pressed.push_back(key);
        if (key >= '0' && key <= '9')
            key = 0;
        else if (key == 'a')
            key = 'b';
    }
    void KeyDown(TObject*, uint16_t& key, TShiftState) { Downs.push_back(key); }
    std::string Pressed;
    std::vector<uint16_t> Downs;
};

} // namespace

TEST(Keys, OnKeyPressRefusesAndReplacesCharactersOfAnEdit)
{
    auto form = ShownForm();
    TKeyFilter filter;
    form->Edit1->OnKeyPress = TKeyPressEvent(&filter, &TKeyFilter::KeyPress);
    form->Edit1->OnKeyDown = TKeyEvent(&filter, &TKeyFilter::KeyDown);
    form->Edit1->SetFocus();

    QTest::keyClicks(WidgetOf(form->Edit1), "x1a2y");
    // 'x' and 'y' pass, '1' and '2' are refused and 'a' arrives as 'b', which leaves "xby".
    EXPECT_EQ(form->Edit1->Text(), "xby");
    QTest::keyClick(WidgetOf(form->Edit1), Qt::Key_Backspace);
    QTest::keyClick(WidgetOf(form->Edit1), Qt::Key_Return);
    EXPECT_EQ(form->Edit1->Text(), "xb");
    // Backspace and Return reach OnKeyPress too, as '\b' and '\r'. Backspace has removed the 'y',
    // and Return adds nothing to the text.
    EXPECT_EQ(filter.Pressed, std::string("x1a2y\b\r"));
    // OnKeyDown gets key codes, not characters: a typed 'a' is reported as 'A'. The digits are
    // listed as well, since they are refused later, in OnKeyPress.
    EXPECT_EQ(filter.Downs, (std::vector<uint16_t>{'X', '1', 'A', '2', 'Y', VK_BACK, VK_RETURN}));
}

TEST(Keys, KeyDownSettingKeyToZeroSwallowsTheKey)
{
    struct TEater {
        void KeyDown(TObject*, uint16_t& key, TShiftState) { if (key == VK_BACK) key = 0; }
    } eater;
    auto form = ShownForm();
    form->Edit1->SetText("abc");
    form->Edit1->OnKeyDown = TKeyEvent(&eater, &TEater::KeyDown);
    form->Edit1->SetFocus();
    // Puts the caret behind "abc". With the caret at the start, Backspace would have nothing to
    // delete and the test would pass without the handler.
    QTest::keyClick(WidgetOf(form->Edit1), Qt::Key_End);
    QTest::keyClick(WidgetOf(form->Edit1), Qt::Key_Backspace);
    EXPECT_EQ(form->Edit1->Text(), "abc");
}

TEST(Keys, KeyPreviewShowsTheFormTheKeysFirst)
{
    auto form = ShownForm();
    TKeyFilter formFilter;
    form->SetKeyPreview(true);
    form->OnKeyPress = TKeyPressEvent(&formFilter, &TKeyFilter::KeyPress);
    form->Edit1->SetFocus();
    QTest::keyClicks(WidgetOf(form->Edit1), "q7");
    EXPECT_EQ(formFilter.Pressed, "q7");
    // The form's filter zeroes '7' before the edit gets it, so a refusal at form level holds for
    // the focused control as well.
    EXPECT_EQ(form->Edit1->Text(), "q");
}

TEST(Edit, OnChangeFollowsUserAndCodeAndMaxLengthZeroMeansNoLimit)
{
    struct TCounter {
        void Changed(TObject*) { ++Count; }
        int Count = 0;
    } counter;
    auto form = ShownForm();
    form->Edit1->OnChange = TNotifyEvent(&counter, &TCounter::Changed);
    form->Edit1->SetText("abc");
    EXPECT_EQ(counter.Count, 1);
    form->Edit1->SetFocus();
    QTest::keyClick(WidgetOf(form->Edit1), Qt::Key_End);
    QTest::keyClicks(WidgetOf(form->Edit1), "de");
    // One change came from SetText and one from each of the two typed characters: 1 + 2 = 3.
    EXPECT_EQ(counter.Count, 3);

    form->Edit1->SetMaxLength(4);
    form->Edit1->SetText("");
    QTest::keyClicks(WidgetOf(form->Edit1), "123456");
    EXPECT_EQ(form->Edit1->Text(), "1234");
    form->Edit1->SetMaxLength(0);
    QTest::keyClicks(WidgetOf(form->Edit1), "5678");
    // With the limit lifted, the four new characters join the four kept under the limit of 4.
    EXPECT_EQ(form->Edit1->Text(), "12345678");
}

TEST(Focus, AFreedControlLeavesTheTabOrder)
{
    auto form = ShownForm();
    // Deleting the edit directly takes it out of the form, and Button1 moves from place 2 to 1.
    // The form's Edit2 member still holds the old address, so nothing below may use it.
    delete form->Edit2;
    EXPECT_EQ(form->Button1->TabOrder(), 1);
    TEdit* added = form->MakeEdit("Edit3", 120);
    EXPECT_EQ(added->TabOrder(), 2) << "no place is kept for the freed edit";
    form->Edit1->SetFocus();
    QTest::keyClick(WidgetOf(form->Edit1), Qt::Key_Tab);
    EXPECT_TRUE(form->Button1->Focused());
}
