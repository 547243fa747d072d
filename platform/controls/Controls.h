#pragma once
// TControl and TWinControl: visible components backed by Qt widgets. The platform lays out
// aligned children itself, and every event that starts in Qt reaches a handler through one
// guarded call (see Application.h).
//
// Focus: Qt moves the focus before it delivers the mouse press that caused it, so OnExit of
// the control losing the focus runs before OnEnter of the one getting it, and both run before
// that control's OnMouseDown. Focus changes caused by the window being (de)activated or by a
// popup opening are not reported, as they do not move the focus within the form. Hiding a
// focused control moves the focus to the next control of its form (one OnExit).
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/graphics/Cursors.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Exceptions.h"

#include <memory>
#include <string>
#include <vector>

namespace oi {

class TWinControl;
class TCustomForm;
class TPopupMenu;

// An operation the control's state does not allow (focusing a hidden control, ...).
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};
struct TControlPrivate;
// The Qt side of a control class, private to the layer (qt/QtControls.h).
template <class C>
struct TQtSide;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
OI_DECLARE_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)

enum TDragMode { dmManual, dmAutomatic };
OI_DECLARE_ENUM(TDragMode, dmManual, dmAutomatic)

enum TModalResult : int32_t { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8,
                              mrNoToAll = 9, mrYesToAll = 10 };
OI_DECLARE_INTEGER(TModalResult, otSLong, INT32_MIN, INT32_MAX)

class TControl : public TComponent {
    OI_DECLARE_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    // Moves the control (and its widget) into `parent`'s children; null takes it out.
    virtual void SetParent(TWinControl* parent);
    // Form files: the parent is the component this one is nested in.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

    // A window's Left and Top are where its frame is on the screen now, wherever the user or
    // the window manager has moved it; Width and Height are its size inside the frame.
    int32_t Left() const;
    int32_t Top() const;
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    void SetLeft(int32_t value) { SetBounds(value, Top(), FWidth, FHeight); }
    void SetTop(int32_t value) { SetBounds(Left(), value, FWidth, FHeight); }
    void SetWidth(int32_t value) { SetBounds(Left(), Top(), value, FHeight); }
    void SetHeight(int32_t value) { SetBounds(Left(), Top(), FWidth, value); }
    // Position in the parent's client area and outer size; realigns the parent and raises OnResize.
    virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
    TRect BoundsRect() const { return Rect(Left(), Top(), Left() + FWidth, Top() + FHeight); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    // Size of the area inside borders and bevels where children and content go.
    int32_t ClientWidth() const;
    int32_t ClientHeight() const;
    void SetClientWidth(int32_t value);
    void SetClientHeight(int32_t value);
    TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
    TPoint ClientToScreen(TPoint point) const;
    TPoint ScreenToClient(TPoint point) const;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // True when the control and all its parents are visible.
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool enabled);
    void BringToFront();
    void SendToBack();
    void Repaint();

    // Caption and Text are one string; each control publishes the name it uses.
    const std::string& Caption() const { return FText; }
    void SetCaption(const std::string& text) { SetText(text); }
    virtual std::string Text() const { return FText; }
    virtual void SetText(const std::string& text);

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* font) { FFont->Assign(font); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);
    // Stored for form files; drag and drop is not started by the platform.
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode mode) { FDragMode = mode; }
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor cursor) { FDragCursor = cursor; }

    // Opens on a right click or the context-menu key over the control.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* menu);
    // The menu a right click opens: the control's own, else the nearest parent's.
    TPopupMenu* ContextMenu() const;

    // The form the control is on (the control itself for a form); null when none.
    TCustomForm* GetParentForm() const;
    // The Qt side of the control, for the controls layer and its tests.
    TControlPrivate* Private() const { return FPrivate.get(); }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnResize;

    // Event entry points, called by the guarded dispatch; descendants extend them.
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    virtual void MouseMove(TShiftState shift, int32_t x, int32_t y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    virtual void Resize();
    // Return or Escape that no control of the form took, offered by the form: a control that
    // answers to it as a dialog's button presses itself and returns true (Return: the focused
    // button, else a default one; Escape: a cancel one). Others return false.
    virtual bool PressAsDialogButton(uint16_t key, bool focused);
    // The widget's size changed from outside (the user resized a window): take it over.
    void WidgetResized(int32_t width, int32_t height);

protected:
    // Descendants hand their own widget's private part; the control takes ownership.
    TControl(TComponent* owner, std::unique_ptr<TControlPrivate> widget);
    void Notification(TComponent* component, TOperation operation) override;
    // The font or colour changed: show it and pass it to children that follow it.
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void ParentFontChanged();
    virtual void ParentColorChanged();
    void ApplyBounds();
    // Where the client area's (0, 0) lies in the widget: children and client coordinates count
    // from there. A form's menu bar lies outside its client area.
    virtual TPoint ClientOffset() const { return {}; }

    std::unique_ptr<TControlPrivate> FPrivate;

private:
    void FontChange(TObject* sender);
    // The outermost parent (or this control) when it is a form; null otherwise.
    TWinControl* FormWindow() const;
    bool ColorStored() const;
    bool FontStored() const;
    bool ShowHintStored() const;
    bool VisibleStored() const;

    TWinControl* FParent = nullptr;
    int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = alNone;
    // Place in the parent's stack of controls with the same alignment; -1 before it has one.
    int64_t FAlignOrder = -1;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FText;
    TColor FColor = clBtnFace;
    bool FParentColor = false;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    TCursor FCursor = crDefault;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TDragMode FDragMode = dmManual;
    TCursor FDragCursor = crDrag;
    TPopupMenu* FPopupMenu = nullptr;

    friend class TWinControl;
};

class TWinControl : public TControl {
    OI_DECLARE_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* owner);
    // Frees the child controls first, last first.
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    // Child control by index, in the order they were added.
    TControl* Controls(int index) const;
    // Form files: the child controls are written nested inside this one.
    void GetChildren(TGetChildProc proc, TComponent* root) const override;

    int32_t TabOrder() const;
    void SetTabOrder(int32_t order);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    bool Focused() const;
    // Visible, enabled and on a visible form.
    bool CanFocus() const;
    // Gives the control the input focus; raises EInvalidOperation when it cannot take it.
    void SetFocus();
    // Stored for form files; Qt's styles draw their own edges.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value) { FCtl3D = value; }
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool value) { FParentCtl3D = value; }

    // Lays the aligned children out in the client area: top-aligned ones stack from the top
    // down, bottom-aligned from the bottom up, left and right ones in what is left, and a
    // client-aligned one fills the rest. Runs after every resize and alignment change.
    virtual void AlignControls();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(uint16_t& key, TShiftState shift);
    virtual void KeyUp(uint16_t& key, TShiftState shift);
    virtual void KeyPress(char& key);

protected:
    TWinControl(TComponent* owner, std::unique_ptr<TControlPrivate> widget);
    // Scrolls the client area: unaligned children are shown moved by -origin, while their
    // Left and Top stay in unscrolled coordinates.
    void ScrollChildrenTo(TPoint origin);
    // Places every child again, after the client area moved within the widget.
    void ApplyChildBounds();
    // Frees the child controls, last first, and then their widgets, which their controls hand
    // over to this one as they go.
    void FreeControls();
    void FontChanged() override;
    void ColorChanged() override;
    void Resize() override;
    // The loading state held back the tab chain and the alignment: both are done once here.
    void Loaded() override;

    // A form keeps the focus of the controls in it. The control core reaches the form through
    // these, on the outermost parent, so it does not depend on forms; they do nothing here.
    virtual TCustomForm* AsForm() { return nullptr; }
    virtual void FocusControl(TWinControl* control);
    virtual void ControlDestroying(TControl* control);

private:
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void UpdateTabOrder();
    bool TabOrderStored() const;

    std::vector<TControl*> FControls;
    // The children with an alignment, in no order: aligning looks at these only.
    std::vector<TControl*> FAligned;
    std::vector<TWinControl*> FTabList;
    bool FTabStop = false;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    bool FAligning = false;
    bool FFreeingControls = false;
    TPoint FScrollOrigin{};

    friend class TControl;
};

} // namespace oi
