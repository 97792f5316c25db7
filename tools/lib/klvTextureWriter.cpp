/*
 * Lays out image records as a 16-byte header followed by the payload: optional palette and pixels,
 * or one encoded file. Both builders start from a zeroed header, so an offset that is not written
 * reads as 0. The raw builder checks depth and part sizes before it writes; the encoded one copies
 * its input as given.
 */
#include "tools/lib/klvTextureWriter.h"

#include <stdexcept>

namespace klvtools {

namespace {

// Keeps the low 16 bits of v; out must already reach to at + 1.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

std::vector<std::uint8_t> writeImageRecord(std::uint16_t id, std::uint8_t bits, std::uint16_t width,
                                           std::uint16_t height,
                                           const std::vector<std::uint8_t>& palette,
                                           const std::vector<std::uint8_t>& pixels)
{
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        throw std::invalid_argument("image record: bits per pixel");
    if (!palette.empty() && palette.size() != 1024)
        throw std::invalid_argument("image record: palette size");
    // A 4 by 2 image needs 8 bytes at 8 bits and 4 * 2 * 3 = 24 at 24 bits.
    if (!pixels.empty() && pixels.size() != static_cast<std::size_t>(width) * height * (bits / 8))
        throw std::invalid_argument("image record: pixel size");
    std::vector<std::uint8_t> out(16, 0);
    put16(out, 4, id);
    out[6] = static_cast<std::uint8_t>((palette.empty() ? 0 : 1) | (pixels.empty() ? 0 : 2));
    out[7] = bits;
    put16(out, 8, width);
    put16(out, 10, height);
    if (!palette.empty()) {
        put16(out, 12, static_cast<std::uint32_t>(out.size()));
        out.insert(out.end(), palette.begin(), palette.end());
    }
    if (!pixels.empty()) {
        if (out.size() > 0xFFFF)
            throw std::invalid_argument("image record: pixel offset");
        // The current size is the offset: 16 + 1024 = 1040 behind a palette, 16 without one.
        put16(out, 14, static_cast<std::uint32_t>(out.size()));
        out.insert(out.end(), pixels.begin(), pixels.end());
    }
    return out;
}

std::vector<std::uint8_t> writeImageRecordDds(std::uint16_t id, const std::vector<std::uint8_t>& dds)
{
    std::vector<std::uint8_t> out(16, 0);
    put16(out, 4, id);
    out[6] = 0;
    out[7] = 255;  // the depth that marks an encoded file
    const auto n = static_cast<std::uint32_t>(dds.size());
    // Low byte first: a size of 0x1234 is stored as 34 12 00 00.
    for (int i = 0; i < 4; ++i)
        out[8 + i] = static_cast<std::uint8_t>(n >> (8 * i));
    out.insert(out.end(), dds.begin(), dds.end());
    return out;
}

}  // namespace klvtools
