// Octant costs, search orders and the clear-direction test the carrying and
// chasing decisions share.
#include "prg/game/teamAi/gameAiDirection.h"

#include <cstdint>
#include <cstring>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"

// Cost scale from free to fully blocked. The limits 30, 50 and 75 used by the searches are steps
// of it, and 99 is also what costOf answers when there is no team.
const std::uint8_t gameAiCostLevels[5] = {0, 30, 50, 75, 99};

namespace {

constexpr std::uint8_t kEnd = 255;

// Each row lists the eight octants in the order a search tries them, closed by kEnd. A row starts
// at its main direction and broadly fans out to the opposite one: row 0 starts at octant 0 and
// ends at 4. Rows 8 and 9 start like 0 and 1 but swap later entries.
const std::uint8_t kDefaultOrders[10][9] = {
    {0, 7, 1, 6, 2, 5, 3, 4, kEnd}, {4, 5, 3, 6, 2, 7, 1, 0, kEnd}, {7, 0, 6, 1, 5, 2, 4, 3, kEnd},
    {1, 0, 2, 7, 3, 6, 4, 5, kEnd}, {5, 4, 6, 3, 7, 2, 0, 1, kEnd}, {3, 4, 2, 5, 1, 6, 0, 7, kEnd},
    {2, 3, 1, 4, 0, 5, 7, 6, kEnd}, {6, 5, 7, 4, 0, 3, 1, 2, kEnd}, {0, 7, 1, 6, 5, 2, 3, 4, kEnd},
    {4, 5, 3, 6, 7, 2, 1, 0, kEnd},
};
// Order set 0: rows 0, 1, 8, 9 turned the other way first.
const std::uint8_t kMirrorRows[4][9] = {
    {0, 1, 7, 2, 6, 3, 5, 4, kEnd}, {4, 3, 5, 2, 6, 1, 7, 0, kEnd},
    {0, 1, 7, 2, 3, 6, 5, 4, kEnd}, {4, 3, 5, 2, 1, 6, 7, 0, kEnd},
};
// Order set 3: rows 6 and 7.
const std::uint8_t kTurnedRows[2][9] = {{2, 1, 3, 0, 4, 7, 5, 6, kEnd}, {6, 7, 5, 0, 4, 1, 3, 2, kEnd}};

std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }

gameAiTeam* teamOf(const game::Player* p) { return p != nullptr ? gameAiTeamOf(sideOf(p)) : nullptr; }

// Without a team each octant counts as blocked, so searches with a limit below 99 find nothing.
// The mask wraps the index, so octant 8 reads octant 0.
std::uint8_t costOf(const gameAiTeam* t, std::uint32_t octant) { return t != nullptr ? t->octantCost[octant & 7] : 99; }

// Copies nine bytes, the eight octants and the end mark, so the source must be a full row.
void copyRow(gameAiTeam* t, std::uint32_t row, const std::uint8_t* from) { std::memcpy(t->directionOrders[row], from, 9); }

// The angle a turned toward b by at most `step`.
std::uint16_t turnToward(std::uint16_t a, std::uint16_t b, std::int32_t step)
{
    // The signed 16-bit difference gives the shorter way round across the wrap: from 0xF000 to
    // 0x1000 it is +0x2000, and a step of 0x1000 lands on 0x0000. For exactly opposite angles it
    // is negative, so the turn goes down.
    const auto d = static_cast<std::int16_t>(static_cast<std::uint16_t>(b - a));
    if (d <= step && d >= -step)
        return b;
    return static_cast<std::uint16_t>(a + (d > 0 ? step : -step));
}

// The first qualifying octant of a row's first n entries.
std::uint16_t firstCheap(const gameAiTeam* t, std::uint32_t row, std::uint32_t n, std::uint32_t limit)
{
    if (t == nullptr || row > 9)
        return 0xFFFF;
    // Order beats cost: the first octant within the limit is taken even if a later one is freer.
    // With limit 50, a first entry costing 50 wins over a second costing 0.
    for (std::uint32_t i = 0; i < n && i < 9; ++i) {
        const std::uint8_t o = t->directionOrders[row][i];
        if (o == kEnd)
            break;
        if (costOf(t, o) <= limit)
            return gameAiOctantAngle(o);
    }
    // 0xFFFF means no direction throughout these searches. Callers must test for it before using
    // the result as an angle.
    return 0xFFFF;
}

}  // namespace

std::uint32_t gameAiOrderRowOf(std::uint32_t octant)
{
    // Inverse of the first entries of rows 0 to 7: octant 3 maps to row 5, which starts with 3. A
    // change to the first column of the default orders has to be matched here.
    static constexpr std::uint8_t kRow[8] = {0, 3, 6, 5, 1, 4, 7, 2};
    return kRow[octant & 7];
}

void gameAiLoadDirectionOrders(std::uint8_t side)
{
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return;
    // Restores all ten rows, undoing what gameAiSetDirectionOrders changed in them;
    // directionOrderSet is left as it is.
    for (std::uint32_t r = 0; r < 10; ++r)
        copyRow(t, r, kDefaultOrders[r]);
}

void gameAiLoadDirectionOrders(game::Manager*)
{
    // The typed braces are needed: a plain 0 converts equally well to the side number and to a
    // null Manager pointer, so the call would be ambiguous.
    gameAiLoadDirectionOrders(std::uint8_t{0});
    gameAiLoadDirectionOrders(std::uint8_t{1});
}

// Types 0 and 1 switch rows 0, 1, 8 and 9; types 2 and 3 switch rows 6 and 7 independently. Only
// the first pair is recorded in directionOrderSet. The rows belong to the team, so a change made
// for one player steers later searches of the whole side until the rows are set again.
void gameAiSetDirectionOrders(std::int32_t type, game::Player* player)
{
    gameAiTeam* t = teamOf(player);
    if (t == nullptr)
        return;
    static constexpr std::uint32_t kRows[4] = {0, 1, 8, 9};
    switch (type) {
    case 0:
        for (int i = 0; i < 4; ++i)
            copyRow(t, kRows[i], kMirrorRows[i]);
        t->directionOrderSet = 0;
        break;
    case 1:
        for (std::uint32_t r : kRows)
            copyRow(t, r, kDefaultOrders[r]);
        t->directionOrderSet = 1;
        break;
    case 2:
        copyRow(t, 6, kDefaultOrders[6]);
        copyRow(t, 7, kDefaultOrders[7]);
        break;
    case 3:
        copyRow(t, 6, kTurnedRows[0]);
        copyRow(t, 7, kTurnedRows[1]);
        break;
    default:
        break;
    }
}

std::uint8_t gameAiOctantCost(std::uint16_t angle, const game::Player* player)
{
    return costOf(teamOf(player), gameAiOctantOf(angle));
}

bool gameAiOctantCostAtMost(std::uint16_t angle, const game::Player* player, std::uint32_t limit)
{
    return gameAiOctantCost(angle, player) <= limit;
}

// Counts costs at or above the limit, whereas the searches accept costs at or below it. An octant
// costing exactly the limit therefore satisfies both. Without a team the count is 8 for limits up
// to 99.
std::uint32_t gameAiCountCostlyOctants(const game::Player* player, std::uint32_t limit)
{
    const gameAiTeam* t = teamOf(player);
    std::uint32_t n = 0;
    for (std::uint32_t o = 0; o < 8; ++o)
        if (costOf(t, o) >= limit)
            ++n;
    return n;
}

std::uint16_t gameAiFirstCheapOctant(const game::Player* player, std::uint32_t row, std::uint32_t n,
                                     std::uint32_t limit)
{
    return firstCheap(teamOf(player), row, n, limit);
}

// Starts from the row that begins at the octant of the angle, so that direction is tried first and
// its surroundings follow.
std::uint16_t gameAiFirstCheapFrom(const game::Player* player, std::uint16_t angle, std::uint32_t n,
                                   std::uint32_t limit)
{
    return firstCheap(teamOf(player), gameAiOrderRowOf(gameAiOctantOf(angle)), n, limit);
}

// Searches four entries of a row chosen by facing and attacked end, then falls back on the
// turn-limited choice. The flag reports that the fallback was blocked or too costly, and its
// direction is then discarded.
std::uint16_t gameAiFirstCheapByFacing(game::Player* player, std::uint8_t limit, std::uint8_t* flag)
{
    if (flag != nullptr)
        *flag = 0;
    if (player == nullptr)
        return 0xFFFF;
    const std::uint16_t f = player->st.facing;
    auto near = [f](std::uint16_t a) { return plAngleDiff(f, a) < 0x2000; };
    std::uint32_t row = 0;
    // Facing across the pitch picks a row that starts on a forward diagonal. Facing 0x4000 while
    // attacking +x uses row 3, which begins with octants 1 and 0; facing back toward the own end
    // uses row 1.
    if (player->st.attackDir >= 0)  // the rows of the end the side attacks
        row = near(0x4000) ? 3 : near(0xC000) ? 2 : near(0x8000) ? 1 : 0;
    else
        row = near(0x4000) ? 5 : near(0xC000) ? 4 : near(0x0000) ? 0 : 1;
    std::uint16_t r = gameAiFirstCheapOctant(player, row, 4, limit);
    // Limits 0 and 1 ask for a free octant and get no fallback, because the turn-limited choice
    // may return a costlier one.
    if (limit >= 2 && r == 0xFFFF) {
        std::uint8_t out = 0;
        r = gameAiTurnLimitedDirection(f, player, &out);
        if (flag != nullptr)
            *flag = out;
        if (out != 0)
            r = 0xFFFF;
    }
    return r;
}

// The kind chooses a starting row and the common search at the end does the rest. Kind 0 may
// answer earlier with an angle of its own. Since rows come from the team's copy,
// gameAiSetDirectionOrders changes the outcome.
std::uint16_t gameAiPickOpenDirection(game::Player* player, std::int32_t kind, std::uint32_t n, std::uint32_t limit)
{
    const gameAiTeam* t = teamOf(player);
    if (player == nullptr || t == nullptr)
        return 0xFFFF;
    // The rows of a side attacking +x (0) or -x (1), by the period's ends.
    const std::uint8_t side = player->st.attackDir >= 0 ? 0 : 1;
    std::uint32_t row = side == 0 ? 0 : 1;
    const bool open = t->spaceAhead != 0 || t->goalPathOpen != 0;
    switch (kind) {
    case 0: {
        const float px = player->st.pos[0], pz = player->st.pos[2];
        // The player counts as placed when wide, near either end, or within 6144 of goal
        // (0x2400000 is 6144 squared). The x test accepts both ends; the attack-half test next to
        // it rules out the wrong one.
        const bool placed = pz > 2344.0f || pz < -2344.0f || px > 9264.0f || px < -9264.0f ||
                            static_cast<std::uint32_t>(player->st.goalDistSq) < 0x2400000u;
        if (t->comLevel > 1 && plAiBallInAttackHalf(player) && placed) {
            const std::uint16_t e = turnToward(player->st.goalAngle, player->st.ownGoalAngle, 0x1000);
            const std::uint16_t h = gameAiOctantAngle(gameAiOctantOf(plAiHeading(player)));
            // q goes at most one octant from the snapped heading toward e, and e lies at most half
            // an octant off the goal direction. Either can fall between octant centres, so this
            // kind can return angles the row search cannot.
            const std::uint16_t q = turnToward(h, e, 0x2000);
            if (gameAiOctantCost(q, player) <= limit)
                return q;
            if (gameAiOctantCost(e, player) <= limit)
                return e;
            if (side == 0)
                row = pz > 0.0f ? 3 : 2;
            else
                row = pz > 0.0f ? 5 : 4;
        }
        break;
    }
    case 1:
        // With an opponent within 2048 the search starts from the current heading, unless the ball
        // player faces back; otherwise the forward row stays.
        if (plAiOpponentWithin(player, 2048.0f * 2048.0f) && t->ballPlayerFacesBack == 0)
            row = gameAiOrderRowOf(gameAiOctantOf(plAiHeading(player)));
        break;
    case 2: row = side == 0 ? 1 : 0; break;
    // Kinds 3 and 4 go to opposite sides. With open space they start on a forward diagonal,
    // otherwise straight across: attacking +x, kind 3 starts at octant 1 or 2.
    case 3: row = side == 0 ? (open ? 3 : 6) : (open ? 4 : 7); break;
    case 4: row = side == 0 ? (open ? 2 : 7) : (open ? 5 : 6); break;
    default: break;
    }
    return firstCheap(t, row, n, limit);
}

// Compares the octant of the angle with its two neighbours; b is a handicap on the neighbours.
// With an own cost of 50 and a neighbour at 30, b = 1 moves to the neighbour (31 < 50), while b =
// 20 stays, since the comparison is strict.
std::uint16_t gameAiLeastCostOctant(std::uint16_t angle, const game::Player* player, std::uint32_t b)
{
    const gameAiTeam* t = teamOf(player);
    const std::uint32_t o = gameAiOctantOf(angle);
    const std::uint32_t cand[3] = {o, (o + 7) & 7, (o + 1) & 7};
    std::uint32_t best = cand[0];
    std::uint32_t bestCost = costOf(t, cand[0]);
    for (int i = 1; i < 3; ++i) {
        const std::uint32_t c = costOf(t, cand[i]) + b;
        if (c < bestCost) {
            bestCost = c;
            best = cand[i];
        }
    }
    return gameAiOctantAngle(best);
}

std::uint16_t gameAiLeastCostOctantNear(const game::Player* player, std::uint16_t angle)
{
    return gameAiLeastCostOctant(angle, player, 1);
}

// Counterpart of gameAiLeastCostOctant without a handicap. Here a tie moves on, so with three
// equal costs the answer is the neighbour one octant up, not the given direction.
std::uint16_t gameAiMostBlockedOctant(std::uint16_t angle, const game::Player* player)
{
    const gameAiTeam* t = teamOf(player);
    const std::uint32_t o = gameAiOctantOf(angle);
    const std::uint32_t cand[3] = {o, (o + 7) & 7, (o + 1) & 7};
    std::uint32_t best = cand[0];
    std::uint32_t bestCost = costOf(t, cand[0]);
    for (int i = 1; i < 3; ++i) {
        const std::uint32_t c = costOf(t, cand[i]);
        if (c >= bestCost) {
            bestCost = c;
            best = cand[i];
        }
    }
    return gameAiOctantAngle(best);
}

// Takes the best of the eight octants, skipping those costing 99 or more. With f at 0 only cost
// counts, and the lowest octant wins a tie. If nothing is left, as without a team, the answer is
// the goal angle.
std::uint16_t gameAiEscapeDirection(game::Player* player, std::uint8_t f)
{
    const gameAiTeam* t = teamOf(player);
    if (player == nullptr)
        return 0;
    const std::uint16_t g = player->st.goalAngle;
    const std::uint16_t h = f != 0 ? plAiHeading(player) : 0;
    std::uint32_t best = 8;
    std::uint32_t bestValue = 0;
    for (std::uint32_t i = 0; i < 8; ++i) {
        const std::uint32_t c = costOf(t, i);
        if (c >= 99)
            continue;
        std::uint32_t v = c;
        if (f != 0) {
            const std::uint16_t a = gameAiOctantAngle(i);
            // Octants 0x5000 or more away from the goal direction pay 99, and each 1024 of turn
            // from the heading pays 1. Cost 30 on the goal side with a right-angle turn makes 30 +
            // 16 = 46; the same away from goal makes 145.
            v = c + 99 - (plAngleDiff(a, g) < 20480 ? 99 : 0) + (plAngleDiff(a, h) / 256u) / 4u;
        }
        if (best == 8 || v < bestValue) {
            best = i;
            bestValue = v;
        }
    }
    return best == 8 ? g : gameAiOctantAngle(best);
}

// Prefers a step of one octant from the heading, but this is no hard bound. With the wanted octant
// two away, the step costing 30 and the wanted one 0, the last comparison still returns the wanted
// one.
std::uint16_t gameAiTurnLimitedDirection(std::uint16_t wanted, game::Player* player, std::uint8_t* flag)
{
    if (flag != nullptr)
        *flag = 0;
    const gameAiTeam* t = teamOf(player);
    if (player == nullptr)
        return 0xFFFF;
    // Both angles are snapped to octants, so their difference is a whole number of octants and the
    // thresholds below separate none, one, two and more. A wanted angle of 0xFFFF is read as 0.
    const std::uint16_t w = gameAiOctantAngle(gameAiOctantOf(wanted == 0xFFFF ? 0 : wanted));
    const std::uint16_t h = gameAiOctantAngle(gameAiOctantOf(plAiHeading(player)));
    const std::uint32_t d = plAngleDiff(w, h);
    auto cost = [t](std::uint16_t a) { return static_cast<std::uint32_t>(costOf(t, gameAiOctantOf(a))); };
    std::uint16_t r = 0xFFFF;
    // One octant from the heading toward the wanted angle.
    const std::uint16_t s = d <= 0x2000 ? w : turnToward(h, w, 0x2000);
    if (d < 0x1800) {
        r = w;
    } else if (plAngleDiff(s, w) <= 0x2000 && cost(s) < 50) {
        r = s;
    } else if (cost(w) < 50) {
        r = w;
    } else if (d < 0x2800) {
        r = cost(w) < cost(h) ? w : h;
    } else if (d < 0x4800) {
        const std::uint16_t back = turnToward(w, s, 0x2000);
        r = cost(s) < cost(w) ? s : w;
        if (cost(back) < cost(r))
            r = back;
    } else {
        // For turns of three octants or more the row of the wanted octant is searched at cost 50.
        // After that the cheapest octant below 99 is taken in whatever direction it lies.
        r = gameAiFirstCheapFrom(player, w, 5, 50);
        if (r == 0xFFFF) {
            std::uint32_t bestCost = 99;
            for (std::uint32_t o = 0; o < 8; ++o)
                if (costOf(t, o) < bestCost) {
                    bestCost = costOf(t, o);
                    r = gameAiOctantAngle(o);
                }
        }
    }
    if (r == 0xFFFF) {
        if (flag != nullptr)
            *flag = 1;
        return r;
    }
    if (cost(w) < cost(r))
        r = w;
    // The flag can be set together with a usable angle, when even the choice made costs more than
    // 80. A flag of 1 therefore does not imply 0xFFFF.
    if (cost(r) > 80 && flag != nullptr)
        *flag = 1;
    return r;
}

std::uint16_t gameAiAdjustRunAngle(std::uint16_t angle, game::Player* player)
{
    if (angle == 0xFFFF || player == nullptr)
        return angle;
    std::uint16_t a = angle;
    const game::MatchState* s = game::gameMatch();
    const game::Manager* m = game::Manager::current();
    const bool loose = s == nullptr || !gameIsPlayerId(&s->ballControllerId);
    const float z = player->st.pos[2];
    // With nobody controlling a fast ball, a wide player running along his base facing is bent by
    // up to one octant toward the middle of the attacked end. This happens only if that way is
    // clear for 1280 units (1638400 is 1280 squared).
    if (loose && m != nullptr && m->ball != nullptr && m->ball->speed > 0x6000 && (z > 8217.0f || z < -8217.0f) &&
        a == player->st.baseFacing) {
        const float gx = (player->st.attackDir < 0 ? -1.0f : 1.0f) * 13465.0f;
        const std::uint16_t c = turnToward(a, player->angleToPoint(gx, 0.0f), 0x2000);
        if (gameAiIsDirectionClear(player, c, 0x3000, 1638400.0f))
            a = c;
    }
    // Applies only to runs at least a right angle away from the current facing. At z = -8000 a
    // wanted 0x3000 becomes 0 and 0x5000 becomes 0x8000.
    if (plAngleDiff(a, player->st.facing) >= 0x4000) {
        // Along the near touch line, the way nearer to the wanted angle.
        if (z < -7449.0f && plAngleDiff(a, 0x4000) < 0x2000)
            a = a < 0x4000 ? 0 : 0x8000;
        else if (z > 7449.0f && plAngleDiff(a, 0xC000) < 0x2000)
            a = a > 0xC000 ? 0 : 0x8000;
    }
    return a;
}

// Counts from the distances and angles stored in the player, not from predicted positions as
// gameAiIsDirectionClear does. The range is squared, and inactive opponents are left out.
std::uint32_t gameAiCountOpponentsToward(const game::Player* player, std::uint16_t angle, float rangeSq)
{
    const game::Manager* m = game::Manager::current();
    if (player == nullptr || m == nullptr)
        return 0;
    const std::uint32_t first = sideOf(player) == 0 ? 12 : 1;
    std::uint32_t n = 0;
    for (std::uint32_t slot = first; slot < first + 11; ++slot) {
        const game::Player* o = m->getPlayerRef(slot);
        if (o == nullptr || !o->isActive())
            continue;
        const float d = player->st.distSqTo[slot];
        if (!(d < rangeSq))
            continue;
        // Near opponents cover a wider angle, so the cone grows by 1024 within 1024 units and by
        // 512 within 2048.
        const std::uint32_t w = 0x2000u + (d < 1048576.0f ? 1024u : d < 4194304.0f ? 512u : 0u);
        if (plAngleDiff(player->st.angleTo[slot], angle) < w)
            ++n;
    }
    return n;
}

// One active opponent inside the cone and nearer than the range blocks the direction. The range is
// squared. Without a player, manager or team the answer is true, so a missing input reads as
// clear.
bool gameAiIsDirectionClear(const game::Player* player, std::uint16_t angle, std::uint16_t halfWidth, float rangeSq)
{
    const game::Manager* m = game::Manager::current();
    gameAiTeam* t = teamOf(player);
    if (player == nullptr || m == nullptr || t == nullptr)
        return true;
    // Both the asking player and the opponents are moved on by twice their velocity, so the test
    // judges where they are about to be.
    const float px = player->st.pos[0] + 2.0f * player->st.vel[0];
    const float pz = player->st.pos[2] + 2.0f * player->st.vel[2];
    const std::uint32_t first = sideOf(player) == 0 ? 12 : 1;
    auto ahead = [](const game::Player* o, float* x, float* z) {
        *x = o->st.pos[0] + 2.0f * o->st.vel[0];
        *z = o->st.pos[2] + 2.0f * o->st.vel[2];
    };
    // The distances are kept for one asking point in one frame.
    const bool valid = t->distanceCacheStamp == gameAiTeamFrameCounter() && t->distanceCacheSlot == player->st.slot &&
                       static_cast<float>(t->distanceCacheValues[0]) == px &&
                       static_cast<float>(t->distanceCacheValues[1]) == pz;
    if (!valid) {
        for (std::uint32_t k = 0; k < 11; ++k) {
            const game::Player* o = m->getPlayerRef(first + k);
            // An inactive opponent keeps an old value in his entry. That does no harm as long as
            // the loop below skips inactive ones too.
            if (o == nullptr || !o->isActive())
                continue;
            float qx = 0.0f, qz = 0.0f;
            ahead(o, &qx, &qz);
            const auto dx = static_cast<std::int32_t>(qx - px);
            const auto dz = static_cast<std::int32_t>(qz - pz);
            t->distanceCache[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(dx * dx) +
                                                            static_cast<std::uint32_t>(dz * dz));
        }
        t->distanceCacheSlot = player->st.slot;
        t->distanceCacheValues[0] = static_cast<std::int16_t>(px);
        t->distanceCacheValues[1] = static_cast<std::int16_t>(pz);
        // The key is written with the values it describes. Code that fills the cache must set all
        // of it, or a later call would accept distances measured for another player.
        t->distanceCacheStamp = gameAiTeamFrameCounter();
    }
    for (std::uint32_t k = 0; k < 11; ++k) {
        const game::Player* o = m->getPlayerRef(first + k);
        if (o == nullptr || !o->isActive())
            continue;
        const std::int32_t d = t->distanceCache[k];
        std::uint32_t w = halfWidth;
        // Widens the cone for near opponents as gameAiCountOpponentsToward does: a half width of
        // 0x1000 becomes 5120 at 900 units, 4608 at 1500 and stays 4096 beyond 2048.
        if (d < 1048576)
            w += 1024;
        else if (d < 4194304)
            w += 512;
        if (!(static_cast<float>(d) < rangeSq))
            continue;
        float qx = 0.0f, qz = 0.0f;
        ahead(o, &qx, &qz);
        if (plAngleDiff(plAngleBetween(px, pz, qx, qz), angle) < w)
            return false;
    }
    return true;
}

// Same test with the half width before the angle. Both are 16-bit numbers, so swapping them in a
// call compiles without complaint.
bool gameAiIsDirectionClearFor(std::uint16_t halfWidth, std::uint16_t angle, const game::Player* player, float rangeSq)
{
    return gameAiIsDirectionClear(player, angle, halfWidth, rangeSq);
}
