// Free running (action 7): a player without the ball goes to a target
// point at a target speed, facing a look direction of its own. The caller
// sets the target and the speed; the sub-states below choose the motions.
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunFields.h"
#include "prg/game/player/loco/gamePlayerRunFacing.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

using namespace plrun;

namespace {

// Mask for stickInput. When set, a starting run aims for 6400, decideRun narrows the look angle
// for far targets, and turnRunRound does not end by its countdown while the target is 512 units or
// more away.
constexpr std::uint32_t kDashBit = 0x800;


// Even slots own the even frames and odd slots the odd ones. updateRunTargets uses this to refresh
// the run direction on one frame and the look direction on the next.
bool ownFrame(const Player& p) { return (plShared().frameCounter & 1) == (p.st.slot & 1); }

// The motions of a bump's reaction that a runner plays with his action
// kept (the stumble, the run through and their like).
bool isContactReaction(std::int32_t motion)
{
    return motion == 389 || motion == 871 || motion == 1066 || motion == 1070 || motion == 1075;
}

// 0xFF stands for no controller, and is also the answer when there is no match.
std::uint8_t secondHolderId()
{
    const MatchState* m = gameMatch();
    return m != nullptr ? m->ballControllerId : 0xFF;
}

// Start a motion from a frame with a blend of n frames (mode 2).
void start(Player& p, std::int32_t motion, float frame, bool mirror, float blend)
{
    if (p.anime != nullptr)
        p.anime->startMotionAt(motion, frame, mirror, blend, 2);
}

// Switch the channel to another motion at the same phase.
void switchKeepPhase(Player& p, std::int32_t motion, bool mirror, float blend)
{
    if (p.anime == nullptr)
        return;
    // The phase is read before the motion is replaced and handed on in ten-thousandths: 0.25
    // becomes 2500. With a blend of 0 no blend is set here.
    const float t = p.anime->getNormTime();
    plMotionPlayAtWrapped(p.anime, motion, static_cast<std::int32_t>(t * 10000.0f));
    p.anime->f.mirror = mirror ? 1 : 0;
    if (blend > 0.0f)
        p.anime->setBlend(static_cast<std::int32_t>(blend), 2);
}

void brake(Player& p)
{
    p.st.speed -= static_cast<std::int32_t>(1024.0f * gameFrameFactor());
    if (p.st.speed < 0)
        p.st.speed = 0;
}

// Distances stay squared throughout this action. The limits are squares too: 0x4000 is 128 units,
// 0x10000 256, 0x24000 384, 0x40000 512, 0x90000 768, 0x100000 1024 and 0x400000 2048.
// arrivalRadius is compared with the squared value directly.
std::int32_t targetDistSq(Player& p) { return p.distSqToPoint(p.st.targetX, p.st.targetZ); }

// A bend of the run toward r: the running motion plays on, mirrored to
// the side r lies on against the look direction l, while facing and
// movement swing toward r by 1024 a frame (scaled to the frame rate) and
// the run keeps accelerating toward the target speed. No motion of its
// own: a bend is a run that turns, not a turn.
void runCurve(Player& p, std::uint16_t r, std::uint16_t l)
{
    if (p.anime != nullptr)
        p.anime->f.mirror = sideOf(r, l) ? 1 : 0;
    p.st.facing = plTurnTowardScaled(1024, p.st.facing, r);
    p.st.moveDir = plTurnTowardScaled(1024, p.st.moveDir, r);
    refDir(p) = p.st.moveDir;
    p.accelerate(targetSpeed(p), p.st.speedPenalty + 32);
}

// Kind of the squad player run (3 for one the AI does not drive here).
std::int32_t kindFor(Player& p, std::uint16_t r, std::int32_t D, std::int32_t fallback)
{
    // Callers pass 3 as the fallback, which matches none of their kind branches, so a player who
    // is not the sync owner stays in the step he is in as far as the kind decides.
    return p.isSyncOwner() ? runSituation(p, r, D, p.st.ballDistSq, fallback) : fallback;
}

// Sub-state 13: the run's (re)start.
void restartRun(Player& p)
{
    // Both abilities become percentages above a floor: ability 2 at 60 gives (60 - 20) * 100 / 80
    // = 50, ability 4 at 75 gives 50 as well. At or below the floor the result is 0.
    const std::int32_t a = p.ability(2);
    const std::int32_t b = p.ability(4);
    abilityPercentA(p) = static_cast<std::uint8_t>(a <= 20 ? 0 : (a - 20) * 100 / 80);
    abilityPercentB(p) = static_cast<std::uint8_t>(b <= 50 ? 0 : (b - 50) * 100 / 50);
    // No kind decided yet; decideRun writes the real one.
    runKind(p) = 255;
    savedRunDir(p) = p.angleToPoint(p.st.targetX, p.st.targetZ);
    // A reference, so the limits below change the stored target speed itself: it ends between 2816
    // and 6400.
    std::int32_t& v = targetSpeed(p);
    if (v < 2816)
        v = 2816;
    if (v > 6400 || (p.st.stickInput & kDashBit) != 0)
        v = 6400;
    stepCountdown(p) = 0;
    // A zero countdown makes sub-state 1, which runs next in the same frame, take a fresh decision
    // instead of carrying on an old mode.
    decisionCountdown(p) = 0;
    p.st.subState = 1;
}

// Step 8 of the decision: start or carry on the motion of a run mode.
void applyRunMode(Player& p, std::uint16_t r, std::uint16_t l, std::int32_t t)
{
    const std::uint16_t mode = runMode(p);
    // 255 is what turnStart leaves behind: the started motion is left to play until a new mode is
    // written.
    if (mode == 255)
        return;
    const std::int32_t f = plAngleDiff(r, p.st.facing);
    const std::int32_t v = targetSpeed(p);
    const std::int32_t motion = plMotionId(p.anime);
    // A body a sixteenth of a circle or more off the run direction is first brought round in
    // sub-state 144.
    if (f >= 4096) {
        p.st.subState = 144;
        p.postSyncEvent(3);
        return;
    }
    // Starts a running turn from its first frame. The sub-state is left alone, so decideRun comes
    // back next frame and finds mode 255.
    auto turnStart = [&](std::int32_t m) {
        start(p, m, 0.0f, sideOf(r, p.st.facing), 4.0f);
        p.st.motionSpeed = v;
        if (p.anime != nullptr)
            p.anime->f.frameStep *= 1.2f;
        p.setTurnRateToAngle(r);
        turnTarget(p) = r;
        runMode(p) = 255;
        p.postSyncEvent(8);
    };
    // Up to speed 1024 the motion starts from frame 0 with a turn toward r. Above that only the
    // motion is exchanged at the same phase, so the stride is not broken, and a motion already
    // playing is not restarted.
    auto sideStart = [&](std::int32_t m, std::uint16_t sub) {
        if (p.st.speed <= 1024) {
            start(p, m, 0.0f, sideOf(r, l), 4.0f);
            turnTarget(p) = r;
            p.setTurnRateToAngle(r);
        } else if (motion != m) {
            switchKeepPhase(p, m, sideOf(r, l), 4.0f);
        }
        p.st.subState = sub;
        p.postSyncEvent(8);
    };
    switch (mode) {
    case 0:
        // Mode 0 has three outcomes: a start from near standstill, motion 191 for a slow target
        // speed with the body almost in line, or a bend. The bend keeps the sub-state, so the
        // decision runs again next frame.
        if (p.st.speed <= 1024)
            turnStart(v > 4864 ? 104 : 105);
        else if (f <= 1024 && p.st.speed < 6400 && v <= 4864)
            sideStart(191, 23);
        else
            runCurve(p, r, l);
        return;
    case 1: sideStart(191, 23); return;
    case 2: sideStart(182, 64); return;
    case 3:
        if (v > 4864)
            sideStart(842, 64);
        else
            sideStart(846, 23);
        return;
    default: break;
    }
    // Straight on, or not decided yet.
    if (p.st.speed <= 1024 || t > 47) {
        if (t > 47) {
            turnStart(v > 4864 ? 104 : 105);
        } else {
            start(p, 842, 0.0f, sideOf(r, l), 4.0f);
            turnTarget(p) = r;
            p.st.subState = 64;
            p.postSyncEvent(8);
        }
        return;
    }
    // The body turns at half the rate of the movement, so facing trails the path a little.
    p.st.facing = plTurnTowardScaled(512, p.st.facing, r);
    p.st.moveDir = plTurnTowardScaled(1024, p.st.moveDir, r);
    refDir(p) = p.st.moveDir;
    p.accelerate(v, p.st.speedPenalty + 32);
    // These two motions are played to their end by sub-state 27; everything else becomes the
    // running cycle 846.
    if (motion == 279 || motion == 1065) {
        p.st.subState = 27;
    } else {
        if (motion != 846)
            switchKeepPhase(p, 846, mirrorOf(p), 4.0f);
        p.st.subState = 23;
    }
    p.postSyncEvent(8);
}

// Sub-state 1: the decision.
bool decideRun(Player& p, std::int32_t D)
{
    p.addStamina(-100);
    const std::uint16_t r = runDir(p);
    const std::uint16_t l = lookDir(p);
    savedRunDir(p) = r;
    switch (p.runContinue(D, r)) {
    case 0: p.postSyncEvent(5); return true;
    case 2:
        thirdCommand(p) = 0;
        p.st.subState = 16;
        p.postSyncEvent(3);
        p.leaveRunForBall();
        return true;
    default: break;
    }
    // runContinue may itself have moved the player to another step or action; going on would
    // overwrite that.
    if (p.st.subState != 1 || p.st.action != 7)
        return true;
    std::int32_t d = d8(l, r);
    const std::int32_t motion = plMotionId(p.anime);
    // Keeps a side run from flickering at its limits: 50 falls in the band of mode 2, which plays
    // 182. So in 182 the angle may wander from 18 to 84 before another mode is picked. The 41
    // below does the same for motion 276 and mode 3.
    if (motion == 182 && (secondHolderId() != 0xFF || p.st.ballDistSq > 0x400000) && d >= 18 && d <= 84)
        d = 50;
    if (motion == 276 && d >= 36 && d <= 100)
        d = 41;
    // Movement direction means little at low speed, so up to 1024 it counts as being in line.
    const std::int32_t t = p.st.speed > 1024 ? d8(p.st.moveDir, r) : 0;
    if (t >= 80) {
        p.turnWhileRunning(l);
        p.postSyncEvent(8);
        return true;
    }
    // Between decisions the chosen mode is just carried on. When play is not on, the decision is
    // taken every frame.
    if (decisionCountdown(p) != 0 && gameIsPlayOn()) {
        applyRunMode(p, r, l, t);
        return true;
    }
    decisionCountdown(p) = plrun::frames(8);
    // Mode selection is not changed by this cap, since anything above 84 gives mode 0. It lets a
    // dashing player with a far target pass the d <= 96 test of kind 4.
    if ((p.st.stickInput & kDashBit) != 0 && D > 0x100000 && d > 96)
        d = 96;
    const bool owner = p.isSyncOwner();
    const std::int32_t kind = kindFor(p, r, D, 3);
    runKind(p) = static_cast<std::uint8_t>(kind);
    if (kind == 0) {
        // Walks on unless this is the owner, slower than 1024 and within 128 units of the target;
        // he then goes to the stop in sub-state 16.
        if (!owner || p.st.speed >= 1024 || D >= 0x4000) {
            p.walkStep(r);
            refDir(p) = p.st.moveDir;
            p.st.subState = 14;
        } else {
            p.st.subState = 16;
        }
        p.postSyncEvent(3);
        p.postSyncEvent(8);
        return true;
    }
    if (kind == 1 || kind == 2 || kind == 5) {
        p.st.subState = 32;
        p.postSyncEvent(3);
        p.postSyncEvent(8);
        return true;
    }
    if (kind == 4) {
        // The fast run needs body and movement exactly in line, the target more than 384 units off
        // nearly straight ahead, and a speed of at least 5376.
        if (d <= 96 && p.st.facing == p.st.moveDir && D > 0x24000 && d8(r, p.st.moveDir) < 11 && p.st.speed >= 5376) {
            p.st.subState = 7;
            p.postSyncEvent(8);
            return true;
        }
        if (d > 96)
            d = 96;
    }
    // Look against run picks the mode: 15 gives 4, 30 gives 3, 60 gives 2, 100 gives 0. A player
    // who is not the owner plays the mode already stored.
    if (owner)
        runMode(p) = static_cast<std::uint16_t>(d <= 22 ? 4 : d <= 48 ? 3 : d <= 84 ? 2 : 0);
    applyRunMode(p, r, l, t);
    return true;
}

// Sub-states 4 (motion 447) and 5 (motion 0): standing.
bool standStep(Player& p, std::int32_t D)
{
    const std::uint16_t l = lookDir(p);
    const bool owner = p.isSyncOwner();
    const std::int32_t arrive = arrivalRadius(p);
    const MatchState* ms = gameMatch();
    const std::uint8_t restartKind = ms != nullptr ? ms->restartKind : 0;
    std::int32_t motion = plMotionId(p.anime);
    const std::int32_t g = plAngleDiff(l, p.st.facing);
    // Leaves the stand along the facing. Kind 0 walks back in 40; kinds 1 and 2, and any other
    // start from sub-state 5, go to the side step in 32; the rest return to the decision.
    auto goOn = [&](bool fromFive) {
        p.st.moveDir = p.st.facing;
        const std::uint8_t kind = runKind(p);
        if (kind == 0) {
            walkCountdown(p) = plrun::frames(16);
            p.st.subState = 40;
        } else if (fromFive || kind == 1 || kind == 2) {
            p.st.subState = 32;
        } else {
            p.st.subState = 1;
            p.postSyncEvent(3);
        }
        if (fromFive)
            decisionCountdown(p) = plrun::frames(16);
        p.postSyncEvent(fromFive ? 3 : 8);
    };
    if (p.st.subState == 4) {
        if (motion == 1047 || motion == 0) {
            p.st.subState = 5;
            p.postSyncEvent(3);
            return false;
        }
        if (gameIsPlayOn()) {
            if (motion >= 1934 && motion <= 2229 && p.anime != nullptr) {
                p.anime->startMotionBlend(447, 8);
                // Kept in step with the new motion, otherwise the test further down would start
                // 447 again without the blend.
                motion = 447;
            }
            // A ball nearer than 2048 units, or a look direction far off the facing, calls for
            // stand 5 instead.
            if (p.st.ballDistSq < 0x400000 || d8(l, p.st.facing) >= 64) {
                start(p, 0, 0.0f, mirrorOf(p), 4.0f);
                p.st.subState = 5;
                p.postSyncEvent(3);
                return false;
            }
        }
        if (p.anime != nullptr && p.anime->isFinished())
            p.anime->loopMotion();
        if (motion != 447)
            start(p, 447, 0.0f, mirrorOf(p), 4.0f);
        const std::int32_t need = restartKind == 2 ? 4096 : 8192;
        if (decisionCountdown(p) == 0 && g >= need) {
            // Gaps below 12288 are closed by turning the facing alone. Larger ones get the turning
            // motion 1050, limited to 24576: a gap of 30000 leaves 5424 for later.
            if (g < 12288) {
                p.st.facing = plTurnToward(l, p.st.facing, 1024);
            } else {
                turnTarget(p) = plTurnToward(l, p.st.facing, 24576);
                start(p, 1050, 0.0f, sideOf(turnTarget(p), p.st.facing), 4.0f);
                p.setTurnRateToAngle(turnTarget(p));
                p.st.subState = 26;
                p.postSyncEvent(3);
                decisionCountdown(p) = static_cast<std::uint8_t>(p.decisionDelay());
                p.postSyncEvent(8);
                return false;
            }
        }
        brake(p);
        if (p.st.speed == 0)
            p.st.moveDir = p.st.facing;
        // The 20% margin over the arrival limit stops a player at its edge from starting and
        // stopping in turn: a limit of 100000 needs more than 120000. The products are 64-bit
        // because a squared distance times ten can overflow 32 bits.
        if (owner && decisionCountdown(p) == 0 && p.st.speed == 0 && D > 0x10000 &&
            static_cast<std::int64_t>(D) * 10 > static_cast<std::int64_t>(arrive) * 12)
            goOn(false);
        return false;
    }
    // Sub-state 5.
    if (p.anime != nullptr && p.anime->isFinished())
        p.anime->loopMotion();
    if (motion == 447) {
        p.st.subState = 4;
        p.postSyncEvent(3);
        return false;
    }
    if (motion != 0)
        start(p, 0, 0.0f, mirrorOf(p), 4.0f);
    brake(p);
    if (p.st.speed == 0)
        p.st.moveDir = p.st.facing;
    // Unlike stand 4, the look direction must be within 8192 of the facing, unless the target is
    // over 1024 units away and standFlag is set.
    if (owner && (g <= 8192 || (D > 0x100000 && standFlag(p) != 0)) && D > 0x10000 &&
        static_cast<std::int64_t>(D) * 10 > static_cast<std::int64_t>(arrive) * 12 &&
        p.st.speed == 0) {
        goOn(true);
        return false;
    }
    const std::int32_t need = restartKind != 0 ? 4096 : 8192;
    if (decisionCountdown(p) == 0 && g >= need) {
        turnTarget(p) = l;
        // Sub-state 26 plays this turn out. It returns to stand 5 after motions 1047 to 1049 and
        // to stand 4 after any other.
        start(p, 1047, 0.0f, sideOf(l, p.st.facing), 4.0f);
        p.setTurnRateToAngle(l);
        p.st.subState = 26;
        decisionCountdown(p) = static_cast<std::uint8_t>(p.decisionDelay());
        p.postSyncEvent(8);
    }
    return false;
}

// Sub-state 8: turning a run round.
bool turnRunRound(Player& p, std::int32_t D)
{
    p.addStamina(-200);
    const std::uint16_t l = lookDir(p);
    const std::uint16_t r = runDir(p);
    const std::int32_t f = d8(r, p.st.facing);
    const std::int32_t motion = plMotionId(p.anime);
    const bool owner = p.isSyncOwner();
    // The owner drops out of the fast motion when his body is off the run or he has slowed. If the
    // body is off by more than 22 he goes back to the decision; if he is merely slow he
    // accelerates and stays in this step.
    if (owner && (f > 22 || p.st.speed < 5376)) {
        switchKeepPhase(p, motion == 190 ? 182 : 854, mirrorOf(p), 0.0f);
        if (f > 22) {
            decisionCountdown(p) = static_cast<std::uint8_t>(p.decisionDelay());
            p.st.subState = 1;
            p.postSyncEvent(8);
            return true;
        }
        p.accelerate(6400, p.st.speedPenalty + 32);
    } else {
        const std::int32_t t = d8(l, r);
        const std::int32_t a = datmanScaleAbove(p.ability(7), 50);
        // A better ability 7 lowers the reduction: with secondSpeedReduction 20 and a = 50 it is
        // 20 - 5 + 40 = 55.
        const std::int32_t n = secondSpeedReduction(p) - a / 10 + 40;
        if (t <= (motion == 21 ? 24 : 32)) {
            switchKeepPhase(p, 17, mirrorOf(p), 0.0f);
            p.accelerate(secondTargetSpeed(p), n);
        } else {
            // With look and run almost opposite the side would flip on tiny changes, so beyond 116
            // the present mirror is kept.
            const bool m = t <= 116 ? sideOf(r, l) : mirrorOf(p);
            // A change of side does not mirror 190 directly: it goes through 17 for a frame, and
            // the next call enters 190 on the new side.
            if (motion != 190)
                switchKeepPhase(p, 190, m, 0.0f);
            else if (m != mirrorOf(p))
                switchKeepPhase(p, 17, m, 0.0f);
            p.accelerate(secondTargetSpeed(p) - 1024, n);
        }
    }
    // The common step.
    p.st.facing = plTurnTowardScaled(256, p.st.facing, r);
    p.st.moveDir = plTurnTowardScaled(384, p.st.moveDir, r);
    refDir(p) = p.st.moveDir;
    const bool dash = (p.st.stickInput & kDashBit) != 0 && D >= 0x40000;
    const bool near = D < 0x4000;
    // Closer than 128 units the fast run ends for everyone. Otherwise only the owner ends it, when
    // the countdown is out and no dash toward a far target is on.
    if (near || (owner && decisionCountdown(p) == 0 && !dash)) {
        thirdCommand(p) = 0;
        if (near) {
            savedRunDir(p) = r;
            setTurnStep(p, d8(r, l));
        }
        switchKeepPhase(p, plMotionId(p.anime) == 190 ? 182 : 854, mirrorOf(p), 0.0f);
        p.st.subState = 9;
        // Half a second for sub-state 9 to run out.
        decisionCountdown(p) = static_cast<std::uint8_t>(gameFps() / 2);
        p.postSyncEvent(8);
    }
    return true;
}

// Sub-state 17: coming to a stand.
bool standToStill(Player& p, std::int32_t D)
{
    p.addStamina(-100);
    // Within 1024 units an unfinished stop ends the step here. Farther away a finished stop
    // restarts the run, and the restart test below is reached in either state.
    if (D < 0x100000) {
        if (p.standStill(1) == 0)
            return true;
    } else if (p.standStill(0) != 0) {
        p.st.subState = 13;
        p.postSyncEvent(3);
    }
    // Read after standStill, which may have started another motion.
    const std::int32_t motion = plMotionId(p.anime);
    // A stopping player runs again only when the target is beyond both the arrival limit and 512
    // units and he has almost stopped.
    if (p.isSyncOwner() && D > arrivalRadius(p) && D >= 0x40000 && p.st.speed < 1024 && squadRestartTest(p) &&
        (motion == 1060 || plrun::restartStateTest(p))) {
        // In these two motions the body is turned against the stored facing, so the facing is
        // corrected before the restart replaces the motion.
        if (motion == 182)
            p.st.facing = static_cast<std::uint16_t>(p.st.facing + sOf(p) * 6144);
        if (motion == 1060 && p.anime != nullptr)
            p.st.facing = p.anime->getBodyAngle();
        p.st.subState = 13;
        p.postSyncEvent(8);
    }
    return true;
}

// Sub-state 23: running.
bool runStep(Player& p, std::int32_t D)
{
    if (p.anime != nullptr && p.anime->isFinished())
        p.anime->loopMotion();
    p.addStamina(-100);
    const std::uint16_t l = lookDir(p);
    const std::uint16_t r = runDir(p);
    // In a network match the test decideRun makes is repeated on every running frame.
    if (isNetworkMatch()) {
        switch (p.runContinue(D, r)) {
        case 0: p.postSyncEvent(5); return true;
        case 2:
            p.st.subState = 16;
            p.postSyncEvent(3);
            p.leaveRunForBall();
            return true;
        default: break;
        }
    }
    const std::int32_t fa = plAngleDiff(p.st.facing, r);
    const std::int32_t ma = plAngleDiff(p.st.moveDir, r);
    const std::int32_t t = d8(l, r);
    const bool owner = p.isSyncOwner();
    const std::int32_t kind = kindFor(p, r, D, 3);
    runKind(p) = static_cast<std::uint8_t>(kind);
    bool runStepWanted = true;
    // Kind 0 beyond 768 units moves to sub-state 14 but still takes this frame's running step,
    // which may choose another sub-state. Nearer than that he simply runs on.
    if (kind == 0 && D >= 0x90000) {
        p.st.subState = 14;
        p.postSyncEvent(3);
    } else if (kind == 1 || kind == 2 || kind == 5) {
        p.st.subState = 32;
        p.postSyncEvent(3);
        return true;
    } else if (kind == 4 && p.st.facing == p.st.moveDir && D > 0x24000 && d8(r, p.st.moveDir) < 11 &&
               p.st.speed >= (448 - p.st.speedPenalty) * 12) {
        p.st.subState = 7;
        p.postSyncEvent(3);
        runStepWanted = false;
    }
    // With body and movement both off, the turn waits for the end of the stride. Holding the
    // countdown at 1 meanwhile blocks the speed-up test at the end of this step.
    if (runStepWanted && fa > 4095 && ma > 4095) {
        if (p.anime != nullptr && p.anime->getNormTime() >= 1.0f) {
            p.st.subState = 144;
            p.postSyncEvent(3);
        } else {
            decisionCountdown(p) = 1;
        }
    }
    if (runStepWanted) {
        // A slow player is turned on the spot only if the run direction has moved well away from
        // the one he started for.
        if (p.st.speed >= 2048 || d8(r, turnTarget(p)) < 48) {
            p.st.facing = plTurnTowardScaled(512, p.st.facing, r);
            p.st.moveDir = plTurnTowardScaled(1024, p.st.moveDir, r);
            refDir(p) = r;
            // Up to the start mark the motion sets the speed; after it the run accelerates by
            // itself.
            if (plMotionFrame(p.anime) < startMark(p)) {
                p.updateMotionSpeed();
            } else {
                std::int32_t v = targetSpeed(p);
                // This step's pace stays between 4096 and 4864: a target of 3000 is raised to 4096
                // and one of 6400 held at 4864.
                v = v < 4096 ? 4096 : v > 4864 ? 4864 : v;
                p.accelerate(v, p.st.speedPenalty + 32);
                const std::int32_t motion = plMotionId(p.anime);
                // The gap between 30 and 14 is deliberate slack: from 14 to 30 the present motion
                // stays, so a small swing does not switch back and forth.
                if (motion == 846 && t > 30)
                    switchKeepPhase(p, 191, sideOf(r, l), 0.0f);
                else if (motion != 846 && t < 14)
                    start(p, 846, static_cast<float>(plMotionFrame(p.anime)), mirrorOf(p), 4.0f);
            }
        } else {
            p.st.subState = 144;
            p.postSyncEvent(3);
        }
    }
    if (owner && D < arrivalRadius(p)) {
        thirdCommand(p) = 0;
        if (p.st.speed == 0) {
            savedRunDir(p) = p.st.facing;
            const std::int32_t delay = p.decisionDelay();
            // Spreads out the first move after arriving: a delay of 8 gives at least 8 and at most
            // about three times that.
            decisionCountdown(p) = static_cast<std::uint8_t>(delay + gameRandomBelow(2 * delay));
            p.st.subState = 4;
        } else {
            p.st.subState = 16;
        }
        p.postSyncEvent(8);
    } else if (D >= 0x90000 && decisionCountdown(p) == 0 && p.st.speed > 4352 &&
               (targetSpeed(p) > 4864 || D > 1536 * 1536)) {
        targetSpeed(p) = 6400;
        p.st.subState = 1;
        p.postSyncEvent(8);
    }
    return true;
}

// Sub-state 64: a run change.
bool runChange(Player& p, std::int32_t D)
{
    std::int32_t motion = plMotionId(p.anime);
    // Not only at the end of the track: 854 loops its run cycle, the first
    // range up to its mark, and brakes only when a stop starts it there.
    if ((motion == 182 || motion == 842 || motion == 854) && p.anime != nullptr)
        p.anime->loopMotion();
    p.addStamina(-100);
    const std::uint16_t l = lookDir(p);
    const std::uint16_t r = runDir(p);
    const std::int32_t t = d8(l, r);
    const std::int32_t fa = plAngleDiff(p.st.facing, r);
    const std::int32_t kind = kindFor(p, r, D, 3);
    runKind(p) = static_cast<std::uint8_t>(kind);
    bool common = true;
    if (kind == 0) {
        // Kind 0 keeps running only within 768 units and with the movement within 32 of the run
        // direction; otherwise sub-state 14 takes over.
        if (!(D < 0x90000 && d8(r, p.st.moveDir) < 33)) {
            p.st.subState = 14;
            p.postSyncEvent(3);
            common = false;
        }
    } else if (kind == 1 || kind == 2 || kind == 5) {
        p.st.subState = 32;
        p.postSyncEvent(3);
        common = false;
    } else if (kind == 4 && p.st.facing == p.st.moveDir && D > 0x24000 && d8(r, p.st.moveDir) <= 10 &&
               p.st.speed >= 5376) {
        p.st.subState = 7;
        p.postSyncEvent(3);
        common = false;
    }
    if (common) {
        const std::int32_t v = targetSpeed(p);
        // Body and movement agree with each other but not with the run direction, so the whole
        // player has to be turned.
        if (d8(p.st.moveDir, p.st.facing) < 9 && fa > 4095) {
            p.st.subState = 144;
            p.postSyncEvent(3);
        } else if (p.st.speed < 6400 && v <= 4864) {
            switchKeepPhase(p, motion == 842 ? 846 : 191, mirrorOf(p), 4.0f);
            p.st.subState = 23;
            p.postSyncEvent(8);
        } else if (t < 23) {
            if (p.st.speed > 4352 && motion != 842) {
                switchKeepPhase(p, 842, mirrorOf(p), 0.0f);
                // Updated so that the test for 854 below sees the motion now playing.
                motion = 842;
            }
            p.st.facing = plTurnTowardScaled(1024, p.st.facing, r);
            p.st.moveDir = plTurnTowardScaled(1024, p.st.moveDir, r);
            refDir(p) = r;
            p.st.motionSpeed = v;
            if (motion == 854 && p.st.speed < 4352)
                p.updateMotionSpeed();
            else
                p.accelerate(v, p.st.speedPenalty + 32);
        } else {
            runCurve(p, r, l);
        }
    }
    // Checked last on purpose: arrival overrides whichever sub-state was chosen above.
    if (p.isSyncOwner() && D < arrivalRadius(p)) {
        thirdCommand(p) = 0;
        p.st.subState = 16;
        p.postSyncEvent(8);
    }
    return true;
}

// Sub-state 128: the special motions.
void specialMotionStep(Player& p, std::int32_t D)
{
    const std::int32_t motion = plMotionId(p.anime);
    const std::int32_t s = sOf(p);
    const bool owner = p.isSyncOwner();
    const bool finished = p.anime != nullptr && p.anime->isFinished();
    bool arrivalTest = true;
    if (motion == 19 || motion == 193) {
        // The last step snaps to the target instead of passing it: with a rate of 800 and 500 to
        // go, the facing lands exactly on it.
        if (plAngleDiff(p.st.facing, turnTarget(p)) <= static_cast<std::uint16_t>(p.st.turnRate))
            p.st.facing = turnTarget(p);
        else
            p.st.facing = static_cast<std::uint16_t>(p.st.facing + s * p.st.turnRate);
        refDir(p) = p.st.moveDir;
        p.updateMotionSpeed();
        if (finished) {
            plMotionReplayBlend(p.anime);
            if (runKind(p) == 0) {
                walkCountdown(p) = plrun::frames(16);
                p.st.subState = 40;
            } else {
                p.st.subState = 32;
            }
            p.postSyncEvent(8);
        }
    } else if (motion == 861) {
        if (!finished) {
            p.st.facing = plTurnTowardScaled(2048, p.st.facing, turnTarget(p));
            p.st.moveDir = plTurnTowardScaled(2048, p.st.moveDir, turnTarget(p));
            // Loses 3% a call down to 1920: 3000 becomes 2910.
            p.st.speed = p.st.speed * 97 / 100;
            if (p.st.speed < 1920)
                p.st.speed = 1920;
            refDir(p) = p.st.moveDir;
        } else {
            start(p, 1065, 18.0f, mirrorOf(p), 4.0f);
            p.st.subState = 14;
            p.postSyncEvent(8);
        }
    } else if (motion == 1064) {
        p.st.facing = plTurnToward(turnTarget(p), p.st.facing, static_cast<std::uint16_t>(p.st.turnRate));
        p.accelerate(1408, p.st.speedPenalty / 2 + 16);
        refDir(p) = p.st.moveDir;
        if (finished) {
            start(p, 1065, 40.0f, mirrorOf(p), 4.0f);
            p.st.subState = 14;
            p.postSyncEvent(8);
        }
    } else if (motion == 44 || motion == 107 || motion == 709 || motion == 1220 || motion == 1238) {
        p.stepMotion();
        if (finished) {
            p.st.subState = 13;
            plMotionReplay(p.anime);
            if (p.anime != nullptr)
                p.anime->setBlend(4, 2);
            p.postSyncEvent(8);
        }
        // Leaves before the arrival test, so these motions are not cut short by reaching the
        // target.
        return;
    } else if (owner) {
        // Any other motion does not belong to this step, so the owner stops. The arrival test is
        // skipped because it would set the same sub-state and post the event again.
        p.st.subState = 16;
        p.postSyncEvent(3);
        arrivalTest = false;
    }
    if (arrivalTest && owner && D < arrivalRadius(p)) {
        thirdCommand(p) = 0;
        p.st.subState = 16;
        p.postSyncEvent(3);
    }
}

}  // namespace

// Frames to wait before the next decision, from 4 for movement kind 7 to 12 for kind 0. Callers
// store it in a byte countdown.
std::int32_t Player::decisionDelay()
{
    switch (movementKind(*this)) {
    case 0: return plrun::frames(12);
    case 2: return plrun::frames(10);
    case 6: return plrun::frames(6);
    case 7: return plrun::frames(4);
    default: return plrun::frames(8);
    }
}

std::uint16_t Player::chooseLookDirection()
{
    // Away from the owner the stored look direction is kept and not worked out locally.
    if (isNetworkMatch() && !isSyncOwner())
        return lookDir(*this);
    if (runKind(*this) == 5)
        return st.ballAngle;
    const std::uint16_t toTarget = angleToPoint(st.targetX, st.targetZ);
    switch (movementKind(*this)) {
    // Kind 1 turns from the present facing toward the target by at most an eighth of a circle;
    // kind 4 turns the back to the target; kinds 6 and 7 look from the ball toward the movement by
    // at most a quarter circle.
    case 1: return plTurnToward(toTarget, st.facing, 8192);
    case 4: return static_cast<std::uint16_t>(toTarget + 32768);
    case 6:
    case 7: return plTurnToward(st.moveDir, st.ballAngle, 16384);
    default: return st.ballAngle;
    }
}

std::uint16_t Player::chooseRunDirection()
{
    const std::uint16_t d = angleToPoint(st.targetX, st.targetZ);
    // A change of direction of 40 asks for 10 frames of settling. The countdown is raised here,
    // never lowered; freeRun takes one off each frame.
    const std::int32_t settle = d8(st.moveDir, d) / 4;
    if (settle > settleCountdown(*this))
        settleCountdown(*this) = static_cast<std::uint8_t>(settle);
    const float x = st.pos[0];
    const float z = st.pos[2];
    if (std::abs(x) > 13465.0f && std::abs(std::abs(z) - 951.0f) <= 256.0f) {
        // Behind a goal line, near a post's line: round the post, not
        // through the net.
        const float s = z >= 0.0f ? 1.0f : -1.0f;
        // Picks the side of the post he is on: z = 1000 aims at 951 + 256 = 1207, z = 800 at 951 -
        // 256 = 695. s keeps the sign of z.
        const float t = std::abs(z) >= 951.0f ? 1.0f : -1.0f;
        return angleToPoint(0.0f, s * (951.0f + 256.0f * t));
    }
    return d;
}

// Runs before the steps and goes by the sub-state the frame began with. Steps that run freely
// refresh one direction a frame, alternating; turns under way keep theirs, since a moving target
// would disturb them.
void Player::updateRunTargets()
{
    const bool own = ownFrame(*this);
    auto look = [this] { lookDir(*this) = chooseLookDirection(); };
    auto run = [this] { runDir(*this) = chooseRunDirection(); };
    switch (st.subState) {
    case 1:
    case 27:
    case 32:
    case 33:
    case 64:
    case 128:
        own ? run() : look();
        break;
    case 4:
    case 16:
        if (!own)
            look();
        break;
    case 5:
        // Besides the alternate frames, it looks once more just after the decision delay was set.
        if (!own || decisionCountdown(*this) == decisionDelay() - 1)
            look();
        break;
    case 7:
    case 8:
        look();
        // Shortly after a kick, while nobody controls the ball, the player holds his present line.
        if (secondHolderId() == 0xFF && st.kickClock < static_cast<float>(plrun::frames(16)))
            runDir(*this) = st.moveDir;
        else
            run();
        break;
    case 23:
        // During a locked turn, or while body and movement differ by more than 8, both directions
        // are held.
        if (turnLock(*this) != 0 || d8(st.facing, st.moveDir) > 8)
            break;
        own ? run() : look();
        break;
    case 28:
        if (isSyncOwner()) {
            // The owner's target becomes a point 592 units behind him, against his attacking
            // direction, at the same z.
            st.targetX = st.pos[0] - static_cast<float>(st.attackDir) * 592.0f;
            st.targetZ = st.pos[2];
        }
        runDir(*this) = angleToPoint(st.targetX, st.targetZ);
        look();
        break;
    case 40:
        if (own) {
            if (walkCountdown(*this) == 0)
                run();
            else
                --walkCountdown(*this);
        } else {
            look();
            if (st.speed < 1024)
                run();
        }
        break;
    case 9:
    case 10:
    case 17:
    case 26:
    case 29:
    case 30:
    case 34:
    case 48:
    case 49: break;
    default:
        look();
        run();
        break;
    }
}

void Player::leaveRunForBall()
{
    if (std::abs(st.pos[0]) > 13465.0f)
        avoidGoalFrame();
    Manager* m = Manager::current();
    const MatchState* s = gameMatch();
    // Only a player a person's cursor holds hands over to the ball actions,
    // or any player while the match lets every free runner do so. The
    // computer's cursor (controller 8) does not count: the idle action hands
    // a computer-driven player straight back to this run, so he would swap
    // between the two every frame and never move.
    bool held = false;
    if (m != nullptr && m->cursors != nullptr)
        for (const gameCursor& c : m->cursors->cursor)
            held = held || (c.controller < 8 && c.held == st.slot);
    // The ball's controller whom the computer runs: a free run never takes
    // him to the ball he controls (the computer's stick does not steer this
    // run), and while he controls it his team-mates leave it to him, so he
    // goes for it himself or it would lie still beside him.
    if (!held && s != nullptr && gameIsPlayOn() && s->ballControllerId == st.playerId &&
        s->ballHolderId != st.playerId && decideGoForBall() != 0)
        return;
    if (!held && (s == nullptr || s->freeRunAllPlayers == 0))
        return;
    if (s != nullptr && s->ballHolderId == st.playerId) {
        runMode(*this) = 0;
        startDribble();
        return;
    }
    // Past this point the player is held by a cursor, which also proves that m is not null for the
    // ball lookup below.
    if (!held || !gameIsPlayOn())
        return;
    std::uint16_t action = 0;
    // Standing gives action 0 and a clear state bit gives 1. Otherwise a controlled or touched
    // ball gives 1, except that an off-ball player stays in the run, and a loose ball gives 22.
    if (st.speed == 0) {
        action = 0;
    } else if ((st.stateFlags & 1u) == 0) {
        action = 1;
    } else {
        const Ball* b = m->ball;
        if (secondHolderId() != 0xFF || (b != nullptr && b->touchKind == 1)) {
            if (isOffBall())
                return;
            action = 1;
        } else {
            action = 22;
            walkCountdown(*this) = static_cast<std::uint8_t>(gameFps() / 4);
        }
    }
    setAction(action, 0);
    postSyncEvent(3);
}

// Refreshes the look and run directions, repairs a finished bump reaction, then runs the step of
// the current sub-state. A step normally hands on by writing subState for the next frame. If the
// action is still 7 afterwards, leaveRunForBall may pass the player to another action.
void Player::freeRun()
{
    st.contactState = 2;
    std::int32_t D = targetDistSq(*this);
    st.savedAction = 255;
    st.pos[1] = 0.0f;
    st.vel[1] = 0.0f;
    updateRunTargets();
    addStamina(-100);
    if (settleCountdown(*this) != 0)
        --settleCountdown(*this);

    // A bump's reaction replaces his run motion and leaves him in the
    // step he was in; the steps know only their own motions, and some
    // (the run change and its bend below the speed that switches the
    // motion) would hold the reaction's last frame for good. At its end he
    // runs on: the run cycle from its start and the run begun over.
    if (anime != nullptr && isContactReaction(plMotionId(anime)) && anime->isFinished()) {
        plMotionPlayAtWrapped(anime, 842, 0);
        anime->setBlend(4, 2);
        // Sub-state 0 restarts the run in the loop below, during this same frame.
        st.subState = 0;
        postSyncEvent(3);
    }

    const bool owner = isSyncOwner();
    const std::int32_t arrive = arrivalRadius(*this);
    const std::int32_t s = sOf(*this);
    // Taken after the reaction was replaced, so the steps see the new motion.
    const std::int32_t motion = plMotionId(anime);
    bool done = false;  // the frame's work ended early

    // Several passes let a sub-state that only prepares hand over without losing a frame, as 7 to
    // 8, 16 to 17 or 28 to 29 to 30. The longest chain here is three, from an unknown sub-state
    // through 0 to 1; the bound keeps the loop finite.
    for (int pass = 0; pass < 4 && !done; ++pass) {
        const std::uint16_t sub = st.subState;
        bool again = false;  // continue with the new sub-state in the same frame
        switch (sub) {
        case 0:
            // 128 has no case of its own in applyRunMode, so it is treated as straight on until a
            // mode is chosen.
            runMode(*this) = 128;
            settleCountdown(*this) = 0;
            [[fallthrough]];
        case 13:
            restartRun(*this);
            again = true;
            break;
        case 1: done = decideRun(*this, D); break;
        case 4:
        case 5: done = standStep(*this, D); break;
        case 7:
            // One second's worth of frames for the fast run of sub-state 8.
            decisionCountdown(*this) = static_cast<std::uint8_t>(gameFps());
            st.subState = 8;
            again = true;
            break;
        case 8: done = turnRunRound(*this, D); break;
        case 9: {
            addStamina(-200);
            // 854 loops its run cycle (up to its mark) as 182 loops whole.
            if (anime != nullptr)
                anime->loopMotion();
            st.motionSpeed = 6400 - 12 * st.speedPenalty;
            updateMotionSpeed();
            const bool outside = std::abs(st.pos[0]) > 13465.0f || std::abs(st.pos[2]) > 8729.0f;
            if (owner && (decisionCountdown(*this) == 0 || outside)) {
                // Stops when the target is within 128 units or lies well off the line of the run;
                // otherwise the run starts over.
                const bool stop = D < 0x4000 || d8(angleToPoint(st.targetX, st.targetZ), refDir(*this)) >= 64;
                st.subState = stop ? 16 : 13;
                postSyncEvent(3);
            }
            refDir(*this) = st.moveDir;
            break;
        }
        case 10:
            addStamina(-100);
            brake(*this);
            st.facing = static_cast<std::uint16_t>(st.facing - s * turnStep(*this));
            // After frame 14 the spin fades by 30% a frame: 100, 70, 49.
            if (plMotionFrame(anime) > 14)
                setTurnStep(*this, turnStep(*this) * 7 / 10);
            if (anime != nullptr && anime->isFinished()) {
                start(*this, 447, 0.0f, mirrorOf(*this), 4.0f);
                decisionCountdown(*this) = static_cast<std::uint8_t>(decisionDelay());
                st.subState = 4;
                postSyncEvent(8);
            }
            break;
        case 14:
            addStamina(-100);
            if (motion == 188 || motion == 189) {
                // The turn takes place in the first 20 frames; after that the player is held still
                // until the motion ends.
                if (plMotionFrame(anime) < 20) {
                    if (plAngleDiff(st.facing, turnTarget2(*this)) <= static_cast<std::uint16_t>(st.turnRate))
                        st.facing = turnTarget2(*this);
                    else
                        st.facing = static_cast<std::uint16_t>(st.facing + s * st.turnRate);
                    updateMotionSpeed();
                } else {
                    st.speed = 0;
                }
                if (anime != nullptr && !anime->isFinished()) {
                    done = true;
                    break;
                }
            }
            if (plrun::startLookTurn(*this, lookDir(*this)) != 0) {
                // A look turn in 19 or 193 is played by the special-motion
                // step, which turns the facing; left here it would start
                // again every frame and the player would never turn.
                const std::int32_t m = plMotionId(anime);
                if (m == 19 || m == 193) {
                    st.subState = 128;
                    postSyncEvent(3);
                }
                done = true;
                break;
            }
            // No look turn was needed, so he walks back, with the run direction held at first by
            // the countdown.
            walkCountdown(*this) = plrun::frames(16);
            st.subState = 40;
            postSyncEvent(3);
            break;
        case 16:
            addStamina(-100);
            if (isInMotionGroupB()) {
                setAction(24, 0);
                done = true;
                break;
            }
            runToward(lookDir(*this));
            st.subState = 17;
            postSyncEvent(8);
            // Sub-state 17 has to follow in the same frame so that the stop begins at once.
            again = true;
            break;
        case 17: done = standToStill(*this, D); break;
        case 23: done = runStep(*this, D); break;
        case 26: {
            st.facing = plTurnToward(turnTarget(*this), st.facing, static_cast<std::uint16_t>(st.turnRate));
            updateMotionSpeed();
            // A target that has moved far enough away breaks off the turn.
            if (owner && D > arrive && D >= 0x40000 && squadRestartTest(*this) && plrun::restartStateTest(*this)) {
                st.subState = 13;
                postSyncEvent(3);
                break;
            }
            if (anime != nullptr && anime->isFinished()) {
                decisionCountdown(*this) = static_cast<std::uint8_t>(decisionDelay());
                if (motion >= 1047 && motion <= 1049) {
                    start(*this, 0, 0.0f, mirrorOf(*this), 4.0f);
                    st.subState = 5;
                } else {
                    start(*this, 447, 0.0f, mirrorOf(*this), 4.0f);
                    st.subState = 4;
                }
                postSyncEvent(8);
            }
            break;
        }
        case 27:
            addStamina(-100);
            // The side is renewed only when run and look differ clearly; near zero it could flip
            // every frame.
            if (d8(runDir(*this), lookDir(*this)) > 22 && anime != nullptr)
                anime->f.mirror = sideOf(runDir(*this), lookDir(*this)) ? 1 : 0;
            updateMotionSpeed();
            if (anime != nullptr && anime->isFinished()) {
                plMotionReplay(anime);
                st.subState = 1;
                postSyncEvent(8);
            }
            break;
        case 28: {
            savedRunDir(*this) = runDir(*this);
            turnFrames(*this) = 0;
            decisionCountdown(*this) = 0;
            if (st.speed < 2048)
                st.moveDir = runDir(*this);
            std::int32_t& v = targetSpeed(*this);
            // The result is one of two speeds: a target at or below the low limit becomes that
            // limit, and anything above it, or a dash, becomes 6400. With a penalty of 10 the
            // limit is 2696.
            const std::int32_t low = 2816 - 12 * st.speedPenalty;
            if (v < low)
                v = low;
            if (v > low || (st.stickInput & kDashBit) != 0)
                v = 6400;
            walkCountdown(*this) = plrun::frames(16);
            st.subState = 29;
            again = true;
            break;
        }
        case 29:
            runToward(chooseLookDirection());
            st.subState = 30;
            postSyncEvent(8);
            again = true;
            break;
        case 30:
            addStamina(-100);
            standStill(1);
            if (st.speed < 1024) {
                walkCountdown(*this) = plrun::frames(16);
                st.subState = 40;
                postSyncEvent(3);
            }
            break;
        case 32:
            decisionCountdown(*this) = static_cast<std::uint8_t>(gameFps() / 2);
            st.subState = 33;
            // Sub-state 33 runs straight away, so the half second counts from the first side step.
            [[fallthrough]];
        case 33:
        case 34: sideStep(D); break;
        case 40: walkBackStep(D); break;
        case 48:
            // The body turns its back to the direction of movement while he keeps moving along
            // turnTarget. From frame 20 motion 3 starts, and sub-state 49 turns the body round to
            // that direction.
            st.facing = plTurnTowardScaled(1024, st.facing, static_cast<std::uint16_t>(turnTarget(*this) + 32768));
            st.motionSpeed = targetSpeed(*this);
            updateMotionSpeed();
            st.moveDir = turnTarget(*this);
            refDir(*this) = turnTarget(*this);
            if (plMotionFrame(anime) >= 20) {
                const bool mirror = sideOf(st.moveDir, st.ballAngle);
                start(*this, 3, 0.0f, mirror, 4.0f);
                setTurnRateToAngle(turnTarget(*this));
                st.subState = 49;
                // sOf is asked again here, because the start above may have changed the mirror and
                // s dates from before it.
                st.facing = static_cast<std::uint16_t>(st.facing - sOf(*this) * st.turnRate);
                postSyncEvent(8);
            }
            break;
        case 49:
            if (plAngleDiff(st.facing, turnTarget(*this)) <= static_cast<std::uint16_t>(st.turnRate))
                st.facing = turnTarget(*this);
            else
                st.facing = static_cast<std::uint16_t>(st.facing - s * st.turnRate);
            updateMotionSpeed();
            if (anime != nullptr && anime->isFinished()) {
                plMotionReplayBlend(anime);
                st.subState = 13;
                postSyncEvent(8);
            }
            break;
        case 64: done = runChange(*this, D); break;
        case 128: specialMotionStep(*this, D); break;
        case 144:
            lookDir(*this) = chooseLookDirection();
            runDir(*this) = chooseRunDirection();
            turnOnSpot(lookDir(*this), runDir(*this), plAngleDiff(runDir(*this), st.facing), D);
            postSyncEvent(8);
            break;
        default:
            // An unknown step starts the action over in the same frame.
            st.subState = 0;
            again = true;
            break;
        }
        // A step that changed the action ends the loop, since the sub-state may no longer belong
        // to this run.
        if (!again || st.action != 7)
            break;
        D = targetDistSq(*this);
    }
    if (st.action == 7)
        leaveRunForBall();
    postSyncEvent(5);
}

}  // namespace game
