/*
 * Builds compressed blocks in memory: a fixed-size header followed by the payload, either stored
 * as is or packed as a zlib stream. Both block builders end in compressedBlockRaw, which lays out
 * the header from the method and sizes it is given without checking them against the payload.
 * Sizes pass through size32 first, and failures surface as std::runtime_error.
 */
#include "tools/lib/klvCompressedBlockWriter.h"

#include <zlib.h>

#include <stdexcept>

namespace klvtools {

namespace {

// Overwrites four bytes in place, low byte first; out must already reach at + 4.
void putLe32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t size32(std::size_t n)
{
    if (n > 0xFFFFFFFFu)
        throw std::runtime_error("compressed block: data larger than 4 GB");
    return static_cast<std::uint32_t>(n);
}

}  // namespace

std::vector<std::uint8_t> compressedBlockRaw(std::uint8_t method, std::uint32_t packedSize,
                                             std::uint32_t unpackedSize,
                                             const std::vector<std::uint8_t>& payload)
{
    // Zero-filling covers the header bytes that are not set below.
    std::vector<std::uint8_t> out(kCompressedHeaderSize + payload.size(), 0);
    out[2] = method;
    putLe32(out, 8, packedSize);
    putLe32(out, 12, unpackedSize);
    for (std::size_t i = 0; i < payload.size(); ++i)
        out[kCompressedHeaderSize + i] = payload[i];
    return out;
}

std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& data, int level)
{
    // compressBound gives the worst-case size; compress2 then replaces length with the bytes
    // actually written, and the buffer is trimmed to that.
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(length);
    if (compress2(out.data(), &length, data.data(), static_cast<uLong>(data.size()), level) !=
        Z_OK)
        throw std::runtime_error("compressed block: zlib failed");
    out.resize(length);
    return out;
}

std::vector<std::uint8_t> compressedBlockStored(const std::vector<std::uint8_t>& data)
{
    std::uint32_t n = size32(data.size());
    // Stored data has equal packed and unpacked sizes.
    return compressedBlockRaw(0, n, n, data);
}

std::vector<std::uint8_t> compressedBlockDeflate(const std::vector<std::uint8_t>& data, int level)
{
    std::vector<std::uint8_t> packed = zlibStream(data, level);
    return compressedBlockRaw(1, size32(packed.size()), size32(data.size()), packed);
}

}  // namespace klvtools
