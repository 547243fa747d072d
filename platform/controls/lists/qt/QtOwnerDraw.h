#pragma once
// Private to the controls layer: an item delegate that hands the drawing and measuring of each
// entry of a Qt item view to a control (owner-drawn combo and list boxes), and a list model that
// shows a string list's entries in a Qt item view.
#include "platform/classes/Strings.h"
#include "platform/controls/lists/OwnerDraw.h"
#include "platform/controls/qt/QtControls.h"
#include "platform/graphics/Canvas.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

namespace oi {

// Prepares `canvas` on `painter` for one entry of `control` (its font, its colour as the
// background, the highlight colours for a selected entry) and detaches it when done.
class TItemCanvas {
public:
    TItemCanvas(TCanvas& canvas, QPainter* painter, const TControl& control, TOwnerDrawState state) : FCanvas(canvas)
    {
        AttachCanvas(canvas, painter);
        canvas.Font()->Assign(control.Font());
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(state.Contains(odSelected) ? clHighlight : control.Color());
        if (state.Contains(odSelected))
            canvas.Font()->SetColor(clHighlightText);
    }
    ~TItemCanvas() { AttachCanvas(FCanvas, nullptr); }
    TItemCanvas(const TItemCanvas&) = delete;
    TItemCanvas& operator=(const TItemCanvas&) = delete;

private:
    TCanvas& FCanvas;
};

// The base drawing of an owner-drawn entry: the handler when one is assigned, else the
// rectangle filled and the text written at (Left + 2, Top).
inline void DrawItemText(TCanvas& canvas, const TDrawItemEvent& handler, TWinControl* control, int32_t index,
                         const TRect& rect, TOwnerDrawState state, const std::string& text)
{
    if (handler.Assigned()) {
        handler(control, index, rect, state);
        return;
    }
    canvas.FillRect(rect);
    canvas.TextOut(rect.Left + 2, rect.Top, text);
}

// Draws entry `index` of an owner-drawn list or combo box through its DrawItem, on its canvas
// prepared on `painter`.
template <class C>
void PaintOwnerDrawnItem(C& control, QPainter* painter, int32_t index, const TRect& rect, TOwnerDrawState state)
{
    TItemCanvas prepared(*control.Canvas(), painter, control, state);
    if (index >= 0 && index < control.Items()->Count())
        control.DrawItem(index, rect, state);
}

class TOwnerDrawDelegate : public QStyledItemDelegate {
public:
    using TPaint = std::function<void(QPainter*, int32_t, const TRect&, TOwnerDrawState)>;
    using TMeasure = std::function<int32_t(int32_t)>;

    // `paint` and `measure` run through the control's guarded dispatch; `enabled` says whether
    // the control draws its entries now (an owner-drawn style).
    TOwnerDrawDelegate(TControl* control, TPaint paint, TMeasure measure, std::function<bool()> enabled, QObject* parent)
        : QStyledItemDelegate(parent), FBridge(control->Private()->Bridge), FPaint(std::move(paint)),
          FMeasure(std::move(measure)), FEnabled(std::move(enabled))
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!FEnabled()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        TOwnerDrawState state;
        if (option.state & QStyle::State_Selected)
            state.Include(odSelected);
        if (option.state & QStyle::State_HasFocus)
            state.Include(odFocused);
        if (!(option.state & QStyle::State_Enabled))
            state.Include(odDisabled);
        const QRect& r = option.rect;
        TRect rect = Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        FBridge->Dispatch([&](TControl&) { FPaint(painter, index.row(), rect, state); });
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!FEnabled())
            return QStyledItemDelegate::sizeHint(option, index);
        int32_t height = 0;
        FBridge->Dispatch([&](TControl&) { height = FMeasure(index.row()); });
        return QSize(option.rect.width(), height);
    }

private:
    TEventBridge* FBridge;
    TPaint FPaint;
    TMeasure FMeasure;
    std::function<bool()> FEnabled;
};

// The entries of a string list as a read-only Qt list model. The view reads the texts from the
// list itself, so a change of the list costs one reset instead of a copy of every entry.
class TStringsModel : public QAbstractListModel {
public:
    TStringsModel(const TStrings& items, QObject* parent) : QAbstractListModel(parent), FItems(&items), FCount(items.Count()) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : FCount; }
    // The list may already have changed while the views hear of the reset: rows past its end are empty.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!FItems || (role != Qt::DisplayRole && role != Qt::EditRole) || index.row() < 0 || index.row() >= FItems->Count())
            return {};
        return ToQString(FItems->Strings(index.row()));
    }
    // The list changed: the views read it again.
    void Reset()
    {
        beginResetModel();
        FCount = FItems ? FItems->Count() : 0;
        endResetModel();
    }
    // The list is being freed while the widget may still be asked for its entries.
    void Detach() { FItems = nullptr; }

private:
    const TStrings* FItems;
    int FCount;
};

} // namespace oi
