#pragma once
// The small black arrows of combo boxes and up-down controls, decoded once by the engine.
namespace gdip {
class Image;
}

namespace skin {

class SkinEngine;

enum class Arrow { Up, Down, Left, Right };

// Null when the picture cannot be decoded.
const gdip::Image* arrowPicture(SkinEngine& engine, Arrow arrow);

}  // namespace skin
