// The small yes/no questions the team AI asks before it hands a ball
// player a pass: a back pass to the keeper, a wall pass, a through ball,
// a ball out wide, into a runner's path or forward, and the one-two with
// the entries it leaves for both players.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
#include "prg/system/utility/sysRandom.h"

// Decides whether a given pass is on by running position limits, angle limits and cone tests in
// turn and answering 0 when one fails. The questions about an outfield receiver, the one-two
// excepted, send the pair through gate() first or along the way. Multiplying x by the attack
// direction makes larger values lie nearer the goal being attacked, which lets one set of
// comparisons serve both sides. Distances are mostly kept squared, so limits are squared as well.
// Several tests draw random numbers, so reordering them changes which later draws come out.
// gameAiTryOneTwo is the one that also adds tactic entries.
std::uint8_t gameAiTacticSliderA(std::uint8_t side);
std::uint8_t gameAiTacticSliderB(std::uint8_t side);

namespace {

std::uint8_t sideOf(const game::Player* p) { return (p->st.playerId & 7) == 1 ? 1 : 0; }
gameAiTeam* teamOf(const game::Player* p) { return gameAiTeamOf(sideOf(p)); }
// A missing team reads as level 0, which gate() refuses.
std::uint8_t comLevel(const game::Player* p)
{
    const gameAiTeam* t = teamOf(p);
    return t != nullptr ? t->comLevel : 0;
}
float dirOf(const game::Player* p) { return p->st.attackDir < 0 ? -1.0f : 1.0f; }
float sq(float v) { return v * v; }
bool clear(const game::Player* p, std::uint16_t a, std::int32_t w, float r2)
{
    // Widths are computed from abilities and can fall below zero; cast directly, -256 would become
    // 0xFF00, almost a full circle, while clamping makes it 0.
    return gameAiIsDirectionClear(p, a, static_cast<std::uint16_t>(std::clamp(w, 0, 0xFFFF)), r2);
}
bool randomSwitchOn()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}
// rand % n, 0 while the random switch is off.
std::int32_t rnd(std::uint32_t n) { return randomSwitchOn() ? static_cast<std::int32_t>(sysRandomNext() % n) : 0; }
std::int32_t s(const game::Player* p, int b, int f) { return datmanScaleAbove(p->ability(b), f); }
bool bitOf(const game::Player* p, int byte, int bit)
{
    return p->abilities != nullptr && byte >= 0 && byte < 48 && ((p->abilities[byte] >> bit) & 1) != 0;
}
// A slot outside 1 to 22 reads as 1, which keeps the per-slot tables in bounds.
std::uint8_t slotOf(const game::Player* p) { return p->st.slot >= 1 && p->st.slot <= 22 ? p->st.slot : 1; }
float d2(const game::Player* a, const game::Player* b) { return a->st.distSqTo[slotOf(b)]; }
std::uint16_t angleTo(const game::Player* a, const game::Player* b) { return a->st.angleTo[slotOf(b)]; }
float otherLineX(const game::Player* p) { return gameAiShapeOf(sideOf(p) ^ 1).lineX; }

// The gate the receiver questions share: a computer level, a usable and
// free team-mate and, by a roll on the passer's vision, a mate not yet
// beyond the other side's last line.
bool gate(game::Player* a, game::Player* b, std::uint8_t minRating, bool through)
{
    // The null and self tests have to come before isActive and the rating, which need a real
    // team-mate.
    if (comLevel(a) == 0 || b == nullptr || b == a || !b->isActive() || gameAiPassRatingOf(b) < minRating)
        return false;
    // A through ball skips these two refusals: the receiver's motion group, and a passer in action
    // 2 whose kick clock is under eight scaled frames.
    if (!through) {
        if (b->isInMotionGroupC())
            return false;
        if (a->st.kickClock < static_cast<float>(gameScaleFrames(8)) && a->st.action == 2)
            return false;
    }
    // A scaled ability of 50 with one of the two bits set gives 50 + 40 = 90, so about nine rolls
    // in ten refuse a mate beyond the line. With the random switch off the roll is 0 and the line
    // test applies for any positive vision.
    const std::int32_t vision = s(a, 14, 40) + 20 * (1 + (bitOf(a, 20, 7) ? 1 : 0) + (bitOf(a, 21, 7) ? 1 : 0));
    if (rnd(100) < vision && dirOf(a) * b->st.pos[0] > dirOf(a) * otherLineX(a))
        return false;
    return true;
}

std::uint16_t limitByP(std::int32_t p)
{
    // Whole tens of p narrow the allowed angle: 35 gives k = 3 and 0x5000, 45 gives 0x4000, and 60
    // or more gives 0x3000.
    const std::int32_t k = p / 10;
    return k <= 1 ? 0x8000 : k == 2 ? 0x6800 : k == 3 ? 0x5000 : k <= 5 ? 0x4000 : 0x3000;
}

}  // namespace

std::int32_t plAiCanPassBackToKeeper(game::Player* p, std::uint16_t dir)
{
    const gameAiTeam* t = p != nullptr ? teamOf(p) : nullptr;
    if (t == nullptr || p->st.action == 2)
        return 0;
    // 0xFFFF skips the direction test; any other angle must point more than 90 degrees away from
    // the base facing.
    if (dir != 0xFFFF && plAngleDiff(dir, p->st.baseFacing) <= 0x4000)
        return 0;
    game::Player* k = gameAiPlayerOfSlot(sideOf(p) == 0 ? 1 : 12);
    if (k == nullptr || k == p || t->ballPlayerFacesBack == 0 || !plAiBallInOwnZone(p))
        return 0;
    const float dk2 = d2(p, k);
    const std::int32_t dist = dk2 > 0.0f ? static_cast<std::int32_t>(std::sqrt(dk2)) : 0;
    // Up to 5120 units the keeper needs a rating of 50, then one point more for each 128: at 7680
    // it is 70.
    const std::int32_t need = dist <= 5120 ? 50 : 50 + (dist - 5120) / 128;
    if (gameAiPassRatingOf(k) < need)
        return 0;
    const std::uint16_t a = angleTo(p, k);
    if (plAiCountInConeCore(p, a, 0xC00, dk2, 2) != 0)
        return 0;
    // The factor works on the squared distance, so this wider cone reaches about a tenth beyond
    // the keeper.
    return clear(p, a, 0x1000, 1.2f * dk2) ? 1 : 0;
}

std::int32_t plAiCanWallPass(game::Player* a, game::Player* b)
{
    if (a == nullptr || !gate(a, b, 1, false))
        return 0;
    const float dir = dirOf(a);
    const float ax = a->st.pos[0], az = a->st.pos[2], bx = b->st.pos[0], bz = b->st.pos[2];
    const float dx = std::fabs(ax - bx), dz = std::fabs(az - bz);
    // The wall player may not stand ahead of the passer in the direction of attack.
    if (dir * bx > dir * ax || std::fabs(bx) > 9264.0f || std::fabs(bz) > 3880.0f)
        return 0;
    if (plAngleDiff(b->st.facing, a->st.baseFacing) > 0x4000 || dz < 1536.0f || dz > 4608.0f || dx > 4096.0f)
        return 0;
    const std::uint16_t ab = angleTo(a, b);
    // Past 3072 units of depth the lane must be wider: at 3584 it is 2 * 512 + 256 = 1280.
    if (dx > 3072.0f && !clear(a, ab, static_cast<std::int32_t>(2.0f * (dx - 3072.0f)) + 256, d2(a, b)))
        return 0;
    // When the receiver is more than 90 degrees off the passer's facing, the turn itself needs
    // room, so nearby cones are tested as well.
    if (plAngleDiff(ab, a->st.facing) > 0x4000) {
        if (!clear(a, plTurnToward(a->st.baseFacing, ab, 0x2000), 0x1000, sq(az - bz)) ||
            !clear(a, ab, 0x3000, sq(768.0f)) || !clear(a, ab, 0x2000, sq(1024.0f)))
            return 0;
    }
    if (plAiOpponentWithin(b, sq(512.0f)))
        return 0;
    const game::Player* keeper = gameAiPlayerOfSlot(sideOf(a) == 0 ? 12 : 1);
    const float kx = keeper != nullptr ? keeper->st.pos[0] : dir * 13465.0f;
    // Cones ahead of the wall player, narrower the further they reach; the last runs as far as the
    // passer's depth from the opposing keeper, or from x 13465 if there is none.
    const float ranges[5][2] = {{0x4000, 768.0f}, {0x3000, 1536.0f}, {0x2000, 2048.0f}, {0x1200, 3072.0f},
                                {0x1000, std::fabs(ax - kx)}};
    for (const auto& r : ranges)
        if (!clear(b, a->st.baseFacing, static_cast<std::int32_t>(r[0]), sq(r[1])))
            return 0;
    return 1;
}

std::int32_t plAiThroughPassKind(game::Player* a, game::Player* b, std::int32_t f)
{
    if (a == nullptr || b == nullptr)
        return 0;
    // p1 and p2 end up as percentages for the draws near the end; role keys 7 and 8 replace the
    // scaled abilities with a flat 24.
    std::int32_t p1 = game::Player::hasRoleKey(7, a) ? 24 : s(a, 12, 30) / 4;
    std::int32_t p2 = game::Player::hasRoleKey(8, a) ? 24 : s(a, 14, 40) / 4;
    if (rnd(100) < gameAiTacticSliderA(sideOf(a)))
        p2 += 30;
    if (f != 0) {
        p1 += 30;
        p2 += 30;
    }
    bool tall = false;
    const std::int32_t height = b->ability(40) + 148;
    if (height >= 190)
        p2 += 20;
    const std::uint8_t o = b->st.nearBySide[sideOf(b) ^ 1][0];
    // The receiver counts as tall against his nearest opponent when he is more than 10 taller; an
    // empty slot leaves the flag alone.
    if (const game::Player* near = o >= 1 && o <= 22 ? gameAiPlayerOfSlot(o) : nullptr;
        near != nullptr && height > near->ability(40) + 148 + 10)
        tall = true;
    if (rnd(60) < gameCheckSetPieceRole(b, 4))
        tall = true;
    if (bitOf(b, 24, 7)) {
        tall = true;
        p2 += 20;
    }
    p1 = std::min(p1, 99);
    p2 = std::min(p2, 99);

    // Comes after the draws above, so those numbers are used up even when the gate refuses.
    if (!gate(a, b, 1, true))
        return 0;
    const float dir = dirOf(a);
    const float ax = a->st.pos[0], az = a->st.pos[2], bx = b->st.pos[0], bz = b->st.pos[2];
    const float dd = d2(a, b);
    const std::uint16_t ab = angleTo(a, b);
    // With f = 0 the ball may go 0x2800, about 56 degrees, off the facing; each step of f adds
    // 0x800.
    if (plAngleDiff(ab, a->st.facing) > (f + 5) * 0x800)
        return 0;
    if ((std::fabs(bz) > 5160.0f && std::fabs(bx) > 8240.0f) || dir * bx < dir * ax)
        return 0;
    // A p1 of 50 lets the receiver stand up to 1536 + 200 = 1736 units short of the other side's
    // line.
    if (dir * bx < dir * otherLineX(a) - 1536.0f - 4.0f * static_cast<float>(p1))
        return 0;
    if (dir * (bx - ax) < std::fabs(az - bz) / 4.0f || std::fabs(bx) > 10288.0f || std::fabs(ax - bx) < 1792.0f)
        return 0;
    // The tall flag cuts the space the receiver needs from 1280 units to 128.
    if (plAiOpponentWithin(b, tall ? sq(128.0f) : sq(1280.0f)))
        return 0;
    if (dd < 2048.0f || !clear(a, ab, 0x1000, sq(2048.0f)) || !clear(a, ab, 0x2800, sq(1024.0f)))
        return 0;
    // Square of 4 * (1536 - p1): the border lies at 6144 units for p1 = 0 and at 5748 for 99.
    const float longer = 16.0f * sq(static_cast<float>(1536 - p1));
    if (dd > longer) {
        // A failed draw does not end the question; the tests below can still give 2 or 1.
        if (gameRandomPercent(static_cast<std::uint16_t>(p2)))
            return 1;
    } else if (rnd(100) < (game::Player::hasRoleKey(7, a) ? 99 : s(a, 12, 30))) {
        return 2;
    }
    if (dd < sq(4096.0f))
        return 2;
    if (rnd(60) < gameCheckSetPieceRole(a, dd > sq(4096.0f) ? 1 : 0))
        return 2;
    if (bitOf(a, 21, 7) || gameRandomPercent(static_cast<std::uint16_t>(p1 / 2)))
        return 2;
    return gameRandomPercent(static_cast<std::uint16_t>(p2)) ? 1 : 0;
}

std::int32_t plAiCanPassWide(game::Player* a, game::Player* b)
{
    if (a == nullptr || b == nullptr)
        return 0;
    const std::int32_t s25 = s(a, 25, 40);
    // p acts as a handicap that grows as the scaled ability 12 falls, shortening the range and
    // widening the cones; role keys 6 and 7 remove it.
    const std::int32_t p =
        game::Player::hasRoleKey(6, a) || game::Player::hasRoleKey(7, a) ? 0 : 99 - s(a, 12, 30) + s25 / 10;
    const std::uint16_t ab = angleTo(a, b);
    const std::uint16_t g = plAngleDiff(ab, plAiHeading(a));
    const gameAiTeam* t = teamOf(a);
    if (t == nullptr || !gate(a, b, 2, false))
        return 0;
    if ((a->st.action == 3 || a->st.action == 25) && t->spaceAhead != 0)
        return 0;
    if (t->goalPathOpen != 0)
        return 0;
    const float dir = dirOf(a);
    const float ax = a->st.pos[0], az = a->st.pos[2], bx = b->st.pos[0], bz = b->st.pos[2];
    const float dz = std::fabs(az - bz);
    if (std::fabs(bz) < 4392.0f || std::fabs(bz) > 7961.0f || std::fabs(ax) > 9264.0f || dz > 6546.75f)
        return 0;
    if (std::fabs(bx) > 10288.0f || (std::fabs(bx) > 9264.0f && plAngleDiff(b->st.facing, b->st.baseFacing) > 0x4000))
        return 0;
    const float dd = d2(a, b);
    // The longest pass shrinks by 25 units per point of p: 6571 at 0, 5571 at 40.
    if (dd < sq(512.0f) || dd > sq(static_cast<float>(6571 - 25 * p)))
        return 0;
    if (dir * b->st.vel[0] < -24.0f)
        return 0;
    // The closer the two are across the pitch, the further ahead the receiver must be; from 1024
    // units of width on he may even be a little behind. His position is taken ten velocity steps
    // on.
    const float ahead = dz <= 1024.0f ? 384.0f : dz <= 2048.0f ? -128.0f : -384.0f;
    if (dir * (bx + 10.0f * b->st.vel[0] - ax) < ahead)
        return 0;
    if (dd > sq(1536.0f) && plAngleDiff(ab, a->st.facing) > (s25 + 1053) * 16)
        return 0;
    const float m = std::max(dz, 512.0f);
    // The lane grows with the handicap: without the share of g it is 1562 at p = 0 and 4096 at p =
    // 99.
    if (!clear(a, plTurnToward(a->st.baseFacing, ab, 0x1000), (p - 99) * 256 / 10 + 0x1000 + g / 16, m * m))
        return 0;
    // Refused if the player this receiver is set to mark stands within 0x3000 of his forward
    // direction.
    const std::uint8_t mark = aitask::markTarget(b);
    if (mark >= 1 && mark <= 22 && plAngleDiff(b->st.angleTo[mark], b->st.baseFacing) < 0x3000)
        return 0;
    // The further the ball travels across the pitch, the more open space the receiver needs in
    // front, up to 0x2000 extra width past 4364.5 units.
    const std::int32_t e = m > 4364.5f ? 0x2000 : m > 2909.67f ? 0x1000 : m > 2182.25f ? 0x800 : m > 1745.8f ? 0x400 : 0;
    return clear(b, a->st.baseFacing, 0x1800 + p * 256 / 10 + (99 - s25) * 16 + e, 1.5f * dd + sq(3072.0f)) ? 1 : 0;
}

std::int32_t plAiCanPassIntoRun(game::Player* a, game::Player* b)
{
    if (a == nullptr || b == nullptr)
        return 0;
    const std::int32_t p = game::Player::hasRoleKey(6, a) || game::Player::hasRoleKey(7, a) ? 0 : 99 - s(a, 12, 30);
    const gameAiTeam* t = teamOf(a);
    if (t == nullptr || !gate(a, b, 1, false))
        return 0;
    const float dir = dirOf(a);
    const float ax = a->st.pos[0], az = a->st.pos[2], bx = b->st.pos[0], bz = b->st.pos[2];
    const float dz = std::fabs(az - bz);
    // An opponent has to be within 2048 units of the receiver, while a later test refuses one
    // within 512, so the pass suits a mate who is followed but not tightly covered.
    if (dir * bx < -9264.0f || t->spaceAhead != 0 || std::fabs(bx) > 9264.0f || !plAiOpponentWithin(b, sq(2048.0f)))
        return 0;
    const float dd = d2(a, b);
    if ((a->st.action == 3 || a->st.action == 25) && dd < sq(1024.0f))
        return 0;
    if (dd < sq(512.0f) || dd > sq(static_cast<float>(6571 - 25 * p)) || std::fabs(ax) > 10660.5f)
        return 0;
    const std::uint8_t rc = plAiRoleClass(a);
    // Passers of role class 4 or 5 are refused; class 3 may pass up to 4608 units, the others
    // 3072.
    if (rc == 4 || rc == 5 || dd > (rc == 3 ? sq(4608.0f) : sq(3072.0f)))
        return 0;
    if (dir * (bx - ax) < -dz / 4.0f || dir * b->st.vel[0] < -8.0f)
        return 0;
    // Aims ahead of the runner by 4/3 of the width between the two: 1500 units across put the
    // target 2000 further on.
    const std::uint16_t u = plAngleBetween(ax, az, bx + dir * 4.0f / 3.0f * dz, bz);
    if (!clear(a, u, 0x3000, sq(512.0f)) || !clear(b, b->st.baseFacing, 0x2000, sq(4096.0f)))
        return 0;
    if (plAiOpponentWithin(b, sq(512.0f)))
        return 0;
    const std::int32_t k = p / 10;
    const std::uint16_t lim = k <= 1 ? 0x8000 : k <= 3 ? 0x7000 : k <= 5 ? 0x5000 : 0x4000;
    if (plAngleDiff(angleTo(a, b), plAiHeading(a)) > lim)
        return 0;
    return clear(a, u, 0x2000, 1.5f * dd) ? 1 : 0;
}

std::int32_t plAiCanPassForward(game::Player* a, game::Player* b)
{
    if (a == nullptr || b == nullptr)
        return 0;
    const std::int32_t p = game::Player::hasRoleKey(6, a) || game::Player::hasRoleKey(7, a) ? 0 : 99 - s(a, 12, 30);
    const gameAiTeam* t = teamOf(a);
    if (t == nullptr || !gate(a, b, 1, false))
        return 0;
    const float dir = dirOf(a);
    const float ax = a->st.pos[0], az = a->st.pos[2], bx = b->st.pos[0], bz = b->st.pos[2];
    const float dz = std::fabs(az - bz), dx = std::fabs(ax - bx);
    const float dd = d2(a, b);
    if (dir * bx < -9264.0f)
        return 0;
    // A receiver who is moving towards the passer is not running onto a forward ball.
    if (b->st.speed != 0 && plAngleDiff(b->st.facing, angleTo(b, a)) < 0x1800)
        return 0;
    if ((t->spaceAhead != 0 && std::fabs(bz) > 4136.0f) || std::fabs(bz) > 8217.0f || std::fabs(ax) > 9264.0f ||
        std::fabs(bx) > 10288.0f)
        return 0;
    // The handicap limits the width too: 4493.67 units at p = 0, down to 2909.67 at p = 99.
    if (dz > static_cast<float>((99 - p) * 16) + 2909.67f || dd > sq(static_cast<float>(6571 - 25 * p)))
        return 0;
    if (std::fabs(bx) > 9520.0f && (dd > sq(2048.0f) || dz > 1536.0f))
        return 0;
    if (dd < sq(512.0f) || dir * b->st.vel[0] < -24.0f)
        return 0;
    const std::uint8_t rc = plAiRoleClass(a);
    if (dir * (bx - ax) < (rc >= 3 && rc <= 5 ? 512.0f : 1536.0f))
        return 0;
    const std::uint16_t u = plAngleBetween(ax, az, bx + dir * dz / 2.0f, bz);
    // Zero at p = 99 and -2534 at p = 0, so a better passer gets by with narrower cones.
    const std::int32_t w = (p - 99) * 256 / 10;
    if (!clear(a, plTurnToward(a->st.baseFacing, u, 0x1000), w + 0x1400, dd) || !clear(a, u, 0x2000, sq(512.0f)) ||
        !clear(a, u, 0x1800, sq(1024.0f)))
        return 0;
    const std::uint16_t off = plAngleDiff(plAiHeading(a), u);
    // Passes 90 degrees or more off the heading also need 512 units of clear space at the
    // receiver.
    if (off >= limitByP(p) || (off >= 0x4000 && !clear(b, u, 0x4000, sq(512.0f))))
        return 0;
    // Each point of k takes 256 off the receiver's cones. Within 2048 units, a depth of 1024 gives
    // 10 - 4 = 6.
    std::int32_t k = dd >= sq(2048.0f) ? 0 : 10 - static_cast<std::int32_t>(dx) / 256;
    // p is at most 99 here, so the divisor runs from 9 down to 3 and does not reach zero.
    if (comLevel(a) <= 3 && p >= 30 && gameMatchRandom(static_cast<std::uint32_t>(12 - p / 10)) == 0)
        k += 6;
    // A wide ball makes the cones larger again: 4096 units across take 4 off k.
    if (dz > 3072.0f)
        k -= static_cast<std::int32_t>(dz) / 1024;
    const float range = rc <= 1 ? sq(2048.0f) : rc == 2 ? sq(1792.0f) : sq(1536.0f);
    const std::uint16_t bf = b->st.baseFacing;
    return clear(b, bf, (28 - k) * 256 + w, sq(4096.0f)) && clear(b, bf, (39 - k) * 256 + w, range) &&
                   clear(b, plTurnToward(b->st.goalAngle, bf, 0x1000), (39 - k) * 256 + w, range)
               ? 1
               : 0;
}

std::int32_t plAiCanPassToRunner(game::Player* a, game::Player* b)
{
    if (a == nullptr || b == nullptr)
        return 0;
    const bool key = game::Player::hasRoleKey(6, a) || game::Player::hasRoleKey(7, a);
    const std::int32_t s12 = key ? 99 : s(a, 12, 30);
    const std::int32_t p = key ? 0 : 99 - s12;
    // Two role checks of the receiver give r; it raises the lead he must have but later narrows
    // the cones he needs.
    const std::int32_t r = std::min(99, gameCheckSetPieceRole(b, 5) + 1 + gameCheckSetPieceRole(b, 12));
    const gameAiTeam* t = teamOf(a);
    if (t == nullptr || !gate(a, b, 1, false))
        return 0;
    const std::uint16_t h = plAiHeading(a);
    const float dir = dirOf(a);
    const float ax = a->st.pos[0], az = a->st.pos[2], bx = b->st.pos[0], bz = b->st.pos[2];
    const float dz = std::fabs(az - bz), dx = std::fabs(ax - bx);
    const float dd = d2(a, b);
    if (b->st.speed != 0 && plAngleDiff(b->st.facing, angleTo(b, a)) < 0x1800)
        return 0;
    if ((t->spaceAhead != 0 && std::fabs(bz) > 4136.0f) || std::fabs(bz) > 8217.0f || std::fabs(ax) > 10288.0f ||
        std::fabs(bx) > 10288.0f)
        return 0;
    if (dz > static_cast<float>((99 - p) * 16) + 4364.5f || dd > sq(static_cast<float>(6571 - 25 * p)))
        return 0;
    if (std::fabs(bx) > 9008.0f && (dd > sq(2048.0f) || dz > 1536.0f))
        return 0;
    if (dd < sq(512.0f) || dir * b->st.vel[0] < -24.0f)
        return 0;
    const std::uint8_t rc = plAiRoleClass(a);
    const float margin = static_cast<float>((rc >= 3 && rc <= 5 ? 512 : 1536) + 10 * r);
    // Too short a lead is not yet a refusal: a central passer of role class 3 or above may still
    // play a mate rated 21 or more whose run to goal is open.
    if (dir * (bx - ax) < margin)
        return t->spaceAhead == 0 && t->goalPathOpen == 0 && std::fabs(az) < 5160.0f && rc >= 3 &&
                       gameAiPassRatingOf(b) >= 21 && plAiRunToGoalOpen(b) != 0
                   ? 1
                   : 0;
    const std::uint16_t u = plAngleBetween(ax, az, bx + dir * dz / 2.0f, bz);
    std::int32_t g = plAngleDiff(u, h);
    // An open run to goal makes the angle count for a quarter, which narrows the lane tested
    // below.
    if (plAiRunToGoalOpen(b) != 0)
        g /= 4;
    // For g = 0x2000 the width is 8192 / 3 + 512 = 3242.
    const std::int32_t w1 = g < 0x1800 ? g / 4 + 0x200 : g < 0x3000 ? g / 3 + 0x200 : g / 2 + 0x200;
    // A second lane, to a point halfway between the receiver and x 9264 in the attack direction
    // and a third of the way across to him.
    const std::uint16_t v = plAngleBetween(ax, az, (bx + dir * 9264.0f) / 2.0f, (2.0f * az + bz) / 3.0f);
    if (!clear(a, plTurnToward(a->st.baseFacing, u, 0x800), w1, dd) || !clear(a, v, 0x1800 - s12 * 256 / 10, 2.0f * dd) ||
        !clear(a, u, 0x1000, sq(1024.0f)) || !clear(a, u, 0x2000, sq(512.0f)) || plAngleDiff(h, u) >= limitByP(p))
        return 0;
    std::int32_t k = dd < sq(2048.0f) ? 0x800 - static_cast<std::int32_t>(dx) : 0;
    if (dz > 3072.0f)
        k -= static_cast<std::int32_t>(dz) / 4;
    k += 10 * r;
    const float range = rc <= 1 ? sq(2048.0f) : rc == 2 ? sq(1280.0f) : sq(768.0f);
    const std::uint16_t bf = b->st.baseFacing;
    if (t->comLevel >= 4) {
        // Capped so the width below cannot go negative; teams of level 4 and up look 8192 units
        // ahead of the receiver.
        k = std::min(k, 0x1000);
        if (!clear(b, bf, 0x1000 - k, sq(8192.0f)))
            return 0;
    }
    // The second cap keeps the final cones at 0xC00 and 0x1700 at the least.
    k = std::min(k + 25 * s12, 0x1000);
    return clear(b, bf, 0x1C00 - k, sq(4096.0f)) && clear(b, bf, 0x2700 - k, range) ? 1 : 0;
}

// dd is the squared distance between the two, supplied by the caller. One draw out of c makes the
// entries at once; if it fails, a percentage chance with stricter conditions can still do so.
std::int32_t gameAiTryOneTwo(game::Player* a, game::Player* b, float dd)
{
    gameAiTeam* t = a != nullptr ? teamOf(a) : nullptr;
    if (t == nullptr || b == nullptr)
        return 0;
    const std::int32_t sA = game::Player::hasRoleKey(5, a) ? 99 : s(a, 25, 40);
    const std::uint16_t h = plAiHeading(a);
    const std::uint16_t off = plAngleDiff(angleTo(a, b), h);
    const std::int32_t k = off < 0x3000 ? 0 : off < 0x5000 ? 8 : off < 0x7000 ? 10 : 0;
    const float dir = dirOf(a);
    const float ax = a->st.pos[0], az = a->st.pos[2], bx = b->st.pos[0];
    const std::uint8_t rating = gameAiPassRatingOf(b);
    const std::uint8_t side = sideOf(a);
    if (b->st.action == 5)
        return 0;
    if (b->st.speed > 6400 - 12 * static_cast<std::int32_t>(b->st.speedPenalty) &&
        !clear(b, b->st.facing, 0x2000, sq(1536.0f)))
        return 0;
    // A nonzero k raises the rating needed from 20 to 80, as both 5 * 8 + 50 and 5 * 10 + 50 are
    // cut to 80.
    if (std::fabs(ax) > 9264.0f || rating < 20 || (k != 0 && rating < std::min(5 * k + 50, 80)))
        return 0;
    if (!plAiBallInAttackHalf(a) || t->comLevel < 3)
        return 0;
    // A better passer needs less room ahead: 0x3000 for sA = 0, 7220 for 99.
    const std::int32_t sideClear = 0x3000 - sA * 256 / 5;
    if (dir * (bx - ax) > 2048.0f && !clear(a, a->st.baseFacing, sideClear, sq(2048.0f)))
        return 0;
    if (dir * ax < dir * gameAiShapeOf(side).midX)
        return 0;
    // Reaches 1280 units past the other side's line; when the passer is already beyond that, the
    // cone is not tested.
    const float ahead = dir * (gameAiShapeOf(side ^ 1).lineX - ax) + 1280.0f;
    if (ahead > 0.0f && plAiCountInConeCore(a, a->st.baseFacing, 0x1000, sq(ahead), 2) != 0)
        return 0;
    if (dir * (ax - bx) > 1792.0f && plAngleDiff(a->st.facing, a->st.baseFacing) <= 0x1000)
        return 0;
    // The chance divisor of the draw that makes the entries at once.
    std::int32_t c = rnd(60) < gameCheckSetPieceRole(a, 0) ? 20 : 40;
    if (rnd(100) < gameAiTacticSliderB(side))
        c /= 2;
    const std::uint8_t rc = plAiRoleClass(a);
    // These role classes get a divisor of 255, which makes the immediate draw rare, and the
    // halving further down passes them by.
    if (rc == 0 || rc == 1 || rc == 4 || rc > 5) {
        c = 255;
    } else if (rc == 2 || rc == 3 || (rc == 5 && std::fabs(ax) <= 9264.0f && t->goalPathOpen == 0)) {
        if (std::fabs(az) < 5160.0f) {
            // With the mate's scaled ability at 59, one bit set and sA = 60, 2 + 4 + 3 = 9 comes
            // off, so 40 becomes 31; the floor is 4.
            c -= (9 - (99 - s(b, 12, 30)) / 10) / 2 + 4 * ((bitOf(b, 21, 7) ? 1 : 0) + (bitOf(a, 19, 7) ? 1 : 0)) +
                 sA / 20;
            c = std::max(c, 4);
        }
    } else {
        // Reached by role class 5 with an open path to goal, where the one-two becomes half as
        // likely.
        c *= 2;
    }
    if (c != 255 && std::fabs(ax - bx) < 1536.0f && clear(a, a->st.baseFacing, sideClear, sq(2048.0f)))
        c /= 2;
    if (game::Player::hasRoleKey(5, a))
        c = 0;
    if (!(dd > sq(768.0f) && dd < sq(3584.0f) && std::fabs(ax - bx) < 2048.0f))
        return 0;
    const std::uint8_t as = slotOf(a), bs = slotOf(b);
    if (gameMatchRandom(static_cast<std::uint32_t>(c)) == 0) {
        // For a mate of control kind 0 the passer alone gets an entry.
        if (b->st.controlKind == 0) {
            gameAiAddPassTactic(9, a, bs);
            return 1;
        }
        const bool on = randomSwitchOn();
        // The draws sit behind short-circuit tests, so a branch that fails early uses no number
        // and each later draw is a fresh one. With the switch off, either this branch or, outside
        // the centre, the next can be taken; otherwise the mate gets no entry.
        if (std::fabs(az) < 5160.0f && plAiBallInAttackMid(a) && (!on || sysRandomNext() % 3 == 0) &&
            plAiOpponentWithin(b, sq(2560.0f))) {
            gameAiAddPassTactic(9, a, bs);
            gameAiAddPassTactic(1, b, as);
        } else if ((on && sysRandomNext() % 3 != 0) || std::fabs(az) >= 5160.0f) {
            gameAiAddPassTactic(9, a, bs);
            gameAiAddPassTactic(0, b, as);
        } else if (!on || sysRandomNext() % 3 == 0 || bitOf(b, 20, 7) || bitOf(b, 21, 7)) {
            gameAiAddPassTactic(9, a, bs);
        } else {
            gameAiAddPassTactic(9, a, bs);
            gameAiAddPassTactic(0, b, as);
        }
        return 1;
    }
    // sA = 80, level 4 and the bit set give 20 + 2 * 19 = 58 percent; a strategy level of 0 takes
    // that down to 8.
    std::int32_t chance = sA / 4 + 2 * (t->comLevel + 15 * (bitOf(a, 19, 7) ? 1 : 0));
    if (aitask::strategyLevel(side) == 0)
        chance -= 50;
    // The chance is held at zero or above because a negative one would wrap in the 16-bit cast.
    // The cone shortens by 256 units per level, to 2304 at level 5.
    if (plAngleDiff(angleTo(a, b), a->st.baseFacing) >= 0x5000 ||
        !gameRandomPercent(static_cast<std::uint16_t>(std::max(chance, 0))) ||
        plAiCountInConeCore(a, a->st.baseFacing, 0x1000, sq(static_cast<float>(3584 - 256 * t->comLevel)), 2) != 0)
        return 0;
    gameAiAddPassTactic(9, a, bs);
    return 1;
}
