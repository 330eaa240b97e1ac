#pragma once
// The base layer of a window drawn in plain 32-bit pixels: a picture stretched over the
// whole area, and the rounded outline and frame laid along the border from a small
// drawing of them. GDI+ takes many times longer for the same work at large sizes, and a
// user waits for it after every change of size.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace skin {

// Pixels 0xAARRGGBB in rows. `stride` counts pixels from one row to the next and is
// negative for a bitmap stored bottom-up.
struct PixelSpan {
    std::uint32_t* first = nullptr;  // the top row
    std::ptrdiff_t stride = 0;
    int width = 0, height = 0;
    std::uint32_t* row(int y) const { return first + stride * y; }
};

// A decoded picture, premultiplied by its alpha, rows from the top. Each row ends in one
// transparent pixel and a transparent row follows the last: what a stretch mixes in past
// the picture's edge.
struct PixelPicture {
    int width = 0, height = 0;
    bool opaque = false;                // every pixel of the picture itself
    std::vector<std::uint32_t> pixels;  // (width + 1) x (height + 1)
    int stride() const { return width + 1; }  // pixels from one row to the next
    std::uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * stride(); }
    const std::uint32_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * stride(); }
    std::uint32_t at(int x, int y) const { return row(y)[x]; }
};

// A width x height picture with every pixel transparent, for a decoder to fill: pixel
// (x, y) of the picture itself is row(y)[x]. Empty for an empty size.
PixelPicture transparentPicture(int width, int height);

// Premultiplies the picture's straight ARGB pixels by their alpha where they stand, and
// notes whether every one is opaque.
void premultiply(PixelPicture& picture);

// Stretches the picture bilinearly over the whole target, laid over the opaque colour
// `base` where the picture is not opaque itself; what the target held is not read. Each
// target pixel samples the picture at its top-left corner and past the last pixel mixes
// in transparency, as GDI+ does, so the layer looks as GDI+ stretches it.
void stretchOnto(const PixelPicture& picture, const PixelSpan& target, std::uint32_t base);

// A window's border drawn once on a small square: each corner of the square stands for
// the corner of any larger window, the middle row and column for the straight edges.
struct BorderTile {
    int size = 0;
    std::vector<std::uint32_t> inside;  // 0 to 255: how much of each pixel the outline holds
    std::vector<std::uint32_t> frame;   // the frame lines, straight ARGB
    bool fits(int width, int height) const { return size > 0 && width >= size && height >= size; }
};

// Outside the outline the target goes back to `base`, as far as the tile says.
void keepInsideOutline(const BorderTile& tile, const PixelSpan& target, std::uint32_t base);

// Lays the frame lines of the tile over the target's border.
void drawFrameLines(const BorderTile& tile, const PixelSpan& target);

}  // namespace skin
