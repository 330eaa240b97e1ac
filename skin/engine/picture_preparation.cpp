/*
 * Reads background pictures through GDI+ to sample their mean colour and to make PNG copies with
 * faded edges. preparePicture loads an Image, and prepared draws it onto a new Bitmap of the same
 * size, fills each gradient that pictureFades computes over it and saves the canvas as PNG. A
 * failed load, an empty size or a failed canvas or Graphics yields empty bytes. Alpha is not
 * sampled, so transparent pixels count with their colour channels.
 */
#include "skin/engine/picture_preparation.h"

#include <random>

#include "gdiplus/bitmap.h"
#include "gdiplus/brush.h"
#include "gdiplus/encoder.h"
#include "gdiplus/enum_values.h"
#include "gdiplus/graphics.h"
#include "skin/engine/argb.h"

namespace skin {

namespace {

constexpr int averageSamples = 2000;
constexpr gdip::Argb transparentWhite = 0x00FFFFFF;

COLORREF averageOf(const gdip::Bitmap& bitmap) {
    const int width = static_cast<int>(bitmap.width()), height = static_cast<int>(bitmap.height());
    // An empty bitmap would make the distributions below invalid, so it answers black.
    if (width <= 0 || height <= 0) return 0;
    std::minstd_rand random(20260101);
    std::uniform_int_distribution<int> column(0, width - 1), row(0, height - 1);
    // Each sum is at most 2000 x 255 = 510000, well within unsigned long, and the division below
    // truncates.
    unsigned long red = 0, green = 0, blue = 0;
    for (int i = 0; i < averageSamples; ++i) {
        const gdip::Argb pixel = bitmap.pixel(column(random), row(random));
        red += (pixel >> 16) & 0xFF;
        green += (pixel >> 8) & 0xFF;
        blue += pixel & 0xFF;
    }
    return RGB(red / averageSamples, green / averageSamples, blue / averageSamples);
}

gdip::Bytes prepared(const gdip::Image& source, COLORREF base, bool rightEdge) {
    const int width = static_cast<int>(source.width()), height = static_cast<int>(source.height());
    gdip::Bitmap canvas;
    // The canvas has the source's own size, so the image is drawn unscaled.
    if (width <= 0 || height <= 0 || !canvas.create(width, height)) return {};
    {
        gdip::Graphics graphics;
        if (!graphics.create(canvas)) return {};
        graphics.setCompositingQuality(gdip::CompositingGammaCorrected);
        graphics.drawImage(source, 0, 0, static_cast<float>(width), static_cast<float>(height));
        for (const PictureFade& fade : pictureFades(width, height, base, rightEdge)) {
            gdip::LinearGradientBrush brush;
            // A brush that cannot be made leaves out that fade; the picture is still returned.
            if (brush.create(fade.from, fade.to, fade.fromColor, fade.toColor))
                graphics.fillRectangle(brush, fade.area.x, fade.area.y, fade.area.width, fade.area.height);
        }
    }
    return canvas.saveToBytes(gdip::pngFormat);
}

}  // namespace

COLORREF averageColor(const gdip::Bytes& picture, bool* readable) {
    gdip::Bitmap bitmap;
    const bool loaded = bitmap.load(picture);
    if (readable) *readable = loaded;
    return loaded ? averageOf(bitmap) : 0;
}

// Both fades are 30 % of the width deep, the bottom one too. For 200 x 100, a = 60: the right fade
// runs from x 140 to 200 and fills x 141 to 201, and the bottom one runs from y 40 to 100 and
// fills y 41 to 101. A picture less high than a gets a bottom fade that starts above its top.
std::array<PictureFade, 2> pictureFades(int width, int height, COLORREF base, bool rightEdge) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float a = static_cast<float>(width * 3 / 10);
    const gdip::Argb opaque = toArgb(base);
    const PictureFade side = rightEdge
                                 ? PictureFade{{w - a, 0}, {w, 0}, transparentWhite, opaque, {w - a + 1, 0, a, h}}
                                 : PictureFade{{0, 0}, {a, 0}, opaque, transparentWhite, {0, 0, a, h}};
    // Unlike the side fade, which starts from transparent white, this one starts from the base
    // colour at zero alpha.
    const PictureFade bottom{{0, h - a}, {0, h}, toArgb(base, 0), opaque, {0, h - a + 1, w, a}};
    return {side, bottom};
}

gdip::Bytes preparePicture(const gdip::Bytes& picture, COLORREF base, bool rightEdge) {
    gdip::Image source;
    return source.load(picture) ? prepared(source, base, rightEdge) : gdip::Bytes{};
}

gdip::Bytes pictureForMode(const gdip::Bytes& picture, int mode, COLORREF baseColor) {
    // Mode 0 fades the right edge, mode 1 the left one.
    if (mode == 0 || mode == 1) return preparePicture(picture, baseColor, mode == 0);
    return picture;
}

gdip::Bytes pictureFileBytes(const std::string& fileName) {
    gdip::Image image;
    if (!image.load(fileName)) return {};
    return image.saveToBytes(std::string(gdip::pngFormat));
}

}  // namespace skin
