/*
 * Samples animation channels at one time into a pose array, with optional looping and a bone mask.
 * Bones without a matching channel keep their values, so the caller fills the pose beforehand.
 */
#include "prg/draw/anm/anmKeySampler.h"

#include <cmath>

#include "zq/zqAnimData.h"

namespace {

bool inMask(const std::uint32_t* mask, std::uint32_t i) { return !mask || (mask[i / 32] >> (i % 32)) & 1u; }

}  // namespace

// The first track's frame value stands for the whole clip: 90 frames at a rate of 30 would give 3
// s.
float anmKeySampler::length() const
{
    if (!data_)
        return 0.0f;
    const float rate = zqAnimDefaultRate();
    const std::uint32_t frames = data_->tracks.empty() ? data_->frameValue : data_->tracks.front().frameValue;
    return float(frames) / rate;
}

void anmKeySampler::sample(anmBonePose* pose, std::uint32_t count, const std::uint32_t* mask) const
{
    if (!data_ || !pose)
        return;
    float t = std::isfinite(time) ? time : 0.0f;
    const float len = length();
    if ((flags & kWrap) && len > 0.0f) {
        // fmod keeps the sign, hence the correction: with a length of 2, a time of -0.5 stays -0.5
        // and then becomes 1.5.
        t = std::fmod(t, len);
        if (t < 0.0f)
            t += len;
    }
    if (t < 0.0f)
        t = 0.0f;
    // Key frame numbers are 16-bit: a time past them samples the last key.
    float x = t * zqAnimDefaultRate();
    if (!(x <= 65535.0f))
        x = 65535.0f;
    const std::int32_t frame = std::int32_t(std::floor(x));
    for (const zqAnimTrack& track : data_->tracks) {
        for (const zqAnimChannel& c : track.channels) {
            // A channel may name a bone beyond the pose array; skipping it keeps the writes below
            // in bounds.
            if (c.target >= count || !inMask(mask, c.target))
                continue;
            zqAnimSample s;
            if (!zqAnimSampleChannel(c, x, frame, &s))
                continue;
            if (s.kind == zqAnimOutRotation)
                pose[c.target].rotation = s.rotation;
            else if (s.kind == zqAnimOutTranslation)
                pose[c.target].position = {s.translation.x, s.translation.y, s.translation.z, 1.0f};
        }
    }
}
