// The string grid for assistive technology: a table whose cells carry the grid's texts, with
// the current cell as the focused child, so that a screen reader reads a row of the
// inspector's grid as "Left, 208".
#include "platform/controls/grid/Grids.h"
#include "platform/controls/grid/qt/QtGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <map>
#include <utility>

namespace oi {

namespace {

// Finds the control through the event bridge among the widget's children. The answer is null
// without a widget or bridge, for a control of another class and for a grid already being
// destroyed, so callers ask anew each time and check the result.
TStringGrid* GridOfWidget(QWidget* widget)
{
    if (!widget)
        return nullptr;
    for (QObject* child : widget->children())
        if (auto* bridge = dynamic_cast<TEventBridge*>(child); bridge && bridge->Control())
            return bridge->Control()->ComponentState().Contains(csDestroying)
                       ? nullptr
                       : dynamic_cast<TStringGrid*>(bridge->Control());
    return nullptr;
}

// All four bounds are inclusive: a selection with Left 1 and Right 3 contains column 3.
bool InSelection(const TStringGrid* grid, int row, int col)
{
    const TGridRect selection = grid->Selection();
    return row >= selection.Top && row <= selection.Bottom && col >= selection.Left && col <= selection.Right;
}

class QtGridAccessible;

// One cell; made on demand and kept by the table until it goes.
class QtGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Row comes first here, as in Qt's table interface, while the grid's own Cells and CellRect
    // take the column first.
    QtGridCellAccessible(QtGridAccessible* table, int row, int col) : FTable(table), FRow(row), FCol(col) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    // The cast matters: the class has two bases, and the table cell part lies at another address
    // than the object, which a void pointer could not correct later.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override;
    // No cell is reported as a header; fixed rows and columns are ordinary cells that are read by
    // their own text.
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return FCol; }
    int rowIndex() const override { return FRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    TStringGrid* Grid() const;
    // Not owned. The table's destructor deletes its cells, so a cell counts on the table being
    // there whenever it is asked something.
    QtGridAccessible* FTable;
    int FRow, FCol;
};

// The table as a whole. Its children are numbered row by row over all cells, fixed ones included,
// and the cells it hands out are made in cellAt, so that one position keeps one interface. The
// grid is looked up for each question, because its size may change and the widget may be asked
// while the grid is going away.
class QtGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit QtGridAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Table) {}
    ~QtGridAccessible() override
    {
        // The cells are registered with Qt, so they are deleted through their ids, which also
        // takes them out of Qt's registry.
        for (const auto& [cell, id] : FCells)
            QAccessible::deleteAccessibleInterface(id);
    }

    TStringGrid* Grid() const { return GridOfWidget(widget()); }
    QWidget* Widget() const { return widget(); }

    bool isValid() const override { return QAccessibleWidget::isValid() && Grid(); }
    int childCount() const override
    {
        const TStringGrid* grid = Grid();
        return grid ? grid->RowCount() * grid->ColCount() : 0;
    }
    QAccessibleInterface* child(int index) const override
    {
        const TStringGrid* grid = Grid();
        // A grid without columns has a childCount of 0, so every index is refused here before the
        // division by ColCount. In a grid of three columns, index 7 is row 2, column 1.
        if (!grid || index < 0 || index >= childCount())
            return nullptr;
        return cellAt(index / grid->ColCount(), index % grid->ColCount());
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const TStringGrid* grid = Grid();
        // The const_cast is needed because tableCellInterface is not a const method; nothing is
        // changed through it.
        const auto* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        if (!grid || !cell || child->parent() != this)
            return -1;
        // The inverse of child: row 2, column 1 in a grid of three columns gives 7.
        // NotifyCurrentCell counts the same way, and the three must stay in step.
        return cell->rowIndex() * grid->ColCount() + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const TStringGrid* grid = Grid();
        if (!grid)
            return nullptr;
        // MouseToCell counts from the corner of the contents, inside the frame, so the screen
        // point is brought to that origin first.
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y)) - widget()->contentsRect().topLeft();
        int32_t col = -1, row = -1;
        grid->MouseToCell(at.x(), at.y(), col, row);
        return col >= 0 && row >= 0 ? cellAt(row, col) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const TStringGrid* grid = Grid();
        // A current cell exists without the focus too, but it is the focused child only while the
        // widget has the focus.
        if (!grid || !widget()->hasFocus())
            return nullptr;
        return cellAt(grid->Row(), grid->Col());
    }
    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        // A grid without an accessible name of its own is announced by its component name.
        if (text.isEmpty() && t == QAccessible::Name)
            if (const TStringGrid* grid = Grid())
                text = ToQString(grid->Name());
        return text;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const TStringGrid* grid = Grid();
        if (!grid || row < 0 || column < 0 || row >= grid->RowCount() || column >= grid->ColCount())
            return nullptr;
        // A cell is made at the first request and found by its id afterwards. Cells stay in the
        // map when the grid shrinks; their isValid then turns false, and the range check above no
        // longer hands them out.
        auto found = FCells.find({row, column});
        if (found == FCells.end()) {
            auto* cell = new QtGridCellAccessible(const_cast<QtGridAccessible*>(this), row, column);
            found = FCells.emplace(std::pair{row, column}, QAccessible::registerAccessibleInterface(cell)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        if (const TStringGrid* grid = Grid()) {
            const TGridRect s = grid->Selection();
            // Goes over the whole selection, scrolled-off cells included, and so makes an
            // interface for each cell that has none yet.
            for (int row = s.Top; row <= s.Bottom; ++row)
                for (int col = s.Left; col <= s.Right; ++col)
                    if (QAccessibleInterface* cell = cellAt(row, col))
                        cells.append(cell);
        }
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override
    {
        const TStringGrid* grid = Grid();
        return grid ? grid->ColCount() : 0;
    }
    int rowCount() const override
    {
        const TStringGrid* grid = Grid();
        return grid ? grid->RowCount() : 0;
    }
    QList<int> selectedColumns() const override { return {}; }
    // Whole rows, when the grid selects rows.
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        // Without goRowSelect the list is empty, even when a range happens to cover a full row;
        // isRowSelected and selectedRowCount follow from this list.
        if (const TStringGrid* grid = Grid(); grid && grid->Options().Contains(goRowSelect))
            for (int row = grid->Selection().Top; row <= grid->Selection().Bottom; ++row)
                rows.append(row);
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return selectedRows().contains(row); }
    bool selectRow(int row) override
    {
        TStringGrid* grid = Grid();
        // Fixed and missing rows are refused beforehand, because SetRow raises an error for them.
        if (!grid || row < grid->FixedRows() || row >= grid->RowCount())
            return false;
        // SetRow runs the grid's event handlers, and their errors must not pass into Qt's
        // accessibility code.
        Guarded(grid, [&] { grid->SetRow(row); });
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // Keyed by row, then column. Mutable because the const questions of the interface make cells
    // on demand.
    mutable std::map<std::pair<int, int>, QAccessible::Id> FCells;
};

TStringGrid* QtGridCellAccessible::Grid() const { return FTable->Grid(); }

bool QtGridCellAccessible::isValid() const
{
    const TStringGrid* grid = Grid();
    // A cell outlives a shrinking of the grid: one made for row 9 is invalid once RowCount is 9.
    return grid && FRow < grid->RowCount() && FCol < grid->ColCount();
}

QWindow* QtGridCellAccessible::window() const { return FTable->window(); }

QAccessibleInterface* QtGridCellAccessible::parent() const { return FTable; }

QAccessibleInterface* QtGridCellAccessible::table() const { return FTable; }

QString QtGridCellAccessible::text(QAccessible::Text t) const
{
    const TStringGrid* grid = Grid();
    // Name and value are both the cell's text; other kinds, such as a description, stay empty.
    if (!grid || (t != QAccessible::Name && t != QAccessible::Value))
        return {};
    return ToQString(grid->Cells(FCol, FRow));
}

QRect QtGridCellAccessible::rect() const
{
    const TStringGrid* grid = Grid();
    if (!grid)
        return {};
    const TRect r = grid->CellRect(FCol, FRow);
    // CellRect is empty for a cell scrolled out of view, and state reports such a cell as
    // invisible.
    if (r.Width() <= 0 || r.Height() <= 0)
        return {};
    QWidget* widget = FTable->Widget();
    return QRect(widget->mapToGlobal(widget->contentsRect().topLeft() + QPoint(r.Left, r.Top)),
                 QSize(r.Width(), r.Height()));
}

QAccessible::State QtGridCellAccessible::state() const
{
    QAccessible::State state;
    const TStringGrid* grid = Grid();
    if (!grid)
        return state;
    state.selectable = true;
    state.focusable = true;
    state.selected = InSelection(grid, FRow, FCol);
    // At most one cell has this: the current one, while the grid's widget has the focus.
    state.focused = FTable->Widget()->hasFocus() && grid->Row() == FRow && grid->Col() == FCol;
    state.invisible = rect().isEmpty();
    return state;
}

bool QtGridCellAccessible::isSelected() const
{
    const TStringGrid* grid = Grid();
    return grid && InSelection(grid, FRow, FCol);
}

QAccessibleInterface* GridFactory(const QString&, QObject* object)
{
    // Qt offers objects of every kind to the factory; null leaves an object to the other
    // factories.
    if (auto* widget = dynamic_cast<QtGridWidget*>(object))
        return new QtGridAccessible(widget);
    return nullptr;
}

} // namespace

void InstallGridAccessible()
{
    // The static makes repeated calls harmless: the factory is installed by the first one only.
    static const bool installed = [] {
        QAccessible::installFactory(GridFactory);
        return true;
    }();
    (void)installed;
}

void NotifyCurrentCell(TStringGrid* grid)
{
    // Spares the work when no assistive technology is listening.
    if (!QAccessible::isActive())
        return;
    QWidget* widget = grid->Private()->Widget;
    if (!widget || !widget->hasFocus())
        return;
    QAccessibleEvent event(widget, QAccessible::Focus);
    // The child is named by its index, counted as in indexOfChild with fixed cells included: row
    // 2, column 1 of three columns is 7.
    event.setChild(grid->Row() * grid->ColCount() + grid->Col());
    QAccessible::updateAccessibility(&event);
}

} // namespace oi
