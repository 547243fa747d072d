// The string grid on screen: geometry, scrolling, the current cell, mouse and keys, drawing.
#include "platform/controls/grid/Grids.h"

#include "platform/classes/WeakLink.h"
#include "platform/controls/grid/qt/QtGrid.h"

#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace oi {

namespace {

// F2 opens the cell editor.
constexpr uint16_t VK_F2 = VK_F1 + 1;

} // namespace

// -- Geometry -------------------------------------------------------------------------------

int32_t TStringGrid::VertLine() const
{
    // Either option makes room for a line after every column, so fixed and scrolling columns share
    // one spacing. Whether a line is painted there is decided for each cell in PaintCells.
    return FOptions.Contains(goVertLine) || FOptions.Contains(goFixedVertLine) ? FGridLineWidth : 0;
}

int32_t TStringGrid::HorzLine() const
{
    return FOptions.Contains(goHorzLine) || FOptions.Contains(goFixedHorzLine) ? FGridLineWidth : 0;
}

// The contents leave out the frame and the shown scroll bars, since UpdateScrollBars sets both as
// margins.
int32_t TStringGrid::ClientW() const { return QtWidgetOf(this)->contentsRect().width(); }
int32_t TStringGrid::ClientH() const { return QtWidgetOf(this)->contentsRect().height(); }

TPoint TStringGrid::ToClient(int32_t x, int32_t y) const
{
    // Qt reports the mouse from the widget's corner, while the geometry here counts from the
    // corner of the contents.
    QPoint origin = QtWidgetOf(this)->contentsRect().topLeft();
    return {x - origin.x(), y - origin.y()};
}

int32_t TStringGrid::FixedExtent(const TAxis& axis) const
{
    // Summed in 64 bits and then capped, so that very large sizes cannot overflow the result.
    int64_t extent = 0;
    for (int32_t i = 0; i < axis.Fixed; ++i)
        extent += axis.Sizes[static_cast<size_t>(i)] + LineOf(axis);
    return static_cast<int32_t>(std::min<int64_t>(extent, INT32_MAX));
}

namespace {

// The first of the scrolling items from which those up to `last` fit into `room`.
int32_t LastStart(const std::vector<int32_t>& sizes, int32_t line, int32_t first, int32_t last, int32_t room)
{
    // Walks back from last while one more item still fits. With sizes of 20, a line of 1 and a
    // room of 100, last 9 gives 6: four items take 84, a fifth would make 105. The last item
    // itself is taken even when it is larger than the room.
    int32_t start = last;
    int64_t used = sizes[static_cast<size_t>(last)] + line;
    while (start > first && used + sizes[static_cast<size_t>(start - 1)] + line <= room) {
        --start;
        used += sizes[static_cast<size_t>(start)] + line;
    }
    // When all items are fixed, last lies before first; the result is still first, so callers may
    // use it as an upper bound in clamp.
    return std::max(start, first);
}

} // namespace

int32_t TStringGrid::MaxStart(const TAxis& axis) const
{
    // The furthest the axis can scroll: the start at which the last item is just in view. It
    // equals axis.Fixed when everything fits, which UpdateScrollBars reads as no need for a bar.
    return LastStart(axis.Sizes, LineOf(axis), axis.Fixed, axis.Count - 1, RoomOf(axis) - FixedExtent(axis));
}

int32_t TStringGrid::VisibleCount(const TAxis& axis) const
{
    int32_t count = 0;
    int64_t room = RoomOf(axis) - FixedExtent(axis);
    // Counts whole items only, but the line after the last one may be cut off: five rows of 20
    // with lines of 1 need a room of 104, not 105.
    for (size_t i = static_cast<size_t>(StartOf(axis)); i < axis.Sizes.size() && room >= axis.Sizes[i]; ++i, ++count)
        room -= axis.Sizes[i] + LineOf(axis);
    return count;
}

int32_t TStringGrid::VisibleRowCount() const { return VisibleCount(FRows); }
int32_t TStringGrid::VisibleColCount() const { return VisibleCount(FCols); }

int32_t TStringGrid::EdgeOf(const TAxis& axis, int32_t index) const
{
    const int32_t start = StartOf(axis), room = RoomOf(axis);
    // Items scrolled off between the fixed ones and the start have no edge.
    if (index < 0 || index >= axis.Count || (index >= axis.Fixed && index < start))
        return -1;
    int64_t edge = index < axis.Fixed ? 0 : FixedExtent(axis);
    // A scrolling item's edge begins behind the fixed ones: with one fixed item, sizes of 20,
    // lines of 1 and start 5, item 7 is at 21 + 21 + 21 = 63. The walk stops once it leaves the
    // room.
    for (int32_t i = index < axis.Fixed ? 0 : start; i < index && edge < room; ++i)
        edge += axis.Sizes[static_cast<size_t>(i)] + LineOf(axis);
    // An item that begins in view keeps its edge even if its end is cut off; only one beginning at
    // or past the room gets -1.
    return edge < room ? static_cast<int32_t>(edge) : -1;
}

TRect TStringGrid::CellRect(int32_t col, int32_t row) const
{
    int32_t left = EdgeOf(FCols, col), top = EdgeOf(FRows, row);
    // A hidden cell gives an empty rectangle, which PlaceEditor and the focus frame rely on. A
    // shown cell gets its full size without lines, even where the client area cuts it off.
    if (left < 0 || top < 0)
        return {};
    return Rect(left, top, left + FCols.Sizes[static_cast<size_t>(col)], top + FRows.Sizes[static_cast<size_t>(row)]);
}

namespace {

// The item under `at` among the fixed ones, then the scrolling ones from `start`; -1 past all.
int32_t ItemAt(const std::vector<int32_t>& sizes, int32_t line, int32_t fixed, int32_t start, int32_t at)
{
    if (at < 0)
        return -1;
    int64_t edge = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(sizes.size()); ++i) {
        // From the last fixed item the walk jumps to the first shown one: with one fixed item and
        // start 5 the order is 0, 5, 6 and so on.
        if (i == fixed)
            i = start;
        if (i >= static_cast<int32_t>(sizes.size()))
            break;
        // The line after an item counts as part of it, so a point on a line still finds a cell.
        edge += sizes[static_cast<size_t>(i)] + line;
        if (at < edge)
            return i;
    }
    return -1;
}

} // namespace

void TStringGrid::MouseToCell(int32_t x, int32_t y, int32_t& col, int32_t& row) const
{
    // ItemAt knows nothing of the client area and would find items beyond its edge, so that is
    // checked here; negative positions it refuses itself.
    col = x < ClientW() ? ItemAt(FCols.Sizes, VertLine(), FCols.Fixed, FTopLeft.X, x) : -1;
    row = y < ClientH() ? ItemAt(FRows.Sizes, HorzLine(), FRows.Fixed, FTopLeft.Y, y) : -1;
}

TGridCoord TStringGrid::MouseCoord(int32_t x, int32_t y) const
{
    TGridCoord at;
    MouseToCell(x, y, at.X, at.Y);
    return at;
}

// -- Scrolling ------------------------------------------------------------------------------

void TStringGrid::UpdateScrollBars()
{
    auto widget = QtWidgetOf(this);
    // Guards against re-entry, and makes ScrolledTo ignore the changes that are made to the bars
    // below.
    if (!widget || FSyncingBars)
        return;
    FSyncingBars = true;
    int extent = widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
    bool allowV = FScrollBars == ssVertical || FScrollBars == ssBoth;
    bool allowH = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    bool needV = false, needH = false;
    // The frame's edge is a contents margin too; the bars go inside it.
    const int edge = widget->frameWidth();
    auto place = [&] { widget->setContentsMargins(edge, edge, edge + (needV ? extent : 0), edge + (needH ? extent : 0)); };
    // A bar takes room from the other direction: two rounds settle it.
    for (int round = 0; round < 2; ++round) {
        // The first round measures without bars, the second with those the first one found. With a
        // width of 200, columns of 195 in all and a bar of 17, a vertical bar leaves 183, so the
        // second round adds the horizontal one.
        place();
        needV = allowV && MaxStart(FRows) > FRows.Fixed;
        needH = allowH && MaxStart(FCols) > FCols.Fixed;
    }
    // Applies the second round's answer; the inner rectangle read next depends on it.
    place();
    QRect inner = widget->contentsRect();
    // The bars lie in the margins, just outside the contents. QRect's right and bottom are the
    // last pixels inside, hence the 1.
    widget->VBar->setGeometry(inner.right() + 1, inner.top(), extent, inner.height());
    widget->HBar->setGeometry(inner.left(), inner.bottom() + 1, inner.width(), extent);
    widget->VBar->setVisible(needV);
    widget->HBar->setVisible(needH);
    // Fewer items or a larger window can leave the old position past the new end, so it is
    // corrected before the bars take their values from it. MaxStart is never below Fixed, as clamp
    // requires.
    FTopLeft.X = std::clamp(FTopLeft.X, FCols.Fixed, MaxStart(FCols));
    FTopLeft.Y = std::clamp(FTopLeft.Y, FRows.Fixed, MaxStart(FRows));
    widget->VBar->setRange(FRows.Fixed, MaxStart(FRows));
    // A page is at least 1, even when not one whole row fits.
    widget->VBar->setPageStep(std::max(VisibleRowCount(), 1));
    widget->VBar->setValue(FTopLeft.Y);
    widget->HBar->setRange(FCols.Fixed, MaxStart(FCols));
    widget->HBar->setPageStep(std::max(VisibleColCount(), 1));
    widget->HBar->setValue(FTopLeft.X);
    FSyncingBars = false;
    // Comes last, because the editor's place depends on the final margins and scroll position.
    PlaceEditor();
}

void TStringGrid::ScrolledTo(bool vertical, int32_t position)
{
    if (FSyncingBars)
        return;
    // A bar moves one direction; the other keeps its position.
    vertical ? SetTopLeft(FTopLeft.X, position) : SetTopLeft(position, FTopLeft.Y);
}

void TStringGrid::SetTopRow(int32_t row) { SetTopLeft(FTopLeft.X, row); }
void TStringGrid::SetLeftCol(int32_t col) { SetTopLeft(col, FTopLeft.Y); }

void TStringGrid::SetTopLeft(int32_t col, int32_t row)
{
    TGridCoord target{std::clamp(col, FCols.Fixed, MaxStart(FCols)), std::clamp(row, FRows.Fixed, MaxStart(FRows))};
    // An unchanged position ends here, so OnTopLeftChanged is raised for real changes only, after
    // clamping.
    if (target == FTopLeft)
        return;
    FTopLeft = target;
    // Setting the bars would otherwise come back through ScrolledTo while only one of them has its
    // new value.
    FSyncingBars = true;
    QtWidgetOf(this)->VBar->setValue(target.Y);
    QtWidgetOf(this)->HBar->setValue(target.X);
    FSyncingBars = false;
    Invalidate();
    // The event comes last, since its handler may free the grid; callers that go on using the grid
    // check for that.
    TopLeftChanged();
}

void TStringGrid::TopLeftChanged() { OnTopLeftChanged(this); }

void TStringGrid::ScrollIntoView(int32_t col, int32_t row)
{
    TGridCoord top = FTopLeft;
    // Scrolls no further than needed. A row above the view becomes the top one. For one below, the
    // top moves down until it fits: where LastStart gives 6 for row 9, a top of 2 becomes 6 and a
    // top of 7 stays.
    if (row < top.Y)
        top.Y = row;
    else
        top.Y = std::max(top.Y, LastStart(FRows.Sizes, HorzLine(), FRows.Fixed, row, ClientH() - FixedExtent(FRows)));
    // With whole rows selected the column has no meaning for the view, so the horizontal position
    // is kept.
    if (!FOptions.Contains(goRowSelect)) {
        if (col < top.X)
            top.X = col;
        else
            top.X = std::max(top.X, LastStart(FCols.Sizes, VertLine(), FCols.Fixed, col, ClientW() - FixedExtent(FCols)));
    }
    SetTopLeft(top.X, top.Y);
}

// -- Current cell and selection -------------------------------------------------------------

bool TStringGrid::SelectCell(int32_t col, int32_t row)
{
    // Allowed unless the handler of OnSelectCell says otherwise.
    bool canSelect = true;
    OnSelectCell(this, col, row, canSelect);
    return canSelect;
}

bool TStringGrid::MoveCurrent(int32_t col, int32_t row, bool keepAnchor)
{
    // The handlers called on the way may free the grid, so alive is checked after those steps
    // before members are touched again. The result is false when the move was refused or the grid
    // is gone.
    TWeakLink<TStringGrid> alive(this);
    bool allowed = SelectCell(col, row);
    // The handler may have freed the grid or shrunk it under the cell.
    if (!alive || !allowed || col < FCols.Fixed || col >= FCols.Count || row < FRows.Fixed || row >= FRows.Count)
        return false;
    // A call for the cell that is already current still goes on, because it may have to collapse a
    // range by moving the anchor.
    bool moved = !(FCurrent == TGridCoord{col, row});
    FCurrent = {col, row};
    // The anchor stays behind only when a range is being extended and the options allow ranges;
    // otherwise the selection shrinks to the current cell.
    if (!keepAnchor || !FOptions.Contains(goRangeSelect))
        FAnchor = FCurrent;
    // The editor writes to whatever cell is current, so one left open would put its text into the
    // new cell.
    if (moved)
        HideEditor();
    ScrollIntoView(col, row);
    // Scrolling raises OnTopLeftChanged, whose handler may have freed the grid.
    if (!alive)
        return false;
    Invalidate();
    if (moved)
        NotifyCurrentCell(this);
    if (moved && CanEdit() && FOptions.Contains(goAlwaysShowEditor) && Focused())
        ShowEditor(nullptr);
    // ShowEditor raises OnGetEditText, so the grid is checked once more.
    return static_cast<bool>(alive);
}

void TStringGrid::SetRow(int32_t row)
{
    // A row that is fixed or does not exist is an error here, unlike in KeyDown, which clamps its
    // target.
    if (row < FRows.Fixed || row >= FRows.Count)
        RaiseGridIndex(row);
    // Setting the same row does nothing at all: no event is raised and a selected range stays.
    if (row != FCurrent.Y)
        MoveCurrent(FCurrent.X, row, false);
}

void TStringGrid::SetCol(int32_t col)
{
    if (col < FCols.Fixed || col >= FCols.Count)
        RaiseGridIndex(col);
    if (col != FCurrent.X)
        MoveCurrent(col, FCurrent.Y, false);
}

TGridRect TStringGrid::Selection() const
{
    // The anchor may lie on any side of the current cell: anchor column 3, row 5 with current
    // column 1, row 2 gives columns 1 to 3 and rows 2 to 5.
    TGridRect block{std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y), std::max(FAnchor.X, FCurrent.X),
                    std::max(FAnchor.Y, FCurrent.Y)};
    if (FOptions.Contains(goRowSelect)) {
        // Whole rows run over all scrolling columns, whatever the columns of the anchor and the
        // current cell; the fixed ones stay out.
        block.Left = FCols.Fixed;
        block.Right = FCols.Count - 1;
    }
    return block;
}

// -- Mouse and keys -------------------------------------------------------------------------

int32_t TStringGrid::LineNear(const TAxis& axis, int32_t at) const
{
    // The fixed items, then the shown ones.
    for (int32_t i = axis.Fixed > 0 ? 0 : StartOf(axis); i < axis.Count;
         i = i + 1 == axis.Fixed ? std::max(i + 1, StartOf(axis)) : i + 1) {
        int32_t edge = EdgeOf(axis, i);
        // Edges only grow along the walk, so an item that is out of view or begins past the point
        // ends the search.
        if (edge < 0 || edge > at)
            break;
        int32_t line = edge + axis.Sizes[static_cast<size_t>(i)];
        // The grip reaches two pixels to either side of the line: a column from 0 with width 64
        // and a line of 1 is gripped from 62 to 66.
        if (at >= line - 2 && at < line + LineOf(axis) + 2)
            return i;
    }
    return -1;
}

int32_t TStringGrid::SizingCol(int32_t x, int32_t y) const
{
    // Columns are sized in the fixed rows only, so a grid without fixed rows offers no grip;
    // SizingRow does the same with the fixed columns.
    return FOptions.Contains(goColSizing) && y >= 0 && y < FixedExtent(FRows) ? LineNear(FCols, x) : -1;
}

int32_t TStringGrid::SizingRow(int32_t x, int32_t y) const
{
    return FOptions.Contains(goRowSizing) && x >= 0 && x < FixedExtent(FCols) ? LineNear(FRows, y) : -1;
}

void TStringGrid::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    TWeakLink<TStringGrid> alive(this);
    TPoint at = ToClient(x, y);
    if (button == mbLeft) {
        // Qt focuses the widget before it delivers a press; a press made some other way
        // (or one the focus change refused) takes it here.
        if (!Focused() && CanFocus())
            SetFocus();
        // Taking the focus runs handlers, which may free the grid.
        if (!alive)
            return;
        // The grips are tried before the cells, because they overlap the cells on both sides of a
        // line.
        if (int32_t col = SizingCol(at.X, at.Y); col >= 0) {
            FDrag = TDrag::ColSizing;
            FSizingIndex = col;
            // Keeps the distance between pointer and size, so that the first move makes no jump:
            // pressed at 65 on a width of 64 the origin is 1, and a move to 80 gives 79.
            FSizingOrigin = at.X - FCols.Sizes[static_cast<size_t>(col)];
        } else if (int32_t row = SizingRow(at.X, at.Y); row >= 0) {
            FDrag = TDrag::RowSizing;
            FSizingIndex = row;
            FSizingOrigin = at.Y - FRows.Sizes[static_cast<size_t>(row)];
        } else {
            TGridCoord cell = MouseCoord(at.X, at.Y);
            // Fixed cells start no selection, and neither does a point outside all cells, whose -1
            // is below any fixed count.
            if (cell.X >= FCols.Fixed && cell.Y >= FRows.Fixed) {
                // Set before the move, after which the grid may be gone.
                FDrag = TDrag::Selecting;
                MoveCurrent(cell.X, cell.Y, shift.Contains(ssShift));
                if (!alive)
                    return;
            }
        }
    }
    // The base class gets client coordinates, as in MouseMove and MouseUp.
    TWinControl::MouseDown(button, shift, at.X, at.Y);
}

TGridCoord TStringGrid::DragTarget(int32_t x, int32_t y)
{
    auto axis = [](int32_t at, int32_t fixedExtent, int32_t room, int32_t first, int32_t top, int32_t visible,
                   int32_t count, int32_t under) {
        // Over the fixed items the target is the one before the first shown, so each mouse move
        // there scrolls back by one: with top 5 it is 4.
        if (at < fixedExtent)
            return std::max(top - 1, first);
        // Past the far edge the target is the first item not wholly shown: top 5 with 4 visible
        // gives 9. In the empty space after the last item the cap makes it the last one.
        if (at >= room || under < 0)
            return std::min(top + visible, count - 1);
        return under;
    };
    TGridCoord under = MouseCoord(x, y);
    return {axis(x, FixedExtent(FCols), ClientW(), FCols.Fixed, FTopLeft.X, VisibleColCount(), FCols.Count, under.X),
            axis(y, FixedExtent(FRows), ClientH(), FRows.Fixed, FTopLeft.Y, VisibleRowCount(), FRows.Count, under.Y)};
}

void TStringGrid::MouseMove(TShiftState shift, int32_t x, int32_t y)
{
    TWeakLink<TStringGrid> alive(this);
    TPoint at = ToClient(x, y);
    QWidget* widget = FPrivate->Widget;
    switch (FDrag) {
    case TDrag::Selecting:
        // Acts only when the target changes, which spares OnSelectCell a call for each pixel. The
        // anchor is kept, so the range grows with the drag.
        if (TGridCoord target = DragTarget(at.X, at.Y); !(target == FCurrent)) {
            MoveCurrent(target.X, target.Y, true);
            if (!alive)
                return;
        }
        break;
    case TDrag::ColSizing:
        // The size follows from the origin kept by MouseDown, not from the previous move, so no
        // error adds up.
        SetColWidths(FSizingIndex, at.X - FSizingOrigin);
        break;
    case TDrag::RowSizing:
        SetRowHeights(FSizingIndex, at.Y - FSizingOrigin);
        break;
    case TDrag::None:
        // The cursor is set anew on each move, because leaving a grip has to bring back the
        // control's own one.
        if (SizingCol(at.X, at.Y) >= 0)
            widget->setCursor(Qt::SplitHCursor);
        else if (SizingRow(at.X, at.Y) >= 0)
            widget->setCursor(Qt::SplitVCursor);
        else if (Cursor() == crDefault)
            widget->unsetCursor();
        else
            widget->setCursor(ToQtCursorShape(Cursor()));
        break;
    }
    TWinControl::MouseMove(shift, at.X, at.Y);
}

void TStringGrid::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    if (button == mbLeft)
        FDrag = TDrag::None;
    TPoint at = ToClient(x, y);
    TWinControl::MouseUp(button, shift, at.X, at.Y);
}

void TStringGrid::KeyDown(uint16_t& key, TShiftState shift)
{
    TWeakLink<TStringGrid> alive(this);
    // The handler of the key event comes first; it may free the grid, or set the key to 0 to keep
    // it from the grid.
    TWinControl::KeyDown(key, shift);
    if (!alive || key == 0)
        return;
    if (EditorMode()) {
        switch (key) {
        case VK_ESCAPE:
            // setText does not emit textEdited, so the cell gets its old text back through the
            // explicit call that follows.
            QtWidgetOf(this)->Editor->setText(ToQString(FEditOriginal));
            EditTextChanged(FEditOriginal);
            [[fallthrough]];
        case VK_RETURN:
            // Writing the old text back raises OnSetEditText, after which the grid may be gone.
            if (alive) {
                if (FOptions.Contains(goAlwaysShowEditor))
                    QtWidgetOf(this)->Editor->selectAll();
                else
                    HideEditor();
            }
            key = 0;
            return;
        // Keys that move within the text belong to the editor.
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
        case VK_BACK:
        case VK_DELETE:
            return;
        // Other keys, such as Up, Down or Tab, go on to the navigation below; a move to another
        // cell closes the editor.
        default:
            break;
        }
    } else if (CanEdit() && (key == VK_F2 || key == VK_RETURN)) {
        key = 0;
        ShowEditor(nullptr);
        return;
    }
    bool rowSelect = FOptions.Contains(goRowSelect);
    bool ctrl = shift.Contains(ssCtrl);
    // At least 1, so that the page keys move even when no whole row fits.
    int32_t page = std::max(VisibleRowCount(), 1);
    TGridCoord target = FCurrent;
    switch (key) {
    case VK_UP: --target.Y; break;
    case VK_DOWN: ++target.Y; break;
    case VK_PRIOR: target.Y -= page; break;
    case VK_NEXT: target.Y += page; break;
    case VK_LEFT:
    case VK_RIGHT:
        // With whole rows selected there is no column to move to, so the keys scroll sideways and
        // the target stays as it is.
        if (rowSelect)
            SetLeftCol(FTopLeft.X + (key == VK_LEFT ? -1 : 1));
        else
            target.X += key == VK_LEFT ? -1 : 1;
        break;
    case VK_HOME:
    case VK_END:
        // Along the row; to the first (last) row with Ctrl, or when whole rows are selected.
        if (ctrl || rowSelect)
            target.Y = key == VK_HOME ? FRows.Fixed : FRows.Count - 1;
        if (!rowSelect)
            target.X = key == VK_HOME ? FCols.Fixed : FCols.Count - 1;
        break;
    case VK_TAB:
        if (!FOptions.Contains(goTabs) || ctrl || shift.Contains(ssAlt))
            return;
        target.X += shift.Contains(ssShift) ? -1 : 1;
        // Past the last column Tab goes on in the first scrolling column of the next row;
        // Shift+Tab before the first goes to the last column of the row above.
        if (target.X >= FCols.Count || rowSelect) {
            target.X = FCols.Fixed;
            ++target.Y;
        } else if (target.X < FCols.Fixed) {
            target.X = FCols.Count - 1;
            --target.Y;
        }
        // At either end of the grid the key is left set, so it does not count as handled.
        if (target.Y < FRows.Fixed || target.Y >= FRows.Count)
            return;
        break;
    default:
        return;
    }
    // OnTopLeftChanged may have freed the grid.
    if (!alive)
        return;
    // With Tab, Shift gives the direction and does not extend the selection.
    bool extend = shift.Contains(ssShift) && key != VK_TAB;
    key = 0;
    // A step past the edge ends at the edge: Page Down near the end reaches the last row. The key
    // is used up even if nothing moves.
    target.X = std::clamp(target.X, FCols.Fixed, FCols.Count - 1);
    target.Y = std::clamp(target.Y, FRows.Fixed, FRows.Count - 1);
    if (!(target == FCurrent))
        MoveCurrent(target.X, target.Y, extend);
}

// -- Cell editor ----------------------------------------------------------------------------

bool TStringGrid::CanEdit() const { return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect); }

bool TStringGrid::EditorMode() const
{
    QLineEdit* editor = QtWidgetOf(this)->Editor;
    // The editor is made at first use, so it may be null. isHidden asks about the editor alone: it
    // counts as open even while its window is not shown.
    return editor && !editor->isHidden();
}

void TStringGrid::SetEditorMode(bool value)
{
    if (!value)
        HideEditor();
    else if (!EditorMode() && CanEdit())
        ShowEditor(nullptr);
}

void TStringGrid::ShowEditor(const std::string* text)
{
    auto widget = QtWidgetOf(this);
    TWeakLink<TStringGrid> alive(this);
    // Kept for Escape. It is the cell's stored text, not the one a handler of OnGetEditText may
    // put in its place below.
    FEditOriginal = Cells(FCurrent.X, FCurrent.Y);
    std::string start = text ? *text : FEditOriginal;
    if (!text)
        OnGetEditText(this, FCurrent.X, FCurrent.Y, start);
    if (!alive)
        return;
    if (!widget->Editor) {
        // The widget owns the editor, which is made once and then only shown and hidden.
        widget->Editor = new QLineEdit(widget);
        widget->Editor->setFrame(false);
        widget->Editor->setFocusProxy(widget);
        auto* bridge = FPrivate->Bridge;
        // textEdited reports the user's changes only, so filling the editor below writes nothing
        // to the cell. With the bridge as context the connection ends when the bridge goes.
        QObject::connect(widget->Editor, &QLineEdit::textEdited, bridge, [bridge](const QString& edited) {
            bridge->Dispatch([&](TControl& c) { static_cast<TStringGrid&>(c).EditTextChanged(FromQString(edited)); });
        });
    }
    QLineEdit* editor = widget->Editor;
    editor->setText(ToQString(start));
    // A text taken from the cell is selected, so that typing replaces it; a given one is left as
    // it is for typing to go on.
    if (!text)
        editor->selectAll();
    editor->show();
    // Must follow show, because PlaceEditor does nothing for a hidden editor.
    PlaceEditor();
    // The focus stays with the grid; the editor is told it has it, so that it shows its caret.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    static_cast<QObject*>(editor)->event(&focusIn);
}

void TStringGrid::HideEditor()
{
    if (!EditorMode())
        return;
    QLineEdit* editor = QtWidgetOf(this)->Editor;
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    // Sent before hiding, as the counterpart to the event in ShowEditor. No text is stored here:
    // each edit has already gone to the cell.
    static_cast<QObject*>(editor)->event(&focusOut);
    editor->hide();
}

// Over the current cell; an editor whose cell scrolled away closes.
void TStringGrid::PlaceEditor()
{
    auto widget = QtWidgetOf(this);
    if (!EditorMode())
        return;
    TRect cell = CellRect(FCurrent.X, FCurrent.Y);
    if (cell.Right <= cell.Left) {
        HideEditor();
        return;
    }
    QPoint origin = widget->contentsRect().topLeft();
    // The cell counts from the contents, the editor's geometry from the widget's corner.
    widget->Editor->setGeometry(cell.Left + origin.x(), cell.Top + origin.y(), cell.Width(), cell.Height());
    widget->Editor->setFont(widget->font());
}

void TStringGrid::EditTextChanged(const std::string& text)
{
    // The cell is written at every edit, before the event, so that a handler finds the new text in
    // the grid. The event comes last because the handler may free the grid.
    SetCells(FCurrent.X, FCurrent.Y, text);
    OnSetEditText(this, FCurrent.X, FCurrent.Y, text);
}

void TStringGrid::KeyPress(char& key)
{
    TWeakLink<TStringGrid> alive(this);
    TWinControl::KeyPress(key);
    // A typed character opens the editor empty; the key then goes on into it.
    if (alive && static_cast<unsigned char>(key) >= 32 && key != 127 && !EditorMode() && CanEdit()) {
        // Control characters, below 32 or 127, do not get here; the unsigned cast keeps bytes from
        // 128 up among the typed ones. Passing a text makes ShowEditor skip OnGetEditText, and the
        // cell keeps its own text until the key arrives in the editor.
        std::string empty;
        ShowEditor(&empty);
    }
}

void TStringGrid::DblClick()
{
    TWeakLink<TStringGrid> alive(this);
    TWinControl::DblClick();
    if (alive && CanEdit())
        SetEditorMode(true);
}

void TStringGrid::DoEnter()
{
    TWeakLink<TStringGrid> alive(this);
    TWinControl::DoEnter();
    // Leaving the grid closed the editor, so an editor that is to be shown at all times is opened
    // again on entry.
    if (alive && CanEdit() && FOptions.Contains(goAlwaysShowEditor))
        SetEditorMode(true);
}

void TStringGrid::DoExit()
{
    // Done before the base class, whose handlers may free the grid.
    HideEditor();
    TWinControl::DoExit();
}

// -- Drawing --------------------------------------------------------------------------------

void TQtSide<TStringGrid>::PaintCells(TStringGrid& grid, QPainter& painter)
{
    QtGridWidget* widget = QtWidgetOf(&grid);
    const QRect client = widget->contentsRect();
    // Silver lines would not show on a silver grid, so they turn grey there.
    const QColor lineColor = ToQColor(grid.Color() == clSilver ? clGray : clSilver);
    const QColor fixedLineColor = ToQColor(clBlack);
    const TGridRect selection = grid.Selection();
    const bool focused = grid.Focused();
    painter.save();
    // From here on positions count from the corner of the contents, the same as in CellRect.
    painter.translate(client.topLeft());
    painter.setClipRect(0, 0, client.width(), client.height());
    painter.fillRect(0, 0, client.width(), client.height(), ToQColor(grid.Color()));
    AttachCanvas(*grid.FCanvas, &painter);
    // Runs on each way out, the early return and an error from a handler included, so that the
    // canvas does not keep a painter that is gone.
    struct TDetach {
        TCanvas& Canvas;
        QPainter& Painter;
        ~TDetach()
        {
            AttachCanvas(Canvas, nullptr);
            Painter.restore();
        }
    } detach{*grid.FCanvas, painter};

    // The columns (rows) on screen with their left (top) edges: the fixed ones, then the
    // scrolling ones from the first shown.
    auto onScreen = [](const std::vector<int32_t>& sizes, int32_t fixed, int32_t start, int32_t line, int32_t room) {
        // Walks like ItemAt, with the jump from the fixed items to the first shown one. An item
        // cut off at the far edge is still included.
        std::vector<std::pair<int32_t, int32_t>> shown;
        int64_t edge = 0;
        for (int32_t i = 0; i < static_cast<int32_t>(sizes.size()) && edge < room; ++i) {
            if (i == fixed)
                i = start;
            if (i >= static_cast<int32_t>(sizes.size()))
                break;
            shown.emplace_back(i, static_cast<int32_t>(edge));
            edge += sizes[static_cast<size_t>(i)] + line;
        }
        return shown;
    };
    const int32_t vline = grid.VertLine(), hline = grid.HorzLine();
    // Only the cells Qt repaints are drawn; the rest of the widget keeps its pixels.
    const QRect dirty = widget->Dirty.isEmpty() ? QRect(0, 0, client.width(), client.height())
                                                           : widget->Dirty.translated(-client.topLeft());
    const auto cols = onScreen(grid.FCols.Sizes, grid.FCols.Fixed, grid.FTopLeft.X, vline, client.width());
    const auto rows = onScreen(grid.FRows.Sizes, grid.FRows.Fixed, grid.FTopLeft.Y, hline, client.height());
    if (cols.empty() || rows.empty())
        return;
    for (auto [row, top] : rows) {
        const int32_t height = grid.FRows.Sizes[static_cast<size_t>(row)];
        for (auto [col, left] : cols) {
            const int32_t width = grid.FCols.Sizes[static_cast<size_t>(col)];
            const TRect rect = Rect(left, top, left + width, top + height);
            // The cell is tested together with its lines, so that a repaint touching only a line
            // draws it again.
            if (!dirty.intersects(QRect(left, top, width + vline, height + hline)))
                continue;
            const bool fixed = col < grid.FCols.Fixed || row < grid.FRows.Fixed;
            const bool current = col == grid.FCurrent.X && row == grid.FCurrent.Y;
            // In a selected range the current cell keeps the normal colours, so that it stands
            // out, unless goDrawFocusSelected or goRowSelect is set. Fixed cells are never marked
            // selected.
            TGridDrawState state;
            if (fixed)
                state.Include(gdFixed);
            else if (col >= selection.Left && col <= selection.Right && row >= selection.Top && row <= selection.Bottom &&
                     (!current || grid.FOptions.Contains(goDrawFocusSelected) || grid.FOptions.Contains(goRowSelect)))
                state.Include(gdSelected);
            if (current && focused)
                state.Include(gdFocused);
            // Lines follow their cell: a fixed cell's lines with goFixed*Line, the others
            // with goVertLine and goHorzLine.
            const QColor& color = fixed ? fixedLineColor : lineColor;
            // The vertical line runs on over the height of the horizontal one and the other way
            // round, so the corner between four cells is filled.
            if (vline && grid.FOptions.Contains(fixed ? goFixedVertLine : goVertLine))
                painter.fillRect(rect.Right, top, vline, height + hline, color);
            if (hline && grid.FOptions.Contains(fixed ? goFixedHorzLine : goHorzLine))
                painter.fillRect(left, rect.Bottom, width + vline, hline, color);
            // Font and brush are set for each cell, because a handler of OnDrawCell may have
            // changed them for the one before.
            grid.FCanvas->Font()->Assign(grid.Font());
            grid.FCanvas->Brush()->SetStyle(bsSolid);
            grid.FCanvas->Brush()->SetColor(fixed ? grid.FFixedColor : state.Contains(gdSelected) ? clHighlight : grid.Color());
            if (state.Contains(gdSelected))
                grid.FCanvas->Font()->SetColor(clHighlightText);
            // Keeps long texts and the handler's drawing out of the neighbouring cells. It is
            // widened again afterwards, since the next cell's lines lie outside its own rectangle.
            painter.setClipRect(rect.Left, rect.Top, width, height);
            if (grid.FDefaultDrawing)
                grid.FCanvas->FillRect(rect);
            grid.DrawCell(col, row, rect, state);
            painter.setClipRect(0, 0, client.width(), client.height());
        }
    }
    // The focus frame goes round the current cell, or round the shown part of the current row.
    if (focused && grid.FDefaultDrawing) {
        TRect frame = grid.CellRect(grid.FCurrent.X, grid.FCurrent.Y);
        if (grid.FOptions.Contains(goRowSelect) && frame.Bottom > frame.Top) {
            // The frame starts at the first shown scrolling column and ends with the last shown
            // one, so it does not depend on which column is current.
            for (auto [col, left] : cols)
                if (col >= grid.FCols.Fixed) {
                    frame.Left = left;
                    break;
                }
            frame.Right = cols.back().second + grid.FCols.Sizes[static_cast<size_t>(cols.back().first)];
        }
        // Empty when the current cell is scrolled out of view; then no frame is drawn.
        if (frame.Right > frame.Left) {
            QStyleOptionFocusRect option;
            option.rect = QRect(frame.Left, frame.Top, frame.Width(), frame.Height());
            option.backgroundColor = ToQColor(grid.FOptions.Contains(goRowSelect) ? clHighlight : grid.Color());
            widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
        }
    }
}

// What a long text ends with (a mark, a file's name) stays in sight. Halving search: a long
// text costs few measurements.
std::string FitCellText(const TCanvas& canvas, const std::string& text, int32_t room)
{
    if (text.empty() || canvas.TextWidth(text) <= room)
        return text;
    const std::string dots = "...";
    // Cuts from the middle, and an odd count favours the end: "abcdefgh" with 5 kept becomes
    // "ab...fgh".
    auto shortened = [&](size_t kept) { return text.substr(0, kept / 2) + dots + text.substr(text.size() - (kept - kept / 2)); };
    // The whole text is known not to fit, so at least one byte goes. If nothing fits, low stays 0
    // and the dots alone are returned, however narrow the room.
    size_t low = 0, high = text.size() - 1;
    while (low < high) {
        // Rounded up so that the search ends: with low 4 and high 5, rounding down would try 4
        // again and again.
        const size_t middle = (low + high + 1) / 2;
        if (canvas.TextWidth(shortened(middle)) <= room)
            low = middle;
        else
            high = middle - 1;
    }
    return shortened(low);
}

void TStringGrid::DrawCell(int32_t col, int32_t row, const TRect& rect, TGridDrawState state)
{
    // The text keeps 2 pixels from the left and right edges, hence the 4 taken off the width.
    if (FDefaultDrawing)
        FCanvas->TextOut(rect.Left + 2, rect.Top + 2, FitCellText(*FCanvas, Cells(col, row), rect.Width() - 4));
    // Raised after the default drawing, so a handler can paint over it; with default drawing off,
    // the handler draws the cell's contents alone.
    OnDrawCell(this, col, row, rect, state);
}

} // namespace oi
