#pragma once
// Moved into the lists family; this path keeps existing hosts building.
#include "platform/controls/lists/ComboBox.h"
