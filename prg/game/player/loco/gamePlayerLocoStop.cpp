// Bringing a moving player to a stand that faces a given direction: the
// braking and turning motions by the current motion, the speed and the
// angle between the run and the wanted facing.
#include <cmath>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Motions with ids from here up are left by a cut: startWithBlend then passes 1.0 and 0 to the
// start instead of 3.0 and 2.
constexpr std::int32_t kCutSceneMotions = 2230;

// Starts a motion from a frame (mirror kept) and restarts the blend over n
// frames.
void startWithBlend(gameAnime* c, std::int32_t motion, float frame, std::int32_t blend)
{
    // The test is on the motion being left, not the one being started, so it has to be read before
    // the start call.
    const bool cut = c->f.motionId >= kCutSceneMotions;
    c->startMotionAt(motion, frame, c->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
    c->setBlend(blend, 2);
}

// A drop of n a frame: n x the frame factor, rounded, never below 0.
void dropSpeed(Player& p, std::int32_t n)
{
    // With n = 512 and a frame factor of 0.5 the speed falls by 256. The clamp below matters
    // because callers derive counts from the speed by division.
    p.st.speed -= static_cast<std::int32_t>(std::lround(static_cast<double>(n) * gameFrameFactor()));
    if (p.st.speed < 0)
        p.st.speed = 0;
}

// Converts n frames to the match clock's count, narrowed to a byte for countB. Without a match n
// is returned unchanged.
std::uint8_t framesAtStep(std::int32_t n)
{
    const MatchState* m = gameMatch();
    if (m == nullptr)
        return static_cast<std::uint8_t>(n);
    return static_cast<std::uint8_t>(m->clock.frames(static_cast<std::uint32_t>(n)));
}

// The exit frame mark of a motion.
std::int32_t markOf(std::int32_t motion)
{
    const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(motion));
    return r != nullptr ? r->rangeEnd() : 0;
}

std::int32_t angleClass(std::uint16_t p, std::uint16_t q) { return plAngleDiff8(p, q); }

}  // namespace

// Meant to be called again each frame: 0 means the stop is still in progress, non-zero that the
// player counts as standing. A pending turn comes first, then the running turns 19 and 843, then
// the rules for the motion now playing. Cases that break out of the switch (104 after frame 6, 182
// and 1627 at 1536 or faster, 191 before its mark + 2) join the running motions in the general
// rule at the end.
std::int32_t Player::stopAndFace(std::int32_t mode)
{
    if (anime == nullptr)
        return 1;
    // The wanted facing is fixed here for the whole call. Mode 2 takes the facing as it stands
    // now, even if a later step turns the body.
    const std::uint16_t d = mode == 1 ? st.wantDir : (mode == 2 ? st.facing : st.ballAngle);
    const std::int32_t m = plMotionId(anime);
    const std::int32_t frame = plMotionFrame(anime);
    const std::int32_t mark = plMotionLoopEnd(anime);
    // Sampled before any step. Cases 36, 857 and 859 ask again after stepMotion, because that step
    // may bring the motion to its end.
    const bool finished = anime->isFinished();

    // A pending running turn takes the frame first.
    if (st.countD != 0 && turnPreCheck(st.moveDir, 256) != 0)
        return 0;
    // Running turns finish first, steered by the run step; then the
    // braking rules below take over.
    if (m == 19 || m == 843) {
        const std::int32_t count = plMotionLength(anime);
        // The penalty costs 12 units of top speed a point: 20 points give 6400 - 240 = 6160.
        const std::int32_t top = 6400 - 12 * st.speedPenalty;
        if (m == 19) {
            updateLocomotion(st.targetDir2, st.ballAngle, top, 256);
            // Motion 19 is let go ten frames before its end, or earlier once the speed is 6400 or
            // less. 843 below waits for its last frames whatever the speed.
            if (frame <= count - 10 && st.speed > 6400)
                return 0;
        } else {
            updateLocomotion(st.targetFacing, st.ballAngle, top, 1024);
            if (frame <= count - 12)
                return 0;
        }
    }

    switch (m) {
    case 0: case 302: case 423: case 447:
        // countB is the settling time set by the branches that start these motions. While it lasts
        // the body turns on toward d and the leftover speed drains; the stand is reported once it
        // is zero. This function sets countB but does not count it down.
        if (st.countB != 0) {
            st.facing = plTurnTowardScaled(2048, st.facing, d);
            dropSpeed(*this, 512);
            return 0;
        }
        return 1;
    case 1:
    case 2:
        if (finished) {
            startWithBlend(anime, 0, 0.0f, 2);
            st.speed = 0;
            return 1;
        }
        // Up to the mark motion 1 already counts as a stand and just gets its target facing.
        // Motion 2 is restarted at its loop start with 70% of the speed, so 3000 becomes 2100.
        if (frame <= mark) {
            if (m == 1) {
                st.targetFacing = plTurnToward(st.ballAngle, st.facing, 8192);
                return 1;
            }
            st.motionSpeed = st.speed * 7 / 10;
            st.targetFacing = plTurnToward(st.ballAngle, st.facing, 6144);
            startWithBlend(anime, 2, static_cast<float>(plMotionLoopStart(anime)), 2);
            return 0;
        }
        // Past the mark the body swings to the targetFacing chosen earlier, four times faster in
        // motion 2 than in motion 1.
        st.facing = plTurnTowardScaled(m == 1 ? 1024 : 4096, st.facing, st.targetFacing);
        updateMotionSpeed();
        return 0;
    case 36:
        stepMotion();
        if (anime->isFinished())
            startWithBlend(anime, 1058, 0.0f, 4);
        return 0;
    case 104:
        if (frame <= 6) {
            st.countB = framesAtStep(2);
            startWithBlend(anime, 0, 0.0f, 4);
            return 1;
        }
        break;
    case 182: case 1627:
        if (st.speed < 1536) {
            st.countB = framesAtStep(4);
            startWithBlend(anime, 423, 0.0f, 4);
            return 0;
        }
        break;
    case 183:
        st.facing = plTurnToward(st.targetDir2, st.facing, static_cast<std::uint16_t>(std::abs(st.turnRate)));
        // Loses 1024 a call but never goes under 1024: 2500 becomes 1476, then 1024.
        st.speed = st.speed - 1024 > 1024 ? st.speed - 1024 : 1024;
        if (st.facing != st.targetDir2 && !finished)
            return 0;
        // The motion may end before the turn is complete; a small remainder is snapped away, a
        // larger one is left as it is.
        if (plAngleDiff8(st.facing, st.targetDir2) < 32)
            st.facing = st.targetDir2;
        startWithBlend(anime, 2, 16.0f, 4);
        st.countD = 0;
        return 0;
    case 188: case 189:
        if (finished) {
            st.speed = 0;
            startWithBlend(anime, 0, 0.0f, 4);
            return 1;
        }
        // The mirror flag gives the turning side, and the cast wraps the angle: facing 1000 less a
        // rate of 2000 becomes 64536.
        st.facing = static_cast<std::uint16_t>(anime->f.mirror != 0 ? st.facing - st.turnRate : st.facing + st.turnRate);
        updateMotionSpeed();
        return 0;
    case 191:
        if (frame >= mark + 2)
            return standStill(0);
        break;
    case 192: {
        // A quarter turn off the run, on the side the mirror flag names.
        const auto side = static_cast<std::uint16_t>(anime->f.mirror != 0 ? st.moveDir - 16384 : st.moveDir + 16384);
        st.facing = plTurnTowardScaled(2048, st.facing, side);
        updateMotionSpeed();
        if (finished) {
            startWithBlend(anime, 0, 0.0f, 4);
            // startWithBlend carries the old mirror flag over, so the flip is made after it.
            anime->f.mirror = anime->f.mirror != 0 ? 0 : 1;
            st.moveDir = st.heldFacing = st.targetFacing;
            return 1;
        }
        return 0;
    }
    case 200:
        st.facing = plTurnToward(st.targetFacing, st.facing, static_cast<std::uint16_t>(std::abs(st.turnRate)));
        updateMotionSpeed();
        if (finished) {
            startWithBlend(anime, 0, 0.0f, 4);
            return 1;
        }
        return 0;
    case 283: case 285: case 287:
        // Taken before the speed is dropped: 5000 gives 2 frames of settling in motion 0.
        st.countB = static_cast<std::uint8_t>(st.speed / 2048);
        startWithBlend(anime, 0, 0.0f, 6);
        dropSpeed(*this, 512);
        return 0;
    case 296: case 299: case 420: case 421: case 1128:
        st.countB = framesAtStep(4);
        startWithBlend(anime, st.action >= 128 ? 423 : 0, 0.0f, 6);
        dropSpeed(*this, 512);
        return 0;
    case 422: {
        // One number serves as blend length and settling time: 3500 gives 3. Below 1024 it is 0,
        // and motion 423 then reports the stand on the next call.
        const std::int32_t n = st.speed / 1024;
        startWithBlend(anime, 423, 0.0f, n);
        st.countB = static_cast<std::uint8_t>(n);
        return 0;
    }
    case 856:
        if (!finished) {
            stepMotion();
            return 0;
        }
        startWithBlend(anime, 0, 0.0f, 6);
        return 1;
    case 857: case 859:
        stepMotion();
        if (anime->isFinished()) {
            startWithBlend(anime, 0, 0.0f, 4);
            return 1;
        }
        return 0;
    case 858:
        updateMotionSpeed();
        if (finished) {
            st.speed = 0;
            startWithBlend(anime, 0, 0.0f, 4);
            return 1;
        }
        return 0;
    // These motions count as a stand already and are left to play.
    case 1047: case 1048: case 1049: case 1050:
        return 1;
    default:
        break;
    }

    // The general rule (running motions).
    if (st.speed < 3840) {
        // One more than the whole 1024s of speed, so 1 to 4 frames: 3000 gives 3. The settling
        // itself is then done by the case for motion 0 on later calls.
        const std::int32_t n = st.speed / 1024 + 1;
        turnBySteps(d);
        anime->startMotionAt(0, 0.0f, anime->f.mirror != 0, 4.0f, 1);
        dropSpeed(*this, 512);
        st.countB = static_cast<std::uint8_t>(n);
        return 0;
    }
    // e is how far the body is from the wanted facing, mm how far the run is from it. Together
    // with the speed they pick the motion below.
    const std::int32_t e = angleClass(d, st.facing);
    const std::int32_t mm = angleClass(st.moveDir, d);
    // Both run and body point well away from d, so the player has to turn about while braking.
    if (mm > 96 && e > 64) {
        st.motionSpeed = st.speed;
        // Beyond these field limits the mirror is reversed, which sends the turn round the other
        // way.
        const bool inside = std::fabs(st.pos[0]) < 13497.0f && std::fabs(st.pos[2]) < 8761.0f;
        // True when the short way to d runs through falling angles: facing 0 and d 49152 give
        // 49152, so the turn is mirrored and case 188/189 subtracts.
        const bool up = static_cast<std::uint16_t>(d - st.facing) > 32768;
        const std::int32_t turnMotion = st.speed <= 5376 ? 189 : 188;
        anime->startMotionAt(turnMotion, 0.0f, inside ? up : !up, 3.0f, 2);
        anime->f.frameStep *= 1.2f;
        anime->setBlend(4, 2);
        setTurnRateToAngle(d);
        st.targetDir2 = d;
        st.targetFacing = st.moveDir;
        return 0;
    }
    if (mm > 96) {
        if (m == 193) {
            st.targetFacing = plTurnToward(d, st.facing, 8192);
            startWithBlend(anime, 1, static_cast<float>(markOf(1)), 4);
            st.motionSpeed = 3328;
        } else {
            // Starts from the direction opposite to the run and moves at most 8192 toward d, so
            // the target stays near the player's backward side.
            st.targetFacing = plTurnToward(d, static_cast<std::uint16_t>(st.moveDir + 32768), 8192);
            startWithBlend(anime, 2, static_cast<float>(markOf(2)), 6);
        }
        return 0;
    }
    if (mm > 22) {
        // Set before the starts below, since startWithBlend keeps whatever mirror it finds.
        anime->f.mirror = static_cast<std::uint16_t>(st.moveDir - d) <= 32768 ? 1 : 0;
        if (st.speed > 6400) {
            startWithBlend(anime, 19, 4.0f, 6);
            st.targetFacing = d;
            // Keeps the run's direction, which the motion 19 branch at the top feeds back to
            // updateLocomotion.
            st.targetDir2 = st.moveDir;
            setTurnRateToAngle(d);
            st.motionSpeed = st.speed;
        } else if (st.speed > 4096) {
            startWithBlend(anime, 200, 4.0f, 6);
            // The target may lie at most 20480 off the run, so d itself is not reached when it is
            // farther.
            st.targetFacing = plTurnToward(d, st.moveDir, 20480);
            setTurnRateToAngle(st.targetFacing);
            st.motionSpeed = st.speed;
        } else if (e <= 48) {
            st.facing = d;
            startWithBlend(anime, 276, static_cast<float>(markOf(276)), 4);
        } else {
            const auto side = static_cast<std::uint16_t>(anime->f.mirror != 0 ? st.moveDir - 16384 : st.moveDir + 16384);
            st.targetFacing = plTurnToward(d, side, 6144);
            // Spreads the turn over 20 steps: a gap of 6000 gives 300 a step.
            st.turnRate = static_cast<std::int16_t>(plAngleDiff(st.facing, st.targetFacing) / 20);
            startWithBlend(anime, 191, static_cast<float>(markOf(191) + 2), 4);
        }
        return 0;
    }
    // Braking straight ahead.
    if (st.speed < 4352)
        startWithBlend(anime, 857, 10.0f, 4);
    else if (st.speed > 6912)
        startWithBlend(anime, 36, 0.0f, 4);
    else {
        // The faster he runs, the earlier in motion 857 the braking begins: 5376 gives frame 6,
        // 6912 gives frame 0.
        const std::int32_t from = 10 - (st.speed - 4352) / 256;
        startWithBlend(anime, 857, static_cast<float>(from > 0 ? from : 0), 6);
    }
    st.motionSpeed = st.speed;
    updateMotionSpeed();
    return 0;
}

bool Player::stopFacingBall() { return stopAndFace(0) != 0; }

}  // namespace game
