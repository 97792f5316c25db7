/*
 * Checks a texture description against its surfaces, then builds the file in memory as a 128-byte
 * header followed by the surface bytes. All checks run before any output is built, so a mismatch
 * throws and no partial file comes back. One size rule, ddsLevelBytes, serves both the check of
 * each surface and the linear size in the header. Surfaces are copied unconverted, so the caller's
 * order becomes the file's order.
 */
#include "tools/lib/klvDdsWriter.h"
#include "tools/lib/klvBytes.h"

#include <stdexcept>

namespace klvtools {

namespace {

std::uint32_t fourCC(char a, char b, char c, char d)
{
    return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b) << 8 |
           static_cast<std::uint32_t>(c) << 16 | static_cast<std::uint32_t>(d) << 24;
}

std::uint32_t shrink(std::uint32_t s, std::uint32_t level)
{
    // Halving stops at 1: an 8 x 2 image has levels 8 x 2, 4 x 1, 2 x 1 and 1 x 1.
    const std::uint32_t v = s >> level;
    return v ? v : 1;
}

bool compressed(DdsFormat f) { return f == DdsFormat::Dxt1 || f == DdsFormat::Dxt3 || f == DdsFormat::Dxt5; }

}  // namespace

std::uint32_t ddsLevelBytes(DdsFormat format, std::uint32_t width, std::uint32_t height,
                            std::uint32_t depth)
{
    if (compressed(format)) {
        const std::uint32_t block = format == DdsFormat::Dxt1 ? 8 : 16;
        // Partial 4 x 4 blocks count as whole ones: a 5 x 5 DXT1 level takes 8 * 2 * 2 = 32 bytes,
        // and a 1 x 1 level still takes 8.
        return block * ((width + 3) / 4) * ((height + 3) / 4) * depth;
    }
    return 4 * width * height * depth;
}

std::vector<std::uint8_t> writeDds(const DdsImage& image)
{
    if (image.width == 0 || image.height == 0 || image.levels == 0 || image.depth == 0 ||
        (image.cube && image.volume) || (image.cube && image.width != image.height))
        throw std::invalid_argument("dds: bad description");
    const std::uint32_t faces = image.cube ? 6 : 1;
    if (image.surfaces.size() != static_cast<std::size_t>(faces) * image.levels)
        throw std::invalid_argument("dds: surface count");
    for (std::uint32_t f = 0; f < faces; ++f)
        for (std::uint32_t l = 0; l < image.levels; ++l) {
            // A volume loses depth with each level too; for other images the depth must be
            // non-zero but is otherwise ignored.
            const std::uint32_t d = image.volume ? shrink(image.depth, l) : 1;
            if (image.surfaces[f * image.levels + l].size() !=
                ddsLevelBytes(image.format, shrink(image.width, l), shrink(image.height, l), d))
                throw std::invalid_argument("dds: surface size");
        }

    // The four magic bytes plus the 124-byte header; fields not written below stay zero. Offsets
    // here count from the file's start.
    std::vector<std::uint8_t> out(128, 0);
    out[0] = 'D';
    out[1] = 'D';
    out[2] = 'S';
    out[3] = ' ';
    put32(out, 4, 124);
    std::uint32_t flags = 0x1 | 0x2 | 0x4 | 0x1000;  // caps, height, width, pixel format
    flags |= compressed(image.format) ? 0x80000 : 0x8;  // linear size or pitch
    if (image.levels > 1)
        flags |= 0x20000;
    if (image.volume)
        flags |= 0x800000;
    put32(out, 8, flags);
    put32(out, 12, image.height);
    put32(out, 16, image.width);
    // Compressed formats give the bytes of the whole top level (one slice for a volume), the
    // others the bytes of one row.
    put32(out, 20, compressed(image.format) ? ddsLevelBytes(image.format, image.width, image.height)
                                            : 4 * image.width);
    put32(out, 24, image.volume ? image.depth : 0);
    put32(out, 28, image.levels);
    // Pixel format.
    put32(out, 76, 32);
    switch (image.format) {
    case DdsFormat::Dxt1: put32(out, 80, 0x4); put32(out, 84, fourCC('D', 'X', 'T', '1')); break;
    case DdsFormat::Dxt3: put32(out, 80, 0x4); put32(out, 84, fourCC('D', 'X', 'T', '3')); break;
    case DdsFormat::Dxt5: put32(out, 80, 0x4); put32(out, 84, fourCC('D', 'X', 'T', '5')); break;
    case DdsFormat::Argb32:
    case DdsFormat::Xrgb32:
        put32(out, 80, image.format == DdsFormat::Argb32 ? 0x41 : 0x40);
        put32(out, 88, 32);
        put32(out, 92, 0x00FF0000);
        put32(out, 96, 0x0000FF00);
        put32(out, 100, 0x000000FF);
        put32(out, 104, image.format == DdsFormat::Argb32 ? 0xFF000000u : 0);
        break;
    }
    std::uint32_t caps = 0x1000;  // texture
    if (image.levels > 1 || image.cube || image.volume)
        caps |= 0x8;  // complex
    if (image.levels > 1)
        caps |= 0x400000;  // mip map
    put32(out, 108, caps);
    // 0xFC00 marks all six faces as present, matching the six the surface count demands.
    put32(out, 112, image.cube ? 0x200 | 0xFC00 : image.volume ? 0x200000 : 0);
    for (const auto& s : image.surfaces)
        out.insert(out.end(), s.begin(), s.end());
    return out;
}

}  // namespace klvtools
