#pragma once
// What the restart placements share: the players by number, the taker and
// partner, the spot, signs and the clamps. Internal to the placement sources.
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace rp {

inline game::Manager* manager() { return game::Manager::current(); }
inline game::MatchState* match() { return game::gameMatch(); }
inline bool isNumber(std::uint32_t n) { return n >= 1 && n <= 22; }
// The player of a number (null outside 1..22).
inline game::Player* at(std::uint32_t n)
{
    game::Manager* m = manager();
    return m != nullptr && isNumber(n) ? m->getPlayerRef(n) : nullptr;
}
inline game::TeamPlayer* squad(game::Player* p) { return game::teamPlayerOf(p); }
inline std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }
inline float dirOf(const game::Player* p) { return p->st.attackDir < 0 ? -1.0f : 1.0f; }
// Sign with 0 counted as positive.
inline float sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }
inline float absf(float v) { return v < 0.0f ? -v : v; }
inline bool isKeeper(const game::Player* p) { return p->st.slot == 1 || p->st.slot == 12; }
// The formation position code of his line-up place (0 goalkeeper, 1..40
// outfield); the role byte itself only tells the keeper from the others.
inline std::uint8_t code(const game::Player* p) { return p->formationByte; }
inline gameAiTeam* team(std::uint8_t side) { return gameAiTeamOf(side); }
inline gameAiTeam* teamOf(const game::Player* p) { return gameAiTeamOf(sideOf(p)); }

inline std::uint8_t restartKind()
{
    const game::MatchState* s = match();
    return s != nullptr ? s->restartKind : 0;
}
inline std::uint8_t takerId() { return gameRestartTaker(0); }
inline std::uint8_t partnerId() { return gameRestartTaker(1); }
inline bool isTaker(const game::Player* p) { return takerId() != gameNoneId && p->st.playerId == takerId(); }
inline bool isPartner(const game::Player* p) { return partnerId() != gameNoneId && p->st.playerId == partnerId(); }
// The taker's number: 1..22, 0 for the ball, 255 none.
inline std::uint8_t takerNumber() { return gameRestartSlotOfId(takerId()); }
// The taker's player; slot 1 when none is named.
inline game::Player* takerOrFirst()
{
    const std::uint8_t n = takerNumber();
    return at(isNumber(n) ? n : 1);
}
// The side of the taker's player; player 1 stands in for none and the ball.
inline std::uint8_t takerSide()
{
    const std::uint8_t n = takerNumber();
    return isNumber(n) && n >= 12 ? 1 : 0;
}
inline std::uint8_t sideDefending(std::uint8_t side)
{
    const game::MatchState* s = match();
    return s != nullptr && side < 2 ? s->gameSideLostBall[side] : 0;
}
inline std::uint8_t restartSideDefending(std::uint8_t side)
{
    const game::MatchState* s = match();
    return s != nullptr && side < 2 ? s->restart.sideFlags[side] : 0;
}
inline game::RestartFlow::RestartObject* object()
{
    game::MatchState* s = match();
    return s != nullptr ? &s->restart.object : nullptr;
}
inline void spot(float* x, float* z) { gameGetRestartPosition(x, z); }
inline void storedSpot(float* x, float* z)
{
    const game::MatchState* s = match();
    *x = s != nullptr ? s->stoppageSpot[0] : 0.0f;
    *z = s != nullptr ? s->stoppageSpot[2] : 0.0f;
}
inline void setPlace(game::Player* p, float x, float z)
{
    if (gameAiTeam* t = teamOf(p)) {
        t->placePoint[0] = x;
        t->placePoint[1] = z;
    }
}
inline float placeX(const game::Player* p)
{
    const gameAiTeam* t = teamOf(p);
    return t != nullptr ? t->placePoint[0] : 0.0f;
}
inline float placeZ(const game::Player* p)
{
    const gameAiTeam* t = teamOf(p);
    return t != nullptr ? t->placePoint[1] : 0.0f;
}
// |v| above lim becomes lim with v's sign.
inline float clampAbs(float v, float lim) { return absf(v) > lim ? sgn(v) * lim : v; }
inline std::int32_t restartRole(game::Player* p)
{
    game::TeamPlayer* t = squad(p);
    return t != nullptr ? t->aiRecord.workWords[4] : 0;
}
inline std::int32_t restartIndex(game::Player* p)
{
    game::TeamPlayer* t = squad(p);
    return t != nullptr ? t->aiRecord.workWords[5] : 0;
}
inline void setRestartRole(game::Player* p, std::int32_t v)
{
    if (game::TeamPlayer* t = squad(p))
        t->aiRecord.workWords[4] = v;
}
inline void setRestartIndex(game::Player* p, std::int32_t v)
{
    if (game::TeamPlayer* t = squad(p))
        t->aiRecord.workWords[5] = v;
}
inline bool matchRandomOn()
{
    const game::Manager* m = manager();
    return m != nullptr && m->randomSwitch != nullptr;
}
// The match mode (gameMatchMode): 0 in an ordinary match, 4 the mode in
// which the placements leave the marking alone.
inline std::uint8_t matchModeByte()
{
    const game::MatchState* s = match();
    return s != nullptr ? static_cast<std::uint8_t>(s->clock.modeByte1) : 0;
}
// The match manager's match-mode value (its control mode).
inline std::int32_t managerModeValue()
{
    game::Manager* m = manager();
    return m != nullptr ? m->controlMode() : 0;
}
inline void ballPos(float* x, float* z)
{
    const game::Manager* m = manager();
    *x = m != nullptr && m->ball != nullptr ? m->ball->pos[0] : 0.0f;
    *z = m != nullptr && m->ball != nullptr ? m->ball->pos[2] : 0.0f;
}

}  // namespace rp
