// Whether a computer player carrying the ball should shoot: the shot
// chooser and its tests, the shot from a direction, the approach direction
// of the shot entry, three small tests and the drop of a saved kick. A
// positive test never kicks: it makes a shot entry whose handler shoots.
#include <cstdint>

#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/teamAi/gameAiCarryCommon.h"
#include "prg/game/teamAi/gameAiTeamPredicates.h"

using namespace carry;

namespace {

// Snapshot of one player's situation, filled by viewOf at the start of a test. Angles are 16-bit
// with a full turn at 0x10000, so 0x4000 is a right angle and 0x2000 one octant. D and dK are
// squared, which is why the tests compare them with limits written as products.
struct View {
    game::Player* p = nullptr;
    gameAiTeam* t = nullptr;
    std::uint16_t B = 0, G = 0, H = 0, facing = 0;
    float D = 0.0f;   // squared distance to the attacked goal
    float dK = 0.0f;  // squared distance to the opposing keeper
    game::Player* K = nullptr;
    float x = 0.0f, z = 0.0f, dir = 1.0f;
    std::int32_t level = 0;
};

bool viewOf(game::Player* p, View& v)
{
    v.p = p;
    v.t = p != nullptr ? team(p) : nullptr;
    if (v.t == nullptr)
        return false;
    v.B = p->st.baseFacing;
    v.G = p->st.goalAngle;
    v.H = plAiHeading(p);
    v.facing = p->st.facing;
    // Going through an unsigned type makes a stored value with the top bit set count as very far,
    // not as negative.
    v.D = static_cast<float>(static_cast<std::uint32_t>(p->st.goalDistSq));
    v.K = opposingKeeper(p);
    v.dK = perceivedSq(p, keeperSlotAgainst(p));
    v.x = p->st.pos[0];
    v.z = p->st.pos[2];
    v.dir = dirOf(p);
    v.level = v.t->comLevel;
    return v.K != nullptr;
}

bool shot(game::Player* p, std::int32_t k) { return gameAiAddShotTactic(k, p) != 0; }

// The player is short of the opposing side's offside line.
bool shortOfLine(const View& v)
{
    const std::uint8_t other = sideOf(v.p) ^ 1;
    // Multiplying both sides by the attack direction lets one comparison serve both ends:
    // attacking -x from x = -5000 with the line at -7000 compares 5000 < 7000, so the player is
    // short of it.
    return v.dir * v.x < v.dir * game::gameAiOffsideLine(other);
}

std::int32_t roleCode(const game::Player* p) { return p->st.role; }

}  // namespace

// Builds a chance u from two skills, adjusts it for traits, pressure, angle and distance, then
// spends it on two random gates with different situations behind them. No answer is positive
// outside band2, that is, unless the goal is between 4096 and 10240 away and lies within 0x1700 of
// the base facing.
bool plAiShotTestPower(game::Player* player)
{
    View v;
    if (!viewOf(player, v))
        return false;
    game::Player* p = v.p;
    std::int32_t s = scale(p, 25, 40);
    const std::int32_t b17 = p->ability(17);
    // Maps ability 17 from 30..100 onto 0..100: 72 gives 42 * 100 / 70 = 60. Values up to 30 give
    // 0, and 93 is the first to reach the 90 tested next.
    std::int32_t t = b17 > 30 ? (b17 - 30) * 100 / 70 : 0;
    // Below 90 both skills are cut, s much harder below level 5. With s = 80, t = 60 and level 3
    // they become 40 and 30. The cut values also feed the cone sizes further down, not just the
    // chance.
    if (t < 90) {
        t -= 30;
        s -= v.level >= 5 ? 10 : 40;
        if (t < 0)
            t = 0;
        if (s < 0)
            s = 0;
    }
    if (roleKey(p, 10))
        s = t = 99;
    if (!possession() && p->st.ballDist > 1536)
        return false;
    if (diff(v.H, v.G) > 0x4000)
        return false;
    // The skills alone give at most a moderate chance: 99 and 99 make 49, while the cut 40 and 30
    // make 6. The bonuses below decide much of the rest.
    std::int32_t u = s * t / 198;
    const bool band1 = v.D > 4096.0f * 4096.0f && v.D < 6144.0f * 6144.0f && diff(v.B, v.G) < 0x1800;
    const bool band2 = v.D > 4096.0f * 4096.0f && v.D < 10240.0f * 10240.0f && diff(v.B, v.G) < 0x1700;
    if (!(band1 || band2))
        u -= 20;
    if (draw(60) < gameCheckSetPieceRole(p, 7))
        u += 20;
    if (trait(p, 26))
        u += 20;
    if (trait(p, 21))
        u -= 20;
    // Two three-bit ratings from bits 3 to 5, where 7 means no reduction. A player without an
    // ability table counts as 7 in both, so the block below is skipped for him.
    const std::int32_t weak28 = p->abilities != nullptr ? (p->abilities[28] >> 3) & 7 : 7;
    const std::int32_t weak29 = p->abilities != nullptr ? (p->abilities[29] >> 3) & 7 : 7;
    if (weak28 != 7) {
        const std::uint32_t foot = p->abilities != nullptr ? (p->abilities[0] & 1u) : 0u;
        const std::uint32_t k = foot ^ (p->st.attackDir < 0 ? 1u : 0u);  // by the end attacked
        std::int32_t w = -1;
        if (k == 1 && v.z > 0.0f)
            w = 0xC000;
        else if (k == 0 && v.z < 0.0f)
            w = 0x4000;
        // Applied only when the heading is within 0x3000 of the direction chosen above; w stays -1
        // when neither case fits. The divisions truncate from left to right: u = 40 with ratings 4
        // and 5 goes to 22 and then to 15.
        if (w >= 0 && diff(static_cast<std::uint16_t>(w), v.H) < 0x3000)
            u = u * weak28 / 7 * weak29 / 7;
    }
    // With the path open, nobody near and both cones free, this test declines. That does not
    // settle the matter, since gameAiTryShot goes on to the tests after it.
    if (v.t->goalPathOpen != 0 && !near(p, 256.0f) && clear(p, v.G, 0x2000, 3072.0f) && clear(p, v.G, 0x4000, 1536.0f))
        return false;
    if (v.t->goalPathOpen != 0 || (v.t->supportFlag != 0 && v.t->spaceAhead != 0))
        u -= 50;
    // Better skills accept a tighter gap. With s and t at 99 the half width is 30 * 128 = 3840 and
    // the first range 1966; with both at 0 they are 6144 and 2560. The second cone is two thirds
    // as wide but reaches further, and one penalty covers a failure of either.
    const std::int32_t w = (48 - s / 10 - t / 10) * 128;
    const auto w16 = static_cast<std::uint16_t>(w < 0 ? 0 : w);
    if (!(clear(p, v.B, w16, static_cast<float>(2560 - 6 * s)) &&
          clear(p, v.B, static_cast<std::uint16_t>(2 * w16 / 3), static_cast<float>(3840 - 12 * s))))
        u -= 50;
    if (diff(v.H, v.G) > 0x3000) {
        if (near(p, 256.0f))
            u -= 30;
        if (!clear(p, v.G, w16, 1024.0f))
            u -= 30;
    }
    // Loses 2 points for each 256 units beyond 6144: at 8192 the term is 2 * (24 - 32) = -16.
    if (v.D > 6144.0f * 6144.0f)
        u += 2 * (24 - static_cast<std::int32_t>(distance(v.D)) / 256);
    // The clamp has to come before the cast to an unsigned 16-bit value below, where a negative
    // chance would turn into a huge one.
    u = u < 0 ? 0 : u > 99 ? 99 : u;
    if (!band2)
        return false;
    // First gate. If it opens but no situation inside fits, control falls through to the second
    // gate, which draws again with the same chance.
    if (gameRandomPercent(static_cast<std::uint16_t>(u))) {
        const std::uint8_t other = sideOf(p) ^ 1;
        const std::uint8_t o = gameSideBallPlayer(other, 0);
        if (v.t->matchStateLevel != 0 && clear(p, v.G, 0x2000, 1024.0f) && validSlot(o) &&
            perceivedSq(p, o) < 384.0f * 384.0f)
            return true;
        if (shortOfLine(v) && diff(v.B, v.H) < 0x4000) {
            const std::uint8_t a = gameAiAttackSetting(sideOf(p));
            // Short of the offside line the side first has to string passes together. A setting of
            // 40 asks for 40 / 8 + 7 = 12 of them, and from 100 on the limit jumps to 255.
            const std::int32_t limit = a >= 100 ? 255 : a / 8 + 7;
            if (v.t->passCount >= limit)
                return true;
        } else {
            if (roll(53 - s / 3 - (roleCode(p) < 9 ? 10 : 0)) == 0 && roleCode(p) <= 23)
                return true;
            if (roll(25 - s / 4) == 0 && roleCode(p) <= 23 && v.t->framesSinceKick < gameScaleFrames(192))
                return true;
        }
    }
    if (gameRandomPercent(static_cast<std::uint16_t>(u))) {
        const std::uint32_t k = diff(snap(v.G), v.facing) / 5376;
        const std::int32_t m = k == 0 ? 0 : k == 1 ? 0x800 : k == 2 ? 0x1000 : 0x2000;
        // Wants a crowd between player and goal, at least three opponents nearer than the goal,
        // yet free space right in front. The more he must turn, the more space is needed: k = 0
        // asks for a half width of 2560 over 2560 units, k = 3 or more for 10752 over 4608.
        if (gameAiCountOpponentsToward(p, v.G, v.D) >= 3 &&
            clear(p, v.G, static_cast<std::uint16_t>(m + 2560), static_cast<float>(m / 4 + 2560)) &&
            clear(p, v.G, static_cast<std::uint16_t>(2 * m + 0x1000), static_cast<float>(m / 4 + 1792)))
            return true;
    }
    return false;
}

// Looks for a gap that runs the whole way to the goal. Two further cases can pass without one: a
// player facing goal high up the pitch with space around him, and one very close to goal.
bool plAiShotTestLane(game::Player* player)
{
    View v;
    if (!viewOf(player, v))
        return false;
    game::Player* p = v.p;
    if (!gameAiBallInAttackZone(p))
        return false;
    if (v.D > 6144.0f * 6144.0f && !possession())
        return false;
    // The limit is a distance of about 6654. Beyond it the shot is considered only with the
    // opposing keeper off his line.
    if (v.D > 4201.0f * 4201.0f + 5160.0f * 5160.0f && !plAiOpposingKeeperOffLine(p))
        return false;
    std::int32_t q = (scale(p, 18, 30) + scale(p, 25, 40)) / 2;
    if (trait(p, 23))
        q += 30;
    if (v.level >= 4)
        q += 30;
    if (q > 99)
        q = 99;
    // Skill narrows the lane that must be free: q = 60 takes off 768 and leaves a half width of
    // 3328, q = 99 takes off 1267 and leaves 2829.
    const std::int32_t w = q * 256 / 20;
    if (clear(p, v.G, 0x1800, 1024.0f)) {
        const std::int32_t lw = 0x1000 - w;
        const auto lane = static_cast<std::uint16_t>(lw < 0 ? 0 : lw);
        const float r = distance(v.D);
        // One free lane is enough, toward the goal direction or toward a point 939 units to either
        // side of the middle of the attacked end.
        if (clear(p, v.G, lane, r) || clear(p, p->angleToPoint(v.dir * 13465.0f, 939.0f), lane, r) ||
            clear(p, p->angleToPoint(v.dir * 13465.0f, -939.0f), lane, r))
            return true;
    }
    if (diff(v.B, v.G) < 0x1800 && v.dir * v.x > 8496.0f && !near(p, 512.0f) && clear(p, v.G, 0x1000, 2048.0f) &&
        clear(p, v.G, 0x2000, 1024.0f))
        return true;
    // Within 1963 units (1963 squared is 3853369) facing roughly toward goal suffices, whatever
    // opponents stand in the way.
    return v.D < 3853369.0f && diff(v.G, v.facing) < 0x3000;
}

// Handles the open path to goal within 8192 units. The checks run from the clearest chance to the
// weakest, and failing one mostly just leads to the next.
bool plAiShotTestClose(game::Player* player)
{
    View v;
    if (!viewOf(player, v))
        return false;
    game::Player* p = v.p;
    const std::int32_t c = roleKey(p, 10) ? 99 : scale(p, 25, 40);
    if (v.t->goalPathOpen == 0 || v.D > 8192.0f * 8192.0f)
        return false;
    if (v.K->st.action == 145)
        return true;
    // The carrier is already nearer the end line than the keeper. Absolute values make this work
    // at both ends, and plAiBallInAttackMid ties it to the attacked one.
    if (diff(v.B, v.G) <= 0x3000 || diff(v.G, v.H) <= 0x4000)
        if (absf(v.x) > absf(v.K->st.pos[0]) && plAiBallInAttackMid(p) && absf(v.z) < 5160.0f)
            return true;
    // Skill narrows the free lane required: c = 50 gives 12288 - 2560 = 9728, c = 99 gives 7220.
    const auto lane = static_cast<std::uint16_t>(0x3000 - 256 * c / 5);
    if (!near(p, 1024.0f) && clear(p, v.G, lane, 2048.0f)) {
        if (absf(v.z) < 2856.0f && v.dir * v.x > 7728.0f - 64.0f * static_cast<float>(c / 10) && v.dK < 1792.0f * 1792.0f)
            return true;
    } else {
        // Reached under pressure or with the lane blocked, so it is left to a roll: c = 60 rolls
        // 35, c = 99 rolls 26.
        if (roll(50 - c / 4) == 0 && v.dK < 3072.0f * 3072.0f && v.D < 4608.0f * 4608.0f)
            return true;
    }
    if (!possession() && p->st.ballDist > 1024)
        return false;
    if (absf(v.z) < 4392.0f &&
        v.dir * v.x > 8240.0f - 6.0f * static_cast<float>(scale(p, 25, 40) + scale(p, 17, 30))) {
        const float r = 512.0f + 1280.0f * static_cast<float>(v.t->carrierStopFlag);
        if (near(p, r) && (diff(v.H, v.B) < 0x2000 || !possession()))
            if (v.dK < 1536.0f * 1536.0f && roll(10 - c / 10) == 0)
                return true;
        if (diff(v.G, v.H) < 0x1C00) {
            // Free in the narrow cone but not in the wider one means an opponent stands just
            // beside the lane, so the gap may be about to close. The next check repeats this with
            // wider cones.
            if (clear(p, v.G, 0x1800, 1536.0f) && !clear(p, v.G, 0x2800, 1536.0f))
                return true;
            if (clear(p, v.G, 0x3800, 1536.0f) && !clear(p, v.G, 0x4800, 1536.0f))
                return true;
            if (diff(v.B, v.G) < 0x1800)
                return true;
            if (v.level >= 3 && near(p, 1024.0f))
                return true;
        }
    }
    if (gameAiGoalLineOpen(sideOf(p) ^ 1) == 0 || !clear(p, v.G, 0x2000, 1280.0f))
        return false;
    // The last comparison: the squared distance to the goal against two
    // thirds of the goal-line distance, squared as well.
    return v.D < 8976.67f * 8976.67f;
}

bool plAiShotTestFirstTouch(game::Player* player)
{
    View v;
    const game::Ball* b = ball();
    if (!viewOf(player, v) || b == nullptr)
        return false;
    const std::int32_t c = roleKey(v.p, 10) ? 99 : scale(v.p, 25, 40);
    // The draw stands last so that it is made only when everything else holds. A skill of 40
    // compares it with 10.
    return b->touchKind == 5 && absf(v.z) < 4392.0f && v.dir * v.x > 9264.0f && v.p->st.ballDistSq > 384 * 384 &&
           diff(v.G, v.H) < 0x2000 && draw(18) < c / 4;
}

bool plAiShotTestBreak(game::Player* player)
{
    View v;
    if (!viewOf(player, v))
        return false;
    game::Player* p = v.p;
    const std::int32_t d = roleKey(p, 10) ? 99 : scale(p, 25, 40);
    const bool curler = p->abilities != nullptr && (p->abilities[35] & 2) != 0;
    if (curler && plAiHasFootAngleOnGoal(p))
        return true;
    // An open path is settled here in full; the offside-line cases below are for a closed one. The
    // keeper must have x below 9264 in the attack direction.
    if (v.t->goalPathOpen != 0) {
        return v.dir * v.K->st.pos[0] < 9264.0f && gameAiBallInAttackZone(p) && roll(10 - d / 10) == 0;
    }
    if (shortOfLine(v) && diff(v.B, v.H) < 0x4000) {
        std::int32_t a = 0;
        if (v.t->matchStateLevel != 0)
            a = 10;
        else if (draw(60) < gameCheckSetPieceRole(p, 7))
            a = 10;
        // A bonus of 10 in a shrinks the roll. With d = 60 and a = 10 it is 40 - 20 - 10 = 10 with
        // trait 22 and 20 without. This branch returns either way, so the stick-angle case is for
        // players who fail its condition.
        if (diff(v.B, v.G) < 0x1800 && v.dir * v.x > 8496.0f && !plAiIsBallControlBusy(p))
            return roll((trait(p, 22) ? 40 : 50) - d / 3 - a) == 0;
        return diff(v.t->carrierStickAngle, v.facing) > 0x4000 && roll(35 - d / 4 - a) == 0;
    }
    return false;
}

// Unlike the other tests this one acts: on success it has already added a pass entry for the
// carrier and a shot entry for the receiver. Calling it just to ask would change both players'
// tactics.
bool plAiShotTestLayOff(game::Player* player)
{
    View v;
    if (!viewOf(player, v))
        return false;
    game::Player* p = v.p;
    if (v.t->ballPlayerFacesBack == 0 || cost(p, v.G) < 75)
        return false;
    const std::uint8_t r = gameAiPickReceiverInCone(p, v.G, 50, 0x5000, 1, 1);
    if (!validSlot(r))
        return false;
    game::Player* q = slotPlayer(r);
    // The receiver must be under 6400 from goal and already face it within one octant, since his
    // shot entry is added right away.
    if (static_cast<float>(static_cast<std::uint32_t>(q->st.goalDistSq)) >= 6400.0f * 6400.0f ||
        diff(q->st.facing, q->st.goalAngle) >= 0x2000)
        return false;
    gameAiAddPassTactic(10, p, r);
    gameAiAddShotTactic(0, q);
    return true;
}

// A rarely taken chance with the keeper 1536 to 4096 away and standing in the goal direction. It
// needs possession, level 3 or more and a heading close to goal.
bool plAiShotTestKeeperOut(game::Player* player)
{
    View v;
    if (!viewOf(player, v))
        return false;
    game::Player* p = v.p;
    if (!possession() || v.level < 3 || !plAiBallInAttackMid(p) || diff(v.B, v.G) > 0x2000)
        return false;
    if (v.dK < 1536.0f * 1536.0f || v.dK > 4096.0f * 4096.0f)
        return false;
    if (absf(v.x) > 11161.0f && absf(v.K->st.pos[2]) < 2344.0f)
        return false;
    if (diff(perceivedAngle(p, keeperSlotAgainst(p)), v.G) >= 0x2000 || diff(v.H, v.G) > 0x2800)
        return false;
    const std::int32_t r = scale(p, 16, 30);
    // Only a rating of 90 or more, or trait 23, gets the small roll: r = 80 rolls 119 and r = 95
    // rolls 24, while r = 80 with the trait rolls 39.
    const std::int32_t n = r < 90 && !trait(p, 23) ? 199 - r : 119 - r;
    if (roll(n) != 0)
        return false;
    return (scale(p, 24, 40) >= 70 && scale(p, 16, 30) >= 70) || trait(p, 23);
}

// Runs the tests in a fixed order, and the first positive one picks the kind of entry. Returns 0
// for no entry, 1 for a shot entry and 2 for the lay-off, which makes its own. If adding the entry
// fails, the answer is 0 and later tests are not tried. Because the tests draw random numbers, two
// calls in the same situation can differ.
std::int32_t gameAiTryShot(game::Player* player)
{
    View v;
    if (!viewOf(player, v))
        return 0;
    game::Player* p = v.p;
    if (p->st.action == 14 && diff(v.H, v.G) > 0x3000)
        return 0;
    if (v.t->ballPlayerFacesBack != 0 && v.t->goalPathOpen != 0)
        return 0;
    if (plAiShotTestPower(p))
        return shot(p, 3) ? 1 : 0;
    if (plAiShotTestLane(p))
        return shot(p, 0) ? 1 : 0;
    if (plAiShotTestClose(p))
        return shot(p, 4) ? 1 : 0;
    if (plAiShotTestFirstTouch(p))
        return shot(p, 0) ? 1 : 0;
    if (plAiShotTestBreak(p))
        return shot(p, 0) ? 1 : 0;
    if (plAiShotTestLayOff(p))
        return 2;
    if (plAiShotTestKeeperOut(p))
        return shot(p, 1) ? 1 : 0;
    return 0;
}

std::int32_t gameAiTryShotFrom(game::Player* player, std::uint16_t a)
{
    View v;
    if (!viewOf(player, v))
        return 0;
    game::Player* p = v.p;
    // 0xFFFF stands for no direction given; the way to the own goal takes its place.
    if (a == 0xFFFF)
        a = p->st.ownGoalAngle;
    const std::uint16_t c = diff(v.G, v.facing), e = diff(a, v.G);
    if (v.t->goalPathOpen == 0 && !clear(p, v.G, 0x1000, 2048.0f))
        return 0;
    // The further the given direction leads away from goal, the more turn is accepted for the
    // shot. With c = 0x4000 an e of 0x7000 shoots, but 0x5000 does not.
    if (v.D < 5376.0f * 5376.0f && ((c < 0x3000 && e >= 0x2000) || (c < 0x4800 && e >= 0x6000)))
        return shot(p, 0) ? 1 : 0;
    if (v.t->supportFlag == 0 && v.D > 4096.0f * 4096.0f && v.D < 6656.0f * 6656.0f && c < 0x1800 &&
        diff(a, v.facing) >= 0x2000 && diff(v.B, v.G) < 0x1700)
        return shot(p, 3) ? 1 : 0;
    return 0;
}

std::uint16_t plAiOpenDirectionBySide(game::Player* player, std::uint32_t limit)
{
    // The rows of a side attacking +x or -x (the end of the period).
    const bool plusX = player->st.attackDir >= 0;
    // The rows chosen begin with a diagonal, then straight up the pitch, then across: row 3 gives
    // octants 1, 0, 2. If none of the three costs at most the limit, the answer is 0xFFFF. The
    // player must not be null.
    const std::uint32_t row = player->st.pos[2] > 0.0f ? (plusX ? 3 : 5) : (plusX ? 2 : 4);
    return gameAiFirstCheapOctant(player, row, 3, limit);
}

bool plAiShotLaneOpen(game::Player* player)
{
    View v;
    if (!viewOf(player, v))
        return false;
    game::Player* p = v.p;
    const std::int32_t k = diff(v.G, v.H) / 256;
    // The reach shrinks as the heading turns from goal: 4096 when heading at it, 3584 at a right
    // angle and 3072 when heading directly away.
    const float lim = 8.0f * static_cast<float>(512 - k);
    if (v.D >= lim * lim)
        return false;
    std::uint16_t w = 0x1800;
    switch (plAiRoleClass(p)) {
    case 2: w -= 0x200; break;
    case 3: w -= 0x400; break;
    case 5: w -= 0x800; break;
    default: break;
    }
    const float r = distance(v.D);
    const float s = v.z >= 0.0f ? 1.0f : -1.0f;
    return clear(p, v.G, w, r) || clear(p, p->angleToPoint(v.dir * 13465.0f, s * 939.0f), w, r) ||
           clear(p, p->angleToPoint(v.dir * 13465.0f, -s * 939.0f), w, r);
}

bool plAiKeeperOneOnOne(game::Player* player)
{
    View v;
    if (!viewOf(player, v))
        return false;
    game::Player* p = v.p;
    if (v.level < 3)
        return false;
    if (!trait(p, 23)) {
        // Trait 23 replaces both skill conditions. Otherwise ability 16 must be at least 86, as 56
        // * 100 / 70 is exactly 80 and 85 gives 78.
        const std::int32_t b16 = p->ability(16);
        if (scale(p, 24, 40) < 80 || b16 <= 30 || (b16 - 30) * 100 / 70 < 80)
            return false;
    }
    if (v.t->goalPathOpen == 0)
        return false;
    return diff(perceivedAngle(p, keeperSlotAgainst(p)), v.G) < 0x1000 && v.dK > 512.0f * 512.0f &&
           v.dK < 1536.0f * 1536.0f;
}

// Picks a direction d for the run-up and then limits or replaces it according to pressure. Both
// flag pointers may be null. Without a view the answer is 0, which is also a real direction, so
// the caller cannot tell the two apart.
std::uint16_t plAiShotApproach(game::Player* player, bool* flag1, bool* flag2)
{
    bool f1 = false, f2 = false;
    View v;
    if (!viewOf(player, v)) {
        if (flag1 != nullptr)
            *flag1 = false;
        if (flag2 != nullptr)
            *flag2 = false;
        return 0;
    }
    game::Player* p = v.p;
    const std::uint16_t c = v.H;
    if (plAiShotLaneOpen(p) || diff(v.G, v.facing) < 0x2000)
        f2 = true;
    std::uint16_t d = 0xFFFF;
    std::uint16_t answer = 0;
    bool done = false;
    if (diff(v.G, c) < 0x1000) {
        d = c;
    } else {
        if (plAiRoleClass(p) >= 4 && absf(v.z) > 2344.0f) {
            d = plAiOpenDirectionBySide(p, 75);
            // A cheap enough direction that needs too sharp a turn is dropped in favour of a freer
            // one, first at cost 30 and then at 50. If both fail, d is 0xFFFF and the fallback
            // below takes over.
            if (diff(c, d) > 0x2800) {
                d = plAiOpenDirectionBySide(p, 30);
                if (d == 0xFFFF)
                    d = plAiOpenDirectionBySide(p, 50);
            }
        }
        if (d == 0xFFFF)
            d = diff(v.G, c) < 0x2000 ? v.G : gameAiLeastCostOctant(v.G, p, 1);
    }
    // The heading and goal angle are plain 16-bit values, so one of them can itself equal the
    // 0xFFFF marker. The octant search then supplies the answer.
    if (d == 0xFFFF) {
        answer = gameAiLeastCostOctant(v.G, p, 1);
        if (diff(v.G, v.facing) < 0x4800)
            f2 = true;
        done = true;
    }
    if (!done) {
        if (v.t->goalPathOpen == 0 && near(p, 1024.0f) && diff(d, c) > 0x3000) {
            // With an opponent near, a big turn is cut to one octant, provided three cones around
            // that step are free, each wider and shorter than the one before. Otherwise the full
            // turn stands.
            const std::uint16_t l = toward(c, d, 0x2000);
            if (clear(p, l, 0x2000, 1024.0f) && clear(p, l, 0x3000, 768.0f) && clear(p, l, 0x4000, 512.0f))
                d = l;
        }
        const std::int32_t s25 = scale(p, 25, 40);
        if (possession() && s25 > 60 && v.t->goalPathOpen == 0 && v.t->ballPlayerFacesBack == 0 &&
            absf(v.x) < 9264.0f && diff(v.G, c) <= 0x2000) {
            // Skill widens the strip in which he eases toward his base facing: s25 = 75 gives 2344
            // + 7 * 512 = 5928. Outside it he takes the base facing at once.
            if (absf(v.z) < 2344.0f + static_cast<float>((s25 / 10) * 512) && d != v.B) {
                answer = toward(c, v.B, 0x2000);
                f1 = diff(v.B, c) < 0x3000 && v.level >= 2 && clear(p, v.B, 0x1000, 2048.0f);
            } else {
                answer = v.B;
            }
        } else {
            if (v.t->goalPathOpen != 0 && cost(p, d) == 0 && diff(d, c) < 0x1000)
                f1 = true;
            if (diff(d, c) < 0x800 && diff(v.G, c) < 0x4000)
                f2 = true;
            answer = d;
        }
    }
    if (flag1 != nullptr)
        *flag1 = f1;
    if (flag2 != nullptr)
        *flag2 = f2;
    return answer;
}

// Works without a View, so it does not depend on there being an opposing keeper. 255 is written as
// the mark for no saved kick, and 1 tells the caller that one was dropped.
std::int32_t plAiDropSavedKick(game::Player* player)
{
    game::Player* p = player;
    gameAiTeam* t = p != nullptr ? team(p) : nullptr;
    if (t == nullptr)
        return 0;
    const float D = static_cast<float>(static_cast<std::uint32_t>(p->st.goalDistSq));
    if (p->st.savedAction == 4 && D > 3072.0f * 3072.0f && gameAiBallLowCentral() &&
        diff(p->st.facing, p->st.goalAngle) > 0x6000) {
        p->st.savedAction = 255;
        return 1;
    }
    if (p->st.savedAction == 5 && p->st.action == 27 && t->goalPathOpen != 0) {
        p->st.savedAction = 255;
        return 1;
    }
    return 0;
}
