// The challenge families that play the ball first time with a kick, a
// flick, a lob, a cushion or a short touch (sub-states 40 to 96), and the
// foot contact test of the contested touch.
#include <algorithm>
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/challenge/gamePlayerChallengeFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/contact/gamePlayerPossession.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace plcha {

using game::Ball;
using game::Player;
using game::plcBall;

namespace {

bool stickSet() { return plact::stick() != 0; }
bool dashHeld(const Player& p) { return (p.st.stickInput & 0x800u) != 0; }
std::int32_t random0(std::int32_t n) { return n > 0 ? static_cast<std::int32_t>(sysRandomNext() % static_cast<std::uint32_t>(n)) : 0; }
// These draws come from gameMatchRandom, while random0 draws from sysRandomNext; swapping one for
// the other changes the sequence of both.
std::int32_t G(std::int32_t n) { return static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(n))); }
std::int32_t motionOf(const Player& p) { return plMotionId(p.anime); }
std::int32_t L(const Player& p) { return plMotionFrames(motionOf(p)); }
std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }
// The sum wraps round the full circle of 65536: 1000 turned by -2048 is 64488.
std::uint16_t turned(std::uint16_t a, std::int32_t by) { return static_cast<std::uint16_t>(a + by); }

// The ball lies more than n above the contact point of the current frame.
bool ballAboveContact(Player& p, float n)
{
    const Ball* b = plcBall();
    // The contact point is worked out anew on each call, so the value read in the next statement
    // belongs to the current frame. Height is negative up: with the contact at -40 and n at 16 the
    // ball must be below the value -56.
    p.motionContactPoint(motionOf(p), plMotionFrame(p.anime), p.st.facing, p.anime->f.mirror);
    return b->pathY[0] < game::plcContactPoint()[1] - n;
}

// While the dash is held the touch bonus rises by 256 up to 2048, with a
// first jump of 1536 more.
void raiseBonus(Player& p)
{
    // From 0 the bonus goes to 1792 in the first frame and 2048 in the second. The final min is
    // needed because the jump can overshoot: 1200 becomes 1456, then 2992. Letting go of the dash
    // does not lower it here.
    if (dashHeld(p) && touchBonus(p) < 2048) {
        touchBonus(p) += 256;
        if (touchBonus(p) < 1536)
            touchBonus(p) += 1536;
        touchBonus(p) = std::min(touchBonus(p), 2048);
    }
}

// decideNextAction (3) answering non-zero ends the frame with the tail.
bool nextEnds(Player& p)
{
    if (p.decideNextAction(3) == 0)
        return false;
    commonTail(p);
    return true;
}

// The constant true lets the call stand last in an && chain, so the tail runs exactly when the
// conditions before it hold.
bool endWithTail(Player& p)
{
    commonTail(p);
    return true;
}

}  // namespace

// Sub-state 40: first-time kick.
void runFirstTimeKick(Player& p, const Frame& fr)
{
    p.stepMotion();
    const std::int32_t m = motionOf(p), sign = mirrorSign(p), c = plact::chargeCount(p);
    if (p.anime->isAtKeyFrame()) {
        std::uint16_t D = plact::actionWordA(p);
        // For speed 8000 and sa of 50 the base is 6800 - 150 + 809 = 7459. The variance is taken
        // with the prepared direction, before the motion below turns it.
        std::int32_t P = p.kickValueVariance((p.st.speed + 19200) / 4 - 3 * sa(p) + 809, D);
        switch (m) {
        case 503: D = turned(D, sign * 6144); P -= 3584; break;
        case 77: P += 512; break;
        case 267: P += 1536; break;
        case 505: D = turned(D, sign * 3072); P -= 3072; break;
        case 659: P -= 1024; break;
        default: break;
        }
        // Bonus, charge and roll are added after the variance and are not varied by it. Eight
        // charges add 2048.
        Touch t;
        t.power = P + 256 * c + p.touchPowerBonus() + p.abilityRoll();
        t.dir = D;
        t.height = p.touchLift();
        t.varied = false;
        t.spin = -2048 - G(1024);
        t.timer = -1;
        if (keyTouch(p, t))
            plact::ballStance(p) = 0;
    }
    lateStance3(p, fr);
    if (nextEnds(p))
        return;
    // Up to five frames before the touch, an input within 16/256 of a turn (22.5 degrees) of his
    // facing may replace the kick with a running touch.
    if (fr.f0 < fr.K - 4 && d8(inputDir(p), p.st.facing) <= 16 && p.startRunningTouchB() != 0) {
        p.postSyncEvent(2);
        commonTail(p);
        return;
    }
    // Around the touch a new take is held back: with K 12, E 18 and L 40 that is frames 8 to 18. A
    // centred stick in the first ten frames lifts the block.
    const bool inWindow = fr.K - 4 <= fr.f0 && fr.f0 <= fr.E && fr.f0 <= L(p) - 5;
    const bool early = fr.f0 <= 10 && !stickSet();
    if (d8(inputDir(p), plact::actionWordA(p)) >= 14 && !hasSaved(p) && (!inWindow || early) && takeTest(p))
        return;
    if (c != 0 && !hasSaved(p) && fr.f0 >= fr.E0) {
        chargedDribble(p);
        return;
    }
    const Ball* b = plcBall();
    // A saved action may cut in while the touch is still at least six frames away, provided facing
    // and ball both lie within 45 degrees of their reference directions.
    if (d8(p.st.facing, p.st.moveDir) <= 32 && d8(b->dir, p.st.ballAngle) <= 32 && hasSaved(p) && fr.f0 <= fr.K - 6) {
        resume704(p, 0, 6);
        return;
    }
    if (game::plcIsPossessor(p) && dashHeld(p) && m == 505 && fr.f0 <= 14 && takeTest(p))
        return;
    finish(p);
    // finish can end the challenge, and what follows is meant for action 2 alone. The same check
    // guards the tail after tryResumeOrChallenge.
    if (p.st.action != 2)
        return;
    if (fr.f0 > 30)
        p.ballPlayHelperF(plact::holdAngle(p));
    p.tryResumeOrChallenge();
    if (p.st.action == 2)
        commonTail(p);
}

// Sub-state 48: first-time kick with a bonus from the ball's pace.
void runPaceKick(Player& p, const Frame& fr)
{
    Ball* b = plcBall();
    raiseBonus(p);
    p.stepMotion();
    const std::int32_t m = motionOf(p), sign = mirrorSign(p), c = plact::chargeCount(p);
    const bool lowRule = m == 71 || m == 137 || m == 674;
    if (p.anime->isAtKeyFrame()) {
        plact::holdAngle(p) = plact::actionWordB(p);
        std::uint16_t D = plact::actionWordB(p);
        // For speed 8000 and sa of 50 this is 6720 + 681 - 150 = 7251, which the switch then
        // adjusts for the motion.
        std::int32_t P0 = (p.st.speed + 25600) / 5 + 681 - 3 * sa(p);
        bool paceGroup = false;
        switch (m) {
        // Hold angle and kick direction are turned opposite ways, so they end 4096 apart, 22.5
        // degrees, around the planned direction.
        case 84:
            plact::holdAngle(p) = turned(plact::holdAngle(p), -sign * 2048);
            D = turned(D, sign * 2048);
            P0 += 2048;
            break;
        case 137: P0 += 1024; paceGroup = true; break;
        case 502: D = turned(D, sign * 2048); P0 -= 2560; break;
        case 504: D = turned(D, sign * 2048); P0 -= 3072; break;
        case 658: P0 -= 512; break;
        default: P0 += 512; paceGroup = true; break;
        }
        // A ball already travelling within 45 degrees of the kick adds part of its pace: speed
        // 8192 gives 256 + 256 = 512.
        if (paceGroup && d8(b->dir, D) <= 32 && b->speed >= 4096)
            P0 += b->speed / 32 + 256;
        const std::int32_t P = p.kickValueVariance(P0, D) + p.touchPowerBonus() + 256 * c;
        // The test is made here as well as through keyTouch, because the ball's height and the
        // contact speed are set before keyTouch is reached.
        if (p.situationEvalE(1) != 0) {
            b->pos[1] = b->pathY[0];
            std::int32_t h = p.contactBallSpeed(P, static_cast<float>(p.touchLift()));
            // contactBallSpeed returns the height and leaves the pace in gameContactSpeed, so the
            // pace is picked up right after the call.
            std::int32_t v = gameContactSpeed;
            const float vs = b->vspeed;
            if (lowRule) {
                // A ball higher than 64 is sent down by an eighth of its height: -80 gives -10. A
                // lower ball keeps the height from the contact step.
                if (b->pos[1] < -64.0f)
                    h = game::plcTrunc(b->pathY[0] / 8.0f);
            } else if (!ballAboveContact(p, 16.0f) && vs > 3008.0f) {
                // vspeed of 3760 gives -14; 7520 would give -28 and is held at -24.
                h = std::max(game::plcTrunc(-vs * 7.0f / (188.0f * 10.0f)), -24);
            } else if (d8(b->dir, D) <= 48 && ballAboveContact(p, 15.0f) && vs > 3008.0f) {
                // A ball met above the contact point gets more pace and lift, and the step below
                // then trades part of it back: a height of 10 becomes 24, then 16, and the pace
                // gains 1536 + 1504 = 3040 in all.
                v += 1536;
                h = std::min(h + 16, 24);
            }
            // Too much lift becomes pace.
            if (h >= 24 || (h >= 17 && v < 4608)) {
                v += 188 * (h - 16);
                h = 16;
            }
            Touch t;
            t.power = v;
            t.dir = D;
            t.height = h;
            t.varied = false;
            // The power has been through the contact step already; leaving this on would apply the
            // step a second time.
            t.contactStep = false;
            t.setHeight = false;
            t.spin = lowRule ? -2048 - G(1024) : -3072 - G(1024);
            t.timer = -1;
            if (keyTouch(p, t)) {
                b->pos[1] = b->pathY[0];
                plact::ballStance(p) = 0;
            }
        }
    }
    lateStance3(p, fr);
    if (nextEnds(p))
        return;
    if (fr.f0 < fr.K - 4 && d8(inputDir(p), p.st.facing) <= 16 && p.startRunningTouchA() != 0) {
        commonTail(p);
        return;
    }
    const bool inWindow = fr.K - 4 <= fr.f0 && fr.f0 <= fr.E && fr.f0 <= L(p) - 5;
    const bool early = fr.f0 <= 10 && !stickSet();
    // Here a centred stick asks for the take test too, not just an input that has swung away from
    // the prepared direction.
    if ((d8(inputDir(p), plact::actionWordA(p)) >= 14 || !stickSet()) && !hasSaved(p) && (!inWindow || early) &&
        takeTest(p))
        return;
    if (game::plcIsPossessor(p) && dashHeld(p) && m == 502 && fr.f0 <= 14 && takeTest(p))
        return;
    if (c != 0 && !hasSaved(p) && fr.f0 >= fr.E0) {
        chargedDribble(p);
        return;
    }
    // This exit is bound to the first frames of the motion, not to the key frame.
    if (d8(b->dir, p.st.ballAngle) <= 32 && d8(p.st.facing, p.st.moveDir) <= 32 && hasSaved(p) && fr.f0 <= 6) {
        resume704(p, 4000, 6);
        p.postSyncEvent(4);
        return;
    }
    finish(p);
    if (p.st.action != 2)
        return;
    if (!lowRule && game::plcIsPossessor(p) && fr.f0 >= L(p) - 14)
        p.ballPlayHelperF(p.st.facing);
    p.tryResumeOrChallenge();
    if (p.st.action == 2)
        commonTail(p);
}

// Sub-state 50: side flick.
void runSideFlick(Player& p, const Frame& fr)
{
    raiseBonus(p);
    p.stepMotion();
    const std::int32_t m = motionOf(p), sign = mirrorSign(p), c = plact::chargeCount(p);
    if (p.anime->isAtKeyFrame()) {
        const std::uint16_t f = p.st.facing;
        std::int32_t e = 0, P0 = 2048;
        // The default sends the ball 45 degrees to one side; motions 75 and 714 replace that with
        // 78.75 degrees to the other side, and 31 with 11.25.
        std::uint16_t D = turned(f, -sign * 8192);
        switch (m) {
        case 75: D = turned(f, sign * 14336); plact::holdAngle(p) = plact::actionWordB(p); P0 = 1536; break;
        case 31: D = turned(f, sign * 2048); plact::holdAngle(p) = plact::actionWordB(p); break;
        case 714: D = turned(f, sign * 14336); e = 2; plact::holdAngle(p) = plact::actionWordB(p); P0 = 1024; break;
        default: break;
        }
        std::int32_t P = p.kickValueVariance(P0, D) + p.touchPowerBonus() + 256 * c;
        const std::int32_t h = p.touchLift() + e;
        // Lift is paid for out of the power as long as it costs less than half of it: P of 2400
        // with h of 5 drops by 940 to 1460, while h of 8 would cost 1504 and leaves P alone.
        if (h > 0 && 188 * h < P / 2)
            P -= 188 * h;
        Touch t;
        t.power = P;
        t.dir = D;
        t.height = h;
        t.varied = false;
        t.setHeight = false;
        t.spin = -3072 - G(1024);
        t.timer = -1;
        if (keyTouch(p, t)) {
            // With setHeight off, the height is written here, and just when the touch was played.
            plcBall()->pos[1] = plcBall()->pathY[0];
            plact::ballStance(p) = 0;
        }
    }
    lateStance3(p, fr);
    auto tail = [&]() {
        p.startJostle();
        p.tryResumeOrChallenge();
        if (p.st.action == 2)
            commonTail(p);
    };
    if (p.decideNextAction(3) != 0) {
        tail();
        return;
    }
    if (game::plcIsPossessor(p) && d8(p.st.facing, p.st.moveDir) <= 32 && hasSaved(p) && fr.f0 <= 6) {
        resume704(p, 4000, 6);
        return;
    }
    if (game::plcIsPossessor(p) && stickSet() && !hasSaved(p) && fr.f0 > L(p) - 6 && takeTest(p))
        return;
    if (otherIsController(p) && fr.f0 >= 24) {
        p.touchRecoverStep(20);
        return;
    }
    // Before the key frame a moved stick or a saved action gives up the flick for action 19.
    if (fr.f0 < fr.K && (stickSet() || hasSaved(p))) {
        p.anime->setBlend(8, 2);
        p.setAction(19, 0);
        p.postSyncEvent(3);
        return;
    }
    if (p.anime->isFinished() || (stickSet() && fr.f0 >= fr.E0)) {
        plMotionReplayBlend(p.anime);
        // The motion is read again, since the replay blend above may have changed what m was read
        // from. Standing in motion 0 he must not keep any speed.
        if (motionOf(p) == 0)
            p.st.speed = 0;
        if (hasSaved(p)) {
            p.resumeSavedAction();
        } else {
            p.setAction(0, 0);
            p.postSyncEvent(3);
        }
    }
    // After the motion has ended this still runs; inside it the action check keeps the common tail
    // from a player who has left the challenge.
    tail();
}

// Sub-state 57: first-time pass along the prepared direction.
void runFirstTimePass(Player& p, const Frame& fr)
{
    p.stepMotion();
    if (p.anime->isAtKeyFrame()) {
        Touch t;
        t.dir = plact::holdAngle(p);
        // The direction has to be set first because the variance reads it. Before the bonus the
        // base is 5120 without charge and 7680 with eight.
        t.power = p.kickValueVariance(p.touchPowerBonus() + 320 * (plact::chargeCount(p) + 16), t.dir);
        t.height = p.touchLift();
        t.varied = false;
        t.spin = -1536 - 10 * sa(p);
        keyTouch(p, t);
    }
    if (p.decideNextAction(3) != 0) {
        p.tryResumeOrChallenge();
        if (p.st.action == 2)
            commonTail(p);
        return;
    }
    if (game::plcIsPossessor(p) && d8(p.st.facing, p.st.moveDir) <= 32 && p.st.controlKind == 0 && hasSaved(p) &&
        fr.f0 <= fr.K - 4) {
        p.resumeSavedAction();
        return;
    }
    // The new take waits for frame E, so it cannot replace the pass before the touch.
    if (game::plcIsPossessor(p) && stickSet() && !hasSaved(p) && fr.f0 >= fr.E && takeTest(p))
        return;
    finish(p);
    if (p.st.action != 2)
        return;
    p.tryResumeOrChallenge();
    if (p.st.action == 2)
        commonTail(p);
}

// Sub-state 64: lay-off.
void runLayOff(Player& p, const Frame& fr)
{
    p.stepMotion();
    lateStance3(p, fr);
    if (p.anime->isAtKeyFrame()) {
        plact::holdAngle(p) = plact::actionWordA(p);
        Touch t;
        // No variance is applied to this power beforehand, and varied stays at its default of
        // true.
        t.power = touchBonus(p) + (motionOf(p) == 54 ? 1536 : 1024);
        t.dir = plact::actionWordA(p);
        t.height = p.touchLift();
        t.spin = -1536 - 7 * sa(p);
        t.teamWork = -static_cast<float>(frames(4));
        keyTouch(p, t);
    }
    if (p.decideNextAction(3) != 0) {
        p.startJostle();
        commonTail(p);
        return;
    }
    // An answer of exactly 1 ends the frame; any other value goes on to the exits below.
    if (p.tryResumeOrChallenge() == 1 && endWithTail(p))
        return;
    // Once another player has the ball and the touch is well past, he drops out of the lay-off: he
    // takes the crossing angle as his facing, sheds speed scaled by the frame factor, and goes to
    // action 0.
    if (otherIsController(p) && p.st.kickClock >= static_cast<float>(frames(12)) && fr.f0 > fr.K + 8) {
        p.st.facing = p.bodyCrossAngle();
        plact::startMotion(p, 0, 0.0f, 4);
        p.reduceSpeed(static_cast<std::int32_t>(1024.0f * game::gameFrameFactor()));
        p.setAction(0, 0);
        p.postSyncEvent(2);
        return;
    }
    if (p.anime->isFinished() || (stickSet() && fr.f0 > fr.E0)) {
        p.finishTouchMotion();
        if (p.st.action != 2)
            return;
    }
    p.startJostle();
    commonTail(p);
}

// Sub-state 68: contested touch.
void runContestedTouch(Player& p, const Frame& fr)
{
    p.stepMotion();
    if (fr.f0 != 0)
        lateStance3(p, fr);
    p.startJostle();
    // The foot contact is tried on every frame of this motion, and its answer does not stop the
    // touch below.
    p.checkFootContact();
    if (p.anime->isAtKeyFrame()) {
        plact::holdAngle(p) = plact::actionWordA(p);
        Touch t;
        t.power = touchBonus(p) + 1536;
        if (ballAboveContact(p, 16.0f)) {
            // A ball above the foot is lifted by 6 to 9 and pays a little pace for it: 188 for a
            // height of 8.
            t.height = 6 + random0(4);
            t.power -= 188 * t.height / 8;
        } else {
            t.height = p.touchLift();
        }
        t.dir = plact::actionWordA(p);
        t.spin = -3072 - G(1024);
        t.teamWork = -static_cast<float>(frames(2));
        keyTouch(p, t);
    }
    if (p.decideNextAction(3) != 0) {
        p.tryResumeOrChallenge();
        if (p.st.action == 2)
            commonTail(p);
        return;
    }
    finish(p);
    if (p.st.action != 2)
        return;
    if (game::plcIsPossessor(p) && !hasSaved(p) && fr.f0 >= fr.E && p.distToOpponentLead() <= 65536)
        p.settleOnBall();
    if (p.st.action == 2)
        commonTail(p);
}

// Sub-state 69: trap and push.
void runTrapPush(Player& p, const Frame& fr)
{
    Ball* b = plcBall();
    p.stepMotion();
    if (fr.f0 > fr.K) {
        p.startJostle();
        lateStance3(p, fr);
        // In the last 16 frames the hold angle follows the ball's path, aiming at the point 16
        // frames ahead.
        if (game::plcIsPossessor(p) && fr.f0 > L(p) - 16) {
            const plBallPathPoint q = plBallPathAt(16);
            plact::holdAngle(p) = p.angleToPoint(q.x, q.z);
        }
    }
    if (p.anime->isAtKeyFrame() && p.situationEvalE(1) != 0) {
        // The height is fixed before the contact step, which thus works with the ball at -28;
        // setHeight is off so that keyTouch does not move it back to its path.
        b->pos[1] = -28.0f;
        const std::int32_t h = p.contactBallSpeed(4096, 0.0f);
        Touch t;
        t.power = gameContactSpeed;
        t.dir = plact::actionWordA(p);
        t.height = h;
        t.contactStep = false;
        t.setHeight = false;
        t.spin = -1536 - 10 * sa(p);
        t.teamWork = -static_cast<float>(frames(8));
        keyTouch(p, t);
    }
    if (p.decideNextAction(3) != 0) {
        p.tryResumeOrChallenge();
        if (p.st.action == 2)
            commonTail(p);
        return;
    }
    if (fr.f0 > 28 && p.tryDribbleDodge(0) != 0)
        return;
    if (d8(b->dir, p.st.ballAngle) <= 32 && d8(p.st.facing, p.st.moveDir) <= 32 && hasSaved(p) && fr.f0 <= 10) {
        resume704(p, 4000, 6);
        return;
    }
    if (p.anime->isFinished()) {
        p.finishTouchMotion();
        return;
    }
    // Late in the motion, running alongside the ball ends the trap early, into the saved action if
    // there is one and otherwise into the dribble.
    if (fr.f0 > 38 && p.runAlongside(p.st.ballAngle, 6400) != 0) {
        if (hasSaved(p))
            p.resumeSavedAction();
        else
            dribbleStart(p);
        return;
    }
    p.tryResumeOrChallenge();
    if (p.st.action == 2)
        commonTail(p);
}

// Sub-state 80: flick-on.
void runFlickOn(Player& p, const Frame& fr)
{
    p.stepMotion();
    if (fr.f0 > fr.K) {
        p.startJostle();
        // The chain stops at the first false test, so the chase is not tried before frame 26 or
        // while he still has the ball.
        if (otherIsController(p) && fr.f0 >= 26 && chase(p) && endWithTail(p))
            return;
        lateStance3(p, fr);
    }
    if (p.anime->isAtKeyFrame()) {
        Touch t;
        t.dir = turned(plact::actionWordA(p), mirrorSign(p) * 3072);
        // The charge counts just for the player who has the ball; the touch bonus is added either
        // way, after the variance.
        t.power = p.kickValueVariance(2816, t.dir) + touchBonus(p) +
                  (game::plcIsPossessor(p) ? 256 * plact::chargeCount(p) : 0);
        t.height = p.touchLift();
        t.varied = false;
        t.contactStep = false;
        // The division comes last to keep the precision: sa of 50 gives -28504 / 10 = -2850.
        t.spin = (-140 * sa(p) - 21504) / 10;
        t.teamWork = -static_cast<float>(frames(8));
        keyTouch(p, t);
    }
    if ((p.decideNextAction(3) != 0 || p.tryResumeOrChallenge() != 0) && endWithTail(p))
        return;
    // In the first half of the way to the key frame, a stick within 45 degrees of the hold angle
    // drops the flick-on for action 19.
    if (fr.f0 <= fr.K / 2 && stickSet() && d8(inputDir(p), plact::holdAngle(p)) <= 32 && !hasSaved(p)) {
        p.setAction(19, 0);
        p.postSyncEvent(3);
        return;
    }
    if (game::plcIsPossessor(p) && !hasSaved(p) && stickSet() && d8(inputDir(p), plact::holdAngle(p)) > 24 &&
        fr.f0 >= L(p) - 10 && p.isClosed() && takeTest(p))
        return;
    if (p.anime->isFinished() || (stickSet() && fr.f0 > fr.E0)) {
        p.ballPlayHelperF(p.st.facing);
        p.finishTouchMotion();
        if (p.st.action != 2)
            return;
    }
    commonTail(p);
}

// Sub-state 81: lob.
void runLob(Player& p, const Frame& fr)
{
    (void)fr;
    p.stepMotion();
    if (p.anime->isAtKeyFrame()) {
        Touch t;
        t.dir = turned(plact::holdAngle(p), mirrorSign(p) * 4608);
        // For speed 8000 and sa of 50 the varied part is 6720 - 150 - 1751 = 4819; the 2560 is
        // added outside the variance.
        t.power = p.kickValueVariance((p.st.speed + 25600) / 5 - 3 * sa(p) - 1751, t.dir) + 2560;
        t.height = 40 + gameRandomSigned(4);
        t.varied = false;
        // The value is positive here, whereas the other touches in these families that set it pass
        // a negative one.
        t.teamWork = static_cast<float>(frames(4));
        t.keepSpin = true;  // the spin its kick gives it
        keyTouch(p, t);
    }
    if (p.decideNextAction(3) != 0 && endWithTail(p))
        return;
    finishFrame(p);
}

// Sub-state 82: cushion.
void runCushion(Player& p, const Frame& fr)
{
    p.stepMotion();
    if (p.anime->isAtKeyFrame() && p.situationEvalE(1) != 0) {
        const std::int32_t h = p.contactBallSpeed(256, static_cast<float>(p.touchLift()));
        Touch t;
        t.power = gameContactSpeed;
        t.dir = plact::actionWordA(p);
        t.height = h;
        t.varied = false;
        t.contactStep = false;
        t.setHeight = false;
        t.teamWork = -static_cast<float>(frames(4));
        t.keepSpin = true;
        keyTouch(p, t);
    }
    p.startJostle();
    if (p.decideNextAction(3) != 0 && endWithTail(p))
        return;
    // The later half of the test serves short motions: with L of 30 the take opens at frame 16
    // instead of 22.
    if ((fr.f0 >= 22 || fr.f0 >= L(p) - 14) && !hasSaved(p) && stickSet() && p.isClosed() && takeTest(p))
        return;
    if (p.tryResumeOrChallenge() != 0)
        return;
    // Until the key frame the cushion lasts only while the stick is centred and nothing is saved;
    // otherwise it gives way to action 19.
    if (fr.f0 >= fr.K) {
        finish(p);
    } else if (stickSet() || hasSaved(p)) {
        p.anime->setBlend(8, 2);
        p.setAction(19, 0);
        p.postSyncEvent(3);
        return;
    }
    if (p.st.action == 2)
        commonTail(p);
}

// Sub-state 88: short touch.
void runShortTouch(Player& p, const Frame& fr)
{
    Ball* b = plcBall();
    // The take is tried before the motion steps, so when it starts something the old motion is not
    // advanced in this frame.
    if (fr.f0 <= 10 && !stickSet() && takeTest(p))
        return;
    p.stepMotion();
    if (p.anime->isAtKeyFrame()) {
        plact::holdAngle(p) = plact::actionWordA(p);
        b->pos[1] = -28.0f;
        Touch t;
        t.power = motionOf(p) == 716 ? 2048 : 512;
        t.dir = plact::holdAngle(p);
        // The lift is at least 2 even when touchLift gives less.
        t.height = std::max(p.touchLift(), 2);
        t.varied = false;
        t.setHeight = false;
        t.spin = -2048 - G(1024);
        t.teamWork = -static_cast<float>(frames(4));
        keyTouch(p, t);
    }
    if (fr.f0 > fr.K) {
        p.startJostle();
        lateStance3(p, fr);
    }
    if (d8(b->dir, p.st.ballAngle) <= 32 && d8(p.st.facing, p.st.moveDir) <= 32 && hasSaved(p) && fr.f0 <= fr.K - 2) {
        resume704(p, 4000, 6);
        p.postSyncEvent(2);
        return;
    }
    if (otherIsController(p) && fr.f0 >= L(p) - 10 && chase(p)) {
        p.postSyncEvent(2);
        commonTail(p);
        return;
    }
    if (fr.f0 >= 30)
        p.ballPlayHelperF(plact::holdAngle(p));
    // With the ball nearly still, the stick centred and his body turned to within 24/256 of a turn
    // (33.75 degrees) of the touch, he settles into action 0 without waiting for the motion to
    // end.
    if (p.isSyncOwner() && !hasSaved(p) && d8(p.st.facing, plact::holdAngle(p)) <= 24 && fr.f0 > fr.K && !stickSet() &&
        b->speed < 1024) {
        p.setAction(0, 0);
        p.postSyncEvent(3);
        return;
    }
    // holdAngle takes the touch direction at the key frame, so until then the input is measured
    // against the prepared direction itself.
    const std::uint16_t r = fr.f0 <= fr.K ? plact::actionWordA(p) : plact::holdAngle(p);
    // A new take is open in frames 0 to 6, from frame 30 on and in the last six frames. From frame
    // 7 it also needs isClosed.
    if ((fr.f0 < 7 || fr.f0 > 29 || fr.f0 >= L(p) - 6) && !hasSaved(p) && stickSet() && d8(inputDir(p), r) > 14 &&
        (fr.f0 <= 6 || p.isClosed()) && takeTest(p))
        return;
    resumeAndFinishFrame(p);
}

// Sub-state 89: ground touch.
void runGroundTouch(Player& p, const Frame& fr)
{
    Ball* b = plcBall();
    game::MatchState* ms = game::gameMatch();
    p.stepMotion();
    const std::int32_t c = plact::chargeCount(p);
    if (p.anime->isAtKeyFrame()) {
        plact::holdAngle(p) = plact::actionWordA(p);
        if (p.situationEvalE(1) != 0) {
            b->pos[1] = -28.0f;
            // Each charge step adds 384: four charges with sa of 50 give 3 * 462 + 6185 = 7571
            // before the bonus. The ability roll below joins in just when there is no charge.
            std::int32_t P0 = 3 * (128 * c - sa(p)) + p.touchPowerBonus() + 6185;
            if (c == 0)
                P0 += p.abilityRoll();
            const std::int32_t P = p.kickValueVariance(P0, plact::holdAngle(p));
            std::int32_t h, v;
            // For vspeed below -752 the height comes straight from that speed and the contact step
            // is passed over: -3760 gives 14.
            if (b->vspeed < -752.0f) {
                h = game::plcTrunc(-b->vspeed * 7.0f / 1880.0f);
                v = P;
            } else {
                h = p.contactBallSpeed(P, static_cast<float>(p.touchLift()));
                v = gameContactSpeed;
            }
            // The sign is dropped so that a downward height also adds pace in the power below, at
            // half rate: 14 adds 1316.
            h = std::abs(h);
            // The lift becomes pace: the touch stays on the ground.
            Touch t;
            t.power = v + 188 * h / 2;
            t.dir = plact::holdAngle(p);
            t.height = 0;
            t.varied = false;
            t.contactStep = false;
            t.setHeight = false;
            t.timer = 3;
            t.spin = -1536 - 10 * sa(p);
            t.teamWork = -static_cast<float>(frames(4));
            keyTouch(p, t);
        }
    }
    // When the first two entries of the touch log are both his, with kinds 11 and 0, control is
    // written back to him on each frame past the key frame.
    if (fr.f0 > fr.K && ms != nullptr && b->toucherLog[0] == p.st.slot && b->touchKindLog[0] == 11 &&
        b->toucherLog[1] == p.st.slot && b->touchKindLog[1] == 0)
        ms->ballControllerId = p.st.playerId;
    if (p.decideNextAction(3) != 0) {
        p.tryResumeOrChallenge();
        if (p.st.action == 2)
            commonTail(p);
        return;
    }
    if (d8(b->dir, p.st.ballAngle) <= 48 && hasSaved(p) && fr.f0 <= fr.K - 2) {
        plact::startMotion(p, 0, 0.0f, 4);
        p.resumeSavedAction();
        return;
    }
    finish(p);
    if (p.st.action != 2)
        return;
    p.tryResumeOrChallenge();
    if (p.st.action == 2)
        commonTail(p);
}

// Sub-state 96: soft touch.
void runSoftTouch(Player& p, const Frame& fr)
{
    p.addStamina(-100);
    p.clampMotionEnd();
    p.stepMotion();
    if (fr.f0 > fr.K)
        lateStance3(p, fr);
    if (p.anime->isAtKeyFrame()) {
        plact::holdAngle(p) = plact::actionWordA(p);
        if (p.situationEvalE(1) != 0) {
            const std::int32_t P = p.kickValueVariance(512, plact::actionWordA(p));
            // Unlike in the trap and the ground touch, the contact step runs here before the ball
            // is put at -28, so it works with the ball's height as it was.
            const std::int32_t h = p.contactBallSpeed(P, static_cast<float>(p.touchLift()));
            plcBall()->pos[1] = -28.0f;
            Touch t;
            t.power = gameContactSpeed;
            t.dir = plact::actionWordA(p);
            t.height = h;
            t.varied = false;
            t.contactStep = false;
            t.setHeight = false;
            t.spin = -1536 - 7 * sa(p);
            t.teamWork = -static_cast<float>(frames(2));
            // This touch leaves the hold state, the touch timer and the touch timing as they are.
            t.holdState = false;
            t.timer = -1;
            t.timing = false;
            keyTouch(p, t);
        }
    }
    p.startJostle();
    if (p.decideNextAction(3) != 0 && endWithTail(p))
        return;
    if (game::plcIsPossessor(p) && !hasSaved(p) && d8(inputDir(p), plact::holdAngle(p)) >= 32 && fr.f0 >= fr.E &&
        takeTest(p))
        return;
    finish(p);
    if (p.st.action != 2)
        return;
    // The bound is raised to 12 from the default of 7.
    lateResume(p, fr, 12);
    if (p.st.action == 2)
        commonTail(p);
}

}  // namespace plcha

namespace game {

// His own foot sets the zone: an opponent's foot counts when it is no farther from his position
// than that foot and within 45 degrees of its direction. The first foot found settles the matter,
// so one call handles one foot at most. The answer is 1 on contact and 0 otherwise.
std::int32_t Player::checkFootContact()
{
    if (anime == nullptr)
        return 0;
    const std::int32_t a = plcha::s4Of(*this);
    float foot[4] = {};
    bodyPartPos(anime->f.mirror != 0 ? 7 : 8, foot);
    const float fx = foot[0] - st.pos[0], fz = foot[2] - st.pos[2];
    const float footSq = fx * fx + fz * fz;
    const std::uint16_t footDir = plact::angleFrom(st.pos[0], st.pos[2], foot[0], foot[2]);
    Player* o = plcPlayerAt(gameSideBallPlayer(st.slot > 11 ? 0 : 1, 0));
    if (o == nullptr || o->anime == nullptr || !o->anime->isReady())
        return 0;
    for (const std::int32_t part : {8, 7}) {
        float of[4] = {};
        o->bodyPartPos(part, of);
        const float ox = of[0] - st.pos[0], oz = of[2] - st.pos[2];
        // Height is negative up, so a foot raised higher than 64 is passed over.
        if (of[1] < -64.0f || ox * ox + oz * oz > footSq ||
            plAngleDiff8(plact::angleFrom(st.pos[0], st.pos[2], of[0], of[2]), footDir) > 32)
            continue;
        const std::int32_t b = plcha::s4Of(*o);
        // With a of 70 and b of 60 the rolls ask for 30 and 20 percent. If both fail, 56 percent
        // of the time, the contact is resolved both ways. The second roll is not drawn when the
        // first succeeds.
        if (!gameRandomPercent(static_cast<std::uint16_t>(std::max(a - 40, 0))) &&
            !gameRandomPercent(static_cast<std::uint16_t>(std::max(b - 40, 0)))) {
            resolveContact(this, o, 0);
            resolveContact(o, this, 0);
        } else if (gameRandomPercent(static_cast<std::uint16_t>(std::clamp(a - b + 20, 0, 100)))) {
            resolveContact(o, this, 0);
        } else {
            resolveContact(this, o, 0);
        }
        // The event follows the resolution, whichever of the three branches ran.
        postSyncEvent(2);
        return 1;
    }
    return 0;
}

}  // namespace game
