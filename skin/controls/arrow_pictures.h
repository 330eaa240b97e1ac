#pragma once
// The small black arrows of combo boxes and up-down controls, drawn at 100 %, 150 % and
// 200 % and decoded once by the engine.
#include <windows.h>

#include "gdiplus/display_scale.h"
#include "skin/engine/decoded_pictures.h"

namespace skin {

class SkinEngine;

enum class Arrow { Up, Down, Left, Right };

// The drawing nearest the DPI; null when it cannot be decoded. It is drawn at
// arrowSize(arrow, dpi), which stretches it only the rest of the way.
DecodedPictures::Picture arrowPicture(SkinEngine& engine, Arrow arrow, int dpi);

// The arrow's size at the DPI: 7 x 4 (4 x 7 on its side) at 96 DPI, scaled.
SIZE arrowSize(Arrow arrow, int dpi);

}  // namespace skin
