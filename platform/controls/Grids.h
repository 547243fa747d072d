#pragma once
// TStringGrid: a grid of texts with objects. A left press takes the focus, makes the pressed
// cell current (through OnSelectCell) and only then reports the press; while the button stays
// down, the current row follows the pointer before each movement report; the arrow keys move it.
#include "platform/classes/Strings.h"
#include "platform/graphics/Canvas.h"
#include "platform/controls/Forms.h"

#include <map>
#include <memory>
#include <vector>

namespace oi {

class TStringGrid;

// A grid operation outside the grid (an index out of range).
class EInvalidGridOperation : public Exception {
public:
    using Exception::Exception;
};

enum TGridOption { goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
                   goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
                   goAlwaysShowEditor, goThumbTracking };
OI_DECLARE_ENUM(TGridOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
                goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect, goAlwaysShowEditor,
                goThumbTracking)
OI_DECLARE_SET(TGridOptions, TGridOption)

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
OI_DECLARE_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)

enum TGridDrawStateElement { gdSelected, gdFocused, gdFixed };
OI_DECLARE_ENUM(TGridDrawStateElement, gdSelected, gdFocused, gdFixed)
OI_DECLARE_SET(TGridDrawState, TGridDrawStateElement)

OI_DECLARE_EVENT(TSelectCellEvent, void, (TObject* Sender, int32_t ACol, int32_t ARow, bool& CanSelect))
OI_DECLARE_EVENT(TDrawCellEvent, void, (TObject* Sender, int32_t ACol, int32_t ARow, TRect Rect, TGridDrawState State))

// One column or row of a grid seen as a string list.
class TGridStrings : public TStrings {
    OI_DECLARE_CLASS(TGridStrings, TStrings)
public:
    TGridStrings(TStringGrid* grid, int32_t index, bool isRow) : FGrid(grid), FIndex(index), FIsRow(isRow) {}
    int Count() const override;
    const std::string& Strings(int index) const override;
    void SetStrings(int index, const std::string& text) override;
    TObject* Objects(int index) const override;
    void SetObjects(int index, TObject* object) override;
    // Only appending within the grid's size is possible: the entry at `index` is replaced.
    void InsertObject(int index, const std::string& text, TObject* object) override;
    void Delete(int index) override;
    void Clear() override;

private:
    int32_t Col(int index) const { return FIsRow ? index : FIndex; }
    int32_t Row(int index) const { return FIsRow ? FIndex : index; }
    TStringGrid* FGrid;
    int32_t FIndex;
    bool FIsRow;
};

class TStringGrid : public TWinControl {
    OI_DECLARE_CLASS(TStringGrid, TWinControl)
public:
    explicit TStringGrid(TComponent* owner);
    ~TStringGrid() override;

    // At least 1; cells beyond a new size are dropped.
    int32_t ColCount() const { return FColCount; }
    void SetColCount(int32_t count);
    int32_t RowCount() const { return FRowCount; }
    void SetRowCount(int32_t count);
    // Fixed columns and rows stay in place and cannot be selected; fewer than the counts.
    int32_t FixedCols() const { return FFixedCols; }
    void SetFixedCols(int32_t count);
    int32_t FixedRows() const { return FFixedRows; }
    void SetFixedRows(int32_t count);
    int32_t DefaultColWidth() const { return FDefaultColWidth; }
    // Sets every column's width.
    void SetDefaultColWidth(int32_t width);
    int32_t DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int32_t height);
    // Width of column `col`; raises EInvalidGridOperation outside the grid.
    int32_t ColWidths(int32_t col) const;
    void SetColWidths(int32_t col, int32_t width);
    int32_t RowHeights(int32_t row) const;
    void SetRowHeights(int32_t row, int32_t height);

    // Text and object of a cell; raise EInvalidGridOperation outside the grid.
    const std::string& Cells(int32_t col, int32_t row) const;
    void SetCells(int32_t col, int32_t row, const std::string& text);
    TObject* Objects(int32_t col, int32_t row) const;
    void SetObjects(int32_t col, int32_t row, TObject* object);
    // A column or row as a string list (kept by the grid).
    TStrings* Cols(int32_t col);
    TStrings* Rows(int32_t row);

    // The current cell; raises EInvalidGridOperation for a fixed or missing one. Setting it by
    // code scrolls it into view and raises no event.
    int32_t Row() const { return FRow; }
    void SetRow(int32_t row);
    int32_t Col() const { return FCol; }
    void SetCol(int32_t col);
    // First non-fixed row shown.
    int32_t TopRow() const { return FTopRow; }
    void SetTopRow(int32_t row);
    // Rows shown whole below the fixed rows.
    int32_t VisibleRowCount() const;

    // Rectangle of a cell in the grid's coordinates, without its grid lines; empty when the
    // cell is not shown.
    TRect CellRect(int32_t col, int32_t row) const;
    // The cell under (x, y); -1, -1 outside every cell.
    void MouseToCell(int32_t x, int32_t y, int32_t& col, int32_t& row) const;

    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions options);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle style);
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    // Fills and writes each cell before OnDrawCell (when false, OnDrawCell alone draws).
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool value) { FDefaultDrawing = value; Invalidate(); }

    TSelectCellEvent OnSelectCell;
    TDrawCellEvent OnDrawCell;
    // Canvas of the cell being drawn.
    TCanvas* Canvas() const { return FCanvas.get(); }

    // Asks OnSelectCell whether (col, row) may become current.
    virtual bool SelectCell(int32_t col, int32_t row);
    virtual void DrawCell(int32_t col, int32_t row, const TRect& rect, TGridDrawState state);

    void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;
    void MouseMove(TShiftState shift, int32_t x, int32_t y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void Resize() override;

    // Called by the widget.
    void Paint(void* painter);
    void ScrolledTo(int32_t topRow);

private:
    struct TCell {
        std::string Text;
        TObject* Object = nullptr;
    };
    TCell& CellAt(int32_t col, int32_t row);
    const TCell& CellAt(int32_t col, int32_t row) const;
    void CheckCell(int32_t col, int32_t row) const;
    void Resized();
    void Invalidate();
    void UpdateScrollBar();
    // Moves the current cell as the user does: asks OnSelectCell, then clicks.
    void MoveCurrent(int32_t col, int32_t row);
    int32_t LineWidthX() const;
    int32_t LineHeightY() const;

    int32_t FColCount = 5, FRowCount = 5, FFixedCols = 1, FFixedRows = 1;
    int32_t FDefaultColWidth = 64, FDefaultRowHeight = 24;
    std::vector<int32_t> FColWidths, FRowHeights;
    std::vector<std::vector<TCell>> FCells;
    int32_t FRow = 1, FCol = 1, FTopRow = 1;
    TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    TScrollStyle FScrollBars = ssBoth;
    TFormBorderStyle FBorderStyle = bsSingle;
    bool FDefaultDrawing = true;
    bool FTracking = false;
    std::unique_ptr<TCanvas> FCanvas;
    std::map<std::pair<bool, int32_t>, std::unique_ptr<TGridStrings>> FLines;
};

} // namespace oi
