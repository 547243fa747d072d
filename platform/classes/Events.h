#pragma once
// The platform's usual event types and the argument types they carry.
#include "platform/typinfo/Methods.h"
#include "platform/typinfo/Object.h"

enum TMouseButton { mbLeft, mbRight, mbMiddle };
DECLARE_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)

enum TShiftStateElement { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
DECLARE_ENUM(TShiftStateElement, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
DECLARE_SET(TShiftState, TShiftStateElement)

enum TCloseAction { caNone, caHide, caFree, caMinimize };
DECLARE_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)

DECLARE_EVENT(TNotifyEvent, void, (TObject* Sender))
DECLARE_EVENT(TKeyPressEvent, void, (TObject* Sender, char& Key))
DECLARE_EVENT(TKeyEvent, void, (TObject* Sender, uint16_t& Key, TShiftState Shift))
DECLARE_EVENT(TMouseEvent, void, (TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y))
DECLARE_EVENT(TMouseMoveEvent, void, (TObject* Sender, TShiftState Shift, int32_t X, int32_t Y))
DECLARE_EVENT(TCloseEvent, void, (TObject* Sender, TCloseAction& Action))
DECLARE_EVENT(TCloseQueryEvent, void, (TObject* Sender, bool& CanClose))
