#include "skin/engine/pixel_layer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace skin {

namespace {

// a + (b - a) * f / 256 in every channel at once, rounded; f from 0 to 256.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t redBlue = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t alphaGreen = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f + 0x00800080u) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}

std::uint32_t channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

// Two rows mixed at one weight: a loop the compiler turns into vector code, which is
// most of the time of a large stretch.
inline void mixRowsLoop(const std::uint32_t* first, const std::uint32_t* second, std::uint32_t* into,
                        std::size_t count, std::uint32_t weight) {
    for (std::size_t x = 0; x < count; ++x) into[x] = mix(first[x], second[x], weight);
}

#if defined(__i386__)
// The 32-bit program is built for processors before SSE2, whose vector code it cannot
// use unasked; every processor that runs it today has SSE2.
__attribute__((target("sse2"))) void mixRowsSse2(const std::uint32_t* first, const std::uint32_t* second,
                                                 std::uint32_t* into, std::size_t count, std::uint32_t weight) {
    mixRowsLoop(first, second, into, count, weight);
}

void mixRows(const std::uint32_t* first, const std::uint32_t* second, std::uint32_t* into, std::size_t count,
             std::uint32_t weight) {
    static const bool sse2 = __builtin_cpu_supports("sse2");
    if (sse2)
        mixRowsSse2(first, second, into, count, weight);
    else
        mixRowsLoop(first, second, into, count, weight);
}
#else
void mixRows(const std::uint32_t* first, const std::uint32_t* second, std::uint32_t* into, std::size_t count,
             std::uint32_t weight) {
    mixRowsLoop(first, second, into, count, weight);
}
#endif

// A premultiplied pixel laid over an opaque one.
std::uint32_t over(std::uint32_t top, std::uint32_t below) {
    const std::uint32_t alpha = top >> 24;
    if (alpha == 255) return top;
    std::uint32_t result = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        result |= (channel(top, shift) + (channel(below, shift) * (255 - alpha) + 127) / 255) << shift;
    return result;
}

// A straight-alpha pixel laid over an opaque one.
std::uint32_t blendStraight(std::uint32_t top, std::uint32_t below) {
    const std::uint32_t alpha = top >> 24;
    if (alpha == 0) return below;
    std::uint32_t result = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        result |= ((channel(top, shift) * alpha + channel(below, shift) * (255 - alpha) + 127) / 255) << shift;
    return result;
}

// The two source pixels a target pixel is mixed from, and the weight of the second.
struct Tap {
    int first = 0, second = 0;
    std::uint32_t weight = 0;  // 0 to 256
};

std::vector<Tap> taps(int sourceLength, int targetLength) {
    std::vector<Tap> result(static_cast<std::size_t>(targetLength));
    const double scale = static_cast<double>(sourceLength) / targetLength;
    for (int i = 0; i < targetLength; ++i) {
        // Below the source length, so the second pixel is at most the transparent one past it.
        const double at = i * scale;
        Tap& tap = result[static_cast<std::size_t>(i)];
        tap.first = std::min(static_cast<int>(at), sourceLength - 1);
        tap.second = tap.first + 1;
        tap.weight = static_cast<std::uint32_t>(std::lround((at - tap.first) * 256));
    }
    return result;
}

// Where a pixel `at` of a side `length` long finds itself in a tile of side `size`: the
// corners keep their distance from their edge, everything between is the middle.
int tileCoordinate(int at, int length, int size) {
    const int half = size / 2;
    if (at < half) return at;
    if (at >= length - half) return at - (length - size);
    return half;
}

// Calls visit(pixel, tile index) for every target pixel within half a tile of an edge.
template <typename Visit>
void forEachBorderPixel(const BorderTile& tile, const PixelSpan& target, Visit visit) {
    const int half = tile.size / 2;
    for (int y = 0; y < target.height; ++y) {
        const int ty = tileCoordinate(y, target.height, tile.size);
        const bool band = y < half || y >= target.height - half;
        std::uint32_t* row = target.row(y);
        for (int x = 0; x < target.width; ++x) {
            if (!band && x == half) x = std::max(half, target.width - half);
            visit(row[x], static_cast<std::size_t>(ty) * tile.size + tileCoordinate(x, target.width, tile.size));
        }
    }
}

std::uint32_t premultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    std::uint32_t made = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8) made |= ((channel(pixel, shift) * alpha + 127) / 255) << shift;
    return made;
}

}  // namespace

PixelPicture transparentPicture(int width, int height) {
    PixelPicture picture;
    if (width <= 0 || height <= 0) return picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<std::size_t>(width + 1) * (height + 1), 0);
    return picture;
}

void premultiply(PixelPicture& picture) {
    // A photograph is opaque throughout: its pixels stay as they are, and whether every
    // one was is gathered on the way rather than in a pass of its own.
    std::uint32_t everyAlpha = 0xFF000000;
    for (int y = 0; y < picture.height; ++y) {
        std::uint32_t* row = picture.row(y);
        for (int x = 0; x < picture.width; ++x) {
            everyAlpha &= row[x];
            if ((row[x] >> 24) != 255) row[x] = premultiplied(row[x]);
        }
    }
    picture.opaque = picture.height > 0 && everyAlpha == 0xFF000000;
}

void stretchOnto(const PixelPicture& picture, const PixelSpan& target, std::uint32_t base) {
    if (picture.width <= 0 || picture.height <= 0 || target.width <= 0 || target.height <= 0) return;
    const std::vector<Tap> columns = taps(picture.width, target.width), rows = taps(picture.height, target.height);
    // Target rows between the same two picture rows share their horizontal mixes.
    std::vector<std::uint32_t> upper(static_cast<std::size_t>(target.width)), lower(upper.size());
    int upperRow = -1, lowerRow = -1;
    // Columns left of this one mix only the picture's own pixels.
    std::size_t opaqueColumns = 0;
    while (opaqueColumns < columns.size() &&
           !(columns[opaqueColumns].weight && columns[opaqueColumns].second == picture.width))
        ++opaqueColumns;
    auto mixRow = [&](int from, std::vector<std::uint32_t>& into) {
        const std::uint32_t* source = picture.row(from);
        for (std::size_t x = 0; x < into.size(); ++x)
            into[x] = mix(source[columns[x].first], source[columns[x].second], columns[x].weight);
    };
    for (int y = 0; y < target.height; ++y) {
        const Tap& tap = rows[static_cast<std::size_t>(y)];
        if (upperRow != tap.first) {
            if (lowerRow == tap.first) {
                std::swap(upper, lower);
                std::swap(upperRow, lowerRow);
            } else {
                mixRow(tap.first, upper);
                upperRow = tap.first;
            }
        }
        if (tap.weight && lowerRow != tap.second) {
            mixRow(tap.second, lower);
            lowerRow = tap.second;
        }
        std::uint32_t* row = target.row(y);
        if (tap.weight)
            mixRows(upper.data(), lower.data(), row, upper.size(), tap.weight);
        else
            std::copy(upper.begin(), upper.end(), row);
        // Only what mixes in a translucent pixel needs the base colour under it.
        const bool rowOpaque = picture.opaque && !(tap.weight && tap.second == picture.height);
        for (std::size_t x = rowOpaque ? opaqueColumns : 0; x < upper.size(); ++x) row[x] = over(row[x], base);
    }
}

void keepInsideOutline(const BorderTile& tile, const PixelSpan& target, std::uint32_t base) {
    forEachBorderPixel(tile, target, [&](std::uint32_t& pixel, std::size_t at) {
        const std::uint32_t inside = tile.inside[at];
        if (inside < 255) pixel = mix(base, pixel, inside + (inside >> 7));
    });
}

void drawFrameLines(const BorderTile& tile, const PixelSpan& target) {
    forEachBorderPixel(tile, target, [&](std::uint32_t& pixel, std::size_t at) {
        pixel = blendStraight(tile.frame[at], pixel);
    });
}

}  // namespace skin
