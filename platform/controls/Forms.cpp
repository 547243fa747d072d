// Forms and the screen. Sections: form files; scroll bars; form: publishing, creation, icon and
// freeing; client area; window style and state; focus and dialog keys; menu bar; showing and
// closing; modal showing; screen.
#include "platform/controls/Forms.h"

#include "platform/classes/FormReader.h"
#include "platform/classes/WeakLink.h"
#include "platform/controls/EventLoop.h"
#include "platform/controls/menus/Menus.h"
#include "platform/controls/menus/qt/QtMenus.h"
#include "platform/graphics/qt/QtPicture.h"
#include "platform/controls/qt/QtControls.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <map>
#include <string>

namespace oi {

// Implements top-level windows over Qt widgets, with the scroll bars and menu bar around their
// client area and the screen's list of forms. A form is built hidden, then AfterConstruction reads
// the text registered for its class and raises OnCreate. Changes of size, menu or scroll bars meet
// in UpdateScrollBars, which sets the margins and scrolls the children. Closing asks the handlers
// before it hides anything, and deleting announces OnDestroy while the object is still whole.
// Forms share Screen, which lists them, and EventLoops, whose loops end when the main form closes.
TScreen* Screen = nullptr;

// ---- Form files ---------------------------------------------------------------------------------

namespace {

std::map<std::string, std::string, std::less<>>& FormFiles()
{
    // Built on first use, so registering works even while other translation units are still
    // initialising their statics.
    static std::map<std::string, std::string, std::less<>> files;
    return files;
}

// Form files of one form name another form's components through it: "Form2.Button1".
TComponent* FindScreenForm(std::string_view name)
{
    // With no screen, or an empty name, nothing is searched, so a form without a name is never
    // found by accident.
    for (int i = 0; Screen && !name.empty() && i < Screen->FormCount(); ++i)
        if (SameText(Screen->Forms(i)->Name(), name))
            return Screen->Forms(i);
    return nullptr;
}

} // namespace

void RegisterFormFile(std::string_view className, std::string_view text)
{
    // The key is in upper case, so lookups ignore case; registering a class again replaces its
    // text.
    FormFiles()[UpperCase(className)] = std::string(text);
}

std::string_view FormFileOf(std::string_view className)
{
    // The returned view points into the stored string and holds only until the same class is
    // registered again. An empty view means that the class has no form file.
    auto found = FormFiles().find(UpperCase(className));
    return found == FormFiles().end() ? std::string_view() : std::string_view(found->second);
}

// ---- Scroll bars --------------------------------------------------------------------------------

struct TScrollBarPrivate {
    // The bar is a child of the form's widget, so Qt may delete it first; the pointer then turns
    // null by itself.
    QPointer<QScrollBar> Bar;
};

OI_PUBLISH(TControlScrollBar, cls)
{
    cls.Property("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement, 8)
       .Property("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition, 0)
       .Property("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange, 0)
       .Property("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible, true);
}

TControlScrollBar::TControlScrollBar(TCustomForm* form, TScrollBarKind kind)
    : FForm(form), FKind(kind), FPrivateBar(std::make_unique<TScrollBarPrivate>())
{
}

// Deletes nothing when the bar was never needed or went with the window.
TControlScrollBar::~TControlScrollBar() { delete FPrivateBar->Bar.data(); }

void TControlScrollBar::Assign(const TPersistent* source)
{
    auto other = dynamic_cast<const TControlScrollBar*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // The fields are copied directly, not through the setters, so the form lays its bars out once,
    // with all four values in place.
    FRange = other->FRange;
    FPosition = other->FPosition;
    FIncrement = other->FIncrement;
    FVisible = other->FVisible;
    Changed();
}

void TControlScrollBar::SetRange(int32_t range)
{
    FRange = std::max(range, 0);
    Changed();
}

// Kept as given until the form places the bar: a form file may give Position before Range.
void TControlScrollBar::SetPosition(int32_t position)
{
    FPosition = std::max(position, 0);
    Changed();
}

void TControlScrollBar::SetIncrement(int32_t increment)
{
    // A step of at least 1 keeps the bar's arrows moving.
    FIncrement = std::max(increment, 1);
    Changed();
}

void TControlScrollBar::SetVisible(bool visible)
{
    FVisible = visible;
    Changed();
}

// Asks isHidden rather than isVisible, so a bar that is in use counts even while the form itself
// is not on the screen.
bool TControlScrollBar::IsScrollBarVisible() const { return FPrivateBar->Bar && !FPrivateBar->Bar->isHidden(); }

int32_t TControlScrollBar::Thickness() const
{
    return FForm->Private()->Widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// The setters and Assign end here. While the form is loading the call returns at once, and Loaded
// places the bars later, so the order of properties in a form file does not matter.
void TControlScrollBar::Changed() { FForm->UpdateScrollBars(); }

void TControlScrollBar::Place(int32_t room, int32_t left, int32_t top, int32_t length, int32_t thickness, bool shown)
{
    // The position stays within what can be scrolled: with Range 500 and a room of 200 the limit
    // is 300, so 350 becomes 300. A shown bar needs Range to be at least `room`, as clamp requires
    // ordered limits. Without a bar the position goes back to 0, which brings the children back to
    // their unscrolled places.
    FPosition = shown ? std::clamp(FPosition, 0, FRange - room) : 0;
    QScrollBar* bar = FPrivateBar->Bar;
    if (!shown) {
        if (bar)
            bar->hide();
        return;
    }
    // The widget is made the first time the bar is needed and is only hidden and shown after that.
    if (!bar) {
        bar = new QScrollBar(FKind == sbHorizontal ? Qt::Horizontal : Qt::Vertical, FForm->Private()->Widget);
        FPrivateBar->Bar = bar;
        // Scrolling moves no focus within the form.
        bar->setFocusPolicy(Qt::NoFocus);
        // The bridge is the connection's context, so the slot is dropped with it. A move by the
        // user goes through the dispatch to SetPosition, which updates the form's bars and from
        // there scrolls the children.
        TEventBridge* bridge = FForm->Private()->Bridge;
        QObject::connect(bar, &QScrollBar::valueChanged, bridge, [this, bridge](int value) {
            bridge->Dispatch([this, value](TControl&) { SetPosition(value); });
        });
    }
    // Setting the range or value below can emit valueChanged, which would call SetPosition again
    // from inside the placing.
    QSignalBlocker blocker(bar);
    bar->setRange(0, FRange - room);
    bar->setPageStep(room);
    bar->setSingleStep(FIncrement);
    bar->setValue(FPosition);
    if (FKind == sbHorizontal)
        bar->setGeometry(left, top, length, thickness);
    else
        bar->setGeometry(left, top, thickness, length);
    // Children added after the bar would otherwise be drawn over it.
    bar->raise();
    bar->show();
}

// ---- Form: publishing, creation, icon and freeing -----------------------------------------------

OI_PUBLISH(TCustomForm, cls)
{
    // Declared for descendants to publish: a form class publishes what its designer sets.
    cls.Protected()
       .Property("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
       .Property("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons,
                 TBorderIcons{biSystemMenu, biMinimize, biMaximize})
       .Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, bsSizeable)
       .Property("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption)
       .Property("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, fsNormal)
       .Property("HorzScrollBar", &TCustomForm::HorzScrollBar, &TCustomForm::SetHorzScrollBar)
       .Property("Icon", &TCustomForm::Icon, &TCustomForm::SetIcon)
       .Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false)
       .Property("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
       .Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
       .Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition, poDesigned)
       .Property("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight)
       .Property("VertScrollBar", &TCustomForm::VertScrollBar, &TCustomForm::SetVertScrollBar)
       .Property("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState, wsNormal)
       .Event("OnClose", &TCustomForm::OnClose)
       .Event("OnCloseQuery", &TCustomForm::OnCloseQuery)
       .Event("OnCreate", &TCustomForm::OnCreate)
       .Event("OnDestroy", &TCustomForm::OnDestroy)
       .Event("OnHide", &TCustomForm::OnHide)
       .Event("OnShow", &TCustomForm::OnShow);
}

OI_PUBLISH(TForm, cls)
{
    // Names are enough here, as the accessors and defaults come from the declarations in the
    // ancestors.
    cls.Publish({"ActiveControl", "BorderIcons", "BorderStyle", "Caption", "ClientHeight", "ClientWidth", "Color", "Ctl3D", "Enabled", "Font",
                 "FormStyle", "HorzScrollBar", "Icon", "KeyPreview", "Menu", "PixelsPerInch", "PopupMenu", "Position",
                 "ShowHint", "TextHeight", "VertScrollBar", "Visible", "WindowState"})
       .Publish({"OnClick", "OnClose", "OnCloseQuery", "OnCreate", "OnDblClick", "OnDestroy", "OnHide", "OnKeyDown",
                 "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize", "OnShow"});
}

TCustomForm::TCustomForm(TComponent* owner)
    : TWinControl(owner), FHorzScrollBar(std::make_unique<TControlScrollBar>(this, sbHorizontal)),
      FVertScrollBar(std::make_unique<TControlScrollBar>(this, sbVertical)), FIcon(std::make_unique<TIcon>())
{
    // FIcon stays the same object for the form's life, so this one handler sees its changes,
    // whether made by SetIcon or on the icon directly.
    FIcon->OnChange = TNotifyEvent(this, &TCustomForm::IconChanged);
    QWidget* window = FPrivate->Widget;
    window->setWindowFlag(Qt::Window, true);
    // Qt would otherwise end the application with its last window; here closing the main form does
    // that, in CloseFromWindow.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    FPrivate->ClickOnRelease = true;
    FPrivate->MouseInClientArea = true;
    // Controls start out visible, but a form must stay hidden until it is shown.
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
    if (Screen)
        Screen->AddForm(this);
    // The static's initialiser runs once per process, so the first form registers the name lookup
    // and later ones do not repeat it.
    static const bool named = (RegisterFindGlobalComponent(&FindScreenForm), true);
    (void)named;
}

void TCustomForm::SetIcon(TIcon* icon)
{
    if (icon) {
        FIcon->Assign(icon);
        return;
    }
    // Null clears the icon by assigning an empty one, so FIcon itself is never null and keeps its
    // handler.
    TIcon none;
    FIcon->Assign(&none);
}

void TCustomForm::IconChanged(TObject*)
{
    const QImage& image = FIcon->Private()->Image;
    // A null QIcon puts the window back on the application's icon.
    FPrivate->Widget->setWindowIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

std::unique_ptr<TBitmap> TCustomForm::GetFormImage() const
{
    // Renders the widget with its children, without the window's frame; the caller owns the
    // bitmap.
    auto image = std::make_unique<TBitmap>();
    SetGraphicImage(*image, FPrivate->Widget->grab().toImage());
    return image;
}

TCustomForm::~TCustomForm()
{
    // The order matters. Children and components are freed here, not left to the base destructors,
    // because calls to ControlDestroying, ClientOffset or Notification still reach the form's
    // versions while this body runs, and the scroll bars and icon still exist.
    Destroying();
    if (EventLoops.MainForm == this)
        EventLoops.MainForm = nullptr;
    if (Screen)
        Screen->RemoveForm(this);
    // Both links are cleared before their targets are freed, so Notification finds no match and
    // does not rebuild the menu bar of a dying form.
    FActiveControl = nullptr;
    FMenu = nullptr;
    FreeControls();
    DestroyComponents();
}

void* TCustomForm::operator new(std::size_t size) { return ::operator new(size); }

// Plain release of memory with no object to destroy, for a new expression whose constructor
// throws. A delete of a form picks the destroying overload below.
void TCustomForm::operator delete(void* memory) noexcept { ::operator delete(memory); }

// Receives the form before any destructor has run, so an OnDestroy handler in a descendant can
// still use that class's fields. An ordinary destructor would reach this class only after those
// were gone.
void TCustomForm::operator delete(TCustomForm* form, std::destroying_delete_t)
{
    form->BeforeDestruction();
    // The address of the complete object, which may differ from `form`. It has to be taken now,
    // because the cast is not possible once the destructor has run.
    void* whole = dynamic_cast<void*>(form);
    form->~TCustomForm();
    ::operator delete(whole);
}

void TCustomForm::BeforeDestruction()
{
    // OnDestroy is raised at most once, and only for a form that got as far as OnCreate.
    if (!FCreated || FDestroyAnnounced)
        return;
    FDestroyAnnounced = true;
    // Guarded because an exception leaving operator delete would end the program.
    Guarded(this, [this] { OnDestroy(this); });
}

// A form made by plain `new` has its controls and fields missing until its form file is read;
// showing it so would only hide the mistake until the first null field.
void TCustomForm::RequireDesign() const
{
    // A class without a registered form file passes, even when made by plain new.
    if (!FCreated && !FormFileOf(ClassName()).empty())
        throw EInvalidOperation(FormatMessage(
            "Form %s has not read its form file: make it with Application->CreateForm or NewForm<%s>(owner), not new",
            {ClassName(), ClassName()}));
}

void TCustomForm::AfterConstruction()
{
    if (std::string_view text = FormFileOf(ClassName()); !text.empty())
        LoadForm(this, text);
    // Set after loading but before the handler, so OnCreate may itself call Show or ShowModal
    // without RequireDesign refusing. A handler that throws still leaves a form that will announce
    // OnDestroy.
    FCreated = true;
    OnCreate(this);
}

void TCustomForm::Loaded()
{
    TWinControl::Loaded();
    // Calls made during loading returned early, so the bars are placed here for the first time.
    // The explicit alignment is needed because UpdateMargins aligns only when the margins change.
    UpdateScrollBars();
    AlignControls();
}

// ---- Form: client area (menu bar height, scroll bars, margins) ----------------------------------

void TCustomForm::Resize()
{
    if (QWidget* bar = FPrivate->MenuBar)
        bar->setGeometry(0, 0, Width(), bar->height());
    // Runs before the inherited Resize, so that one works with margins that already fit the new
    // size.
    UpdateScrollBars();
    TWinControl::Resize();
}

// A bar shown in one direction takes room from the other, which may then need its bar too.
void TCustomForm::UpdateScrollBars()
{
    // The flag stops re-entry, since placing bars and aligning children can lead back here. A
    // loading form waits for Loaded, and one being freed needs no bars.
    if (FUpdatingBars || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying))
        return;
    FUpdatingBars = true;
    QWidget* window = FPrivate->Widget;
    int32_t width = window->width(), height = window->height() - FMenuBarHeight;
    int32_t thickH = FHorzScrollBar->Thickness(), thickV = FVertScrollBar->Thickness();
    // One pass is enough. Take bars 16 thick and a client area of 300 by 200: if only the
    // horizontal bar is needed at first, the vertical one is asked again with 184 instead of 200.
    // Should the last line turn on the horizontal bar, the vertical one is already on, so nothing
    // has to be asked a third time.
    bool needH = FHorzScrollBar->Needed(width), needV = FVertScrollBar->Needed(height);
    needV = needV || (needH && FVertScrollBar->Needed(height - thickH));
    needH = needH || (needV && FHorzScrollBar->Needed(width - thickV));
    // With both bars in the example the room is 284 by 184. The bars end there, which leaves the
    // 16 by 16 corner free.
    int32_t roomW = width - (needV ? thickV : 0), roomH = height - (needH ? thickH : 0);
    FHorzScrollBar->Place(roomW, 0, FMenuBarHeight + roomH, roomW, thickH, needH);
    FVertScrollBar->Place(roomH, roomW, FMenuBarHeight, roomH, thickV, needV);
    FBarsRight = needV ? thickV : 0;
    FBarsBottom = needH ? thickH : 0;
    UpdateMargins();
    // The positions are read back after Place, which may have limited them.
    ScrollChildrenTo({FHorzScrollBar->Position(), FVertScrollBar->Position()});
    FUpdatingBars = false;
}

void TCustomForm::UpdateMargins()
{
    QWidget* window = FPrivate->Widget;
    QMargins margins(0, FMenuBarHeight, FBarsRight, FBarsBottom);
    // Unchanged margins skip the alignment, which keeps repeated updates cheap.
    if (window->contentsMargins() == margins)
        return;
    window->setContentsMargins(margins);
    if (!ComponentState().Contains(csDestroying))
        AlignControls();
}

// ---- Form: window style and state ---------------------------------------------------------------

void TCustomForm::ApplyWindowFlags()
{
    QWidget* window = FPrivate->Widget;
    // Qt hides a window when its flags change, so the state is noted first and the window shown
    // again at the end.
    bool visible = window->isVisible();
    Qt::WindowFlags flags = Qt::Window;
    switch (FBorderStyle) {
    case bsNone: flags |= Qt::FramelessWindowHint; break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool; break;
    case bsDialog: flags = Qt::Dialog; break;
    default: break;
    }
    if (FBorderStyle != bsNone) {
        // CustomizeWindowHint turns off Qt's default decorations; only the title and the buttons
        // added below are asked for.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (FBorderIcons.Contains(biSystemMenu))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (FBorderIcons.Contains(biMinimize) && FBorderStyle != bsDialog)
            flags |= Qt::WindowMinimizeButtonHint;
        // Only a border the user can drag gets a maximize button: bsSizeable and bsSizeToolWin.
        if (FBorderIcons.Contains(biMaximize) && (FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin))
            flags |= Qt::WindowMaximizeButtonHint;
        if (FBorderIcons.Contains(biHelp))
            flags |= Qt::WindowContextHelpButtonHint;
    }
    if (FFormStyle == fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    window->setWindowFlags(flags);
    // A fixed size sets equal minimum and maximum. The other styles must lift both again, or a
    // form that once had a fixed border could not be resized.
    bool fixed = FBorderStyle == bsSingle || FBorderStyle == bsDialog || FBorderStyle == bsToolWindow;
    if (fixed)
        window->setFixedSize(Width(), Height());
    else
        window->setMinimumSize(0, 0), window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (visible)
        window->show();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style)
{
    FBorderStyle = style;
    ApplyWindowFlags();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons)
{
    FBorderIcons = icons;
    ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle style)
{
    FFormStyle = style;
    ApplyWindowFlags();
}

TWindowState TCustomForm::WindowState() const
{
    // Read from Qt, as the user can change the state. Minimized is tested first because a
    // minimized window can keep its maximized bit.
    Qt::WindowStates states = FPrivate->Widget->windowState();
    if (states & Qt::WindowMinimized)
        return wsMinimized;
    if (states & Qt::WindowMaximized)
        return wsMaximized;
    return wsNormal;
}

void TCustomForm::SetWindowState(TWindowState state)
{
    // Indexed by the enum value, so the entries must stay in the order of TWindowState.
    static constexpr Qt::WindowState states[] = {Qt::WindowNoState, Qt::WindowMinimized, Qt::WindowMaximized};
    FPrivate->Widget->setWindowState(states[state]);
}

// ---- Form: focus and dialog keys ----------------------------------------------------------------

void TCustomForm::SetActiveControl(TWinControl* control)
{
    if (control == FActiveControl)
        return;
    if (control && control->GetParentForm() != this)
        throw EInvalidOperation("The active control must be a control of the form");
    FActiveControl = control;
    // Has Notification clear the link if the control is freed.
    if (control)
        control->FreeNotification(this);
    // On a hidden form the control is only remembered; VisibilityChanged focuses it when the form
    // appears.
    if (control && Visible() && control->CanFocus())
        control->Private()->Widget->setFocus(Qt::OtherFocusReason);
}

void TCustomForm::FocusControl(TWinControl* control)
{
    // Reached from the control core through the outermost parent. The window is activated first,
    // since a widget in an inactive window does not receive the keyboard.
    FActiveControl = control;
    QWidget* window = FPrivate->Widget;
    if (!window->isActiveWindow())
        window->activateWindow();
    control->Private()->Widget->setFocus(Qt::OtherFocusReason);
}

// Only records the control: unlike SetActiveControl, it neither checks the form nor moves Qt's
// focus.
void TCustomForm::ActiveControlChanged(TWinControl* control) { FActiveControl = control; }

void TCustomForm::ControlDestroying(TControl* control)
{
    // FocusControl and ActiveControlChanged ask for no free notification, so this is what clears a
    // link they set.
    if (control == FActiveControl)
        FActiveControl = nullptr;
}

namespace {

// Offers the key to the showing, enabled controls under `parent`, depth first, until one
// presses itself.
bool PressDialogButton(const TWinControl& parent, uint16_t key)
{
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* control = parent.Controls(i);
        // The widget is asked, not the control, because Qt also counts it as disabled when a
        // parent is.
        if (!control->Showing() || !control->Private()->Widget->isEnabled())
            continue;
        if (control->PressAsDialogButton(key, false))
            return true;
        if (auto inner = dynamic_cast<TWinControl*>(control); inner && PressDialogButton(*inner, key))
            return true;
    }
    return false;
}

} // namespace

bool TCustomForm::DialogKey(uint16_t key)
{
    if (key != VK_RETURN && key != VK_ESCAPE)
        return false;
    // Return goes to the focused control first, so a focused Cancel button wins over the form's
    // default one. Escape has no such step and is offered to the whole tree.
    if (key == VK_RETURN && FActiveControl && FActiveControl->PressAsDialogButton(key, true))
        return true;
    return PressDialogButton(*this, key);
}

// ---- Form: menu bar -----------------------------------------------------------------------------

void TCustomForm::Notification(TComponent* component, TOperation operation)
{
    // Clears the form's links to a component being freed, so neither can dangle.
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FActiveControl)
        FActiveControl = nullptr;
    if (operation == opRemove && component == FMenu) {
        // The menu is being freed: only the form's own side of the link is touched.
        FMenu = nullptr;
        ShowMenuBar(nullptr);
    }
}

void TCustomForm::ShowMenuBar(TMainMenu* menu)
{
    QWidget* window = FPrivate->Widget;
    // The bar is a widget of the form, not of the menu; null, or a bar Qt has already deleted, is
    // fine here.
    delete FPrivate->MenuBar.data();
    int barHeight = 0;
    if (menu) {
        auto bar = new QMenuBar(window);
        FPrivate->MenuBar = bar;
        // The menu must know its bar before Changed runs, and the height is read only after that,
        // because it depends on the bar's entries.
        menu->Private()->Bar = bar;
        menu->Changed();
        barHeight = bar->sizeHint().height();
        bar->setGeometry(0, 0, Width(), barHeight);
        bar->show();
    }
    // Set before the children are placed, as ClientOffset takes their starting point from it.
    FMenuBarHeight = barHeight;
    // The client area begins below the bar: the children move with it.
    ApplyChildBounds();
    // Called separately because UpdateScrollBars skips its own margin update while the form is
    // loading.
    UpdateMargins();
    UpdateScrollBars();
}

TPoint TCustomForm::ClientOffset() const { return {0, FMenuBarHeight}; }

// The menu bar sits above the client area, so aligned controls start below it.
void TCustomForm::SetMenu(TMainMenu* menu)
{
    if (menu == FMenu)
        return;
    // The old menu must stop notifying the form, as its later freeing no longer concerns it.
    if (FMenu)
        FMenu->RemoveFreeNotification(this);
    FMenu = menu;
    if (menu)
        menu->FreeNotification(this);
    ShowMenuBar(menu);
}

// ---- Form: showing and closing ------------------------------------------------------------------

void TCustomForm::SetModalResult(TModalResult result)
{
    // Nothing closes here: the loop in ShowModal tests the value after each round of events.
    FModalResult = result;
}

void TCustomForm::Show()
{
    RequireDesign();
    QWidget* window = FPrivate->Widget;
    // Centred only the first time, so a form shown again stays where the user left it. In an area
    // of 1920 by 1040 at (0, 0), a 320 by 240 form goes to (800, 400).
    if (!FShownOnce && FPosition == poScreenCenter) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect area = screen->availableGeometry();
            SetBounds(area.x() + (area.width() - Width()) / 2, area.y() + (area.height() - Height()) / 2, Width(), Height());
        }
    }
    FShownOnce = true;
    // A window shown from inside a modal window (a dialog's own tool window) takes input
    // while that one runs; the other windows stay blocked.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window && !window->isAncestorOf(modal)) {
        // Asking for winId makes Qt create the native window; before that windowHandle may be
        // null.
        window->winId();
        window->windowHandle()->setTransientParent(modal->windowHandle());
    }
    // OnShow is raised only on a change from hidden. Calling Show on a visible form just raises
    // and activates it.
    if (!Visible())
        SetVisibleFromWindow(true);
    window->show();
    RaiseWidget(window);
    window->activateWindow();
}

void TCustomForm::WindowShown()
{
    // The first showing after loading raises one Resize. A call during loading does not use it up.
    if (FSizedForShow || ComponentState().Contains(csLoading))
        return;
    FSizedForShow = true;
    Resize();
}

void TCustomForm::SetVisibleFromWindow(bool visible)
{
    // Without a change there is no event, so each OnShow or OnHide stands for a real change of
    // Visible.
    if (visible == Visible())
        return;
    SetVisible(visible);
    VisibilityChanged(visible);
}

void TCustomForm::VisibilityChanged(bool visible)
{
    if (visible) {
        // Focus is set before OnShow, so the handler can still move it elsewhere.
        if (FActiveControl && FActiveControl->CanFocus())
            FActiveControl->Private()->Widget->setFocus(Qt::OtherFocusReason);
        DoShow();
    } else {
        DoHide();
    }
}

void TCustomForm::DoShow() { OnShow(this); }
void TCustomForm::DoHide() { OnHide(this); }

TCloseAction TCustomForm::DefaultCloseAction() const
{
    return caHide;
}

// Asks the handlers and settles the form's state. True tells the caller to hide the window; false
// leaves it as it is.
bool TCustomForm::CloseFromWindow()
{
    bool canClose = true;
    OnCloseQuery(this, canClose);
    if (!canClose)
        return false;
    TCloseAction action = DefaultCloseAction();
    OnClose(this, action);
    // A modal form is not hidden here. Setting a result ends the loop in ShowModal, which does the
    // hiding, and FModalClosed tells it that OnClose has already been asked. A result the handler
    // chose is kept.
    if (Modal() && action != caNone) {
        if (FModalResult == mrNone)
            FModalResult = mrCancel;
        FModalClosed = true;
        return false;
    }
    switch (action) {
    case caNone:
        return false;
    case caMinimize:
        SetWindowState(wsMinimized);
        return false;
    case caFree:
        // Freeing is deferred, so the form can still be used below.
        Release();
        break;
    case caHide:
        break;
    }
    SetVisibleFromWindow(false);
    // Reached only when the main form really closes; refusing or minimizing returned earlier.
    if (EventLoops.MainForm == this)
        TerminateEventLoops();
    return true;
}

void TCustomForm::Close()
{
    if (CloseFromWindow())
        FPrivate->Widget->hide();
}

void TCustomForm::Release()
{
    // A second call must not queue a second delete.
    if (FReleasing)
        return;
    FReleasing = true;
    QPointer<QWidget> window = FPrivate->Widget;
    // The delete waits for the event loop, so handlers now running can return first; a nested
    // modal loop may also run it. The window is the timer's context: if the form is freed earlier,
    // Qt drops the timer and `this` is not touched.
    QTimer::singleShot(0, window, [this] { delete this; });
}

// ---- Form: modal showing ------------------------------------------------------------------------

TModalResult TCustomForm::ShowModal()
{
    RequireDesign();
    // A visible form is refused because Qt ignores a change of modality while the window is shown.
    if (Modal() || Visible())
        throw EInvalidOperation("Cannot make a visible window modal");
    QWidget* window = FPrivate->Widget;
    // Clears what the previous showing left, which would otherwise end the loop at once.
    FModalResult = mrNone;
    FModalClosed = false;
    window->setWindowModality(Qt::ApplicationModal);
    // Raised before Show, so an OnShow handler that closes the form already takes the modal path.
    ++FModalLevel;
    Show();
    // A handler may free the form while it is shown.
    TWeakLink<TCustomForm> alive(this);
    // Ends on a result, a hidden window, a freed form or the end of the application. `alive` is
    // tested first, because `window` is gone once the form is.
    RunModalLoop([&] { return alive && FModalResult == mrNone && window->isVisible(); });
    // The form no longer exists, so none of its members may be touched from here on.
    if (!alive)
        return mrCancel;
    --FModalLevel;
    // A loop that ended without a result, such as by hiding the window, counts as cancelled.
    TModalResult result = FModalResult == mrNone ? mrCancel : FModalResult;
    bool canHide = true;
    // Runs when a result ended the loop rather than a close: OnClose still gets its say, but
    // OnCloseQuery is not raised.
    if (Visible() && !FModalClosed) {
        TCloseAction action = caHide;
        // Guarded so that an exception cannot skip the hiding and the reset of modality below.
        Guarded(this, [&] { OnClose(this, action); });
        canHide = action != caNone;
        if (action == caFree)
            Release();
    }
    if (canHide) {
        window->hide();
        SetVisibleFromWindow(false);
    }
    window->setWindowModality(Qt::NonModal);
    return result;
}

// ---- Screen -------------------------------------------------------------------------------------

int32_t TScreen::Width() const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // Zero when there is no screen at all.
    return screen ? screen->geometry().width() : 0;
}

int32_t TScreen::Height() const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

TRect TScreen::WorkAreaRect() const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    // Right and bottom lie just past the area, so they are computed: QRect's own right() would
    // give 1919 for a width of 1920 starting at 0.
    return Rect(area.x(), area.y(), area.x() + area.width(), area.y() + area.height());
}

TCustomForm* TScreen::Forms(int index) const
{
    if (index < 0 || index >= FormCount())
        RaiseListIndexError(index);
    return FForms[static_cast<size_t>(index)];
}

TCustomForm* TScreen::ActiveForm() const
{
    // Null is returned when another program is active, or when the active window is not a form,
    // such as a message box.
    QWidget* active = QApplication::activeWindow();
    for (TCustomForm* form : FForms)
        if (form->Private()->Widget == active)
            return form;
    return nullptr;
}

TWinControl* TScreen::ActiveControl() const
{
    TCustomForm* form = ActiveForm();
    return form ? form->ActiveControl() : nullptr;
}

void TScreen::SetCursor(TCursor cursor)
{
    // Qt keeps override cursors on a stack. Removing the old one first leaves at most one entry
    // from here, so going from one cursor to another and then to crDefault restores the normal
    // cursors.
    if (FCursor != crDefault)
        QApplication::restoreOverrideCursor();
    FCursor = cursor;
    if (cursor != crDefault)
        QApplication::setOverrideCursor(QCursor(ToQtCursorShape(cursor)));
}

} // namespace oi

namespace oi {

OI_PUBLISH(TScreen, cls)
{
    (void)cls;
}

} // namespace oi
