#pragma once
// Private to the controls layer: the Qt side of the standard controls.
#include "platform/controls/qt/QtControls.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace oi {

class TButton;
class TBitBtn;
class TEdit;
class TGroupBox;

template <>
struct TQtSide<TButton> {
    using Widget = QPushButton;
};
template <>
struct TQtSide<TBitBtn> : TQtSide<TButton> {
    // Glyph and caption, drawn over Qt's button face.
    static void Paint(TBitBtn& button, QPainter& painter);
};
template <>
struct TQtSide<TEdit> {
    using Widget = QLineEdit;
};
template <>
struct TQtSide<TGroupBox> {
    using Widget = QGroupBox;
};

} // namespace oi
