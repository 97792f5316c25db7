// The player AI's short answers to the defensive runs and the clearance
// decisions: may he press now, does his team press, is the ball player the
// man he marks, is he a defender under attack, what his marking kick choice
// is, and whether a ball met deep in his own end should go away at once.
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerPressCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/game/teamAi/gameAiMarking.h"

namespace {

constexpr float kGoalLineX = 13465.0f;

std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7u) == 1 ? 1 : 0; }

game::Player* slotPlayer(std::uint32_t slot)
{
    const game::Manager* m = game::Manager::current();
    return (m != nullptr && slot >= 1 && slot <= 22) ? m->getPlayerRef(slot) : nullptr;
}

// The side has lost the ball and defends.
bool defends(const game::Player* p)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->gameSideLostBall[sideOf(p)] != 0;
}

// The player who controls the ball, none when it is loose.
game::Player* controller()
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || s->ballControllerId == 0xFF || (s->ballControllerId & 7u) > 1u)
        return nullptr;
    const game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return nullptr;
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        game::Player* q = m->getPlayerRef(slot);
        if (q != nullptr && q->st.playerId == s->ballControllerId)
            return q;
    }
    return nullptr;
}

// x along the player's own attack direction (negative: his own half).
float forwardX(const game::Player* p, float x) { return p->st.attackDir < 0 ? -x : x; }

std::uint8_t markedSlot(const game::Player* p)
{
    const game::TeamPlayer* t = game::teamPlayerOf(p);
    return t != nullptr ? const_cast<game::TeamPlayer*>(t)->aiRecord.markTarget() : 0;
}

}  // namespace

// Only his side's first ball player goes to the ball while the side
// defends; the others hold their marks or block.
bool plAiMayPressNow(const game::Player* player)
{
    if (player == nullptr || !defends(player))
        return false;
    return gameSideBallPlayer(sideOf(player), 0) == player->st.slot;
}

// The team presses while its push level sends it forward.
bool plAiTeamPresses(const game::Player* player)
{
    return player != nullptr && plAiPushForward(const_cast<game::Player*>(player)) == 1;
}

// The opponent on the ball (or, with the ball loose, the opposing first
// ball player) is the man he marks.
bool plAiIsMarkedTarget(const game::Player* player)
{
    if (player == nullptr)
        return false;
    const std::uint8_t mark = markedSlot(player);
    if (mark < 1 || mark > 22)
        return false;
    const game::Player* c = controller();
    const std::uint8_t target =
        c != nullptr ? c->st.slot : gameSideBallPlayer(static_cast<std::uint8_t>(sideOf(player) ^ 1u), 0);
    return target == mark;
}

// A back-line player (position codes 1 to 7) while the ball lies in his own
// half.
bool plAiIsAttackingDefender(const game::Player* player)
{
    if (player == nullptr || player->st.role < 1 || player->st.role > 7)
        return false;
    const game::Ball* b = game::Manager::current() != nullptr ? game::Manager::current()->ball : nullptr;
    return b != nullptr && forwardX(player, b->pos[0]) < 0.0f;
}

// The marking player's kick choice: 1 when the man he marks has the ball
// under control, 2 when the ball is loose and that man is his side's first
// ball player (he is about to get it), else 0.
std::int32_t plAiMarkKickChoice(game::TeamPlayer* entry)
{
    if (entry == nullptr || !gameIsPlayOn())
        return 0;
    const std::uint8_t mark = entry->aiRecord.markTarget();
    const game::Player* M = slotPlayer(mark);
    if (M == nullptr || !M->isActive())
        return 0;
    const game::Player* c = controller();
    if (c != nullptr)
        return c == M ? 1 : 0;
    const std::uint8_t mSide = mark >= 12 ? 1 : 0;
    return gameSideBallPlayer(mSide, 0) == mark ? 2 : 0;
}

// A ball met in his own third goes away at once when it is near his own
// goal line (inside the penalty area's depth) or no way forward is free
// within 8 m, a quarter turn wide.
bool plAiShouldClearBall(game::Player* player, float x, float /*z*/)
{
    if (player == nullptr || player->st.controlKind == 0)
        return false;
    const float fx = forwardX(player, x);
    if (fx >= -kGoalLineX / 3.0f)
        return false;
    if (fx < -9264.0f)
        return true;
    const std::uint16_t ahead = player->angleToPoint(static_cast<float>(player->st.attackDir) * kGoalLineX, 0.0f);
    return !gameAiIsDirectionClear(player, ahead, 0x2000, 2048.0f * 2048.0f);
}

// Under pressure deep in his own half: the point lies in the deeper half
// of his own half and one of his two nearest opponents is within 3 m.
bool plAiDangerTest(game::Player* player, float x, float /*z*/)
{
    if (player == nullptr)
        return false;
    if (forwardX(player, x) >= -kGoalLineX / 2.0f)
        return false;
    return plAiOpponentWithin(player, 768.0f * 768.0f);
}
