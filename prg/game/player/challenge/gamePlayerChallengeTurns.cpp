// The challenge families in which the player turns with the ball, takes
// it, traps it or shields it (sub-states 112 to 240), and the steal (241)
// that takes the ball from under an opponent.
#include <algorithm>
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/challenge/gamePlayerChallengeFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/contact/gamePlayerPossession.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace plcha {

using game::Ball;
using game::Player;
using game::plcBall;

namespace {

bool stickSet() { return plact::stick() != 0; }
// The result lies in 0 to n - 1. A count of zero or less gives 0, which avoids a remainder by
// zero.
std::int32_t random0(std::int32_t n) { return n > 0 ? static_cast<std::int32_t>(sysRandomNext() % static_cast<std::uint32_t>(n)) : 0; }
std::int32_t G(std::int32_t n) { return static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(n))); }
std::int32_t motionOf(const Player& p) { return plMotionId(p.anime); }
std::int32_t L(const Player& p) { return plMotionFrames(motionOf(p)); }
std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }

// The constant true lets the tail stand at the end of an && chain: it runs when the conditions
// before it hold, and the handler then returns.
bool endWithTail(Player& p)
{
    commonTail(p);
    return true;
}

// The saved action resumes, or the dribble starts.
void resumeOrDribble(Player& p)
{
    if (hasSaved(p))
        p.resumeSavedAction();
    else
        dribbleStart(p);
}

// The turn start of sub-states 112 and 116: into the dribble with motion 478.
void turnStart(Player& p)
{
    plact::startMotion(p, 478, 0.0f, 8);
    p.anime->f.frameStep = game::gameFrameFactor();
    p.st.motionSpeed = p.st.speed;
    p.st.moveDir = p.st.facing;
    p.setAction(19, 0);
    p.postSyncEvent(2);
}

// The key-frame touch of the two turning touches.
void turningTouch(Player& p, std::uint16_t D, std::int32_t base)
{
    Touch t;
    t.dir = D;
    // The spread is applied to the base before the bonus and the charge are added, so those two
    // come through exactly. This is why varied is cleared below.
    t.power = p.kickValueVariance(base, D) + p.touchPowerBonus() + 384 * plact::chargeCount(p);
    t.height = p.touchLift();
    t.varied = false;
    t.spin = -1536 - 7 * sa(p);
    t.timer = -1;
    if (keyTouch(p, t))
        plact::ballStance(p) = 0;
}

// The saved action (other than the dash) resumes before the key frame.
bool resumeBeforeKey(Player& p, const Frame& fr)
{
    const Ball* b = plcBall();
    // The limit before fr.K matters: until then the ball has not been touched, and the saved
    // action can still take it over. The ball must also run within 48 of ballAngle or be slower
    // than 8192.
    if (hasSaved(p) && p.st.savedAction != 3 && (d8(b->dir, p.st.ballAngle) <= 48 || b->speed < 8192) && fr.f0 < fr.K) {
        p.resumeSavedAction();
        return true;
    }
    return false;
}

// The saved-action rule of the traps.
bool trapResume(Player& p, const Frame& fr)
{
    const Ball* b = plcBall();
    // The saved action may cut in up to two frames before the key frame. In the first frames, up
    // to 4, it may do so whatever the ball's direction and whoever has it.
    if (hasSaved(p) && (d8(b->dir, p.st.ballAngle) <= 48 || game::plcIsPossessor(p) || fr.f0 <= 4) &&
        fr.f0 <= fr.K - 2) {
        plact::startMotion(p, 0, 0.0f, 6);
        p.resumeSavedAction();
        return true;
    }
    return false;
}

bool dribbleTurnRule(Player& p)
{
    // The sync event is posted here because selectDribbleTurn itself does not post one.
    if (p.selectDribbleTurn(0) == 0)
        return false;
    p.postSyncEvent(2);
    return true;
}

}  // namespace

// Sub-states 112 and 116: turning touches.
void runTurningTouch(Player& p, const Frame& fr)
{
    const bool first = p.st.subState == 112;
    // The motion advances before the key-frame test, so the touch falls in the step that reaches
    // the key frame. The frame values in fr were taken by the caller and do not change during the
    // call.
    p.stepMotion();
    const std::int32_t c = plact::chargeCount(p);
    if (p.anime->isAtKeyFrame()) {
        // The two sub-states differ in direction and base power. At a speed of 4400 with sa 0,
        // sub-state 112 gives (4400 + 25600) / 5 + 681 = 6681 and 116 gives (4400 + 19200) / 4 -
        // 215 = 5685.
        if (first)
            turningTouch(p, plTurnToward(plact::actionWordA(p), plact::holdAngle(p), 6144),
                         (p.st.speed + 25600) / 5 + 681 - 3 * sa(p));
        else
            turningTouch(p, plact::holdAngle(p), (p.st.speed + 19200) / 4 - 3 * sa(p) - 215);
    }
    if (fr.f0 > fr.K) {
        lateStance3(p, fr);
        p.startJostle();
    }
    // Both branches hold nearly the same exits in a different order, and the order decides which
    // one wins when several apply. In 112 the charged dribble comes before the saved action; in
    // 116 the dribble turn and the saved action come before it.
    if (first) {
        if ((p.decideNextAction(3) != 0 || p.tryResumeOrChallenge() != 0) && endWithTail(p))
            return;
        if (c != 0 && !hasSaved(p) && fr.f0 >= fr.E0) {
            chargedDribble(p);
            return;
        }
        if (resumeBeforeKey(p, fr))
            return;
        // A stick within 24/256, about 34 degrees, of the facing before the touch means that the
        // player wants to go straight on, so the turn is dropped for the dribble.
        if (fr.f0 < fr.K && stickSet() && d8(inputDir(p), p.st.facing) <= 24 && !hasSaved(p)) {
            turnStart(p);
            return;
        }
        if (fr.f0 >= 28 && dribbleTurnRule(p))
            return;
        if (otherIsController(p) && fr.f0 >= 25 && chase(p) && endWithTail(p))
            return;
    } else {
        if (p.decideNextAction(3) != 0 && endWithTail(p))
            return;
        if (fr.f0 >= 28 && dribbleTurnRule(p))
            return;
        if (resumeBeforeKey(p, fr))
            return;
        if (c != 0 && !hasSaved(p) && fr.f0 >= fr.E0) {
            chargedDribble(p);
            return;
        }
        if (p.isSyncOwner() && fr.f0 < fr.K && stickSet() && d8(inputDir(p), p.st.facing) <= 24 && !hasSaved(p)) {
            turnStart(p);
            return;
        }
    }
    finishFrame(p);
}

// Sub-states 136 and 152: turning first touches.
void runTurningFirstTouch(Player& p, const Frame& fr)
{
    const bool first = p.st.subState == 136;
    p.stepMotion();
    const std::int32_t c = plact::chargeCount(p);
    const std::int32_t T = p.st.topSpeed, R = p.st.speed, M = p.st.motionSpeed;
    const std::int32_t d = sb(p) - sa(p);
    if (p.anime->isAtKeyFrame()) {
        plact::holdAngle(p) = plTurnToward(plact::actionWordA(p), p.st.facing, 16384);
        std::int32_t P;
        if (first) {
            // With sa equal to sb, no charge, no bonus and a top speed of 6000, a motion speed at
            // or above that gives 2304 + 6000 + 2560 = 10864. Below it the weighted mean is used:
            // a run speed of 4000 gives 5500 and a power of 10364.
            P = 5 * d + 2304 + (M >= T ? T : (3 * T + R) / 4) + 512 * (c + 5) + p.touchPowerBonus();
            if (motionOf(p) == 923)
                P -= 2560;
        } else {
            P = 5 * d + 2048 + (R >= T ? T : (R + T) / 2) + 512 * (c + 3) + p.touchPowerBonus();
            // For sub-state 152 a touch 45 degrees or more off the facing is weakened. With a top
            // speed of 6000, a speed of 4000 and no extras, 2048 + 5000 + 1536 = 8584 falls to
            // 6536.
            if (d8(plact::holdAngle(p), p.st.facing) >= 32)
                P -= 2048;
        }
        Touch t;
        t.power = P;
        t.dir = plact::holdAngle(p);
        t.height = p.touchLift();
        t.spin = -1536 - 10 * sa(p);
        t.predict = first;
        keyTouch(p, t);
    }
    // The plain end of the frame, used up to the key frame and again below when none of the later
    // exits applies. The return inside leaves just the lambda, so callers that must stop return
    // themselves.
    const auto uptoKey = [&]() {
        if (p.decideNextAction(3) != 0 && endWithTail(p))
            return;
        finishFrame(p);
    };
    if (fr.f0 <= fr.K) {
        uptoKey();
        return;
    }
    if (!first && otherIsController(p)) {
        plact::ballStance(p) = 3;
        uptoKey();
        return;
    }
    lateStance3(p, fr);
    // Sub-state 152 goes into the charged dribble from fr.E0 on without asking for a charge.
    // Possession and no saved action are enough.
    if (!first && game::plcIsPossessor(p) && !hasSaved(p) && fr.f0 >= fr.E0) {
        chargedDribble(p);
        return;
    }
    // runAlongside is asked just after frame 20, since the && skips the call before that. From
    // fr.E0 on the player leaves whatever its answer, or without asking if an earlier exit was
    // taken.
    if ((fr.f0 > 20 && p.runAlongside(p.st.ballAngle, 6400) != 0) || fr.f0 >= fr.E0) {
        p.st.facing = p.st.moveDir;
        resumeOrDribble(p);
        return;
    }
    uptoKey();
}

// Sub-state 176: take and knock on.
void runTakeAndKnock(Player& p, const Frame& fr)
{
    Ball* b = plcBall();
    game::MatchState* ms = game::gameMatch();
    p.stepMotion();
    if (p.anime->isAtKeyFrame()) {
        if (p.situationEvalE(1) != 0) {
            // The ball is changed on the side that is not remote. The hold angle below is set on
            // both, because the knock three frames later takes its direction from it.
            if (!game::gameIsRemoteSide()) {
                b->takeByPlayer(&p);
                b->takeTimer = static_cast<std::uint8_t>(frames(6));
                p.postBallSyncEvent(1);
            }
            plact::holdAngle(p) = plact::actionWordA(p);
        } else {
            plact::ballStance(p) = 3;
        }
    }
    // Three frames on, the knock: only while he still holds the ball.
    if (p.anime->isAtFrame(static_cast<float>(fr.K + 3)) && game::plcIsHolder(p) && ms != nullptr) {
        // The height is taken from the path here and setHeight is cleared, so keyTouch does not do
        // it again. The power with sa 50, no bonus and no charge is 3 * (1891 - 50) = 5523.
        b->pos[1] = b->pathY[0];
        Touch t;
        t.power = 3 * (1891 - sa(p)) + p.touchPowerBonus() + 512 * plact::chargeCount(p);
        t.dir = plact::holdAngle(p);
        t.height = p.touchLift();
        t.setHeight = false;
        t.predict = true;
        t.timer = 1;
        t.spin = -1536 - 7 * sa(p);
        t.teamWork = -static_cast<float>(2 + random0(4));
        t.holdState = false;
        t.timing = false;
        keyTouch(p, t);
    }
    p.startJostle();
    if (p.decideNextAction(3) != 0 && endWithTail(p))
        return;
    // A new take is tested once the knock is behind him, he no longer holds the ball and the stick
    // points more than 14/256, about 20 degrees, away from the knock.
    if (fr.f0 > fr.K + 3 && !game::plcIsHolder(p) && d8(inputDir(p), plact::holdAngle(p)) > 14 && takeTest(p))
        return;
    resumeAndFinishFrame(p);
}

// Sub-state 208: trap.
void runTrap(Player& p, const Frame& fr)
{
    Ball* b = plcBall();
    game::MatchState* ms = game::gameMatch();
    p.stepMotion();
    const std::int32_t m = motionOf(p), c = plact::chargeCount(p);
    // Motion 474 is the follow-up started below after a charged touch. Leaving it out keeps its
    // own key frame from touching the ball a second time.
    if ((p.anime->isAtKeyFrame() || fr.early) && m != 474 && p.situationEvalE(1) != 0) {
        std::uint16_t D = plact::holdAngle(p);
        // With one charge, sa 50 and no bonus the power before the spread is 3 * (256 - 50) + 6185
        // = 6803.
        std::int32_t P = p.kickValueVariance(3 * (256 * c - sa(p)) + p.touchPowerBonus() + 6185, D);
        std::int32_t h = p.touchLift();
        // An early touch is less clean: the direction is scattered, and power and height are
        // scaled by separate rolls of 100 to 119 percent.
        if (fr.early) {
            D = static_cast<std::uint16_t>(D + gameRandomSigned(2048));
            P = P * (100 + random0(20)) / 100;
            h = h * (100 + random0(20)) / 100;
        }
        h = p.contactBallSpeed(P, static_cast<float>(h));
        const std::int32_t v = gameContactSpeed;
        if (m == 507) {
            const float cy = game::plcContactPoint()[1];
            // Larger y is lower, so this is a ball more than 8 below the contact point of motion
            // 507. At 20 below, h becomes -2 - 5 = -7; the lower the ball, the more negative the
            // value.
            if (b->pos[1] > cy + 8.0f)
                h = -2 - game::plcTrunc((b->pos[1] - cy) / 4.0f);
        }
        // This comes last on purpose: with another player in possession the height is at least 4,
        // even where the rule for motion 507 has just made it negative.
        if (otherIsController(p))
            h = std::max(h, 4);
        if (!game::gameIsRemoteSide()) {
            b->spin = -1536 - 7 * sa(p);
            b->spin2 = 0;
            b->launch(&p, D, v, static_cast<float>(h), true);
            ms->ballControllerId = p.st.playerId;
            plAiAssessOnBall(&p);
            p.setBallTouchTiming(&p);
            b->state = 4;
            b->touchFrameCounter = static_cast<std::uint8_t>(frames(8));
            gameTeamWorkSet(0.0f);
            p.postBallSyncEvent(1);
        }
        if (c != 0 && m == 894) {
            plact::startMotion(p, 474, 0.0f, 0);
            p.setTurnRateToAngle(plact::holdAngle(p));
        }
    }
    lateStance3(p, fr);
    if (p.decideNextAction(3) != 0) {
        p.tryResumeOrChallenge();
        if (p.st.action == 2)
            commonTail(p);
        return;
    }
    if (p.tryStartKickFeint() == 1 && endWithTail(p))
        return;
    if (!hasSaved(p) && fr.f0 <= 8 && d8(inputDir(p), plact::actionWordA(p)) >= 14 && takeTest(p))
        return;
    if (c != 0 && !hasSaved(p) && fr.f0 >= fr.E0) {
        chargedDribble(p);
        return;
    }
    if (trapResume(p, fr))
        return;
    // Letting go of the stick before the touch cancels the trap for a player with controlKind 0.
    // The limit of fr.K - 2 keeps this clear of the touch itself, and motion 507 is carried
    // through regardless.
    if (p.isSyncOwner() && p.st.controlKind == 0 && !hasSaved(p) && fr.f0 < fr.K - 2 && motionOf(p) != 507 &&
        !stickSet()) {
        p.setAction(0, 0);
        p.postSyncEvent(3);
        return;
    }
    if (p.anime->isFinished())
        finish(p);
    else
        p.tryResumeOrChallenge();
    if (p.st.action == 2)
        commonTail(p);
}

// Sub-state 213: trap with a following turn.
void runTrapTurn(Player& p, const Frame& fr)
{
    const std::int32_t m0 = motionOf(p);
    // The cancel is checked before the motion steps, so a player who lets go does not reach the
    // key frame in that same call and touch the ball on his way out.
    if (fr.f0 < fr.K && p.isSyncOwner() && p.st.controlKind == 0 && !hasSaved(p) && m0 != 473 && !stickSet()) {
        p.setAction(0, 0);
        p.reduceSpeed(static_cast<std::int32_t>(1024.0f * game::gameFrameFactor()));
        p.postSyncEvent(3);
        return;
    }
    p.stepMotion();
    const std::int32_t m = motionOf(p), c = plact::chargeCount(p);
    if (m != 473 && p.anime->isAtKeyFrame()) {
        Touch t;
        t.dir = plact::holdAngle(p);
        // Motion 1172 touches 512 softer. With one charge, sa 50 and no bonus the power before the
        // spread is 6547 for motion 895 and 6035 for 1172.
        t.power = p.kickValueVariance(512 * c - 3 * sa(p) + p.touchPowerBonus() + 6185 - (m == 1172 ? 512 : 0), t.dir);
        t.height = p.touchLift();
        t.varied = false;
        // The tenth is taken after the sum so that the factor 14 stays in integers: sa 50 gives
        // (-7000 - 21504) / 10 = -2850.
        t.spin = (-140 * sa(p) - 21504) / 10;
        if (keyTouch(p, t) && c != 0) {
            plact::startMotion(p, 473, 2.0f, 0);
            // A charged touch swings the hold angle a further 3072, about 17 degrees, by the
            // mirror sign. The ball has already left in the old direction; the new angle serves
            // the turn rate set next.
            plact::holdAngle(p) = static_cast<std::uint16_t>(plact::holdAngle(p) + mirrorSign(p) * 3072);
            p.setTurnRateToAngle(plact::holdAngle(p));
        }
    }
    // The motion is asked for again because the touch above may have started 473 in this same
    // call.
    if (fr.f0 > fr.K || motionOf(p) == 473) {
        if (fr.f0 >= 22 && motionOf(p) != 1172)
            p.ballPlayHelperF(plcBall()->dir);
        lateStance3(p, fr);
    }
    if (p.decideNextAction(3) != 0) {
        p.tryResumeOrChallenge();
        if (p.st.action == 2)
            commonTail(p);
        return;
    }
    if (p.tryStartKickFeint() == 1 && endWithTail(p))
        return;
    // In the first frames, up to 8, a new take is tested when the stick has moved 14/256 or more
    // off the first direction, or when input bit 0x800 is set.
    if (!hasSaved(p) && fr.f0 <= 8 &&
        ((p.st.stickInput & 0x800u) != 0 || d8(inputDir(p), plact::actionWordA(p)) >= 14) && takeTest(p))
        return;
    if (trapResume(p, fr))
        return;
    finish(p);
    if (p.st.action != 2)
        return;
    p.tryResumeOrChallenge();
    if (p.st.action == 2)
        commonTail(p);
}

// Sub-state 216: first-time touch with a run-on.
void runTouchRunOn(Player& p, const Frame& fr)
{
    p.stepMotion();
    const std::int32_t c = plact::chargeCount(p);
    if (p.anime->isAtKeyFrame()) {
        plact::holdAngle(p) = plact::actionWordA(p);
        Touch t;
        // The ability roll is added to an uncharged touch alone. With a charge of 2, sa 50 and no
        // bonus the power is 3 * (256 - 50) + 6185 = 6803, less 512 in motion 887, which gives
        // 6291.
        t.power = 3 * (128 * c - sa(p)) + p.touchPowerBonus() + 6185 + (c == 0 ? p.abilityRoll() : 0) -
                  (motionOf(p) == 887 ? 512 : 0);
        t.dir = plact::holdAngle(p);
        t.height = p.touchLift();
        t.spin = -1536 - 7 * sa(p);
        keyTouch(p, t);
    }
    if (p.decideNextAction(3) != 0) {
        p.tryResumeOrChallenge();
        if (p.st.action == 2)
            commonTail(p);
        return;
    }
    if (game::plcIsPossessor(p) && hasSaved(p) && fr.f0 <= 4) {
        plMotionPlayAt(p.anime, 704, 714);
        p.st.moveDir = p.st.facing;
        p.resumeSavedAction();
        return;
    }
    // The chase opens after fr.E0 or in the last 8 frames, whichever comes first, so a motion with
    // a late fr.E0 still gives way before its end.
    if ((fr.f0 > fr.E0 || fr.f0 > L(p) - 8) && otherIsController(p) && chase(p) && endWithTail(p))
        return;
    finish(p);
    if (p.st.action != 2)
        return;
    p.tryResumeOrChallenge();
    if (p.st.action == 2)
        commonTail(p);
}

// Sub-state 217: a shielding step without a touch; over once the nearest
// opponent is 320 away or in front of the player.
void runShieldStep(Player& p, const Frame& fr)
{
    (void)fr;
    p.stepMotion();
    const std::uint8_t other = p.st.slot > 11 ? 0 : 1;
    // The pick has to run first: it refreshes the candidate pair that is read next. The side index
    // is the opposite of the player's own, 0 for slots above 11 and 1 for the rest.
    plAiPickNearestTwoOfSide(&p, other, 1);
    const std::uint8_t* pair = gameAiCandidatePair(other);
    const std::uint8_t o = pair != nullptr ? pair[0] : 255;
    // The slot range is tested before the distance and angle tables are indexed with it. 102400 is
    // 320 squared, and 96/256 is 135 degrees to either side of the facing.
    const bool done = o < kGameSlots && o >= 1 &&
                      (p.st.distSqTo[o] >= 102400.0f || d8(p.st.facing, p.st.angleTo[o]) <= 96);
    p.startJostle();
    if ((p.tryResumeOrChallenge() != 0 || p.decideNextAction(3) != 0) && endWithTail(p))
        return;
    // Without a valid opponent there is nobody to shield from, so the step ends just as it does
    // when the opponent is far off.
    if (done || o < 1 || o >= kGameSlots)
        p.finishTouchMotion();
    else
        finishFrame(p);
}

// Sub-state 240: sweep and turn touches.
void runSweepTurn(Player& p, const Frame& fr)
{
    Ball* b = plcBall();
    game::MatchState* ms = game::gameMatch();
    p.stepMotion();
    const std::int32_t m = motionOf(p), c = plact::chargeCount(p);
    if (m == 96 || m == 602) {
        p.ballPlayHelperF(b->dir);
    } else if (m == 593) {
        float foot[4] = {};
        p.bodyPartPos(p.anime->f.mirror != 0 ? 7 : 8, foot);
        const float dx = b->pathX[0] - foot[0], dz = b->pathZ[0] - foot[2];
        // Motion 593 has no key-frame touch; it pushes the ball when the foot comes within 160
        // units, 25600 being the square. The ball must be slower than the player, which keeps the
        // push from repeating once the ball runs ahead. At a speed of 5000 the push is 6000 + 2048
        // = 8048.
        if (b->speed < p.st.speed && dx * dx + dz * dz <= 25600.0f && !game::gameIsRemoteSide() && ms != nullptr) {
            b->kick(&p, p.st.speed * 120 / 100 + 2048, b->dir, 2.0f);
            ms->ballControllerId = p.st.playerId;
            plAiAssessOnBall(&p);
            b->spin = -2048 - G(1024);
            p.postBallSyncEvent(1);
        }
    } else if (p.anime->isAtKeyFrame()) {
        const std::int32_t Q1 = (p.st.speed + 25600) / 5;
        // A speed of 4400 gives a base of 6000. With no bonus and sa 0, motion 90 makes it 7065
        // and motion 92 makes it 5273. Motions 93 and 592 replace the sum with a fixed value, and
        // the charge is added after the switch in either case.
        std::int32_t P0 = Q1 + touchBonus(p) - 3 * sa(p);
        switch (m) {
        case 90: P0 += 1065; break;
        case 91: P0 += 1321; break;
        case 92: case 644: P0 -= 727; break;
        case 94: P0 += 297; break;
        case 95: case 645: case 650: P0 += 809; break;
        case 651: P0 += 1833; break;
        case 652: P0 -= 471; break;
        case 93: P0 = 3072; break;
        case 592: P0 = 4096; break;
        default: P0 += 2857; break;
        }
        Touch t;
        t.power = P0 + 256 * c;
        t.dir = plact::holdAngle(p);
        t.height = p.touchLift();
        t.spin = -2048 - G(1024);
        t.teamWork = -static_cast<float>(frames(2));
        if (keyTouch(p, t))
            p.setPlaySpeedByAbility(game::gameFrameFactor());
        // The touch has already copied the hold angle into its direction. Setting it to the facing
        // afterwards makes later stick comparisons measure from where the player now looks.
        if (m == 93)
            plact::holdAngle(p) = p.st.facing;
    }
    p.decideNextAction(3);
    if (p.tryResumeOrChallenge() != 0 && endWithTail(p))
        return;
    // Motion 592 is left out here because it has its own rule in the switch below, which asks for
    // another dribble turn and not for a take.
    if (fr.f0 > fr.E && !hasSaved(p) && m != 592 && d8(inputDir(p), plact::holdAngle(p)) >= 32 && takeTest(p))
        return;
    switch (m) {
    case 93:
        if (otherIsController(p)) {
            // The chance is the scaled ability less 40. An ability of 80 scales to 60 and gives 20
            // percent for action 24; at 70 or less the chance is 0 and action 16 follows.
            const std::int32_t roll = s4Of(p) - 40;
            p.setAction(gameRandomPercent(static_cast<std::uint16_t>(std::max(roll, 0))) ? 24 : 16, 0);
            p.postSyncEvent(3);
            return;
        }
        if (fr.f0 >= fr.E0 && !hasSaved(p) && takeTest(p))
            return;
        break;
    case 96:
        if (p.runAlongside(p.st.ballAngle, 6400) != 0) {
            p.st.facing = p.st.moveDir;
            if (hasSaved(p))
                p.resumeSavedAction();
            else
                dribbleStart(p);
            return;
        }
        if (!hasSaved(p) && d8(inputDir(p), plact::holdAngle(p)) >= 32 && takeTest(p))
            return;
        break;
    case 90:
    case 644:
        // Before the touch a saved action breaks off the turn. The run and the hold angle are set
        // a quarter circle off the facing, to the side of the mirror, before the action resumes.
        if (fr.f0 < fr.K && hasSaved(p)) {
            plact::startMotion(p, 46, 0.0f, 8);
            p.st.moveDir = plact::holdAngle(p) = static_cast<std::uint16_t>(p.st.facing + mirrorSign(p) * 16384);
            p.resumeSavedAction();
            return;
        }
        if (fr.f0 < 6 && !hasSaved(p) && d8(inputDir(p), plact::holdAngle(p)) >= 32 && dribbleTurnRule(p))
            return;
        break;
    case 592:
        if (fr.f0 > fr.E && !hasSaved(p) && d8(inputDir(p), plact::holdAngle(p)) >= 32 && dribbleTurnRule(p))
            return;
        break;
    default:
        break;
    }
    finishFrame(p);
}

// Sub-state 241: the steal.
void runSteal(Player& p, const Frame& fr)
{
    Ball* b = plcBall();
    game::MatchState* ms = game::gameMatch();
    p.stepMotion();
    const std::uint16_t input = inputDir(p);
    const std::int32_t ref1 = plMotionRecover(p.anime);
    bool turned = false;
    // Turning away with the ball: into the kick feint.
    if (stickSet() && fr.f0 >= 16 && fr.f0 <= ref1 + 8 && d8(input, p.st.facing) <= 48 && ms != nullptr) {
        std::uint16_t D;
        // A stick within 16 of the facing, about 23 degrees, sends the ball straight back behind
        // the player. From there to 48 it goes 6144, about 34 degrees, off his run by the mirror
        // sign, which must be set from the input first.
        if (d8(input, p.st.facing) <= 16) {
            plact::startMotion(p, 1206, 0.0f, 0);
            actArgA(p) = 1;
            D = static_cast<std::uint16_t>(p.st.facing + 0x8000);
        } else {
            p.anime->f.mirror = static_cast<std::uint8_t>(game::plcStrongFoot(p));
            plact::startMotion(p, 807, 0.0f, 0);
            actArgA(p) = 0;
            p.anime->f.mirror = static_cast<std::uint16_t>(input - p.st.facing) <= 0x8000 ? 1 : 0;
            D = static_cast<std::uint16_t>(p.st.moveDir + mirrorSign(p) * 6144);
        }
        setActFlagA(p, 9);
        if (!game::gameIsRemoteSide()) {
            b->kick(&p, p.kickValueVariance(2048, D), D, 2.0f);
            ms->ballControllerId = p.st.playerId;
            plAiAssessOnBall(&p);
            p.setBallTouchTiming(&p);
            b->spin = -2048 - G(1024);
            b->state = 4;
            b->predictPath(static_cast<std::int32_t>(game::kBallPathFrames));
            p.postBallSyncEvent(1);
        }
        p.setMotionToBallFrame(p.st.facing, 0, fr.K);
        p.anime->setBlend(6, 2);
        p.setAction(64, 9);
        p.postSyncEvent(2);
        turned = true;
    }
    if (turned)
        return;
    // The steal comes in two parts: at the key frame the player takes the ball and becomes its
    // holder, and at frame 30 he knocks it ahead along his facing. Both change the ball just on
    // the side that is not remote.
    if (p.anime->isAtKeyFrame() && p.situationEvalE(1) != 0 && !game::gameIsRemoteSide() && ms != nullptr) {
        ms->ballHolderId = p.st.playerId;
        b->takeByPlayer(&p);
        b->takeTimer = static_cast<std::uint8_t>(frames(6));
        p.postBallSyncEvent(1);
    }
    if (p.anime->isAtFrame(30.0f) && !game::gameIsRemoteSide() && ms != nullptr) {
        b->kick(&p, p.kickValueVariance(1024, p.st.facing), p.st.facing, 2.0f);
        ms->ballControllerId = p.st.playerId;
        plAiAssessOnBall(&p);
        p.setBallTouchTiming(&p);
        b->spin = -2048 - G(1024);
        b->state = 4;
        b->touchFrameCounter = static_cast<std::uint8_t>(frames(8));
        gameTeamWorkSet(-static_cast<float>(frames(2)));
        p.postBallSyncEvent(1);
    }
    p.decideNextAction(3);
    if (p.tryResumeOrChallenge() != 0)
        return;
    if (fr.f0 > fr.K && fr.f0 != 0) {
        if (otherIsController(p)) {
            if (gameRandomPercent(static_cast<std::uint16_t>(std::max(s4Of(p) - 40, 0)))) {
                p.setAction(24, 0);
                p.postSyncEvent(3);
            } else {
                // The push on the opponent ends the frame at once.
                p.pushLeadOpponent(1066, p.anime->f.mirror != 0 ? 0 : 1);
                return;
            }
        } else if (game::plcIsHolder(p)) {
            // While he holds the ball it is carried rather than rolling freely, so its visible
            // spin is derived from the distance between its path start and the stored position. A
            // shift of 3 in x and 4 in z gives 5 * 256 = 1280.
            const float dx = b->pathX[0] - b->posHistory[0][0], dz = b->pathZ[0] - b->posHistory[0][2];
            b->setSpinVisual(0.0f, b->dir, 256.0f * std::sqrt(dx * dx + dz * dz));
        }
        // The action is checked again because the branch for another player in possession may just
        // have set action 24. A new take may begin four frames before fr.E0.
        if (p.st.action == 2 && fr.f0 >= fr.E0 - 4 && !hasSaved(p) && takeTest(p))
            return;
    }
    if (p.st.action == 2)
        finishFrame(p);
}

}  // namespace plcha
