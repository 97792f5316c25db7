// The keeper's covering move: where the ball's path passes his line, whether
// he stands set, reacts to a high ball or side-steps to the crossing point,
// and the run plan of that side-step (motion, speed, facing).
#include <algorithm>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/keeper/gamePlayerKeeperPlanMath.h"
#include "prg/game/player/plMotionTiming.h"

using namespace gameKeeper;

namespace {

// What the large-turn covering motion leaves for the side-step plan: its
// move direction and capped run speed.
struct LargeTurnRun {
    // There is one such record for all keepers. keeperCoverMotionC writes it and keeperCoverPlan
    // reads it straight after that call; at any other time it holds the values of some earlier
    // plan.
    std::uint16_t moveDir = 0;
    std::int32_t speed = 0;
} largeTurn;

// The candidate whose contact height at frame 0 lies nearest h (the first of
// equals wins).
std::int32_t nearestByHeight(game::Player* k, const std::int32_t (&motions)[5], float h)
{
    // Each probe overwrites the shared contact point, so on return it belongs to the last
    // candidate, not to the winner. Callers probe the chosen motion again before they use it.
    std::int32_t best = motions[0];
    float bestGap = 0.0f;
    for (int i = 0; i < 5; ++i) {
        k->motionContactPoint(motions[i], 0, k->st.facing, mirrorOf(k));
        const float gap = std::fabs(contactPoint()[1] - h);
        if (i == 0 || gap < bestGap) {
            best = motions[i];
            bestGap = gap;
        }
    }
    return best;
}

// The covering motion's facing at its probe: the planned facing moved by
// the motion's own turn on the planned mirror side.
std::uint16_t sideOffsetFacing(game::Player* k, std::int32_t m)
{
    const std::uint16_t turn = plMotionTurnAngle(m, static_cast<std::uint16_t>(plMotionTurnAbs(m)));
    return plMotionTurnStep(m, planFacing(k), turn, k->keeper.motionMirror);
}

// A small-turn or large-turn covering motion by height; the low dive is
// replaced by its neighbour for a low ball far away.
std::int32_t coverMotionByHeight(game::Player* k, const std::int32_t (&motions)[5], std::int32_t replacement,
                                 float h)
{
    const game::Ball* b = ball();
    if (b != nullptr && b->touchKind == 9)
        return k->keeper.planMotion;
    std::int32_t m = nearestByHeight(k, motions, h);
    const std::int32_t n = frames(18);
    // A larger y is lower, and 0x90000 is 768 squared. Only the first entry of a list is ever
    // replaced; both lists name their second entry as the replacement.
    if (m == motions[0] && pathY(n) > reachHeight(k, 496) && k->distSqToPoint(pathX(n), pathZ(n)) > 0x90000)
        m = replacement;
    return m;
}

}  // namespace

namespace gameKeeper {

// Only the planned values, speed and move direction change here. The turn rate, the action and the
// motion being played are left to the caller.
void applyPlan(game::Player* k, const KeeperPlan& plan)
{
    k->st.speed = plan.speed;
    k->keeper.planMotion = plan.motion;
    k->st.moveDir = plan.moveDir;
    planFacing(k) = plan.facing;
    k->keeper.motionMirror = plan.mirror;
}

}  // namespace gameKeeper

namespace game {

// The angle is first moved an eighth of a circle to the given side, then compared with the
// direction of his own goal. Side 0 with 0x1000 gives 0xF000 by 16-bit wrap, side 1 gives 0x3000.
// keeperCoverPlan keeps the small-turn dive when this is true.
bool Player::keeperFacingSideTest(std::int32_t side, std::uint16_t angle)
{
    const std::uint16_t a = static_cast<std::uint16_t>(side != 0 ? angle + 0x2000 : angle - 0x2000);
    return d8(a, st.ownGoalAngle) <= 32;
}

std::int32_t Player::keeperCoverMotionA(float targetHeight)
{
    static const std::int32_t motions[5] = {1113, 1115, 1125, 1121, 1119};
    return coverMotionByHeight(this, motions, 1115, targetHeight);
}

// This picks the large-turn motion. It also clears the turn rate that keeperCoverPlan set for the
// small-turn dive; the plan works out a new one afterwards.
std::int32_t Player::keeperCoverTurnCheck(float targetHeight)
{
    static const std::int32_t motions[5] = {1212, 1217, 1223, 1226, 1227};
    const std::int32_t m = coverMotionByHeight(this, motions, 1217, targetHeight);
    st.turnRate = 0;
    return m;
}

// The result is also written to st.speed, so each call changes the keeper even if the plan is
// refused later. Repeated calls build on that: the second call in a large-turn plan takes the
// first call's result as its current speed.
std::int32_t Player::keeperCoverMotionB(std::int32_t motionM, std::int32_t neededSpeedV, std::int32_t currentSpeedS0,
                                        std::uint16_t moveDirectionMd)
{
    const Ball* b = ball();
    const std::int32_t b27 = reflexOf(this);
    const std::int32_t a22 = springOf(this);
    const std::int32_t s0 = currentSpeedS0;
    // v is the speed wanted and l the speed he can reach; the smaller wins. The braking rule
    // raises v only: from 7000 with 2000 needed v becomes 3928, yet a lower l still decides.
    std::int32_t v = neededSpeedV;
    // 1. The speed he can reach: little when the run turns back on itself,
    // else by the motion's contact height and his reflexes and spring.
    std::int32_t l;
    if (st.speed >= 3072 && d8(moveDirectionMd, st.moveDir) >= 96) {
        l = 3072;
    } else if (motionM == 568) {
        l = std::clamp(s0 + 2 * b27, 3072 + 2 * b27, 5120 + 2 * b27);
    } else {
        motionContactPoint(motionM, 0, st.facing, mirrorOf(this));
        const std::int32_t cy = trunc(contactPoint()[1]);
        // Heights grow toward negative values, so a higher dive lowers all three terms. For s0
        // 4000, height -300, reflexes 80 and spring 70 they are 4934, 4168 and 6244, which gives
        // 4934.
        l = std::min(std::max(s0 + 2 * cy + 2 * b27 + 1024 + 5 * a22, 4608 + 2 * cy + 2 * b27), 6144 + cy + 5 * b27);
    }
    // 2. At a penalty a keeper with the quick-start flag may go early.
    const bool penalty = b != nullptr && b->touchKind == 9;
    if (penalty && (plcWord(this, 0) & 0x400000u) != 0)
        l += 512 + static_cast<std::int32_t>(sysRandomNext() & 0x1FFu);
    // 3. A run that has to turn is slower.
    if (s0 >= 1536 && d8(st.moveDir, moveDirectionMd) >= 24) {
        // The 3072 and 568 branches above probe nothing, so after them this reads the height left
        // by an earlier probe.
        const std::int32_t cy = trunc(contactPoint()[1]);
        l = std::max(limitSpeedByTurn(l, st.moveDir, moveDirectionMd, 0x60, 0), 2 * b27 + cy + 4096);
    }
    // 4. He does not brake harder than 3072 at once.
    if (s0 > 3072 && v < s0 - 3072)
        v = s0 - 3072;
    // 5.
    if (penalty || motionOf(this) == 1150)
        l += 1536;
    // 6.
    st.speed = std::min(v, l);
    return st.speed;
}

std::int32_t Player::keeperCoverMotionC(std::int32_t currentSpeed)
{
    const std::int32_t m = keeperCoverTurnCheck(static_cast<float>(diveTargetHeight(this)));
    // The selection left the contact point on its last candidate or, at touch kind 9, made no
    // probe. The chosen motion is therefore probed again before the direction and speed to the
    // target are worked out.
    motionContactPoint(m, 18, sideOffsetFacing(this, m), keeper.motionMirror);
    const float tx = targetX(this), tz = targetZ(this);
    largeTurn.moveDir = probeDir(tx, tz);
    const std::int32_t v = std::min(neededSpeed(tx, tz, frames(18) + 1), 6784 + 5 * springOf(this));
    largeTurn.speed = keeperCoverMotionB(m, v, currentSpeed, largeTurn.moveDir);
    return m;
}

// The caller must first set the target, planned facing, mirror, meetFlag and coverFlag. The record
// is written only on success, but st.speed, the turn rate and coverFlag may have changed before a
// 0 is returned.
std::int32_t Player::keeperCoverPlan(void* record)
{
    const Ball* b = ball();
    if (b == nullptr || record == nullptr)
        return 0;
    auto& plan = *static_cast<KeeperPlan*>(record);
    const std::int32_t n = frames(18);
    const float tx = targetX(this), tz = targetZ(this);
    const float t = st.kickClock;
    const std::int32_t mirror = keeper.motionMirror;
    // 1.
    std::int32_t m = keeperCoverMotionA(static_cast<float>(diveTargetHeight(this)));
    std::uint16_t f1 = sideOffsetFacing(this, m);
    motionContactPoint(m, 18, f1, mirror);
    // Dividing by n spreads the turn over frames(18). This rate aims at the planned facing; if the
    // covering tests below run to their end, it is replaced by one for f1.
    st.turnRate = static_cast<std::int16_t>(diff16(st.facing, planFacing(this)) / n);
    // 2.
    const std::int32_t v = neededSpeed(tx, tz, n + 1);
    std::uint16_t md = probeDir(tx, tz);
    // v itself stays uncapped, so a v2 below v later shows that he cannot reach the point in time.
    // With spring 70 and 7500 needed, only 7134 is asked for here.
    std::int32_t v2 = keeperCoverMotionB(m, std::min(v, 6784 + 5 * springOf(this)), st.speed, md);
    // 3. A plan made for the meeting action, or a penalty, keeps the dive.
    if (meetFlag(this) != 1 && b->touchKind != 9) {
        const std::int32_t dir = st.attackDir;
        // 4a.
        const std::int32_t tl = m == 1119 ? frames(40) : trunc(t + 1.0f);
        // For motions other than 1119, tl is the clock plus one, cut to a whole number, and so
        // lies above t: 20.4 gives 21. The tests of t against tlf therefore have a fixed result
        // for them, and only 1119 is really timed, against frames(40).
        const auto tlf = static_cast<float>(tl);
        // 4b. A dive that would carry him behind his line covers.
        if (coverFlag(this) == 0 && (b->speed > 0x3000 || t < tlf) &&
            dir * (trunc(tx) + gameAngleX(md, v2) * frames(24)) < -13305 && d8(st.baseFacing, md) >= 72 && v2 > 2048)
            coverFlag(this) = 1;
        // 4c. Facing the wrong way for the small turn: the large one.
        const bool notThirteen = b->touchKind != 13 || keeper.ballOnTarget != 0;
        // Failing the side test is not enough: the small turn is given up only if he is also too
        // slow for it or covering is already asked for.
        if (!keeperFacingSideTest(mirror, f1) && notThirteen && (v2 < v || coverFlag(this) != 0)) {
            coverFlag(this) = 1;
            m = keeperCoverMotionC(st.speed);
            f1 = plMotionEndFacing(planFacing(this), m, mirror);
            md = largeTurn.moveDir;
            v2 = largeTurn.speed;
        }
        // 4d.
        const bool slow = b->speed < 0x3000;
        if (meetFlag(this) == 0) {
            // As tlf lies above t for the other motions, this can only refuse 1119; the next test
            // is for the rest. Both apply only to a ball slower than 0x3000.
            if (coverFlag(this) == 0 && v2 != v && slow && t >= tlf)
                return 0;
            if (m != 1119 && keeper.ballOnTarget == 0 && coverFlag(this) != 0 && slow &&
                t >= static_cast<float>(frames(40)))
                return 0;
        }
        // 4e.
        st.turnRate = static_cast<std::int16_t>(diff16(st.facing, f1) / n);
    }
    // 5.
    plan.speed = v2;
    plan.motion = static_cast<std::uint16_t>(m);
    plan.moveDir = md;
    plan.facing = f1;
    plan.mirror = static_cast<std::uint8_t>(mirror);
    return 1;
}

// The target, facing and flags that keeperCoverPlan reads must already be set. The plan is applied
// even if there is no anime to play it.
void Player::keeperCatchMotion()
{
    KeeperPlan plan;
    // A plan that finds nothing leaves him in the motion he plays.
    if (keeperCoverPlan(&plan) == 0)
        return;
    applyPlan(this, plan);
    if (anime == nullptr)
        return;
    const bool late = motionOf(this) >= 2230;
    anime->startMotionAt(keeper.planMotion, 0.0f, anime->f.mirror != 0, late ? 1.0f : 3.0f, late ? 0 : 2);
    // The start call is given the old mirror, and the new one is set only afterwards.
    anime->f.mirror = keeper.motionMirror != 0 ? 1 : 0;
}

// The method works through its refusals first and reaches the side-step only if none applies. In
// the tests, x times dir puts his own goal at negative values whichever way he plays.
std::int32_t Player::keeperChooseCover(std::int32_t q, std::int32_t qn1, std::uint16_t a, std::uint16_t w)
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    const float dir = static_cast<float>(st.attackDir);
    const float t = st.kickClock;
    const std::uint16_t bd = b->dir;
    const std::int32_t rf = gameBallStateClass(this);
    const bool onTarget = keeper.ballOnTarget != 0;
    const std::int32_t top = topSpeedOf(this);
    Player* opp = ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0);
    // 1. Whether the opponent is about to strike.
    std::int32_t o = 0;
    // Beyond 640, squared here as 0x64000, the opponent is not evaluated and o stays 0. A 1
    // loosens later steps: it waives step 16 and allows wider angles in steps 17 and 20.
    if (q < 0x64000 && !(b->touchKind == 4 && t <= static_cast<float>(frames(16))) && opp != nullptr)
        o = opp->restartEvalA(2) != 0 ? 1 : 0;
    const bool nobodyHolds = !holderIsPlayer();
    // 2. A loose ball going away from his goal.
    if (d8(st.moveDir, st.facing) <= 32 && nobodyHolds && o == 0 && pathX(frames(18)) * dir >= -13337.0f &&
        d8(bd, st.ballAngle) >= 64 && (t >= static_cast<float>(frames(64)) || b->speed < 0x3000))
        return 0;
    // 3.
    if (motionOf(this) == 295 || ability(27) < 60)
        return 0;
    // 4.
    if (nobodyHolds && !(t > static_cast<float>(frames(3))))
        return 0;
    // 5.
    const std::int32_t n = frames(18);
    if (distSqToPoint(pathX(n), pathZ(n)) >= 0x400000 || keeper.stepCount >= frames(15))
        return 0;
    // 6. The opponent stands in the ball's line nearer than the ball.
    if (opp != nullptr && opp->st.slot < kGameSlots) {
        const float dopp = st.distSqTo[opp->st.slot];
        const std::uint16_t aopp = st.angleTo[opp->st.slot];
        if (!onTarget && st.speed < 5376 && d8(aopp, a) <= 32 && d8(aopp, st.ballAngle) <= 32 && dopp > 65536.0f &&
            pathY(frames(16)) > -608.0f && static_cast<float>(st.ballDistSq) > dopp)
            return 0;
    }
    // 7. The post on the ball's side, as an angle from his attack direction.
    const float postZ = a < 0x8000 ? -939.0f : 939.0f;
    const std::int32_t apost = d8(st.baseFacing, angleToPoint(-13417.0f * dir, postZ));
    // 8. The step at which the ball passes his line.
    std::int32_t c = frames(4);
    // It stays 1 if the scan ends without such a step, either at n or because the next point lies
    // beyond 13465. Step 23 relies on it.
    std::int32_t scanFlag = 1;
    for (; c < n; ++c) {
        if (std::fabs(pathX(c + 1)) >= 13465.0f)
            break;
        const std::uint16_t ac = angleToPoint(pathX(c), pathZ(c));
        if (d8(bd, ac) <= 48 || d8(st.baseFacing, ac) < apost) {
            scanFlag = 0;
            break;
        }
    }
    if (c < n - frames(8))
        return 0;
    // 9.
    const float cx = pathX(c), ch = pathY(c), cz = pathZ(c);
    const std::int32_t qc = distSqToPoint(cx, cz);
    const std::uint16_t ac = angleToPoint(cx, cz);
    // 10.
    std::int32_t tg = frames(rf + 15);
    // This shortens the lead time he needs. From 20 it falls to 14 when he is slow, or to 10 when
    // he already runs toward the crossing point; the kick clock must exceed it.
    if (st.speed < 1536)
        tg = tg * 7 / 10;
    else if (d8(ac, st.moveDir) <= 32)
        tg = tg * 5 / 10;
    if (!(t > static_cast<float>(tg)))
        return 0;
    // 11.
    if (ch < reachHeight(this, 704))
        return keeperLobCheck(ac);
    // 12.
    if (qc < reachSq(this, 432))
        return 0;
    if (b->speed < 0x1800 && !(pathX(n) * dir < -13337.0f))
        return 0;
    // 13. The ball runs past the post he already covers.
    const float kx = std::fabs(st.pos[0]), kz = std::fabs(st.pos[2]);
    if (std::fabs(cx) >= 13449.0f && kz < 939.0f && std::fabs(cz) > kz && std::fabs(cx) > kx)
        return 0;
    // 14.
    if (b->speed < 0x4000) {
        if (ch < reachHeight(this, 632) && std::fabs(cx) < 13465.0f)
            return 0;
        if (d8(angleToPoint(pathX(c + 1), pathZ(c + 1)), bd) >= 64 && qc > reachSq(this, 656) &&
            std::fabs(cx) < 13465.0f) {
            if (keeperFastShotStance(ac, qc))
                return 1;
            return keeperRunningShotStance(ac, qc) ? 1 : 0;
        }
    }
    // 15.
    bool sideStep = false;
    // For a fast ball on target, this branch either returns or sets sideStep, which skips step 16.
    if (onTarget && b->speed >= 0x2000) {
        if (qc <= reachSq(this, 1024)) {
            sideStep = true;
        } else {
            if (qc <= reachSq(this, 896))
                return 0;
            const std::int32_t wb = d8(w, bd), acb = d8(ac, bd);
            if (t >= static_cast<float>(frames(32)) && d8(st.baseFacing, st.facing) <= 48 && st.ballDist > 1024 &&
                wb >= 80 && acb >= 40 && acb <= 56 && st.speed <= top) {
                setAction(150, 0);
                return 1;
            }
            return 0;
        }
    }
    // 16.
    if (!sideStep && o == 0 &&
        (qc > reachSq(this, 656) || pathY(n) < reachHeight(this, 592) || t < static_cast<float>(frames(16))))
        return 0;
    // 17. Side and direction of the side-step.
    if (st.speed > 4352 && !(d8(st.moveDir, ac) < 48))
        return 0;
    // i becomes the first step past his line, or n if there is none before it. The test after the
    // loop leaves a ball alone that passes outside the posts while he stands between them.
    std::int32_t i = 0;
    while (i < n && !(pathX(i) * dir < -13465.0f))
        ++i;
    if (kz < 939.0f && std::fabs(pathZ(i)) > 939.0f && pathX(i) * dir < -13401.0f)
        return 0;
    std::int32_t s;
    if (d8(ac, w) <= 16 && d8(ac, st.facing) <= 16 && d8(ac, bd) <= 48)
        s = sideOf(st.ownGoalAngle, ac);
    else
        s = sideOf(ac, w);
    std::uint16_t d = static_cast<std::uint16_t>(s == 1 ? ac - 0x4000 : ac + 0x4000);
    if (const std::int32_t df = d8(d, st.facing); df >= 64) {
        if (o == 0 || df > 82)
            return 0;
        d = plTurnToward(d, st.facing, 0x5000);
    }
    // 18. The turn budget of the dive toward that side.
    const std::int32_t l70 = std::min<std::int32_t>(diveSetUp(s, n), 48);
    const std::int32_t g = d8(bd, ac);
    const std::int32_t t1 = frames(rf + 15);
    // l74 is what step 29 compares with l70, by way of e. As l70 is at most 48, the 49 set below
    // always keeps the first standing test from passing.
    std::int32_t l74 = g;
    // 19.
    if (t >= static_cast<float>(frames(8) + t1) && g < 48)
        return 0;
    // 20.
    if (g > 64 && (o == 0 || g > 80) && !(onTarget && pathX(n) * dir < -13433.0f))
        return 0;
    // 21.
    const std::uint16_t ac1 = angleToPoint(pathX(c + 1), pathZ(c + 1));
    const std::int32_t u = d8(bd, ac1);
    if (qc > reachSq(this, 768) && u > 64 && !(st.targetX * dir >= -13337.0f))
        return 0;
    // 22.
    if (!onTarget && d8(bd, w) <= 64 && (g < l70 || g < 48))
        return 0;
    // 23.
    if (t < static_cast<float>(t1) && u > 48 && scanFlag == 1)
        return 0;
    // 24.
    const bool highAtN = pathY(n) < reachHeight(this, 592);
    if (g >= 63 && u > l70 + 2 && u > 50 && qn1 < reachSq(this, 832) && (qn1 > reachSq(this, 432) || highAtN) &&
        std::fabs(pathX(n + 1)) < 13465.0f && o == 0 && (st.speed < top / 2 || qn1 < qc || highAtN))
        return 0;
    // 25.
    if (pathX(n + 1) * dir < -13465.0f && g <= 32 && pathY(n) < -496.0f)
        return 0;
    // 26.
    const float x8 = pathX(n + 8) * dir;
    if (onTarget && st.speed > 4352 && qc < 0x90000 && d8(bd, w) <= 32 && qc > reachSq(this, 512) &&
        t > static_cast<float>(t1) && g <= 32 && x8 >= -13849.0f && x8 <= -13465.0f && pathY(n + 8) > -688.0f)
        l74 = std::max(49, l70 + 1);
    // 27.
    const std::int32_t m = d8(st.moveDir, ac);
    const std::int32_t m1 = d8(ac1, st.moveDir);
    if (d8(st.facing, st.moveDir) <= 16 && st.speed > 4352 && m >= 16 && m > m1)
        return 0;
    if (st.speed > 3840 && m <= 16 && l74 >= 16 && m < m1 && d8(bd, st.moveDir) > 24 &&
        (pathY(frames(0)) < reachHeight(this, 592) || d8(w, ac) <= 80))
        l74 = 49;
    // 28.
    const std::int32_t e =
        onTarget && pathX(n + 1) * dir < -13465.0f && (b->speed < 0x3000 || d8(bd, w) <= 48) ? 49 : l74;
    // 29. Standing set rather than covering.
    const std::int32_t wb = d8(w, bd), acb = d8(ac, bd);
    const bool facesUp = d8(st.baseFacing, st.facing) <= 48;
    if (e < l70 && qc > reachSq(this, 1152) && facesUp && st.speed <= top && st.ballDist > 1024 && wb >= 72 &&
        wb <= 96 && acb <= 56) {
        setAction(150, 0);
        return 1;
    }
    // A higher ball, with the smaller y, gives him more time to stand set: rf + 28 instead of rf +
    // 20 in the frame count.
    const std::int32_t late = ch <= reachHeight(this, 176) ? frames(rf + 28) : frames(rf + 20);
    if (qc > reachSq(this, 896) && wb >= 72 && wb <= 96 && facesUp && st.ballDist > 1024 && acb <= 56 &&
        st.speed < top && t < static_cast<float>(late)) {
        setAction(150, 0);
        return 1;
    }
    // 30. The covering side-step.
    st.waitTimer = static_cast<std::uint8_t>(std::clamp(keeperReactionFrames(), 0, 255));
    st.contactState = 0;
    // Facing, mirror, target and both flags are inputs of keeperCoverPlan, so they come before it.
    // meetFlag 0 leaves its refusals in force. If it refuses, these fields keep their new values
    // although no action starts.
    planFacing(this) = d;
    keeper.motionMirror = static_cast<std::uint8_t>(acb <= 16 ? sideOf(ac, d) : s);
    setTarget(this, cx, ch, cz);
    coverFlag(this) = c != n ? 1 : 0;
    meetFlag(this) = 0;
    KeeperPlan plan;
    if (keeperCoverPlan(&plan) == 0)
        return 0;
    keeper.planMotion = plan.motion;
    st.speed = plan.speed;
    keeper.motionMirror = plan.mirror;
    planFacing(this) = plan.facing;
    st.moveDir = plan.moveDir;
    st.turnRate = static_cast<std::int16_t>(facingDiffDiv(plan.facing, n));
    setAction(143, 0);
    st.vel[1] = keeperLift();
    return 1;
}

}  // namespace game
