#include "skin/engine/anchored_children.h"

#include <algorithm>

#include "skin/engine/skin_engine.h"
#include "skin/engine/window_queries.h"

namespace skin {

RECT anchoredChildPlace(int clientWidth, int clientHeight, int top, int statusBarHeight) {
    return RECT{2, top, std::max(clientWidth - 4, 0), std::max(clientHeight - top - statusBarHeight - 3, 0)};
}

void moveAnchoredChildren(HWND parent, const std::vector<AnchoredChild>& children, int statusBarHeight) {
    const SIZE client = clientSize(parent);
    for (const AnchoredChild& child : children) {
        if (!child.window) continue;
        const RECT place = anchoredChildPlace(client.cx, client.cy, child.top, statusBarHeight);
        MoveWindow(child.window, place.left, place.top, place.right, place.bottom, TRUE);
    }
}

void SkinEngine::relayoutAnchoredChildren(int windowIndex) {
    const SkinWindowRecord& record = registry_.at(windowIndex);
    moveAnchoredChildren(record.window, record.anchoredChildren, record.statusBarHeight);
}

}  // namespace skin
