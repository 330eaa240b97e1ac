/*
 * Picks a control's drawing DPI: the one recorded for its skinned window, else the control's own
 * DPI.
 */
#include "skin/controls/control_scale.h"

#include "skin/engine/skin_engine.h"
#include "skin/engine/window_queries.h"

namespace skin {

ControlScale controlScale(SkinEngine& engine, HWND control) {
    const int window = findSkinnedWindow(engine.registry(), control);
    if (window) return {engine.registry().at(window).dpi};
    return {gdip::DpiOf(control)};
}

}  // namespace skin
