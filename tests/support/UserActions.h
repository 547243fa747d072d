#pragma once
// Tests only: a person's actions on the controls, through the mouse and keys of QTest: a press,
// move and release in a grid cell, typing and Enter in the focused widget, choosing an entry
// of a combo box's list or of a popup menu.
#include "platform/controls/lists/ComboBox.h"
#include "platform/controls/grid/Grids.h"
#include "platform/controls/menus/Menus.h"

#include <QPoint>
#include <QtCore/qnamespace.h>

class QWidget;

#include <string>
#include <vector>

namespace oi::test {

// The grid row showing `label` in column 0; -1 when none.
int32_t RowOf(const TStringGrid* grid, const std::string& label);
// The text shown in column 1 of the row labelled `label`.
std::string Shown(const TStringGrid* grid, const std::string& label);
// A point in the cell (`col`, `row`), in the grid widget's coordinates; scrolls the row into view.
QPoint CellPoint(TStringGrid* grid, int32_t row, int32_t col = 1);
// Press in the value cell of the row labelled `label`, a movement report, release.
void PlaceOn(TStringGrid* grid, const std::string& label);
// Types `text` into the focused widget.
void TypeText(const std::string& text);
// Types `text` (UTF-16) into the focused widget, a character past U+FFFF as one key.
void TypeText(std::u16string_view text);
// Presses Enter in the focused widget.
void PressEnter();
// Types `key` into the focused widget; fails the test when nothing has the focus.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Opens the list of `combo` and clicks its entry `text`.
void Choose(TCustomComboBox* combo, const std::string& text);
// Clicks `item` where `menu` (a menu bar or an open menu) shows it.
void ClickMenuItem(QWidget* menu, TMenuItem* item);
// Opens `popup` with a right click on `control` at `at` and clicks `item`.
void ChooseFromPopup(TControl* control, QPoint at, TPopupMenu* popup, TMenuItem* item);
// The texts of `items`, in order.
std::vector<std::string> Entries(TStrings* items);

} // namespace oi::test
