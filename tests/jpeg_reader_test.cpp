// The engine's own JPEG reader against GDI+ on the same bytes: the program's background,
// pictures GDI+ itself encodes at awkward sizes, and files of each kind the reader takes
// or leaves to GDI+. Whatever the reader takes must look as GDI+ shows it; whatever it
// refuses, it must leave alone, and no file may make it crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gdiplus/bitmap.h"
#include "gdiplus/brush.h"
#include "gdiplus/encoder.h"
#include "gdiplus/graphics.h"
#include "gdiplus/library.h"
#include "lz_assets_embedded.h"
#include "lz_test_pictures_embedded.h"
#include "skin/engine/jpeg_reader.h"

namespace {

const gdip::Session session;  // GDI+ runs for the whole test program

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const unsigned char* data, unsigned size) { return Bytes(data, data + size); }

// How far the reader's pixels stand from GDI+'s: the largest difference in any channel,
// and how many pixels differ at all.
struct Difference {
    int largest = 0;
    int pixels = 0;
};

Difference compareWithGdiplus(const Bytes& bytes, const skin::PixelPicture& read) {
    gdip::Bitmap bitmap;
    EXPECT_TRUE(bitmap.load(bytes.data(), bytes.size())) << "GDI+ cannot read a file the reader took";
    EXPECT_EQ(static_cast<int>(bitmap.width()), read.width);
    EXPECT_EQ(static_cast<int>(bitmap.height()), read.height);
    const std::vector<gdip::Argb> expected = bitmap.argbPixels();
    Difference d;
    if (expected.size() != static_cast<std::size_t>(read.width) * read.height) return Difference{999, 0};
    for (int y = 0; y < read.height; ++y)
        for (int x = 0; x < read.width; ++x) {
            const std::uint32_t a = read.at(x, y), b = expected[static_cast<std::size_t>(y) * read.width + x];
            int worst = 0;
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
            d.largest = std::max(d.largest, worst);
            if (worst) ++d.pixels;
        }
    return d;
}

// A picture with smooth runs, hard edges and noise in every channel, encoded by GDI+.
Bytes encodedByGdiplus(int width, int height, unsigned seed) {
    gdip::Bitmap bitmap;
    EXPECT_TRUE(bitmap.create(width, height));
    gdip::Graphics graphics;
    EXPECT_TRUE(graphics.create(bitmap));
    std::mt19937 random(seed);
    for (int i = 0; i < 12; ++i) {
        gdip::SolidBrush brush;
        EXPECT_TRUE(brush.create(0xFF000000u | (random() & 0xFFFFFF)));
        graphics.fillRectangle(brush, static_cast<float>(random() % width) - 4, static_cast<float>(random() % height) - 4,
                               static_cast<float>(random() % width + 3), static_cast<float>(random() % height + 3));
    }
    gdip::Image& image = bitmap;
    return image.saveToBytes(std::string(gdip::jpegFormat));
}

TEST(JpegReader, ReadsTheBackgroundAsGdiplusDoes) {
    const Bytes bytes = bytesOf(assets::background_jpg, assets::background_jpg_size);
    skin::PixelPicture read;
    ASSERT_TRUE(skin::readJpeg(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.width, 917);
    EXPECT_EQ(read.height, 513);
    EXPECT_TRUE(read.opaque);
    const Difference d = compareWithGdiplus(bytes, read);
    EXPECT_LE(d.largest, 2) << d.pixels << " pixels differ";
    std::printf("background: %d pixels differ, by at most %d\n", d.pixels, d.largest);
}

struct Fixture {
    const char* name;
    const unsigned char* data;
    unsigned size;
};

#define FIXTURE(id) Fixture{#id, test_pictures::id, test_pictures::id##_size}

// Every way of coding that the reader takes: chroma at each resolution, grey, restart
// markers, optimised tables, coarse (16-bit) and fine quantisation, and sizes smaller
// than one block and than one chroma sample.
TEST(JpegReader, ReadsEachKindItTakesAsGdiplusDoes) {
    for (const Fixture& f : {FIXTURE(jpeg_420_jpg), FIXTURE(jpeg_422_jpg), FIXTURE(jpeg_444_jpg), FIXTURE(jpeg_grey_jpg),
                             FIXTURE(jpeg_restart_jpg), FIXTURE(jpeg_optimized_jpg), FIXTURE(jpeg_coarse_jpg),
                             FIXTURE(jpeg_fine_jpg), FIXTURE(jpeg_dot_jpg), FIXTURE(jpeg_strip_jpg)}) {
        const Bytes bytes = bytesOf(f.data, f.size);
        skin::PixelPicture read;
        ASSERT_TRUE(skin::readJpeg(bytes.data(), bytes.size(), read)) << f.name;
        const Difference d = compareWithGdiplus(bytes, read);
        EXPECT_LE(d.largest, 2) << f.name << ": " << d.pixels << " pixels differ";
        std::printf("%s: %d pixels differ, by at most %d\n", f.name, d.pixels, d.largest);
    }
}

// Pictures GDI+ encodes itself, at sizes that end inside a block and inside a chroma
// sample.
TEST(JpegReader, ReadsWhatGdiplusEncodesAsGdiplusDoes) {
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 2}, {3, 1}, {7, 5}, {16, 16}, {17, 9}, {33, 31}, {101, 37}};
    unsigned seed = 1;
    for (const auto& [w, h] : sizes) {
        const Bytes bytes = encodedByGdiplus(w, h, seed++);
        ASSERT_FALSE(bytes.empty());
        skin::PixelPicture read;
        ASSERT_TRUE(skin::readJpeg(bytes.data(), bytes.size(), read)) << w << " x " << h;
        const Difference d = compareWithGdiplus(bytes, read);
        EXPECT_LE(d.largest, 2) << w << " x " << h << ": " << d.pixels << " pixels differ";
    }
}

// What the reader leaves to GDI+ it leaves untouched.
TEST(JpegReader, LeavesOtherKindsToGdiplus) {
    skin::PixelPicture untouched = skin::transparentPicture(2, 3);
    untouched.pixels[0] = 0x12345678;
    const Bytes png = bytesOf(assets::caption_close_png, assets::caption_close_png_size);
    for (const Fixture& f : {FIXTURE(jpeg_progressive_jpg), FIXTURE(jpeg_arithmetic_jpg), FIXTURE(jpeg_rgb_jpg),
                             FIXTURE(jpeg_440_jpg), Fixture{"png", png.data(), static_cast<unsigned>(png.size())},
                             Fixture{"nothing", nullptr, 0}}) {
        skin::PixelPicture read = untouched;
        EXPECT_FALSE(skin::readJpeg(f.data, f.size, read)) << f.name;
        EXPECT_EQ(read.width, 2) << f.name;
        EXPECT_EQ(read.pixels, untouched.pixels) << f.name;
    }
}

// Huffman tables that claim more codes of some length than that length holds: every code
// moved to one length, with the same number of symbols. The tables of AC coefficients
// hold 162 codes, more than 7 bits can tell apart. The reader must refuse them before it
// files a single code.
TEST(JpegReader, RefusesHuffmanTablesWhoseCodesCannotFitTheirLengths) {
    const Bytes whole = bytesOf(test_pictures::jpeg_420_jpg, test_pictures::jpeg_420_jpg_size);
    for (int length = 1; length <= 7; ++length) {
        Bytes broken = whole;
        int tables = 0;
        for (std::size_t at = 2; at + 21 < broken.size() && broken[at] == 0xFF && broken[at + 1] != 0xDA;
             at += 2 + (broken[at + 2] << 8 | broken[at + 3])) {
            if (broken[at + 1] != 0xC4) continue;
            // One table a segment, as cjpeg writes them: its class and number, then the
            // sixteen counts of codes by length.
            std::uint8_t* counts = &broken[at + 5];
            int total = 0;
            for (int i = 0; i < 16; ++i) total += std::exchange(counts[i], 0);
            counts[length - 1] = static_cast<std::uint8_t>(total);
            ++tables;
        }
        ASSERT_EQ(tables, 4);
        skin::PixelPicture read;
        EXPECT_FALSE(skin::readJpeg(broken.data(), broken.size(), read)) << "every code " << length << " bits long";
    }
}

// A file cut anywhere or damaged anywhere: the reader never crashes, never reads past
// the bytes, and whatever it still takes GDI+ shows the same way.
TEST(JpegReader, DamagedFilesAreRefusedOrReadAsGdiplusReadsThem) {
    const Bytes whole = bytesOf(test_pictures::jpeg_restart_jpg, test_pictures::jpeg_restart_jpg_size);
    // Cut before the end of its scan, a file is refused: the rest of the picture is not
    // there. Only the end marker may be missing.
    for (std::size_t size = 0; size + 2 < whole.size(); ++size) {
        // A copy of exactly that size, so that a read past it is a read past the heap block.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        skin::PixelPicture read;
        EXPECT_FALSE(skin::readJpeg(cut.data(), cut.size(), read)) << "cut at " << size;
    }
    std::mt19937 random(20261213);
    int taken = 0;
    for (int i = 0; i < 3000; ++i) {
        Bytes damaged = whole;
        const std::size_t at = random() % damaged.size();
        damaged[at] = static_cast<std::uint8_t>(random());
        skin::PixelPicture read;
        if (!skin::readJpeg(damaged.data(), damaged.size(), read)) continue;
        ++taken;
        const Difference d = compareWithGdiplus(damaged, read);
        EXPECT_LE(d.largest, 2) << "byte " << at << " set to " << int{damaged[at]};
    }
    std::printf("%d of 3000 damaged files read\n", taken);
}

}  // namespace
