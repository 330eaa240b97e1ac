/*
 * Places each anchored child of a skinned window in the area left below its own top, and lets the
 * engine redo that from the window's record with the status bar's height scaled to the window's
 * DPI.
 */
#include "skin/engine/anchored_children.h"

#include <algorithm>

#include "skin/engine/skin_engine.h"
#include "skin/engine/window_queries.h"

namespace skin {

// Right and bottom carry width and height, not edges. At 96 DPI, a 400 x 300 client with top 40
// and a 20-pixel bar gives {2, 40, 396, 237}.
RECT anchoredChildPlace(int clientWidth, int clientHeight, int top, int statusBarHeight, int dpi) {
    auto scaled = [dpi](int value) { return gdip::ScaleToDpi(value, dpi); };
    return RECT{scaled(2), top, std::max(clientWidth - scaled(4), 0),
                std::max(clientHeight - top - statusBarHeight - scaled(3), 0)};
}

void moveAnchoredChildren(HWND parent, const std::vector<AnchoredChild>& children, int statusBarHeight, int dpi) {
    const SIZE client = clientSize(parent);
    for (const AnchoredChild& child : children) {
        if (!child.window) continue;
        const RECT place = anchoredChildPlace(client.cx, client.cy, child.top, statusBarHeight, dpi);
        // MoveWindow takes x, y, width and height, which is why the place keeps sizes in right and
        // bottom.
        MoveWindow(child.window, place.left, place.top, place.right, place.bottom, TRUE);
    }
}

void SkinEngine::relayoutAnchoredChildren(int windowIndex) {
    // at() takes a registered index.
    const SkinWindowRecord& record = registry_.at(windowIndex);
    // The bar's height is kept as designed; the children make room for it as drawn.
    const int barHeight = gdip::ScaleToDpi(record.statusBarHeight, record.dpi);
    moveAnchoredChildren(record.window, record.anchoredChildren, barHeight, record.dpi);
}

}  // namespace skin
