// Action 27's run sub-states: the approach from afar (1), the run to the
// meeting point (2 and 8), the walk to a fixed point (3), the run to the
// reach point (64) and the timed turn (160), with the re-planning test and
// the executor of the locomotion modes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/actions/gamePlayerChaseCommon.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

using namespace plchase;

using namespace chasecommon;

float distSqF(float x1, float z1, float x2, float z2)
{
    const float dx = x1 - x2, dz = z1 - z2;
    return dx * dx + dz * dz;
}

// The height keeps its sign, negative upwards, and a frame past the end of the path reads the last
// point.
std::int32_t heightAtFrame(const Ball& b, std::int32_t f) { return plcTrunc(b.pathY[pathIndex(f)]); }

}  // namespace

// ---- sub-states 2 and 8: the run to the meeting point

void Player::chaseRun(std::uint16_t m0, std::int32_t S)
{
    // One pass picks an approach kind, plans a point, keeps either that or the old one, and turns
    // distance and frames left into a speed and a mode. Only after moving does it settle the reach
    // and ask for cut-ins, turns and touches. Most of these calls may change the action, so it is
    // tested again before going on.
    Ball* b = theBall();
    if (b == nullptr)
        return;
    std::uint16_t m = m0;
    float* rp = resultPoint();

    chaseUpdateKind();
    const std::int32_t c = plcD8(b->dir, m);

    // The approach kind of the plan.
    std::int32_t h = 0;
    const std::uint32_t kind = chaseKind(*this);
    if (kind == 0 || kind == 3) {
        h = 1;
    } else if (kind == 4 || kind == 5) {
        h = 0;
    } else if (kind == 1) {
        const bool first = st.slot == gameSideBallPlayer(sideOf(*this), 0);
        if (st.attackDir * st.pos[0] < 0.0f && distToOpponentLead() >= 2048 * 2048) {
            h = 1;
        } else if (!first) {
            h = 1;
        } else {
            // His stored point is loaded here because the goal test below reads it from rp. The
            // goal meant is the one in the half he stands in, and it is enough that he or his
            // point is within 6144 of its centre.
            getBallTarget(this);
            const float gx = st.pos[0] < 0.0f ? -kPitchX : kPitchX;
            const std::int64_t near = static_cast<std::int64_t>(6144) * 6144;
            if (intDistSq(st.pos[0], st.pos[2], gx, 0.0f) <= near || intDistSq(rp[0], rp[2], gx, 0.0f) <= near)
                h = 7;
            else
                h = (c > 32 && st.ballDistSq >= 1024 * 1024) ? 1 : 0;
        }
    } else {
        h = c > 80 ? 1 : 0;
    }
    if (ballComesPast())
        h = 1;
    // This undoes kind 1, even when ballComesPast has just set it: with the opposing lead within
    // 2048 and a high reach, the side's first ball player, or one near his own goal, goes by kind
    // 0.
    if (h == 1 && (st.slot == gameSideBallPlayer(sideOf(*this), 0) || st.ownGoalDistSq <= 4096 * 4096) &&
        distToOpponentLead() < 2048 * 2048 && reach(*this) >= scaleByStature(528))
        h = 0;
    approach(*this) = static_cast<std::uint16_t>(h);

    // Plan, and take the new point when it is worth it.
    const std::int32_t p = st.kickClock > static_cast<float>(frames(32)) ? st.topSpeed : speedRuleA(c);
    // The old point is saved before chasePlanPoint overwrites rp. The frame counts are bytes, so
    // they stop at 0 and do not wrap to 255; a kept plan ages by one each pass.
    float ox = static_cast<float>(targetX(*this)), oz = static_cast<float>(targetZ(*this));
    if (chaseFrame(*this) != 0)
        --chaseFrame(*this);
    if (chaseFrameB(*this) != 0)
        --chaseFrameB(*this);
    chasePlanPoint(p, h, turnRunCost(c));
    const float nx = rp[0], ny = rp[1], nz = rp[2];
    const std::int64_t e = intDistSq(ox, oz, nx, nz);
    const bool nearer = distSqF(st.pos[0], st.pos[2], nx, nz) < distSqF(st.pos[0], st.pos[2], ox, oz);
    // A nearer point is taken at once if it moved more than 80 units (6400 squared). Otherwise
    // chaseReplanTest decides, and it must run while rp still holds the new point. Its first-plan
    // mark is cleared only when it is asked.
    if ((e > 6400 && nearer) || chaseReplanTest(m, h, e, ny)) {
        chaseFrame(*this) = b->targetFrame;
        targetX(*this) = roundToInt(nx);
        targetZ(*this) = roundToInt(nz);
        height(*this) = std::abs(heightAtFrame(*b, b->targetFrame));
        ox = nx;
        oz = nz;
    } else {
        rp[0] = ox;
        rp[2] = oz;
    }

    // The reach by facing a ball that comes straight at him.
    Player* lead = opposingLead(*this);
    const std::int32_t nearestOpp = distToNearestOpponent();
    // For a ball coming straight at him the reach is only ever lowered: with time and no opponent
    // within 2048 to 384 by stature, else, if he is nearer than the lead, to the ball's height. A
    // height of 200 turns a reach of 500 into 200, and a height of 40 gives 64.
    if (plcD8(st.facing, st.ballAngle) <= 16 && plcD8(b->dir, st.ballAngle) >= 124) {
        if (chaseFrame(*this) <= frames(64) && nearestOpp >= 2048 * 2048 && reach(*this) > scaleByStature(384)) {
            reach(*this) = scaleByStature(384);
        } else if ((lead == nullptr || st.ballDistSq < lead->st.ballDistSq) && reach(*this) > height(*this)) {
            reach(*this) = std::max(height(*this), 64);
        }
    }

    getBallTarget(lead);  // his point as the opposing chaser sees it
    std::int32_t f = chaseFrame(*this);
    if (nearestOpp >= 512 * 512 && std::fabs(rp[2] + gameAngleZf(st.moveDir, 512.0f)) > kPitchZ) {
        reach(*this) = 64;
        f += frames(8);
    }
    // The frames left divide the distance further down, so they must stay at 1 or more.
    f = std::max(f, 1);
    rp[0] = ox;
    rp[2] = oz;

    if (yieldToKeeper() != 0)
        return;
    if (st.action != 27) {
        moveStepB();
        decideNextAction(17);
        return;
    }
    // Only kWaits moves him here; the other two answers of freeBallWait end the pass at once.
    if (nobodyHolds() && situationEvalD() == 0) {
        if (freeBallWait(*this) == FreeBallWait::kWaits) {
            moveStepB();
            decideNextAction(17);
        }
        return;
    }
    const plBallTargetEntry* te = plBallTargetOf(st.playerId, st.slot);
    if (te != nullptr && te->ownFlag == 1)
        reach(*this) = std::min(reach(*this), scaleByStature(544));

    // The aim, pulled back under a high ball that runs along his way.
    std::uint16_t a = angleToPoint(ox, oz);
    if (b->pathY[0] < static_cast<float>(-scaleByStature(384)) && plcD8(st.facing, b->dir) <= 48 &&
        plcD8(m, b->dir) <= 48 && plcD8(a, b->dir) <= 48) {
        // Half the ball's distance, at most 128: a ball 100 away pulls the aim back 50, one 400
        // away pulls it back 128.
        const float pull = std::min(static_cast<float>(st.ballDist) / 2.0f, 128.0f);
        ox -= gameAngleXf(a, pull);
        oz -= gameAngleZf(a, pull);
        a = angleToPoint(ox, oz);
    }
    if (st.speed < 6400 && reach(*this) < scaleByStature(448) && plcD8(m, a) >= 96 && distToPoint(ox, oz) >= 769.0f)
        reach(*this) = scaleByStature(512);

    aimDir(*this) = a;
    // The plan is replaced by the posted point, and distance and aim are worked out again from it,
    // so the next pass compares its new plan with where he was really sent.
    if (isSyncOwner())
        postTargetPoint(ox, oz);
    rp[0] = st.targetX;
    rp[2] = st.targetZ;
    targetX(*this) = roundToInt(st.targetX);
    targetZ(*this) = roundToInt(st.targetZ);
    st.contactState = 1;
    const std::int32_t u = plcTrunc(distToPoint(st.targetX, st.targetZ));
    a = angleToPoint(st.targetX, st.targetZ);
    aimDir(*this) = a;

    if (u < 512 && (b->pathVspeed[pathIndex(frames(4))] >= 1 || st.ballDistSq <= 1536 * 1536))
        chaseNear(*this) = 1;
    // Unless he runs nearly the ball's way, he aims to be there frames(12) early, which raises the
    // speed needed.
    if (c >= 16)
        f = std::max(f - frames(12), 1);

    // The speed the run needs, and the locomotion mode.
    std::int32_t r = u * speedScale() / f;
    // With plenty of time left, a need near top speed becomes top speed itself. For a top speed of
    // 8000, both 7000 and 8900 become 8000, while 9100 stays.
    if (r > 6400 && r < st.topSpeed + 1024 && f >= frames(48))
        r = st.topSpeed;
    std::int32_t bSpeed = speedForDistance(r, u);
    if (chaseKind(*this) == 5 && lead != nullptr)
        bSpeed = std::max(bSpeed, lead->st.speed * 9 / 10);
    if (isSyncOwner() && moveModeHold(*this) == 0) {
        moveModeHold(*this) = static_cast<std::uint8_t>(frames(8));
        moveMode(*this) = static_cast<std::uint16_t>(chaseChooseMoveMode(u, bSpeed, m, a, f, S));
    }
    std::int32_t v = std::max(bSpeed, 2560);
    // Against an oncoming ball that will be low enough in frames(10), he slows to 3328 at most
    // once he is close in distance or time.
    if (c >= 112 && plcD8(st.facing, m) <= 32) {
        const std::int32_t k = frames(10);
        if (b->pathY[pathIndex(k)] > static_cast<float>(-scaleByStature(384)) &&
            (u < 512 || chaseFrame(*this) < k + frames(8)))
            v = std::min(v, 3328);
    }
    // Waiting beneath a slow high ball, he lines up with the lead's facing if the lead is within
    // 256, else with the ball's direction. The slot check guards the distance table, and the new m
    // holds for the rest of the pass.
    if (u < 256 && b->pathY[0] < static_cast<float>(-scaleByStature(384)) && b->speed < 2048) {
        if (lead != nullptr && lead->st.slot < kGameSlots && st.distSqTo[lead->st.slot] < 65537.0f)
            m = lead->st.facing;
        else
            m = b->dir;
    }
    if (isSyncOwner()) {
        // The hold equals frames(8) when a mode has just been chosen, so contact is weighed with
        // that choice and can override it.
        if (moveModeHold(*this) == frames(8) && chaseContactMove(a, m, u, bSpeed) != 0)
            moveMode(*this) = 5;
        runSpeed(*this) = v;
    }
    chaseExecute(moveMode(*this), a, m, runSpeed(*this), u, S);

    if (decideNextAction(17) != 0)
        return;

    // Settling: with nothing left to wait for the reach follows the ball.
    active(*this) = 1;
    // Each bit is a reason to leave the reach alone; only a zero sum matters. With none set, a
    // height of 300 gives a reach of 252, and a height of 100 gives the floor of 72.
    std::uint32_t F = 0;
    if (st.savedAction == 36) F |= 1;
    if (st.savedAction == 37) F |= 2;
    if (st.savedAction == 38) F |= 4;
    if (st.savedAction == 40) F |= 8;
    if (c < 120) F |= 16;
    if (height(*this) - 48 >= reach(*this)) F |= 32;
    if (height(*this) == kNoPlan) F |= 64;
    if (u >= 640) F |= 128;
    if (b->pathVspeed[pathIndex(chaseFrame(*this))] <= 0) F |= 256;
    if (plAiInPenaltyAreaAt(this, sideOf(*this)) && height(*this) < -256) F |= 512;
    if (nearestOpp < 1024 * 1024) F |= 1024;
    if (F == 0) {
        active(*this) = 0;
        reach(*this) = std::max(height(*this) - 48, 72);
    }
    // This comes after the settling so that a close opponent lifts a reach just lowered.
    if (nearestOpp < 512 * 512)
        reach(*this) = std::max(reach(*this), scaleByStature(384));

    rp[0] = static_cast<float>(targetX(*this));
    rp[2] = static_cast<float>(targetZ(*this));
    makeTeamMatesGiveWay(0);
    if (st.action != 27)
        return;
    if (chaseCutIn(m, u) != 0 || decideLooseBall(m) != 0 || chaseTurnAround(m) != 0)
        return;
    if (st.action == 27 && (st.subState == 2 || st.subState == 8)) {
        refDir(*this) = st.facing;
        chaseRunStep(v, a, m, u, st.ballDistSq);
    }
    if (st.action == 27 && noTouch(*this) == 0)
        decideGoForBall();
}

// ---- the re-planning test

bool Player::chaseReplanTest(std::uint16_t m, std::int32_t h, std::int64_t e, float newY)
{
    // True means the new point replaces the old. The first rule that fits decides, so their order
    // matters.
    const Ball* b = theBall();
    if (b == nullptr)
        return false;
    const std::int32_t p = plcD8(b->dir, m);
    const std::int32_t q = plcD8(b->dir, st.moveDir);
    const float* rp = resultPoint();

    if (height(*this) == kNoPlan || h == 7)
        return true;
    if (firstPlan(*this) == kNoPlan) {
        firstPlan(*this) = 0;
        return true;
    }
    // A point higher than he can reach is refused: a reach of 400 against a newY of -500.
    if (static_cast<float>(reach(*this)) < -newY)
        return false;
    // Close to the ball, a point well off the ball's bearing is taken if it moved more than 192
    // units, and so is one for a ball running away from him.
    if (st.ballDist < 512) {
        if (plcD8(angleToPoint(rp[0], rp[2]), st.ballAngle) >= 64 && e > 0x9000)
            return true;
        if (plcD8(b->dir, st.ballAngle) <= 48)
            return true;
    }
    if (st.waitX == 0 && st.waitZ == 0 &&
        (ballDropsOnRun() || (chaseFrame(*this) < frames(16) && p > 96) || e < 0x4000 ||
         (st.ballDistSq <= 0x40000 && p > 64)))
        return false;
    // Soon after a kick the old point stays if its height suits the reach no worse. newY is
    // negative, so the sum is a difference: with reach 300, an old height of 280 is 20 off and a
    // newY of -350 is 50 off.
    if (st.kickClock < static_cast<float>(frames(48))) {
        if (p >= 96 && std::abs(reach(*this) - height(*this)) <= std::abs(reach(*this) + plcTrunc(newY)))
            return false;
        return true;
    }
    if (q < 32 || q > 96)
        return true;
    if (e >= 0x10000 && (q < 64 || chaseFrame(*this) > frames(40) || b->speed <= 6144))
        return true;
    // Failing all else, the new plan is taken unless it meets the ball sooner than the kept one:
    // 20 frames kept against 25 new says yes, 30 against 25 says no.
    return chaseFrame(*this) <= b->targetFrame;
}

// ---- the executor of the locomotion modes

void Player::chaseExecute(std::uint16_t mode, std::uint16_t a, std::uint16_t m, std::int32_t v, std::int32_t u,
                          std::int32_t S)
{
    // Mode 5, and mode 0 when S is set, may exceed 6400. Modes 2, 3, 4 and the default let
    // runAlongside act first and take their own step only if it answers 0; 255 takes no step at
    // all.
    const std::int32_t capped = std::min(v, 6400);
    switch (mode) {
    case 0: ballStepA(S != 0 ? v : capped, S, 1); break;
    case 2:
        if (runAlongside(a, capped) == 0)
            updateLocomotion(a, m, capped, u);
        break;
    case 3:
        if (runAlongside(a, capped) == 0)
            moveStepF(a, m, capped, u);
        break;
    case 4:
        if (runAlongside(a, capped) == 0) {
            steerRun(a, m, capped, u);
            startJostle();
        }
        break;
    case 5:
        startMotion865(a, m, v, u);
        startJostle();
        break;
    case 6: moveStepD(a); break;
    case 255: break;
    default:
        if (runAlongside(a, capped) == 0)
            moveStartChecked(a, m, capped, u);
        break;
    }
}

}  // namespace game
