// The runs in support of the side with the ball: the support runner
// (behaviour 15), the box runner (13), the flank overlap with its side runs
// (22) and the late runner (19).
#include <cmath>
#include <cstdint>

#include "prg/game/gameEnds.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"

using namespace aitask;

namespace {

bool randomOn()
{
    // True only when a manager exists and its randomSwitch is set. It guards the draws where a
    // nonzero result means success, in finalDraw and in two passes of gameAiRoleTask19; the draws
    // that succeed on zero go without it.
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}
bool oneIn(std::uint32_t n) { return gameMatchRandom(n) == 0; }
bool bitZero() { return gameMatchRandom(2) == 0; }
float signOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// A bound of zero or less gives 0 without spending a draw, so callers may let their bound shrink
// past zero as a rating grows.
std::int32_t drawBelow(std::int32_t n) { return n > 0 ? static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(n))) : 0; }

bool isForwardRole(std::uint8_t r)
{
    return r == 29 || r == 30 || r == 31 || r == 33 || r == 35 || r == 36 || r == 38 || r == 40;
}

// Takes a pointer to member so that the tasks for 22, 15 and 13 can share it. Slot 0 stands for
// nobody chosen, and both sides are wiped because the side that was deciding before may not be the
// current one.
void clearBoth(std::uint8_t gameAiTeam::*field)
{
    for (std::uint8_t side = 0; side < 2; ++side)
        if (gameAiTeam* t = gameAiTeamOf(side); t != nullptr)
            t->*field = 0;
}

// The squad's key-player index lives in team settings without a known
// place: nobody counts as the key player, so the bonus of 10 never applies.
std::int32_t keyedDrive(const game::Player* p)
{
    // The cap at 99 matters to mainTest, which subtracts this value from 99 and converts the
    // result to unsigned; a larger value would wrap to a huge bound.
    const std::int32_t s = scaled(p, 26, 60);
    return s > 99 ? 99 : s;
}

bool commonStart(const game::Player* p)
{
    return p->isActive() && p->st.slot != ballPlayer(sideOf(p), 0) && traitRoll(p);
}

// ------------------------------------------------------------ overlap 22

bool wantsOverlap22(const game::Player* p)
{
    // Multiplying an x by the attack direction makes larger mean further forward for either side,
    // so one comparison serves both. A player already past the other side's lineX is refused.
    if (!commonStart(p) || !isForwardRole(p->st.role))
        return false;
    const std::uint8_t side = sideOf(p);
    const float d = dirOf(p);
    const float x = p->st.pos[0], z = p->st.pos[2];
    if (x * d > gameAiShapeOf(side ^ 1).lineX * d)
        return false;
    std::int32_t c = attackDrive(p) / 2;
    if (topBit(p, 18))
        c += 30;
    else if (topBit(p, 24) || topBit(p, 22))
        c += 10;
    // The percentage draw comes first and is therefore spent even if a position test or a later
    // check turns the player down. He may be at most 512 behind the ball along the attack, and
    // nobody on his side may be in behaviour 22 or 28.
    const bool wish = gameRandomPercent(static_cast<std::uint16_t>(c)) && std::fabs(z - ballZ()) < 2182.25f &&
                      std::fabs(x - ballX()) < 3072.0f && ballX() * d - x * d <= 512.0f &&
                      countBehaviour(side, 22) == 0 && countBehaviour(side, 28) == 0;
    if (std::fabs(x - ballX()) > 32.0f * static_cast<float>(scaled(p, 2, 20)) + 6732.5f)
        return false;
    if (behaviourShouldEnd(p, 22))
        return false;
    // Integer division sets the quota: levels 0 and 1 give 0 and so no overlap, levels 2 and 3
    // give 1, level 4 gives 2.
    return wish && roleClass(p) != 4 && countBehaviour(side, 22) < strategyLevel(side) / 2 && behaviour(p) != 22;
}

bool holderLooksAt(const game::Player* h, const game::Player* p, std::int32_t limit)
{
    return plAngleDiff(h->st.facing, h->st.angleTo[p->st.slot]) < limit;
}

bool sideRunA(const game::Player* p)
{
    const game::Player* h = possessor();
    if (h == nullptr || !topBit(p, 19))
        return false;
    // The permitted angle widens with the rating: a scaled value of 20 gives (20 + 224) * 32 =
    // 7808, and 32 gives 8192.
    if (!holderLooksAt(h, p, (scaled(p, 2, 20) + 224) * 32))
        return false;
    const std::int32_t lg = lineGroup(p);
    if (lg == 2)
        return true;
    // Line group 2 has already been accepted at any distance. Group 1 must be near the holder: a
    // scaled value of 40 gives 5 * 40 + 2816 = 3016, squared because distSqTo holds squared
    // distances. Group 0 falls through to a refusal.
    if (lg == 1) {
        const float r = static_cast<float>(5 * scaled(p, 25, 40) + 2816);
        return h->st.distSqTo[p->st.slot] < r * r;
    }
    return false;
}

bool sideRunC(const game::Player* p)
{
    const std::uint8_t side = sideOf(p);
    const float d = dirOf(p);
    const game::Player* h = possessor();
    if (h == nullptr || p->st.pos[0] * d > gameAiShapeOf(side ^ 1).lineX * d || !holderLooksAt(h, p, 0x2000))
        return false;
    const std::int32_t s25 = scaled(p, 25, 40);
    // Reach along the pitch grows with the rating, the line group and top bit 19. With s25 at 80,
    // group 2 and the bit set it is 2048 + 400 + 512 + 1536 = 4496; without the bit it is 2448.
    const float reach = 2048.0f * (topBit(p, 19) ? 1.0f : 0.0f) + static_cast<float>(5 * s25 + 512 + 768 * lineGroup(p));
    if (!(std::fabs(p->st.pos[0] - ballX()) < reach))
        return false;
    // The sideways limit depends on which top bit the player has, bit 19 being tested first. A
    // player with neither bit gets the narrowest band and must also win a draw at s25 percent.
    const float across = std::fabs(p->st.pos[2] - ballZ());
    if (topBit(p, 19))
        return across < kPitchSide;
    if (topBit(p, 22))
        return across < 4364.5f;
    return across < 2182.25f && gameRandomPercent(static_cast<std::uint16_t>(s25));
}

// A team-mate of the player inside the cone along his attack angle.
bool mateAhead(const game::Player* p)
{
    const std::uint8_t side = sideOf(p);
    for (std::uint32_t slot = keeperSlot(side); slot < keeperSlot(side) + 11; ++slot) {
        const game::Player* q = playerAt(slot);
        if (q == nullptr || q == p || !q->isActive())
            continue;
        if (p->st.distSqTo[slot] < kPitchSide * kPitchSide && plAngleDiff(p->st.angleTo[slot], p->st.baseFacing) <= 0x1000)
            return true;
    }
    return false;
}

bool sideRunB(const game::Player* p)
{
    const std::uint8_t side = sideOf(p);
    const std::int32_t lg = lineGroup(p);
    const std::uint8_t level = strategyLevel(side);
    const std::uint8_t r = p->st.role;
    // Level 0 blocks this route, and group 0 needs level 3 or more. Roles below 8 outside group 2
    // need level 4, and roles up to 16 outside group 2 need level 3. So role 12 in group 1 passes
    // these gates at level 3, while role 5 in group 1 does not.
    if ((lg != 0 || level > 2) && level != 0 && (pairTimer(p) > 66 || runToGoalOpen(p) != 0) &&
        !(r < 8 && lg < 2 && level < 4) && (r > 16 || lg > 1 || level > 2)) {
        // The chance falls with the line group: a scaled value of 80 becomes 4 percent in group 0,
        // 40 in group 1 and stays 80 in group 2.
        std::int32_t c = scaled(p, 2, 20);
        if (lg == 0)
            c /= 20;
        else if (lg == 1)
            c /= 2;
        const float d = dirOf(p);
        if (p->st.pos[0] * d < ballX() * d && gameRandomPercent(static_cast<std::uint16_t>(c)) && !mateAhead(p))
            return true;
    }
    // Failing the first route does not end the test. A player can still go when his team has
    // goalPathOpen set and the ball's direction differs from his base facing by more than 0x2C00.
    const gameAiTeam* t = gameAiTeamOf(side);
    game::Manager* m = game::Manager::current();
    const game::Player* b = playerAt(ballPlayer(side, 0));
    return t != nullptr && t->goalPathOpen != 0 && b != nullptr && m != nullptr && m->ball != nullptr &&
           plAiPassLaneTest(b) && plAngleDiff(p->st.baseFacing, m->ball->dir) > 0x2C00;
}

// Decides whether gameAiRoleTask22 gives the player an order of kind 6. Forward roles try
// sideRunC, and the roles from 15 to 28 listed below try sideRunA; whoever fails there, or has no
// such test, still gets a chance through sideRunB.
bool wantsSideRun(game::Player* p)
{
    if (behaviour(p) == 28)
        return false;
    const std::uint8_t side = sideOf(p);
    const std::uint8_t r = p->st.role;
    if ((r == 8 || r == 9) && otherFullBackRunning(p))
        return false;
    // Holding such an order already rules the player out, and so do two orders of that kind on his
    // side. The same limit applies to kind 4 below.
    if (gameAiHasPlayerOrder(p, 6) || gameAiCountPlayerOrders(side, 6) > 1)
        return false;
    if (gameAiHasPlayerOrder(p, 4) || gameAiCountPlayerOrders(side, 4) > 1)
        return false;
    if (r == 15 || r == 16 || r == 22 || r == 23) {
        const std::uint8_t b = behaviour(p);
        const std::uint8_t o = runOption(p);
        const bool right = p->st.pos[2] * dirOf(p) >= 0.0f;
        // The cast to an unsigned byte turns each range check into one comparison: o - 5 below 3
        // means options 5 to 7, and o - 1 below 3 means 1 to 3. Option 0 wraps to 251 or 255 and
        // matches neither.
        const bool ownFlank = right ? static_cast<std::uint8_t>(o - 5) < 3 : static_cast<std::uint8_t>(o - 1) < 3;
        if (b != 9 && b != 10 && !ownFlank && sideRunA(p))
            return true;
    } else if (r >= 24 && r <= 28) {
        if (sideRunA(p))
            return true;
    } else if (isForwardRole(r)) {
        if (sideRunC(p))
            return true;
    }
    return sideRunB(p);
}

// ------------------------------------------------------------ support runner

std::int32_t attackedBoxCount(std::uint8_t side)
{
    // The area the side attacks in this period.
    const float d = static_cast<float>(gameSideAttackDir(side));
    std::int32_t n = 0;
    for (std::uint32_t slot = keeperSlot(side); slot < keeperSlot(side) + 11; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p != nullptr && p->isActive() && p->st.pos[0] * d > 9264.0f && std::fabs(p->st.pos[2]) < 5160.0f)
            ++n;
    }
    return n;
}

bool skillTest(const game::Player* h)
{
    // Turns the rating into a number of coin flips that must all succeed. A scaled value of 45
    // gives q = 4, two flips and a chance of 1 in 4; role 5 with the same rating reaches 6 and
    // passes without a flip. A q of 2 or less fails outright.
    std::int32_t q = scaled(h, 2, 20) / 10;
    if (h->st.role == 5)
        q += 2;
    if (q <= 2)
        return false;
    const int bits = q == 3 ? 3 : q == 4 ? 2 : q == 5 ? 1 : 0;
    for (int i = 0; i < bits; ++i)
        if (!bitZero())
            return false;
    return true;
}

// The holder himself starts a run when his run option and his skill ask.
bool holderRuns(const game::Player* h, std::uint8_t level)
{
    const std::uint8_t r = h->st.role;
    if (level < 2 || !((r >= 1 && r <= 7) || (r >= 10 && r <= 14)))
        return false;
    const std::uint8_t o = runOption(h);
    if (o == 0 || o == 1 || o == 7)
        return false;
    // Options 3 to 5 go straight to the skill test. The others left here need a zero draw, which
    // gets likelier with rating and level: a scaled 80 at level 4 gives a bound of 15 - 8 - 4 = 3,
    // so 1 in 3.
    if (!(o >= 3 && o <= 5) && drawBelow(15 - scaled(h, 25, 40) / 10 - level) != 0)
        return false;
    return skillTest(h);
}

bool runOptionAllows(const game::Player* c, const game::Player* b)
{
    const float a = c->st.pos[2] * dirOf(b);
    // Drawn before the switch, so it is spent whichever option follows, unless the bound is zero
    // or less. A scaled value of 0 gives bound 4 and a nonzero g three times in four; 40 gives
    // bound 2 and an even chance.
    const std::int32_t g = drawBelow(4 - scaled(c, 25, 40) / 20);
    switch (runOption(c)) {
    case 2: return a >= 0.0f && g != 0;
    case 3: return a >= 0.0f && bitZero();
    case 4: return bitZero();
    case 5: return a <= 0.0f && bitZero();
    case 6: return a <= 0.0f && g != 0;
    case 255: return g != 0;
    default: return false;
    }
}

// The role rule of a support-runner candidate; false skips him. Adds to the
// extra e.
bool roleAllows(const game::Player* c, std::uint8_t level, std::int32_t& e)
{
    const std::uint8_t r = c->st.role;
    const std::int32_t s25 = scaled(c, 25, 40);
    const std::int32_t lg = lineGroup(c);
    // With s25 and the drive both at 60 the bar is 30 + 20 = 50, above the highest draw of 49, so
    // the player always passes.
    if (r >= 15 && r <= 23)
        return drawBelow(50) <= s25 / 2 + keyedDrive(c) / 3;
    // Only level 4 lets these roles go, and only from line group 2. With s25 at 80 the draws 0 to
    // 30 pass, which is 31 in 100.
    if (r == 1 || r == 2 || r == 3 || r == 6 || r == 7)
        return level == 4 && drawBelow(100) + 50 <= s25 && lg == 2;
    if (r == 4) {
        if (lg != 2)
            return false;
        e += level / 2;
        return oneIn(20);
    }
    if (r == 5) {
        e += level / 2;
        return oneIn(5);
    }
    if (r == 8 || r == 9) {
        if (level < 2 || (level <= 3 && lg != 2 && otherFullBackRunning(c)))
            return false;
        return oneIn(10);
    }
    if (r >= 10 && r <= 14) {
        const game::Player* h = possessor();
        if (level <= 3 && h != nullptr && h->st.role >= 10 && h->st.role <= 14)
            return false;
        if (ballInAttackHalf(sideOf(c)))
            e += level / 2;
        if (level <= 2)
            return false;
        // Level 3 has to win this draw and the next one; level 4 faces only the next. With s25 at
        // 80 the bar is 40, so 21 draws in 100 pass here and 31 in 100 below, before the final 1
        // in 5.
        if (level == 3 && !(drawBelow(100) + 20 <= s25 / 2))
            return false;
        if (!(drawBelow(100) + 10 <= s25 / 2) || lg != 2)
            return false;
        e += level / 2;
        return oneIn(5);
    }
    return false;
}

// Last chance draw for a candidate, rising in steps with the sum: 1 in 10 up to 2, 1 in 8 up to 5,
// 1 in 4 up to 7, then 9 in 10. The last step succeeds on a nonzero draw, hence the randomOn
// check.
bool finalDraw(std::int32_t sum)
{
    if (sum <= 2)
        return oneIn(10);
    if (sum <= 5)
        return oneIn(8);
    if (sum <= 7)
        return oneIn(4);
    return randomOn() && gameMatchRandom(10) != 0;
}

}  // namespace

// ------------------------------------------------------------ the tasks

void gameAiRoleTask22()
{
    if (!gameAiTeamDecisionsAllowed()) {
        clearBoth(&gameAiTeam::roleSlot22);
        return;
    }
    const std::uint8_t side = gameAiTeamPlayersSide(0);
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return;
    // Side runs are handed out before the overlap check below, so they continue while a team-mate
    // is already in behaviour 22.
    for (std::uint32_t slot = firstOutfield(side); slot < firstOutfield(side) + 10; ++slot)
        if (game::Player* p = playerAt(slot); p != nullptr && wantsSideRun(p))
            gameAiAddPlayerOrder(p, 6, 5, 0);
    if (countBehaviour(side, 22) > 0)
        return;
    // The loop does not stop at the first match, so the highest fitting slot wins. If nobody fits,
    // 0 is stored and clears an earlier choice.
    std::uint8_t chosen = 0;
    for (std::uint32_t slot = firstOutfield(side); slot < firstOutfield(side) + 10; ++slot)
        if (const game::Player* p = playerAt(slot); p != nullptr && wantsOverlap22(p))
            chosen = p->st.slot;
    t->roleSlot22 = chosen;
}

void gameAiRoleTask15()
{
    if (!gameAiTeamDecisionsAllowed()) {
        clearBoth(&gameAiTeam::roleSlot15);
        return;
    }
    const std::uint8_t side = gameAiTeamPlayersSide(0);
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return;
    if (ballInOwnZone(side)) {
        t->roleSlot15 = 0;
        return;
    }
    const std::uint8_t level = strategyLevel(side);
    // The number of own players in the attacked area that calls the run off: 2 for levels 0 to 2,
    // 3 for level 3 and 6 for level 4.
    const std::int32_t crowd = level == 4 ? 6 : level <= 1 ? 2 : level;
    if (attackedBoxCount(side) >= crowd) {
        t->roleSlot15 = 0;
        return;
    }
    if (countBehaviour(side, 15) > 0)
        return;
    if (t->roleSlot15 != 0) {
        const game::Player* held = gameAiPlayerOfSlot(t->roleSlot15);
        if (held != nullptr && engaged(held))
            t->roleSlot15 = 0;
        if (held != nullptr && behaviour(held) == 15)
            return;
    }
    // The holder is asked before any team-mate, and his acceptance ends the search.
    if (const game::Player* h = possessor(); h != nullptr && sideOf(h) == side && holderRuns(h, level)) {
        t->roleSlot15 = h->st.slot;
        return;
    }
    const game::Player* b = playerAt(ballPlayer(side, 0));
    if (b == nullptr)
        return;
    // Walks the ball player's own-side list in its stored order and takes the first candidate to
    // pass every test, so the order of the list affects who runs. The range check on slot skips
    // entries that name no player from 1 to 22.
    for (int k = 0; k < 11; ++k) {
        const std::uint8_t slot = b->st.nearBySide[side][k];
        const game::Player* c = slot >= 1 && slot <= 22 ? playerAt(slot) : nullptr;
        if (c == nullptr || c == b || c->st.role == 0 || !c->isActive() || isBallPair(c) || !traitRoll(c))
            continue;
        // A candidate on the other side of the pitch's long axis from the ball is dropped half the
        // time.
        if (signOf(c->st.pos[2]) != signOf(ballZ()) && gameMatchRandom(2) == 1)
            continue;
        if (behaviour(c) != 8 || !runOptionAllows(c, b))
            continue;
        // The tall-player extra of a trailing or leading side belongs to
        // matches that are not timed; these matches are timed.
        std::int32_t e = 0;
        if (!roleAllows(c, level, e))
            continue;
        // Replaces whatever roleAllows added, so its level bonus counts only below level 4.
        // Example at level 3 with no bonus: ratings of 80 and 60 give 4 + 6 = 10, which finalDraw
        // accepts 9 times in 10.
        if (level == 4)
            e = 10;
        if (finalDraw(scaled(c, 25, 40) / 20 + scaled(c, 2, 20) / 10 + e)) {
            t->roleSlot15 = c->st.slot;
            return;
        }
    }
}

// ------------------------------------------------------------ late runner

namespace {

// The side's active players within a square of half-size h around the ball.
std::int32_t sideInBoxAroundBall(std::uint8_t side, float h)
{
    std::int32_t n = 0;
    for (std::uint32_t slot = keeperSlot(side); slot < keeperSlot(side) + 11; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p != nullptr && p->isActive() && std::fabs(p->st.pos[0] - ballX()) < h &&
            std::fabs(p->st.pos[2] - ballZ()) < h)
            ++n;
    }
    return n;
}

}  // namespace

// Serves both to pick a new runner and to keep a current one. Someone already in behaviour 19
// skips the first block and gets looser limits further down, so a small shift of ball or player
// does not end his run at once.
bool plAiBallSupportCandidate(const game::Player* p)
{
    const std::uint8_t side = sideOf(p);
    const bool flag = behaviour(p) == 19;
    const float d = dirOf(p);
    const float across = std::fabs(p->st.pos[2] - ballZ());
    const std::uint8_t c = roleClass(p);
    if (!flag) {
        // A better rating narrows the band for a new runner: a scaled value of 80 leaves 4096 -
        // 1920 = 2176. With the ball in the attack zone he must also start at least 1024 behind
        // it.
        if (c > 3 || across > static_cast<float>(4096 - 24 * scaled(p, 2, 20)))
            return false;
        if (ballInAttackZone(side) && p->st.pos[0] * d + 1024.0f > ballX() * d)
            return false;
    }
    if (ballX() * d < 0.0f)
        return false;
    if (!(c > 1 && c != 4 && across <= kPitchSide + (flag ? 512.0f : 0.0f)))
        return false;
    // These are squared distances, 6553600 being 2560 squared. A player further off than that is
    // refused once three of his side, himself included if he is inside the square, are around the
    // ball.
    const std::int32_t far = flag ? 6554112 : 6553600;
    const float box = flag ? 2048.0f : 2560.0f;
    if (p->st.ballDistSq > far && sideInBoxAroundBall(side, box) > 2)
        return false;
    return true;
}

void gameAiRoleTask19()
{
    // A choice lives only as long as roleCooldownB is above zero, which is why the end of this
    // task raises the cooldown together with the slot.
    for (std::uint8_t side = 0; side < 2; ++side)
        if (gameAiTeam* t = gameAiTeamOf(side); t != nullptr && t->roleCooldownB == 0)
            t->roleSlot19 = 0;
    const std::uint8_t side = gameAiTeamPlayersSide(0);
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr || t->possessionTicks < gameAiStepFrames(32))
        return;
    const float d = sideDir(side);
    // s becomes 2 if anyone is in behaviour 19, or 1 if there is only a box runner in 13; a later
    // 13 cannot lower a 2. open turns false when an active team-mate in the attacking half has a
    // pass rating above 1.
    std::int32_t s = 0;
    bool open = true;
    for (std::uint32_t slot = firstOutfield(side); slot < firstOutfield(side) + 10; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p == nullptr)
            continue;
        const std::uint8_t b = behaviour(p);
        if (b == 19)
            s = 2;
        else if (b == 13 && s == 0)
            s = 1;
        if (p->isActive() && p->st.pos[0] * d > 0.0f && passRating(p) > 1)
            open = false;
    }
    // Both sides' stored runners are checked again, and one still running for either side stops a
    // new choice.
    for (std::uint8_t k = 0; k < 2; ++k) {
        gameAiTeam* u = gameAiTeamOf(k);
        if (u == nullptr || u->roleSlot19 == 0)
            continue;
        const game::Player* held = gameAiPlayerOfSlot(u->roleSlot19);
        if (held == nullptr || !plAiBallSupportCandidate(held))
            u->roleSlot19 = 0;
        else if (behaviour(held) == 19)
            return;
    }
    if (!(s == 0 || (s == 1 && open)))
        return;
    const std::uint8_t rc = roleClassOfSlot(gameAiTeamPlayers(1));
    if (rc != 2 && rc != 3 && rc != 5)
        return;
    if (const game::Player* held = t->roleSlot19 != 0 ? gameAiPlayerOfSlot(t->roleSlot19) : nullptr;
        held != nullptr && behaviour(held) == 19)
        return;
    if (t->spaceAhead != 0 || t->goalPathOpen != 0)
        return;
    auto fits = [](const game::Player* p, float across, bool orHolding) {
        const std::uint8_t b = behaviour(p);
        return plAiBallSupportCandidate(p) && (b == 8 || (orHolding && b == 20)) &&
               std::fabs(p->st.pos[2] - ballZ()) <= across;
    };
    // Three passes follow, each tried only while nobody is chosen, and within each pass the last
    // fitting slot wins. The first takes active players of roles 15 to 28; the second adds a draw;
    // the third also accepts behaviour 20 and some roles from 29 up.
    std::uint8_t chosen = 0;
    const std::uint32_t first = firstOutfield(side);
    for (std::uint32_t slot = first; slot < first + 10; ++slot)
        if (const game::Player* p = playerAt(slot);
            p != nullptr && p->st.role >= 15 && p->st.role <= 28 && p->isActive() && fits(p, 6144.0f, false))
            chosen = p->st.slot;
    if (chosen == 0 && randomOn())
        for (std::uint32_t slot = first; slot < first + 10; ++slot) {
            const game::Player* p = playerAt(slot);
            if (p == nullptr || p->st.role < 15 || p->st.role > 28)
                continue;
            // Success is a nonzero draw, so a larger bound helps: a drive of 60 gives bound 8 and
            // 7 chances in 8, while top bit 20 gives 9 in 10.
            const std::uint32_t n = topBit(p, 20) ? 10u : static_cast<std::uint32_t>(keyedDrive(p) / 10 + 2);
            if (gameMatchRandom(n) != 0 && fits(p, kPitchSide, false))
                chosen = p->st.slot;
        }
    if (chosen == 0)
        for (std::uint32_t slot = first; slot < first + 10; ++slot) {
            const game::Player* p = playerAt(slot);
            if (p == nullptr)
                continue;
            if (p->st.role >= 15 && p->st.role <= 28) {
                // Requiring a rating below 40 for the higher roles keeps the bound 9 - rating / 10
                // at 6 or more, so it cannot reach zero or wrap when made unsigned.
                if ((open || oneIn(10)) && fits(p, kPitchSide, true))
                    chosen = p->st.slot;
            } else if (p->st.role >= 29 && topBit(p, 24) && scaled(p, 25, 40) < 40) {
                if (randomOn() && gameMatchRandom(static_cast<std::uint32_t>(9 - scaled(p, 25, 40) / 10)) != 0 &&
                    fits(p, kPitchSide, true))
                    chosen = p->st.slot;
            }
        }
    if (chosen != 0) {
        t->roleSlot19 = chosen;
        // Saturates at 255, since the field is one byte: 235 + 20 just fits, while 236 + 20 would
        // wrap to 0 and release the slot at once.
        t->roleCooldownB = static_cast<std::uint8_t>(t->roleCooldownB > 235 ? 255 : t->roleCooldownB + 20);
    }
}

// ------------------------------------------------------------ box runner

namespace {

bool ballPastAttackLine(std::uint8_t side) { return sideDir(side) * gameAiBallPointX() > 6016.0f; }

// Working state for one pass of gameAiRoleTask13. The task fills in the reference player and the
// situation, then mainTest lowers best and sets chosen as candidates pass. Because best starts at
// a finite limit, nobody 7168 or more from the reference player can be picked.
struct BoxRun {
    std::uint8_t side = 0;
    std::uint8_t level = 0;
    game::Player* ref = nullptr;  // T
    std::uint16_t refAngle = 0;
    const game::Player* holder = nullptr;
    bool deep = false;
    float best = 51380224.0f;  // 7168 squared
    std::uint8_t chosen = 0;
};

// Callers ignore the return value; the result is what it leaves in r. Since chosen changes only
// for a smaller distance, the nearest passing candidate wins and a tie keeps the earlier one.
bool mainTest(BoxRun& r, game::Player* c)
{
    const std::int32_t lg = lineGroup(c);
    if (!topBit(c, 19) && !gameRandomPercent(static_cast<std::uint16_t>(scaled(c, 25, 40) + 20 * lg)))
        return false;
    // Tiredness can rule a player out, less often with a high drive. A drive of 60 draws from 0 to
    // 38, so a stamina of 38 percent or more always passes.
    if (static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(99 - keyedDrive(c)))) > c->staminaPercent())
        return false;
    const float d = dirOf(c);
    if (!r.deep) {
        const std::uint8_t role = c->st.role;
        const bool needDeep = r.holder != nullptr ? r.holder->st.role <= 16 && role <= 9 && role != 5 : role <= 9;
        if (needDeep && !ballPastAttackLine(r.side))
            return false;
        const std::int32_t q = (99 - scaled(c, 12, 30)) / 10;
        // Sets how far the candidate may lie from the reference player's facing. At level 4 with a
        // scaled value of 59, q is 4 and the limit 12 - 4 + 41 = 49. Outside it he still passes on
        // a draw at rel percent, or for certain from 90 up.
        const std::int32_t limit = 3 * r.level - q + 41;
        const std::int32_t rel = r.ref->relationTo(c);
        if (!(plAngleDiff8(r.refAngle, r.ref->st.angleTo[c->st.slot]) < limit) &&
            !gameRandomPercent(static_cast<std::uint16_t>(rel < 0 ? 0 : rel)) && rel < 90)
            return false;
    } else if (!(c->st.pos[0] * d > 7216.0f && std::fabs(c->st.pos[2]) < 5160.0f)) {
        return false;
    }
    const float dx = c->st.pos[0] - r.ref->st.pos[0], dz = c->st.pos[2] - r.ref->st.pos[2];
    const float dsq = dx * dx + dz * dz;
    if (dsq < r.best) {
        r.best = dsq;
        r.chosen = c->st.slot;
    }
    return true;
}

void ruleY(BoxRun& r, game::Player* c)
{
    if (lineGroup(c) == 0)
        return;
    // Chance to reach mainTest by rating: 1 in 20 up to q = 5, 1 in 10 at 6, 1 in 5 at 7 and
    // certain from 8.
    const std::int32_t q = scaled(c, 2, 20) / 10;
    const bool pass = q <= 5 ? oneIn(20) : q == 6 ? oneIn(10) : q == 7 ? oneIn(5) : true;
    if (pass)
        mainTest(r, c);
}

}  // namespace

void gameAiRoleTask13()
{
    // Must come before the check on roleSlot13 below: a stored runner who is engaged or has left
    // behaviour 13 would otherwise block every new choice.
    for (std::uint8_t k = 0; k < 2; ++k)
        if (gameAiTeam* u = gameAiTeamOf(k); u != nullptr && u->roleSlot13 != 0)
            if (const game::Player* held = gameAiPlayerOfSlot(u->roleSlot13);
                held == nullptr || engaged(held) || behaviour(held) != 13)
                u->roleSlot13 = 0;
    if (!gameAiTeamDecisionsAllowed()) {
        clearBoth(&gameAiTeam::roleSlot13);
        return;
    }
    BoxRun r;
    r.side = gameAiTeamPlayersSide(0);
    gameAiTeam* t = gameAiTeamOf(r.side);
    if (t == nullptr || t->roleSlot13 != 0)
        return;
    r.level = strategyLevel(r.side);
    const game::Player* h = possessor();
    const std::uint32_t first = firstOutfield(r.side);
    const game::Player* lead = playerAt(first);
    // Second way to open the task, besides a central ball in the attack zone: the ball is in
    // neither zone, the first outfield player stands wide, and the holder faces within 0x1000 of
    // the direction picked by his side of the pitch.
    bool wide = false;
    if (h != nullptr && !ballInOwnZone(r.side) && !ballInAttackZone(r.side) && lead != nullptr &&
        std::fabs(lead->st.pos[2]) > 5160.0f)
        wide = plAngleDiff(h->st.facing, h->st.pos[2] >= 0.0f ? 0xC000 : 0x4000) <= 0x1000;
    if (!((ballInAttackZone(r.side) && std::fabs(ballZ()) < 5160.0f && roleClassOfSlot(first) != 4) || wide))
        return;
    const std::int32_t running = countBehaviour(r.side, 13);
    if (r.level == 0 || (r.level <= 3 && running >= 1) || (r.level == 4 && running >= 2))
        return;
    // Distances and angles are measured from the holder if he belongs to this side, otherwise from
    // the side's first ball player. In that second case r.holder stays null, which makes the role
    // rule in mainTest stricter.
    if (h != nullptr && sideOf(h) == r.side) {
        r.ref = gameAiPlayerOfSlot(h->st.slot);
        r.holder = h;
    } else {
        r.ref = playerAt(ballPlayer(r.side, 0));
        const game::MatchState* s = game::gameMatch();
        if (r.ref == nullptr)
            return;
        // At levels 0 to 2 a ball player who is not the latest logged toucher needs luck: an
        // ability value of 60 passes 60 times in 100, and 90 or more always passes.
        if ((sideOf(r.ref) != r.side || s == nullptr || s->gameToucherLog[0] != r.ref->st.slot) && r.level <= 2) {
            const std::int32_t v = r.ref->ability(23) & 0x7F;
            if (!(gameRandomBelow(100) < v || v >= 90))
                return;
        }
    }
    if (r.ref == nullptr)
        return;
    // The tackle direction of a player in action 2 is his facing here.
    r.refAngle = r.ref->st.facing;
    const float d = sideDir(r.side);
    // Note which role groups already have someone far forward, so that a further player from the
    // same group is held back. flagC also stops roles 8 to 14, because midfield goes through
    // ruleX.
    bool flagA = false, flagB = false, flagC = false;
    for (std::uint32_t slot = keeperSlot(r.side); slot < keeperSlot(r.side) + 11; ++slot) {
        const game::Player* p = playerAt(slot);
        if (p == nullptr || !(p->st.pos[0] * d > 6732.5f))
            continue;
        const std::uint8_t role = p->st.role;
        flagA = flagA || role == 8 || role == 9;
        flagB = flagB || (role >= 10 && role <= 14);
        flagC = flagC || role == 15 || role == 16;
    }
    r.deep = std::fabs(ballX()) >= 9264.0f;
    const std::uint8_t ballFirst = ballPlayer(r.side, 0);
    // Counts down with an unsigned slot, so the break at the end of the body is what stops it
    // after first. Skipped are the holder, the ball player and the players already named in
    // roleSlot9, 10 and 11.
    for (std::uint32_t slot = first + 9; slot >= first; --slot) {
        game::Player* c = playerAt(slot);
        if (c == nullptr || !c->isActive() || c == h || c->st.slot == ballFirst || c->st.slot == t->roleSlot9 ||
            c->st.slot == t->roleSlot10 || c->st.slot == t->roleSlot11 || !traitRoll(c))
            continue;
        const std::uint8_t role = c->st.role;
        const std::int32_t lg = lineGroup(c);
        const std::int32_t q = scaled(c, 2, 20) / 10;
        auto ruleX = [&] {
            if (!flagC)
                ruleY(r, c);
        };
        auto midfield = [&](bool testB) {
            if ((testB && flagB) || lg == 0)
                return;
            if (lg == 2) {
                if (!ballInAttackHalf(r.side))
                    ruleX();
                return;
            }
            if (h == nullptr || ballPastAttackLine(r.side))
                return;
            // Line group 1 at low levels needs both ratings to reach the bar, which is 50 at level
            // 1 and 40 at level 2.
            const std::int32_t bar = (6 - r.level) * 10;
            if (r.level <= 2 && !(scaled(c, 2, 20) >= bar && scaled(c, 25, 40) >= bar))
                return;
            ruleX();
        };
        if (role == 1 || role == 2 || role == 3 || role == 6 || role == 7) {
            if (lg == 2 && !ballInAttackZone(r.side))
                mainTest(r, c);
        } else if (role == 5) {
            if ((lg == 1 && !ballInAttackZone(r.side)) || (lg == 2 && !ballInAttackHalf(r.side)))
                mainTest(r, c);
        } else if (role == 8 || role == 9) {
            if (!flagA)
                midfield(false);
        } else if (role >= 10 && role <= 14) {
            midfield(true);
        } else if (role == 15 || role == 16) {
            ruleX();
        } else if (role == 22 || role == 23) {
            ruleY(r, c);
        } else if ((role >= 17 && role <= 21) || (role >= 24 && role <= 28)) {
            // Top bit 20 holds a player back now and then: with q = 5 he is skipped 1 time in 15,
            // otherwise he goes to mainTest.
            if (!(topBit(c, 20) && gameMatchRandom(static_cast<std::uint32_t>(q + 10)) == 0))
                mainTest(r, c);
        } else if (role == 0 || role >= 29) {
            const std::uint8_t rc = roleClass(c);
            if (rc <= 1) {
                if (gameMatchRandom(static_cast<std::uint32_t>(20 - q)) == 0)
                    mainTest(r, c);
            } else if (rc <= 3) {
                const bool pass = (q == 4 || q == 5) ? oneIn(20) : (q == 6 || q == 7) ? oneIn(10) : (q == 8 || q == 9) ? oneIn(5) : false;
                if (pass)
                    mainTest(r, c);
            } else {
                mainTest(r, c);
            }
        }
        if (slot == first)
            break;
    }
    // With no candidate the slot is left alone; it is already 0, as the task returned earlier
    // otherwise.
    if (r.chosen != 0)
        t->roleSlot13 = r.chosen;
}

bool plAiPassLaneTest(const game::Player* player)
{
    return player != nullptr && player->anime != nullptr;
}
