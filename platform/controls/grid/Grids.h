#pragma once
// TStringGrid: a grid of texts, each cell with an attached object, that paints itself.
//
// The mouse: a left press takes the focus, makes the pressed cell current (asking
// OnSelectCell) and only then reports the press; while the button stays down the current
// cell follows the pointer before each movement report; the release reports, and a release
// over the grid clicks. The arrow keys, Page Up/Down and Home/End move the current cell.
//
// Geometry: every column is ColWidths[i] wide and followed by a vertical grid line of
// GridLineWidth (when goVertLine or goFixedVertLine is set); rows likewise. Coordinates are
// the grid's client coordinates, inside its border.
//
// Editing (goEditing without goRowSelect): F2, Enter, a typed character or a double click
// opens a one-line editor over the current cell; the cell follows its text as the user types.
// Enter closes it, Escape restores the text the cell had, moving to another cell or leaving
// the grid closes it. The keyboard focus stays with the grid, so the grid's key events see
// the keys typed into the editor. goAlwaysShowEditor keeps it open while the grid has the focus.
// goRowMoving and goColMoving are stored; the platform moves no rows or columns.
#include "platform/classes/Strings.h"
#include "platform/controls/standard/StdCtrls.h"
#include "platform/graphics/Canvas.h"

#include <map>
#include <memory>
#include <vector>

namespace oi {

class TStringGrid;
struct TFormValue;

// A grid index outside the grid, or a size the grid cannot take.
class EInvalidGridOperation : public Exception {
public:
    using Exception::Exception;
};

enum TGridOption { goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
                   goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
                   goAlwaysShowEditor, goThumbTracking };
OI_DECLARE_ENUM(TGridOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
                goDrawFocusSelected, goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
                goAlwaysShowEditor, goThumbTracking)
OI_DECLARE_SET(TGridOptions, TGridOption)


// A control's border; scoped, as the form's border styles use the same names.
enum class TBorderStyle { bsNone, bsSingle };
OI_DECLARE_ENUM(TBorderStyle, bsNone, bsSingle)

enum TGridDrawStateElement { gdSelected, gdFocused, gdFixed };
OI_DECLARE_ENUM(TGridDrawStateElement, gdSelected, gdFocused, gdFixed)
OI_DECLARE_SET(TGridDrawState, TGridDrawStateElement)

// A cell: X is the column, Y the row.
struct TGridCoord {
    int32_t X = 0, Y = 0;
    bool operator==(const TGridCoord&) const = default;
};
// A block of cells, both corners included.
struct TGridRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

OI_DECLARE_EVENT(TSelectCellEvent, void, (TObject* Sender, int32_t ACol, int32_t ARow, bool& CanSelect))
OI_DECLARE_EVENT(TDrawCellEvent, void, (TObject* Sender, int32_t ACol, int32_t ARow, TRect Rect, TGridDrawState State))
OI_DECLARE_EVENT(TGetEditEvent, void, (TObject* Sender, int32_t ACol, int32_t ARow, std::string& Value))
OI_DECLARE_EVENT(TSetEditEvent, void, (TObject* Sender, int32_t ACol, int32_t ARow, const std::string& Value))

// One row or column of a grid as a string list of a fixed number of entries (the grid's
// column or row count). Clear empties the cells; Add fills the first empty one.
class TGridStrings : public TStrings {
    OI_DECLARE_CLASS(TGridStrings, TStrings)
public:
    TGridStrings(TStringGrid* grid, bool isRow, int32_t index) : FGrid(grid), FIsRow(isRow), FIndex(index) {}
    int Count() const override;
    const std::string& Strings(int index) const override;
    void SetStrings(int index, const std::string& text) override;
    TObject* Objects(int index) const override;
    void SetObjects(int index, TObject* object) override;
    // Only appending: raises EInvalidGridOperation when `index` is not Count or no cell is empty.
    void InsertObject(int index, const std::string& text, TObject* object) override;
    // Raises EInvalidGridOperation: a grid line keeps its cells.
    void Delete(int index) override;
    void Clear() override;
    // Copies the texts and objects into the line's cells, from the first; entries past the
    // line's end are kept in cells beyond the grid's size.
    void Assign(const TPersistent* source) override;

private:
    TGridCoord At(int index) const;
    TStringGrid* FGrid;
    bool FIsRow;
    int32_t FIndex;
};

class TStringGrid : public TWinControl {
    OI_DECLARE_CLASS(TStringGrid, TWinControl)
public:
    explicit TStringGrid(TComponent* owner);
    ~TStringGrid() override;

    // Counts of columns and rows, at least 1 each. Lowering a count below the fixed count
    // lowers the fixed count; cells beyond the new size keep their texts.
    int32_t ColCount() const { return FCols.Count; }
    void SetColCount(int32_t count);
    int32_t RowCount() const { return FRows.Count; }
    void SetRowCount(int32_t count);
    // Columns and rows at the left and top that do not scroll and cannot be current; fewer
    // than the counts, else EInvalidGridOperation.
    int32_t FixedCols() const { return FCols.Fixed; }
    void SetFixedCols(int32_t count);
    int32_t FixedRows() const { return FRows.Fixed; }
    void SetFixedRows(int32_t count);
    // Setting a default gives every column (row) that size.
    int32_t DefaultColWidth() const { return FCols.DefaultSize; }
    void SetDefaultColWidth(int32_t width);
    int32_t DefaultRowHeight() const { return FRows.DefaultSize; }
    void SetDefaultRowHeight(int32_t height);
    int32_t GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int32_t width);
    // Size of one column or row; EInvalidGridOperation outside 0..count-1.
    int32_t ColWidths(int32_t col) const;
    void SetColWidths(int32_t col, int32_t width);
    int32_t RowHeights(int32_t row) const;
    void SetRowHeights(int32_t row, int32_t height);

    // Text and object of a cell. Cells beyond the counts may be written (they show once the
    // grid grows) and read (empty when never written); a negative index raises
    // EInvalidGridOperation.
    const std::string& Cells(int32_t col, int32_t row) const;
    void SetCells(int32_t col, int32_t row, const std::string& text);
    TObject* Objects(int32_t col, int32_t row) const;
    void SetObjects(int32_t col, int32_t row, TObject* object);
    // A column or a row as a string list, owned by the grid.
    TStrings* Cols(int32_t col);
    void SetCols(int32_t col, TStrings* strings) { Cols(col)->Assign(strings); }
    TStrings* Rows(int32_t row);
    void SetRows(int32_t row, TStrings* strings) { Rows(row)->Assign(strings); }

    // The current cell. Setting it asks OnSelectCell, which may refuse, and scrolls it into
    // view; a fixed or missing cell raises EInvalidGridOperation.
    int32_t Row() const { return FCurrent.Y; }
    void SetRow(int32_t row);
    int32_t Col() const { return FCurrent.X; }
    void SetCol(int32_t col);
    // The selected block: the current cell, or with goRangeSelect the block from the anchor
    // to it; whole rows with goRowSelect.
    TGridRect Selection() const;
    // First scrolled row and column shown, kept within the scrolling range.
    int32_t TopRow() const { return FTopLeft.Y; }
    void SetTopRow(int32_t row);
    int32_t LeftCol() const { return FTopLeft.X; }
    void SetLeftCol(int32_t col);
    // Scrolled rows (columns) shown whole.
    int32_t VisibleRowCount() const;
    int32_t VisibleColCount() const;

    // A cell's rectangle in client coordinates, its grid lines excluded; the empty rectangle
    // when the cell is not on screen (scrolled away, past the client area, or outside the grid).
    TRect CellRect(int32_t col, int32_t row) const;
    // The cell under a client point, each line belonging to the cell before it; -1 for the
    // column (row) when the point is over none.
    void MouseToCell(int32_t x, int32_t y, int32_t& col, int32_t& row) const;
    TGridCoord MouseCoord(int32_t x, int32_t y) const;

    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions options);
    // Scroll bars are shown when the style allows them and the cells do not fit.
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle style);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);
    // Colour of the fixed cells.
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor color);
    // When on, the grid fills each cell and writes its text before DrawCell's event.
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool value);
    // Canvas of the cell being drawn, prepared with the cell's colours and the grid's font.
    TCanvas* Canvas() const { return FCanvas.get(); }

    // Asked before a cell becomes current; CanSelect false keeps the current one.
    TSelectCellEvent OnSelectCell;
    // Draws a cell after (or, without DefaultDrawing, instead of) the grid's own drawing.
    TDrawCellEvent OnDrawCell;
    // The top row or left column changed.
    TNotifyEvent OnTopLeftChanged;
    // The text an editor opens with (the cell's text unless the handler changes it).
    TGetEditEvent OnGetEditText;
    // The user changed the editor's text; the cell already holds it.
    TSetEditEvent OnSetEditText;

    // True while the cell editor is open; setting it opens or closes the editor (opening
    // needs goEditing without goRowSelect).
    bool EditorMode() const;
    void SetEditorMode(bool value);

    // OnSelectCell's answer for (col, row).
    virtual bool SelectCell(int32_t col, int32_t row);
    // Writes the cell's text at (Left + 2, Top + 2) when DefaultDrawing, shortened in the middle
    // when it does not fit, then OnDrawCell.
    virtual void DrawCell(int32_t col, int32_t row, const TRect& rect, TGridDrawState state);
    // Raises OnTopLeftChanged.
    virtual void TopLeftChanged();

    void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;
    void MouseMove(TShiftState shift, int32_t x, int32_t y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void DblClick() override;
    void DoEnter() override;
    void DoExit() override;

    // Repaints one cell, when it is on screen (a drawing handler now draws it otherwise).
    void InvalidateCell(int32_t col, int32_t row);

    // Called by the widget: follows a scroll bar.
    void ScrolledTo(bool vertical, int32_t position);
    // Shows the scroll bars the size and the cells need and keeps TopRow and LeftCol in range.
    void UpdateScrollBars();
    // Called by the editor: the user changed its text.
    void EditTextChanged(const std::string& text);

protected:
    // ColWidths and RowHeights are stored when one differs from the default.
    void DefineProperties(TFiler& filer) override;
    void Loaded() override;
    void Resize() override;
    void FontChanged() override;

private:
    struct TCell {
        std::string Text;
        TObject* Object = nullptr;
    };
    enum class TDrag { None, Selecting, ColSizing, RowSizing };
    // One direction of the grid, columns or rows: count, fixed count and sizes.
    struct TAxis {
        int32_t Count;
        int32_t Fixed;
        int32_t DefaultSize;
        std::vector<int32_t> Sizes;
    };

    const TCell* FindCell(int32_t col, int32_t row) const;
    TCell& CellAt(int32_t col, int32_t row);
    void CheckIndex(int32_t index, int32_t count) const;
    void SetCount(TAxis& axis, int32_t count);
    void SetFixed(TAxis& axis, int32_t count, const char* tooMany);
    void SetDefaultSize(TAxis& axis, int32_t size);
    int32_t Size(const TAxis& axis, int32_t index) const;
    void SetSize(TAxis& axis, int32_t index, int32_t size);
    // Width of the lines after the axis's items: vertical lines for columns.
    int32_t LineOf(const TAxis& axis) const { return &axis == &FCols ? VertLine() : HorzLine(); }
    // The first shown scrolling item of the axis.
    int32_t StartOf(const TAxis& axis) const { return &axis == &FCols ? FTopLeft.X : FTopLeft.Y; }
    int32_t RoomOf(const TAxis& axis) const { return &axis == &FCols ? ClientW() : ClientH(); }
    // Pixel extent of the fixed items with their lines.
    int32_t FixedExtent(const TAxis& axis) const;
    // Largest first scrolling item that still fills the client area.
    int32_t MaxStart(const TAxis& axis) const;
    // Scrolling items shown whole.
    int32_t VisibleCount(const TAxis& axis) const;
    // Leading edge of an item on screen, or -1 when scrolled away or past the client area.
    int32_t EdgeOf(const TAxis& axis, int32_t index) const;
    // The item whose trailing line is near `at`, or -1.
    int32_t LineNear(const TAxis& axis, int32_t at) const;
    void CellChanged(int32_t col, int32_t row);
    void Invalidate();
    TPoint ToClient(int32_t x, int32_t y) const;
    int32_t ClientW() const;
    int32_t ClientH() const;
    int32_t VertLine() const;
    int32_t HorzLine() const;
    // Moves the current cell, asking OnSelectCell; with `keepAnchor` the selection grows.
    // Returns false when refused.
    bool MoveCurrent(int32_t col, int32_t row, bool keepAnchor);
    void ScrollIntoView(int32_t col, int32_t row);
    void SetTopLeft(int32_t col, int32_t row);
    // The cell under a point clamped to the scrolling cells, scrolling a step when the
    // point is past an edge.
    TGridCoord DragTarget(int32_t x, int32_t y);
    // The column (row) whose trailing line is under x (y) in the fixed rows (columns), when
    // the options allow sizing it; -1 otherwise.
    int32_t SizingCol(int32_t x, int32_t y) const;
    int32_t SizingRow(int32_t x, int32_t y) const;
    void ReadSizes(const TFormValue& value, bool columns);
    void ClampCurrent();
    void Home();
    bool CanEdit() const;
    // Opens the editor on the current cell with `text`, or with the cell's text (through
    // OnGetEditText) when `text` is null.
    void ShowEditor(const std::string* text);
    void HideEditor();
    void PlaceEditor();

    TAxis FCols{5, 1, 64, std::vector<int32_t>(5, 64)};
    TAxis FRows{5, 1, 24, std::vector<int32_t>(5, 24)};
    int32_t FGridLineWidth = 1;
    // Cells by row, then column; rows and columns grow when written.
    std::vector<std::vector<TCell>> FCells;
    TGridCoord FCurrent{1, 1}, FAnchor{1, 1}, FTopLeft{1, 1};
    TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    TScrollStyle FScrollBars = ssBoth;
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
    TColor FFixedColor = clBtnFace;
    bool FDefaultDrawing = true;
    TDrag FDrag = TDrag::None;
    int32_t FSizingIndex = -1, FSizingOrigin = 0;
    bool FSyncingBars = false;
    // A repaint of the whole widget is on its way: another asks Qt for nothing more.
    bool FRepaintPending = false;
    // Cells asked to repaint alone since the last paint: past a few, all repaint at once.
    int32_t FCellRepaints = 0;
    // The cell's text when the editor opened, for Escape.
    std::string FEditOriginal;
    std::unique_ptr<TCanvas> FCanvas;
    std::map<std::pair<bool, int32_t>, std::unique_ptr<TGridStrings>> FLines;

    friend struct TQtSide<TStringGrid>;
};

// `text` as a cell of `room` pixels shows it: whole when it fits, else its beginning and its
// end joined by "...".
std::string FitCellText(const TCanvas& canvas, const std::string& text, int32_t room);

} // namespace oi
