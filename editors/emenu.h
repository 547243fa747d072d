#pragma once
// The "Menu editor" dialog: a menu's items as a tree, adding top-level items and sub-items
// with unique names to the live menu, each inspected in the dialog's own inspector.
#include "inspector/PEdit.h"
#include "platform/classes/WeakLink.h"
#include "platform/controls/standard/Buttons.h"
#include "platform/controls/Forms.h"
#include "platform/controls/menus/Menus.h"
#include "platform/controls/standard/StdCtrls.h"
#include "platform/controls/tree/TreeView.h"

namespace oi {

class TFrmMenu : public TForm {
    OI_DECLARE_CLASS(TFrmMenu, TForm)
public:
    using TForm::TForm;

    TTreeView* MenuEdit = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TEdit* Edit1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    TLabel* Label1 = nullptr;
    TPropertiesComponent* PComp = nullptr;

    // The menu the dialog adds to; null once it is freed.
    TMenu* Menu() const { return FMenu.Get(); }
    void SetMenu(TMenu* menu) { FMenu.Reset(menu); }

    // "Add menu": a new last top-level item captioned as typed.
    void BitBtn1Click(TObject* Sender);
    // "Add sub item": a new last sub-item of the selected node's item.
    void BitBtn2Click(TObject* Sender);
    // Enables "Add sub item" when a node is selected and inspects its item.
    void MenuEditClick(TObject* Sender);
    // The inner inspector always shows the item it was given: its component list is disabled.
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    // "Add menu" is enabled while Edit1 holds more than blanks.
    void Edit1Change(TObject* Sender);

private:
    // Makes, names and inserts a new item under `parent`, adds its node under `parentNode`
    // (none: a root node), expands the tree and inspects the item.
    void AddItem(TMenuItem* parent, TTreeNode* parentNode);
    void InspectItem(TMenuItem* item);

    // Held by a weak link: a form's Tag cannot hold a reference, and the menu may go first.
    TWeakLink<TMenu> FMenu;
};

// The dialog last made by Application->CreateForm.
extern TFrmMenu* FrmMenu;

// Class editor for "TMenuItem" properties: runs the menu editor on the menu `Instance`.
// Raises EInvalidOperation, changing nothing, when `Instance` is no menu.
void EditMenuProperty(TPersistent* Instance, PPropInfo PropInfo, std::string& TypeName);
// Adds the sub-items of `item`, with all their descendants, under `parent`, depth first.
void AddMenuItemNodes(TTreeNode* parent, TMenuItem* item);

} // namespace oi
