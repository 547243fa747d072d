#pragma once
// Moved into the tree family; this path keeps existing hosts building.
#include "platform/controls/tree/TreeView.h"
