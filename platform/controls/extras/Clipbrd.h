#pragma once
// The system clipboard as plain text.
#include <string>

namespace oi {

// The clipboard's text; empty when it holds none.
std::string ClipboardText();
// Puts `text` on the clipboard, replacing what it held.
void SetClipboardText(const std::string& text);

} // namespace oi
