#pragma once
// The small black arrows of combo boxes and up-down controls, decoded once by the engine.
#include "skin/engine/decoded_pictures.h"

namespace skin {

class SkinEngine;

enum class Arrow { Up, Down, Left, Right };

// Null when the picture cannot be decoded.
DecodedPictures::Picture arrowPicture(SkinEngine& engine, Arrow arrow);
// The picture for drawing at `dpi`; the caller stretches it to the arrow's scaled size.
DecodedPictures::Picture arrowPicture(SkinEngine& engine, Arrow arrow, int dpi);

}  // namespace skin
