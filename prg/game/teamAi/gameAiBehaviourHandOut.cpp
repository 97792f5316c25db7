// The behaviour hand-out: the team decisions leave the slots of the players
// they chose in the side's record; here a computer player in action 7 takes
// the behaviour his slot asks for, or, with none, may be sent on one of the
// free runs (far post, wide, cutting inside, dropping deep, a marking run),
// an overlap or a forward run.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiTeamPredicates.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/system/utility/sysRandom.h"

using namespace aitask;

namespace {

bool randomOn()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}

// A draw 0..99, 0 while the match's random switch is off.
std::int32_t r100() { return randomOn() ? static_cast<std::int32_t>(sysRandomNext() % 100u) : 0; }

// Zero counts as positive, so a ball exactly on the long axis is taken to be on the positive side.
float signOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

float attackDirF(std::uint8_t side)
{
    // Multiplying an x by this sign gives progress toward the goal the side attacks: x -3000 with
    // direction -1 becomes 3000. A missing team record reads as +1.
    const gameAiTeam* t = gameAiTeamOf(side);
    return t != nullptr && t->attackDir < 0.0f ? -1.0f : 1.0f;
}

// Both hand-outs give up on a player in one of these behaviours before they read any slot, so
// neither replaces it.
bool leftAlone(std::uint8_t b) { return b == 12 || b == 14 || b == 37 || b == 41 || b == 55; }

// The marking job is refused to a player who is not in the game or who is
// on the ball.
bool markingRefused(const game::Player* p)
{
    return !p->isActive() || p->st.slot == ballPlayer(sideOf(p), 0) || possessor() == p;
}

// A behaviour his slot asks for: set afresh only when he is not in it yet.
bool give(game::TeamPlayer* tp, std::uint8_t id)
{
    if (tp->aiRecord.behaviour != id)
        plAiSetBehaviour(tp, id);
    return true;
}

// The marking step shared by both hand-outs: the player takes behaviour 39
// on his mark target unless he cannot mark now or marks already.
void takeMark(game::TeamPlayer* tp)
{
    // A refused player keeps his current behaviour, and both callers still report him as handled.
    // One already in 39 does not get his target copied again here.
    if (markingRefused(tp) || tp->aiRecord.behaviour == 39)
        return;
    plAiSetBehaviour(tp, 39);
    // Written after the switch to 39, so the target stands whatever the switch does to the record.
    tp->aiRecord.behaviourTarget() = tp->aiRecord.markTarget();
}

std::uint8_t bit(std::uint8_t v, int n) { return static_cast<std::uint8_t>((v >> n) & 1u); }

}  // namespace

// ------------------------------------------------------------ free runs

bool plAiWantsDropDeep(game::Player* p)
{
    if (p == nullptr || possessor() == nullptr)
        return false;
    const std::uint8_t side = sideOf(p);
    // At most two of a side drop deep together. The count comes first, so the trait is rolled only
    // while a place is free.
    if (countBehaviour(side, 29) >= 2 || !traitRoll(p))
        return false;
    const std::uint8_t r = p->st.role;
    if (!(r == 1 || r == 2 || r == 6 || r == 7 || r == 8 || r == 9))
        return false;
    // Positive progress refuses him: with attack direction -1, x 500 gives -500 and passes, while
    // x -500 is refused. Exactly 0 passes.
    if (p->st.pos[0] * attackDirF(side) > 0.0f)
        return false;
    return plAiAheadOfPlay(p);
}

bool plAiWantsWideRun(game::Player* p)
{
    if (p == nullptr || !gameAiTeamDecisionsAllowed() || engaged(p) || runToGoalOpen(p) != 0)
        return false;
    const std::uint8_t side = sideOf(p);
    const gameAiTeam* t = gameAiTeamOf(side);
    const gameAiTeam* o = gameAiTeamOf(side ^ 1);
    if (t == nullptr || o == nullptr || t->goalPathOpen != 0 || t->spaceAhead != 0 || o->pressingCountdown != 0)
        return false;
    const float d = dirOf(p);
    const float x = p->st.pos[0], z = p->st.pos[2];
    // He must be level with the ball or ahead of it, and within 2048 of his own side's front line.
    if (x * d < ballX() * d || roleClass(p) >= 4 || std::fabs(gameAiShapeOf(side).frontX - x) > 2048.0f)
        return false;
    // The run is for a player on the ball's side of the long axis who already stands wider than
    // the ball.
    if (signOf(z) != signOf(ballZ()) || !(std::fabs(ballZ()) < std::fabs(z)))
        return false;
    const std::uint8_t ro = runOptions(p);
    std::int32_t c = 1;
    // c is the highest roll that still passes. It starts at 1, 2 or 5 and grows with the run
    // option bits for the flank he is on, bits 5 to 7 on one side and 1 to 3 on the other.
    if (behaviour(p) != 24)
        c = bit(ro, 4) != 0 ? 2 : topBit(p, 27) ? 5 : 1;
    std::uint16_t look = 0;
    if (z * attackDirF(side) >= 0.0f) {
        c += 4 * bit(ro, 6) + bit(ro, 5) + 1 + bit(ro, 7);
        // A quarter turn from his base facing; the cast wraps the angle within 16 bits.
        look = static_cast<std::uint16_t>(p->st.baseFacing - 0x4000);
    } else {
        c += 4 * bit(ro, 2) + bit(ro, 3) + bit(ro, 1);
        look = static_cast<std::uint16_t>(p->st.baseFacing + 0x4000);
    }
    // Anyone counted within 8729 units and 0x3000 either side of that direction halves the chance,
    // rounding down: 9 becomes 4.
    if (plAiCountInConeCore(p, look, 0x3000, 8729.0f * 8729.0f, 2) > 0)
        c /= 2;
    // Equality passes, so c = 5 succeeds on rolls 0 to 5, six in a hundred. With the random switch
    // off the roll is 0 and this test lets everyone through.
    if (c < r100())
        return false;
    // Once the roll has passed, the run is his only while nobody of his
    // side is on it.
    return countBehaviour(side, 24) <= 0;
}

bool plAiWantsCutInside(game::Player* p)
{
    if (p == nullptr || !gameAiTeamDecisionsAllowed() || !traitRoll(p) || !plAiPassLaneTest(p))
        return false;
    const float z = p->st.pos[2];
    // He must be near the long axis, on the other side of it from the ball and over 2048 away
    // across: z 1000 against ball z -1200 passes, against -900 it fails.
    if (!(std::fabs(z) < 2344.0f) || signOf(z) == signOf(ballZ()) || !(std::fabs(z - ballZ()) > 2048.0f))
        return false;
    std::int32_t c = topBit(p, 18) ? 40 : 10;
    if (topBit(p, 22))
        c += 10;
    // The limit is 10, 20, 40 or 50. One order 16 already out on the side blocks another.
    return r100() <= c && gameAiCountPlayerOrders(sideOf(p), 16) == 0;
}

bool plAiWantsMarkRun(game::Player* p)
{
    if (p == nullptr || !gameAiTeamDecisionsAllowed() || !traitRoll(p) || engaged(p))
        return false;
    const std::uint8_t side = sideOf(p);
    if (countBehaviour(side, 33) > 0)
        return false;
    std::int32_t c = scaled(p, 2, 20) / 30;
    if (topBit(p, 22) || topBit(p, 18))
        c += 10;
    const std::uint8_t mate = pairSlot(p);
    // The mate's range check must stay ahead of the last line, which uses the slot as an index
    // into the distance table.
    if (!(pairTimer(p) > 66) || mate == 0 || mate > 22 || r100() > c)
        return false;
    const float d = dirOf(p);
    // He must not be behind the ball, and must be within 2048 of the other side's line.
    if (p->st.pos[0] * d < ballX() * d || std::fabs(p->st.pos[0] - gameAiShapeOf(side ^ 1).lineX) > 2048.0f)
        return false;
    if (!(static_cast<float>(p->st.ballDistSq) < 4096.0f * 4096.0f))
        return false;
    return p->st.distSqTo[mate] < 1024.0f * 1024.0f;
}

bool plAiWantsFarPostRun(game::Player* p)
{
    if (p == nullptr || !gameAiTeamDecisionsAllowed())
        return false;
    const std::uint8_t side = sideOf(p);
    const gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return false;
    const std::uint8_t level = strategyLevel(side);
    // k is how many such runs the strategy level allows. Levels 0 and 1 give 0, which no count can
    // be below, so the run is then refused; level 3 gives 2.
    const std::int32_t k = level <= 1 ? 0 : level - 1;
    // Orders 6 and 7 weigh half and round down together: one adds nothing, three add one.
    const std::int32_t busy = countBehaviour(side, 32) + countBehaviour(side, 15) +
                              (gameAiCountPlayerOrders(side, 6) + gameAiCountPlayerOrders(side, 7)) / 2;
    if (!(busy < k))
        return false;
    // The other side's players in the area it attacks (the one at this
    // side's goal).
    std::int32_t theirs = 0;
    const float od = sideDir(side ^ 1);
    for (std::uint32_t slot = keeperSlot(side ^ 1); slot < keeperSlot(side ^ 1) + 11u; ++slot) {
        const game::Player* q = playerAt(slot);
        if (q != nullptr && q->isActive() && q->st.pos[0] * od > 9264.0f && std::fabs(q->st.pos[2]) <= 5160.0f)
            ++theirs;
    }
    if (!(theirs < k + 1))
        return false;
    const float a = attackDirF(side);
    const float D = p->st.pos[0] * a;
    const float T = p->st.targetX * a;
    if (D < 7216.0f || t->taskCounter36 == 0)
        return false;
    const std::uint8_t ro = runOptions(p);
    // The option bits stretch the reach from 1280 up to 1792, moving the nearest accepted progress
    // from 7984 back to 7472.
    const float reach = 1280.0f + 128.0f * bit(ro, 1) + 256.0f * bit(ro, 2) + 128.0f * bit(ro, 3);
    if (D > 9264.0f - reach && std::fabs(p->st.pos[2]) < 2856.0f && D > T)
        return true;
    // Otherwise his target decides: it may lie up to 512 short of the other side's line. Target
    // 8000 passes for a line at 8400 but not at 8600.
    return T + 512.0f > gameAiShapeOf(side ^ 1).lineX * a;
}

// ------------------------------------------------------------ the hand-outs

bool plAiAssignTeamBehaviour(game::Player* player)
{
    game::TeamPlayer* tp = player != nullptr ? asTeamPlayer(player) : nullptr;
    if (tp == nullptr)
        return false;
    const std::uint8_t side = sideOf(tp);
    const gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr || tp->st.slot == ballPlayer(side, 0) || tp->st.action != 7 || leftAlone(tp->aiRecord.behaviour))
        return false;
    game::gamePlayerAiRecord& ai = tp->aiRecord;
    const std::uint8_t slot = tp->st.slot;
    // The order of these tests is the priority: 51 and 45 override a mark and clear it, while 53,
    // 52 and 16 are reached only without one.
    if (t->roleSlot51 == slot) {
        plAiChangeBehaviour(tp, 51);
        ai.markTarget() = 0;
        return true;
    }
    if (t->roleSlot45 == slot) {
        plAiChangeBehaviour(tp, 45);
        ai.markTarget() = 0;
        return true;
    }
    if (ai.markTarget() != 0) {
        takeMark(tp);
        return true;
    }
    if (t->roleSlot53 == slot) {
        plAiChangeBehaviour(tp, 53);
        ai.markTarget() = 0;
        return true;
    }
    if (t->roleSlot52 == slot) {
        plAiChangeBehaviour(tp, 52);
        return true;
    }
    if (t->roleSlot16 == slot) {
        plAiChangeBehaviour(tp, 16);
        // Set after the behaviour change, so the change cannot overwrite the value.
        ai.workWords[0] = t->roleSlot16Next;
        return true;
    }
    return false;
}

bool plAiAssignBehaviour(game::Player* player)
{
    game::TeamPlayer* tp = player != nullptr ? asTeamPlayer(player) : nullptr;
    if (tp == nullptr || leftAlone(tp->aiRecord.behaviour))
        return false;
    const std::uint8_t side = sideOf(tp);
    if (!gameAiTeamDecisionsAllowed() || tp->st.slot == ballPlayer(side, 0) || tp->st.action != 7)
        return false;
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return false;
    game::gamePlayerAiRecord& ai = tp->aiRecord;
    const std::uint8_t slot = tp->st.slot;
    if (t->roleSlot45 == slot) {
        plAiChangeBehaviour(tp, 45);
        ai.markTarget() = 0;
        return true;
    }
    if (ai.markTarget() != 0) {
        takeMark(tp);
        return true;
    }
    gameAiPickPairRun(tp);

    // The designated players in this order: a player named twice takes the
    // first behaviour of the list.
    const struct {
        // The slots are copied when the list is built, so anything that alters the roles has to
        // run before it.
        std::uint8_t field;
        std::uint8_t id;
    } named[] = {
        {t->roleSlot9, 9},   {t->roleSlot10, 10}, {t->roleSlot11, 11}, {t->roleSlot19, 19},
        {t->roleSlot20, 20}, {t->roleSlot28, 28}, {t->roleSlot22, 22}, {t->roleSlot23, 23},
        {t->roleSlot13, 13}, {t->roleSlot15, 15},
    };
    for (const auto& n : named)
        if (n.field == slot)
            return give(tp, n.id);
    for (std::uint8_t s : t->roleSlot17)
        if (s == slot)
            return give(tp, 17);
    if (t->roleSlot31 == slot) {
        plAiChangeBehaviour(tp, 31);
        return true;
    }
    if (t->roleSlot16 == slot) {
        plAiChangeBehaviour(tp, 16);
        ai.workWords[0] = t->roleSlot16Next;
        return true;
    }

    // The free runs below are only for a player in behaviour 8; anyone else without a named slot
    // keeps what he is doing.
    if (ai.behaviour != 8)
        return false;
    if (plAiWantsMarkRun(tp)) {
        // This run and the cut inside are given as orders, where the far post, wide and deep runs
        // change the behaviour directly.
        gameAiAddPlayerOrder(tp, 7, 3, pairSlot(tp));
        return true;
    }
    if (plAiWantsFarPostRun(tp)) {
        plAiChangeBehaviour(tp, 32);
        return true;
    }
    if (plAiWantsCutInside(tp)) {
        gameAiAddPlayerOrder(tp, 16, 3, 0);
        return true;
    }
    if (plAiWantsWideRun(tp)) {
        plAiChangeBehaviour(tp, 24);
        return true;
    }
    if (plAiWantsDropDeep(tp)) {
        plAiChangeBehaviour(tp, 29);
        return true;
    }
    // No return follows, so a player given the overlap order can still receive order 13 or 4 in
    // the same call.
    if (countBehaviour(side, 28) == 0 && plAiWantsOverlap28(tp))
        gameAiAddPlayerOrder(tp, 11, 5, 0);

    const game::Manager* m = game::Manager::current();
    const game::Player* lead = playerAt(ballPlayer(side, 0));
    // Both he and the designated ball player must pass the lane test, and his base facing must
    // differ from the ball's direction by more than 0x2C00, about 62 degrees.
    if (t->goalPathOpen != 0 && lead != nullptr && m != nullptr && m->ball != nullptr && plAiPassLaneTest(tp) &&
        plAiPassLaneTest(lead) && plAngleDiff(tp->st.baseFacing, m->ball->dir) > 0x2C00) {
        gameAiAddPlayerOrder(tp, 13, tp->st.role >= 31 ? 5 : 3, 0);
        // False is returned although an order was added, so the result does not tell a caller
        // whether orders were given.
        return false;
    }
    if (tp->st.role >= 36) {
        const float a = attackDirF(side);
        // Being more than 2048 behind the ball is enough by itself: ball progress 3000 admits a
        // player at 900, since 952 is greater.
        if (!gameAiCanMakeForwardRun(tp) && !(ballX() * a - 2048.0f > tp->st.pos[0] * a))
            return false;
        // The check keeps order 4 from being added again on later calls while he still has it.
        if (!gameAiHasPlayerOrder(tp, 4))
            gameAiAddPlayerOrder(tp, 4, 10, 0);
    }
    return false;
}
