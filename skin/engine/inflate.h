#pragma once
// A zlib stream unpacked in memory: the two-byte header, deflate's stored, fixed and
// dynamic Huffman blocks, and the Adler-32 sum of what they hold. Pictures come from
// anywhere, so every stream is read as if it were hostile.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace skin {

// Unpacks the stream that fills data..data + size exactly into `out`, which then holds
// exactly `expectedSize` bytes. False, with `out` in no particular state, for a stream
// that is damaged, asks for a preset dictionary, would unpack to more or fewer bytes than
// expected, or is followed by anything.
bool inflateZlib(const std::uint8_t* data, std::size_t size, std::size_t expectedSize, std::vector<std::uint8_t>& out);

}  // namespace skin
