/*
 * A lamp whose fields mix types that can be published with types that publishing rejects at
 * compile time.
 */
#pragma once
// The class the compile-time mistakes publish.
#include "platform/typinfo/Publish.h"

#include <vector>

enum TShade { shLight, shDark };
OI_DECLARE_ENUM(TShade, shLight, shDark)
enum TMood { mdCalm, mdBright };  // declared without OI_DECLARE_ENUM

class TLamp : public oi::TObject {
    OI_DECLARE_CLASS(TLamp, oi::TObject)
public:
    int32_t Watts = 60;
    long long Joules = 0;
    TMood Mood = mdCalm;
    TShade Shade = shLight;
    std::vector<int> Steps;
    // Names TBulb without defining it, so the pointer's target has no class record.
    struct TBulb* Bulb = nullptr;
};
