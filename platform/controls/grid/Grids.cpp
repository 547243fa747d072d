// The string grid's data: cells and their string-list views, sizes, options, publishing and form files.
#include "platform/controls/grid/Grids.h"

#include "platform/classes/Filer.h"
#include "platform/controls/grid/qt/QtGrid.h"
#include "platform/rtl/Conversions.h"
#include "platform/typinfo/Publish.h"

#include <algorithm>

namespace oi {

namespace {

// Far beyond any grid a person scrolls.
constexpr int32_t MaxGridCount = 1 << 20;
// Larger sizes are taken as this one, so that a cell's edges stay within 32 bits; sums of
// sizes are taken in 64 bits.
constexpr int32_t MaxCellSize = 1 << 24;

// Cells returns a reference, so a cell that was never written needs a string that outlives the
// call.
const std::string EmptyText;

} // namespace

void RaiseGridIndex(int32_t index)
{
    throw EInvalidGridOperation(FormatMessage("Grid index out of range (%s)", {std::to_string(index)}));
}

// -- TGridStrings --------------------------------------------------------------------------

OI_PUBLISH(TGridStrings, cls)
{
    (void)cls;
}

// Turns a position in the list into a grid cell. The check matters because the grid accepts cells
// beyond its counts, so a bad index would otherwise go through without an error. For row 2, index
// 3 gives X 3, Y 2; for column 2 it gives X 2, Y 3.
TGridCoord TGridStrings::At(int index) const
{
    if (index < 0 || index >= Count())
        RaiseIndex(index);
    return FIsRow ? TGridCoord{index, FIndex} : TGridCoord{FIndex, index};
}

// The length is taken from the grid at each call, so a view obtained earlier follows later changes
// of the counts.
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

void TGridStrings::InsertObject(int index, const std::string& text, TObject* object)
{
    // An append arrives as an insertion at Count. It takes the first cell with neither text nor
    // object: in a line holding "a", "", "c" the new text goes to index 1, unless that cell has an
    // object. A full line falls through to the exception.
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

// Empties the cells within the current count; texts kept beyond it stay.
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
    // A null source, or one that is not a string list, is left to the base class.
    if (!other) {
        TStrings::Assign(source);
        return;
    }
    if (other == this)
        return;
    // The source may be another view of the same grid: a row and a column share a cell, which
    // Clear would empty before it was read. So everything is copied out first.
    std::vector<std::pair<std::string, TObject*>> items;
    for (int i = 0; i < other->Count(); ++i)
        items.emplace_back(other->Strings(i), other->Objects(i));
    Clear();
    for (int32_t i = 0; i < static_cast<int32_t>(items.size()); ++i) {
        // Writes to the grid directly, past the range check in At, so that surplus entries are
        // kept. Seven strings assigned to a row of a five-column grid fill columns 0 to 4 and
        // store the last two in columns 5 and 6, which show once ColCount reaches 7.
        int32_t col = FIsRow ? i : FIndex, row = FIsRow ? FIndex : i;
        FGrid->SetCells(col, row, items[static_cast<size_t>(i)].first);
        FGrid->SetObjects(col, row, items[static_cast<size_t>(i)].second);
    }
}

// -- TStringGrid: publishing, sizes and cells -----------------------------------------------

OI_PUBLISH(TStringGrid, cls)
{
    // The last argument of each property matches the value a new grid starts with, so the two must
    // change together. The counts come before the fixed counts, whose setters refuse a value that
    // is not below the current count.
    cls.Publish({"Align", "Color", "Ctl3D", "DragCursor", "DragMode", "Enabled", "Font", "ParentColor", "ParentCtl3D",
                 "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible"})
       .Property("BorderStyle", &TStringGrid::BorderStyle, &TStringGrid::SetBorderStyle, TBorderStyle::bsSingle)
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
       .Publish({"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown",
                 "OnMouseMove", "OnMouseUp"})
       .Event("OnDrawCell", &TStringGrid::OnDrawCell)
       .Event("OnGetEditText", &TStringGrid::OnGetEditText)
       .Event("OnSelectCell", &TStringGrid::OnSelectCell)
       .Event("OnSetEditText", &TStringGrid::OnSetEditText)
       .Event("OnTopLeftChanged", &TStringGrid::OnTopLeftChanged);
}

TStringGrid::TStringGrid(TComponent* owner)
    : TWinControl(owner, MakePrivate<TStringGrid>()), FCanvas(std::make_unique<TCanvas>())
{
    InstallGridAccessible();
    FPrivate->ClickOnRelease = true;
    // Both repaint marks are cleared before the cells are drawn, so a change made by a drawing
    // handler during the paint asks for a new one instead of being taken as already covered.
    FPrivate->Paint = [this](QPainter& painter) {
        FRepaintPending = false;
        FCellRepaints = 0;
        TQtSide<TStringGrid>::PaintCells(*this, painter);
    };
    auto widget = QtWidgetOf(this);
    auto* bridge = FPrivate->Bridge;
    // Builds the slot for one bar. The bridge is also the connection's context object, so Qt drops
    // the connection when the bridge is destroyed.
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
    // The stored options already hold their initial value; passing them through the setter brings
    // the scroll bars' tracking in line with them.
    SetOptions(FOptions);
    SetBounds(0, 0, 320, 120);
}

TStringGrid::~TStringGrid()
{
    // The widget may still be asked to paint while the bases go: it must not reach this grid.
    Destroying();
    FPrivate->Paint = nullptr;
}

void TStringGrid::CheckIndex(int32_t index, int32_t count) const
{
    if (index < 0 || index >= count)
        RaiseGridIndex(index);
}

void TStringGrid::SetCount(TAxis& axis, int32_t count)
{
    // Zero and negative counts become 1, while a count above the limit raises before anything has
    // changed.
    count = std::max(count, 1);
    if (count > MaxGridCount)
        throw EInvalidGridOperation("Grid too large for operation");
    // The same count changes nothing: the bars and the cells on screen stay as they are.
    if (count == axis.Count)
        return;
    axis.Count = count;
    // Remaining items keep their sizes and new ones get the default. A column of width 100 that is
    // cut off and added again comes back at the default width, although its texts were kept.
    axis.Sizes.resize(static_cast<size_t>(count), axis.DefaultSize);
    // Keeps Fixed below Count, which the clamping in ClampCurrent relies on for a valid range.
    // Going from 5 columns with 1 fixed to a single column leaves 0 fixed.
    axis.Fixed = std::min(axis.Fixed, count - 1);
    ClampCurrent();
}

void TStringGrid::SetFixed(TAxis& axis, int32_t count, const char* tooMany)
{
    if (count < 0)
        RaiseGridIndex(count);
    // At least one scrolling item must remain, as the current cell has to be one: with 5 columns,
    // 4 may be fixed but not 5.
    if (count >= axis.Count)
        throw EInvalidGridOperation(tooMany);
    axis.Fixed = count;
    Home();
}

void TStringGrid::SetColCount(int32_t count) { SetCount(FCols, count); }
void TStringGrid::SetRowCount(int32_t count) { SetCount(FRows, count); }
void TStringGrid::SetFixedCols(int32_t count) { SetFixed(FCols, count, "Fixed column count must be less than column count"); }
void TStringGrid::SetFixedRows(int32_t count) { SetFixed(FRows, count, "Fixed row count must be less than row count"); }

// New fixed counts start the grid over at its first scrolling cell, shown at the top left.
void TStringGrid::Home()
{
    FTopLeft = FCurrent = FAnchor = {FCols.Fixed, FRows.Fixed};
    // The three positions are in range already; this call is for the scroll bars and the repaint
    // it brings.
    ClampCurrent();
}

// After a change of the counts: the current cell, the anchor and the scrolling stay on
// scrolling cells of the grid. Nobody is asked: the cell the user chose is gone.
void TStringGrid::ClampCurrent()
{
    auto clamp = [this](TGridCoord& at) {
        at.X = std::clamp(at.X, FCols.Fixed, FCols.Count - 1);
        at.Y = std::clamp(at.Y, FRows.Fixed, FRows.Count - 1);
    };
    clamp(FCurrent);
    clamp(FAnchor);
    // This only keeps the first shown cell inside the grid; UpdateScrollBars then limits it to the
    // scrolling range.
    clamp(FTopLeft);
    UpdateScrollBars();
    Invalidate();
}

void TStringGrid::SetDefaultSize(TAxis& axis, int32_t size)
{
    axis.DefaultSize = std::clamp(size, 0, MaxCellSize);
    // Sizes set one by one are overwritten, so a default has to be set before any individual size.
    std::fill(axis.Sizes.begin(), axis.Sizes.end(), axis.DefaultSize);
    UpdateScrollBars();
    Invalidate();
}

int32_t TStringGrid::Size(const TAxis& axis, int32_t index) const
{
    CheckIndex(index, axis.Count);
    return axis.Sizes[static_cast<size_t>(index)];
}

void TStringGrid::SetSize(TAxis& axis, int32_t index, int32_t size)
{
    CheckIndex(index, axis.Count);
    // Zero is a valid size. The default stays as it was, so this item now counts as differing from
    // it when the form is stored.
    axis.Sizes[static_cast<size_t>(index)] = std::clamp(size, 0, MaxCellSize);
    UpdateScrollBars();
    Invalidate();
}

void TStringGrid::SetDefaultColWidth(int32_t width) { SetDefaultSize(FCols, width); }
void TStringGrid::SetDefaultRowHeight(int32_t height) { SetDefaultSize(FRows, height); }
int32_t TStringGrid::ColWidths(int32_t col) const { return Size(FCols, col); }
void TStringGrid::SetColWidths(int32_t col, int32_t width) { SetSize(FCols, col, width); }
int32_t TStringGrid::RowHeights(int32_t row) const { return Size(FRows, row); }
void TStringGrid::SetRowHeights(int32_t row, int32_t height) { SetSize(FRows, row, height); }

void TStringGrid::SetGridLineWidth(int32_t width)
{
    FGridLineWidth = std::clamp(width, 0, MaxCellSize);
    UpdateScrollBars();
    Invalidate();
}

// Looks a cell up without creating it. Null means that the storage does not reach that far, either
// because the row was never written or because its line is shorter; only negative indexes raise.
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
    // Grows to the whole row count at once, so filling a grid downwards does not resize for each
    // row. In a 5 by 5 grid, writing column 7 of row 2 makes 5 rows but gives cells to row 2
    // alone, 8 of them.
    if (static_cast<size_t>(row) >= FCells.size())
        FCells.resize(static_cast<size_t>(std::max(row + 1, FRows.Count)));
    auto& line = FCells[static_cast<size_t>(row)];
    if (static_cast<size_t>(col) >= line.size())
        line.resize(static_cast<size_t>(std::max(col + 1, FCols.Count)));
    // The reference holds only until the storage grows again, so callers use it at once.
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

// The grid keeps the bare pointer and does not own the object. No repaint is asked for, so a
// drawing handler that depends on the object needs InvalidateCell.
void TStringGrid::SetObjects(int32_t col, int32_t row, TObject* object) { CellAt(col, row).Object = object; }

TStrings* TStringGrid::Cols(int32_t col)
{
    CheckIndex(col, FCols.Count);
    // Views are made on first use and kept under direction and index, so repeated calls return the
    // same pointer. They hold no texts of their own, and lowering the count does not remove them.
    auto& line = FLines[{false, col}];
    if (!line)
        line = std::make_unique<TGridStrings>(this, false, col);
    return line.get();
}

TStrings* TStringGrid::Rows(int32_t row)
{
    CheckIndex(row, FRows.Count);
    auto& line = FLines[{true, row}];
    if (!line)
        line = std::make_unique<TGridStrings>(this, true, row);
    return line.get();
}

void TStringGrid::CellChanged(int32_t col, int32_t row)
{
    // A cell beyond the counts is stored but not shown, so there is nothing to repaint.
    if (col >= FCols.Count || row >= FRows.Count)
        return;
    // Fixed cells stay in view however far the grid is scrolled; other cells count only from the
    // first shown column and row onwards.
    if ((col < FCols.Fixed || col >= FTopLeft.X) && (row < FRows.Fixed || row >= FTopLeft.Y)) {
        // A changed text moves no cell: a few repaint alone, a filling grid all at once.
        constexpr int32_t FewCells = 8;
        // The coming repaint of the whole grid will draw this cell too.
        if (FRepaintPending)
            return;
        // Changes 1 to 8 since the last paint repaint their own cell; the ninth repaints the grid
        // and sets the pending mark, so later ones stop at the check above.
        if (++FCellRepaints > FewCells)
            Invalidate();
        else
            InvalidateCell(col, row);
    }
}

void TStringGrid::InvalidateCell(int32_t col, int32_t row)
{
    const TRect cell = CellRect(col, row);
    if (cell.Right <= cell.Left || cell.Bottom <= cell.Top)
        return;
    // With the lines after it, which the cell draws.
    const QPoint origin = FPrivate->Widget->contentsRect().topLeft();
    // CellRect counts from inside the border while Qt counts from the widget's corner, hence the
    // origin. With a two-pixel border and one-pixel lines, a cell with Left 65 and width 64 is
    // updated from x 67 over 65 pixels.
    FPrivate->Widget->update(cell.Left + origin.x(), cell.Top + origin.y(), cell.Width() + VertLine(),
                             cell.Height() + HorzLine());
}

// Whatever moved the cells also moves the editor over its cell. Qt merges the updates
// before one paint, yet each call maps the widget into its window: filling a grid cell by
// cell asks once. A hidden widget ignores the call but paints all of itself when shown.
void TStringGrid::Invalidate()
{
    if (!FRepaintPending) {
        FRepaintPending = true;
        FPrivate->Widget->update();
    }
    // Done even when a repaint is already pending, because the cells may have moved again since it
    // was requested.
    PlaceEditor();
}

// -- Options and look -----------------------------------------------------------------------

void TStringGrid::SetOptions(TGridOptions options)
{
    FOptions = options;
    // Checked after the new options are stored, so an editor they no longer permit is closed.
    if (!CanEdit())
        HideEditor();
    // Whole rows are selected from now on, so a block that spanned several rows shrinks to the
    // current one.
    if (options.Contains(goRowSelect))
        FAnchor.Y = FCurrent.Y;
    // Without tracking, Qt reports a dragged thumb's position only on release, so the cells stay
    // put until then.
    QtWidgetOf(this)->VBar->setTracking(options.Contains(goThumbTracking));
    QtWidgetOf(this)->HBar->setTracking(options.Contains(goThumbTracking));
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
    // A two-pixel sunken edge, the same under every Qt style.
    QtWidgetOf(this)->setFrameStyle(style == TBorderStyle::bsSingle ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    QtWidgetOf(this)->setLineWidth(2);
    // The border takes its pixels from the client area, so the cells may no longer fit, or may fit
    // again.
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

// Sizes read from a form file settle the scroll bars once the whole grid is known.
void TStringGrid::Loaded()
{
    TWinControl::Loaded();
    UpdateScrollBars();
}

void TStringGrid::Resize()
{
    // The bars and the first shown cell are settled for the new size before the base class handles
    // the resize.
    UpdateScrollBars();
    TWinControl::Resize();
}

// -- Form files -----------------------------------------------------------------------------

void TStringGrid::ReadSizes(const TFormValue& value, bool columns)
{
    if (value.Kind != TFormValueKind::List)
        throw EInvalidGridOperation(FormatMessage("%s takes a list of integers", {columns ? "ColWidths" : "RowHeights"}));
    const int32_t count = columns ? FCols.Count : FRows.Count;
    // The list may be shorter than the count, leaving the remaining sizes alone, but not longer.
    // Six widths for 5 columns raise with index 5, the first one without a column. The count must
    // therefore be set before the sizes are read.
    if (static_cast<int64_t>(value.Elements.size()) > count)
        RaiseGridIndex(static_cast<int32_t>(value.Elements.size()) - 1);
    for (size_t i = 0; i < value.Elements.size(); ++i) {
        const TFormValue& size = value.Elements[i];
        // The value is tested in its wide form before it is narrowed to 32 bits. Negative sizes
        // raise here, whereas the size setters turn them into 0.
        if (size.Kind != TFormValueKind::Integer || size.Integer < 0 || size.Integer > INT32_MAX)
            throw EInvalidGridOperation(FormatMessage("%s takes a list of integers", {columns ? "ColWidths" : "RowHeights"}));
        (columns ? FCols.Sizes : FRows.Sizes)[i] = static_cast<int32_t>(std::min<int64_t>(size.Integer, MaxCellSize));
    }
    UpdateScrollBars();
    Invalidate();
}

void TStringGrid::DefineProperties(TFiler& filer)
{
    TWinControl::DefineProperties(filer);
    // The local helper is copied into the writing callbacks below, so they do not depend on this
    // call's stack.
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
    // One differing size is enough for the whole list to be stored: with a default of 64, the
    // widths 64, 64, 100, 64, 64 are written as five numbers.
    auto differs = [](const std::vector<int32_t>& list, int32_t standard) {
        return std::any_of(list.begin(), list.end(), [standard](int32_t size) { return size != standard; });
    };
    // Whether to store is decided now, from the current sizes; the list itself is built only when
    // the writing callback runs.
    filer.DefineProperty(
        "ColWidths", [this](const TFormValue& value) { ReadSizes(value, true); },
        [this, sizes] { return sizes(FCols.Sizes); }, differs(FCols.Sizes, FCols.DefaultSize));
    filer.DefineProperty(
        "RowHeights", [this](const TFormValue& value) { ReadSizes(value, false); },
        [this, sizes] { return sizes(FRows.Sizes); }, differs(FRows.Sizes, FRows.DefaultSize));
}

} // namespace oi
