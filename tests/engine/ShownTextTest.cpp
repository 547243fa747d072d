// What the engine shows commits back: every property row of every kind, at its type's ends,
// at odd values and at random ones, keeps its value when its shown text (the snapshot's, or
// the one returned after a write) is committed; texts near the ends still commit as typed.
#include "EngineFixture.h"

#include "platform/classes/KindOps.h"
#include "platform/rtl/Conversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace oi;
using namespace fixture;

namespace {

template <class F>
F RandomBits(std::mt19937_64& random)
{
    using Bits = std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>;
    return std::bit_cast<F>(static_cast<Bits>(random()));
}

// Values worth showing for `prop`: its type's ends and odd values, then `randoms` random ones.
std::vector<std::function<void(TGadget&)>> ValuesOf(PPropInfo prop, std::mt19937_64& random, int randoms)
{
    std::vector<std::function<void(TGadget&)>> values;
    const TTypeData* data = GetTypeData(prop->PropType);
    values.push_back([](TGadget&) {}); // as created
    if (!prop->Writable())
        return values;
    auto ordinals = [&](int64_t low, int64_t high) {
        for (int64_t v : {low, high, low + 1, high - 1, int64_t{0}, int64_t{32}, int64_t{127}, int64_t{128}})
            if (v >= low && v <= high)
                values.push_back([=](TGadget& g) { SetOrdProp(&g, prop, v); });
        for (int i = 0; i < randoms; ++i) {
            const int64_t v = low + static_cast<int64_t>(random() % static_cast<uint64_t>(high - low + 1));
            values.push_back([=](TGadget& g) { SetOrdProp(&g, prop, v); });
        }
    };
    auto floats = [&](auto zero) {
        using F = decltype(zero);
        using L = std::numeric_limits<F>;
        for (F v : {L::max(), L::lowest(), L::min(), -L::min(), L::denorm_min(), -L::denorm_min(), L::infinity(),
                    -L::infinity(), L::quiet_NaN(), F(-0.0), F(0.30000000000000004), F(1) / F(3),
                    std::nextafter(L::max(), F(0)), std::nextafter(F(1), F(2))})
            values.push_back([=](TGadget& g) { SetFloatProp(&g, prop, v); });
        for (int i = 0; i < randoms; ++i) {
            F v;
            if constexpr (sizeof(F) > 8)
                v = std::ldexp(static_cast<F>(RandomBits<double>(random)), static_cast<int>(random() % 30000) - 15000);
            else
                v = RandomBits<F>(random);
            if (!std::isnan(v) && !std::isinf(v))
                values.push_back([=](TGadget& g) { SetFloatProp(&g, prop, v); });
        }
    };
    switch (prop->PropType->Kind) {
    case tkInteger:
        ordinals(data->MinValue, data->OrdType == otULong ? int64_t{UINT32_MAX} : data->MaxValue);
        break;
    case tkChar:
        ordinals(0, 255);
        break;
    case tkWChar:
        ordinals(0, 65535);
        break;
    case tkEnumeration:
        ordinals(data->MinValue, data->MaxValue);
        break;
    case tkSet: {
        const TTypeData* elements = GetTypeData(data->CompType);
        uint32_t all = 0;
        for (int64_t v = std::max<int64_t>(elements->MinValue, 0); v <= std::min<int64_t>(elements->MaxValue, 31); ++v)
            all |= 1u << v;
        for (int i = 0; i < randoms + 2; ++i) {
            const uint32_t bits = i == 0 ? 0 : i == 1 ? all : static_cast<uint32_t>(random()) & all;
            values.push_back([=](TGadget& g) { SetOrdProp(&g, prop, bits); });
        }
        break;
    }
    case tkFloat:
        if (data->FloatType == ftComp || data->FloatType == ftCurr) {
            constexpr int64_t low = std::numeric_limits<int64_t>::min(), high = std::numeric_limits<int64_t>::max();
            // Also the first values whose 15-digit text rounds past the ends.
            for (int64_t v : {low, high, low + 808, high - 807, low + 1, high - 1, int64_t{0}, int64_t{-1}})
                values.push_back([=](TGadget& g) { SetScaledProp(&g, prop, v); });
            for (int i = 0; i < randoms; ++i) {
                const auto v = static_cast<int64_t>(random()) >> (random() % 64);
                values.push_back([=](TGadget& g) { SetScaledProp(&g, prop, v); });
            }
        } else if (data->FloatType == ftSingle) {
            floats(0.0f);
        } else if (data->FloatType == ftDouble) {
            floats(0.0);
        } else {
            floats(0.0L);
        }
        break;
    case tkString:
    case tkLString:
    case tkWString:
        // Latin-1 texts: the wide string's characters beyond it are another matter.
        for (int i = 0; i < randoms + 3; ++i) {
            std::string text = i == 0 ? "" : i == 1 ? " " : i == 2 ? "  x  " : "";
            for (uint64_t n = i < 3 ? 0 : random() % 24; n > 0; --n)
                text += static_cast<char>(1 + random() % 255);
            values.push_back([=](TGadget& g) { SetStrProp(&g, prop, text); });
        }
        break;
    default:
        break; // class rows and kinds without values show what they hold as it is
    }
    return values;
}

// Commits `text` and expects the value to stay; returns the text shown after the write.
std::string CommitKeeps(TGadget& gadget, PPropInfo prop, const std::string& text)
{
    const std::string before = everykind::ExactValue(&gadget, prop);
    std::string result;
    EXPECT_NO_THROW(AssignPropertyText(&gadget, prop->Name, text, prop, result)) << "'" << text << "'";
    EXPECT_EQ(everykind::ExactValue(&gadget, prop), before) << "'" << text << "'";
    return result;
}

} // namespace

TEST(ShownText, EveryKindCommitsItsShownTextsBackUnchanged)
{
    std::mt19937_64 random(17);
    TGadget sample;
    TComponentProperties rows(&sample);
    int checked = 0;
    for (TEProperty* row : rows.PropertyRows()) {
        PPropInfo prop = row->PropInfo;
        // An editor's row commits no text: the editor does the whole edit.
        if (row->PropertyEdit)
            continue;
        for (const auto& set : ValuesOf(prop, random, 60)) {
            TGadget gadget;
            gadget.Buddy = &sample;
            try {
                set(gadget);
            } catch (const Exception&) {
                continue; // a value its setter refuses (a name that is no identifier)
            }
            const std::string shown = Shown(gadget, prop->Name.c_str());
            SCOPED_TRACE(prop->Name + " showing '" + shown + "'");
            const std::string after = CommitKeeps(gadget, prop, shown);
            EXPECT_EQ(CommitKeeps(gadget, prop, after), after);
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

// A text shown for an end, committed where another value is held (a row shown before the
// value changed), stores that end; a text near the end that is in range commits as typed;
// one further out is refused.
TEST(ShownText, NearbyTextsCommitAsTypedAndShownEndsStoreTheEnd)
{
    constexpr int64_t high = std::numeric_limits<int64_t>::max(), low = std::numeric_limits<int64_t>::min();
    struct Case {
        const char* name;
        const char* prop;
        const char* text;
        int64_t units;      // Comp and Currency: the units stored
        long double number; // other floats: the value stored
        bool refused;
    };
    const Case cases[] = {
        {"comp shown lowest after a write", "Total", "-9.22337203685478E18", low, 0, false},
        {"comp shown highest in display digits", "Total", "9.22337203685477581E18", high, 0, false},
        {"comp in range near the end", "Total", "-9223372036854775000", low + 808, 0, false},
        {"comp in 15 digits in range", "Total", "9.22337203685477E18", 9223372036854770000, 0, false},
        {"comp past the end's text", "Total", "9.22337203685479E18", 0, 0, true},
        {"currency shown highest after a write", "Price", "922337203685478", high, 0, false},
        {"currency shown lowest after a write", "Price", "-922337203685478", low, 0, false},
        {"currency in range near the end", "Price", "922337203685477", 9223372036854770000, 0, false},
        {"currency past the end's text", "Price", "922337203685479", 0, 0, true},
        {"double shown largest after a write", "Scale", "1.79769313486232E308", 0,
         std::numeric_limits<double>::max(), false},
        {"double in range near the end", "Scale", "1.7976931348623E308", 0, 1.7976931348623E308, false},
        {"double past the end's text", "Scale", "1.79769313486233E308", 0, 0, true},
        {"double typed with more digits", "Scale", "0.30", 0, 0.3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGadget gadget;
        gadget.Scale = 0.30000000000000004; // shows "0.3": only that text keeps it
        PPropInfo prop = GadgetProp(c.prop);
        const std::string before = everykind::ExactValue(&gadget, prop);
        std::string result;
        if (c.refused) {
            EXPECT_THROW(AssignPropertyText(&gadget, c.prop, c.text, prop, result), EConvertError);
            EXPECT_EQ(everykind::ExactValue(&gadget, prop), before);
            continue;
        }
        AssignPropertyText(&gadget, c.prop, c.text, prop, result);
        if (std::string(c.prop) == "Total")
            EXPECT_EQ(gadget.Total.Value, c.units);
        else if (std::string(c.prop) == "Price")
            EXPECT_EQ(gadget.Price.Scaled, c.units);
        else
            EXPECT_EQ(gadget.Scale, static_cast<double>(c.number));
        CommitKeeps(gadget, prop, result);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// The minimised inputs of the edited-text fuzz target (also in fuzz/corpus/edited_text): a
// Comp at -9223372036854775000 and a Currency at its highest, each row's text committed and
// the text shown after that write committed again. The target aborts on a finding.
TEST(ShownText, FuzzFoundInputsHold)
{
    // The target's first byte picks a row of the every-kind component, class rows left out.
    everykind::TEveryKind sample;
    TComponentProperties snapshot(&sample);
    std::vector<std::string> names;
    for (TEProperty* row : snapshot.PropertyRows())
        if (row->PropInfo->PropType->Kind != tkClass)
            names.push_back(row->PropInfo->Name);
    // Rows are found by name, so that properties added to the component move no case.
    auto row = [&](const char* name) {
        auto at = std::find(names.begin(), names.end(), name);
        EXPECT_NE(at, names.end()) << name;
        return static_cast<uint8_t>(at - names.begin());
    };
    const uint8_t comp = row("CompValue"), money = row("Money");
    const std::vector<std::vector<uint8_t>> inputs = {{comp, 3}, {money, 2}, {comp, 3, 8, '5'}, {money, 2, 5, '9', '2', '2'}};
    for (const std::vector<uint8_t>& input : inputs)
        LLVMFuzzerTestOneInput(input.data(), input.size());
}
