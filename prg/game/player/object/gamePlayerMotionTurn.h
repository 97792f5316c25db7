#pragma once
#include <cstdint>

// A motion's turn per 1/60-s frame scaled to one game frame (factor
// 60 / frames per second), truncated toward zero.
std::int32_t gameMotionTurnScaled(std::int32_t turnPer60, float frameFactor);
