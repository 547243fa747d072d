#pragma once
// Moved into the extras family; this path keeps existing hosts building.
#include "platform/controls/extras/ExtCtrls.h"
