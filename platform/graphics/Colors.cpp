#include "platform/graphics/Colors.h"
