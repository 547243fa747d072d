#pragma once
// Moved into the grid family; this path keeps existing hosts building.
#include "platform/controls/grid/Grids.h"
