/*
 * Declares the input and close event signatures with their argument types; handlers answer through
 * the reference parameters Key, Action and CanClose, while the other arguments only inform them.
 */
#pragma once
// The platform's usual event types and the argument types they carry.
#include "platform/typinfo/Methods.h"
#include "platform/typinfo/Object.h"

namespace oi {

enum TMouseButton { mbLeft, mbRight, mbMiddle };
// The macro takes the enumerators again, so a new one has to be added in both lists.
OI_DECLARE_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)

enum TShiftStateElement { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
OI_DECLARE_ENUM(TShiftStateElement, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
OI_DECLARE_SET(TShiftState, TShiftStateElement)

enum TCloseAction { caNone, caHide, caFree, caMinimize };
OI_DECLARE_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)

OI_DECLARE_EVENT(TNotifyEvent, void, (TObject* Sender))
OI_DECLARE_EVENT(TKeyPressEvent, void, (TObject* Sender, char& Key))
// Virtual key codes of OnKeyDown/OnKeyUp.
enum : uint16_t {
    // The enum is unscoped and based on uint16_t, the type of Key in TKeyEvent, so codes compare
    // with it without a cast. Function keys follow VK_F1 in sequence: F5 is 112 + 4 = 116.
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18, VK_ESCAPE = 27,
    VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38,
    VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46, VK_F1 = 112, VK_APPS = 93
};

OI_DECLARE_EVENT(TKeyEvent, void, (TObject* Sender, uint16_t& Key, TShiftState Shift))
OI_DECLARE_EVENT(TMouseEvent, void, (TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y))
OI_DECLARE_EVENT(TMouseMoveEvent, void, (TObject* Sender, TShiftState Shift, int32_t X, int32_t Y))
OI_DECLARE_EVENT(TCloseEvent, void, (TObject* Sender, TCloseAction& Action))
OI_DECLARE_EVENT(TCloseQueryEvent, void, (TObject* Sender, bool& CanClose))

} // namespace oi
