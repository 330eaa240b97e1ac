/*
 * Finds a border tile by DPI in a short most-recently-used list, drawing and keeping it when it is
 * missing.
 */
#include "skin/engine/border_tiles.h"

#include <algorithm>

namespace skin {

BorderTiles::Tile BorderTiles::at(int dpi, const Draw& draw) {
    auto known = std::find_if(tiles_.begin(), tiles_.end(), [dpi](const auto& entry) { return entry.first == dpi; });
    if (known != tiles_.end()) {
        // Moves the hit to the end, so the front is always the least recently used entry and is
        // the one erased when the list is full.
        std::rotate(known, known + 1, tiles_.end());
        return tiles_.back().second;
    }
    auto tile = std::make_shared<const BorderTile>(draw(dpi));
    if (tile->size == 0) return tile;
    if (tiles_.size() >= capacity) tiles_.erase(tiles_.begin());
    tiles_.emplace_back(dpi, tile);
    return tile;
}

}  // namespace skin
