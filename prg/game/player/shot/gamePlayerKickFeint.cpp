// The trick action (64): the kick feint that turns a pass or shot wind-up
// into a side step with the ball, the dribble step-overs, the roll, the
// flick, the standing trick, the spin turn, the push past an opponent and
// the drag-back. Sub-state 0 picks the trick's motion; the others play it,
// touch the ball at its key nf and hand on.
#include <cmath>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerShotStart.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

namespace {

using namespace plshot;

// Work fields of the trick action beside those of the shot start.
inline std::uint16_t& kickDir(Player& p) { return p.st.workWordA; }
// Both directions are stored in general fields of the player state, so they hold good only while
// this action runs. kickDir holds the direction the body turns to, kickDir2 the one in which the
// ball is to leave.
inline std::uint16_t& kickDir2(Player& p) { return p.st.plannedDir; }
// Counts the passes through nf 20 in the dribble with feints. It borrows the byte behind
// specialWait, so a start of sub-state 1 must zero it.
inline std::uint8_t& actionTally(Player& p) { return p.specialWait(); }
// Has two uses: in motion 594 it remembers a 0x800 input until nf 20, and in the push past an
// opponent it selects the variant that may go through his legs.
inline std::int32_t& dribbleFlag(Player& p) { return p.st.actionWork[0]; }

std::int32_t r10(Player& p) { return sc(p, 10, 40); }
std::int32_t r11(Player& p) { return sc(p, 11, 40); }
std::int32_t r24(Player& p) { return sc(p, 24, 40); }

// The contact selector of the trick is the touch selector that meets a
// ball coming close across the player; the trick exit is the shared end
// of the touch motions; the stumble of the balance roll is the fall near
// the opposing ball player; the control roll is the skill check.
// The action-end reset: the gauge and the kick flag byte cleared, the
// saved action dropped (kept for actions 11, 14 and 16), and a ball the
// player kicked last let go: it rolls on from rest with a short no-touch
// spell.
void clearKickState(Player& p)
{
    p.st.kickPower = 0;
    p.st.kickFlag = 0;
    if (p.st.action != 11 && p.st.action != 14 && p.st.action != 16)
        p.st.savedAction = 255;
    // Only the possessor lets the ball go; with another player in possession the ball stays
    // untouched.
    Ball* b = plMatchBall();
    if (b != nullptr && plcIsPossessor(p)) {
        b->state = 0;
        b->predictPath(kBallPathFrames);
        b->retouchDelay = static_cast<std::uint8_t>(frames(2));
    }
}
// A bone of the player's model in game units; without a drawn model the
// channel gives its fixed default point.
void bonePosition(const Player& p, std::int32_t bone, float* out)
{
    // The caller's array must hold four floats. They are filled first, so a player without a model
    // yields the point 0, 0, 0 and not stale values.
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    if (p.anime != nullptr)
        p.anime->bonePos(bone, out);
}

// A controller with option A keeps aim A off for half a second after a
// trick frame, so that the trick's stick gesture does not aim the next kick.
void latchAimAfterTrick(Player& p)
{
    // Pad indexes from 4 up have no set-up record, so the index is tested before it is used on
    // padSetups.
    const Manager* m = Manager::current();
    if (m == nullptr || p.st.padIndex >= 4 || m->padSetups[p.st.padIndex].record[4] == 0)
        return;
    // Without a match, or with a rate of 0, 60 frames a second are assumed, which makes the latch
    // 30 steps; a rate of 50 gives 25.
    const MatchState* s = gameMatch();
    const std::uint8_t fps = s != nullptr && s->clock.fps != 0 ? s->clock.fps : 60;
    gamePlayerSticks(&p)->aimLatch = static_cast<std::uint8_t>(fps / 2);
}

// The base speed of a motion's record (0 without data).
std::int32_t motionBaseSpeedOf(std::int32_t m)
{
    // The sign is tested before the cast, since -1 would turn into a huge unsigned index.
    const anmMotion* r = m < 0 ? nullptr : anmArcEntry(static_cast<std::uint32_t>(m));
    return r != nullptr ? r->baseSpeed() : 0;
}

// The roll's display of the ball turning under the sole: no tilt, the
// ball's direction, and 256 x the distance it moved this step over 10240.
void setRollDisplay(Ball& b)
{
    // The newest entry of the position history is the reference; height is left out. A ball that
    // moved 40 units gives 256 x 40 / 10240 = 1.0.
    const float dx = b.pos[0] - b.posHistory[0][0], dz = b.pos[2] - b.posHistory[0][2];
    const float moved = std::sqrt(dx * dx + dz * dz);
    b.setSpinVisual(-0.0f, b.dir, 256.0f * moved / 10240.0f);
}

// Both roles count, because touch() makes the player possessor without making him holder; a test
// for the holder alone would end a trick right after its first touch.
bool atFeet(Player& p) { return plcIsHolder(p) || plcIsPossessor(p); }

void exitTrick(Player& p)
{
    // The side is cleared because startKind1 and the roll read it to choose their mirror; a
    // leftover value would send the next trick to the old side.
    feintSide(p) = 0;
    p.finishTouchMotion();
}

// V(o): the varied touch speed.
std::int32_t variedSpeed(Player& p, std::int32_t o, std::uint16_t dir)
{
    // One draw a statement: the order of the draws must not be left to the
    // compiler, or two builds would play two different matches.
    const std::int32_t r1 = rnd(((99 - r24(p)) / 10 + 4) * 128);
    // The three draws only ever add speed, and lower values widen their bounds. With r24 at 79 the
    // first bound is (20 / 10 + 4) x 128 = 768, and with r10 at 79 the second is 18 x 20 = 360.
    const std::int32_t r2 = rnd(18 * (99 - r10(p)));
    const std::int32_t r3 = rnd(256 * p.st.speedPenalty);
    const std::int32_t v = r1 + r2 + r3 + p.st.baseSpeed + o;
    return p.kickValueVariance(v, dir);
}

// Both ends are included and the result is a whole number: lift(4, 5) gives 4 or 5.
float lift(std::int32_t lo, std::int32_t hi) { return static_cast<float>(lo + rnd(hi - lo + 1)); }

// A touch and the common follow-up. The touch names the player the ball's
// possessor: the ball runs free at his feet (as the dribble's touches
// leave it); making him its holder would carry the ball and undo the kick.
// A loose touch (`keeps` false) names no possessor and lets the players
// judge the free ball instead.
void touch(Player& p, std::int32_t speed, std::uint16_t dir, float lft, bool common = true, std::int32_t spin = 0,
           bool keeps = true)
{
    Ball* b = plMatchBall();
    MatchState* s = gameMatch();
    if (b == nullptr || s == nullptr)
        return;
    b->kick(&p, speed, dir, lft);
    if (keeps) {
        // The possessor is named before the assessment runs, so that it judges the situation with
        // this player on the ball.
        s->ballControllerId = p.st.playerId;
        plAiAssessOnBall(&p);
    } else {
        plAiDecideFromEvents(&p);
    }
    // With `common` false the caller has to set the clock, spin and retouch delay it wants by
    // itself, after this call.
    if (!common)
        return;
    p.setBallTouchTiming(&p);
    b->state = 4;
    b->retouchDelay = static_cast<std::uint8_t>(frames(4));
    // A spin of 0 means "use the default", so a caller cannot ask for no spin here. With r10 at 80
    // the default is -1536 - 800 = -2336.
    b->spin = spin != 0 ? spin : -1536 - 10 * r10(p);
    gameTeamWorkSet(0.0f);
    p.postBallSyncEvent(1);
}

// Starts motion m from frame n with the mirror, timed onto the ball along
// the direction over `nf` steps; true when the contact test accepts.
bool tryTimed(Player& p, std::int32_t m, std::int32_t n, std::int32_t mirror, std::uint16_t dir, std::int32_t nf,
              std::int32_t limit)
{
    // A start at or past the key frame leaves no step in which to reach the ball, and a motion too
    // short for frame n cannot be entered there. The caller must already know that anime is not
    // null.
    if (nf < 1 || plMotionFrames(m) <= n + 1)
        return false;
    // The contact test comes before anything is changed, so a refused try leaves the running
    // motion alone and the caller's loop can go on to another start frame.
    if (p.canMotionMeetBall(static_cast<std::uint16_t>(m), mirror, n, nf, dir, limit, p.motionSpeedFactor(), 0) == 0)
        return false;
    // Looks at the motion still playing, so it must be read before startMotionAt replaces it.
    // After ids from 2230 up the new motion comes in with a blend of 1 instead of 3.
    const bool cut = p.anime->f.motionId >= 2230;
    p.anime->startMotionAt(m, static_cast<float>(n), mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
    p.anime->f.mirror = static_cast<std::uint8_t>(mirror);
    // The playing rate is fitted to nf, so that the key frame falls on the step for which the
    // ball's position was tested.
    p.anime->f.frameStep = p.motionProgress(nf);
    p.setMotionToBallFrame(dir, 0, nf);
    p.anime->setBlend(4, 2);
    return true;
}

void subStart(Player& p);

void afterKindStep(Player& p)
{
    // A starter may already have handed on to another action, such as a resumed one; the test for
    // 64 keeps that choice from being overwritten.
    if (!gameIsPlayOn() && p.st.action == 64)
        p.setAction(24, 0);
}

void startKind1(Player& p, std::int32_t s)
{
    // feintStep is the last start frame the loop may try. It is raised to at least 4, so five or
    // more starts are tested.
    if (feintStep(p) < 4)
        feintStep(p) = 4;
    const std::uint16_t in = plInputDirection(&p);
    const std::int32_t strong = plcStrongFoot(p);
    // Goes from the full wind-up to ever shorter ones, and the first accepted start wins. With the
    // key at frame 12, a start at 3 leaves nine frames to the ball.
    for (std::int32_t n = 0; n <= feintStep(p); ++n) {
        const std::int32_t f10 = frames(10);
        const plBallPathPoint q = plBallPathAt(f10);
        const std::uint16_t B = plAngleBetween(p.st.pos[0], p.st.pos[2], q.x, q.z);
        // Taken afresh from feintSide on each try. The flips below change only this local value,
        // and feintSide is written on success, so a refused try does not swap the side for the
        // next one.
        std::int32_t side = feintSide(p) != 0 ? 1 : 0;
        std::int32_t m = 0;
        if (d8(in, p.st.facing) <= 24) {
            // The stick points about where he faces: 616 if the goal lies ahead as well, otherwise
            // 677, mirrored according to the side of the goal line on which his facing lies.
            if (d8(p.st.facing, p.st.goalAngle) <= 28) {
                m = 616;
            } else {
                m = 677;
                side = atOrLeftOf(p.st.facing, p.st.goalAngle) ? 1 : 0;
            }
        } else {
            // The stick points elsewhere, so the ball is to leave about 45 degrees (0x2000 of
            // 65536) to the chosen side, adjusted by the stick's direction.
            const std::uint16_t base = static_cast<std::uint16_t>(p.st.facing + (side != 0 ? -0x2000 : 0x2000));
            kickDir2(p) = plTurnToward(in, base, 1024);
            const std::int32_t bSide = atOrLeftOf(B, p.st.facing) ? 1 : 0;
            // 98 needs the strong foot's side and a ball that is not clearly on the other side,
            // that is not more than 1536 (about 8 degrees) across. In the remaining cases 99 is
            // played with the opposite mirror.
            if (side != strong || (plAngleDiff(B, p.st.facing) > 1536 && bSide != side)) {
                m = 99;
                side = 1 - side;
            } else {
                m = 98;
            }
        }
        // Worked out after the side is final, because the mirror decides which way the motion
        // turns the body.
        const std::uint16_t end = plMotionEndFacing(p.st.facing, m, side);
        const std::int32_t K = plMotionKeyFrameOf(m);
        const std::int32_t nf = plMotionFrameCount(K - n, p.motionSpeedFactor());
        if (!tryTimed(p, m, n, side, end, nf, s))
            continue;
        feintSide(p) = static_cast<std::uint8_t>(side);
        kickDir(p) = end;
        // Spreads the turn over the nf steps, so that he has reached the end facing when he meets
        // the ball.
        p.st.turnRate = static_cast<std::int16_t>(p.facingDiffDiv(end, nf));
        // 98, 616 and 677 share sub-state 2. 99 gets its own, since subFeint gives it another
        // balance frame and an early way out into a run beside the ball.
        p.st.subState = m == 99 ? 3 : 2;
        p.postSyncEvent(2);
        return;
    }
}

// A trick motion from start nf 0..4 with the strong-foot mirror, timed
// onto the ball along the direction.
bool startFromFrames(Player& p, std::int32_t m, std::uint16_t dir, std::int32_t s)
{
    const std::int32_t K = plMotionKeyFrameOf(m);
    for (std::int32_t n = 0; n <= 4; ++n) {
        const std::int32_t nf = plMotionFrameCount(K - n, p.motionSpeedFactor());
        // Nothing but the motion is set by tryTimed; the turn rate is added only on success, and
        // sub-state and directions remain the caller's job.
        if (tryTimed(p, m, n, plcStrongFoot(p), dir, nf, s)) {
            p.st.turnRate = static_cast<std::int16_t>(p.facingDiffDiv(dir, nf));
            return true;
        }
    }
    return false;
}

void startDribbleTrick(Player& p, std::int32_t s)
{
    // The order is a ranking: a new decision first, then the saved action, then taking the ball,
    // then the standing trick. Each one that succeeds ends the start, and the dribble motion is
    // what remains.
    if (p.decideNextAction(22) != 0)
        return;
    if (p.st.savedAction != 255 && p.resumeSavedAction() != 0)
        return;
    if (p.decideTakeBall() != 0) {
        p.postSyncEvent(2);
        return;
    }
    if (p.startStandTrick() != 0)
        return;
    std::int32_t m = feintKind(p) == 0 ? 101 : 100;
    std::int32_t mirror = plcStrongFoot(p);
    // Coming out of motion 46 the trick goes on with 594 and keeps the mirror now in use, so that
    // the feet do not swap.
    if (motionId(p) == 46) {
        m = 594;
        mirror = plshot::mirror(p);
    }
    const std::int32_t K = plMotionKeyFrameOf(m);
    const std::int32_t nf = plMotionFrameCount(K, p.motionSpeedFactor());
    // Must run before plcContactPoint is read below, which returns the point worked out here.
    p.motionContactPoint(m, 0, p.st.moveDir, mirror);
    const plBallPathPoint q = plBallPathAt(nf);
    const float* c = plcContactPoint();
    const std::int32_t d = static_cast<std::int32_t>(std::sqrt((q.x - c[0]) * (q.x - c[0]) + (q.z - c[2]) * (q.z - c[2])));
    // The speed he needs to bring his contact point to the ball by the key frame. Without steps
    // left it is the largest int, so the slow variants are not chosen.
    const std::int32_t need = nf > 0 ? plcSpeedFor(d, plMotionDistance(m, 0.0f, K, 1.0f)) : 0x7FFFFFFF;
    // A need under 4352 selects the slower pair: 102 in place of 100, and 717 in place of 101.
    if (m != 594 && need < 4352)
        m = m == 100 ? 102 : 717;
    // The floor of 4352 is applied before the cap of nine tenths of top speed, so the cap wins.
    // Speed 5000 with top speed 8000 stays 5000, a standing player gets 4352, and a top speed of
    // 4000 gives 3600.
    const std::int32_t run = std::min(std::max(std::min(s, p.st.speed), 4352), p.st.topSpeed * 9 / 10);
    // If the contact test refuses, the sub-state stays 0 and the start is tried again on the next
    // step.
    if (tryTimed(p, m, 0, mirror, p.st.facing, nf, run)) {
        kickDir(p) = p.st.facing;
        actionTally(p) = 0;
        dribbleFlag(p) = 0;
        p.st.contactState = 0;
        p.st.waitTimer = static_cast<std::uint8_t>(frames(24));
        // The action is 64 here, so this also drops any saved action; it was offered its chance
        // above.
        clearKickState(p);
        p.st.subState = 1;
        p.postSyncEvent(2);
    }
    Ball* b = plMatchBall();
    // Runs whether or not the motion started, and comes after clearKickState so that a quick ball
    // ends up with a delay of 1.
    if (b != nullptr && b->speed > 2048)
        b->retouchDelay = 1;
}

void subStart(Player& p)
{
    // Set before the early returns, so it holds on those paths too; the checks further down put it
    // back to 0.
    p.st.contactState = 4;
    p.clearTrickGestures();
    if (p.onBallStep(1) != 0)
        return;
    // A slow player may first have to receive the ball. The trick is then kept as the saved action
    // instead of being lost.
    if (p.st.speed < 2048 && feintKind(p) != 5 && p.selectReceiveTechniqueA() != 0) {
        p.st.savedAction = 64;
        return;
    }
    const Ball* ball = plMatchBall();
    // The ball is running away from him along the line on which he sees it. The speed limit falls
    // with the penalty: at 50 it is 6400 - 600 = 5800.
    if (ball != nullptr && ball->speed > 6400 - 12 * p.st.speedPenalty && d8(ball->dir, p.st.ballAngle) <= 16 &&
        plBallPathAt(0).y > static_cast<float>(plcReach(p, 48)))
        p.st.contactState = 0;
    // Both inputs together call the trick off: the holder goes on dribbling, anyone else returns
    // to action 1.
    if ((p.st.stickInput & 0x200u) != 0 && (p.st.stickInput & 0x800u) != 0) {
        if (plcIsHolder(p)) {
            p.startDribble();
        } else {
            p.setAction(1, 0);
            p.postSyncEvent(3);
        }
        return;
    }
    const MatchState* ms = gameMatch();
    const bool otherHolds = ms != nullptr && gameIsPlayerId(&ms->ballHolderId) && ms->ballHolderId != p.st.playerId;
    // The trick needs play to be on, no other holder, and either the ball in his own slot or a
    // kick clock above frames(2). Otherwise it is given up for action 24.
    if (!gameIsPlayOn() || (plcHolderSlot() != p.st.slot && p.st.kickClock <= static_cast<float>(frames(2))) || otherHolds) {
        p.st.contactState = 0;
        p.setAction(24, 0);
        return;
    }
    // The floor is applied last here. Speed 5000 with top speed 7000 gives 6024, 6500 gives 7000,
    // and a standing player 4352 even if his top speed is lower.
    const std::int32_t s = std::max(std::min(p.st.speed + 1024, p.st.topSpeed), 4352);
    switch (feintKind(p)) {
    case 1:
        startKind1(p, s);
        break;
    case 3: {
        const std::int32_t sp = std::min(s + 2048, p.st.topSpeed);
        const std::int32_t side = feintSide(p) != 0 ? 1 : 0;
        // The body turns about 62 degrees to one side, while kickDir2 below lies about 28 degrees
        // to the other: the ball is drawn across and then leaves against the turn.
        const std::uint16_t D = static_cast<std::uint16_t>(p.st.facing + (side != 0 ? -11284 : 11284));
        // Tries the shortest wind-up first: start 4 has frames(6) to reach the ball, start 0 has
        // frames(10).
        for (std::int32_t n = 4; n >= 0; --n) {
            const std::int32_t nf = frames(10 - n);
            if (!tryTimed(p, 89, n, side, D, nf, sp))
                continue;
            kickDir(p) = D;
            kickDir2(p) = static_cast<std::uint16_t>(p.st.facing + (side != 0 ? 5120 : -5120));
            p.st.turnRate = static_cast<std::int16_t>(p.facingDiffDiv(D, nf));
            p.st.subState = 4;
            p.postSyncEvent(2);
            break;
        }
        break;
    }
    case 4:
        if (p.startFlickTrick() != 0) {
            p.st.subState = 5;
            p.postSyncEvent(2);
        }
        break;
    case 5:
        if (startFromFrames(p, 304, p.st.facing, s)) {
            kickDir(p) = p.st.facing;
            p.st.subState = 6;
            p.postSyncEvent(2);
        }
        break;
    case 6: {
        const std::int32_t sign = gamePlayerMirrorSign(p.anime);
        // The mirror sign is read from the motion still playing, before startFromFrames puts in
        // the new one.
        const std::uint16_t D = static_cast<std::uint16_t>(p.st.facing + sign * plMotionTurnAngle(461, 45));
        if (startFromFrames(p, 461, D, s)) {
            kickDir(p) = D;
            kickDir2(p) = static_cast<std::uint16_t>(p.st.facing + sign * 0x2000);
            p.st.subState = 8;
            p.postSyncEvent(2);
        }
        break;
    }
    // Kinds 0, 2 and 7 arrive here, along with values that have no case of their own.
    default:
        startDribbleTrick(p, s);
        break;
    }
    afterKindStep(p);
}

// Sub-state 1: the dribble with feints.
void subDribble(Player& p)
{
    const std::int32_t kind = feintKind(p);
    const std::int32_t F = plMotionFrame(p.anime), C = plMotionKey(p.anime);
    const std::uint32_t pressed = p.st.buttonInput;
    const std::uint32_t trickSkill = (plcAbilityWord(p.abilities, 32) >> 14) & 3u;
    // Changing over to the spin turn only sets kind 6 and sub-state 0; subStart picks its motion
    // on the next step. A player whose two skill bits are 0 cannot do it.
    if ((kind == 0 || kind == 2 || kind == 7) && trickSkill != 0 && (pressed & 0x600u) != 0) {
        feintKind(p) = 6;
        p.st.subState = 0;
        p.st.commandCopy = p.st.stickInput & ~0x200u;
        p.st.inputHoldTime = static_cast<std::uint8_t>(frames(4));
        return;
    }
    const std::int32_t sg = gamePlayerMirrorSign(p.anime);
    const std::uint16_t sideDir = static_cast<std::uint16_t>(p.st.facing + sg * 0x4000);
    const std::int32_t d = d8(sideDir, plInputDirection(&p));
    // The allowed distance grows with the angle between the ball and his movement: straight ahead
    // it is 32, at an angle of 40 it is 52.
    auto reach = [&]() {
        if (p.st.ballDist <= 32 + d8(p.st.ballAngle, p.st.moveDir) / 2)
            p.dribbleTouch();
    };
    const std::int32_t m = motionId(p);
    if (m == 594) {
        reach();
        // The input may come on any step up to nf 20, so it is latched; testing it only at nf 20
        // would miss an earlier press.
        if ((p.st.stickInput & 0x800u) != 0)
            dribbleFlag(p) = 1;
        if (dribbleFlag(p) != 0 && F == 20) {
            const std::int32_t K = plMotionKeyFrameOf(595);
            tryTimed(p, 595, 0, plshot::mirror(p), p.st.facing, plMotionFrameCount(K, p.motionSpeedFactor()), p.st.topSpeed);
        }
    } else if (m == 595) {
        if (C != 0 && p.anime->isAtKeyFrame() && p.ballInContactZone() != 0) {
            const std::uint16_t dir = static_cast<std::uint16_t>(p.st.facing + sg * 0x4000);
            touch(p, variedSpeed(p, -1024, dir), dir, lift(4, 5));
        }
    } else if (kind != 7) {
        // Kind 7, the standing trick, skips this branch: it makes no dribble touches and is not
        // repeated at nf 20.
        reach();
        if (F == 20) {
            // Stops at 255, as the byte would otherwise wrap to 0 and allow the repeats anew.
            if (actionTally(p) < 255)
                ++actionTally(p);
            const Ball* ball = plMatchBall();
            // A stick held within 48 of the side direction lets the motion play on past nf 20;
            // only otherwise is there a choice between repeating and ending.
            if (d > 48 || p.st.savedAction != 255) {
                const bool end = p.st.savedAction != 255 || (ball != nullptr && ball->speed < 4096) ||
                                 (d8(plInputDirection(&p), p.st.facing) >= 112 && (p.st.stickInput & 0xF0u) != 0);
                // From 80 up the step-over repeats without a limit of its own. Between 49 and 79
                // the tally decides: it is 1 and 2 on the first two passes, which repeat, and 3 on
                // the third, which ends.
                if (!end && (d >= 80 || actionTally(p) < 3)) {
                    // Kind 2 repeats on the same side; the other kinds change feet on each repeat.
                    const std::int32_t mir = kind == 2 ? plshot::mirror(p) : 1 - plshot::mirror(p);
                    p.anime->startMotionAt(m, 0.0f, mir != 0, 4.0f, 2);
                    p.anime->f.mirror = static_cast<std::uint8_t>(mir);
                    p.st.kickClock = static_cast<float>(frames(2));
                    p.setMotionToBallFrame(p.st.facing, 0, frames(22));
                    p.st.speed = std::max(p.st.speed + 256, 4352);
                } else {
                    p.anime->startMotionAt(704, 12.0f, plshot::mirror(p) != 0, 6.0f, 2);
                    if (p.resumeSavedAction() == 0)
                        p.setAction(19, 0);
                    return;
                }
            }
        }
    }
    // m and F are the values read at the top, so a motion restarted above still counts as being at
    // nf 20 here.
    if (m == 100 && F > 20)
        p.ballPlayHelperF(p.st.facing);
    if (p.decideNextAction(22) != 0)
        return;
    if (plcStickWord() != 0 && p.st.savedAction == 255 && d8(plInputDirection(&p), p.st.facing) <= 40 &&
        p.decideTakeBall() != 0) {
        feintSide(p) = 6;
        p.postSyncEvent(2);
        return;
    }
    if (p.selectReceiveTechniqueA() != 0)
        return;
    const plBallPathPoint q = plBallPathAt(0);
    // Knocks the ball ahead and runs after it. It needs speed and a ball within 128 units, 0x4000
    // being 128 squared.
    if (p.st.savedAction == 255 && p.st.waitTimer == 0 && (p.st.stickInput & 0x800u) != 0 && atFeet(p) &&
        p.st.speed > 5376 && gameSquaredDistanceInt(p.st.pos[0], p.st.pos[2], q.x, q.z) <= 0x4000) {
        // With top speed 8000, speed 6000 and both r10 and r11 at 80: 13778 / 2 = 6889, times 324
        // / 256 is 8718, plus 2048 makes 10766. A lower r10 raises the factor, so the ball runs
        // further from him.
        const std::int32_t sp = ((p.st.topSpeed + 10 * r11(p) + p.st.speed - 1022) / 2) * ((99 - r10(p)) / 4 + 320) / 256 + 2048;
        // The common follow-up is switched off, because this long touch needs its own clock, a
        // longer retouch delay and a stronger spin, all set below.
        touch(p, sp, p.st.facing, lift(8, 11), false);
        if (Ball* b = plMatchBall()) {
            p.st.kickClock = -static_cast<float>(frames(4));
            b->retouchDelay = static_cast<std::uint8_t>(frames(8));
            b->spin = -2048 - rnd(1024);
        }
        // Chooses the foot that continues the stride: in the first half of the motion the mirror
        // is swapped, later it is kept. A motion of unknown length counts as first half.
        const bool firstHalf = plMotionLength(p.anime) == 0 || F * 2 <= plMotionLength(p.anime);
        const std::int32_t mir = firstHalf ? 1 - plshot::mirror(p) : plshot::mirror(p);
        p.anime->startMotionAt(957, 6.0f, mir != 0, 4.0f, 2);
        setActionDirect(p, 14, 128);
        p.postBallSyncEvent(1);
        return;
    }
    if (!atFeet(p) || p.anime->isFinished())
        exitTrick(p);
}

// Sub-states 2 and 3: the kick feint.
void subFeint(Player& p)
{
    const std::int32_t F = plMotionFrame(p.anime), C = plMotionKey(p.anime);
    const std::int32_t m = motionId(p);
    const bool three = p.st.subState == 3;
    if (C != 0 && p.anime->isAtKeyFrame() && p.ballInContactZone() != 0) {
        // 616 and 677 play the ball along the end facing; 98 and 99 replace this with kickDir2,
        // the side direction chosen at the start.
        std::uint16_t dir = kickDir(p);
        std::int32_t sp = 0;
        float lft = lift(4, 5);
        if (m == 98) {
            dir = kickDir2(p);
            sp = variedSpeed(p, 3072, dir);
        } else if (m == 616) {
            sp = variedSpeed(p, 0, dir);
        } else if (m == 677) {
            // A fixed soft touch: the base speed and the random additions of variedSpeed are left
            // out.
            sp = p.kickValueVariance(1024, dir);
        } else {
            dir = kickDir2(p);
            sp = variedSpeed(p, 512, dir);
            lft = lift(8, 10);
        }
        touch(p, sp, dir, lft);
        kickDir(p) = dir;
        // The body now turns after the ball, replacing the turn rate set for the wind-up.
        p.setTurnRateToAngle(dir);
    }
    const std::int32_t balanceFrame = three ? 17 : static_cast<std::int32_t>(gameFrameFactor()) + 16;
    // Only a tired player, or one whose contact countdown is running, can stumble. The roll stands
    // last, so no random number is drawn when the other conditions fail.
    if (F == balanceFrame && (three || m != 15) && (p.staminaPercent() <= 10 || contactCountdown(p) != 0) &&
        !pct(p.st.skillA)) {
        MatchState* s = gameMatch();
        // He gives up the ball before falling; as holder he would keep it while on the ground.
        if (s != nullptr && s->ballHolderId == p.st.playerId)
            s->ballHolderId = 0xFF;
        p.fallNearBallPlayer(1073, plshot::mirror(p));
        return;
    }
    // After 99 he may leave from nf 23 on, as soon as he can run beside the ball, without waiting
    // for the motion to end.
    if (three && F > 22 && atFeet(p) && p.runAlongside(p.st.ballAngle, 6400) != 0) {
        if (p.resumeSavedAction() == 0)
            p.setAction(19, 0);
        return;
    }
    const bool acted = p.decideNextAction(3) != 0;
    if (!acted && p.anime->isFinished()) {
        exitTrick(p);
        // The exit may leave the action at 64; then one more decision is made at once.
        if (three && p.st.action == 64)
            p.decideNextAction(22);
        return;
    }
    // A release frame of 0 means the motion has none. When closed down he leaves at that frame
    // rather than playing the motion out.
    if (p.st.action == 64 && p.isClosed() && plMotionRelease(p.anime) != 0 && F >= plMotionRelease(p.anime))
        exitTrick(p);
}

// Sub-state 4: the roll.
void subRoll(Player& p)
{
    const std::int32_t F = plMotionFrame(p.anime), C = plMotionKey(p.anime);
    const std::int32_t sg = gamePlayerMirrorSign(p.anime);
    Ball* b = plMatchBall();
    if (b != nullptr && plcIsPossessor(p))
        setRollDisplay(*b);
    if (C != 0 && p.anime->isAtKeyFrame()) {
        kickDir(p) = static_cast<std::uint16_t>(p.st.facing + sg * 20480);
        // About 6 degrees a step at a frame factor of 1, scaled so that the turn takes equally
        // long at other step rates.
        p.st.turnRate = static_cast<std::int16_t>(std::lround(1092.0f * gameFrameFactor()));
        if (b != nullptr && p.ballInContactZone() != 0)
            b->takeByPlayer(&p);
    }
    if (F == 18) {
        if (plcIsPossessor(p)) {
            // A passed check sends the ball along kickDir2 and he stays possessor.
            if (p.skillCheck() != 0) {
                touch(p, variedSpeed(p, 1024, kickDir2(p)), kickDir2(p), lift(0, 2), true, -1536 - 7 * r10(p));
            } else {
                // A failed check goes wrong in one of two ways with equal chance: a slow ball
                // behind him or one struck much too hard ahead, each up to 67.5 degrees off. The
                // last argument makes it a free ball for the players to judge.
                const bool slow = (sysRandomNext() & 1u) != 0;
                const std::int32_t sp = slow ? 3072 + rnd(1024) : 14336 + rnd(2048);
                const std::int32_t off = gameRandomSigned(0x3000);
                const std::uint16_t dir = static_cast<std::uint16_t>(kickDir2(p) + (slow ? 0x8000 : 0) + off);
                touch(p, sp, dir, lift(2, 4), true, -1536 - 7 * r10(p), false);
            }
        }
        kickDir(p) = kickDir2(p);
        // Turns five per cent faster after the release: 1092 becomes 1146.
        p.st.turnRate = static_cast<std::int16_t>(p.st.turnRate * 105 / 100);
    }
    if (p.decideNextAction(3) == 0 && p.anime->isFinished())
        exitTrick(p);
    if (p.st.action == 64)
        p.tryResumeOrChallenge();
}

// Sub-state 5: the flick.
void subFlick(Player& p)
{
    const std::int32_t F = plMotionFrame(p.anime), C = plMotionKey(p.anime);
    Ball* b = plMatchBall();
    MatchState* s = gameMatch();
    // The guard on C matters for the test further down too: without a key frame, C + 3 would match
    // nf 3.
    if (C != 0 && F == C && p.ballInContactZone() != 0 && p.ballInContactZone() != 0 && b != nullptr && s != nullptr) {
        p.setBallTouchTiming(&p);
        b->touchKind = 7;
        s->ballControllerId = p.st.playerId;
        b->takeByPlayer(&p);
    }
    // The flick has two parts: the ball is taken at the key frame, then lifted three frames later
    // if it is still in reach.
    if (C != 0 && F == C + 3 && p.ballInContactZone() != 0 && p.ballInContactZone() != 0) {
        kickKind(p) = 8;
        p.kickLofted();
        p.st.kickClock = -static_cast<float>(frames(3));
    }
    p.setHeadLook(1);
    p.setEyeLook(1);
    if (p.anime->isFinished()) {
        plMotionReplay(p.anime);
        setActionDirect(p, 1, 32);
    }
}

// Sub-state 9: the push past an opponent.
void subPushPast(Player& p)
{
    const std::int32_t C = plMotionKey(p.anime);
    if (C != 0 && p.anime->isAtKeyFrame() && p.ballInContactZone() != 0) {
        p.st.kickClock = -static_cast<float>(frames(2));
        const plBallPathPoint q = plBallPathAt(0);
        // Fills the candidate pair of the other side that gameAiCandidatePair returns below, so it
        // has to run first and with the ball's present position.
        gameAiFindNearestTwoPlain(2, plcSideIndex(p) == 0 ? 1 : 0, q.x, q.z);
        const std::int32_t sg = gamePlayerMirrorSign(p.anime);
        // The plain push goes about 34 degrees to one side; the variant below goes about 17
        // degrees to the other.
        std::uint16_t dir = static_cast<std::uint16_t>(p.st.facing - sg * 0x1800);
        bool nutmeg = false;
        const std::uint8_t* pair = gameAiCandidatePair(plcSideIndex(p) == 0 ? 1 : 0);
        Player* o = pair != nullptr ? plcPlayerAt(pair[0]) : nullptr;
        if (dribbleFlag(p) != 0) {
            dir = static_cast<std::uint16_t>(p.st.facing + sg * 0xC00);
            float bone0[4] = {};
            if (o != nullptr)
                bonePosition(*o, 0, bone0);
            // A missing model leaves this height at 0, which fails the test, so the leg positions
            // are not used then.
            if (o != nullptr && bone0[1] <= -112.0f) {
                o->st.kickClock = -static_cast<float>(frames(4));
                float f7[4] = {}, f8[4] = {};
                bonePosition(*o, 7, f7);
                bonePosition(*o, 8, f8);
                const std::uint16_t line = plAngleBetween(f8[0], f8[2], f7[0], f7[2]);
                const float mx = (f7[0] + f8[0]) / 2.0f, mz = (f7[2] + f8[2]) / 2.0f;
                const std::uint16_t toMid = plAngleBetween(q.x, q.z, mx, mz);
                const std::int32_t apart = gameSquaredDistanceInt(f7[0], f7[2], f8[0], f8[2]);
                const std::int32_t l = d8(line, p.st.facing);
                // Four conditions for the gap: his legs stand across the kicker's path, their
                // midpoint lies almost straight ahead, they are at least 84 apart, and the players
                // are within 512. Legs 90 apart pass with 8100 against 7056; 80 apart fail with
                // 6400.
                if (l >= 32 && l <= 100 && d8(toMid, p.st.facing) <= 16 && apart >= 84 * 84 &&
                    gameSquaredDistanceInt(p.st.pos[0], p.st.pos[2], o->st.pos[0], o->st.pos[2]) <= 512 * 512) {
                    dir = toMid;
                    nutmeg = true;
                }
            }
        }
        const std::int32_t sp = p.kickValueVariance(dribbleFlag(p) != 0 ? 7168 : 6144, dir);
        touch(p, sp, dir, lift(4, 6), false);
        // Set after the kick, since touch() was told to skip the follow-up. The delay of
        // frames(16) keeps him from touching the ball again while it passes the opponent.
        if (Ball* b = plMatchBall()) {
            p.setBallTouchTiming(&p);
            b->spin = -2048 - rnd(1024);
            b->state = 4;
            b->retouchDelay = static_cast<std::uint8_t>(frames(16));
            // The opponent's turn below is judged by the ball's place at frames(28), so the path
            // is laid out far enough first.
            if (nutmeg)
                b->predictPath(100);
        }
        // The opponent beaten through his legs turns after the ball unless
        // his balance roll passes.
        if (nutmeg && o != nullptr && o->anime != nullptr) {
            const std::int32_t r8 = datmanScaleAbove(o->ability(8), 50);
            const plBallPathPoint q28 = plBallPathAt(frames(28));
            const std::uint16_t toBall = plAngleBetween(o->st.pos[0], o->st.pos[2], q28.x, q28.z);
            // He turns only if the ball will then be almost behind him. A scaled value of 80 gives
            // him a chance of 40 in 100 to stay out of it.
            if (!pct(r8 / 2) && d8(toBall, o->st.facing) >= 104) {
                o->anime->startMotionAt(1238, 0.0f, o->anime->f.mirror != 0, 4.0f, 2);
                setActionDirect(*o, 7, 128);
            }
        }
    }
    p.postBallSyncEvent(1);
    if (p.decideNextAction(3) != 0)
        return;
    if (p.tryResumeOrChallenge() == 0 && p.anime->isFinished())
        p.finishTouchMotion();
}

// Sub-state 10: the drag-back.
void subDragBack(Player& p)
{
    const std::int32_t F = plMotionFrame(p.anime);
    Ball* b = plMatchBall();
    const std::int32_t pick = plMotionKey(p.anime);
    // The drag-back has two contacts: he takes the ball at the key frame and plays it away at the
    // release frame.
    if (pick != 0 && F == pick && b != nullptr && p.ballInContactZone() != 0) {
        b->takeByPlayer(&p);
        b->touchKind = 8;
    }
    const std::int32_t release = plMotionRelease(p.anime);
    if (release != 0 && F == release && atFeet(p)) {
        const std::int32_t sg = gamePlayerMirrorSign(p.anime);
        // 10240 is 56.25 degrees, to the side opposite the motion's mirror sign.
        const std::uint16_t dir = static_cast<std::uint16_t>(p.st.facing - sg * 10240);
        touch(p, 6400 + rnd(512), dir, lift(4, 5));
        // Stands after touch(), whose common part sets the touch timing; this value has to be the
        // last one written.
        p.st.kickClock = -2.0f;
        kickDir(p) = dir;
        p.setTurnRateToAngle(dir);
    }
    if (p.decideNextAction(3) == 0 && p.anime->isFinished())
        exitTrick(p);
}

// The touch at the key frame and the decision of the standing trick (6),
// the push on (7) and the spin turn (8).
void subOther(Player& p)
{
    const std::int32_t F = plMotionFrame(p.anime), C = plMotionKey(p.anime);
    Ball* b = plMatchBall();
    MatchState* s = gameMatch();
    if (p.st.subState == 6 && C != 0 && p.anime->isAtKeyFrame() && b != nullptr && s != nullptr) {
        // Kicks directly instead of through touch(): the ball's state and the touch timing stay as
        // they are, and the kick does not depend on the contact zone.
        b->kick(&p, 4352 + rnd(512), p.st.facing, lift(4, 5));
        s->ballControllerId = p.st.playerId;
        plAiAssessOnBall(&p);
        b->retouchDelay = static_cast<std::uint8_t>(frames(4));
        b->spin = -1536 - 10 * r10(p);
        gameTeamWorkSet(0.0f);
        p.postBallSyncEvent(1);
    }
    if (p.st.subState == 7) {
        p.startJostle();
        // As long as he is possessor the ball is launched anew on each step along the line from
        // him to it, so it keeps just ahead of him during the jostle.
        if (plcIsPossessor(p) && b != nullptr && s != nullptr) {
            b->spin = 4;
            b->curl = 0;
            b->launch(&p, p.st.ballAngle, 16, 0.0f, true);
            s->ballControllerId = p.st.playerId;
            plAiAssessOnBall(&p);
            p.postBallSyncEvent(1);
        }
    }
    if (p.st.subState == 8) {
        if (C != 0 && p.anime->isAtKeyFrame() && b != nullptr && p.ballInContactZone() != 0) {
            b->takeByPlayer(&p);
            b->touchKind = 8;
        }
        if (F == 14 && plcIsPossessor(p)) {
            kickDir(p) = kickDir2(p);
            const std::uint32_t skill = (plcAbilityWord(p.abilities, 32) >> 14) & 3u;
            // A skill of 2 gives a fixed 85. Otherwise r24 decides, with 10 as the least: r24 at
            // 80 gives 55, anything up to 35 gives 10.
            const std::int32_t chance = skill == 2 ? 85 : std::max(r24(p), 35) - 25;
            if (pct(chance)) {
                // With r11 at 80, r10 at 70 and a base speed of 5000: 2304 + 50 + 3000 = 5354.
                const std::int32_t sp = 2304 + 5 * (r11(p) - r10(p)) + 6 * p.st.baseSpeed / 10;
                touch(p, sp, kickDir2(p), lift(12, 15), false);
                p.st.kickClock = -static_cast<float>(frames(8));
                p.postBallSyncEvent(1);
            } else {
                const std::int32_t sg = gamePlayerMirrorSign(p.anime);
                // The failed turn sends the ball about 112 degrees away from the planned
                // direction, give or take 22.5, at a speed from 2048 below the good touch to about
                // 4095 above it.
                const std::uint16_t dir = static_cast<std::uint16_t>(kickDir2(p) + gameRandomSigned(4096) - sg * 20480);
                const std::int32_t sp = 2304 + 5 * (r11(p) - r10(p)) + 6 * p.st.baseSpeed / 10 - 2048 + rnd(6144);
                touch(p, sp, dir, lift(12, 15) + static_cast<float>(rnd(8)), false);
                if (s != nullptr)
                    s->ballHolderId = 0xFF;
            }
        }
    }
    if (p.decideNextAction(3) == 0 && p.anime->isFinished()) {
        exitTrick(p);
        return;
    }
    // The push on may take the ball again from nf 30, provided that no saved action is waiting.
    if (p.st.subState == 7 && p.st.action == 64 && F >= 30 && p.st.savedAction == 255 && p.decideTakeBall() != 0)
        p.postSyncEvent(2);
}

}  // namespace

void Player::actKickFeint() { runKickFeint(); }

std::int32_t Player::runKickFeint()
{
    // Charged on each step, even without a model. The sub-states listed below pay a second 400, so
    // they cost 800 a step.
    addStamina(-400);
    // Read once: a start that changes the sub-state is still handled as sub-state 0 on this step,
    // and its new handler first runs on the next.
    const std::uint16_t sub = st.subState;
    if (sub == 2 || sub == 3 || sub == 4 || sub == 6 || sub == 7 || sub == 8 || sub == 10) {
        updateKickPower();
        addStamina(-400);
    } else if (sub == 1) {
        updateKickPower();
    }
    if (anime == nullptr)
        return 0;
    // The motion advances before the handlers, so their tests for key and release frames see the
    // present frame. Sub-state 0 has no trick motion to advance yet.
    if (sub >= 1 && sub <= 10)
        stepMotion();
    switch (sub) {
    case 1:
        subDribble(*this);
        break;
    case 2:
    case 3:
        subFeint(*this);
        break;
    case 4:
        subRoll(*this);
        break;
    case 5:
        subFlick(*this);
        break;
    case 6:
    case 7:
    case 8:
        subOther(*this);
        break;
    case 9:
        subPushPast(*this);
        break;
    case 10:
        subDragBack(*this);
        break;
    // Sub-state 0 and values above 10 begin the trick anew.
    default:
        subStart(*this);
        break;
    }
    // The common end of every frame.
    if (st.padIndex < 4)
        latchAimAfterTrick(*this);
    showKickPower(st.kickPower);
    avoidGoalFrame();
    postSyncEvent(44);
    return 1;
}

std::int32_t Player::startStandTrick()
{
    const Ball* ball = plMatchBall();
    // Only for a player at rest near a ball that will also be at rest at frames(16); a rolling
    // ball would leave the standing motion behind.
    if (ball == nullptr || anime == nullptr || plBallPathAt(frames(16)).speed != 0 || st.speed != 0 || st.ballDist > 512)
        return 0;
    st.kickPower = 0;
    anime->startMotionAt(874, 0.0f, plcStrongFoot(*this) != 0, 2.0f, 2);
    anime->f.mirror = static_cast<std::uint8_t>(plcStrongFoot(*this));
    anime->setBlend(4, 2);
    kickDir(*this) = st.facing;
    updateMotionSpeed();
    actionTally(*this) = 0;
    // Kind 7 keeps subDribble from adding step-overs and dribble touches to this motion.
    feintKind(*this) = 7;
    st.contactState = 0;
    st.waitTimer = static_cast<std::uint8_t>(frames(24));
    // Called before the action changes, so it still sees the old one: coming from 11, 14 or 16 the
    // saved action survives.
    clearKickState(*this);
    // Enters at sub-state 1, past subStart, which would choose a motion again.
    setActionDirect(*this, 64, 1);
    return 1;
}

std::int32_t Player::startFlickTrick()
{
    if (anime == nullptr)
        return 0;
    // The limit is the lower of two: with 6800 by the ball's state and a base speed of 7000 it is
    // min(5776, 6300) = 5776. Missing motion data makes the base speed 0, so the limit is then at
    // most 0.
    const std::int32_t c = std::min(speedByBallState() - 1024, motionBaseSpeedOf(862) * 9 / 10);
    const std::int32_t K = plMotionKeyFrameOf(862);
    // Starts 6, 4, 2 and 0 are tried, the shortest wind-up first. The caller sets the sub-state on
    // success.
    for (std::int32_t n = 6; n >= 0; n -= 2) {
        const std::int32_t nf = plMotionFrameCount(K - n, motionSpeedFactor());
        if (!tryTimed(*this, 862, n, plcStrongFoot(*this), st.facing, nf, c))
            continue;
        kickDir(*this) = st.facing;
        postSyncEvent(2);
        return 1;
    }
    return 0;
}

}  // namespace game
