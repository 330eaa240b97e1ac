#pragma once
// The common JPEG read by the engine itself. Under Wine the first picture GDI+ decodes
// waits while the system sets its codecs up, and that wait falls on the first paint of
// the first window: a user sees it at every start. This reader takes the kind of file
// the program's own background is, and leaves every other kind to GDI+.
#include <cstddef>
#include <cstdint>

#include "skin/engine/pixel_layer.h"

namespace skin {

// Reads a baseline JPEG (8-bit samples, Huffman-coded, one scan holding every component,
// grey or YCbCr with the chroma at full, half-width or half-size resolution) into
// `picture` as straight, opaque 0xAARRGGBB pixels laid out as transparentPicture lays
// them, looking as GDI+ decodes it. Returns false, with `picture` untouched, for any
// other file and for any file it doubts: GDI+ then has the final word on it.
bool readJpeg(const std::uint8_t* data, std::size_t size, PixelPicture& picture);

}  // namespace skin
