/*
 * Reads and writes the clipboard's text as UTF-8 strings; a QGuiApplication must exist before
 * either call.
 */
#include "platform/controls/extras/Clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>

namespace oi {

std::string ClipboardText()
{
    return QGuiApplication::clipboard()->text().toStdString();
}

void SetClipboardText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

} // namespace oi
