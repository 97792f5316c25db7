// The restart kick style of a taker, the goal-kick style, the aim point of a
// free kick on the goal line, and the set-up's small distance tests.
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"

namespace game {

// Works out a taker's kick style and measures a restart against the goal he attacks. The style is
// bits 1 to 4 of the first ability byte, so a byte of 6 gives 3, and the two chooser methods store
// it in the taker's kickStyle. Style 4 passes for every restart kind but 6; the others need kind 1
// at least 8 m into the attacked half, and, style 3 apart, a z within 5672 of the middle. The free
// functions share the restart taker and the ball through the manager.
std::int32_t Player::resetForRestart()
{
    const MatchState* s = gameMatch();
    float x = 0.0f, z = 0.0f;
    gameGetRestartPosition(&x, &z);
    const std::uint8_t kind = s != nullptr ? s->restartKind : 0;
    const std::int32_t style = abilities != nullptr ? (abilities[0] >> 1) & 15 : 0;
    if (kind == 6)
        return 0;
    if (style == 4)
        return 4;
    if (kind != 1)
        return 0;
    if (x * static_cast<float>(st.attackDir) < 2048.0f)
        return 0;
    return (std::abs(static_cast<std::int32_t>(z)) < 5672 || style == 3) ? style : 0;
}

// The draw runs from 0 to 9 and sets workWords[0] to 1 for 8 and 9, two times in ten. Without the
// random switch no number is drawn, so the random sequence does not advance. A slot outside 1 to
// 22 returns 0, which is also a valid style.
std::int32_t Player::chooseGoalKickStyle(std::int32_t takerSlot)
{
    Manager* m = Manager::current();
    if (m == nullptr || takerSlot < 1 || takerSlot > 22)
        return 0;
    Player* t = m->getPlayerRef(static_cast<std::uint32_t>(takerSlot));
    if (t == nullptr)
        return 0;
    const bool random = m->randomSwitch != nullptr;
    const std::uint32_t r = random ? static_cast<std::uint32_t>(gameCrtRand()) % 10u : 0u;
    t->st.workWords[0] = (random && r >= 8) ? 1u : 0u;
    t->kickStyle = static_cast<std::uint32_t>(t->resetForRestart());
    return static_cast<std::int32_t>(t->kickStyle);
}

void Player::chooseCornerStyle(std::int32_t takerSlot)
{
    Manager* m = Manager::current();
    if (m == nullptr || takerSlot < 1 || takerSlot > 22)
        return;
    if (Player* t = m->getPlayerRef(static_cast<std::uint32_t>(takerSlot)))
        t->kickStyle = static_cast<std::uint32_t>(t->resetForRestart());
}

}  // namespace game

void gameFreeKickAimPoint(game::Player* p)
{
    game::Manager* m = game::Manager::current();
    if (p == nullptr || m == nullptr || m->ball == nullptr)
        return;
    const float bx = m->ball->pos[0], bz = m->ball->pos[2];
    // Distance left in x to the goal line on the ball's side; abs(gx) below projects the aim onto
    // that line even when it points the other way.
    const std::int32_t d = 13465 - std::abs(static_cast<std::int32_t>(bx));
    const std::uint16_t aim = p->st.workWordC;  // the aim direction (plActionClock)
    const std::int32_t gx = gameAngleX(aim, 256);
    const std::int32_t gz = gameAngleZ(aim, 256);
    const float X = bx >= 0.0f ? 13465.0f : -13465.0f;
    float z;
    // A direction with no x part would divide by zero, so z goes straight to a touch line.
    // Otherwise, with d 4096, gx 128 and gz 221, z moves 7072 from the ball.
    if (gx == 0)
        z = aim > 0x8000 ? 8729.0f : -8729.0f;
    else
        z = bz + static_cast<float>(gz * d / std::abs(gx));
    p->st.targetX = X;
    p->st.targetZ = z;
    p->st.plannedDir = p->angleToPoint(X, z);
}

std::int32_t gameRestartBallDistSqToGoal()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return 0;
    const std::uint8_t slot = gameRestartSlotOfId(gameRestartTaker(0));
    const game::Player* t = slot >= 1 && slot <= 22 ? m->getPlayerRef(slot) : nullptr;
    // Without a taker the goal at positive x is used.
    const float gx = static_cast<float>((t != nullptr ? t->st.attackDir : 1) * 13465);
    const std::int32_t dx = static_cast<std::int32_t>(m->ball->pos[0] - gx);
    const std::int32_t dz = static_cast<std::int32_t>(m->ball->pos[2]);
    return dx * dx + dz * dz;
}

bool gameFreeKickNearGoal()
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || m->isControlMode(5))
        return false;
    const std::uint8_t slot = gameRestartSlotOfId(gameRestartTaker(0));
    const game::Player* t = slot >= 1 && slot <= 22 ? m->getPlayerRef(slot) : nullptr;
    if (t == nullptr)
        return false;
    const std::uint8_t c = t->restartClass();
    // Classes 0 and 1 together mean less than 40 m from the attacked goal.
    return c == 0 || c == 1;
}
