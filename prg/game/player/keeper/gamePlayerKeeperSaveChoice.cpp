// The keeper's save choice for a ball he can still reach: a catch in place
// or on the jump, a dive or a leap, picked by probing candidate motions for
// the run speed that brings their hands onto the ball; and the two high-ball
// reactions (under the bar, a lob over him).
#include <algorithm>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/keeper/gamePlayerKeeperPlanMath.h"
#include "prg/game/player/plMotionTiming.h"

using namespace gameKeeper;

namespace {

// plFrameFlags: the under-bar check ran this frame.
constexpr std::uint32_t kUnderBarTried = 0x4000;

// Players of a side (other than k) within a squared radius, by his table.
std::int32_t countNear(const game::Player* k, std::uint8_t side, float r2)
{
    std::int32_t n = 0;
    // Slots 1 to 11 are side 0 and slots 12 to 22 the other side. The same number finds the player
    // and indexes k's distance table, so the two must keep one numbering.
    const std::uint32_t first = side == 0 ? 1u : 12u;
    for (std::uint32_t slot = first; slot < first + 11; ++slot) {
        const game::Player* p = slotPlayer(slot);
        if (p == nullptr || p == k || !p->isActive())
            continue;
        // The limit is a squared distance and is exclusive. The caller's 147456 is 384 squared, so
        // a player at exactly 384 is not counted.
        if (k->st.distSqTo[slot] < r2)
            ++n;
    }
    return n;
}

// The turn a motion has built in (its recorded turn, as a 16-bit angle).
std::uint16_t builtInTurn(std::int32_t m)
{
    return plMotionTurnAngle(m, static_cast<std::uint16_t>(plMotionTurnAbs(m)));
}

bool isOneOf(std::int32_t m, std::initializer_list<std::int32_t> list) { return inList(m, list); }

}  // namespace

namespace game {

// Callers store this in the vertical speed as the last step of a commit, after the plan has been
// applied and the action set.
float Player::keeperLift() { return diveHeightStep(); }

// Answers 1 when the ball n steps ahead suits a standing catch while he runs toward it. It only
// tests: the target, the plan and the action are left to keeperChooseSave. q is compared as a
// squared distance, here below 1280 squared.
std::int32_t Player::keeperCatchInPlaceCheck(std::int32_t q, std::int32_t n)
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    // Multiplying x by the attack direction puts his own goal at negative x whichever way his side
    // plays, so one set of limits serves both ends.
    const float dir = static_cast<float>(st.attackDir);
    // The probe point of the standing catch (left by the caller).
    const float cy = contactPoint()[1];
    // Heights are 0 on the ground and grow more negative upward. A smaller y is therefore a higher
    // ball, and the height comparisons below read the opposite way round from what one expects.
    const float yn = pathY(n);
    // The height window has two ends: the ball must be higher than his 592 reach but lower than
    // the hands of the standing catch. The last condition accepts a ball within 928 of him
    // (0xD2400 is 928 squared) only while the wanted speed is at most 1536 above his base speed.
    const bool ok = ability(27) >= 60 && keeper.ballOnTarget != 0 && yn < reachHeight(this, 592) &&
                    pathX(n) * dir > -13529.0f && cy < yn &&
                    (b->speed > 10240 || pathX(n + frames(8)) * dir < -13305.0f) && d8(b->dir, st.moveDir) <= 32 &&
                    d8(st.moveDir, st.facing) <= 32 && st.speed > 5376 && q < 0x190000 &&
                    (distSqToPoint(pathX(n), pathZ(n)) > 0xD2400 || keeper.wantedSpeed <= st.baseSpeed + 1536);
    return ok ? 1 : 0;
}

// The counterpart of the catch in place for a direction a well off his facing (80 or more). Where
// the catch in place wants him facing his run, this one asks only that the ball travels roughly
// the way he moves.
std::int32_t Player::keeperReachCatchCheck(std::int32_t n, std::int32_t q, std::uint16_t a)
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    const float dir = static_cast<float>(st.attackDir);
    // This is still the hand height left by the standing-catch probe at step 2 of
    // keeperChooseSave. Another motion probe run between that step and this check would change the
    // answer.
    const float cy = contactPoint()[1];
    const float y1 = pathY(n + 1);
    // The ball may be level with the hands or lower. Away from the goal line it may also be up to
    // 56 higher: with hands at -600, a ball at -650 passes there, but is refused once x is at or
    // beyond -13337.
    const bool hands = cy <= y1 || (pathX(n) * dir > -13337.0f && cy - 56.0f <= y1);
    const bool ok = ability(27) >= 60 && keeper.ballOnTarget != 0 && (pathX(n) * dir < -12953.0f || q > 409600) &&
                    q > 0x24000 && st.speed > 2048 && hands &&
                    (b->speed < 0x5800 || cy + 28.0f > pathY(frames(12)) || keeper.wantedSpeed > st.baseSpeed) &&
                    d8(a, st.facing) >= 80 && d8(b->dir, st.moveDir) <= 32 && b->speed >= 6401;
    return ok ? 1 : 0;
}

// Reads the stored target, so setTarget must already have run for the current ball. The opponent
// has to be within 288 of that point (0x14400 is 288 squared).
std::int32_t Player::keeperOpponentAtTarget(std::uint16_t diveDirectionD, std::uint16_t a)
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    return nearestOpponentTo(targetX(this), targetZ(this)) < 0x14400 && d8(diveDirectionD, a) <= 32 &&
                   b->speed > 6144
               ? 1
               : 0;
}

// Fills a KeeperPlan for the two catch motions. The target, keeper.planMotion and the planned
// facing must be set beforehand. Too high a needed speed is cut to the cap rather than refused, so
// 0 comes back only for a null record.
std::int32_t Player::keeperJumpPlan(void* record)
{
    if (record == nullptr)
        return 0;
    auto& plan = *static_cast<KeeperPlan*>(record);
    const float tx = targetX(this), tz = targetZ(this);
    const std::uint16_t ta = angleToPoint(tx, tz);
    const std::int32_t n = frames(18);
    const std::int32_t m = keeper.planMotion;
    std::int32_t s = keeper.motionMirror;
    std::uint16_t pf = planFacing(this);
    // Motion 437 picks its side from where the target lies against his facing. It builds the
    // facing from the reverse of his run, because the motion carries a turn of its own.
    if (m == 437) {
        s = sideOf(ta, st.facing);
        pf = plMotionTurnStep(437, static_cast<std::uint16_t>(st.moveDir + 0x8000), builtInTurn(437), s);
    } else if (m == 762) {
        // The subtraction wraps at 16 bits, so a result above half a turn means the ball lies on
        // the other side. Ball angle 0x1000 with run direction 0x2000 gives 0xF000, hence side 1.
        s = static_cast<std::uint16_t>(st.ballAngle - st.moveDir) > 0x8000 ? 1 : 0;
        const std::uint16_t t = plMotionTurnAngle(762, 180);
        pf = static_cast<std::uint16_t>(s == 0 ? st.moveDir - t : st.moveDir + t);
    }
    // neededSpeed and probeDir are not told the motion, so this probe has to come before them and
    // use the final facing and side.
    motionContactPoint(m, n, pf, s);
    std::int32_t v = neededSpeed(tx, tz, n + 1);
    const std::uint16_t md = probeDir(tx, tz);
    // Nine tenths of his run, limited by spring and penalty, but never under 4608. With spring 50
    // and no penalty the limit is 6906: a run of 8000 gives 7200 and is cut to 6906, while a run
    // of 5000 gives 4500 and is raised to 4608.
    const std::int32_t cap =
        std::max(std::min(st.speed * 9 / 10, 0x1A00 + 5 * springOf(this) - 12 * st.speedPenalty), 0x1200);
    v = std::min(v, cap);
    plan.speed = v;
    plan.motion = static_cast<std::uint16_t>(m);
    plan.moveDir = md;
    plan.facing = pf;
    plan.mirror = static_cast<std::uint8_t>(s);
    return 1;
}

std::int32_t Player::keeperDivePlan(void* record)
{
    if (record == nullptr)
        return 0;
    auto& plan = *static_cast<KeeperPlan*>(record);
    const float tx = targetX(this), tz = targetZ(this);
    // n counts match frames, scaled to the frame rate, and sets the time he has to arrive. The
    // probes below keep the motion's own frame 18.
    const std::int32_t n = frames(18);
    std::int32_t m = keeper.planMotion;
    const std::uint16_t pf = planFacing(this);
    const std::int32_t mirror = keeper.motionMirror;
    const std::int32_t cap = 6144 + 5 * springOf(this);
    // 1.
    motionContactPoint(m, 18, pf, mirror);
    // The turn goes toward the planned facing, not toward the release
    // direction kept from his last hold.
    if (!isOneOf(m, {627, 758, 759, 1092, 1093}) && turnBySteps(pf) == 0)
        st.facing = plTurnToward(planFacing(this), st.facing, 0x2000);
    // 2.
    std::int32_t v = std::min(neededSpeed(tx, tz, n + 1), cap);
    std::uint16_t md = probeDir(tx, tz);
    // 3.
    if (m == 618 || m == 1090) {
        // g is the gap between the launch direction and the facing of the dive. Above 47 the dive
        // is given up if it needs more than 4096 and more than he is running.
        const std::int32_t g = d8(md, pf);
        if (g > 47 && v > 4096 && st.speed < v)
            return 0;
        if (g > 79 && v > 2560) {
            // A gap above 79 is too sideways for 618 or 1090, so 640 takes over. Its hands are
            // elsewhere, which is why speed and direction are worked out again. With g 90 and v
            // 3000, the first test lets it pass and this swap happens.
            m = 640;
            motionContactPoint(m, 18, pf, mirror);
            v = std::min(neededSpeed(tx, tz, n + 1), cap);
            if (st.speed < v && v > 4352)
                return 0;
            md = probeDir(tx, tz);
            st.motionSpeed = v;
        }
    }
    // 4.
    if ((m == 759 || m == 1092) && v > 4096 && st.speed < v)
        return 0;
    // 5.
    plan.speed = v;
    // This can be 640 while keeper.planMotion still holds the motion first chosen, so the plan
    // record is what names the dive.
    plan.motion = static_cast<std::uint16_t>(m);
    plan.moveDir = md;
    plan.facing = pf;
    plan.mirror = static_cast<std::uint8_t>(mirror);
    return 1;
}

// Fills a KeeperPlan for the leaping motions. Unlike the jump plan it can refuse for speed, and
// unlike the dive plan it never changes the motion or his facing.
std::int32_t Player::keeperLeapPlan(void* record)
{
    if (record == nullptr)
        return 0;
    auto& plan = *static_cast<KeeperPlan*>(record);
    const float tx = targetX(this), tz = targetZ(this);
    const std::int32_t n = frames(18);
    const std::int32_t m = keeper.planMotion;
    motionContactPoint(m, n, planFacing(this), keeper.motionMirror);
    std::int32_t v = neededSpeed(tx, tz, n + 1);
    const std::uint16_t md = probeDir(tx, tz);
    const std::int32_t cap =
        m == 761 || m == 767 ? std::max(st.speed * 9 / 10, 3584) : st.baseSpeed - 3584 + 5 * springOf(this);
    if (v > cap) {
        // Below his top speed, an unreachable target ends the leap. At top speed or more he goes
        // anyway with the speed cut to the cap. For motion 767 and a run of 3000 the cap is 3584,
        // so a needed 4000 is refused if his top speed is higher than his run.
        if (st.speed < topSpeedOf(this))
            return 0;
        v = cap;
    }
    plan.speed = v;
    plan.motion = static_cast<std::uint16_t>(m);
    plan.moveDir = md;
    plan.facing = planFacing(this);
    plan.mirror = keeper.motionMirror;
    return 1;
}

// Stores action 150 and answers 1 for a ball that drops under the bar only after crossing the
// line, close to him and slow enough.
std::int32_t Player::keeperUnderBarCheck(std::int32_t startStepI)
{
    if ((st.frameFlags & kUnderBarTried) != 0)
        return 0;
    // Marked before the tests, so a refused attempt also blocks a second one while the flag
    // stands.
    st.frameFlags |= kUnderBarTried;
    const float dir = static_cast<float>(st.attackDir);
    const std::int32_t i = std::max(startStepI, 0);
    // 1. Where the ball first comes down under the bar it must already be
    // over the line.
    bool found = false;
    // Looks at every second path step and stops before 216. The first step lower than the bar
    // settles the matter; a ball that stays higher throughout, or a start of 216 or more, gives 0.
    for (std::int32_t j = i; j < 216; j += 2) {
        if (pathY(j) > -688.0f) {
            if (!(pathX(j) * dir < -13529.0f))
                return 0;
            found = true;
            break;
        }
    }
    if (!found)
        return 0;
    // 2. He looks at the ball later the more he has turned from his goal.
    const std::int32_t k = i + d8(st.facing, static_cast<std::uint16_t>(st.baseFacing + 0x8000)) / 8;
    // 3.
    const float yk = pathY(k), zk = pathZ(k);
    // Judged at the delayed step k: an angle gap of 64 looks 8 steps later than i. Heights from
    // -688 to -624 pass in either case, while those from there down to -240 pass only for a ball
    // that is not on target. 0x90000 is 768 squared.
    if (st.speed > 6400 || std::fabs(zk) > 747.0f || yk < -688.0f || yk > -240.0f ||
        (yk > -624.0f && keeper.ballOnTarget != 0) || pathX(k) * dir < -14489.0f || pathSpeed(k) > 0x3000 ||
        distSqToPoint(pathX(k), zk) >= 0x90000 || std::fabs(st.pos[2] - zk) >= 256.0f || std::fabs(st.pos[2]) >= 683.0f)
        return 0;
    // 4.
    storeAction(this, 150, 240);
    return 1;
}

// Answers 1 once it has set or stored action 150 for a high ball going over him. The branches run
// from the run back to the turning run, and the first that fits wins.
std::int32_t Player::keeperLobCheck(std::uint16_t a)
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    const float dir = static_cast<float>(st.attackDir);
    const float t = st.kickClock;
    const std::uint16_t w = keeper.watchAngle;
    // 1.
    const std::int32_t last = frames(48);
    std::int32_t c = 0;
    // c becomes the first step at which the ball is past -13465 on his side. Reaching the end of
    // the window means it does not get there within 48 scaled frames, and there is no lob to
    // answer.
    while (c < last && !(pathX(c) * dir < -13465.0f))
        ++c;
    if (c >= last || st.waitTimer != 0)
        return 0;
    // 2. A high ball dropping over him toward his goal.
    if (!(pathY(c) <= -656.0f && pathY(frames(0)) <= -608.0f && d8(st.baseFacing, b->dir) > 96 &&
          t > static_cast<float>(frames(16)) && d8(w, st.facing) <= 32 && st.ownGoalDistSq <= 0x1440000 &&
          t < static_cast<float>(frames(gameBallStateClass(this) + 68)) && b->speed >= 0x1800))
        return 0;
    // 3.
    const std::int32_t g = d8(b->dir, w);
    // 4. Run back under it.
    if (g <= 48) {
        if (!(d8(b->dir, st.facing) <= 16 && st.ballDistSq < 0x100000 && st.speed > 5888 - 12 * st.speedPenalty &&
              pathX(frames(30)) * dir < -13465.0f))
            return 0;
        keeper.planMotion = 755;
        st.motionSpeed = st.speed;
        st.vel[1] = 0.0f;
        storeAction(this, 150, 192);
        return 1;
    }
    // 5.
    if (!(st.speed <= 5376 && b->speed >= 0x2000))
        return 0;
    // No motion is planned here: the action starts at state 0 instead of being stored with state
    // 192 like the others below.
    if (keeper.ballOnTarget != 0) {
        setAction(150, 0);
        return 1;
    }
    // For a ball flying almost straight against his watch angle that is still short of the line
    // after 18 frames. He must be off his line himself, and drops to eight tenths of his speed.
    if (std::fabs(pathX(frames(18))) < 13465.0f && g >= 122 && st.pos[0] * dir > -13273.0f) {
        keeper.planMotion = 425;
        st.speed = st.speed * 8 / 10;
        storeAction(this, 150, 192);
        return 1;
    }
    if ((d8(a, st.moveDir) < 32 || st.speed <= 2048) && d8(st.facing, st.baseFacing) <= 48) {
        const float kz = st.pos[2] >= 0.0f ? 939.0f : -939.0f;
        const std::int32_t s = sideOf(angleToPoint(-13465.0f * dir, kz), st.facing);
        if (s != sideOf(a, st.facing))
            return 0;
        if (std::fabs(st.pos[2]) <= 939.0f && st.pos[0] * dir < -13209.0f)
            return 0;
        keeper.motionMirror = static_cast<std::uint8_t>(s);
        // 0x5FFA is 24570, which is 135 degrees at 182 units a degree. Side 0 adds it and side 1
        // subtracts it.
        planFacing(this) = static_cast<std::uint16_t>(s == 0 ? st.facing + 0x5FFA : st.facing - 0x5FFA);
        keeper.planMotion = 428;
        if (anime != nullptr)
            anime->f.frameStep *= 1.2f;
        // A motion without frames gives no turn.
        const std::int32_t len = plMotionFrames(428);
        // The factor 1.2 matches the faster playback set above, so the turn and the motion end
        // together. With 40 frames, 24570 / 40 is 614, and 1.2 times that gives 736 a frame.
        st.turnRate = static_cast<std::int16_t>(len > 0 ? trunc(static_cast<float>(0x5FFA / len) * 1.2f) : 0);
        st.vel[1] = 0.0f;
        st.motionSpeed = st.speed;
        storeAction(this, 150, 192);
        return 1;
    }
    return 0;
}

// Works through the numbered steps in order and answers 1 as soon as one of them sets an action:
// 144 for catches and leaps, 140 for dives, 150 from the two high-ball checks. q, qn and qn1 are
// compared with squared lengths, a and w are 16-bit angles. A 0 from a late step can leave the
// target, planned facing and contact state already rewritten.
std::int32_t Player::keeperChooseSave(std::int32_t qn, std::int32_t qn1, std::int32_t q, std::uint16_t a,
                                      std::uint16_t w)
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    const float dir = static_cast<float>(st.attackDir);
    const float t = st.kickClock;
    const std::uint16_t bd = b->dir;
    const std::uint16_t back = static_cast<std::uint16_t>(bd + 0x8000);
    const bool onTarget = keeper.ballOnTarget != 0;
    // 1.
    if (t < static_cast<float>(frames(gameBallStateClass(this) + 20)))
        return 0;
    // Nearly every later test looks at the ball n steps ahead, and the motions are judged by the
    // speed that brings the hands there by n + 1.
    const std::int32_t n = frames(18);
    // 2. The standing catch's hands: the reference of the two catch checks.
    motionContactPoint(762, 0, st.facing, mirrorOf(this));
    // 3. Catch in place.
    if (keeperCatchInPlaceCheck(q, n) != 0) {
        planFacing(this) = st.ballAngle;
        keeper.planMotion = 762;
        // Spreads the turn evenly over the approach: a difference of 4608 over 18 frames is 256 a
        // frame.
        st.turnRate = static_cast<std::int16_t>(diff16(st.facing, a) / n);
        float tx = pathX(n);
        const float ty = pathY(n);
        // A high ball that would be met past 13437 is aimed at 13353 instead, with its sign kept,
        // so he goes for it in front of the line. An x of 13500 at height -650 becomes 13353.
        if (std::fabs(tx) > 13437.0f && ty < -624.0f)
            tx = tx >= 0.0f ? 13353.0f : -13353.0f;
        setTarget(this, tx, ty, pathZ(n));
        KeeperPlan plan;
        // The target and planMotion have to be stored by now, since the jump plan reads both from
        // the player and not from arguments.
        keeperJumpPlan(&plan);
        applyPlan(this, plan);
        st.contactState = 0;
        setAction(144, 0);
        st.vel[1] = keeperLift();
        return 1;
    }
    // 4. Still getting up from a save.
    const std::int32_t cur = motionOf(this), frame = frameOf(this);
    if ((cur == 795 && frame < 34) || (cur == 828 && frame < 16))
        return 0;
    // 5.
    const float h = pathY(n);
    const float xn = pathX(n) * dir;
    if (keeperUnderBarCheck(n) != 0)
        return 1;
    // 6. Only a ball at hand height.
    if (!(h >= reachHeight(this, 720) && h <= reachHeight(this, 592)))
        return 0;
    // 7.
    if (xn <= -13409.0f && b->speed > 1536)
        return 0;
    // 8. A late ball coming from behind him: he does not turn and dive for
    // it unless he is fast enough and it passes well off his run.
    const std::int32_t r = st.speed / 128 + 228;
    // The distance limit grows with his run: at speed 2560, r is 20 + 228 = 248, so qn must exceed
    // 61504. The 64-bit product keeps the square from overflowing, and qn > qn1 requires the later
    // distance to be the smaller.
    if (d8(bd, w) >= 112 && pathY(n + 1) < reachHeight(this, 592) && b->speed > 4096 &&
        static_cast<std::int64_t>(qn) > static_cast<std::int64_t>(r) * r && qn > qn1) {
        const std::uint16_t z = plAngleBetween(st.pos[0] + st.vel[0], st.pos[2] + st.vel[2], pathX(n + 1), pathZ(n + 1));
        // Better reflexes raise the speed needed for the exception: the combined speed must pass
        // 20480 at reflex 0 and 23680 at reflex 100.
        const bool exception = st.speed + b->speed > (reflexOf(this) + 640) * 32 && d8(z, st.moveDir) > 64;
        if (!exception && (d8(bd, st.moveDir) <= 64 || st.speed > 1024))
            return 0;
    }
    // 9.
    if (q > reachSq(this, 896))
        return 0;
    // 10.
    Player* opp = ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0);
    // 11. Reach catch on the jump.
    if (keeperReachCatchCheck(n, q, a) != 0) {
        planFacing(this) = st.ballAngle;
        keeper.planMotion = 437;
        setTarget(this, pathX(n), pathY(n), pathZ(n));
        st.contactState = 0;
        KeeperPlan plan;
        keeperJumpPlan(&plan);
        applyPlan(this, plan);
        st.turnRate = static_cast<std::int16_t>(facingDiffDiv(plan.facing, n));
        setAction(144, 0);
        st.vel[1] = keeperLift();
        return 1;
    }
    // 12.
    if (distSqToPoint(pathX(n), pathZ(n)) >= 0x6E400)
        return 0;
    // 13.
    if (h < reachHeight(this, 672) && keeperLobCheck(a) != 0)
        return 1;
    // 14. Dive direction D and side S.
    std::int32_t s = mirrorOf(this);
    std::uint16_t d;
    const std::uint16_t f = st.facing, p = st.ballAngle;
    const std::int32_t tt = d8(angleToPoint(pathX(n), pathZ(n)), bd);
    const std::int32_t fa = d8(f, a), ap = d8(a, p);
    if (d8(st.moveDir, a) <= 32 && fa >= 32 && fa <= 96 && qn >= 0x4000) {
        // He runs toward a but looks well aside, so the dive direction is a quarter turn (0x4000)
        // off a, on the side taken from his watch direction w.
        s = sideOf(a, w);
        d = static_cast<std::uint16_t>(s == 1 ? a - 0x4000 : a + 0x4000);
    } else if (ap >= 40 && ap <= 88 && d8(f, p) <= 32 && d8(back, f) <= 32 && d8(back, p) <= 32) {
        d = p;
        s = sideOf(a, p);
    } else if (d8(a, st.moveDir) <= 32 && d8(bd, p) >= 112) {
        d = p;
        s = sideOf(a, p);
    } else if (d8(bd, w) >= 64 && qn >= 0x6400 && qn < reachSq(this, 384) && tt >= 25 && tt <= 111) {
        s = sideOf(a, w);
        if (q < 0x10000)
            d = back;
        else
            d = plTurnToward(a, back, st.speed > topSpeedOf(this) && tt < 48 ? 0x4000 : 0x2000);
    } else if (st.ballDist < 256) {
        d = f;
        s = sideOf(a, f);
    } else if (qn <= 0x24000 && (qn <= 0x9000 || tt > 24) && (st.speed <= 6400 || tt > 32)) {
        // Neither path in here picks a side, so s keeps the mirror of the running motion. The
        // newest toucher of a slow ball simply keeps his facing.
        if (isHolderSlot(this) && b->speed < 0x3000) {
            d = f;
        } else {
            keeperChooseFacing(n);
            d = planFacing(this);
        }
    } else {
        d = plTurnToward(a, back, 0x2000);
        s = sideOf(a, planFacing(this));
    }
    // 15.
    const std::int32_t g2 = d8(bd, a);
    if (b->speed > 4096 && g2 <= 32 && d8(d, p) >= 32 && st.ballDist > 256)
        return 0;
    // 16. The target, and how crowded he is.
    const float tx = pathX(n), tz = pathZ(n);
    // Must come before the opponent check and the plan functions, which read the target back from
    // the player.
    setTarget(this, tx, h, tz);
    st.contactState = 0;
    const std::int32_t crowd = countNear(this, static_cast<std::uint8_t>(sideOf(this) ^ 1), 147456.0f) +
                               countNear(this, sideOf(this), 147456.0f);
    // 17. The first candidate.
    const std::int32_t oppSpeed = opp != nullptr ? opp->st.speed : 0;
    std::int32_t m;
    // The plain dive 618 is the first candidate with fewer than two others within 384 of him, or
    // when ball, keeper and opponent are all slow. Having no opponent counts as speed 0.
    if (crowd < 2 || (b->speed + st.speed < 0x2000 && oppSpeed < 0x1100)) {
        m = 618;
    } else if (d8(st.baseFacing, d) <= 32) {
        m = 760;
    } else {
        m = 376;
        const std::uint16_t k = builtInTurn(376);
        // Motion 376 turns by itself, so d is shifted by that turn beforehand. The sign is the
        // reverse of the one used for 761 further down.
        d = static_cast<std::uint16_t>(s == 0 ? d - k : d + k);
    }
    // Which facing the keeper takes at the start, when a candidate sets one.
    bool faceSet = false;
    std::uint16_t faceTo = 0;
    // Takes s by reference, so a side changed before the call is used. Each call also replaces the
    // shared contact point, which probeDir and step 23 then read.
    auto probe = [&](std::int32_t motion, std::int32_t frame, std::uint16_t facing) {
        motionContactPoint(motion, frame, facing, s);
        return neededSpeed(tx, tz, n + 1);
    };
    // 18.
    std::int32_t v = probe(m, 18, d);
    if (tx * dir <= -13337.0f && !onTarget)
        return 0;
    // 19.
    if (m == 618 && v > 3584 && d8(probeDir(tx, tz), d) <= 32) {
        m = 607;
        v = probe(m, 18, d);
    }
    if (tx * dir < -13209.0f) {
        // 20. Near the goal line.
        if (v > 3584) {
            if (!(g2 >= 61 && g2 <= 71 && (onTarget || isHolderTeamKeeper())))
                return 0;
            m = 759;
        } else {
            m = 758;
        }
        d = plMotionEndFacing(d, m, s);
        faceSet = true;
        faceTo = d;
        v = probe(m, 18, d);
        // When the motion needs over 1536 less than his run, 1092 is tried instead. At a run of
        // 5000 and v 3000, 4536 is under 5000 and the swap happens.
        if (v + 1536 < st.speed) {
            m = 1092;
            v = probe(m, 18, d);
        }
    } else {
        // 21.
        const std::int32_t o = keeperOpponentAtTarget(d, a);
        if ((g2 >= 88 || b->speed < 0x2000) && o != 0) {
            m = 767;
            faceSet = true;
            faceTo = d;
            v = probe(m, 18, d);
        }
        if (v > 2560) {
            const bool turnedBack = d8(f, st.moveDir) >= 96 && d8(a, st.moveDir) <= 32 && g2 <= 48;
            if (g2 < 88 && !turnedBack) {
                m = 627;
                faceSet = true;
                faceTo = d;
                // The probe uses the facing in which 627 ends, while d itself stays as the facing
                // he starts from and the one committed.
                v = probe(m, 18, plMotionEndFacing(d, 627, s));
            }
            if (o != 0 && pathSpeed(n) < 0x5000 && t >= static_cast<float>(frames(32)) && v > 3072 && g2 >= 56) {
                m = 761;
                // The side comes from the lowest bit of the player's first data word, not from the
                // ball; without data it is 0.
                s = plcWord(this, 0) & 1u;
                faceSet = true;
                faceTo = d;
                const std::uint16_t k = builtInTurn(761);
                d = static_cast<std::uint16_t>(s == 0 ? d + k : d - k);
                v = probe(m, n, d);
            }
        }
        // At this speed 607 survives only for g2 of 88 or more or when he runs with his back
        // turned, because the block above replaces it with 627 otherwise.
        if (m == 607 && d8(probeDir(tx, tz), d) <= 32 && v > 4352) {
            m = 1090;
            v = probe(m, 18, d);
        }
    }
    // 22. A low dive at a ball high in the goal mouth.
    if (isOneOf(m, {607, 618, 627, 1090, 1092, 1093}) && h < -596.0f && std::fabs(tz) < 939.0f) {
        // Looks 16 frames beyond the meeting point. A ball that moves out from goal with some
        // speed and stays short of the line counts as clearing, and the goal-line dive is not
        // considered for it.
        const float later = pathX(n + frames(16)) * dir;
        const bool clearing = d8(st.baseFacing, bd) < 96 && b->speed >= 0x1100 && later >= -13409.0f;
        bool reviewed = false;
        if (!clearing && tx * dir < -13209.0f) {
            const std::uint16_t bt = angleToPoint(tx, tz);
            if (distSqToPoint(tx, tz) < 0x9000 || d8(bt, d) >= 96 || later < -13409.0f) {
                s = sideOf(bt, f);
                m = 758;
                // Stretches the motion's recorded turn: a value of 44 gives 180 * 182 = 32760,
                // about half a turn. Multiplying before dividing keeps the precision.
                const std::int32_t turn = plMotionTurnDegrees(758) * 180 * 182 / 44;
                d = static_cast<std::uint16_t>(s == 1 ? st.baseFacing - turn : st.baseFacing + turn);
                faceSet = true;
                faceTo = d;
                reviewed = true;
            }
        }
        // Refuses a ball heading at his goal that is too fast for this dive. Whole-number division
        // puts the limit at a path speed of 20025, the first to give 66.
        if (!reviewed && m != 758 && d8(bd, st.baseFacing) >= 104 && pathSpeed(frames(12)) * 100 / 30340 > 65)
            return 0;
    }
    // 23. The hands must get up to the ball.
    const float cy = contactPoint()[1];
    // Smaller is higher, so this refuses a ball too far above the hands. With n 18 a slow keeper
    // is allowed 18 units; the next test allows anyone 50.4.
    if (st.speed < 3072 && h < cy - static_cast<float>(n))
        return 0;
    if (h < cy - 2.8f * static_cast<float>(n))
        return 0;
    // 24.
    if (v < 2048 && h < reachHeight(this, 704) && std::abs(st.speed - v) <= 1536)
        return 0;
    // 25.
    if (v > 6912 || (v > st.speed + 2048 && v > 4352) || (v > st.speed && st.speed > 4352))
        return 0;
    // 26. Checked at the probes' frame 18.
    if (checkContactMotion(static_cast<std::uint16_t>(m), 18, d, st.speed * 9 / 10, s, 0, n, gameFrameFactor(), 2) ==
        0)
        return 0;
    // 27. Commit.
    keeper.planMotion = m;
    // The plan functions read motion, side and facing from the keeper's fields, so the choice is
    // stored before they run. If one of them refuses, these fields keep the new values although no
    // action is set.
    keeper.motionMirror = static_cast<std::uint8_t>(s);
    planFacing(this) = d;
    planAim(this) = a;
    if (faceSet)
        st.facing = faceTo;
    KeeperPlan plan;
    std::uint8_t action;
    // These motions leap and go through the leap plan to action 144; the remaining candidates are
    // dives with their own plan and action 140.
    if (isOneOf(m, {376, 760, 761, 767})) {
        if (keeperLeapPlan(&plan) == 0)
            return 0;
        action = 144;
    } else {
        if (keeperDivePlan(&plan) == 0)
            return 0;
        if (plan.motion == 1093)
            planAim(this) = plan.moveDir;
        action = 140;
    }
    applyPlan(this, plan);
    // Taken from the facing in the finished plan, after any immediate turn above, so only the
    // remaining turn is spread over the n frames.
    st.turnRate = static_cast<std::int16_t>(facingDiffDiv(plan.facing, n));
    setAction(action, 0);
    st.vel[1] = keeperLift();
    return 1;
}

}  // namespace game
