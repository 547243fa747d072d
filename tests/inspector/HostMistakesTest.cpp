// The mistakes a host developer makes in a first hour, each with the message it now gives.
// Mistakes that can no longer be made are tested where they are mended: `delete form` runs
// OnDestroy (controls' FormsTest), hooks take any callable (engine's CallableHookTest and the
// inspector's filters), the built-in editors need no linker option (the example host built with
// the default linker and with lld), README's program compiles and runs (readme_programs_test).
#include "engine/PropUni.h"
#include "inspector/PEdit.h"
#include "platform/controls/Application.h"
#include "platform/typinfo/Publish.h"
#include "platform/typinfo/TypedAccess.h"
#include "support/ControlsTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace oi;

namespace {

class TMistakeLamp : public TComponent {
    OI_DECLARE_CLASS(TMistakeLamp, TComponent)
public:
    using TComponent::TComponent;
    int32_t Watts = 60;
};

OI_PUBLISH(TMistakeLamp, cls) { cls.Property("Watts", &TMistakeLamp::Watts, 60); }

class TMistakeForm : public TForm {
    OI_DECLARE_CLASS(TMistakeForm, TForm)
public:
    using TForm::TForm;
    TPropertiesComponent* Inspector1 = nullptr;
};

OI_PUBLISH(TMistakeForm, cls) { cls.Field("Inspector1", &TMistakeForm::Inspector1); }

OI_FORM_FILE(TMistakeForm, R"(object MistakeForm: TMistakeForm
  Caption = 'Mistakes'
  object Inspector1: TPropertiesComponent
    AutoShow = False
  end
end
)")

} // namespace

TEST(HostMistakes, EachGivesAMessageNamingItsCure)
{
    TMistakeLamp lamp(nullptr);
    struct TCase {
        const char* mistake;
        std::function<void()> make;
        const char* message;
    };
    const std::vector<TCase> cases = {
        {"Application used in main before a TApplication object is made",
         [] {
             TApplication* made = Application;
             Application = nullptr;
             struct TRestore {
                 TApplication* Made;
                 ~TRestore() { Application = Made; }
             } restore{made};
             Application->Initialize();
         },
         "There is no application object: make one first in main, as TApplication application(nullptr);"},
        {"a form with a form file made by plain new, then shown",
         [] {
             std::unique_ptr<TMistakeForm> form(new TMistakeForm(Application));
             form->Show();
         },
         "Form TMistakeForm has not read its form file: make it with Application->CreateForm or "
         "NewForm<TMistakeForm>(owner), not new"},
        {"SetValue of a property name the class does not publish",
         [&] {
             std::string shown;
             TComponentProperties(&lamp).SetValue(&lamp, "Wats", "75", nullptr, shown);
         },
         "TMistakeLamp has no property Wats"},
        {"SetProp of a property name the class does not publish", [&] { SetProp(&lamp, "Wats", 75); },
         "TMistakeLamp has no property Wats"},
    };
    for (const TCase& c : cases) {
        try {
            c.make();
            ADD_FAILURE() << c.mistake << ": no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message) << c.mistake;
        }
    }
    EXPECT_EQ(lamp.Watts, 60);
    EXPECT_NE(static_cast<TApplication*>(Application), nullptr) << "the application object is back";
}
