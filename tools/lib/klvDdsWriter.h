#pragma once
// Writer of DDS texture files: DXT1, DXT3, DXT5 and 32-bit pixels (with or
// without alpha), 2D, cube and volume textures, with mip levels.
//
// Layout: "DDS ", a 124-byte header (flags, height, width, pitch or linear
// size, depth, mip count, pixel format at byte 76 of the header, caps), then
// the surfaces: for each face (cube: +X, -X, +Y, -Y, +Z, -Z) its levels from
// the largest down, a volume level holding all its slices.
#include <cstdint>
#include <vector>

namespace klvtools {

enum class DdsFormat { Dxt1, Dxt3, Dxt5, Argb32, Xrgb32 };

struct DdsImage {
    DdsFormat format = DdsFormat::Argb32;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t depth = 1;  // volumes
    std::uint32_t levels = 1;
    bool cube = false;
    bool volume = false;
    // Faces x levels, face-major; each entry exactly the level's bytes
    // (32-bit pixels are stored B, G, R, A).
    std::vector<std::vector<std::uint8_t>> surfaces;
};

// Bytes of one level (a volume level: all its slices).
std::uint32_t ddsLevelBytes(DdsFormat format, std::uint32_t width, std::uint32_t height,
                            std::uint32_t depth = 1);

// The file; throws std::invalid_argument when the surfaces do not fit the
// description.
std::vector<std::uint8_t> writeDds(const DdsImage& image);

}  // namespace klvtools
