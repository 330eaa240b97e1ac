// The PNG reader against GDI+: every embedded picture, a table of small pictures of each
// kind, filter and transparency, streams of each block type, what is refused, and
// damaged files, which must never crash it nor give pixels GDI+ would not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "gdiplus/bitmap.h"
#include "gdiplus/encoder.h"
#include "lz_assets_embedded.h"
#include "runtime/crc32.h"
#include "skin/engine/inflate.h"
#include "skin/engine/png_reader.h"
#include "lz_test_pictures_embedded.h"

using gdip::Bytes;
using skin::PixelPicture;
using skin::readPng;

namespace {

// Small files ImageMagick drew (pictures/draw.sh): each name says whether its stream is
// coded with fixed or dynamic Huffman codes.
struct Fixture {
    const char* name;
    const unsigned char* bytes;
    std::size_t size;
};
#define FIXTURE(id) Fixture{#id, test_pictures::png_##id##_png, test_pictures::png_##id##_png_size}
const Fixture drawnFiles[] = {FIXTURE(fixed_grey),         FIXTURE(fixed_palette2),     FIXTURE(fixed_palette4),
                              FIXTURE(fixed_palette8_transparent), FIXTURE(dynamic_grey_alpha), FIXTURE(dynamic_rgb)};
#undef FIXTURE

const gdip::Session session;  // GDI+ runs for the whole test program

// --- Building PNG files byte by byte --------------------------------------------------

void putBigEndian(unsigned char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

Bytes chunk(const std::string& type, const Bytes& data) {
    Bytes bytes(12 + data.size());
    putBigEndian(bytes.data(), static_cast<std::uint32_t>(data.size()));
    std::copy(type.begin(), type.end(), bytes.begin() + 4);
    std::copy(data.begin(), data.end(), bytes.begin() + 8);
    putBigEndian(bytes.data() + 8 + data.size(), rt::Crc32(bytes.data() + 4, 4 + data.size()));
    return bytes;
}

Bytes headerChunk(std::uint32_t width, std::uint32_t height, int bitDepth, int colorType, int interlace = 0) {
    Bytes data(13);
    putBigEndian(data.data(), width);
    putBigEndian(data.data() + 4, height);
    data[8] = static_cast<unsigned char>(bitDepth);
    data[9] = static_cast<unsigned char>(colorType);
    data[12] = static_cast<unsigned char>(interlace);
    return chunk("IHDR", data);
}

// A zlib stream of stored blocks (at most `blockSize` bytes each) holding `bytes`.
Bytes storedZlib(const Bytes& bytes, std::size_t blockSize = 65535) {
    Bytes stream{0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t n = std::min(blockSize, bytes.size() - at);
        stream.push_back(at + n == bytes.size() ? 1 : 0);
        for (const std::size_t v : {n, n ^ 0xFFFF}) {
            stream.push_back(static_cast<unsigned char>(v & 0xFF));
            stream.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
        }
        stream.insert(stream.end(), bytes.begin() + at, bytes.begin() + at + n);
        at += n;
    } while (at < bytes.size());
    std::uint32_t a = 1, b = 0;
    for (const unsigned char c : bytes) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    stream.resize(stream.size() + 4);
    putBigEndian(stream.data() + stream.size() - 4, b << 16 | a);
    return stream;
}

const Bytes pngSignature{137, 'P', 'N', 'G', 13, 10, 26, 10};

Bytes pngOf(const std::vector<Bytes>& chunks) {
    Bytes file = pngSignature;
    for (const Bytes& c : chunks) file.insert(file.end(), c.begin(), c.end());
    return file;
}

// Rows as stored: each a filter byte and `rowBytes` bytes, random from a fixed seed, the
// filter `filter` or, for -1, each row another.
Bytes randomRows(std::uint32_t height, std::size_t rowBytes, int filter, unsigned seed) {
    std::mt19937 random(seed);
    Bytes rows;
    for (std::uint32_t y = 0; y < height; ++y) {
        rows.push_back(static_cast<unsigned char>(filter < 0 ? y % 5 : filter));
        for (std::size_t i = 0; i < rowBytes; ++i) rows.push_back(static_cast<unsigned char>(random()));
    }
    return rows;
}

Bytes randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
    return bytes;
}

Bytes paletteOf(int entries, unsigned seed) { return randomBytes(3 * static_cast<std::size_t>(entries), seed); }

// --- Comparing with GDI+ ------------------------------------------------------------------

// Empty when GDI+ cannot read the bytes.
std::vector<gdip::Argb> gdiplusPixels(const Bytes& file, std::uint32_t& width) {
    gdip::Bitmap bitmap;
    if (!bitmap.load(file)) return {};
    width = bitmap.width();
    return bitmap.argbPixels();
}

// The first pixel where the reader's picture and GDI+'s differ, or "" when none does.
std::string differenceFromGdiplus(const Bytes& file, const PixelPicture& picture) {
    std::uint32_t width = 0;
    const std::vector<gdip::Argb> expected = gdiplusPixels(file, width);
    if (expected.empty()) return "GDI+ cannot read it";
    if (width != static_cast<std::uint32_t>(picture.width) ||
        expected.size() != static_cast<std::size_t>(picture.width) * picture.height)
        return "size differs";
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const gdip::Argb want = expected[static_cast<std::size_t>(y) * width + x];
            if (picture.at(x, y) != want) {
                char text[96];
                std::snprintf(text, sizeof text, "(%d, %d): %08X, GDI+ %08X", x, y, picture.at(x, y),
                              static_cast<unsigned>(want));
                return text;
            }
        }
    // The column and row past the picture stay transparent for a stretch to mix in.
    for (int y = 0; y <= picture.height; ++y)
        if (picture.at(picture.width, y) != 0) return "the column past the picture is not transparent";
    for (int x = 0; x < picture.width; ++x)
        if (picture.at(x, picture.height) != 0) return "the row past the picture is not transparent";
    return "";
}

void expectReadAsGdiplus(const Bytes& file, const std::string& name) {
    PixelPicture picture;
    ASSERT_TRUE(readPng(file.data(), file.size(), picture)) << name;
    EXPECT_EQ(differenceFromGdiplus(file, picture), "") << name;
}

// A picture of one kind: the header's fields, IDAT's rows in one stored stream and the
// chunks between.
Bytes pngWith(std::uint32_t width, std::uint32_t height, int bitDepth, int colorType, const std::vector<Bytes>& colors,
              const Bytes& rows) {
    std::vector<Bytes> chunks{headerChunk(width, height, bitDepth, colorType)};
    chunks.insert(chunks.end(), colors.begin(), colors.end());
    chunks.push_back(chunk("IDAT", storedZlib(rows)));
    chunks.push_back(chunk("IEND", {}));
    return pngOf(chunks);
}

// The type of the first deflate block in a file's pixels: 0 stored, 1 fixed, 2 dynamic.
int firstBlockType(const Bytes& file) {
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = static_cast<std::uint32_t>(file[at]) << 24 | file[at + 1] << 16 |
                                     file[at + 2] << 8 | file[at + 3];
        if (std::equal(file.begin() + at + 4, file.begin() + at + 8, "IDAT") && length > 2)
            return (file[at + 10] >> 1) & 3;
        at += 12 + length;
    }
    return -1;
}

struct Kind {
    const char* name;
    int colorType, bitDepth, bitsPerPixel;
    std::vector<Bytes> colors;  // PLTE and tRNS
};

const std::vector<Kind>& everyKind() {
    static const std::vector<Kind> kinds{
        {"grey", 0, 8, 8, {}},
        {"RGB", 2, 8, 24, {}},
        {"grey and alpha", 4, 8, 16, {}},
        {"RGBA", 6, 8, 32, {}},
        {"palette of 1 bit", 3, 1, 1, {chunk("PLTE", paletteOf(2, 1))}},
        {"palette of 1 bit, one transparent", 3, 1, 1, {chunk("PLTE", paletteOf(2, 1)), chunk("tRNS", {0})}},
        {"palette of 2 bits, two translucent", 3, 2, 2, {chunk("PLTE", paletteOf(4, 2)), chunk("tRNS", {0, 128})}},
        {"palette of 4 bits, three translucent", 3, 4, 4,
         {chunk("PLTE", paletteOf(16, 3)), chunk("tRNS", {7, 255, 200})}},
        {"palette of 8 bits", 3, 8, 8, {chunk("PLTE", paletteOf(256, 4))}},
        {"palette of 8 bits, 200 translucent", 3, 8, 8, {chunk("PLTE", paletteOf(256, 5)), chunk("tRNS", randomBytes(200, 6))}},
    };
    return kinds;
}

}  // namespace

TEST(PngReader, EveryEmbeddedPictureAsGdiplusReadsIt) {
#define PICTURE(name) Fixture{#name, assets::name, assets::name##_size}
    const Fixture pictures[] = {
        PICTURE(caption_help_png),          PICTURE(caption_menu_png),         PICTURE(caption_minimize_png),
        PICTURE(caption_maximize_png),      PICTURE(caption_restore_png),      PICTURE(caption_close_png),
        PICTURE(caption_help_150_png),      PICTURE(caption_help_200_png),     PICTURE(caption_menu_150_png),
        PICTURE(caption_menu_200_png),      PICTURE(caption_minimize_150_png), PICTURE(caption_minimize_200_png),
        PICTURE(caption_maximize_150_png),  PICTURE(caption_maximize_200_png), PICTURE(caption_restore_150_png),
        PICTURE(caption_restore_200_png),   PICTURE(caption_close_150_png),    PICTURE(caption_close_200_png),
        PICTURE(check_box_png),             PICTURE(check_box_checked_png),    PICTURE(check_box_150_png),
        PICTURE(check_box_200_png),         PICTURE(check_box_checked_150_png), PICTURE(check_box_checked_200_png),
        PICTURE(arrow_up_png),              PICTURE(arrow_down_png),           PICTURE(arrow_left_png),
        PICTURE(arrow_right_png),           PICTURE(arrow_up_150_png),         PICTURE(arrow_up_200_png),
        PICTURE(arrow_down_150_png),        PICTURE(arrow_down_200_png),       PICTURE(arrow_left_150_png),
        PICTURE(arrow_left_200_png),        PICTURE(arrow_right_150_png),      PICTURE(arrow_right_200_png),
    };
#undef PICTURE
    for (const auto& picture : pictures)
        expectReadAsGdiplus(Bytes(picture.bytes, picture.bytes + picture.size), picture.name);
}

TEST(PngReader, EveryKindAndFilterAsGdiplusReadsThem) {
    struct Size {
        std::uint32_t width, height;
    };
    // Odd widths leave bits over at the end of a row of small palette indices; a single
    // column has nothing to its left for the filters to use.
    const Size sizes[] = {{7, 6}, {1, 3}, {33, 2}};
    for (const Kind& kind : everyKind())
        for (const Size size : sizes)
            for (int filter = -1; filter <= 4; ++filter) {
                const std::size_t rowBytes = (size.width * kind.bitsPerPixel + 7) / 8;
                const Bytes rows = randomRows(size.height, rowBytes, filter, size.width * 10 + filter + 1);
                const Bytes file = pngWith(size.width, size.height, kind.bitDepth, kind.colorType, kind.colors, rows);
                expectReadAsGdiplus(file, std::string(kind.name) + ", " + std::to_string(size.width) + " wide, filter " +
                                              std::to_string(filter));
            }
}

TEST(PngReader, TransparentColourKeysAndShortPalettesAsGdiplusReadsThem) {
    // Unfiltered rows, so the key is the colour of the first pixel and of one more.
    Bytes greyRows = randomRows(4, 5, 0, 11);
    greyRows[8] = greyRows[1];
    Bytes rgbRows = randomRows(4, 15, 0, 12);
    std::copy(rgbRows.begin() + 1, rgbRows.begin() + 4, rgbRows.begin() + 20);
    const Bytes greyKey{0, greyRows[1]}, rgbKey{0, rgbRows[1], 0, rgbRows[2], 0, rgbRows[3]};
    // Ten colours, every index within them.
    Bytes indices = randomRows(4, 5, 0, 13);
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (i % 6) indices[i] %= 10;
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"grey with a key", pngWith(5, 4, 8, 0, {chunk("tRNS", greyKey)}, greyRows)},
        {"RGB with a key", pngWith(5, 4, 8, 2, {chunk("tRNS", rgbKey)}, rgbRows)},
        {"RGB with a key and a suggested palette",
         pngWith(5, 4, 8, 2, {chunk("PLTE", paletteOf(3, 7)), chunk("tRNS", rgbKey)}, rgbRows)},
        {"ten colours of 256", pngWith(5, 4, 8, 3, {chunk("PLTE", paletteOf(10, 8)), chunk("tRNS", {0, 90})}, indices)},
    };
    for (const auto& c : cases) {
        expectReadAsGdiplus(c.file, c.name);
        PixelPicture picture;
        ASSERT_TRUE(readPng(c.file.data(), c.file.size(), picture));
        EXPECT_EQ(picture.at(0, 0) >> 24 == 0, c.name != std::string("ten colours of 256")) << c.name;
    }
}

TEST(PngReader, PixelsSplitOverChunksAndBlocksAndChunksToSkip) {
    const Bytes rows = randomRows(6, 28, -1, 21);
    const Bytes stream = storedZlib(rows, 5);  // blocks of five bytes
    const std::vector<Bytes> skipped{chunk("tEXt", {'T', 'i', 't', 'l', 'e', 0, 'x'}),
                                     chunk("pHYs", {0, 0, 14, 195, 0, 0, 14, 195, 1}), chunk("prVt", {1, 2, 3})};
    std::vector<Bytes> chunks{headerChunk(7, 6, 8, 6)};
    chunks.insert(chunks.end(), skipped.begin(), skipped.end());
    // Split at odd places, with an empty chunk among them.
    const std::size_t cuts[] = {0, 1, 1, 7, 30, stream.size()};
    for (std::size_t i = 0; i + 1 < std::size(cuts); ++i)
        chunks.push_back(chunk("IDAT", Bytes(stream.begin() + cuts[i], stream.begin() + cuts[i + 1])));
    chunks.insert(chunks.end(), skipped.begin(), skipped.end());
    chunks.push_back(chunk("IEND", {}));
    expectReadAsGdiplus(pngOf(chunks), "split");
}

TEST(PngReader, FixedAndDynamicHuffmanStreamsAsGdiplusReadsThem) {
    int fixed = 0, dynamic = 0;
    for (const Fixture& fixture : drawnFiles) {
        const Bytes file(fixture.bytes, fixture.bytes + fixture.size);
        expectReadAsGdiplus(file, fixture.name);
        const int type = firstBlockType(file);
        EXPECT_EQ(type, std::string(fixture.name).rfind("fixed", 0) == 0 ? 1 : 2) << fixture.name;
        fixed += type == 1;
        dynamic += type == 2;
    }
    EXPECT_GE(fixed, 3);
    EXPECT_GE(dynamic, 2);

    // What GDI+'s own encoder writes, from pictures of every kind: stored blocks for
    // the noisiest, fixed and dynamic codes for the others.
    std::set<int> blockTypes;
    for (const Kind& kind : everyKind()) {
        const Bytes rows = randomRows(9, (13 * kind.bitsPerPixel + 7) / 8, 0, 31);
        gdip::Bitmap bitmap;
        ASSERT_TRUE(bitmap.load(pngWith(13, 9, kind.bitDepth, kind.colorType, kind.colors, rows)));
        const Bytes encoded = bitmap.saveToBytes(std::string(gdip::pngFormat));
        ASSERT_FALSE(encoded.empty());
        blockTypes.insert(firstBlockType(encoded));
        PixelPicture picture;
        if (readPng(encoded.data(), encoded.size(), picture))
            EXPECT_EQ(differenceFromGdiplus(encoded, picture), "") << kind.name;
        else
            ADD_FAILURE() << "GDI+'s own file refused: " << kind.name;
    }
    EXPECT_EQ(blockTypes, (std::set<int>{0, 1, 2}));
}

namespace {

// Seven by four RGBA pixels, unfiltered, with chunks added before and after the pixels.
Bytes rgbaPngWith(const std::vector<Bytes>& before, const std::vector<Bytes>& after = {},
                  const Bytes& header = headerChunk(7, 4, 8, 6)) {
    std::vector<Bytes> chunks{header};
    chunks.insert(chunks.end(), before.begin(), before.end());
    chunks.push_back(chunk("IDAT", storedZlib(randomRows(4, 28, 0, 41))));
    chunks.insert(chunks.end(), after.begin(), after.end());
    chunks.push_back(chunk("IEND", {}));
    return pngOf(chunks);
}

// The file with its last chunk's check sum spoiled.
Bytes withBadLastCrc(Bytes file) {
    file.back() ^= 1;
    return file;
}

}  // namespace

TEST(PngReader, RefusesWhatItDoesNotReadAsGdiplusAndKeepsThePicture) {
    const Bytes rows = randomRows(4, 28, 0, 41);
    Bytes badFilter = rows;
    badFilter[29] = 5;
    Bytes unknownIndex(4 * 8, 0);  // every index 0 but one
    unknownIndex[3] = 9;
    Bytes afterTheEnd = rgbaPngWith({});
    afterTheEnd.push_back(0);
    Bytes badSignature = rgbaPngWith({});
    badSignature[1] = 'p';
    Bytes badHeaderCrc = rgbaPngWith({});
    badHeaderCrc[8 + 8 + 13] ^= 0x80;
    Bytes extraRowByte = rows;
    extraRowByte.push_back(0);
    const Bytes png = rgbaPngWith({});
    const Bytes noEnd(png.begin(), png.end() - 12);
    const Bytes idat = chunk("IDAT", storedZlib(rows));
    const Bytes splitStream = storedZlib(rows);
    const std::size_t half = splitStream.size() / 2;
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"16-bit RGBA", pngWith(7, 4, 16, 6, {}, randomRows(4, 56, 0, 43))},
        {"16-bit grey", pngWith(7, 4, 16, 0, {}, randomRows(4, 14, 0, 43))},
        {"4-bit grey", pngWith(7, 4, 4, 0, {}, randomRows(4, 4, 0, 43))},
        {"interlaced", rgbaPngWith({}, {}, headerChunk(7, 4, 8, 6, 1))},
        {"an unknown colour type", rgbaPngWith({}, {}, headerChunk(7, 4, 8, 5))},
        {"no width", rgbaPngWith({}, {}, headerChunk(0, 4, 8, 6))},
        {"wider than 16384", rgbaPngWith({}, {}, headerChunk(16385, 4, 8, 6))},
        {"taller than 16384", rgbaPngWith({}, {}, headerChunk(7, 16385, 8, 6))},
        {"a bad signature", badSignature},
        {"a bad check sum on the header", badHeaderCrc},
        {"a bad check sum on the pixels", withBadLastCrc(pngOf({headerChunk(7, 4, 8, 6), idat}))},
        {"a bad check sum on the end", withBadLastCrc(rgbaPngWith({}))},
        {"gamma", rgbaPngWith({chunk("gAMA", {0, 0, 0xB1, 0x8F})})},
        {"chromaticities", rgbaPngWith({chunk("cHRM", randomBytes(32, 44))})},
        {"sRGB", rgbaPngWith({chunk("sRGB", {0})})},
        {"a colour profile", rgbaPngWith({chunk("iCCP", {'x', 0, 0, 0x78, 0x01, 0x03, 0, 0, 0, 0, 1})})},
        {"an unknown critical chunk", rgbaPngWith({chunk("ABCD", {})})},
        {"a chunk named otherwise than in letters", rgbaPngWith({chunk("te#t", {})})},
        {"no end", noEnd},
        {"bytes after the end", afterTheEnd},
        {"no pixels", pngOf({headerChunk(7, 4, 8, 6), chunk("IEND", {})})},
        {"a second header", rgbaPngWith({headerChunk(7, 4, 8, 6)})},
        {"pixels split by another chunk",
         pngOf({headerChunk(7, 4, 8, 6), chunk("IDAT", Bytes(splitStream.begin(), splitStream.begin() + half)),
                chunk("tEXt", {'a', 0}), chunk("IDAT", Bytes(splitStream.begin() + half, splitStream.end())),
                chunk("IEND", {})})},
        {"a palette after the pixels", rgbaPngWith({}, {chunk("PLTE", paletteOf(3, 45))})},
        {"a palette for grey", pngWith(7, 4, 8, 0, {chunk("PLTE", paletteOf(3, 45))}, randomRows(4, 7, 0, 46))},
        {"a palette picture without a palette", pngWith(7, 4, 8, 3, {}, randomRows(4, 7, 0, 46))},
        {"more colours than 4 bits index", pngWith(7, 4, 4, 3, {chunk("PLTE", paletteOf(17, 47))}, randomRows(4, 4, 0, 46))},
        {"an index past the palette", pngWith(7, 4, 8, 3, {chunk("PLTE", paletteOf(9, 47))}, unknownIndex)},
        {"more alphas than colours", pngWith(7, 4, 8, 3, {chunk("PLTE", paletteOf(2, 47)), chunk("tRNS", {1, 2, 3})},
                                             Bytes(4 * 8, 0))},
        {"transparency before the palette", pngWith(7, 4, 8, 3, {chunk("tRNS", {1}), chunk("PLTE", paletteOf(2, 47))},
                                                    Bytes(4 * 8, 0))},
        {"transparency for RGBA", rgbaPngWith({chunk("tRNS", {0, 1, 0, 2, 0, 3})})},
        {"a grey key beyond 8 bits", pngWith(7, 4, 8, 0, {chunk("tRNS", {1, 0})}, randomRows(4, 7, 0, 46))},
        {"an RGB key of the wrong length", pngWith(7, 4, 8, 2, {chunk("tRNS", {0, 1, 0, 2})}, randomRows(4, 21, 0, 46))},
        {"an unknown filter", pngWith(7, 4, 8, 6, {}, badFilter)},
        {"a byte more than the rows", pngWith(7, 4, 8, 6, {}, extraRowByte)},
        {"a byte less than the rows", pngWith(7, 4, 8, 6, {}, Bytes(rows.begin(), rows.end() - 1))},
        {"a huge size over a few pixels", pngWith(16384, 16384, 8, 6, {}, rows)},
    };
    for (const auto& c : cases) {
        PixelPicture picture = skin::transparentPicture(3, 2);
        picture.pixels[4] = 0x12345678;
        const std::vector<std::uint32_t> before = picture.pixels;
        EXPECT_FALSE(readPng(c.file.data(), c.file.size(), picture)) << c.name;
        EXPECT_EQ(picture.width, 3) << c.name;
        EXPECT_EQ(picture.height, 2) << c.name;
        EXPECT_EQ(picture.pixels, before) << c.name;
    }
}

namespace {

// Deflate's bits, packed from the low end of each byte up.
class BitWriter {
public:
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bit((value >> i) & 1);
    }
    // A Huffman code goes in from its first (highest) bit on.
    void code(std::uint32_t value, int length) {
        for (int i = length - 1; i >= 0; --i) bit((value >> i) & 1);
    }
    const Bytes& bytes() const { return bytes_; }

private:
    void bit(std::uint32_t value) {
        if (used_ == 8) {
            bytes_.push_back(0);
            used_ = 0;
        }
        bytes_.back() = static_cast<unsigned char>(bytes_.back() | value << used_++);
    }
    Bytes bytes_;
    int used_ = 8;
};

// The codes deflate gives symbols of these lengths: in order of length, then of symbol.
std::vector<std::uint32_t> canonicalCodes(const std::vector<int>& lengths) {
    std::vector<std::uint32_t> codes(lengths.size());
    std::uint32_t next = 0;
    for (int length = 1; length <= 15; ++length, next <<= 1)
        for (std::size_t s = 0; s < lengths.size(); ++s)
            if (lengths[s] == length) codes[s] = next++;
    return codes;
}

struct Code {
    std::vector<int> lengths;
    void put(BitWriter& out, int symbol) const {
        out.code(canonicalCodes(lengths)[static_cast<std::size_t>(symbol)], lengths[static_cast<std::size_t>(symbol)]);
    }
};

// The lengths of a code where each symbol has its given length and the rest none.
std::vector<int> lengthsOf(std::size_t count, const std::vector<std::pair<int, int>>& symbolLengths) {
    std::vector<int> lengths(count, 0);
    for (const auto& [symbol, length] : symbolLengths) lengths[static_cast<std::size_t>(symbol)] = length;
    return lengths;
}

// A final dynamic block's header: the code-length code (13 symbols of 4 bits and six of
// 5, enough for any sequence), then `sequence`, pairs of a code-length symbol and its
// extra bits, which tell `literals` literal and `distances` distance code lengths.
void dynamicHeader(BitWriter& out, int literals, int distances, const std::vector<std::pair<int, int>>& sequence,
                   const std::vector<int>& lengthCodeLengths) {
    out.bits(1, 1);
    out.bits(2, 2);
    out.bits(static_cast<std::uint32_t>(literals - 257), 5);
    out.bits(static_cast<std::uint32_t>(distances - 1), 5);
    out.bits(19 - 4, 4);
    const int order[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    for (const int symbol : order) out.bits(static_cast<std::uint32_t>(lengthCodeLengths[static_cast<std::size_t>(symbol)]), 3);
    const Code lengthCode{lengthCodeLengths};
    for (const auto& [symbol, extra] : sequence) {
        lengthCode.put(out, symbol);
        if (symbol >= 16) out.bits(static_cast<std::uint32_t>(extra), symbol == 16 ? 2 : symbol == 17 ? 3 : 7);
    }
}

const std::vector<int> anyLengthCode = [] {
    std::vector<int> lengths(19, 4);
    for (int s = 13; s < 19; ++s) lengths[static_cast<std::size_t>(s)] = 5;
    return lengths;
}();

// The code-length sequence of literal and distance lengths, one symbol each.
std::vector<std::pair<int, int>> plainSequence(const std::vector<int>& literals, const std::vector<int>& distances) {
    std::vector<std::pair<int, int>> sequence;
    for (const int l : literals) sequence.emplace_back(l, 0);
    for (const int d : distances) sequence.emplace_back(d, 0);
    return sequence;
}

std::uint32_t adler32Of(const Bytes& bytes) {
    std::uint32_t a = 1, b = 0;
    for (const unsigned char c : bytes) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// The deflate data in a zlib stream, with the sum of `content`.
Bytes zlibOf(const Bytes& deflate, const Bytes& content) {
    Bytes stream(2 + deflate.size() + 4);
    stream[0] = 0x78;
    stream[1] = 0x01;
    std::copy(deflate.begin(), deflate.end(), stream.begin() + 2);
    putBigEndian(stream.data() + 2 + deflate.size(), adler32Of(content));
    return stream;
}

// In the fixed code: a literal byte, the end of a block, a length symbol (257 and on) and
// a distance symbol.
void fixedLiteral(BitWriter& out, int value) {
    if (value < 144)
        out.code(static_cast<std::uint32_t>(0x30 + value), 8);
    else
        out.code(static_cast<std::uint32_t>(0x190 + value - 144), 9);
}
void fixedLengthSymbol(BitWriter& out, int symbol) {
    if (symbol < 280)
        out.code(static_cast<std::uint32_t>(symbol - 256), 7);
    else
        out.code(static_cast<std::uint32_t>(0xC0 + symbol - 280), 8);
}

// A fixed block: "ab", a copy of the length symbol `lengthSymbol` (257: three bytes)
// from the distance symbol `distanceSymbol` (0 to 3: one to four bytes back), the end.
Bytes fixedBlock(int lengthSymbol, int distanceSymbol, bool final = true) {
    BitWriter out;
    out.bits(final, 1);
    out.bits(1, 2);
    fixedLiteral(out, 'a');
    fixedLiteral(out, 'b');
    fixedLengthSymbol(out, lengthSymbol);
    out.code(static_cast<std::uint32_t>(distanceSymbol), 5);
    fixedLengthSymbol(out, 256);
    return out.bytes();
}

struct StreamCase {
    const char* name;
    Bytes stream;
    std::size_t expectedSize;
    const char* expected;  // null: refused
};

std::vector<StreamCase> streamCases() {
    const Bytes ababa{'a', 'b', 'a', 'b', 'a'};
    std::vector<StreamCase> cases{
        {"a fixed block with a copy that overlaps itself", zlibOf(fixedBlock(257, 1), ababa), 5, "ababa"},
        // With the sum of what a reader would give that took the bytes before the start
        // as zeros.
        {"a copy from before the start", zlibOf(fixedBlock(257, 2), Bytes{'a', 'b', 0, 'a', 'b'}), 5, nullptr},
        {"a stream that would give more than expected", zlibOf(fixedBlock(257, 1), ababa), 4, nullptr},
        {"a stream that gives less than expected", zlibOf(fixedBlock(257, 1), ababa), 6, nullptr},
        {"a wrong sum", zlibOf(fixedBlock(257, 1), Bytes{'a'}), 5, nullptr},
        {"no final block", zlibOf(fixedBlock(257, 1, false), ababa), 5, nullptr},
    };
    {  // Two bytes copied 258 at a time, a thousand times: 258 kB from 1 kB.
        BitWriter out;
        out.bits(1, 1);
        out.bits(1, 2);
        fixedLiteral(out, 0);
        for (int i = 0; i < 1000; ++i) {
            fixedLengthSymbol(out, 285);
            out.code(0, 5);
        }
        fixedLengthSymbol(out, 256);
        cases.push_back({"a stream that would give far more than expected", zlibOf(out.bytes(), Bytes(258001, 0)), 5,
                         nullptr});
    }
    Bytes trailing = zlibOf(fixedBlock(257, 1), ababa);
    trailing.push_back(0);
    cases.push_back({"a byte after the sum", trailing, 5, nullptr});
    Bytes dictionary = zlibOf(fixedBlock(257, 1), ababa);
    dictionary[1] = 0x20 | (31 - ((0x78 << 8 | 0x20) % 31));
    cases.push_back({"a preset dictionary", dictionary, 5, nullptr});
    Bytes badCheck = zlibOf(fixedBlock(257, 1), ababa);
    badCheck[1] = 0x02;
    cases.push_back({"a header that fails its check", badCheck, 5, nullptr});
    Bytes smallWindow = zlibOf(fixedBlock(257, 1), ababa);
    smallWindow[0] = 0x08;  // a window of 256 bytes
    smallWindow[1] = static_cast<unsigned char>(31 - (0x0800 % 31));
    cases.push_back({"a declared window of 256 bytes", smallWindow, 5, "ababa"});
    Bytes hugeWindow = smallWindow;
    hugeWindow[0] = 0x88;
    hugeWindow[1] = static_cast<unsigned char>(31 - (0x8800 % 31));
    cases.push_back({"a window larger than deflate allows", hugeWindow, 5, nullptr});

    // Distance symbols 30 and 31 and length symbols 286 and 287 have fixed codes but no
    // meaning.
    cases.push_back({"distance symbol 30", zlibOf(fixedBlock(257, 30), ababa), 5, nullptr});
    cases.push_back({"length symbol 286", zlibOf(fixedBlock(286, 0), ababa), 5, nullptr});
    {  // Stored blocks: one whose length's complement is wrong, one longer than the data.
        Bytes stored = storedZlib({1, 2, 3});
        stored[5] ^= 1;
        cases.push_back({"a stored length with a wrong complement", stored, 3, nullptr});
        Bytes longer = storedZlib({1, 2, 3});
        longer[3] = 4;
        longer[5] = static_cast<unsigned char>(~4);
        cases.push_back({"a stored block longer than the data", longer, 4, nullptr});
        cases.push_back({"stored blocks of one byte", storedZlib({'x', 'y', 'z'}, 1), 3, "xyz"});
    }

    // Dynamic blocks: "ab", then, where both codes allow, length 3 from distance 1 (the
    // sum is of "abbbb"), then the end of the block.
    auto dynamicCase = [](const char* name, const std::vector<int>& literals, const std::vector<int>& distances,
                          const std::vector<std::pair<int, int>>& sequence, const std::vector<int>& lengthCode,
                          const char* expected) {
        BitWriter out;
        dynamicHeader(out, static_cast<int>(literals.size()), static_cast<int>(distances.size()), sequence, lengthCode);
        const Code literalCode{literals}, distanceCode{distances};
        Bytes content{'a', 'b'};
        for (const unsigned char c : content) literalCode.put(out, c);
        if (literals[257] && distances[0]) {
            literalCode.put(out, 257);
            distanceCode.put(out, 0);
            content.insert(content.end(), 3, 'b');
        }
        if (literals[256]) literalCode.put(out, 256);
        return StreamCase{name, zlibOf(out.bytes(), content), content.size(), expected};
    };
    // 'a', 'b', the end and length 3 in two bits each.
    const std::vector<int> literals = lengthsOf(258, {{'a', 2}, {'b', 2}, {256, 2}, {257, 2}});
    std::vector<int> overSubscribedLengthCode = anyLengthCode, incompleteLengthCode = anyLengthCode;
    overSubscribedLengthCode[0] = 3;
    incompleteLengthCode[18] = 0;
    const struct {
        const char* name;
        std::vector<int> literals, distances, lengthCode;
        const char* expected;
    } toldOneByOne[] = {
        // One distance code has one bit, as deflate allows.
        {"a dynamic block with one distance code", literals, {1}, anyLengthCode, "abbbb"},
        {"a dynamic block of literals only", literals, {0}, anyLengthCode, "ab"},
        {"a single distance code longer than a bit", literals, {2}, anyLengthCode, nullptr},
        {"an over-subscribed distance code", literals, {1, 1, 1}, anyLengthCode, nullptr},
        {"an over-subscribed literal code", lengthsOf(258, {{'a', 1}, {'b', 2}, {256, 2}, {257, 2}}), {1},
         anyLengthCode, nullptr},
        {"an incomplete literal code", lengthsOf(258, {{'a', 2}, {'b', 2}, {256, 2}, {257, 3}}), {1}, anyLengthCode,
         nullptr},
        {"no code for the end of a block", lengthsOf(258, {{'a', 1}, {'b', 2}, {257, 2}}), {1}, anyLengthCode, nullptr},
        {"an over-subscribed code-length code", literals, {1}, overSubscribedLengthCode, nullptr},
        {"an incomplete code-length code", literals, {1}, incompleteLengthCode, nullptr},
    };
    for (const auto& c : toldOneByOne)
        cases.push_back(dynamicCase(c.name, c.literals, c.distances, plainSequence(c.literals, c.distances),
                                    c.lengthCode, c.expected));

    // Eight codes of three bits, their lengths told with every kind of run: 97 zeros,
    // a 3 repeated five times, 153 zeros in three runs, two more 3s and the distance.
    const std::vector<int> sixLetters =
        lengthsOf(258, {{'a', 3}, {'b', 3}, {'c', 3}, {'d', 3}, {'e', 3}, {'f', 3}, {256, 3}, {257, 3}});
    const std::vector<std::pair<int, int>> inRuns{{18, 97 - 11}, {3, 0}, {16, 5 - 3}, {18, 138 - 11}, {17, 10 - 3},
                                                  {17, 5 - 3},   {3, 0}, {3, 0}, {1, 0}};
    cases.push_back(dynamicCase("code lengths in runs", sixLetters, {1}, inRuns, anyLengthCode, "abbbb"));
    std::vector<std::pair<int, int>> repeatFirst = inRuns;
    repeatFirst.insert(repeatFirst.begin(), {16, 0});
    cases.push_back(dynamicCase("a repeat with nothing before it", sixLetters, {1}, repeatFirst, anyLengthCode, nullptr));
    std::vector<std::pair<int, int>> runPastTheEnd = inRuns;
    runPastTheEnd.back() = {17, 0};  // three zeros where one length is left
    cases.push_back(dynamicCase("a run past the last length", sixLetters, {1}, runPastTheEnd, anyLengthCode, nullptr));
    {  // More than 286 literal lengths.
        BitWriter out;
        out.bits(1, 1);
        out.bits(2, 2);
        out.bits(30, 5);
        cases.push_back({"287 literal lengths", zlibOf(out.bytes(), Bytes(5, 'b')), 5, nullptr});
    }
    return cases;
}

}  // namespace

TEST(Inflate, ReadsWhatDeflateAllowsAndRefusesTheRest) {
    for (const StreamCase& c : streamCases()) {
        std::vector<std::uint8_t> out;
        const bool read = skin::inflateZlib(c.stream.data(), c.stream.size(), c.expectedSize, out);
        EXPECT_EQ(read, c.expected != nullptr) << c.name;
        if (!read || !c.expected) continue;
        EXPECT_EQ(std::string(out.begin(), out.end()), c.expected) << c.name;
        // Every shorter stream is refused.
        for (std::size_t size = 0; size < c.stream.size(); ++size)
            EXPECT_FALSE(skin::inflateZlib(c.stream.data(), size, c.expectedSize, out)) << c.name << ", cut at " << size;
    }
}

namespace {

struct Chunks {
    std::vector<std::string> types;
    std::vector<Bytes> data;
    // The file again, every check sum right.
    Bytes file() const {
        std::vector<Bytes> chunks;
        for (std::size_t i = 0; i < types.size(); ++i) chunks.push_back(chunk(types[i], data[i]));
        return pngOf(chunks);
    }
};

Chunks chunksOf(const Bytes& file) {
    Chunks chunks;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = static_cast<std::uint32_t>(file[at]) << 24 | file[at + 1] << 16 |
                                     file[at + 2] << 8 | file[at + 3];
        chunks.types.emplace_back(file.begin() + at + 4, file.begin() + at + 8);
        chunks.data.emplace_back(file.begin() + at + 8, file.begin() + at + 8 + length);
        at += 12 + length;
    }
    return chunks;
}

// Files to damage: dynamic codes with a filter per row (a caption button), fixed codes
// over palette indices of 4 bits, grey, and stored blocks over a palette with alpha.
std::vector<std::pair<std::string, Bytes>> filesToDamage() {
    std::vector<std::pair<std::string, Bytes>> files{
        {"caption_close", Bytes(assets::caption_close_png, assets::caption_close_png + assets::caption_close_png_size)},
        {"palette with alpha, stored",
         pngWith(7, 6, 8, 3, everyKind().back().colors, randomRows(6, 7, -1, 51))},
    };
    for (const Fixture& fixture : drawnFiles)
        files.emplace_back(fixture.name, Bytes(fixture.bytes, fixture.bytes + fixture.size));
    return files;
}

// Whatever the reader makes of the bytes: nothing, or what GDI+ shows.
void expectNothingOrAsGdiplus(const Bytes& file, const std::string& name) {
    PixelPicture picture;
    if (!readPng(file.data(), file.size(), picture)) return;
    EXPECT_EQ(differenceFromGdiplus(file, picture), "") << name;
}

}  // namespace

TEST(PngReader, EveryCutFileIsRefused) {
    for (const auto& [name, file] : filesToDamage())
        for (std::size_t size = 0; size < file.size(); ++size) {
            PixelPicture picture;
            EXPECT_FALSE(readPng(file.data(), size, picture)) << name << ", cut at " << size;
            EXPECT_TRUE(picture.pixels.empty()) << name << ", cut at " << size;
        }
}

TEST(PngReader, DamagedFilesGiveNothingOrWhatGdiplusShows) {
    for (const auto& [name, file] : filesToDamage()) {
        // Any byte changed: the check sums stop nearly all of them.
        for (std::size_t at = 0; at < file.size(); ++at)
            for (const unsigned char flip : {0x01, 0x80, 0xFF}) {
                Bytes damaged = file;
                damaged[at] ^= flip;
                expectNothingOrAsGdiplus(damaged, name + ", byte " + std::to_string(at) + " changed");
            }
        // Any byte of any chunk changed, with the check sum made right again: damage to the
        // header, the colours and the stream themselves.
        const Chunks chunks = chunksOf(file);
        for (std::size_t c = 0; c < chunks.types.size(); ++c)
            for (std::size_t at = 0; at < chunks.data[c].size(); ++at)
                for (const unsigned char flip : {0x01, 0x10, 0x80, 0xFF}) {
                    Chunks damaged = chunks;
                    damaged.data[c][at] ^= flip;
                    expectNothingOrAsGdiplus(damaged.file(), name + ", " + chunks.types[c] + " byte " +
                                                                 std::to_string(at) + " changed");
                }
        // Several bytes of the stream at once, chosen at random from a fixed seed.
        std::mt19937 random(61);
        for (int round = 0; round < 400; ++round) {
            Chunks damaged = chunks;
            for (std::size_t c = 0; c < damaged.types.size(); ++c) {
                if (damaged.types[c] != "IDAT" || damaged.data[c].empty()) continue;
                const int changes = 1 + static_cast<int>(random() % 4);
                for (int i = 0; i < changes; ++i)
                    damaged.data[c][random() % damaged.data[c].size()] = static_cast<unsigned char>(random());
            }
            expectNothingOrAsGdiplus(damaged.file(), name + ", random round " + std::to_string(round));
        }
    }
}
