#pragma once
// The frame of the pass run (action 11) as its step files share it: the
// player, the ball, the angle A and rounded distance D to the pass target,
// the heading word h and the ball's path length N.
#include <cstdint>

#include "prg/game/player/actions/gamePlayerPassRunCommon.h"

namespace game::passrun {

struct Frame {
    Player& p;
    Ball& b;
    std::uint16_t A = 0;
    std::int32_t D = 0;
    std::uint16_t h = 0;
    std::int32_t N = 0;

    // A and D toward the pass target.
    void aim()
    {
        const std::int32_t* t = plpassrun::passTarget();
        const auto x = static_cast<float>(t[0]), z = static_cast<float>(t[1]);
        A = p.angleToPoint(x, z);
        D = roundDist(x - p.st.pos[0], z - p.st.pos[2]);
        N = pathLength(b);
    }
};

// The sub-states of the approach (in their own file).
void stepMeet(Frame& f);        // 4 and 25
void stepApproach(Frame& f);    // 20
void stepAlongPath(Frame& f);   // 21
// The final approach. In modes 0 and 9 the ball-control step steers by the
// manager's result point: after the smoothing that is the smoothed move
// point; without it, the run's target point as posted and read back in the
// step (the bent-in point, shielded side included), so that a network
// receiver steers by the synchronised point.
void stepFinal(Frame& f);       // 22

// Sub-state 4 with both waits at frames(4), told to the peers.
inline void toMeeting(Frame& f, bool bothWaits)
{
    if (bothWaits)
        plpassrun::waitCountB(f.p) = static_cast<std::uint8_t>(frames(4));
    f.p.st.waitTimer = static_cast<std::uint8_t>(frames(4));
    f.p.st.contactState = 3;
    toSub(f.p, 4);
}

}  // namespace game::passrun
