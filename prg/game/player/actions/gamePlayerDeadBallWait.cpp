// Action 253, the dead-ball walk and wait: while play is stopped every
// player who is not a restart taker walks to his dead-ball place and waits
// there. Also the way special actions end (stopToStand), the dead-ball
// target and the hand-overs into waiting and marking.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/actions/gamePlayerDeadBallPace.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Takes a player through stopped play with a state machine in st.subState, advanced by each call
// of actStandAfter. From 0 he runs (1), walks (5) or turns on the move (18) towards st.targetX and
// st.targetZ, stops through 8 and 9, and reaches 23, where a taker or wall player goes on to stand
// in 26 and others pass to action 7. chooseRestartTarget supplies the place and is asked again on
// the way, since the place can change. waitTimer delays setting off, specialWait delays changes of
// gait and look. stopToStand and standForRestart lead into the action, leaveToMark and
// returnToWaiting out of it.
constexpr std::int32_t sq(std::int32_t v) { return v * v; }
float signOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// Each use of nextDraw below asks this first, so without the switch no number is drawn and the
// waits keep their fixed part: in sub-state 0, 1 for waitTimer or 10 for specialWait.
bool randomPlay()
{
    const Manager* m = Manager::current();
    return m != nullptr && m->randomSwitch != nullptr;
}

std::uint32_t nextDraw() { return static_cast<std::uint32_t>(gameCrtRand()); }

void startStand(gameAnime* c)
{
    if (c == nullptr)
        return;
    const bool late = c->f.motionId >= 2230;
    c->startMotionAt(447, 0.0f, c->f.mirror != 0, late ? 1.0f : 3.0f, late ? 0 : 2);
}

bool isTakerOrPartner(const Player& p)
{
    const std::uint8_t t = gameRestartTaker(0), q = gameRestartTaker(1);
    return plIdEquals(&p.st.playerId, &t) || plIdEquals(&p.st.playerId, &q);
}

bool isTaker(const Player& p)
{
    const std::uint8_t t = gameRestartTaker(0);
    return plIdEquals(&p.st.playerId, &t);
}

// The walking direction: the angle to the target, bent round the goal mouth
// and by the path check; kept in the kick direction word.
std::uint16_t walkingDirection(Player& p)
{
    std::uint16_t a = p.angleToPoint(p.st.targetX, p.st.targetZ);
    // Beyond the goal line near the middle he walks straight back along x.
    if (std::abs(static_cast<std::int32_t>(p.st.pos[0])) > 13465 && std::abs(static_cast<std::int32_t>(p.st.pos[2])) < 2088)
        a = p.st.pos[0] > 0.0f ? 0x8000 : 0;
    // The path check comes last, so even the straight way back over the goal line can be bent
    // round an opponent. The result is also kept in workWordA, for which sub-states 0 and 7 call
    // this without using the returned angle.
    a = plCheckWalkPath(&p, a);
    p.st.workWordA = a;
    return a;
}

}  // namespace

// The pace of the dead-ball run. At a throw-in or a goal kick a player whose
// place lies off his line to the restart spot hurries between 10 m and 8 m
// and eases in nearer, so that he does not arrive at a full run; before the
// first restart of a free kick with a designated player everyone hurries
// while farther than 8 m and eases in nearer; anyone else runs the normal
// run his pace byte chooses.
RunPace deadBallRunPace(const Player& p, const MatchState& s, std::int32_t d, std::uint16_t toTarget)
{
    const std::uint8_t k = s.restartKind;
    if (k == 2 || k == 6) {
        float sx = 0.0f, sz = 0.0f;
        gameGetRestartPosition(&sx, &sz);
        // From 64, a quarter turn, his way no longer leads towards the restart spot. At such an
        // angle 2000 from his place eases in, 2300 lies between 2048 and 2560 and hurries, and
        // 3000 runs normally.
        if (plAngleDiff8(toTarget, p.angleToPoint(sx, sz)) >= 64) {
            if (d <= sq(2048))
                return RunPace::kSlow;
            if (d <= sq(2560))
                return RunPace::kHurry;
        }
        return RunPace::kNormal;
    }
    if (k == 1 && s.restart.state.restartCount() == 0 && s.specialMode == 1 && s.restart.specialPlayer >= 1 &&
        s.restart.specialPlayer <= 22)
        return d > sq(2048) ? RunPace::kHurry : RunPace::kSlow;
    return RunPace::kNormal;
}

// The normal pace's run motion by the pace byte: the jog 851 below the walk
// pace, motion 17 when he is to hurry, else the run that stops (854).
std::uint16_t normalRunMotion(const Player& p)
{
    // A player without a team entry keeps 5 and so gets motion 854. actStandAfter writes 5 or 7
    // into the byte, which give 854 and 17.
    std::uint8_t pace = 5;
    if (TeamPlayer** e = gameTeamPlayerEntry(p.st.slot); e != nullptr && *e != nullptr)
        pace = (*e)->restartPace;
    if (pace < 5)
        return 851;
    return pace >= 7 ? 17 : 854;
}

namespace {

// The normal pace: the run in its run motion, through the walking gait that
// plays a given motion. The gait takes that motion only from a jog (2688)
// and, left walking, walks on; so a walker's gait is cleared, and one
// slower than a jog is first brought up to the motion's pace by the run.
void normalRun(Player& p, std::uint16_t w)
{
    constexpr std::uint16_t kWalkingGaits[] = {128, 129, 130, 133, 136, 144};
    const std::uint16_t motion = normalRunMotion(p);
    if (std::find(std::begin(kWalkingGaits), std::end(kWalkingGaits), p.st.gaitState) != std::end(kWalkingGaits))
        p.st.gaitState = 0;
    if (p.st.speed < 2688 && plMotionId(p.anime) != motion) {
        p.st.gaitState = 0;
        p.updateLocomotion(w, w, motion == 851 ? 4352 : 5120, 1024);
        return;
    }
    p.walkWithMotion(w, motion);
}

void waitingAction(Player& p)
{
    const MatchState* s = gameMatch();
    if (s != nullptr && s->specialMode == 1 && p.st.role == 0) {
        p.st.waitX = static_cast<std::int16_t>(p.st.targetX);
        p.st.waitZ = static_cast<std::int16_t>(p.st.targetZ);
        p.setAction(163, 0);
    } else {
        p.setAction(7, 0);
    }
}

}  // namespace

std::int32_t Player::stopToStand()
{
    // Both ways return 1, the answer with which restartEvalB ends its caller's decisions for the
    // frame. While play is on he brakes into action 130; otherwise he is handed to the dead-ball
    // walk.
    if (gameIsPlayOn()) {
        if (anime != nullptr)
            anime->startMotionAt(0, 0.0f, anime->f.mirror != 0, 4.0f, 2);
        const std::int32_t brake = static_cast<std::int32_t>(1024.0f * gameFrameFactor() + 0.5f);
        st.speed = st.speed - brake > 0 ? st.speed - brake : 0;
        if (st.speed == 0)
            st.moveDir = st.facing;
        st.vel[1] = 0.0f;
        st.pos[1] = 0.0f;
        const float s8 = static_cast<float>(gameScaleFrames(8));
        // The half, added with the sign of the position, makes up for the cast cutting towards
        // zero: standing at -100.6 he gets -101, and at 100.4 with velocity 3 over 8 frames 124.9
        // is cut to 124.
        st.waitX = static_cast<std::int16_t>(st.pos[0] + st.vel[0] * s8 + (st.pos[0] >= 0.0f ? 0.5f : -0.5f));
        st.waitZ = static_cast<std::int16_t>(st.pos[2] + st.vel[2] * s8 + (st.pos[2] >= 0.0f ? 0.5f : -0.5f));
        st.workByteA = 0;
        setAction(130, 0);
    } else {
        if (anime != nullptr) {
            // Asked before startStand begins another motion, because the answer is about the
            // motion being left; a figure that was not ready gets no blend.
            const bool ready = anime->isReady();
            startStand(anime);
            anime->f.baseAngle = anime->f.angle;
            anime->setBlend(ready ? 8 : 0, ready ? 2 : 0);
        }
        setAction(253, 0);
    }
    postSyncEvent(2);
    return 1;
}

std::int32_t Player::chooseRestartTarget()
{
    const MatchState* s = gameMatch();
    if (s == nullptr)
        return 0;
    const float x = st.pos[0], z = st.pos[2];
    // From 32 behind the goal line, near the goal, he is sent straight out along x at his own z,
    // before any other placing. The target lies 512 in front of the line; at restart kind 6 it is
    // 256 in front for the taker and x 8752 for the rest.
    if (std::abs(static_cast<std::int32_t>(x)) >= 13497 && std::abs(static_cast<std::int32_t>(z)) <= 2344) {
        float line = 12953.0f;
        if (s->restartKind == 6)
            line = isTaker(*this) ? 13209.0f : 8752.0f;
        st.targetX = line * signOf(x);
        st.targetZ = z;
        return 1;
    }
    switch (s->restartKind) {
    case 1:
    case 5:
    case 2:
    case 3:
    case 6: {
        // The order matters: the general place comes first, the aim point may replace it, and the
        // corner taker's own spot overrides both, at 98% of the stoppage spot's x and 128 outside
        // the touch line at 8729.
        plAiPlaceForRestart(this, s->restartKind);
        float ax = st.targetX, az = st.targetZ;
        if (gameAiRestartAimPoint(st.side, &ax, &az)) {
            st.targetX = ax;
            st.targetZ = az;
        }
        if (s->restartKind == 3 && isTaker(*this)) {
            st.targetX = s->stoppageSpot[0] * 98.0f / 100.0f;
            st.targetZ = 8857.0f * signOf(s->stoppageSpot[2]);
        }
        return 1;
    }
    default: return 0;  // the target stays
    }
}

std::int32_t Player::returnToWaiting()
{
    if (st.action == 7)
        return 0;
    // Sub-states 21 and 31 are bringing him back onto the pitch, and 19 and 20 have a wait or a
    // motion to finish, so none of them is cut short; 0 tells the caller that nothing changed.
    if (st.action == 253 && (st.subState == 19 || st.subState == 20 || st.subState == 21 || st.subState == 31))
        return 0;
    waitingAction(*this);
    return 1;
}

std::int32_t Player::leaveToMark()
{
    const MatchState* s = gameMatch();
    if (s == nullptr || s->restartKind == 6 || isTakerOrPartner(*this))
        return 0;
    TeamPlayer** e = gameTeamPlayerEntry(st.slot);
    if (e == nullptr || *e == nullptr || (*e)->aiRecord.markTarget() == 0)
        return 0;
    setAction(7, 0);
    plAiSetBehaviour(this, 39);
    (*e)->aiRecord.behaviourTarget() = (*e)->aiRecord.markTarget();
    return 1;
}

std::int32_t Player::isInWall()
{
    const Manager* m = Manager::current();
    // The size must be 23 to 64: bytes up to 22 are read below, and save writes into a buffer of
    // 64.
    if (m == nullptr || m->setPieceRecord == nullptr || m->setPieceRecord->size() < 23)
        return 0;
    std::uint8_t image[64] = {};
    if (m->setPieceRecord->size() > sizeof image)
        return 0;
    m->setPieceRecord->save(image);
    // Bytes 13 to 22 name the slots in the wall; slot 0 is refused because it would match a byte
    // left at zero.
    for (int i = 13; i <= 22; ++i)
        if (image[i] == st.slot && st.slot != 0)
            return 1;
    return 0;
}

std::int32_t Player::standForRestart(Player* handle)
{
    Player* p = handle != nullptr ? handle : this;
    startStand(p->anime);
    if (p->anime != nullptr)
        p->anime->setBlend(0, 0);
    p->st.speed = 0;
    p->chooseRestartTarget();
    p->setAction(253, 0);
    p->restartMark = 1;
    return 1;
}

void Player::actStandAfter()
{
    MatchState* s = gameMatch();
    if (s == nullptr)
        return;
    const std::uint32_t fps = gameFps();
    // d, a and F measure the target held when the frame began. Sub-states 0 and 7 choose a new one
    // but still branch on these values, while 2, 9 and 19 measure again after choosing.
    const std::int32_t d = distSqToPoint(st.targetX, st.targetZ);
    const std::uint16_t a = angleToPoint(st.targetX, st.targetZ);
    const std::int32_t F = plAngleDiff8(a, st.facing);
    plSpecialModeLook(this);
    st.vel[1] = 0.0f;
    st.pos[1] = 0.0f;
    if (leaveToMark() != 0)
        return;
    if (TeamPlayer** e = gameTeamPlayerEntry(st.slot); e != nullptr && *e != nullptr) {
        // Written afresh each frame, so the run motion can change on the way: at kinds 2, 3 and 6
        // a player who is not the taker has 7, motion 17, beyond 2560 and drops to 5, motion 854,
        // once inside it.
        std::uint8_t pace = 5;
        if (s->restartKind == 1)
            pace = (isTaker(*this) || isInWall() != 0) ? 7 : 5;
        else if (s->restartKind == 2 || s->restartKind == 3 || s->restartKind == 6)
            pace = (isTaker(*this) || d > sq(2560)) ? 7 : 5;
        (*e)->restartPace = pace;
    }
    if (st.subState >= 32)
        st.subState = 0;
    const std::uint16_t sub = st.subState;
    switch (sub) {
    case 0: {
        st.contactState = 3;
        chooseRestartTarget();
        const std::uint16_t w = walkingDirection(*this);
        // Only a player at speed 1664 or more with at least 2048 to go keeps moving; anyone else
        // stops in 4 first. At 2600 he goes on running; at 2000 he walks if the target lies within
        // a quarter turn of his facing, and otherwise turns on the move in 18.
        const bool far = st.speed >= 1664 && d >= sq(2048);
        if (far) {
            specialWait() = 0;
            if (st.speed > 2560)
                st.subState = 1;
            else if (F < 64)
                st.subState = 5;
            else {
                specialWait() = static_cast<std::uint8_t>(10 + (randomPlay() ? nextDraw() % 20 : 0));
                st.subState = 18;
            }
        } else {
            runToward(st.facing);
            st.waitTimer = static_cast<std::uint8_t>((randomPlay() ? nextDraw() & 7u : 0u) + 1u);
            st.subState = 4;
            postSyncEvent(2);
        }
        (void)w;
        break;
    }
    case 1: {
        const std::uint16_t w = walkingDirection(*this);
        const RunPace pace = deadBallRunPace(*this, *s, d, a);
        if (turnEndCheck(d, 192) != 0) {
            st.subState = 8;
            break;
        }
        const bool slow = pace == RunPace::kSlow;
        const std::int32_t off = plAngleDiff8(w, st.facing);
        // Off his way by 48 or more he takes no step, unless he is easing in, and 8 stops him.
        // Lined up within 512, 1/128 turn, and inside 1536 he takes none either, because the walk
        // of 5 takes over from the next frame.
        if ((slow || off < 48) && (plAngleDiff(w, st.facing) >= 512 || d > sq(1536))) {
            switch (pace) {
            case RunPace::kHurry:
                setHeadLook(1);
                setEyeLook(1);
                updateLocomotion(w, st.ballAngle, 6400 - 12 * st.speedPenalty, 1024);
                break;
            case RunPace::kSlow: moveStepF(w, w, deadBallSlowSpeed(st.speedPenalty), 1024); break;
            case RunPace::kNormal: normalRun(*this, w); break;
            }
        }
        if (plAngleDiff(w, st.facing) < 512 && d <= sq(1536))
            st.subState = 5;
        else if (pace == RunPace::kNormal && plMotionId(anime) == 854 && d < sq(1024))
            // The run that stops: within 4 m he is already braking to a walk.
            st.subState = 5;
        else if (!slow && off >= 48)
            st.subState = 8;
        break;
    }
    case 2:
        if (s->restartKind == 2 || s->restartKind == 3 || s->restartKind == 6) {
            chooseRestartTarget();
            if (distSqToPoint(st.targetX, st.targetZ) > sq(768)) {
                st.subState = 0;
                break;
            }
        }
        turnStop(st.ballAngle);
        st.speed = st.speed - static_cast<std::int32_t>(1024.0f * gameFrameFactor()) > 0
                       ? st.speed - static_cast<std::int32_t>(1024.0f * gameFrameFactor())
                       : 0;
        break;
    case 4:
        if (standStill(0) != 0 && st.waitTimer == 0) {
            if (d < sq(384)) {
                st.subState = 9;
            } else {
                // Up to 2048 he walks. Beyond it the taker runs, and so does anyone from 4096 on;
                // in between a draw decides, and without random play he walks, so 3000 gives 5 to
                // a player who is not the taker.
                const bool run = d > sq(2048) && ((randomPlay() && (nextDraw() & 1u) != 0) || d >= sq(4096) || isTaker(*this));
                st.subState = run ? 1 : 5;
            }
        }
        break;
    case 5: {
        const std::uint16_t w = walkingDirection(*this);
        if (specialWait() > 0)
            --specialWait();
        if (plAngleDiff8(w, a) >= 64) {
            st.subState = 18;
            break;
        }
        moveStepD(w);
        // The walk turns into a run only from 2048 on, while the run gives way to the walk inside
        // 1536; the gap between keeps him from switching to and fro.
        if (turnEndCheck(d, 192) != 0)
            st.subState = 8;
        else if (specialWait() == 0 && plAngleDiff(w, st.facing) < 512 && d >= sq(2048))
            st.subState = 1;
        break;
    }
    case 7:
        st.speed = st.speed - static_cast<std::int32_t>(1024.0f * gameFrameFactor()) > 0
                       ? st.speed - static_cast<std::int32_t>(1024.0f * gameFrameFactor())
                       : 0;
        if (turnEndCheck(d, 192) != 0) {
            st.commandCopy = 0;
            st.workWordA = st.facing;
            st.workWordC = st.ballAngle;
            st.subState = 8;
        } else {
            chooseRestartTarget();
            walkingDirection(*this);
            if (st.waitTimer == 0) {
                specialWait() = static_cast<std::uint8_t>(gameMatchRandom(fps) + 10);
                st.subState = F < 65 ? 5 : 18;
            }
        }
        break;
    case 8: {
        std::uint16_t face = st.facing;
        const std::uint8_t k = s->restartKind;
        // He turns to the restart spot unless he arrives at the hurried speed or faster, before
        // the first restart and more than 384 short; then he keeps his facing. With a speed
        // penalty of 20 that speed is 6400 - 240 = 6160.
        if ((k == 1 || k == 2 || k == 3 || k == 6) &&
            (s->restart.state.restartCount() != 0 || st.speed < 6400 - 12 * st.speedPenalty || d <= sq(384))) {
            float sx = 0.0f, sz = 0.0f;
            gameGetRestartPosition(&sx, &sz);
            face = angleToPoint(sx, sz);
        }
        st.targetFacing = face;
        runToward(face);
        postSyncEvent(2);
        st.subState = 9;
        break;
    }
    case 9:
        if (standStill(0) != 0) {
            st.speed = 0;
            // The place is chosen again once he has come to rest, and the new distance counts:
            // inside 384 he is done and goes to 23, otherwise he sets off again through 18 or 5.
            chooseRestartTarget();
            const std::int32_t d2 = distSqToPoint(st.targetX, st.targetZ);
            if (d2 < sq(384)) {
                st.subState = 23;
            } else if (plAngleDiff8(angleToPoint(st.targetX, st.targetZ), st.facing) >= 65) {
                specialWait() = static_cast<std::uint8_t>(gameMatchRandom(fps) + 10);
                st.subState = 18;
            } else {
                st.subState = 5;
            }
        }
        break;
    case 10:
        updateMotionSpeed();
        plFaceOwnPost(this);
        if (anime == nullptr || anime->isFinished()) {
            if (anime != nullptr)
                plMotionReplay(anime);
            // 255 is the most this byte can hold. Sub-state 18 takes one off per frame, so role 0
            // near his place can keep its waiting look for that many frames.
            if (st.role == 0 && d <= sq(1536)) {
                specialWait() = 255;
                st.subState = 18;
            } else if (F < 65) {
                st.subState = 5;
            } else {
                specialWait() = static_cast<std::uint8_t>(fps + (randomPlay() ? nextDraw() % 30 : 0));
                st.subState = 18;
            }
        }
        break;
    case 18: {
        const std::uint16_t w = walkingDirection(*this);
        std::uint16_t look = w;
        // While the wait lasts he looks at the ball or the corner. At 0 he looks along his way,
        // or, with the target within 640 and the way 72 or more off, half a turn from his facing.
        if (specialWait() != 0) {
            // At a corner he watches the corner flag's side of the spot
            // rather than the ball, which may still be rolling away.
            if (s != nullptr && s->restartKind == 3) {
                float sx = 0.0f, sz = 0.0f;
                gameGetRestartPosition(&sx, &sz);
                look = angleToPoint(sx < 0.0f ? -13465.0f : 13465.0f, sz < 0.0f ? -8729.0f : 8729.0f);
            } else {
                look = st.ballAngle;
            }
            --specialWait();
        } else if (d <= sq(640) && plAngleDiff8(w, st.facing) >= 72) {
            look = static_cast<std::uint16_t>(st.facing + 0x8000);
        }
        moveStepSide(w, look);
        st.workWordC = look;
        if (turnEndCheck(d, 192) != 0) {
            st.subState = 8;
        } else if (plAngleDiff8(st.facing, w) < 16) {
            // The wait of 10 to 19 holds him at a walk, since 5 starts a run only when specialWait
            // is 0.
            specialWait() = static_cast<std::uint8_t>(10 + (randomPlay() ? nextDraw() % 10 : 0));
            st.subState = 5;
        }
        break;
    }
    case 19:
        if (specialWait() > 0)
            --specialWait();
        if (specialWait() == 0) {
            chooseRestartTarget();
            if (plAngleDiff8(angleToPoint(st.targetX, st.targetZ), st.facing) >= 48) {
                specialWait() = static_cast<std::uint8_t>((randomPlay() ? nextDraw() % 20 : 0) + fps / 2);
                st.subState = 18;
            } else {
                st.subState = 5;
            }
        }
        break;
    case 20:
        stepMotion();
        if (anime == nullptr || anime->isFinished()) {
            if (anime != nullptr)
                plMotionReplay(anime);
            st.subState = 5;
        }
        break;
    case 21:
    case 31: {
        // Back across the goal line or the touch line, onto the pitch.
        std::uint16_t w = walkingDirection(*this);
        if (sub == 21 && std::fabs(st.pos[0]) >= 13935.0f && std::fabs(st.pos[2]) <= 1099.0f)
            // Behind the goal the net is in his way: round it first.
            w = angleToPoint(st.pos[0], 8729.0f * signOf(st.pos[2]));
        else if (sub == 21)
            // Out of the goal straight along x: his dead-ball place may lie
            // in the goal area itself, and walking to it he never got out.
            w = st.pos[0] > 0.0f ? 0x8000 : 0;
        else if (std::abs(static_cast<std::int32_t>(st.pos[0])) > 13465)
            w = st.pos[0] > 0.0f ? 0x8000 : 0;
        else if (std::abs(static_cast<std::int32_t>(st.pos[2])) > 8729)
            w = st.pos[2] > 0.0f ? 0x4000 : 0xC000;
        moveStepD(w);
        // Coming out of the goal he must get 192 in front of the line at 13465 to count as back;
        // in 31 reaching the lines themselves is enough.
        const bool inside = sub == 21 ? std::abs(static_cast<std::int32_t>(st.pos[0])) <= 13273
                                      : std::abs(static_cast<std::int32_t>(st.pos[0])) <= 13465 &&
                                            std::abs(static_cast<std::int32_t>(st.pos[2])) <= 8729;
        if (inside) {
            if (s->restartKind == 0) {
                setAction(7, sub == 21 ? 16 : 0);
            } else {
                specialWait() = 0;
                st.subState = 18;
            }
        }
        break;
    }
    case 23: {
        const std::uint8_t k = s->restartKind;
        if (k == 0) {
            setAction(7, 28);
        } else if (k == 1 || k == 2 || k == 3 || k == 6) {
            holdMark = 0;
            chooseRestartTarget();
            // The taker, and at kind 1 the players in the wall, stay in this action and loop their
            // stand in 26; for the others the dead-ball walk ends here.
            if (isTaker(*this) || (k == 1 && isInWall() != 0)) {
                if (anime != nullptr) {
                    startStand(anime);
                    anime->setBlend(8, 2);
                }
                st.subState = 26;
            } else {
                setAction(7, 0);
                returnToWaiting();
            }
        }
        break;
    }
    case 26:
        if (anime != nullptr)
            anime->loopMotion();
        break;
    default: st.subState = 0; break;
    }
    // sub is the state the frame began with, so a player who changed state in this frame is still
    // checked. The action is tested again because a sub-state may have left 253, and the stop
    // belongs to the walk only.
    if (st.action == 253 && (sub == 1 || sub == 5 || sub == 9 || sub == 10 || sub == 16)) {
        plDeadBallObstacleStep(this);
        if (sub != 21)
            avoidGoalFrame();
    }
}

}  // namespace game
