#include "skin/engine/jpeg_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace skin {

namespace {

// Larger pictures are left to GDI+: a window's background never needs them, and a
// header that claims a huge size must not make this reader take the memory for it.
constexpr int maxSide = 16384;
constexpr std::int64_t maxPixels = std::int64_t{1} << 24;

// Where the k-th coefficient of a block, in the order the file sends them, stands in
// the 8 x 8 block read row by row.
constexpr std::array<std::uint8_t, 64> naturalOrder = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

int bigEndian16(const std::uint8_t* p) { return p[0] << 8 | p[1]; }

// A Huffman table as the decoder walks it: codes up to `fastBits` long are found with
// one look-up, longer ones by their length.
struct HuffmanTable {
    static constexpr int fastBits = 9;
    bool defined = false;
    std::array<std::uint16_t, 1 << fastBits> fast{};  // length << 8 | symbol; 0: longer
    std::array<int, 17> maxCode{};                     // the largest code of each length, -1 if none
    std::array<int, 17> offset{};                      // symbol index minus code, by length
    std::array<std::uint8_t, 256> symbols{};
    int symbolCount = 0;

    // From the sixteen counts of codes by length and their symbols; false for a set of
    // lengths no prefix code can have.
    bool build(const std::uint8_t* counts, const std::uint8_t* values) {
        *this = HuffmanTable{};
        int code = 0, index = 0;
        for (int length = 1; length <= 16; ++length) {
            const int count = counts[length - 1];
            // Every code must fit its length, and the code of all ones is reserved.
            if (code + count >= (1 << length)) return false;
            offset[length] = index - code;
            maxCode[length] = count ? code + count - 1 : -1;
            for (int i = 0; i < count; ++i, ++code, ++index) {
                symbols[index] = values[index];
                if (length > fastBits) continue;
                const int shift = fastBits - length;
                for (int fill = code << shift; fill < (code + 1) << shift; ++fill)
                    fast[fill] = static_cast<std::uint16_t>(length << 8 | values[index]);
            }
            code <<= 1;
        }
        symbolCount = index;
        defined = true;
        return true;
    }
};

// The cosines of an inverse DCT giving `outputs` samples (8 or 16) from 8 coefficients,
// each with its coefficient's normalising factor: [sample * 8 + coefficient].
struct ScaledCosines {
    std::array<double, 16 * 8> across{}, down{};
    int outputsAcross = 8, outputsDown = 8;
    ScaledCosines() = default;
    static void fill(std::array<double, 16 * 8>& table, int outputs) {
        const double pi = 3.14159265358979323846;
        for (int n = 0; n < outputs; ++n)
            for (int u = 0; u < 8; ++u)
                table[static_cast<std::size_t>(n * 8 + u)] =
                    (u ? 1.0 : 0.70710678118654752440) * std::cos((2 * n + 1) * u * pi / (2 * outputs)) / 2;
    }
    ScaledCosines(int scaleX, int scaleY) : outputsAcross(8 * scaleX), outputsDown(8 * scaleY) {
        fill(across, outputsAcross);
        fill(down, outputsDown);
    }
};

struct Component {
    int id = 0;
    int h = 1, v = 1;  // blocks of this component in one unit of the scan, across and down
    int quantTable = 0, dcTable = 0, acTable = 0;
    // Each block becomes 8 x scale samples across and down: chroma stored at half the
    // resolution comes out of its transform at full resolution, as decoders make it by
    // default, so every plane is as large as the picture.
    int scaleX = 1, scaleY = 1;
    ScaledCosines cosines;  // for a block with a scale
    int stride = 0;                   // samples from one row of the plane to the next
    std::vector<std::uint8_t> plane;  // one row of units, at full resolution
    int prediction = 0;
};

struct Frame {
    int width = 0, height = 0;
    int hMax = 1, vMax = 1;
    std::vector<Component> components;
    std::array<std::array<int, 64>, 4> quant{};  // in the blocks' row order
    std::array<bool, 4> quantDefined{};
    std::array<HuffmanTable, 4> dc, ac;
    int restartInterval = 0;
    std::vector<int> scanOrder;  // indices of `components` in the order the scan sends them
};

// The entropy-coded bits of a scan. Past a marker or the end of the file it reads zeros,
// as a decoder must to finish the last codes; a scan that uses any of those bits is cut
// short, and says so through overran().
class BitReader {
public:
    BitReader(const std::uint8_t* p, const std::uint8_t* end) : p_(p), end_(end) {}

    int symbol(const HuffmanTable& table) {
        if (count_ < 16) fill();
        const unsigned entry = table.fast[static_cast<std::size_t>(bits_ >> (wordBits - HuffmanTable::fastBits))];
        if (entry) {
            consume(static_cast<int>(entry >> 8));
            return static_cast<int>(entry & 0xFF);
        }
        for (int length = HuffmanTable::fastBits + 1; length <= 16; ++length) {
            const int code = static_cast<int>(bits_ >> (wordBits - length));
            if (code > table.maxCode[length]) continue;
            const int index = table.offset[length] + code;
            if (index < 0 || index >= table.symbolCount) return -1;
            consume(length);
            return table.symbols[static_cast<std::size_t>(index)];
        }
        return -1;
    }

    // The next `length` bits as the signed value they code.
    int value(int length) {
        if (length == 0) return 0;
        if (count_ < length) fill();
        const int bits = static_cast<int>(bits_ >> (wordBits - length));
        consume(length);
        return bits < (1 << (length - 1)) ? bits - (1 << length) + 1 : bits;
    }

    // Steps over the restart marker that must end an interval.
    bool restart(int number) {
        if (overran()) return false;
        bits_ = 0;
        count_ = fake_ = 0;
        atMarker_ = false;
        if (end_ - p_ < 2 || p_[0] != 0xFF || p_[1] != 0xD0 + number) return false;
        p_ += 2;
        return true;
    }

    bool overran() const { return fake_ > count_; }

private:
    void fill() {
        while (count_ <= wordBits - 8) {
            unsigned byte = 0;
            if (atMarker_ || p_ >= end_) {
                fake_ += 8;
            } else if (*p_ != 0xFF) {
                byte = *p_++;
            } else if (end_ - p_ >= 2 && p_[1] == 0x00) {
                byte = 0xFF;
                p_ += 2;
            } else {
                atMarker_ = true;
                fake_ += 8;
            }
            bits_ |= static_cast<Word>(byte) << (wordBits - 8 - count_);
            count_ += 8;
        }
    }
    void consume(int length) {
        bits_ <<= length;
        count_ -= length;
    }

    const std::uint8_t* p_;
    const std::uint8_t* end_;
    // As wide as the processor's registers: a 32-bit build shifts 64-bit words slowly. A
    // refill leaves at least 25 bits, enough for the longest code or value.
    using Word = std::uintptr_t;
    static constexpr int wordBits = static_cast<int>(sizeof(Word) * 8);
    Word bits_ = 0;
    int count_ = 0;  // bits held in bits_, from its top
    int fake_ = 0;   // how many of them, at the end, were made up past the data
    bool atMarker_ = false;
};

// --- Headers ---------------------------------------------------------------------------

bool readQuantTables(const std::uint8_t* p, int size, Frame& frame) {
    while (size > 0) {
        const int precision = p[0] >> 4, id = p[0] & 15;
        const int length = 1 + 64 * (precision + 1);
        if (precision > 1 || id > 3 || size < length) return false;
        for (int k = 0; k < 64; ++k)
            frame.quant[id][naturalOrder[k]] = precision ? bigEndian16(p + 1 + 2 * k) : p[1 + k];
        frame.quantDefined[id] = true;
        p += length;
        size -= length;
    }
    return true;
}

bool readHuffmanTables(const std::uint8_t* p, int size, Frame& frame) {
    while (size > 0) {
        if (size < 17) return false;
        const int kind = p[0] >> 4, id = p[0] & 15;
        int total = 0;
        for (int i = 1; i <= 16; ++i) total += p[i];
        if (kind > 1 || id > 3 || total > 256 || size < 17 + total) return false;
        if (!(kind ? frame.ac : frame.dc)[id].build(p + 1, p + 17)) return false;
        p += 17 + total;
        size -= 17 + total;
    }
    return true;
}

bool readFrameHeader(const std::uint8_t* p, int size, Frame& frame) {
    if (!frame.components.empty() || size < 6 || p[0] != 8) return false;
    frame.height = bigEndian16(p + 1);
    frame.width = bigEndian16(p + 3);
    const int count = p[5];
    if (frame.width < 1 || frame.height < 1 || frame.width > maxSide || frame.height > maxSide ||
        std::int64_t{frame.width} * frame.height > maxPixels)
        return false;
    if ((count != 1 && count != 3) || size != 6 + 3 * count) return false;
    for (int i = 0; i < count; ++i) {
        Component c;
        c.id = p[6 + 3 * i];
        c.h = p[7 + 3 * i] >> 4;
        c.v = p[7 + 3 * i] & 15;
        c.quantTable = p[8 + 3 * i];
        if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4 || c.quantTable > 3) return false;
        frame.components.push_back(c);
    }
    if (count == 1) {
        // A lone component is sent block by block, whatever sampling it states.
        frame.components[0].h = frame.components[0].v = 1;
        return true;
    }
    // Luma at full resolution, chroma at full, half-width or half-size: what cameras and
    // encoders write. Any other sampling is left to GDI+.
    const Component& luma = frame.components[0];
    const bool usual = (luma.h == 1 && luma.v == 1) || (luma.h == 2 && luma.v == 1) || (luma.h == 2 && luma.v == 2);
    for (int i = 1; i < 3; ++i)
        if (frame.components[i].h != 1 || frame.components[i].v != 1) return false;
    // Components named R, G and B without a JFIF header are stored as RGB, not YCbCr.
    if (frame.components[0].id == 'R' && frame.components[1].id == 'G' && frame.components[2].id == 'B') return false;
    frame.hMax = luma.h;
    frame.vMax = luma.v;
    return usual;
}

bool readScanHeader(const std::uint8_t* p, int size, Frame& frame) {
    if (frame.components.empty() || size < 1) return false;
    const int count = p[0];
    if (count != static_cast<int>(frame.components.size()) || size != 4 + 2 * count) return false;
    for (int i = 0; i < count; ++i) {
        const int id = p[1 + 2 * i];
        const auto named = std::find_if(frame.components.begin(), frame.components.end(),
                                        [id](const Component& c) { return c.id == id; });
        if (named == frame.components.end()) return false;
        const int index = static_cast<int>(named - frame.components.begin());
        if (std::find(frame.scanOrder.begin(), frame.scanOrder.end(), index) != frame.scanOrder.end()) return false;
        named->dcTable = p[2 + 2 * i] >> 4;
        named->acTable = p[2 + 2 * i] & 15;
        if (named->dcTable > 3 || named->acTable > 3 || !frame.dc[named->dcTable].defined ||
            !frame.ac[named->acTable].defined || !frame.quantDefined[named->quantTable])
            return false;
        // A DC code stands for a number of bits, 15 at most; decoders refuse other tables.
        const HuffmanTable& dc = frame.dc[named->dcTable];
        if (std::any_of(dc.symbols.begin(), dc.symbols.begin() + dc.symbolCount, [](int s) { return s > 15; })) return false;
        frame.scanOrder.push_back(index);
    }
    // The whole spectrum at full precision in one go: a baseline scan.
    const std::uint8_t* tail = p + 1 + 2 * count;
    return tail[0] == 0 && tail[1] == 63 && tail[2] == 0;
}

// Reads the headers up to the scan; `scan` then points at its first coded byte.
bool readHeaders(const std::uint8_t* data, std::size_t size, Frame& frame, std::size_t& scan) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    std::size_t pos = 2;
    for (;;) {
        if (pos >= size || data[pos] != 0xFF) return false;
        while (pos < size && data[pos] == 0xFF) ++pos;  // a marker may be padded with 0xFF
        if (pos + 3 > size) return false;
        const int marker = data[pos];
        const std::size_t length = static_cast<std::size_t>(bigEndian16(data + pos + 1));
        if (length < 2 || pos + 1 + length > size) return false;
        const std::uint8_t* body = data + pos + 3;
        const int bodySize = static_cast<int>(length - 2);
        pos += 1 + length;
        bool fine = true;
        switch (marker) {
            case 0xC0:  // baseline
            case 0xC1:  // extended, Huffman-coded: the same for 8-bit samples
                fine = readFrameHeader(body, bodySize, frame);
                break;
            case 0xC4:
                fine = readHuffmanTables(body, bodySize, frame);
                break;
            case 0xDB:
                fine = readQuantTables(body, bodySize, frame);
                break;
            case 0xDD:
                fine = bodySize == 2;
                if (fine) frame.restartInterval = bigEndian16(body);
                break;
            case 0xDA:
                scan = pos;
                return readScanHeader(body, bodySize, frame);
            case 0xEE:  // Adobe's colour transform flags: GDI+ may read the colours otherwise
                fine = false;
                break;
            case 0xFE:  // comment
                break;
            default:
                // Other application data is skipped; any other marker (progressive or
                // arithmetic coding, 12-bit samples, a second image) is left to GDI+.
                fine = marker >= 0xE0 && marker <= 0xEF;
                break;
        }
        if (!fine) return false;
    }
}

// --- Blocks ----------------------------------------------------------------------------

constexpr int constBits = 13, pass1Bits = 2;

constexpr int fix(double x) { return static_cast<int>(x * (1 << constBits) + 0.5); }

std::int64_t descale(std::int64_t x, int n) { return (x + (std::int64_t{1} << (n - 1))) >> n; }

// One eight-point inverse DCT in integers, the accurate kind decoders use by default:
// out is `in` transformed and scaled up by 2^constBits, and no value on the way is more
// than 169352 times the largest input. So 32-bit integers serve for inputs up to
// `narrowLimit`, and wider ones for the larger values a file can hold that no encoder
// makes.
constexpr std::int32_t narrowLimit = 12000;

template <typename Int>
void inverseDct8(const Int* in, Int* out) {
    Int z2 = in[2], z3 = in[6];
    Int z1 = (z2 + z3) * fix(0.541196100);
    const Int even2 = z1 + z3 * -fix(1.847759065), even3 = z1 + z2 * fix(0.765366865);
    z2 = in[0];
    z3 = in[4];
    const Int even0 = (z2 + z3) * (1 << constBits), even1 = (z2 - z3) * (1 << constBits);
    const Int t10 = even0 + even3, t13 = even0 - even3, t11 = even1 + even2, t12 = even1 - even2;

    Int o0 = in[7], o1 = in[5], o2 = in[3], o3 = in[1];
    z1 = o0 + o3;
    z2 = o1 + o2;
    z3 = o0 + o2;
    Int z4 = o1 + o3;
    const Int z5 = (z3 + z4) * fix(1.175875602);
    o0 *= fix(0.298631336);
    o1 *= fix(2.053119869);
    o2 *= fix(3.072711026);
    o3 *= fix(1.501321110);
    z1 *= -fix(0.899976223);
    z2 *= -fix(2.562915447);
    z3 = z3 * -fix(1.961570560) + z5;
    z4 = z4 * -fix(0.390180644) + z5;
    o0 += z1 + z3;
    o1 += z2 + z4;
    o2 += z2 + z3;
    o3 += z1 + z4;

    out[0] = t10 + o3;
    out[7] = t10 - o3;
    out[1] = t11 + o2;
    out[6] = t11 - o2;
    out[2] = t12 + o1;
    out[5] = t12 - o1;
    out[3] = t13 + o0;
    out[4] = t13 - o0;
}

// The eight values transformed by inverseDct8 in 32-bit integers when they allow it: a
// 32-bit processor multiplies 64-bit ones slowly.
void transform8(const std::int64_t* in, std::int64_t* out) {
    if (std::all_of(in, in + 8, [](std::int64_t x) { return x >= -narrowLimit && x <= narrowLimit; })) {
        std::int32_t narrowIn[8], narrowOut[8];
        std::copy(in, in + 8, narrowIn);
        inverseDct8(narrowIn, narrowOut);
        std::copy(narrowOut, narrowOut + 8, out);
        return;
    }
    inverseDct8(in, out);
}

// The band of transform values every decoder clamps alike. Beyond it decoders wrap rather
// than clamp, each in its own way: a block that far out, which no encoder makes, is left
// to GDI+.
constexpr int lowestValue = -512, highestValue = 383;

// The sample a transform's value stands for, false for a value outside the band.
bool toSample(std::int64_t value, std::uint8_t& sample) {
    if (value < lowestValue || value > highestValue) return false;
    sample = static_cast<std::uint8_t>(std::clamp<std::int64_t>(value + 128, 0, 255));
    return true;
}

// Sets `count` samples, a multiple of four, to one value, four at a time: a call of the C
// library's memset for each short row of a flat block cost more than the row.
void fillRow(std::uint8_t* to, int count, std::uint8_t value) {
    const std::uint32_t four = value * 0x01010101u;
    for (int i = 0; i < count; i += 4) std::memcpy(to + i, &four, 4);
}

// The 8 x 8 samples of a block's dequantized coefficients, into `to`, rows `stride` apart.
// A column or row whose only value is its first one is flat, as the transform would
// make it, and most of a smooth picture's are.
bool inverseDct(const std::int32_t* coefficients, std::uint8_t* to, int stride) {
    std::int64_t work[64], in[8], out[8];
    for (int column = 0; column < 8; ++column) {
        bool flat = true;
        for (int row = 0; row < 8; ++row) {
            in[row] = coefficients[row * 8 + column];
            flat = flat && (row == 0 || in[row] == 0);
        }
        if (flat) {
            for (int row = 0; row < 8; ++row) work[row * 8 + column] = in[0] * (1 << pass1Bits);
            continue;
        }
        transform8(in, out);
        for (int row = 0; row < 8; ++row) work[row * 8 + column] = descale(out[row], constBits - pass1Bits);
    }
    for (int row = 0; row < 8; ++row, to += stride) {
        const std::int64_t* w = work + row * 8;
        if (std::all_of(w + 1, w + 8, [](std::int64_t x) { return x == 0; })) {
            std::uint8_t flat = 0;
            if (!toSample(descale(w[0], pass1Bits + 3), flat)) return false;
            fillRow(to, 8, flat);
            continue;
        }
        transform8(w, out);
        for (int column = 0; column < 8; ++column)
            if (!toSample(descale(out[column], constBits + pass1Bits + 3), to[column])) return false;
    }
    return true;
}

// The sample for the transform's value `sum`, rounded to the nearest whole value. Shifted
// so that the band starts at 0: truncating then rounds, and no value outside the band
// reaches the conversion to an integer.
bool toSample(double sum, std::uint8_t& sample) {
    const double shifted = sum + 0.5 - lowestValue;
    if (!(shifted >= 0 && shifted < highestValue - lowestValue + 1)) return false;
    return toSample(static_cast<std::int64_t>(shifted) + lowestValue, sample);
}

// A block's samples at twice the resolution across, down or both, straight from its
// coefficients: the block's picture sampled between its pixels. Only the coefficients
// that are not zero, few in a smooth picture, are worked with; and since the cosines of
// the second half of the samples mirror the first half's, with the sign of every odd
// coefficient turned, each sum serves two samples.
bool scaledInverseDct(const std::int32_t* coefficients, const ScaledCosines& cosines, std::uint8_t* to, int stride) {
    const int across = cosines.outputsAcross, down = cosines.outputsDown;
    double rows[8][16];  // each coefficient row transformed across
    int even[8], odd[8], evenCount = 0, oddCount = 0;  // the rows that are not all zero
    for (int v = 0; v < 8; ++v) {
        const std::int32_t* c = coefficients + v * 8;
        int used[8], usedCount = 0;
        for (int u = 0; u < 8; ++u)
            if (c[u]) used[usedCount++] = u;
        if (!usedCount) continue;
        (v % 2 ? odd[oddCount++] : even[evenCount++]) = v;
        for (int n = 0; n < across / 2; ++n) {
            const double* k = &cosines.across[static_cast<std::size_t>(n * 8)];
            double sums[2] = {0, 0};  // of the even and the odd coefficients
            for (int i = 0; i < usedCount; ++i) sums[used[i] % 2] += k[used[i]] * c[used[i]];
            rows[v][n] = sums[0] + sums[1];
            rows[v][across - 1 - n] = sums[0] - sums[1];
        }
    }
    for (int m = 0; m < down / 2; ++m) {
        const double* k = &cosines.down[static_cast<std::size_t>(m * 8)];
        std::uint8_t* top = to + static_cast<std::ptrdiff_t>(m) * stride;
        std::uint8_t* bottom = to + static_cast<std::ptrdiff_t>(down - 1 - m) * stride;
        for (int n = 0; n < across; ++n) {
            double sumEven = 0, sumOdd = 0;
            for (int i = 0; i < evenCount; ++i) sumEven += k[even[i]] * rows[even[i]][n];
            for (int i = 0; i < oddCount; ++i) sumOdd += k[odd[i]] * rows[odd[i]][n];
            if (!toSample(sumEven + sumOdd, top[n]) || !toSample(sumEven - sumOdd, bottom[n])) return false;
        }
    }
    return true;
}

// A block's coefficients, dequantized, in the blocks' row order. Only those the file sets
// are cleared before the next block: most blocks set one or two of the 64.
struct Block {
    std::int32_t coefficients[64] = {};
    std::uint8_t set[64] = {};
    int setCount = 0;
    void clear() {
        for (int i = 0; i < setCount; ++i) coefficients[set[i]] = 0;
        setCount = 0;
    }
    void put(int at, std::int32_t value) {
        coefficients[at] = value;
        set[setCount++] = static_cast<std::uint8_t>(at);
    }
};

// Decodes one block of the component into its plane at (x, y); false on a code the
// tables do not hold.
bool decodeBlock(BitReader& bits, const Frame& frame, Component& c, int x, int y, Block& block) {
    const int across = 8 * c.scaleX, down = 8 * c.scaleY;
    const int dcLength = bits.symbol(frame.dc[c.dcTable]);
    if (dcLength < 0 || dcLength > 11) return false;
    c.prediction += bits.value(dcLength);
    // Decoders keep a coefficient in 16 bits: one beyond them is left to GDI+.
    if (c.prediction < -32768 || c.prediction > 32767) return false;
    const std::array<int, 64>& quant = frame.quant[c.quantTable];
    // A coefficient is kept in 16 bits and a quantiser in 16 bits unsigned: their product
    // fits 32 bits.
    block.clear();
    block.put(0, c.prediction * quant[0]);
    bool onlyDc = true;
    for (int k = 1; k < 64;) {
        const int symbol = bits.symbol(frame.ac[c.acTable]);
        if (symbol < 0) return false;
        const int run = symbol >> 4, length = symbol & 15;
        if (length == 0) {
            if (run != 15) break;  // the rest of the block is zero
            k += 16;
            continue;
        }
        k += run;
        if (length > 10 || k > 63) return false;
        const int at = naturalOrder[static_cast<std::size_t>(k++)];
        block.put(at, bits.value(length) * quant[static_cast<std::size_t>(at)]);
        onlyDc = false;
    }
    std::uint8_t* to = c.plane.data() + static_cast<std::size_t>(y) * c.stride + x;
    if (!onlyDc)
        return across == 8 && down == 8 ? inverseDct(block.coefficients, to, c.stride)
                                        : scaledInverseDct(block.coefficients, c.cosines, to, c.stride);
    // A flat block, as the full transform would give it; most blocks of a smooth picture.
    std::uint8_t flat = 0;
    if (!toSample(descale(std::int64_t{block.coefficients[0]} * (1 << pass1Bits), pass1Bits + 3), flat)) return false;
    for (int row = 0; row < down; ++row, to += c.stride) fillRow(to, across, flat);
    return true;
}

// --- Colour ----------------------------------------------------------------------------

// YCbCr to RGB as JFIF defines it, in 16-bit fixed point.
struct ColourTables {
    std::array<int, 256> redFromCr{}, blueFromCb{}, greenFromCr{}, greenFromCb{};
    ColourTables() {
        constexpr int bits = 16, half = 1 << (bits - 1);
        auto fixed = [](double x) { return static_cast<int>(x * (1 << bits) + 0.5); };
        for (int i = 0; i < 256; ++i) {
            const int x = i - 128;
            redFromCr[static_cast<std::size_t>(i)] = (fixed(1.40200) * x + half) >> bits;
            blueFromCb[static_cast<std::size_t>(i)] = (fixed(1.77200) * x + half) >> bits;
            greenFromCr[static_cast<std::size_t>(i)] = -fixed(0.71414) * x;
            greenFromCb[static_cast<std::size_t>(i)] = -fixed(0.34414) * x + half;
        }
    }
};

std::uint32_t clampByte(int x) { return static_cast<std::uint32_t>(std::clamp(x, 0, 255)); }

// Rows `first` to `first + count` of the picture, from the planes' rows 0 to `count`.
void writeRows(const Frame& frame, const ColourTables& t, int first, int count, PixelPicture& picture) {
    const int width = frame.width;
    auto rowOf = [&frame](int component, int y) {
        const Component& c = frame.components[static_cast<std::size_t>(component)];
        return c.plane.data() + static_cast<std::size_t>(y) * c.stride;
    };
    for (int y = 0; y < count; ++y) {
        std::uint32_t* row = picture.row(first + y);
        const std::uint8_t* luma = rowOf(0, y);
        if (frame.components.size() == 1) {
            for (int x = 0; x < width; ++x) row[x] = 0xFF000000u | luma[x] * 0x010101u;
            continue;
        }
        const std::uint8_t *cb = rowOf(1, y), *cr = rowOf(2, y);
        for (int x = 0; x < width; ++x) {
            const int l = luma[x];
            const std::uint32_t red = clampByte(l + t.redFromCr[cr[x]]);
            const std::uint32_t green = clampByte(l + ((t.greenFromCb[cb[x]] + t.greenFromCr[cr[x]]) >> 16));
            const std::uint32_t blue = clampByte(l + t.blueFromCb[cb[x]]);
            row[x] = 0xFF000000u | red << 16 | green << 8 | blue;
        }
    }
}

// Decodes the scan into the picture, one row of units at a time: the planes hold only
// that row, which stays in the cache while it is turned into pixels.
bool decodeScan(const std::uint8_t* p, const std::uint8_t* end, Frame& frame, PixelPicture& picture) {
    const int unitWidth = 8 * frame.hMax, unitHeight = 8 * frame.vMax;
    const int unitsAcross = (frame.width + unitWidth - 1) / unitWidth;
    const int unitsDown = (frame.height + unitHeight - 1) / unitHeight;
    for (Component& c : frame.components) {
        c.scaleX = frame.hMax / c.h;
        c.scaleY = frame.vMax / c.v;
        if (c.scaleX > 1 || c.scaleY > 1) c.cosines = ScaledCosines(c.scaleX, c.scaleY);
        c.stride = unitsAcross * unitWidth;
        c.plane.resize(static_cast<std::size_t>(c.stride) * unitHeight);
    }
    const ColourTables colours;
    BitReader bits(p, end);
    Block block;
    int untilRestart = frame.restartInterval, restarts = 0;
    for (int unitY = 0; unitY < unitsDown; ++unitY) {
        for (int unitX = 0; unitX < unitsAcross; ++unitX) {
            if (frame.restartInterval && untilRestart-- == 0) {
                if (!bits.restart(restarts++ & 7)) return false;
                for (Component& c : frame.components) c.prediction = 0;
                untilRestart = frame.restartInterval - 1;
            }
            for (int index : frame.scanOrder) {
                Component& c = frame.components[static_cast<std::size_t>(index)];
                for (int by = 0; by < c.v; ++by)
                    for (int bx = 0; bx < c.h; ++bx)
                        if (!decodeBlock(bits, frame, c, (unitX * c.h + bx) * 8 * c.scaleX, by * 8 * c.scaleY, block))
                            return false;
            }
        }
        if (bits.overran()) return false;
        const int first = unitY * unitHeight;
        writeRows(frame, colours, first, std::min(unitHeight, frame.height - first), picture);
    }
    return true;
}

}  // namespace

bool readJpeg(const std::uint8_t* data, std::size_t size, PixelPicture& picture) {
    Frame frame;
    std::size_t scan = 0;
    if (!data || !readHeaders(data, size, frame, scan)) return false;
    // A picture as large as the reader takes may not fit in a 32-bit process that has
    // run a while: GDI+ may try.
    try {
        PixelPicture read = transparentPicture(frame.width, frame.height);
        if (!decodeScan(data + scan, data + size, frame, read)) return false;
        read.opaque = true;
        picture = std::move(read);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace skin
