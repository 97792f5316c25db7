#pragma once
// The points of a demo group that the leader's motion gives its members.
#include <cstdint>

// Stores point k (1..7) of the group: the root of the leader's motion at
// frame 2 x (k - 1), the leader first put at his motion's root at `frame`
// when he has not reached it yet; the leader is left as he was.
void demoGroupPointSample(std::uint8_t group, std::uint32_t k, float frame);
// The pace that brings member k to the group's point k in `framesLeft`.
void demoGroupSpeedToPoint(std::uint8_t group, std::uint32_t k, std::int32_t framesLeft);
