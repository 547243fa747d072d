/*
 * Turns trees of TMenuItem into Qt menus and keeps the two in step. Each TMenu owns a root item
 * that is never shown itself; a change of structure climbs from the item to that root through
 * Update, and the menu there builds a whole new QMenu in Changed. A change of one item's look goes
 * through Restyle to the QAction stored in its private part, and falls back to Update when there
 * is none. A main menu also puts its top-level actions on the form's bar, while a popup menu opens
 * its QMenu at a point.
 */
#include "platform/controls/menus/Menus.h"

#include "platform/controls/qt/QtControls.h"
#include "platform/controls/menus/qt/QtMenus.h"
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/Publish.h"

#include <QKeySequence>

namespace oi {

namespace {

QKeySequence ToKeySequence(TShortCut shortCut)
{
    if (shortCut == scNone)
        return {};
    // The low byte is the key and the high bits are the modifiers: 0x4053 is scCtrl plus 0x53, the
    // letter S, and becomes Qt::CTRL with Qt::Key_S.
    int key = shortCut & 0xFF;
    int qtKey = 0;
    // Qt's codes for letters and digits equal their character codes and its function keys are
    // consecutive, so both convert directly. The other keys are found by running ToVirtualKey over
    // the candidates, which keeps this in agreement with key events.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        qtKey = key;
    else if (key >= VK_F1 && key < VK_F1 + 24)
        qtKey = Qt::Key_F1 + (key - VK_F1);
    else
        for (int candidate : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Space,
                              Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End})
            if (ToVirtualKey(candidate) == key)
                qtKey = candidate;
    if (shortCut & scShift)
        qtKey |= Qt::SHIFT;
    if (shortCut & scCtrl)
        qtKey |= Qt::CTRL;
    if (shortCut & scAlt)
        qtKey |= Qt::ALT;
    return QKeySequence(qtKey);
}

// Shows the item's own properties on its action: a separator only shows or hides and is
// enabled, an item with sub-items also has its caption.
void ShowOnAction(QAction* action, const TMenuItem* item)
{
    if (!item->IsSeparator()) {
        action->setText(ToQString(item->Caption()));
        if (item->Count() == 0) {
            // Must come before setChecked, as Qt checks only checkable actions. An unchecked item
            // is not checkable and so shows no empty box.
            action->setCheckable(item->Checked());
            action->setChecked(item->Checked());
            action->setShortcut(ToKeySequence(item->ShortCut()));
            action->setStatusTip(ToQString(item->Hint()));
        }
    }
    action->setEnabled(item->Enabled());
    action->setVisible(item->Visible());
}

// Fills `menu` with the actions of `item`'s sub-items, sub-menus for items that have their own.
void FillMenu(QWidget* menu, TMenuItem* item)
{
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* sub = item->Items(i);
        QAction* action = nullptr;
        if (sub->IsSeparator()) {
            action = new QAction(menu);
            action->setSeparator(true);
        } else if (sub->Count() > 0) {
            // Made a child of the menu above it, so deleting the top QMenu frees the whole tree.
            auto subMenu = new QMenu(ToQString(sub->Caption()), menu);
            FillMenu(subMenu, sub);
            action = subMenu->menuAction();
        } else {
            action = new QAction(menu);
            QObject::connect(action, &QAction::triggered, action, [sub] { Guarded(sub, [sub] { sub->Click(); }); });
        }
        ShowOnAction(action, sub);
        // Restyle finds the action here; after a rebuild this points into the new menu, while the
        // old one waits to be deleted.
        sub->Private()->Action = action;
        menu->addAction(action);
    }
}

} // namespace

// The QMenu is made without a parent, so nothing in Qt frees it. The bar is left alone because it
// belongs to the form.
TMenuPrivate::~TMenuPrivate()
{
    delete Popup.data();
}

OI_PUBLISH(TMenuItem, cls)
{
    cls.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
       .Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false)
       .Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
       .Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
       .Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, scNone)
       .Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
       .Event("OnClick", &TMenuItem::OnClick);
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), FPrivate(std::make_unique<TMenuItemPrivate>()) {}

TMenuItem::~TMenuItem()
{
    // Comes first so that Update stops at csDestroying and the sub-items leaving below cause no
    // rebuild.
    Destroying();
    // Each sub-item's destructor calls Remove on this item, which shortens FItems and so ends the
    // loop.
    while (!FItems.empty())
        delete FItems.back();
    if (FParent)
        FParent->Remove(this);
}

void TMenuItem::SetCaption(const std::string& caption)
{
    // Read before the caption is replaced: "-" to "Open" rebuilds the menu, "Open" to "Save" only
    // changes the action's text.
    const bool wasSeparator = IsSeparator();
    FCaption = caption;
    // Becoming or ceasing to be a separator changes what the menu holds.
    wasSeparator == IsSeparator() ? Restyle() : Update();
}
// These setters store the value first, because ShowOnAction reads it back from the item.
void TMenuItem::SetChecked(bool value) { FChecked = value; Restyle(); }
void TMenuItem::SetEnabled(bool value) { FEnabled = value; Restyle(); }
void TMenuItem::SetVisible(bool value) { FVisible = value; Restyle(); }
void TMenuItem::SetShortCut(TShortCut value) { FShortCut = value; Restyle(); }
void TMenuItem::SetHint(const std::string& hint) { FHint = hint; Restyle(); }

TMenuItem* TMenuItem::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(FormatMessage("Menu index out of range (%s)", {std::to_string(index)}));
    return FItems[static_cast<size_t>(index)];
}

void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (!item || item == this)
        throw EComponentError("A menu item cannot be inserted into itself");
    // A cycle would make FillMenu recurse without end. With A holding B and B holding C, inserting
    // A into C is refused when the walk up from C reaches A.
    for (TMenuItem* p = FParent; p; p = p->FParent)
        if (p == item)
            throw EComponentError("A menu item cannot be inserted into its own sub-items");
    if (index < 0 || index > Count())
        throw EListError(FormatMessage("Menu index out of range (%s)", {std::to_string(index)}));
    // The checks above come before the item leaves its old parent, so a refused insert changes
    // nothing.
    if (item->FParent)
        item->FParent->Remove(item);
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
    Update();
}

// The item's destructor takes it out of FItems; Items raises the error for a bad index.
void TMenuItem::Delete(int index) { delete Items(index); }

void TMenuItem::Remove(TMenuItem* item)
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end())
        return;
    FItems.erase(it);
    item->FParent = nullptr;
    // The action belongs to the menu about to be replaced, so later changes to the detached item
    // must not reach it.
    item->FPrivate->Action = nullptr;
    Update();
}

int TMenuItem::MenuIndex() const
{
    if (!FParent)
        return -1;
    return static_cast<int>(std::find(FParent->FItems.begin(), FParent->FItems.end(), this) - FParent->FItems.begin());
}

void TMenuItem::SetMenuIndex(int index)
{
    if (TMenuItem* parent = FParent) {
        // Remove clears FParent, hence the local copy, and the clamp uses the count without this
        // item: moving A in A, B, C to 5 gives 2 and the order B, C, A.
        parent->Remove(this);
        parent->Insert(std::clamp(index, 0, parent->Count()), this);
    }
}

void TMenuItem::Click() { OnClick(this); }

TComponent* TMenuItem::GetParentComponent() const
{
    // Only a root item has FMenu set, so a top-level item reports the menu and the root stays
    // hidden. SetParentComponent does the reverse by adding to the menu's root.
    if (FParent && FParent->FMenu)
        return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* parent)
{
    if (auto menu = dynamic_cast<TMenu*>(parent))
        menu->Items()->Add(this);
    else if (auto item = dynamic_cast<TMenuItem*>(parent))
        item->Add(this);
}

void TMenuItem::GetChildren(TGetChildProc proc, TComponent* root) const
{
    for (TMenuItem* item : FItems)
        if (item->Owner() == root)
            proc(item);
}

void TMenuItem::Update()
{
    if (ComponentState().Contains(csDestroying))
        return;
    TMenuItem* root = this;
    while (root->FParent)
        root = root->FParent;
    // A tree that hangs in no menu has a root without FMenu, so changing it builds nothing.
    if (root->FMenu && !root->FMenu->ComponentState().Contains(csDestroying))
        root->FMenu->Changed();
}

void TMenuItem::Restyle()
{
    if (QAction* action = FPrivate->Action; action && !ComponentState().Contains(csDestroying))
        ShowOnAction(action, this);
    else
        Update();
}

OI_PUBLISH(TMenu, cls)
{
    cls.ReadOnly("Items", &TMenu::Items);
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(nullptr)), FPrivate(std::make_unique<TMenuPrivate>())
{
    // Marks the root, which is where Update ends its climb. The root has no owner, so the
    // destructor deletes it.
    FItems->FMenu = this;
}

TMenu::~TMenu()
{
    // Set before the items go, so that Update does not call Changed on a menu being destroyed.
    Destroying();
    delete FItems;
}

void TMenu::GetChildren(TGetChildProc proc, TComponent* root) const
{
    FItems->GetChildren(proc, root);
}

// Rebuilding replaces the Qt menu; the old one may be the sender of the click being handled,
// so it goes once Qt is back in its event loop.
void TMenu::Changed()
{
    QPointer<QMenu> old = FPrivate->Popup;
    FPrivate->Popup = new QMenu();
    // The whole tree is filled again on each change of structure: adding ten plain items one at a
    // time makes 1 + 2 + ... + 10 = 55 actions.
    FillMenu(FPrivate->Popup, FItems);
    if (old) {
        old->hide();
        old->deleteLater();
    }
}

OI_PUBLISH(TMainMenu, cls)
{
    (void)cls;
}

void TMainMenu::Changed()
{
    // The base call comes first because it makes the actions; the bar only shows them, and they
    // still belong to the new QMenu.
    TMenu::Changed();
    if (QMenuBar* bar = Private()->Bar) {
        bar->clear();
        for (QAction* action : Private()->Popup->actions())
            bar->addAction(action);
    }
}

OI_PUBLISH(TPopupMenu, cls)
{
    cls.Event("OnPopup", &TPopupMenu::OnPopup);
}

void TPopupMenu::Popup(int32_t x, int32_t y)
{
    // The handler runs before the menu is looked at, so items it adds or changes are already in
    // the menu that opens.
    OnPopup(this);
    // Null when no item has changed since the menu was constructed, as the constructor builds no
    // QMenu.
    if (!Private()->Popup)
        TMenu::Changed();
    // Returns at once without waiting for a choice, which arrives later through the action's
    // triggered signal.
    Private()->Popup->popup(QPoint(x, y));
}

} // namespace oi
