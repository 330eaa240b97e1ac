#pragma once
// The status bar along the bottom of a skinned window's client area: where the bar and
// its panels lie, as plain functions of the client size; the engine's status-bar
// operations keep the result in the window's record and draw from it.
#include <vector>

#include "gdiplus/display_scale.h"
#include "gdiplus/geometry.h"
#include "skin/engine/skin_window_record.h"

namespace skin {

// The bar of `barHeight` in a clientWidth x clientHeight client area: `border` in from
// the sides and one pixel above the bottom border. Height, border and gap are designed
// at 96 DPI and scaled to `dpi`; the client size and the result are pixels.
gdip::Rect statusBarArea(int clientWidth, int clientHeight, int barHeight, int border, int dpi = gdip::DesignDpi);

// The panels' rectangles, left to right from the bar's left edge, as high as the bar;
// the panels' widths are designed at 96 DPI and scaled to `dpi`. A panel of width -1
// takes what the panels before it leave of the bar and ignores those after it, which may
// then lie beyond the bar's right end; it never gets less than nothing.
std::vector<gdip::Rect> statusPanelRects(const std::vector<StatusPanel>& panels, const gdip::Rect& area,
                                         int dpi = gdip::DesignDpi);

// The part of `panel` inside the bar: the only part that is ever drawn.
gdip::Rect visiblePart(const gdip::Rect& panel, const gdip::Rect& area);

}  // namespace skin
