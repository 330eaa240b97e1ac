/*
 * Decodes a narrow set of PNG files into a PixelPicture without GDI+, and refuses whatever falls
 * outside that set. decode checks the signature, and readChunks walks the chunks through
 * ChunkReader, collecting the header, the palette and the transparency and joining the IDAT data.
 * inflateZlib then expands that data to height rows of rowBytes plus a filter byte each, unfilter
 * restores the samples in place, and convertRow turns each row into straight, not premultiplied,
 * ARGB pixels. The caller's picture is replaced only after every row converts, so any failure
 * leaves it as it was.
 */
#include "skin/engine/png_reader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "skin/engine/inflate.h"

namespace skin {

namespace {

constexpr std::array<std::uint8_t, 8> signature{137, 'P', 'N', 'G', 13, 10, 26, 10};
// Larger pictures go to GDI+, whatever it makes of them.
constexpr std::uint32_t maxSide = 16384;

// Reads four bytes; every caller has checked that they are there.
std::uint32_t bigEndian(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// Packs a four-letter name the way bigEndian reads a chunk's type field, so the two compare
// directly.
constexpr std::uint32_t chunkType(const char (&name)[5]) {
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16 |
           std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint8_t(name[3]);
}

// The CRC-32 of ISO 3309 that every chunk carries, a byte at a time.
constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = crcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

struct Chunk {
    std::uint32_t type = 0;
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
};

bool isLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The chunks after the signature, one by one, each whole, named in letters and with its
// check sum right.
class ChunkReader {
public:
    ChunkReader(const std::uint8_t* data, std::size_t size) : at_(data), left_(size) {}

    // A chunk is length (4 bytes), type (4), data and CRC (4), hence the 12 bytes beyond its data.
    bool next(Chunk& chunk) {
        if (left_ < 12) return false;
        const std::uint32_t length = bigEndian(at_);
        // left_ is at least 12 here, so the subtraction cannot wrap.
        if (length > 0x7FFFFFFFu || left_ - 12 < length) return false;
        for (int i = 4; i < 8; ++i)
            if (!isLetter(at_[i])) return false;
        // The CRC covers the type and the data, length + 4 bytes from the type field.
        if (crc32(at_ + 4, length + 4) != bigEndian(at_ + 8 + length)) return false;
        chunk = Chunk{bigEndian(at_ + 4), at_ + 8, length};
        at_ += 12 + std::size_t{length};
        left_ -= 12 + std::size_t{length};
        return true;
    }
    // True only once every byte has been consumed by whole chunks.
    bool atEnd() const { return left_ == 0; }

private:
    const std::uint8_t* at_;
    std::size_t left_;
};

// The values are PNG's colour type codes.
enum ColorType : std::uint8_t { grey = 0, rgb = 2, indexed = 3, greyAlpha = 4, rgba = 6 };

struct Header {
    std::uint32_t width = 0, height = 0;
    int bitDepth = 0;
    ColorType colorType = grey;

    int samplesPerPixel() const {
        switch (colorType) {
            case rgb: return 3;
            case greyAlpha: return 2;
            case rgba: return 4;
            default: return 1;
        }
    }
    // What the filters count as one pixel back: at least a byte.
    int filterStep() const { return std::max(1, samplesPerPixel() * bitDepth / 8); }
    // Rounded up to whole bytes: 5 pixels of 2-bit indices take 10 bits, (10 + 7) / 8 = 2 bytes.
    std::size_t rowBytes() const { return (std::size_t{width} * samplesPerPixel() * bitDepth + 7) / 8; }
};

// The kinds read here: 8 bits a sample, and palette indices of 1 to 8 bits.
bool readHeader(const Chunk& chunk, Header& header) {
    if (chunk.type != chunkType("IHDR") || chunk.length != 13) return false;
    const std::uint8_t* d = chunk.data;
    header.width = bigEndian(d);
    header.height = bigEndian(d + 4);
    header.bitDepth = d[8];
    header.colorType = static_cast<ColorType>(d[9]);
    const bool compressionDeflate = d[10] == 0, filterMethodZero = d[11] == 0, interlaced = d[12] != 0;
    // Sides from 1 to maxSide keep the int casts and the size products in decode in range.
    if (header.width == 0 || header.height == 0 || header.width > maxSide || header.height > maxSide) return false;
    if (!compressionDeflate || !filterMethodZero || interlaced) return false;
    switch (header.colorType) {
        case grey:
        case rgb:
        case greyAlpha:
        case rgba: return header.bitDepth == 8;
        case indexed:
            return header.bitDepth == 1 || header.bitDepth == 2 || header.bitDepth == 4 || header.bitDepth == 8;
    }
    // Colour type codes outside the enum reach here and are refused.
    return false;
}

// How the samples become colours, from the chunks before the pixels.
struct Colors {
    std::array<std::uint32_t, 256> palette{};  // ARGB
    std::uint32_t paletteSize = 0;
    bool hasPalette = false;
    bool hasKey = false;  // pixels of the colour `key` (grey, or 0xRRGGBB) are transparent
    std::uint32_t key = 0;
};

bool readPalette(const Chunk& chunk, const Header& header, Colors& colors) {
    const std::uint32_t entries = chunk.length / 3;
    // A second palette, a length that is not a multiple of 3, no entries and more than 256 entries
    // are all refused.
    if (colors.hasPalette || chunk.length % 3 || entries == 0 || entries > 256) return false;
    if (header.colorType == grey || header.colorType == greyAlpha) return false;
    // A 2-bit index reaches only 4 entries, so a longer palette is refused.
    if (header.colorType == indexed && entries > (1u << header.bitDepth)) return false;
    colors.hasPalette = true;
    colors.paletteSize = entries;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint8_t* c = chunk.data + 3 * i;
        // Entries start opaque; a later tRNS chunk may give them alpha.
        colors.palette[i] = 0xFF000000u | std::uint32_t{c[0]} << 16 | std::uint32_t{c[1]} << 8 | c[2];
    }
    return true;
}

bool readTransparency(const Chunk& chunk, const Header& header, Colors& colors) {
    const std::uint8_t* d = chunk.data;
    switch (header.colorType) {
        case indexed:
            // One alpha byte for each leading entry; entries past the chunk's length stay opaque.
            // This case returns without setting hasKey.
            if (!colors.hasPalette || chunk.length > colors.paletteSize) return false;
            for (std::uint32_t i = 0; i < chunk.length; ++i)
                colors.palette[i] = (colors.palette[i] & 0x00FFFFFFu) | std::uint32_t{d[i]} << 24;
            return true;
        case grey:
            // A key beyond what 8 bits hold is refused: whether GDI+ drops it or cuts it
            // to 8 bits is not for this reader to guess.
            if (chunk.length != 2 || d[0] != 0) return false;
            colors.key = d[1];
            break;
        case rgb:
            // Three 16-bit samples, each of whose high bytes must be zero, for the same reason as
            // the grey key.
            if (chunk.length != 6 || d[0] != 0 || d[2] != 0 || d[4] != 0) return false;
            colors.key = std::uint32_t{d[1]} << 16 | std::uint32_t{d[3]} << 8 | d[5];
            break;
        default: return false;  // these carry their own alpha
    }
    colors.hasKey = true;
    return true;
}

// Chunks that make GDI+ show the colours otherwise: gamma, chromaticities, the sRGB
// rendering intent and colour profiles.
bool changesColors(std::uint32_t type) {
    return type == chunkType("gAMA") || type == chunkType("cHRM") || type == chunkType("sRGB") ||
           type == chunkType("iCCP");
}

// A lowercase first letter, bit 5 of the type's top byte, marks an ancillary chunk; an uppercase
// one marks a critical chunk.
bool isCritical(std::uint32_t type) { return !(type & 0x20000000u); }

// Everything the chunks say: the header, the colours and the compressed pixels.
struct Contents {
    Header header;
    Colors colors;
    std::vector<std::uint8_t> compressed;
};

bool readChunks(const std::uint8_t* data, std::size_t size, Contents& contents) {
    ChunkReader chunks(data, size);
    Chunk chunk;
    // The first chunk must be the header.
    if (!chunks.next(chunk) || !readHeader(chunk, contents.header)) return false;
    // IDAT chunks must follow one another: any other chunk after them moves the stage on, and an
    // IDAT after that is refused.
    enum { beforePixels, inPixels, afterPixels } stage = beforePixels;
    bool hasTransparency = false;
    while (chunks.next(chunk)) {
        const std::uint32_t type = chunk.type;
        if (type == chunkType("IEND")) {
            const bool usable = stage != beforePixels && chunk.length == 0 &&
                                (contents.header.colorType != indexed || contents.colors.hasPalette);
            // Bytes after the end are refused rather than guessed at.
            return usable && chunks.atEnd();
        }
        if (type == chunkType("IDAT")) {
            if (stage == afterPixels) return false;
            stage = inPixels;
            contents.compressed.insert(contents.compressed.end(), chunk.data, chunk.data + chunk.length);
            continue;
        }
        if (stage == inPixels) stage = afterPixels;
        if (type == chunkType("PLTE")) {
            // PLTE and tRNS count only before the pixels, and hasTransparency refuses a palette
            // after tRNS as well as a second tRNS.
            if (stage != beforePixels || hasTransparency || !readPalette(chunk, contents.header, contents.colors))
                return false;
        } else if (type == chunkType("tRNS")) {
            if (stage != beforePixels || hasTransparency || !readTransparency(chunk, contents.header, contents.colors))
                return false;
            hasTransparency = true;
        } else if (isCritical(type) || changesColors(type)) {
            return false;
        }
    }
    // Chunks ran out, or one was malformed, before IEND.
    return false;
}

// Ties go to left, then to up, the order the Paeth filter needs.
int paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int toLeft = std::abs(p - left), toUp = std::abs(p - up), toUpLeft = std::abs(p - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Undoes each row's filter where it stands: every row, after its filter byte, then holds
// the samples themselves.
bool unfilter(std::vector<std::uint8_t>& rows, const Header& header) {
    // rows holds height rows of length + 1 bytes, the size decode asks inflateZlib for.
    const std::size_t length = header.rowBytes(), step = static_cast<std::size_t>(header.filterStep());
    // Stands in for the row above the first one.
    const std::vector<std::uint8_t> zeros(length);
    for (std::uint32_t y = 0; y < header.height; ++y) {
        // row points past the filter byte, so row[-1] reads it.
        std::uint8_t* row = rows.data() + y * (length + 1) + 1;
        const std::uint8_t filter = row[-1];
        const std::uint8_t* up = y ? row - (length + 1) : zeros.data();
        switch (filter) {
            case 0: break;
            case 1:
                // The first step bytes have no left neighbour, which counts as 0, so they stay as
                // they are.
                for (std::size_t i = step; i < length; ++i) row[i] += row[i - step];
                break;
            case 2:
                for (std::size_t i = 0; i < length; ++i) row[i] += up[i];
                break;
            case 3:
                // The sum is taken in int before halving, so it does not wrap at 256; the addition
                // into the byte wraps modulo 256.
                for (std::size_t i = 0; i < length; ++i) row[i] += ((i >= step ? row[i - step] : 0) + up[i]) / 2;
                break;
            case 4:
                for (std::size_t i = 0; i < length; ++i) {
                    const bool first = i < step;
                    row[i] += paeth(first ? 0 : row[i - step], up[i], first ? 0 : up[i - step]);
                }
                break;
            default: return false;
        }
    }
    return true;
}

// One unfiltered row as ARGB pixels; false for a palette index past the palette.
bool convertRow(const std::uint8_t* row, const Header& header, const Colors& colors, std::uint32_t* into) {
    const int depth = header.bitDepth;
    for (std::uint32_t x = 0; x < header.width; ++x) {
        std::uint32_t color = 0;
        switch (header.colorType) {
            case grey:
                // Multiplying by 0x010101 copies the grey value into red, green and blue.
                color = 0xFF000000u | row[x] * 0x010101u;
                // A key pixel keeps its colour bits and only loses its alpha.
                if (colors.hasKey && row[x] == colors.key) color &= 0x00FFFFFFu;
                break;
            case rgb: {
                const std::uint8_t* p = row + 3 * x;
                color = std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
                if (!colors.hasKey || color != colors.key) color |= 0xFF000000u;
                break;
            }
            case indexed: {
                const std::size_t bit = std::size_t{x} * depth;
                // Indices are packed from the high bit down: at depth 2, x = 5 gives bit 10, so
                // byte 1 is shifted right by 8 - 2 - 2 = 4.
                const std::uint32_t index = (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
                // This also catches an index past a palette that is shorter than the bit depth
                // allows.
                if (index >= colors.paletteSize) return false;
                color = colors.palette[index];
                break;
            }
            case greyAlpha: color = std::uint32_t{row[2 * x + 1]} << 24 | row[2 * x] * 0x010101u; break;
            case rgba: {
                const std::uint8_t* p = row + 4 * x;
                color = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
                break;
            }
        }
        into[x] = color;
    }
    return true;
}

bool decode(const std::uint8_t* data, std::size_t size, PixelPicture& picture) {
    if (size < signature.size() || !std::equal(signature.begin(), signature.end(), data)) return false;
    Contents contents;
    if (!readChunks(data + signature.size(), size - signature.size(), contents)) return false;
    const Header& header = contents.header;
    std::vector<std::uint8_t> rows;
    // Each row carries its filter byte first.
    const std::size_t rowLength = header.rowBytes() + 1;
    if (!inflateZlib(contents.compressed.data(), contents.compressed.size(), rowLength * header.height, rows) ||
        !unfilter(rows, header))
        return false;
    // The extra transparent column and row stay zero; opaque stays false, since nothing here sets
    // it.
    PixelPicture decoded = transparentPicture(static_cast<int>(header.width), static_cast<int>(header.height));
    for (std::uint32_t y = 0; y < header.height; ++y) {
        std::uint32_t* into = decoded.row(static_cast<int>(y));
        // The + 1 skips the row's filter byte.
        if (!convertRow(rows.data() + y * rowLength + 1, header, contents.colors, into)) return false;
    }
    // Reached only after every row has converted, so a refusal earlier never touches the caller's
    // picture.
    picture = std::move(decoded);
    return true;
}

}  // namespace

bool readPng(const std::uint8_t* data, std::size_t size, PixelPicture& picture) {
    // A picture as large as the sides allow may not fit in this process: GDI+ may try.
    try {
        // An allocation failure anywhere in decoding, from the joined data to the rows or the
        // pixels, becomes a refusal here.
        return decode(data, size, picture);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace skin
