/*
 * Shows a table of text cells in a Qt frame that paints the cells itself and carries its own two
 * scroll bars. Counts, sizes, options and the frame feed UpdateScrollBars, which reserves room for
 * the bars and limits FTopLeft, the first scrolling cell shown; painting and hit testing measure
 * from that cell. A move of the current cell by mouse, key, SetRow or SetCol goes through
 * MoveCurrent, which asks OnSelectCell first; FAnchor and FCurrent together span the selection.
 * Cell contents are stored apart from the counts, and the row and column lists are views of the
 * same cells.
 */
#include "platform/controls/Grids.h"

#include "platform/classes/Filer.h"
#include "platform/controls/qt/QtControls.h"
#include "platform/rtl/Conversions.h"
#include "platform/typinfo/Publish.h"

#include <QCoreApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>

#include <algorithm>

namespace oi {

namespace {

// Far beyond any grid a person scrolls, small enough that pixel sums stay in 32 bits.
constexpr int32_t MaxGridCount = 1 << 20;

// Cells returns a reference, so the text of a cell that was never stored needs a string that
// outlives the call.
const std::string EmptyText;

[[noreturn]] void RaiseGridIndex(int32_t index)
{
    throw EInvalidGridOperation(FormatMessage("Grid index out of range (%s)", {std::to_string(index)}));
}

} // namespace

// The grid's widget: a frame that paints the cells (through the control's paint hook) and
// holds the two scroll bars at its inner right and bottom edges.
class QtGridWidget : public QFrame {
public:
    // The bars refuse focus so that a click on one leaves the keyboard with the grid. Mouse
    // tracking delivers moves with no button held, which MouseMove needs to show the sizing
    // cursors.
    QtGridWidget() : VBar(new QScrollBar(Qt::Vertical, this)), HBar(new QScrollBar(Qt::Horizontal, this))
    {
        VBar->hide();
        HBar->hide();
        VBar->setFocusPolicy(Qt::NoFocus);
        HBar->setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
    }

    QScrollBar* VBar;
    QScrollBar* HBar;

protected:
    // The control reports mouse events through its bridge; none goes on to the parent.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    // The wheel drives the vertical bar, or the horizontal one when the vertical is hidden. The
    // event is accepted even with both bars hidden, so a parent does not scroll in the grid's
    // place.
    void wheelEvent(QWheelEvent* event) override
    {
        QScrollBar* bar = VBar->isVisible() ? VBar : HBar;
        if (bar->isVisible())
            QCoreApplication::sendEvent(bar, event);
        event->accept();
    }
};

namespace {

// The cast relies on the TStringGrid constructor, which makes its widget as a QtGridWidget. The
// result is null once the control has no widget.
QtGridWidget* GridWidget(const TControl* control) { return static_cast<QtGridWidget*>(control->Private()->Widget); }

} // namespace

// -- TGridStrings --------------------------------------------------------------------------

OI_PUBLISH(TGridStrings, cls)
{
    (void)cls;
}

// Turns a list index into a cell: item 3 of row 2 is column 3, row 2, while item 3 of column 2 is
// column 2, row 3. An index outside the list raises.
TGridCoord TGridStrings::At(int index) const
{
    if (index < 0 || index >= Count())
        RaiseIndex(index);
    return FIsRow ? TGridCoord{index, FIndex} : TGridCoord{FIndex, index};
}

// Taken from the grid at each call, so a list obtained earlier follows later changes of ColCount
// and RowCount.
int TGridStrings::Count() const { return FIsRow ? FGrid->ColCount() : FGrid->RowCount(); }

const std::string& TGridStrings::Strings(int index) const
{
    TGridCoord at = At(index);
    return FGrid->Cells(at.X, at.Y);
}

void TGridStrings::SetStrings(int index, const std::string& text)
{
    TGridCoord at = At(index);
    FGrid->SetCells(at.X, at.Y, text);
}

TObject* TGridStrings::Objects(int index) const
{
    TGridCoord at = At(index);
    return FGrid->Objects(at.X, at.Y);
}

void TGridStrings::SetObjects(int index, TObject* object)
{
    TGridCoord at = At(index);
    FGrid->SetObjects(at.X, at.Y, object);
}

// Accepts an insertion at the end alone, and turns it into filling the first cell with neither
// text nor object. In a column of 5 rows whose first two are filled, inserting at 5 writes row 2.
// A full list, or an index before the end, raises.
void TGridStrings::InsertObject(int index, const std::string& text, TObject* object)
{
    if (index == Count())
        for (int i = 0; i < Count(); ++i)
            if (Strings(i).empty() && !Objects(i)) {
                SetStrings(i, text);
                SetObjects(i, object);
                return;
            }
    throw EInvalidGridOperation("A grid row or column has a fixed number of cells");
}

void TGridStrings::Delete(int) { throw EInvalidGridOperation("A grid row or column has a fixed number of cells"); }

// Empties the cells and drops their object pointers without freeing the objects; the number of
// items stays the same.
void TGridStrings::Clear()
{
    for (int i = 0; i < Count(); ++i) {
        SetStrings(i, EmptyText);
        SetObjects(i, nullptr);
    }
}

void TGridStrings::Assign(const TPersistent* source)
{
    auto other = dynamic_cast<const TStrings*>(source);
    if (!other) {
        TStrings::Assign(source);
        return;
    }
    if (other == this)
        return;
    // The items are copied before Clear because the source may be a line of the same grid that
    // crosses this one: clearing this line would empty the shared cell before it was read.
    std::vector<std::pair<std::string, TObject*>> items;
    for (int i = 0; i < other->Count(); ++i)
        items.emplace_back(other->Strings(i), other->Objects(i));
    Clear();
    for (int32_t i = 0; i < static_cast<int32_t>(items.size()); ++i) {
        // Writes to the grid directly instead of through SetStrings, whose index check would raise
        // for a source longer than the line. With 7 items for a row of 5 columns, the last two are
        // stored in columns 5 and 6 and show up if ColCount grows.
        int32_t col = FIsRow ? i : FIndex, row = FIsRow ? FIndex : i;
        FGrid->SetCells(col, row, items[static_cast<size_t>(i)].first);
        FGrid->SetObjects(col, row, items[static_cast<size_t>(i)].second);
    }
}

// -- TStringGrid: publishing, sizes and cells -----------------------------------------------

OI_PUBLISH(TStringGrid, cls)
{
    cls.Property("BorderStyle", &TStringGrid::BorderStyle, &TStringGrid::SetBorderStyle, TBorderStyle::bsSingle)
       .Property("ColCount", &TStringGrid::ColCount, &TStringGrid::SetColCount, 5)
       .Property("RowCount", &TStringGrid::RowCount, &TStringGrid::SetRowCount, 5)
       .Property("DefaultColWidth", &TStringGrid::DefaultColWidth, &TStringGrid::SetDefaultColWidth, 64)
       .Property("DefaultDrawing", &TStringGrid::DefaultDrawing, &TStringGrid::SetDefaultDrawing, true)
       .Property("DefaultRowHeight", &TStringGrid::DefaultRowHeight, &TStringGrid::SetDefaultRowHeight, 24)
       .Property("FixedColor", &TStringGrid::FixedColor, &TStringGrid::SetFixedColor, clBtnFace)
       .Property("FixedCols", &TStringGrid::FixedCols, &TStringGrid::SetFixedCols, 1)
       .Property("FixedRows", &TStringGrid::FixedRows, &TStringGrid::SetFixedRows, 1)
       .Property("GridLineWidth", &TStringGrid::GridLineWidth, &TStringGrid::SetGridLineWidth, 1)
       .Property("Options", &TStringGrid::Options, &TStringGrid::SetOptions,
                 TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect})
       .Property("ScrollBars", &TStringGrid::ScrollBars, &TStringGrid::SetScrollBars, ssBoth)
       .Event("OnDrawCell", &TStringGrid::OnDrawCell)
       .Event("OnSelectCell", &TStringGrid::OnSelectCell)
       .Event("OnTopLeftChanged", &TStringGrid::OnTopLeftChanged);
}

// The starting vectors, 5 sizes of 64 and 5 of 24, agree with the published defaults of the counts
// and sizes; each vector must stay as long as its count. SetOptions is called with the options
// already held because it also passes the thumb tracking on to the bars.
TStringGrid::TStringGrid(TComponent* owner)
    : TWinControl(owner, MakeWidget<QtGridWidget>()), FColWidths(5, 64), FRowHeights(5, 24),
      FCanvas(std::make_unique<TCanvas>())
{
    FPrivate->ClickOnRelease = true;
    FPrivate->Paint = [this](QPainter& painter) { PaintCells(&painter); };
    auto widget = GridWidget(this);
    auto* bridge = FPrivate->Bridge;
    // Makes the handler for one bar. It captures the bridge instead of the grid and gets the
    // control from Dispatch; the bridge is also the context object of the connections, so Qt ends
    // them when it is destroyed.
    auto follow = [bridge](bool vertical) {
        return [bridge, vertical](int value) {
            bridge->Dispatch([&](TControl& c) { static_cast<TStringGrid&>(c).ScrolledTo(vertical, value); });
        };
    };
    QObject::connect(widget->VBar, &QScrollBar::valueChanged, bridge, follow(true));
    QObject::connect(widget->HBar, &QScrollBar::valueChanged, bridge, follow(false));
    SetTabStop(true);
    SetColor(clWindow);
    SetBorderStyle(TBorderStyle::bsSingle);
    SetOptions(FOptions);
    SetBounds(0, 0, 320, 120);
}

TStringGrid::~TStringGrid()
{
    // The widget may still be asked to paint while the bases go: it must not reach this grid.
    Destroying();
    // Drops the hook that captured `this`, so a late paint of the widget finds nothing to call.
    FPrivate->Paint = nullptr;
}

void TStringGrid::CheckIndex(int32_t index, int32_t count) const
{
    if (index < 0 || index >= count)
        RaiseGridIndex(index);
}

// Takes counts below 1 as 1 and raises above MaxGridCount before anything is changed. Columns that
// remain keep their widths and new ones get the default. The fixed columns shrink so that one
// scrolling column is left: 5 columns with 2 fixed, cut to 2, leave 1 fixed. Stored texts are not
// dropped, so they return when the count grows again.
void TStringGrid::SetColCount(int32_t count)
{
    count = std::max(count, 1);
    if (count > MaxGridCount)
        throw EInvalidGridOperation("Grid too large for operation");
    FColCount = count;
    FColWidths.resize(static_cast<size_t>(count), FDefaultColWidth);
    FFixedCols = std::min(FFixedCols, count - 1);
    ClampCurrent();
}

// Works on rows as SetColCount does on columns, keeping FFixedRows below FRowCount.
void TStringGrid::SetRowCount(int32_t count)
{
    count = std::max(count, 1);
    if (count > MaxGridCount)
        throw EInvalidGridOperation("Grid too large for operation");
    FRowCount = count;
    FRowHeights.resize(static_cast<size_t>(count), FDefaultRowHeight);
    FFixedRows = std::min(FFixedRows, count - 1);
    ClampCurrent();
}

// Raises for a count that leaves no scrolling column, where SetColCount would adjust the fixed
// count instead. Success moves the current cell and the scrolling back to the start, even when the
// count is the same as before.
void TStringGrid::SetFixedCols(int32_t count)
{
    if (count < 0)
        RaiseGridIndex(count);
    if (count >= FColCount)
        throw EInvalidGridOperation("Fixed column count must be less than column count");
    FFixedCols = count;
    Home();
}

void TStringGrid::SetFixedRows(int32_t count)
{
    if (count < 0)
        RaiseGridIndex(count);
    if (count >= FRowCount)
        throw EInvalidGridOperation("Fixed row count must be less than row count");
    FFixedRows = count;
    Home();
}

// New fixed counts start the grid over at its first scrolling cell, shown at the top left.
void TStringGrid::Home()
{
    // Set directly instead of through MoveCurrent and SetTopLeft, so neither OnSelectCell nor
    // OnTopLeftChanged is raised. ClampCurrent then refreshes the bars and repaints.
    FTopLeft = FCurrent = FAnchor = {FFixedCols, FFixedRows};
    ClampCurrent();
}

// After a change of the counts: the current cell, the anchor and the scrolling stay on
// scrolling cells of the grid. Nobody is asked: the cell the user chose is gone.
void TStringGrid::ClampCurrent()
{
    // std::clamp needs a lower bound no greater than the upper one; that holds because the count
    // setters keep each fixed count below its total.
    auto clamp = [this](TGridCoord& at) {
        at.X = std::clamp(at.X, FFixedCols, FColCount - 1);
        at.Y = std::clamp(at.Y, FFixedRows, FRowCount - 1);
    };
    clamp(FCurrent);
    clamp(FAnchor);
    clamp(FTopLeft);
    UpdateScrollBars();
    Invalidate();
}

// Overwrites the width of every column, including those set one by one, so individual widths have
// to be set after it. A width of 0 is allowed and leaves the column without visible content.
void TStringGrid::SetDefaultColWidth(int32_t width)
{
    FDefaultColWidth = std::max(width, 0);
    std::fill(FColWidths.begin(), FColWidths.end(), FDefaultColWidth);
    UpdateScrollBars();
    Invalidate();
}

void TStringGrid::SetDefaultRowHeight(int32_t height)
{
    FDefaultRowHeight = std::max(height, 0);
    std::fill(FRowHeights.begin(), FRowHeights.end(), FDefaultRowHeight);
    UpdateScrollBars();
    Invalidate();
}

void TStringGrid::SetGridLineWidth(int32_t width)
{
    FGridLineWidth = std::max(width, 0);
    UpdateScrollBars();
    Invalidate();
}

int32_t TStringGrid::ColWidths(int32_t col) const
{
    CheckIndex(col, FColCount);
    return FColWidths[static_cast<size_t>(col)];
}

// Negative widths become 0. A sizing drag depends on this when the pointer goes left of the
// column's own edge.
void TStringGrid::SetColWidths(int32_t col, int32_t width)
{
    CheckIndex(col, FColCount);
    FColWidths[static_cast<size_t>(col)] = std::max(width, 0);
    UpdateScrollBars();
    Invalidate();
}

int32_t TStringGrid::RowHeights(int32_t row) const
{
    CheckIndex(row, FRowCount);
    return FRowHeights[static_cast<size_t>(row)];
}

void TStringGrid::SetRowHeights(int32_t row, int32_t height)
{
    CheckIndex(row, FRowCount);
    FRowHeights[static_cast<size_t>(row)] = std::max(height, 0);
    UpdateScrollBars();
    Invalidate();
}

// Looks a cell up without creating it, so reading never makes the store grow. Negative indexes
// raise, while a cell beyond what is stored gives null, even when it lies outside the grid's
// counts.
const TStringGrid::TCell* TStringGrid::FindCell(int32_t col, int32_t row) const
{
    if (col < 0)
        RaiseGridIndex(col);
    if (row < 0)
        RaiseGridIndex(row);
    if (static_cast<size_t>(row) >= FCells.size())
        return nullptr;
    const auto& line = FCells[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < line.size() ? &line[static_cast<size_t>(col)] : nullptr;
}

TStringGrid::TCell& TStringGrid::CellAt(int32_t col, int32_t row)
{
    if (col < 0 || col >= MaxGridCount)
        RaiseGridIndex(col);
    if (row < 0 || row >= MaxGridCount)
        RaiseGridIndex(row);
    if (static_cast<size_t>(row) >= FCells.size())
        FCells.resize(static_cast<size_t>(std::max(row + 1, FRowCount)));
    auto& line = FCells[static_cast<size_t>(row)];
    if (static_cast<size_t>(col) >= line.size())
        line.resize(static_cast<size_t>(std::max(col + 1, FColCount)));
    return line[static_cast<size_t>(col)];
}

const std::string& TStringGrid::Cells(int32_t col, int32_t row) const
{
    const TCell* cell = FindCell(col, row);
    return cell ? cell->Text : EmptyText;
}

void TStringGrid::SetCells(int32_t col, int32_t row, const std::string& text)
{
    CellAt(col, row).Text = text;
    CellChanged(col, row);
}

TObject* TStringGrid::Objects(int32_t col, int32_t row) const
{
    const TCell* cell = FindCell(col, row);
    return cell ? cell->Object : nullptr;
}

// No repaint is asked for, since the default drawing uses the text alone. A program whose
// OnDrawCell draws from the object has to invalidate the grid itself.
void TStringGrid::SetObjects(int32_t col, int32_t row, TObject* object) { CellAt(col, row).Object = object; }

// The list is made at the first request and kept in FLines, so later calls for the same column
// return the same pointer. The grid owns it and callers must not delete it. The key starts with
// false for columns and true for rows, matching the list's own flag.
TStrings* TStringGrid::Cols(int32_t col)
{
    CheckIndex(col, FColCount);
    auto& line = FLines[{false, col}];
    if (!line)
        line = std::make_unique<TGridStrings>(this, false, col);
    return line.get();
}

TStrings* TStringGrid::Rows(int32_t row)
{
    CheckIndex(row, FRowCount);
    auto& line = FLines[{true, row}];
    if (!line)
        line = std::make_unique<TGridStrings>(this, true, row);
    return line.get();
}

// Skips the repaint for a cell outside the counts or scrolled off to the left or top. With 1 fixed
// column and column 4 the first shown, a change in column 2 repaints nothing, while columns 0 and
// 4 do. Cells past the right or bottom edge are not filtered out.
void TStringGrid::CellChanged(int32_t col, int32_t row)
{
    if (col >= FColCount || row >= FRowCount)
        return;
    if ((col < FFixedCols || col >= FTopLeft.X) && (row < FFixedRows || row >= FTopLeft.Y))
        Invalidate();
}

// Qt's update only schedules a paint, so several changes in a row end in one.
void TStringGrid::Invalidate() { FPrivate->Widget->update(); }

// -- Options and look -----------------------------------------------------------------------

void TStringGrid::SetOptions(TGridOptions options)
{
    FOptions = options;
    // Starting row selection shrinks a block of several rows to the current row.
    if (options.Contains(goRowSelect))
        FAnchor.Y = FCurrent.Y;
    // With tracking off, Qt reports a dragged thumb's value when it is released, so the cells do
    // not scroll during the drag.
    GridWidget(this)->VBar->setTracking(options.Contains(goThumbTracking));
    GridWidget(this)->HBar->setTracking(options.Contains(goThumbTracking));
    UpdateScrollBars();
    Invalidate();
}

void TStringGrid::SetScrollBars(TScrollStyle style)
{
    FScrollBars = style;
    UpdateScrollBars();
}

void TStringGrid::SetBorderStyle(TBorderStyle style)
{
    FBorderStyle = style;
    // The frame takes its width from the contents rectangle, so the room for cells changes and the
    // bars must be worked out again.
    GridWidget(this)->setFrameStyle(style == TBorderStyle::bsSingle ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
    UpdateScrollBars();
}

void TStringGrid::SetFixedColor(TColor color)
{
    FFixedColor = color;
    Invalidate();
}

void TStringGrid::SetDefaultDrawing(bool value)
{
    FDefaultDrawing = value;
    Invalidate();
}

void TStringGrid::FontChanged()
{
    TWinControl::FontChanged();
    Invalidate();
}

void TStringGrid::Resize()
{
    // The bars and the first shown cell are settled before the inherited Resize runs, so code
    // called from there sees the new layout.
    UpdateScrollBars();
    TWinControl::Resize();
}

// -- Geometry -------------------------------------------------------------------------------

int32_t TStringGrid::VertLine() const
{
    // One line width serves all columns as soon as either option is on, which keeps the positions
    // simple to add up. When just one of the two is on, PaintCells still leaves the gap beside the
    // other cells but draws no line in it.
    return FOptions.Contains(goVertLine) || FOptions.Contains(goFixedVertLine) ? FGridLineWidth : 0;
}

int32_t TStringGrid::HorzLine() const
{
    return FOptions.Contains(goHorzLine) || FOptions.Contains(goFixedHorzLine) ? FGridLineWidth : 0;
}

// The contents rectangle leaves out the frame and the margins that UpdateScrollBars reserves for
// the bars, so results here change while that method is settling the margins.
int32_t TStringGrid::ClientW() const { return GridWidget(this)->contentsRect().width(); }
int32_t TStringGrid::ClientH() const { return GridWidget(this)->contentsRect().height(); }

// Converts widget coordinates to cell coordinates, whose origin is inside the frame: with a frame
// 2 pixels wide, the point 10, 10 becomes 8, 8.
TPoint TStringGrid::ToClient(int32_t x, int32_t y) const
{
    QPoint origin = GridWidget(this)->contentsRect().topLeft();
    return {x - origin.x(), y - origin.y()};
}

// Includes the line after the last fixed column: one fixed column of 64 with a line of 1 takes 65,
// which is where the scrolling columns begin.
int32_t TStringGrid::FixedWidth() const
{
    int32_t width = 0;
    for (int32_t c = 0; c < FFixedCols; ++c)
        width += FColWidths[static_cast<size_t>(c)] + VertLine();
    return width;
}

int32_t TStringGrid::FixedHeight() const
{
    int32_t height = 0;
    for (int32_t r = 0; r < FFixedRows; ++r)
        height += FRowHeights[static_cast<size_t>(r)] + HorzLine();
    return height;
}

namespace {

// The first of the scrolling items from which those up to `last` fit into `room`.
int32_t LastStart(const std::vector<int32_t>& sizes, int32_t line, int32_t first, int32_t last, int32_t room)
{
    // Walks back from `last`, which is counted in even if it alone is larger than the room. With
    // sizes of 24, a line of 1, `first` 1, `last` 4 and room 60, items 4 and 3 use 50; item 2
    // would make 75, so the result is 3.
    int32_t start = last;
    int32_t used = sizes[static_cast<size_t>(last)] + line;
    while (start > first && used + sizes[static_cast<size_t>(start - 1)] + line <= room) {
        --start;
        used += sizes[static_cast<size_t>(start)] + line;
    }
    return std::max(start, first);
}

// How many items from `start` on fit whole into `room`.
int32_t CountFitting(const std::vector<int32_t>& sizes, int32_t line, int32_t start, int32_t room)
{
    // The line after the last item need not fit: sizes of 24 with a line of 1 in a room of 74 give
    // 3, as 24 pixels are left for the third. An item cut off by the edge is not counted, so the
    // result can be 0.
    int32_t count = 0;
    for (size_t i = static_cast<size_t>(start); i < sizes.size() && room >= sizes[i]; ++i, ++count)
        room -= sizes[i] + line;
    return count;
}

} // namespace

// The furthest the grid scrolls down, with the last row still at the bottom. Five rows of 24 with
// lines of 1 and one fixed row, in a client height of 100, leave 75 for scrolling rows: rows 2 to
// 4 fill it and the result is 2. A result equal to FFixedRows means that no scrolling is needed.
int32_t TStringGrid::MaxTopRow() const
{
    return LastStart(FRowHeights, HorzLine(), FFixedRows, FRowCount - 1, ClientH() - FixedHeight());
}

int32_t TStringGrid::MaxLeftCol() const
{
    return LastStart(FColWidths, VertLine(), FFixedCols, FColCount - 1, ClientW() - FixedWidth());
}

int32_t TStringGrid::VisibleRowCount() const { return CountFitting(FRowHeights, HorzLine(), FTopLeft.Y, ClientH() - FixedHeight()); }
int32_t TStringGrid::VisibleColCount() const { return CountFitting(FColWidths, VertLine(), FTopLeft.X, ClientW() - FixedWidth()); }

// Gives the column's left edge, or -1 when it is outside the grid, scrolled off to the left or
// past the right edge; a partly shown column has an edge. With widths of 64, lines of 1, one fixed
// column and column 3 first, column 4 lies at 65 for column 3 plus 65 for the fixed one, so 130.
int32_t TStringGrid::ColLeft(int32_t col) const
{
    if (col < 0 || col >= FColCount || (col >= FFixedCols && col < FTopLeft.X))
        return -1;
    int32_t x = 0;
    // Stops as soon as the edge is passed, so asking for a far column does not add up all widths
    // before it; the final test then gives -1.
    for (int32_t c = col < FFixedCols ? 0 : FTopLeft.X; c < col && x < ClientW(); ++c)
        x += FColWidths[static_cast<size_t>(c)] + VertLine();
    if (col >= FFixedCols)
        x += FixedWidth();
    return x < ClientW() ? x : -1;
}

int32_t TStringGrid::RowTop(int32_t row) const
{
    if (row < 0 || row >= FRowCount || (row >= FFixedRows && row < FTopLeft.Y))
        return -1;
    int32_t y = 0;
    for (int32_t r = row < FFixedRows ? 0 : FTopLeft.Y; r < row && y < ClientH(); ++r)
        y += FRowHeights[static_cast<size_t>(r)] + HorzLine();
    if (row >= FFixedRows)
        y += FixedHeight();
    return y < ClientH() ? y : -1;
}

// Covers the cell without its grid lines and is not cut at the client edge. A cell that is off
// screen gives a default rectangle, which PaintCells detects by its size.
TRect TStringGrid::CellRect(int32_t col, int32_t row) const
{
    int32_t left = ColLeft(col), top = RowTop(row);
    if (left < 0 || top < 0)
        return {};
    return Rect(left, top, left + FColWidths[static_cast<size_t>(col)], top + FRowHeights[static_cast<size_t>(row)]);
}

namespace {

// The item under `at` among the fixed ones, then the scrolling ones from `start`; -1 past all.
int32_t ItemAt(const std::vector<int32_t>& sizes, int32_t line, int32_t fixed, int32_t start, int32_t at)
{
    // Adds up sizes until the point lies before an edge, counting a line to the item it follows.
    // With widths of 64, lines of 1, one fixed column and column 3 first, 64 gives column 0 and 70
    // gives column 3.
    if (at < 0)
        return -1;
    int32_t edge = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(sizes.size()); ++i) {
        // Jumps over the items scrolled out of view. `start` is never below `fixed`, so the loop
        // comes to `fixed` just once.
        if (i == fixed)
            i = start;
        if (i >= static_cast<int32_t>(sizes.size()))
            break;
        edge += sizes[static_cast<size_t>(i)] + line;
        if (at < edge)
            return i;
    }
    return -1;
}

} // namespace

void TStringGrid::MouseToCell(int32_t x, int32_t y, int32_t& col, int32_t& row) const
{
    // A point past the client edge is over a bar or the frame, so it must not hit the cell that is
    // cut off there. The column and the row are judged apart, and one can be -1 while the other is
    // valid.
    col = x < ClientW() ? ItemAt(FColWidths, VertLine(), FFixedCols, FTopLeft.X, x) : -1;
    row = y < ClientH() ? ItemAt(FRowHeights, HorzLine(), FFixedRows, FTopLeft.Y, y) : -1;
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
    auto widget = GridWidget(this);
    // Setting the range or value of a bar makes it emit valueChanged, which leads back to
    // ScrolledTo. The flag stops that, and also a nested run of this method.
    if (!widget || FSyncingBars)
        return;
    FSyncingBars = true;
    int extent = widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
    bool allowV = FScrollBars == ssVertical || FScrollBars == ssBoth;
    bool allowH = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    bool needV = false, needH = false;
    // A bar takes room from the other direction: two rounds settle it.
    for (int round = 0; round < 2; ++round) {
        // Each round measures with the bars the previous one found. Take 5 columns of 65 and 6
        // rows of 25, one of each fixed, in 325 by 125, with bars 16 thick. The first round finds
        // all columns fitting but the rows too high; the second has a width of 309, and now the
        // horizontal bar is needed too.
        widget->setContentsMargins(0, 0, needV ? extent : 0, needH ? extent : 0);
        needV = allowV && MaxTopRow() > FFixedRows;
        needH = allowH && MaxLeftCol() > FFixedCols;
    }
    // The margins must match the final answer before anything below is measured, since MaxTopRow,
    // MaxLeftCol and the visible counts go by the contents rectangle.
    widget->setContentsMargins(0, 0, needV ? extent : 0, needH ? extent : 0);
    QRect inner = widget->contentsRect();
    // QRect's right is the last pixel inside, so one more is the first pixel of the reserved
    // margin.
    widget->VBar->setGeometry(inner.right() + 1, inner.top(), extent, inner.height());
    widget->HBar->setGeometry(inner.left(), inner.bottom() + 1, inner.width(), extent);
    widget->VBar->setVisible(needV);
    widget->HBar->setVisible(needH);
    // More room can make the old scrolling too far; this pulls it back so that the last page stays
    // filled. OnTopLeftChanged is not raised for it. The page steps below count from FTopLeft, so
    // this has to come first.
    FTopLeft.X = std::clamp(FTopLeft.X, FFixedCols, MaxLeftCol());
    FTopLeft.Y = std::clamp(FTopLeft.Y, FFixedRows, MaxTopRow());
    // The bar's values are row indexes, not pixels, so ScrolledTo can use them as they come.
    widget->VBar->setRange(FFixedRows, MaxTopRow());
    widget->VBar->setPageStep(std::max(VisibleRowCount(), 1));
    widget->VBar->setValue(FTopLeft.Y);
    widget->HBar->setRange(FFixedCols, MaxLeftCol());
    widget->HBar->setPageStep(std::max(VisibleColCount(), 1));
    widget->HBar->setValue(FTopLeft.X);
    FSyncingBars = false;
}

void TStringGrid::ScrolledTo(bool vertical, int32_t position)
{
    if (FSyncingBars)
        return;
    vertical ? SetTopLeft(FTopLeft.X, position) : SetTopLeft(position, FTopLeft.Y);
}

void TStringGrid::SetTopRow(int32_t row) { SetTopLeft(FTopLeft.X, row); }
void TStringGrid::SetLeftCol(int32_t col) { SetTopLeft(col, FTopLeft.Y); }

// Limits the target to positions that keep the last page filled and does nothing when the grid is
// already there. The flag covers the two setValue calls, which would otherwise come back through
// ScrolledTo. OnTopLeftChanged comes last, with the bars in step and the flag cleared, so its
// handler may scroll again.
void TStringGrid::SetTopLeft(int32_t col, int32_t row)
{
    TGridCoord target{std::clamp(col, FFixedCols, MaxLeftCol()), std::clamp(row, FFixedRows, MaxTopRow())};
    if (target == FTopLeft)
        return;
    FTopLeft = target;
    FSyncingBars = true;
    GridWidget(this)->VBar->setValue(target.Y);
    GridWidget(this)->HBar->setValue(target.X);
    FSyncingBars = false;
    Invalidate();
    TopLeftChanged();
}

void TStringGrid::TopLeftChanged() { OnTopLeftChanged(this); }

// Scrolls no further than needed. A row above the view becomes the first one; a row below becomes
// the last whole one. With rows of 25 in a room of 75 and row 1 on top, going to row 5 puts row 3
// on top, while row 3 moves nothing. With goRowSelect the columns stay where they are, as the
// whole row is selected.
void TStringGrid::ScrollIntoView(int32_t col, int32_t row)
{
    TGridCoord top = FTopLeft;
    if (row < top.Y)
        top.Y = row;
    else
        top.Y = std::max(top.Y, LastStart(FRowHeights, HorzLine(), FFixedRows, row, ClientH() - FixedHeight()));
    if (!FOptions.Contains(goRowSelect)) {
        if (col < top.X)
            top.X = col;
        else
            top.X = std::max(top.X, LastStart(FColWidths, VertLine(), FFixedCols, col, ClientW() - FixedWidth()));
    }
    SetTopLeft(top.X, top.Y);
}

// -- Current cell and selection -------------------------------------------------------------

bool TStringGrid::SelectCell(int32_t col, int32_t row)
{
    // The answer starts as true, so a move is allowed unless a handler clears it.
    bool canSelect = true;
    OnSelectCell(this, col, row, canSelect);
    return canSelect;
}

// The one path by which user input and SetRow or SetCol move the current cell. A refusal leaves
// everything as it was. The handler may also free the grid, which is why FLife is tested before
// any member is used; false covers both cases, so callers that go on must test FLife themselves.
bool TStringGrid::MoveCurrent(int32_t col, int32_t row, bool keepAnchor)
{
    std::weak_ptr<int> life = FLife;
    bool allowed = SelectCell(col, row);
    if (life.expired() || !allowed)
        return false;
    FCurrent = {col, row};
    // The anchor stays behind only for an extending move with goRangeSelect on; otherwise the
    // selection collapses to the new cell.
    if (!keepAnchor || !FOptions.Contains(goRangeSelect))
        FAnchor = FCurrent;
    ScrollIntoView(col, row);
    Invalidate();
    return true;
}

// Fixed rows raise as rows outside the grid do. A valid row still has to pass OnSelectCell, so the
// current row may be unchanged afterwards, and setting the row already current asks nobody.
void TStringGrid::SetRow(int32_t row)
{
    if (row < FFixedRows || row >= FRowCount)
        RaiseGridIndex(row);
    if (row != FCurrent.Y)
        MoveCurrent(FCurrent.X, row, false);
}

void TStringGrid::SetCol(int32_t col)
{
    if (col < FFixedCols || col >= FColCount)
        RaiseGridIndex(col);
    if (col != FCurrent.X)
        MoveCurrent(col, FCurrent.Y, false);
}

// The current cell may lie on either side of the anchor, so the corners are sorted: anchor 3, 4
// and current cell 1, 2 give left 1, top 2, right 3, bottom 4, with both ends included.
TGridRect TStringGrid::Selection() const
{
    TGridRect block{std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y), std::max(FAnchor.X, FCurrent.X),
                    std::max(FAnchor.Y, FCurrent.Y)};
    if (FOptions.Contains(goRowSelect)) {
        block.Left = FFixedCols;
        block.Right = FColCount - 1;
    }
    return block;
}

// -- Mouse and keys -------------------------------------------------------------------------

int32_t TStringGrid::SizingCol(int32_t x, int32_t y) const
{
    // Columns are sized from the fixed rows alone, so a grid without fixed rows has no place to
    // grab them.
    if (!FOptions.Contains(goColSizing) || y < 0 || y >= FixedHeight())
        return -1;
    for (int32_t c = 0; c < FColCount; ++c) {
        int32_t left = ColLeft(c);
        if (left < 0)
            continue;
        int32_t edge = left + FColWidths[static_cast<size_t>(c)];
        // The grip reaches 2 pixels to either side of the line: for a right edge at 64 and a line
        // of 1, x from 62 to 66 counts. Where two grips overlap, the column further left wins.
        if (x >= edge - 2 && x < edge + VertLine() + 2)
            return c;
        if (left > x)
            break;
    }
    return -1;
}

int32_t TStringGrid::SizingRow(int32_t x, int32_t y) const
{
    if (!FOptions.Contains(goRowSizing) || x < 0 || x >= FixedWidth())
        return -1;
    for (int32_t r = 0; r < FRowCount; ++r) {
        int32_t top = RowTop(r);
        if (top < 0)
            continue;
        int32_t edge = top + FRowHeights[static_cast<size_t>(r)];
        if (y >= edge - 2 && y < edge + HorzLine() + 2)
            return r;
        if (top > y)
            break;
    }
    return -1;
}

void TStringGrid::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    std::weak_ptr<int> life = FLife;
    TPoint at = ToClient(x, y);
    if (button == mbLeft) {
        // Qt focuses the widget before it delivers a press; a press made some other way
        // (or one the focus change refused) takes it here.
        if (!Focused() && CanFocus())
            SetFocus();
        // Taking the focus can run handlers that free the grid.
        if (life.expired())
            return;
        // Sizing is tried before selecting because the grips lie on top of the fixed cells.
        if (int32_t col = SizingCol(at.X, at.Y); col >= 0) {
            FDrag = TDrag::ColSizing;
            FSizingIndex = col;
            // Keeps the point where the width would be 0, so that MouseMove needs one subtraction
            // and the edge does not jump at the press. Pressing at 65 on a first column 64 wide
            // stores 1; moving to 85 makes it 84 wide.
            FSizingOrigin = at.X - FColWidths[static_cast<size_t>(col)];
        } else if (int32_t row = SizingRow(at.X, at.Y); row >= 0) {
            FDrag = TDrag::RowSizing;
            FSizingIndex = row;
            FSizingOrigin = at.Y - FRowHeights[static_cast<size_t>(row)];
        } else {
            TGridCoord cell = MouseCoord(at.X, at.Y);
            // Also turns away -1, the answer for a point beyond the cells, so neither that nor a
            // fixed cell starts a selection.
            if (cell.X >= FFixedCols && cell.Y >= FFixedRows) {
                FDrag = TDrag::Selecting;
                MoveCurrent(cell.X, cell.Y, shift.Contains(ssShift));
                if (life.expired())
                    return;
            }
        }
    }
    TWinControl::MouseDown(button, shift, at.X, at.Y);
}

// Picks the cell a selection drag extends to. Over the fixed cells it is the one before the first
// shown, and past the far edge or behind the last cell it is the first one not wholly shown, so
// each further move scrolls by one. With row 3 on top, 4 rows visible and 20 in all, a pointer
// below the grid gives row 7.
TGridCoord TStringGrid::DragTarget(int32_t x, int32_t y)
{
    auto axis = [](int32_t at, int32_t fixedExtent, int32_t room, int32_t first, int32_t top, int32_t visible,
                   int32_t count, int32_t under) {
        if (at < fixedExtent)
            return std::max(top - 1, first);
        if (at >= room || under < 0)
            return std::min(top + visible, count - 1);
        return under;
    };
    TGridCoord under = MouseCoord(x, y);
    return {axis(x, FixedWidth(), ClientW(), FFixedCols, FTopLeft.X, VisibleColCount(), FColCount, under.X),
            axis(y, FixedHeight(), ClientH(), FFixedRows, FTopLeft.Y, VisibleRowCount(), FRowCount, under.Y)};
}

void TStringGrid::MouseMove(TShiftState shift, int32_t x, int32_t y)
{
    std::weak_ptr<int> life = FLife;
    TPoint at = ToClient(x, y);
    QWidget* widget = FPrivate->Widget;
    switch (FDrag) {
    case TDrag::Selecting:
        // A move within the current cell does nothing. A cell that OnSelectCell refused differs
        // from the current one, so it is asked about again at the next move.
        if (TGridCoord target = DragTarget(at.X, at.Y); !(target == FCurrent)) {
            MoveCurrent(target.X, target.Y, true);
            if (life.expired())
                return;
        }
        break;
    case TDrag::ColSizing:
        SetColWidths(FSizingIndex, at.X - FSizingOrigin);
        break;
    case TDrag::RowSizing:
        SetRowHeights(FSizingIndex, at.Y - FSizingOrigin);
        break;
    case TDrag::None:
        // With no drag on, the cursor shows whether a press here would size a column or a row;
        // elsewhere the control's own cursor is put back.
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
    // The inherited mouse methods get cell coordinates, as the other two handlers pass them, so
    // they fit MouseToCell and CellRect.
    TPoint at = ToClient(x, y);
    TWinControl::MouseUp(button, shift, at.X, at.Y);
}

void TStringGrid::KeyDown(uint16_t& key, TShiftState shift)
{
    std::weak_ptr<int> life = FLife;
    // The inherited handling goes first: it may free the grid or set the key to 0, which means
    // that the key is used up and must not move the cell.
    TWinControl::KeyDown(key, shift);
    if (life.expired() || key == 0)
        return;
    bool rowSelect = FOptions.Contains(goRowSelect);
    bool ctrl = shift.Contains(ssCtrl);
    int32_t page = std::max(VisibleRowCount(), 1);
    TGridCoord target = FCurrent;
    switch (key) {
    case VK_UP: --target.Y; break;
    case VK_DOWN: ++target.Y; break;
    case VK_PRIOR: target.Y -= page; break;
    case VK_NEXT: target.Y += page; break;
    case VK_LEFT:
    case VK_RIGHT:
        // When whole rows are selected the column has no meaning for the selection, so these keys
        // scroll the columns instead.
        if (rowSelect)
            SetLeftCol(FTopLeft.X + (key == VK_LEFT ? -1 : 1));
        else
            target.X += key == VK_LEFT ? -1 : 1;
        break;
    case VK_HOME:
    case VK_END:
        // Along the row; to the first (last) row with Ctrl, or when whole rows are selected.
        if (ctrl || rowSelect)
            target.Y = key == VK_HOME ? FFixedRows : FRowCount - 1;
        if (!rowSelect)
            target.X = key == VK_HOME ? FFixedCols : FColCount - 1;
        break;
    case VK_TAB:
        // Returning with the key unchanged leaves Tab to the caller; the grid takes it just with
        // goTabs on and neither Ctrl nor Alt held.
        if (!FOptions.Contains(goTabs) || ctrl || shift.Contains(ssAlt))
            return;
        target.X += shift.Contains(ssShift) ? -1 : 1;
        // Wraps to the next row: with 5 columns and 1 fixed, Tab in column 4 of row 2 goes to
        // column 1 of row 3.
        if (target.X >= FColCount || rowSelect) {
            target.X = FFixedCols;
            ++target.Y;
        } else if (target.X < FFixedCols) {
            target.X = FColCount - 1;
            --target.Y;
        }
        // Before the first cell or after the last one Tab is not taken, so the user can tab out of
        // the grid.
        if (target.Y < FFixedRows || target.Y >= FRowCount)
            return;
        break;
    default:
        return;
    }
    // With Tab, Shift gives the direction and so does not extend the selection.
    bool extend = shift.Contains(ssShift) && key != VK_TAB;
    // Marks the key as taken even when the cell is already at the edge and nothing moves. It is
    // set before MoveCurrent, after which nothing of the grid is touched.
    key = 0;
    // Paging may have gone past either end; it stops at the first or last scrolling cell.
    target.X = std::clamp(target.X, FFixedCols, FColCount - 1);
    target.Y = std::clamp(target.Y, FFixedRows, FRowCount - 1);
    if (!(target == FCurrent))
        MoveCurrent(target.X, target.Y, extend);
}

// -- Drawing --------------------------------------------------------------------------------

void TStringGrid::PaintCells(void* qpainter)
{
    QPainter& painter = *static_cast<QPainter*>(qpainter);
    QWidget* widget = FPrivate->Widget;
    const QRect client = widget->contentsRect();
    // Silver lines would vanish on a silver grid, so gray is used there.
    const QColor lineColor = ToQColor(Color() == clSilver ? clGray : clSilver);
    const QColor fixedLineColor = ToQColor(clBlack);
    const TGridRect selection = Selection();
    const bool focused = Focused();
    painter.save();
    painter.translate(client.topLeft());
    painter.setClipRect(0, 0, client.width(), client.height());
    painter.fillRect(0, 0, client.width(), client.height(), ToQColor(Color()));
    AttachCanvas(*FCanvas, &painter);
    // Takes the painter from the canvas and then undoes painter.save on every way out, including
    // an exception from an OnDrawCell handler. The canvas must not keep a painter that is gone
    // after the paint.
    struct TDetach {
        TCanvas& Canvas;
        QPainter& Painter;
        ~TDetach()
        {
            AttachCanvas(Canvas, nullptr);
            Painter.restore();
        }
    } detach{*FCanvas, painter};

    // The columns (rows) on screen with their left (top) edges: the fixed ones, then the
    // scrolling ones from the first shown.
    auto onScreen = [](const std::vector<int32_t>& sizes, int32_t fixed, int32_t start, int32_t line, int32_t room) {
        std::vector<std::pair<int32_t, int32_t>> shown;
        int32_t edge = 0;
        // Uses the same jump from the fixed items to the first shown one as ItemAt, so what is
        // painted agrees with what a click hits. The last item may be cut off by the edge.
        for (int32_t i = 0; i < static_cast<int32_t>(sizes.size()) && edge < room; ++i) {
            if (i == fixed)
                i = start;
            if (i >= static_cast<int32_t>(sizes.size()))
                break;
            shown.emplace_back(i, edge);
            edge += sizes[static_cast<size_t>(i)] + line;
        }
        return shown;
    };
    const int32_t vline = VertLine(), hline = HorzLine();
    const auto cols = onScreen(FColWidths, FFixedCols, FTopLeft.X, vline, client.width());
    const auto rows = onScreen(FRowHeights, FFixedRows, FTopLeft.Y, hline, client.height());
    for (auto [row, top] : rows) {
        const int32_t height = FRowHeights[static_cast<size_t>(row)];
        for (auto [col, left] : cols) {
            const int32_t width = FColWidths[static_cast<size_t>(col)];
            const TRect rect = Rect(left, top, left + width, top + height);
            const bool fixed = col < FFixedCols || row < FFixedRows;
            const bool current = col == FCurrent.X && row == FCurrent.Y;
            TGridDrawState state;
            // A fixed cell is never marked selected. The current cell inside the block is left
            // unmarked, so that it stands out, unless goDrawFocusSelected or goRowSelect is on.
            if (fixed)
                state.Include(gdFixed);
            else if (col >= selection.Left && col <= selection.Right && row >= selection.Top && row <= selection.Bottom &&
                     (!current || FOptions.Contains(goDrawFocusSelected) || FOptions.Contains(goRowSelect)))
                state.Include(gdSelected);
            if (current && focused)
                state.Include(gdFocused);
            // Lines follow their cell: a fixed cell's lines with goFixed*Line, the others
            // with goVertLine and goHorzLine.
            const QColor& color = fixed ? fixedLineColor : lineColor;
            // The line is lengthened by the other line's width to fill the corner where the two
            // meet.
            if (vline && FOptions.Contains(fixed ? goFixedVertLine : goVertLine))
                painter.fillRect(rect.Right, top, vline, height + hline, color);
            if (hline && FOptions.Contains(fixed ? goFixedHorzLine : goHorzLine))
                painter.fillRect(left, rect.Bottom, width + vline, hline, color);
            // Font and brush are set afresh for each cell, because highlighting or a handler may
            // have changed them for the cell before.
            FCanvas->Font()->Assign(Font());
            FCanvas->Brush()->SetStyle(bsSolid);
            FCanvas->Brush()->SetColor(fixed ? FFixedColor : state.Contains(gdSelected) ? clHighlight : Color());
            if (state.Contains(gdSelected))
                FCanvas->Font()->SetColor(clHighlightText);
            // Keeps long text and a handler's drawing out of the neighbouring cells and lines. The
            // clip is widened again after DrawCell, or the next cell's lines would be cut away.
            painter.setClipRect(rect.Left, rect.Top, width, height);
            if (FDefaultDrawing)
                FCanvas->FillRect(rect);
            DrawCell(col, row, rect, state);
            painter.setClipRect(0, 0, client.width(), client.height());
        }
    }
    // The focus frame goes round the current cell, or round the shown part of the current row.
    if (focused && FDefaultDrawing) {
        TRect frame = CellRect(FCurrent.X, FCurrent.Y);
        // The rectangle has a height only when the current cell is on screen, which also
        // guarantees that `cols` is not empty for the back() below.
        if (FOptions.Contains(goRowSelect) && frame.Bottom > frame.Top) {
            for (auto [col, left] : cols)
                if (col >= FFixedCols) {
                    frame.Left = left;
                    break;
                }
            frame.Right = cols.back().second + FColWidths[static_cast<size_t>(cols.back().first)];
        }
        if (frame.Right > frame.Left) {
            QStyleOptionFocusRect option;
            option.rect = QRect(frame.Left, frame.Top, frame.Width(), frame.Height());
            option.backgroundColor = ToQColor(FOptions.Contains(goRowSelect) ? clHighlight : Color());
            widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget);
        }
    }
}

// The text comes before OnDrawCell, so a handler draws on top of it. With DefaultDrawing off, the
// background and the text are both left to the handler, though the canvas already has the cell's
// font and brush.
void TStringGrid::DrawCell(int32_t col, int32_t row, const TRect& rect, TGridDrawState state)
{
    if (FDefaultDrawing)
        FCanvas->TextOut(rect.Left + 2, rect.Top + 2, Cells(col, row));
    OnDrawCell(this, col, row, rect, state);
}

// -- Form files -----------------------------------------------------------------------------

void TStringGrid::ReadSizes(const TFormValue& value, bool columns)
{
    if (value.Kind != TFormValueKind::List)
        throw EInvalidGridOperation(FormatMessage("%s takes a list of integers", {columns ? "ColWidths" : "RowHeights"}));
    // A list shorter than the count leaves the remaining sizes alone, while a longer one raises
    // with its last index: 7 widths for 5 columns report 6. The count therefore has to be set
    // before the sizes are read.
    const int32_t count = columns ? FColCount : FRowCount;
    if (static_cast<int64_t>(value.Elements.size()) > count)
        RaiseGridIndex(static_cast<int32_t>(value.Elements.size()) - 1);
    for (size_t i = 0; i < value.Elements.size(); ++i) {
        const TFormValue& size = value.Elements[i];
        // Limits the wider integer of the form file to what fits in 32 bits before it is narrowed.
        if (size.Kind != TFormValueKind::Integer || size.Integer < 0 || size.Integer > INT32_MAX)
            throw EInvalidGridOperation(FormatMessage("%s takes a list of integers", {columns ? "ColWidths" : "RowHeights"}));
        (columns ? FColWidths : FRowHeights)[i] = static_cast<int32_t>(size.Integer);
    }
    UpdateScrollBars();
    Invalidate();
}

void TStringGrid::DefineProperties(TFiler& filer)
{
    TWinControl::DefineProperties(filer);
    auto sizes = [](const std::vector<int32_t>& list) {
        TFormValue value;
        value.Kind = TFormValueKind::List;
        for (int32_t size : list) {
            TFormValue item;
            item.Kind = TFormValueKind::Integer;
            item.Integer = size;
            value.Elements.push_back(item);
        }
        return value;
    };
    // Tells whether the list holds anything beyond the default size. Widths of 64, 64, 100, 64, 64
    // with a default of 64 differ, and the list made for them has all five values, since sizes are
    // read back by position.
    auto differs = [](const std::vector<int32_t>& list, int32_t standard) {
        return std::any_of(list.begin(), list.end(), [standard](int32_t size) { return size != standard; });
    };
    filer.DefineProperty(
        "ColWidths", [this](const TFormValue& value) { ReadSizes(value, true); },
        [this, sizes] { return sizes(FColWidths); }, differs(FColWidths, FDefaultColWidth));
    filer.DefineProperty(
        "RowHeights", [this](const TFormValue& value) { ReadSizes(value, false); },
        [this, sizes] { return sizes(FRowHeights); }, differs(FRowHeights, FDefaultRowHeight));
}

} // namespace oi
