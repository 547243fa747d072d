#pragma once
// Forms: top-level windows that read their design from a form file, and TScreen.
//
// A form class reads the form file registered for its class name (OI_FORM_FILE, compiled into
// the binary as text) in AfterConstruction, right before OnCreate. Make forms with
// Application->CreateForm or NewForm, which run it: a form of a class with a form file made
// by plain `new` refuses to show (EInvalidOperation naming the cure). Any `delete` of a form
// (its owner's, a unique_ptr's, Release) runs OnDestroy first, while the form is whole.
#include "platform/controls/Controls.h"
#include "platform/graphics/Picture.h"

#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

namespace oi {

class TMainMenu;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
OI_DECLARE_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
OI_DECLARE_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
OI_DECLARE_SET(TBorderIcons, TBorderIcon)

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
OI_DECLARE_ENUM(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
OI_DECLARE_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter)

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
OI_DECLARE_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized)

enum TScrollBarKind { sbHorizontal, sbVertical };
OI_DECLARE_ENUM(TScrollBarKind, sbHorizontal, sbVertical)

struct TScrollBarPrivate;

// One scroll bar of a form. The form's client area is Range pixels wide (high); while that is
// more than the room the window gives and Visible is on, the bar shows at the window's edge,
// the aligned controls share what room is left, and the unaligned controls move by Position.
// Range 0 (the default) means no scrolling. The range is not computed from the controls.
class TControlScrollBar : public TPersistent {
    OI_DECLARE_CLASS(TControlScrollBar, TPersistent)
public:
    TControlScrollBar(TCustomForm* form, TScrollBarKind kind);
    ~TControlScrollBar() override;
    // Copies Range, Position, Increment and Visible of another scroll bar.
    void Assign(const TPersistent* source) override;

    TScrollBarKind Kind() const { return FKind; }
    // Extent of the scrolled area in pixels; negative values are taken as 0.
    int32_t Range() const { return FRange; }
    void SetRange(int32_t range);
    // Scrolled distance, kept between 0 and Range minus the room shown.
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t position);
    // Step of the bar's arrows, at least 1.
    int32_t Increment() const { return FIncrement; }
    void SetIncrement(int32_t increment);
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    // True while the bar is shown on the window.
    bool IsScrollBarVisible() const;

    // Called by the form: shows or hides the bar for `room` pixels of client extent and keeps
    // Position in range; returns whether the bar is needed.
    bool Needed(int32_t room) const { return FVisible && FRange > room; }
    void Place(int32_t room, int32_t left, int32_t top, int32_t length, int32_t thickness, bool shown);
    // Thickness of a shown bar in pixels.
    int32_t Thickness() const;

private:
    void Changed();

    TCustomForm* FForm;
    TScrollBarKind FKind;
    int32_t FRange = 0;
    int32_t FPosition = 0;
    int32_t FIncrement = 8;
    bool FVisible = true;
    std::unique_ptr<TScrollBarPrivate> FPrivateBar;
};

class TCustomForm : public TWinControl {
    OI_DECLARE_CLASS(TCustomForm, TWinControl)
public:
    explicit TCustomForm(TComponent* owner);
    // Frees the child controls and every owned component while the form is still a form.
    ~TCustomForm() override;

    // Reads the form file of the class (when one is registered), then runs OnCreate.
    virtual void AfterConstruction();
    // Runs OnDestroy once. C++ destroys a derived form before this class's destructor runs,
    // so OnDestroy cannot run from there: the delete below calls this first. Only a form that
    // is not on the heap (a local or a member) needs it called before it goes.
    void BeforeDestruction();
    // `delete` of a form, through a pointer of any class: BeforeDestruction, then the
    // destructors, then the memory.
    void operator delete(TCustomForm* form, std::destroying_delete_t);
    // The plain pair: the delete frees a form whose constructor failed. Out of line, so that
    // the compiler does not take the pair for a global new meeting a class delete.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory) noexcept;

    // The window's contents as they are drawn now (also offscreen), as a new bitmap.
    std::unique_ptr<TBitmap> GetFormImage() const;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons icons);
    // fsStayOnTop keeps the window above the others; the MDI styles behave as fsNormal.
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle style);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position) { FPosition = position; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TWinControl* ActiveControl() const { return FActiveControl; }
    // Focuses `control` now when the form is showing, else when it is next shown.
    void SetActiveControl(TWinControl* control);
    // The menu bar of the window; it follows items added later.
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* menu);
    TModalResult ModalResult() const { return FModalResult; }
    // A non-zero result ends ShowModal.
    void SetModalResult(TModalResult result);
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    // Stored for form files: the design's screen resolution and font height.
    int32_t PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int32_t value) { FPixelsPerInch = value; }
    int32_t TextHeight() const { return FTextHeight; }
    void SetTextHeight(int32_t value) { FTextHeight = value; }
    // The window's icon; empty: the application's. Setting copies the image of another icon
    // (null empties it); the window follows every change of the icon.
    TIcon* Icon() const { return FIcon.get(); }
    void SetIcon(TIcon* icon);
    // The window's scroll bars; setting one copies the other's values.
    TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
    void SetHorzScrollBar(TControlScrollBar* bar) { FHorzScrollBar->Assign(bar); }
    TControlScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
    void SetVertScrollBar(TControlScrollBar* bar) { FVertScrollBar->Assign(bar); }
    // Shows the scroll bars the ranges and the window's size need, and scrolls to their positions.
    void UpdateScrollBars();

    // Shows the window and brings it to the front.
    void Show();
    void Hide() { SetVisibleFromWindow(false); }
    // Asks OnCloseQuery and OnClose, then does what OnClose's Action says: caHide hides (the
    // default of a secondary form), caFree releases, caMinimize minimizes, caNone keeps it.
    // Closing the main form ends the application's Run.
    void Close();
    // Frees the form once the event being handled is over.
    void Release();
    // Shows the form and runs a nested event loop, the other windows taking no input, until
    // ModalResult is set or the form closes; returns the result (mrCancel when closed).
    TModalResult ShowModal();
    bool Modal() const { return FModalLevel > 0; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    // Called by the controls layer: the window's close button, focus and control changes.
    bool CloseFromWindow();
    // The window has come on screen: the first time, its children are laid out for the size it
    // shows at and OnResize is raised, as for any later change of size.
    void WindowShown();
    void ActiveControlChanged(TWinControl* control);
    void FocusControl(TWinControl* control) override;
    void ControlDestroying(TControl* control) override;
    // Return or Escape that no control took: Return clicks the focused button, else the
    // default button; Escape clicks the cancel button (visible and enabled ones only).
    // True when a button was clicked.
    bool DialogKey(uint16_t key);

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void Loaded() override;
    void Resize() override;
    TCustomForm* AsForm() override { return this; }
    // The menu bar lies above the client area.
    TPoint ClientOffset() const override;
    virtual void DoShow();
    virtual void DoHide();
    // The close action of this form when OnClose leaves it.
    virtual TCloseAction DefaultCloseAction() const;

private:
    // Raises when the class has a form file that this form has not read.
    void RequireDesign() const;
    void ApplyWindowFlags();
    void ShowMenuBar(TMainMenu* menu);
    // The client area lies below the menu bar and inside the shown scroll bars.
    void UpdateMargins();
    void VisibilityChanged(bool visible);
    void SetVisibleFromWindow(bool visible);
    void IconChanged(TObject* sender);

    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDesigned;
    TWinControl* FActiveControl = nullptr;
    TMainMenu* FMenu = nullptr;
    TModalResult FModalResult = mrNone;
    bool FKeyPreview = false;
    int32_t FPixelsPerInch = 96;
    int32_t FTextHeight = 13;
    int FModalLevel = 0;
    bool FCreated = false;
    bool FShownOnce = false;
    bool FSizedForShow = false;
    bool FReleasing = false;
    bool FModalClosed = false;
    bool FDestroyAnnounced = false;
    int32_t FMenuBarHeight = 0;
    int32_t FBarsRight = 0, FBarsBottom = 0;
    bool FUpdatingBars = false;
    std::unique_ptr<TControlScrollBar> FHorzScrollBar;
    std::unique_ptr<TControlScrollBar> FVertScrollBar;
    std::unique_ptr<TIcon> FIcon;

};

class TForm : public TCustomForm {
    OI_DECLARE_CLASS(TForm, TCustomForm)
public:
    using TCustomForm::TCustomForm;
};

// Creates a form of class T owned by `owner` and runs its AfterConstruction.
template <class T>
T* NewForm(TComponent* owner)
{
    T* form = new T(owner);
    form->AfterConstruction();
    return form;
}

// Registers the form file text of the form class named `className`. The registry is made on
// first use, so registration from static initialisers (OI_FORM_FILE) is safe in any order.
void RegisterFormFile(std::string_view className, std::string_view text);
// The form file text registered for `className`; empty when none.
std::string_view FormFileOf(std::string_view className);

class TScreen : public TComponent {
    OI_DECLARE_CLASS(TScreen, TComponent)
public:
    explicit TScreen(TComponent* owner) : TComponent(owner) {}
    int32_t Width() const;
    int32_t Height() const;
    // The part of the screen windows are placed in: without the desktop's panels and docks.
    TRect WorkAreaRect() const;
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* Forms(int index) const;
    // The form whose window is active; null when none.
    TCustomForm* ActiveForm() const;
    // The focused control of the active form; null when none.
    TWinControl* ActiveControl() const;
    // The cursor shown over every window while not crDefault.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);

    void AddForm(TCustomForm* form) { FForms.push_back(form); }
    void RemoveForm(TCustomForm* form) { std::erase(FForms, form); }

private:
    std::vector<TCustomForm*> FForms;
    TCursor FCursor = crDefault;
};

// The screen object, made and freed with the application object; null while none exists.
extern TScreen* Screen;

} // namespace oi

// In a form's .cpp file: registers the form file text `text` for the form class C, named as a
// type so that a misspelt or undeclared class fails to compile.
#define OI_FORM_FILE(C, text) OI_FORM_FILE_NAMED(C, text, OI_FORM_FILE_JOIN(oiFormFileRegistered, __COUNTER__))
#define OI_FORM_FILE_JOIN(a, b) OI_FORM_FILE_JOIN2(a, b)
#define OI_FORM_FILE_JOIN2(a, b) a##b
#define OI_FORM_FILE_NAMED(C, text, flag)                                                              \
    static_assert(std::is_base_of_v<::oi::TCustomForm, C>, "OI_FORM_FILE names a form class (a TForm)"); \
    [[maybe_unused]] static const bool flag = (::oi::RegisterFormFile(C::StaticClass()->ClassName(), text), true);
