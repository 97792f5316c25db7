#pragma once
// Small helpers the holding modes and their step moves share: angle sums,
// the holding step and its countdown, frames at the match rate, the role
// class, the turning test and the other side's lead player and plan.
#include <cstdint>

#include "prg/game/gameHelpers.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/playerAi/plAiHold.h"
#include "prg/game/teamAi/gameAiCarryCommon.h"

namespace holdstep {

inline std::uint16_t add(std::uint16_t a, std::uint32_t b) { return static_cast<std::uint16_t>(a + b); }
inline std::int32_t& stepOf(game::Player* p) { return carry::squad(p)->aiRecord.workWords[1]; }
inline std::int32_t fr(std::uint32_t n) { return static_cast<std::int32_t>(gameScaleFrames(n)); }
inline void setStep(game::Player* p, std::int32_t n, std::int32_t countdown)
{
    plAiSetHoldStep(p, n);
    plAiHoldCountdown(p) = countdown;
}
inline std::int32_t roleClass(const game::Player* p) { return plAiRoleClass(p->st.slot); }
inline bool turning(const game::Player* p) { return p->st.action == 3 || p->st.action == 25; }
inline game::Player* opposingLead(const game::Player* p)
{
    return carry::slotPlayer(gameSideBallPlayer(carry::sideOf(p) ^ 1, 0));
}
inline bool opposingPlan(const game::Player* p)
{
    const gameAiTeam* o = gameAiTeamOf(carry::sideOf(p) ^ 1);
    return o != nullptr && o->planFlag != 0;
}

}  // namespace holdstep
