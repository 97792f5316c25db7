// The running touches of the challenge action: the first touch of a
// take (sub-states 0 and 4), the running first touches (8 and 16) with
// the chained second touch (160), the sprint touches (24 and 25) and the
// two starters that put a running player into a touch on the ball.
#include <algorithm>
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/challenge/gamePlayerChallengeFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace plcha {

using game::Ball;
using game::Player;
using game::plcBall;

namespace {

bool stickSet() { return plact::stick() != 0; }
// A count of zero or less gives 0 without drawing from the random sequence; otherwise the result
// runs from 0 to n - 1.
std::int32_t random0(std::int32_t n) { return n > 0 ? static_cast<std::int32_t>(sysRandomNext() % static_cast<std::uint32_t>(n)) : 0; }
std::int32_t motionOf(const Player& p) { return plMotionId(p.anime); }
bool controlWithin(const Player& p, std::int32_t n) { return p.st.kickClock <= static_cast<float>(frames(n)); }

// decideNextAction (3) answering non-zero: the late resume only.
bool nextThenLateResume(Player& p, const Frame& fr)
{
    // decideNextAction runs exactly once here, so callers must not ask it again. On true they
    // finish the frame with commonTail and return.
    if (p.decideNextAction(3) == 0)
        return false;
    lateResume(p, fr);
    return true;
}

// After the motion starter (startMotion913) started: facing along the run,
// then the saved action or the dribble start.
void afterRunStart(Player& p)
{
    p.st.facing = p.st.moveDir;
    if (hasSaved(p))
        p.resumeSavedAction();
    else
        dribbleStart(p);
}

}  // namespace

// Drives the first touch of a take: step the motion, strike on its key frame, then look for a way
// out. The exits are tried in order of priority, and the first that succeeds ends the frame.
void runFirstTouch(Player& p, const Frame& fr)
{
    Ball* b = plcBall();
    p.stepMotion();
    const std::int32_t m = motionOf(p);
    const std::int32_t c = plact::chargeCount(p);
    if ((fr.f0 > fr.K || m == 390 || m == 387) && otherIsController(p))
        plact::ballStance(p) = 3;
    // 390 and 387 are the motions switched to after a charged touch below. Leaving them out keeps
    // their own key frames from striking the ball a second time.
    if (m != 390 && m != 387 && p.anime->isAtKeyFrame()) {
        const std::int32_t d = sb(p) - sa(p);
        std::int32_t P = 5 * d + (p.st.topSpeed + p.st.speed) / 2 + 2304 + touchBonus(p);
        if (m == 893 && b->pathY[0] < static_cast<float>(heightLevel(p, 64)))
            P -= 1024;
        // Motion 893 gains 512 per charge; the others start 2048 lower but gain 768. With two
        // charges that is +1024 against -512, and the two meet at eight charges.
        P = m == 893 ? P + 512 * c : P - 2048 + 768 * c;
        Touch t;
        t.power = P;
        t.dir = plact::holdAngle(p);
        t.height = p.touchLift();
        t.spin = (-150 * sa(p) - 23040) / 10;
        t.teamWork = -static_cast<float>(c);
        if (keyTouch(p, t)) {
            // The current frame number is handed over, so the replacement motion carries on from
            // the same point instead of starting again. It needs a touch that keyTouch accepted
            // and at least four charges.
            if (c >= 4 && (m == 893 || m == 892))
                plMotionSwitch(m == 893 ? 390 : 387, p.anime, static_cast<float>(plMotionFrame(p.anime)));
            p.postSyncEvent(2);
        }
    }
    if (p.decideNextAction(3) != 0) {
        p.tryResumeOrChallenge();
        commonTail(p);
        return;
    }
    if (p.tryStartKickFeint() == 1) {
        commonTail(p);
        return;
    }
    // A take is open before the key frame and again from E on; the frames between are closed to
    // it. A successful takeTest leaves at once, without commonTail.
    if (!hasSaved(p) && (fr.f0 < fr.K || fr.f0 >= fr.E) && takeTest(p))
        return;
    // A charged touch goes into the dribble as soon as E0 is reached and does not wait for finish.
    // Before E0 it skips the block below as well and just runs on.
    if (c != 0 && !hasSaved(p) && fr.f0 >= fr.E0) {
        chargedDribble(p);
        return;
    }
    if (c == 0 || hasSaved(p)) {
        // With a saved action waiting, the first frames can still be given up: the touch motion is
        // dropped, the player slowed, and the saved action resumed at once.
        if (hasSaved(p) && fr.f0 <= 4) {
            plact::startMotion(p, 0, 0.0f, 4);
            p.reduceSpeed(static_cast<std::int32_t>(1024.0f * game::gameFrameFactor()));
            p.resumeSavedAction();
            p.postSyncEvent(2);
            return;
        }
        finish(p);
        // finish can leave action 2, and so can the resume that follows, so the action is tested
        // again before each further step.
        if (p.st.action == 2)
            p.tryResumeOrChallenge();
    }
    if (p.st.action == 2)
        commonTail(p);
}

// Drives sub-state 8: the touch itself, then the chained second touch, then the exits. Their order
// is their priority, since each one that succeeds returns.
void runRunningTouchA(Player& p, const Frame& fr)
{
    Ball* b = plcBall();
    p.stepMotion();
    // Called before the chain bit is read into chained, so a change it makes to the flags counts
    // in this same frame.
    p.noteChainTouchInput();
    const std::int32_t m = motionOf(p);
    const std::int32_t c = plact::chargeCount(p);
    const std::int32_t T = p.st.topSpeed, R = p.st.speed, M = p.st.motionSpeed;
    const std::int32_t d = sb(p) - sa(p);
    const bool chained = (plact::touchFlags(p) & 2u) != 0;
    if (p.anime->isAtKeyFrame()) {
        plact::holdAngle(p) = plact::actionWordA(p);
        std::int32_t P;
        // Top speed counts in full only when the motion is faster than it. With T = 4800, R = 4000
        // and d = 0 the last case gives 2304 + 4600 = 6904, or 7104 when M > T.
        if (m == 62)
            P = 5 * d + (T + R) / 2 + 2304;
        else if (m == 598 || m == 1193)
            P = 5 * d + 4992;
        else
            P = M > T ? 5 * d + 2304 + T : 5 * d + 2304 + (3 * T + R) / 4;
        // A chained touch gets no charge bonus here; the second touch adds its own in
        // runChainedTouch.
        if (!chained && m != 69 && m != 70)
            P += p.touchPowerBonus() + 256 * c;
        if (m == 70)
            P = P * 80 / 100;
        else if (m == 62) {
            // The two cuts multiply: 10000 becomes 9200, then 7820 with the 0x200 input held.
            P = P * 92 / 100;
            if ((p.st.stickInput & 0x200u) != 0)
                P = P * 85 / 100;
        } else if (m == 69)
            P = P * 90 / 100;
        else if (m == 703)
            P = P * 120 / 100 + 1024;
        // Added after the percentages, so the roll and the bonus are not scaled by the motion.
        P += p.abilityRoll() + touchBonus(p);
        // The height: a raised ball taken on the run is played down a
        // little; otherwise the touch's lift costs power.
        p.motionContactPoint(m, plMotionFrame(p.anime), p.st.facing, p.anime->f.mirror);
        // plcContactPoint gives the result of the motionContactPoint call just above, so the two
        // must stay together.
        const float contactY = game::plcContactPoint()[1];
        std::int32_t h;
        if (R > 4352 && b->pathY[0] < contactY - 32.0f && b->speed < 4096) {
            h = 4 + random0(4);
        } else {
            // Lift is paid for in power: a lift of 6 costs 376 * 6 / 3 = 752. The random height of
            // 4 to 7 above costs nothing.
            h = p.touchLift();
            if (h > 0)
                P -= 376 * h / 3;
        }
        if (p.situationEvalE(1) != 0) {
            b->pos[1] = b->pathY[0];
            // The height is returned, while the speed comes back through gameContactSpeed, which
            // must be read before another contact overwrites it.
            h = p.contactBallSpeed(P, static_cast<float>(h));
            std::int32_t v = gameContactSpeed;
            // For a slow ball, height over 12 is turned into speed: v = 4000 with h = 15 becomes
            // 4564 with h = 12.
            if (h > 12 && v < 5120) {
                v += 188 * (h - 12);
                h = 12;
            }
            Touch t;
            t.power = v;
            t.dir = plact::holdAngle(p);
            t.height = h;
            t.contactStep = false;
            t.setHeight = false;
            t.spin = (-256 - sa(p)) * 10;
            t.predict = true;
            t.teamWork = -static_cast<float>(c);
            keyTouch(p, t);
        }
    }
    lateStance3(p, fr);
    // The chained second touch.
    if (game::plcIsPossessor(p) && p.isSyncOwner() && chained && m != 69 && m != 70) {
        const float sf = p.anime->f.frameStep;
        const std::int32_t q = plMotionStepsFrom(60, 0, sf);
        // The second touch may start only in a short window after the key frame. With K = 10 and q
        // = 6 that is frames 11 to 23.
        if (fr.K < fr.f0 && fr.f0 < fr.K + 8 + q) {
            const std::int32_t nm = m == 598 ? 612 : 60;
            const std::int32_t sign = mirrorSign(p);
            // Turned an eighth of the 16-bit circle from actionWordB, to the side set by the
            // current mirror; the cast wraps the angle.
            const auto nd = static_cast<std::uint16_t>(plact::actionWordB(p) - sign * 0x2000);
            const std::int32_t newMirror = p.anime->f.mirror != 0 ? 0 : 1;
            p.motionContactPoint(nm, 0, nd, newMirror);
            // The later the start, the further into the new motion it begins: 10 frames after the
            // key frame it starts at frame 7.
            const std::int32_t j = (fr.f0 - fr.K) * 7 / 10;
            // n is the ball path step at which the new motion should meet the ball. The clamp
            // keeps it inside the path table and keeps the n + 1 divisor below above zero.
            const std::int32_t n = std::clamp(plMotionStepsFrom(nm, j, sf), 0, static_cast<std::int32_t>(game::kBallPathFrames) - 1);
            const plBallPathPoint q0 = plBallPathAt(n);
            const float* cp = game::plcContactPoint();
            const std::uint16_t A = plact::angleFrom(cp[0], cp[2], q0.x, q0.z);
            const float dx = q0.x - cp[0], dz = q0.z - cp[2];
            const std::int32_t dist = game::plcTrunc(std::sqrt(dx * dx + dz * dz));
            auto speedFor = [&](std::int32_t dd) {
                return game::plcTrunc(static_cast<float>(std::max(dd, 0)) * game::plcSpeedScale() / static_cast<float>(n + 1));
            };
            std::int32_t u = speedFor(dist);
            // If the run would be too fast, 16 and then 32 are taken off the full distance, not
            // off each other, until the speed is acceptable.
            for (std::int32_t cut = 16; cut <= 32 && u > 4352 && u > R + 1024; cut += 16)
                u = speedFor(dist - cut);
            // The chain starts only if the needed run is near the present direction and below top
            // speed; otherwise the ordinary exits below are tried.
            if (plAngleDiff8(A, p.st.moveDir) <= 48 && u < p.st.topSpeed) {
                p.anime->startMotionAt(nm, static_cast<float>(j), newMirror != 0, 0.0f, 0);
                p.anime->f.frameStep = p.motionProgress(n);
                p.anime->setBlend(4, 2);
                plact::holdAngle(p) = nd;
                p.st.turnRate = static_cast<std::int16_t>(p.facingDiffDiv(nd, n));
                p.st.speed = u;
                p.st.moveDir = A;
                // From here on the second touch is run by runChainedTouch.
                p.st.subState = 160;
                p.postSyncEvent(2);
                commonTail(p);
                return;
            }
        }
    }
    if (nextThenLateResume(p, fr)) {
        commonTail(p);
        return;
    }
    if (!hasSaved(p) && fr.f0 < fr.K && p.startRunningTouchA() != 0) {
        p.postSyncEvent(2);
        commonTail(p);
        return;
    }
    const std::int32_t a = plAngleDiff8(inputDir(p), plact::actionWordA(p));
    if (!hasSaved(p) && (fr.f0 < fr.K || fr.f0 >= fr.E) && a >= 14 && takeTest(p))
        return;
    // Unlike the test above, this one also works between K and E, but only for the possessor,
    // after frame 22, and in motion 62 or with ability of 90 or more.
    if (game::plcIsPossessor(p) && !hasSaved(p) && a >= 14 && m != 1193 && (m == 62 || p.ability2(10) >= 90) &&
        fr.f0 > 22 && takeTest(p))
        return;
    // How long a charged touch waits before the dribble: past frame 40 for 675 and 703, past E0
    // for 85 and 86, past frame 20 otherwise.
    const std::int32_t W = (m == 675 || m == 703) ? 40 : ((m == 85 || m == 86) ? fr.E0 : 20);
    if (fr.f0 > W && !hasSaved(p) && c != 0 && !chained) {
        chargedDribble(p);
        return;
    }
    if (fr.f0 > 14 && p.runAlongside(p.st.ballAngle, 6400) != 0) {
        afterRunStart(p);
        return;
    }
    if ((fr.f0 <= 4 && controlWithin(p, 4) && b->touchKind == 11) ||
        (fr.f0 > fr.E0 && R < 4352 && otherIsController(p))) {
        if (chase(p)) {
            commonTail(p);
            return;
        }
    }
    if (p.anime->isFinished()) {
        if (m == 1193)
            plact::touchCooldown(p) = static_cast<std::uint8_t>(frames(8));
        // This may start another action; lateResume and the tail must then be left out, as they
        // belong to action 2.
        p.finishTouchMotion();
        if (p.st.action != 2)
            return;
    }
    lateResume(p, fr);
    if (p.st.action == 2)
        commonTail(p);
}

void runChainedTouch(Player& p, const Frame& fr)
{
    (void)fr;
    p.stepMotion();
    if (p.anime->isAtKeyFrame()) {
        const std::int32_t T = p.st.topSpeed, R = p.st.speed;
        const std::int32_t d = sb(p) - sa(p);
        std::int32_t P = 5 * d + 2304 + (R >= T ? T : (3 * T + R) / 4);
        // The charge counts two higher than it is, and the tenth is taken off the whole sum. With
        // 6904 from the line above, no charge and no bonus: (6904 + 1024) * 9 / 10 = 7135, and
        // motion 612 then drops to 5087.
        P = ((P + p.touchPowerBonus() + 512 * (plact::chargeCount(p) + 2)) * 9) / 10;
        if (motionOf(p) == 612)
            P -= 2048;
        Touch t;
        t.power = P;
        t.dir = plact::holdAngle(p);
        t.height = p.touchLift();
        t.spin = -1536 - 7 * sa(p);
        t.teamWork = 0.0f;
        t.evalMode = 2;
        keyTouch(p, t);
    }
    if (p.decideNextAction(3) == 0)
        finish(p);
    commonTail(p);
}

// Follows the same order of touch, restart and exits as runRunningTouchA, but has no chained touch
// and bounds the take angle from above.
void runRunningTouchB(Player& p, const Frame& fr)
{
    Ball* b = plcBall();
    p.stepMotion();
    const std::int32_t m = motionOf(p);
    const std::int32_t c = plact::chargeCount(p);
    if (p.anime->isAtKeyFrame()) {
        plact::holdAngle(p) = plact::actionWordA(p);
        const std::int32_t d = sb(p) - sa(p);
        // Motion 599 uses a fixed base that ignores top speed and the power bonus. The present
        // speed plays no part in either case.
        std::int32_t P = m == 599 ? 5 * d + 4736 : 5 * d + 2048 + p.st.topSpeed + p.touchPowerBonus();
        P += 256 * c + p.abilityRoll() + touchBonus(p);
        Touch t;
        t.power = P;
        t.dir = plact::actionWordA(p);
        t.height = p.touchLift();
        t.spin = (-256 - sa(p)) * 10;
        t.predict = true;
        t.teamWork = -static_cast<float>(c);
        keyTouch(p, t);
    }
    if (nextThenLateResume(p, fr)) {
        commonTail(p);
        return;
    }
    if (fr.f0 < fr.K && !hasSaved(p) && p.startRunningTouchB() != 0) {
        p.postSyncEvent(2);
        commonTail(p);
        return;
    }
    const std::int32_t a = plAngleDiff8(inputDir(p), plact::actionWordA(p));
    // Inputs turned by more than 79 are refused here; the possessor's test further down has no
    // such upper limit.
    if (!hasSaved(p) && (fr.f0 < fr.K || fr.f0 >= fr.E) && a >= 14 && a <= 79 && takeTest(p))
        return;
    const std::int32_t W = (m == 87 || m == 715) ? fr.E0 : 20;
    if (fr.f0 > W && !hasSaved(p) && c != 0) {
        chargedDribble(p);
        return;
    }
    if (game::plcIsPossessor(p) && !hasSaved(p) && m != 599 && a >= 14 && (m == 66 || p.ability2(10) >= 90) &&
        fr.f0 > 22 && p.decideTakeBall() != 0) {
        p.anime->setBlend(8, 2);
        p.postSyncEvent(2);
        return;
    }
    if ((fr.f0 <= 4 && controlWithin(p, 4) && b->touchKind == 11) ||
        (fr.f0 > fr.K && otherIsController(p) && p.st.speed < 4352)) {
        if (chase(p)) {
            commonTail(p);
            return;
        }
    }
    if (fr.f0 > 14 && p.runAlongside(p.st.ballAngle, 6400) != 0) {
        p.st.facing = p.st.moveDir;
        if (hasSaved(p)) {
            p.resumeSavedAction();
        } else {
            // Up to two charges lead to action 19, more to action 25.
            p.setAction(c <= 2 ? 19 : 25, 0);
            p.postSyncEvent(2);
        }
        return;
    }
    if (p.anime->isFinished()) {
        if (m == 599)
            plact::touchCooldown(p) = static_cast<std::uint8_t>(frames(8));
        p.finishTouchMotion();
        if (p.st.action != 2)
            return;
    }
    lateResume(p, fr);
    if (p.st.action == 2)
        commonTail(p);
}

// Serves both sprint sub-states; first tells 24 from 25 and shifts the power base and the frame
// limits. Stamina is taken on every call, not once per touch.
void runSprintTouch(Player& p, const Frame& fr)
{
    Ball* b = plcBall();
    const bool first = p.st.subState == 24;
    p.addStamina(-200);
    p.stepMotion();
    if (fr.f0 < fr.K) {
        p.clampMotionEnd();
        if (!stickSet() && (p.st.stickInput & 0x200u) != 0 && takeTest(p))
            return;
    }
    if (p.anime->isAtKeyFrame()) {
        plact::holdAngle(p) = plact::actionWordB(p);
        const std::int32_t S = p.st.topSpeed, R = p.st.speed;
        // For sub-state 24 with S = 5000, R = 4000 and sa = 35: 4900 + 2 * 1600 = 8100. Sub-state
        // 25 comes out 128 lower.
        std::int32_t P = (9 * S + R) / 10 + 2 * ((first ? 1635 : 1571) - sa(p));
        if (p.ability2(10) >= 95)
            P = P * 94 / 100;
        // Added after the 94 percent cut, so it counts in full. The same input without the stick
        // asks for a take before the key frame instead.
        if (stickSet() && (p.st.stickInput & 0x200u) != 0)
            P += 5120;
        Touch t;
        t.power = P;
        t.dir = plact::actionWordB(p);
        t.height = p.touchLift();
        t.spin = -1536 - 7 * sa(p);
        t.teamWork = 0.0f;
        keyTouch(p, t);
    }
    if (p.decideNextAction(3) != 0) {
        p.tryResumeOrChallenge();
        commonTail(p);
        return;
    }
    if (first && hasSaved(p) && (p.st.stickInput & 0x800u) != 0 && fr.f0 > 60 && p.continueChallenge() != 0) {
        p.postSyncEvent(2);
        return;
    }
    if (otherIsController(p) && fr.f0 >= 30 && chase(p)) {
        commonTail(p);
        return;
    }
    const bool early = first ? plAngleDiff8(b->dir, p.st.moveDir) <= 32 : game::plcIsPossessor(p);
    // A saved action breaks in only at the start or late in the motion: up to frame 14, or after
    // 58 for the first touch and 48 for the next. In between it waits.
    if (early && hasSaved(p) && (fr.f0 <= 14 || fr.f0 > (first ? 58 : 48))) {
        plMotionReplay(p.anime);
        p.anime->setBlend(6, 2);
        p.resumeSavedAction();
        return;
    }
    if (p.anime->isFinished()) {
        plMotionReplayBlend(p.anime);
        // Saved action 3 is not resumed here; like having none saved, it leads on to action 25.
        if (hasSaved(p) && p.st.savedAction != 3) {
            p.resumeSavedAction();
        } else {
            p.setAction(25, 0);
            p.postSyncEvent(2);
        }
    }
    p.tryResumeOrChallenge();
    commonTail(p);
}

}  // namespace plcha
