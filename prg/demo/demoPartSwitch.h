#pragma once
// The cut-scene's small wrappers: a model's part set-up chosen by the kind
// word of its record, and three forwarders of a player motion call.
#include <cstdint>

// Runs the part set-up of kind 0, 1 or 2; false for another kind.
bool demoModelPartSwitch(std::uint32_t kind, void* model);
// Forward a motion call to the handler of one of the three motions.
void demoMotionWrapFirst(void* player, std::int32_t motion);
void demoMotionWrapSecond(void* player, std::int32_t motion);
void demoMotionWrapThird(void* player, std::int32_t motion);
