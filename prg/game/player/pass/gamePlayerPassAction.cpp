// The pass (actions 5 and 6): the wait in which the pass starter chooses a
// technique (or the player feints or gives the pass up), the technique
// motion that strikes the ball at its contact frame and hands on to the
// follow-up one frame step later, the run into space after a pass, and the
// receiver's run to the pass point.
#include <algorithm>
#include <cmath>

#include "prg/game/cursor/gameCursor.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/player/pass/gamePlayerPassActionFields.h"
#include "prg/game/player/pass/gamePlayerPassServices.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/teamAi/gameAiMarking.h"

// Drives a player's pass as a state machine on st.subState, entered through actPass. The opening
// substates arm the wait, passWait holds until the ball is placed and a technique starts,
// passTechnique plays the kick, and the run substates carry him on afterwards; a separate substate
// runs a receiver to his pass point. The steps share their state through the plpass accessors:
// holdTimer bounds the wait and both runs, while holdAngle carries a direction from one step to
// the next. Helpers may change the action at many points, so st.action is compared with the value
// saved at entry before pass-only work goes on.
float gameAiSideLineX(std::uint8_t side);

namespace game {

namespace {

using plpass::framesAt;
using plshot::d8;

// After this call st.action is no longer the pass, so callers return at once, or let a true answer
// tell their own caller to do so.
void leaveFor(Player& p, std::uint16_t action)
{
    p.setAction(action, 0);
    p.postSyncEvent(3);
}

// Answers false without a match state, so a true answer also proves that gameMatch() is not null.
bool controllerIsPlayer()
{
    const MatchState* s = gameMatch();
    return s != nullptr && gameIsPlayerId(&s->ballControllerId);
}

std::int32_t fps() { return plshot::fps(); }

// The plpass counters are bytes. A count of 300 is stored as 255, where a plain cast would leave
// 44 and cut the wait short.
std::uint8_t countdown(std::int32_t n) { return static_cast<std::uint8_t>(std::clamp(n, 0, 255)); }

// Switches the motion with a blend (mode 2).
void blendSwitch(Player& p, std::int32_t motion, float frame, std::int32_t blend)
{
    if (p.anime == nullptr)
        return;
    p.anime->setMotionAt(motion, frame);
    p.anime->setBlend(blend, 2);
}

// Only the substate changes and the action stays the pass. The switch in actPass has already
// dispatched this step, so startRunAfterPass runs at the next call.
void toRunAfterPass(Player& p, std::int32_t post)
{
    p.st.subState = 128;
    p.postSyncEvent(post);
}

// The frame of the technique motion and its marks.
struct Marks {
    float frame = 0.0f;  // the motion frame
    std::int32_t K = 0;  // the contact (key) frame
    std::int32_t E = 0;  // the early-exit frame
    float F = 1.0f;      // the frame factor
};

// A snapshot, not a live view. The technique cases take it after stepMotion, so that their tests
// use the frame of the current step.
Marks marksOf(const Player& p)
{
    Marks m;
    m.frame = static_cast<float>(plMotionFrame(p.anime));
    m.K = plMotionKey(p.anime);
    m.E = plMotionLoopEnd(p.anime);
    m.F = gameFrameFactor();
    return m;
}

// Both tests answer false without an animation, so neither the strike nor the follow-up can then
// be triggered by them.
bool atKey(const Player& p) { return p.anime != nullptr && p.anime->isAtKeyFrame(); }
bool atFrame(const Player& p, float f) { return p.anime != nullptr && p.anime->isAtFrame(f); }

}  // namespace

void Player::actPass()
{
    // Kept so that the end of this method can tell whether a handler has left the pass.
    const std::uint8_t action = st.action;
    addStamina(-400);
    setEyeLook(2);
    if (st.actionStep == 1) {
        setHeadLook(6);
        setEyeLook(1);
    } else {
        // A key of 0 counts as no contact frame. With a key at 20, frames 0 to 19 give head look 1
        // and frames from 20 on give 0.
        const std::int32_t K = plMotionKey(anime);
        setHeadLook(K != 0 && plMotionFrame(anime) < K ? 1 : 0);
    }

    // Substates 0, 2 and 3 fall through into each other, so the entry point decides what is reset:
    // 0 clears the power and the hold count, 2 keeps those and prepares the aim, and 3 keeps the
    // aim as well and only arms the wait.
    switch (st.subState) {
    case 0:
        st.kickPower = 0;
        plact::setKickFlag(*this, 1, 0);
        st.subState = 2;
        [[fallthrough]];
    case 2:
        preparePassAim();
        [[fallthrough]];
    case 3: {
        const MatchState* s = gameMatch();
        const bool possessor = s != nullptr && s->ballControllerId == st.playerId;
        // The ball's controller, or a player with a non-zero controlKind, gets two seconds, the
        // others one: 120 against 60 frames at 60 a second.
        plpass::holdTimer(*this) = countdown(possessor || st.controlKind != 0 ? 2 * fps() : fps());
        plpass::setFlag(*this, 3, 0);
        plpass::setFlag(*this, 1, st.slot != plcHolderSlot() ? plpass::kFirstTime : 0);
        clearBallTarget();
        // The speed and direction at the start of the wait are kept for startRunAfterPass, which
        // reads them after the kick. The clamp matters because the field is unsigned: a negative
        // speed would wrap to a very large one.
        plpass::actionWordA(*this) = static_cast<std::uint16_t>(std::clamp(std::min(st.topSpeed, st.speed), 0, 0xFFFF));
        plpass::actionWordB(*this) = st.moveDir;
        plpass::flagE(*this) = 0;
        plpass::moveModeTimer(*this) = 0;
        plpass::ballFrameMark(*this) = 0;
        // The first wait step runs in this same call, so a ball already placed can be passed
        // without losing a step.
        st.subState = 1;
        passWait();
        break;
    }
    case 1: passWait(); break;
    case 16: case 17: case 19: case 32: case 33: case 48: case 49: case 56: case 64: case 65: case 66:
    case 80: case 82: case 88: case 89: case 90: case 91:
        passTechnique();
        break;
    case 128:
        // Falls through after setting substate 129, so the first step of the run is made in the
        // same call that chooses its direction.
        startRunAfterPass();
        [[fallthrough]];
    case 129:
    case 130:
        runAfterPass();
        break;
    case 144: receiverRun(); break;
    default: break;
    }

    // What follows belongs to a pass still in progress. A handler that has moved on to another
    // action must not have its new state touched here.
    if (st.action != action)
        return;
    isContactFrame();
    avoidGoalFrame();
    if (st.speed < 2560)
        startJostle();
    if (st.slot == plcHolderSlot() && !isOffBall() && st.role != 0) {
        const Ball* b = plMatchBall();
        if (b != nullptr)
            plpass::ballFrameMark(*this) = countdown(b->pathLength + framesAt(8));
    }
    updateKickPower();
    showKickPower(st.kickPower);
    postSyncEvent(26);
}

// The order matters: ways out of the pass come first, then the feint, the expired window and the
// held button, and the kick is tried last. A path that leaves the action returns before a pass can
// start.
void Player::passWait()
{
    Ball* b = plMatchBall();
    const MatchState* s = gameMatch();
    if (b == nullptr || s == nullptr)
        return;
    plpass::ballStance(*this) = 4;
    // Set again on each step the test holds, so the window cannot run down while a fast ball meets
    // him this way. It stands before the rolling-ball test so that the shorter window wins when
    // both apply.
    if (d8(b->dir, st.facing) >= 96 && b->speed > 8192)
        plpass::holdTimer(*this) = countdown(3 * fps());
    // A ball rolling on along his line just ahead keeps the window at a
    // second. A ball at rest has no line: its direction is the last one it
    // rolled in, and a player circling it would meet that line once a lap and
    // never see the window run out.
    if (b->speed > 0 && d8(b->dir, st.ballAngle) <= 16 && st.ballDistSq < 147456)
        plpass::holdTimer(*this) = countdown(fps());
    // Another player has control of the ball, so there is nothing left to wait for. A ball no
    // player controls does not end the wait here.
    if (controllerIsPlayer() && s->ballControllerId != st.playerId) {
        leaveFor(*this, 1);
        return;
    }
    if (isBallUnplayable()) {
        leaveFor(*this, 24);
        return;
    }

    // Shoot held close to a low, quiet ball turns the pass into the feint.
    if (isSyncOwner() && (st.stickInput & 0x100u) == 0 && (st.stickInput & 0x8000u) != 0 && !isInMotionGroupC() &&
        st.ballDist < 512 && b->pathY[0] > -160.0f && std::fabs(b->vspeed) < 3760.0f) {
        plpass::flagA(*this) = 1;
        plpass::setFlag(*this, 3, 0);
        const std::uint16_t a = plInputDirection(this);
        const std::int32_t m = plshot::motionId(*this);
        std::uint32_t side = 0;
        // These two motions take the side opposite to their present mirror flag, whatever the
        // stick says.
        if (m == 46 || m == 90)
            side = static_cast<std::uint32_t>(plshot::mirror(*this) ^ 1);
        else if (d8(a, st.facing) < 14)
            side = static_cast<std::uint32_t>(plcStrongFoot(*this));
        else
            side = static_cast<std::uint16_t>(st.facing - a) <= 0x8000 ? 1u : 0u;
        plpass::flagC(*this) = static_cast<std::uint8_t>(side);
        setAction(64, 0);
        postSyncEvent(2);
        return;
    }

    // The window has run out with the ball low: the pass is given up.
    if (plpass::holdTimer(*this) == 0 && b->pathY[0] > static_cast<float>(plcReach(*this, 64))) {
        // Heights grow downward, so the test above means a ball below the reach level. While the
        // ball is still higher the wait goes on, even with the timer at zero.
        if (plcIsHolder(*this)) {
            leaveFor(*this, 1);
        } else {
            setAction(27, 0);
            plpass::argG(*this) = 255;
            postSyncEvent(3);
        }
        return;
    }
    if (onBallStep(1) != 0)
        return;
    if (plcIsHolder(*this))
        dribbleTouch();
    if ((st.stickInput & 0x800u) != 0 && (st.stickInput & 0x200u) != 0) {
        leaveFor(*this, 1);
        return;
    }
    if (plpass::kickKind(*this) == 8) {
        // No kick is tried while the gauge is still charging. Once it stops, the distance is taken
        // from it before startPass is reached.
        if (isChargingPass())
            return;
        setPassDistanceFromGauge();
    } else if ((st.stickInput & 0x5000u) != 0) {
        // A held pass button holds the pass back a little while nobody is
        // about to reach the ball.
        const std::uint32_t held = plact::kickFlag(*this, 1) + 1u;
        // Counts the steps the button has been held, starting from the zero set in substate 0, and
        // stops at 255.
        plact::setKickFlag(*this, 1, held > 255 ? 255 : held);
        // Somebody else's or a loose ball, moving fast and off his line, would be gone after a
        // delay, so a held button does not hold back the pass for it.
        const bool offLine = s->ballControllerId != st.playerId && d8(b->dir, st.ballAngle) > 16 && b->speed >= 4096;
        if (st.controlKind == 0 && !offLine) {
            const plBallPathPoint p6 = plBallPathAt(framesAt(6));
            // At 60 frames a second fps() / 4 is 15: steps 1 to 15 of the hold return here and the
            // 16th goes on to the kick.
            if (nearestOpponentTo(p6.x, p6.z) >= 36864 && static_cast<std::int32_t>(plact::kickFlag(*this, 1)) <= fps() / 4)
                return;
        }
    }
    const std::int32_t placed = ballPlayHelperD(framesAt(16));
    // The short circuit is needed: startPass may only choose a technique once the ball is found to
    // reach his feet within the look-ahead. If it answers 0, the wait simply goes on at the next
    // step.
    if (placed != 0 && startPass() != 0) {
        // The target slot is read after startPass has succeeded. A slot without a player is
        // allowed, and the pass then goes ahead with nobody notified.
        if (Player* r = plcPlayerAt(st.targetSlot))
            r->notifyPassReceiver(this);
        postSyncEvent(2);
        makeTeamMatesGiveWay(0);
        return;
    }
    if (placed == 0 && !controllerIsPlayer() && gameSideBallPlayer(st.side & 1u, 0) == st.slot &&
        d8(b->dir, st.ballAngle) <= 64)
        situationEvalC();
    makeTeamMatesGiveWay(0);
}

// Most cases share one order: advance the motion, strike at the key frame, follow up one frame
// step later, then test the ways out. The strike must come before the exits, or a motion leaving
// on its key frame would never kick the ball.
void Player::passTechnique()
{
    Ball* b = plMatchBall();
    // Dispatch uses this copy, so a change to substate 128 inside a case takes effect at the next
    // call and not in this one.
    const std::uint16_t sub = st.subState;
    const std::uint8_t action = st.action;
    const std::int32_t motion = plshot::motionId(*this);
    // Asked before the motion step and the kick. The cases that use runOnTest ask again afterwards
    // instead of relying on this answer.
    const bool runsOn = runsOnAfterPass();
    // Answers true only when executePass was called. With stance set, the ball stance changes at
    // the key frame even if situationEvalE refused the kick.
    const auto contact = [&](bool stance) {
        if (!atKey(*this))
            return false;
        bool struck = false;
        if (situationEvalE(1) != 0) {
            executePass();
            struck = true;
        }
        if (stance)
            plpass::ballStance(*this) = 3;
        return struck;
    };
    const auto helperBLeaves = [&] {
        if (ballPlayHelperB() != 0) {
            leaveFor(*this, 24);
            return true;
        }
        return false;
    };
    // A true answer means the caller must return. The second check is made only when the motion
    // has not ended, so the two cannot both change the action in one step.
    const auto normalEnd = [&] {
        if (checkMotionEnd() != 0)
            return true;
        return helperBLeaves();
    };
    // The run-on switch once the follow-up has run (or past the early-exit
    // frame for the motions that name it).
    const auto runOnTest = [&](bool useE) {
        const Marks m = marksOf(*this);
        // The strict comparison leaves the follow-up its frame. With a key at 20 and a factor of
        // 1, followUp acts at 21 and the run can start from 22.
        const bool past = useE ? m.frame > static_cast<float>(m.E) : m.frame > static_cast<float>(m.K) + m.F;
        if (past && runsOnAfterPass()) {
            toRunAfterPass(*this, 2);
            return true;
        }
        return false;
    };
    // The mark is the key plus one frame factor, so the follow-up stays one step behind the
    // contact when the frame factor is not 1.
    const auto followUp = [&] {
        const Marks m = marksOf(*this);
        if (atFrame(*this, static_cast<float>(m.K) + m.F))
            followUpPass(this);
    };
    const auto allThree = [&] {
        stepMotion();
        checkPassRunRequest();
        clampMotionEnd();
    };

    switch (sub) {
    case 16:
    case 32:
        stepMotion();
        // Asked before the contact here, so a non-zero answer ends the step with no kick, even on
        // the key frame.
        if (ballPlayHelperA(0) != 0)
            return;
        checkPassRunRequest();
        contact(true);
        followUp();
        // The action is compared first because the calls above may already have left the pass; the
        // end tests must not act on the new action.
        if (st.action != action || checkMotionEnd() != 0 || helperBLeaves())
            return;
        runOnTest(motion == 1157);
        return;
    case 17:
        allThree();
        contact(true);
        followUp();
        if (!runOnTest(false))
            normalEnd();
        return;
    case 19:
    case 33: {
        allThree();
        contact(true);
        followUp();
        if (runOnTest(false) || checkMotionEnd() != 0)
            return;
        const Marks m = marksOf(*this);
        // From the contact frame on, and only while he still moves faster than 2048,
        // ballPlayHelperA may end the step.
        if (m.frame >= static_cast<float>(m.K) && st.speed > 2048 && ballPlayHelperA(0) != 0)
            return;
        helperBLeaves();
        return;
    }
    case 48: {
        stepMotion();
        checkPassRunRequest();
        // contact must stay the left operand, since it does the kick. Only a real strike stores
        // the ball's direction in holdAngle.
        if (contact(true) && b != nullptr)
            plpass::holdAngle(*this) = b->dir;
        followUp();
        const Marks m = marksOf(*this);
        if (runsOn && m.frame >= static_cast<float>(m.E)) {
            blendSwitch(*this, 0, 0.0f, 8);
            toRunAfterPass(*this, 2);
            return;
        }
        if (normalEnd())
            return;
        if (plMotionFrame(anime) < 30)
            ballPlayHelperA(0);
        return;
    }
    case 49: {
        allThree();
        contact(true);
        followUp();
        const Marks m = marksOf(*this);
        if (runsOn) {
            // Motion 313 uses its own early-exit frame, the others a fixed one: frame 29 is the
            // first to pass 28.
            const bool due = motion == 313 ? m.frame > static_cast<float>(m.E) : m.frame > 28.0f;
            if (due) {
                plMotionPlayAtWrapped(anime, 842, 0);
                if (anime != nullptr)
                    anime->setBlend(10, 2);
                toRunAfterPass(*this, 2);
                return;
            }
        } else if (m.frame >= static_cast<float>(m.K) + m.F && bumpNearestOpponent() != 0) {
            return;
        }
        normalEnd();
        return;
    }
    case 56:
    case 65:
        allThree();
        contact(true);
        followUp();
        if (normalEnd())
            return;
        ballPlayHelperA(0);
        return;
    case 64:
        allThree();
        contact(true);
        followUp();
        helperBLeaves();
        return;
    case 66:
        allThree();
        contact(true);
        followUp();
        if (runOnTest(motion == 835))
            return;
        helperBLeaves();
        return;
    case 80: {
        allThree();
        // After a strike that leaves the ball slower than 16384, the rest of the motion plays at
        // 0.8 of the normal step: ten motion frames then take 12.5 steps at a factor of 1. contact
        // stands first so that the kick does not depend on the other tests.
        if (contact(true) && b != nullptr && b->speed < 16384 && anime != nullptr)
            anime->f.frameStep = 0.8f * gameFrameFactor();
        followUp();
        if (helperBLeaves() || checkMotionEnd() != 0)
            return;
        if (runsOn) {
            const Marks m = marksOf(*this);
            // The frame at which the run takes over. With a key at 20 most motions switch at 36
            // and motion 37 at 22, while 698, 236 and 734 do not use the key at all.
            std::int32_t at = m.K + 16;
            if (motion == 698)
                at = anmArcEntryFrames(698) - 9;
            else if (motion == 37)
                at = m.K + 2;
            else if (motion == 236)
                at = anmArcEntryFrames(236) - 4;
            else if (motion == 734)
                at = 46;
            if (atFrame(*this, static_cast<float>(at))) {
                // The motion's angle is taken over as the facing before the switch replaces the
                // motion that holds it.
                if (anime != nullptr)
                    st.facing = anime->f.angle;
                if (motion == 37 || motion == 232)
                    blendSwitch(*this, 0, 0.0f, 8);
                else
                    blendSwitch(*this, 842, 30.0f, 8);
                toRunAfterPass(*this, 2);
            }
        }
        helperBLeaves();
        return;
    }
    case 82: {
        stepMotion();
        checkPassRunRequest();
        contact(true);
        followUp();
        if (runOnTest(false))
            return;
        // This case tests the end of the motion itself, and replays the blend before leaving, in
        // place of the checkMotionEnd used by the others.
        if (anime != nullptr && anime->isFinished()) {
            plMotionReplayBlend(anime);
            leaveFor(*this, 24);
            return;
        }
        const Marks m = marksOf(*this);
        if (m.frame >= static_cast<float>(m.K) + m.F)
            bumpNearestOpponent();
        return;
    }
    case 88: {
        allThree();
        contact(true);
        followUp();
        const Marks m = marksOf(*this);
        if (runsOn && m.frame >= static_cast<float>(m.E)) {
            toRunAfterPass(*this, 3);
            return;
        }
        normalEnd();
        return;
    }
    case 89:
    case 91: {
        stepMotion();
        // Both substates kick through this call, so it has to come first in the condition. Only
        // substate 91 with motion 988 then turns him toward the struck ball's direction.
        if (contact(true) && sub == 91 && motion == 988 && b != nullptr) {
            plpass::holdAngle(*this) = b->dir;
            setTurnRateToAngle(b->dir);
        }
        if (runsOn && atFrame(*this, 24.0f)) {
            blendSwitch(*this, 0, 0.0f, 10);
            toRunAfterPass(*this, 2);
            return;
        }
        followUp();
        checkMotionEnd();
        return;
    }
    case 90: {
        stepMotion();
        // The stance is left alone at the contact here and changes one frame step later, together
        // with the follow-up.
        contact(false);
        const Marks m = marksOf(*this);
        if (atFrame(*this, static_cast<float>(m.K) + m.F)) {
            plpass::ballStance(*this) = 3;
            followUpPass(this);
        }
        if (m.frame > static_cast<float>(m.K))
            replanAfterKick();
        // replanAfterKick or the calls before it may have left the pass, and the exits below must
        // not act on another action.
        if (st.action != action)
            return;
        if (m.frame >= static_cast<float>(m.E) && runsOn && anime != nullptr) {
            float root[4] = {};
            anime->bonePos(0, root);
            // Heights grow downward, so this asks that bone 0 is at or above the level. Until it
            // is, the test is repeated on each step from the early-exit frame on.
            if (root[1] <= static_cast<float>(plcReach(*this, 160))) {
                blendSwitch(*this, 0, 0.0f, 10);
                toRunAfterPass(*this, 2);
                return;
            }
        }
        if (helperBLeaves())
            return;
        // With a key at 20, ballPlayHelperA is first asked at frame 29.
        if (m.frame > static_cast<float>(m.K + 8))
            ballPlayHelperA(0);
        // A motion played out ends the pass, as it does every other
        // technique's: without it a passer whom neither helper released
        // ran on in his pass at his last speed for good, off the pitch.
        if (st.action == action)
            checkMotionEnd();
        return;
    }
    default: return;
    }
}

void Player::startRunAfterPass()
{
    plpass::holdTimer(*this) =
        countdown(static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(
            gameRandomBelow(datmanScaleAbove(ability(8), 50) / 3) + 32))));
    // A reference, so each assignment below writes the direction that runAfterPass reads and
    // steers on later steps.
    std::uint16_t& dir = plpass::holdAngle(*this);
    // The first match wins. This one needs a fast start of the wait and a goal within 5632 units
    // (5632 squared is 31719424). Further down, multiplying by attackDir lets one limit serve both
    // directions of play: with attackDir -1, an x of -11000 counts as 11000.
    if (plpass::actionWordA(*this) > 3072 && st.goalDistSq <= 31719424)
        dir = plTurnToward(st.goalAngle, plpass::actionWordB(*this), 14336);
    else if (plpass::flag(*this, 3) == 1)
        dir = st.ownGoalAngle;
    else if (static_cast<float>(st.attackDir) * st.pos[0] > 10649.0f)
        dir = st.goalAngle;
    else if (plshot::pct(datmanScaleAbove(ability(25), 40) / 2))
        dir = st.goalAngle;
    else if (d8(st.baseFacing, st.ballAngle) > 16)
        dir = st.baseFacing;
    else
        dir = st.goalAngle;
    // A turning motion is blended in only if he already faces roughly where he moves; otherwise
    // the present motion stays and just the direction changes.
    if (d8(st.facing, st.moveDir) <= 32 && anime != nullptr) {
        const std::int32_t d = d8(dir, st.facing);
        std::int32_t m = 0;
        if (d >= 112) {
            m = 648;
        } else if (d >= 80) {
            const bool left = static_cast<std::uint16_t>(dir - st.moveDir) <= 0x8000;
            // 649 is used when the mirror flag and the turn side agree, both set or both clear,
            // and 647 when they differ. Differences below 80 leave m at 0 and switch nothing.
            m = (plshot::mirror(*this) != 0) == left ? 649 : 647;
        }
        if (m != 0)
            blendSwitch(*this, m, 6.0f, 8);
    }
    st.subState = 129;
    plpass::holdTimer(*this) = countdown(4 * fps());
    postSyncEvent(47);
}

void Player::runAfterPass()
{
    Ball* b = plMatchBall();
    const MatchState* s = gameMatch();
    if (b == nullptr || s == nullptr)
        return;
    std::uint16_t& dir = plpass::holdAngle(*this);
    bool steered = false;
    // Substate 129 lasts for one step: the stick of the last toucher is read once, and from 130 on
    // the direction changes only through the automatic steering.
    if (st.subState == 129) {
        if (!isOffBall() && (controllerIsPlayer() || b->touchKind == 1)) {
            Player* H = plcPlayerAt(s->gameToucherLog[0]);
            if (H != nullptr) {
                if ((H->st.stickInput & 0x200u) != 0 && (H->st.stickInput & 0xF0u) != 0 && isSyncOwner()) {
                    dir = plPadDirectionAngle(plPadDirForCamera(H->st.stickInput & 0xF0u, H->st.padIndex));
                    steered = true;
                }
                if (H->isSyncOwner())
                    H->postSyncEvent(58);
            }
        }
        st.subState = 130;
    }

    const float x = st.pos[0], z = st.pos[2];
    const float ad = static_cast<float>(st.attackDir);
    const auto other = static_cast<std::uint8_t>((st.side & 1u) ^ 1u);
    // Steering waits until he moves within 2048 of the wanted direction, about 11 degrees, so the
    // direction does not run ahead of his turn. A direction just taken from the stick is left
    // alone for that step.
    if (isSyncOwner() && !steered && plAngleDiff(dir, st.moveDir) <= 2048) {
        // Looks 30 frames ahead at his present velocity. Both sides carry the attack sign, so past
        // the line means the same for either team, and he bends back by 1024, under 6 degrees, a
        // step.
        if (s->runCheckMode != 4 && ad * (x + st.vel[0] * 30.0f) > ad * gameAiOffsideLineX(other, 30))
            dir = plTurnToward(st.ownGoalAngle, dir, 1024);
        else if (plAngleDiff(dir, st.ownGoalAngle) < 0x4000)
            dir = plTurnToward(st.baseFacing, dir, 1024);
    }
    // Close to either edge in z this overrides the steering above and sends him along his base
    // facing.
    if (std::fabs(z) >= 8857.0f)
        dir = st.baseFacing;
    // The point is set anew from his position on each step, so he does not arrive at it; the run
    // is ended by the tests below.
    gameTargetPoint[0] = x + static_cast<float>(gameAngleX(dir, 2048));
    gameTargetPoint[1] = st.pos[1];
    gameTargetPoint[2] = z + static_cast<float>(gameAngleZ(dir, 2048));
    postTargetPoint(gameTargetPoint[0], gameTargetPoint[2]);
    // The ball-control step runs to the manager's result point: the run's
    // point goes there too. Left to whatever point was last stored there,
    // he jogged off the other way, never faced his run and never ended it.
    if (Manager* m = Manager::current(); m != nullptr)
        std::copy(gameTargetPoint, gameTargetPoint + 3, m->actors.ballResultPoint);
    ballStepA(st.topSpeed, 1, 1);
    if (!controllerIsPlayer() && b->touchKind != 1) {
        Player* lead = plcPlayerAt(gameSideBallPlayer(st.side & 1u, 0));
        if (lead != nullptr && lead != this && !lead->isInActionGroupA()) {
            leaveFor(*this, 1);
            return;
        }
    }
    if (!isSyncOwner())
        return;
    // While he is still turning, none of the end tests is reached, not even the one for an expired
    // timer.
    if (d8(dir, st.facing) > 16)
        return;
    // Each empty branch of the chain below is a reason to stop and leaves this true. Only the last
    // else, reached when no reason holds, keeps him running.
    bool end = true;
    const std::uint8_t* log = s->gameToucherLog;
    const bool recentToucher = log[0] == st.slot || log[1] == st.slot || log[2] == st.slot;
    const std::uint16_t tk = b->touchKind;
    const std::int32_t fp = fps();
    const std::int32_t lineGroup = plAiLineGroup(this);
    // Compared with the remaining time, so a higher limit ends the run sooner. At 60 frames a
    // second, tactic 2 and line group 0 give 120, and tactic 1 gives 140, each less the ability
    // term.
    const std::int32_t limit = 2 * (fp + 10 * (2 - gameSideTactic(st.side & 1u) - lineGroup)) -
                               datmanScaleAbove(ability(25), 40);
    // Null unless a player controls the ball, so the branch using it tests it first.
    Player* C = controllerIsPlayer() ? gameGetPlayerById(&s->ballControllerId) : nullptr;
    if (!recentToucher) {
    } else if (plpass::flag(*this, 3) != 1 &&
               (ad * x > 13209.0f || ad * x > ad * gameAiSideLineX(other) ||
                (std::fabs(z) < 2344.0f && ad * x > 12057.0f))) {
    } else if (tk == 11 || tk == 13 || tk == 14) {
    } else if (plpass::holdTimer(*this) < limit) {
    } else if (C != nullptr &&
               plAngleDiff(C->st.facing, plAngleBetween(x, z, C->st.pos[0], C->st.pos[2])) > 0x6000 &&
               s->gameToucherFrames[0] > 3) {
    } else if (isOffBall() || !gameIsPlayOn() || plpass::holdTimer(*this) == 0) {
    } else if (gameSideBallPlayer(st.side & 1u, 0) == st.slot && !plcIsHolder(*this)) {
    } else {
        end = false;
    }
    if (end) {
        setAction(isOffBall() ? 1 : 24, 0);
        postSyncEvent(2);
    }
}

void Player::receiverRun()
{
    const MatchState* s = gameMatch();
    const Ball* b = plMatchBall();
    if (s == nullptr || b == nullptr)
        return;
    // Only x is clamped. The bound lies a little beyond the 13337 at which the last test below
    // ends the run, so that test can still be met.
    const float tx = std::clamp(static_cast<float>(plpass::pointX(*this)), -13449.0f, 13449.0f);
    const float tz = static_cast<float>(plpass::pointZ(*this));
    gameTargetPoint[0] = tx;
    gameTargetPoint[2] = tz;
    plpass::ballFrameMark(*this) = 0;
    const std::int32_t d2 = distSqToPoint(tx, tz);
    // The guard keeps a negative squared distance away from the square root.
    const std::int32_t r = static_cast<std::int32_t>(std::sqrt(static_cast<double>(d2 > 0 ? d2 : 0)));
    // A non-zero answer means no more steering toward the point; he turns to the ball instead once
    // moveStart allows it.
    if (turnEndCheck(r, 64) != 0) {
        if (moveStart(0) != 0)
            startTurn(st.ballAngle);
    } else {
        const std::uint16_t a = angleToPoint(tx, tz);
        // Adding 0x8000 to a 16-bit angle is a half turn, so the reference direction is reversed
        // while he is off the ball.
        const auto bb = static_cast<std::uint16_t>(st.baseFacing + (isOffBall() ? 0x8000 : 0));
        if (d8(a, st.goalAngle) >= 48 && d8(a, st.ballAngle) >= 80)
            steerRun(a, st.ballAngle, 4352, r);
        else if (d8(a, bb) <= 32 && d8(a, st.facing) <= 48)
            updateLocomotion(a, a, 6400, r);
        else
            steerRun(a, st.ballAngle, 4352, r);
    }
    postTargetPoint(tx, tz);
    if (st.kickClock <= 2.0f && b->touchKind == 1 && isOffBall()) {
        leaveFor(*this, 1);
        return;
    }
    // Until the timer falls below this mark, only the check just above can end the run.
    if (plpass::holdTimer(*this) >= static_cast<std::int32_t>(gameScaleFrames(64)))
        return;
    const Player* passer = plcPlayerAt(st.targetSlot);
    // 16384 is 128 squared, so he stops within 128 units of the point. He also stops when the
    // passer has gone or now aims at someone else; the null test must come before the passer is
    // read.
    if ((!controllerIsPlayer() && b->touchKind != 1) || d2 <= 16384 || passer == nullptr ||
        passer->st.targetSlot != st.slot) {
        leaveFor(*this, 24);
        return;
    }
    // The remaining ways out wait until he faces the held direction, so an expired timer alone
    // does not stop him in the middle of a turn.
    if (d8(plpass::holdAngle(*this), st.facing) > 16)
        return;
    if (static_cast<float>(st.attackDir) * st.pos[0] > 13337.0f || isOffBall() || plpass::holdTimer(*this) == 0 ||
        !gameIsPlayOn())
        leaveFor(*this, 24);
}

}  // namespace game
