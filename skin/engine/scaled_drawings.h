#pragma once
// Pictures drawn at 100 %, 150 % and 200 % (files name.png, name_150.png, name_200.png):
// a painter takes the drawing nearest its DPI and stretches it only the rest of the way,
// so edges stay sharp on a larger display.
#include "gdiplus/display_scale.h"
#include "gdiplus/geometry.h"

namespace skin {

struct ScaledDrawings {
    const unsigned char* data[3];
    unsigned size[3];
};

// The three embedded drawings of one picture.
#define SCALED_DRAWINGS(name)                                                 \
    ::skin::ScaledDrawings {                                                  \
        {assets::name##_png, assets::name##_150_png, assets::name##_200_png}, \
        {assets::name##_png_size, assets::name##_150_png_size, assets::name##_200_png_size} \
    }

// The bytes of the drawing nearest the DPI (gdip::NearestPictureScale).
gdip::Bytes drawingFor(const ScaledDrawings& drawings, int dpi);

}  // namespace skin
