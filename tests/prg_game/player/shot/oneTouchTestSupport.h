#pragma once
// The first-time play tests' common set-up: a player of the spread match
// standing still at a point, facing one way, with the test's abilities and
// a long time since his last kick, so that nothing but the ball decides
// what he starts.
#include <cstdint>

#include "prg_game/gameTestSupport.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace gametest {

inline game::Player* standingStriker(SpreadMatch& spread, std::uint32_t slot, float x, float z,
                                     std::uint16_t facing, const std::uint8_t* abilities)
{
    game::Player* p = spread.at(slot, x, z);
    p->abilities = abilities;
    p->abilities2 = abilities;
    p->st.facing = p->st.moveDir = facing;
    p->st.baseFacing = 0;
    p->st.speed = 0;
    p->st.kickClock = 200.0f;
    p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
    return p;
}

}  // namespace gametest
