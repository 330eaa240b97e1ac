#include "skin/engine/inflate.h"

#include <algorithm>
#include <array>

namespace skin {

namespace {

constexpr int maxCodeLength = 15;
// Codes up to this long are found with one look into a table; longer ones, rare in
// practice, bit by bit.
constexpr int tableBits = 9;
constexpr std::uint32_t tableMask = (1u << tableBits) - 1;

// The stream's bits, taken from the low end of each byte up, as deflate packs them. Past
// the end the reader hands out zeros and marks itself exhausted once it has handed out
// one, so a decoder can read ahead freely and check once per step.
class BitReader {
public:
    BitReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // The next `count` bits (at most 32) without taking them.
    std::uint32_t peek(int count) {
        refill();
        return static_cast<std::uint32_t>(buffer_ & ((std::uint64_t{1} << count) - 1));
    }
    void skip(int count) {
        buffer_ >>= count;
        held_ -= count;
    }
    std::uint32_t take(int count) {
        const std::uint32_t value = peek(count);
        skip(count);
        return value;
    }
    bool exhausted() const { return held_ < padding_; }

    // Drops the bits up to the next byte boundary and takes `count` whole bytes; null when
    // the stream holds fewer.
    const std::uint8_t* takeBytes(std::size_t count) {
        if (exhausted()) return nullptr;
        // The whole bytes still in the buffer are the ones just before position_.
        position_ -= static_cast<std::size_t>(held_ - padding_) / 8;
        buffer_ = 0;
        held_ = padding_ = 0;
        if (size_ - position_ < count) return nullptr;
        const std::uint8_t* bytes = data_ + position_;
        position_ += count;
        return bytes;
    }
    // Every byte taken, after takeBytes.
    bool atEnd() const { return position_ == size_ && held_ == 0; }

private:
    void refill() {
        while (held_ <= 56) {
            std::uint64_t byte = 0;
            if (position_ < size_)
                byte = data_[position_++];
            else
                padding_ += 8;
            buffer_ |= byte << held_;
            held_ += 8;
        }
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    std::uint64_t buffer_ = 0;
    int held_ = 0;     // bits in buffer_
    int padding_ = 0;  // of those, the zeros past the end, at the top
};

// A canonical Huffman code: counts and symbols in code order decode any code, `table`
// the short ones at once.
struct HuffmanCode {
    std::array<std::uint16_t, maxCodeLength + 1> counts{};  // how many codes of each length
    std::array<std::uint16_t, 288> symbols{};
    // By the next tableBits bits of the stream: symbol << 4 | code length, or 0 for a
    // longer code (or none).
    std::array<std::uint16_t, 1u << tableBits> table{};
};

enum class Unused { refused, oneCodeAllowed };

// Builds the code from each symbol's code length (0: no code). Refuses lengths that give
// more codes than the bits can tell apart, and lengths that leave codes unused, except a
// single one-bit code where `unused` allows it: a distance code for a block with one
// distance, or none.
bool buildCode(HuffmanCode& code, const std::uint8_t* lengths, int count, Unused unused) {
    code = HuffmanCode{};
    int used = 0;
    for (int symbol = 0; symbol < count; ++symbol) {
        if (!lengths[symbol]) continue;
        ++code.counts[lengths[symbol]];
        ++used;
    }
    int left = 1;  // codes still free at the current length
    for (int length = 1; length <= maxCodeLength; ++length) {
        left = left * 2 - code.counts[length];
        if (left < 0) return false;
    }
    const bool single = used == 0 || (used == 1 && code.counts[1] == 1);
    if (left > 0 && !(unused == Unused::oneCodeAllowed && single)) return false;

    std::array<int, maxCodeLength + 2> next{};  // where each length's symbols start
    for (int length = 1; length <= maxCodeLength; ++length) next[length + 1] = next[length] + code.counts[length];
    for (int symbol = 0; symbol < count; ++symbol)
        if (lengths[symbol]) code.symbols[next[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);

    // The stream holds each code from its first bit on, so the table is indexed by the
    // code's bits reversed, and every entry whose low bits are that is the same code.
    std::uint32_t value = 0;
    int index = 0;
    for (int length = 1; length <= tableBits; ++length, value <<= 1) {
        for (int n = 0; n < code.counts[length]; ++n, ++value, ++index) {
            std::uint32_t reversed = 0;
            for (int bit = 0; bit < length; ++bit) reversed |= ((value >> bit) & 1) << (length - 1 - bit);
            const auto entry = static_cast<std::uint16_t>(code.symbols[index] << 4 | length);
            for (std::uint32_t at = reversed; at <= tableMask; at += 1u << length) code.table[at] = entry;
        }
    }
    return true;
}

// The next symbol, or -1 for a code the set does not hold.
int decodeSymbol(BitReader& bits, const HuffmanCode& code) {
    const std::uint32_t ahead = bits.peek(maxCodeLength);
    if (const std::uint16_t entry = code.table[ahead & tableMask]) {
        bits.skip(entry & 15);
        return entry >> 4;
    }
    // Codes of one length are consecutive numbers from `first` on.
    int value = 0, first = 0, index = 0;
    for (int length = 1; length <= maxCodeLength; ++length) {
        value |= (ahead >> (length - 1)) & 1;
        const int count = code.counts[length];
        if (value - first < count) {
            bits.skip(length);
            return code.symbols[index + value - first];
        }
        index += count;
        first = (first + count) << 1;
        value <<= 1;
    }
    return -1;
}

// What is unpacked so far, never more than the limit, and growing only as the stream
// delivers: a small hostile file cannot make a large allocation by a claim alone.
class Output {
public:
    Output(std::vector<std::uint8_t>& bytes, std::size_t limit, std::size_t window)
        : bytes_(bytes), limit_(limit), window_(window) {
        bytes_.clear();
    }

    bool put(std::uint8_t byte) {
        if (used_ == limit_) return false;
        if (used_ == bytes_.size()) grow(used_ + 1);
        bytes_[used_++] = byte;
        return true;
    }
    // The `length` bytes that start `distance` back, which may overlap what they write.
    bool copy(std::size_t distance, std::size_t length) {
        if (distance > used_ || distance > window_ || length > limit_ - used_) return false;
        if (used_ + length > bytes_.size()) grow(used_ + length);
        std::uint8_t* to = bytes_.data() + used_;
        const std::uint8_t* from = to - distance;
        for (std::size_t i = 0; i < length; ++i) to[i] = from[i];
        used_ += length;
        return true;
    }
    bool full() const { return used_ == limit_; }
    const std::uint8_t* data() const { return bytes_.data(); }

private:
    void grow(std::size_t needed) {
        bytes_.resize(std::min(limit_, std::max({needed, bytes_.size() * 2, std::size_t{4096}})));
    }

    std::vector<std::uint8_t>& bytes_;
    std::size_t limit_, window_;
    std::size_t used_ = 0;
};

constexpr std::array<std::uint16_t, 29> lengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> distanceBase{1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                     33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> distanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                     6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool inflateCodes(BitReader& bits, const HuffmanCode& literals, const HuffmanCode& distances, Output& out) {
    for (;;) {
        const int symbol = decodeSymbol(bits, literals);
        if (symbol < 0 || bits.exhausted()) return false;
        if (symbol < 256) {
            if (!out.put(static_cast<std::uint8_t>(symbol))) return false;
            continue;
        }
        if (symbol == 256) return true;
        const auto lengthCode = static_cast<std::size_t>(symbol - 257);
        if (lengthCode >= lengthBase.size()) return false;
        const std::size_t length = lengthBase[lengthCode] + bits.take(lengthExtra[lengthCode]);
        const int distanceCode = decodeSymbol(bits, distances);
        if (distanceCode < 0 || static_cast<std::size_t>(distanceCode) >= distanceBase.size()) return false;
        const std::size_t distance = distanceBase[distanceCode] + bits.take(distanceExtra[distanceCode]);
        if (bits.exhausted() || !out.copy(distance, length)) return false;
    }
}

bool inflateStored(BitReader& bits, Output& out) {
    const std::uint8_t* header = bits.takeBytes(4);
    if (!header) return false;
    const unsigned length = header[0] | header[1] << 8, complement = header[2] | header[3] << 8;
    if ((length ^ complement) != 0xFFFF) return false;
    const std::uint8_t* bytes = bits.takeBytes(length);
    if (!bytes) return false;
    for (unsigned i = 0; i < length; ++i)
        if (!out.put(bytes[i])) return false;
    return true;
}

bool fixedCodes(HuffmanCode& literals, HuffmanCode& distances) {
    std::array<std::uint8_t, 288> lengths{};
    std::fill(lengths.begin(), lengths.begin() + 144, 8);
    std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
    std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
    std::fill(lengths.begin() + 280, lengths.end(), 8);
    // 32 five-bit distance codes, of which 30 and 31 never occur in a valid stream.
    const std::array<std::uint8_t, 32> distanceLengths = [] {
        std::array<std::uint8_t, 32> all{};
        all.fill(5);
        return all;
    }();
    return buildCode(literals, lengths.data(), 288, Unused::refused) &&
           buildCode(distances, distanceLengths.data(), 32, Unused::refused);
}

bool dynamicCodes(BitReader& bits, HuffmanCode& literals, HuffmanCode& distances) {
    const int literalCount = static_cast<int>(bits.take(5)) + 257;
    const int distanceCount = static_cast<int>(bits.take(5)) + 1;
    const int lengthCodeCount = static_cast<int>(bits.take(4)) + 4;
    if (literalCount > 286 || distanceCount > 30) return false;

    static constexpr std::array<std::uint8_t, 19> order{16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::array<std::uint8_t, 19> lengthCodeLengths{};
    for (int i = 0; i < lengthCodeCount; ++i) lengthCodeLengths[order[i]] = static_cast<std::uint8_t>(bits.take(3));
    HuffmanCode lengthCode;
    if (bits.exhausted() || !buildCode(lengthCode, lengthCodeLengths.data(), 19, Unused::refused)) return false;

    // The literal and distance code lengths form one sequence; a run may cross from one
    // into the other.
    std::array<std::uint8_t, 286 + 30> lengths{};
    const int total = literalCount + distanceCount;
    for (int n = 0; n < total;) {
        const int symbol = decodeSymbol(bits, lengthCode);
        if (symbol < 0 || bits.exhausted()) return false;
        if (symbol < 16) {
            lengths[n++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint8_t value = 0;
        int repeat = 0;
        if (symbol == 16) {
            if (n == 0) return false;
            value = lengths[n - 1];
            repeat = 3 + static_cast<int>(bits.take(2));
        } else if (symbol == 17) {
            repeat = 3 + static_cast<int>(bits.take(3));
        } else {
            repeat = 11 + static_cast<int>(bits.take(7));
        }
        if (repeat > total - n) return false;
        std::fill_n(lengths.begin() + n, repeat, value);
        n += repeat;
    }
    if (bits.exhausted() || lengths[256] == 0) return false;  // a block must be able to end
    return buildCode(literals, lengths.data(), literalCount, Unused::refused) &&
           buildCode(distances, lengths.data() + literalCount, distanceCount, Unused::oneCodeAllowed);
}

bool inflateBlocks(BitReader& bits, Output& out) {
    HuffmanCode literals, distances;
    for (bool last = false; !last;) {
        last = bits.take(1) != 0;
        const std::uint32_t type = bits.take(2);
        if (bits.exhausted()) return false;
        bool read = false;
        if (type == 0)
            read = inflateStored(bits, out);
        else if (type == 1)
            read = fixedCodes(literals, distances) && inflateCodes(bits, literals, distances, out);
        else if (type == 2)
            read = dynamicCodes(bits, literals, distances) && inflateCodes(bits, literals, distances, out);
        if (!read) return false;
    }
    return true;
}

std::uint32_t adler32(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint32_t base = 65521;
    // The most bytes whose sums cannot overflow 32 bits before they are reduced.
    constexpr std::size_t run = 5552;
    std::uint32_t a = 1, b = 0;
    while (size) {
        const std::size_t n = std::min(size, run);
        for (std::size_t i = 0; i < n; ++i) {
            a += data[i];
            b += a;
        }
        a %= base;
        b %= base;
        data += n;
        size -= n;
    }
    return b << 16 | a;
}

}  // namespace

bool inflateZlib(const std::uint8_t* data, std::size_t size, std::size_t expectedSize, std::vector<std::uint8_t>& out) {
    if (size < 2) return false;
    const unsigned method = data[0] & 15, windowBits = (data[0] >> 4) + 8u, flags = data[1];
    const bool presetDictionary = (flags & 0x20) != 0;
    if (method != 8 || windowBits > 15 || (data[0] << 8 | flags) % 31 != 0 || presetDictionary) return false;

    BitReader bits(data + 2, size - 2);
    Output output(out, expectedSize, std::size_t{1} << windowBits);
    if (!inflateBlocks(bits, output) || !output.full()) return false;
    const std::uint8_t* sum = bits.takeBytes(4);
    if (!sum || !bits.atEnd()) return false;
    const std::uint32_t expectedSum = std::uint32_t{sum[0]} << 24 | sum[1] << 16 | sum[2] << 8 | sum[3];
    return adler32(output.data(), expectedSize) == expectedSum;
}

}  // namespace skin
