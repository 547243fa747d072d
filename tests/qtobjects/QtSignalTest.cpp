// A Qt object's signals as event rows: its own and its superclasses', each with its
// parameters, slots and invokable methods left out, and every write refused.
#include "QtFixture.h"

#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/Methods.h"

#include <QPushButton>

#include <map>

using namespace oi;
using namespace qtobjects_fixture;

namespace qtobjects_signals {

// Keying by event name makes the comparison independent of row order. Two rows with one name would
// collapse into the later one, so the map cannot show duplicates.
std::map<std::string, std::string> EventTexts(const TComponentProperties& snapshot)
{
    std::map<std::string, std::string> texts;
    for (const TEProperty* row : snapshot.EventRows())
        texts[row->EventInfo->Name] = row->Value;
    return texts;
}

TEST(QtSignals, EachSignalIsAnEventRowWithItsParameters)
{
    TWrappedSubject wrapped;
    TComponentProperties snapshot(wrapped.Proxy.get(), TSnapshotReading::Tolerant);
    const std::map<std::string, std::string> expected = {
        {"destroyed", "(signal) Procedure ( arg1: QObject* )"},
        {"objectNameChanged", "(signal) Procedure ( objectName: QString )"},
        {"moodChanged", "(signal) Procedure ( mood: qtobjects_fixture::TSubject::Mood )"},
        {"moved", "(signal) Procedure ( x: int; y: int )"},
        {"pinged", "(signal) Procedure ( arg1: int; from: QString )"},
        {"pinged(int)", "(signal) Procedure ( times: int )"},
    };
    // The maps are compared whole, so an unexpected row fails as surely as a missing one. The
    // clone moc makes for the default of moved gives no row of its own, a parameter without a name
    // is shown as arg1, and the second pinged is told apart by its signature.
    EXPECT_EQ(EventTexts(snapshot), expected);
    // Signals are no properties, and methods that are not signals are no rows at all.
    for (const char* name : {"moodChanged", "Poke", "Nudge", "deleteLater"})
        EXPECT_EQ(snapshot.PropertyRows().Find(name), nullptr) << name;
}

TEST(QtSignals, AWidgetListsTheSignalsOfEveryClassItDerivesFrom)
{
    // The button is declared before its proxy, so the proxy and the snapshot are gone before the
    // widget is destroyed.
    QPushButton button;
    std::unique_ptr<TQtObject> proxy(TQtObject::Wrap(&button));
    TComponentProperties snapshot(proxy.get(), TSnapshotReading::Tolerant);
    const std::map<std::string, std::string> texts = EventTexts(snapshot);
    // QAbstractButton's, QWidget's and QObject's.
    EXPECT_EQ(texts.at("clicked"), "(signal) Procedure ( checked: bool )");
    EXPECT_EQ(texts.at("toggled"), "(signal) Procedure ( checked: bool )");
    EXPECT_EQ(texts.at("windowTitleChanged"), "(signal) Procedure ( title: QString )");
    EXPECT_TRUE(texts.count("destroyed"));
    // Neither name is a signal: click is a slot and setText an ordinary method, though both belong
    // to the same class as clicked.
    EXPECT_FALSE(texts.count("click")) << "a slot";
    EXPECT_FALSE(texts.count("setText"));
}

TEST(QtSignals, WritingASignalIsRefusedWithItsName)
{
    TWrappedSubject wrapped;
    TComponentProperties snapshot(wrapped.Proxy.get());
    TEProperty* row = snapshot.EventRows().Find("moodChanged");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->EventInfo->Writable());
    try {
        // The refusal is tested on two routes, straight through the event's type information here
        // and through the snapshot below. Even an empty handler must raise.
        SetMethodProp(wrapped.Proxy.get(), row->EventInfo, TMethod{});
        ADD_FAILURE() << "a signal took a handler";
    } catch (const EPropertyError& e) {
        EXPECT_NE(std::string(e.what()).find("moodChanged is read-only"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_THROW(snapshot.Write(wrapped.Proxy.get(), *row, TEditValue::OfText("x")), EPropertyError);
    // The refused write must leave the row's text as it was read.
    EXPECT_EQ(row->Value, "(signal) Procedure ( mood: qtobjects_fixture::TSubject::Mood )");
}

} // namespace qtobjects_signals
