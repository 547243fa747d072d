// A Qt object's dynamic properties as rows: by their values' types, written in those types,
// added and removed ones seen at the next snapshot while an older snapshot stays sound.
#include "QtFixture.h"

#include "platform/rtl/Exceptions.h"
#include "qtobjects/QtMetaClass.h"

#include <QColor>
#include <QSize>
#include <QVariant>

#include <vector>

using namespace oi;
using namespace qtobjects_fixture;

namespace qtobjects_dynamic {

struct TDynamicCase {
    const char* Name;
    QVariant Value;
    std::string Text;
    TTypeKind Kind;
    std::string Written; // a text written, and shown after
    QVariant Held;       // what the object holds then
};

const std::vector<TDynamicCase> kDynamic = {
    {"tally", QVariant(int(3)), "3", tkInteger, "-40", QVariant(int(-40))},
    {"ok", QVariant(true), "True", tkEnumeration, "False", QVariant(false)},
    {"note", QVariant(QStringLiteral("hi")), "hi", tkWString, "#8364;", QVariant(QString(QChar(0x20AC)))},
    {"weight", QVariant(0.5), "0.5", tkFloat, "2.25", QVariant(2.25)},
    {"tint", QVariant(QColor(Qt::red)), "clRed", tkLString, "#00ff80", QVariant(QColor(0, 0xff, 0x80))},
    {"extent", QVariant(QSize(3, 4)), "(3, 4)", tkLString, "(5, 6)", QVariant(QSize(5, 6))},
    {"temper", QVariant::fromValue(TSubject::Away), "Away", tkEnumeration, "Calm", QVariant::fromValue(TSubject::Calm)},
};

TEST(QtDynamicProperties, EachIsARowByItsValuesTypeAndKeepsThatTypeWhenWritten)
{
    TSubject subject;
    for (const TDynamicCase& c : kDynamic)
        subject.setProperty(c.Name, c.Value);
    std::unique_ptr<TQtObject> proxy(TQtObject::Wrap(&subject));
    TComponentProperties snapshot(proxy.get());
    for (const TDynamicCase& c : kDynamic) {
        TEProperty& row = RowOf(snapshot, c.Name);
        if (!row.PropInfo)
            continue;
        EXPECT_EQ(row.Value, c.Text) << c.Name;
        EXPECT_EQ(row.PropInfo->PropType->Kind, c.Kind) << c.Name;
        const TWriteReport report = snapshot.Write(proxy.get(), row, TEditValue::OfText(c.Written));
        EXPECT_EQ(report.TextAfter, c.Written) << c.Name;
        EXPECT_EQ(subject.property(c.Name), c.Held) << c.Name;
        EXPECT_EQ(subject.property(c.Name).metaType(), c.Value.metaType()) << c.Name;
    }
    // A meta-object's own property is no dynamic one, and Qt's bookkeeping is no row.
    subject.setProperty("_q_internal", 1);
    TComponentProperties again(proxy.get());
    EXPECT_EQ(again.PropertyRows().Find("_q_internal"), nullptr);
    EXPECT_EQ(again.PropertyCount, snapshot.PropertyCount);
}

TEST(QtDynamicProperties, AddedAndRemovedShowAtTheNextSnapshotWhileAnOlderOneStaysSound)
{
    TSubject subject;
    std::unique_ptr<TQtObject> proxy(TQtObject::Wrap(&subject));
    auto before = std::make_unique<TComponentProperties>(proxy.get());
    EXPECT_EQ(before->PropertyRows().Find("note"), nullptr);

    subject.setProperty("note", QStringLiteral("first"));
    auto shown = std::make_unique<TComponentProperties>(proxy.get());
    TEProperty* note = shown->PropertyRows().Find("note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Value, "first");
    EXPECT_EQ(shown->PropertyCount, before->PropertyCount + 1);

    // Removed: the older snapshot's row refuses, and its write does not add it again.
    subject.setProperty("note", QVariant());
    EXPECT_EQ(TComponentProperties(proxy.get()).PropertyRows().Find("note"), nullptr);
    EXPECT_EQ(note->PropInfo->Name, "note");
    try {
        shown->Write(proxy.get(), *note, TEditValue::OfText("again"));
        ADD_FAILURE() << "a removed dynamic property was written";
    } catch (const EPropertyError& e) {
        EXPECT_NE(std::string(e.what()).find("Dynamic property note of type QString has been removed or changed type"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(subject.dynamicPropertyNames().contains("note"));
    EXPECT_EQ(note->Value, "first");

    // A new type is a new row type; the older row reads no value of the other type.
    subject.setProperty("note", 12);
    TComponentProperties retyped(proxy.get(), TSnapshotReading::Tolerant);
    EXPECT_EQ(RowOf(retyped, "note").PropInfo->PropType->Kind, tkInteger);
    EXPECT_EQ(RowOf(retyped, "note").Value, "12");
    EXPECT_THROW(RereadRow(proxy.get(), *note), EPropertyError);
}

TEST(QtDynamicProperties, ObjectsOfAClassShareARecordOnlyWithTheSameDynamicProperties)
{
    TSubject plain, first, second, other;
    for (TSubject* subject : {&first, &second})
        subject->setProperty("note", QStringLiteral("x"));
    other.setProperty("note", 5);
    std::vector<std::unique_ptr<TQtObject>> proxies;
    for (TSubject* subject : {&plain, &first, &second, &other})
        proxies.emplace_back(TQtObject::Wrap(subject));
    EXPECT_EQ(proxies[0]->ClassType(), QtClassOf(plain.metaObject()));
    EXPECT_EQ(proxies[1]->ClassType(), proxies[2]->ClassType());
    EXPECT_NE(proxies[1]->ClassType(), proxies[0]->ClassType());
    EXPECT_NE(proxies[1]->ClassType(), proxies[3]->ClassType());
    // Each derives from the class's own record, and keeps its name.
    for (const auto& proxy : proxies) {
        EXPECT_TRUE(proxy->ClassType()->InheritsFrom(proxies[0]->ClassType()));
        EXPECT_EQ(proxy->ClassName(), "qtobjects_fixture::TSubject");
    }
    // A proxy made before its object had dynamic properties follows them.
    plain.setProperty("note", QStringLiteral("y"));
    EXPECT_EQ(proxies[0]->ClassType(), proxies[1]->ClassType());
}

} // namespace qtobjects_dynamic
