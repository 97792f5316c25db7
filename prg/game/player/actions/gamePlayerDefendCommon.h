#pragma once
// Small reads the marking and positioning runs share: the ball, the match's
// result point, the side's players, the skill level, the pitch's goal
// points and the team values these runs consult.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerChaseCommon.h"
#include "prg/game/player/actions/gamePlayerDefendFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/system/utility/sysMath.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/cursor/gameCursor.h"

namespace game::defend {

inline constexpr std::int32_t kGoalX = 13465;

inline std::int32_t skill() { return gameAiComLevel(); }
inline bool computer(const Player& p) { return p.st.controlKind != 0; }
inline bool someoneControls() { return plcPossessorIsPlayer(); }
inline Player* controller()
{
    const MatchState* s = gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballControllerId) ? gameGetPlayerById(&s->ballControllerId) : nullptr;
}
inline std::uint8_t sideOf(const Player& p) { return p.st.slot > 11 ? 1 : 0; }
inline Player* lead(std::uint8_t side, int which) { return plcPlayerAt(gameSideBallPlayer(side, which)); }
inline Player* opposingLead(const Player& p) { return lead(sideOf(p) ^ 1, 0); }
inline std::uint8_t keeperSlot(std::uint8_t side) { return side == 0 ? 1 : 12; }

inline std::int32_t frames(std::int32_t n) { return plcT(n); }
inline std::int32_t fps() { return static_cast<std::int32_t>(gameFps()); }
inline std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }

// The own goal point (-13465 x attack direction, 0) and its angle from a point.
inline float ownGoalX(const Player& p) { return static_cast<float>(-kGoalX * p.st.attackDir); }
inline std::uint16_t angleFromTo(float ax, float az, float bx, float bz)
{
    return gameAngleOfVector(plcTrunc(bx - ax), plcTrunc(az - bz));
}
inline float distF(float ax, float az, float bx, float bz)
{
    const double dx = static_cast<double>(ax) - bx, dz = static_cast<double>(az) - bz;
    return static_cast<float>(std::sqrt(dx * dx + dz * dz));
}
inline std::int32_t dist(float ax, float az, float bx, float bz) { return plcTrunc(distF(ax, az, bx, bz)); }
inline std::int32_t distRounded(float ax, float az, float bx, float bz)
{
    return plcTrunc(std::nearbyint(distF(ax, az, bx, bz)));
}
inline std::int64_t sq(std::int64_t v) { return v * v; }

// The ability byte rescaled above a floor ((v - f) x 100 / (100 - f), 0 at or below).
inline std::int32_t scaled(const Player& p, int n, std::int32_t f)
{
    const std::int32_t v = p.ability(n) & 0x7F;
    return v <= f ? 0 : (v - f) * 100 / (100 - f);
}

inline float* resultPoint() { return chasecommon::resultPoint(); }
inline void setResult(float x, float z)
{
    float* r = resultPoint();
    r[0] = x;
    r[2] = z;
}

// The side's players in an action.
inline std::int32_t countInAction(std::uint8_t side, std::uint8_t action) { return gameCountPlayersInAction(side, action); }

// A run ends (play stopped, or the player handed back): a player locked by
// a cursor gets the free run's sub-state 48, any other the stumble-free
// wait of action 24; both post 3.
void stopForStoppage(Player& p);
// Play is stopped for the runs: the play-block flag, or play off except
// while a free kick waits for its taker.
bool playStopped();

// The zone of the ball the pressing and marking runs leave every frame
// (gameDefendZone, 0..4).
inline std::int32_t& defendZone() { return plShared().defendZone; }

// The team values the runs consult, kept by the team AI: its work flags
// A and B and the side's push.
std::uint8_t teamFlagA(std::uint8_t side);
std::uint8_t teamFlagB(std::uint8_t side);
// The held-ball point (a ball in the hands).
float heldBallX();
float heldBallZ();
// The keeper-ball flag of a side.
bool keeperBallFlag(std::uint8_t side);
// The cursor manager's flag byte of a player.
std::uint8_t cursorFlagOf(const Player& p);
// The frame at which the other side's first ball player meets the ball.
std::int32_t otherLeadFrame(Player& p);
// The sum of the side's five side-rating bytes less the other side's.
std::int32_t sideMargin(std::uint8_t side);

// The player AI's receive and pass choices for a marker near the ball
// (-1 unreachable, 0 no shot, 1 shoot first time; a receiver or 0).
std::int32_t chooseReceive(Player& p, float x, float z);
std::int32_t choosePass(Player& p, std::int32_t flag);

}  // namespace game::defend
