#pragma once
// Writers of the goal nets: the cloth block of a net (its points by group,
// the mesh vertices that show each point and the neighbour table) and the
// default net, a model with one mesh and the cloth block that matches it.
//
// Cloth block layout (little-endian): int32 point count N, int32 offset of
// the neighbour table, then four int32 distances d (for groups 1, 0, 2 and
// 3) from byte 8 to a word holding the offset of that group's records. This
// writer puts the four offset words at bytes 24 to 39, then the groups (per
// point: int32 index, uint32 vertex count V, V 16-byte entries whose bytes
// 8 to 11 hold the vertex index; -1 ends a group), then the neighbour table
// (per point: int32 count, then the indices).
#include <cstdint>
#include <vector>

#include "tools/lib/klvModelWriter.h"

namespace klvtools {

struct GoalnetPoint {
    std::int32_t group = 1;  // 0 fixed, 1, 2 or 3
    std::vector<std::int32_t> vertices;
    std::vector<std::int32_t> neighbours;
};

std::vector<std::uint8_t> goalnetClothBlock(const std::vector<GoalnetPoint>& points);

// The default net behind the goal line at x = goalX (+-52.5): two sides
// and a back wall 1.9 m deep, 2.5 m high, 7.32 m wide, as a grid of 47
// columns (nine along each side, 29 across the back between the corners)
// and 11 rows; one vertex per point, every cell drawn from both faces. Fixed (group 0): the ground row, the top row and the columns at
// the posts; the rest is group 1.
struct GoalnetDesc {
    ModelDesc model;
    std::vector<GoalnetPoint> points;
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
};
GoalnetDesc defaultGoalnet(float goalX);

}  // namespace klvtools
