#pragma once
// Children kept filling their window below a given top when the window is sized: the
// client width less 2 pixels on each side, down to 3 pixels above the status bar (or
// above the bottom edge when there is none); pixels at 96 DPI, scaled to the window's.
#include <windows.h>

#include <vector>

#include "gdiplus/display_scale.h"
#include "skin/engine/control_entries.h"

namespace skin {

// {x, y, width, height} of a child anchored at `top` in a clientWidth x clientHeight
// client area; a child that no longer fits is made 0 high or wide, never less.
RECT anchoredChildPlace(int clientWidth, int clientHeight, int top, int statusBarHeight, int dpi = gdip::DesignDpi);

// Moves every listed child (empty entries are skipped) of the window `parent`.
void moveAnchoredChildren(HWND parent, const std::vector<AnchoredChild>& children, int statusBarHeight, int dpi);

}  // namespace skin
