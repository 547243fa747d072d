// The plain Qt test program, started under oi-attach by the attach tests. It has no code of the
// inspector: in "drive" mode it acts as the person at the keyboard (the opening key, a click in
// the inspector's property grid found through accessibility, typing), and reports on stdout
// what it saw of itself afterwards.
//   attached_program plain   shows its window, writes a line to stdout and one to stderr, exits 5
//   attached_program drive   opens the inspector by its key, types a new window title, exits 7
//   attached_program wait    waits for another window of its own to appear (--show), exits 7
//   attached_program run     runs until its window is closed, as any program
//   attached_program picture DIR   with --show: saves itself and the inspector beside it as
//                                  DIR/oi-attach.png (README's picture), exits 0
#include "qtinspector/QtProgram.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <functional>

namespace {

constexpr int ExitOnSuccess = 7;
constexpr int ExitOnFailure = 3;

bool WaitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 500 && !condition(); ++i)
        QTest::qWait(10);
    return condition();
}

// A visible top-level window other than the program's own.
QWidget* OtherWindow(const QWidget* program)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != program && widget->isVisible() && widget->windowType() != Qt::Popup &&
            widget->windowType() != Qt::ToolTip)
            return widget;
    return nullptr;
}

// The value cell of the row labelled `label` in a table of `window`, as accessibility reports
// it: the table's widget and the cell's centre in its coordinates.
bool FindValueCell(QWidget* window, const QString& label, QWidget*& table, QPoint& at)
{
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        QAccessibleTableInterface* cells = face ? face->tableInterface() : nullptr;
        if (!cells || cells->columnCount() < 2)
            continue;
        for (int row = 0; row < cells->rowCount(); ++row) {
            QAccessibleInterface* name = cells->cellAt(row, 0);
            QAccessibleInterface* value = cells->cellAt(row, 1);
            if (!name || !value || name->text(QAccessible::Name) != label)
                continue;
            if (value->rect().isEmpty()) {
                // Below the visible rows: a turn of the mouse wheel down, as a person scrolls.
                const QPoint centre = widget->rect().center();
                QWheelEvent wheel(centre, widget->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton, {},
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(widget, &wheel);
                return false;
            }
            table = widget;
            at = widget->mapFromGlobal(value->rect().center());
            return true;
        }
    }
    return false;
}

// The rows of the tables of `window`, for a failure's report.
void PrintRows(QWidget* window)
{
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        QAccessibleTableInterface* cells = face ? face->tableInterface() : nullptr;
        for (int row = 0; cells && row < cells->rowCount(); ++row) {
            QAccessibleInterface* name = cells->cellAt(row, 0);
            std::printf("row %d: %s\n", row, name ? qPrintable(name->text(QAccessible::Name)) : "?");
        }
    }
}

int Fail(const char* step)
{
    std::printf("failed: %s\n", step);
    return ExitOnFailure;
}

int Drive(qtprogram::TProgramWindow& program)
{
    program.activateWindow();
    WaitFor([&] { return QApplication::activeWindow() == &program; });
    // Through the window system, as a key pressed on the keyboard arrives.
    QTest::keyClick(program.windowHandle(), Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    if (!WaitFor([&] { return OtherWindow(&program) != nullptr; }))
        return Fail("no inspector window after the key");
    QWidget* inspector = OtherWindow(&program);
    std::printf("inspector window: %s\n", qPrintable(inspector->windowTitle()));
    inspector->activateWindow();
    WaitFor([&] { return QApplication::activeWindow() == inspector; });
    QWidget* table = nullptr;
    QPoint at;
    if (!WaitFor([&] { return FindValueCell(inspector, "windowTitle", table, at); })) {
        PrintRows(inspector);
        return Fail("no windowTitle row in the inspector");
    }
    QTest::mousePress(table, Qt::LeftButton, {}, at);
    QTest::mouseMove(table, at + QPoint(4, 0));
    QTest::mouseRelease(table, Qt::LeftButton, {}, at + QPoint(4, 0));
    QWidget* editor = QApplication::focusWidget();
    if (!editor)
        return Fail("nothing has the focus after the click");
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "Edited from outside");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    WaitFor([&] { return program.windowTitle() == "Edited from outside"; });
    std::printf("title: %s\n", qPrintable(program.windowTitle()));
    return ExitOnSuccess;
}

// The program's window and the inspector's side by side, as a person sees them.
int SavePicture(QWidget& program, const QString& folder)
{
    if (!WaitFor([&] { return OtherWindow(&program) != nullptr; }))
        return Fail("no inspector window");
    QWidget* inspector = OtherWindow(&program);
    QTest::qWait(300);
    const QPixmap left = program.grab();
    const QPixmap right = inspector->grab();
    constexpr int gap = 16;
    QImage picture(left.width() + gap + right.width(), std::max(left.height(), right.height()),
                   QImage::Format_RGB32);
    picture.fill(QColor(96, 96, 96));
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + gap, 0, right);
    painter.end();
    return picture.save(folder + "/oi-attach.png") ? 0 : Fail("the picture could not be saved");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const char* mode = argc > 1 ? argv[1] : "plain";
    qtprogram::TProgramWindow program;
    program.show();
    if (!QTest::qWaitForWindowExposed(&program))
        return Fail("the program's window was not exposed");
    if (std::strcmp(mode, "drive") == 0)
        return Drive(program);
    if (std::strcmp(mode, "wait") == 0) {
        const bool opened = WaitFor([&] { return OtherWindow(&program) != nullptr; });
        std::printf("inspector window: %s\n", opened ? qPrintable(OtherWindow(&program)->windowTitle()) : "none");
        return opened ? ExitOnSuccess : ExitOnFailure;
    }
    if (std::strcmp(mode, "picture") == 0 && argc > 2)
        return SavePicture(program, argv[2]);
    if (std::strcmp(mode, "run") == 0)
        return app.exec();
    std::printf("the program's own output\n");
    std::fprintf(stderr, "the program's own error output\n");
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    return 5;
}
