#pragma once
// Small reads the defensive runs share: the frame scale, the skill level,
// the rescaled abilities, the opposing ball player and the possession tests,
// and the team settings they read that the team AI does not keep yet.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerPressFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

std::int32_t gameAiComLevel();

namespace game {
// Ability byte 8 above 50 in steps of five (0..15).
std::int32_t plAbility8Bonus(const Player* player);
}  // namespace game

namespace pldef {

inline std::int32_t F(std::int32_t n) { return game::plcT(n); }
inline std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }
inline std::uint8_t sideOf(const game::Player& p) { return p.st.slot > 11 ? 1 : 0; }
inline std::int32_t level() { return gameAiComLevel(); }
inline bool computer(const game::Player& p) { return p.st.controlKind != 0; }
// The ability byte n rescaled above the floor f to 0..100.
inline std::int32_t scaled(const game::Player& p, int n, std::int32_t f)
{
    const std::int32_t v = p.ability(n);
    return v > f ? (v - f) * 100 / (100 - f) : 0;
}
inline std::int32_t s3(const game::Player& p) { return scaled(p, 3, 20); }
inline std::int32_t s25(const game::Player& p) { return scaled(p, 25, 40); }

inline game::Player* slotPlayer(std::uint32_t slot) { return game::plcPlayerAt(slot); }
// O: the other side's first ball player.
inline game::Player* opposingLead(const game::Player& p) { return slotPlayer(gameSideBallPlayer(sideOf(p) ^ 1u, 0)); }
inline bool isLead(const game::Player& p) { return p.st.slot != 0 && gameSideBallPlayer(sideOf(p), 0) == p.st.slot; }
inline bool isSecond(const game::Player& p) { return p.st.slot != 0 && gameSideBallPlayer(sideOf(p), 1) == p.st.slot; }

inline bool controlled() { return game::plcPossessorIsPlayer(); }
inline game::Player* controller()
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || !gameIsPlayerId(&s->ballControllerId))
        return nullptr;
    return slotPlayer(gamePlayerNumberOfId(&s->ballControllerId));
}
// The other side's goalkeeper has the ball under control.
inline bool opposingKeeperControls(const game::Player& p)
{
    const game::Player* c = controller();
    return c != nullptr && c->st.role == 0 && sideOf(*c) != sideOf(p);
}
inline float attackX(const game::Player& p, float x) { return x * static_cast<float>(p.st.attackDir); }
inline std::int32_t ballPathIndex(std::int32_t n) { return n < 0 ? 0 : n >= game::kBallPathFrames ? game::kBallPathFrames - 1 : n; }

// The team settings of the runs that the team AI does not keep yet.
bool teamWorkFlagA(std::uint8_t side);
bool teamWorkFlagB(std::uint8_t side);
std::uint8_t teamPressByte(std::uint8_t side);
// The byte after the ball-player pairs: set while a side may not hold on.
bool noHoldByte();
float clearanceLineX(std::uint8_t side);
std::uint16_t sidePush(std::uint8_t side);

}  // namespace pldef

// The player AI's answers the press decisions read.
bool plAiMayPressNow(const game::Player* player);
bool plAiTeamPresses(const game::Player* player);
bool plAiIsMarkedTarget(const game::Player* player);
bool plAiIsAttackingDefender(const game::Player* player);
