#pragma once
// The window's border tile (pixel_layer.h) at each DPI a window is painted at, drawn by
// GDI+ the first time it is needed and laid from memory on every later full paint. A
// tile is ScaleToDpi(32) pixels square and holds two words a pixel: 8 KB at 96 DPI,
// 18 KB at 144, 32 KB at 192. The few most recently used DPIs are kept.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "skin/engine/pixel_layer.h"

namespace skin {

class BorderTiles {
public:
    using Tile = std::shared_ptr<const BorderTile>;
    using Draw = std::function<BorderTile(int dpi)>;

    // The tile at the DPI, drawn by `draw` when there is none yet. A tile that could
    // not be drawn (size 0) is handed back but not kept, so the next paint tries again.
    Tile at(int dpi, const Draw& draw);
    int size() const { return static_cast<int>(tiles_.size()); }

    // More DPIs than a desktop's monitors show at once.
    static constexpr std::size_t capacity = 4;

private:
    std::vector<std::pair<int, Tile>> tiles_;  // the last used last
};

}  // namespace skin
