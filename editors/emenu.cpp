/*
 * Runs the menu editor dialog: EditMenuProperty creates the form, fills a tree from the menu's
 * items and shows it modally. Each tree node carries its TMenuItem as Data, which is how a click
 * or an add finds the item behind the selection. Changes go straight into the live menu, so
 * closing the dialog takes nothing back.
 */
#include "editors/emenu.h"

#include "editors/Util.h"
#include "platform/controls/Application.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"

#include "emenu.dfm.h"

namespace oi {

TFrmMenu* FrmMenu = nullptr;

OI_PUBLISH(TFrmMenu, cls)
{
    cls.Field("MenuEdit", &TFrmMenu::MenuEdit)
       .Field("BitBtn1", &TFrmMenu::BitBtn1)
       .Field("Edit1", &TFrmMenu::Edit1)
       .Field("BitBtn2", &TFrmMenu::BitBtn2)
       .Field("Label1", &TFrmMenu::Label1)
       .Field("PComp", &TFrmMenu::PComp)
       .Method("BitBtn1Click", &TFrmMenu::BitBtn1Click)
       .Method("BitBtn2Click", &TFrmMenu::BitBtn2Click)
       .Method("MenuEditClick", &TFrmMenu::MenuEditClick)
       .Method("FormCreate", &TFrmMenu::FormCreate)
       .Method("FormClose", &TFrmMenu::FormClose)
       .Method("Edit1Change", &TFrmMenu::Edit1Change);
}

OI_FORM_FILE(TFrmMenu, emenuFormText)

void TFrmMenu::FormCreate(TObject*)
{
    PComp->Inspector->ListComp->SetEnabled(false);
}

void TFrmMenu::FormClose(TObject*, TCloseAction&)
{
    PComp->Inspector->Hide();
}

void TFrmMenu::Edit1Change(TObject*)
{
    BitBtn1->SetEnabled(!Trim(Edit1->Text()).empty());
}

void TFrmMenu::MenuEditClick(TObject*)
{
    // With nothing selected the child button is disabled and the inspector keeps the item it had.
    TTreeNode* selected = MenuEdit->Selected();
    BitBtn2->SetEnabled(selected != nullptr);
    if (selected)
        InspectItem(static_cast<TMenuItem*>(selected->Data()));
}

void TFrmMenu::BitBtn1Click(TObject*)
{
    if (TMenu* menu = Menu())
        AddItem(menu->Items(), nullptr);
}

void TFrmMenu::BitBtn2Click(TObject*)
{
    if (TTreeNode* selected = MenuEdit->Selected())
        AddItem(static_cast<TMenuItem*>(selected->Data()), selected);
}

// Adds one item to both the menu and the tree; a null parentNode puts the new node at the top
// level.
void TFrmMenu::AddItem(TMenuItem* parent, TTreeNode* parentNode)
{
    TMenu* menu = Menu();
    if (!menu || !parent)
        return;
    // Captions are 8-bit: a typed character they cannot hold adds nothing and says why.
    const std::string caption = Latin1Of(Edit1->WideText());
    // A menu without an owner keeps its new items itself, named among its own components.
    TComponent* owner = menu->Owner() ? menu->Owner() : menu;
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    // With Menu1 and Menu3 taken, the new item becomes Menu2, the lowest free number.
    item->SetName(UniqueComponentName(owner, "Menu"));
    parent->Add(item);
    if (parentNode)
        MenuEdit->Items()->AddChildObject(parentNode, caption, item);
    else
        MenuEdit->Items()->AddObject(nullptr, caption, item);
    MenuEdit->FullExpand();
    InspectItem(item);
}

void TFrmMenu::InspectItem(TMenuItem* item)
{
    PComp->Inspect(item);
    if (!PComp->Inspector->Visible())
        PComp->ShowInspector();
}

// Recurses depth first, giving each submenu item a node under Parent. It reaches the tree through
// the global FrmMenu, so it may run only while the dialog exists.
void AddMenuItemNodes(TTreeNode* Parent, TMenuItem* Item)
{
    TTreeNodes* nodes = FrmMenu->MenuEdit->Items();
    for (int i = 0; i < Item->Count(); ++i) {
        TMenuItem* sub = Item->Items(i);
        AddMenuItemNodes(nodes->AddChildObject(Parent, sub->Caption(), sub), sub);
    }
}

void EditMenuProperty(TPersistent* Instance, PPropInfo, std::string&)
{
    auto* menu = dynamic_cast<TMenu*>(Instance);
    if (!menu)
        throw EInvalidOperation(FormatMessage("The menu editor edits the items of a menu; %s is no menu",
                                              {Instance ? Instance->ClassName() : std::string("nil")}));
    Application->CreateForm(FrmMenu);
    // The unique_ptr owns the form, so it is freed even when filling the tree or the modal loop
    // throws. Being declared later, forget is destroyed first and clears FrmMenu before the form
    // goes.
    std::unique_ptr<TFrmMenu> dialog(FrmMenu);
    // FrmMenu must not outlive the dialog it names.
    struct TForget {
        ~TForget() { FrmMenu = nullptr; }
    } forget;
    TTreeNodes* nodes = dialog->MenuEdit->Items();
    nodes->Clear();
    // The root item itself gets no node; its direct children become the top-level nodes.
    if (TMenuItem* root = menu->Items())
        for (int i = 0; i < root->Count(); ++i) {
            TMenuItem* item = root->Items(i);
            AddMenuItemNodes(nodes->AddObject(nullptr, item->Caption(), item), item);
        }
    // AddItem does nothing without a menu, so this must be set before the dialog is shown.
    dialog->SetMenu(menu);
    dialog->MenuEdit->FullExpand();
    dialog->ShowModal();
}

} // namespace oi
