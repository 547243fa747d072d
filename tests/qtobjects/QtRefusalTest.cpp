// Writes a Qt object's rows refuse, each with a message that says why, leaving the object
// and the row as they were: read-only properties, types without a text that reads back,
// texts that name no value, values out of the type's range.
#include "QtFixture.h"

#include "platform/rtl/Exceptions.h"

#include <QVariant>

#include <vector>

using namespace oi;
using namespace qtobjects_fixture;

namespace qtobjects_refusal {

enum class TRaises { Convert, Property };

struct TRefusalCase {
    const char* Property;
    TEditValue Value;
    TRaises Raises;
    std::string Message; // a part of the message
};

const std::vector<TRefusalCase> kRefusals = {
    // Without WRITE, and types shown only.
    {"fixed", TEditValue::OfText("8"), TRaises::Property, "Property fixed is read-only"},
    {"opaque", TEditValue::OfText("x"), TRaises::Property, "Property opaque is read-only"},
    // A string list's row takes a list object (its editor's), not a text.
    {"lines", TEditValue::OfText("two"), TRaises::Convert, "'two' is not a valid integer value"},
    // Texts that name no value.
    {"number", TEditValue::OfText("twelve"), TRaises::Convert, "twelve"},
    {"ratio", TEditValue::OfText("1,5,"), TRaises::Convert, "1,5,"},
    {"mood", TEditValue::OfText("Sleepy"), TRaises::Convert, "'Sleepy' is not a valid qtobjects_fixture::TSubject::Mood value"},
    {"letter", TEditValue::OfText("#x"), TRaises::Convert, "'x' is not a valid integer value"},
    {"rect", TEditValue::OfText("(1, 2, 3)"), TRaises::Convert,
     "'(1, 2, 3)' is not a valid QRect: give (x, y, width, height) as whole numbers"},
    {"size", TEditValue::OfText("(1.5, 2)"), TRaises::Convert, "give (width, height) as whole numbers"},
    {"point", TEditValue::OfText("(1, 2"), TRaises::Convert, "is not a valid QPoint"},
    {"margins", TEditValue::OfText("(1, 2, 3, 4, 5)"), TRaises::Convert, "give (left, top, right, bottom)"},
    {"sizeF", TEditValue::OfText("(nan, 1)"), TRaises::Convert, "give (width, height) as finite numbers"},
    {"pointF", TEditValue::OfText("(1, , 2)"), TRaises::Convert, "is not a valid QPointF"},
    {"rectF", TEditValue::OfText(""), TRaises::Convert, "is not a valid QRectF"},
    {"colour", TEditValue::OfText("nocolour"), TRaises::Convert, "'nocolour' is not a colour"},
    {"link", TEditValue::OfText("http://exa mple.org/"), TRaises::Convert, "is not a valid URL"},
    // Out of the type's range.
    {"number", TEditValue::OfText("2147483648"), TRaises::Convert, "2147483648"},
    {"count", TEditValue::OfText("-1"), TRaises::Convert, "-1"},
    {"small", TEditValue::OfText("40000"), TRaises::Convert, "40000"},
    {"octet", TEditValue::OfOrdinal(256), TRaises::Convert, "256"},
    {"huge", TEditValue::OfText("18446744073709551616"), TRaises::Convert, "18446744073709551616"},
    {"scale", TEditValue::OfText("1e39"), TRaises::Convert, "1e39"},
    {"mood", TEditValue::OfOrdinal(3), TRaises::Convert, "3"},
    {"parts", TEditValue::OfOrdinal(0b1000), TRaises::Convert, "8"},
    {"letter", TEditValue::OfOrdinal(70000), TRaises::Convert, "70000"},
    {"rect", TEditValue::OfText("(2147483647, 0, 2, 1)"), TRaises::Convert, "is not a valid QRect"},
};

TEST(QtRefusals, RefusedWritesSayWhyAndChangeNothing)
{
    for (const TRefusalCase& c : kRefusals) {
        TWrappedSubject wrapped;
        TComponentProperties snapshot(wrapped.Proxy.get());
        TEProperty& row = RowOf(snapshot, c.Property);
        if (!row.PropInfo)
            continue;
        const std::string shown = row.Value;
        const QVariant held = wrapped.Subject->property(c.Property);
        std::string message;
        bool rightKind = false;
        try {
            snapshot.Write(wrapped.Proxy.get(), row, c.Value);
        } catch (const EConvertError& e) {
            message = e.what();
            rightKind = c.Raises == TRaises::Convert;
        } catch (const EPropertyError& e) {
            message = e.what();
            rightKind = c.Raises == TRaises::Property;
        }
        EXPECT_TRUE(rightKind) << c.Property << " " << c.Value.HookText() << ": " << (message.empty() ? "taken" : message);
        EXPECT_NE(message.find(c.Message), std::string::npos) << c.Property << ": " << message;
        EXPECT_EQ(row.Value, shown) << c.Property;
        EXPECT_EQ(wrapped.Subject->property(c.Property), held) << c.Property;
    }
}

// Bits of a flag value that no one-bit key names cannot be shown; a write of the named ones
// keeps them instead of dropping them.
TEST(QtRefusals, FlagBitsWithoutANameSurviveAWrite)
{
    TWrappedSubject wrapped;
    wrapped.Subject->PartsValue = TSubject::Parts::fromInt(TSubject::Head | 0x40);
    TComponentProperties snapshot(wrapped.Proxy.get());
    TEProperty& row = RowOf(snapshot, "parts");
    EXPECT_EQ(row.Value, "[Head]");
    snapshot.Write(wrapped.Proxy.get(), row, TEditValue::OfText("[Body]"));
    EXPECT_EQ(wrapped.Subject->PartsValue.toInt(), TSubject::Body | 0x40);
}

// A value an enumeration has no key for cannot be shown as a name: the row says so.
TEST(QtRefusals, AnEnumerationValueWithoutAKeyIsAReadError)
{
    TWrappedSubject wrapped;
    wrapped.Subject->MoodValue = static_cast<TSubject::Mood>(3);
    TComponentProperties snapshot(wrapped.Proxy.get(), TSnapshotReading::Tolerant);
    EXPECT_EQ(RowOf(snapshot, "mood").ReadError, "Property mood holds 3, which no name of Mood stands for");
    EXPECT_THROW(TComponentProperties(wrapped.Proxy.get(), TSnapshotReading::Strict), EPropertyError);
}

} // namespace qtobjects_refusal
