// Text with a halo: the halo stands as far from the text as the style's offset, for the
// sharp and the soft kind alike, so a caller drawing at a larger scale can widen it.
#include <gtest/gtest.h>

#include "gdiplus/bitmap.h"
#include "gdiplus/graphics.h"
#include "gdiplus/library.h"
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
