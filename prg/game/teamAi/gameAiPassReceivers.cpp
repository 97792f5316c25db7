// Whom a ball player may pass to: every team-mate gets a rating from 1
// (not usable) to 99 (nobody near the line) and a class by how far the pass
// turns from the running direction; the pickers list the mates that suit
// one pass (a cone, a minimum rating) and choose the best by a small score.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/system/utility/sysRandom.h"

// Ratings are made first and used later: gameAiRatePassReceivers writes ratings and classes into
// the mates' AI records and notes the ball player's slot in the team, and both pickers refuse to
// work for a player with another slot. A pick then fills the team's list with slots, scores the
// entries and gives back one slot, or 255 for nobody. gameAiTryPass sits on top: it checks how the
// player stands to the ball before picking and hands the result to gameAiAddPassTactic. The shared
// state is in gameAiTeam, where passRequestSlot shuts one mate out of a pick and is cleared once
// that pick is done.
std::uint16_t gameAiSteerOctant(game::Player* player, std::uint16_t angle);
std::int32_t gameAiPitchZone(std::uint8_t side, float x, float z);
std::uint8_t plAiCloserReceiver(game::Player* player, std::uint8_t slot);

namespace {

std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }
std::uint32_t firstSlot(std::uint8_t side) { return side == 0 ? 1 : 12; }
float dirOf(const game::Player* p) { return p->st.attackDir < 0 ? -1.0f : 1.0f; }
// Slots run from 1 to 22, so both "nobody" values, 0 and 255, come back as null and callers can
// pass a raw list entry.
game::Player* slotPlayer(std::uint32_t n)
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && n >= 1 && n <= 22 ? m->getPlayerRef(n) : nullptr;
}
std::int32_t truncSqrt(float d2) { return d2 > 0.0f ? static_cast<std::int32_t>(std::sqrt(d2)) : 0; }
bool randomSwitchOn()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}
// rand % n, 0 while the random switch is off.
std::uint32_t roll(std::uint32_t n) { return randomSwitchOn() ? sysRandomNext() % n : 0; }

bool isMotion(game::Player* p, std::int32_t lo, std::int32_t hi)
{
    const std::int32_t id = p->anime != nullptr ? plMotionId(p->anime) : -1;
    return id >= lo && id <= hi;
}

// The ball player's pass receivers are his own side's; 255 marks an empty
// list entry.
constexpr std::uint8_t kEmpty = 255;

}  // namespace

// The AI block's pass bytes: rating (block byte 62), class (72) and the
// bonus the choice adds (63, which nothing else uses).
std::uint8_t& gameAiPassRatingOf(const game::Player* p)
{
    static std::uint8_t none = 0;
    auto* tp = const_cast<game::TeamPlayer*>(game::teamPlayerOf(p));
    return tp != nullptr ? tp->aiRecord.rest[6] : (none = 0);
}
std::uint8_t& gameAiPassClassOf(const game::Player* p)
{
    static std::uint8_t none = 0;
    auto* tp = const_cast<game::TeamPlayer*>(game::teamPlayerOf(p));
    return tp != nullptr ? tp->aiRecord.rest[16] : (none = 0);
}
std::uint8_t& gameAiPassBonusOf(const game::Player* p)
{
    static std::uint8_t none = 0;
    auto* tp = const_cast<game::TeamPlayer*>(game::teamPlayerOf(p));
    return tp != nullptr ? tp->aiRecord.rest[7] : (none = 0);
}

// Width of the angle an opponent must stay out of for a pass of length d, interpolated between the
// table points; longer passes get a narrower one. For d = 2560 it is 10240 - 2048 * 512 / 1024 =
// 9216. From 6656 on it stays 4096.
std::int32_t gameAiPassSpread(std::int32_t d)
{
    static constexpr std::int32_t kDist[5] = {0, 2048, 3072, 4096, 6656};
    static constexpr std::int32_t kWidth[5] = {12288, 10240, 8192, 6144, 4096};
    if (d <= 0)
        return kWidth[0];
    for (int i = 1; i < 5; ++i)
        if (d < kDist[i])
            return kWidth[i - 1] + (kWidth[i] - kWidth[i - 1]) * (d - kDist[i - 1]) / (kDist[i] - kDist[i - 1]);
    return 4096;
}

void gameAiRatePassReceivers(game::Player* b)
{
    gameAiTeam* t = b != nullptr ? gameAiTeamOf(sideOf(b)) : nullptr;
    game::Manager* m = game::Manager::current();
    if (t == nullptr || m == nullptr)
        return;
    const std::uint8_t own = sideOf(b);
    const std::int32_t base = 80 - static_cast<std::int32_t>(gameAiMemoryMinimum(b, 0));
    // Ties the ratings to this player. The pickers compare it with their own ball player, so
    // ratings must be made again when another one takes over.
    t->ratedBallPlayer = b->st.slot;
    const std::uint16_t heading = plAiHeading(b);

    // Where the pass leaves from: a little ahead of the player, or between
    // that point and the ball while he is close to it.
    float rx = b->st.pos[0] + 4.0f * b->st.vel[0];
    float rz = b->st.pos[2] + 4.0f * b->st.vel[2];
    if (b->st.ballDist < 192 && m->ball != nullptr) {
        rx = (rx + m->ball->pos[0]) / 2.0f;
        rz = (rz + m->ball->pos[2]) / 2.0f;
    }

    struct Opponent {
        game::Player* p;
        std::int32_t dist;
        std::uint16_t angle;
    };
    // The loop starts one after the side's first slot, which leaves at most ten opponents, just
    // the size of the array.
    Opponent opp[10];
    int nOpp = 0;
    const std::uint32_t of = firstSlot(own ^ 1);
    for (std::uint32_t n = of + 1; n < of + 11; ++n) {
        game::Player* j = slotPlayer(n);
        if (j == nullptr || !j->isActive())
            continue;
        // The distance is from the player as he stands, while the angle runs from the pass origin
        // to where the opponent will be, four steps of his velocity ahead.
        opp[nOpp++] = {j, truncSqrt(b->st.distSqTo[n]),
                       plAngleBetween(rx, rz, j->st.pos[0] + 4.0f * j->st.vel[0], j->st.pos[2] + 4.0f * j->st.vel[2])};
    }

    const bool turning = isMotion(b, 39, 42) || isMotion(b, 708, 708);
    const float gx = dirOf(b) * 13465.0f;
    const std::uint32_t first = firstSlot(own);
    for (std::uint32_t n = first; n < first + 11; ++n) {
        game::Player* q = slotPlayer(n);
        if (q == nullptr)
            continue;
        std::uint8_t& rating = gameAiPassRatingOf(q);
        std::uint8_t& cls = gameAiPassClassOf(q);
        const std::int32_t d = truncSqrt(b->st.distSqTo[n]);
        // The pass length must be 1024 to 9216, and the upper end is the same reach the candidate
        // list uses (9216 squared is 84934656). A mate in motion group C is out unless his action
        // is 130.
        if (!q->isActive() || q == b || (q->isInMotionGroupC() && q->st.action != 130) ||
            std::fabs(q->st.pos[2]) > 8729.0f || std::fabs(q->st.pos[0]) > 13465.0f || d < 1024 || d > 9216 ||
            q->st.ballDist < 1024) {
            rating = 1;
            continue;
        }
        const std::uint16_t a = b->st.angleTo[n];
        const std::uint16_t g = plAngleDiff(a, heading);
        std::int32_t x = 0;
        bool needOpen = false;
        // The further the pass turns from the heading, the larger x, which widens the angle
        // opponents must leave free. Class 1 is forward, 4 sideways and 0 backward. Backward
        // passes, and long ones near the end of the sideways range, must also pass the octant cost
        // check.
        if (g < 0x1800) {
            cls = 1;
        } else if (g < 0x3000) {
            cls = 1;
            x = 0x400;
        } else if (g < 0x5000) {
            cls = 4;
            x = 0x800;
            needOpen = g > 0x4800 && d > 20 * 256;
        } else {
            cls = 0;
            x = 0xA00;
            needOpen = true;
        }
        if (needOpen && !gameAiOctantCostAtMost(a, b, 90)) {
            rating = 1;
            continue;
        }
        // In these motions turned passes need far more room: class 4 goes from 0x800 to 0x2800,
        // and class 0 from 0xA00 to 0x3A00, which the cap below cuts to 0x3000.
        if (turning)
            x += cls == 0 ? 0x3000 : cls == 4 ? 0x2000 : 0;
        const std::int32_t w = gameAiPassSpread(d);
        const std::int32_t xc = std::min(x, 0x3000);
        // An opponent within margin of the pass line rates 0, one at span or beyond rates full.
        // The width is at least 4096 and margin the larger of a fifth of span and 0x600, so span -
        // margin stays above zero and can be divided by.
        const std::int32_t span = xc + w;
        const std::int32_t margin = std::max(span * 2 / 10, 0x600);
        // Which side of the pass line the attacked goal lies on.
        const auto goalSide = static_cast<std::int16_t>(plAngleBetween(b->st.pos[0], b->st.pos[2], gx, 0.0f) - a);
        // The worst opponent decides, so the lowest value is kept; with no opponents the mate gets
        // 99.
        std::int32_t best = 99;
        for (int k = 0; k < nOpp; ++k) {
            std::int32_t dj = opp[k].dist;
            // An opponent facing along the pass, away from the passer, counts as up to 1024
            // further off, as he has to turn to reach the ball.
            const std::uint16_t facingOff = plAngleDiff(opp[k].p->st.facing, a);
            if (facingOff <= 0x2000)
                dj += (0x2000 - facingOff) / 8;
            std::int32_t theta = plAngleDiff(opp[k].angle, a);
            const auto oppSide = static_cast<std::int16_t>(opp[k].angle - a);
            // Opponents on the far side of the line from the goal seem a quarter wider off it, so
            // those on the goal side weigh more.
            if ((oppSide < 0) != (goalSide < 0))
                theta = theta * 5 / 4;
            // On a backward pass each opponent counts as closer to the line, which lowers the
            // rating.
            if (cls == 0)
                theta = theta * 2 / 3;
            // With d = 2560 straight ahead, span is 9216 and margin 1843, so an opponent 5000 off
            // the line gives 315700 / 7373 = 42. If he is also 1152 further away than the mate,
            // (1152 - 384) * 100 / 1536 adds 50, making 92.
            std::int32_t r = std::max(0, (theta - margin) * 100 / (span - margin));
            if (dj - d > 0x180)
                r += (dj - d - 0x180) * 100 / 0x600;
            r = std::clamp(r, 0, 99);
            best = std::min(best, r);
        }
        rating = static_cast<std::uint8_t>(best == 0 ? 1 : best);
    }

    // Second step, run once the plain ratings stand: those under base lose 20, but not below 1.
    // With base 80, 79 becomes 59, 22 becomes 2, 21 becomes 1 and 85 is left alone.
    for (std::uint32_t n = first; n < first + 11; ++n) {
        game::Player* q = slotPlayer(n);
        if (q == nullptr || q == b)
            continue;
        std::uint8_t& rating = gameAiPassRatingOf(q);
        if (rating < base)
            rating = rating < 22 ? 1 : static_cast<std::uint8_t>(rating - 20);
        // Among the unusable mates, one well off the heading whose direction the steering octant
        // would also bend by more than 0x3000 drops to 0, so that even a minimum of 1 shuts him
        // out.
        if (rating == 1) {
            const std::uint16_t a = b->st.angleTo[n];
            if (plAngleDiff(a, heading) >= 0x3000 && plAngleDiff(a, gameAiSteerOctant(b, a)) > 0x3000)
                rating = 0;
        }
    }
}

// Fills passRatings with slot numbers, not ratings, one per place in the player's nearBySide
// order. A min of 240 is a special value: cone and reach then suffice and the rating is not looked
// at.
void gameAiListPassCandidates(game::Player* b, std::uint16_t dir, std::int32_t min, std::uint16_t half)
{
    gameAiTeam* t = b != nullptr ? gameAiTeamOf(sideOf(b)) : nullptr;
    if (t == nullptr)
        return;
    for (std::uint8_t& c : t->passRatings)
        c = kEmpty;
    const std::uint8_t own = sideOf(b);
    const float bx = b->st.pos[0] + 2.0f * b->st.vel[0];
    const float bz = b->st.pos[2] + 2.0f * b->st.vel[2];
    // A low minimum earns more tries: 80 and up gets one pass, 50 to 79 two, 49 and less three.
    // Each pass looks further ahead along the mates' runs (2, 4, then 6 steps of velocity) and
    // only fills places still empty.
    int passes = 1;
    if (min <= 79 && min != 240)
        passes = min <= 49 ? 3 : 2;
    for (int pass = 1; pass <= passes; ++pass) {
        for (std::uint32_t i = 0; i < 11; ++i) {
            if (t->passRatings[i] != kEmpty)
                continue;
            const std::uint8_t n = b->st.nearBySide[own][i];
            game::Player* q = slotPlayer(n);
            // The mate named by passRequestSlot is left out here, which is why the pickers clear
            // it only after listing and choosing.
            if (q == nullptr || !q->isActive() || q->st.role == 0 || q == b || n == t->passRequestSlot)
                continue;
            // For a demanding minimum, a mate running back towards his own side and turned away
            // from his base facing is no target.
            if (pass == 1 && min >= 80 && q->st.vel[0] * dirOf(q) < -8.0f &&
                plAngleDiff(q->st.facing, q->st.baseFacing) > 0x4000)
                continue;
            const float k = 2.0f * static_cast<float>(pass);
            const float dx = std::trunc(q->st.pos[0] + k * q->st.vel[0] - bx);
            const float dz = std::trunc(q->st.pos[2] + k * q->st.vel[2] - bz);
            const bool inCone = plAngleDiff(plAngleBetween(0.0f, 0.0f, dx, dz), dir) <= half;
            const bool inReach = b->st.distSqTo[n] < 8.493466e7f;
            if (min == 240) {
                if (inCone && inReach)
                    t->passRatings[i] = n;
                continue;
            }
            if (min != 255) {
                // Close support: the mate just played off, or one coming
                // at the passer, is not a receiver here.
                game::MatchState* s = game::gameMatch();
                const bool ballHeld = s != nullptr && gameIsPlayerId(&s->ballControllerId);
                if (s != nullptr && s->ballHolderId == q->st.playerId && t->attackSituation != 10 && !ballHeld)
                    continue;
                if ((q->st.action == 3 || q->st.action == 25) &&
                    plAngleDiff(q->st.facing, q->st.angleTo[b->st.slot]) < 0x4000)
                    continue;
                // With the ball deep in the own half, mates closer than 2304 are passed over.
                if (plAiBallInOwnDeep(b) && b->st.distSqTo[n] < 5308416.0f)
                    continue;
            }
            if (gameAiPassRatingOf(q) < min || !inCone)
                continue;
            // From the zones above 5, no pass longer than 5632 back towards the own goal.
            if (gameAiPitchZone(own, b->st.pos[0], b->st.pos[2]) > 5 &&
                plAngleDiff(b->st.angleTo[n], b->st.ownGoalAngle) < 0x3000 && b->st.distSqTo[n] > 5632.0f * 5632.0f)
                continue;
            if (inReach)
                t->passRatings[i] = n;
        }
    }
}

// Scores the listed mates and returns the best slot, or 255 if none is left. The list must be
// filled first. The filter drops mates outright, the mode sets the base score, and a score of 0
// can still win, since keptScore starts at -1.
std::uint8_t gameAiChoosePassReceiver(game::Player* b, std::int32_t filter, std::int32_t mode)
{
    gameAiTeam* t = b != nullptr ? gameAiTeamOf(sideOf(b)) : nullptr;
    if (t == nullptr)
        return 255;
    const std::uint8_t own = sideOf(b);
    const float dir = dirOf(b);
    const bool backLine = plAiBallInOwnHalf(b) && std::fabs(b->st.pos[0] - gameAiShapeOf(own).lineX) <= 2560.0f;
    const std::uint8_t near = b->st.nearBySide[own ^ 1][0];
    const bool pressed = near >= 1 && near <= 22 && b->st.distSqTo[near] < 384.0f * 384.0f;
    const std::uint8_t roleClass = plAiRoleClass(b);
    std::uint8_t kept = 255;
    std::int32_t keptScore = -1;
    for (std::uint8_t n : t->passRatings) {
        game::Player* c = slotPlayer(n);
        if (n == kEmpty || c == nullptr)
            continue;
        const float cx = c->st.pos[0], cz = c->st.pos[2];
        if (filter == 1 && !(cx * dir >= 8240.0f && std::fabs(cz) <= 5160.0f))
            continue;
        if (filter == 2 && !(b->st.distSqTo[n] < 4.096e7f))
            continue;
        if (filter == 0 && backLine && b->st.distSqTo[n] < 1280.0f * 1280.0f)
            continue;
        std::int32_t s = 0;
        switch (mode) {
        case 1:
            s = 1;
            if (plAngleDiff(c->st.moveDir, c->st.goalAngle) < 0x4000)
                ++s;
            if (!plAiOpponentWithin(c, 1024.0f * 1024.0f))
                ++s;
            if (gameAiIsDirectionClear(c, b->st.goalAngle, 0x1800, 2048.0f * 2048.0f))
                ++s;
            break;
        case 2:
            s = gameAiIsDirectionClear(c, c->st.goalAngle, 0x2000, 2560.0f * 2560.0f) ? 2 : 1;
            if (!plAiOpponentWithin(c, 1024.0f * 1024.0f))
                ++s;
            break;
        case 3:
            // Distance leads here, one point per 512 units: a mate at 5120 gets 91. The points for
            // space and class below can still make up for some of it.
            s = 101 - truncSqrt(b->st.distSqTo[n]) / 512;
            break;
        default:
            s = 1;
            if (t->ballPlayerFacesBack != 0 && std::fabs(cx - b->st.pos[0]) < 4096.0f)
                s = std::fabs(cx - b->st.pos[0]) < 2048.0f ? 3 : 2;
            break;
        }
        if (!plAiOpponentWithin(c, 3072.0f * 3072.0f))
            ++s;
        if (!plAiOpponentWithin(c, 4096.0f * 4096.0f))
            ++s;
        s += gameAiPassBonusOf(c);
        // The wedge is how close to the nearest opponent's direction a pass may go under pressure.
        // It stays 0 for class 1, so forward passes are never struck out by it.
        std::uint16_t wedge = 0;
        const std::uint8_t cls = gameAiPassClassOf(c);
        if (cls == 1)
            s += 2;
        else if (cls == 4) {
            s += 1;
            wedge = 0x1600;
        } else if (cls == 0)
            wedge = 0x2000;
        if (pressed && plAngleDiff(b->st.angleTo[n], b->st.angleTo[near]) < wedge)
            s = 0;
        // A mate already running fast at the passer from close by is worth nothing; the speed
        // limit falls by 12 per point of speedPenalty.
        if (plAngleDiff(c->st.facing, c->st.angleTo[b->st.slot]) < 0x1000 &&
            c->st.speed > 6400 - 12 * static_cast<std::int32_t>(c->st.speedPenalty) &&
            b->st.distSqTo[n] < 2560.0f * 2560.0f)
            s = 0;
        if (s > keptScore) {
            kept = n;
            keptScore = s;
        } else if (s == keptScore && datmanScaleAbove(b->ability(25), 40) <= 60) {
            game::Player* k = slotPlayer(kept);
            if (k != nullptr && k->st.pos[0] * dir > cx * dir) {
                kept = n;
                keptScore = s;
            }
        }
        // Early picks: a target man, or a mate whose set-piece role calls
        // for the ball here.
        if (mode <= 2 && roleClass < 4) {
            if (n == t->pickedSlot && (!randomSwitchOn() || roll(4) == 0))
                return n;
            if (roll(60) < gameCheckSetPieceRole(c, 11))
                return n;
            if (plAiBallInAttackMid(b) && roll(60) < gameCheckSetPieceRole(c, 12))
                return n;
            if ((roleClass == 4 || (cx * dir > 7216.0f && std::fabs(cz) > 5160.0f)) &&
                roll(60) < gameCheckSetPieceRole(c, 13))
                return n;
            if (roleClass == 1 && roll(60) < gameCheckSetPieceRole(c, 1))
                return n;
            if (roleClass >= 1 && roleClass <= 3 && roll(60) < gameCheckSetPieceRole(c, 0))
                return n;
        }
    }
    return kept;
}

namespace {

// A pass request is pending while it names a player: a cleared request (0)
// and none (255) leave the picks free, so the pick after the blocked one
// goes ahead even while the side still holds the ball back.
bool requestPending(const gameAiTeam* t) { return t->passRequestSlot >= 1 && t->passRequestSlot <= 22; }

// Refuses one pick and uses up the request in doing so, which means the next call gets through
// even if holdCount has not changed.
bool holdBlocksPicks(gameAiTeam* t)
{
    if (t->holdCount != 0 && requestPending(t)) {
        t->passRequestSlot = 0;
        return true;
    }
    return false;
}

}  // namespace

std::uint8_t gameAiPickPassReceiverWith(game::Player* b, std::uint16_t dir, std::int32_t min, std::uint16_t half,
                                        std::int32_t filter, std::int32_t mode)
{
    gameAiTeam* t = b != nullptr ? gameAiTeamOf(sideOf(b)) : nullptr;
    // The hold is tested before the owner of the ratings, so a held pick consumes the request even
    // for an unrated player. A mismatch alone leaves the request standing.
    if (t == nullptr || holdBlocksPicks(t) || t->ratedBallPlayer != b->st.slot)
        return 255;
    gameAiListPassCandidates(b, dir, min, half);
    const std::uint8_t r = gameAiChoosePassReceiver(b, filter, mode);
    t->passRequestSlot = 0;
    return r;
}

// Takes half before min, the other way round from gameAiPickPassReceiverWith and gameAiTryPass;
// both are integers, so a swap compiles without an error.
std::uint8_t gameAiPickPassReceiver(game::Player* b, std::uint16_t dir, std::uint16_t half, std::int32_t min)
{
    gameAiTeam* t = b != nullptr ? gameAiTeamOf(sideOf(b)) : nullptr;
    if (t == nullptr || holdBlocksPicks(t) || t->ratedBallPlayer != b->st.slot)
        return 255;
    gameAiListPassCandidates(b, dir, min, half);
    std::uint8_t r = min == 240 ? gameAiChoosePassReceiver(b, 2, 3) : gameAiChoosePassReceiver(b, 0, 0);
    if (r != 255) {
        // A closer receiver replaces the chosen one only if his rating also meets min. Otherwise
        // the pick ends with 255 and does not fall back to the first choice.
        const std::uint8_t nearer = plAiCloserReceiver(b, r);
        if (nearer >= 1 && nearer <= 22 && nearer != r) {
            const game::Player* q = slotPlayer(nearer);
            r = q != nullptr && gameAiPassRatingOf(q) >= min ? nearer : 255;
        }
    }
    t->passRequestSlot = 0;
    return r;
}

// Returns 1 once a pass tactic has been added, 0 if nothing was done.
std::int32_t gameAiTryPass(game::Player* b, std::uint16_t dir, std::int32_t min, std::uint16_t half)
{
    gameAiTeam* t = b != nullptr ? gameAiTeamOf(sideOf(b)) : nullptr;
    if (t == nullptr)
        return 0;
    // Tested here as well, so that a held request is used up even when the stance checks below
    // would have ended the try.
    if (holdBlocksPicks(t))
        return 0;
    // In action 2 the body must roughly follow the heading and the ball must be low, at a pathY of
    // -256 or more.
    if (b->st.action == 2) {
        game::Manager* m = game::Manager::current();
        const bool low = m != nullptr && m->ball != nullptr && m->ball->pathY[0] >= -256.0f;
        if (plAngleDiff(plAiHeading(b), b->st.facing) > 0x2800 || !low)
            return 0;
    }
    // The ball has to lie in front of the player, less than a quarter turn from his facing.
    if (plAngleDiff(b->st.ballAngle, b->st.facing) >= 0x4000)
        return 0;
    const std::uint8_t r = gameAiPickPassReceiver(b, dir, half, min);
    if (r == 255)
        return 0;
    gameAiAddPassTactic(0, b, r);
    return 1;
}
