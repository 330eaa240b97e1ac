#pragma once
// Pictures decoded once and drawn many times: the caption buttons are drawn on every
// fade step and the background on every change of size. Kept by the engine, which lets
// them go before it shuts GDI+ down.
#include <memory>
#include <utility>
#include <vector>

#include "gdiplus/geometry.h"
#include "gdiplus/image.h"

namespace skin {

class DecodedPictures {
public:
    using Picture = std::shared_ptr<const gdip::Image>;

    // The picture the bytes encode, decoded on first use; null when GDI+ cannot read
    // them. Found by the bytes themselves, so a changed picture is never mistaken for
    // the old one. A caller that holds the result keeps the picture alive, whatever the
    // cache lets go meanwhile.
    Picture find(const gdip::Bytes& bytes);
    void clear() { pictures_.clear(); }
    int size() const { return static_cast<int>(pictures_.size()); }

private:
    // Enough for every caption picture and background of the program's windows; a
    // program that sets more lets the longest unused one go.
    static constexpr std::size_t capacity = 32;
    std::vector<std::pair<gdip::Bytes, Picture>> pictures_;  // the last used last
};

}  // namespace skin
