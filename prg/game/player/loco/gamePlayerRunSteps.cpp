// The motion steps of free running: carrying on the running and turning
// motions with the stop test, the turn on the spot, the side steps and
// the slow walking steps.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "prg/game/gameHelpers.h"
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

// Without an animation this gives false, so callers treat the motion as still playing and never
// reach their end branches, several of which use anime without testing it.
bool finished(const Player& p) { return p.anime != nullptr && p.anime->isFinished(); }

void start(Player& p, std::int32_t motion, float frame, bool mirror, float blend)
{
    if (p.anime != nullptr)
        p.anime->startMotionAt(motion, frame, mirror, blend, 2);
}

void blend(Player& p, std::int32_t frames)
{
    if (p.anime != nullptr)
        p.anime->setBlend(frames, 2);
}

// Changes the motion without restarting the step cycle. The normalised time is passed on in ten
// thousandths, so a motion a quarter through (0.25) hands over 2500. The mirror flag is read
// before the switch and written back after it, so the body stays on the same side whatever the
// play call does to the flag.
void switchKeepPhase(Player& p, std::int32_t motion)
{
    if (p.anime == nullptr)
        return;
    const bool mirror = mirrorOf(p);
    plMotionPlayAtWrapped(p.anime, motion, static_cast<std::int32_t>(p.anime->getNormTime() * 10000.0f));
    p.anime->f.mirror = mirror ? 1 : 0;
}

// Compares D with a braking distance that grows with the square of the speed: at speed 6400 it is
// 6400 * 6400 / 3072 = 13333, plus the arrival radius. The comparison is unsigned, so a negative D
// would count as very far away and not as arrived.
bool isStopping(const Player& p, std::int32_t D)
{
    const auto v = static_cast<std::uint32_t>(p.st.speed);
    const std::uint32_t dist = v * v / 3072u + static_cast<std::uint32_t>(static_cast<std::int32_t>(arrivalRadius(p)));
    return static_cast<std::uint32_t>(D) < dist;
}

}  // namespace

// Carries the current motion on by one frame. The first switch serves motions that own their
// frame: most of them return 0 there and so skip the stop test. A case that breaks out goes on to
// the stop test, which returns 2, and then to the second switch, which returns 0 or 1. A new
// motion case must therefore choose between return and break with care, since break allows a stop
// in the same frame.
std::int32_t Player::runContinue(std::int32_t D, std::uint16_t r)
{
    const std::int32_t motion = plMotionId(anime);
    const bool end = finished(*this);
    const std::uint16_t tt = turnTarget(*this);
    // Phase A: motions that must play on before anything is decided.
    switch (motion) {
    // The motion changes but keeps its phase, and the countdown is set from the frame rate: 60 / 8
    // = 7 at 60 frames a second. Subtract nothing for this frame, as the case returns at once.
    case 17:
    case 20:
        switchKeepPhase(*this, 854);
        decisionCountdown(*this) = static_cast<std::uint8_t>(gameFps() / 8);
        st.subState = 9;
        postSyncEvent(3);
        return 0;
    // Motion 182 has its own case in the second switch, which is first reached on the next call
    // because this one returns here.
    case 190:
        switchKeepPhase(*this, 182);
        decisionCountdown(*this) = static_cast<std::uint8_t>(gameFps() / 2);
        st.subState = 9;
        postSyncEvent(3);
        return 0;
    case 18:
    case 843:
    case 847:
        // These motions repeat until something else replaces them; nothing in this case steers the
        // body.
        if (end) {
            plMotionReplay(anime);
        } else {
            updateMotionSpeed();
        }
        leaveRunForBall();
        return 0;
    case 26:
    case 844:
    case 845:
    case 848:
        if (end) {
            // The turn counter is cleared only when the motion wraps. In between it is set afresh
            // each frame, so it cannot run out while the body is still turning.
            turnFrames(*this) = 0;
            plMotionReplay(anime);
            blend(*this, motion == 845 ? 6 : 4);
        } else {
            turnFrames(*this) = plrun::frames(2);
            turnByRate(*this, tt);
            updateMotionSpeed();
        }
        leaveRunForBall();
        return 0;
    case 43:
    case 45:
    case 194:
    case 195:
    case 196:
    case 197:
    case 1247:
    case 1248: {
        const std::uint16_t l = lookDir(*this);
        // A run in the middle speed band whose look and movement still agree with the facing, each
        // within 32 of 256 (45 degrees), while the run direction is a quarter turn or more away.
        // It goes into motion 850 with r as the target, as the first test of turnOnSpot does, but
        // without asking for sync ownership.
        if (d8(r, st.facing) >= 64 && d8(l, st.facing) <= 32 && d8(st.moveDir, st.facing) <= 32 && st.speed >= 4352 &&
            st.speed <= 6400) {
            start(*this, 850, 0.0f, mirrorOf(*this), 4.0f);
            turnTarget(*this) = r;
            leaveRunForBall();
            return 0;
        }
        std::int32_t v = targetSpeed(*this);
        // The turn is carried on at a speed held between 4864 and 6400: a target speed of 3000
        // becomes 4864, and one of 7000 becomes 6400.
        v = v < 4864 ? 4864 : v > 6400 ? 6400 : v;
        // continueTurn stands first, so it is called even when the player is about to stop. Only a
        // result of 0 together with a target outside the braking distance ends the frame here.
        if (continueTurn(tt, v) == 0 && !isStopping(*this, D)) {
            leaveRunForBall();
            return 0;
        }
        break;
    }
    case 107:
    case 1220:
        // At the end the countdown goes to 0, which lets sideStep and walkBackStep decide at once,
        // as both wait for that value. Motion 842 has no case in the second switch, so the result
        // is 1 unless the stop test wins.
        if (end) {
            plMotionPlayAtWrapped(anime, 842, 0);
            blend(*this, 4);
            decisionCountdown(*this) = 0;
            runMode(*this) = 128;
            break;
        }
        stepToward(*this, tt, -1);
        // Set again on each frame of the turn, so no new decision falls due before the motion has
        // ended.
        decisionCountdown(*this) = plrun::frames(2);
        runMode(*this) = 255;
        updateMotionSpeed();
        st.moveDir = tt;
        refDir(*this) = tt;
        // The first ten frames always play. After that the turn goes on only while the run
        // direction stays within 40 of 256 (about 56 degrees) of the target it was started for;
        // otherwise it is blended out and the stop test follows.
        if (plMotionFrame(anime) < 10 || d8(r, tt) < 40) {
            leaveRunForBall();
            return 0;
        }
        blend(*this, 6);
        break;
    case 184:
        if (end) {
            plMotionReplay(anime);
            blend(*this, 6);
            // Flipping the mirror flag makes the next cycle play on the other side. The movement
            // direction is then taken from the facing, since turnBy has been turning the body
            // during the cycle.
            anime->f.mirror ^= 1;
            st.moveDir = st.facing;
            refDir(*this) = st.facing;
            turnFrames(*this) = 0;
            break;
        }
        turnBy(*this, -1);
        updateMotionSpeed();
        leaveRunForBall();
        return 0;
    case 185:
        if (end) {
            restartTurnMotion(0);
            break;
        }
        turnBy(*this, 1);
        leaveRunForBall();
        return 0;
    // Unlike 184, this motion repeats on the same side and turns with the opposite sign.
    case 186:
        if (end) {
            plMotionReplay(anime);
            blend(*this, 6);
            st.moveDir = st.facing;
            refDir(*this) = st.facing;
            turnFrames(*this) = 0;
            break;
        }
        turnBy(*this, 1);
        updateMotionSpeed();
        leaveRunForBall();
        return 0;
    case 192:
    case 1072:
        // Both outcomes return 0, so the stop test cannot interrupt this motion. At its end the
        // movement takes the stored target and motion 0 starts with the same mirror side.
        if (end) {
            start(*this, 0, 0.0f, mirrorOf(*this), 4.0f);
            st.moveDir = tt;
            refDir(*this) = tt;
            st.subState = 4;
            postSyncEvent(3);
        } else {
            turnBy(*this, 1);
            updateMotionSpeed();
        }
        leaveRunForBall();
        return 0;
    case 200:
        // Here turnFrames serves as a running count of the turn. Zero means no turn is under way,
        // and the motion is then left to the stop test.
        if (turnFrames(*this) == 0)
            break;
        if (end) {
            start(*this, 0, 0.0f, false, 4.0f);
            st.moveDir = tt;
            refDir(*this) = tt;
            decisionCountdown(*this) = static_cast<std::uint8_t>(decisionDelay());
            st.subState = 5;
            postSyncEvent(3);
        } else {
            // Counting up keeps the value away from zero, which would make the test above drop the
            // turn on the next frame.
            ++turnFrames(*this);
            turnByRate(*this, tt);
        }
        leaveRunForBall();
        return 0;
    case 288:
    case 289:
        if (end) {
            plMotionReplay(anime);
            anime->f.mirror ^= 1;
            // Motion 288 moves on along the facing, while 289 moves on along the stored target.
            // Both change sides for the next cycle.
            st.moveDir = motion == 288 ? st.facing : tt;
            refDir(*this) = st.moveDir;
            break;
        }
        updateMotionSpeed();
        // A run direction 40 or more away from the stored target (about 56 degrees) makes the
        // motion worth giving up early. The counter is cleared so that no turn is carried over.
        if (d8(r, tt) > 39) {
            blend(*this, 4);
            turnFrames(*this) = 0;
            break;
        }
        leaveRunForBall();
        return 0;
    case 295:
        if (end) {
            plMotionReplay(anime);
            anime->f.mirror ^= 1;
            st.moveDir = tt;
            refDir(*this) = tt;
            // The state changes only when the cycle ends; until then the frame does nothing but
            // update the speed.
            st.subState = 32;
            blend(*this, 6);
            postSyncEvent(3);
        } else {
            updateMotionSpeed();
        }
        leaveRunForBall();
        return 0;
    case 850:
        if (end) {
            plMotionReplayBlend(anime);
            break;
        }
        refDir(*this) = st.moveDir;
        updateMotionSpeed();
        // The motion is kept while the wish still lies within a quarter turn of the target. A
        // larger change lets the stop test and the second switch have the frame.
        if (d8(r, tt) < 64) {
            leaveRunForBall();
            return 0;
        }
        break;
    case 857:
        if (end) {
            start(*this, 0, 0.0f, mirrorOf(*this), 4.0f);
            break;
        }
        // While it plays, this motion advances through stepMotion and not through
        // updateMotionSpeed.
        stepMotion();
        leaveRunForBall();
        return 0;
    case 1048:
    case 1049:
        // A turn toward the look direction begins at once, and the result depends on D alone: 1
        // beyond 65536, otherwise 0.
        startTurn(lookDir(*this));
        leaveRunForBall();
        return D > 65536 ? 1 : 0;
    default: break;
    }
    // The stop test: the target lies within the braking distance.
    if (isStopping(*this, D))
        return 2;
    // Phase B: the run and turn starts carry on.
    const std::int32_t m = plMotionId(anime);
    // Motion, end flag and target are all read again, because the first switch may have replayed
    // or replaced the motion. The earlier copies would then describe a motion that is no longer
    // playing.
    const bool endB = finished(*this);
    const std::uint16_t t2 = turnTarget(*this);
    switch (m) {
    case 3:
        if (endB) {
            plMotionReplayBlend(anime);
            runMode(*this) = 128;
            decisionCountdown(*this) = 0;
            return 1;
        }
        stepToward(*this, t2, -1);
        st.moveDir = plTurnTowardScaled(8192, st.moveDir, t2);
        refDir(*this) = st.moveDir;
        // Speed is gained only once the movement points exactly at the target, and then up to 5376
        // at most. Until that frame it is lost, by 1024 per frame at a frame factor of 1.0 or 512
        // at 0.5.
        if (st.moveDir == t2) {
            const std::int32_t v = targetSpeed(*this);
            accelerate(v < 5376 ? v : 5376, st.speedPenalty + 32);
        } else {
            reduceSpeed(static_cast<std::int32_t>(1024.0f * gameFrameFactor()));
        }
        // For the first five frames a run direction 48 or more off the target keeps the countdown
        // at 0, so the decision stays open. Later, or with a smaller difference, the countdown is
        // renewed and the turn plays on.
        if (plMotionFrame(anime) >= 5 || d8(r, t2) < 48) {
            decisionCountdown(*this) = plrun::frames(2);
            runMode(*this) = 255;
        } else {
            decisionCountdown(*this) = 0;
        }
        return 1;
    case 103:
    case 104:
    case 367:
        if (endB) {
            plMotionReplayBlend(anime);
            runMode(*this) = 128;
            decisionCountdown(*this) = 0;
            // Motion 367 reports 0 at its end where 103 and 104 report 1.
            return m == 367 ? 0 : 1;
        }
        // Motion 103 turns by the stored rate, the other two step toward the target. Only those
        // two set runMode to 255 further down.
        if (m == 103)
            turnByRate(*this, t2);
        else
            stepToward(*this, t2, -1);
        st.motionSpeed = targetSpeed(*this);
        updateMotionSpeed();
        st.moveDir = t2;
        refDir(*this) = t2;
        decisionCountdown(*this) = plrun::frames(2);
        if (m != 103)
            runMode(*this) = 255;
        return 0;
    case 105: {
        if (endB) {
            plMotionReplay(anime);
            blend(*this, 4);
            st.subState = 23;
            postSyncEvent(3);
            decisionCountdown(*this) = plrun::frames(8);
            return 1;
        }
        stepToward(*this, t2, -1);
        st.moveDir = plTurnTowardScaled(8192, st.moveDir, t2);
        const std::int32_t v = targetSpeed(*this) < 4352 ? targetSpeed(*this) : 4352;
        // The rate has two stages. With a speed penalty of 20 it is 20 / 2 + 16 = 26 before frame
        // 7 and 20 + 32 = 52 from then on. The speed goal itself is capped at 4352.
        accelerate(v, plMotionFrame(anime) < 7 ? st.speedPenalty / 2 + 16 : st.speedPenalty + 32);
        decisionCountdown(*this) = plrun::frames(2);
        runMode(*this) = 255;
        return 0;
    }
    case 106:
    case 109:
        if (endB) {
            plMotionReplay(anime);
            blend(*this, 4);
            runMode(*this) = 128;
            decisionCountdown(*this) = 0;
            return 1;
        }
        // The facing closes in gradually while the movement direction jumps to the target at once,
        // so the body follows a path that is already straight.
        st.facing = plTurnTowardScaled(2048, st.facing, t2);
        st.moveDir = t2;
        refDir(*this) = t2;
        st.motionSpeed = targetSpeed(*this);
        updateMotionSpeed();
        decisionCountdown(*this) = plrun::frames(2);
        return 0;
    case 182:
        // Before the start mark the motion still pushes off and the result is 0. From the mark on
        // only refDir is kept up to date and the result is 1.
        if (plMotionFrame(anime) < startMark(*this)) {
            st.facing = plTurnTowardScaled(4096, st.facing, t2);
            st.moveDir = t2;
            accelerate(4864, st.speedPenalty / 2 + 16);
            const std::int32_t f = plMotionFrame(anime);
            // Calls that find the motion at frames 2 to 5 add 128 each. The addition comes after
            // accelerate, so the 4864 limit does not cut it off within the same frame.
            if (f >= 2 && f <= 5)
                st.speed += 128;
            refDir(*this) = st.moveDir;
            leaveRunForBall();
            return 0;
        }
        refDir(*this) = st.moveDir;
        return 1;
    case 183:
        if (endB) {
            // The follow-up motion is entered at frame 22, not at its beginning.
            start(*this, 2, 22.0f, mirrorOf(*this), 4.0f);
            runMode(*this) = 128;
            decisionCountdown(*this) = 0;
            return 1;
        }
        // This motion turns to the second stored target, not to the one that the other cases of
        // this switch use.
        stepToward(*this, turnTarget2(*this), 1);
        updateMotionSpeed();
        refDir(*this) = st.moveDir;
        runMode(*this) = 255;
        decisionCountdown(*this) = plrun::frames(2);
        return 1;
    case 276:
        // A pass that finds turnFrames at zero only arms it, and the next one brakes. Each braking
        // pass keeps nine tenths of the speed: 3000, 2700, 2430 and so on.
        if (turnFrames(*this) != 0) {
            st.facing = plTurnTowardScaled(4096, st.facing, t2);
            st.speed = st.speed * 90 / 100;
        }
        // Multiplying alone would take long to die out, so at 256 or below, or at the end of the
        // motion, the speed is set straight to 0 and the countdown released.
        if (!endB && st.speed > 256) {
            ++decisionCountdown(*this);
            turnFrames(*this) = plrun::frames(2);
        } else {
            turnFrames(*this) = 0;
            st.speed = 0;
            decisionCountdown(*this) = 0;
        }
        refDir(*this) = st.moveDir;
        return 1;
    default: return 1;
    }
}

// Picks how to turn from the current motion, the speed and the angles. The tests run in order and
// the first that fits ends the call, so moving one changes which turn wins: the tests on
// particular motions stand before the general ones on speed. Angles from d8 count 256 to a circle,
// the others 65536.
void Player::turnOnSpot(std::uint16_t l, std::uint16_t r, std::int32_t f, std::int32_t D)
{
    (void)D;
    const bool owned = isSyncOwner();
    const std::int32_t motion = plMotionId(anime);
    const std::int32_t v = targetSpeed(*this);
    // 1. A fast run that must turn a quarter or more: the running turn.
    if (d8(r, st.facing) >= 64 && d8(l, st.facing) <= 32 && d8(st.moveDir, st.facing) <= 32 && st.speed >= 4352 &&
        st.speed <= 6400 && owned) {
        start(*this, 850, 0.0f, mirrorOf(*this), 4.0f);
        turnTarget(*this) = r;
        st.subState = 1;
        postSyncEvent(8);
        return;
    }
    // 2. The run direction behind, the movement already toward it.
    if (d8(r, st.facing) >= 96 && d8(st.moveDir, r) <= 48 && owned) {
        start(*this, 3, 0.0f, sideOf(r, l), 6.0f);
        // The rate has to be set before the facing is moved below, because that line applies one
        // step of it straight away. The cast makes the facing wrap: 100 less 300 becomes 65336.
        setTurnRateToAngle(r);
        turnTarget(*this) = r;
        st.subState = 1;
        st.facing = static_cast<std::uint16_t>(st.facing - sOf(*this) * st.turnRate);
        postSyncEvent(8);
        return;
    }
    // These are walking motions that walkBackStep uses; they are handed to state 32 without
    // starting a turn.
    if (motion == 277 || motion == 279 || motion == 281) {
        st.subState = 32;
        postSyncEvent(3);
        return;
    }
    if (motion == 1 || motion == 2 || motion == 283 || motion == 290 || motion == 296 || motion == 1063) {
        start(*this, 104, 0.0f, sideOf(r, st.facing), 3.0f);
        setTurnRateToAngle(r);
        st.motionSpeed = v;
        turnTarget(*this) = r;
        st.subState = 1;
        blend(*this, 6);
        runMode(*this) = 255;
        postSyncEvent(8);
        return;
    }
    // Run and look directions at least 135 degrees apart at low speed, in action 7 only. The
    // movement direction is set to r immediately, which is acceptable to the motion because little
    // speed is left.
    if (plAngleDiff(r, l) >= 24576 && f > 24576 && st.speed < 1024 && st.action == 7) {
        start(*this, 2, 0.0f, mirrorOf(*this), 4.0f);
        st.subState = 48;
        turnTarget(*this) = r;
        st.moveDir = r;
        postSyncEvent(8);
        return;
    }
    if (motion == 0 || motion == 447) {
        st.subState = 32;
        return;
    }
    if (motion == 193 || motion == 276 || motion == 287 || motion == 294) {
        // The owner, when moving 135 degrees or more away from the wanted direction, goes to state
        // 16 instead of turning. The same state is used by sideStep when it has to break off a
        // fast movement.
        if (owned && plAngleDiff(st.moveDir, r) >= 24576 && st.action == 7) {
            st.subState = 16;
            return;
        }
        const std::int32_t m = v <= 4864 ? 105 : 367;
        std::int32_t n = 0;
        // With speed left and the movement within 45 degrees of r, the motion is entered at frame
        // 6 and the speed is kept. Otherwise it plays from the beginning, with the speed cleared
        // and the movement already set to r.
        if (st.speed > 1024 && d8(r, st.moveDir) <= 32) {
            start(*this, m, 6.0f, sideOf(r, st.facing), 6.0f);
            n = frameCount(m) - 8;
        } else {
            start(*this, m, 0.0f, sideOf(r, st.facing), 6.0f);
            n = frameCount(m) - 2;
            st.moveDir = r;
            st.speed = 0;
        }
        turnTarget(*this) = r;
        // The angle is spread over the frames left: 8192 over a motion of 40 frames entered at
        // frame 6 gives 8192 / 32 = 256. A motion of 7 frames would give n = -1, so the divisor
        // falls back to 1.
        st.turnRate = static_cast<std::int16_t>(f / (n > 0 ? n : 1));
        setTurnRateToAngle(r);
        st.motionSpeed = v;
        st.subState = 1;
        runMode(*this) = 255;
        return;
    }
    if (st.speed <= 1024) {
        // 8. From a stand: straight on, a slight turn or a turn start.
        if (f <= 4096) {
            // Up to 22.5 degrees counts as straight on. A speed penalty of 100 puts the first
            // limit at 5200, far above the 1024 allowed here, so v is normally what chooses
            // between the two motions.
            if (st.speed < 6400 - 12 * st.speedPenalty && v <= 4864) {
                start(*this, 846, 0.0f, mirrorOf(*this), 4.0f);
                st.subState = 23;
            } else {
                start(*this, 854, 0.0f, mirrorOf(*this), 4.0f);
            }
        } else if (f <= 8192) {
            if (st.speed < 6400 && v <= 4864) {
                start(*this, 191, 0.0f, sideOf(r, l), 4.0f);
                st.subState = 23;
            } else {
                // The mirror side is the opposite of what the other turn starts use for the same
                // pair of angles.
                start(*this, 109, 0.0f, !sideOf(r, st.facing), 4.0f);
            }
        } else {
            start(*this, v <= 4864 ? 105 : 104, 0.0f, sideOf(r, st.facing), 4.0f);
            st.motionSpeed = v;
        }
        // Only state 144 is replaced. State 23, set by the slower starts above, has to survive
        // this line.
        if (st.subState == 144)
            st.subState = 1;
        setTurnRateToAngle(r);
        turnTarget(*this) = r;
        return;
    }
    // 9. Running.
    if (f >= 7680 && d8(r, st.moveDir) <= 24) {
        // The movement already points within 24 of 256 (about 34 degrees) of r and mainly the body
        // has to come round, so the turn start is entered at frame 6.
        turnTarget(*this) = r;
        start(*this, v <= 4864 ? 105 : 104, 6.0f, sideOf(r, st.facing), 6.0f);
        setTurnRateToAngle(r);
        st.motionSpeed = v;
        st.subState = 1;
        runMode(*this) = 255;
        postSyncEvent(8);
        return;
    }
    // The state is written before the call, so a different state chosen inside it would stand.
    st.subState = 1;
    startTurnOrPivot(r, l, v);
    postSyncEvent(8);
}

// One frame of stepping with look and run directions apart. It lets a running turn motion finish,
// picks the step motion from the angle between the two directions, then tests for arrival, takes
// the step and finally decides whether to run again.
void Player::sideStep(std::int32_t D)
{
    addStamina(-100);
    // One direction is refreshed per frame and the other is reused from the frame before. Slot 5
    // chooses its run direction on odd frames and its look direction on even ones, so half the
    // slots do each job at a time.
    const bool own = (plShared().frameCounter & 1) == (st.slot & 1);
    if (own)
        runDir(*this) = chooseRunDirection();
    else
        lookDir(*this) = chooseLookDirection();
    const std::uint16_t r = runDir(*this);
    const std::uint16_t l = lookDir(*this);
    std::int32_t t = d8(l, r);
    const bool owned = isSyncOwner();
    const std::int32_t motion = plMotionId(anime);
    const bool end = finished(*this);
    // Set only when one of the three step motions is already playing, since only then does its
    // phase fit the next one.
    bool phase = false;
    switch (motion) {
    case 19:
    case 193: {
        stepToward(*this, turnTarget(*this), 1);
        // The speed goal is one and a half times the target speed: 4000 gives 4000 * 24 / 16 =
        // 6000.
        approachMotionSpeed(targetSpeed(*this) * 24 / 16, st.speedPenalty + 12);
        st.moveDir = plTurnTowardScaled(1024, st.moveDir, turnTarget2(*this));
        refDir(*this) = st.moveDir;
        if (!end) {
            updateMotionSpeed();
            return;
        }
        start(*this, 287, 0.0f, mirrorOf(*this), 4.0f);
        st.motionSpeed = st.speed;
        break;
    }
    case 183:
        // The body turns during the first 20 frames only; the rest of the motion plays with the
        // facing left alone.
        if (plMotionFrame(anime) < 20)
            stepToward(*this, turnTarget2(*this), 1);
        updateMotionSpeed();
        if (!end)
            return;
        // A remaining error of up to 45 degrees is removed in one go. A larger one is left for the
        // step choice below.
        if (d8(st.facing, turnTarget2(*this)) <= 32)
            st.facing = turnTarget2(*this);
        if (st.speed < 1024) {
            start(*this, 0, 0.0f, mirrorOf(*this), 4.0f);
            st.speed = 0;
        } else {
            start(*this, 2, 16.0f, mirrorOf(*this), 4.0f);
            turnFrames(*this) = 0;
        }
        break;
    case 187:
        turnFrames(*this) = plrun::frames(2);
        // The turn stops at the look direction it was started for, so that
        // it cannot carry the body round past it.
        stepToward(*this, turnTarget2(*this), 1);
        updateMotionSpeed();
        if (!end)
            return;
        plMotionReplay(anime);
        // The movement changes over only when the turn has finished. Until then the early return
        // keeps the old direction.
        st.moveDir = turnTarget(*this);
        refDir(*this) = turnTarget(*this);
        turnFrames(*this) = 0;
        break;
    case 290:
        // These three cases keep the choice from flickering at the limits 97 and 33. An angle of
        // 93 stays with 290 if that is playing, because it is raised to 97, but the same 93 stays
        // with 294 if that one is.
        if (t > 91)
            t = 97;
        phase = true;
        break;
    case 292:
        // Motion 292 holds up to an angle of 36, although the plain limit is 33.
        if (t < 37)
            t = 31;
        phase = true;
        break;
    case 294:
        // The middle motion is held on both sides: 28 to 32 counts as 33, and 96 to 100 counts as
        // 95.
        if (t >= 28 && t <= 32)
            t = 33;
        else if (t >= 96 && t <= 100)
            t = 95;
        phase = true;
        break;
    default: break;
    }
    // 3. Fast and turned away from the run: stand first.
    if (owned && st.speed > 3072 && plAngleDiff(st.moveDir, r) >= 16384) {
        st.subState = 16;
        postSyncEvent(3);
        return;
    }
    // Read again here because the cases above may have started another motion, and the comparison
    // in the lambda must be with the one playing now.
    const std::int32_t now = plMotionId(anime);
    auto stepMotionStart = [&](std::int32_t m, bool mirror) {
        if (now == m)
            return;
        if (phase && anime != nullptr) {
            plMotionPlayAtWrapped(anime, m, static_cast<std::int32_t>(anime->getNormTime() * 10000.0f));
            anime->f.mirror = mirror ? 1 : 0;
            blend(*this, 4);
        } else {
            start(*this, m, 0.0f, mirror, 4.0f);
        }
    };
    if (t >= 97) {
        // A result other than 0 means the turn has taken over the frame, so no step motion may be
        // started on top of it.
        if (plrun::startFacingTurn(*this, l, r) != 0)
            return;
        stepMotionStart(290, mirrorOf(*this));
    } else if (t >= 33) {
        if (plrun::startFacingTurn(*this, l, r) != 0 || plrun::startRunTurn(*this, l, r) != 0)
            return;
        const bool mirror = sideOf(r, l);
        // The side is written directly because stepMotionStart leaves a motion that is already
        // playing untouched, mirror flag included.
        if (anime != nullptr)
            anime->f.mirror = mirror ? 1 : 0;
        stepMotionStart(294, mirror);
        postSyncEvent(4);
    } else {
        // Nearly standing and facing at least 135 degrees away from the look direction calls for a
        // turn motion first, with 1220 from 157.5 degrees upward. runContinue has the case that
        // carries both on.
        if (st.speed < 1024 && plAngleDiff(l, st.facing) >= 24576) {
            const std::int32_t m = plAngleDiff(l, st.facing) >= 28672 ? 1220 : 107;
            start(*this, m, 0.0f, sideOf(r, st.facing), 6.0f);
            st.turnRate = static_cast<std::int16_t>(turnRateOverMotion(r));
            turnTarget(*this) = r;
            st.subState = 1;
            postSyncEvent(8);
            return;
        }
        stepMotionStart(292, mirrorOf(*this));
        postSyncEvent(4);
    }
    // 7. The step itself, and whether to run again.
    runMode(*this) = 4;
    // Arrival is tested before walkStep, so no further step is taken once the player is there.
    if (D < 65536 && D < arrivalRadius(*this) && owned) {
        thirdCommand(*this) = 0;
        st.subState = 16;
        postSyncEvent(3);
        return;
    }
    walkStep(r);
    refDir(*this) = st.moveDir;
    if (decisionCountdown(*this) != 0)
        return;
    // Only the owner judges the situation. Everyone else gets kind 1, which none of the branches
    // below answers to, so their state is left alone.
    const std::int32_t kind = owned ? runSituation(*this, r, D, st.ballDistSq, 1) : 1;
    runKind(*this) = static_cast<std::uint8_t>(kind);
    const MatchState* ms = gameMatch();
    // The id 0xFF stands for nobody controlling the ball.
    const bool ballPlayer = ms != nullptr && ms->ballControllerId != 0xFF;
    if (kind == 0) {
        st.subState = 29;
        postSyncEvent(3);
    } else if (kind == 4) {
        st.subState = 1;
        postSyncEvent(3);
    } else if (kind == 3 && d8(st.moveDir, r) <= 16 && (ballPlayer || isOffBall() || st.ballDist >= 768)) {
        // Kind 3 returns to the run only when the movement is within 22.5 degrees of r and the
        // ball is controlled, or the player is off the ball, or it is at least 768 away.
        st.subState = 1;
        postSyncEvent(3);
    }
}

// One frame of slow walking. The angle between look and run directions picks the motion, with some
// hold around the limits, and the walk ends by arrival or when keepWalking refuses.
void Player::walkBackStep(std::int32_t D)
{
    addStamina(-100);
    const std::uint16_t l = lookDir(*this);
    // Not const, since a sideways walk in mid cycle puts its old direction back in here, and the
    // side test and the step below must use that one.
    std::uint16_t r = runDir(*this);
    const bool owned = isSyncOwner();
    // Too fast and moving at least a quarter turn away from the run direction: the owner stops
    // before any walking motion is chosen.
    if (st.speed > 2048 && d8(st.moveDir, r) >= 64 && owned) {
        thirdCommand(*this) = 0;
        st.subState = 16;
        postSyncEvent(3);
        return;
    }
    st.motionSpeed = targetSpeed(*this);
    const std::int32_t t = d8(l, r);
    const std::int32_t motion = plMotionId(anime);
    std::int32_t want = t > 96 ? 277 : t >= 33 ? 281 : 1065;
    // Motion 277 is entered above 96 but kept down to 92, so small changes of the look direction
    // do not swap motions back and forth.
    if (motion == 277 && t >= 92)
        want = 277;
    // The forward walk holds up to 36, against an entry limit of 32. Motion 279 in the same range
    // changes over to 1065.
    if ((motion == 279 || motion == 1065) && t <= 36)
        want = 1065;
    if (motion == 281 && anime != nullptr) {
        const auto n = static_cast<std::int32_t>(anime->getNormTime() * 10000.0f);
        // Between about 15 and 70 percent of the cycle the sideways walk cannot be left, and it
        // keeps the direction it was started with. Changes therefore fall near the ends of the
        // cycle.
        if (n >= 1501 && n <= 6999) {
            r = turnTarget(*this);
            want = 281;
        }
    }
    if (want == motion && anime != nullptr &&
        (anime->isFinished() || plMotionFrame(anime) >= plMotionLength(anime))) {
        // A walk goes on cycle after cycle, even where its motion does not
        // loop by itself.
        anime->loopMotion();
        // If looping did not move the frame back from the end, the motion is started afresh.
        if (plMotionFrame(anime) >= plMotionLength(anime))
            start(*this, want, 0.0f, mirrorOf(*this), 4.0f);
    } else if (want != motion && anime != nullptr) {
        // The phase is carried over only between walking motions; from anything else the new walk
        // begins at frame 0.
        const bool keepPhase = motion == 277 || motion == 279 || motion == 281 || motion == 1065;
        const bool mirror = mirrorOf(*this);
        if (keepPhase) {
            plMotionPlayAtWrapped(anime, want, static_cast<std::int32_t>(anime->getNormTime() * 10000.0f));
            anime->f.mirror = mirror ? 1 : 0;
        } else {
            start(*this, want, 0.0f, mirror, 4.0f);
        }
        blend(*this, 4);
        // The faster frame step is set after the motion has been switched, so that it applies to
        // the new one.
        if (want == 277)
            anime->f.frameStep = 1.4f * gameFrameFactor();
        // Stored for the hold in mid cycle above, which reads it back as r.
        if (want == 281)
            turnTarget(*this) = r;
    }
    if (plMotionId(anime) == 281 && anime != nullptr) {
        const std::uint8_t side = sideOf(r, l) ? 1 : 0;
        // A change of side swaps the legs, so the speed is cleared and the walk picks up again
        // from rest.
        if (anime->f.mirror != side) {
            anime->f.mirror = side;
            blend(*this, 4);
            st.speed = 0;
        }
    }
    if (D < 65536 && D < arrivalRadius(*this) && owned) {
        thirdCommand(*this) = 0;
        st.subState = 16;
        postSyncEvent(3);
        return;
    }
    walkStep(r);
    refDir(*this) = st.moveDir;
    // 5/4 of the squared distance, held at the largest value: in 32 bits
    // a point beyond about 20 m could wrap into the walk-in band.
    const auto walkValue =
        static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(D) * 5 / 4, 0x7fffffff));
    // Only the owner leaves the walk, and only with the countdown at 0. A D of 80000 is judged as
    // 100000 here.
    if (owned && decisionCountdown(*this) == 0 && !keepWalking(*this, walkValue)) {
        st.subState = 1;
        postSyncEvent(3);
    }
}

}  // namespace game
