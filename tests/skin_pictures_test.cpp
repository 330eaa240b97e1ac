// The embedded pictures, decoded by GDI+ as the engine will: sizes, formats and the
// pixels that are fixed (check boxes, arrows), the caption-button look, and the
// application icon in the program's resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "gdiplus/bitmap.h"
#include "gdiplus/encoder.h"
#include "gdiplus/graphics.h"
#include "lz_assets_embedded.h"
#include "skin/controls/arrow_pictures.h"
#include "skin/engine/scaled_drawings.h"
#include "skin/engine/skin_engine.h"

using gdip::Argb;
using gdip::Bitmap;

namespace {

const gdip::Session session;  // GDI+ runs for the whole test program

struct Picture {
    const char* name;
    const unsigned char* bytes;
    unsigned size;
};

Bitmap decode(const Picture& picture) {
    Bitmap bitmap;
    EXPECT_TRUE(bitmap.load(picture.bytes, picture.size)) << picture.name;
    return bitmap;
}

unsigned alphaOf(Argb color) { return color >> 24; }

// The pixels of a picture as text, one line per row: '#' opaque near-black, '.'
// transparent, '?' anything else.
std::string shapeOf(const Bitmap& bitmap) {
    std::string rows;
    for (unsigned y = 0; y < bitmap.height(); ++y) {
        for (unsigned x = 0; x < bitmap.width(); ++x) {
            const Argb c = bitmap.pixel(x, y);
            const bool nearBlack = ((c >> 16) & 0xFF) <= 3 && ((c >> 8) & 0xFF) <= 3 && (c & 0xFF) <= 3;
            rows += alphaOf(c) == 255 && nearBlack ? '#' : alphaOf(c) == 0 ? '.' : '?';
        }
        rows += '\n';
    }
    return rows;
}

}  // namespace

TEST(Pictures, BackgroundIsAJpegOf917By513) {
    const Picture background{"background", assets::background_jpg, assets::background_jpg_size};
    Bitmap bitmap = decode(background);
    EXPECT_EQ(bitmap.width(), 917u);
    EXPECT_EQ(bitmap.height(), 513u);
    EXPECT_EQ(bitmap.rawFormat(), gdip::jpegFormat);
    EXPECT_GT(background.size, 6000u);
    EXPECT_LT(background.size, 10000u);
}

namespace {

// WCAG relative luminance of an ARGB pixel, and the contrast of two luminances.
double luminance(Argb c) {
    auto channel = [](unsigned v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((c >> 16) & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel(c & 0xFF);
}
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The lowest contrast of a text colour against the rows top..bottom (inclusive) of the
// picture as a window of this size shows it, stretched over its client area.
double worstContrast(const Bitmap& stretched, int top, int bottom, double textLuminance) {
    double worst = 100;
    for (int y = top; y <= bottom; ++y)
        for (int x = 3; x < static_cast<int>(stretched.width()) - 3; ++x)
            worst = std::min(worst, contrast(textLuminance, luminance(stretched.pixel(x, y))));
    return worst;
}

}  // namespace

// The one picture stands behind every text of the three windows, stretched: the bold
// white caption text in the title band, black labels, check-box text and typed text
// below it. Measured over whole rows, so a text may sit anywhere along them.
TEST(Pictures, EveryTextReadsOnTheBackground) {
    gdip::Image background;
    ASSERT_TRUE(background.load(assets::background_jpg, assets::background_jpg_size));
    // The main window's panes and the viewer's browser paint their own ground; the band
    // reaches further down in the taller windows, behind those panes.
    const struct { const char* window; int width, height; bool textBelowTheBand; } windows[] = {
        {"main", 281, 393, false},  {"add memo", 377, 281, true}, {"viewer", 364, 292, true},
        {"viewer maximised", 1280, 994, false},
    };
    for (const auto& w : windows) {
        Bitmap stretched;
        ASSERT_TRUE(stretched.create(w.width, w.height));
        {
            gdip::Graphics graphics;
            ASSERT_TRUE(graphics.create(stretched));
            ASSERT_TRUE(graphics.drawImage(background, 0, 0, static_cast<float>(w.width), static_cast<float>(w.height)));
        }
        // The caption text with its glow spans rows 6 to 22 of the 25-pixel title bar.
        EXPECT_GE(worstContrast(stretched, 6, 22, 1.0), 3.0) << w.window << ": white caption text";
        if (w.textBelowTheBand) {
            EXPECT_GE(worstContrast(stretched, 26, w.height - 3, 0.0), 4.5) << w.window << ": black text";
        }
    }
}

TEST(Pictures, CaptionButtonsAreWhiteGlyphsWithShadowsOnAClearBand) {
    const struct { Picture picture; unsigned width; } buttons[] = {
        {{"help", assets::caption_help_png, assets::caption_help_png_size}, 26},
        {{"menu", assets::caption_menu_png, assets::caption_menu_png_size}, 26},
        {{"minimize", assets::caption_minimize_png, assets::caption_minimize_png_size}, 26},
        {{"maximize", assets::caption_maximize_png, assets::caption_maximize_png_size}, 26},
        {{"restore", assets::caption_restore_png, assets::caption_restore_png_size}, 26},
        {{"close", assets::caption_close_png, assets::caption_close_png_size}, 38},
    };
    for (const auto& b : buttons) {
        Bitmap bitmap = decode(b.picture);
        EXPECT_EQ(bitmap.rawFormat(), gdip::pngFormat) << b.picture.name;
        ASSERT_EQ(bitmap.width(), b.width) << b.picture.name;
        ASSERT_EQ(bitmap.height(), 18u) << b.picture.name;
        int white = 0, shadow = 0;
        for (unsigned y = 0; y < 18; ++y)
            for (unsigned x = 0; x < b.width; ++x) {
                const Argb c = bitmap.pixel(x, y);
                white += c == 0xFFFFFFFF;
                shadow += (c & 0xFFFFFF) == 0 && alphaOf(c) > 40;
            }
        EXPECT_GT(white, 8) << b.picture.name;
        EXPECT_GT(shadow, 8) << b.picture.name;
        // The corners show the band: there but almost invisible.
        for (const Argb corner : {bitmap.pixel(0, 0), bitmap.pixel(b.width - 1, 17)}) {
            EXPECT_GT(alphaOf(corner), 0u) << b.picture.name;
            EXPECT_LE(alphaOf(corner), 5u) << b.picture.name;
        }
    }
}

TEST(Pictures, CheckBoxesHaveTheirFixedPixels) {
    const unsigned ramp[21] = {0xDEDFD6, 0xE0E0D8, 0xE2E2DA, 0xE4E4DC, 0xE7E6DF, 0xE9E8E1, 0xEBE9E3,
                               0xEDEBE5, 0xF0EDE8, 0xF2EFEA, 0xF4F1EC, 0xF7F3EF, 0xF7F4F0, 0xF8F5F1,
                               0xF9F6F3, 0xF9F7F4, 0xFAF8F6, 0xFBF9F7, 0xFCFAF9, 0xFCFBFA, 0xFDFCFC};
    const std::string tick = "9,3 8,4 9,4 3,5 7,5 8,5 9,5 3,6 4,6 6,6 7,6 8,6 3,7 4,7 5,7 6,7 7,7 4,8 5,8 6,8 5,9 ";
    const struct { Picture picture; Argb frame; bool ticked; } boxes[] = {
        {{"box", assets::check_box_png, assets::check_box_png_size}, 0xE6030303, false},
        {{"checked", assets::check_box_checked_png, assets::check_box_checked_png_size}, 0xFF185184, true},
    };
    for (const auto& b : boxes) {
        Bitmap bitmap = decode(b.picture);
        ASSERT_EQ(bitmap.width(), 13u);
        ASSERT_EQ(bitmap.height(), 13u);
        EXPECT_NEAR(bitmap.horizontalResolution(), 96, 0.1) << b.picture.name;
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x) {
                const bool frame = x == 0 || y == 0 || x == 12 || y == 12;
                const bool ticked =
                    b.ticked && tick.find(std::to_string(x) + "," + std::to_string(y) + " ") != std::string::npos;
                const Argb expected = frame ? b.frame : ticked ? 0xFF246E75 : 0xFF000000 | ramp[x + y - 2];
                ASSERT_EQ(bitmap.pixel(x, y), expected) << b.picture.name << " at " << x << "," << y;
            }
    }
}

// The 150 % and 200 % boxes: 20 and 26 pixels, a frame of one and two pixels in the
// same colours, the same ramp from corner to corner inside, and a tick of the same
// colour where the small one has it; written at 96 dpi like the small ones, so that GDI+
// sizes none of them by its resolution.
TEST(Pictures, LargerCheckBoxesKeepTheFrameTheRampAndTheTick) {
    const struct { Picture box, checked; unsigned size, frame; } scales[] = {
        {{"box 150", assets::check_box_150_png, assets::check_box_150_png_size},
         {"checked 150", assets::check_box_checked_150_png, assets::check_box_checked_150_png_size}, 20, 1},
        {{"box 200", assets::check_box_200_png, assets::check_box_200_png_size},
         {"checked 200", assets::check_box_checked_200_png, assets::check_box_checked_200_png_size}, 26, 2},
    };
    const Argb tickColor = 0xFF246E75;
    for (const auto& s : scales) {
        SCOPED_TRACE(s.box.name);
        Bitmap box = decode(s.box), checked = decode(s.checked);
        ASSERT_EQ(box.width(), s.size);
        ASSERT_EQ(box.height(), s.size);
        ASSERT_EQ(checked.width(), s.size);
        EXPECT_NEAR(box.horizontalResolution(), 96, 0.1);
        EXPECT_NEAR(checked.verticalResolution(), 96, 0.1);
        const unsigned last = s.size - 1, f = s.frame;
        for (unsigned i = 0; i < s.size; ++i)
            for (unsigned edge = 0; edge < f; ++edge) {
                for (const auto& [x, y] : {std::pair{i, edge}, std::pair{edge, i}, std::pair{i, last - edge},
                                           std::pair{last - edge, i}}) {
                    ASSERT_EQ(box.pixel(x, y), 0xE6030303u) << x << "," << y;
                    ASSERT_EQ(checked.pixel(x, y), 0xFF185184u) << x << "," << y;
                }
            }
        EXPECT_EQ(box.pixel(f, f), 0xFFDEDFD6u) << "the ramp's first colour";
        EXPECT_EQ(box.pixel(last - f, last - f), 0xFFFDFCFCu) << "and its last";
        EXPECT_EQ(box.pixel(f + 1, last - f - 1), box.pixel(last - f - 1, f + 1)) << "constant along an anti-diagonal";
        int tick = 0, stray = 0;
        for (unsigned y = f; y < s.size - f; ++y)
            for (unsigned x = f; x < s.size - f; ++x) {
                tick += checked.pixel(x, y) == tickColor;
                stray += box.pixel(x, y) == tickColor;
            }
        EXPECT_EQ(stray, 0);
        EXPECT_GT(tick, 21) << "more solid tick pixels than the small box's 21";
        // Where the small tick turns and where its arms end, scaled.
        const double scale = s.size / 13.0;
        for (const auto& [x, y] : {std::pair{5.5, 8.5}, std::pair{3.5, 5.7}, std::pair{9.5, 3.6}})
            EXPECT_EQ(checked.pixel(static_cast<unsigned>(x * scale), static_cast<unsigned>(y * scale)), tickColor)
                << x << "," << y;
        EXPECT_EQ(checked.pixel(f + 1, last - f - 1), box.pixel(f + 1, last - f - 1)) << "no tick in the corner";
    }
}

// The drawing a painter takes for a DPI: 100 % up to 119, 150 % up to 167, 200 % from 168.
TEST(Pictures, TheCheckBoxDrawingNearestTheDpiIsTaken) {
    const struct { int dpi; unsigned size; } cases[] = {{96, 13}, {110, 13}, {120, 20}, {144, 20}, {168, 26}, {192, 26}, {288, 26}};
    for (const auto& c : cases) {
        const gdip::Bytes bytes = skin::drawingFor(SCALED_DRAWINGS(check_box_checked), c.dpi);
        Bitmap bitmap;
        ASSERT_TRUE(bitmap.load(bytes)) << c.dpi;
        EXPECT_EQ(bitmap.width(), c.size) << c.dpi;
    }
}

TEST(Pictures, ArrowsAreSolidNearBlackTriangles) {
    const struct { Picture picture; const char* shape; } arrows[] = {
        {{"up", assets::arrow_up_png, assets::arrow_up_png_size}, "...#...\n..###..\n.#####.\n#######\n"},
        {{"down", assets::arrow_down_png, assets::arrow_down_png_size}, "#######\n.#####.\n..###..\n...#...\n"},
        {{"left", assets::arrow_left_png, assets::arrow_left_png_size}, "...#\n..##\n.###\n####\n.###\n..##\n...#\n"},
        {{"right", assets::arrow_right_png, assets::arrow_right_png_size},
         "#...\n##..\n###.\n####\n###.\n##..\n#...\n"},
    };
    for (const auto& a : arrows) {
        Bitmap bitmap = decode(a.picture);
        EXPECT_EQ(shapeOf(bitmap), a.shape) << a.picture.name;
        EXPECT_NEAR(bitmap.verticalResolution(), 96, 0.1) << a.picture.name;
    }
}

// At 150 % and 200 % the arrows are the same triangles, each pixel as opaque as the part
// the triangle covers: near-black throughout, half of the box covered, the point on the
// middle of one side and the base along the opposite side.
TEST(Pictures, LargerArrowsAreTheSameTrianglesAtTheirScale) {
    const struct {
        Picture picture;
        unsigned width, height;
        bool pointsUpOrLeft, upright;
    } arrows[] = {
        {{"up 150", assets::arrow_up_150_png, assets::arrow_up_150_png_size}, 11, 6, true, true},
        {{"down 150", assets::arrow_down_150_png, assets::arrow_down_150_png_size}, 11, 6, false, true},
        {{"left 150", assets::arrow_left_150_png, assets::arrow_left_150_png_size}, 6, 11, true, false},
        {{"right 150", assets::arrow_right_150_png, assets::arrow_right_150_png_size}, 6, 11, false, false},
        {{"up 200", assets::arrow_up_200_png, assets::arrow_up_200_png_size}, 14, 8, true, true},
        {{"down 200", assets::arrow_down_200_png, assets::arrow_down_200_png_size}, 14, 8, false, true},
        {{"left 200", assets::arrow_left_200_png, assets::arrow_left_200_png_size}, 8, 14, true, false},
        {{"right 200", assets::arrow_right_200_png, assets::arrow_right_200_png_size}, 8, 14, false, false},
    };
    for (const auto& a : arrows) {
        SCOPED_TRACE(a.picture.name);
        Bitmap bitmap = decode(a.picture);
        ASSERT_EQ(bitmap.width(), a.width);
        ASSERT_EQ(bitmap.height(), a.height);
        double covered = 0;
        for (unsigned y = 0; y < a.height; ++y)
            for (unsigned x = 0; x < a.width; ++x) {
                const Argb c = bitmap.pixel(x, y);
                covered += alphaOf(c) / 255.0;
                if (alphaOf(c)) {
                    ASSERT_LE(std::max({(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}), 3u) << x << "," << y;
                }
            }
        EXPECT_NEAR(covered, a.width * a.height / 2.0, 0.5);
        // Along the arrow's axis: the base row (or column) is covered in its middle, the
        // point's row has nothing at its ends.
        const unsigned along = a.upright ? a.height : a.width, across = a.upright ? a.width : a.height;
        const unsigned base = a.pointsUpOrLeft ? along - 1 : 0, point = along - 1 - base;
        auto at = [&](unsigned i, unsigned j) { return alphaOf(a.upright ? bitmap.pixel(j, i) : bitmap.pixel(i, j)); };
        EXPECT_EQ(at(base, across / 2), 255u);
        EXPECT_EQ(at(point, 0), 0u);
        EXPECT_EQ(at(point, across - 1), 0u);
    }
}

TEST(Pictures, AnArrowIsTheDrawingNearestTheDpiAndIsDrawnAtTheScaledSize) {
    skin::SkinEngine engine;
    const struct {
        int dpi;
        unsigned pictureWidth, pictureHeight;
        LONG width, height;
    } cases[] = {
        {96, 7, 4, 7, 4},     {110, 7, 4, 8, 5},  {120, 11, 6, 9, 5},  {144, 11, 6, 11, 6},
        {167, 11, 6, 12, 7}, {168, 14, 8, 12, 7}, {192, 14, 8, 14, 8}, {288, 14, 8, 21, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        for (skin::Arrow arrow : {skin::Arrow::Up, skin::Arrow::Down, skin::Arrow::Left, skin::Arrow::Right}) {
            const bool upright = arrow == skin::Arrow::Up || arrow == skin::Arrow::Down;
            const skin::DecodedPictures::Picture picture = skin::arrowPicture(engine, arrow, c.dpi);
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->width(), upright ? c.pictureWidth : c.pictureHeight);
            EXPECT_EQ(picture->height(), upright ? c.pictureHeight : c.pictureWidth);
            const SIZE size = skin::arrowSize(arrow, c.dpi);
            EXPECT_EQ(size.cx, upright ? c.width : c.height);
            EXPECT_EQ(size.cy, upright ? c.height : c.width);
        }
    }
}

TEST(Pictures, TheProgramCarriesTheApplicationIcon) {
    // The program file in the build tree (build/app, this test is in build/tests/<name>);
    // its resources hold the icon.
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string programPath = path;
    programPath = programPath.substr(0, programPath.rfind('\\')) + "\\..\\..\\app\\qzbwl.exe";
    HMODULE program = LoadLibraryExA(programPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(program) << "the program is built before this test: " << programPath;
    skin::SkinEngine engine;
    EXPECT_TRUE(engine.loadApplicationIcon(program));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(engine.applicationIcon(), &info));
    BITMAP colour{};
    GetObjectA(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, GetSystemMetrics(SM_CXICON));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    FreeLibrary(program);
}
