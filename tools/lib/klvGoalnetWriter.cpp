/*
 * Lays out a goal net as a grid of cloth points with a matching drawable mesh, and packs such
 * points into a binary block. A point's place in the vector is its index, which the block's lists
 * store and the neighbour links refer to, so reordering the points breaks both. In the default net
 * that index is also the vertex index.
 */
#include "tools/lib/klvGoalnetWriter.h"

#include <cmath>
#include <cstring>

#include "tools/lib/klvBytes.h"

namespace klvtools {

std::vector<std::uint8_t> goalnetClothBlock(const std::vector<GoalnetPoint>& points)
{
    std::vector<std::uint8_t> out(40, 0);
    // Returns an offset rather than a pointer, since a later resize may move the buffer.
    const auto grow = [&out](std::size_t n) {
        const std::size_t at = out.size();
        out.resize(at + n, 0);
        return at;
    };
    put32(out, 0, static_cast<std::uint32_t>(points.size()));
    // Lists are written in this group order, so group 1 comes first; a point of a group outside 0
    // to 3 lands in no list but still counts and keeps its neighbour record.
    static constexpr std::int32_t kOrder[4] = {1, 0, 2, 3};
    for (int w = 0; w < 4; ++w) {
        put32(out, 8 + 4 * w, static_cast<std::uint32_t>(16 + 4 * w));
        // Must be read before the list grows, as the current size is where the list starts: 40 for
        // the first, just past the header.
        put32(out, 24 + 4 * w, static_cast<std::uint32_t>(out.size()));
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (points[i].group != kOrder[w])
                continue;
            // An entry is the point index, the vertex count and 16 bytes per vertex with the
            // vertex index at byte 8, so one vertex takes 24 bytes.
            const std::size_t at = grow(8 + 16 * points[i].vertices.size());
            put32(out, at, static_cast<std::uint32_t>(i));
            put32(out, at + 4, static_cast<std::uint32_t>(points[i].vertices.size()));
            for (std::size_t v = 0; v < points[i].vertices.size(); ++v)
                put32(out, at + 8 + 16 * v + 8, static_cast<std::uint32_t>(points[i].vertices[v]));
        }
        put32(out, grow(4), 0xFFFFFFFFu);
    }
    // Neighbour records follow the last list in point order, with no terminator; each one's
    // leading count tells where the next begins.
    put32(out, 4, static_cast<std::uint32_t>(out.size()));
    for (const GoalnetPoint& p : points) {
        const std::size_t at = grow(4 + 4 * p.neighbours.size());
        put32(out, at, static_cast<std::uint32_t>(p.neighbours.size()));
        for (std::size_t j = 0; j < p.neighbours.size(); ++j)
            put32(out, at + 4 + 4 * j, static_cast<std::uint32_t>(p.neighbours[j]));
    }
    return out;
}

GoalnetDesc defaultGoalnet(float goalX)
{
    constexpr float kDepth = 1.9f, kHalfWidth = 3.66f, kHeight = 2.5f;
    // Cells of about 0.25 m keep the links soft enough for the cloth's
    // explicit steps.
    constexpr std::uint32_t kSide = 8, kBack = 30, kRowCells = 10;
    // Two sides of 9 columns, corners included, plus 29 between them on the back give 47; with 11
    // rows that is 517 points.
    constexpr std::uint32_t kColumns = 2 * (kSide + 1) + kBack - 1, kRows = kRowCells + 1;
    // Pushes the depth away from the centre, so a negative goalX puts the net at smaller x.
    const float sgn = goalX < 0.0f ? -1.0f : 1.0f;
    // Column c as (depth behind the line, z).
    float depth[kColumns], zs[kColumns];
    for (std::uint32_t c = 0; c <= kSide; ++c) {
        depth[c] = kDepth * float(c) / float(kSide);
        zs[c] = -kHalfWidth;
        depth[kColumns - 1 - c] = depth[c];
        zs[kColumns - 1 - c] = kHalfWidth;
    }
    // The corners at columns 8 and 38 are already set by the sides; column 9 continues from the
    // first at z = -3.66 + 7.32 / 30 = -3.416.
    for (std::uint32_t c = kSide + 1; c < kColumns - kSide - 1; ++c) {
        depth[c] = kDepth;
        zs[c] = -kHalfWidth + 2.0f * kHalfWidth * float(c - kSide) / float(kBack);
    }
    GoalnetDesc d;
    d.columns = kColumns;
    d.rows = kRows;
    ModelStream s;
    s.vertexCount = kColumns * kRows;
    s.stride = 32;
    s.elements = {{0, 0, 2, 16}, {0, 12, 2, 18}, {0, 24, 1, 22}};
    s.data.assign(std::size_t(s.vertexCount) * 32, 0);
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (std::uint32_t r = 0; r < kRows; ++r)
        for (std::uint32_t c = 0; c < kColumns; ++c) {
            const std::uint32_t i = r * kColumns + c;
            const float p[3] = {goalX + sgn * depth[c], kHeight * float(r) / float(kRows - 1), zs[c]};
            const float f[8] = {p[0], p[1], p[2], 0.0f, 1.0f, 0.0f, float(c) / 4.0f, float(r) / 4.0f};
            std::memcpy(s.data.data() + 32 * i, f, sizeof f);
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::fmin(lo[a], p[a]);
                hi[a] = std::fmax(hi[a], p[a]);
            }
            GoalnetPoint pt;
            // The rim of the grid is group 0 and the inside group 1: 112 and 405 points.
            pt.group = (r == 0 || r == kRows - 1 || c == 0 || c == kColumns - 1) ? 0 : 1;
            pt.vertices = {std::int32_t(i)};
            // The bounds tests stop links from wrapping between rows; a corner gets two
            // neighbours, an inner point four.
            if (c > 0)
                pt.neighbours.push_back(std::int32_t(i - 1));
            if (c + 1 < kColumns)
                pt.neighbours.push_back(std::int32_t(i + 1));
            if (r > 0)
                pt.neighbours.push_back(std::int32_t(i - kColumns));
            if (r + 1 < kRows)
                pt.neighbours.push_back(std::int32_t(i + kColumns));
            d.points.push_back(pt);
        }
    ModelMesh m;
    m.primitive = 1;
    m.streams.push_back(s);
    for (std::uint32_t r = 0; r + 1 < kRows; ++r)
        for (std::uint32_t c = 0; c + 1 < kColumns; ++c) {
            const std::uint32_t a = r * kColumns + c, b = a + 1, e = a + kColumns, f = e + 1;
            // Both faces: the net is seen from the pitch and from behind.
            m.indices.insert(m.indices.end(), {a, b, f, a, f, e, a, f, b, a, e, f});
        }
    m.bones = {0};
    m.stages = {{0, 0, 0}};
    d.model.bones.resize(1);
    d.model.meshes.push_back(m);
    d.model.visibilityCount = 1;
    ModelShading look;
    look.code = 0x212;
    look.specularPower = 16.0f;
    for (int k = 0; k < 3; ++k) {
        look.diffuse[k] = 0.92f;
        look.ambient[k] = 0.46f;
    }
    d.model.shading.push_back(look);
    ModelGroup g;
    // The box covers the net as laid out here, before any cloth movement.
    for (int a = 0; a < 3; ++a) {
        g.min[a] = lo[a];
        g.max[a] = hi[a];
    }
    d.model.groups.push_back(g);
    ModelMaterial white;
    white.sampler[0] = white.sampler[1] = 1;
    white.sampler[2] = white.sampler[3] = white.sampler[4] = 2;
    d.model.materials = {white};
    d.model.textureNames = {"white"};
    d.model.textureKeys = {{{0u, 0u, 1u, 0x40000000u}}};
    return d;
}

}  // namespace klvtools
