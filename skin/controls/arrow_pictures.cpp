#include "skin/controls/arrow_pictures.h"

#include "lz_assets_embedded.h"
#include "skin/engine/skin_engine.h"

namespace skin {

namespace {

gdip::Bytes bytesOf(const unsigned char* data, std::size_t size) { return gdip::Bytes(data, data + size); }

}  // namespace

DecodedPictures::Picture arrowPicture(SkinEngine& engine, Arrow arrow) {
    static const gdip::Bytes up = bytesOf(assets::arrow_up_png, assets::arrow_up_png_size);
    static const gdip::Bytes down = bytesOf(assets::arrow_down_png, assets::arrow_down_png_size);
    static const gdip::Bytes left = bytesOf(assets::arrow_left_png, assets::arrow_left_png_size);
    static const gdip::Bytes right = bytesOf(assets::arrow_right_png, assets::arrow_right_png_size);
    switch (arrow) {
        case Arrow::Up: return engine.decodedPictures().find(up);
        case Arrow::Down: return engine.decodedPictures().find(down);
        case Arrow::Left: return engine.decodedPictures().find(left);
        case Arrow::Right: return engine.decodedPictures().find(right);
    }
    return nullptr;
}

// Drawn at 100 % only for now: the caller's stretch makes up the scale.
DecodedPictures::Picture arrowPicture(SkinEngine& engine, Arrow arrow, int /*dpi*/) { return arrowPicture(engine, arrow); }

}  // namespace skin
