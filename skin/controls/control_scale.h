#pragma once
// The control painters' pixel values are designed at 96 DPI. Each painter draws at the
// DPI of the skinned window its control sits in, found through `controlScale`, and
// scales every designed value through it.
#include <windows.h>

#include "gdiplus/display_scale.h"
#include "gdiplus/geometry.h"

namespace skin {

class SkinEngine;

struct ControlScale {
    int dpi = gdip::DesignDpi;

    int px(int designed) const { return gdip::ScaleToDpi(designed, dpi); }
    float at(int designed) const { return static_cast<float>(px(designed)); }
    // The width of a line designed one pixel wide.
    float line() const { return at(1); }
    // The rectangle a one-pixel line follows to run just inside `box`: at 96 DPI the
    // box less one pixel at its right and bottom (GDI+ centres a line on its path);
    // wider lines move in by half their extra width so that none of it falls outside.
    gdip::RectF insideLine(const gdip::RectF& box) const {
        const float inset = (line() - 1) / 2;
        return {box.x + inset, box.y + inset, box.width - 1 - 2 * inset, box.height - 1 - 2 * inset};
    }
};

// The scale of the skinned window `control` belongs to, which follows that window
// from screen to screen; the control's own DPI when it belongs to no skinned window.
ControlScale controlScale(SkinEngine& engine, HWND control);

}  // namespace skin
