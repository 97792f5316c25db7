#pragma once
// The stadium's layout blocks (data slots 5 to 9 of the stadium core) and
// the collision set built from them.
//
// Where the blocks come from: slot 5, the surface layout block, is the
// fifth set-up block of the file set's file 6 (its second table); slots 6
// to 9 are the four entries of the variant file's third table, the
// boundary quad lists of lists 4 to 7 (x = -halfLength, z = +halfWidth,
// z = -halfWidth, x = +halfLength), given around the origin.
//
// Surface layout block: four 32-bit offsets, relative to the block, of
// quad lists A (at byte 0), B (byte 8), D (byte 16) and C (byte 24); the
// words at 4, 12, 20 and 28 are not read. Lists A to D become lists 0 to 3
// (negative x, positive z, negative z, positive x).
#include <cstdint>

class stCore;
class stPackView;

constexpr std::uint32_t kStSurfaceSlot = 5;
constexpr std::uint32_t kStBoundarySlot = 6;  // 6 to 9
constexpr std::uint32_t kStSurfaceHeaderSize = 32;

// The four boundary quad lists of the variant file's third table into data
// slots 6 to 9 (an entry that is missing leaves its slot empty).
void stCollisionQuadLists(stCore* core, const stPackView& lists);
// The collision set of the stadium (the core's layout record), installed as
// the current collision set.
void stCollisionBuild(stCore* core);
