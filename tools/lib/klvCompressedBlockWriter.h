#pragma once
// Writer of compressed blocks: a 16-byte little-endian header {2 bytes 0,
// method (0 stored, 1 deflate), 5 bytes 0, packed size, unpacked size}
// followed by the data, stored as it is or as one zlib stream.
#include <cstdint>
#include <vector>

namespace klvtools {

constexpr std::uint32_t kCompressedHeaderSize = 16;

// Method 0: the bytes as they are (unpacked size written as the size too).
std::vector<std::uint8_t> compressedBlockStored(const std::vector<std::uint8_t>& data);
// Method 1: one zlib stream at the given level. Throws std::runtime_error
// when zlib fails.
std::vector<std::uint8_t> compressedBlockDeflate(const std::vector<std::uint8_t>& data,
                                                 int level = 6);
// A header with any fields (for damaged blocks in tests), followed by
// `payload` as it is.
std::vector<std::uint8_t> compressedBlockRaw(std::uint8_t method, std::uint32_t packedSize,
                                             std::uint32_t unpackedSize,
                                             const std::vector<std::uint8_t>& payload);
// One zlib stream of the bytes.
std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& data, int level = 6);

}  // namespace klvtools
