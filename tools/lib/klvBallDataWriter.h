#pragma once
// Writer of the ball data file of one ball kind (file id 0x4000002 + kind):
// "KBAL", version 1, the kind, the part count 5, then two meshes and three
// textures, each {u32 type (1 mesh, 2 texture), u16 texture number, u16 0,
// u32 size, the bytes}. All little-endian.
#include <cstdint>
#include <vector>

namespace klvtools {

struct BallDataFields {
    std::uint32_t kind = 0;
    std::vector<std::uint8_t> meshA, meshB;
    std::vector<std::uint8_t> textures[3];
    std::uint16_t textureNumbers[3] = {0, 1, 2};
};

std::vector<std::uint8_t> ballDataFile(const BallDataFields& fields);
// A small default ball: an octahedron in each level of detail and three
// 4 x 4 textures.
BallDataFields defaultBallData(std::uint32_t kind);

}  // namespace klvtools
