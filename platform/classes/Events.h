#pragma once
// The platform's usual event types and the argument types they carry.
#include "platform/typinfo/Methods.h"
#include "platform/typinfo/Object.h"

namespace oi {

enum TMouseButton { mbLeft, mbRight, mbMiddle };
OI_DECLARE_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)

enum TShiftStateElement { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
OI_DECLARE_ENUM(TShiftStateElement, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
OI_DECLARE_SET(TShiftState, TShiftStateElement)

enum TCloseAction { caNone, caHide, caFree, caMinimize };
OI_DECLARE_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)

OI_DECLARE_EVENT(TNotifyEvent, void, (TObject* Sender))
OI_DECLARE_EVENT(TKeyPressEvent, void, (TObject* Sender, char& Key))
OI_DECLARE_EVENT(TKeyEvent, void, (TObject* Sender, uint16_t& Key, TShiftState Shift))
OI_DECLARE_EVENT(TMouseEvent, void, (TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y))
OI_DECLARE_EVENT(TMouseMoveEvent, void, (TObject* Sender, TShiftState Shift, int32_t X, int32_t Y))
OI_DECLARE_EVENT(TCloseEvent, void, (TObject* Sender, TCloseAction& Action))
OI_DECLARE_EVENT(TCloseQueryEvent, void, (TObject* Sender, bool& CanClose))

} // namespace oi
