#pragma once
// Text with a one-colour halo: a sharp one, the text drawn four times in the glow colour
// shifted by the offset left, right, up and down, then once in the text colour on top;
// or a soft one, the text blurred in the glow colour behind it.
#include <windows.h>

#include <string>

#include "gdiplus/geometry.h"

namespace gdip {
class Graphics;
}

namespace skin {

struct GlowTextStyle {
    COLORREF textColor = 0;
    COLORREF glowColor = 0xFFFFFF;
    // How far the halo's copies stand from the text: 1 pixel at 96 DPI, and a caller
    // drawing at another DPI scales it (and the font size) to that DPI.
    float offset = 1;
    std::string fontName = "宋体";
    int fontStyle = 0;  // 1 bold
    float fontSize = 13;
    int alignment = 0;      // 0 near, 1 centre, 2 far
    int lineAlignment = 0;
};

// Whether a font family of that name can be made: text in a font that cannot be made
// is not drawn at all.
bool FontInstalled(const std::string& name);

// The glow is drawn at alpha 150, the text opaque. Text is GBK; it wraps inside the
// layout rectangle and is cut at its bottom.
void DrawGlowText(gdip::Graphics& graphics, const std::string& text, const gdip::RectF& layout,
                  const GlowTextStyle& style);

// The soft halo: the text in the glow colour is shrunk by `scale` and stretched back,
// which blurs it, thickened with four faint copies `offset` apart, laid behind the
// layout rectangle a little up and left, and the text drawn on top in the text colour.
// The font size is in world units.
void DrawBlurredGlowText(gdip::Graphics& graphics, const std::string& text, const gdip::RectF& layout,
                         const GlowTextStyle& style, float scale);

}  // namespace skin
