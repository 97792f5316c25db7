#pragma once
// What the decision record and the situation questions share: player
// numbers and sides, the ball, possession, the frame clock and the two
// nearest opponents. Internal to the player AI's sources.
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/playerAi/gameAiShared.h"

namespace plai {

constexpr float kGoalLine = 13465.0f;
constexpr float kBoxX = 9264.0f;
constexpr float kBoxZ = 5160.0f;

inline game::Manager* manager() { return game::Manager::current(); }
inline game::MatchState* match() { return game::gameMatch(); }
inline game::Ball* ball()
{
    game::Manager* m = manager();
    return m != nullptr ? m->ball : nullptr;
}
inline bool isNumber(std::uint32_t n) { return n >= 1 && n <= 22; }
// The player of a number; numbers outside 1..22 read as player 1.
inline game::Player* player(std::uint32_t n)
{
    game::Manager* m = manager();
    return m != nullptr ? m->getPlayerRef(isNumber(n) ? n : 1) : nullptr;
}
inline std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }
inline std::uint8_t sideOfNumber(std::uint32_t n) { return n >= 12 && n <= 22 ? 1 : 0; }
inline float dirOf(const game::Player* p) { return p->st.attackDir < 0 ? -1.0f : 1.0f; }
inline std::uint32_t firstOf(std::uint8_t side) { return side == 0 ? 1 : 12; }
inline float absf(float v) { return v < 0.0f ? -v : v; }
inline std::uint32_t frameNow() { return gameAiTeamFrameCounter(); }
inline std::uint32_t fps() { return game::gameFps(); }

// The player in possession (null when the possession id names nobody).
inline game::Player* possessor()
{
    game::MatchState* s = match();
    return s != nullptr && gameIsPlayerId(&s->ballControllerId) ? gameGetPlayerById(&s->ballControllerId) : nullptr;
}
inline gameAiDecision* record() { return gameAiDecisionRecord(); }
// History entry i (0 newest); an empty entry without a match.
const gameAiDecisionEntry& entry(std::uint32_t i);
// The player's k-th nearest opponent (0, 1; 255 none) and whether one of
// the two nearest is nearer than the squared distance.
inline std::uint8_t nearestOpponent(const game::Player* p, int k)
{
    return p->st.nearBySide[sideOf(p) ^ 1][k];
}
bool opponentWithin(const game::Player* p, float rangeSq);

}  // namespace plai
