#pragma once
// DDS texture files (DXT1, DXT3, DXT5 and 32-bit pixels; 2D, cube and volume
// textures; mip levels) and the DXT block codec.
//
// Pixels in memory are 32-bit values A8R8G8B8 (A in the top byte), stored
// little-endian as bytes B, G, R, A, which is also the layout of the
// device's A8R8G8B8 format. Every size in a file is checked against the file
// before anything is read.
#include <cstddef>
#include <cstdint>

#include "zq/zqGpuFormat.h"

// What a DDS file holds.
struct zqDdsInfo {
    std::uint32_t kind = 0;  // pf::kGpuTexture2D, kGpuTextureCube, kGpuTextureVolume
    std::uint32_t width = 0, height = 0, depth = 1;
    std::uint32_t levels = 1;
    std::uint32_t faces = 1;  // 6 for a cube
    zqGpuFormat format = 0;   // 16 A8R8G8B8, 18 X8R8G8B8, 20 A8B8G8R8, 22 X8B8G8R8,
                              // 162 DXT1, 168 DXT3, 172 DXT5
    std::size_t dataOffset = 128;
};

// Sides, levels and depth accepted from a file.
constexpr std::uint32_t kZqDdsMaxSide = 16384;
constexpr std::uint32_t kZqDdsMaxDepth = 2048;

// Parses and checks the header; false for anything not listed above, sizes
// of 0 or beyond the limits, a level count beyond the full chain, a cube
// without all six faces or not square, or data shorter than the header says.
bool zqDdsParse(const std::uint8_t* data, std::size_t size, zqDdsInfo* info);

// Bytes of one level of one face (for a volume: all its slices).
std::size_t zqDdsLevelBytes(const zqDdsInfo& info, std::uint32_t level);
// Where a face's level starts in the file (faces hold their whole chain
// one after the other).
std::size_t zqDdsLevelOffset(const zqDdsInfo& info, std::uint32_t face, std::uint32_t level);

// ---- DXT ------------------------------------------------------------------------------
// format: 162 DXT1, 168 DXT3, 172 DXT5 (other codes of the same device
// formats are taken as those). A block covers 4 x 4 pixels.
void zqDxtDecodeBlock(zqGpuFormat format, const std::uint8_t* block, std::uint32_t argb[16]);
void zqDxtEncodeBlock(zqGpuFormat format, const std::uint32_t argb[16], std::uint8_t* block);

// Whole images: rows packed. Edge blocks repeat the last row and column.
void zqDxtDecodeImage(zqGpuFormat format, const std::uint8_t* blocks, std::uint32_t width,
                      std::uint32_t height, std::uint32_t* argb);
void zqDxtEncodeImage(zqGpuFormat format, const std::uint32_t* argb, std::uint32_t width,
                      std::uint32_t height, std::uint8_t* blocks);

// Any format zqDdsParse accepts to A8R8G8B8 values and back (X formats read
// with alpha 255). False for other formats.
bool zqImageToArgb(zqGpuFormat format, const std::uint8_t* source, std::uint32_t width,
                   std::uint32_t height, std::uint32_t* argb);
bool zqImageFromArgb(zqGpuFormat format, const std::uint32_t* argb, std::uint32_t width,
                     std::uint32_t height, std::uint8_t* dest);

// Box halving of 32-bit pixels: max(1, w/2) x max(1, h/2), each channel
// (a + b + c + d + 2) / 4 over the 2 x 2 block; a side of 1 repeats its only
// column or row; an odd last column or row is not used. Pitches in bytes.
void zqHalveArgb(const std::uint8_t* source, std::uint32_t destPitch, std::uint8_t* dest,
                 std::uint32_t sourcePitch, std::uint32_t width, std::uint32_t height);

// Little-endian 32-bit pixel access.
inline std::uint32_t zqLoadArgb(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline void zqStoreArgb(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}
