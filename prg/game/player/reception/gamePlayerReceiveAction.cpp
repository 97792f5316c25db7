// Action 14, the reception: each frame it steps the reception motion, plays
// the first touch at the motion's contact frame (by the sub-state's family)
// and hands the player on once the ball is his, or lost, or let run.
#include <algorithm>
#include <cmath>

#include "prg/game/camera/gameCamera.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/contact/gamePlayerPossession.h"
#include "prg/game/player/reception/gamePlayerReceiveFields.h"
#include "prg/game/player/reception/gamePlayerReceiveTouch.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

using plact::ballStance;
using plact::holdTimer;

// The cast to unsigned needs a count of zero or more. The calls here pass positive counts; the
// function of the same name in plrecv clamps a negative count to 0 instead.
std::int32_t F(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }
bool randomOn()
{
    // Without a manager or its switch the answer is false, and the callers that ask then use 0 in
    // place of a random draw.
    const Manager* m = Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}
std::int32_t frameNow(const Player& p) { return plMotionFrame(p.anime); }
std::int32_t motionNow(const Player& p) { return plMotionId(p.anime); }
// 255 in savedAction means that no kick is waiting to be resumed.
bool hasSaved(const Player& p) { return p.st.savedAction != 255; }
bool inputBit(const Player& p, std::uint32_t bit) { return (p.st.stickInput & bit) != 0; }
std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }

// The contact test: the motion is at its contact frame (the key frame, or
// frame 10) and the ball lies in its contact zone.
bool contactAt(Player& p, bool atFrame10)
{
    if (p.anime == nullptr)
        return false;
    // situationEvalE is evaluated only on the contact frame, because the && stops before it on all
    // the others.
    const bool at = atFrame10 ? p.anime->isAtFrame(10.0f) : p.anime->isAtKeyFrame();
    return at && p.situationEvalE(1) != 0;
}

// The goal-line touch of sub-states 128 and 176.
void goalLineTouch(Player& p, bool keepSpinFor544)
{
    Ball* b = plcBall();
    if (b == nullptr)
        return;
    // He turns from his facing toward wantDir by at most 2048 of the 65536 units of a circle,
    // about 11 degrees, so this touch cannot send the ball sharply aside.
    const std::uint16_t dir = plTurnToward(p.st.wantDir, p.st.facing, 2048);
    // One drawing call a statement: the order of the draws must not be left
    // to the compiler, or two builds would play two different matches.
    const std::int32_t base = p.firstTouchSpeed();
    const std::int32_t roll = p.abilityRoll();
    // The floor of the ball's own speed plus 512 makes the touch send it off faster than it came.
    // With base, roll and spread adding up to 3152 the sum is 5200; a ball at 5000 raises that to
    // 5512.
    const std::int32_t speed = std::max(base + roll + 2048 + p.firstTouchSpread(dir), b->speed + 512);
    // The possessor is asked before the touch is played, so the camera is told only when the ball
    // was not his up to now.
    if (!plcIsPossessor(p))
        gameCameraTouchNotice();
    // Heights grow toward the negative, so a ball at -96 gives a lift argument of -4, and one on
    // the ground gives 0.
    p.firstTouchDeflect(dir, speed, 48, plcTrunc(b->pathY[0] / 24.0f));
    b->curl = 0;
    const std::int32_t m = motionNow(p);
    // With the flag set, motions 544 and 545 leave the spin alone and also take no random draw. In
    // the other cases the spin is -2048 less the draw.
    if (!(keepSpinFor544 && (m == 544 || m == 545)))
        b->spin = -2048 - static_cast<std::int32_t>(gameMatchRandom(1024));
}

// E: the common end of every frame.
void frameEnd(Player& p)
{
    // The motion is read again here because the sub-state may have started another one during this
    // frame. Motions 1044 and 1045 keep whatever stance they have.
    const std::int32_t m = motionNow(p);
    if (m != 1044 && m != 1045 && !plcIsPossessor(p) && p.st.kickClock <= static_cast<float>(F(8)))
        ballStance(p) = 3;
    // The kick power is updated before it is shown, so the display gets this frame's value and not
    // the last one.
    p.updateKickPower();
    p.showKickPower(p.st.kickPower);
    p.postSyncEvent(16);
}

// "next": the saved kick resumed or a challenge, then the frame end.
void next(Player& p)
{
    // The result is dropped on purpose of the flow: the frame end has to run whether or not the
    // action has just changed.
    p.tryResumeOrChallenge();
    frameEnd(p);
}

void takeBallTried(Player& p)
{
    // Event 2 is posted only when the decision really took the ball, so a refused try leaves no
    // trace in the sync events.
    if (p.decideTakeBall() != 0)
        p.postSyncEvent(2);
}

}  // namespace

// Runs in three steps: the frame's values are gathered in fr, the switch plays the current
// sub-state, and the sub-state leaves through frameEnd, directly or by way of next. A new return
// path must do the same, or the kick power and sync event 16 are skipped for that frame.
void Player::actReceive()
{
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr) {
        // Even with no motion or no ball, event 16 is posted, as frameEnd would have done.
        postSyncEvent(16);
        return;
    }
    // Frame start.
    plrecv::Frame fr;
    {
        // Ability 24 counts only above 40, stretched over the 60 points that follow: 70 gives a =
        // 30 * 100 / 60 = 50 and a2 = 49, while 40 or less gives a = 0 and a2 = 99.
        const std::int32_t v = ability(24);
        fr.a = v > 40 ? (v - 40) * 100 / 60 : 0;
        fr.a2 = 99 - fr.a;
        // Kept from the start of the frame, so the settle of sub-state 64 compares this angle even
        // if st.ballAngle changes in between.
        fr.ballAngle = st.ballAngle;
    }
    setHeadLook(1);
    setEyeLook(1);
    addStamina(-300);
    isContactFrame();
    // The frame, key frame and release frame are read before the motion is stepped. Tests on f0
    // therefore see the frame before the step and tests on frameNow the one after it; K and E
    // still belong to the old motion if another is started below.
    fr.f0 = frameNow(*this);
    fr.K = plMotionKey(anime);
    fr.E = plMotionRelease(anime);
    // Height and vertical speed are zeroed each frame, which keeps him on the ground throughout
    // the reception.
    st.pos[1] = 0.0f;
    st.vel[1] = 0.0f;
    if (st.controlKind != 0) {
        // Slots up to 11 belong to side 0 and the higher ones to side 1.
        const std::uint8_t side = st.slot > 11 ? 1 : 0;
        // When he is his side's ball player under query 1 but not under query 0, his stick is
        // cleared and bit 0x200 set. Several tests below accept that bit in place of a held stick.
        if (gameSideBallPlayer(side, 1) == st.slot && gameSideBallPlayer(side, 0) != st.slot) {
            plact::clearStick();
            st.stickInput |= 0x200u;
        }
    }
    const std::int32_t f0 = fr.f0, K = fr.K, E = fr.E;

    switch (st.subState) {
    case 8: {
        // The step comes before the contact test, so the test looks at the frame just reached.
        stepMotion();
        if (contactAt(*this, false)) {
            plrecv::firstTouch(*this, 8, fr);
            plrecv::touchCooldown(*this) = static_cast<std::uint8_t>(F(8));
        }
        // Past frame 19 without the ball, he is sent after it while the reception is still
        // running.
        if (!plcIsPossessor(*this) && f0 > 19)
            runToBallTarget();
        Ball* b = plcBall();
        // A second push of the ball in the same motion: it needs the cooldown run out, the ball
        // his, the key frame passed, and a side that is not the remote one.
        if (b->retouchDelay == 0 && plcIsPossessor(*this) && f0 > K &&
            evalGoalLineBall(23, st.facing, 0, 0, 254, 0) != 0 && !gameIsRemoteSide()) {
            // The push is 5 percent faster than his run, so the ball moves ahead of him: a speed
            // of 6000 gives 6300. Dividing vspeed by -188 also turns its sign round for the lift.
            b->kick(this, st.speed * 105 / 100, st.facing, static_cast<float>(plcTrunc(b->vspeed / -188.0f)));
            gameMatch()->ballControllerId = st.playerId;
            plAiSetContactDecision(this, 1);
            gameCameraTouchNotice();
            // The draw adds 0 to 1023, so the spin lands between -3072 and -4095, or exactly at
            // -3072 when the random switch is off.
            const std::int32_t r = randomOn() ? static_cast<std::int32_t>(sysRandomNext() & 1023u) : 0;
            b->spin = -3072 - r;
            // The path is predicted after the kick and the spin are set, so that it takes both
            // into account.
            b->predictPath(24);
            // This delay has to reach 0 again before the condition above can hold, which keeps the
            // push from repeating on the next frame.
            b->retouchDelay = static_cast<std::uint8_t>(F(8));
            postBallSyncEvent(1);
        }
        makeTeamMatesGiveWay(0);
        if (decideNextAction(10) != 0) {
            frameEnd(*this);
            return;
        }
        // A waiting kick shuts off the early changes of mind below; they are open only in the
        // first frames of the motion.
        if (!hasSaved(*this)) {
            const std::int32_t m = motionNow(*this);
            if (plact::stick() == 0 && m != 486 && f0 < 9 && startControlTouch(st.facing) != 0) {
                frameEnd(*this);
                return;
            }
            if (m == 943 && b->touchKind != 12 && st.kickClock >= static_cast<float>(F(16)) &&
                d8(plInputDirection(this), st.facing) >= 48 && f0 < 9 && (plact::stick() != 0 || inputBit(*this, 0x200)))
                takeBallTried(*this);
            if (m == 1016 && d8(plInputDirection(this), st.facing) >= 48 && f0 < 7)
                decideBallReceive(st.ballAngle);
        }
        next(*this);
        return;
    }
    case 16: {
        stepMotion();
        if (contactAt(*this, false))
            plrecv::firstTouch(*this, 16, fr);
        if (f0 >= K) {
            // This does not leave the sub-state: the stance below is still written and
            // decideNextAction still runs after the action was set to 0.
            if (f0 >= E && isOpponentLeadBehind())
                setAction(0, 0);
            ballStance(*this) = 3;
        }
        // The order matters: a saved kick or challenge is tried only when decideNextAction started
        // nothing.
        if (decideNextAction(5) != 0 || tryResumeOrChallenge() != 0) {
            frameEnd(*this);
            return;
        }
        startJostle();
        const std::int32_t m = motionNow(*this);
        if (!hasSaved(*this) && (m == 480 || (m >= 947 && m <= 950) || m == 1000) && plcBall()->touchKind != 12 &&
            st.kickClock >= static_cast<float>(F(16)) && f0 < 9 && plact::stick() != 0) {
            if (decideBallTouch(st.facing, st.facing, 0) != 0)
                postSyncEvent(2);
        }
        frameEnd(*this);
        return;
    }
    case 17: {
        stepMotion();
        if (anime->isAtKeyFrame()) {
            const std::int32_t m = motionNow(*this);
            // On the key frame with the ball out of the zone there is no touch; motions 989 and
            // 995 then turn him back to his direction of movement.
            if (situationEvalE(1) == 0) {
                if (m == 989 || m == 995)
                    st.targetFacing = st.moveDir;
            } else {
                plrecv::firstTouch(*this, 17, fr);
            }
        }
        if (f0 >= K) {
            ballStance(*this) = plcIsPossessor(*this) ? 0 : 3;
            // E must not be 0 here, since a motion with no release frame would pass f0 >= E from
            // its first frame.
            if (f0 >= E && E != 0 && isOpponentLeadBehind())
                setAction(0, 0);
        }
        startJostle();
        makeTeamMatesGiveWay(0);
        if (decideNextAction(6) != 0 || tryResumeOrChallenge() != 0) {
            frameEnd(*this);
            return;
        }
        // The stick can break off the reception before frame 9, but motion 1008 only before frame
        // 3.
        if (!hasSaved(*this) && !(motionNow(*this) == 1008 && f0 >= 3) && f0 < 9 && plact::stick() != 0 &&
            d8(plInputDirection(this), st.targetFacing) >= 40) {
            // Taking the ball is tried first; a new reception is chosen only if that fails.
            if (decideTakeBall() != 0)
                postSyncEvent(2);
            else
                decideBallReceive(st.ballAngle);
        }
        frameEnd(*this);
        return;
    }
    case 18:
    case 20: {
        const bool s18 = st.subState == 18;
        stepMotion();
        // Sub-states 18 and 20 make contact at frame 10 instead of the motion's key frame.
        if (contactAt(*this, true)) {
            plrecv::firstTouch(*this, s18 ? 18 : 20, fr);
            if (s18) {
                Ball* b = plcBall();
                // The touch has changed the ball, so its path is predicted anew before
                // plBallPathAt is read below.
                b->predictPath(static_cast<std::int32_t>(kBallPathFrames));
                const std::int32_t m = motionNow(*this);
                // The sign swaps the side of the offsets for a mirrored motion. Offset 0x800 is
                // about 11 degrees, and 986 and 987 apply it in opposite directions.
                const std::int32_t sg = gamePlayerMirrorSign(anime);
                const std::uint16_t t = plrecv::lastTouchDir(*this);
                if (m == 986)
                    st.targetFacing = static_cast<std::uint16_t>(t + 0x800 * sg);
                else if (m == 987)
                    st.targetFacing = static_cast<std::uint16_t>(t - 0x800 * sg);
                else if (m == 988 || m == 994)
                    st.targetFacing = t;
                else if (m == 536 || m == 992)
                    st.targetFacing = static_cast<std::uint16_t>(t + 0x200 * sg);
                else {
                    // For the other motions he aims at where the ball will be in F(8) frames, seen
                    // from where his own velocity will have carried him by then. The turn is
                    // capped at 2048, so a point a quarter circle (16384) away moves the target by
                    // an eighth of that.
                    const float n8 = static_cast<float>(F(8));
                    const plBallPathPoint q = plBallPathAt(F(8));
                    const std::uint16_t to = plAngleBetween(st.pos[0] + n8 * st.vel[0], st.pos[2] + n8 * st.vel[2], q.x, q.z);
                    st.targetFacing = plTurnToward(st.facing, to, 2048);
                }
            }
            setTurnRateToAngle(st.targetFacing);
        }
        const std::int32_t fNow = frameNow(*this);
        if (!plcIsPossessor(*this)) {
            // Sub-state 18 compares the frame before the step and 20 the one after it.
            if ((s18 && f0 > 10) || (!s18 && fNow > 10))
                ballStance(*this) = 3;
            if (s18 && fNow > 19 && runToBallTarget() != 0) {
                frameEnd(*this);
                return;
            }
        } else {
            ballStance(*this) = 0;
            if (fNow > 30)
                ballPlayHelperF(st.facing);
        }
        startJostle();
        makeTeamMatesGiveWay(0);
        const std::int32_t started = decideNextAction(6);
        // Only sub-state 18 stops here; 20 goes on to next even if an action was started.
        if (s18 && started != 0) {
            frameEnd(*this);
            return;
        }
        next(*this);
        return;
    }
    case 19: {
        stepMotion();
        if (contactAt(*this, false))
            plrecv::firstTouch(*this, 19, fr);
        startJostle();
        makeTeamMatesGiveWay(0);
        decideNextAction(6);
        // The result of decideNextAction was dropped, so the action itself is checked: a saved
        // kick must not be resumed over an action that has just begun.
        if (st.action == 14 && frameNow(*this) >= E && hasSaved(*this)) {
            plMotionReplayBlend(anime);
            resumeSavedAction();
            frameEnd(*this);
            return;
        }
        next(*this);
        return;
    }
    case 21: {
        stepMotion();
        if (contactAt(*this, false))
            plrecv::firstTouch(*this, 21, fr);
        decideNextAction(6);
        // A saved kick or a challenge can cut in only during the first five frames.
        if (f0 < 5 && tryResumeOrChallenge() != 0) {
            frameEnd(*this);
            return;
        }
        const std::int32_t m = motionNow(*this);
        if (m == 371 || m == 1032) {
            // The && chain calls decideBallReceive only before frame 11 and with the stick well
            // off his facing. If it starts nothing, the run after the touch begins on the exact
            // recover frame, provided he is moving faster than 2048.
            const bool turned = f0 < 11 && d8(plInputDirection(this), st.facing) >= 40 && decideBallReceive(st.ballAngle) != 0;
            if (!turned && frameNow(*this) == plMotionRecover(anime) && st.speed > 2048)
                startAfterTouchRun();
        }
        makeTeamMatesGiveWay(0);
        startJostle();
        frameEnd(*this);
        return;
    }
    case 32:
    case 33:
        // No motion step or contact test is done in 32 and 33: he simply turns with the ball's
        // direction.
        st.targetFacing = ball->dir;
        updateMotionSpeed();
        startJostle();
        makeTeamMatesGiveWay(0);
        ballPlayHelperF(ball->dir);
        decideNextAction(6);
        frameEnd(*this);
        return;
    case 48: {
        stepMotion();
        if (contactAt(*this, false))
            plrecv::firstTouch(*this, 48, fr);
        if (endReceiveMotion() != 0) {
            frameEnd(*this);
            return;
        }
        decideNextAction(22);
        // With the action unchanged, tryResumeOrChallenge runs on each frame, while the control
        // touch after it waits for frame 12 and a released stick.
        if (st.action == 14 && tryResumeOrChallenge() == 0 && f0 >= 12 && plact::stick() == 0) {
            if (hasSaved(*this)) {
                frameEnd(*this);
                return;
            }
            startControlTouch(st.facing);
        }
        if (st.action == 14 && !hasSaved(*this) && motionNow(*this) == 511 && frameNow(*this) >= 28)
            setAction(0, 0);
        frameEnd(*this);
        return;
    }
    case 64: {
        // The settle's countdown is the one its starters set (the body
        // touch, the trap, the turn with the ball) and the one the wait of
        // action 24 goes on counting, not the dribble's hold.
        std::uint8_t& settle = st.waitTimer;
        st.kickPower = 0;
        // The stance stays at 3 until kickClock reaches F(24) and is 2 from then on.
        ballStance(*this) = st.kickClock < static_cast<float>(F(24)) ? 3 : 2;
        standStill(0);
        const bool still = motionNow(*this) == 0;
        // A way out that does not wait for the countdown: the ball lower than 96 and within 160 of
        // him, after F(8) if he already stands in motion 0, or after F(16) in any other motion.
        if (ball->pathY[0] > -96.0f && st.kickClock >= static_cast<float>(F(8)) &&
            (still || st.kickClock >= static_cast<float>(F(16))) && st.ballDist <= 160) {
            if (hasSaved(*this))
                resumeSavedAction();
            else
                setAction(1, 0);
            frameEnd(*this);
            return;
        }
        // The settle is over: his saved kick, the chase of a ball nobody
        // owns, or the run.
        const auto settled = [this] {
            // The saved kick goes first. The chase needs both a ball without a player in
            // possession and play going on; failing either, he goes to action 1.
            if (hasSaved(*this)) {
                resumeSavedAction();
            } else if (!plcPossessorIsPlayer() && gameIsPlayOn()) {
                setAction(27, 0);
                plrecv::chaseMark(*this) = 255;
                postSyncEvent(3);
            } else {
                setAction(1, 0);
                postSyncEvent(3);
            }
        };
        if (situationEvalD() == 0) {
            // A ball that is not his to win holds him only while the
            // settle lasts: one his own touch knocked away, or one another
            // player took, would otherwise leave him standing here until
            // it happened to come back to his feet.
            if (settle == 0)
                settled();
            frameEnd(*this);
            return;
        }
        // A player already standing still need not wait for the countdown to reach 0; F(8) on the
        // kick clock is enough.
        if (settle == 0 || (st.kickClock >= static_cast<float>(F(8)) && still)) {
            settled();
        } else if (d8(fr.ballAngle, st.facing) <= 16 && st.slot != plcHolderSlot()) {
            // The wait is lengthened by F(16) to F(23) before action 24 takes over the same timer.
            // The sum is stored in 8 bits, so it has to stay below 256.
            const std::int32_t r = randomOn() ? static_cast<std::int32_t>(sysRandomNext() & 7u) : 0;
            settle = static_cast<std::uint8_t>(settle + F(16 + r));
            setAction(24, 2);
            postSyncEvent(3);
        }
        decideNextAction(22);
        if (tryResumeOrChallenge() == 0) {
            const std::uint8_t side = st.slot > 11 ? 1 : 0;
            Player* lead = plact::playerAt(gameSideBallPlayer(side, 0));
            if (lead != nullptr)
                lead->situationEvalC();
            avoidGoalFrame();
        }
        frameEnd(*this);
        return;
    }
    case 112: {
        stepMotion();
        plrecv::clearFlagF(*this);
        if (anime->isAtKeyFrame()) {
            if (situationEvalE(1) == 0) {
                ballStance(*this) = 3;
                // A missed touch by the possessor also clears the ball controller's id, since he
                // no longer has control of it.
                if (plcIsPossessor(*this))
                    gameMatch()->ballControllerId = 0xFF;
            } else {
                plrecv::firstTouch(*this, 112, fr);
            }
        }
        startJostle();
        if (decideNextAction(12) != 0) {
            frameEnd(*this);
            return;
        }
        if (hasSaved(*this)) {
            // The saved kick may replace the reception only up to two frames before the key frame,
            // and below speed 6400. The ball must also be travelling within 48 of its angle from
            // him, unless the motion is still in frames 0 to 4.
            if ((d8(ball->dir, st.ballAngle) <= 48 || f0 <= 4) && st.speed < 6400 && f0 <= K - 2) {
                anime->startMotionAt(842, 0.0f, anime->f.mirror != 0, 6.0f, 2);
                postSyncEvent(4);
                resumeSavedAction();
                frameEnd(*this);
                return;
            }
            next(*this);
            return;
        }
        if ((plact::stick() != 0 || inputBit(*this, 0x200)) && f0 <= 8) {
            if (d8(plInputDirection(this), st.facing) >= 16) {
                // The comma expression posts event 2 only when decideTakeBall succeeded. A running
                // reception that started stops the || before it and posts nothing here.
                if (tryRunningReceive() != 0 || (decideTakeBall() != 0 && (postSyncEvent(2), true))) {
                    frameEnd(*this);
                    return;
                }
            } else if (d8(plInputDirection(this), st.baseFacing) <= 48 || st.ownGoalDistSq > 26214400) {
                if (decideBallTouch(st.facing, st.facing, 0) != 0) {
                    frameEnd(*this);
                    return;
                }
            }
        }
        if (motionNow(*this) == 372 && plact::stick() != 0 && selectDribbleTurn(0) != 0) {
            frameEnd(*this);
            return;
        }
        // Both input bits together, with the ball his and F(16) on the kick clock, lead to action
        // 19, sub-state 48.
        if (inputBit(*this, 0x400) && inputBit(*this, 0x800) && plcIsPossessor(*this) &&
            st.kickClock >= static_cast<float>(F(16))) {
            // A ball farther away than 192 ends the frame at once, so the late take at the bottom
            // is not tried either.
            if (st.ballDist > 192) {
                frameEnd(*this);
                return;
            }
            // The motion is mirrored when the goal angle lies at most half a circle ahead of the
            // ball's direction, modulo 65536. Goal 0x3000 and ball 0x1000 give 0x2000, mirrored;
            // the other way round gives 0xE000, not mirrored.
            const bool mirror = static_cast<std::uint16_t>(st.goalAngle - ball->dir) <= 0x8000;
            anime->startMotionAt(46, 0.0f, mirror, 8.0f, 2);
            st.targetFacing = ball->dir;
            const std::int32_t fps = gameMatch()->clock.fps;
            // Two seconds in frames, and one second for the dash timer: 120 and 60 at 60 fps. Both
            // are stored in 8 bits, which holds the double up to 127 fps.
            holdTimer(*this) = static_cast<std::uint8_t>(2 * fps);
            plrecv::dashTimer(*this) = static_cast<std::uint8_t>(fps);
            plact::setActFlag(*this, 1, 0);
            plact::writeAction(*this, 19, 48);
            postSyncEvent(2);
            frameEnd(*this);
            return;
        }
        // From here on only the player's sync owner decides; the others just end the frame.
        if (!isSyncOwner()) {
            frameEnd(*this);
            return;
        }
        if (((plact::stick() != 0 && d8(plInputDirection(this), st.facing) >= 16) || inputBit(*this, 0x200)) &&
            isClosed() && f0 >= 12)
            takeBallTried(*this);
        frameEnd(*this);
        return;
    }
    case 128: {
        // This comes on top of the 300 taken at the start of the frame, so the sub-state costs 500
        // a frame.
        addStamina(-200);
        stepMotion();
        if (contactAt(*this, false)) {
            plrecv::firstTouch(*this, 128, fr);
        } else if ((plcIsPossessor(*this) || ball->pathY[0] > static_cast<float>(plcReach(*this, 144))) && f0 >= 20 &&
                   evalGoalLineBall(27, st.facing, 0, 0, 254, 0) != 0) {
            // Reached from frame 20 on when there was no regular contact this frame, if the ball
            // is his or low enough, and the goal-line test agrees.
            goalLineTouch(*this, true);
        }
        if (decideNextAction(10) != 0 ||
            (f0 > 27 && plact::stick() != 0 && selectReceiveTechniqueA() != 0)) {
            frameEnd(*this);
            return;
        }
        const std::int32_t m = motionNow(*this);
        if (m != 471 && plrecv::dashFlag(*this) != 0 && f0 >= 12) {
            // These three motions join 471 at its frame 10 with the mirror flipped.
            if (m == 451 || m == 953 || m == 962)
                anime->startMotionAt(471, 10.0f, anime->f.mirror == 0, 4.0f, 2);
            else if (m != 524) {
                // Motion 941 has its mirror bit flipped before the start below reads it, so 471
                // begins on the other side; the remaining motions keep theirs. Motion 524 is left
                // to play on.
                if (m == 941)
                    anime->f.mirror ^= 1u;
                anime->startMotionAt(471, 0.0f, anime->f.mirror != 0, 6.0f, 2);
            }
        }
        if (motionNow(*this) == 452 && plact::stick() != 0 && f0 > E) {
            // The action is no longer 14 after this, which is what makes the st.action tests below
            // skip their branches.
            setAction(19, 0);
            postSyncEvent(2);
        }
        // The run beside the ball is tried from frame 13, or at once in motion 471. Its speed
        // drops by 12 for each point of penalty: 100 points turn 6400 into 5200.
        if (st.action == 14 && (f0 >= 13 || motionNow(*this) == 471) && plcIsPossessor(*this) && !hasSaved(*this) &&
            runAlongside(st.facing, 6400 - 12 * st.speedPenalty) != 0) {
            plact::writeAction(*this, 19, 1);
            postSyncEvent(2);
            frameEnd(*this);
            return;
        }
        if (!hasSaved(*this)) {
            if (st.action == 14 && plact::stick() != 0 && d8(plInputDirection(this), st.facing) >= 40 && f0 < 5)
                takeBallTried(*this);
            // A first touch that missed has no hand-over of its own here:
            // once the motion has played out he goes on as after the other
            // reception motions, not frozen in its last frame.
            if (st.action == 14)
                endReceiveMotion();
            frameEnd(*this);
            return;
        }
        // Between frame 5 and the key frame a saved kick is held back, so it cannot cut off the
        // touch that is about to come.
        if (f0 > 4 && f0 < K) {
            frameEnd(*this);
            return;
        }
        // A kept kick is taken up only with the ball in front of him: one
        // that his run carried him past, lying still behind him, would
        // never be, and he would stand in the motion's last frame for good.
        // Once the motion has played out the kick is resumed as after the
        // other reception motions, and its own window gives it up.
        tryResumeOrChallenge();
        // The sub-state is checked as well as the action, since resuming may have left 14 or
        // entered it anew in another form.
        if (st.action == 14 && st.subState == 128)
            endReceiveMotion();
        frameEnd(*this);
        return;
    }
    case 129: {
        stepMotion();
        addStamina(-300);
        if (contactAt(*this, false)) {
            plrecv::firstTouch(*this, 129, fr);
            // Cleared after the touch, so any curl the touch gave the ball is removed too.
            plcBall()->curl = 0;
        }
        if (decideNextAction(10) != 0) {
            frameEnd(*this);
            return;
        }
        if (f0 > 12 && plcIsPossessor(*this) && !hasSaved(*this) && runAlongside(st.facing, 6400) != 0) {
            plact::writeAction(*this, 19, 1);
            postSyncEvent(2);
            frameEnd(*this);
            return;
        }
        if (inputBit(*this, 0x800) && plrecv::dashFlag(*this) != 0 && f0 >= 15) {
            anime->startMotionAt(471, 0.0f, anime->f.mirror != 0, 6.0f, 2);
            // He stays in action 14 but goes on as sub-state 128 from the next frame. The
            // sub-state test below then fails, so the motion just started is not ended at once.
            plact::writeAction(*this, 14, 128);
            postSyncEvent(2);
        }
        // As in sub-state 128: a missed touch goes on once the motion ends.
        if (st.action == 14 && st.subState == 129)
            endReceiveMotion();
        frameEnd(*this);
        return;
    }
    case 130:
    case 131: {
        const bool s130 = st.subState == 130;
        addStamina(-200);
        stepMotion();
        if (s130 && anime->isAtKeyFrame() && st.ballDist < 256)
            gameTeamWorkSet(-static_cast<float>(F(8)));
        if (!s130 && anime->isAtFrame(6.0f) && st.kickClock >= static_cast<float>(F(16)))
            gameTeamWorkSet(-static_cast<float>(F(12)));
        if ((s130 && anime->isAtKeyFrame()) || (!s130 && anime->isAtFrame(8.0f))) {
            // The next receiver is sought near the point the ball reaches in F(20) frames, pushed
            // 1536 farther along its direction.
            const plBallPathPoint q = plBallPathAt(F(20));
            const float qx = q.x + static_cast<float>(gameAngleX(ball->dir, 1536));
            const float qz = q.z + static_cast<float>(gameAngleZ(ball->dir, 1536));
            const std::uint8_t side = st.slot > 11 ? 1 : 0;
            // The search has to run before candidatePair is read. The cursor is requested for the
            // first candidate only if that is another player.
            gameAiFindNearestTwoPlain(0, side, qx, qz);
            Player* mate = plact::playerAt(gameMatch()->aiFrame.candidatePair[side][0]);
            Manager* mgr = Manager::current();
            if (mate != nullptr && mate != this && mgr != nullptr && mgr->cursors != nullptr)
                mgr->cursors->request(mate, 1);
        }
        // Sub-state 131 may run into the nearest opponent from three frames after the key frame.
        if (!s130 && frameNow(*this) >= K + 3 && bumpNearestOpponent() != 0) {
            frameEnd(*this);
            return;
        }
        // Sub-state 130 ends standing in action 0 with motion 0; 131 blends out of its motion into
        // action 1.
        if (anime->isFinished()) {
            if (s130) {
                anime->startMotionAt(0, 0.0f, anime->f.mirror != 0, 3.0f, 2);
                setAction(0, 0);
            } else {
                plMotionReplayBlend(anime);
                setAction(1, 0);
            }
            postSyncEvent(2);
        }
        frameEnd(*this);
        return;
    }
    case 144: {
        stepMotion();
        ballTargetReach();
        if (contactAt(*this, false))
            plrecv::firstTouch(*this, 144, fr);
        if (f0 > K)
            ballStance(*this) = 3;
        // While the touch motion is still running, other actions and contacts are considered; once
        // it has ended, only the finishing steps run.
        if (endTouchMotion() == 0) {
            decideNextAction(3);
            tryResumeOrChallenge();
            makeTeamMatesGiveWay(0);
            checkNearContact();
        } else {
            plact::setActFlag(*this, 2, 0);
            finishTouchMotion();
        }
        frameEnd(*this);
        return;
    }
    case 160: {
        const std::int32_t m0 = motionNow(*this);
        // Until eight frames past the key frame these two motions replace the head and eye
        // settings made at the start of the frame.
        if ((m0 == 970 || m0 == 971) && f0 <= K + 8) {
            setHeadLook(0);
            setEyeLook(2);
        }
        isContactFrame();
        // Here the decision comes before the step, so a player who leaves action 14 does not have
        // his new motion advanced by this sub-state.
        decideNextAction(3);
        if (st.action != 14) {
            frameEnd(*this);
            return;
        }
        stepMotion();
        if (contactAt(*this, false)) {
            // Cleared before the touch, so the test further down sees only a dash set at or after
            // this contact.
            plrecv::dashFlag(*this) = 0;
            plrecv::firstTouch(*this, 160, fr);
        }
        if (!plcIsPossessor(*this)) {
            if (f0 >= 28 && runToBallTarget() != 0) {
                frameEnd(*this);
                return;
            }
            // Motion 1023 lets him run after the ball from frame 22, earlier than the frame 28 of
            // the others.
            if (motionNow(*this) == 1023 && frameNow(*this) > 21)
                runToBallTarget();
        }
        if (st.action != 14 || endReceiveMotion() != 0 || tryResumeOrChallenge() != 0) {
            frameEnd(*this);
            return;
        }
        // If the dash flag is set, the || skips runAlongside and he goes straight to action 19.
        if (f0 >= 21 && plcIsPossessor(*this) && !hasSaved(*this) &&
            (plrecv::dashFlag(*this) != 0 || runAlongside(st.facing, 6400) != 0))
            setAction(19, 1);
        else
            makeTeamMatesGiveWay(0);
        frameEnd(*this);
        return;
    }
    case 176: {
        isContactFrame();
        decideNextAction(3);
        if (st.action != 14) {
            frameEnd(*this);
            return;
        }
        stepMotion();
        if (contactAt(*this, false)) {
            plrecv::firstTouch(*this, 176, fr);
        } else if ((plcIsPossessor(*this) || ball->pathY[0] > static_cast<float>(plcReach(*this, 144))) && f0 >= 20 &&
                   st.kickClock >= static_cast<float>(F(12)) &&
                   (st.ballDist < 72 || evalGoalLineBall(27, st.facing, 0, 0, 254, 0) != 0)) {
            // Unlike in 128, the spin is set for motions 544 and 545 too. The F(12) on the kick
            // clock keeps this touch from following directly on a fresh one.
            goalLineTouch(*this, false);
        }
        if (endReceiveMotion() != 0) {
            frameEnd(*this);
            return;
        }
        makeTeamMatesGiveWay(0);
        next(*this);
        return;
    }
    case 192: {
        stepMotion();
        if (anime->isAtKeyFrame()) {
            // The stance becomes 3 at the key frame even when the ball is out of reach.
            ballStance(*this) = 3;
            if (situationEvalE(1) != 0) {
                const auto dir = static_cast<std::uint16_t>(st.facing + gameRandomSigned(2048));
                // The lift is 4 to 7.
                const std::int32_t lift = 4 + static_cast<std::int32_t>(sysRandomNext() & 3u);
                std::int32_t speed;
                // A slow ball met by a slow player gets a speed around 4608; otherwise it gets 70
                // percent of his speed plus 256 to 767.
                if (ball->speed <= 3072 && st.speed < 4096)
                    speed = 4608 + gameRandomSigned(2048);
                else
                    speed = st.speed * 7 / 10 + 256 + static_cast<std::int32_t>(sysRandomNext() & 511u);
                // The floor of 5376 often decides: a run of 6000 gives 4456 to 4967 and is raised
                // to it, while 8000 gives 5856 to 6367 and stands.
                firstTouchDeflect(dir, std::max(speed, 5376), 32, lift);
            }
        }
        decideNextAction(3);
        if (ballPlayHelperA(0) != 0) {
            frameEnd(*this);
            return;
        }
        if (f0 > K) {
            // The contact step is tried first; only without it does he decide about the loose
            // ball.
            if (tryContactStep() != 0) {
                frameEnd(*this);
                return;
            }
            decideLooseBall(st.ballAngle);
        }
        if (f0 >= E) {
            touchRecoverStep(0);
            // After the release frame his movement is aligned with his facing as he recovers.
            st.moveDir = st.facing;
        }
        checkNearContact();
        next(*this);
        return;
    }
    default:
        // A sub-state with no case of its own still gets its frame end, but its motion is not
        // stepped here.
        frameEnd(*this);
        return;
    }
}

}  // namespace game
