#pragma once
// The pad source: one device merged from up to 16 source devices, through
// which a pad's input state reads. Buttons are the OR of the sources',
// triggers the largest value, axes the value of the largest magnitude, hats
// the value of the last source that has the hat; it is connected while any
// source is.
#include <array>
#include <cstdint>

#include "zq/zqInputDevice.h"

class zqPadSource : public zqInputDevice {
public:
    static constexpr std::uint32_t kMaxSources = 16;

    zqPadSource();
    ~zqPadSource() override;

    // Adds a source: the slot it already has, else the first empty one (a
    // reference is taken and the elements grow to its counts); -1 when all
    // 16 are taken or the device is null.
    std::int32_t attach(zqInputDevice* device);
    // Drops every source; the elements shrink to none.
    void dropDevice();
    std::uint32_t sourceCount() const;
    zqInputDevice* sourceAt(std::uint32_t slot) const
    {
        return slot < kMaxSources ? sources_[slot] : nullptr;
    }

    std::int32_t update() override;
    bool isConnected() override { return connected != 0; }
    float hat(std::uint32_t i) override;  // 4*pi out of range

    std::uint8_t connected = 0;

private:
    void grow(zqInputDevice& device);

    std::array<zqInputDevice*, kMaxSources> sources_{};
};
