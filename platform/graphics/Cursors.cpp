#include "platform/graphics/Cursors.h"
