// Colours and cursors travel through form files by name where they have one.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Cursors.h"
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/Publish.h"

#include <gtest/gtest.h>

#include <memory>

using namespace oi;

namespace {

// Sends a small component with one colour and one cursor property through the form writer and
// reader. Values with a name must appear in the text by that name, others as a decimal number, and
// both forms must read back to the same value. Hand-written form text then covers names in another
// letter case and names that do not exist. The class has to be registered before a form is read,
// because the text refers to it only by its class name.
class TSwatch : public TComponent {
    OI_DECLARE_CLASS(TSwatch, TComponent)
public:
    using TComponent::TComponent;
    TColor Color = clBtnFace;
    TCursor Cursor = crDefault;
};
OI_PUBLISH(TSwatch, cls)
{
    cls.Property("Color", &TSwatch::Color, clBtnFace)
       .Property("Cursor", &TSwatch::Cursor, crDefault);
}

} // namespace

TEST(FormValues, NamedColoursAndCursorsAreWrittenByName)
{
    RegisterClass(TSwatch::StaticClass());
    struct Case {
        TColor color;
        TCursor cursor;
        const char* colorText;
        const char* cursorText;
    };
    // 0x123456 has no name, so the form holds it in decimal as 1193046, not in the hex spelling of
    // ColorToString.
    for (Case c : std::initializer_list<Case>{{clRed, crHourGlass, "Color = clRed", "Cursor = crHourGlass"},
                                              {static_cast<TColor>(0x123456), static_cast<TCursor>(7),
                                               "Color = 1193046", "Cursor = 7"}}) {
        TSwatch swatch(nullptr);
        swatch.SetName("Swatch1");
        swatch.Color = c.color;
        swatch.Cursor = c.cursor;
        std::string text = WriteComponent(&swatch);
        EXPECT_NE(text.find(c.colorText), std::string::npos) << text;
        EXPECT_NE(text.find(c.cursorText), std::string::npos) << text;
        std::unique_ptr<TComponent> copy(ReadComponent(text));
        auto read = dynamic_cast<TSwatch*>(copy.get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Color, c.color);
        EXPECT_EQ(read->Cursor, c.cursor);
    }
    // CLAQUA is accepted in capitals, while an unknown name ends the load with EReadError instead
    // of leaving the default colour.
    std::unique_ptr<TComponent> lower(ReadComponent("object S: TSwatch\n  Color = CLAQUA\nend\n"));
    EXPECT_EQ(static_cast<TSwatch*>(lower.get())->Color, clAqua);
    EXPECT_THROW(ReadComponent("object S: TSwatch\n  Color = clNoSuch\nend\n"), EReadError);
}
