#include "platform/controls/Grids.h"

#include "platform/controls/qt/QtControls.h"
#include "platform/typinfo/Publish.h"

#include <QFrame>
#include <QPainter>
#include <QScrollBar>

namespace oi {

namespace {

[[noreturn]] void RaiseGridIndex()
{
    throw EInvalidGridOperation("Grid index out of range");
}

QScrollBar* VerticalBarOf(TControlPrivate* d) { return d->Widget->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly); }

} // namespace

OI_PUBLISH(TGridStrings, cls)
{
    (void)cls;
}

int TGridStrings::Count() const { return FIsRow ? FGrid->ColCount() : FGrid->RowCount(); }
const std::string& TGridStrings::Strings(int index) const { return FGrid->Cells(Col(index), Row(index)); }
void TGridStrings::SetStrings(int index, const std::string& text) { FGrid->SetCells(Col(index), Row(index), text); }
TObject* TGridStrings::Objects(int index) const { return FGrid->Objects(Col(index), Row(index)); }
void TGridStrings::SetObjects(int index, TObject* object) { FGrid->SetObjects(Col(index), Row(index), object); }

void TGridStrings::InsertObject(int index, const std::string& text, TObject* object)
{
    SetStrings(index, text);
    SetObjects(index, object);
}

void TGridStrings::Delete(int index)
{
    SetStrings(index, {});
    SetObjects(index, nullptr);
}

void TGridStrings::Clear()
{
    for (int i = 0; i < Count(); ++i)
        Delete(i);
}

OI_PUBLISH(TStringGrid, cls)
{
    cls.Property("BorderStyle", &TStringGrid::BorderStyle, &TStringGrid::SetBorderStyle, bsSingle)
       .Property("ColCount", &TStringGrid::ColCount, &TStringGrid::SetColCount, 5)
       .Property("DefaultColWidth", &TStringGrid::DefaultColWidth, &TStringGrid::SetDefaultColWidth, 64)
       .Property("DefaultDrawing", &TStringGrid::DefaultDrawing, &TStringGrid::SetDefaultDrawing, true)
       .Property("DefaultRowHeight", &TStringGrid::DefaultRowHeight, &TStringGrid::SetDefaultRowHeight, 24)
       .Property("FixedCols", &TStringGrid::FixedCols, &TStringGrid::SetFixedCols, 1)
       .Property("FixedRows", &TStringGrid::FixedRows, &TStringGrid::SetFixedRows, 1)
       .Property("Options", &TStringGrid::Options, &TStringGrid::SetOptions,
                 TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect})
       .Property("RowCount", &TStringGrid::RowCount, &TStringGrid::SetRowCount, 5)
       .Property("ScrollBars", &TStringGrid::ScrollBars, &TStringGrid::SetScrollBars, ssBoth)
       .Event("OnDrawCell", &TStringGrid::OnDrawCell)
       .Event("OnSelectCell", &TStringGrid::OnSelectCell);
}

TStringGrid::TStringGrid(TComponent* owner)
    : TWinControl(owner, MakeWidget<QFrame>()), FCanvas(std::make_unique<TCanvas>())
{
    auto frame = static_cast<QFrame*>(FPrivate->Widget);
    auto bar = new QScrollBar(Qt::Vertical, frame);
    auto bridge = FPrivate->Bridge;
    QObject::connect(bar, &QScrollBar::valueChanged, bridge, [bridge](int value) {
        bridge->Dispatch([value](TControl& c) { static_cast<TStringGrid&>(c).ScrolledTo(value); });
    });
    FPrivate->Paint = [this](QPainter& painter) { Paint(&painter); };
    frame->setMouseTracking(true);
    FPrivate->MouseInClientArea = true;
    SetTabStop(true);
    SetColor(clWindow);
    Resized();
    SetBorderStyle(bsSingle);
    SetBounds(0, 0, 320, 120);
}

TStringGrid::~TStringGrid() { FPrivate->Paint = nullptr; }

void TStringGrid::Resized()
{
    FColWidths.resize(static_cast<size_t>(FColCount), FDefaultColWidth);
    FRowHeights.resize(static_cast<size_t>(FRowCount), FDefaultRowHeight);
    FCells.resize(static_cast<size_t>(FRowCount));
    for (auto& row : FCells)
        row.resize(static_cast<size_t>(FColCount));
    FRow = std::clamp(FRow, std::min(FFixedRows, FRowCount - 1), FRowCount - 1);
    FCol = std::clamp(FCol, std::min(FFixedCols, FColCount - 1), FColCount - 1);
    FTopRow = std::clamp(FTopRow, FFixedRows, std::max(FFixedRows, FRowCount - 1));
    UpdateScrollBar();
    Invalidate();
}

void TStringGrid::SetColCount(int32_t count)
{
    FColCount = std::max(count, 1);
    FFixedCols = std::min(FFixedCols, FColCount - 1);
    Resized();
}

void TStringGrid::SetRowCount(int32_t count)
{
    FRowCount = std::max(count, 1);
    FFixedRows = std::min(FFixedRows, FRowCount - 1);
    Resized();
}

void TStringGrid::SetFixedCols(int32_t count)
{
    if (count < 0 || count >= FColCount)
        throw EInvalidGridOperation("Fixed column count must be less than column count");
    FFixedCols = count;
    FCol = count;
    Resized();
}

void TStringGrid::SetFixedRows(int32_t count)
{
    if (count < 0 || count >= FRowCount)
        throw EInvalidGridOperation("Fixed row count must be less than row count");
    FFixedRows = count;
    FRow = FTopRow = count;
    Resized();
}

void TStringGrid::SetDefaultColWidth(int32_t width)
{
    FDefaultColWidth = std::max(width, 0);
    std::fill(FColWidths.begin(), FColWidths.end(), FDefaultColWidth);
    Invalidate();
}

void TStringGrid::SetDefaultRowHeight(int32_t height)
{
    FDefaultRowHeight = std::max(height, 0);
    std::fill(FRowHeights.begin(), FRowHeights.end(), FDefaultRowHeight);
    UpdateScrollBar();
    Invalidate();
}

int32_t TStringGrid::ColWidths(int32_t col) const
{
    if (col < 0 || col >= FColCount)
        RaiseGridIndex();
    return FColWidths[static_cast<size_t>(col)];
}

void TStringGrid::SetColWidths(int32_t col, int32_t width)
{
    if (col < 0 || col >= FColCount)
        RaiseGridIndex();
    FColWidths[static_cast<size_t>(col)] = std::max(width, 0);
    Invalidate();
}

int32_t TStringGrid::RowHeights(int32_t row) const
{
    if (row < 0 || row >= FRowCount)
        RaiseGridIndex();
    return FRowHeights[static_cast<size_t>(row)];
}

void TStringGrid::SetRowHeights(int32_t row, int32_t height)
{
    if (row < 0 || row >= FRowCount)
        RaiseGridIndex();
    FRowHeights[static_cast<size_t>(row)] = std::max(height, 0);
    UpdateScrollBar();
    Invalidate();
}

void TStringGrid::CheckCell(int32_t col, int32_t row) const
{
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount)
        RaiseGridIndex();
}

TStringGrid::TCell& TStringGrid::CellAt(int32_t col, int32_t row)
{
    CheckCell(col, row);
    return FCells[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

const TStringGrid::TCell& TStringGrid::CellAt(int32_t col, int32_t row) const
{
    CheckCell(col, row);
    return FCells[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

const std::string& TStringGrid::Cells(int32_t col, int32_t row) const { return CellAt(col, row).Text; }

void TStringGrid::SetCells(int32_t col, int32_t row, const std::string& text)
{
    CellAt(col, row).Text = text;
    Invalidate();
}

TObject* TStringGrid::Objects(int32_t col, int32_t row) const { return CellAt(col, row).Object; }
void TStringGrid::SetObjects(int32_t col, int32_t row, TObject* object) { CellAt(col, row).Object = object; }

TStrings* TStringGrid::Cols(int32_t col)
{
    if (col < 0 || col >= FColCount)
        RaiseGridIndex();
    auto& lines = FLines[{false, col}];
    if (!lines)
        lines = std::make_unique<TGridStrings>(this, col, false);
    return lines.get();
}

TStrings* TStringGrid::Rows(int32_t row)
{
    if (row < 0 || row >= FRowCount)
        RaiseGridIndex();
    auto& lines = FLines[{true, row}];
    if (!lines)
        lines = std::make_unique<TGridStrings>(this, row, true);
    return lines.get();
}

void TStringGrid::SetRow(int32_t row)
{
    if (row < FFixedRows || row >= FRowCount)
        RaiseGridIndex();
    FRow = row;
    if (row < FTopRow)
        SetTopRow(row);
    else if (VisibleRowCount() > 0 && row >= FTopRow + VisibleRowCount())
        SetTopRow(row - VisibleRowCount() + 1);
    Invalidate();
}

void TStringGrid::SetCol(int32_t col)
{
    if (col < FFixedCols || col >= FColCount)
        RaiseGridIndex();
    FCol = col;
    Invalidate();
}

void TStringGrid::SetTopRow(int32_t row)
{
    FTopRow = std::clamp(row, FFixedRows, std::max(FFixedRows, FRowCount - 1));
    if (QScrollBar* bar = VerticalBarOf(FPrivate.get()); bar && bar->value() != FTopRow) {
        QSignalBlocker block(bar);
        bar->setValue(FTopRow);
    }
    Invalidate();
}

void TStringGrid::ScrolledTo(int32_t topRow)
{
    FTopRow = std::clamp(topRow, FFixedRows, std::max(FFixedRows, FRowCount - 1));
    Invalidate();
}

int32_t TStringGrid::LineWidthX() const
{
    return FOptions.Contains(goVertLine) || FOptions.Contains(goFixedVertLine) ? 1 : 0;
}

int32_t TStringGrid::LineHeightY() const
{
    return FOptions.Contains(goHorzLine) || FOptions.Contains(goFixedHorzLine) ? 1 : 0;
}

int32_t TStringGrid::VisibleRowCount() const
{
    int32_t height = ClientHeight(), y = 0;
    for (int32_t r = 0; r < FFixedRows; ++r)
        y += FRowHeights[static_cast<size_t>(r)] + LineHeightY();
    int32_t count = 0;
    for (int32_t r = FTopRow; r < FRowCount; ++r) {
        y += FRowHeights[static_cast<size_t>(r)] + LineHeightY();
        if (y > height)
            break;
        ++count;
    }
    return count;
}

TRect TStringGrid::CellRect(int32_t col, int32_t row) const
{
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount || (row >= FFixedRows && row < FTopRow))
        return {};
    int32_t x = 0, y = 0;
    for (int32_t c = 0; c < col; ++c)
        x += FColWidths[static_cast<size_t>(c)] + LineWidthX();
    for (int32_t r = 0; r < row; ++r)
        if (r < FFixedRows || r >= FTopRow)
            y += FRowHeights[static_cast<size_t>(r)] + LineHeightY();
    if (y >= ClientHeight())
        return {};
    return Rect(x, y, x + FColWidths[static_cast<size_t>(col)], y + FRowHeights[static_cast<size_t>(row)]);
}

void TStringGrid::MouseToCell(int32_t x, int32_t y, int32_t& col, int32_t& row) const
{
    col = row = -1;
    if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight())
        return;
    int32_t left = 0;
    for (int32_t c = 0; c < FColCount; ++c) {
        left += FColWidths[static_cast<size_t>(c)] + LineWidthX();
        if (x < left) {
            col = c;
            break;
        }
    }
    int32_t top = 0;
    for (int32_t r = 0; r < FRowCount; ++r) {
        if (r >= FFixedRows && r < FTopRow)
            continue;
        top += FRowHeights[static_cast<size_t>(r)] + LineHeightY();
        if (y < top) {
            row = r;
            break;
        }
    }
    if (col < 0 || row < 0)
        col = row = -1;
}

void TStringGrid::SetOptions(TGridOptions options)
{
    FOptions = options;
    UpdateScrollBar();
    Invalidate();
}

void TStringGrid::SetScrollBars(TScrollStyle style)
{
    FScrollBars = style;
    UpdateScrollBar();
}

void TStringGrid::SetBorderStyle(TFormBorderStyle style)
{
    FBorderStyle = style == bsNone ? bsNone : bsSingle;
    auto frame = static_cast<QFrame*>(FPrivate->Widget);
    frame->setFrameStyle(FBorderStyle == bsNone ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
    UpdateScrollBar();
}

// The vertical bar sits inside the frame at the right; the cells take the rest.
void TStringGrid::UpdateScrollBar()
{
    QScrollBar* bar = VerticalBarOf(FPrivate.get());
    if (!bar)
        return;
    auto frame = static_cast<QFrame*>(FPrivate->Widget);
    int border = frame->frameWidth();
    bool vertical = FScrollBars == ssVertical || FScrollBars == ssBoth;
    int barWidth = vertical ? bar->sizeHint().width() : 0;
    frame->setContentsMargins(0, 0, barWidth, 0);
    bar->setVisible(vertical);
    bar->setGeometry(Width() - border - barWidth, border, barWidth, std::max(Height() - 2 * border, 0));
    QSignalBlocker block(bar);
    bar->setRange(FFixedRows, std::max(FFixedRows, FRowCount - std::max(VisibleRowCount(), 1)));
    bar->setPageStep(std::max(VisibleRowCount(), 1));
    bar->setValue(FTopRow);
}

void TStringGrid::Resize()
{
    UpdateScrollBar();
    TWinControl::Resize();
}

void TStringGrid::Invalidate() { FPrivate->Widget->update(); }

bool TStringGrid::SelectCell(int32_t col, int32_t row)
{
    bool canSelect = true;
    OnSelectCell(this, col, row, canSelect);
    return canSelect;
}

void TStringGrid::MoveCurrent(int32_t col, int32_t row)
{
    if (row < FFixedRows || row >= FRowCount || col < FFixedCols || col >= FColCount)
        return;
    if (FOptions.Contains(goRowSelect))
        col = FCol;
    if (row == FRow && col == FCol)
        return;
    if (!SelectCell(col, row))
        return;
    FCol = col;
    SetRow(row);
    Click();
}

void TStringGrid::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    if (button == mbLeft) {
        if (CanFocus() && !Focused())
            SetFocus();
        int32_t col, row;
        MouseToCell(x, y, col, row);
        if (row >= 0) {
            FTracking = true;
            MoveCurrent(col, row);
        }
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TStringGrid::MouseMove(TShiftState shift, int32_t x, int32_t y)
{
    if (FTracking && shift.Contains(ssLeft)) {
        int32_t col, row;
        MouseToCell(x, std::clamp(y, 0, std::max(ClientHeight() - 1, 0)), col, row);
        if (row >= 0)
            MoveCurrent(col < 0 ? FCol : col, row);
    }
    TWinControl::MouseMove(shift, x, y);
}

void TStringGrid::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    if (button == mbLeft)
        FTracking = false;
    TWinControl::MouseUp(button, shift, x, y);
}

void TStringGrid::KeyDown(uint16_t& key, TShiftState shift)
{
    TWinControl::KeyDown(key, shift);
    int32_t page = std::max(VisibleRowCount(), 1);
    switch (key) {
    case VK_UP: MoveCurrent(FCol, FRow - 1); break;
    case VK_DOWN: MoveCurrent(FCol, FRow + 1); break;
    case VK_PRIOR: MoveCurrent(FCol, std::max(FRow - page, FFixedRows)); break;
    case VK_NEXT: MoveCurrent(FCol, std::min(FRow + page, FRowCount - 1)); break;
    case VK_HOME: MoveCurrent(FCol, FFixedRows); break;
    case VK_END: MoveCurrent(FCol, FRowCount - 1); break;
    case VK_LEFT: if (!FOptions.Contains(goRowSelect)) MoveCurrent(FCol - 1, FRow); break;
    case VK_RIGHT: if (!FOptions.Contains(goRowSelect)) MoveCurrent(FCol + 1, FRow); break;
    default: return;
    }
    key = 0;
}

void TStringGrid::Paint(void* painter)
{
    auto* qpainter = static_cast<QPainter*>(painter);
    QRect contents = FPrivate->Widget->contentsRect();
    qpainter->setClipRect(contents);
    qpainter->translate(contents.topLeft());
    AttachCanvas(*FCanvas, qpainter);
    QColor lineColor = ToQColor(clBtnShadow);
    for (int32_t row = 0; row < FRowCount; ++row) {
        if (row >= FFixedRows && row < FTopRow)
            continue;
        for (int32_t col = 0; col < FColCount; ++col) {
            TRect r = CellRect(col, row);
            if (r.Width() <= 0 && r.Height() <= 0)
                continue;
            bool fixed = row < FFixedRows || col < FFixedCols;
            TGridDrawState state;
            if (fixed)
                state.Include(gdFixed);
            else if (row == FRow && (col == FCol || FOptions.Contains(goRowSelect)))
                state.Include(gdSelected).Include(gdFocused);
            FCanvas->Font()->Assign(Font());
            FCanvas->Brush()->SetStyle(bsSolid);
            FCanvas->Brush()->SetColor(fixed ? clBtnFace : Color());
            if (state.Contains(gdSelected) && (Focused() || FOptions.Contains(goRowSelect))) {
                FCanvas->Brush()->SetColor(clHighlight);
                FCanvas->Font()->SetColor(clHighlightText);
            }
            DrawCell(col, row, r, state);
            bool vertical = fixed ? FOptions.Contains(goFixedVertLine) : FOptions.Contains(goVertLine);
            bool horizontal = fixed ? FOptions.Contains(goFixedHorzLine) : FOptions.Contains(goHorzLine);
            if (vertical)
                qpainter->fillRect(QRect(r.Right, r.Top, 1, r.Height() + LineHeightY()), lineColor);
            if (horizontal)
                qpainter->fillRect(QRect(r.Left, r.Bottom, r.Width() + LineWidthX(), 1), lineColor);
        }
    }
    AttachCanvas(*FCanvas, nullptr);
}

void TStringGrid::DrawCell(int32_t col, int32_t row, const TRect& rect, TGridDrawState state)
{
    if (FDefaultDrawing) {
        FCanvas->FillRect(rect);
        FCanvas->TextOut(rect.Left + 2, rect.Top + 2, FCells[static_cast<size_t>(row)][static_cast<size_t>(col)].Text);
    }
    OnDrawCell(this, col, row, rect, state);
}

} // namespace oi
