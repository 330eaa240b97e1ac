/*
 * Picks the embedded drawings for each arrow direction and looks up the decoded picture suited to
 * the DPI; the arrow's size is derived separately from a 7 by 4 base.
 */
#include "skin/controls/arrow_pictures.h"

#include "lz_assets_embedded.h"
#include "skin/engine/scaled_drawings.h"
#include "skin/engine/skin_engine.h"

namespace skin {

namespace {

// Right, and any value outside the switch, falls through to the right-arrow drawings.
ScaledDrawings drawingsOf(Arrow arrow) {
    switch (arrow) {
        case Arrow::Up: return SCALED_DRAWINGS(arrow_up);
        case Arrow::Down: return SCALED_DRAWINGS(arrow_down);
        case Arrow::Left: return SCALED_DRAWINGS(arrow_left);
        case Arrow::Right: break;
    }
    return SCALED_DRAWINGS(arrow_right);
}

}  // namespace

DecodedPictures::Picture arrowPicture(SkinEngine& engine, Arrow arrow, int dpi) {
    return engine.decodedPictures().find(drawingFor(drawingsOf(arrow), dpi));
}

SIZE arrowSize(Arrow arrow, int dpi) {
    const int along = gdip::ScaleToDpi(7, dpi), across = gdip::ScaleToDpi(4, dpi);
    // Lying on its side swaps the two lengths, so a left or right arrow is 4 wide and 7 high at 96
    // DPI.
    if (arrow == Arrow::Left || arrow == Arrow::Right) return {across, along};
    return {along, across};
}

}  // namespace skin
