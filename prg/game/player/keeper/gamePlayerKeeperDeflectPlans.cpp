// The keeper's deflections: the reaching save when a catch is not on, the
// dive to the side at a low ball (with the second family of motions when
// the dive alone is too slow or the ball comes through a crowd), and the
// deflections of a ball that passes beside or above him.
#include <algorithm>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/keeper/gamePlayerKeeperBallSituation.h"
#include "prg/game/player/keeper/gamePlayerKeeperPlanMath.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/playerAi/plAi.h"

using namespace gameKeeper;

namespace {

// Of the candidates, the first whose contact height at frame 0 (his facing,
// the channel's mirror) lies nearest h; the pick's gap and contact height in
// *gap and *cy.
template <std::size_t N>
std::int32_t nearestAtFrame0(game::Player* k, const std::int32_t (&motions)[N], std::int32_t h, std::int32_t* gap,
                             std::int32_t* cy)
{
    // These starting values don't matter: the first candidate is taken whatever its gap, so the
    // result is a member of the list even when nothing comes close to h.
    std::int32_t best = motions[0], bestGap = 0, bestCy = 0;
    for (std::size_t i = 0; i < N; ++i) {
        // The probe leaves its result in contactPoint(), so the height is read before the next
        // candidate is probed. After the loop that result belongs to the last candidate and not to
        // the pick, which is why the planners probe the chosen motion again before they ask for a
        // speed.
        k->motionContactPoint(motions[i], 0, k->st.facing, mirrorOf(k));
        const std::int32_t y = trunc(contactPoint()[1]);
        const std::int32_t g = std::abs(y - h);
        // The strict comparison makes list order the tie-break. With h = -200 and contact heights
        // of -150 and -250 both gaps are 50, and the earlier motion stays.
        if (i == 0 || g < bestGap) {
            best = motions[i];
            bestGap = g;
            bestCy = y;
        }
    }
    *gap = bestGap;
    *cy = bestCy;
    return best;
}

// The x distance covered in one step when moving at speed v in direction a. Callers multiply it by
// a frame count to see where a dive would carry him.
std::int32_t stepX(std::uint16_t a, std::int32_t v) { return gameAngleX(a, v) / stepScale(); }

// Starts the deflection from a found plan.
std::int32_t startDeflect(game::Player* k, const KeeperPlan& plan)
{
    // The plan has to be complete here. Both callers come straight from a keeperLowDeflectPlan
    // that returned 1, which is the point at which the plan's fields have been filled.
    applyPlan(k, plan);
    k->setAction(138, 0);
    k->st.vel[1] = k->keeperLift();
    return 1;
}

}  // namespace

namespace game {

// Picks the motion for keeperDeflectPlan and stores it in keeper.planMotion. A refusal returns 0
// and leaves planMotion and turnRate as they were.
std::int32_t Player::keeperPickMotionA(std::int32_t h)
{
    static const std::int32_t motions[] = {1159, 863, 998, 886, 254, 793};
    std::int32_t g = 0, cy = 0;
    const std::int32_t m = nearestAtFrame0(this, motions, h, &g, &cy);
    // The height limit applies to 1159 alone. A gap of 84 still passes and 85 refuses, while the
    // other motions are accepted however far their contact height lies from h.
    if (m == 1159 && g > 84)
        return 0;
    keeper.planMotion = m;
    st.turnRate = 0;
    return 1;
}

// For targets more than 320 units away; keeperPickMotionC serves the nearer ones. Unlike
// keeperPickMotionA it returns the motion without storing it, so the caller has to write
// planMotion itself, and it has no height limit.
std::int32_t Player::keeperPickMotionB(std::int32_t h)
{
    static const std::int32_t motions[] = {1114, 1116, 1126, 1122, 1120};
    std::int32_t g = 0, cy = 0;
    const std::int32_t m = nearestAtFrame0(this, motions, h, &g, &cy);
    st.turnRate = 0;
    return m;
}

// The near counterpart of keeperPickMotionB, with the same contract: the motion is returned and
// not stored, and the turn rate is cleared.
std::int32_t Player::keeperPickMotionC(std::int32_t h)
{
    static const std::int32_t motions[] = {1118, 1117, 1127, 1123, 1124};
    std::int32_t g = 0, cy = 0;
    const std::int32_t m = nearestAtFrame0(this, motions, h, &g, &cy);
    st.turnRate = 0;
    return m;
}

// The second family used by keeperLowDeflectPlan. Besides the motion it leaves a turn rate in
// st.turnRate, which the caller needs at once to work out the starting facing.
std::int32_t Player::keeperPickMotionD(std::int32_t h)
{
    static const std::int32_t motions[] = {568, 1222, 1233, 1232, 1231};
    std::int32_t g = 0, cy = 0;
    std::int32_t m = nearestAtFrame0(this, motions, h, &g, &cy);
    // Heights are negative upward, so cy < h means the contact lies above the target. With h =
    // -300 and cy = -400 the gap is 100 and 1222 gives way to 1233; with cy = -200 the gap is the
    // same but the contact is too low, and 1222 stays.
    if (m == 1222 && cy < h && g > 84)
        m = 1233;
    // The turn is spread over the frames his current motion takes to play; a
    // motion without frames gives no plan (0).
    const std::int32_t k =
        anime != nullptr ? plMotionFrameCount(plMotionFrames(motionOf(this)), anime->f.frameStep) : 0;
    if (k <= 0)
        return 0;
    // 5460 is about a twelfth of the 65536 units of a full turn, or 30 degrees. Over 20 frames
    // that gives 273 per frame. The test above keeps the divisor positive, and the quotient is at
    // most 5460, so it fits the 16-bit field.
    st.turnRate = static_cast<std::int16_t>(5460 / k);
    return m;
}

// Runs a chain of refusals and fills the plan only after the last one, so a return of 0 leaves the
// caller's plan untouched. The keeper's own fields are less protected: planMotion, planFacing and
// turnRate may already have changed when a later step refuses.
std::int32_t Player::keeperDeflectPlan(void* situation, void* plan)
{
    const Ball* b = ball();
    if (b == nullptr || situation == nullptr || plan == nullptr)
        return 0;
    const auto& s = *static_cast<const BallSituation*>(situation);
    auto& out = *static_cast<KeeperPlan*>(plan);
    const std::int32_t f12 = frames(12);
    const float tx = targetX(this), tz = targetZ(this);
    // Multiplying an x by dir puts his own goal at the negative end whichever way his side
    // attacks, so the area and goal tests below need just one sign.
    const float dir = static_cast<float>(st.attackDir);
    const std::uint16_t w = keeper.watchAngle;
    // 1. Where his run takes him by then.
    const float kpx = st.pos[0] + static_cast<float>(f12) * st.vel[0];
    const float kpz = st.pos[2] + static_cast<float>(f12) * st.vel[2];
    const std::int32_t qk = sqDist(kpx, kpz, tx, tz);
    const std::uint16_t ak = plAngleBetween(kpx, kpz, tx, tz);
    // 2. Only a keeper with quick reflexes.
    const std::int32_t r1 = ability(27) & 0x7F;
    // The integer scaling puts the limit at 60: 59 gives 3900 / 80 = 48 and is refused, 60 gives
    // exactly 50 and passes.
    if (r1 <= 20 || (r1 - 20) * 100 / 80 < 50)
        return 0;
    // 3. A ball dropping steeply late.
    const std::int32_t i12 = plBallPathIndex(f12);
    // Positive vertical speed is downward. For a horizontal speed of 16000 the ball counts as
    // steep from a vertical speed of 8001, and this matters only once the kick is older than
    // frames(56).
    const std::int32_t vs12 = b->pathVspeed[i12], hs12 = b->pathSpeed[i12];
    if (st.kickClock > static_cast<float>(frames(56)) && vs12 > 0 && vs12 > hs12 / 2)
        return 0;
    // 4.
    const std::int32_t pct = hs12 * 100 / 30340;
    // 40 percent of 30340 is 12136, so a ball that will be slower than that after twelve frames is
    // refused, as is one he was the last to touch.
    if (pct < 40 || isHolderSlot(this))
        return 0;
    // 5.-6.
    if (qk > 160 * 160 && st.speed <= 2048 && s.offG > 88)
        return 0;
    if (d8(w, st.facing) >= 48)
        return 0;
    // 7.
    if (keeperPickMotionA(diveTargetHeight(this)) == 0 || keeperMotionReady() == 0)
        return 0;
    const std::int32_t m = keeper.planMotion;
    // 8. The side he reaches to.
    const float half = static_cast<float>(f12 / 2);
    // The side is judged from where he will be halfway through the twelve frames, not from the end
    // point used for qk and ak, so the mirror suits the reach while it is under way.
    const float khx = st.pos[0] + half * st.vel[0], khz = st.pos[2] + half * st.vel[2];
    const std::int32_t mir = sideOf(plAngleBetween(khx, khz, tx, tz), w);
    // 9.
    if (qk >= 160 * 160 && s.offG <= 112) {
        // When the ball flies almost straight at him he simply faces it. Otherwise he stands a
        // quarter turn off the line to the target, on the side given by mir; the cast lets the
        // angle wrap around.
        if (d8(b->dir, st.ballAngle) >= 112)
            planFacing(this) = st.ballAngle;
        else
            planFacing(this) = static_cast<std::uint16_t>(mir == 1 ? ak - 0x4000 : ak + 0x4000);
    } else {
        // keeperChooseFacing leaves its choice in planFacing, which is read back right after the
        // branches.
        keeperChooseFacing(f12);
    }
    const std::uint16_t pf = planFacing(this);
    // 10.
    motionContactPoint(m, 12, pf, mir);
    // Speed and direction depend on the contact point just probed, so the probe must come first.
    // The test that follows refuses more than 6400, and with offG above 112 also a speed that
    // exceeds both 2560 and his present one.
    const std::int32_t v = neededSpeed(tx, tz, f12 + 1);
    const std::uint16_t mv = probeDir(tx, tz);
    // 11.
    if (v > 6400 || (s.offG > 112 && v > 2560 && v > st.speed) || (d8(b->dir, mv) >= 68 && d8(st.moveDir, mv) >= 16))
        return 0;
    // 12. He stays in his area.
    if ((tx + static_cast<float>(gameAngleX(mv, 192))) * dir > -9520.0f ||
        std::fabs(tz + static_cast<float>(gameAngleZ(mv, 192))) > 4904.0f)
        return 0;
    // 13. Not into his own goal facing away from play.
    if ((tx + static_cast<float>(frames(24) * stepX(mv, v))) * dir < -13337.0f && std::fabs(tz) < 1195.0f &&
        d8(st.baseFacing, pf) >= 64)
        return 0;
    // 14.
    st.turnRate = static_cast<std::int16_t>(facingDiffDiv(pf, f12));
    out.speed = v;
    out.motion = static_cast<std::uint16_t>(m);
    out.moveDir = mv;
    out.facing = pf;
    out.mirror = static_cast<std::uint8_t>(mir);
    return 1;
}

// Plans a dive at the point stored by setTarget, so the caller has to set the target first. A
// refusal leaves the plan unwritten, but waitTimer, coverFlag, planFacing, turnRate and planMotion
// may have changed by then.
std::int32_t Player::keeperLowDeflectPlan(void* plan)
{
    const Ball* b = ball();
    if (b == nullptr || plan == nullptr)
        return 0;
    auto& out = *static_cast<KeeperPlan*>(plan);
    const std::uint8_t side = sideOf(this);
    // 1. His side has committed to a loose ball.
    if ((claimFlags(side) & 1) != 0)
        return 0;
    const std::int32_t f12 = frames(12);
    const float tx = targetX(this), tz = targetZ(this);
    const std::int32_t th = diveTargetHeight(this);
    const float dir = static_cast<float>(st.attackDir);
    const float t = st.kickClock;
    const bool onTarget = keeper.ballOnTarget != 0;
    const std::uint16_t at = angleToPoint(tx, tz);
    const std::int32_t qt = distSqToPoint(tx, tz);
    // 2. A quarter turn off the line to the target.
    const std::int32_t mir = sideOf(at, keeper.watchAngle);
    // g carries the side as a sign and is used again when the second family shifts the facing. For
    // at = 0x6000, mir 1 gives p0 = 0x2000 and the other side gives 0xA000.
    const std::int32_t g = mir == 1 ? -1 : 1;
    const auto p0 = static_cast<std::uint16_t>(at + g * 0x4000);
    planFacing(this) = p0;
    st.waitTimer = static_cast<std::uint8_t>(std::clamp(keeperReactionFrames(), 0, 255));
    // Cleared up front because the later steps can only set it; a value left from an earlier plan
    // would force the second family.
    coverFlag(this) = 0;
    // 3.-4.
    std::int32_t m = qt > 320 * 320 ? keeperPickMotionB(th) : keeperPickMotionC(th);
    std::uint16_t facing = p0;
    motionContactPoint(m, 12, p0, mir);
    // v is the speed the target asks for and v1 the one keeperCoverMotionB allows for this motion.
    // Step 6 compares the two to see whether the first family will do.
    std::int32_t v = neededSpeed(tx, tz, f12 + 1);
    std::uint16_t mv = probeDir(tx, tz);
    const std::int32_t v1 = keeperCoverMotionB(m, v, st.speed, mv);
    // 5.
    if (static_cast<float>(th) < reachHeight(this, 576) ||
        (std::fabs(tz) > 683.0f && std::fabs(tz) < 1099.0f &&
         (tx + static_cast<float>(frames(16) * stepX(mv, v))) * dir < -13305.0f))
        coverFlag(this) = 1;
    // 6. Whether the second family is wanted.
    const std::int32_t pct = pathSpeed(f12) * 100 / 30340;
    bool change;
    // The first matching branch decides, so the order matters: distance and facing rule the change
    // out even with coverFlag set, and coverFlag in turn outranks the tests on touch kind, holder
    // and time below it.
    if (qt >= 560 * 560 || keeperFacingSideTest(mir, p0)) {
        change = false;
    } else if (coverFlag(this) != 0) {
        change = true;
    } else if (b->touchKind == 9 || (holderIsPlayer() && catchFlag(side) != 1) || (onTarget && b->touchKind == 13) ||
               (!onTarget && t > static_cast<float>(frames(24))) || v1 <= 2048) {
        change = false;
    } else if (v1 <= v && pct < 65) {
        change = false;
    } else if (v1 < v) {
        change = true;
    } else {
        // Reached when v1 is above v, or equal to it with pct at 65 or more. The ball then has to
        // be fast for his ability or the kick recent: a scaled ability of 50 puts the limit at
        // 24576 + 2000 = 26576.
        change = b->speed > 24576 + 40 * datmanScaleAbove(ability(3), 20) || t < static_cast<float>(frames(20));
    }
    // 7. Through a crowd, or when the dive is too slow.
    if (change) {
        // The distance the ball covers in 18 frames, multiplied in 64 bits before the division.
        // Its square is the range within which players toward the ball are counted, in two calls
        // whose results are added.
        const float dr = static_cast<float>(static_cast<std::int64_t>(frames(18)) * b->speed / stepScale());
        const std::uint32_t n = plAiCountInCone(this, st.ballAngle, 8192, dr * dr, 2) +
                                plAiCountInCone(this, st.ballAngle, 8192, dr * dr, 1);
        // The first family survives here only if four things hold together: coverFlag clear,
        // nobody in the cone, ball speed at most 24576 and a kick older than frames(24). One
        // failure is enough to switch.
        if (!(coverFlag(this) == 0 && n == 0 && b->speed <= 24576 && t > static_cast<float>(frames(24)))) {
            coverFlag(this) = 1;
            m = keeperPickMotionD(th);
            if (m == 0)
                return 0;
            // He starts twelve frames of turning short of p0, back toward the line to the target.
            // With a turn rate of 273 and g = 1 the facing is p0 - 3276. keeperPickMotionD has to
            // run first, since it sets that rate.
            facing = static_cast<std::uint16_t>(p0 - 12 * g * st.turnRate);
            planFacing(this) = facing;
            motionContactPoint(m, 12, facing, mir);
            v = neededSpeed(tx, tz, f12 + 1);
            mv = probeDir(tx, tz);
        }
    }
    // 8.
    const std::int32_t v2 = keeperCoverMotionB(m, v, st.speed, mv);
    // Stored before the readiness test and before the last refusals, so planMotion names this
    // motion even if the plan is then turned down.
    keeper.planMotion = m;
    // 9.
    if (keeperMotionReady() == 0 || d8(facing, st.facing) > 48)
        return 0;
    // 10.
    st.turnRate = static_cast<std::int16_t>(diff16(st.facing, facing) / f12);
    // The turn rate now spreads the difference between his present and planned facing over f12
    // frames; the rate from keeperPickMotionD served just for the shift above. The speed handed
    // out is the one keeperCoverMotionB returned, not the raw demand.
    out.speed = v2;
    out.motion = static_cast<std::uint16_t>(m);
    out.moveDir = mv;
    out.facing = facing;
    out.mirror = static_cast<std::uint8_t>(mir);
    return 1;
}

// Tries a dive at the ball point of the situation, refuses it if it isn't worth the effort, and
// otherwise lets keeperLowDeflectPlan make the real plan and starts it. Returns 1 once the action
// has begun.
std::int32_t Player::keeperMidDeflect(void* situation, void* plan)
{
    const Ball* b = ball();
    if (b == nullptr || situation == nullptr || plan == nullptr)
        return 0;
    const auto& s = *static_cast<const BallSituation*>(situation);
    const std::int32_t f12 = frames(12);
    // For a free ball both time limits have to be met, so the larger one governs: rf = 4 asks for
    // frames(18), not frames(10), while rf = 14 asks for frames(30), not frames(28).
    const std::int32_t rf = gameBallStateClass(this);
    const float t = st.kickClock;
    const float dir = static_cast<float>(st.attackDir);
    const std::uint16_t w = keeper.watchAngle;
    // 1.
    if (!holderIsPlayer() && (t < static_cast<float>(frames(rf + 14)) || t < static_cast<float>(frames(2 * rf + 2))))
        return 0;
    // 2.
    if (s.distNow > reachSq(this, 480) && s.distNow > s.reachSq && s.off18 >= 48)
        return 0;
    // 3.
    if (d8(w, st.facing) >= 64 || s.offG > 80)
        return 0;
    const std::int32_t e = d8(s.angG, st.moveDir);
    if (st.speed > 2048 && e >= 80)
        return 0;
    // 4. A dive across to the ball point.
    const std::int32_t mir = sideOf(s.angG, w);
    const auto probeFacing = static_cast<std::uint16_t>(mir == 1 ? s.angG - 0x4000 : s.angG + 0x4000);
    const std::int32_t gy = trunc(s.gy);
    // This is a trial with the same 320-unit split as the real plan, made to learn the speed v.
    // keeperLowDeflectPlan picks again, but if a test below refuses, the trial motion stays in
    // planMotion.
    keeper.planMotion = distSqToPoint(s.gx, s.gz) > 320 * 320 ? keeperPickMotionB(gy) : keeperPickMotionC(gy);
    motionContactPoint(keeper.planMotion, 12, probeFacing, mir);
    const std::int32_t v = neededSpeed(s.gx, s.gz, f12 + 1);
    // 5.-6. Unless he gets there slower than he runs, the dive must be worth it.
    if (!(v < st.speed && v < 6400)) {
        // A low ball while he runs fast, with his run pointing closer to angN than to the ball
        // point: diving back would work against his own movement.
        const bool fallingAway = pathY(f12) > -624.0f && st.speed > 4352 && e > 4 && s.offN > 44 &&
                                 e > d8(s.angN, st.moveDir);
        // At a speed of 3000, a demand of 4025 or more is refused if the ball will be slow. This
        // list is skipped altogether when v is below both his speed and 6400.
        if ((v > st.speed + 1024 && pathSpeed(f12) <= 6144) || fallingAway ||
            (s.offG > 64 && s.gx * dir > -13337.0f) || (s.offG < 40 && (isHolderId(this) || s.distNow > 192 * 192)) ||
            (s.distNow > s.reachSq && b->touchKind == 13 && keeper.ballOnTarget == 0))
            return 0;
    }
    // 7.
    setTarget(this, s.gx, s.gy, s.gz);
    if (keeperLowDeflectPlan(plan) == 0)
        return 0;
    return startDeflect(this, *static_cast<KeeperPlan*>(plan));
}

// The same ending as keeperMidDeflect, behind a longer chain of refusals suited to higher balls.
// Distances such as distNow are squared, so they are compared with squares or with reachSq.
// Nothing is changed on the keeper until the target is set near the end.
std::int32_t Player::keeperHighDeflect(void* situation, void* plan)
{
    const Ball* b = ball();
    if (b == nullptr || situation == nullptr || plan == nullptr)
        return 0;
    const auto& s = *static_cast<const BallSituation*>(situation);
    const std::int32_t f12 = frames(12);
    const std::int32_t rf = gameBallStateClass(this);
    const float t = st.kickClock;
    const float dir = static_cast<float>(st.attackDir);
    const std::uint16_t w = keeper.watchAngle;
    // A held ball skips the first time limit, but step 13 applies frames(rf + 14) to both cases,
    // so a recent kick is refused in the end either way.
    const bool someoneHolds = holderIsPlayer();
    const bool onTarget = keeper.ballOnTarget != 0;
    // 1.-2.
    if (!someoneHolds && t < static_cast<float>(frames(rf + 14)))
        return 0;
    if (distToOpponentLead() >= 768 * 768 && b->speed < 4096)
        return 0;
    // 3. The post on the ball's side.
    const std::uint16_t ap = angleToPoint(-13417.0f * dir, s.angG < 0x8000 ? -939.0f : 939.0f);
    // 4.
    if ((s.gy < reachHeight(this, 576) && s.distNow < reachSq(this, 384)) || (!onTarget && s.gy < reachHeight(this, 632)))
        return 0;
    // 5. Too high, still rising, or over the line.
    const float y12 = pathY(f12);
    const std::int32_t vs12 = b->pathVspeed[plBallPathIndex(f12)];
    // Three bands, with smaller y being higher: -760 is refused outright, -700 while the ball
    // still rises or once it is past 13465, and -630 only when it is past 13465.
    if (y12 < -752.0f || (y12 < -640.0f && vs12 < 0) || (y12 < -624.0f && std::fabs(pathX(f12)) > 13465.0f))
        return 0;
    // 6.
    if (s.offN >= 44 && s.nx < 13401.0f && s.gy < reachHeight(this, 632) - 32.0f)
        return 0;
    // 7.
    if (s.distNow > reachSq(this, 768) ||
        (s.distNow > reachSq(this, 480) && s.distNow >= s.reachSq && s.off18 >= 48))
        return 0;
    // 8.
    if (d8(w, st.facing) >= 64 || (s.offG < 40 && (isHolderId(this) || s.distNow > 192 * 192)))
        return 0;
    // 9.
    const std::int32_t e = d8(s.angG, st.moveDir);
    if ((st.speed > 2048 && e >= 80) ||
        (st.speed > 4352 && e > 4 && d8(s.angG, b->dir) >= 68 && s.offN > 44 && e > d8(s.angN, st.moveDir)))
        return 0;
    // 10.
    if (s.offG > 80 || (s.offG > 64 && d8(ap, s.angG) > d8(ap, st.baseFacing) && s.gx * dir > -13337.0f))
        return 0;
    // 11. A slow free ball far from the opponent: only a close, low one.
    if (!someoneHolds && b->speed < 12288 && distToOpponentLead() > 768 * 768 &&
        (y12 < reachHeight(this, 576) - 56.0f || s.distNow > 384 * 384))
        return 0;
    // 12.
    if (pathX(f12 + 1) * dir > -13465.0f && s.offN > 54 &&
        (t < static_cast<float>(frames(rf + 15)) || s.gy < reachHeight(this, 608)))
        return 0;
    // 13.
    if ((d8(b->dir, w) <= 48 && s.gy < -624.0f) || t < static_cast<float>(frames(rf + 14)))
        return 0;
    // 14.
    setTarget(this, s.gx, s.gy, s.gz);
    // The plan reads its target from the keeper, so setTarget has to come first. The target stays
    // set even if the plan is refused.
    if (keeperLowDeflectPlan(plan) == 0)
        return 0;
    return startDeflect(this, *static_cast<KeeperPlan*>(plan));
}

}  // namespace game
