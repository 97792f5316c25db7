/*
 * Reads the layout of DDS texture files and converts their pixels between stored form and 32-bit
 * ARGB. zqDdsParse must succeed first: it fills a zqDdsInfo, from which the level functions work
 * out sizes and offsets without looking at the file again. The image converters send DXT formats
 * through the 4x4 block coder and handle the 32-bit formats pixel by pixel. Decoder and encoder
 * build their palettes with the same functions, so an encoder's index means the same colour when
 * decoded. Nothing is allocated or kept between calls; the caller supplies all buffers, large
 * enough for the given dimensions.
 */
#include "zq/zqDds.h"

#include <algorithm>
#include <cstring>

#include "platform/pfGpuBackend.h"

namespace {

// Assembles the value byte by byte, so p needs no alignment. The casts come before the shifts
// because a byte shifted left by 24 as a signed int could reach the sign bit.
std::uint32_t le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Halves a side once per level but never below 1: a side of 5 gives 5, 2, 1, 1. Shifting a 32-bit
// value by 32 or more is undefined, hence the test on level.
std::uint32_t side(std::uint32_t s, std::uint32_t level)
{
    const std::uint32_t v = level >= 32 ? 0 : s >> level;
    return v ? v : 1;
}

// Counts the levels from the largest side down to 1, both included: 256 gives 9, 5 gives 3 (5, 2,
// 1).
std::uint32_t fullChain(std::uint32_t largest)
{
    std::uint32_t n = 1;
    while (largest > 1) {
        largest >>= 1;
        ++n;
    }
    return n;
}

bool isDxt(zqGpuFormat f)
{
    const std::uint32_t d = zqGpuFormatToD3D(f);
    return d == pf::gpufmt::DXT1 || d == pf::gpufmt::DXT3 || d == pf::gpufmt::DXT5;
}

// Header flags and caps.
constexpr std::uint32_t kFlagDepth = 0x800000;
constexpr std::uint32_t kPfAlpha = 0x1;
constexpr std::uint32_t kPfFourCC = 0x4;
constexpr std::uint32_t kPfRgb = 0x40;
constexpr std::uint32_t kCaps2Cube = 0x200;
// One bit for each of the six cube faces, bits 10 to 15.
constexpr std::uint32_t kCaps2AllFaces = 0xFC00;
constexpr std::uint32_t kCaps2Volume = 0x200000;

}  // namespace

// Size of one level of one face. A volume's depth halves along with its width and height, so the
// slice count has to be taken per level too.
std::size_t zqDdsLevelBytes(const zqDdsInfo& info, std::uint32_t level)
{
    const std::uint32_t w = side(info.width, level);
    const std::uint32_t h = side(info.height, level);
    const std::uint32_t d = info.kind == pf::kGpuTextureVolume ? side(info.depth, level) : 1;
    return static_cast<std::size_t>(zqGpuFormatRowsBytes(info.format, w, h)) * d;
}

// Faces lie one after another, each with its complete mip chain. Face 2, level 1 therefore starts
// after two whole chains plus level 0 of the third. Neither face nor level is checked against info
// here.
std::size_t zqDdsLevelOffset(const zqDdsInfo& info, std::uint32_t face, std::uint32_t level)
{
    std::size_t chain = 0;
    for (std::uint32_t l = 0; l < info.levels; ++l)
        chain += zqDdsLevelBytes(info, l);
    std::size_t offset = info.dataOffset + chain * face;
    for (std::uint32_t l = 0; l < level; ++l)
        offset += zqDdsLevelBytes(info, l);
    return offset;
}

// Fills a local record and copies it to out only at the end, so a refused file leaves out
// untouched.
bool zqDdsParse(const std::uint8_t* data, std::size_t size, zqDdsInfo* out)
{
    // The 128 bytes are the 4-byte magic and the 124-byte header. Testing the size first keeps the
    // fixed-offset reads below inside the data.
    if (!data || !out || size < 128 || std::memcmp(data, "DDS ", 4) != 0 || le32(data + 4) != 124)
        return false;
    zqDdsInfo info;
    const std::uint32_t flags = le32(data + 8);
    info.height = le32(data + 12);
    info.width = le32(data + 16);
    const std::uint32_t depth = le32(data + 24);
    const std::uint32_t mips = le32(data + 28);
    const std::uint32_t pfFlags = le32(data + 80);
    const std::uint32_t fourCC = le32(data + 84);
    const std::uint32_t bits = le32(data + 88);
    const std::uint32_t rMask = le32(data + 92), gMask = le32(data + 96), bMask = le32(data + 100),
                        aMask = le32(data + 104);
    const std::uint32_t caps2 = le32(data + 112);
    if (info.width == 0 || info.height == 0 || info.width > kZqDdsMaxSide ||
        info.height > kZqDdsMaxSide)
        return false;

    // A FourCC wins over the RGB flag when both are set. Uncompressed data is accepted only with
    // 32 bits per pixel and green in bits 8 to 15, which both supported channel orders share; the
    // red and blue masks then tell the orders apart.
    if (pfFlags & kPfFourCC) {
        if (fourCC == pf::gpufmt::DXT1)
            info.format = 162;
        else if (fourCC == pf::gpufmt::DXT3)
            info.format = 168;
        else if (fourCC == pf::gpufmt::DXT5)
            info.format = 172;
        else
            return false;
    } else if ((pfFlags & kPfRgb) && bits == 32 && gMask == 0x0000FF00u) {
        // Alpha counts only if both the flag and the mask say so; otherwise the pixel format
        // without alpha is chosen.
        const bool alpha = (pfFlags & kPfAlpha) && aMask == 0xFF000000u;
        if (rMask == 0x00FF0000u && bMask == 0x000000FFu)
            info.format = alpha ? 16 : 18;
        else if (rMask == 0x000000FFu && bMask == 0x00FF0000u)
            info.format = alpha ? 20 : 22;
        else
            return false;
    } else {
        return false;
    }

    // Cube is tested before volume, so a file marked as both is treated as a cube. A partial cube
    // is refused because the offset arithmetic expects six equal chains.
    if (caps2 & kCaps2Cube) {
        if ((caps2 & kCaps2AllFaces) != kCaps2AllFaces || info.width != info.height)
            return false;
        info.kind = pf::kGpuTextureCube;
        info.faces = 6;
    } else if ((caps2 & kCaps2Volume) && (flags & kFlagDepth)) {
        // Reached only when both the caps bit and the depth flag are set. With just one of them
        // the file is read as a 2D texture and its depth word is ignored.
        if (depth == 0 || depth > kZqDdsMaxDepth)
            return false;
        info.kind = pf::kGpuTextureVolume;
        info.depth = depth;
    } else {
        info.kind = pf::kGpuTexture2D;
    }
    // A mip count of 0 means that just the base level is present. The count may not go past the
    // 1x1 level: a 256 x 64 x 16 volume can have at most 9 levels.
    info.levels = mips == 0 ? 1 : mips;
    if (info.levels > fullChain(std::max({info.width, info.height, info.depth})))
        return false;

    // Every byte the header promises must be in the file.
    std::size_t need = 0;
    for (std::uint32_t l = 0; l < info.levels; ++l)
        need += zqDdsLevelBytes(info, l);
    need *= info.faces;
    // Relies on dataOffset being no larger than the 128 bytes checked at the top, or the unsigned
    // subtraction would wrap. Bytes beyond the promised ones are tolerated.
    if (need > size - info.dataOffset)
        return false;
    *out = info;
    return true;
}

// ---- DXT colour blocks ---------------------------------------------------------------------

namespace {

// Repeats the top bits of each channel in its low bits so the full range is reached: 31 becomes
// 255 and 16 becomes 132, where a plain shift would stop at 248. Alpha is set to 255.
std::uint32_t expand565(std::uint16_t c)
{
    const std::uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// Rounds to the nearest step and drops alpha: 132 gives (132 * 31 + 127) / 255 = 16, the value
// expand565 made it from.
std::uint16_t pack565(std::uint32_t argb)
{
    const std::uint32_t r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    return static_cast<std::uint16_t>(((r * 31 + 127) / 255) << 11 | ((g * 63 + 127) / 255) << 5 |
                                      ((b * 31 + 127) / 255));
}

std::uint32_t channel(std::uint32_t v, int shift) { return (v >> shift) & 255; }

// Weighted average per channel, rounded down, with alpha 255. wa + wb must equal div, or a channel
// could exceed 255 and spill into the next one. Weights 2 and 1 over 255 and 0 give 170.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t wa, std::uint32_t wb,
                  std::uint32_t div)
{
    std::uint32_t out = 0xFF000000u;
    for (int s = 0; s < 24; s += 8)
        out |= ((channel(a, s) * wa + channel(b, s) * wb) / div) << s;
    return out;
}

// Four-colour mode places two colours at the thirds between the end points; the other mode has one
// midpoint and keeps index 3 for transparent pixels.
void colourPalette(std::uint16_t c0, std::uint16_t c1, bool fourColour, std::uint32_t pal[4])
{
    pal[0] = expand565(c0);
    pal[1] = expand565(c1);
    if (fourColour) {
        pal[2] = mix(pal[0], pal[1], 2, 1, 3);
        pal[3] = mix(pal[0], pal[1], 1, 2, 3);
    } else {
        pal[2] = mix(pal[0], pal[1], 1, 1, 2);
        pal[3] = 0;  // transparent black
    }
}

// DXT1 carries its mode in the order of the two raw 16-bit colours: c0 > c1 means four colours.
// DXT3 and DXT5 pass alwaysFour, since their alpha is stored separately. Pixel 0 has the lowest
// two index bits, and pixels run row by row.
void decodeColour(const std::uint8_t* b, bool alwaysFour, std::uint32_t out[16])
{
    const auto c0 = static_cast<std::uint16_t>(b[0] | b[1] << 8);
    const auto c1 = static_cast<std::uint16_t>(b[2] | b[3] << 8);
    std::uint32_t pal[4];
    colourPalette(c0, c1, alwaysFour || c0 > c1, pal);
    const std::uint32_t idx = le32(b + 4);
    for (int i = 0; i < 16; ++i)
        out[i] = pal[(idx >> (2 * i)) & 3];
}

// Squared distance over the three colour channels, alpha ignored. The maximum is 3 * 255 * 255 =
// 195075, far below the 0xFFFFFFFF used as the starting best.
std::uint32_t distance(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t d = 0;
    for (int s = 0; s < 24; s += 8) {
        const int v = static_cast<int>(channel(a, s)) - static_cast<int>(channel(b, s));
        d += static_cast<std::uint32_t>(v * v);
    }
    return d;
}

// Colour part: the two colours farthest apart are the end points.
void encodeColour(const std::uint32_t px[16], bool dxt1, std::uint8_t* out)
{
    bool transparent[16] = {};
    bool anyTransparent = false;
    int first = -1, second = -1;
    std::uint32_t farthest = 0;
    for (int i = 0; i < 16; ++i) {
        // Only DXT1 turns alpha below 128 into transparency. Such pixels are kept out of the end
        // point search, so their hidden colour cannot stretch the palette.
        if (dxt1 && (px[i] >> 24) < 128) {
            transparent[i] = anyTransparent = true;
            continue;
        }
        // Covers blocks with a single opaque colour, where no pair ever beats a distance of 0. If
        // every pixel is transparent, first stays -1 and both end points become 0.
        if (first < 0)
            first = second = i;
        for (int j = 0; j < i; ++j) {
            if (transparent[j])
                continue;
            const std::uint32_t d = distance(px[i], px[j]);
            if (d > farthest) {
                farthest = d;
                first = i;
                second = j;
            }
        }
    }
    std::uint16_t a = first < 0 ? 0 : pack565(px[first]);
    std::uint16_t b = first < 0 ? 0 : pack565(px[second]);
    bool four = true;
    // The order of the end points tells a DXT1 decoder the mode, so it must be settled before the
    // palette is built and indices are picked; swapping afterwards would change what the indices
    // mean.
    if (anyTransparent) {
        four = false;  // three colours and transparent: c0 <= c1
        if (a > b)
            std::swap(a, b);
    } else if (a < b) {
        std::swap(a, b);
    }
    std::uint32_t pal[4];
    colourPalette(a, b, four, pal);
    std::uint32_t idx = 0;
    for (int i = 0; i < 16; ++i) {
        // Index 0 stays when both end points are equal in four-colour mode. A DXT1 decoder reads
        // equal colours as the three-colour mode, where index 3 would turn the pixel transparent.
        std::uint32_t best = 0;
        if (transparent[i]) {
            best = 3;
        } else if (a != b || !four) {
            std::uint32_t bestD = 0xFFFFFFFFu;
            // Three-colour mode leaves entry 3 out of the search. Its colour bits are 0, so an
            // opaque black pixel would otherwise match it perfectly and vanish.
            for (std::uint32_t k = 0; k < (four ? 4u : 3u); ++k) {
                const std::uint32_t d = distance(px[i], pal[k]);
                if (d < bestD) {
                    bestD = d;
                    best = k;
                }
            }
        }
        idx |= best << (2 * i);
    }
    out[0] = static_cast<std::uint8_t>(a);
    out[1] = static_cast<std::uint8_t>(a >> 8);
    out[2] = static_cast<std::uint8_t>(b);
    out[3] = static_cast<std::uint8_t>(b >> 8);
    zqStoreArgb(out + 4, idx);
}

// a0 > a1 gives six steps between the ends: 255 and 0 yield 218 for entry 2 and 36 for entry 7.
// Otherwise there are four steps, and exact 0 and 255 take the last two entries.
void alphaPalette(std::uint32_t a0, std::uint32_t a1, std::uint32_t pal[8])
{
    pal[0] = a0;
    pal[1] = a1;
    if (a0 > a1) {
        for (std::uint32_t i = 2; i < 8; ++i)
            pal[i] = ((8 - i) * a0 + (i - 1) * a1) / 7;
    } else {
        for (std::uint32_t i = 2; i < 6; ++i)
            pal[i] = ((6 - i) * a0 + (i - 1) * a1) / 5;
        pal[6] = 0;
        pal[7] = 255;
    }
}

}  // namespace

// A DXT1 block is 8 bytes of colour; the others are 16 bytes, alpha first and colour second. Any
// format other than DXT1 and DXT5 is decoded as DXT3, so callers must pass a DXT format.
void zqDxtDecodeBlock(zqGpuFormat format, const std::uint8_t* block, std::uint32_t argb[16])
{
    const std::uint32_t d = zqGpuFormatToD3D(format);
    if (d == pf::gpufmt::DXT1) {
        decodeColour(block, false, argb);
        return;
    }
    decodeColour(block + 8, true, argb);
    std::uint32_t alpha[16];
    if (d == pf::gpufmt::DXT5) {
        std::uint32_t pal[8];
        alphaPalette(block[0], block[1], pal);
        // Sixteen 3-bit indices fill 48 bits and cross byte borders (pixel 2 uses bits 6 to 8), so
        // the six bytes are joined before indexing.
        std::uint64_t bits = 0;
        for (int i = 0; i < 6; ++i)
            bits |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
        for (int i = 0; i < 16; ++i)
            alpha[i] = pal[(bits >> (3 * i)) & 7];
    } else {
        // Two pixels per byte, the low half first. Multiplying by 17 spreads 0 to 15 over 0 to 255
        // exactly.
        for (int i = 0; i < 16; ++i)
            alpha[i] = ((block[i / 2] >> (4 * (i & 1))) & 15) * 17;
    }
    for (int i = 0; i < 16; ++i)
        argb[i] = (argb[i] & 0x00FFFFFFu) | alpha[i] << 24;
}

void zqDxtEncodeBlock(zqGpuFormat format, const std::uint32_t argb[16], std::uint8_t* block)
{
    const std::uint32_t d = zqGpuFormatToD3D(format);
    if (d == pf::gpufmt::DXT1) {
        encodeColour(argb, true, block);
        return;
    }
    encodeColour(argb, false, block + 8);
    if (d == pf::gpufmt::DXT5) {
        std::uint32_t lo = 255, hi = 0;
        for (int i = 0; i < 16; ++i) {
            lo = std::min(lo, argb[i] >> 24);
            hi = std::max(hi, argb[i] >> 24);
        }
        std::uint32_t pal[8];
        // The larger alpha goes first, which selects the eight-value palette whenever the block's
        // alphas differ. With equal alphas index 0 already holds the value, so the search below is
        // skipped.
        alphaPalette(hi, lo, pal);
        std::uint64_t bits = 0;
        for (int i = 0; i < 16; ++i) {
            std::uint32_t best = 0, bestD = 0xFFFFFFFFu;
            if (hi != lo)
                for (std::uint32_t k = 0; k < 8; ++k) {
                    const int v = static_cast<int>(argb[i] >> 24) - static_cast<int>(pal[k]);
                    const auto dd = static_cast<std::uint32_t>(v * v);
                    if (dd < bestD) {
                        bestD = dd;
                        best = k;
                    }
                }
            bits |= static_cast<std::uint64_t>(best) << (3 * i);
        }
        block[0] = static_cast<std::uint8_t>(hi);
        block[1] = static_cast<std::uint8_t>(lo);
        for (int i = 0; i < 6; ++i)
            block[2 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    } else {
        // Keeps the upper four bits of each alpha without rounding: 200 is stored as 12 and
        // decodes to 204.
        for (int i = 0; i < 8; ++i)
            block[i] = static_cast<std::uint8_t>(((argb[2 * i] >> 24) >> 4) |
                                                 (((argb[2 * i + 1] >> 24) >> 4) << 4));
    }
}

void zqDxtDecodeImage(zqGpuFormat format, const std::uint8_t* blocks, std::uint32_t width,
                      std::uint32_t height, std::uint32_t* argb)
{
    const std::uint32_t blockBytes = zqGpuFormatBlockBytes(format);
    // Partial blocks count as whole ones: a width of 5 takes two blocks per row. The inner test
    // then drops decoded pixels beyond the image, as argb holds exactly width * height pixels.
    const std::uint32_t bw = (width + 3) / 4, bh = (height + 3) / 4;
    std::uint32_t px[16];
    for (std::uint32_t by = 0; by < bh; ++by)
        for (std::uint32_t bx = 0; bx < bw; ++bx) {
            zqDxtDecodeBlock(format, blocks + (static_cast<std::size_t>(by) * bw + bx) * blockBytes,
                             px);
            for (std::uint32_t y = 0; y < 4; ++y)
                for (std::uint32_t x = 0; x < 4; ++x) {
                    const std::uint32_t ix = bx * 4 + x, iy = by * 4 + y;
                    if (ix < width && iy < height)
                        argb[static_cast<std::size_t>(iy) * width + ix] = px[y * 4 + x];
                }
        }
}

void zqDxtEncodeImage(zqGpuFormat format, const std::uint32_t* argb, std::uint32_t width,
                      std::uint32_t height, std::uint8_t* blocks)
{
    const std::uint32_t blockBytes = zqGpuFormatBlockBytes(format);
    const std::uint32_t bw = (width + 3) / 4, bh = (height + 3) / 4;
    std::uint32_t px[16];
    for (std::uint32_t by = 0; by < bh; ++by)
        for (std::uint32_t bx = 0; bx < bw; ++bx) {
            for (std::uint32_t y = 0; y < 4; ++y)
                for (std::uint32_t x = 0; x < 4; ++x) {
                    // Repeats the last column and row to fill blocks that overhang the image, so
                    // padding adds no foreign colours. For a width of 5, the second block holds
                    // column 4 four times.
                    const std::uint32_t ix = std::min(bx * 4 + x, width - 1);
                    const std::uint32_t iy = std::min(by * 4 + y, height - 1);
                    px[y * 4 + x] = argb[static_cast<std::size_t>(iy) * width + ix];
                }
            zqDxtEncodeBlock(format, px,
                             blocks + (static_cast<std::size_t>(by) * bw + bx) * blockBytes);
        }
}

// Source rows are expected without padding. An unsupported format returns false at the first
// pixel, so an image with no pixels returns true whatever its non-DXT format.
bool zqImageToArgb(zqGpuFormat format, const std::uint8_t* source, std::uint32_t width,
                   std::uint32_t height, std::uint32_t* argb)
{
    if (isDxt(format)) {
        zqDxtDecodeImage(format, source, width, height, argb);
        return true;
    }
    const std::uint32_t d = zqGpuFormatToD3D(format);
    const std::size_t n = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t v = zqLoadArgb(source + 4 * i);
        switch (d) {
        case pf::gpufmt::A8R8G8B8: argb[i] = v; break;
        case pf::gpufmt::X8R8G8B8: argb[i] = v | 0xFF000000u; break;
        case pf::gpufmt::A8B8G8R8:
        case pf::gpufmt::X8B8G8R8:
            // Swaps red and blue while alpha and green stay put: 0x80112233 becomes 0x80332211.
            argb[i] = (v & 0xFF00FF00u) | (v & 0xFF) << 16 | ((v >> 16) & 0xFF);
            if (d == pf::gpufmt::X8B8G8R8)
                argb[i] |= 0xFF000000u;
            break;
        default: return false;
        }
    }
    return true;
}

// Counterpart of zqImageToArgb, with the same result rules. For the X formats the source alpha is
// written into the unused byte as it is; reading back replaces it with 255.
bool zqImageFromArgb(zqGpuFormat format, const std::uint32_t* argb, std::uint32_t width,
                     std::uint32_t height, std::uint8_t* dest)
{
    if (isDxt(format)) {
        zqDxtEncodeImage(format, argb, width, height, dest);
        return true;
    }
    const std::uint32_t d = zqGpuFormatToD3D(format);
    const std::size_t n = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t v = argb[i];
        switch (d) {
        case pf::gpufmt::A8R8G8B8:
        case pf::gpufmt::X8R8G8B8: zqStoreArgb(dest + 4 * i, v); break;
        case pf::gpufmt::A8B8G8R8:
        case pf::gpufmt::X8B8G8R8:
            zqStoreArgb(dest + 4 * i, (v & 0xFF00FF00u) | (v & 0xFF) << 16 | ((v >> 16) & 0xFF));
            break;
        default: return false;
        }
    }
    return true;
}

// Averages 2x2 pixels byte by byte, alpha included, so the channel order does not matter. Pitches
// are in bytes. Mind the parameter order: destPitch stands before dest, and sourcePitch after it.
void zqHalveArgb(const std::uint8_t* source, std::uint32_t destPitch, std::uint8_t* dest,
                 std::uint32_t sourcePitch, std::uint32_t width, std::uint32_t height)
{
    // An odd last row or column is left out: a width of 5 gives 2 pixels, made from columns 0 to
    // 3.
    const std::uint32_t w = std::max(1u, width / 2), h = std::max(1u, height / 2);
    for (std::uint32_t y = 0; y < h; ++y) {
        const std::uint8_t* row0 = source + static_cast<std::size_t>(2 * y) * sourcePitch;
        const std::uint8_t* row1 = height == 1 ? row0 : row0 + sourcePitch;
        if (height == 1)
            row0 = source;
        std::uint8_t* out = dest + static_cast<std::size_t>(y) * destPitch;
        for (std::uint32_t x = 0; x < w; ++x) {
            // With a side of 1 there is no neighbour to read, so the same column or row is used
            // twice. The 2 added before dividing rounds to nearest: 0, 0, 1, 1 gives 1.
            const std::uint32_t c0 = width == 1 ? 0 : 2 * x * 4;
            const std::uint32_t c1 = width == 1 ? 0 : c0 + 4;
            for (std::uint32_t k = 0; k < 4; ++k)
                out[4 * x + k] = static_cast<std::uint8_t>(
                    (row0[c0 + k] + row0[c1 + k] + row1[c0 + k] + row1[c1 + k] + 2) / 4);
        }
    }
}
