#pragma once
// Private to the controls layer: the widget behind a string grid.
#include "platform/controls/qt/QtControls.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace oi {

class TStringGrid;

// The grid's widget: a frame that paints the cells (through the control's paint hook) and
// holds the two scroll bars at its inner right and bottom edges.
class QtGridWidget : public QFrame {
public:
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
    // The cell editor, made on first use. Its focus stays with the grid, which hands it the
    // keys the grid's handlers leave.
    QLineEdit* Editor = nullptr;
    // What Qt repaints now, in the widget's coordinates: cells outside it are not drawn.
    QRect Dirty;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        Dirty = event->rect();
        QFrame::paintEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (Editor && Editor->isVisible()) {
            // Straight to the editor: an event it ignores must not come back here.
            static_cast<QObject*>(Editor)->event(event);
            event->accept();
            return;
        }
        QFrame::keyPressEvent(event);
    }
    // The control reports mouse events through its bridge; none goes on to the parent.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override
    {
        QScrollBar* bar = VBar->isVisible() ? VBar : HBar;
        if (bar->isVisible())
            QCoreApplication::sendEvent(bar, event);
        event->accept();
    }
};

template <>
struct TQtSide<TStringGrid> {
    using Widget = QtGridWidget;
    // Draws the visible cells, from the widget's paint event.
    static void PaintCells(TStringGrid& grid, QPainter& painter);
};

// Assistive technology (GridAccessible.cpp): the grid's interface factory, installed once;
// the current cell moved.
void InstallGridAccessible();
void NotifyCurrentCell(TStringGrid* grid);

// Raises EInvalidGridOperation for a grid index outside the grid.
[[noreturn]] void RaiseGridIndex(int32_t index);

} // namespace oi
