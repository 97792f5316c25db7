// Whether the ball meets the body of a player this frame, over 27 body
// points of his pose, and what the touch does: reported only, trapped
// against the body, or deflected with a new direction, speed and lift.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameGoal.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

using namespace gameKeeper;

namespace {

// Ties one frame of ball movement to the pose of a player and turns a meeting into a report, a
// trap or a rebound. bodyBallContact gates the call, takes a radius change from
// contactRadiusBonus, then tries ball points along the path against the body points. A met point
// either goes through ballClearsBody, which uses nearestBodyPoint to see whether the ball skims
// over him, or becomes an ordinary deflection. Results are left in plShared() and in the ball
// itself, so a caller must read the shared values before another contact test overwrites them.
constexpr int kPoints = 27;
// The pose gives the centres of points 0 to 25; point 26 has none.
constexpr int kPosedPoints = 26;
// Indexed by body point, not by bone: several points share one bone number, and this number is
// what goes out as touchPart and contactBone. It must stay in step with kRadius.
constexpr std::uint8_t kBone[kPoints] = {3, 1, 4, 4, 7, 7, 2, 5, 5, 8, 8, 9, 16, 15, 18, 18, 20, 20, 14, 17, 17, 19, 19, 10, 8, 7, 6};
constexpr std::uint8_t kRadius[kPoints] = {64, 64, 48, 68, 56, 56, 64, 48, 68, 56, 56, 68, 58, 56,
                                           48, 48, 50, 56, 56, 48, 48, 50, 56, 48, 32, 32, 64};

// Set 21 is the narrow one: it keeps a single point, 9 when mirrored and 4 otherwise. A set
// without a case here, such as 27, leaves nothing out.
bool leftOut(std::int32_t set, int i, bool mirrored)
{
    switch (set) {
    case 20: return i == 24 || i == 25;
    case 21: return mirrored ? i != 9 : i != 4;
    case 22: return i == 2 || i == 7 || i == 16 || i == 17 || i == 21 || i == 22;
    case 23:
    case 25: return i == 16 || i == 17 || i == 21 || i == 22;
    case 24: return i == 4 || i == 9;
    case 26: return i == 12 || i == 16 || i == 21;
    default: return false;
    }
}

// Without an animation the centre stays at 0, 0, 0.
void centreOf(const game::Player* p, int i, float out[3])
{
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (p->anime != nullptr)
        p->anime->bodyPartPos(i, c);
    out[0] = c[0];
    out[1] = c[1];
    out[2] = c[2];
}

// The side of h against the ball's direction: + when h - dir is 1..32767.
std::uint16_t sideOfBall(std::uint16_t h, std::uint16_t dir)
{
    // The subtraction wraps at 65,536, a full turn. With dir 0, h 10000 gives 4096, while h 50000
    // is past the half turn and gives 61440. Equal or exactly opposite headings take the minus
    // side.
    const std::uint16_t d = static_cast<std::uint16_t>(h - dir);
    return static_cast<std::uint16_t>(d >= 1 && d <= 32767 ? dir + 4096 : dir - 4096);
}

// A rating of 50 gives 626 * 32 = 20032; a better rating raises the speed from which a ball counts
// as too fast for him.
std::int32_t fastBallLimit(const game::Player* p) { return (rating(p->ability(27), 20) + 576) * 32; }

}  // namespace

namespace game {

// Extra rebound speed that bodyBallContact adds last, so the scaling and the minimums applied to
// the speed before it do not touch it.
std::int32_t Player::kickingFootBonus(std::int32_t i)
{
    if (!inList(motionOf(this), {208, 212, 216, 220, 222}))
        return 0;
    return i == (mirrorOf(this) != 0 ? 4 : 9) ? 5120 : 0;
}

// The test is an upright cylinder around each point: the horizontal distance must be under the
// radius plus 8 and the height difference under that same value, but only the horizontal distance
// decides which point is nearest. It also overwrites contactPoint() for each point it looks at.
bool Player::nearestBodyPoint(float x, float y, float z)
{
    std::int64_t best = -1;
    for (int i = 0; i < kPosedPoints; ++i) {
        float c[3];
        centreOf(this, i, c);
        float* cp = contactPoint();
        cp[0] = c[0];
        cp[1] = c[1];
        cp[2] = c[2];
        const std::int64_t r = kRadius[i] + 8;
        const std::int64_t dx = trunc(c[0] - x), dz = trunc(c[2] - z);
        const std::int64_t h2 = dx * dx + dz * dz;
        if (h2 < r * r && std::fabs(c[1] - y) < static_cast<float>(r) && (best < 0 || h2 < best)) {
            best = h2;
            // Written only on a hit, so after a false return the shared value is still that of an
            // earlier call.
            plShared().nearestBodyPoint = static_cast<std::uint8_t>(i);
        }
    }
    return best >= 0;
}

// The tests run in order and the first that applies decides. y is the height of the met point i,
// and distance is how far the ball was from its centre.
bool Player::ballClearsBody(std::int32_t i, float y, std::int32_t distance)
{
    const Ball* b = ball();
    if (b == nullptr)
        return false;
    // The ball is the predicted point 0; heights grow as y falls.
    const float by = b->pathY[0];
    const float above = y - by;
    if (i == 12 && above > 32.0f)
        return true;
    if (distance > 24 && b->speed < 10240)
        return false;
    // A positive vspeed moves the ball down, so a ball dropping faster than 3008 does not skim
    // over, nor does one less than 8 above the centre.
    if (b->vspeed > 3008.0f || above < 8.0f)
        return false;
    if (above > 24.0f) {
        // Probes 24 above the ball: if no body point is there, or only the one already met,
        // nothing higher up stops the ball. The call has to come first because it fills the shared
        // index that the second half reads.
        if (!nearestBodyPoint(b->pathX[0], by - 24.0f, b->pathZ[0]) || plShared().nearestBodyPoint == i)
            return true;
    }
    const std::int32_t m = motionOf(this);
    if (inList(m, {0, 4, 5, 7, 8, 138, 139, 140, 142, 143, 283, 285, 287, 785}) || inRange(m, 118, 125) ||
        inRange(m, 129, 136) || inRange(m, 145, 151))
        return i == 12;
    if (inList(m, {311, 312, 317, 318, 319, 328, 329, 911}))
        return inList(i, {12, 16, 17, 21, 22});
    if (inList(m, {568, 770, 1222}))
        return inList(i, {16, 17, 21, 22});
    if (inList(m, {1972, 1977, 1978}))
        return i == 12;
    // Must follow the test for 1972, 1977 and 1978, which lie in this range but still let the ball
    // pass over point 12.
    if (m >= 1934)
        return false;
    // The height needed grows with the player: a stature of 32 gives -180 * 384 / 180 = -384, so
    // the ball must be at least 384 up.
    return i == 12 && by <= static_cast<float>((-148 - stature(this)) * 384 / 180);
}

// Returns what is added to each body radius; a negative value makes the player smaller for the
// ball. The rules are a priority list where the first match returns, so moving one changes which
// value wins.
std::int32_t Player::contactRadiusBonus(std::int32_t set)
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    const bool holder = isHolderSlot(this);
    const float clk = st.kickClock;
    auto within = [&](std::int32_t n) { return clk <= static_cast<float>(frames(n)); };
    const std::int32_t frame = frameOf(this);
    const bool beforeEnd = frame <= endMarkOf(this);
    // From bodyBallContact this is reached only with touch kind 13, because its gate has already
    // turned away a holder with a running delay. At -28 a point of radius 64 shrinks to 36 and the
    // smallest points to 4.
    if (holder && b->contactDelay != 0)
        return -28;
    if (motionOf(this) == 478 && clk >= static_cast<float>(frames(8)))
        return 8;
    if (holder && b->retouchDelay != 0)
        return within(2) ? -20 : -8;
    if (holder && b->touchKind == 11 && within(8))
        return -8;
    const std::uint8_t a = st.action;
    switch (a) {
    case 1: case 3: case 15: case 19: case 22: case 23: case 25: case 67:
        return -4;
    case 2: case 14:
        // Past the end mark these two actions share the holder rule of action 64 through the
        // fallthrough.
        if (beforeEnd)
            return -20;
        [[fallthrough]];
    case 64:
        if (holder)
            return -20;
        break;
    case 4: case 5: case 6: case 8: case 9: case 10: case 65:
        if (holder && b->touchKind != 0 && b->touchKind != 11 && clk <= 8.0f)
            return -12;
        if (d8(b->dir, st.ballAngle) <= 48)
            return -8;
        // A ball more than 384 up meets slightly larger body points.
        return b->pos[1] < -384.0f ? 4 : 0;
    case 12:
        if (holder)
            return -12;
        break;
    case 16:
        if (b->speed < 4096)
            return -12;
        break;
    case 27:
        return -12;
    case 33: case 34: case 36: case 37:
        if (holder && b->touchKind != 0 && b->touchKind != 11 && clk <= 8.0f)
            return -16;
        if (beforeEnd)
            return -16;
        return set == 27 ? 0 : -8;
    case 53:
        if (b->touchKind == 11)
            return -20;
        break;
    case 135:
        if (isHolderId(this))
            return -20;
        break;
    case 137:
        return 2;
    case 145:
        if (st.targetSlot != 0)
            return 16;
        if (clk >= static_cast<float>(frames(16)) && frame < 18)
            return -16;
        break;
    default:
        break;
    }
    // Rule 6, by motion.
    const std::int32_t m = motionOf(this);
    bool rule8 = false;
    if (inList(m, {910, 916, 719}))
        return -20;
    if (inList(m, {182, 198, 270, 548, 549, 555, 587, 918, 919, 1077}))
        return -8;
    if (inList(m, {153, 947, 948})) {
        if (isHolderId(this))
            return -28;
        if (a != 14)
            return 8;
        // Action 14 without the ball skips the contact kind rule below and goes on to the clock
        // rules.
        rule8 = true;
    } else if (inList(m, {953, 957, 959}) && b->pathY[0] < static_cast<float>((-148 - stature(this)) * 64 / 180)) {
        return 0;
    } else if (m == 1934) {
        return -8;
    } else if (m == 1972 || m == 1973) {
        return -2;
    }
    if (!rule8) {
        // Rule 7: the body-contact kinds.
        const std::int32_t kind = anime != nullptr ? plMotionContactKind(anime) : 0;
        // Action 12 is exempt here and gets its own +2 further down.
        if ((kind == 8 || kind == 9 || kind == 10) && a != 12)
            return isHolderId(this) || beforeEnd ? -28 : -8;
    }
    if (within(4))
        return -4;
    if (isOffBall() && !holder && set == 27 && b->speed > 10240 && clk < static_cast<float>(frames(48))) {
        if (clk < static_cast<float>(frames(32)) || st.slot == 1 || st.slot == 12)
            return -2;
    }
    if (a == 12)
        return 2;
    // The first 8 frames were answered by the same test higher up, so this one carries the -8 on
    // to frame 16.
    if (b->touchKind == 11 && holder && within(16))
        return -8;
    return 0;
}

// set chooses the points left out and also steers the radius change; direction, speed and lift are
// the rebound the caller wants. Mode 255 only reports, 254 traps, and other values deflect.
// usePrevious tests the step the ball has just made instead of the one predicted next. Returns 1
// on a contact and 0 otherwise.
std::int32_t Player::bodyBallContact(std::int32_t set, std::uint16_t direction, std::int32_t speed, std::int32_t lift,
                                     std::int32_t mode, std::int32_t usePrevious)
{
    Ball* b = ball();
    MatchState* s = gameMatch();
    if (b == nullptr || s == nullptr)
        return 0;
    // A. The gate.
    if (static_cast<std::uint32_t>(st.ballDist) > 640u)
        return 0;
    // While a player numbered 1 or 12 controls the ball, no body contact counts for anyone.
    if (gameIsPlayerId(&s->ballControllerId)) {
        if (s->ballControllerId == st.playerId && (s->ballControllerId & 7u) <= 1u)
            return 0;
        const std::uint8_t n = gamePlayerNumberOfId(&s->ballControllerId);
        if (n == 1 || n == 12)
            return 0;
    }
    if ((s->gameToucherLog[0] == 1 || s->gameToucherLog[1] == 12) && b->contactDelay != 0)
        return 0;
    // Keeps the holder from touching the ball again while a delay from his last touch still runs;
    // touch kind 13 is let through.
    if (isHolderSlot(this) && b->touchKind != 13 && (b->retouchDelay != 0 || b->contactDelay != 0))
        return 0;
    const std::int32_t bonus = contactRadiusBonus(set);
    const std::int32_t ax = std::abs(trunc(st.pos[0])), az = std::abs(trunc(st.pos[2]));
    // Only a player standing in this strip beside a post pays for the goal frame test on every
    // ball point.
    const bool byPost = ax >= 13209 && az >= 427 && az <= 1195;
    const bool mirrored = mirrorOf(this) != 0;
    const std::int32_t motion = motionOf(this);

    // B, C. The sweep over up to three ball points.
    float a[3], e[3];
    if (usePrevious != 0) {
        for (int k = 0; k < 3; ++k) {
            a[k] = b->posHistory[0][k];
            e[k] = b->pos[k];
        }
    } else {
        a[0] = b->pos[0], a[1] = b->pos[1], a[2] = b->pos[2];
        e[0] = b->pathX[0], e[1] = b->pathY[0], e[2] = b->pathZ[0];
    }
    float centre[kPoints][3] = {};
    int best = -1;
    std::int32_t bestDist = 0x7FFFFFFF;
    std::int64_t bestH2 = 0, bestV2 = 0;
    std::int32_t bestRadius = 0;
    float p[3] = {};
    // Tries the midpoint, then two thirds of the way, then the end: a step from 0 to 90 gives 45,
    // 60 and 90. The first ball point with a hit ends the sweep, even if a later one would lie
    // closer to the body.
    for (int pass = 0; pass < 3 && best < 0; ++pass) {
        for (int k = 0; k < 3; ++k)
            p[k] = pass == 0 ? (a[k] + e[k]) / 2.0f : pass == 1 ? (a[k] + 2.0f * e[k]) / 3.0f : e[k];
        bestDist = 0x7FFFFFFF;
        for (int i = 0; i < kPoints; ++i) {
            if (set == 21 && i != 4 && i != 9)
                continue;
            // The centres are worked out once and reused by the later passes, so this has to stay
            // above the tests that skip a point during the first pass.
            if (pass == 0) {
                centreOf(this, i, centre[i]);
                // The ball end point is a prediction for the next frame, so the body is moved on
                // by one step of his velocity to match.
                if (usePrevious == 0) {
                    centre[i][0] += st.vel[0];
                    centre[i][2] += st.vel[2];
                }
                float* cp = contactPoint();
                cp[0] = centre[i][0], cp[1] = centre[i][1], cp[2] = centre[i][2];
            }
            // The pose has no point 26: it is never met.
            if (i >= kPosedPoints)
                continue;
            std::int32_t radius = kRadius[i] + bonus;
            if ((i == 4 || i == 9) && motion == 883)
                radius += 8;
            // The midpoint counts only for a ball of 20480 or more, or within 8 frames on the kick
            // clock; others are tested at the two later points alone.
            if (pass == 0 && b->speed < 20480 && st.kickClock > static_cast<float>(frames(8)))
                continue;
            // A ball point that touches the goal frame is left to the frame and not given to the
            // body.
            if (byPost && Goal::frameHitTest(p[0], p[1], p[2]) != 0)
                continue;
            const std::int64_t dx = trunc(centre[i][0] - p[0]);
            const std::int64_t dz = trunc(centre[i][2] - p[2]);
            if (leftOut(set, i, mirrored))
                continue;
            const std::int64_t dy = trunc(std::fabs(p[1] - centre[i][1]));
            const std::int64_t h2 = dx * dx + dz * dz, v2 = dy * dy;
            const std::int32_t dist = isqrt(static_cast<float>(h2 + v2));
            // Both comparisons are strict, so of two equally near points the lower index is kept.
            if (!(dist < radius && dist < bestDist))
                continue;
            // Returns on the first point in index order that is close enough, not on the nearest,
            // and leaves the ball as it is.
            if (mode == 255) {
                plShared().contactAngle = plAngleBetween(centre[i][0], centre[i][2], p[0], p[2]);
                plShared().contactBone = kBone[i];
                return 1;
            }
            best = i;
            bestDist = dist;
            bestH2 = h2;
            bestV2 = v2;
            bestRadius = radius;
        }
    }
    if (best < 0)
        return 0;
    const float* c = centre[best];
    const std::uint8_t bone = kBone[best];

    // D. The touch direction.
    std::uint16_t h = plAngleBetween(c[0], c[2], p[0], p[2]);
    if (b->speed > 8192 && bestDist <= 32)
        speed += 1024;
    const std::uint16_t rev = static_cast<std::uint16_t>(b->dir + 0x8000);
    const float ff = gameFrameFactor();

    // E. Trap.
    if (mode == 254) {
        // When a fast ball is found on the far side of the point, along its own travel, the
        // measured side would let it through; the side is then built from the wanted direction and
        // the way the ball came.
        if (bestH2 > bestV2 && static_cast<float>(b->speed) > 16384.0f / ff && d8(b->dir, st.moveDir) >= 32 &&
            d8(h, b->dir) <= 32)
            h = plTurnToward(direction, rev, 2048);
        // Rests the ball 4 inside the radius, or where it is if that is further out: radius 60
        // with distance 40 gives 56, with distance 58 gives 58.
        const std::int32_t r = bestRadius > bestDist + 4 ? bestRadius - 4 : bestDist;
        b->pos[0] = c[0] + gameAngleXf(h, static_cast<float>(r));
        b->pos[1] = b->pathY[0];
        b->pos[2] = c[2] + gameAngleZf(h, static_cast<float>(r));
        // The prediction is moved with the ball, or the next reader of the path would still see it
        // at the old place.
        b->pathX[0] = b->pos[0], b->pathY[0] = b->pos[1], b->pathZ[0] = b->pos[2];
        b->touchPart = bone;
        plShared().contactBone = bone;
        plShared().contactAngle = h;
        postBallSyncEvent(1);
        return 1;
    }

    // F. Deflection: the touch direction of a fast ball.
    b->touchPart = bone;
    plShared().contactBone = bone;
    const bool fast = static_cast<float>(b->speed) > 14336.0f / ff ||
                      (b->speed > 8192 && st.kickClock <= static_cast<float>(frames(3)));
    if (b->touchKind != 13 && fast && best != 16 && best != 21 && b->speed > trunc(std::fabs(b->vspeed))) {
        // The previous ball position shows which side it came from; if that disagrees with the
        // measured side, the ball has run through the body between two points and the touch
        // direction is rebuilt.
        const std::uint16_t fromPrev = plAngleBetween(c[0], c[2], b->posHistory[0][0], b->posHistory[0][2]);
        if (d8(b->dir, st.facing) >= 32 && d8(h, b->dir) <= 32 &&
            (d8(fromPrev, h) >= 64 || (d8(direction, h) >= 96 && st.kickClock <= static_cast<float>(frames(2))))) {
            h = plTurnToward(direction, rev, 2048);
        } else if (d8(h, direction) >= 112) {
            const std::uint16_t pick = d8(direction, b->dir) > d8(h, b->dir) ? direction : h;
            // The two headings are nearly opposite, so blending them later would have no clear
            // middle; one is picked and used for both.
            h = direction = pick;
        }
    }
    // The sweep accepts only distances below the radius, so this puts the ball on the surface of
    // the point.
    const std::int32_t reach = std::max(bestRadius, bestDist);
    b->pos[0] = c[0] + gameAngleXf(h, static_cast<float>(reach));
    b->pos[1] = b->pathY[0];
    b->pos[2] = c[2] + gameAngleZf(h, static_cast<float>(reach));

    const bool holder = isHolderSlot(this);
    // G. Over the body.
    if (ballClearsBody(best, c[1], bestDist)) {
        const std::uint16_t toPlayer = plAngleBetween(b->pathX[0], b->pathZ[0], st.pos[0], st.pos[2]);
        // Picks the side that bends the ball away from the player: with the ball heading 0 and him
        // at 8192, sgn is -1 and the ball turns to the minus side.
        const std::int32_t sgn = static_cast<std::uint16_t>(toPlayer - b->dir) <= 32768 ? -1 : 1;
        const std::uint16_t d0 = static_cast<std::uint16_t>(b->dir + sgn * (2048 + static_cast<std::int32_t>(rnd() % 2048u)));
        b->pos[0] = b->pathX[0];
        b->pos[2] = b->pathZ[0];
        // Lifts the ball three quarters of the radius over the centre, 48 for a radius of 64, and
        // holds it at least 28 above the ground at y 0.
        b->pos[1] = std::min(c[1] - static_cast<float>(bestRadius * 3 / 4), -28.0f);
        std::uint16_t out = 0;
        // A contact mostly from the side bends the ball by 2560 to 5630 in all, one more from
        // above or below by 4096 to 14334.
        if (isqrt(static_cast<float>(bestH2)) > isqrt(static_cast<float>(bestV2)) + 16)
            out = static_cast<std::uint16_t>(d0 + sgn * (512 + static_cast<std::int32_t>(rnd() % 1024u)));
        else
            out = static_cast<std::uint16_t>(d0 + sgn * (2048 + static_cast<std::int32_t>(rnd() % 8192u)));
        const std::int32_t v =
            std::max(0, b->speed - (192 - d8(b->dir, out)) * (50 + static_cast<std::int32_t>(rnd() % 31u)) / 192);
        std::int32_t l = 0;
        if (b->vspeed < -3008.0f) {
            const std::int32_t s6 = b->speed / 6144;
            const std::int32_t part = trunc(static_cast<float>(v / (6 + static_cast<std::int32_t>(rnd() % 6u))) / 188.0f);
            l = trunc(static_cast<float>(s6 + static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(s6)))) -
                      b->vspeed / 376.0f + static_cast<float>(part));
        } else {
            // The added 1 keeps a ball without horizontal speed from dividing by zero.
            const float q = std::fabs(b->vspeed) / static_cast<float>(b->speed + 1);
            const std::int32_t k = trunc(b->vspeed / 188.0f);
            l = q > 1.0f ? -gameRandomBelow(k) : std::abs(gameRandomBelow(k));
        }
        // Whatever the branches gave, the lift is at least 16 to 19 for the holder and 8 to 11 for
        // others.
        l = std::max(l, (holder ? 16 : 8) + static_cast<std::int32_t>(rnd() % 4u));
        reboundBall(out, l, 0, bone);
        plAiNoteDeflection(this, b->speed);
        gameTeamWorkSet(static_cast<float>(-frames(2)));
        b->retouchDelay = static_cast<std::uint8_t>(frames(1));
        b->contactDelay = static_cast<std::uint8_t>(frames(1));
        b->setLastToucher(11);
        const std::uint8_t k = s->restartKind;
        // At restart kinds 1, 2, 3 and 6 with the counter at zero, the touch is not noted for his
        // team.
        if (!((k == 1 || k == 2 || k == 3 || k == 6) && gameRestartCounter() == 0))
            teamTouchFlag(teamOf(this)) = 1;
        postBallSyncEvent(1);
        return 1;
    }

    // H. Ordinary deflection.
    std::int32_t el = lift, d = speed;
    const float px = b->pathX[0], py = b->pathY[0], pz = b->pathZ[0];
    // The ball strikes the underside of a high point. With the ball at -200, the centre at -300
    // and a wanted lift of 5, the new lift is 35 and the speed drops by 30 * 94 = 2820, but not
    // below 128.
    if (py < -128.0f && c[1] < py - 40.0f) {
        const std::int32_t e2 = trunc((-py - 40.0f + c[1]) * -0.25f);
        d += trunc(static_cast<float>(std::abs(e2 - el)) * -188.0f / 2.0f);
        el = e2;
        d = std::max(d, 128);
    }
    const std::uint16_t tk = b->touchKind;
    // For these touch kinds and a slow holder the body geometry decides; otherwise the direction
    // the caller asked for.
    const std::uint16_t v = (tk == 11 || tk == 13 || tk == 14 || (st.speed < 2048 && holder)) ? h : direction;
    std::uint16_t m = 0;
    if (b->vspeed > 0.0f && d8(v, b->dir) <= 48 && d8(h, b->dir) <= 56) {
        if (b->speed < 4096 && holder && b->vspeed > 1504.0f) {
            m = static_cast<std::uint16_t>(h + gameRandomSigned(4096));
        } else {
            const std::int32_t cc = std::min<std::int32_t>(d8(h, rev), 52);
            // Spreads the turn at random: the cap of 52 gives 78 to 104, a step of 19968 to 26624.
            const std::int32_t t = cc * (15 + static_cast<std::int32_t>(rnd() % 6u)) / 10;
            m = plTurnToward(sideOfBall(h, b->dir), rev, static_cast<std::uint16_t>(256 * t));
        }
    } else if (inRange(best, 14, 17) || inRange(best, 19, 22)) {
        const std::int32_t dd = plAngleDiff(h, v);
        const std::uint16_t mid = plTurnToward(v, h, static_cast<std::uint16_t>(dd / 2));
        std::uint16_t step = 19456, w = v;
        if (b->speed > fastBallLimit(this) && st.action == 137) {
            step = 24576;
            w = plTurnToward(b->dir, st.facing, 26624);
        }
        // If the two headings are far apart and their middle points away from his facing, the
        // blend would send the ball through him, so it starts from beside the ball's path instead.
        const std::uint16_t target = (dd > 22528 && d8(mid, st.facing) > 64) ? sideOfBall(h, b->dir) : w;
        const std::uint16_t m1 = plTurnToward(target, h, step);
        const std::uint16_t ext = (best == 16 || best == 21) ? 27648 : 18432;
        // The last turn has a fixed sense that flips with the mirrored pose, and points 16 and 21
        // turn further than the rest.
        m = plTurnTowardDir(m1, rev, mirrored ? 0 : 1, ext);
    } else if (b->speed < 4096 || d8(h, v) >= 112) {
        m = h;
    } else {
        std::uint16_t step = 19456;
        // A touch side already along the ball's path gets a small step, so the result stays close
        // to the wanted direction.
        if (d8(h, b->dir) <= 56)
            step = 6144;
        else if (b->speed > fastBallLimit(this) && st.action == 137)
            step = 24576;
        const std::int32_t dv = plAngleDiff(h, v);
        if (dv > 20480 && d8(plTurnToward(v, h, static_cast<std::uint16_t>(dv / 2)), st.facing) > 64)
            m = plTurnToward(sideOfBall(h, b->dir), h, step);
        else
            m = plTurnToward(v, h, step);
    }
    // Speed.
    if (b->speed < 4096 && d8(h, m) <= 32 &&
        (!isHolderId(this) || py < static_cast<float>((-148 - stature(this)) * 64 / 180)))
        d += 32 * isqrt(gameSquaredDistance(px, pz, b->pos[0], b->pos[2]));
    const std::int32_t g = d8(m, st.moveDir);
    // Sending the ball against his own movement costs speed: 3000 with g at 96 becomes 2000. The
    // test on g also keeps the divisor from being zero.
    if (b->speed > 4096 && g >= 64)
        d = d * 64 / g;
    if (st.speed >= 4096 && st.kickClock <= static_cast<float>(frames(8)) && py > -192.0f)
        d += st.speed * 12 / 10;
    // The carry test: a push along with the runner, or a plain deflection.
    bool push = (holder && st.kickClock <= static_cast<float>(frames(24))) || st.kickClock <= static_cast<float>(frames(8)) ||
                d8(m, b->dir) >= 64;
    // No push when the ball is already as fast as he is, when he is slow, or when the new
    // direction leaves his path.
    if ((b->speed >= st.speed && (d > 0 || g > 32)) || (b->speed >= 4096 && d8(h, m) > 32) || st.speed <= 2560 || g > 40)
        push = false;
    if (push) {
        const std::int32_t r = static_cast<std::int32_t>(rnd() % 48u);
        d = b->speed < 10240 ? st.speed * (192 + r) / 256 : d + st.speed * (48 + r) / 256;
        d = std::max(d, 2560);
        // Keeps the pushed ball ahead of the runner: at speed 5000 it leaves with at least 5756,
        // and is also moved forward by 5756 / 128 = 44.
        d = std::max(d, st.speed * 110 / 100 + 256);
        b->pos[0] += gameAngleXf(m, static_cast<float>(d / 128));
        b->pos[2] += gameAngleZf(m, static_cast<float>(d / 128));
    } else if (d8(b->dir, st.ballAngle) <= 64 && b->speed < st.speed && d8(st.ballAngle, st.moveDir) <= 64) {
        d += st.speed;
    }
    const std::int32_t off = std::max<std::int32_t>(d8(m, st.facing), d8(m, st.moveDir));
    // The delay is longest for a ball sent the way he faces and moves: off 0 gives frames(5), 64
    // gives frames(3) and 128 gives frames(1).
    b->retouchDelay = static_cast<std::uint8_t>(frames((128 - off) / 32 + 1));
    if (!(holder && b->touchKind == 11))
        gameTeamWorkSet(0.0f);
    d += kickingFootBonus(best);
    if (b->speed < 1024)
        d += st.speed + 1024;
    reboundBall(m, el, d, bone);
    // Tested after reboundBall, on the ball as it now stands: a slow ball dropping quickly may be
    // touched again by its holder at once.
    if (holder && b->speed <= 10240 && b->vspeed > 6016.0f)
        b->retouchDelay = 0;
    else if (b->speed < 3072 && st.kickClock >= static_cast<float>(frames(8)))
        gameTeamWorkSet(static_cast<float>(frames(8)));
    // Near the ground the fall of this frame is applied here and stopped at 28 above it, so the
    // ball does not sink into the pitch.
    if (b->pos[1] > -32.0f) {
        b->pos[1] += b->vspeed * ff / 256.0f;
        if (b->pos[1] > -28.0f)
            b->pos[1] = -28.0f;
    }
    if (st.contactState != 8)
        b->setLastToucher(11);
    teamTouchFlag(teamOf(this)) = 1;
    postBallSyncEvent(1);
    return 1;
}

}  // namespace game
