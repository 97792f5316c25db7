// The nearest-two searches of a side: to a point (with the ball players'
// filters, looking ahead or not), inside a cone, along the ball's line, and
// from a player's own nearest-first row. Each leaves its answer in the
// side's candidate pair.
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace {

// Ranks the players of one side by squared distance and leaves the two cheapest slots in that
// side's candidatePair. The walks go over slots 1 to 11 for side 0 and 12 to 22 for side 1, with
// or without the keeper's slot at the front. Filters such as isFree, present and insideCone drop
// players, aheadCost prices those who remain, and Pair or an inline insertion orders them. The
// searches for a side share one pair, so a caller has to read its answer before the next search
// overwrites it. What stays in the pair when nobody passes differs: the start slot, 255, or the
// head of the player's own row.
constexpr std::uint32_t kMax = 0xFFFFFFFFu;

// Gives null without a match or for a side above 1, and the searches then return with nothing
// written.
std::uint8_t* pairOf(std::uint8_t side)
{
    game::MatchState* s = game::gameMatch();
    return s != nullptr && side <= 1 ? s->aiFrame.candidatePair[side] : nullptr;
}

game::Player* at(std::uint32_t n)
{
    game::Manager* m = game::Manager::current();
    return m != nullptr ? m->getPlayerRef(n) : nullptr;
}

std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }

// On the pitch and playing, whatever the action.
bool present(const game::Player* p)
{
    if (p == nullptr || p->st.active == 0 || p->data == nullptr)
        return false;
    return p->data->byte(game::SquadEntry::kInPlay) != 0 && p->data->byte(game::SquadEntry::kLeavingA) == 0 &&
           p->data->byte(game::SquadEntry::kLeavingB) == 0;
}

// Free to be sent: action 53 only in sub-state 48, action 44 never, any
// other only in an active action; action 255 passes when `take255`.
bool isFree(const game::Player* p, bool take255)
{
    const std::uint16_t a = p->st.action;
    if (a == 255)
        return take255;
    if (a == 53)
        return p->st.subState == 48;
    if (a == 44)
        return false;
    return plIsActiveAction(p);
}

// The squared distance from the player's position k frames ahead to the
// point, each difference truncated to an integer first.
std::uint32_t aheadCost(const game::Player* p, float k, float x, float z)
{
    // The truncation drops fractions, so a gap of 100.9 counts as 100. Each square is taken in
    // signed 32-bit arithmetic and fits while the difference stays within 46340; the sum is
    // unsigned.
    const auto dx = static_cast<std::int32_t>(p->st.pos[0] + k * p->st.vel[0] - x);
    const auto dz = static_cast<std::int32_t>(p->st.pos[2] + k * p->st.vel[2] - z);
    return static_cast<std::uint32_t>(dx * dx) + static_cast<std::uint32_t>(dz * dz);
}

// The insertion of the searches whose later equal wins.
struct Pair {
    // Points at the side's own two bytes, which the caller must seed before the first offer,
    // because that offer pushes the seed of first place into second.
    std::uint8_t* pair;
    std::uint32_t best = kMax, second = kMax;
    void offer(std::uint8_t slot, std::uint32_t cost)
    {
        // An equal cost displaces the earlier one. Slots 3, 5 and 7 offered at 900, 400 and 400
        // end as 7 first and 5 second.
        if (cost <= best) {
            pair[1] = pair[0];
            second = best;
            pair[0] = slot;
            best = cost;
        } else if (cost <= second) {
            pair[1] = slot;
            second = cost;
        }
    }
};

bool cornerWaiter(const gameAiTeam* t, std::uint32_t slot, const game::Player* p)
{
    // The behaviour record belongs to TeamPlayer, so the cast comes first and a player of another
    // type simply answers false.
    const auto* tp = dynamic_cast<const game::TeamPlayer*>(p);
    return t != nullptr && tp != nullptr && t->cornerPick2 == slot && tp->aiRecord.behaviour == 1;
}

// The cone test of the two cone searches: a in 1/256 turn between the
// given angle and the direction from the point to the player's position
// four ticks ahead; d his squared distance from the point.
bool insideCone(const game::Player* p, float x, float z, std::uint16_t angle, std::uint32_t w, float d)
{
    const auto k = static_cast<float>(gameAiStepFrames(4));
    const std::uint16_t dir = plAngleBetween(x, z, p->st.pos[0] + k * p->st.vel[0], p->st.pos[2] + k * p->st.vel[2]);
    const std::uint32_t a = plAngleDiff8(angle, dir);
    // The nearer the player, the wider the cone: under 384 units less than 40/256 of a turn (about
    // 56 degrees), under 512 less than 24/256, under 768 less than 12/256. An angle within w
    // passes at any distance that coneSearch lets through.
    return (a < 40 && d < 147456.0f) || (a < 24 && d < 262144.0f) || (a < 12 && d < 589824.0f) || a <= w;
}

std::uint8_t coneSearch(std::uint8_t side, const game::Player* skip, bool skipPossessor, float x, float z,
                        std::uint16_t angle, std::uint32_t w, std::int32_t r)
{
    std::uint8_t* pair = pairOf(side);
    if (pair == nullptr)
        return 255;
    pair[0] = pair[1] = 255;
    const game::MatchState* s = game::gameMatch();
    const std::uint32_t first = side == 0 ? 1 : 12;
    Pair walk{pair};
    for (std::uint32_t slot = first; slot < first + 11; ++slot) {
        const game::Player* p = at(slot);
        if (!present(p) || p == skip)
            continue;
        // The holder is compared by player id, and only when the controller id really names a
        // player.
        if (skipPossessor && s != nullptr && gameIsPlayerId(&s->ballControllerId) && s->ballControllerId == p->st.playerId)
            continue;
        const float d = p->distSqToPointF(x, z);
        // r is a squared distance like d, so 250000 reaches 500 units.
        if (!(d <= static_cast<float>(r)) || !insideCone(p, x, z, angle, w, d))
            continue;
        walk.offer(static_cast<std::uint8_t>(slot), static_cast<std::uint32_t>(d));
    }
    return pair[0];
}

}  // namespace

void gameAiFindNearestTwo(std::uint8_t side, float x, float z, std::uint8_t n, std::int32_t mode)
{
    std::uint8_t* pair = pairOf(side);
    const gameAiTeam* t = gameAiTeamOf(side);
    if (pair == nullptr)
        return;
    const bool nearBall = (n & 0x80) != 0;
    // Bit 7 of n switches the near-ball filter on; any of the lower seven bits lets the keeper in,
    // which moves side 1's start from 13 to 12.
    const std::uint32_t keeper = (n & 0x7F) != 0 ? 1 : 0;
    const auto start = static_cast<std::uint8_t>((side == 0 ? 2 : 13) - keeper);
    // If nobody passes the filters both bytes keep this slot, so the pair alone does not tell a
    // caller that the search came up empty.
    pair[0] = pair[1] = start;
    std::int32_t limit = 2560;
    // The limit grows to the distance of the second player in ballOrder, so the near-ball filter
    // cannot drop him however far off he is.
    if (t != nullptr && t->ballOrder[1] >= 1 && t->ballOrder[1] <= 22)
        if (const game::Player* q = at(t->ballOrder[1]); q != nullptr && q->st.ballDist > limit)
            limit = q->st.ballDist;
    Pair walk{pair};
    for (std::uint32_t slot = start; slot < start + 10u + keeper; ++slot) {
        const game::Player* p = at(slot);
        if (p == nullptr || !p->isActive())
            continue;
        const std::uint16_t a = p->st.action;
        // Mode 1, which both wrappers below pass, also leaves out actions 20, 70 and 79.
        if ((a == 20 || a == 70 || a == 79) && mode == 1)
            continue;
        if (a == 44 || (a == 53 && p->st.subState != 48))
            continue;
        if (nearBall && p->st.ballDist > limit)
            continue;
        walk.offer(static_cast<std::uint8_t>(slot), aheadCost(p, 16.0f, x, z));
    }
}

void gameAiFindNearestTwoNearBall(std::uint8_t n, std::uint8_t side, float x, float z)
{
    // n comes before side here, the reverse of gameAiFindNearestTwo. Both are bytes, so swapped
    // arguments would still compile.
    gameAiFindNearestTwo(side, x, z, static_cast<std::uint8_t>(n | 0x80), 1);
}

void gameAiFindNearestTwoPlain(std::uint8_t n, std::uint8_t side, float x, float z)
{
    // n goes through unchanged, so a caller that sets bit 7 gets the near-ball filter here too.
    gameAiFindNearestTwo(side, x, z, n, 1);
}

void gameAiFindNearestTwoAhead(std::uint8_t n, std::uint8_t side, float x, float z)
{
    std::uint8_t* pair = pairOf(side);
    if (pair == nullptr)
        return;
    // Only the value 1 adds the keeper, where gameAiFindNearestTwo takes any non-zero low bits.
    const std::uint32_t keeper = n == 1 ? 1 : 0;
    const auto start = static_cast<std::uint8_t>((side == 0 ? 2 : 13) - keeper);
    pair[0] = pair[1] = start;
    const auto k = static_cast<float>(gameAiStepFrames(16));
    Pair walk{pair};
    for (std::uint32_t slot = start; slot < start + 10u + keeper; ++slot)
        if (const game::Player* p = at(slot); present(p))
            walk.offer(static_cast<std::uint8_t>(slot), aheadCost(p, k, x, z));
}

void gameAiFindNearestTwoStatic(std::uint8_t side, float x, float z)
{
    std::uint8_t* pair = pairOf(side);
    if (pair == nullptr)
        return;
    const auto start = static_cast<std::uint8_t>(side == 0 ? 2 : 13);
    pair[0] = pair[1] = start;
    Pair walk{pair};
    for (std::uint32_t slot = start; slot < start + 10u; ++slot)
        if (const game::Player* p = at(slot); p != nullptr && p->isActive())
            walk.offer(static_cast<std::uint8_t>(slot), aheadCost(p, 0.0f, x, z));
}

void plAiPickNearestTwoOfSide(game::Player* player, std::uint8_t side, std::int32_t keepers)
{
    std::uint8_t* pair = pairOf(side);
    if (pair == nullptr || player == nullptr)
        return;
    const std::uint8_t* row = player->st.nearBySide[side];
    // The first two row entries go in unfiltered as a fallback. With a row of 5, 7, 9 and only 9
    // free, the pair ends as 9 and 7. The null check on pairOf above also keeps side within the
    // row index.
    pair[0] = row[0];
    pair[1] = row[1];
    int taken = 0;
    for (int i = 0; i < 11 && taken < 2; ++i) {
        const std::uint8_t slot = row[i];
        if (slot < 1 || slot > 22)
            continue;
        const game::Player* q = at(slot);
        if (q == nullptr || !q->isActive() || !isFree(q, false) || (q->st.role == 0 && keepers == 0))
            continue;
        pair[taken++] = slot;
    }
}

void plAiPickNearestTwoToPoint(std::int32_t withKeeper, game::Player* player, float x, float z, std::int32_t mode)
{
    if (player == nullptr)
        return;
    const std::uint8_t side = sideOf(player);
    std::uint8_t* pair = pairOf(side);
    const game::Manager* m = game::Manager::current();
    if (pair == nullptr || m == nullptr)
        return;
    pair[0] = pair[1] = 255;
    const std::uint32_t keeper = withKeeper == 1 ? 1 : 0;
    const std::uint32_t start = (side == 0 ? 2u : 13u) - keeper;
    // In modes 1 and 4 the asking player may be picked himself.
    const bool skipSelf = mode == 0 || mode == 2 || mode == 3 || mode == 5;
    const std::uint8_t firstBall = gameSideBallPlayer(side, 0);
    const std::uint8_t secondBall = gameSideBallPlayer(side, 1);
    const std::uint8_t opposing = gameSideBallPlayer(side ^ 1, 0);
    const game::Player* o = opposing >= 1 && opposing <= 22 ? at(opposing) : nullptr;
    const game::Ball* b = m->ball;
    std::uint32_t step8 = gameAiStepFrames(8);
    // step8 indexes the ball path arrays, so it is held to their last entry.
    if (step8 >= static_cast<std::uint32_t>(game::kBallPathFrames))
        step8 = game::kBallPathFrames - 1;
    Pair walk{pair};
    for (std::uint32_t slot = start; slot < start + 10u + keeper; ++slot) {
        game::Player* q = at(slot);
        // isFree would pass action 53 in sub-state 48, so this search rules that action out
        // separately; action 255 counts as free.
        if (q == nullptr || (skipSelf && q == player) || q->st.action == 53 || !isFree(q, true))
            continue;
        // Mode 2 takes the second ball player whatever his action, and otherwise only players in
        // action 7 or 21 who are not the first ball player.
        if (mode == 2 && slot != secondBall && (!(q->st.action == 7 || q->st.action == 21) || slot == firstBall))
            continue;
        // Modes 3 and 5 need a player within 512 units of the ball's place eight steps on, or one
        // whom gameAiMayChase does not hold back.
        if ((mode == 3 || mode == 5) && b != nullptr &&
            !(q->distSqToPointF(b->pathX[step8], b->pathZ[step8]) < 262144.0f || gameAiMayChase(q) != 0))
            continue;
        std::uint32_t cost = 0;
        if (mode == 4) {
            cost = aheadCost(q, 0.0f, x, z);
        } else if (mode == 5) {
            cost = aheadCost(q, static_cast<float>(gameAiStepFrames(8)), x, z);
            if (o != nullptr) {
                const float gx = (q->st.attackDir < 0 ? 1.0f : -1.0f) * 13465.0f;
                const float theirs = o->distSqToPointF(gx, 0.0f);
                const auto mine = static_cast<float>(static_cast<std::uint32_t>(q->st.ownGoalDistSq));
                // Mode 5 charges 512 squared when the opposing first ball player is clearly nearer
                // this player's own goal. With theirs at 1000000 and mine at 1100000, 1000000 is
                // below 1034464, so 262144 is added.
                if (theirs < mine - 65536.0f)
                    cost += 0x40000u;
            }
        } else {
            cost = aheadCost(q, static_cast<float>(gameAiStepFrames(16)), x, z);
        }
        walk.offer(static_cast<std::uint8_t>(slot), cost);
    }
}

std::uint8_t gameAiFindNearestTwoInCone(std::uint8_t side, float x, float z, std::uint16_t angle, std::uint8_t w,
                                        std::int32_t r)
{
    // Leaves the ball holder out of the cone.
    return coneSearch(side, nullptr, true, x, z, angle, w, r);
}

std::uint8_t gameAiFindNearestTwoInConeExcept(std::uint8_t side, const game::Player* except, float x, float z,
                                              std::uint16_t angle, std::uint8_t w, std::int32_t r)
{
    // Leaves out only the given player, so the ball holder can be picked; a null player excludes
    // nobody.
    return coneSearch(side, except, false, x, z, angle, w, r);
}

void gameAiFindNearestAlongBall(const game::Player* except, std::uint8_t side, float x, float z)
{
    std::uint8_t* pair = pairOf(side);
    const gameAiTeam* t = gameAiTeamOf(side);
    const game::Manager* m = game::Manager::current();
    if (pair == nullptr || m == nullptr || m->ball == nullptr)
        return;
    pair[0] = pair[1] = 255;
    const auto k = static_cast<float>(gameAiStepFrames(16));
    const std::uint32_t start = side == 0 ? 2 : 13;
    std::uint32_t best = kMax;
    for (std::uint32_t slot = start; slot < start + 10; ++slot) {
        const game::Player* q = at(slot);
        if (q == nullptr || q == except || q->st.action == 53 || !isFree(q, true) || cornerWaiter(t, slot, q))
            continue;
        const std::uint32_t a = plAngleDiff8(m->ball->dir, q->angleToPoint(x, z));
        // The extra is nil when the player's direction to the point is opposite to the ball's
        // travel, which puts him down the ball's line beyond the point. A quarter turn (a of 64)
        // costs 1048576, or 1024 squared.
        const std::uint32_t cost = aheadCost(q, k, x, z) + (128 - a) * (128 - a) * 256;
        // Only the best is kept; the one it displaces becomes the second.
        if (cost <= best) {
            // Second place can go to a worse cost than one passed over: 900, 400, 500 leave the
            // 900 there.
            pair[1] = pair[0];
            pair[0] = static_cast<std::uint8_t>(slot);
            best = cost;
        }
    }
}
