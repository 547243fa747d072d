#pragma once
// Moved into the menus family; this path keeps existing hosts building.
#include "platform/controls/menus/Menus.h"
