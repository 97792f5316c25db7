#pragma once
// Writer of image records, the texture entries of texture packs.
//
// Header (16 bytes, little-endian): bytes 0..3 zero; u16 texture number at
// 4; kind byte at 6 (0 an encoded DDS file, else bit 0 palette present, bit
// 1 pixels present); bits per pixel at 7 (8, 16, 24, 32). Raw kinds: u16
// width at 8, u16 height at 10, u16 palette offset at 12 and u16 pixel
// offset at 14 (from the record start, 0 for none). Kind 0 (depth byte 255):
// u32 size of the DDS file at 8 and the file from byte 16.
//
// Pixel layouts: 8 bits palette indices with a 1024-byte palette of R, G, B,
// A entries; 16 bits little-endian words (bits 0-4, 5-9, 10-14 the three
// channels, bit 15 alpha); 24 bits R, G, B; 32 bits R, G, B, A. Rows packed.
#include <cstdint>
#include <vector>

namespace klvtools {

// A raw record; either part may be empty (left out). Throws
// std::invalid_argument for a bit depth not listed, a palette that is not
// 1024 bytes, pixels of the wrong size or offsets beyond 16 bits.
std::vector<std::uint8_t> writeImageRecord(std::uint16_t id, std::uint8_t bitsPerPixel,
                                           std::uint16_t width, std::uint16_t height,
                                           const std::vector<std::uint8_t>& palette,
                                           const std::vector<std::uint8_t>& pixels);

// A record of kind 0 holding a DDS file.
std::vector<std::uint8_t> writeImageRecordDds(std::uint16_t id, const std::vector<std::uint8_t>& dds);

}  // namespace klvtools
