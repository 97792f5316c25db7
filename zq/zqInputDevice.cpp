/*
 * Keeps the process-wide input stamp and the base behaviour that concrete devices build on.
 * zqInputStampAdvance moves the stamp on once per frame; a device's update() then asks
 * beginUpdate(), which lets the first call at that stamp through and turns later ones away. The
 * base accessors answer from values_, so between reads a device keeps serving what its last read
 * left there.
 */
#include "zq/zqInputDevice.h"

#include <algorithm>
#include <atomic>

#include "platform/pfOs.h"

namespace {

std::atomic<std::uint64_t (*)()> gClock{nullptr};
// Not atomic, unlike gClock, so advancing and reading the stamp belong on one thread.
std::uint64_t gStamp = 0;

std::uint64_t counterUs()
{
    const std::uint64_t f = pf::performanceFrequency();
    const std::uint64_t c = pf::performanceCounter();
    if (f == 0)
        return 0;
    // Split so the multiplication cannot overflow.
    return (c / f) * 1000000ull + (c % f) * 1000000ull / f;
}

}  // namespace

std::uint64_t zqInputClockUs()
{
    if (auto clock = gClock.load())
        return clock();
    return counterUs();
}

void zqInputSetClock(std::uint64_t (*clock)()) { gClock.store(clock); }

std::uint64_t zqInputStampCurrent() { return gStamp; }

void zqInputStampAdvance()
{
    const std::uint64_t now = zqInputClockUs();
    // The stamp must strictly grow, or devices would take the new frame for one they already read.
    // At stamp 500, a clock of 300 or 500 gives 501 and a clock of 900 gives 900.
    if (now <= gStamp)
        gStamp += 1;
    else
        gStamp = now;
}

void zqInputStampTake(std::uint64_t& stamp) { stamp = gStamp; }

std::uint32_t zqInputStampsSince(std::uint64_t stamp)
{
    if (stamp > gStamp)
        return 1;
    const std::uint64_t d = gStamp - stamp;
    return d > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(d);
}

// ------------------------------------------------------------------ bits

void zqInputBits::resize(std::uint32_t n)
{
    count = n;
    bytes.resize((static_cast<std::size_t>(n) + 7) / 8, 0);
    // Clears the unused high bits of the last byte, so buttons cut off by shrinking do not
    // reappear pressed when the set grows again. For n = 14 there are two bytes and the mask is
    // 0x3F.
    if (n & 7)
        bytes.back() = static_cast<std::uint8_t>(bytes.back() & ((1u << (n & 7)) - 1));
}

void zqInputBits::clear() { std::fill(bytes.begin(), bytes.end(), 0); }

void zqInputBits::set(std::uint32_t i, bool value)
{
    if (i >= count)
        return;
    const auto mask = static_cast<std::uint8_t>(1u << (i & 7));
    if (value)
        bytes[i >> 3] = static_cast<std::uint8_t>(bytes[i >> 3] | mask);
    else
        bytes[i >> 3] = static_cast<std::uint8_t>(bytes[i >> 3] & ~mask);
}

// ------------------------------------------------------------------ device

zqInputDevice::zqInputDevice(std::uint32_t kind, std::uint32_t index)
    : kind(kind), index(index), stamp(zqInputStampCurrent() - 1)
{
}

std::int32_t zqInputDevice::update() { return 0; }
bool zqInputDevice::isConnected() { return false; }
std::uint32_t zqInputDevice::buttonCount() { return values_.buttons.count; }
bool zqInputDevice::isButtonDown(std::uint32_t button) { return values_.buttons.test(button); }
std::uint32_t zqInputDevice::triggerCount() { return static_cast<std::uint32_t>(values_.triggers.size()); }

float zqInputDevice::trigger(std::uint32_t i)
{
    return i < values_.triggers.size() ? values_.triggers[i] : 0.0f;
}

std::uint32_t zqInputDevice::axisCount() { return static_cast<std::uint32_t>(values_.axes.size()); }

float zqInputDevice::axis(std::uint32_t i) { return i < values_.axes.size() ? values_.axes[i] : 0.0f; }

std::uint32_t zqInputDevice::hatCount() { return static_cast<std::uint32_t>(values_.hats.size()); }

float zqInputDevice::hat(std::uint32_t i) { return i < values_.hats.size() ? values_.hats[i] : 0.0f; }

void zqInputDevice::clearValues()
{
    values_.buttons.clear();
    std::fill(values_.triggers.begin(), values_.triggers.end(), 0.0f);
    std::fill(values_.axes.begin(), values_.axes.end(), 0.0f);
}

bool zqInputDevice::beginUpdate()
{
    // Tests for equality, not order: a new device starts at the current stamp minus 1, which wraps
    // to the largest value at stamp 0 and must still count as unread.
    if (stamp == zqInputStampCurrent())
        return false;
    stamp = zqInputStampCurrent();
    return true;
}

// ------------------------------------------------------------------ holder

zqRefHolder::zqRefHolder() : stamp(zqInputStampCurrent() - 1) {}

zqRefHolder::~zqRefHolder()
{
    if (device_)
        device_->release();
}

void zqRefHolder::set(zqInputDevice* device)
{
    if (device == device_)
        return;
    // The new device is referenced before the old one is released, so it is already held if that
    // release destroys the old one.
    if (device)
        device->addRef();
    if (device_)
        device_->release();
    device_ = device;
}
