#pragma once
// Where the title bar's icon and text go.
#include "gdiplus/display_scale.h"

namespace skin {

// Client coordinates. The icon is drawn iconSize x iconSize at (left, iconTop); the text
// is laid out from (textLeft, top), `width` wide and `height` high; a redraw on its own
// copies the area from (left, copyTop), width x height, to the screen. At 96 DPI the icon
// is 17 pixels, 3 above the text's top, and the text starts 20 right of the icon's left.
struct CaptionTextArea {
    int left = 0, top = 0, width = 0, height = 32, copyTop = 0;
    int iconTop = 0, iconSize = 17, textLeft = 0;
};

// The resize border is a designed value, scaled with the rest to the given DPI.
CaptionTextArea captionTextArea(int clientWidth, int buttonStripWidth, int resizeBorder, int dpi = gdip::DesignDpi);

}  // namespace skin
