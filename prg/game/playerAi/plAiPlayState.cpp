// Questions about the state of play: who challenges the ball holder, in
// which zone the last touch was, patterns of the last touches, time
// wasting, the last toucher at a goal line, and whether a shooter or a ball
// carrier is free. None of them writes anything.
#include <cstdint>

#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/gameEnds.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/playerAi/plAiCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamPlan.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"

using namespace aidec;
using plai::absf;
using plai::entry;
using plai::isNumber;

namespace {

// A value that passes here may still not be a player number, so gameAiRecentSideSuccess tests
// isNumber as well before it asks for the side.
bool isToucher(std::uint8_t s) { return s != 0 && s != 255; }

// The side indexes the team table unchecked, so it must be 0 or 1. A missing manager or team reads
// as no goals.
std::int32_t goalsOf(std::uint8_t side)
{
    const game::Manager* m = plai::manager();
    return m != nullptr && m->teams[side] != nullptr ? m->teams[side]->scoreWord : 0;
}

}  // namespace

// Answers 0 for no challenge, 1 for a single challenger who is not behind the holder, 3 for a
// single one behind him and 2 when both nearest opponents challenge.
std::int32_t gameAiHolderChallenge()
{
    const game::Player* h = plai::possessor();
    if (h == nullptr) {
        // With nobody in possession, the holder of a moment ago stands in, but only when the
        // newest entry is a regain and the one before it has someone on the ball.
        const gameAiDecisionEntry& e0 = entry(0);
        if (!isToucher(e0.slot()) || e0.kindValue() != kRegain || entry(1).kindValue() != kOnBall)
            return 0;
        h = plai::player(entry(1).slot());
    }
    if (h == nullptr)
        return 0;
    std::int32_t counted = 0;
    bool behind = false;
    for (int k = 0; k < 2; ++k) {
        const std::uint8_t n = plai::nearestOpponent(h, k);
        if (!isNumber(n))
            continue;
        const game::Player* p = plai::player(n);
        const std::uint16_t a = p->st.action;
        // Four actions count as a challenge, and only within 384 units (1.5 m) of the holder,
        // since 384 squared is 147456.
        if ((a == 12 || a == 15 || a == 22 || a == 67) && h->st.distSqTo[n] < 147456.0f) {
            ++counted;
            // The opponent's line of sight to the holder runs within 10240 (about 56 degrees) of
            // the way the holder faces, so the opponent stands at his back.
            if (plAngleDiff(p->st.angleTo[h->st.slot], h->st.facing) < 10240)
                behind = true;
        }
    }
    if (counted == 0)
        return 0;
    if (counted == 2)
        return 2;
    return behind ? 3 : 1;
}

std::int32_t gameAiTouchZone(std::uint8_t side, float x, float z)
{
    const std::uint8_t t = entry(0).slot();
    // An entry with an unusable number is treated as slot 1, so it can still match that player's
    // side. Only slot 0 means no touch at all.
    if (t == 0 || plai::sideOfNumber(isNumber(t) ? t : 1) != (side != 0 ? 1 : 0))
        return 0;
    // Multiplying by the attack direction makes e grow towards the goal attacked: with direction
    // -1, x = -9500 gives 9500. That is zone 2 at z = 4000 but zone 1 at z = 6000, while e = 5000
    // gives zone 3. The codes do not rise with depth.
    const float e = static_cast<float>(gameSideAttackDir(side != 0 ? 1 : 0)) * x;
    if (e > 9264.0f && absf(z) < 5160.0f)
        return 2;
    if (e > 7680.0f)
        return 1;
    return e > 3840.0f ? 3 : 0;
}

std::uint8_t gameAiHolderFeintKind()
{
    game::Player* h = plai::possessor();
    if (h == nullptr || h->st.action != 64 || h->st.subState == 0)
        return 0xFF;
    // Kinds 0 to 8 except 5 are passed on. The rest share 0xFF with the case of no holder in a
    // started action 64, so callers cannot tell them apart.
    const std::uint8_t k = plact::kickKind(*h);
    return k <= 8 && k != 5 ? k : 0xFF;
}

std::int32_t gameAiBoxContactAfterPass()
{
    const gameAiDecisionEntry& e0 = entry(0);
    const gameAiDecisionEntry& e1 = entry(1);
    const std::uint8_t n = e0.slot();
    // The number has to be checked before the player lookup, so the order of these conditions
    // matters.
    if (e0.kindValue() != kContact || !isNumber(n) || !plAiInAttackedPenaltyArea(plai::player(n)) ||
        e1.kindValue() != kPass)
        return 0;
    const std::uint8_t level = e1.p8(kPassType);
    if (level != 4 && level != 5 && level != 7 && level != 8)
        return 0;
    // The result is the side of the player in contact plus one, which keeps 0 free for no such
    // contact.
    return plai::sideOfNumber(n) == 0 ? 1 : 2;
}

std::int32_t gameAiHolderInContact()
{
    const game::Player* h = plai::possessor();
    return gameIsPlayOn() && h != nullptr && h->st.frameCountdown != 0 ? 1 : 0;
}

// Holds only for a lead of exactly one goal; a draw or a two-goal lead gives false, as does an
// ability setting of 0.
bool plAiShouldWasteTime(const game::Player* player)
{
    const game::MatchState* s = plai::match();
    if (player == nullptr || player->abilities == nullptr || s == nullptr)
        return false;
    // Bits 27-28 of the ninth ability word.
    const std::uint32_t t = (player->abilities[35] >> 3) & 3u;
    if (t == 0)
        return false;
    const std::uint8_t side = plai::sideOf(player);
    if (goalsOf(side) - goalsOf(side ^ 1) != 1)
        return false;
    const std::uint32_t m = gameAiGameMinute();
    // The setting t moves the start forward by two minutes a step: t = 1 starts at minute 84 and t
    // = 3 at minute 80. Past minute 90 the answer is true only while the clock stands still.
    if (m <= 90)
        return m > 85 - 2 * t;
    return s->clockRunning == 0;
}

std::uint8_t gameAiGoalLineToucher()
{
    const game::MatchState* s = plai::match();
    const game::Ball* b = plai::ball();
    if (s == nullptr || b == nullptr)
        return 255;
    const std::uint8_t holder = s->gameToucherLog[0];
    // Without a logged toucher, player 1 stands in for the tests below, though the early returns
    // still hand back 255.
    const game::Player* h = plai::player(holder == 255 ? 1 : holder);
    if (h == nullptr)
        return holder;
    // The ball is in the half the toucher attacks, so the touch stays his without looking at the
    // decision log.
    if (b->pos[0] * plai::dirOf(h) > 0.0f)
        return holder;
    const gameAiDecisionEntry& e0 = entry(0);
    if (e0.kindValue() != kRestart && e0.slot() != h->st.slot)
        return holder;
    if (plAiTouchIsOwnPlay(h))
        return plAiAttributeTouch(h);
    // The touch was not his own play, so it goes to the newest opponent among entries 1 to 19. If
    // there is none, it stays with the logged toucher.
    for (std::uint32_t i = 1; i < 20; ++i) {
        const std::uint8_t t = entry(i).slot();
        if (isNumber(t) && plai::sideOfNumber(t) != plai::sideOf(h))
            return t;
    }
    return holder;
}

bool plAiFreeToShoot(const game::Player* player)
{
    const gameAiTeam* t = player != nullptr ? gameAiTeamOf(plai::sideOf(player)) : nullptr;
    if (t == nullptr || t->goalPathOpen == 0)
        return false;
    const std::uint8_t a = plai::nearestOpponent(player, 0);
    const std::uint8_t b = plai::nearestOpponent(player, 1);
    if (!isNumber(a) || !isNumber(b))
        return false;
    std::uint8_t x = a;
    // When the nearest opponent has role 0, the second nearest decides alone: beyond 256 units (1
    // m) the answer is true at once, and any closer the 512-unit test below turns it down.
    if (plai::player(a)->st.role == 0) {
        if (player->st.distSqTo[b] > 65536.0f)
            return true;
        x = b;
    }
    if (player->st.distSqTo[x] < 262144.0f)
        return false;
    // The cone reaches as far as the goal, and one counted player in it is still accepted.
    return plAiCountInCone(player, player->st.goalAngle, 10240,
                           static_cast<float>(static_cast<std::uint32_t>(player->st.goalDistSq)), 1) <= 1;
}

// Returns the lowest matching slot within 1024 units (4 m) of the ball, not the nearest player,
// and 0 when there is none.
std::uint8_t gameAiFirstInAction13NearBall(std::uint8_t side)
{
    const std::uint8_t sd = side != 0 ? 1 : 0;
    for (std::uint32_t k = plai::firstOf(sd); k < plai::firstOf(sd) + 11; ++k) {
        const game::Player* p = plai::player(k);
        if (p != nullptr && p->isActive() && p->st.action == 13 &&
            static_cast<std::uint32_t>(p->st.ballDistSq) < 1048576u)
            return static_cast<std::uint8_t>(k);
    }
    return 0;
}

bool plAiIsUnpressed(const game::Player* player)
{
    if (player == nullptr)
        return false;
    const gameAiTeam* t = gameAiTeamOf(plai::sideOf(player) ^ 1);
    const std::uint8_t o = t != nullptr ? t->ballOrder[0] : 255;
    if (isNumber(o)) {
        // The sum is 64 bits wide so that it cannot wrap. A player 256 units from the ball has
        // 65536 + 65536 = 131072, so the opponents' first ball player must be at least about 362
        // units away from it.
        const std::uint64_t mine = static_cast<std::uint32_t>(player->st.ballDistSq) + 65536ull;
        if (mine > static_cast<std::uint32_t>(plai::player(o)->st.ballDistSq))
            return false;
    }
    if (plai::opponentWithin(player, 1048576.0f))
        return false;
    // After the 4 m circle all round, the way he faces must also be empty out to 1536 units (6 m).
    return plAiCountInConeCore(player, player->st.facing, 12288, 2359296.0f, 1) == 0;
}

bool gameAiHolderAdvancesFree()
{
    const game::Player* h = plai::possessor();
    if (h == nullptr)
        return false;
    const gameAiDecisionEntry& e1 = entry(1);
    // A holder who was already on the ball in the previous entry does not count.
    if (e1.slot() == h->st.slot && e1.kindValue() == kOnBall)
        return false;
    if (h->st.pos[0] * plai::dirOf(h) < 256.0f)
        return false;
    return plAiIsUnpressed(h);
}

bool gameAiDangerousAttack(std::uint8_t side)
{
    const game::MatchState* s = plai::match();
    const game::Ball* b = plai::ball();
    // From here on k is the defending side, and positions are measured along its attack direction,
    // so its own half is negative.
    const std::uint8_t k = (side != 0 ? 1 : 0) ^ 1;
    const game::Player* keeper = plai::player(plai::firstOf(k));
    if (s == nullptr || b == nullptr || keeper == nullptr || s->gameSideLostBall[k] != 1)
        return false;
    if (!plAiBallInOwnHalf(keeper) || plAiBallInOwnMid(keeper))
        return false;
    const game::Player* h = plai::possessor();
    if (absf(b->pos[2]) > 5160.0f || h == nullptr)
        return false;
    const float dk = plai::dirOf(keeper);
    if (game::gameAiOffsideLine(k) * dk < -6732.5f)
        return false;
    std::int32_t n = 0;
    for (std::uint32_t u = plai::firstOf(k); u < plai::firstOf(k) + 11; ++u) {
        const game::Player* q = plai::player(u);
        if (q == nullptr || !q->isActive())
            continue;
        // Counts defenders over 256 units goal side of the ball and within 5120 units across, plus
        // those in the deeper half of their own half. The keeper's slot is in the loop too, so a
        // keeper on his line uses up one of the two allowed.
        if ((q->st.pos[0] * dk + 256.0f < b->pos[0] * dk && absf(q->st.pos[2] - b->pos[2]) < 5120.0f) ||
            q->st.pos[0] * dk < -6732.5f)
            ++n;
    }
    if (n > 2)
        return false;
    if (plAiIsUnpressed(h))
        return true;
    const gameAiTeam* t = gameAiTeamOf(plai::sideOf(h));
    return t != nullptr && t->spaceAhead != 0;
}

std::uint8_t gameAiRecentSideSuccess(const game::Player* player, std::uint8_t* flag)
{
    if (player == nullptr || entry(0).slot() == 0)
        return 0xFF;
    const std::uint8_t side = plai::sideOf(player);
    std::int32_t found = -1;
    for (std::uint32_t i = 0; i < 10 && found < 0; ++i) {
        const gameAiDecisionEntry& e = entry(i);
        const std::uint8_t s = e.slot();
        if (!isToucher(s))
            continue;
        const std::int32_t k = e.kindValue();
        if (plai::sideOfNumber(isNumber(s) ? s : 1) != side) {
            // Opposing touches and interceptions are passed over; any other opposing entry ends
            // the search without a success.
            if (k == kTouch || k == kIntercept)
                continue;
            return 0xFF;
        }
        const std::int64_t age = static_cast<std::int64_t>(plai::frameNow()) - e.frame();
        const std::int64_t limit = 3 * static_cast<std::int64_t>(plai::fps());
        // The age is bounded both ways, so an entry stamped far ahead of the current frame is
        // rejected too. At 30 frames a second the limit is 90 frames.
        if ((k == kTouch || k == kRegain || k == kIntercept) && age < limit && age > -limit)
            found = static_cast<std::int32_t>(i);
    }
    if (found < 0)
        return 0xFF;
    std::uint8_t r = 1;
    const gameAiDecisionEntry& older = entry(static_cast<std::uint32_t>(found) + 1);
    // The entry before the success raises the result to 2 if it was a pass aimed more than 4096
    // units (16 m) away.
    if (older.kindValue() == kPass && older.pf(kTargetDistSq) > 16777216.0f)
        r = 2;
    const gameAiDecisionEntry& e0 = entry(0);
    if (e0.kindValue() == kPass) {
        // Only the low four bits hold the lane: 2 accepts the success at once, 1 goes on to the
        // holder test, and the rest reject it.
        const std::uint8_t lane = e0.p8(kLaneBits) & 0x0F;
        if (lane == 2)
            return r;
        if (lane != 1)
            return 0xFF;
    }
    const game::Player* h = plai::possessor();
    if (h != nullptr && plai::sideOf(h) == side && plAiIsUnpressed(h))
        return r;
    // The flag is set here but never cleared, so the caller must initialise it. The result is 0
    // with or without it.
    if (gameAiHolderChallenge() == 2 && flag != nullptr)
        *flag = 1;
    return 0;
}
