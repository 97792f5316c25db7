#pragma once
// What the take-ball decision and the challenge selectors share: the start
// of a technique timed to a ball frame, the play speed of their step
// counts, the run speed a motion needs and the decision's state once its
// gates have passed.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace game {
class Ball;
}

namespace plcha {

// Bit of plFrameFlags: the take-ball decision ran this frame.
constexpr std::uint32_t kFrameTakeBall = 0x2;

// The play speed of the decision's step counts: the frame factor, a little
// quicker for skilled and fast players.
float takePlaySpeed(const game::Player& p);
// The integer distance from the last contact point to the ball's path
// point i.
std::int32_t contactDist(std::int32_t i);
// The run speed motion m, started at s0 and played at x, needs to bring its
// contact point to path point i; while above the limit it is asked again
// with 16 and then 32 less distance.
std::int32_t takeSpeed(std::int32_t m, std::int32_t s0, std::int32_t i, float x, std::int32_t limit);

// The start of a challenge technique: motion, frames, directions and the
// challenge sub-state.
struct TakeStart {
    std::int32_t motion = 0;
    std::int32_t startFrame = 0;
    std::int32_t ballFrame = 0;
    std::uint16_t aim = 0;
    std::int32_t mirror = 0;
    std::int32_t speed = -1;  // -1: the run speed stays
    std::uint16_t targetFacing = 0;
    std::uint16_t wordA = 0, wordB = 0;
    std::int32_t shed = -1;  // plActArgE; -1: 512 unless the player holds the ball
    std::int32_t facing = -1;
    std::int32_t subState = 0;
    std::int32_t blend = 8;
    bool commit(game::Player& p) const;
};

// The decision's values once its gates have passed (steps 14 on).
struct TakeContext {
    game::Player& p;
    game::Ball& ball;
    std::uint16_t dir;
    std::uint16_t ref;
    std::int32_t a;
    std::int32_t side;
    bool stickless;
    bool nearOpp;
    float mSq;
    std::int32_t t;
    float x;
    float F;
    game::Player* O;
    float oSq;
};

// Steps 14 to 25: the techniques in their order; 1 when one started.
std::int32_t takeTechniques(TakeContext& c);

}  // namespace plcha
