// Two questions the run-up to the ball asks: whether the approach keeps
// its kick locked, and whether to jockey behind a close opponent.
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game {

// The pass run (action 11) comes to the ball with its kick already chosen:
// its approach stays locked.
std::int32_t Player::runUpTest() { return st.action == 11 ? 1 : 0; }

// Jockeying: never for the player in possession. Only when the two
// directions a and b part by 64/256 or more, or the ball is within 256
// (384 in approach mode 5); not when the ball runs toward him (within
// 32/256 of the line from it to him). Then yes when his nearest opponent is
// close (squared 65536 at speed 4352 or less, or in mode 5 squared 82944 at
// 4864 or less) or, within 2 m, slower than him and in his way (within
// 32/256 of his running direction).
bool Player::shouldJockey(std::uint16_t a, std::uint16_t b, std::int32_t dist, std::int32_t speed)
{
    const MatchState* s = gameMatch();
    if (s != nullptr && s->ballControllerId == st.playerId)
        return false;
    const bool mode5 = st.workWordB == 5;
    if (!(plAngleDiff8(a, b) >= 64 || dist <= (mode5 ? 384 : 256)))
        return false;
    const Ball* ball = plact::ball();
    if (ball != nullptr && plAngleDiff8(ball->dir, static_cast<std::uint16_t>(st.ballAngle + 0x8000)) < 32)
        return false;
    const std::uint8_t o = st.nearBySide[st.slot >= 12 ? 0 : 1][0];
    const Player* O = o >= 1 && o <= 22 ? plact::playerAt(o) : nullptr;
    if (O == nullptr)
        return false;
    const float d = st.distSqTo[o];
    if ((d <= 65536.0f && speed <= 4352) || (mode5 && d <= 82944.0f && speed <= 4864))
        return true;
    return d <= 262144.0f && O->st.speed < st.speed && plAngleDiff8(st.angleTo[o], st.moveDir) <= 32;
}

}  // namespace game
