/*
 * Pure size arithmetic, plus EnforceMinimumSize, which scales the 96-DPI minimum, applies it and
 * resizes the window.
 */
#include "app/window_rules.h"

#include "gdiplus/display_scale.h"
#include "runtime/window.h"

SIZE ApplyMinimumSize(SIZE current, SIZE minimum) {
    if (current.cx < minimum.cx || current.cy < minimum.cy) return minimum;
    return current;
}

RECT ViewerPaneRect(SIZE client, int dpi) {
    RECT margins = gdip::ScaleToDpi(RECT{2, 25, 2, 2}, dpi);
    // Right and bottom are coordinates, not widths: a 300 x 200 client at 96 DPI gives {2, 25,
    // 298, 198}.
    return {margins.left, margins.top, client.cx - margins.right, client.cy - margins.bottom};
}

void EnforceMinimumSize(HWND window, SIZE designedMinimum) {
    int dpi = gdip::DpiOf(window);
    SIZE minimum{gdip::ScaleToDpi(designedMinimum.cx, dpi), gdip::ScaleToDpi(designedMinimum.cy, dpi)};
    SIZE current = rt::WindowSize(window);
    SIZE wanted = ApplyMinimumSize(current, minimum);
    // The window is resized only when the rule changed the size.
    if (wanted.cx != current.cx || wanted.cy != current.cy) rt::ResizeWindow(window, wanted.cx, wanted.cy);
}
