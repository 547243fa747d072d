// ReadComponent for hosts: an owning pointer, typed when asked.
#include "FormFixtures.h"

#include "platform/classes/FormReader.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace oi;

namespace {

const char* const kForm = "object Root: TTestForm\n"
                          "  object Box1: TTestBox\n"
                          "    object Inner: TTestBox\n"
                          "    end\n"
                          "  end\n"
                          "end\n";

} // namespace

TEST(HostRead, OwningPointerTypedWhenAsked)
{
    RegisterFormFixtures();
    std::unique_ptr<TTestForm> form = ReadComponent<TTestForm>(kForm);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Name(), "Root");
    // Inner sits inside Box1 in the text, yet the root counts both boxes as its own components.
    EXPECT_EQ(form->ComponentCount(), 2);
    std::unique_ptr<TTestBox> asBase = ReadComponent<TTestBox>(kForm);
    // The type asked for only has to be a base of the root's class; the object made is still the
    // class named in the text.
    EXPECT_TRUE(asBase->Is<TTestForm>());
    std::unique_ptr<TComponent> any = ReadComponent<TComponent>(kForm);
    EXPECT_EQ(any->ClassName(), "TTestForm");
}

TEST(HostRead, RootOfAnotherClassRaisesAndKeepsNothing)
{
    RegisterFormFixtures();
    // Measured as a difference, so boxes alive from elsewhere do not disturb the check.
    const int aliveBefore = TTestBox::Alive;
    try {
        ReadComponent<TTestTimer>(kForm);
        // Records the failure without leaving the test, so the count below is still checked.
        ADD_FAILURE() << "nothing raised";
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "The form's root is a TTestForm, not a TTestTimer");
    }
    EXPECT_EQ(TTestBox::Alive, aliveBefore);
    // Here reading fails at an unknown property inside the root, and the partly read form must be
    // destroyed as well.
    EXPECT_THROW(ReadComponent<TTestForm>("object Root: TTestForm\n  Nope = 1\nend\n"), EReadError);
    EXPECT_EQ(TTestBox::Alive, aliveBefore);
}
