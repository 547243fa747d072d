// A QObject's properties read through the engine's snapshot and written through its Write:
// every type's text, the writes each kind takes, and an object destroyed after the snapshot.
#include "QtFixture.h"

#include "platform/rtl/Exceptions.h"

#include <QMetaProperty>
#include <QVariant>

#include <vector>

using namespace oi;
using namespace qtobjects_fixture;

namespace qtobjects_property {

// One property of a fresh TSubject and the row a snapshot should show for it. The same table later
// lists the rows that must report an error once the object is destroyed.
struct TShownCase {
    const char* Property;
    // A std::string rather than a char pointer, so that a case can give bytes with an explicit
    // length, as "bytes" does with its three.
    std::string Text;
    // The kind the row's type information reports, which need not resemble the C++ type: sizes,
    // points, rectangles and colours are all tkLString, and an unsigned 4000000000 is still
    // tkInteger.
    TTypeKind Kind;
    bool Writable;
};

// Wide texts keep characters past Latin-1 as "#n;" codes (and a "#" that would read as one).
const std::vector<TShownCase> kShown = {
    {"flag", "True", tkEnumeration, true},
    {"number", "-5", tkInteger, true},
    {"count", "4000000000", tkInteger, true},
    {"small", "-300", tkInteger, true},
    {"octet", "200", tkInteger, true},
    {"big", "-5000000000", tkInt64, true},
    {"huge", "18000000000000000000", tkInt64, true},
    {"ratio", "0.25", tkFloat, true},
    {"scale", "1.5", tkFloat, true},
    {"text", "caf\xE9 #8364; #35;1;", tkWString, true},
    {"bytes", std::string("a\xFF" "b", 3), tkLString, true},
    {"link", "https://example.org/docs?page=2", tkWString, true},
    {"letter", "#233", tkWChar, true},
    {"mood", "Busy", tkEnumeration, true},
    {"parts", "[Head,Tail]", tkSet, true},
    {"alignment", "[AlignRight,AlignBottom]", tkSet, true},
    {"focus", "WheelFocus", tkEnumeration, true},
    {"cursorShape", "IBeamCursor", tkEnumeration, true},
    {"colour", "#123456", tkLString, true},
    {"size", "(300, 40)", tkLString, true},
    {"sizeF", "(0.1, 2.5)", tkLString, true},
    {"point", "(-3, 4)", tkLString, true},
    {"pointF", "(1e+300, -0.5)", tkLString, true},
    {"rect", "(10, 20, 300, 40)", tkLString, true},
    {"rectF", "(1.25, 2, 3, 4)", tkLString, true},
    {"margins", "(1, 2, 3, 4)", tkLString, true},
    {"lines", "(TStrings)", tkClass, true},
    {"font", "(TFont)", tkClass, true},
    {"pixmap", "(TPicture)", tkClass, true},
    {"icon", "(TPicture)", tkClass, true},
    {"image", "(TPicture)", tkClass, true},
    {"cursor", "crIBeam", tkLString, true},
    {"buddy", "(QObject)", tkClass, true},
    {"peer", "(qtobjects_fixture::TSubject)", tkClass, true},
    {"opaque", "(qtobjects_fixture::TOpaque)", tkWString, false},
    {"fixed", "7", tkInteger, false},
    {"objectName", "", tkWString, true},
};

TEST(QtProperties, EveryTypeShowsItsTextInBothReadings)
{
    // One subject serves both readings, so a snapshot that altered the object would show up in the
    // second pass.
    TWrappedSubject wrapped;
    for (TSnapshotReading reading : {TSnapshotReading::Tolerant, TSnapshotReading::Strict}) {
        // A strict snapshot throws from its constructor when a property cannot be read, so the
        // ReadError check below matters mainly for the tolerant one.
        TComponentProperties snapshot(wrapped.Proxy.get(), reading);
        for (const TShownCase& c : kShown) {
            TEProperty& row = RowOf(snapshot, c.Property);
            // RowOf has already failed the test for a missing row and returned its shared empty
            // one. Skipping it avoids following a null PropInfo and lets the remaining cases run.
            if (!row.PropInfo)
                continue;
            EXPECT_EQ(row.Value, c.Text) << c.Property;
            EXPECT_EQ(row.ReadError, "") << c.Property;
            EXPECT_EQ(row.PropInfo->PropType->Kind, c.Kind) << c.Property;
            EXPECT_EQ(row.PropInfo->Writable(), c.Writable) << c.Property;
        }
    }
}

TEST(QtProperties, RowsCarryTheTypesRangesAndNames)
{
    TWrappedSubject wrapped;
    TComponentProperties snapshot(wrapped.Proxy.get());
    // The limits are those of a 16-bit signed number, although the row's kind is the same
    // tkInteger that wider properties have. An editor can learn the narrower range only from here.
    EXPECT_EQ(RowOf(snapshot, "small").MinValue, -32768);
    EXPECT_EQ(RowOf(snapshot, "small").MaxValue, 32767);
    EXPECT_EQ(RowOf(snapshot, "octet").MaxValue, 255);
    // An enumeration's ordinals are the places of its keys, whatever their values.
    const TTypeData* mood = GetTypeData(RowOf(snapshot, "mood").PropInfo->PropType);
    // The index in this list is the ordinal a write takes: 0 is Calm and 2 is Away, which leaves 3
    // outside the range.
    EXPECT_EQ(mood->NameList, (std::vector<std::string>{"Calm", "Busy", "Away"}));
    // A set's elements are the one-bit keys, each bit once.
    const TTypeData* align = GetTypeData(GetTypeData(RowOf(snapshot, "alignment").PropInfo->PropType)->CompType);
    // Qt's AlignCenter is AlignHCenter and AlignVCenter together (0x04 | 0x80), so it is no
    // element of its own. AlignLeading has the same bit as AlignLeft, and only one name for that
    // bit is listed.
    EXPECT_EQ(align->NameList, (std::vector<std::string>{"AlignLeft", "AlignRight", "AlignHCenter", "AlignJustify",
                                                         "AlignAbsolute", "AlignTop", "AlignBottom", "AlignVCenter",
                                                         "AlignBaseline"}));
    // Two steps are needed: the property's own type is the set, and its CompType is the
    // enumeration that names the elements.
    const TTypeData* parts = GetTypeData(GetTypeData(RowOf(snapshot, "parts").PropInfo->PropType)->CompType);
    // Whole is missing because it combines all three bits; a value of 0b111 is shown as
    // [Head,Body,Tail].
    EXPECT_EQ(parts->NameList, (std::vector<std::string>{"Head", "Body", "Tail"}));
}

// One write and what must follow from it, in the row's text as well as in the object.
struct TWriteCase {
    const char* Property;
    TEditValue Value;
    // The text read back from the object, which may differ from the text given: "7, 8" comes back
    // as "(7, 8)" and "red" as "clRed".
    std::string TextAfter;
    // The value expected in the object. It may be given in any type that converts to the
    // property's own, since the test converts it before comparing.
    QVariant Held;
};

// Many cases sit on the edge of a type's range. The least int is spelled -2147483647 - 1 because
// 2147483648 does not fit an int before the minus applies. Codes in wide texts are UTF-16 units,
// so a character past U+FFFF takes two: U+1F600 is #55357;#56832; (0xD83D, 0xDE00). An ordinal
// written to a set is its bit mask, so 0b111 selects all three parts.
const std::vector<TWriteCase> kWrites = {
    {"flag", TEditValue::OfText("False"), "False", false},
    {"flag", TEditValue::OfOrdinal(0), "False", false},
    {"number", TEditValue::OfText("-2147483648"), "-2147483648", -2147483647 - 1},
    {"count", TEditValue::OfText("4294967295"), "4294967295", 4294967295u},
    {"small", TEditValue::OfText("-32768"), "-32768", QVariant::fromValue<short>(-32768)},
    {"octet", TEditValue::OfOrdinal(255), "255", QVariant::fromValue<uchar>(255)},
    {"big", TEditValue::OfText("-9223372036854775808"), "-9223372036854775808", qlonglong(INT64_MIN)},
    {"huge", TEditValue::OfText("18446744073709551615"), "18446744073709551615", qulonglong(UINT64_MAX)},
    {"ratio", TEditValue::OfText("0.1"), "0.1", 0.1},
    {"scale", TEditValue::OfText("-2.75"), "-2.75", -2.75f},
    // A "#" that cannot read as a code is shown as itself.
    {"text", TEditValue::OfText("#8364;#55357;#56832; \xE9#35;"), "#8364;#55357;#56832; \xE9#",
     QString::fromUtf16(u"\u20AC\U0001F600 \u00E9#")},
    {"text", TEditValue::OfText(""), "", QString()},
    {"bytes", TEditValue::OfText(std::string("\x01\x80\0z", 4)), std::string("\x01\x80\0z", 4),
     QByteArray("\x01\x80\0z", 4)},
    {"link", TEditValue::OfText("file:///tmp/a%20b.txt"), "file:///tmp/a b.txt", QUrl("file:///tmp/a%20b.txt")},
    {"letter", TEditValue::OfText("#8364"), "#8364", QChar(0x20AC)},
    {"letter", TEditValue::OfOrdinal('Q'), "Q", QChar('Q')},
    {"mood", TEditValue::OfText("Away"), "Away", QVariant::fromValue(TSubject::Away)},
    {"mood", TEditValue::OfOrdinal(0), "Calm", QVariant::fromValue(TSubject::Calm)},
    {"parts", TEditValue::OfText("[Body,Tail]"), "[Body,Tail]", QVariant::fromValue(TSubject::Parts(TSubject::Body | TSubject::Tail))},
    {"parts", TEditValue::OfOrdinal(0b111), "[Head,Body,Tail]", QVariant::fromValue(TSubject::Parts(TSubject::Whole))},
    {"parts", TEditValue::OfText("[]"), "[]", QVariant::fromValue(TSubject::Parts())},
    {"alignment", TEditValue::OfText("[AlignHCenter,AlignVCenter]"), "[AlignHCenter,AlignVCenter]",
     QVariant::fromValue(Qt::Alignment(Qt::AlignCenter))},
    {"focus", TEditValue::OfText("StrongFocus"), "StrongFocus", QVariant::fromValue(Qt::StrongFocus)},
    {"cursorShape", TEditValue::OfText("PointingHandCursor"), "PointingHandCursor", QVariant::fromValue(Qt::PointingHandCursor)},
    {"colour", TEditValue::OfText("#80ff0000"), "#80ff0000", QColor(255, 0, 0, 128)},
    // Colours the platform names are shown by their names; the invalid one is the default.
    {"colour", TEditValue::OfText("red"), "clRed", QColor(255, 0, 0)},
    {"colour", TEditValue::OfText("clBlue"), "clBlue", QColor(0, 0, 255)},
    {"colour", TEditValue::OfText("#123457"), "#123457", QColor(0x12, 0x34, 0x57)},
    {"colour", TEditValue::OfText("clNone"), "clNone", QColor(Qt::transparent)},
    {"colour", TEditValue::OfText("clDefault"), "clDefault", QColor()},
    {"colour", TEditValue::OfText(""), "clDefault", QColor()},
    {"size", TEditValue::OfText("(10, -20)"), "(10, -20)", QSize(10, -20)},
    {"sizeF", TEditValue::OfText("(0.3,1e-7)"), "(0.3, 1e-07)", QSizeF(0.3, 1e-7)},
    {"point", TEditValue::OfText("7, 8"), "(7, 8)", QPoint(7, 8)},
    {"pointF", TEditValue::OfText("(0.1, 0.2)"), "(0.1, 0.2)", QPointF(0.1, 0.2)},
    {"rect", TEditValue::OfText(" ( 1 , 2 , 3 , 4 ) "), "(1, 2, 3, 4)", QRect(1, 2, 3, 4)},
    {"rect", TEditValue::OfText("(0, 0, -5, 0)"), "(0, 0, -5, 0)", QRect(0, 0, -5, 0)},
    {"rectF", TEditValue::OfText("(-1.5, 2.25, 1e+20, 0)"), "(-1.5, 2.25, 1e+20, 0)", QRectF(-1.5, 2.25, 1e20, 0)},
    {"margins", TEditValue::OfText("(4, 3, 2, 1)"), "(4, 3, 2, 1)", QVariant::fromValue(QMargins(4, 3, 2, 1))},
};

TEST(QtProperties, WritesReachTheObjectAndReadBack)
{
    for (const TWriteCase& c : kWrites) {
        // A new subject for each case, because several cases write the same property and each
        // compares with the initial value.
        TWrappedSubject wrapped;
        TComponentProperties snapshot(wrapped.Proxy.get());
        TEProperty& row = RowOf(snapshot, c.Property);
        if (!row.PropInfo)
            continue;
        // This must be a copy: row refers into the snapshot, and Write replaces its Value.
        const std::string before = row.Value;
        const TWriteReport report = snapshot.Write(wrapped.Proxy.get(), row, c.Value);
        EXPECT_EQ(report.TextBefore, before) << c.Property;
        EXPECT_EQ(report.TextAfter, c.TextAfter) << c.Property;
        // Write refreshes the row itself, so no second snapshot is needed to see the new text.
        EXPECT_EQ(row.Value, c.TextAfter) << c.Property;
        // Whether something changed is judged by the shown texts before and after, not by the fact
        // that a write took place.
        EXPECT_EQ(report.Changed, c.TextAfter != before) << c.Property;
        // Read through Qt directly, past the proxy and the row, so an error made alike in reading
        // and writing cannot hide itself.
        const QVariant held = wrapped.Subject->property(c.Property);
        // The held type is checked against the declared one first, because the expected value is
        // converted to the held type below and would follow a wrong one.
        EXPECT_EQ(held.metaType(), wrapped.Subject->metaObject()->property(
                                       wrapped.Subject->metaObject()->indexOfProperty(c.Property)).metaType());
        // A copy, since convert works in place and the table is const.
        QVariant expected = c.Held;
        EXPECT_TRUE(expected.convert(held.metaType())) << c.Property;
        EXPECT_EQ(held, expected) << c.Property << ": " << held.toString().toStdString();
    }
}

// A text shown after a write, written again, keeps the value: the geometry and colour texts
// read back exactly.
TEST(QtProperties, ShownTextsWriteBackUnchanged)
{
    TWrappedSubject wrapped;
    // Thirds have no finite decimal form, so the text shown is necessarily rounded. The point
    // below adds a very small negative number and one with many digits on both sides of the
    // decimal point.
    wrapped.Subject->SizeF = QSizeF(1.0 / 3, 2.0 / 3);
    wrapped.Subject->PointF = QPointF(-1e-300, 123456789.123456789);
    // An alpha of 4 makes the text carry transparency too; in the eight-digit form alpha comes
    // first, as in #80ff0000 for an alpha of 128.
    wrapped.Subject->Colour = QColor(1, 2, 3, 4);
    // The rectF, text and link properties keep their initial values, which already include
    // fractions, character codes and a URL with a query.
    for (const char* property : {"sizeF", "pointF", "rectF", "colour", "text", "link"}) {
        // Taken before the write, as a value of its own, so it does not follow the property.
        const QVariant before = wrapped.Subject->property(property);
        TComponentProperties snapshot(wrapped.Proxy.get());
        TEProperty& row = RowOf(snapshot, property);
        const std::string shown = row.Value;
        // Written through the accessor itself: the engine would skip a text equal to the row's.
        SetStrProp(wrapped.Proxy.get(), row.PropInfo, shown);
        EXPECT_EQ(wrapped.Subject->property(property), before) << property << " shown as " << shown;
    }
}

TEST(QtProperties, AnObjectDestroyedAfterTheSnapshotRefusesWritesAndReads)
{
    TWrappedSubject wrapped;
    TComponentProperties snapshot(wrapped.Proxy.get(), TSnapshotReading::Tolerant);
    TEProperty& row = RowOf(snapshot, "number");
    // Only the object goes. The proxy belongs to this fixture, and it must know of the loss at
    // once, as no event loop turn runs before the checks.
    wrapped.Subject.reset();
    EXPECT_TRUE(wrapped.Proxy->Destroyed());
    // Object() turns null instead of keeping the address of the freed object, so callers can test
    // it.
    EXPECT_EQ(wrapped.Proxy->Object(), nullptr);
    try {
        snapshot.Write(wrapped.Proxy.get(), row, TEditValue::OfText("12"));
        ADD_FAILURE() << "a write to a destroyed object was taken";
    } catch (const EPropertyError& e) {
        // Only this part is compared, because the message also names the property and the object.
        EXPECT_NE(std::string(e.what()).find("has been destroyed"), std::string::npos) << e.what();
    }
    EXPECT_EQ(row.Value, "-5") << "the row stays as it was";

    // The proxy keeps its class and name; its rows say what happened.
    EXPECT_EQ(wrapped.Proxy->ClassName(), "qtobjects_fixture::TSubject");
    // A tolerant snapshot can still be built, as the rows come from the proxy's class record; each
    // failed read is kept in its row instead of being thrown.
    TComponentProperties after(wrapped.Proxy.get(), TSnapshotReading::Tolerant);
    for (const TShownCase& c : kShown) {
        TEProperty& shown = RowOf(after, c.Property);
        EXPECT_NE(shown.ReadError.find("has been destroyed"), std::string::npos) << c.Property << ": " << shown.ReadError;
    }
    // With strict reading the first failed read ends the construction, so the caller gets no
    // snapshot at all.
    EXPECT_THROW(TComponentProperties(wrapped.Proxy.get(), TSnapshotReading::Strict), EPropertyError);
}

} // namespace qtobjects_property

namespace qtobjects_property {

TEST(QtProperties, AResetRunsThePropertysOwnResetThroughTheOneWritePath)
{
    // The label shows OwnLabel once that is set and follows Text while it is null; the steps below
    // go from the one state to the other and back.
    TWrappedSubject wrapped;
    TComponentProperties snapshot(wrapped.Proxy.get());
    TEProperty& label = RowOf(snapshot, "label");
    ASSERT_TRUE(label.PropInfo);
    EXPECT_TRUE(label.PropInfo->Resettable());
    snapshot.Write(wrapped.Proxy.get(), label, TEditValue::OfText("own"));
    // Asserted, because the reset proves nothing unless there is an own label to clear.
    ASSERT_EQ(wrapped.Subject->OwnLabel, "own");
    // Set directly in the object, so that the text after the reset can be told from both "own" and
    // the initial text.
    wrapped.Subject->Text = QStringLiteral("plain");

    // A reset travels as an edit value through the same Write, so it yields a report and refreshes
    // the row like any other write.
    const TWriteReport report = snapshot.Write(wrapped.Proxy.get(), label, TEditValue::OfReset());
    // A null QString is distinct from an empty one, so this tells a cleared label from one set to
    // an empty text.
    EXPECT_TRUE(wrapped.Subject->OwnLabel.isNull()) << "the reset ran";
    EXPECT_EQ(report.TextBefore, "own");
    EXPECT_EQ(report.TextAfter, "plain");
    EXPECT_TRUE(report.Changed);
    EXPECT_EQ(label.Value, "plain");
    // Following text again: no value written could have done that.
    wrapped.Subject->Text = QStringLiteral("later");
    // Read from the object anew: label.Value still holds the text from the last Write, "plain".
    EXPECT_EQ(PropertyText(wrapped.Proxy.get(), label.PropInfo), "later");
}

TEST(QtProperties, APropertyWithoutResetRefusesOneAndKeepsItsValue)
{
    TWrappedSubject wrapped;
    TComponentProperties snapshot(wrapped.Proxy.get());
    // A writable property, a read-only one and one inherited from QObject. For "fixed" the missing
    // reset is reported, not that it is read-only.
    for (const char* name : {"number", "fixed", "objectName"}) {
        TEProperty& row = RowOf(snapshot, name);
        ASSERT_TRUE(row.PropInfo) << name;
        EXPECT_FALSE(row.PropInfo->Resettable()) << name;
        // Copied so that the comparison after the refused write is with the earlier text and not
        // with the row itself.
        const std::string shown = row.Value;
        try {
            snapshot.Write(wrapped.Proxy.get(), row, TEditValue::OfReset());
            ADD_FAILURE() << name << " was reset";
        } catch (const EPropertyError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Property ") + name + " has no reset");
        }
        EXPECT_EQ(row.Value, shown) << name;
    }
    // The row could keep its text while the object changed, so the number is also checked in the
    // object.
    EXPECT_EQ(wrapped.Subject->Number, -5);
}

} // namespace qtobjects_property
