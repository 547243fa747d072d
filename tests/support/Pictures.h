#pragma once
// Tests only: what a person sees on the screen, as a picture, and the README's pictures, which
// the tests that show their scenes save on request (scripts/readme-pictures.sh).
#include <QImage>
#include <QRect>

#include <vector>

class QWidget;

namespace oi::test {

// What the screen shows within `area` (screen coordinates) of `windows`, given from the bottom
// up, and of the open popups and menus above them; black where none is.
QImage ScreenPicture(const QRect& area, const std::vector<QWidget*>& windows);
// Saves `image` as `name` into the directory the environment's INSPECTOR_PICTURES names, when set.
void SavePictureOnRequest(const QImage& image, const char* name);

} // namespace oi::test
