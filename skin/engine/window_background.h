#pragma once
#include "skin/engine/skin_engine.h"

namespace skin {

// Draws a new base layer into the window's back buffer, which has just been made at the
// client size: what drawBackground and, with a title bar, drawFrame draw, the graphics
// left clipped to the window's outline. A stretched picture, the outline and the frame
// are laid in the back buffer's pixels; drawn by GDI+ they cost many times as long at
// large sizes, and a user waits for this after every change of size.
void drawBaseLayer(SkinEngine& engine, gdip::Graphics& graphics, int windowIndex);

}  // namespace skin
