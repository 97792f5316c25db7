#pragma once
// Shorthands the ball holder's pass, through-ball, first-touch, cross and
// run-mode decisions share. Internal to their sources.
#include <cstdint>

#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAiHolder.h"
#include "prg/game/teamAi/gameAiCarryCommon.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiTeamPredicates.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"

namespace hold {

using namespace carry;

inline float sq(float v) { return v * v; }
inline std::int32_t sa(const game::Player* p, int b, std::int32_t f) { return scale(p, b, f); }
// n ticks of 1/60 s as frames at the present frame step (the table below
// 33, the rounded quotient above).
inline std::int32_t G(std::int32_t n)
{
    if (n < 0)
        n = 0;
    if (n < 33)
        return static_cast<std::int32_t>(gameAiStepFrames(static_cast<std::uint32_t>(n)));
    return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n)));
}
inline std::int32_t E(std::uint32_t n) { return static_cast<std::int32_t>(gameAiStepFrames(n)); }
inline std::int32_t Fs(std::uint32_t n) { return static_cast<std::int32_t>(gameScaleFrames(n)); }
inline std::int32_t comLevel(const game::Player* p) { return level(p); }
inline std::uint8_t slotOf(const game::Player* p) { return validSlot(p->st.slot) ? p->st.slot : 1; }
inline std::uint32_t firstSlot(std::uint8_t side) { return side == 0 ? 1u : 12u; }
inline bool isKeeperSlot(const game::Player* p) { return p->st.slot == 1 || p->st.slot == 12; }
// The own goalkeeper of the player's side.
inline game::Player* ownKeeper(const game::Player* p) { return slotPlayer(sideOf(p) == 0 ? 1 : 12); }
inline float dSq(const game::Player* p, const game::Player* q) { return p->st.distSqTo[slotOf(q)]; }
inline std::uint16_t angTo(const game::Player* p, const game::Player* q) { return p->st.angleTo[slotOf(q)]; }
inline std::uint8_t rating(const game::Player* p) { return gameAiPassRatingOf(p); }
inline std::uint8_t passClass(const game::Player* p) { return gameAiPassClassOf(p); }
// A random percent roll (the program's generator, whatever the switch).
inline bool percent(std::int32_t c)
{
    return gameRandomPercent(static_cast<std::uint16_t>(c < 0 ? 0 : (c > 0xFFFF ? 0xFFFF : c)));
}
inline bool active(game::Player* p) { return p != nullptr && p->isActive(); }
inline std::int32_t ballZoneClass(const game::Player* p)
{
    const game::TeamPlayer* t = squad(p);
    return t != nullptr ? t->ballZoneClass : 0;
}
inline std::uint8_t holdingMode(const game::Player* p)
{
    const game::TeamPlayer* t = squad(p);
    return t != nullptr ? static_cast<std::uint8_t>(t->aiRecord.workWords[0]) : 0;
}
inline bool facesBack(const game::Player* p)
{
    const gameAiTeam* t = team(p);
    return t != nullptr && t->ballPlayerFacesBack != 0;
}
inline bool goalPathOpen(const game::Player* p)
{
    const gameAiTeam* t = team(p);
    return t != nullptr && t->goalPathOpen != 0;
}
inline bool spaceAhead(const game::Player* p)
{
    const gameAiTeam* t = team(p);
    return t != nullptr && t->spaceAhead != 0;
}
inline std::uint32_t sinceKick(const game::Player* p)
{
    const gameAiTeam* t = team(p);
    return t != nullptr ? t->framesSinceKick : 0;
}
inline std::uint8_t holdCount(const game::Player* p)
{
    const gameAiTeam* t = team(p);
    return t != nullptr ? t->holdCount : 0;
}
inline std::uint8_t situation(const game::Player* p)
{
    const gameAiTeam* t = team(p);
    return t != nullptr ? t->attackSituation : 0;
}
// The x of a side's offside line (its second-last player).
inline float offsideLine(std::uint8_t side) { return game::gameAiOffsideLine(side); }
// Entry makers: a pass entry of a kind for the player to a receiver slot,
// and a shot entry.
inline bool passEntry(game::Player* p, std::int32_t kind, std::uint8_t receiver)
{
    return gameAiAddPassTactic(kind, p, receiver) != 0;
}
inline bool shotEntry(game::Player* p, std::int32_t kind) { return gameAiAddShotTactic(kind, p) != 0; }
inline bool tryPass(game::Player* p, std::uint16_t a, std::int32_t m, std::uint16_t w)
{
    return gameAiTryPass(p, a, m, w) != 0;
}
// The outfield players of a side in slot order: 2..11 or 13..22.
inline std::uint32_t outfieldFirst(std::uint8_t side) { return side == 0 ? 2u : 13u; }

}  // namespace hold
