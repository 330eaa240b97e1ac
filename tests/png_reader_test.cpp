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
#include "support/png_fixtures.h"

using gdip::Bytes;
using skin::PixelPicture;
using skin::readPng;

namespace {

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
#define PICTURE(name) {#name, assets::name, assets::name##_size}
    const struct {
        const char* name;
        const unsigned char* bytes;
        unsigned size;
    } pictures[] = {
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
    for (const png_fixtures::Fixture& fixture : png_fixtures::all) {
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
