/*
 * Composes a picture of the screen from separate window grabs, and saves pictures when the
 * environment names a directory.
 */
#include "support/Pictures.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QWidget>

#include <cstdlib>
#include <vector>

namespace oi::test {

QImage ScreenPicture(const QRect& area, const std::vector<QWidget*>& windows)
{
    // A copy, so that popups can be added on top of the caller's list.
    std::vector<QWidget*> stack = windows;
    // Offscreen there is no window stack to ask: open popups are above every window.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowType() == Qt::Popup && window->isVisible())
            stack.push_back(window);
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    // Later windows paint over earlier ones. A window at x 110 in an area starting at x 100 is
    // drawn at x 10.
    for (QWidget* window : stack)
        if (window->isVisible())
            painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
    painter.end();
    return picture;
}

void SavePictureOnRequest(const QImage& image, const char* name)
{
    if (const char* dir = std::getenv("INSPECTOR_PICTURES"))
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
}

} // namespace oi::test
