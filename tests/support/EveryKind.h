#pragma once
// The test class with a published property of every type kind, every ordinal width and
// every float type, a read-only property, events (a procedure with plain, var and const
// parameters, a safe function) and a published handler. A component, so that form files can
// hold one too. Tests that need a class of another shape (a form, a control with
// engine-meaningful names, a benchmark subject) keep their own and say why.
#include "platform/classes/Component.h"
#include "platform/typinfo/Methods.h"
#include "platform/typinfo/TypeTraits.h"

#include <cstdint>
#include <string>

namespace everykind {

using namespace oi;

enum TShade { shLight, shMedium, shDark };
OI_DECLARE_ENUM(TShade, shLight, shMedium, shDark)
enum TPart { ptOne = 1, ptTwo, ptThree };
OI_DECLARE_ENUM_FROM(TPart, 1, ptOne, ptTwo, ptThree)
OI_DECLARE_SET(TParts, TPart)
enum TTint : int32_t { tnNone = 0, tnRed = 255 };
OI_DECLARE_INTEGER(TTint, otSLong, INT32_MIN, INT32_MAX)
struct TBox {
    int Width = 0;
};
OI_DECLARE_OPAQUE(TBox, tkRecord)
struct TAnything {
    int64_t Raw = 0;
};
OI_DECLARE_OPAQUE(TAnything, tkVariant)
struct TPoints {
    int32_t Items[2] = {};
};
OI_DECLARE_OPAQUE(TPoints, tkArray)
struct TService {
    void* Ref = nullptr;
};
OI_DECLARE_OPAQUE(TService, tkInterface)

OI_DECLARE_EVENT(TPing, void, (TObject* Sender))
OI_DECLARE_EVENT(TCharEvent, void, (TObject* Sender, char& Key, const std::string& Text))
OI_DECLARE_EVENT_OF_KIND(TAsk, mkSafeFunction, bool, (int32_t Count))

class TEveryKind : public TComponent {
    OI_DECLARE_CLASS(TEveryKind, TComponent)
public:
    explicit TEveryKind(TComponent* owner = nullptr) : TComponent(owner) {}

    int8_t I8 = 0;
    uint8_t U8 = 0;
    int16_t I16 = 0;
    uint16_t U16 = 0;
    int32_t I32 = 7; // its published default
    uint32_t U32 = 0;
    int64_t I64 = 0;
    uint64_t U64 = 0;
    char Ch = 'A';
    char16_t WCh = u'B';
    bool Flag = false;
    TShade Shade = shLight;
    TParts Parts;
    float Single = 0;
    double Dbl = 0;
    long double Ext = 0;
    Comp CompValue;
    Currency Money;
    ShortString<5> Short;
    std::string Long;
    std::u16string Wide;
    TTint Tint = tnNone;
    // Not owned and not followed: holders set it only to components that outlive them.
    TEveryKind* Link = nullptr;
    TBox Box;
    TAnything Anything;
    TPoints Points;
    TService Service;
    TPing OnPing;
    TCharEvent OnChar;
    TAsk OnAsk;

    // Published read-only as Count.
    int32_t ReadCount() const { return 42; }
    // The published handler Pong: records its sender.
    void Pong(TObject* sender)
    {
        LastSender = sender;
        ++Pongs;
    }
    TObject* LastSender = nullptr;
    int Pongs = 0;
};

// A property's value exactly, as a form file keeps it (a class's reference as its number):
// equal texts mean equal values, for tests that check a value did not move.
std::string ExactValue(const oi::TObject* object, oi::PPropInfo prop);

} // namespace everykind
