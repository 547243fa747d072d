#pragma once
// Moved into the standard family; this path keeps existing hosts building.
#include "platform/controls/standard/StdCtrls.h"
