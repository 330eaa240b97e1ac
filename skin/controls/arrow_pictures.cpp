#include "skin/controls/arrow_pictures.h"

#include <array>

#include "lz_assets_embedded.h"
#include "skin/engine/skin_engine.h"

namespace skin {

namespace {

gdip::Bytes bytesOf(const unsigned char* data, std::size_t size) { return gdip::Bytes(data, data + size); }

// One arrow drawn at 100 %, 150 % and 200 %.
using Drawings = std::array<gdip::Bytes, 3>;
#define ARROW_DRAWINGS(name)                                                                       \
    Drawings {                                                                                     \
        bytesOf(assets::name##_png, assets::name##_png_size),                                      \
            bytesOf(assets::name##_150_png, assets::name##_150_png_size),                          \
            bytesOf(assets::name##_200_png, assets::name##_200_png_size)                           \
    }

const Drawings& drawingsOf(Arrow arrow) {
    static const Drawings up = ARROW_DRAWINGS(arrow_up), down = ARROW_DRAWINGS(arrow_down),
                          left = ARROW_DRAWINGS(arrow_left), right = ARROW_DRAWINGS(arrow_right);
    switch (arrow) {
        case Arrow::Up: return up;
        case Arrow::Down: return down;
        case Arrow::Left: return left;
        case Arrow::Right: break;
    }
    return right;
}

}  // namespace

DecodedPictures::Picture arrowPicture(SkinEngine& engine, Arrow arrow, int dpi) {
    const std::size_t drawing = static_cast<std::size_t>((gdip::NearestPictureScale(dpi) - 100) / 50);
    return engine.decodedPictures().find(drawingsOf(arrow)[drawing]);
}

SIZE arrowSize(Arrow arrow, int dpi) {
    const int along = gdip::ScaleToDpi(7, dpi), across = gdip::ScaleToDpi(4, dpi);
    if (arrow == Arrow::Left || arrow == Arrow::Right) return {across, along};
    return {along, across};
}

}  // namespace skin
