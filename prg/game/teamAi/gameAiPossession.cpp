// Possession and the team counters: the per-frame possession task (the
// advance timer, the change of possession and the sweep back after it), the
// reset on each change of possession, the ten-frame attack-state task (the
// possession clock and its flags, the attack phase and the goal path), the
// cooldowns with the pair run and the build-up count, the common gate of
// the team decisions and the per-player orders the tasks hand out.
#include <cmath>
#include <cstdint>

#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"

using namespace aitask;

namespace {

std::int32_t fps() { return static_cast<std::int32_t>(game::gameFps()); }

// n frames at 60 a second at the present rate, rounded to the nearest.
std::int32_t rateScaled(std::int32_t n)
{
    const float f = game::gameFrameFactor();
    return f > 0.0f ? static_cast<std::int32_t>(std::lround(static_cast<float>(n) / f)) : n;
}

void countDown(std::uint8_t& v)
{
    if (v > 0)
        --v;
}

// The first player of the side (slot order) with the role, null when none.
game::Player* playerOfRole(std::uint8_t side, std::uint8_t role)
{
    for (std::uint32_t slot = keeperSlot(side); slot < keeperSlot(side) + 11; ++slot) {
        game::Player* p = playerAt(slot);
        if (p != nullptr && p->st.role == role)
            return p;
    }
    return nullptr;
}

void setBehaviourFlagBit1(std::uint32_t slot)
{
    if (game::TeamPlayer* tp = teamPlayerAt(slot); tp != nullptr)
        tp->aiRecord.setFlagWord(tp->aiRecord.flagWord() | 2u);
}

// A fresh run option for the new possession: from a random start, the
// first option the player's option bits allow; 255 when none does.
void pickRunOption(game::TeamPlayer* tp)
{
    const std::uint32_t r = gameMatchRandom(8);
    const std::uint8_t allowed = tp->aiRecord.rest[0];
    std::uint8_t option = 255;
    for (std::uint32_t k = 1; k <= 8; ++k) {
        const std::uint32_t o = (r + k) % 8;
        if ((allowed >> o) & 1u) {
            option = static_cast<std::uint8_t>(o);
            break;
        }
    }
    tp->aiRecord.bytes1[22] = option;
}

// The lane toward the attacked goal: the opponents inside the cone from
// the player to the goal's centre, as wide as his role class allows.
std::int32_t goalLaneBlockers(const game::Player* p)
{
    const float d = dirOf(p);
    const std::uint8_t rc = roleClass(p);
    const std::uint16_t width = rc == 2 || rc == 3 ? 4352 : (rc == 4 || rc == 5 ? 4608 : 4096);
    const std::uint16_t toGoal = plAngleBetween(p->st.pos[0], p->st.pos[2], d * kPitchEnd, 0.0f);
    const float range = static_cast<float>(p->st.goalDistSq);
    const std::uint8_t other = sideOf(p) ^ 1;
    std::int32_t n = 0;
    for (std::uint32_t slot = keeperSlot(other); slot < keeperSlot(other) + 11; ++slot) {
        const game::Player* o = playerAt(slot);
        if (o == nullptr || !o->isActive() || !(p->st.distSqTo[slot] < range))
            continue;
        if (plAngleDiff(p->st.angleTo[slot], toGoal) < width)
            ++n;
    }
    return n;
}

// One side's lane judgement from the player on the ball (or the nearest
// opponent to him), held while goalPathHold runs.
void judgeLane(std::uint8_t side, const game::Player* p)
{
    gameAiTeam* t = gameAiTeamOf(side);
    gameAiTeam* o = gameAiTeamOf(side ^ 1);
    if (t == nullptr || o == nullptr || p == nullptr)
        return;
    if (t->goalPathHold > 0) {
        --t->goalPathHold;
        return;
    }
    game::Manager* m = game::Manager::current();
    const bool reach = roleClass(p) == 4 && m != nullptr && m->ball != nullptr && m->ball->speed > 6184 &&
                       std::fabs(ballX()) > 9264.0f;
    if (reach) {
        t->goalPathOpen = 0;
        t->pressingCountdown = 0;
        t->spaceAhead = 0;
        return;
    }
    const std::int32_t blockers = goalLaneBlockers(p);
    if (blockers == 0) {
        t->goalPathOpen = 1;
        t->goalPathHold = static_cast<std::uint8_t>(gameAiStepFrames(5));
        t->pressingCountdown = 5;
    } else {
        t->goalPathOpen = 0;
        if (roleClass(p) != 5 && o->pressingCountdown == 0)
            t->pressingCountdown = 1;
    }
}

}  // namespace

// ------------------------------------------------------------ orders

bool gameAiHasPlayerOrder(const game::Player* player, std::int32_t kind)
{
    if (player == nullptr)
        return false;
    const gameAiTeam* t = gameAiTeamOf(sideOf(player));
    if (t == nullptr)
        return false;
    for (const gameAiPlayerOrder& o : t->playerOrders)
        if (o.code == kind && o.slot == player->st.slot)
            return true;
    return false;
}

std::int32_t gameAiCountPlayerOrders(std::uint8_t side, std::int32_t kind)
{
    const gameAiTeam* t = gameAiTeamOf(side);
    std::int32_t n = 0;
    if (t != nullptr)
        for (const gameAiPlayerOrder& o : t->playerOrders)
            if (o.code == kind)
                ++n;
    return n;
}

bool gameAiAddPlayerOrder(game::Player* player, std::int32_t kind, std::int32_t seconds, std::uint8_t extra)
{
    if (player == nullptr || kind == 0 || gameAiHasPlayerOrder(player, kind))
        return false;
    gameAiTeam* t = gameAiTeamOf(sideOf(player));
    if (t == nullptr)
        return false;
    for (gameAiPlayerOrder& o : t->playerOrders) {
        if (o.code != 0)
            continue;
        o = gameAiPlayerOrder{};
        o.code = kind;
        o.countdown = seconds * fps();
        o.startX = player->st.pos[0];
        o.startZ = player->st.pos[2];
        o.slot = player->st.slot;
        o.params[0] = extra;
        if (kind == 4) {
            // A wing run steers from the course he is running on, as the
            // player AI's own issue of the run sets it: from a bare 0 the
            // first strides of a side attacking -x would turn for home.
            o.tail[48 - 44] = static_cast<std::uint8_t>(player->st.moveDir);
            o.tail[49 - 44] = static_cast<std::uint8_t>(player->st.moveDir >> 8);
            o.tail[50 - 44] = extra;
        }
        if (game::TeamPlayer* tp = asTeamPlayer(player); tp != nullptr)
            tp->aiRecord.setFlagWord(tp->aiRecord.flagWord() | 1u);
        return true;
    }
    return false;
}

// ------------------------------------------------------------ gate

bool gameAiTeamDecisionsAllowed()
{
    const gameAiFrameGlobals* g = globals();
    const gameAiTeam* t0 = gameAiTeamOf(0);
    if (g == nullptr || t0 == nullptr)
        return false;
    return g->matchMode != 4 && g->aiHold == 0 && gameIsPlayOn() && t0->playTicks >= g->decisionStart;
}

// ------------------------------------------------------------ possession

void gameAiPossessionReset()
{
    for (std::uint32_t slot : {2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u,
                               21u, 22u})
        if (game::TeamPlayer* tp = teamPlayerAt(slot); tp != nullptr)
            pickRunOption(tp);
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeam* t = gameAiTeamOf(side);
        if (t == nullptr)
            continue;
        t->possessionTicks = 0;
        t->possessionShortFlag = 0;
        t->possessionLongFlag = 0;
        t->pressingCountdown = 0;
        t->matchStateLevel = 0;
    }
    if (gameAiFrameGlobals* g = globals(); g != nullptr)
        g->stepUp[0] = g->stepUp[1] = 0;
    for (std::uint8_t side = 0; side < 2; ++side) {
        const std::uint32_t first = firstOutfield(side);
        const game::Player* p = playerAt(first);
        gameAiTeam* t = gameAiTeamOf(p != nullptr ? sideOf(p) : side);
        if (t != nullptr) {
            t->passCount = 0;
            t->framesSinceKick = 0;
            t->attackSituation = 0;
            t->carrierFlag = 0;
        }
        setBehaviourFlagBit1(first);
    }
    gameAiPickTargetMen();
}

void gameAiSweepBack(std::uint8_t side)
{
    const gameAiFrameGlobals* g = globals();
    const gameAiTeam* t0 = gameAiTeamOf(0);
    if (g == nullptr || t0 == nullptr || side > 1)
        return;
    if (g->matchMode == 4 || !gameIsPlayOn() || t0->playTicks < gameAiStepFrames(16))
        return;
    for (std::uint32_t slot = keeperSlot(side); slot < keeperSlot(side) + 11; ++slot) {
        game::Player* p = playerAt(slot);
        if (p == nullptr || !p->isActive() || p->st.role == 0)
            continue;
        if (dirOf(p) * p->st.pos[0] < -9264.0f && !gameAiHasPlayerOrder(p, 5))
            gameAiAddPlayerOrder(p, 5, 3, 0);
    }
}

void gameAiUpdateAttackTimers()
{
    game::MatchState* s = game::gameMatch();
    gameAiTeam* t[2] = {gameAiTeamOf(0), gameAiTeamOf(1)};
    if (s == nullptr || t[0] == nullptr || t[1] == nullptr)
        return;
    for (gameAiTeam* x : t)
        if (x->advanceTimer > 0)
            --x->advanceTimer;
    // A forward of the side without the ball standing in the half it attacks.
    const std::uint8_t defending = gameAiTeamPlayersSide(1);
    for (std::uint8_t role : {1, 3, 7, 4, 5}) {
        const game::Player* p = playerOfRole(defending, role);
        if (p != nullptr && dirOf(p) * p->st.pos[0] > 0.0f)
            t[defending]->advanceTimer = static_cast<std::uint16_t>(fps() / 4);
    }
    // Changes of possession are watched through side 0's record.
    if (t[0]->lastPossession != s->gameSideLostBall[0]) {
        t[0]->lastPossession = s->gameSideLostBall[0];
        gameAiPossessionReset();
        // Both sides count down to their sweep back: the side that lost
        // the ball as well as the one that won it.
        t[0]->possessionTimer = t[1]->possessionTimer = static_cast<std::uint8_t>(fps() / 2);
    }
    // Side 1's record keeps its own side's value as seen, too.
    t[1]->lastPossession = s->gameSideLostBall[1];
    for (std::uint8_t side = 0; side < 2; ++side) {
        countDown(t[side]->possessionTimer);
        if (t[side]->possessionTimer == 1)
            gameAiSweepBack(side);
    }
}

void gameAiUpdateAttackState()
{
    if (!gameIsPlayOn())
        return;
    gameAiTeam* t[2] = {gameAiTeamOf(0), gameAiTeamOf(1)};
    if (t[0] == nullptr || t[1] == nullptr)
        return;
    const std::uint8_t longAt = static_cast<std::uint8_t>(gameAiStepFrames(16));
    const std::uint8_t shortAt = static_cast<std::uint8_t>(gameAiStepFrames(10));
    const bool held = possessor() != nullptr;
    for (gameAiTeam* x : t) {
        if (x->possessionTicks != 255)
            ++x->possessionTicks;
        if (x->possessionTicks > shortAt)
            x->possessionShortFlag = 1;
        if (x->possessionTicks > longAt)
            x->possessionLongFlag = 1;
        if (held)
            countDown(x->pressingCountdown);
    }
    // The player on the ball of the side in possession, and the opponent
    // nearest to him.
    const std::uint8_t a = gameAiTeamPlayersSide(0);
    const std::uint8_t first = t[a]->ballOrder[0];
    const game::Player* p = first >= 1 && first <= 22 ? playerAt(first) : nullptr;
    if (p == nullptr)
        return;
    judgeLane(a, p);
    const std::uint8_t near = p->st.nearBySide[a ^ 1][0];
    if (const game::Player* o = near >= 1 && near <= 22 ? playerAt(near) : nullptr; o != nullptr)
        judgeLane(a ^ 1, o);
}

// ------------------------------------------------------------ counters

namespace {

bool inList(std::uint8_t v, std::initializer_list<std::uint8_t> list)
{
    for (std::uint8_t x : list)
        if (x == v)
            return true;
    return false;
}

}  // namespace

void gameAiPickPairRun(game::Player* p)
{
    if (p == nullptr)
        return;
    const std::uint8_t side = sideOf(p);
    gameAiTeam* t = gameAiTeamOf(side);
    if (t == nullptr)
        return;
    if (t->roleSlot16Next == p->st.slot)
        t->roleSlot16 = 0;
    const std::uint8_t level = strategyLevel(side);
    const std::uint8_t role = p->st.role;
    if (!inList(role, {1, 3, 4, 5, 7}) && !(level == 4 && inList(role, {10, 12, 14})))
        return;
    static constexpr std::int32_t kLimit[5] = {4, 3, 3, 2, 1};
    if (countDefenders(side, true) >= kLimit[level > 4 ? 4 : level])
        return;
    const float d = dirOf(p);
    const float px = d * p->st.pos[0];
    if (px < 2304.0f)
        return;
    const std::uint32_t first = firstOutfield(side);
    for (std::uint32_t slot = first; slot < first + 10; ++slot) {
        const game::Player* q = playerAt(slot);
        if (q != nullptr && q->isActive() && behaviour(q) == 16)
            return;
    }
    auto usable = [&](const game::Player* q) {
        return q != nullptr && q != p && q->isActive() && !isBallPair(q) && behaviour(q) != 39 &&
               d * q->st.pos[0] <= 8976.667f;
    };
    std::uint8_t candidate = 0;
    for (std::uint32_t slot = first; slot < first + 10; ++slot) {
        const game::Player* q = playerAt(slot);
        if (!usable(q))
            continue;
        const std::uint8_t r = q->st.role;
        const bool fits = inList(r, {10, 12, 14}) || (inList(r, {11, 15, 22}) && role != 7) ||
                          (inList(r, {13, 16, 23}) && role != 1);
        if (fits && d * q->st.pos[0] <= px)
            candidate = q->st.slot;
    }
    if (candidate == 0) {
        const bool firstWins = ((p->ability(30) >> 4) & 1) != 0;
        for (std::uint32_t slot = first; slot < first + 10; ++slot) {
            const game::Player* q = playerAt(slot);
            if (!usable(q) || q->st.role < 8 || q->st.role > 23)
                continue;
            if (firstWins) {
                candidate = q->st.slot;
                break;
            }
            if (d * q->st.pos[0] - px <= 4096.0f)
                candidate = q->st.slot;
        }
    }
    if (candidate == 0)
        return;
    t->roleSlot16 = candidate;
    t->roleSlot16Next = p->st.slot;
}

void gameAiCooldownTask()
{
    const std::int32_t cap = rateScaled(40);
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeam* t = gameAiTeamOf(side);
        if (t == nullptr)
            continue;
        countDown(t->roleCooldownB);
        countDown(t->roleCooldownA);
        if (t->roleCooldownB > cap)
            t->roleCooldownB = static_cast<std::uint8_t>(cap);
        if (t->roleCooldownA > cap)
            t->roleCooldownA = static_cast<std::uint8_t>(cap);
    }
    if (gameAiTeamDecisionsAllowed())
        if (game::Player* holder = possessor(); holder != nullptr)
            gameAiPickPairRun(holder);
    const gameAiFrameGlobals* g = globals();
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeam* t = gameAiTeamOf(side);
        if (t == nullptr)
            continue;
        std::uint8_t& n = t->taskCounter36;
        switch (roleClassOfSlot(firstOutfield(side))) {
        case 0: case 1: n = n > 3 ? n - 3 : 0; break;
        case 2: n = n > 2 ? n - 2 : 0; break;
        case 3: case 5: n = n > 1 ? n - 1 : 0; break;
        case 4:
            if (g != nullptr && n < g->buildUpCap)
                ++n;
            break;
        default: break;
        }
    }
}
