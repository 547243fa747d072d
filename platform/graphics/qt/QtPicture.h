#pragma once
// Private to the graphics and controls layers: the image behind a graphic.
#include "platform/graphics/Picture.h"

#include <QImage>

namespace oi {

struct TGraphicPrivate {
    QImage Image;
};

// Replaces the graphic's image and raises its OnChange.
void SetGraphicImage(TGraphic& graphic, const QImage& image);

} // namespace oi
