#pragma once
// Pictures decoded once and drawn many times: the caption buttons are drawn on every
// fade step and the background on every change of size. Kept by the engine, which lets
// them go before it shuts GDI+ down.
#include <memory>
#include <utility>
#include <vector>

#include "gdiplus/geometry.h"
#include "gdiplus/image.h"
#include "skin/engine/pixel_layer.h"

namespace skin {

class DecodedPictures {
public:
    using Picture = std::shared_ptr<const gdip::Image>;
    using Pixels = std::shared_ptr<const PixelPicture>;

    // The picture the bytes encode, decoded on first use; null when GDI+ cannot read
    // them. Found by the bytes themselves, so a changed picture is never mistaken for
    // the old one. A caller that holds the result keeps the picture alive, whatever the
    // cache lets go meanwhile.
    Picture find(const gdip::Bytes& bytes);
    // The same picture's pixels, for stretching it without GDI+; found and kept the same
    // way.
    Pixels pixels(const gdip::Bytes& bytes);
    void clear() {
        pictures_.clear();
        pixels_.clear();
    }
    int size() const { return static_cast<int>(pictures_.size()); }

private:
    template <typename T>
    using Entries = std::vector<std::pair<gdip::Bytes, std::shared_ptr<const T>>>;  // the last used last

    // Enough for every caption picture and background of the program's windows; a
    // program that sets more lets the longest unused one go.
    static constexpr std::size_t capacity = 32;
    Entries<gdip::Image> pictures_;
    // Four bytes a pixel: the program's one background holds 1.8 MB here; a program
    // stretching more pictures keeps the last few.
    static constexpr std::size_t pixelCapacity = 4;
    Entries<PixelPicture> pixels_;
};

}  // namespace skin
