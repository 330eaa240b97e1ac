// The window's base layer laid in plain pixels: the bilinear stretch, the border tile
// laid along any size and kept per DPI, and, on real windows, the whole layer against
// what GDI+ draws for the same window (the program's own background at the sizes a user
// meets, at 100 %, 150 % and 200 %), and when a layer is kept for the next full paint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/skin_hookup.h"
#include "gdiplus/bitmap.h"
#include "gdiplus/brush.h"
#include "gdiplus/encoder.h"
#include "gdiplus/graphics.h"
#include "skin/engine/border_tiles.h"
#include "skin/engine/caption_buttons.h"
#include "skin/engine/memory_surface.h"
#include "skin/engine/pixel_layer.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/window_messages.h"
#include "skin/engine/window_properties.h"

using namespace skin;

namespace {

// A width x height span over its own pixels, stored top-down or bottom-up.
struct OwnSpan {
    OwnSpan(int width, int height, bool bottomUp = false) : pixels(static_cast<std::size_t>(width) * height, 0xDEADBEEF) {
        span.width = width;
        span.height = height;
        span.stride = bottomUp ? -width : width;
        span.first = bottomUp ? pixels.data() + static_cast<std::size_t>(width) * (height - 1) : pixels.data();
    }
    std::uint32_t at(int x, int y) const { return span.row(y)[x]; }
    std::vector<std::uint32_t> pixels;
    PixelSpan span;
};

// A picture filled as a decoder fills it, from straight ARGB pixels in rows.
PixelPicture picture(int width, int height, const std::vector<unsigned long>& argb) {
    PixelPicture made = transparentPicture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            made.pixels[static_cast<std::size_t>(y) * (width + 1) + x] =
                static_cast<std::uint32_t>(argb[static_cast<std::size_t>(y) * width + x]);
    premultiply(made);
    return made;
}

// 40 x 30: opaque red, then red at alpha 128, then transparent, in three bands.
gdip::Bytes translucentPicture() {
    gdip::Bitmap bitmap;
    EXPECT_TRUE(bitmap.create(40, 30));
    {
        gdip::Graphics graphics;
        EXPECT_TRUE(graphics.create(bitmap));
        gdip::SolidBrush opaque, half;
        opaque.create(0xFFFF0000);
        half.create(0x80FF0000);
        graphics.fillRectangle(opaque, 0, 0, 40, 10);
        graphics.fillRectangle(half, 0, 10, 40, 10);
    }
    return bitmap.saveToBytes(gdip::pngFormat);
}

int channelOf(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

}  // namespace

TEST(Stretch, SamplesAtPixelCornersAndFadesPastTheLastPixel) {
    // Two pixels, red and blue, over four (and two rows over two): the second target pixel starts half way
    // between them, the third on blue, and the fourth, half past the picture, is blue
    // half faded into the green base.
    for (const bool bottomUp : {false, true}) {
        OwnSpan target(4, 2, bottomUp);
        stretchOnto(picture(2, 2, {0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF}), target.span, 0xFF00FF00);
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(target.at(0, y), 0xFFFF0000u);
            EXPECT_EQ(target.at(1, y), 0xFF800080u);
            EXPECT_EQ(target.at(2, y), 0xFF0000FFu);
            EXPECT_EQ(target.at(3, y), 0xFF007F80u);
        }
    }
}

TEST(Stretch, AnOpaquePictureFadesIntoTheBaseOnlyPastItsLastRowAndColumn) {
    // Red over four by four: the last row mixes half of the transparent row past the
    // picture, the last column half of the column past it, and the corner both.
    OwnSpan target(4, 4, true);
    stretchOnto(picture(2, 2, {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000}), target.span, 0xFF00FF00);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(target.at(x, y), 0xFFFF0000u) << x << "," << y;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(target.at(i, 3), 0xFF807F00u) << "bottom row, " << i;
        EXPECT_EQ(target.at(3, i), 0xFF807F00u) << "right column, " << i;
    }
    EXPECT_EQ(target.at(3, 3), 0xFF40BF00u) << "a quarter of the picture in the corner";
}

TEST(Stretch, SameSizeCopiesAndShrinkingPicksNeighbours) {
    const std::vector<unsigned long> argb = {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C, 0xFF0D0E0F, 0xFF101112};
    const PixelPicture source = picture(3, 2, argb);
    OwnSpan same(3, 2);
    stretchOnto(source, same.span, 0xFF000000);
    EXPECT_EQ(same.pixels, std::vector<std::uint32_t>(argb.begin(), argb.end()));
    // Three columns into two: the first and half way between the second and third.
    OwnSpan narrow(2, 2);
    stretchOnto(source, narrow.span, 0xFF000000);
    EXPECT_EQ(narrow.at(0, 0), 0xFF010203u);
    EXPECT_EQ(narrow.at(1, 0), 0xFF060708u);
    EXPECT_EQ(narrow.at(1, 1), 0xFF0F1011u);
}

TEST(Stretch, ATranslucentPictureLiesOverTheBaseColour) {
    // White at alpha 128 and a fully transparent pixel, over opaque black.
    OwnSpan target(2, 1);
    stretchOnto(picture(2, 1, {0x80FFFFFF, 0x00FF0000}), target.span, 0xFF000000);
    EXPECT_EQ(target.at(0, 0), 0xFF808080u);
    EXPECT_EQ(target.at(1, 0), 0xFF000000u) << "a transparent pixel leaves the base colour, not its own red";
}

// A 4 x 4 tile: the outline leaves out the top-left pixel and half of the bottom-right
// one; the frame is a line on the left column.
TEST(BorderTile, CornersStayAtTheirCornersAndTheMiddleRepeats) {
    BorderTile tile;
    tile.size = 4;
    tile.inside.assign(16, 255);
    tile.inside[0] = 0;
    tile.inside[15] = 128;
    tile.frame.assign(16, 0);
    for (int y = 0; y < 4; ++y) tile.frame[static_cast<std::size_t>(y) * 4] = 0xFFFFFFFF;
    EXPECT_TRUE(tile.fits(4, 9));
    EXPECT_FALSE(tile.fits(3, 9));

    OwnSpan target(7, 6);
    std::fill(target.pixels.begin(), target.pixels.end(), 0xFF102030);
    keepInsideOutline(tile, target.span, 0xFF000000);
    EXPECT_EQ(target.at(0, 0), 0xFF000000u);
    EXPECT_EQ(target.at(6, 5), 0xFF081018u) << "half way to the base colour";
    for (const POINT p : {POINT{1, 0}, POINT{0, 1}, POINT{6, 0}, POINT{0, 5}, POINT{5, 5}, POINT{6, 4}, POINT{3, 3}})
        EXPECT_EQ(target.at(p.x, p.y), 0xFF102030u) << p.x << "," << p.y;

    drawFrameLines(tile, target.span);
    for (int y = 0; y < 6; ++y) {
        EXPECT_EQ(target.at(0, y), 0xFFFFFFFFu) << y;
        for (int x = 1; x < 6; ++x) EXPECT_NE(target.at(x, y), 0xFFFFFFFFu) << x << "," << y;
    }
}

TEST(BorderTiles, EachDpiIsDrawnOnceAndTheLeastRecentlyUsedGoes) {
    BorderTiles tiles;
    std::vector<int> drawn;
    const BorderTiles::Draw draw = [&](int dpi) {
        drawn.push_back(dpi);
        BorderTile tile;
        tile.size = dpi / 3;
        return tile;
    };
    const BorderTiles::Tile first = tiles.at(96, draw);
    EXPECT_EQ(first->size, 32);
    EXPECT_EQ(tiles.at(96, draw), first) << "the same tile, not drawn again";
    for (const int dpi : {120, 144, 192}) tiles.at(dpi, draw);
    tiles.at(96, draw);   // used again: now the most recent
    tiles.at(240, draw);  // one more than the capacity pushes out 120, the least recently used
    EXPECT_EQ(tiles.size(), static_cast<int>(BorderTiles::capacity));
    EXPECT_EQ(drawn, (std::vector<int>{96, 120, 144, 192, 240}));
    tiles.at(120, draw);
    EXPECT_EQ(drawn.back(), 120) << "drawn anew after it went";
    EXPECT_EQ(first->size, 32) << "a tile handed out stays valid after the cache lets it go";

    const BorderTiles::Draw failing = [&](int dpi) {
        drawn.push_back(dpi);
        return BorderTile{};
    };
    EXPECT_EQ(tiles.at(288, failing)->size, 0);
    tiles.at(288, failing);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 288), 2) << "a failed drawing is tried again, not kept";
}

namespace {

// The program's background stretched over a skinned popup of each size, its base layer
// set beside what GDI+ draws for the same window.
class StretchedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine.startGdiplus();
        engine.settings.sharedPicture = BackgroundPicture();
        engine.settings.pictureMode = 3;
        engine.settings.backColor = 0;
    }
    void TearDown() override {
        if (window) {
            tearDownWindow(engine, window, index);
            DestroyWindow(window);
        }
    }
    void makeWindow(int width, int height) {
        window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        auto made = std::make_unique<SkinWindowRecord>();
        made->window = window;
        index = engine.registry().add(std::move(made));
    }
    static std::vector<std::uint32_t> pixelsOf(HBITMAP bitmap) {
        const PixelSpan span = bitmapPixels(bitmap);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < span.height; ++y) pixels.insert(pixels.end(), span.row(y), span.row(y) + span.width);
        return pixels;
    }
    std::vector<std::uint32_t> backBuffer() {
        return pixelsOf(static_cast<HBITMAP>(GetPropA(window, prop::backBufferBitmap)));
    }
    // Background and frame as GDI+ draws them for the window.
    std::vector<std::uint32_t> drawnByGdiplus(int width, int height) {
        const MemorySurface surface = createMemorySurface(width, height);
        {
            gdip::Graphics graphics;
            EXPECT_TRUE(graphics.create(surface.dc));
            engine.drawBackground(graphics, index);
            engine.drawFrame(index, graphics);
        }
        std::vector<std::uint32_t> pixels = pixelsOf(surface.bitmap);
        releaseMemorySurface(surface);
        return pixels;
    }

    SkinEngine engine;
    HWND window = nullptr;
    int index = 0;
};

}  // namespace

struct Difference {
    int inner = 0, lastLines = 0;  // the largest in any channel, inside and on the last row and column
    std::size_t differing = 0;     // pixels that differ at all
};

// The last row and column are kept apart: there the picture fades out.
Difference compare(const std::vector<std::uint32_t>& laid, const std::vector<std::uint32_t>& drawn, SIZE size) {
    Difference d;
    for (std::size_t i = 0; i < laid.size() && i < drawn.size(); ++i) {
        int most = 0;
        for (int shift = 0; shift < 32; shift += 8)
            most = std::max(most, std::abs(channelOf(laid[i], shift) - channelOf(drawn[i], shift)));
        const bool last = static_cast<long>(i % size.cx) == size.cx - 1 || static_cast<long>(i / size.cx) == size.cy - 1;
        int& largest = last ? d.lastLines : d.inner;
        largest = std::max(largest, most);
        d.differing += most > 0;
    }
    return d;
}

// The program's background at the sizes a user meets, at three display scales, then with
// the gloss over the title bar, and a window's own half-transparent picture over its
// base colour. Each layer is compared as the first full paint draws it into the back
// buffer and as a later full paint of the same size lays it from its kept copy.
TEST_F(StretchedWindow, LooksAsGdiplusDrawsIt) {
    const struct {
        SIZE size;
        int dpi = 96;
        bool gloss = false, ownTranslucentPicture = false;
    } cases[] = {{{281, 393}},          {{364, 292}},       {{917, 513}},  {{1280, 1024}},
                 {{200, 150}},          {{1000, 300}},      {{422, 590}, 144}, {{1280, 1024}, 144},
                 {{562, 786}, 192},     {{1280, 1024}, 192}, {{600, 400}, 96, true}, {{600, 400}, 96, false, true}};
    for (const auto& c : cases) {
        const SIZE size = c.size;
        makeWindow(size.cx, size.cy);
        SkinWindowRecord& record = engine.registry().at(index);
        record.dpi = c.dpi;
        record.captionGloss = c.gloss;
        if (c.ownTranslucentPicture) {
            record.picture = translucentPicture();
            record.pictureMode = 3;
            record.pictureColor = RGB(0x20, 0x80, 0x40);
        }
        const std::vector<std::uint32_t> drawn = drawnByGdiplus(size.cx, size.cy);
        engine.paintWindow(index, nullptr, false);
        const std::vector<std::uint32_t> first = backBuffer();
        engine.paintWindow(index, nullptr, false);
        engine.paintWindow(index, nullptr, false);
        const std::vector<std::uint32_t> kept = backBuffer();
        ASSERT_EQ(first.size(), drawn.size());
        ASSERT_EQ(kept.size(), drawn.size());
        const Difference d = compare(first, drawn, size);
        std::printf("%ld x %ld at %d DPI%s: largest channel difference %d inside the last row and column, %d on "
                    "them; %zu of %zu pixels differ\n",
                    size.cx, size.cy, c.dpi,
                    c.gloss ? ", gloss" : c.ownTranslucentPicture ? ", own translucent picture" : "", d.inner,
                    d.lastLines, d.differing, first.size());
        EXPECT_LE(std::max(d.inner, d.lastLines), 2) << size.cx << " x " << size.cy << " at " << c.dpi;
        EXPECT_EQ(kept, first) << "the kept layer is the one drawn";
        tearDownWindow(engine, window, index);
        DestroyWindow(window);
        window = nullptr;
    }
    // Every scale took the plain-pixel path, with its own tile.
    EXPECT_EQ(engine.borderTiles().size(), 3);
}

// A size painted once keeps no copy of its layer; the second full paint of the same layer
// keeps one; a change of scale at the same size draws a new layer, not the kept one.
TEST_F(StretchedWindow, ALayerIsKeptWhenTheSameOneIsPaintedAgain) {
    const SIZE size{400, 300};
    makeWindow(size.cx, size.cy);
    engine.paintWindow(index, nullptr, false);
    EXPECT_EQ(engine.registry().at(index).baseLayer.dc, nullptr);
    engine.paintWindow(index, nullptr, false);
    EXPECT_NE(engine.registry().at(index).baseLayer.dc, nullptr);

    engine.registry().at(index).dpi = 192;
    engine.paintWindow(index, nullptr, false);
    EXPECT_EQ(engine.registry().at(index).baseLayer.dc, nullptr) << "the layer drawn at 96 DPI was let go";
    const Difference d = compare(backBuffer(), drawnByGdiplus(size.cx, size.cy), size);
    EXPECT_LE(std::max(d.inner, d.lastLines), 2) << "the frame is drawn at 192 DPI";

    SetWindowPos(window, nullptr, 0, 0, 401, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    engine.paintWindow(index, nullptr, false);
    EXPECT_EQ(engine.registry().at(index).baseLayer.dc, nullptr) << "a new size is not kept on its first paint";
}
