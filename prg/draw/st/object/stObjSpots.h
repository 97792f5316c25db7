#pragma once
// Spots in the crowd for the stadium objects: seats from which flags are
// waved and stands from which the effects start.
#include <cstdint>

#include "zq/zqMath.h"

// Choices made here:
// - A side's stand is stand block 0 for side 0 and block 4 for side 1 (the
//   two end stands, where each team's supporters sit).
// - The stadium type that adjusts a seat is the stadium parameters' first
//   16-bit value (value8).
// - A stand counts as switched off while the object set's word for it is
//   nonzero.
// - A seat is asked for at most kStObjSeatTries times; a stand that offers
//   only spots above the height limit gives no seat instead of asking for
//   ever.
constexpr std::uint32_t kStObjSeatTries = 64;

// A seat of the side's crowd (selector -1 any group, +1 the groups marked
// for flags): false when the side's crowd value is 0, the crowd gives no
// spot, or every try stood too high. The colour (4 bytes) may be null.
bool stObjPickSeat(std::uint32_t side, std::int32_t selector, zqVec3* position, std::uint8_t* colour);
// The seat adjustment by stadium type, and the height limit of a type.
zqVec3 stObjSeatAdjust(std::uint32_t stadiumType, zqVec3 seat);
float stObjSeatHeightLimit(std::uint32_t stadiumType);
// A spot in stand block 0..7 while the crowd is enabled and has the block;
// the spot mask selects the groups (-1 any), clearFirst frees the mask's
// used spots first.
bool stObjPickCrowdSpot(std::uint32_t block, zqVec3* position, std::int32_t mask = -1, bool clearFirst = false);
// A spot in a stand in front of the camera (forward x, z of the view):
// the end stand (4 when forward x > 0, else 0) and the side stand (6 when
// forward z > 0, else 2) in a random order, kind 4 only the side stand; the
// direction is the spot's facing (x, 0, z) normalised.
bool stObjPickFacingSpot(float forwardX, float forwardZ, zqVec3* position, zqVec3* direction, std::uint32_t* stand,
                         std::uint32_t kind);
// The smoke bombs of a side's crowd value (0, 2, 4, 8 by crowd level) while
// the stadium manager's third crowd byte and the effects option are set;
// else 0.
std::uint32_t stObjSmokeBombCount(std::uint32_t crowdValue);
// The effects byte of the system options that the smoke-bomb count looks
// at. The system options record comes with the options screens; until it
// exists the byte is here, on.
extern std::uint8_t gStObjEffectsOption;
