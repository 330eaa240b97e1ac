/*
 * Builds the GDI+ path shapes used for the window outline, frame and glow, and strokes them. The
 * add functions only append figures to a path the caller has already created; clipToWindowOutline
 * creates its own path and sets it as the clip, while the draw functions create their own paths
 * and pens and skip any that fail.
 */
#include "skin/engine/path_shapes.h"

#include <algorithm>

#include "gdiplus/display_scale.h"
#include "gdiplus/graphics.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/pen.h"
#include "skin/engine/argb.h"

namespace skin {

void addRoundedRect(gdip::GraphicsPath& path, float x, float y, float width, float height, int corner) {
    // Corners outside 1..100 are pulled into range, so 0 draws a 1-pixel arc and 150 draws 100.
    const float s = static_cast<float>(std::clamp(corner, 1, 100));
    path.addArc(x + width - s, y, s, s, 270, 90);
    // This bottom-right box is one pixel larger yet ends on the same edges: with s 4 and width 100
    // it spans 95..100, against 96..100 for the top-right arc.
    path.addArc(x + width - s - 1, y + height - s - 1, s + 1, s + 1, 0, 90);
    path.addArc(x, y + height - s, s, s, 90, 90);
    path.addArc(x, y, s, s, 180, 90);
    path.closeFigure();
}

// An open figure from bottom-left, round over the top to bottom-right; the bottom side is left
// undrawn.
void addTopRoundedPath(gdip::GraphicsPath& path, float x, float y, float width, float height, float corner) {
    path.addLine(x, y + height, x, y + corner);
    path.addArc(x, y, corner, corner, 180, 90);
    path.addLine(x + corner, y, x + width - corner, y);
    path.addArc(x + width - corner, y, corner, corner, 270, 90);
    path.addLine(x + width, y + corner, x + width, y + height);
}

void addTopRightRoundedPath(gdip::GraphicsPath& path, float x, float y, float width, float height, float corner) {
    path.addLine(x, y + height, x, y);
    path.addLine(x, y, x + width - corner, y);
    path.addArc(x + width - corner, y, corner, corner, 270, 90);
    path.addLine(x + width, y + corner, x + width, y + height);
}

void clipToWindowOutline(gdip::Graphics& graphics, gdip::GraphicsPath& outline, int width, int height) {
    outline.create();
    // The 4-pixel corner is not scaled by DPI.
    addRoundedRect(outline, 0, 0, static_cast<float>(width), static_cast<float>(height), 4);
    graphics.setClip(outline);
}

void drawWindowFrame(gdip::Graphics& graphics, int width, int height, int dpi) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float one = static_cast<float>(gdip::ScaleToDpi(1, dpi));
    struct Line {
        float inset, width, height;
        int corner;
        gdip::Argb color;
    } lines[] = {{0, w - 1, h - 1, gdip::ScaleToDpi(7, dpi), argb(180, 0, 0, 0)},
                 {one, w - 1 - 2 * one, h - 1 - 2 * one, gdip::ScaleToDpi(6, dpi), argb(180, 255, 255, 255)}};
    for (const Line& line : lines) {
        gdip::GraphicsPath path;
        gdip::Pen pen;
        if (!path.create() || !pen.create(line.color, one)) continue;
        addRoundedRect(path, line.inset, line.inset, line.width, line.height, line.corner);
        graphics.drawPath(pen, path);
    }
}

void drawGlowOutline(gdip::Graphics& graphics, const gdip::GraphicsPath& path, int count, COLORREF color, int alpha,
                     int dpi) {
    gdip::Pen pen;
    if (!pen.create(toArgb(color, alpha), 1)) return;
    // A translucent stroke drawn once per width stacks up, so near the path it is laid count times
    // and at the outer fringe once, fading outward; a count below 1 draws nothing.
    for (int width = 1; width <= count; ++width) {
        pen.setWidth(static_cast<float>(gdip::ScaleToDpi(width, dpi)));
        graphics.drawPath(pen, path);
    }
}

}  // namespace skin
