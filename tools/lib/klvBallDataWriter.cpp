/*
 * Builds the ball data file by appending, so the parts must be written in file order: header, two
 * meshes, three textures. The default ball fills the same fields with generated data, ready for
 * the writer.
 */
#include "tools/lib/klvBallDataWriter.h"

namespace klvtools {

namespace {

void put32(std::vector<std::uint8_t>& o, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        o.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void part(std::vector<std::uint8_t>& o, std::uint32_t type, std::uint16_t number, const std::vector<std::uint8_t>& b)
{
    put32(o, type);
    o.push_back(static_cast<std::uint8_t>(number));
    o.push_back(static_cast<std::uint8_t>(number >> 8));
    o.push_back(0);
    o.push_back(0);
    put32(o, static_cast<std::uint32_t>(b.size()));
    o.insert(o.end(), b.begin(), b.end());
}

}  // namespace

std::vector<std::uint8_t> ballDataFile(const BallDataFields& f)
{
    std::vector<std::uint8_t> o = {'K', 'B', 'A', 'L'};
    put32(o, 1);
    put32(o, f.kind);
    put32(o, 5);
    part(o, 1, 0, f.meshA);
    part(o, 1, 0, f.meshB);
    for (int i = 0; i < 3; ++i)
        part(o, 2, f.textureNumbers[i], f.textures[i]);
    return o;
}

BallDataFields defaultBallData(std::uint32_t kind)
{
    BallDataFields f;
    f.kind = kind;
    // Six vertices (x, y, z as signed bytes of 1/100 m) and eight faces.
    const std::vector<std::uint8_t> octahedron = {6, 8, 11, 0, 0, 245, 0, 0, 0, 11, 0, 0, 245, 0, 0, 0, 11, 0, 0, 245,
                                                  0, 2, 4, 0, 4, 3, 0, 3, 5, 0, 5, 2, 1, 4, 2, 1, 3, 4, 1, 5, 3, 1, 2, 5};
    // The counts 6 and 8 lead the list. Byte 245 reads as -11 when signed, so each vertex sits
    // 0.11 m from the centre.
    f.meshA = octahedron;
    f.meshB = octahedron;
    for (int t = 0; t < 3; ++t) {
        f.textures[t].assign(4 * 4 * 4, 0);
        // i / 4 is the pixel and i / 16 its row, so the parity makes a checkerboard; texture 1 is
        // the inverse of textures 0 and 2.
        for (std::size_t i = 0; i < f.textures[t].size(); ++i)
            f.textures[t][i] = static_cast<std::uint8_t>(((i / 4 + i / 16 + static_cast<std::size_t>(t)) & 1) ? 255 : 32);
    }
    return f;
}

}  // namespace klvtools
