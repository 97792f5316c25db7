// The goalkeeper's diving save (action 137): he predicts where he meets the
// ball, picks a save motion from the chart by how far to the side and how
// high the ball will be there, plays it, lets the body contact strike the
// ball every frame and gets up, plays on or lands when it ends.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

using namespace gameKeeper;

namespace {

// Save codes by height class V (0 the highest ball) and side class S (0
// the farthest to the side).
constexpr std::uint8_t kChart[24][15] = {
    {8, 8, 8, 8, 9, 9, 9, 16, 16, 16, 16, 16, 27, 27, 27},
    {8, 8, 8, 8, 8, 9, 9, 16, 16, 16, 16, 16, 27, 27, 27},
    {8, 8, 8, 8, 8, 8, 8, 16, 16, 16, 16, 16, 27, 27, 27},
    {6, 6, 6, 6, 6, 8, 8, 15, 15, 16, 16, 16, 27, 27, 27},
    {5, 5, 5, 6, 6, 7, 7, 15, 15, 15, 15, 26, 26, 26, 26},
    {4, 5, 5, 5, 6, 6, 6, 15, 15, 14, 25, 25, 25, 25, 25},
    {4, 4, 4, 5, 5, 6, 6, 14, 14, 14, 25, 25, 25, 25, 25},
    {4, 4, 4, 4, 4, 5, 14, 14, 14, 14, 25, 25, 25, 25, 25},
    {4, 4, 4, 4, 4, 4, 14, 14, 14, 14, 25, 25, 25, 25, 25},
    {4, 4, 4, 4, 4, 4, 14, 14, 14, 25, 25, 25, 25, 25, 25},
    {3, 4, 4, 4, 4, 4, 13, 13, 13, 24, 24, 24, 24, 24, 24},
    {3, 3, 3, 3, 3, 3, 13, 13, 13, 23, 23, 24, 24, 24, 24},
    {3, 3, 3, 3, 3, 13, 13, 13, 13, 23, 23, 23, 23, 23, 23},
    {2, 3, 3, 3, 3, 12, 12, 12, 12, 23, 23, 23, 23, 23, 23},
    {2, 2, 2, 2, 2, 12, 12, 12, 12, 22, 23, 23, 23, 23, 23},
    {2, 2, 2, 2, 2, 12, 12, 12, 12, 22, 22, 22, 22, 22, 22},
    {28, 28, 28, 28, 28, 12, 12, 12, 12, 22, 22, 22, 22, 22, 22},
    {1, 1, 1, 1, 1, 1, 11, 11, 11, 11, 22, 22, 22, 22, 22},
    {1, 1, 1, 1, 1, 1, 11, 11, 11, 11, 21, 21, 21, 21, 21},
    {1, 1, 1, 1, 1, 1, 11, 11, 10, 10, 21, 21, 21, 21, 21},
    {0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 20, 20, 20, 20, 20},
    {0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 20, 20, 20, 20, 20},
    {0, 0, 0, 0, 0, 0, 0, 29, 29, 29, 20, 20, 20, 20, 20},
    {0, 0, 0, 0, 0, 0, 0, 29, 29, 29, 20, 20, 20, 20, 20},
};

// Motions from which a save can carry on. saveMotion then answers codes 12 to 14 with 357 or 363
// instead of starting a new dive.
bool chained(std::int32_t m) { return inList(m, {341, 343, 748, 749, 1240}); }

// A count of motion frames less two, kept at least 1.
std::int32_t lengthLess2(const game::Player* k)
{
    const std::int32_t n = k->anime != nullptr ? plMotionLength(k->anime) - 2 : 0;
    // The floor of 1 matters because the result is used as a divisor. For motion 319, a length of
    // 51 gives 49 and a turn of 31850 / 49 = 650 per frame; a missing anime gives 1.
    return n > 0 ? n : 1;
}


// The 97 or 90 percent run and the landing after the end mark.
void slowAndLand(game::Player* k, std::int32_t before, std::int32_t after)
{
    // This runs once a frame, so the loss compounds: at 97 percent a speed of 1000 becomes 970 and
    // then 940, as the integer division drops the rest. Past the end mark the stronger brake
    // applies and he is put on the ground every frame.
    if (frameOf(k) < endMarkOf(k)) {
        k->st.speed = k->st.speed * before / 100;
    } else {
        k->st.speed = k->st.speed * after / 100;
        toGround(k);
    }
}

}  // namespace

namespace game {

// Rows run 0 to 23 and columns 0 to 14. Outside them the result is -1, which saveMotion handles in
// its default case instead of reading past the table.
std::int32_t keeperDiveChartCode(std::int32_t v, std::int32_t s)
{
    if (v < 0 || v > 23 || s < 0 || s > 14)
        return -1;
    return kChart[v][s];
}

// Tells keeperDiveStep to hold the dive back. The answer is worked out afresh on each call and
// parts of it are random, so the waiting time is not a fixed number but a limit tested again every
// frame against kickClock.
bool Player::keeperStillReacting()
{
    const Ball* b = ball();
    if (b == nullptr)
        return false;
    // Tested before waitTimer, so he counts as reacting in the first moment after a kick even when
    // the timer is already zero.
    if (st.kickClock <= static_cast<float>(frames(1)))
        return true;
    if (st.waitTimer == 0)
        return false;
    // A single bit, 0 or 1, that takes one off the basic wait of class + 12.
    const std::int32_t w = static_cast<std::int32_t>((plcWord(this, 7) >> 23) & 1u);
    std::int32_t t = 0;
    if (st.controlKind == 1 && gameComLevelSetting() <= 1) {
        if (d8(st.ballAngle, b->dir) <= 64)
            return false;
        // The draw adds 5, 6 or 7 frames. With class 4 and w = 0 the wait is frames(16) plus that
        // amount. No abilities enter this branch.
        t = frames(gameBallStateClass(this) - w + 12) + frames(5 + static_cast<std::int32_t>(rnd() % 3u));
    } else {
        const std::int32_t n10 = frames(10);
        const float px = pathX(n10), pz = pathZ(n10);
        const std::uint16_t toP = angleToPoint(px, pz);
        const std::int32_t dist = isqrt(static_cast<float>(distSqToPoint(px, pz)));
        // The sideways part of the distance to the ball point ten frames ahead, measured against
        // his guard direction. A larger offset lengthens the wait below.
        std::int32_t o = std::abs(gameAngleX(static_cast<std::uint16_t>(toP - towardDiveSide(this, guardDir(this), 0x4000)), dist));
        const std::int32_t reflex = reflexOf(this);
        // A reflexB above 85 leaves two values: an offset of 300 becomes 192 and one of 150
        // becomes 0. Otherwise the offset is capped at 256.
        if (reflexB(this) > 85)
            o = o > 192 ? 192 : 0;
        else
            o = std::min(o, 256);
        // The divisor grows with reflex: an offset of 192 becomes 188 at reflex 86 and 147 at 100.
        // Reflex is above 85 here, so the divisor is at least 102.
        if (reflex > 85)
            o = o * 100 / (2 * reflex - 70);
        // The height limit scales with his stature; a stature() of 32 puts it at -384. An offset
        // of 256 costs 4 + frames(2) above that height and 2 below it.
        const std::int32_t r = pathY(n10) < static_cast<float>((-148 - stature(this)) * 384 / 180) ? o / 64 + frames(2) : o / 96;
        std::int32_t look = frames(4);
        const std::int32_t h8 = rating(ability(8), 50);
        // A rating of 95 or more skips the draw, and the draw is not made at all unless reflex and
        // offset qualify.
        if (reflex > 85 && o < 160 && (h8 >= 95 || gameRandomPercent(static_cast<std::uint16_t>(std::max(0, h8 - 80)))))
            look = frames(10);
        else if (reflexB(this) > 50)
            look = frames(8);
        const std::uint16_t toLook = angleToPoint(pathX(look), pathZ(look));
        // He stops waiting once the ball's point at the chosen look-ahead lies along its flight
        // direction as seen from him. With reflexB 80 and offset 192 the limit is 8 - 6 + 44 = 46,
        // so a sideways ball makes the test harder to meet.
        if (d8(toLook, b->dir) <= reflexB(this) / 10 - o / 32 + 44)
            return false;
        t = frames(gameBallStateClass(this) - w + 12) + r;
    }
    return static_cast<float>(t) > st.kickClock && !isHolderSlot(this);
}

// Steps both the ball's path and his own straight run forward and returns the first step at which
// the ball is over the goal line or has gone by him. The answer lies between frames(2) and
// frames(16), the latter also when there is no ball or nothing is found.
std::int32_t Player::keeperInterceptFrame()
{
    const Ball* b = ball();
    if (b == nullptr)
        return frames(16);
    const float gx = static_cast<float>(-kGoalLine * st.attackDir);
    // The line from the ball to the middle of his goal, taken once from the ball's present place.
    // A ball point lying that way from him, or along the ball's flight, counts as past him.
    const std::uint16_t g = plAngleBetween(b->pos[0], b->pos[2], gx, 0.0f);
    const std::int32_t last = frames(16);
    for (std::int32_t c = frames(2); c < last; ++c) {
        const float px = pathX(c), pz = pathZ(c);
        if (std::fabs(px) > static_cast<float>(kGoalLine))
            return c;
        const std::uint16_t a = plAngleBetween(st.pos[0] + st.vel[0] * static_cast<float>(c),
                                               st.pos[2] + st.vel[2] * static_cast<float>(c), px, pz);
        if (d8(a, g) <= 64 || d8(a, b->dir) < 64)
            return c;
    }
    return last;
}

// Chooses between the two motions that many save codes offer. It may draw a random number, so
// asking twice in one frame could give two answers; saveMotion asks at most once per save.
bool Player::keeperPrefersAltSave()
{
    const Ball* b = ball();
    if (b == nullptr || st.speed >= 4352)
        return false;
    const float ad = static_cast<float>(st.attackDir);
    // Close to his goal line and out by the post, with the ball soon to be wide of 939, the other
    // motion is taken whatever his reflex.
    if (std::fabs(pathZ(frames(8))) > 939.0f && st.pos[0] * ad < -13209.0f && std::fabs(st.pos[2]) >= 811.0f &&
        d8(st.baseFacing, static_cast<std::uint16_t>(st.ballAngle + 0x8000)) < d8(st.baseFacing, b->dir))
        return true;
    const std::int32_t reflex = reflexOf(this);
    if (reflex >= 80)
        return false;
    // Reflex 80 and above has already left, so this early-kick rule reaches only slower keepers.
    // Between frames(12) and frames(18) the choice is drawn: reflex 60 draws at 40 percent, and a
    // failed draw means the other motion.
    if (reflex < 40 || st.kickClock <= static_cast<float>(frames(12)))
        return true;
    if (st.kickClock >= static_cast<float>(frames(18)))
        return false;
    return !gameRandomPercent(static_cast<std::uint16_t>(std::max(0, reflex - 20)));
}

// Gives the dive its direction and speed, once per dive, from sub-state 16 of keeperDiveStep. The
// direction is a quarter turn from g toward the side he dives to.
void Player::keeperDiveRun(std::uint16_t g)
{
    std::uint16_t f = towardDiveSide(this, g, 0x4000);
    if (st.speed > 2048 && st.subState == 16 && d8(st.moveDir, f) <= 56) {
        st.facing = towardDiveSide(this, st.moveDir, -0x4000);
        f = st.moveDir;
    }
    // With spring 60, a follow-on step adds 120 to his speed, motions 317 to 319 give 1324, a good
    // draw or a late ball gives 3160, and the remaining case 1836.
    const std::int32_t spring = rating(ability(22), 50);
    const std::int32_t m = motionOf(this);
    const bool step = inList(m, {357, 363, 750, 812});
    std::int32_t v = 0;
    if (step)
        v = st.speed + 2 * spring;
    else if (inRange(m, 317, 319))
        v = 5 * spring + 1024;
    else if (gameRandomPercent(static_cast<std::uint16_t>(std::max(0, reflexOf(this) - 20))) ||
             st.kickClock >= static_cast<float>(frames(gameBallStateClass(this) + 24)))
        v = 10 * spring + 2560;
    else
        v = 5 * spring + 1536;
    const std::int32_t turn = d8(st.moveDir, f);
    if (st.speed >= 1536) {
        if (turn > 64 && st.speed > 2048) {
            // He runs too fast the wrong way to change direction, so he keeps it and loses 1536:
            // 3000 becomes 1464. The increment takes the caller's sub-state 17 to 18, which then
            // selects extra braking for several motions.
            ++st.subState;
            st.speed = st.speed < 1536 ? 0 : st.speed - 1536;
            return;
        }
        if (!step)
            v = limitSpeedByTurn(v, st.moveDir, f, 64, 0);
    }
    st.moveDir = f;
    // The cap drops by 12 for each point of speedPenalty: 50 points lower it from 6400 to 5800.
    st.speed = std::min(v, 6400 - 12 * static_cast<std::int32_t>(st.speedPenalty));
}

// ---- the handler

namespace {

// The motion of a save code; fills the start frame and blend of a step
// save and the sub-state the motion needs.
std::int32_t saveMotion(Player* k, std::int32_t code, std::int32_t meet, float& startFrame, std::int32_t& blend, bool& toStep)
{
    const std::int32_t cur = motionOf(k);
    const bool ch = chained(cur);
    // The lambda puts off keeperPrefersAltSave until a code that really has two motions is
    // reached, so the other codes use up no random draw.
    auto alt = [&](std::int32_t plain, std::int32_t other) { return k->keeperPrefersAltSave() ? other : plain; };
    toStep = false;
    // When he runs faster than 4352 roughly along his facing, the dive is replaced by the step
    // motion 749. Codes 23 and 24 can turn into it.
    auto stepOr = [&](std::int32_t plain) {
        if (d8(k->st.moveDir, k->st.facing) <= 32 && k->st.speed > 4352) {
            toStep = true;
            return 749;
        }
        return plain;
    };
    std::int32_t m = 0;
    switch (code) {
    case 0: case 17: case 18: case 19: m = alt(328, 336); break;
    case 1: m = alt(331, 337); break;
    case 2: m = 333; break;
    case 3: m = alt(323, 338); break;
    case 4:
        // A ball that will be higher than the scaled -336 at the meeting step takes 335, a lower
        // one 338; both are used only when the other motion is preferred.
        m = alt(324, pathY(meet) < static_cast<float>(k->scaleByStature(-336)) ? 335 : 338);
        break;
    case 5: m = alt(325, 335); break;
    case 6: m = alt(326, 334); break;
    case 7: m = alt(327, 334); break;
    case 8: m = 329; break;
    case 9: m = 1221; break;
    case 10: m = alt(320, 336); break;
    case 11: m = 321; break;
    case 12: m = ch ? 357 : alt(322, 337); break;
    case 13: m = ch ? 363 : 316; break;
    case 14: m = ch ? 363 : 317; break;
    case 15: m = 318; break;
    case 16: m = 319; break;
    case 20: m = 310; break;
    case 21: m = 314; break;
    case 22: m = 315; break;
    case 23: m = stepOr(308); break;
    case 24:
        if (cur == 343 || cur == 749) {
            // Clearing this flag blocks the later switch to another motion that sub-states 8 and
            // 48 make for a ball going past him. keeperDiveStep sets the flag just before this
            // call, so the order of the two matters.
            diveFresh(k) = 0;
            m = 357;
        } else {
            m = stepOr(309);
        }
        break;
    case 25: m = 311; break;
    case 26: m = 312; break;
    case 27: m = 911; break;
    case 28: m = 332; break;
    // Catches chart code 29 as well as the -1 of an index outside the chart.
    default: m = rating(k->ability(27), 20) < 85 ? 320 : 336; break;
    }
    // These two are joined partway in, with their own blend, which replaces the caller's. Other
    // motions keep the start frame and blend they were given.
    if (m == 357) {
        startFrame = 4.0f;
        blend = 4;
    } else if (m == 363) {
        startFrame = 2.0f;
        blend = 4;
    }
    return m;
}

}  // namespace

// Runs once a frame as a state machine on st.subState. State 240 waits for the ball to come near,
// 0 picks the save and sends it to 8, 16 or 48, and those states play it to its end. Most paths
// fall through to the contact tail; an early return means no ball contact is tried in that frame.
void Player::keeperDiveStep()
{
    Ball* b = ball();
    if (b == nullptr || anime == nullptr)
        return;
    const std::int32_t handling = handlingOf(this);
    const std::int32_t reflex = reflexOf(this);
    addStamina(-600);
    setHeadLook(0);
    setEyeLook(2);
    // The contact direction of the frame; the ball's reflection unless the
    // sub-state chose one.
    std::uint16_t dir = 0;
    bool dirSet = false;
    std::int32_t lift = 0;
    bool liftSet = false;
    const std::int32_t m = motionOf(this);
    const std::int32_t frame = frameOf(this);
    const bool lastToucher = isHolderSlot(this);
    // The ball speed above which his parry gets worse; a rating of 60 gives 700 * 32 = 22400.
    const std::int32_t fast = (rating(ability(27), 20) + 640) * 32;
    switch (st.subState) {
    case 0: {
        // While he still reacts he idles and stays in sub-state 0, so the save is picked later
        // from a newer ball path. The return skips the contact tail.
        if (keeperStillReacting()) {
            keeperIdleStep();
            st.contactState = 3;
            return;
        }
        const std::int32_t k = keeperInterceptFrame();
        const float ad = static_cast<float>(st.attackDir);
        // If the run would carry him over his own line eight frames after the meeting, his speed
        // is halved. The velocity has to be rebuilt at once, because the meeting place below is
        // computed from it.
        if ((st.pos[0] + st.vel[0] * static_cast<float>(k + frames(8))) * ad < -13401.0f) {
            st.speed /= 2;
            const float per = static_cast<float>(st.speed) / 256.0f * gameFrameFactor();
            st.vel[0] = gameAngleXf(st.moveDir, per);
            st.vel[2] = gameAngleZf(st.moveDir, per);
        }
        float mx = st.pos[0] + st.vel[0] * static_cast<float>(k), mz = st.pos[2] + st.vel[2] * static_cast<float>(k);
        const float px = pathX(k), pz = pathZ(k);
        const auto sq = [](float x1, float z1, float x2, float z2) {
            return static_cast<std::uint32_t>(gameSquaredDistanceInt(x1, z1, x2, z2));
        };
        // If the run only brings him nearer along the same line, the offset is measured from where
        // he stands now, so the class reflects the whole reach.
        if (d8(plAngleBetween(mx, mz, px, pz), plAngleBetween(st.pos[0], st.pos[2], px, pz)) <= 32 &&
            sq(st.pos[0], st.pos[2], px, pz) > sq(mx, mz, px, pz)) {
            mx = st.pos[0];
            mz = st.pos[2];
        }
        const std::uint16_t a = plAngleBetween(mx, mz, px, pz);
        const std::int32_t d = isqrt(gameSquaredDistance(mx, mz, px, pz));
        const std::uint16_t g = guardDir(this);
        std::int32_t l = std::abs(gameAngleX(static_cast<std::uint16_t>(a - g - 0x4000), d));
        // A ball coming almost exactly at him counts as having no sideways offset, whatever the
        // projection gives.
        if (d8(b->dir, a) >= 124)
            l = 0;
        const std::int32_t body = stature(this) + 148;
        const bool early = st.kickClock <= static_cast<float>(frames(gameBallStateClass(this) + 16));
        // The offset relative to body size. With body 180, l = 128 gives q = 5 and l = 256 gives q
        // = 10.
        std::int32_t q = (l * 1800 / 256) / body;
        // Early in the shot a weaker keeper may misjudge a far ball by a random amount. The clamp
        // below then keeps q within the chart.
        if (q > 7 && early && rating(ability(27), 20) < 90 &&
            !gameRandomPercent(static_cast<std::uint16_t>(std::max(0, reflex - 20))))
            q += gameRandomSigned(2);
        q = std::clamp(q, 0, 14);
        std::int32_t r = trunc(std::fabs(pathY(k)) * 180.0f * 10.0f / static_cast<float>(body) / 256.0f);
        if (r > 3 && early && !gameRandomPercent(static_cast<std::uint16_t>(std::max(0, reflex - 30))))
            r += gameRandomSigned(2);
        r = std::clamp(r, 0, 23);
        // Both classes are turned round, as the chart begins with the farthest and highest ball.
        // With body 180, offset 256 and height 256, q and r are both 10, so sc = 4 and vc = 13;
        // the chart gives code 3, which is motion 323 or 338.
        std::int32_t sc = 14 - q, vc = 23 - r;
        std::int32_t blend = 0;
        bool mirror = mirrorOf(this) != 0;
        if (m == 341 || m == 1240) {
            // From a motion already under way the farthest and highest classes are out of reach:
            // sc = 4 is raised to 8 here and to 6 in the next branch. The mirror stays as it is,
            // because the body is already committed to a side.
            sc = std::max(sc, 8), vc = std::max(vc, 9), blend = 8;
        } else if (m == 343 || m == 748 || m == 749) {
            sc = std::max(sc, 6), vc = std::max(vc, 9), blend = 8;
        } else {
            const std::uint16_t side = static_cast<std::uint16_t>(a - g);
            // The mirror follows the side of the guard direction on which the ball lies. A ball
            // exactly on that line gives no mirror, one exactly behind does.
            mirror = side >= 1 && side <= 32768;
        }
        const std::int32_t w = static_cast<std::int32_t>((plcWord(this, 7) >> 23) & 1u);
        const std::int32_t t = frames(gameBallStateClass(this) - w + 12);
        // Kept at 1 or more, since the playback figure below divides by it.
        const std::int32_t ten = frames(10) > 0 ? frames(10) : 1;
        std::int32_t p = 256 * (ten + t - gameScaleStep(trunc(st.kickClock))) / ten;
        // 256 is normal speed and 320 the slowest. With ten = 10 and 2 steps still to go, p = 256
        // * 12 / 10 = 307 and the motion plays at about 83 percent; with no time left it plays at
        // full rate.
        p = std::clamp(p, 256, 320);
        diveFresh(this) = 1;
        float start = 0.0f;
        bool toStep = false;
        const std::int32_t motion = saveMotion(this, keeperDiveChartCode(vc, sc), k, start, blend, toStep);
        anime->startMotionAt(motion, start, mirror, static_cast<float>(blend), 0);
        anime->f.frameStep *= 256.0f / static_cast<float>(p);
        // A failed ability draw while the wait is not yet over slows the motion further: handling
        // 60 gives a factor of 0.96. Motions 363 and 749 are exempt.
        if (motion != 363 && motion != 749 &&
            !gameRandomPercent(static_cast<std::uint16_t>(rating(ability(27), 20))) &&
            static_cast<float>(t) >= st.kickClock)
            anime->f.frameStep *= static_cast<float>(handling + 900) / 1000.0f;
        std::uint16_t next = 16;
        if (inRange(motion, 308, 312) || inList(motion, {314, 315, 911})) {
            next = 8;
            // For a high ball he also leaves the ground. Upward is negative, so a rating of 75
            // gives -0.75.
            if (pathY(frames(10)) < static_cast<float>(scaleByStature(-549)))
                st.vel[1] = -static_cast<float>(rating(ability(22), 50)) / 100.0f;
        } else if (inList(motion, {316, 318, 326, 330})) {
            st.turnRate = static_cast<std::int16_t>(turnPerFrame(45));
        } else if (motion == 319) {
            st.turnRate = static_cast<std::int16_t>(31850 / lengthLess2(this));
        } else if (motion == 331) {
            st.turnRate = 256;
        } else if (motion == 332 || motion == 1221) {
            st.turnRate = 0;
        } else if (motion == 333) {
            st.turnRate = 722;
        } else if (motion == 363 || motion == 749) {
            next = 48;
            if (motion == 749)
                diveFresh(this) = 0;
        }
        (void)toStep;
        // The new state is handled from the next frame on, but this frame still goes through the
        // contact tail, so the ball can be met in the very frame the dive starts.
        st.subState = next;
        st.facing = g;
        anime->setBlend(frames(4), 0);
        postSyncEvent(2);
        break;
    }
    case 8: {
        setTurnRate(static_cast<std::uint16_t>(st.turnRate));
        slowAndLand(this, 97, 90);
        const std::int32_t n10 = frames(10);
        // True for a fresh dive at a free ball that is still coming toward him but will be past
        // him ten frames from now. Sub-state 48 repeats the same test.
        const bool late = d8(angleToPoint(pathX(n10), pathZ(n10)), b->dir) <= 64 && d8(st.ballAngle, b->dir) >= 96 &&
                          diveFresh(this) != 0 && !holderIsPlayer() && st.kickClock >= static_cast<float>(frames(8));
        if (m == 748 && frame == 16 && late) {
            anime->startMotionAt(357, 4.0f, mirrorOf(this) != 0, static_cast<float>(frames(4)), 0);
        } else if (m == 340 && frame == 20 && late) {
            anime->startMotionAt(750, 0.0f, mirrorOf(this) != 0, 0.0f, 0);
        } else if (m == 339) {
            isKickReady();
        } else if (inList(m, {341, 749, 1240})) {
            if (specialActHelperA(48, 4, towardDiveSide(this, st.facing, -4096)) == 0) {
                // A restart here leaves the handler before the contact tail.
                if (restartEvalC(40, 55))
                    return;
                isKickReady();
            }
        }
        resolveContacts();
        if (motionDone(this)) {
            toGround(this);
            if (inList(m, {339, 341, 411, 911, 1240})) {
                stopToStand();
            } else if (m == 748 || m == 749) {
                plMotionReplayBlend(anime);
            } else if (inRange(m, 308, 312) || inList(m, {314, 315, 340})) {
                // Without a follow-up pose the motion is replayed faster and action 17 takes over;
                // a rating of 50 gives 1.3 times the normal frame step.
                if (followUpPoseStep() == 0) {
                    plMotionReplayBlend(anime);
                    anime->f.frameStep = static_cast<float>(1200 + 2 * rating(ability(3), 20)) * gameFrameFactor() / 1000.0f;
                    setAction(17, 35);
                }
            } else {
                startAction132();
            }
        }
        if (lastToucher) {
            dir = b->angleToPlayer(this);
        } else if (b->touchKind == 9) {
            if (rnd() % 4u != 0) {
                // One draw a statement: the order of the draws must not be
                // left to the compiler, or two builds would play two
                // different matches.
                const std::int32_t sign = rnd() % 2u == 0 ? 1 : -1;
                // In three cases out of four the ball goes clearly to one side, at least 8192 from
                // his facing; in the fourth the direction is drawn freely around it.
                dir = static_cast<std::uint16_t>(st.facing + sign * (8192 + gameRandomBelow(7680)));
            } else {
                dir = static_cast<std::uint16_t>(st.facing + gameRandomSigned(15872));
            }
        } else if (std::fabs(pathX(0)) >= 13209.0f || (m == 312 && pathY(0) > static_cast<float>(scaleByStature(-480)))) {
            dir = b->angleToPlayer(this);
        } else {
            const std::uint16_t side = static_cast<std::uint16_t>(angleToPoint(pathX(0), pathZ(0)) - st.facing);
            // The turn is between 22528 and 26623, more than a quarter turn, and goes to the side
            // of his facing opposite the ball point.
            const std::int32_t by = 22528 + static_cast<std::int32_t>(rnd() % 4096u);
            dir = static_cast<std::uint16_t>(side < 0x8000 ? st.facing - by : st.facing + by);
        }
        if (lastToucher || st.kickClock >= static_cast<float>(frames(28)) ||
            gameRandomPercent(static_cast<std::uint16_t>(std::max(0, reflex - 40)))) {
            const std::uint16_t centre = angleToPoint(static_cast<float>(-kGoalLine * st.attackDir), 0.0f);
            // A parry that would head for the middle of his own goal is turned by 4096 to 6143
            // toward the centre of the pitch. The condition around it means that a slower keeper
            // facing a recent shot may miss this correction.
            if (d8(dir, centre) <= 32) {
                const std::uint16_t spot = angleToPoint(0.0f, 0.0f);
                dir = plTurnToward(spot, dir, static_cast<std::uint16_t>(4096 + rnd() % 2048u));
            }
        }
        dir = keeperParryAim(dir);
        dirSet = true;
        if ((m == 310 || m == 311) && b->speed >= 16384 && b->vspeed <= -1504.0f && rnd() % 3u == 0) {
            // For a hard, rising ball, one time in three, this gives a lift of 20 to 43 for motion
            // 310 and 32 to 55 for 311. Otherwise the tail supplies the lift.
            lift = (m == 310 ? 20 : 32) + static_cast<std::int32_t>(rnd() % 24u);
            liftSet = true;
        }
        if ((m == 315 || m == 331) && frame >= 32 && specialActHelperB() != 0)
            return;
        break;
    }
    case 16:
    case 17:
    case 18: {
        // Past frame 12 this overrides the slowed playback chosen at the start of the dive.
        if (frame > 12)
            anime->f.frameStep = 1.2f * gameFrameFactor();
        if (st.subState == 16) {
            // Set before the call because keeperDiveRun may add one to it. This also ensures that
            // the run speed is given a single time per dive.
            st.subState = 17;
            keeperDiveRun(guardDir(this));
        }
        const bool from18 = st.subState == 18;
        auto turn = [&]() { st.facing = towardDiveSide(this, st.facing, st.turnRate); };
        switch (m) {
        case 336:
            st.turnRate = static_cast<std::int16_t>(turnPerFrame(90));
            turn();
            updateMotionSpeed();
            isKickReady();
            if (restartEvalC(18, 28))
                postSyncEvent(2);
            break;
        case 334: case 335: case 338: case 337:
            st.turnRate = static_cast<std::int16_t>(turnPerFrame(30));
            turn();
            updateMotionSpeed();
            if (m != 337)
                isKickReady();
            break;
        case 327:
            turn();
            if (frame >= 34)
                slowRunSpeed(96);
            else if (from18)
                st.speed = st.speed * 98 / 100;
            break;
        case 326:
            turn();
            if (frame >= 34)
                st.speed = st.speed * 96 / 100;
            else if (from18)
                slowRunSpeed(98);
            if (specialActHelperA(68, 20, towardDiveSide(this, st.facing, 10240)) == 0 && frame >= 70)
                runToBallTarget();
            break;
        case 330:
            turn();
            if (frame >= 80)
                runToBallTarget();
            if (frame < endMarkOf(this))
                slowRunSpeed(99);
            else
                updateMotionSpeed();
            break;
        case 333: case 325:
            applyMotionTurn();
            if (frame >= 30)
                slowRunSpeed(90);
            else if (from18)
                slowRunSpeed(98);
            if (m == 333)
                isKickReady();
            break;
        case 319:
            turn();
            if (frame < endMarkOf(this)) {
                slowRunSpeed(90);
            } else {
                // The brake follows the frame factor: a factor of 1 keeps 99 percent and 2 keeps
                // 98. motionSpeed is set along with it so that the two stay equal.
                st.speed = st.speed * (100 - static_cast<std::int32_t>(gameFrameFactor())) / 100;
                st.motionSpeed = st.speed;
            }
            isKickReady();
            break;
        case 328: case 331: case 1221:
            applyMotionTurn();
            if (frame >= 15 || from18)
                slowRunSpeed(95);
            if (frame >= 40 && specialActHelperB() != 0)
                return;
            if (atKeyFrame(this))
                startFaceBall();
            break;
        case 316: case 317: case 320: case 321: case 322: case 323: case 324: case 329: case 332:
            applyMotionTurn();
            if (frame >= endMarkOf(this))
                updateMotionSpeed();
            if (atKeyFrame(this))
                startFaceBall();
            break;
        default:
            applyMotionTurn();
            if (frame >= 8)
                slowRunSpeed(95);
            break;
        }
        if (motionDone(this)) {
            toGround(this);
            // The follow-up belongs to m, read at the start of the frame: 0, 423 and 447 end in
            // standing, 336 replays the motion, 820 halts him and other values start action 132.
            const std::int32_t next = followUpOf(m);
            if (next == 0 || next == 423 || next == 447) {
                stopToStand();
            } else if (next == 336) {
                plMotionReplayBlend(anime);
                anime->setBlend(frames(8), 0);
            } else if (next == 820) {
                anime->setBlend(frames(8), 0);
                startHalt();
            } else {
                startAction132();
            }
        }
        if (lastToucher) {
            dir = b->angleToPlayer(this);
        } else {
            const std::uint16_t next = angleToPoint(pathX(0), pathZ(0));
            bool sideNeg = false;  // true: the ball on the decreasing side
            // When he is turned almost fully away from the reference direction, his facing no
            // longer tells which side the ball is on, so the mirror of the motion decides.
            if (d8(saveRefDir(this), st.facing) >= 112)
                sideNeg = mirrorOf(this) != 0;
            else
                sideNeg = static_cast<std::uint16_t>(next - st.facing) >= 0x8000;
            const std::int32_t by = 18432 + static_cast<std::int32_t>(rnd() % 4096u);
            dir = static_cast<std::uint16_t>(sideNeg ? st.facing + by : st.facing - by);
            const bool high = pathY(0) < static_cast<float>(scaleByStature(-144));
            const float c = st.kickClock;
            // The window opens at frames(16) and closes at frames(32) for a high ball but at
            // frames(24) for a low one. It applies to balls faster than the limit worked out
            // above.
            const bool lateKeeper = ((high && c >= static_cast<float>(frames(16)) && c <= static_cast<float>(frames(32))) ||
                                     (!high && c >= static_cast<float>(frames(16)) && c <= static_cast<float>(frames(24)))) &&
                                    b->speed > fast && d8(saveRefDir(this), st.facing) <= 96;
            if (lateKeeper) {
                const std::uint16_t edge = static_cast<std::uint16_t>(sideNeg ? st.facing + 28672 : st.facing - 28672);
                // The aim starts 28672 off his facing and is turned back toward it. Rating 50
                // draws below 5968 and rating 100 below 1968, so a weaker keeper can end up
                // sending the ball much closer to straight ahead.
                const std::int32_t step = 18432 + gameRandomBelow(9968 - 80 * rating(ability(3), 20));
                dir = plTurnToward(st.facing, edge, static_cast<std::uint16_t>(std::max(0, step)));
            }
            const bool touching = teamTouchFlag(teamOf(this)) != 0;
            // The plain direction is kept only after a touch by his own team, late, on a ball that
            // isn't fast and with a good draw; in other cases keeperParryAim adjusts it.
            const bool keepAim = touching && st.kickClock > static_cast<float>(frames(28)) && b->speed <= fast &&
                                 gameRandomPercent(static_cast<std::uint16_t>(std::max(0, reflex - 20)));
            if (!keepAim)
                dir = keeperParryAim(dir);
        }
        dirSet = true;
        lift = keeperLiftFromBall();
        liftSet = true;
        if (teamTouchFlag(teamOf(this)) == 0 && b->speed > fast && inList(m, {326, 327, 329, 1221}))
            lift = std::max(lift, trunc(b->pos[1] / 24.0f));
        break;
    }
    case 31:
        // Only the state changes now; the dive run begins when sub-state 16 is handled in the next
        // frame.
        st.subState = 16;
        break;
    case 32:
        setHeadLook(3);
        setEyeLook(2);
        stepMotion();
        // Outside the special mode he may stand up before the motion ends, once it is past the end
        // mark and he touched the ball last or the ball is slower than 8192.
        if (motionDone(this) || (!gameKeeperSpecialMode() && frame > endMarkOf(this) && (lastToucher || b->speed < 8192)))
            stopToStand();
        break;
    case 48:
    case 49: {
        if (st.subState == 48)
            st.subState = 49;
        const std::int32_t n10 = frames(10);
        const bool late = d8(angleToPoint(pathX(n10), pathZ(n10)), b->dir) <= 64 && d8(st.ballAngle, b->dir) >= 96 &&
                          diveFresh(this) != 0 && !holderIsPlayer() && st.kickClock >= static_cast<float>(frames(8));
        const bool mir = mirrorOf(this) != 0;
        switch (m) {
        case 340:
            setTurnRate(static_cast<std::uint16_t>(st.turnRate));
            st.speed = st.speed * 97 / 100;
            if (frame == 20 && late && b->speed < 20480)
                anime->startMotionAt(750, 0.0f, mir, 0.0f, 0);
            break;
        case 341:
            if (frame >= 28 && specialActHelperB() != 0)
                return;
            st.speed = st.speed * 97 / 100;
            // The switch to 812 is open from frame 26 to 31. Frame 28 onward can also leave
            // through the helper above, which skips the contact tail.
            if (frame >= 26 && frame <= 31 && late && st.kickClock >= static_cast<float>(frames(10)))
                anime->startMotionAt(812, 0.0f, mir, 0.0f, 0);
            else
                specialActHelperA(40, 20, st.facing);
            break;
        case 343:
            st.speed = st.speed * (frame >= endMarkOf(this) ? 90 : 97) / 100;
            // Unlike the neighbouring cases this follow-on doesn't ask whether the ball is going
            // past him, just for the frame window and a kick at least frames(10) old.
            if (frame >= 15 && frame <= 19 && st.kickClock >= static_cast<float>(frames(10)))
                anime->startMotionAt(363, 2.0f, mir, static_cast<float>(frames(4)), 0);
            break;
        case 749:
            st.speed = st.speed * 97 / 100;
            specialActHelperA(40, 20, st.facing);
            break;
        case 1240:
            applyMotionTurn();
            st.speed = st.speed * 97 / 100;
            break;
        default:
            setTurnRate(static_cast<std::uint16_t>(st.turnRate));
            st.speed = st.speed * 97 / 100;
            break;
        }
        // Read again because a case above may have started another motion, and the ending has to
        // match the one now playing.
        const std::int32_t now = motionOf(this);
        if (motionDone(this)) {
            if (inList(now, {357, 363, 750, 812}))
                startAction132();
            else if (now == 343)
                plMotionPlayClamped(341, anime, 3500);
            else
                stopToStand();
        } else {
            isKickReady();
        }
        break;
    }
    case 240:
        if (reflexB(this) >= 90) {
            gameTeamWorkSet(static_cast<float>(frames(32)));
            // If a catch can be planned it starts at once, and the break skips both the approach
            // test and the slowing down.
            if (keeperDecideCatch() != 0) {
                startPlannedMotion();
                break;
            }
        }
        if (st.ballDist < 1280) {
            const std::int32_t n14 = frames(14);
            const float px = pathX(n14), pz = pathZ(n14);
            // He dives only if he is nearer than the ball to the point it will reach in 14 frames.
            // The facing is saved as guard direction first, since sub-state 0 measures offset,
            // side and mirror against it.
            if (static_cast<float>(distSqToPoint(px, pz)) < gameSquaredDistance(b->pos[0], b->pos[2], px, pz)) {
                guardDir(this) = st.facing;
                st.specialTargetA = pathX(frames(20));
                st.specialTargetB = pathZ(frames(20));
                st.subState = 0;
            }
        }
        reduceSpeed(static_cast<std::int32_t>(1024.0f * gameFrameFactor()));
        break;
    default:
        break;
    }
    if (!dirSet)
        dir = b->angleToPlayer(this);
    // The direction has to be settled before this, because the default lift is worked out from it.
    if (!liftSet)
        lift = b->randomDeflect(dir, this);
    // The contact tail.
    if (motionOf(this) != 751) {
        // Clears the value 3 left by the reaction wait before the contact is tried.
        st.contactState = 0;
        if (bodyBallContact(27, dir, 0, lift, 0, 0) != 0) {
            b->retouchDelay = 0;
            postBallSyncEvent(1);
        }
        // Once he was the last to touch a ball that is near, low and slow, he moves on to the
        // approach step in the same frame.
        if (isHolderSlot(this) && st.ballDist < 256 && pathY(0) > -96.0f && b->speed < 4096)
            keeperApproachStep(ballPlayer(sideOf(this), 0), 0);
        specialActHelperD();
        postSyncEvent(69);
    }
}

}  // namespace game
