// The form files of the string editor, the menu editor and the demo's main form: each loads
// into a real window at its stated geometry, bound to its form's handlers, and goes through
// the form writer and reader unchanged.
#include "demo/Unit1.h"
#include "editors/StEdit.h"
#include "editors/emenu.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormWriter.h"
#include "support/ControlsTestSupport.h"

#include <functional>
#include <memory>

using namespace oi;

namespace {

struct TPlace {
    const char* Name;
    int32_t Left, Top, Width, Height;   // Width -1: not checked (an auto-sized label)
};

void ExpectPlaces(TComponent* form, std::initializer_list<TPlace> places)
{
    for (const TPlace& p : places) {
        auto control = dynamic_cast<TControl*>(form->FindComponent(p.Name));
        ASSERT_NE(control, nullptr) << p.Name;
        EXPECT_EQ(control->Left(), p.Left) << p.Name;
        EXPECT_EQ(control->Top(), p.Top) << p.Name;
        if (p.Width >= 0) {
            EXPECT_EQ(control->Width(), p.Width) << p.Name;
            EXPECT_EQ(control->Height(), p.Height) << p.Name;
        }
    }
}

// Writes the form, reads the text into a fresh form of the same class and writes that again.
template <class T>
void ExpectRoundTrip(T* form)
{
    const std::string written = WriteComponent(form);
    auto again = std::make_unique<T>(nullptr);
    LoadForm(again.get(), written);
    EXPECT_EQ(WriteComponent(again.get()), written);
}

} // namespace

TEST(FormLayouts, TheStringEditorLoadsAtItsGeometryAndRoundTrips)
{
    std::unique_ptr<TStringEditor> form(NewForm<TStringEditor>(nullptr));
    EXPECT_EQ(form->Caption(), "String Editor");
    EXPECT_EQ(form->BorderStyle(), bsDialog);
    EXPECT_EQ(form->Position(), poScreenCenter);
    EXPECT_EQ(form->ClientWidth(), 494);
    EXPECT_EQ(form->ClientHeight(), 280);
    ExpectPlaces(form.get(), {{"Panel1", 0, 0, 494, 248}, {"Editor", 6, 6, 482, 236}, {"Panel2", 0, 248, 494, 32},
                              {"BitBtn1", 313, 4, 86, 25}, {"BitBtn2", 402, 4, 86, 25}});
    EXPECT_EQ(form->BitBtn1->ModalResult(), mrOk);
    EXPECT_EQ(form->BitBtn1->NumGlyphs(), 2);
    EXPECT_EQ(form->BitBtn2->Kind(), bkCancel);
    EXPECT_EQ(form->BitBtn2->Caption(), "Cancel");
    EXPECT_EQ(form->BitBtn2->ModalResult(), mrCancel);
    EXPECT_TRUE(form->BitBtn2->Cancel());
    EXPECT_TRUE(form->Editor->WordWrap());
    ExpectRoundTrip(form.get());
}

TEST(FormLayouts, TheMenuEditorLoadsAtItsGeometryBoundToItsHandlersAndRoundTrips)
{
    std::unique_ptr<TFrmMenu> form(NewForm<TFrmMenu>(nullptr));
    EXPECT_EQ(form->Caption(), "Menu editor");
    EXPECT_EQ(form->ClientWidth(), 454);
    EXPECT_EQ(form->ClientHeight(), 335);
    ExpectPlaces(form.get(), {{"Label1", 9, 6, -1, -1}, {"MenuEdit", 214, 17, 237, 316}, {"BitBtn1", 9, 50, 83, 25},
                              {"Edit1", 9, 22, 196, 21}, {"BitBtn2", 9, 80, 83, 25}});
    EXPECT_FALSE(form->BitBtn1->Enabled());
    EXPECT_FALSE(form->BitBtn2->Enabled());
    EXPECT_FALSE(form->MenuEdit->HideSelection());
    EXPECT_EQ(form->MenuEdit->Indent(), 19);
    EXPECT_FALSE(form->PComp->AutoShow());
    // FormCreate ran: the inner inspector's component list is disabled and its window hidden.
    EXPECT_FALSE(form->PComp->Inspector->ListComp->Enabled());
    EXPECT_FALSE(form->PComp->Inspector->Visible());
    // Edit1's OnChange is bound: typing a word enables "Add menu".
    form->Edit1->SetText("  File ");
    EXPECT_TRUE(form->BitBtn1->Enabled());
    ExpectRoundTrip(form.get());
}

TEST(FormLayouts, TheDemoFormLoadsAtItsGeometryAndRoundTrips)
{
    Application->CreateForm(Form1);
    std::unique_ptr<TForm1> form(Form1);
    EXPECT_EQ(form->Caption(), "Properties editor demo");
    EXPECT_EQ(form->Hint(), "Spy me");
    EXPECT_EQ(form->BoundsRect(), Rect(167, 151, 167 + 477, 151 + 384));
    EXPECT_EQ(form->Menu(), form->MainMenu1);
    ExpectPlaces(form.get(), {{"Label1", 224, 16, -1, -1}, {"Button1", 208, 96, 138, 50}, {"Animate1", 94, 187, 48, 45},
                              {"ComboBox1", 210, 54, 185, 21}, {"Button2", 215, 204, 113, 44}});
    EXPECT_EQ(form->Animate1->CommonAVI(), aviFindComputer);
    EXPECT_EQ(form->Animate1->StopFrame(), 8);
    EXPECT_FALSE(form->Animate1->Active());
    ASSERT_EQ(form->ComboBox1->Items()->Count(), 1);
    EXPECT_EQ(form->ComboBox1->Items()->Strings(0), "Spy me");
    EXPECT_EQ(form->ComboBox1->Text(), "ComboBox1");
    ASSERT_EQ(form->MainMenu1->Items()->Count(), 1);
    EXPECT_EQ(form->MainMenu1->Items()->Items(0), form->Spyme1);
    EXPECT_EQ(form->Spyme1->Caption(), "Spy me");
    EXPECT_TRUE(form->PC1->AutoShow());
    // FormCreate ran after the load: the inspector window carries the demo's caption.
    EXPECT_EQ(form->PC1->Inspector->Caption(), "Hi!");
    ExpectRoundTrip(form.get());
    Form1 = nullptr;
}
