#pragma once
// Private to the graphics, controls and Qt-object layers: the image behind a graphic. It knows the
// graphic by name only, so that no include runs from it back up to Picture.h.
#include <QImage>

namespace oi {

class TGraphic;

struct TGraphicPrivate {
    QImage Image;
};

// Replaces the graphic's image and raises its OnChange.
void SetGraphicImage(TGraphic& graphic, const QImage& image);

} // namespace oi
