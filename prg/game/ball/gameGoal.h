#pragma once
// A goal: posts, crossbar and net, and the goal-line watch.
#include <cstdint>

#include "prg/game/gameTypes.h"

namespace game {

class Goal {
public:
    explicit Goal(int side) : side(side) {}
    // Net shape and damping.
    void update();
    void netHit(const float* pos, std::int32_t netMode);
    void resetNet();
    // Frame collision and the goal-line watch.
    bool frameHit(BallMotion* m);
    void watchLine(Ball* ball);
    bool postTest(const float* pos);
    bool crossbarTest(const float* pos);

    int side = 0;
    float netRows[32][4] = {};  // 28 or 32 rows by net shape
    std::uint32_t memberA = 0;  // the two member objects of a goal
    std::uint32_t memberB = 0;
};

}  // namespace game
