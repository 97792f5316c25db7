#pragma once
// The running motion's values that the state machine and the speed rules
// read once per step.
#include <cstdint>

namespace game {
class Player;
}

struct gamePlayerMotionContext {
    std::int32_t id = 0;      // motion id
    std::int32_t F = 0;       // the channel's frame
    std::int32_t K = 0;       // key frame
    std::int32_t R = 0;       // recover frame
    std::int32_t N = 0;       // length in frames
    std::int32_t T = 0;       // recorded turn in degrees
    std::int32_t M = 1;       // mirror sign
    float step = 1.0f;        // the channel's frames per update
    std::int32_t Ls = 0;      // loop start
    std::int32_t Le = 0;      // loop end
    std::int32_t B = 0;       // base speed
    bool finished = false;
};

namespace game {
gamePlayerMotionContext gamePlayerMotionContextOf(const Player& p);
}
// Whether the state machine has a step for the motion id.
bool gamePlayerHasMotionStep(std::int32_t motion);
