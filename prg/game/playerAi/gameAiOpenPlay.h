#pragma once
// What the open-play behaviours, the run orders and the attacking role
// evaluators share: the player's side frame (attack direction, the side
// lines of both sides), the ball, possession and a few small tests. Internal
// to the player AI's sources.
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace op {

inline float absf(float v) { return v < 0.0f ? -v : v; }
// Sign with 0 counted as positive.
inline float sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }
inline float limitAbs(float v, float l) { return absf(v) > l ? sgn(v) * l : v; }
inline float T(float a, float b, float w) { return gameAiBlendTenths(a, b, w); }
inline float P(float a, float b, float w) { return gameAiBlend(a, b, w); }

inline std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }
inline float dirOf(const game::Player* p) { return p->st.attackDir < 0 ? -1.0f : 1.0f; }
inline gameAiTeam* team(const game::Player* p) { return gameAiTeamOf(sideOf(p)); }
inline gameAiTeam* otherTeam(const game::Player* p) { return gameAiTeamOf(sideOf(p) ^ 1); }
// The aptitude flag in the top bit of an ability byte.
inline bool topBit(const game::Player* p, int n) { return p->abilities != nullptr && n >= 0 && n < 48 && (p->abilities[n] & 0x80) != 0; }
// One second of frames at the present frame step.
inline std::int32_t second() { return static_cast<std::int32_t>(gameScaleFrames(60)); }

// The side lines: C the offside line, A the front line, B the mid line.
inline float C(std::uint8_t side) { return game::gameAiOffsideLine(side); }
inline float A(std::uint8_t side) { return gameAiFrontLineX(side); }
inline float B(std::uint8_t side) { return gameAiMidLineX(side); }

inline game::TeamPlayer* squad(game::Player* p) { return game::teamPlayerOf(p); }
// The player of a slot 1..22 (null for others).
inline game::Player* slotPlayer(std::uint32_t slot)
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && slot >= 1 && slot <= 22 ? m->getPlayerRef(slot) : nullptr;
}
// A stored slot as the AI reads it: 0 and slots above 22 read slot 1.
inline game::Player* storedPlayer(std::int32_t slot) { return slotPlayer(slot <= 0 || slot > 22 ? 1 : static_cast<std::uint32_t>(slot)); }

inline game::Ball* ball()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr ? m->ball : nullptr;
}
inline float ballX() { return ball() != nullptr ? ball()->pos[0] : 0.0f; }
inline float ballZ() { return ball() != nullptr ? ball()->pos[2] : 0.0f; }

// The player in possession (null when the possession id names nobody).
inline game::Player* holder()
{
    game::MatchState* s = game::gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballControllerId) ? gameGetPlayerById(&s->ballControllerId) : nullptr;
}
inline bool sideDefends(std::uint8_t side)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->gameSideLostBall[side & 1] != 0;
}
inline bool isFirstBallPlayer(const game::Player* p) { return gameSideBallPlayer(sideOf(p), 0) == p->st.slot; }

inline float distTo(const game::Player* p, float x, float z)
{
    const float dx = x - p->st.pos[0], dz = z - p->st.pos[2];
    return std::sqrt(dx * dx + dz * dz);
}
inline float distSqTo(const game::Player* p, float x, float z)
{
    const float dx = x - p->st.pos[0], dz = z - p->st.pos[2];
    return dx * dx + dz * dz;
}
inline bool moving(const game::Player* p) { return p->st.speed > 0; }

// The side's placePoint as a run target.
inline float& tx(game::Player* p) { return team(p)->placePoint[0]; }
inline float& tz(game::Player* p) { return team(p)->placePoint[1]; }

// The angle from one point to another in the match's convention (as a
// player's angle to a point).
inline std::uint16_t angleFromTo(float fx, float fz, float x, float z)
{
    constexpr double kTurn = 6.2831854820251465;
    float r = static_cast<float>(std::atan2(static_cast<double>(fz - z), static_cast<double>(x - fx)));
    if (r < 0.0f)
        r = static_cast<float>(static_cast<double>(r) + kTurn);
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(static_cast<double>(r) * 65536.0 / kTurn));
}

// b moved toward a by c (a once within c).
inline float toward(float a, float b, float c) { return gameAiStepToward(a, b, c); }

}  // namespace op

// Services of the open play that several handlers share.
// (x1 - x2)^2 + (z1 - z2)^2.
float gameAiPointDistSq(float x1, float z1, float x2, float z2);
// A player ahead of the other side's line turns back: his side's placePoint
// becomes his position plus 1024 along his base facing turned round (within
// 8192 of the way he moves), and his target offset is cleared.
void plAiOnsideStep(game::Player* player);
// Whether a player may push on: by line code and push level, the ball or
// the player far enough ahead, or the player where the holder faces.
bool plAiMayGoForward(game::Player* player, std::int32_t useLine);
// Whether the player should stay up front while his side has lost the ball.
bool plAiStayForwardChance(game::Player* player);
// The test that makes the attack and wing runs lose their marker (kind 7).
bool plAiLoseMarkerTest(game::Player* player);
// The sub-step tests of the behaviours.
bool plAiWingTest(std::int32_t k, game::Player* player);
bool plAiStrikerTest(std::int32_t k, game::Player* player);
bool plAiRunBehindTest(std::int32_t k, game::Player* player);
bool plAiRunChanceTest(game::Player* player);
bool plAiBoxFrontTest(std::int32_t k, game::Player* player);
bool plAiBallSupportTest(std::int32_t k, game::Player* player);
bool plAiWideDefenderTest(game::Player* player);

// Team-side tests the behaviours consult (the team AI's; placeholders until
// built there; whether the player must give up the role of a behaviour id
// is plAiRoleCheckFor): whether he may start a run; the keep tests of behaviours 18, 24 and 29;
// the test of the central run; whether an opponent threatens the goal of a
// back player.
bool plAiCanMakeForwardRun(game::Player* player);
bool plAiWantsBehaviour18(game::Player* player);
bool plAiWantsWideRun(game::Player* player);
bool plAiWideDefenderKeep(game::Player* player);
bool plAiWantsCutInside(game::Player* player);
bool plAiAttackerRunTest(game::Player* player);
// The issuers of the channel run (side choice 0, 1 or 255), the goal-mouth
// run and the run that loses a marker.
std::int32_t plAiIssueChannelRun(game::Player* player, std::int32_t choice);
std::int32_t plAiIssueGoalMouth(game::Player* player);
std::int32_t plAiIssueLoseMarker(game::Player* player);
// Behaviours 9 and 10: the wide players on the two flanks.
void plAiBehWideRunA(game::Player* player);
void plAiBehWideRunB(game::Player* player);
// True when the player leaves his role to the ball play (the behaviour is
// then already ended).
bool plAiYieldToBallPlay(game::Player* player);
