/*
 * Folds several attached devices into one virtual pad. attach gives a device a slot, holds a
 * reference to it and enlarges the merged value arrays; update then refreshes each source and
 * combines its state into those arrays, where the values stay until the next update. dropDevice
 * gives back every reference and empties the arrays, and the destructor relies on it.
 */
#include "zq/zqInputPadSource.h"

#include <algorithm>
#include <cmath>

zqPadSource::zqPadSource() : zqInputDevice(zqInputKindNone, 0) {}

zqPadSource::~zqPadSource() { dropDevice(); }

std::int32_t zqPadSource::attach(zqInputDevice* device)
{
    if (!device)
        return -1;
    // A device attached twice keeps its slot and its single reference.
    for (std::uint32_t i = 0; i < kMaxSources; ++i)
        if (sources_[i] == device)
            return static_cast<std::int32_t>(i);
    for (std::uint32_t i = 0; i < kMaxSources; ++i) {
        if (!sources_[i]) {
            device->addRef();
            sources_[i] = device;
            // The first source that has a kind decides it for the merged pad; dropDevice resets
            // it, so the next attachment decides again.
            if (kind == zqInputKindNone)
                kind = device->kind;
            grow(*device);
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

void zqPadSource::dropDevice()
{
    for (zqInputDevice*& s : sources_) {
        if (s)
            s->release();
        s = nullptr;
    }
    kind = zqInputKindNone;
    connected = 0;
    values_ = zqInputValues{};
}

std::uint32_t zqPadSource::sourceCount() const
{
    return static_cast<std::uint32_t>(
        std::count_if(sources_.begin(), sources_.end(), [](zqInputDevice* s) { return s != nullptr; }));
}

void zqPadSource::grow(zqInputDevice& device)
{
    if (device.buttonCount() > values_.buttons.count)
        values_.buttons.resize(device.buttonCount());
    if (device.triggerCount() > values_.triggers.size())
        values_.triggers.resize(device.triggerCount(), 0.0f);
    if (device.axisCount() > values_.axes.size())
        values_.axes.resize(device.axisCount(), 0.0f);
    if (device.hatCount() > values_.hats.size())
        values_.hats.resize(device.hatCount(), zqInputHatCentred);
}

float zqPadSource::hat(std::uint32_t i)
{
    return i < values_.hats.size() ? values_.hats[i] : zqInputHatCentred;
}

std::int32_t zqPadSource::update()
{
    if (!beginUpdate())
        return 0;
    // The merges below build on what the arrays hold, so last frame's values must go first.
    clearValues();
    std::fill(values_.hats.begin(), values_.hats.end(), zqInputHatCentred);
    connected = 0;
    for (zqInputDevice* s : sources_) {
        if (!s)
            continue;
        s->update();
        if (s->isConnected())
            connected = 1;
        // The arrays were sized at attach, so the smaller count stops a source that has gained
        // elements since from writing past them.
        const std::uint32_t buttons = std::min(s->buttonCount(), values_.buttons.count);
        for (std::uint32_t i = 0; i < buttons; ++i)
            if (s->isButtonDown(i))
                values_.buttons.set(i, true);
        const std::uint32_t triggers = std::min<std::uint32_t>(
            s->triggerCount(), static_cast<std::uint32_t>(values_.triggers.size()));
        for (std::uint32_t i = 0; i < triggers; ++i)
            values_.triggers[i] = std::max(values_.triggers[i], s->trigger(i));
        const std::uint32_t axes = std::min<std::uint32_t>(
            s->axisCount(), static_cast<std::uint32_t>(values_.axes.size()));
        for (std::uint32_t i = 0; i < axes; ++i) {
            const float v = s->axis(i);
            // Strictly greater, so ties stay with the lower slot and the sign survives: -0.8
            // against 0.3 gives -0.8, while -0.5 followed by 0.5 stays -0.5.
            if (std::fabs(v) > std::fabs(values_.axes[i]))
                values_.axes[i] = v;
        }
        const std::uint32_t hats = std::min<std::uint32_t>(
            s->hatCount(), static_cast<std::uint32_t>(values_.hats.size()));
        for (std::uint32_t i = 0; i < hats; ++i)
            values_.hats[i] = s->hat(i);
    }
    return 0;
}
