#pragma once
// Moved into the dialogs family; this path keeps existing hosts building.
#include "platform/controls/dialogs/Dialogs.h"
