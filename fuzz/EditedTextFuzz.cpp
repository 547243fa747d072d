// libFuzzer target for the property engine's writer, driven as a person edits a row: the
// first byte chooses a property of the every-kind component, the second the value it starts
// from (as created, or an end or odd value of its type), and every further byte is a key
// pressed in the row's text editor, which starts out holding the row's text with the caret
// at its end: printable bytes are typed at the caret; 1 Home, 2 End, 3 Left, 4 Right,
// 8 Backspace, 127 Delete, 5 empties the editor; other control bytes are ignored.
//
// Findings (abort): the row's own text, or the text shown after any accepted write, fails
// to commit or changes the value when committed; a refused text changes the value or leaves
// a result text.
#include "engine/PropUni.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "support/EveryKind.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

using namespace oi;
using everykind::TEveryKind;

namespace {

// Rows of the component that take a text: no class-typed ones (they take an object).
std::vector<PPropInfo> EditedRows()
{
    std::vector<PPropInfo> rows;
    TEveryKind sample;
    TComponentProperties snapshot(&sample);
    for (TEProperty* row : snapshot.PropertyRows())
        if (row->PropInfo->PropType->Kind != tkClass)
            rows.push_back(row->PropInfo);
    return rows;
}

// Sets the start value `choice` picks for the property's kind; 0 keeps the created one.
void Start(TEveryKind& object, PPropInfo prop, uint8_t choice)
{
    const TTypeData* data = GetTypeData(prop->PropType);
    const unsigned pick = choice % 8;
    if (pick == 0 || !prop->Writable())
        return;
    switch (prop->PropType->Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration: {
        const int64_t low = data->MinValue;
        const int64_t high = data->OrdType == otULong ? int64_t{UINT32_MAX} : data->MaxValue;
        const int64_t values[] = {low, high, low + 1, high - 1, 0, -1, (low + high) / 2};
        const int64_t v = values[pick - 1];
        SetOrdProp(&object, prop, v < low || v > high ? low : v);
        break;
    }
    case tkFloat:
        if (data->FloatType == ftComp || data->FloatType == ftCurr) {
            constexpr int64_t low = std::numeric_limits<int64_t>::min(), high = std::numeric_limits<int64_t>::max();
            const int64_t values[] = {low, high, low + 808, high - 807, 1, -1, high / 2};
            SetScaledProp(&object, prop, values[pick - 1]);
        } else {
            const long double largest = data->FloatType == ftSingle   ? std::numeric_limits<float>::max()
                                        : data->FloatType == ftDouble ? std::numeric_limits<double>::max()
                                                                      : std::numeric_limits<long double>::max();
            const long double tiny = data->FloatType == ftSingle   ? std::numeric_limits<float>::denorm_min()
                                     : data->FloatType == ftDouble ? std::numeric_limits<double>::denorm_min()
                                                                   : std::numeric_limits<long double>::denorm_min();
            const long double values[] = {-largest, largest, tiny, -tiny, 0.30000000000000004L,
                                          std::numeric_limits<long double>::quiet_NaN(), -0.0L};
            SetFloatProp(&object, prop, values[pick - 1]);
        }
        break;
    case tkSet:
        SetOrdProp(&object, prop, pick == 1 ? 0 : 0x7fffffff);
        break;
    case tkString:
    case tkLString:
    case tkWString:
        SetStrProp(&object, prop, pick == 1 ? " " : pick == 2 ? "\xff\x01 x" : "#0");
        break;
    default:
        break;
    }
}

std::string Applied(const std::string& shown, const uint8_t* keys, size_t count)
{
    std::string text = shown;
    size_t caret = text.size();
    for (size_t i = 0; i < count; ++i) {
        const uint8_t key = keys[i];
        if (key == 1)
            caret = 0;
        else if (key == 2)
            caret = text.size();
        else if (key == 3 && caret > 0)
            --caret;
        else if (key == 4 && caret < text.size())
            ++caret;
        else if (key == 5)
            text.clear(), caret = 0;
        else if (key == 8 && caret > 0)
            text.erase(--caret, 1);
        else if (key == 127 && caret < text.size())
            text.erase(caret, 1);
        else if (key >= 32 && key != 127)
            text.insert(caret++, 1, static_cast<char>(key));
    }
    return text;
}

[[noreturn]] void Finding(PPropInfo prop, const std::string& what, const std::string& text)
{
    std::fprintf(stderr, "%s: %s (text '%s')\n", prop->Name.c_str(), what.c_str(), text.c_str());
    std::abort();
}

// Commits `text`, which the engine showed for the value held: it must keep the value.
void CommitShown(TEveryKind& object, PPropInfo prop, const std::string& text)
{
    const std::string before = everykind::ExactValue(&object, prop);
    std::string result;
    try {
        AssignPropertyText(&object, prop->Name, text, prop, result);
    } catch (const Exception& e) {
        Finding(prop, "shown text refused: " + e.Message(), text);
    }
    if (everykind::ExactValue(&object, prop) != before)
        Finding(prop, "shown text changed the value from " + before + " to " + everykind::ExactValue(&object, prop), text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<PPropInfo> rows = EditedRows();
    if (size < 2)
        return 0;
    PPropInfo prop = rows[data[0] % rows.size()];
    TEveryKind object;
    try {
        Start(object, prop, data[1]);
    } catch (const Exception&) {
        return 0; // a start its setter refuses (a name that is no identifier)
    }

    std::string shown;
    {
        TComponentProperties snapshot(&object);
        shown = snapshot.PropertyRows().Find(prop->Name)->Value;
    }
    CommitShown(object, prop, shown);

    const std::string text = Applied(shown, data + 2, size - 2);
    const std::string before = everykind::ExactValue(&object, prop);
    std::string result = "stale";
    try {
        AssignPropertyText(&object, prop->Name, text, prop, result);
    } catch (const Exception&) {
        if (everykind::ExactValue(&object, prop) != before || !result.empty())
            Finding(prop, "refused text changed the value or left a result", text);
        return 0;
    }
    TComponentProperties after(&object);
    CommitShown(object, prop, result);
    CommitShown(object, prop, after.PropertyRows().Find(prop->Name)->Value);
    return 0;
}
