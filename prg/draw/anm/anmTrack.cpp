/*
 * Keeps the clocks of one motion slot. start moves the current motion to the previous side and
 * opens a blend; advance then moves the time and counts the blend down. While the blend runs,
 * previousMotion and previousTime hold what is being left, and when it runs out advance drops them
 * just as resetLight does. The flags carry the events of the last step, so on a looping motion
 * isFinished reports an end only until the next advance.
 */
#include "prg/draw/anm/anmTrack.h"

#include <cmath>
#include <cstdint>

#include "prg/draw/anm/anmFeature.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmMotion.h"

namespace {

// Blend counts are 16-bit; longer requests are cut to the longest.
std::int16_t blendUnits(float seconds)
{
    // A quarter second gives 600 units, and the longest blend is 32767 units, about 13.65 s.
    const double v = std::trunc(double(seconds * 2400.0f));
    // The negated test also catches a value that is not a number, which becomes 0.
    if (!(v > -32768.0))
        return v != v ? 0 : -32768;
    return v > 32767.0 ? 32767 : std::int16_t(v);
}

bool loops(const anmMotion* m) { return m && m->isFlagged(); }

}  // namespace

float anmMotionLength(const anmMotion* m) { return float(anmMotionFrames(m)) / (2.0f * anmRate); }

void anmTrack::start(const anmMotion* m, float t, bool mirror, float blend, std::int16_t mode, bool force,
                     float elapsed)
{
    const float len = anmMotionLength(m);
    if (len > 0.001f && t > len) {
        // Whole lengths come off; a start at an exact multiple stays at the end.
        if (t / len < 64.0f) {
            // Subtraction is limited to fewer than 64 lengths, so a huge start time cannot keep
            // the loop busy; fmod takes the rest.
            while (t > len)
                t -= len;
        } else {
            const float r = std::fmod(t, len);
            t = r == 0.0f ? len : r;
        }
    }
    // The old motion, time and mirror state must be saved before the new ones overwrite them. The
    // previous side takes its mirror bit from kEvalMirrored, not from kMirrored.
    previousMotion = motion;
    previousTime = time;
    flags = std::uint16_t((flags & ~kPrevMirrored) | ((flags & kEvalMirrored) ? kPrevMirrored : 0));
    time = t;
    flags &= std::uint16_t(~kEnded);
    motion = m;
    flags = std::uint16_t((flags & ~kMirrored) | (mirror ? kMirrored : 0));
    // A blend that is interrupted hands its remaining units to the second clock, so this has to
    // run before blendLeft is set again. The length is kept at 1 or more.
    secondLeft = blendLeft;
    secondLength = blendLeft > 1 ? blendLeft : 1;
    blendMode = mode;
    // In floats, as the clocks are kept.
    if (force || !(float(blendLength) / 2400.0f > blend))
        blendLength = blendUnits(blend);
    // Without `force` a longer blendLength stays: 1200 units (0.5 s) survive a request for 0.2 s.
    // With 0.25 s elapsed, 0.25 s or 600 units are then left.
    float left = float(blendLength) / 2400.0f - elapsed;
    if (!(left > 0.0f))
        left = 0.0f;
    blendLeft = blendUnits(left);
    flags |= kStarted | kNewMotion;
}

void anmTrack::advance(float dt, int mode)
{
    if (!(dt <= -0.0001f || dt >= 0.0001f))
        return;  // also a step that is not a number
    // The step is rounded to whole units, 40 for 1/60 s. The absolute value makes blends count
    // down in backward play too, and the cap keeps the conversion to an integer in range.
    float ad = std::fabs(dt) * 2400.0f + 0.5f;
    if (!(ad < 100000.0f))
        ad = 100000.0f;
    const std::int32_t d = std::int32_t(ad);

    // The second clock loses the step twice per call and stops at 0: with d = 40, 100 becomes 20.
    std::int32_t s = std::int32_t(secondLeft) - d;
    if (s != 0) {
        s -= d;
        if (s <= 0)
            s = 0;
    }
    secondLeft = std::int16_t(s < -32768 ? -32768 : s);

    if (blendLeft > 0) {
        // Kept because the end of the blend clears blendMode, while the hold test below still
        // needs the mode this step began with.
        const std::int16_t oldMode = blendMode;
        const std::int32_t left = std::int32_t(blendLeft) - d;
        if (oldMode == kBlendBothPlay && previousMotion) {
            const float plen = anmMotionLength(previousMotion);
            previousTime += dt;
            if (loops(previousMotion)) {
                if (previousTime >= plen)
                    previousTime -= plen;
                else if (previousTime < 0.0f)
                    previousTime += plen;
            } else if (previousTime >= plen) {
                // Parked just past the end, so a motion that does not loop stays on its last pose.
                previousTime = plen + 0.0001f;
            } else if (previousTime < 0.0f) {
                previousTime = 0.0f;
            }
        }
        if (left <= 0) {
            blendMode = 0;
            blendLength = 2;
            previousTime = 0.0f;
            flags &= std::uint16_t(~(kKeptActive | kStarted | kNewMotion));
            blendLeft = 0;
            previousMotion = nullptr;
        } else {
            blendLeft = std::int16_t(left);
        }
        if (oldMode == kBlendHoldNew)
            return;  // the new motion waits at its start until the blend is over
    }

    flags &= std::uint16_t(~kStarted);
    time += dt;
    // The old kEnded is saved before it is cleared, so kWasEnded tells of the step before and
    // kEnded of this one.
    flags = std::uint16_t((flags & ~kWasEnded) | ((flags & kEnded) ? kWasEnded : 0));
    flags &= std::uint16_t(~kEnded);

    bool looping = loops(motion);
    if (mode == 1) {
        looping = true;
        flags &= std::uint16_t(~kHold);
    } else if (mode == 2) {
        flags |= kHold;
        looping = false;
    } else {
        flags &= std::uint16_t(~kHold);
    }
    const float len = length();
    if (!looping) {
        if (time >= len) {
            flags |= kEnded;
            // The time rests just past the end, so each further forward step sets kEnded again.
            // clampedTime brings it back inside the motion.
            time = len + 0.0001f;
        } else if (time < 0.0f) {
            time = 0.0f;
            flags |= kEnded;
        }
        return;
    }
    if (time >= len) {
        time -= len;
        flags |= kEnded;
    } else if (time < 0.0f) {
        time += len;
        flags |= kEnded;
    }
    // A step of several lengths still lands inside the motion.
    if (len > 0.0f && (time >= len || time < 0.0f)) {
        // With a length of 1, a time of 3.5 is 2.5 after the single subtraction above and 0.5
        // here; -2.25 becomes -1.25, then -0.25, then 0.75.
        time = std::fmod(time, len);
        if (time < 0.0f)
            time += len;
    }
}

bool anmTrack::isFinished() const
{
    if (flags & kEnded)
        return true;
    // Without kEnded, a slot also counts as finished when it rests at its start with no blend, no
    // fresh start and no kKeptActive.
    return blendLeft <= 0 && !(flags & kStarted) && time < 0.001f && !(flags & kKeptActive);
}

float anmTrack::length() const { return anmMotionLength(motion); }

float anmTrack::clampedTime() const
{
    if (!loops(motion) || (flags & kHold)) {
        const float limit = length() - 0.0001f;
        if (time > limit)
            return limit;
    }
    return time;
}

float anmTrack::wrappedTime() const
{
    if (!motion)
        return 0.0f;
    const float len = length();
    // The cycle is one 60 Hz frame longer than the motion, and that extra frame shows the end.
    // With a length of 1, a time of 1.01 gives 1 and 1.02 starts over near 0.003.
    const float w = std::fmod(time, len + 1.0f / 60.0f);
    return w < len ? w : len;
}

void anmTrack::reset()
{
    previousMotion = nullptr;
    motion = nullptr;
    previousTime = 0.0f;
    time = 0.0f;
    blendLeft = 0;
    blendLength = 2;
    blendMode = 0;
    flags = 0;
}

void anmTrack::resetLight()
{
    // The mirror flags and kEnded stay, since only the blend is dropped.
    blendMode = 0;
    blendLength = 2;
    flags &= std::uint16_t(~(kKeptActive | kStarted | kNewMotion));
    previousTime = 0.0f;
    blendLeft = 0;
    previousMotion = nullptr;
}
