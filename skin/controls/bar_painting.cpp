/*
 * Draws the plate shared by bar controls: a translucent black rounded outline, then a
 * gradient-filled rounded rectangle inset inside it.
 */
#include "skin/controls/bar_painting.h"

#include "gdiplus/brush.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/pen.h"
#include "skin/engine/path_shapes.h"

namespace skin {

void drawBarPlate(gdip::Graphics& graphics, int width, int height, bool vertical, int outlineAlpha, int innerCorner,
                  const ControlScale& scale) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    gdip::GraphicsPath outline;
    gdip::Pen pen;
    // Only the top byte is set, so the outline is black at outlineAlpha; if path or pen creation
    // fails, the outline is skipped.
    if (outline.create() && pen.create(gdip::Argb(outlineAlpha) << 24, scale.line())) {
        const gdip::RectF line = scale.insideLine({0, 0, w, h});
        addRoundedRect(outline, line.x, line.y, line.width, line.height, scale.px(5));
        graphics.drawPath(pen, outline);
    }
    gdip::GraphicsPath inner;
    gdip::LinearGradientBrush shade;
    // The gradient runs across the bar's thickness, not along it.
    const gdip::PointF to = vertical ? gdip::PointF{w - 1, 0} : gdip::PointF{0, h - 1};
    if (inner.create() && shade.create({0, 0}, to, 0xA0FFFFFF, 0x1E000000)) {
        // Inset one scaled pixel on each side so the fill stays inside the outline.
        const float one = scale.at(1);
        addRoundedRect(inner, one, one, w - 2 * one, h - 2 * one, scale.px(innerCorner));
        graphics.fillPath(shade, inner);
    }
}

}  // namespace skin
