#pragma once
// PNG files read without GDI+: the start of the program need not wait for the system's
// codecs to load for a few small caption pictures. Only what GDI+ shows with exactly the
// same pixels is read here; the caller hands everything else to GDI+.
#include <cstddef>
#include <cstdint>

#include "skin/engine/pixel_layer.h"

namespace skin {

// Reads 8-bit grey, grey with alpha, RGB and RGBA pictures and palette pictures of 1, 2, 4
// and 8 bits, with their transparency, not interlaced, into straight (not premultiplied)
// ARGB pixels of a picture made by transparentPicture(). False, with `picture` as it was,
// for anything else and for any damage: a wrong check sum, a chunk out of place, a chunk
// that would change how the colours are shown, too large a size.
bool readPng(const std::uint8_t* data, std::size_t size, PixelPicture& picture);

}  // namespace skin
