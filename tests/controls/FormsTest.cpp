// Forms: form files, creation order, modal loops, closing, scroll bars, and the guarded dispatch.
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/controls/menus/Menus.h"
#include "platform/controls/standard/StdCtrls.h"
#include "platform/graphics/qt/QtPicture.h"
#include "platform/typinfo/Publish.h"
#include "support/ControlsTestSupport.h"

#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace oi;
using oi::test::WidgetOf;

namespace {

// The controls are not made in code: reading DialogText creates them and fills the published
// fields by name. The null defaults let the handlers and tests tell a form that has read its file
// from one that has not.
class TDialogForm : public TForm {
    OI_DECLARE_CLASS(TDialogForm, TForm)
public:
    using TForm::TForm;
    TButton* OkButton = nullptr;
    TButton* FailButton = nullptr;
    TEdit* NameEdit = nullptr;
    std::vector<std::string> Log;
    // What the form reference held while the constructor ran (CreateForm stores it first).
    TDialogForm* SeenReference = nullptr;

    // Logs the button's width as proof of the order: "create 80" means that the file was read
    // before OnCreate, while "create -1" would mean that the button did not exist yet.
    void FormCreate(TObject*) { Log.push_back("create " + std::to_string(OkButton ? OkButton->Width() : -1)); }
    void FormShow(TObject*) { Log.push_back("show"); }
    // Overwrites whatever action the form proposes with CloseAction, so a test picks the outcome
    // by setting that field before it closes the form.
    void FormClose(TObject*, TCloseAction& action) { Log.push_back("close"); action = CloseAction; }
    void FailClick(TObject*) { throw EConvertError("'x' is not a valid integer value"); }
    void OkClick(TObject*) { Log.push_back("ok"); }
    // Reads a control's caption, not just a flag, because that works only while the form's
    // controls are still alive. The results go to static members, since the form is gone when a
    // test looks at them.
    void FormDestroy(TObject*)
    {
        ++Destroyed;
        DestroyedSeeing = OkButton ? OkButton->Caption() : "no button";
    }
    // Counts over all forms of the class and is not reset between tests, so tests compare the
    // difference before and after, not the total.
    static inline int Destroyed = 0;
    // What OnDestroy saw of the form's controls.
    static inline std::string DestroyedSeeing;

    TCloseAction CloseAction = caHide;
};

// These names are the link to the form text: each object name and handler name used in DialogText
// must be published here under the same spelling.
OI_PUBLISH(TDialogForm, cls)
{
    cls.Field("OkButton", &TDialogForm::OkButton)
       .Field("FailButton", &TDialogForm::FailButton)
       .Field("NameEdit", &TDialogForm::NameEdit)
       .Method("FormCreate", &TDialogForm::FormCreate)
       .Method("FormShow", &TDialogForm::FormShow)
       .Method("FormClose", &TDialogForm::FormClose)
       .Method("FailClick", &TDialogForm::FailClick)
       .Method("OkClick", &TDialogForm::OkClick)
       .Method("FormDestroy", &TDialogForm::FormDestroy);
}

// OkButton carries ModalResult = 1, which ends a modal loop with mrOk. FailButton has no
// ModalResult, so clicking it leaves the loop running, which the exception test depends on.
const char* const DialogText = R"(object DialogForm: TDialogForm
  Left = 50
  Top = 60
  Width = 240
  Height = 120
  Caption = 'Dialog'
  BorderStyle = bsDialog
  OnCreate = FormCreate
  OnShow = FormShow
  OnClose = FormClose
  OnDestroy = FormDestroy
  object NameEdit: TEdit
    Left = 8
    Top = 8
    Width = 150
    Height = 21
    TabOrder = 0
  end
  object OkButton: TButton
    Left = 8
    Top = 40
    Width = 80
    Height = 25
    Caption = 'OK'
    ModalResult = 1
    OnClick = OkClick
    TabOrder = 1
  end
  object FailButton: TButton
    Left = 100
    Top = 40
    Width = 80
    Height = 25
    Caption = 'Fail'
    OnClick = FailClick
    TabOrder = 2
  end
end
)";
OI_FORM_FILE(TDialogForm, DialogText)

class TReferenceForm;
// Lives outside the class so that the constructor below can look at the very variable that
// CreateForm is filling.
TReferenceForm* CreatedReference = nullptr;

class TReferenceForm : public TDialogForm {
    OI_DECLARE_CLASS(TReferenceForm, TDialogForm)
public:
    explicit TReferenceForm(TComponent* owner) : TDialogForm(owner)
    {
        // Copies the global, not `this`, so the test can tell whether the reference was already
        // stored at this moment. The assignment stands in the body because the base class has by
        // then set SeenReference to null.
        SeenReference = reinterpret_cast<TDialogForm*>(CreatedReference);
    }
};

// Adds no names of its own. DialogText still resolves for this class through the fields and
// methods published by TDialogForm.
OI_PUBLISH(TReferenceForm, cls)
{
    (void)cls;
}
OI_FORM_FILE(TReferenceForm, DialogText)

} // namespace

TEST(Forms, TheFormFileIsReadBeforeOnCreate)
{
    std::unique_ptr<TDialogForm> form(NewForm<TDialogForm>(nullptr));
    EXPECT_EQ(form->Log, std::vector<std::string>{"create 80"});
    EXPECT_EQ(form->Name(), "DialogForm");
    EXPECT_EQ(form->Caption(), "Dialog");
    EXPECT_EQ(WidgetOf(form.get())->windowTitle(), QString("Dialog"));
    // The file gives a position and a size, the rectangle gives edges: 50 + 240 = 290 and 60 + 120
    // = 180.
    EXPECT_EQ(form->BoundsRect(), Rect(50, 60, 290, 180));
    ASSERT_NE(form->OkButton, nullptr);
    EXPECT_EQ(form->OkButton->Parent(), form.get());
    EXPECT_EQ(WidgetOf(form->OkButton)->geometry(), QRect(8, 40, 80, 25));
    EXPECT_EQ(static_cast<QPushButton*>(WidgetOf(form->OkButton))->text(), QString("OK"));
    EXPECT_EQ(form->FailButton->TabOrder(), 2);
}

TEST(Forms, CreateFormStoresTheReferenceBeforeTheConstructorRuns)
{
    // The class to create comes from the type of the pointer passed in, and the new form belongs
    // to Application.
    Application->CreateForm(CreatedReference);
    ASSERT_NE(CreatedReference, nullptr);
    EXPECT_EQ(CreatedReference->SeenReference, static_cast<TDialogForm*>(CreatedReference));
    EXPECT_EQ(Application->MainForm(), CreatedReference);
    EXPECT_EQ(CreatedReference->Owner(), Application);
    EXPECT_EQ(CreatedReference->Log, std::vector<std::string>{"create 80"});
    // The form is deleted directly although Application owns it. That must also clear MainForm, or
    // Application would keep a pointer to a freed form.
    delete CreatedReference;
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST(Forms, ShowModalEndsThroughAButtonsModalResult)
{
    std::unique_ptr<TDialogForm> form(NewForm<TDialogForm>(nullptr));
    // The timer is set before ShowModal because that call returns only when the dialog ends. The
    // lambda runs inside the modal loop and acts as the user.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
        QTest::keyClicks(WidgetOf(form->NameEdit), "Ann");
        QTest::mouseClick(WidgetOf(form->OkButton), Qt::LeftButton);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    // The button's own OnClick runs before its ModalResult closes the form, hence "ok" before
    // "close".
    EXPECT_EQ(form->Log, (std::vector<std::string>{"create 80", "show", "ok", "close"}));
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(WidgetOf(form.get())->isVisible());
    // The default CloseAction, caHide, hides the form without freeing it, so the caller can still
    // read what was typed.
    EXPECT_EQ(form->NameEdit->Text(), "Ann");
}

TEST(Forms, ClosingAModalFormGivesCancel)
{
    std::unique_ptr<TDialogForm> form(NewForm<TDialogForm>(nullptr));
    // Closes the window itself without touching a button, so no ModalResult has been set and
    // ShowModal has to supply mrCancel.
    QTimer::singleShot(0, [&] { WidgetOf(form.get())->close(); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(std::count(form->Log.begin(), form->Log.end(), "close"), 1);
    EXPECT_FALSE(form->Visible());
}

TEST(Forms, AnExceptionInAHandlerReachesOnExceptionAndTheLoopLivesOn)
{
    oi::test::TExceptionLog log;
    std::unique_ptr<TDialogForm> form(NewForm<TDialogForm>(nullptr));
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
        QTest::mouseClick(WidgetOf(form->FailButton), Qt::LeftButton);
        // The second failing click shows that the loop still delivers events after the first
        // exception. The click on OkButton then ends the loop normally, so ShowModal returns mrOk
        // and the log holds two messages.
        QTest::mouseClick(WidgetOf(form->FailButton), Qt::LeftButton);
        QTest::mouseClick(WidgetOf(form->OkButton), Qt::LeftButton);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(log.Messages, (std::vector<std::string>(2, "'x' is not a valid integer value")));
}

TEST(Forms, CloseActions)
{
    struct TCase {
        const char* name;
        TCloseAction action;
        bool visibleAfter;
        bool freed;
    };
    for (const TCase& c : {TCase{"caHide hides", caHide, false, false}, TCase{"caNone keeps", caNone, true, false},
                           TCase{"caFree frees after the event", caFree, false, true}}) {
        SCOPED_TRACE(c.name);
        auto form = NewForm<TDialogForm>(nullptr);
        form->CloseAction = c.action;
        TDialogForm* reference = form;
        form->FreeNotification(Application);
        form->Show();
        // A QPointer turns null when its widget is destroyed, so it can be asked about the window
        // even after caFree has taken the form away.
        QPointer<QWidget> window = WidgetOf(form);
        int destroyed = TDialogForm::Destroyed;
        form->Close();
        // The window is still there for caFree too, merely hidden: Close does not free the form at
        // once but leaves that to a later event.
        EXPECT_EQ(window->isVisible(), c.visibleAfter);
        // Gives the postponed free of caFree its chance to run. Without this the form would still
        // exist at the checks below.
        QCoreApplication::sendPostedEvents();
        QTest::qWait(1);
        EXPECT_EQ(window.isNull(), c.freed);
        EXPECT_EQ(TDialogForm::Destroyed - destroyed, c.freed ? 1 : 0) << "OnDestroy runs while the form is whole";
        // Forms that were hidden or kept still belong to the test. After caFree the pointer is
        // stale, and a second delete would be an error.
        if (!c.freed)
            delete reference;
    }
}

TEST(Forms, EveryDeleteOfAFormRunsOnDestroyOnceWhileTheFormIsWhole)
{
    struct TCase {
        const char* way;
        std::function<void()> free;
    };
    const std::vector<TCase> cases = {
        {"delete through its own class", [] { delete NewForm<TDialogForm>(nullptr); }},
        {"delete through a component pointer",
         [] {
             // Deletes through a base class pointer, where the static type knows nothing of
             // OnDestroy. The event still has to run before the TDialogForm part is torn down, or
             // the handler would find no button.
             TComponent* form = NewForm<TDialogForm>(nullptr);
             delete form;
         }},
        {"a unique_ptr going out of scope", [] { std::unique_ptr<TDialogForm> form(NewForm<TDialogForm>(nullptr)); }},
        {"its owner freed",
         [] {
             auto owner = std::make_unique<TComponent>(nullptr);
             // The result is dropped on purpose: the owner holds the form and frees it when the
             // unique_ptr ends with the lambda.
             NewForm<TDialogForm>(owner.get());
         }},
        {"BeforeDestruction called first, as before",
         [] {
             auto form = NewForm<TDialogForm>(nullptr);
             // The explicit call already runs OnDestroy, so the delete that follows must not run
             // it a second time. The expected count is 1 here as well.
             form->BeforeDestruction();
             delete form;
         }},
        {"Release",
         [] {
             // Release puts the free off until events are processed, so the two lines after it are
             // part of this way of freeing.
             NewForm<TDialogForm>(nullptr)->Release();
             QCoreApplication::sendPostedEvents();
             QTest::qWait(1);
         }},
    };
    for (const TCase& c : cases) {
        const int destroyed = TDialogForm::Destroyed;
        // Emptied for each case, since an "OK" left by the case before would hide that OnDestroy
        // did not run or saw no button.
        TDialogForm::DestroyedSeeing.clear();
        c.free();
        EXPECT_EQ(TDialogForm::Destroyed - destroyed, 1) << c.way;
        EXPECT_EQ(TDialogForm::DestroyedSeeing, "OK") << c.way;
    }
}

TEST(Forms, AFormMadeWithNewRefusesToShowUntilItHasReadItsFormFile)
{
    const std::string message = "Form TDialogForm has not read its form file: make it with Application->CreateForm "
                                "or NewForm<TDialogForm>(owner), not new";
    // Plain new runs the constructor but not AfterConstruction, the step that reads the form file.
    // The published fields therefore stay null.
    std::unique_ptr<TDialogForm> form(new TDialogForm(nullptr));
    EXPECT_EQ(form->OkButton, nullptr);
    // Wrapping both lambdas in std::function gives them one type, which the braced list needs.
    // Show and ShowModal then go through the same checks.
    for (auto show : {std::function<void()>([&] { form->Show(); }), std::function<void()>([&] { form->ShowModal(); })}) {
        try {
            show();
            ADD_FAILURE() << "shown without its design";
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message(), message);
        }
        // The refusal has to come before any state changes: a form left marked as visible or modal
        // could not be shown properly once its file is read.
        EXPECT_FALSE(form->Visible());
        EXPECT_FALSE(form->Modal());
    }
    // What NewForm does mends it.
    form->AfterConstruction();
    ASSERT_NE(form->OkButton, nullptr);
    form->Show();
    EXPECT_TRUE(form->Visible());
    // A class without a form file is built in code: plain new is its way.
    std::unique_ptr<TForm> plain(new TForm(nullptr));
    plain->Show();
    EXPECT_TRUE(plain->Visible());
}

namespace {

// A button whose click frees the button itself, and another whose click frees the whole form.
class TSelfDestroyingForm : public TForm {
public:
    explicit TSelfDestroyingForm(TComponent* owner) : TForm(owner)
    {
        Button = new TButton(this);
        Button->SetParent(this);
        Button->OnClick = TNotifyEvent(this, &TSelfDestroyingForm::FreeSender);
        Button->OnMouseUp = TMouseEvent(this, &TSelfDestroyingForm::Up);
    }
    // After the delete, the handler touches only the form's own member. That works because the
    // method belongs to the form, which outlives the button.
    void FreeSender(TObject* sender) { delete static_cast<TButton*>(sender); Button = nullptr; }
    void Up(TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++Ups; }
    TButton* Button;
    int Ups = 0;
};

} // namespace

TEST(Forms, AControlFreedFromItsOwnHandlerLeavesNothingDangling)
{
    TSelfDestroyingForm form(nullptr);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(&form)));
    // Taken before the click, because afterwards the button can no longer be asked for its widget.
    // The widget is still delivering the mouse event when its control is freed, so it outlives the
    // control for a while.
    QPointer<QWidget> widget = WidgetOf(form.Button);
    QTest::mouseClick(widget, Qt::LeftButton);
    EXPECT_EQ(form.Button, nullptr);
    EXPECT_EQ(form.ControlCount(), 0);
    EXPECT_EQ(form.ComponentCount(), 0);
    // Freeing the button during its click neither loses nor repeats the report of the release. The
    // handler belongs to the form, so it can still be called.
    EXPECT_EQ(form.Ups, 1);
    // Deferred deletes are normally carried out by the event loop. The test is not inside one
    // here, so it sends those events itself before checking the widget.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
}

TEST(Forms, AFormFreedFromItsOwnHandlerLeavesNothingDangling)
{
    // The handler sits in an object outside the form, so it survives the delete it performs. The
    // form is held by a raw pointer, since a unique_ptr would free it again.
    struct TFreer {
        void Free(TObject*) { delete Form; }
        TForm* Form;
    };
    auto form = new TForm(nullptr);
    auto button = new TButton(form);
    button->SetParent(form);
    TFreer freer{form};
    button->OnClick = TNotifyEvent(&freer, &TFreer::Free);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form)));
    QPointer<QWidget> window = WidgetOf(form);
    // From here on, form and button are stale pointers. Only the QPointer taken before the click
    // may still be used.
    QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// A control freed on its own takes its widget with it at once; a parent freed with its controls
// takes all their widgets, and the windowed controls left keep their tab order.
TEST(Forms, FreeingControlsFreesTheirWidgetsAndKeepsTheTabOrder)
{
    auto form = std::make_unique<TForm>(nullptr);
    // Parents the control first and asks for its widget afterwards, then hands back a guarded
    // pointer that shows when the widget dies.
    auto place = [&](TControl* control, TWinControl* parent) {
        control->SetParent(parent);
        return QPointer<QWidget>(WidgetOf(control));
    };
    auto first = new TButton(form.get());
    // The form owns all five controls, but inner and label get the panel as parent. Deleting the
    // panel must free them too, although it is not their owner.
    auto panel = new TPanel(form.get());
    auto inner = new TEdit(form.get());
    auto label = new TLabel(form.get());
    auto last = new TButton(form.get());
    QPointer<QWidget> firstWidget = place(first, form.get()), panelWidget = place(panel, form.get()),
                      innerWidget = place(inner, panel), labelWidget = place(label, panel),
                      lastWidget = place(last, form.get());
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
    // Counting runs among the form's own windowed controls: first 0, panel 1, last 2. The edit
    // inside the panel takes no place here.
    ASSERT_EQ(last->TabOrder(), 2);

    delete first;
    EXPECT_TRUE(firstWidget.isNull());
    EXPECT_EQ(panel->TabOrder(), 0);
    EXPECT_EQ(last->TabOrder(), 1);

    delete panel;
    EXPECT_TRUE(panelWidget.isNull());
    EXPECT_TRUE(innerWidget.isNull());
    EXPECT_TRUE(labelWidget.isNull());
    EXPECT_EQ(form->ControlCount(), 1);
    // Five components less the first button leaves four; the panel takes itself, the edit and the
    // label along, which leaves one.
    EXPECT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(last->TabOrder(), 0);
    EXPECT_EQ(WidgetOf(last)->nextInFocusChain(), WidgetOf(form.get())) << "no freed widget stays in the focus chain";

    QPointer<QWidget> window = WidgetOf(form.get());
    form.reset();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(lastWidget.isNull());
}

namespace {

// The horizontal Position stands before Range. If the reader limited the position to the range
// known at that moment, the 100 would be lost, so this order is part of the test.
const char* const ScrollingText = R"(object ScrollForm: TForm
  Width = 200
  Height = 150
  HorzScrollBar.Increment = 20
  HorzScrollBar.Position = 100
  HorzScrollBar.Range = 500
  VertScrollBar.Range = 1000
  VertScrollBar.Visible = False
  object Top1: TPanel
    Height = 20
    Align = alTop
  end
  object Far: TButton
    Left = 300
    Top = 40
    Width = 60
    Height = 25
  end
end
)";

// Clicks the arrow of `bar` that scrolls forward.
void ClickForwardArrow(QScrollBar* bar)
{
    // QScrollBar keeps its own method for filling this option protected, so the helper fills one
    // from the bar's public state. The style then says where the arrow is, which differs from
    // style to style.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar);
    // An empty rectangle would mean that the style shows no such arrow, and the click would land
    // somewhere meaningless. The failure returns from this helper, not from the calling test.
    ASSERT_FALSE(arrow.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, arrow.center());
}

} // namespace

TEST(Forms, AScrollBarShowsForARangeBeyondTheWindowAndScrollsTheFreeControls)
{
    std::unique_ptr<TForm> form(static_cast<TForm*>(ReadComponent(ScrollingText)));
    auto far = static_cast<TControl*>(form->FindComponent("Far"));
    auto top = static_cast<TControl*>(form->FindComponent("Top1"));
    TControlScrollBar* horz = form->HorzScrollBar();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form.get())));
    ASSERT_TRUE(horz->IsScrollBarVisible());
    EXPECT_FALSE(form->VertScrollBar()->IsScrollBarVisible()) << "hidden by Visible = False";
    EXPECT_EQ(horz->Position(), 100) << "a position read before the range is kept";
    // Looks among the direct children of the form's widget, so a scroll bar deeper inside a child
    // control can't be picked up by mistake.
    auto bar = WidgetOf(form.get())->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(bar, nullptr);
    // The thickness depends on the style, so it is measured once and the expected sizes below are
    // worked out from it.
    int thickness = bar->height();
    EXPECT_EQ(bar->geometry(), QRect(0, 150 - thickness, 200, thickness));
    EXPECT_EQ(form->ClientHeight(), 150 - thickness) << "aligned controls share the room above the bar";
    EXPECT_EQ(far->Left(), 300) << "positions stay unscrolled";
    // The widget shows the scrolled place: 300 - 100 = 200. Left of the control stays at its
    // design value, so scrolling does not leak into the form file.
    EXPECT_EQ(WidgetOf(far)->x(), 200);
    EXPECT_EQ(WidgetOf(top)->geometry(), QRect(0, 0, 200, 20)) << "aligned controls do not scroll";

    ClickForwardArrow(bar);
    EXPECT_EQ(horz->Position(), 120);
    // One arrow click adds the Increment of 20, which moves the position from 100 to 120 and the
    // button to 300 - 120 = 180.
    EXPECT_EQ(WidgetOf(far)->x(), 180);
    for (int i = 0; i < 20; ++i)
        ClickForwardArrow(bar);
    // Twenty more clicks would lead from 120 to 520, but the position stops at the range less the
    // window's width, 300.
    EXPECT_EQ(horz->Position(), 500 - 200) << "the end of the range meets the window's edge";

    std::string written = WriteComponent(form.get());
    EXPECT_NE(written.find("HorzScrollBar.Position = 300"), std::string::npos) << written;
    EXPECT_NE(written.find("VertScrollBar.Visible = False"), std::string::npos) << written;
    std::unique_ptr<TComponent> again(ReadComponent(written));
    // Writing what was just read must give the same text, so the scrolled position is neither
    // applied twice nor lost on the way.
    EXPECT_EQ(WriteComponent(again.get()), written);

    // A window wider than the range needs no bar and shows everything unscrolled.
    form->SetWidth(600);
    EXPECT_FALSE(horz->IsScrollBarVisible());
    EXPECT_EQ(horz->Position(), 0);
    EXPECT_EQ(WidgetOf(far)->x(), 300);
    EXPECT_EQ(form->ClientHeight(), 150);
    // The vertical range of 1000 was there all along and only Visible held the bar back. Once
    // shown, it takes its thickness from the client width, and the aligned panel shrinks to match.
    form->VertScrollBar()->SetVisible(true);
    EXPECT_TRUE(form->VertScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(form->ClientWidth(), 600 - thickness);
    EXPECT_EQ(WidgetOf(top)->width(), 600 - thickness);
}

// The window system moves and resizes a shown window as a person or the window manager does:
// Left and Top follow the frame's corner, Width and Height the window's size, and the client
// size stays the window's size less the menu bar. Writing the read bounds back moves nothing.
TEST(Forms, BoundsFollowMovesAndResizesMadeByTheWindowSystem)
{
    struct TCase {
        const char* Name;
        std::function<void(QWidget*)> Act;
        // The bounds expected, from the frame's corner once shown.
        std::function<TRect(QPoint)> Expected;
    };
    // The actions go to the QWidget, past the form's own setters. With the frame's corner at
    // 40,30, the third case expects 45,37 and the edges 45 + 280 = 325 and 37 + 180 = 217.
    const std::vector<TCase> cases = {
        {"moved", [](QWidget* w) { w->move(470, 90); }, [](QPoint) { return Rect(470, 90, 470 + 300, 90 + 200); }},
        {"resized", [](QWidget* w) { w->resize(360, 250); }, [](QPoint at) { return Rect(at.x(), at.y(), at.x() + 360, at.y() + 250); }},
        {"moved and resized", [](QWidget* w) { w->setGeometry(QRect(w->geometry().topLeft() + QPoint(5, 7), QSize(280, 180))); },
         [](QPoint at) { return Rect(at.x() + 5, at.y() + 7, at.x() + 5 + 280, at.y() + 7 + 180); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm form(nullptr);
        form.SetBounds(40, 30, 300, 200);
        auto menu = new TMainMenu(&form);
        auto item = new TMenuItem(&form);
        item->SetCaption("File");
        menu->Items()->Add(item);
        form.SetMenu(menu);
        form.Show();
        QWidget* window = WidgetOf(&form);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Read only after the window is exposed, since a window manager may put it elsewhere than
        // asked. The expected bounds start from this point, not from 40,30.
        const QPoint at = window->frameGeometry().topLeft();
        EXPECT_EQ(form.BoundsRect(), Rect(at.x(), at.y(), at.x() + 300, at.y() + 200)) << "where the window system put it";
        // The menu bar is the part of Height that the client area does not get. It must be above
        // 0, or the later check of ClientHeight would say nothing about the menu.
        const int32_t barHeight = form.Height() - form.ClientHeight();
        ASSERT_GT(barHeight, 0);
        c.Act(window);
        // The window system reports moves and sizes through events, so the form learns of them
        // only while events are being processed.
        QTest::qWait(20);
        const TRect expected = c.Expected(at);
        EXPECT_EQ(form.BoundsRect(), expected);
        EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(expected.Left, expected.Top));
        EXPECT_EQ(form.ClientWidth(), expected.Width());
        EXPECT_EQ(form.ClientHeight(), expected.Height() - barHeight);
        const QRect before = window->frameGeometry();
        // If reading used the frame's corner and writing the client's corner, this line would
        // shift the window by the width of its frame.
        form.SetBoundsRect(form.BoundsRect());
        EXPECT_EQ(window->frameGeometry(), before) << "writing back what was read moves nothing";
    }
}

TEST(Forms, AFixedBorderSetBeforeTheSizeKeepsTheSizeWhenShown)
{
    for (TFormBorderStyle style : {bsDialog, bsSingle, bsToolWindow}) {
        SCOPED_TRACE(int(style));
        TForm form(nullptr);
        form.SetBorderStyle(style); // a form file may give the border first
        // The style fixes the window's size before the wanted size is known. Setting the client
        // size has to move those limits as well, or the window would be held at its old size.
        form.SetClientWidth(494);
        form.SetClientHeight(280);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(&form)));
        EXPECT_EQ(form.ClientWidth(), 494);
        EXPECT_EQ(form.ClientHeight(), 280);
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        EXPECT_EQ(WidgetOf(&form)->minimumSize(), WidgetOf(&form)->maximumSize()) << "still of fixed size";
    }
}

// A form's icon: shown as the window's icon, written into the form file as picture data only
// when set, and read back into the same image; emptying it gives the window no icon of its own.
TEST(Forms, TheIconIsTheWindowsIconAndMakesTheFormFileRoundTrip)
{
    // The blue diagonal on red gives the picture some detail, so an empty or single-coloured image
    // could not pass for it in the comparisons below.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(QColor(Qt::red));
    for (int i = 0; i < 16; ++i)
        image.setPixelColor(i, i, QColor(Qt::blue));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("form.ico");
    ASSERT_TRUE(image.save(file, "ICO"));

    auto form = std::make_unique<TForm>(nullptr);
    form->SetName("Form9");
    const std::string plain = WriteComponent(form.get());
    EXPECT_EQ(plain.find("Icon"), std::string::npos) << "an empty icon is not written\n" << plain;
    EXPECT_TRUE(WidgetOf(form.get())->windowIcon().isNull());

    form->Icon()->LoadFromFile(file.toStdString());
    const QIcon shown = WidgetOf(form.get())->windowIcon();
    ASSERT_FALSE(shown.isNull()) << "the window shows the icon";
    // Both sides are brought to ARGB32, because images with the same pixels in different formats
    // might not compare as equal.
    EXPECT_EQ(shown.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32), image);

    const std::string written = WriteComponent(form.get());
    EXPECT_NE(written.find("Icon.Data = {"), std::string::npos) << written;
    std::unique_ptr<TComponent> read(ReadComponent(written));
    auto* again = dynamic_cast<TForm*>(read.get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Icon()->Private()->Image.convertToFormat(QImage::Format_ARGB32), image);
    EXPECT_FALSE(WidgetOf(again)->windowIcon().isNull()) << "a form read from its file shows its icon";
    EXPECT_EQ(WriteComponent(again), written);

    // Setting null empties the icon but does not remove the object: Icon() can still be called on
    // the next line.
    again->SetIcon(nullptr);
    EXPECT_TRUE(again->Icon()->Empty());
    EXPECT_TRUE(WidgetOf(again)->windowIcon().isNull());
    again->SetIcon(form->Icon());
    EXPECT_EQ(again->Icon()->Private()->Image, form->Icon()->Private()->Image) << "setting copies the image";
    // Each form keeps an icon object of its own. Sharing one would leave a form with a stale icon
    // once the other is freed.
    EXPECT_NE(again->Icon(), form->Icon());
}
