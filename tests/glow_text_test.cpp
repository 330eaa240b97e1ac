// Text with a halo: the halo stands as far from the text as the style's offset, for the
// sharp and the soft kind alike, so a caller drawing at a larger scale can widen it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "gdiplus/bitmap.h"
#include "gdiplus/brush.h"
#include "gdiplus/enum_values.h"
#include "gdiplus/font.h"
#include "gdiplus/graphics.h"
#include "gdiplus/library.h"
#include "gdiplus/string_format.h"
#include "skin/engine/argb.h"
#include "skin/engine/glow_text.h"

using namespace skin;

namespace {

const gdip::Session session;  // GDI+ runs for the whole test program

// The leftmost column where the white halo shows on black, or -1.
int leftmostLit(bool soft, float offset) {
    gdip::Bitmap canvas;
    EXPECT_TRUE(canvas.create(160, 60));
    {
        gdip::Graphics graphics;
        EXPECT_TRUE(graphics.create(canvas));
        graphics.clear(0xFF000000);
        GlowTextStyle style;
        style.textColor = 0x000000;
        style.glowColor = 0xFFFFFF;
        style.offset = offset;
        style.fontSize = 24;
        const gdip::RectF layout{40, 10, 110, 40};
        if (soft)
            DrawBlurredGlowText(graphics, "国", layout, style, 3);
        else
            DrawGlowText(graphics, "国", layout, style);
    }
    for (int x = 0; x < 160; ++x)
        for (int y = 0; y < 60; ++y)
            if (((canvas.pixel(x, y) >> 8) & 0xFF) > 12) return x;
    return -1;
}

TEST(GlowText, TheHaloReachesAsFarAsTheOffset) {
    for (bool soft : {false, true}) {
        SCOPED_TRACE(soft ? "soft" : "sharp");
        const int one = leftmostLit(soft, 1), four = leftmostLit(soft, 4);
        ASSERT_GE(one, 0);
        ASSERT_GE(four, 0);
        EXPECT_LE(four, one - 2) << "an offset of 4 reaches 3 pixels further than 1";
    }
}

}  // namespace

namespace {

// The sharp glow as four copies of the string drawn one by one, whole pixels apart, and
// the text over them: what DrawGlowText must look like however it gets there.
void drawGlowOneByOne(gdip::Graphics& graphics, const std::string& text, const gdip::RectF& layout,
                      const GlowTextStyle& style) {
    gdip::Font font;
    gdip::StringFormat format;
    gdip::SolidBrush glow, ink;
    ASSERT_TRUE(font.create(style.fontName, style.fontSize, style.fontStyle, gdip::UnitWorld));
    ASSERT_TRUE(format.create());
    format.setAlignment(style.alignment);
    ASSERT_TRUE(glow.create(skin::toArgb(style.glowColor, 150)));
    ASSERT_TRUE(ink.create(skin::toArgb(style.textColor)));
    const float c = style.offset;
    for (gdip::PointF shift : {gdip::PointF{c, 0}, gdip::PointF{-c, 0}, gdip::PointF{0, c}, gdip::PointF{0, -c}})
        graphics.drawString(text, font, {layout.x + shift.x, layout.y + shift.y, layout.width, layout.height}, &format,
                            glow);
    graphics.drawString(text, font, layout, &format, ink);
}

struct Difference {
    int largest = 0;       // in levels of one channel
    int pastFewLevels = 0;  // pixels with a channel more than 4 levels apart
};

Difference differenceOf(const gdip::Bitmap& a, const gdip::Bitmap& b) {
    const std::vector<gdip::Argb> pa = a.argbPixels(), pb = b.argbPixels();
    EXPECT_EQ(pa.size(), pb.size());
    Difference difference;
    for (std::size_t i = 0; i < pa.size() && i < pb.size(); ++i) {
        int pixel = 0;
        for (int shift = 0; shift < 32; shift += 8)
            pixel = std::max(pixel, std::abs(static_cast<int>((pa[i] >> shift) & 0xFF) -
                                             static_cast<int>((pb[i] >> shift) & 0xFF)));
        difference.largest = std::max(difference.largest, pixel);
        difference.pastFewLevels += pixel > 4;
    }
    return difference;
}

}  // namespace

// Over a striped background, with a clip that cuts the text, at reaches of one and two
// pixels, in the caption's colours and in coloured ones, for text that wraps and for short
// text in a rectangle far wider than itself, laid out from the left and centred.
TEST(GlowText, LooksLikeTheHaloDrawnStringByString) {
    struct Case {
        const char* text;
        float size, offset;
        COLORREF text_, glow;
        float width;
        int alignment;
    };
    const Case cases[] = {{"岚舟备忘录", 12, 1, 0x000000, 0xFFFFFF, 150, 0},
                          {"岚舟备忘录", 18, 2, 0x000000, 0xFFFFFF, 150, 0},
                          {"查看备忘 Memo 12", 13, 1, 0xFFFFFF, 0x0080FF, 150, 0},
                          {"一段很长的标题在窄处换行，一段很长的标题在窄处换行", 12, 1, 0x202020, 0xC0FFC0, 150, 0},
                          {"备忘 Wj", 12, 1, 0x000000, 0xFFFFFF, 170, 0},
                          {"备忘 Wj", 14, 2, 0x000000, 0xFFFFFF, 170, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        GlowTextStyle style;
        style.textColor = k.text_;
        style.glowColor = k.glow;
        style.fontSize = k.size;
        style.offset = k.offset;
        style.alignment = k.alignment;
        const gdip::RectF layout{20, 6, k.width, 40};
        gdip::Bitmap expected, drawn;
        for (gdip::Bitmap* canvas : {&expected, &drawn}) {
            ASSERT_TRUE(canvas->create(200, 56));
            gdip::Graphics graphics;
            ASSERT_TRUE(graphics.create(*canvas));
            graphics.clear(0xFF204060);
            gdip::SolidBrush stripe;
            ASSERT_TRUE(stripe.create(0xFFB0A080));
            for (float x = 0; x < 200; x += 14) graphics.fillRectangle(stripe, x, 0, 6, 56);
            graphics.setClip(0, 0, 120, 56);
            if (canvas == &expected)
                drawGlowOneByOne(graphics, k.text, layout, style);
            else
                DrawGlowText(graphics, k.text, layout, style);
        }
        // Laying the four copies together before they meet the background rounds each
        // channel a little differently: a few levels, and only at a stray pixel more (11
        // at most was seen, where light halos overlap). A halo one pixel off would differ
        // by far more, and along every stroke.
        const Difference difference = differenceOf(expected, drawn);
        EXPECT_LE(difference.largest, 16);
        EXPECT_LE(difference.pastFewLevels, 8);
    }
}
