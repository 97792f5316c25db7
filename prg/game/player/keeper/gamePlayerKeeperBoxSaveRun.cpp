// The end of goalkeeper decision step 1: whether the ball is contested or
// free, the reaction to an opponent about to strike, the refusal when a
// run is pointless, and the choice of the catch or run motion of the box
// save (action 145) with the speed that brings its contact point onto the
// ball's path point.
#include <algorithm>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/keeper/gamePlayerKeeperBoxSave.h"
#include "prg/game/player/keeper/gamePlayerKeeperStepPlan.h"
#include "prg/game/player/plHelpers.h"

using namespace gameKeeper;

namespace {

// Turns an accepted plan into a motion, a speed and a facing, or gives up. The ball is first
// sorted as contested or free, which settles whether a catch or a run motion is wanted; shared
// gates on position, timing and other players follow. The chosen motion is then probed for where
// its contact point falls, and the speed needed to bring that point to the ball is checked against
// what he can reach. The player's motion state is written at the very end, though some earlier
// exits set a saved action or a target, or hand over to the shot reaction.
std::int64_t sq(std::int64_t v) { return v * v; }

}  // namespace

namespace game {

// Returns 0 when no save starts, 1 when the motion or the shot reaction was started, and 255 from
// the contested branch when an opponent stands in his run. The argument must point to a
// BoxSavePlan; null, or a plan without an opponent, gives 0.
std::int32_t Player::keeperBoxSaveRun(void* planArg)
{
    auto* plan = static_cast<BoxSavePlan*>(planArg);
    Ball* b = ball();
    if (plan == nullptr || plan->o == nullptr || b == nullptr)
        return 0;
    Player* o = plan->o;
    const float dir = static_cast<float>(st.attackDir);
    const float t = st.kickClock;
    const std::uint16_t w = keeper.watchAngle;
    const std::int32_t bs = b->speed;
    const std::int32_t rf = gameBallStateClass(this);
    // Kept at 1 or more because speeds below are divided by it.
    const std::int32_t f = std::max(plan->f, 1);
    const std::int32_t q = plan->q, nq = plan->nq, a = plan->a, k = plan->k;
    const std::int32_t bd = plan->bd;
    const std::uint16_t r = plan->runAngle;
    float bx = plan->b[0];
    const float by = plan->b[1];
    float bz = plan->b[2];
    Player* h = holder();
    const bool someone = h != nullptr;
    Player* hp = someone && h != this ? h : nullptr;
    // Distance limit for the contested branch. With baseSpeed 7200 and skillB 20 it is 300 - 60 +
    // 640 = 880; a higher skillB makes it shorter.
    const std::int32_t lRun = st.baseSpeed / 24 - 3 * st.skillB + 640;
    const std::int32_t scale = stepScale();
    std::int32_t contact = 1;  // C: the contact check is wanted
    KeeperPlan rec;

    auto shotReaction = [&](std::int32_t mode) { return keeperShotReaction(o, &rec, a, mode) != 0 ? 1 : 0; };

    enum class Next { Contested, Strike, BoxRun, RunOut };
    Next next = (isOffBall() || o->st.ballDist < 640) ? Next::Contested : Next::RunOut;
    if (next == Next::RunOut) {
        // 24. A free ball.
        if (o->st.action == 2 && rollPercent(st.skillB) && d8(b->dir, planFacing(o)) > 16)
            return 0;
        const float run = static_cast<float>(st.speed) / static_cast<float>(scale);
        // Up to speed 6400 he is granted 16 extra units per step. With speed 6400, scale 64 and f
        // 18 he covers (100 + 16) * 18 + 128 = 2216 units, and a point further off is refused. The
        // square is taken in 64 bits so it cannot overflow.
        const std::int32_t kk = st.speed <= 6400 ? trunc(run + 16.0f) : trunc(run);
        if (q > sq(static_cast<std::int64_t>(kk) * f + 128))
            return 0;
        contact = (t > static_cast<float>(frames(rf + 14)) || st.ballDist < 288 || o->st.ballDist > 384 ||
                   (!someone && bs < 8192) || st.slot == b->toucherLog[0])
                      ? 1
                      : 0;
    } else {
        // 21. Contested.
        const std::int32_t late = frames(rf + 22 + bs / 8192);
        if (bs > 5120 && !someone && t <= static_cast<float>(late))
            return 0;
        if (someone && t <= static_cast<float>(late / 2) && b->touchKind == 5)
            return 0;
        if (o->st.speed < 4352 && d8(o->st.facing, b->dir) >= 96)
            return 0;
        // The strike branch is left for what neither box-run test takes: the opponent is about to
        // strike, or he is in action 2 with everybody close and the keeper's movement strongly
        // opposed to his planned facing.
        if ((!someone || st.ballDist >= 1024) && d8(o->st.goalAngle, w) < 48)
            next = Next::BoxRun;
        else if (k == 0 && (o->st.action != 2 || nq >= 576 * 576 || q >= 512 * 512 ||
                            d8(st.moveDir, planFacing(o)) <= 104))
            next = Next::BoxRun;
        else
            next = Next::Strike;
        if (next == Next::Strike) {
            // 22. His reaction to the strike.
            bool react = true;
            if (st.ballDist > lRun) {
                // The distance grows with the keeper's speed and with how far the opponent faces
                // off the watch angle: speed 3200 and a difference of 16 give 200 + 80 * 8 = 840.
                if (a < 12 && st.ballDist >= st.speed / 16 + (64 + d8(o->st.facing, w)) * 8)
                    return 0;
                if (opponentStrikeCheck(o) == 0)
                    return 0;
            } else if (d8(w, st.moveDir) <= 32 && d8(b->dir, st.moveDir) >= 80 && d8(st.moveDir, st.facing) <= 32 &&
                       motionOf(this) != 1150 && st.speed > 5888) {
                // Already running fast and straight along the watch angle while the ball moves
                // across or against him, he keeps running: no reaction, and a run motion instead
                // of a catch.
                react = false;
                contact = 0;
            }
            if (react) {
                // Target and planned facing are set before the reaction is asked for, whatever it
                // then answers.
                setTarget(this, bx, by, bz);
                planFacing(this) = w;
                return shotReaction(0);
            }
        } else {
            // 23. Box run: refused when the opponent has the ball in his line.
            const std::int32_t v = d8(r, b->dir);
            // Only a ball moving roughly along his run or against it counts here; one crossing it
            // goes on to the reach test.
            if (st.ballDistSq > nq && st.ballDist > o->st.ballDist &&
                d8(angleToPoint(o->st.pos[0], o->st.pos[2]), r) <= 40 && (v <= 32 || v >= 96))
                return 255;
            std::int32_t l = lRun;
            contact = 1;
            if (plan->press == 1 &&
                !(st.speed >= 4352 && plan->pressFrames <= frames(6) && d8(st.moveDir, st.facing) < 32))
                l = (l * 6 / 10) * bd / 128;
            // A point out of reach is still allowed when bd is above 72, since the ball is then
            // coming toward him.
            if (q > sq(l) && isqrt(static_cast<float>(q)) < st.ballDist + 128 && bd <= 72)
                return 0;
        }
    }
    // 25. Run-out gate.
    if (plan->press == 1)
        contact = 0;
    if ((!someone || st.slot == holderSlot()) && bs > 8192 && t < static_cast<float>(frames(rf + 24)))
        return 0;
    // An opponent closer to the landing point than the keeper is to his aim point makes the run
    // pointless.
    if (b->landingMarkerOn != 0 && nearestOpponentTo(b->landingPoint[0], b->landingPoint[2]) < q)
        return 0;
    if (mateBlocksBallPoint(f))
        return 0;
    if (bx * dir > -9456.0f)
        return 0;
    // Carries the aim point on by 16 frames of his own velocity, to see where his momentum would
    // take him. From -9600 with 25 units a frame outward and 16 steps it reaches -9200, which is
    // past -9264 and so too far out.
    const float wx = (bx + static_cast<float>(frames(16)) * st.vel[0]) * dir;
    if ((wx > -9264.0f || (wx < -static_cast<float>(kGoalLine) && std::fabs(bz) < 1067.0f)) && st.speed >= 4352 &&
        o->st.ballDist > 384) {
        // The save is still refused, but action 65 is left in savedAction when the point is within
        // 768 units or the path soon crosses the goal line near the middle.
        if (q < 768 * 768 || (pathX(f + frames(8)) * dir < -static_cast<float>(kGoalLine) && std::fabs(bz) < 1067.0f))
            st.savedAction = 65;
        return 0;
    }
    if (!someone && nq > 1024 * 1024) {
        // With nobody on the ball and no opponent within 1024 units, the path 12 frames ahead plus
        // 256 units along his own movement must stay inside the limit. The exception is a ball
        // coming hard against his run.
        const float p = pathX(frames(12)) + static_cast<float>(gameAngleX(st.moveDir, 256));
        if (p * dir > -9264.0f &&
            !((st.speed >= 1536 || bs >= 16384) && (t < static_cast<float>(frames(32)) || bs >= 8192) &&
              d8(r, b->dir) > 96)) {
            st.savedAction = 65;
            return 0;
        }
    }
    std::int32_t m;
    if (contact == 1) {
        // 26. A catch motion.
        if (keeper.mayHandle == 0 || ballWideOfGoalCheck(f, st.moveDir) || d8(r, st.facing) >= 48)
            return 0;
        // The first pair of motions is for a ball coming at him while he is slow or close to it;
        // the other cases use the second pair. The ball's height then picks within the pair.
        if (bd >= 80 && (st.speed < 4352 || q < 384 * 384))
            m = pickMotionByHeight(by, 785, 439);
        else
            m = pickMotionByHeight(by, 787, 977);
    } else {
        // 27. A run motion.
        if ((q < 512 * 512 && d8(angleToOpponentLead(), r) < 16) || d8(r, st.moveDir) > 64)
            m = 920;
        else if (q >= 384 * 384 || st.speed >= 6400 || d8(b->dir, r) < 80)
            m = 1256;
        else
            m = 920;
    }
    // 28.
    if (k == 0 && m == 439 && st.speed < 1536 && nq < 1024 * 1024)
        return 0;
    // 29.
    if (Player* o2 = ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0);
        o2 != nullptr && (m == 787 || m == 977) && !someone && t >= static_cast<float>(frames(64)) &&
        st.speed < 5888 && nq > 2048 * 2048 && nq > sq(o2->st.speed / 8 + 1024) &&
        std::abs(trunc(pathX(frames(10)))) < kGoalLine)
        return 0;
    // 30. The holder is nearer the ball.
    if (hp != nullptr && hp->st.ballDist < st.ballDist &&
        (!isOffBall() || (d8(b->dir, hp->st.facing) <= 32 && d8(b->dir, w) <= 32)))
        return 0;
    // 31. Mirror.
    std::uint8_t s;
    // The mirror side comes from a different pair of angles in each case, and both the contact
    // probe and the started motion must use the same value.
    if (someone && catchFlag(sideOf(this)) == 1)
        s = sideOf(plan->angleToB, st.ballAngle);
    else if (d8(b->dir, w) < 64 || d8(st.ballAngle, r) > 24)
        s = sideOf(w, r);
    else
        s = sideOf(b->dir, w);
    // 32. Probe at motion frame 18, whatever the frame rate.
    const float factor = gameFrameFactor();
    // These three are filled by each probe and read afterwards, so a second probe replaces the
    // direction, speed and contact height of the first.
    std::uint16_t ac = 0;
    std::int32_t v = 0;
    float cy = 0.0f;
    // Places the motion's contact point for this angle and side, then works out the direction and
    // speed that carry that point, not his body, onto the aim point.
    auto probe = [&](std::int32_t motion) {
        motionContactPoint(motion, 18, r, s);
        const float cx = contactPoint()[0], cz = contactPoint()[2];
        cy = contactPoint()[1];
        ac = plAngleBetween(cx, cz, bx, bz);
        const std::int64_t gap = isqrt((cx - bx) * (cx - bx) + (cz - bz) * (cz - bz));
        if (plIsBallTouchMotion(static_cast<std::uint32_t>(motion))) {
            // A touch motion has travel of its own, so the speed is scaled by the gap against that
            // travel: gap 512, scale 64 and distance 2048 give 512 * 64 * 256 / 2048 = 4096.
            const std::int32_t d = plMotionDistance(motion, 0.0f, f, factor);
            // A motion that does not travel cannot be timed: no plan.
            if (d <= 0)
                return false;
            v = static_cast<std::int32_t>(std::min<std::int64_t>(gap * scale * 256 / d, 0x7FFFFFFF));
        } else {
            // Other motions cover the gap evenly over f steps: gap 512, scale 64 and f 16 give
            // 2048. The product is capped before it is narrowed to 32 bits.
            v = static_cast<std::int32_t>(std::min<std::int64_t>(gap * scale, 0x7FFFFFFF) / f);
        }
        return true;
    };
    if (!probe(m))
        return 0;
    if (st.speed > 4352 && d8(ac, st.moveDir) >= 64)
        return 0;
    // A run motion that would be too slow, or whose contact direction strays from the run angle,
    // falls back to 920, which needs its own probe.
    if (contact == 0 && (v < 2048 || d8(ac, r) >= 48)) {
        m = 920;
        if (!probe(m))
            return 0;
    }
    // 33.
    if (v > 8704)
        return 0;
    if (d8(ac, st.moveDir) <= 64 && v + 2048 < st.speed) {
        if (m == 1256 && bd >= 96) {
            // The needed speed is more than 2048 below his present one. Against an opposed ball he
            // keeps nine tenths of his pace, for example 5400 from 6000, rather than braking to
            // the computed value.
            v = st.speed * 9 / 10;
        } else {
            if (!someone)
                return 0;
            if (hp != nullptr && distSqToPoint(hp->st.pos[0], hp->st.pos[2]) < 512 * 512)
                v = st.speed - 2560;
        }
    }
    // 34.
    const std::int32_t vc =
        std::max(std::min(st.speed + 1024 + 2 * datmanScaleAbove(ability(3), 20), st.baseSpeed + 1024), 3072);
    // 35.
    auto asCatch = [&]() -> std::int32_t {
        // The cap vc follows his present speed: from 4000 with an ability bonus of 5 it is 4000 +
        // 1024 + 10 = 5034, if baseSpeed allows that much. From a standstill the floor of 3072
        // applies. Above the cap only the shot reaction is left.
        if (v > vc)
            return shotReaction(1) != 0 ? 1 : 0;
        // A catch is refused when his body is turned away from his movement, or when he would have
        // to brake by more than 1536.
        if (d8(st.moveDir, st.facing) > 56 || (st.speed > 2048 && v < st.speed - 1536))
            return 0;
        return -1;  // go on
    };
    switch (m) {
    case 439:
    case 977:
        if (m == 439 && v > 3840)
            return 0;
        // Compares the height of the probed contact point with the ball's; motions 787 and 785
        // skip this test.
        if (std::fabs(cy - by) > 84.0f)
            return 0;
        [[fallthrough]];
    case 787:
        if (const std::int32_t res = asCatch(); res >= 0)
            return res;
        break;
    case 785:
        if (v > vc)
            return shotReaction(1);
        break;
    default:  // 920 and 1256
        if (v > vc) {
            if (shotReaction(1) != 0)
                return 1;
            // Too fast to get there: aim at a point pulled back toward the
            // middle of his goal line.
            const std::uint16_t g = plAngleBetween(bx, bz, -static_cast<float>(kGoalLine) * dir, 0.0f);
            // Pulls the point back by the speed he lacks over f steps: v 8000, baseSpeed 6000 and
            // f 16 give 976 * 16 = 15616, or 244 units at scale 64. The speed is then worked out
            // again from his own position.
            const std::int32_t l = (v - st.baseSpeed - 1024) * f;
            bx += static_cast<float>(gameAngleX(g, l) / scale);
            bz += static_cast<float>(gameAngleZ(g, l) / scale);
            const std::int64_t gap = isqrt(static_cast<float>(distSqToPoint(bx, bz)));
            v = static_cast<std::int32_t>(std::min<std::int64_t>(gap * scale, 0x7FFFFFFF) / f);
        }
        // Tested before the cap, so a run needing far more than his present speed is refused
        // instead of being slowed down.
        if (v > st.speed + 2560)
            return 0;
        v = std::min(v, vc);
        break;
    }
    // 36. Move direction.
    std::uint16_t dm = ac;
    // At full run he cannot turn sharply: 48 or more off his movement is refused, and already 32
    // when the nearest opponent is over 640 units away. Smaller turns are softened toward the
    // present movement.
    if (contact == 0 && st.speed >= 4864 && v >= 4864 && d8(st.moveDir, st.facing) <= 32) {
        const std::int32_t e = d8(st.moveDir, ac);
        if (e >= 48 || (nq > 640 * 640 && e >= 32))
            return 0;
        dm = plTurnToward(ac, st.moveDir, 4096);
    }
    // 37. Facing.
    const std::uint16_t fp = plTurnToward(r, w, m == 439 ? 4096 : 12288);
    // Motion 785 starts only if neither the move direction nor the facing had to be bent.
    if (m == 785 && !(dm == ac && fp == r))
        return 0;
    // 38.
    if (d8(o->st.facing, r) <= 48 && st.ballDist > o->st.ballDist)
        return 0;
    // 39.
    if (contact == 1) {
        const std::int32_t kind = (k != 0 || hp != nullptr) ? 3 : 0;
        // A catch must also pass the contact check, run at nine tenths of his present speed; run
        // motions skip it.
        if (checkContactMotion(static_cast<std::uint16_t>(m), 12, fp, st.speed * 9 / 10, s, 0, f, factor, kind) == 0)
            return 0;
    }
    // 40. Start.
    setTarget(this, bx, by, bz);
    // No refusal follows from here on, so the motion state is written as one set.
    contactLock(this) = 3;
    st.moveDir = dm;
    st.speed = v;
    st.motionSpeed = v;
    planFacing(this) = fp;
    // Spreads the turn to the planned facing over the f steps until the ball arrives.
    st.turnRate = static_cast<std::int16_t>(facingDiffDiv(fp, f));
    keeper.motionMirror = s;
    // The action is 145 whichever motion was chosen, so the motion itself is passed on through
    // this field and the mirror above it.
    keeper.planMotion = m;
    gameKeeper::coverFlag(this) = 0;
    st.pos[1] = 0.0f;
    setAction(145, 0);
    // He is put on the ground first, and the lift is written last, after the action has been set.
    st.vel[1] = static_cast<float>(keeperLift());
    return 1;
}

}  // namespace game
