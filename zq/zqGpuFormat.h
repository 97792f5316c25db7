#pragma once
// The engine's pixel format codes (zqGpuFormat) and their device formats.
// Codes come in pairs 2k/2k+1 sharing one device format (the odd code marks
// another use of the same format), after a block of special codes at the
// start. Code 0 and every unlisted code have no format (0).
#include <cstdint>

using zqGpuFormat = std::uint32_t;

// The device format of a code; 0 for none.
std::uint32_t zqGpuFormatToD3D(zqGpuFormat code);
// The even code of a device format; 0 for one the engine does not name.
zqGpuFormat zqGpuFormatFromD3D(std::uint32_t format);

// Whether the code's format is block-compressed (4x4 blocks).
bool zqGpuFormatIsCompressed(zqGpuFormat code);
// Bytes per texel (0 for compressed and unknown codes) and per 4x4 block
// (0 for uncompressed codes).
std::uint32_t zqGpuFormatTexelBytes(zqGpuFormat code);
std::uint32_t zqGpuFormatBlockBytes(zqGpuFormat code);
// Rows of storage for `rows` texel rows: (rows + 3) / 4 when compressed.
std::uint32_t zqGpuFormatRowCount(zqGpuFormat code, std::uint32_t rows);
// Bytes of one row of n texels, and of `rows` texel rows of n texels.
std::uint32_t zqGpuFormatRowBytes(zqGpuFormat code, std::uint32_t n);
std::uint32_t zqGpuFormatRowsBytes(zqGpuFormat code, std::uint32_t n, std::uint32_t rows);

// The twins of a device format: X twin (alpha replaced by unused bits) and
// alpha twin.
std::uint32_t zqGpuFormatXTwin(std::uint32_t format);
std::uint32_t zqGpuFormatAlphaTwin(std::uint32_t format);
