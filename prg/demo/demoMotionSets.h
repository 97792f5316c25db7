#pragma once
// The motion sets the cut-scene slot of the animation archives can hold,
// by index, and the index of the set loaded there now.
#include <cstdint>

constexpr std::uint32_t kDemoMotionSets = 139;
// The set number of index 0..138 (0 for other indexes).
std::uint32_t demoMotionSetNumber(std::uint32_t index);
// The index of a set number, 139 when it is none of them.
std::uint32_t demoMotionSetIndexOf(std::uint32_t set);
// The index of the set loaded in the cut-scene slot (5), 139 when none.
std::uint32_t demoMotionSetIndex();
