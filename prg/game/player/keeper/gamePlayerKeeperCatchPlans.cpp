// The keeper's catch plans for a ball he can take into his hands: which of
// three plans to try, the motion pickers by contact height, the check that
// the picked motion meets the ball in time, and the run plan of the catch.
#include <algorithm>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/keeper/gamePlayerKeeperBallSituation.h"
#include "prg/game/player/keeper/gamePlayerKeeperPlanMath.h"
#include "prg/game/player/plMotionTiming.h"

using namespace gameKeeper;

namespace {

// |trunc(Cy) - trunc(h) + bias| for the last probe.
std::int32_t heightGap(float h, std::int32_t bias = 0)
{
    return std::abs(trunc(contactPoint()[1]) - trunc(h) + bias);
}

// Of the candidates, the first whose contact height (frame 12, his facing,
// the channel's mirror) lies nearest h; the gap of the pick in *gap.
template <std::size_t N>
std::int32_t pickByHeight(game::Player* k, const std::int32_t (&motions)[N], std::size_t first, std::size_t count,
                          float h, std::int32_t bias, std::int32_t* gap)
{
    std::int32_t best = -1, bestGap = 0;
    for (std::size_t i = first; i < first + count && i < N; ++i) {
        k->motionContactPoint(motions[i], 12, k->st.facing, mirrorOf(k));
        const std::int32_t g = heightGap(h, bias);
        if (best < 0 || g < bestGap) {
            best = motions[i];
            bestGap = g;
        }
    }
    *gap = bestGap;
    return best;
}

// The speed that carries the contact point of a motion onto (x, z) over its
// travel from frame 0 to 12: 0 when the motion does not travel there (no
// plan can use it).
std::int32_t speedOverTravel(std::int32_t m, float x, float z)
{
    const std::int32_t d = plMotionDistance(m, 0.0f, 12, game::gameFrameFactor());
    if (d <= 0)
        return 0;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(probeGap(x, z)) * stepScale() * 256 / d);
}

// The x and z a run at speed v along a carries the keeper in one step.
std::int32_t stepX(std::uint16_t a, std::int32_t v) { return gameAngleX(a, v) / stepScale(); }
std::int32_t stepZ(std::uint16_t a, std::int32_t v) { return gameAngleZ(a, v) / stepScale(); }

}  // namespace

namespace game {

std::int32_t Player::keeperRunCatchCheck(std::int32_t q)
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    const std::uint16_t pf = planFacing(this);
    const float th = static_cast<float>(diveTargetHeight(this));
    // 1. A high ball close by is taken only at full run straight on.
    if (th < reachHeight(this, 476) && q < 256 * 256 &&
        (d8(st.moveDir, st.facing) > 16 || st.speed <= 5888 - 12 * st.speedPenalty))
        return 0;
    // 2.
    if (b->speed > 8192 && d8(b->dir, pf) <= 32)
        return 0;
    // 3.
    if (d8(st.moveDir, pf) > 16 || d8(st.facing, pf) > 16)
        return 0;
    // 4.
    if (!isHolderId(this) && st.kickClock <= static_cast<float>(frames(24)) && !isHolderSlot(this) &&
        b->speed >= 4096)
        return 0;
    // 5.
    return (q > 176 * 176 && st.speed > 3840) || st.speed > 5888 ? 1 : 0;
}

std::int32_t Player::keeperCatchKind(std::int32_t q, float px, float py, float pz)
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    const std::int32_t f12 = frames(12);
    const float dir = static_cast<float>(st.attackDir);
    const float t = st.kickClock;
    const std::int32_t rf = gameBallStateClass(this);
    Player* o = ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0);
    // 1.
    const std::int32_t vx = gameAngleX(b->dir, b->speed) / stepScale();
    // 2. A penalty is only parried.
    if (b->touchKind == 9)
        return 3;
    // 3. The ball behind his line six steps after the point.
    const bool behind = (px + static_cast<float>(frames(6) * vx)) * dir < -13465.0f;
    // 4.
    if (isHolderSlot(this) && isHolderId(this))
        return 0;
    // 5.
    if (st.speed < 6400 && d8(planFacing(this), st.baseFacing) > 72)
        return 0;
    // 6.
    const std::int32_t oSpeed = o != nullptr ? o->st.speed : 0;
    if (pathSpeed(f12) + st.speed < 8192 && oSpeed < 4352)
        return 0;
    // 7.
    const std::int32_t qo = distToOpponentLeadAhead(f12);
    motionContactPoint(766, 12, st.facing, mirrorOf(this));
    if (py > contactPoint()[1] + 56.0f)
        return 0;
    // 8.-11. A contested ball: plan A.
    if (keeperRunCatchCheck(q) != 0 && qo < 640 * 640 &&
        (px + static_cast<float>(frames(16)) * st.vel[0]) * dir > -9264.0f)
        return 2;
    if ((st.kickPower != 0 || qo < 512 * 512) && st.speed > 4352 && q > 448 * 448 && q < 1280 * 1280)
        return 2;
    if (o != nullptr && o->st.slot < kGameSlots) {
        if (st.ballDist > o->st.ballDist + 64 && d8(st.angleTo[o->st.slot], st.ballAngle) <= 32)
            return 2;
        if (d8(b->dir, keeper.watchAngle) >= 96 && d8(o->st.facing, st.facing) >= 80 && qo < 384 * 384)
            return 2;
    }
    // 12. A high ball among players, or after a knock.
    const std::uint8_t side = sideOf(this);
    const std::int32_t crowd = gameAiCountInBox(side, px, pz, 512) + gameAiCountInBox(side ^ 1, px, pz, 512);
    if (py < reachHeight(this, 608) && (crowd >= 3 || st.jostleTime != 0))
        return 2;
    // 13.
    if (isHolderSlot(this))
        return 0;
    // 14.
    motionContactPoint(1094, 12, st.facing, mirrorOf(this));
    if (py > contactPoint()[1] + 56.0f)
        return 0;
    // 15. Above his head: plan B.
    const std::int32_t a22 = datmanScaleAbove(ability(22) & 0x7F, 50);
    const float l = reachHeight(this, 608) - 32.0f - static_cast<float>(a22 / 8);
    if (py < l && (px * dir > -13353.0f || b->speed > 2048))
        return 1;
    // 16.
    if (!behind && d8(b->dir, st.ballAngle) <= 124)
        return 0;
    // 17.
    if (!holderIsPlayer() && t < static_cast<float>(frames(rf + 20)) && st.speed > 4352 &&
        d8(st.moveDir, st.facing) <= 32)
        return 1;
    // 18.
    if (behind && d8(st.baseFacing, b->dir) >= 80)
        return 1;
    // 19. A fast ball.
    const std::int32_t pct = pathSpeed(f12) * 100 / 30340;
    if (pct > 90 || (t <= static_cast<float>(frames(48)) && pct > 70))
        return 1;
    // 20.
    if (b->speed > 34816 || t <= static_cast<float>(frames(40)))
        return b->speed > 30720 || q > 1536 * 1536 ? 1 : 0;
    return q > 1536 * 1536 && pct > 70 ? 1 : 0;
}

std::int32_t Player::keeperPickContactMotion(std::int32_t pathStepN, std::int32_t mirror)
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    const std::int32_t n = pathStepN;
    const std::int32_t m = keeper.planMotion;
    const std::uint16_t pf = planFacing(this);
    const std::int32_t s9 = st.speed * 9 / 10;
    const float ff = gameFrameFactor();
    const float xn = pathX(n), zn = pathZ(n);
    // 1. Standing: the motion must reach the ball from where he is.
    if (st.speed <= 1024) {
        const std::int32_t c = checkContactMotion(static_cast<std::uint16_t>(m), 0, pf, s9, mirror, 0, n, ff, 2);
        if (c == 0 && (b->speed > 4096 || gameContactSpeed > 3072))
            return 0;
        motionContactPoint(m, 12, pf, mirror);
        gameContactDir = probeDir(xn, zn);
        motionContactPoint(m, 12, planFacing(this), mirror);
        return neededSpeed(xn, zn, n + 1) <= 5376 ? 1 : 0;
    }
    // 2.
    motionContactPoint(m, 12, pf, mirror);
    const std::int32_t vc = neededSpeed(xn, zn, n + 1);
    const float* c = contactPoint();
    const float dx = c[0] + st.vel[0] - pathX(n + 1), dz = c[2] + st.vel[2] - pathZ(n + 1);
    const std::int32_t vn = static_cast<std::int32_t>(static_cast<std::int64_t>(isqrt(dx * dx + dz * dz)) *
                                                      stepScale() / (n + 1));
    // 3.
    if (inRange(m, 573, 577) || m == 679) {
        if (vc > vn && vc > 512)
            return 0;
    } else if ((m == 1094 || m == 1095) && vc > s9 && vc > 4352) {
        return 0;
    }
    // 4.
    if (isHolderId(this) && distToOpponentLead() > 512 * 512 && vc > s9 && vc > 4096)
        return 0;
    // 5.
    if (checkContactMotion(static_cast<std::uint16_t>(m), 12, pf, s9, mirror, 0, n, ff, 2) == 0)
        return 0;
    // 6.
    const std::int32_t limit = m == 1108 || m == 1109 ? 7168 : 4096;
    if ((vc > limit && vc > st.speed + 1024) || vc > st.baseSpeed - 256)
        return 0;
    // 7.
    planFacing(this) = pf;
    return 1;
}

std::int32_t Player::keeperPickMotionE()
{
    static const std::int32_t motions[] = {354, 48, 765, 766};
    std::int32_t g = 0;
    std::int32_t m = pickByHeight(this, motions, 0, 4, static_cast<float>(diveTargetHeight(this)), 0, &g);
    if (m == 354) {
        if (g > 84)
            return 0;
        if (st.speed > 4352)
            m = 764;
    }
    st.turnRate = 0;
    keeper.planMotion = m;
    return 1;
}

std::int32_t Player::keeperPickMotionF(float h, std::int32_t pathStepN)
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    const std::int32_t n = pathStepN;
    const std::uint16_t pf = planFacing(this);
    const float tx = targetX(this), tz = targetZ(this);
    const float dir = static_cast<float>(st.attackDir);
    // 1.
    if (keeperRunCatchCheck(distSqToPoint(tx, tz)) == 0)
        return 0;
    if (b->speed > 8192 && canAdjustRun() && d8(b->dir, pf) >= 96)
        return 0;
    // 2.
    static const std::int32_t motions[] = {346, 347, 350, 349, 348, 345};
    std::int32_t g = 0;
    std::int32_t m = pickByHeight(this, motions, 0, 6, h, 0, &g);
    if (m == 346 && g > 56)
        return 0;
    if (pathSpeed(n) <= 8192) {
        if (m == 348)
            m = 501;
        else if (m == 349)
            m = 500;
    }
    if (m == 350 && st.speed < 3840)
        return 0;
    // 3. The run speed over the motion's own travel.
    motionContactPoint(m, 12, pf, mirrorOf(this));
    const float xn = pathX(n), zn = pathZ(n);
    const std::int32_t v = speedOverTravel(m, xn, zn);
    if (v == 0 || v < 1536 || v > 6912 || (v > 5888 && v > st.speed * 95 / 100))
        return 0;
    // 4. The run must keep him in his area.
    const std::uint16_t mv = probeDir(xn, zn);
    const std::int32_t vx = stepX(mv, v), vz = stepZ(mv, v);
    if ((tx + static_cast<float>(frames(24) * vx)) * dir > -9648.0f ||
        std::fabs(tz + static_cast<float>(frames(24) * vz)) > 4776.0f)
        return 0;
    if (d8(st.baseFacing, mv) >= 64 && (tx + static_cast<float>(frames(16) * vx)) * dir < -13337.0f)
        return 0;
    // 5.
    if (d8(pf, st.facing) >= 48 || d8(pf, mv) >= 32 || d8(st.moveDir, mv) >= 32)
        return 0;
    keeper.planMotion = m;
    return 1;
}

std::int32_t Player::keeperPickMotionG(std::int32_t pathStepN, std::int32_t flag)
{
    static const std::int32_t motions[] = {1129, 1094, 1095, 1130, 1096, 1097};
    const float th = static_cast<float>(diveTargetHeight(this));
    const float tx = targetX(this);
    const float dir = static_cast<float>(st.attackDir);
    std::int32_t g = 0;
    std::int32_t m = pickByHeight(this, motions, flag != 0 ? 3 : 0, 3, th, 32, &g);
    motionContactPoint(m, 12, st.facing, mirrorOf(this));
    if (th < contactPoint()[1] - 64.0f)
        return 0;
    if (m == 1129) {
        if (g > 84 || th < reachHeight(this, 688) || tx * dir < -13337.0f)
            return 0;
        if (pathSpeed(pathStepN) < 22528)
            m = 284;
    } else if (m == 1130 && (g > 84 || tx * dir < -13337.0f)) {
        return 0;
    }
    keeper.planMotion = m;
    return 1;
}

std::int32_t Player::keeperPickMotionH(std::int32_t pathStepN)
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    const std::int32_t n = pathStepN;
    const float tx = targetX(this), tz = targetZ(this);
    const float th = static_cast<float>(diveTargetHeight(this));
    const float dir = static_cast<float>(st.attackDir);
    const std::int32_t vsN = b->pathVspeed[plBallPathIndex(n)];
    const std::int32_t hsN = pathSpeed(n);
    // 1.
    std::int32_t sel = std::abs(vsN) > hsN ? 0 : 1;
    // 2.
    const std::int32_t mir = contactDistanceAtFrame(1273, 12, planFacing(this), n) ? 1 : 0;
    motionContactPoint(1273, 12, planFacing(this), mir);
    std::int32_t v = neededSpeed(tx, tz, n + 1);
    const std::int32_t e = d8(probeDir(tx, tz), planFacing(this));
    motionContactPoint(1109, 12, st.facing, mirrorOf(this));
    if (contactPoint()[1] + 28.0f > th)
        v += 1024;
    // 3. Which half of the list.
    std::size_t first;
    const std::int32_t qT = distSqToPoint(tx, tz);
    if (sel == 1 && v > 3072 && e >= 16 && e <= 96 && qT > 96 * 96) {
        first = 6;
        if (e <= 28 && d8(b->dir, planFacing(this)) >= 96 && b->speed > 8192)
            planFacing(this) =
                plTurnToward(static_cast<std::uint16_t>(angleToPoint(tx, tz) + 0x8000), planFacing(this), 32);
    } else {
        if (v > 6400)
            return 0;
        first = 0;
    }
    // 4.
    sel = std::fabs(b->vspeed) + static_cast<float>(b->speed) > 18432.0f ||
                  (d8(st.moveDir, b->dir) >= 88 && st.speed > 4352)
              ? 1
              : 0;
    // 5.
    std::int32_t lists[2][12] = {{353, 573, 574, 577, 576, 575, 353, 1108, 1109, 1112, 1111, 1110},
                                 {353, 1278, 1101, 1107, 1270, 1273, 353, 1108, 1109, 1112, 1111, 1110}};
    if (b->speed < 14336)
        lists[1][1] = 679;
    std::int32_t g = 0;
    std::int32_t m = pickByHeight(this, lists[sel], first, 6, th, 0, &g);
    // 6.
    bool keepInArea = true;
    if (m == 353 && g > 56)
        return 0;
    if (inList(m, {574, 576, 577, 1101, 1107, 1270}) && vsN < -376 && hsN < 4096) {
        m = 578;
    } else if (m == 575 &&
               (tx * dir > -9776.0f || std::fabs(tz + static_cast<float>(frames(18)) * st.vel[2]) > 4648.0f) &&
               d8(st.ownGoalAngle, st.facing) > 64) {
        m = 78;
        keepInArea = false;
    } else if (m == 1108 && st.speed <= 3072) {
        m = 679;
    } else if (m == 1110 && st.speed > 4352 && v < 3584 && sel == 1) {
        m = 1273;
    }
    // 7.
    motionContactPoint(m, 12, planFacing(this), mir);
    const std::int32_t v2 = neededSpeed(tx, tz, n + 1);
    const std::uint16_t mv2 = probeDir(tx, tz);
    if (inList(m, {1101, 1107, 1270, 1273, 1278}) && v2 > 4352)
        return 0;
    // 8. Half a metre inside the box's front and side lines; for a still
    // ball he may handle, the lines themselves.
    if (keepInArea) {
        const std::int32_t f18 = frames(18);
        const bool still = stillBallInHisBox(this);
        const float front = still ? -static_cast<float>(kBoxDepth) : -9392.0f;
        const float side = still ? static_cast<float>(kBoxHalfWidth) : 5032.0f;
        if ((tx + static_cast<float>(f18 * stepX(mv2, v2))) * dir > front ||
            std::fabs(tz + static_cast<float>(f18 * stepZ(mv2, v2))) > side)
            return 0;
    }
    // 9. His own ball straight ahead is not lunged at. A ball nearer him
    // than the hands of the catch (a ball he stands over, at his feet) is
    // still taken with a step back: refused as well, nothing would ever
    // move him off it, and he would stand over it for the rest of the match.
    // Nor is a still ball in his box that he may handle: his guard stands
    // still once within 1.25 m of it, the opponents leave it to him, and
    // this catch is the only thing left that takes it.
    if (isHolderSlot(this) && d8(planFacing(this), st.ballAngle) <= 16 && v2 > 1536 && !stillBallInHisBox(this)) {
        const float* c = contactPoint();
        const float hx = c[0] - st.pos[0], hz = c[2] - st.pos[2];
        if (static_cast<float>(distSqToPoint(tx, tz)) >= hx * hx + hz * hz)
            return 0;
    }
    keeper.planMotion = m;
    return 1;
}

namespace {

// The tail of plans A and B: the limb, the contact check and the run plan.
std::int32_t catchPlanTail(Player* k, KeeperPlan& plan)
{
    const std::int32_t f12 = frames(12);
    const std::int32_t m = k->keeper.planMotion;
    const std::uint16_t pf = planFacing(k);
    const std::int32_t mir = k->contactDistanceAtFrame(m, 12, pf, f12) ? 1 : 0;
    if (k->keeperPickContactMotion(f12, mir) == 0)
        return 0;
    const float tx = targetX(k), tz = targetZ(k);
    k->motionContactPoint(m, 12, planFacing(k), mir);
    plan.speed = neededSpeed(tx, tz, f12 + 1);
    plan.motion = static_cast<std::uint16_t>(m);
    plan.moveDir = probeDir(tx, tz);
    plan.facing = planFacing(k);
    plan.mirror = static_cast<std::uint8_t>(mir);
    k->st.motionSpeed = k->st.speed;
    k->st.contactState = 0;
    k->st.turnRate = static_cast<std::int16_t>(diff16(k->st.facing, planFacing(k)) / f12);
    return 1;
}

}  // namespace

std::int32_t Player::keeperCatchPlanA(void* plan)
{
    if (plan == nullptr)
        return 0;
    planFacing(this) = st.facing;
    if (keeperPickMotionE() == 0 || keeperMotionReady() == 0)
        return 0;
    return catchPlanTail(this, *static_cast<KeeperPlan*>(plan));
}

std::int32_t Player::keeperCatchPlanB(void* plan)
{
    if (plan == nullptr)
        return 0;
    const std::int32_t f12 = frames(12);
    if (keeperPickMotionF(static_cast<float>(diveTargetHeight(this)), f12) == 0) {
        const float tx = targetX(this), tz = targetZ(this);
        const std::int32_t turn = d8(angleToPoint(tx, tz), planFacing(this));
        const std::int32_t flag = turn >= 8 && turn <= 112 && distSqToPoint(tx, tz) > 192 * 192 ? 1 : 0;
        if (keeperPickMotionG(f12, flag) == 0)
            return 0;
    }
    if (keeperMotionReady() == 0)
        return 0;
    return catchPlanTail(this, *static_cast<KeeperPlan*>(plan));
}

std::int32_t Player::keeperCatchPlanC(void* situation, void* plan)
{
    const Ball* b = ball();
    if (b == nullptr || situation == nullptr || plan == nullptr)
        return 0;
    const auto& s = *static_cast<const BallSituation*>(situation);
    auto& out = *static_cast<KeeperPlan*>(plan);
    const std::int32_t f12 = frames(12);
    const float tx = targetX(this), tz = targetZ(this);
    const float th = static_cast<float>(diveTargetHeight(this));
    const float dir = static_cast<float>(st.attackDir);
    const std::uint16_t w = keeper.watchAngle;
    const std::uint16_t at = angleToPoint(tx, tz);
    const std::int32_t qt = distSqToPoint(tx, tz);
    const std::int32_t a22 = datmanScaleAbove(ability(22) & 0x7F, 50);
    // 1.
    if (keeperPickMotionF(th, f12) == 0) {
        keeper.planMotion = 255;
        if (keeperPickMotionH(f12) == 0)
            return 0;
    }
    if (keeperMotionReady() == 0)
        return 0;
    const std::uint16_t pf = planFacing(this);
    // 2.
    std::int32_t m = keeper.planMotion;
    if (m == 353) {
        if (d8(pf, st.facing) >= 64)
            return 0;
        if (pathSpeed(f12) > 22528)
            m = qt < 128 * 128 ? 1305 : pickMotionByHeight(th, 1306, 1096);
        else if (qt >= 160 * 160)
            m = 1091;
    }
    // The catches 573 to 577 and 679 never turn him toward the planned
    // facing: planned well off his facing they meet the ball beside him,
    // the claim misses and the same plan comes again every motion, leaving
    // him frozen by a ball at rest.
    if ((inRange(m, 573, 577) || m == 679) && d8(pf, st.facing) >= 48)
        return 0;
    // 3.
    std::int32_t mir;
    const std::int32_t nearer = contactDistanceAtFrame(m, 12, pf, f12) ? 1 : 0;
    if (m == 1108 || m == 1109)
        mir = nearer ^ 1;
    else if (m == 1110)
        mir = sideOf(at, w);
    else
        mir = nearer;
    // 4.
    keeper.planMotion = m;
    if (keeperPickContactMotion(f12, mir) == 0)
        return 0;
    // 5. A motion that does not travel gives no plan.
    motionContactPoint(m, 12, planFacing(this), mir);
    std::int32_t v = speedOverTravel(m, tx, tz);
    if (v == 0)
        return 0;
    std::uint16_t mv = probeDir(tx, tz);
    // 6.
    if (m == 345 || m == 348 || m == 501) {
        Player* h = taker();
        if (h != nullptr && h != this && h->st.ballDist < 768 && isOffBall())
            return 0;
        Player* o = ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0);
        if (o != nullptr && o->isInActionGroupA() && o->distSqToPoint(tx, tz) <= 512 * 512)
            return 0;
    } else if (m == 353) {
        if (d8(b->dir, st.ballAngle) >= 112 && st.speed < 2048 && b->speed > 8192 && d8(b->dir, s.angN) >= 64)
            return 0;
        if (v > 1152 && d8(mv, planFacing(this)) >= 96) {
            m = 752;
            motionContactPoint(m, 18, planFacing(this), mir);
            v = std::min(neededSpeed(tx, tz, f12 + 1), 6144 + 5 * a22);
            mv = probeDir(tx, tz);
            st.motionSpeed = v;
            if ((tx + static_cast<float>(frames(16) * stepX(mv, v))) * dir < -13409.0f && std::fabs(tz) < 939.0f)
                return 0;
        }
    } else if (m == 1091) {
        if (d8(mv, planFacing(this)) >= 96 && v > 4096)
            return 0;
        if (v > 4352 && d8(mv, st.facing) <= 32) {
            m = 346;
            motionContactPoint(m, 12, planFacing(this), mir);
            mv = probeDir(pathX(f12), pathZ(f12));
            v = neededSpeed(pathX(f12), pathZ(f12), f12 + 1);
        }
    } else if (m == 1273) {
        const std::int32_t e = d8(mv, planFacing(this));
        if (v > 2048 && e >= 32 && e <= 96) {
            m = 1110;
            mir = sideOf(at, w);
            motionContactPoint(m, 12, planFacing(this), mir);
            v = neededSpeed(tx, tz, f12 + 1);
            mv = probeDir(tx, tz);
        }
    } else if (m == 1107 && v > 5888 && v > st.speed * 95 / 100) {
        return 0;
    }
    if (m == 1110 && v > 3328 && st.kickClock <= static_cast<float>(frames(36)))
        return 0;
    // 7.
    out.speed = v;
    out.motion = static_cast<std::uint16_t>(m);
    out.moveDir = mv;
    out.facing = planFacing(this);
    out.mirror = static_cast<std::uint8_t>(mir);
    st.turnRate = static_cast<std::int16_t>(diff16(st.facing, planFacing(this)) / f12);
    st.motionSpeed = v;
    st.contactState = 0;
    motionForSlot(m, this, f12);
    return 1;
}

}  // namespace game
