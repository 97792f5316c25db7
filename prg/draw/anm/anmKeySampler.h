#pragma once
// The key-frame sampler of the pose code: bound to one key-frame object, it
// writes the poses of the bones that have channels at its time. Bones
// without a channel, and channels naming a bone past the pose array, are
// left alone.
#include <cstdint>

#include "prg/draw/anm/anmMath.h"

struct zqAnimData;

class anmKeySampler {
public:
    static constexpr std::uint32_t kWrap = 0x2;  // wrap the time into the data's length

    void bind(const zqAnimData* data) { data_ = data; }
    const zqAnimData* data() const { return data_; }
    // The data's length in seconds at the animation rate.
    float length() const;
    // Writes pose[bone] for every channel whose bone is below count and in
    // the mask (null: every bone). A time that is not a number samples 0.
    void sample(anmBonePose* pose, std::uint32_t count, const std::uint32_t* mask) const;

    std::uint32_t flags = 0;
    float time = 0.0f;

private:
    const zqAnimData* data_ = nullptr;
};
