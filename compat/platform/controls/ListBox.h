#pragma once
// Moved into the lists family; this path keeps existing hosts building, with the combo box it
// used to bring along.
#include "platform/controls/lists/ComboBox.h"
#include "platform/controls/lists/ListBox.h"
