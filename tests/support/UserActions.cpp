/*
 * Plays a user's mouse and keyboard on the platform controls by sending QTest events to the Qt
 * widgets behind them. Grid helpers find a row by its label and turn it into a point to click;
 * typing goes to whatever widget has the focus, so a test places the focus first. The combo box
 * and menu helpers open a list or menu, wait until it is exposed and click the entry's rectangle.
 */
#include "support/UserActions.h"

#include "platform/controls/qt/QtControls.h"
#include "platform/controls/menus/qt/QtMenus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace oi::test {

int32_t RowOf(const TStringGrid* grid, const std::string& label)
{
    for (int32_t row = 0; row < grid->RowCount(); ++row)
        if (grid->Cells(0, row) == label)
            return row;
    return -1;
}

std::string Shown(const TStringGrid* grid, const std::string& label)
{
    const int32_t row = RowOf(grid, label);
    // A missing label gives a readable marker, so a failed comparison names the row that was not
    // found.
    return row < 0 ? "<no row " + label + ">" : grid->Cells(1, row);
}

QPoint CellPoint(TStringGrid* grid, int32_t row, int32_t col)
{
    // An empty rectangle means the cell is scrolled out of view. The rectangle is read again
    // below, since scrolling moves the cell.
    if (grid->CellRect(col, row).Width() == 0)
        grid->SetTopRow(row);
    const TRect cell = grid->CellRect(col, row);
    // Near the left edge and halfway down: Left 100, Top 20, Bottom 40 gives (106, 30).
    return QPoint(cell.Left + 6, (cell.Top + cell.Bottom) / 2);
}

void PlaceOn(TStringGrid* grid, const std::string& label)
{
    const int32_t row = RowOf(grid, label);
    ASSERT_GE(row, 0) << label;
    QWidget* widget = grid->Private()->Widget;
    const QPoint at = CellPoint(grid, row);
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseMove(widget, at + QPoint(4, 0));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at + QPoint(4, 0));
}

void TypeText(const std::string& text)
{
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text.c_str()));
}

void TypeText(std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        // A surrogate pair goes out as one key event: U+1F600, stored as D83D DE00, is sent with
        // both units and the index skips the second. A lone surrogate is sent by itself.
        const bool pair = QChar::isHighSurrogate(text[i]) && i + 1 < text.size();
        const QString typed(reinterpret_cast<const QChar*>(text.data() + i), pair ? 2 : 1);
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, typed, Qt::NoModifier);
        i += pair ? 1 : 0;
    }
}

void PressEnter()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

void Choose(TCustomComboBox* combo, const std::string& text)
{
    const int index = combo->Items()->IndexOf(text);
    ASSERT_GE(index, 0) << text;
    ASSERT_NE(combo->Style(), csSimple) << "a simple combo box has no drop-down to choose from";
    auto widget = static_cast<QComboBox*>(combo->Private()->Widget);
    widget->showPopup();
    QAbstractItemView* view = widget->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex item = view->model()->index(index, 0);
    // Scroll first: visualRect depends on the current scroll position, and an entry outside the
    // viewport could not be clicked.
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
}

void ClickMenuItem(QWidget* menu, TMenuItem* item)
{
    QAction* action = item->Private()->Action;
    ASSERT_NE(action, nullptr);
    // A widget that is no menu bar is taken to be a QMenu without a check, so callers must pass
    // one of the two.
    QRect geometry = qobject_cast<QMenuBar*>(menu) ? static_cast<QMenuBar*>(menu)->actionGeometry(action)
                                                   : static_cast<QMenu*>(menu)->actionGeometry(action);
    ASSERT_TRUE(geometry.isValid()) << item->Caption() << " is not shown";
    QTest::mouseClick(menu, Qt::LeftButton, {}, geometry.center());
}

void ChooseFromPopup(TControl* control, QPoint at, TPopupMenu* popup, TMenuItem* item)
{
    QTest::mouseClick(control->Private()->Widget, Qt::RightButton, {}, at);
    // Read after the right click, as that click is what opens the menu.
    QMenu* menu = popup->Private()->Popup;
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item->Private()->Action).center());
}

std::vector<std::string> Entries(TStrings* items)
{
    std::vector<std::string> texts;
    for (int i = 0; i < items->Count(); ++i)
        texts.push_back(items->Strings(i));
    return texts;
}

} // namespace oi::test
