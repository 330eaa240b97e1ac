#include "skin/engine/glow_text.h"

#include <algorithm>
#include <cmath>

#include "gdiplus/bitmap.h"
#include "gdiplus/brush.h"
#include "gdiplus/enum_values.h"
#include "gdiplus/font.h"
#include "gdiplus/graphics.h"
#include "gdiplus/string_format.h"
#include "skin/engine/argb.h"

namespace skin {

namespace {

constexpr int glowAlpha = 150;
constexpr int softGlowAlpha = 60;
constexpr int noPixelOffset = 3;

// The font and layout every copy of one text is drawn with.
struct TextTools {
    gdip::Font font;
    gdip::StringFormat format;
};

bool makeTools(TextTools& tools, const GlowTextStyle& style) {
    if (!tools.font.create(style.fontName, style.fontSize, style.fontStyle, gdip::UnitWorld) || !tools.format.create())
        return false;
    tools.format.setAlignment(style.alignment);
    tools.format.setLineAlignment(style.lineAlignment);
    return true;
}

void drawIn(gdip::Graphics& graphics, const std::string& text, const gdip::RectF& layout, const TextTools& tools,
            gdip::Argb color, const gdip::PointF* shifts, int count) {
    gdip::SolidBrush brush;
    if (!brush.create(color)) return;
    for (int i = 0; i < count; ++i) {
        const gdip::RectF moved{layout.x + shifts[i].x, layout.y + shifts[i].y, layout.width, layout.height};
        graphics.drawString(text, tools.font, moved, &tools.format, brush);
    }
}

// Each step's graphics goes before its bitmap is drawn from.
bool drawBlurredHalo(gdip::Bitmap& halo, const std::string& text, int w, int h, const GlowTextStyle& style,
                     const TextTools& tools, float s) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    gdip::Bitmap sharp, small;
    if (!halo.create(w, h) || !sharp.create(w, h) ||
        !small.create(static_cast<int>(fw / s), static_cast<int>(fh / s)))
        return false;
    {
        gdip::Graphics g;
        if (!g.create(sharp)) return false;
        g.setSmoothingMode(gdip::SmoothingAntiAlias);
        g.setCompositingQuality(gdip::CompositingGammaCorrected);
        g.setInterpolationMode(gdip::InterpolationHighQualityBicubic);
        g.setPixelOffsetMode(noPixelOffset);
        const gdip::PointF corner[] = {{s / 2, s / 2}};
        drawIn(g, text, {0, 0, s / 2 + fw, s / 2 + fh}, tools, toArgb(style.glowColor), corner, 1);
    }
    {
        gdip::Graphics g;
        if (!g.create(small)) return false;
        g.setInterpolationMode(gdip::InterpolationHighQualityBicubic);
        g.setCompositingQuality(gdip::CompositingHighQuality);
        g.setPixelOffsetMode(noPixelOffset);
        g.drawImage(sharp, 0, 0, fw / s, fh / s);
    }
    gdip::Graphics g;
    if (!g.create(halo)) return false;
    g.setCompositingQuality(gdip::CompositingGammaCorrected);
    g.setInterpolationMode(gdip::InterpolationHighQualityBicubic);
    g.setSmoothingMode(gdip::SmoothingAntiAlias);
    g.drawImage(small, 0, 0, fw, fh);
    const float c = style.offset;
    const gdip::PointF around[] = {{s / 2 - c, 0.7f * s}, {s / 2 + c, 0.7f * s}, {s / 2, 0.7f * s - c},
                                   {s / 2, 0.7f * s + c}};
    drawIn(g, text, {0, 0, fw, fh}, tools, toArgb(style.glowColor, softGlowAlpha), around, 4);
    return true;
}

// The halo's four copies, one text in one colour whole pixels apart, laid together on a
// transparent layer `reach` wider than the text on every side: the text is laid out and
// rasterised once, and the halo meets the target in one blend. A target that is a DC pays
// for every blend; this takes about two thirds of the time of drawing the string four
// times, and blends the same but for rounding, since laying the copies together first
// changes nothing else. The layer ends where the text does: a caption is laid out across
// the whole title bar, and a layer that wide would cost more than it saves.
bool drawHaloLayer(gdip::Graphics& target, gdip::Bitmap& halo, const std::string& text, const gdip::RectF& layout,
                   int reach, const GlowTextStyle& style, const TextTools& tools) {
    const gdip::RectF laid{0, 0, layout.width, layout.height};
    float right = layout.width;
    // Text laid out from the left ends where it measures, and a pixel further for a glyph
    // that reaches past its advance. The height stays whole: a last line cut by the
    // rectangle is drawn in part, but not measured.
    if (style.alignment == 0) {
        const gdip::RectF used = target.measureString(text, tools.font, laid, &tools.format);
        if (used.width > 0) right = std::min(right, used.x + used.width + 1);
    }
    const int w = static_cast<int>(std::ceil(right)), h = static_cast<int>(std::ceil(layout.height));
    gdip::Bitmap once;
    if (w <= 0 || h <= 0 || !once.create(w, h, gdip::pixelFormat32bppPArgb) ||
        !halo.create(w + 2 * reach, h + 2 * reach, gdip::pixelFormat32bppPArgb))
        return false;
    {
        gdip::Graphics g;
        if (!g.create(once)) return false;
        const gdip::PointF none[] = {{0, 0}};
        drawIn(g, text, laid, tools, toArgb(style.glowColor, glowAlpha), none, 1);
    }
    gdip::Graphics g;
    if (!g.create(halo)) return false;
    const float r = static_cast<float>(reach);
    const gdip::PointF around[] = {{r + r, r}, {0, r}, {r, r + r}, {r, 0}};
    for (const gdip::PointF& at : around)
        g.drawImage(once, at.x, at.y, static_cast<float>(w), static_cast<float>(h));
    return true;
}

bool whole(float value) { return value == std::floor(value); }

}  // namespace

void DrawGlowText(gdip::Graphics& graphics, const std::string& text, const gdip::RectF& layout,
                  const GlowTextStyle& style) {
    TextTools tools;
    if (!makeTools(tools, style)) return;
    const float c = style.offset;
    // A layer placed between pixels would be resampled, and blur the halo.
    const bool onPixels = whole(c) && whole(layout.x) && whole(layout.y);
    gdip::Bitmap halo;
    if (onPixels && drawHaloLayer(graphics, halo, text, layout, static_cast<int>(c), style, tools)) {
        graphics.drawImage(halo, layout.x - c, layout.y - c, static_cast<float>(halo.width()),
                           static_cast<float>(halo.height()));
    } else {
        const gdip::PointF around[] = {{c, 0}, {-c, 0}, {0, c}, {0, -c}};
        drawIn(graphics, text, layout, tools, toArgb(style.glowColor, glowAlpha), around, 4);
    }
    const gdip::PointF centre[] = {{0, 0}};
    drawIn(graphics, text, layout, tools, toArgb(style.textColor), centre, 1);
}

void DrawBlurredGlowText(gdip::Graphics& graphics, const std::string& text, const gdip::RectF& layout,
                         const GlowTextStyle& style, float scale) {
    const int w = static_cast<int>(layout.width), h = static_cast<int>(layout.height);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    TextTools tools;
    if (!makeTools(tools, style)) return;
    // A rectangle smaller than the scale has no halo; the text is still drawn.
    gdip::Bitmap halo;
    if (scale >= 1 && drawBlurredHalo(halo, text, w, h, style, tools, scale)) {
        graphics.setSmoothingMode(gdip::SmoothingAntiAlias);
        graphics.drawImage(halo, layout.x - scale / 2, layout.y - 0.6f * scale, fw, fh);
    }
    const gdip::PointF none[] = {{0, 0}};
    drawIn(graphics, text, {layout.x, layout.y, fw, fh}, tools, toArgb(style.textColor), none, 1);
}

bool FontInstalled(const std::string& name) {
    gdip::FontFamily family;
    return !name.empty() && family.create(name);
}

}  // namespace skin
