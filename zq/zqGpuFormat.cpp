/*
 * Translates between the engine's pixel format codes and device formats, and works out storage
 * sizes from them. A table built at compile time gives the forward direction; the reverse is a
 * fixed switch followed by a few comparisons. The size functions first turn a code into its device
 * format and then ask the platform layer for bytes per texel or per block, so they hold no sizes
 * of their own. There is no mutable state, so calls may come in any order.
 */
#include "zq/zqGpuFormat.h"

#include <array>

#include "platform/pfGpuBackend.h"

namespace {

namespace f = pf::gpufmt;

// One more than the highest code in the table: the last pair fills 200 and 201. It has to grow
// with any code added above that.
constexpr std::uint32_t kCodeCount = 202;

// Slots not assigned here stay 0 from the empty initialiser, which means no format.
constexpr std::array<std::uint32_t, kCodeCount> buildTable()
{
    std::array<std::uint32_t, kCodeCount> t{};
    auto pair = [&](std::uint32_t even, std::uint32_t format) {
        t[even] = format;
        t[even + 1] = format;
    };
    // Several codes share a device format, so a round trip need not end where it began: code 2
    // gives A8R8G8B8, and zqGpuFormatFromD3D answers 16 for that.
    t[1] = f::A1R5G5B5;
    t[2] = f::A8R8G8B8;
    t[3] = f::A16B16G16R16F;
    t[4] = f::A32B32G32R32F;
    t[5] = f::D16;
    t[6] = f::D24S8;
    t[7] = f::D32;
    t[8] = f::A1R5G5B5;
    t[9] = f::A8R8G8B8;
    t[10] = f::A16B16G16R16F;
    t[11] = f::A32B32G32R32F;
    t[14] = f::P8;
    t[15] = f::A8P8;
    pair(16, f::A8R8G8B8);
    pair(18, f::X8R8G8B8);
    pair(20, f::A8B8G8R8);
    pair(22, f::X8B8G8R8);
    pair(24, f::R8G8B8);
    pair(26, f::R5G6B5);
    pair(30, f::X1R5G5B5);
    pair(32, f::A1R5G5B5);
    pair(34, f::A4R4G4B4);
    pair(36, f::X4R4G4B4);
    pair(38, f::R3G3B2);
    pair(40, f::A8);
    pair(42, f::A8R3G3B2);
    pair(44, f::A2B10G10R10);
    pair(46, f::A2R10G10B10);
    pair(50, f::G16R16);
    pair(52, f::A16B16G16R16);
    pair(54, f::L8);
    pair(56, f::A8L8);
    pair(58, f::A4L4);
    pair(60, f::V8U8);
    pair(62, f::L6V5U5);
    pair(64, f::X8L8V8U8);
    pair(66, f::Q8W8V8U8);
    pair(68, f::V16U16);
    pair(70, f::A2W10V10U10);
    pair(72, f::L16);
    pair(74, f::Q16W16V16U16);
    pair(76, f::CxV8U8);
    pair(124, f::D24S8);
    pair(126, f::D24FS8);
    pair(128, f::D16);
    pair(130, f::R16F);
    pair(132, f::G16R16F);
    pair(134, f::A16B16G16R16F);
    pair(138, f::R32F);
    pair(140, f::G32R32F);
    pair(142, f::A32B32G32R32F);
    pair(152, f::UYVY);
    pair(154, f::YUY2);
    pair(156, f::G8R8G8B8);
    pair(158, f::R8G8B8G8);
    pair(162, f::DXT1);
    pair(164, f::DXT1);
    pair(166, f::DXT2);
    pair(168, f::DXT3);
    pair(170, f::DXT4);
    pair(172, f::DXT5);
    pair(184, f::D16);
    pair(186, f::D16Lockable);
    pair(188, f::D15S1);
    pair(190, f::D24S8);
    pair(192, f::D24X8);
    pair(194, f::D24X4S4);
    pair(196, f::D24FS8);
    pair(198, f::D32);
    pair(200, f::D32FLockable);
    return t;
}

constexpr std::array<std::uint32_t, kCodeCount> kTable = buildTable();

}  // namespace

// Codes from 202 up give the same 0 as an empty slot, without touching the table.
std::uint32_t zqGpuFormatToD3D(zqGpuFormat code) { return code < kCodeCount ? kTable[code] : 0; }

zqGpuFormat zqGpuFormatFromD3D(std::uint32_t format)
{
    // The labels are device format numbers written out by hand, so a format added only to
    // buildTable comes back from here as 0.
    switch (format) {
    case 20: return 24;
    case 21: return 16;
    case 22: return 18;
    case 23: return 26;
    case 24: return 30;
    case 25: return 32;
    case 26: return 34;
    case 27: return 38;
    case 28: return 40;
    case 29: return 42;
    case 30: return 36;
    case 31: return 44;
    case 32: return 20;
    case 33: return 22;
    case 34: return 50;
    case 35: return 46;
    case 36: return 52;
    // A8P8 and P8 have just the unpaired codes 15 and 14, so this result is odd.
    case 40: return 15;
    case 41: return 14;
    case 50: return 54;
    case 51: return 56;
    case 52: return 58;
    case 60: return 60;
    case 61: return 62;
    case 62: return 64;
    case 63: return 66;
    case 64: return 68;
    case 67: return 70;
    case 70: return 186;
    case 71: return 198;
    case 73: return 188;
    case 75: return 190;
    case 77: return 192;
    case 79: return 194;
    case 80: return 184;
    case 81: return 72;
    case 82: return 200;
    case 83: return 196;
    case 110: return 74;
    case 111: return 130;
    case 112: return 132;
    case 113: return 134;
    case 114: return 138;
    case 115: return 140;
    case 116: return 142;
    default: break;
    }
    // DXT1 sits under both 162 and 164 in the table; the lower code is the one returned.
    if (format == f::DXT1) return 162;
    if (format == f::DXT2) return 166;
    if (format == f::YUY2) return 154;
    if (format == f::DXT3) return 168;
    if (format == f::DXT4) return 170;
    if (format == f::DXT5) return 172;
    if (format == f::G8R8G8B8) return 156;
    if (format == f::R8G8B8G8) return 158;
    if (format == f::UYVY) return 152;
    return 0;
}

bool zqGpuFormatIsCompressed(zqGpuFormat code) { return zqGpuFormatBlockBytes(code) != 0; }

std::uint32_t zqGpuFormatTexelBytes(zqGpuFormat code)
{
    return pf::gpuFormatTexelBytes(zqGpuFormatToD3D(code));
}

std::uint32_t zqGpuFormatBlockBytes(zqGpuFormat code)
{
    return pf::gpuFormatBlockBytes(zqGpuFormatToD3D(code));
}

std::uint32_t zqGpuFormatRowCount(zqGpuFormat code, std::uint32_t rows)
{
    // Rounds up to whole blocks: 5 rows take 2 block rows, 1 row still takes 1, and 0 rows take 0.
    return zqGpuFormatIsCompressed(code) ? (rows + 3) / 4 : rows;
}

std::uint32_t zqGpuFormatRowBytes(zqGpuFormat code, std::uint32_t n)
{
    const std::uint32_t block = zqGpuFormatBlockBytes(code);
    // A compressed row is one row of blocks covering four texel rows: 10 texels in 8-byte blocks
    // are 3 blocks, 24 bytes. Multiply it by zqGpuFormatRowCount, not by the texel height. The
    // 32-bit product wraps when too large.
    return block ? block * ((n + 3) / 4) : n * zqGpuFormatTexelBytes(code);
}

std::uint32_t zqGpuFormatRowsBytes(zqGpuFormat code, std::uint32_t n, std::uint32_t rows)
{
    return zqGpuFormatRowBytes(code, n) * zqGpuFormatRowCount(code, rows);
}

std::uint32_t zqGpuFormatXTwin(std::uint32_t format)
{
    // Just these three layouts are swapped. Another format with alpha, such as A8B8G8R8, comes
    // back unchanged, so an unchanged result does not show that alpha is absent.
    switch (format) {
    case f::A8R8G8B8: return f::X8R8G8B8;
    case f::A1R5G5B5: return f::X1R5G5B5;
    case f::A4R4G4B4: return f::X4R4G4B4;
    default: return format;
    }
}

std::uint32_t zqGpuFormatAlphaTwin(std::uint32_t format)
{
    switch (format) {
    case f::X8R8G8B8: return f::A8R8G8B8;
    case f::X1R5G5B5: return f::A1R5G5B5;
    case f::X4R4G4B4: return f::A4R4G4B4;
    default: return format;
    }
}
