#pragma once
// What owner-drawn list and combo boxes share: the state an entry is drawn in and the events
// that draw and measure it.
#include "platform/classes/Events.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Graphics.h"

namespace oi {

enum TOwnerDrawStateElement { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight,
                              odInactive, odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit };
OI_DECLARE_ENUM(TOwnerDrawStateElement, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight,
                odInactive, odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit)
OI_DECLARE_SET(TOwnerDrawState, TOwnerDrawStateElement)

OI_DECLARE_EVENT(TDrawItemEvent, void, (TWinControl* Control, int32_t Index, TRect Rect, TOwnerDrawState State))
OI_DECLARE_EVENT(TMeasureItemEvent, void, (TWinControl* Control, int32_t Index, int32_t& Height))

} // namespace oi
