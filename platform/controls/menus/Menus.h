#pragma once
// Menus: items owned by the form and nested in their menu in form files; a main menu is a
// form's menu bar, a popup menu opens over a control on a right click or the context-menu key.
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"

#include <memory>
#include <string>
#include <vector>

namespace oi {

class TMenu;
struct TMenuItemPrivate;
struct TMenuPrivate;

// Shortcut: a virtual key code, plus scShift, scCtrl, scAlt.
enum TShortCut : uint16_t { scNone = 0, scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000 };
OI_DECLARE_INTEGER(TShortCut, otUWord, 0, 65535)

class TMenuItem : public TComponent {
    OI_DECLARE_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* owner);
    // Leaves its parent item and frees its sub-items.
    ~TMenuItem() override;

    // "-" makes the item a separator.
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& hint);

    int Count() const { return static_cast<int>(FItems.size()); }
    // Sub-item by index; raises EListError outside 0..Count-1.
    TMenuItem* Items(int index) const;
    void Add(TMenuItem* item) { Insert(Count(), item); }
    // Puts `item` (taken from any other parent) at `index` among the sub-items.
    void Insert(int index, TMenuItem* item);
    // Frees the sub-item at `index`.
    void Delete(int index);
    // Takes `item` out of the sub-items without freeing it.
    void Remove(TMenuItem* item);
    TMenuItem* Parent() const { return FParent; }
    // Position among the parent's sub-items; -1 without parent.
    int MenuIndex() const;
    void SetMenuIndex(int index);
    bool IsSeparator() const { return FCaption == "-"; }

    TNotifyEvent OnClick;
    // Runs OnClick (what choosing the item does).
    virtual void Click();

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;
    void GetChildren(TGetChildProc proc, TComponent* root) const override;

    // The Qt side of the item, for the controls layer and its tests.
    TMenuItemPrivate* Private() const { return FPrivate.get(); }

private:
    friend class TMenu;
    // The menu's structure changed: its Qt menu is made anew.
    void Update();
    // Only the item's own look changed: its action shows it in place (the menu is made anew
    // while the item has no action).
    void Restyle();

    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr;
    std::vector<TMenuItem*> FItems;
    std::string FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    TShortCut FShortCut = scNone;
    std::string FHint;
    std::unique_ptr<TMenuItemPrivate> FPrivate;
};

class TMenu : public TComponent {
    OI_DECLARE_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;
    // The root item whose sub-items are the menu's items.
    TMenuItem* Items() const { return FItems; }
    void GetChildren(TGetChildProc proc, TComponent* root) const override;
    // The Qt side of the menu.
    TMenuPrivate* Private() const { return FPrivate.get(); }
    // The items changed: the widgets follow.
    virtual void Changed();

private:
    TMenuItem* FItems;
    std::unique_ptr<TMenuPrivate> FPrivate;
};

class TMainMenu : public TMenu {
    OI_DECLARE_CLASS(TMainMenu, TMenu)
public:
    using TMenu::TMenu;
    void Changed() override;
};

class TPopupMenu : public TMenu {
    OI_DECLARE_CLASS(TPopupMenu, TMenu)
public:
    using TMenu::TMenu;
    // Opens the menu with its top-left corner at screen point (x, y).
    void Popup(int32_t x, int32_t y);
    // The control the menu was last opened over.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* component) { FPopupComponent = component; }
    // Before the menu opens.
    TNotifyEvent OnPopup;

private:
    TComponent* FPopupComponent = nullptr;
};

} // namespace oi
