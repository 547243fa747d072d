#pragma once
// The class the start-up mistakes build on: a lamp that declares its properties for
// descendants to publish, as a base control does.
#include "platform/typinfo/Publish.h"

#include <cstdio>

enum TShade { shLight, shDark };
OI_DECLARE_ENUM(TShade, shLight, shDark)

class TLamp : public oi::TObject {
    OI_DECLARE_CLASS(TLamp, oi::TObject)
public:
    int32_t Watts = 60;
    int8_t Level = 0;
    bool On = false;
    uint64_t Hours = 0;
    TShade Shade = shLight;
};

inline int Started()
{
    std::puts("main reached");
    return 0;
}
