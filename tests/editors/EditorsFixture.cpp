/*
 * Publishes the probe's two properties, puts a fresh probe on the host form for each test, and
 * opens editors by a real mouse click on a row's "..." button.
 */
#include "EditorsFixture.h"

#include "platform/typinfo/Publish.h"

#include <QtTest/QTest>

namespace editorstest {

OI_PUBLISH(TProbe, cls)
{
    cls.Property("Items", &TProbe::Items, &TProbe::SetItems)
       .Property("WindowMenu", &TProbe::WindowMenu, &TProbe::SetWindowMenu);
}

TProbe::TProbe(TComponent* owner) : TComponent(owner), FItems(new TStringList) {}

TProbe::~TProbe() { delete FItems; }

void TProbe::SetItems(TStrings* items)
{
    // Counts the call even when `items` equals the list; only contents are assigned, FItems stays
    // the same object.
    ++ItemsSetterCalls;
    FItems->Assign(items);
}

void TEditorsTest::SetUp()
{
    TInspectorTest::SetUp();
    // Needs the base SetUp first: Host becomes the probe's owner.
    Probe = new TProbe(Host.get());
    Probe->SetName("Probe1");
}

void TEditorsTest::Show(TComponent* component)
{
    PC->Inspect(component);
    ASSERT_EQ(Window()->Instance(), component);
}

void TEditorsTest::ClickEllipsis(const std::string& label, const TFrmProperties* window)
{
    const TFrmProperties* w = window ? window : Window();
    // An editor is placed when the pointer reaches a new row: a user moves away and back.
    if (w->EditRow() == RowOf(label, window))
        PlaceOn("Name", window);
    PlaceOn(label, window);
    ASSERT_TRUE(w->EditButton->Visible()) << label;
    QTest::mouseClick(test::WidgetOf(w->EditButton), Qt::LeftButton);
}

} // namespace editorstest
