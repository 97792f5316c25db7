// The one-touch kick evaluators of the pass, shot, cross and chip starters:
// for start frames from high to low, a candidate kick motion and its touch
// angle are chosen, tested against the ball's path and the first that can
// meet the ball is started and timed onto it.
#include <cstdlib>

#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

// Spreads 40 to 100 over 0 to 100 and gives 0 below. The 85 asked for in ballTouchEvalA therefore
// needs an ability of 91: 51 * 100 / 60 is 85, while 90 gives 83.
std::int32_t datmanR40(std::int32_t v) { return v > 40 ? (v - 40) * 100 / 60 : 0; }

// Feeds the motion's own full turn back into plMotionTurnAngle, so the side offset undoes the
// whole turn rather than part of it.
std::uint16_t sideOffsetOf(std::int32_t m, std::int32_t foot, std::uint16_t dir)
{
    return plMotionSideOffset(m, foot, dir, plMotionTurnAngle(m, static_cast<std::uint16_t>(plMotionTurnAbs(m))));
}

// Tests the candidate at start frame k and starts it when it can meet the
// ball (the evaluators' common start).
bool tryAndStart(Player& p, std::int32_t m, std::int32_t k, std::int32_t foot, std::uint16_t t, std::int32_t limit,
                 float f)
{
    const std::int32_t K = plMotionKeyFrameOf(m);
    // Play frames left from start frame k to the key frame. The test for less than 1 comes first
    // because the play speed and the turn rate below divide by this count.
    const std::int32_t frames = plMotionFrameCount(K - k, f);
    if (frames < 1 || p.canMotionMeetBall(static_cast<std::uint16_t>(m), foot, k, frames, t, limit, f, 0) == 0)
        return false;
    // Read before startMotionAt, which replaces the motion id.
    const bool cut = p.anime->f.motionId >= 2230;
    p.anime->startMotionAt(m, static_cast<float>(k), p.anime->f.mirror != 0, cut ? 1.0f : 3.0f, cut ? 0 : 2);
    // Sets the play speed so that the key frame falls on the last of the frames: 8 motion frames
    // left in 10 play frames give a step of 0.8.
    p.anime->f.frameStep = static_cast<float>(K - plMotionFrame(p.anime)) / static_cast<float>(frames);
    p.anime->f.mirror = static_cast<std::uint8_t>(foot);
    p.setMotionToBallFrame(t, 0, frames);
    p.anime->setBlend(4, 2);
    p.st.wantDir = t;
    // Spreads the turn evenly: 4096 over 8 frames is 512 a frame. It needs the old facing, so a
    // caller that changes the facing must do so after this start.
    p.st.turnRate = static_cast<std::int16_t>(plAngleDiff(p.st.facing, t) / frames);
    p.postSyncEvent(2);
    return true;
}

}  // namespace

// Returns 1 when a motion from this loop was started, 2 when startFootKick started one, and 0 when
// nothing fits.
std::int32_t Player::ballTouchEvalA(std::uint16_t d, std::int32_t r, std::uint16_t s, std::int32_t foot, std::int32_t,
                                    std::int32_t q)
{
    if (anime == nullptr || plcBall() == nullptr)
        return 0;
    const float f = motionSpeedFactor();
    const std::int32_t strong = plcStrongFoot(*this);
    const std::int32_t cls = plcClassA(*this);
    const bool gate = st.action != 9 || (datmanR40(ability(24)) >= 85 && cls <= 3);
    const bool shot = getBallAction() == 4;
    const bool bit25 = ((plcAbilityWord(abilities, 32) >> 25) & 1u) != 0;
    for (std::int32_t k = 6; k >= 0; --k) {
        // None of these conditions changes with k. A possessor of class 3 or better on his weaker
        // foot therefore skips all seven frames and gets 0.
        if (s <= 12288 && gate && foot != strong && cls <= 5) {
            if (plcIsPossessor(*this) && foot != strong && cls <= 3)
                continue;
            // The foot kick gets one try, at the first frame. Passing d for both directions makes
            // its turn 0, and its result 2 counts as not started.
            if (k == 6 && startFootKick(d, d, foot, r, q) == 1)
                return 2;
        }
        std::int32_t m;
        std::uint16_t t;
        const std::int32_t c = plcD8(st.baseFacing, d);
        // 48 to 80 in 256ths is a turn of 67.5 to 112.5 degrees.
        if (shot && st.kickFlag == 1 && bit25 && anime->f.mirror == foot && c >= 48 && c <= 80) {
            m = 218;
            t = plTurnToward(d, plContactRunDir, 6144);
        } else {
            const std::int32_t sign = foot == 1 ? -1 : 1;
            m = s >= 10240 ? 701 : 13;
            t = static_cast<std::uint16_t>(d + sign * (m == 701 ? plMotionTurnAngle(701, 90) : plMotionTurnAngle(13, 60)));
            // The timing is tested with 701 for both.
            if (isRunningKick(701, k, d, foot, f) == 0) {
                // Fallback when the timing test fails: 632 up to 2048 units (4194304 is its
                // square), beyond that 14 for turns under 90 degrees and 260 from there on.
                m = q <= 4194304 ? 632 : (s < 16384 ? 14 : 260);
                t = sideOffsetOf(m, foot, d);
            }
        }
        // Drops starts too close to the key frame: with a count of 7, k = 6 fails and k = 5
        // passes.
        if (!(k + 1 < plMotionFrameCount(plMotionKeyFrameOf(m), 1.0f)))
            continue;
        if (tryAndStart(*this, m, k, foot, t, r, f))
            return 1;
    }
    return 0;
}

std::int32_t Player::ballTouchEvalB(std::uint16_t d, std::uint16_t b, std::int32_t foot, std::int32_t limit)
{
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    const float f = motionSpeedFactor();
    const std::int32_t strong = plcStrongFoot(*this);
    const std::int32_t cb = plcD8(ball->dir, d);
    // A ball crossing d by less than 96/256 starts at 0 to 5, others at 12. A difference of 80
    // tries frames 5, 3 and 1.
    const std::int32_t k0 = cb < 96 ? cb / 16 : 12;
    for (std::int32_t k = k0; k >= 0; k -= 2) {
        std::int32_t m, useFoot = foot;
        std::uint16_t t = d;
        if (motionSideClass() == 0) {
            const std::int32_t c = plcD8(d, b);
            // The 16-bit difference wraps, so it tells the side of the turn across angle 0 as
            // well: 1 when d - b lies within half a turn.
            const std::int32_t sideB = static_cast<std::uint16_t>(d - b) <= 32768 ? 1 : 0;
            const std::int32_t sign = strong == 1 ? -1 : 1;
            if (c < 9 || (c < 18 && foot == sideB)) {
                useFoot = strong;
                m = isRunningKick(201, k, d, useFoot, f) == 0 ? 731 : 201;
            } else if (c < 21 && strong != sideB) {
                useFoot = strong;
                if (isRunningKick(730, k, d, useFoot, f) == 0) {
                    m = 731;
                    t = static_cast<std::uint16_t>(d - sign * 2048);
                } else {
                    m = 730;
                    // The correction grows with the turn: at c = 16 it is half the angle of motion
                    // 730.
                    t = static_cast<std::uint16_t>(d - sign * (plMotionTurnAngle(730, 45) * c / 32));
                }
            } else {
                useFoot = sideB;
                m = 732;
                if (isFarForMotion732(plMotionFrameCount(plMotionKeyFrameOf(732) - k, f), k, static_cast<std::int32_t>(f)) || isRunningKick(732, k, d, useFoot, f) != 0)
                    m = 431;
                t = sideOffsetOf(m, useFoot, d);
            }
        } else {
            m = 662;
            // Takes the foot opposite to the current mirror, and sets the touch from his present
            // facing instead of d.
            useFoot = anime->f.mirror != 0 ? 0 : 1;
            t = sideOffsetOf(662, useFoot, st.facing);
        }
        if (tryAndStart(*this, m, k, useFoot, t, limit, f)) {
            // Set after the start, as tryAndStart works out the turn rate from the previous
            // facing.
            st.facing = d;
            return 1;
        }
    }
    return 0;
}

std::int32_t Player::ballTouchEvalC(std::uint16_t d, std::uint16_t r, std::int32_t foot, std::int32_t limit)
{
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    const float f = motionSpeedFactor();
    if (plcD8(d, r) < 19)
        foot = plcStrongFoot(*this);
    // The difference is at most 128, so the search begins at frame 8 or lower; the further the
    // ball's path is from running straight away from him, the later the first start frame.
    for (std::int32_t k = plcD8(st.ballAngle, ball->dir) / 16; k >= 0; --k) {
        std::int32_t m, useFoot = foot;
        std::uint16_t t;
        if (motionSideClass() == 0) {
            // From speed 5376 up motion 15 is used whatever the turn; below it, turns under 8/256
            // need no correction and take 907.
            if (st.speed >= 5376) {
                m = 15;
                t = plTurnToward(r, d, 2048);
            } else if (plcD8(d, r) < 8) {
                m = 907;
                t = d;
            } else {
                m = 418;
                t = plTurnToward(r, d, plMotionKeyFrame(418));
            }
        } else {
            m = 1186;
            useFoot = static_cast<std::uint16_t>(st.moveDir - r) <= 32768 ? 1 : 0;
            t = sideOffsetOf(1186, useFoot, r);
        }
        if (tryAndStart(*this, m, k, useFoot, t, limit, f))
            return 1;
    }
    return 0;
}

}  // namespace game
