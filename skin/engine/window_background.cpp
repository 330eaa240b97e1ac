// The bottom layer of a skinned window: the base colour inside the rounded outline, the
// background picture placed by its mode, and the optional gloss over the title bar.
#include "skin/engine/window_background.h"

#include <cstdint>
#include <vector>

#include "gdiplus/bitmap.h"
#include "gdiplus/display_scale.h"
#include "gdiplus/brush.h"
#include "gdiplus/graphics.h"
#include "gdiplus/graphics_path.h"
#include "skin/engine/argb.h"
#include "skin/engine/path_shapes.h"
#include "skin/engine/memory_surface.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_properties.h"

namespace skin {

namespace {

constexpr int flipLeftToRight = 4;  // RotateNoneFlipX

// The picture laid side by side across `width`, every second copy mirrored, in a new
// bitmap as high as the picture.
bool mirroredStrip(gdip::Image& picture, int width, gdip::Bitmap& strip) {
    const int pictureWidth = static_cast<int>(picture.width()), pictureHeight = static_cast<int>(picture.height());
    if (pictureWidth <= 0 || !strip.create(width, pictureHeight)) return false;
    gdip::Graphics graphics;
    if (!graphics.create(strip)) return false;
    for (int x = 0; x < width; x += pictureWidth) {
        graphics.drawImage(picture, static_cast<float>(x), 0, static_cast<float>(pictureWidth),
                           static_cast<float>(pictureHeight));
        picture.rotateFlip(flipLeftToRight);
    }
    return true;
}

// Places the picture by its mode (0 to 3) in a width x height client area. Natural
// sizes are drawn at their pixel size, whatever resolution the file states.
void placePicture(gdip::Graphics& graphics, const gdip::Image& picture, int mode, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float pw = static_cast<float>(picture.width()), ph = static_cast<float>(picture.height());
    switch (mode) {
        case 1:
            graphics.drawImage(picture, w - pw, 0, pw, ph);
            break;
        case 2:
            graphics.drawImage(picture, (w - pw) / 2, (h - ph) / 2, pw, ph);
            break;
        case 3:
            graphics.drawImage(picture, 0, 0, w, h);
            break;
        default:  // 0
            graphics.drawImage(picture, 0, 0, pw, ph);
            break;
    }
}

void drawPicture(gdip::Graphics& graphics, DecodedPictures& decoded, const gdip::Bytes& bytes, int mode, int width,
                 int height) {
    if (mode != 4) {
        if (const DecodedPictures::Picture picture = decoded.find(bytes)) placePicture(graphics, *picture, mode, width, height);
        return;
    }
    // Mirroring flips the picture itself, so it gets a copy of its own.
    gdip::Image picture;
    gdip::Bitmap strip;
    if (picture.load(bytes) && mirroredStrip(picture, width, strip))
        graphics.drawImage(strip, 0, 0, static_cast<float>(width), static_cast<float>(strip.height()));
}

void drawCaptionGloss(gdip::Graphics& graphics, int width, int captionHeight) {
    gdip::LinearGradientBrush gloss;
    const float band = static_cast<float>(captionHeight);
    if (gloss.create({0, 0}, {0, band}, 0x96FFFFFF, 0x00FFFFFF))
        graphics.fillRectangle(gloss, 0, 0, static_cast<float>(width), band);
}

// The straight ARGB pixels of what `draw` puts on a new, transparent size x size bitmap.
template <typename Draw>
std::vector<std::uint32_t> drawnPixels(int size, Draw draw) {
    gdip::Bitmap bitmap;
    if (!bitmap.create(size, size)) return {};
    {
        gdip::Graphics graphics;
        if (!graphics.create(bitmap)) return {};
        draw(graphics);
    }
    const std::vector<gdip::Argb> argb = bitmap.argbPixels();
    return std::vector<std::uint32_t>(argb.begin(), argb.end());
}

// The window's outline and frame as GDI+ draws them at the DPI, on a square large
// enough for the corners to stand apart from the straight edges between them.
BorderTile drawBorderTile(int dpi) {
    const int size = gdip::ScaleToDpi(32, dpi);
    BorderTile tile;
    tile.inside = drawnPixels(size, [size](gdip::Graphics& graphics) {
        gdip::GraphicsPath outline;
        gdip::SolidBrush white;
        clipToWindowOutline(graphics, outline, size, size);
        if (white.create(0xFFFFFFFF))
            graphics.fillRectangle(white, 0, 0, static_cast<float>(size), static_cast<float>(size));
    });
    for (std::uint32_t& pixel : tile.inside) pixel >>= 24;
    tile.frame = drawnPixels(size, [size, dpi](gdip::Graphics& graphics) {
        gdip::GraphicsPath outline;
        clipToWindowOutline(graphics, outline, size, size);
        drawWindowFrame(graphics, size, size, dpi);
    });
    const std::size_t count = static_cast<std::size_t>(size) * size;
    if (tile.inside.size() == count && tile.frame.size() == count) tile.size = size;
    return tile;
}

// The stretched picture in plain pixels, with what drawBackground draws around it;
// false, with nothing drawn, for a picture placed any other way or not decodable.
bool drawStretchedBackground(SkinEngine& engine, gdip::Graphics& graphics, const SkinWindowRecord& record,
                             const PixelSpan& pixels, const BorderTile& tile) {
    const bool ownPicture = !record.picture.empty();
    const gdip::Bytes& bytes = ownPicture ? record.picture : engine.settings.sharedPicture;
    const int mode = ownPicture ? record.pictureMode : engine.settings.pictureMode;
    if (mode != 3 || bytes.empty()) return false;
    const DecodedPictures::Pixels picture = engine.decodedPictures().pixels(bytes);
    if (!picture) return false;
    const std::uint32_t base = toArgb(ownPicture ? record.pictureColor : engine.settings.backColor);
    stretchOnto(*picture, pixels, base);
    keepInsideOutline(tile, pixels, base);
    gdip::GraphicsPath outline;
    clipToWindowOutline(graphics, outline, pixels.width, pixels.height);  // as drawBackground leaves it
    if (record.captionGloss) drawCaptionGloss(graphics, pixels.width, record.captionHeight);
    return true;
}

}  // namespace

void drawBaseLayer(SkinEngine& engine, gdip::Graphics& graphics, int windowIndex) {
    const SkinWindowRecord& record = engine.registry().at(windowIndex);
    const PixelSpan pixels = bitmapPixels(static_cast<HBITMAP>(GetPropA(record.window, prop::backBufferBitmap)));
    const BorderTiles::Tile drawn = engine.borderTiles().at(record.dpi, drawBorderTile);
    const BorderTile& tile = *drawn;
    if (!pixels.first || !tile.fits(pixels.width, pixels.height)) {
        engine.drawBackground(graphics, windowIndex);
        if (record.showTitleBar) engine.drawFrame(windowIndex, graphics);
        return;
    }
    if (!drawStretchedBackground(engine, graphics, record, pixels, tile)) engine.drawBackground(graphics, windowIndex);
    if (!record.showTitleBar) return;
    GdiFlush();
    drawFrameLines(tile, pixels);
}

void SkinEngine::drawBackground(gdip::Graphics& graphics, int windowIndex) {
    const SkinWindowRecord& record = registry().at(windowIndex);
    RECT client{};
    GetClientRect(record.window, &client);
    const bool ownPicture = !record.picture.empty();
    const gdip::Argb base = toArgb(ownPicture ? record.pictureColor : settings.backColor);
    // Cleared to the base colour, not to a key colour: the window's region keeps a few
    // corner pixels that the rounded clip below leaves out, and they would show.
    graphics.clear(base);
    gdip::GraphicsPath outline;
    clipToWindowOutline(graphics, outline, client.right, client.bottom);

    gdip::SolidBrush fill;
    if (fill.create(base)) graphics.fillPath(fill, outline);

    const gdip::Bytes& bytes = ownPicture ? record.picture : settings.sharedPicture;
    const int mode = ownPicture ? record.pictureMode : settings.pictureMode;
    if (!bytes.empty()) drawPicture(graphics, decodedPictures(), bytes, mode, client.right, client.bottom);

    if (record.captionGloss) drawCaptionGloss(graphics, client.right, record.captionHeight);
}

}  // namespace skin
