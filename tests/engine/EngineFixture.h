#pragma once
// Test classes of the property engine: TGadget publishes a property of every kind, ordinal
// width and float type, names that test the listing order, and events of several kinds.
#include "engine/PropUni.h"
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Cursors.h"
#include "platform/rtl/Exceptions.h"
#include "support/EveryKind.h"

#include <stdexcept>
#include <string>

using namespace oi;

namespace fixture {

// The value types of the shared every-kind fixture, under the same names.
using everykind::TAnything;
using everykind::TBox;
using everykind::TPart;
using everykind::TParts;
using everykind::TPoints;
using everykind::TService;
using everykind::TShade;
using enum everykind::TPart;
using enum everykind::TShade;

enum TTextStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
OI_DECLARE_ENUM(TTextStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
OI_DECLARE_SET(TTextStyles, TTextStyle)

OI_DECLARE_EVENT(TQueryEvent, bool, (TObject* Sender, const std::string& Text))
OI_DECLARE_EVENT_OF_KIND(TSafeEvent, mkSafeProcedure, void, ())
OI_DECLARE_EVENT_OF_KIND(TSafeCount, mkSafeFunction, int32_t, (int32_t Count))
OI_DECLARE_EVENT_OF_KIND(TClassEvent, mkClassProcedure, void, (TObject* Sender))
OI_DECLARE_EVENT(TSwapEvent, void, (TObject*& Target, int32_t& Index))

// A class-typed property's object, edited in place by a registered editor.
class TGadgetFont : public TPersistent {
    OI_DECLARE_CLASS(TGadgetFont, TPersistent)
public:
    int32_t Size = 8;
};

// Not the shared every-kind fixture: the engine reads names (colours, cursors, filters, listing
// order), so this control-like class keeps the names and widths its rows are checked by.
class TGadget : public TComponent {
    OI_DECLARE_CLASS(TGadget, TComponent)
public:
    explicit TGadget(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TGadget() override { delete FontObject; }

    int32_t Left = 0, Top = 0, Tab = 0, TabOrder = 0, ZUnder = 0, ZDigit = 0, ZLetter = 0;
    int8_t Shorty = 0;
    uint8_t Octet = 0;
    int16_t Small = 0;
    uint16_t Word16 = 0;
    uint32_t Big = 0;
    int64_t Huge = 0;
    uint64_t Serial = 0;
    TColor Color = clBtnFace;
    TColor Tint = clRed;      // a colour type under a name without "Color": shown as a number
    int32_t BackColorIndex = 0; // a plain integer whose name holds "Color": shown as a colour
    TCursor Cursor = crDefault;
    TCursor DragCursor = crDrag;
    int32_t ModalResult = 0;
    char Key = 'A';
    char16_t WideKey = u'B';
    bool Ctl3D = true;
    TShade Shade = shLight;
    TParts Parts;
    TTextStyles Style;
    float Ratio = 0.1f;
    double Scale = 0;
    long double Precise = 0;
    Comp Total;
    Currency Price;
    ShortString<20> Code;
    std::string Caption;
    std::u16string Title;
    TGadget* Buddy = nullptr;
    TStringList* Lines = nullptr;
    TGadgetFont* FontObject = new TGadgetFont();
    TBox Box;
    TAnything Anything;
    TPoints Points;
    TService Service;
    int32_t HandleValue = 77;
    std::string VersionText = "1.0";

    TNotifyEvent OnClick;
    TKeyPressEvent OnKeyPress;
    TQueryEvent OnQuery;
    TSafeEvent OnSafe;
    TSafeCount OnSafeCount;
    TClassEvent OnClassWide;
    TSwapEvent OnSwap;

    TGadgetFont* Font() const { return FontObject; }
    int32_t Handle() const { return HandleValue; }
    std::string Version() const { return VersionText; }
    void Clicked(TObject*) {}
    void KeyPressed(TObject*, char&) {}
};

// Reading "Middle" raises while FailRead is set; reading the event OnLate raises while
// FailEvent is set. Rows come before and after both.
class TFaulty : public TPersistent {
    OI_DECLARE_CLASS(TFaulty, TPersistent)
public:
    bool FailRead = false;
    bool FailEvent = false;
    int32_t Alpha = 1;
    std::string Zeta = "a text long enough to live on the heap";
    TNotifyEvent OnEarly;
    TNotifyEvent OnZ;

    int32_t Middle() const
    {
        if (FailRead)
            throw EPropertyError("Middle cannot be read now");
        return 2;
    }
    void SetMiddle(int32_t) {}
    TNotifyEvent Late() const
    {
        if (FailEvent)
            throw EPropertyError("OnLate cannot be read now");
        return {};
    }
    void SetLate(TNotifyEvent) {}
};

// A class type that gets its editor only after a first snapshot has been taken.
class TLateEdited : public TPersistent {
    OI_DECLARE_CLASS(TLateEdited, TPersistent)
};

class TLateHolder : public TPersistent {
    OI_DECLARE_CLASS(TLateHolder, TPersistent)
public:
    TLateEdited* Late = nullptr;
};

// A class without published properties of its own beyond TPersistent's (none).
class TBare : public TPersistent {
    OI_DECLARE_CLASS(TBare, TPersistent)
};

// Descriptor of `name` in TGadget; throws when there is none.
inline PPropInfo GadgetProp(const char* name)
{
    PPropInfo p = GetPropInfo(TGadget::StaticClass()->ClassInfo(), name);
    if (!p)
        throw std::runtime_error(std::string("no property ") + name);
    return p;
}

// The snapshot row of `name` in `list`; throws when there is none.
inline TEProperty* Row(TStringList* list, const std::string& name)
{
    int index = list ? list->IndexOf(name) : -1;
    if (index < 0)
        throw std::runtime_error("no row " + name);
    return static_cast<TEProperty*>(list->Objects(index));
}

// The display text a new snapshot shows for `prop`.
inline std::string Shown(TGadget& gadget, const char* prop)
{
    TComponentProperties snapshot(&gadget);
    return Row(snapshot.Properties, prop)->Value;
}

// The editor handler registered for TGadgetFont: records its call and edits in place.
struct TFontEditorLog {
    int Calls = 0;
    TPersistent* Instance = nullptr;
    PPropInfo PropInfo = nullptr;
    std::string TypeName;
};
TFontEditorLog& FontEditorLog();
// Registers the TGadgetFont editor once per process.
void RegisterGadgetFontEditor();

} // namespace fixture
