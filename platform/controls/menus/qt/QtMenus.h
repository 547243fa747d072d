#pragma once
// Private to the controls layer: the Qt menus behind a menu.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace oi {

struct TMenuItemPrivate {
    // Made anew each time the menu is rebuilt; null while the item shows nowhere.
    QPointer<QAction> Action;
};

struct TMenuPrivate {
    ~TMenuPrivate();
    // The popup menu (popup menus) or the bar a main menu fills (the form's).
    QPointer<QMenu> Popup;
    QPointer<QMenuBar> Bar;
};

} // namespace oi
