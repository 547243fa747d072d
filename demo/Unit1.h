#pragma once
// The demo's main form: a few ordinary controls, a main menu and one inspector component.
// Whatever the user clicks is inspected; the filters hide the inspector component and all
// string properties; the form's scroll bars get an editor of the demo's own.
#include "inspector/PEdit.h"
#include "platform/controls/extras/Animate.h"
#include "platform/controls/lists/ComboBox.h"
#include "platform/controls/Forms.h"
#include "platform/controls/menus/Menus.h"
#include "platform/controls/standard/StdCtrls.h"

namespace oi {

class TForm1 : public TForm {
    OI_DECLARE_CLASS(TForm1, TForm)
public:
    using TForm::TForm;

    TPropertiesComponent* PC1 = nullptr;
    TButton* Button1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* Spyme1 = nullptr;
    TLabel* Label1 = nullptr;
    TAnimate* Animate1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TButton* Button2 = nullptr;

    // Inspects whatever raised the event (the form, the label, a button, the combo, the menu item).
    void Button1Click(TObject* Sender);
    // Inspects the main menu, from where the menu editor is reached.
    void Button2Click(TObject* Sender);
    // Registers the scroll-bar editor, installs both filters, names the inspector window "Hi!"
    // and inspects the form with the filters in force.
    void FormCreate(TObject* Sender);
};

// The main form, set by Application->CreateForm before the form is read.
extern TForm1* Form1;

// Component filter: hides every component named exactly as Form1->PC1.
void SkipInspectorComponent(TComponent* Component, bool& Skip);
// Property filter: hides long-string properties and marks every other name with "+".
void MarkPropertyNames(std::string& Name, std::string& Value, TPersistent* Instance, PPropInfo PropInfo, bool& Skip);
// Class editor for TControlScrollBar properties: a confirmation naming the component; changes nothing.
void EditControlScrollBar(TPersistent* Instance, PPropInfo PropInfo, std::string& TypeName);

} // namespace oi
