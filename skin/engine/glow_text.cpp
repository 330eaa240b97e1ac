#include "skin/engine/glow_text.h"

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

void drawIn(gdip::Graphics& graphics, const std::string& text, const gdip::RectF& layout, const GlowTextStyle& style,
            gdip::Argb color, const gdip::PointF* shifts, int count) {
    gdip::Font font;
    gdip::StringFormat format;
    gdip::SolidBrush brush;
    if (!font.create(style.fontName, style.fontSize, style.fontStyle, gdip::UnitWorld) || !format.create() ||
        !brush.create(color))
        return;
    format.setAlignment(style.alignment);
    format.setLineAlignment(style.lineAlignment);
    for (int i = 0; i < count; ++i) {
        const gdip::RectF moved{layout.x + shifts[i].x, layout.y + shifts[i].y, layout.width, layout.height};
        graphics.drawString(text, font, moved, &format, brush);
    }
}

// Each step's graphics goes before its bitmap is drawn from.
bool drawBlurredHalo(gdip::Bitmap& halo, const std::string& text, int w, int h, const GlowTextStyle& style, float s) {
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
        drawIn(g, text, {0, 0, s / 2 + fw, s / 2 + fh}, style, toArgb(style.glowColor), corner, 1);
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
    drawIn(g, text, {0, 0, fw, fh}, style, toArgb(style.glowColor, softGlowAlpha), around, 4);
    return true;
}

}  // namespace

void DrawGlowText(gdip::Graphics& graphics, const std::string& text, const gdip::RectF& layout,
                  const GlowTextStyle& style) {
    const float c = style.offset;
    const gdip::PointF halo[] = {{c, 0}, {-c, 0}, {0, c}, {0, -c}};
    const gdip::PointF centre[] = {{0, 0}};
    drawIn(graphics, text, layout, style, toArgb(style.glowColor, glowAlpha), halo, 4);
    drawIn(graphics, text, layout, style, toArgb(style.textColor), centre, 1);
}

void DrawBlurredGlowText(gdip::Graphics& graphics, const std::string& text, const gdip::RectF& layout,
                         const GlowTextStyle& style, float scale) {
    const int w = static_cast<int>(layout.width), h = static_cast<int>(layout.height);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // A rectangle smaller than the scale has no halo; the text is still drawn.
    gdip::Bitmap halo;
    if (scale >= 1 && drawBlurredHalo(halo, text, w, h, style, scale)) {
        graphics.setSmoothingMode(gdip::SmoothingAntiAlias);
        graphics.drawImage(halo, layout.x - scale / 2, layout.y - 0.6f * scale, fw, fh);
    }
    const gdip::PointF none[] = {{0, 0}};
    drawIn(graphics, text, {layout.x, layout.y, fw, fh}, style, toArgb(style.textColor), none, 1);
}

}  // namespace skin
