/*
 * Converts raw device readings into per-frame input state. Both update methods measure the time
 * since their last stamp, refresh the device, and compare the new button state with the previous
 * one to find fresh presses. The button state adds held times, from which it derives auto-repeat;
 * the pointer state adds time since the last press, from which it derives double and triple
 * clicks. Results stand until the next update that sees time pass.
 */
#include "zq/zqInputState.h"

#include <algorithm>
#include <cmath>

#include "platform/pfInput.h"

std::uint32_t zqInputElapsedUs(std::uint64_t now, std::uint64_t stamp)
{
    if (now < stamp)
        return 1;
    const std::uint64_t d = now - stamp;
    return d > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(d);
}

namespace {

std::uint32_t toMicroseconds(float seconds)
{
    // The product is formed in double because a float cannot hold every whole microsecond beyond
    // about 16.7 seconds. 0.25 becomes 250000.
    const double us = std::nearbyint(static_cast<double>(seconds) * 1000000.0);
    // Written as a negated comparison so that NaN, as well as zero and negative times, gives 0.
    if (!(us > 0.0))
        return 0;
    return us >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(us);
}

}  // namespace

// ------------------------------------------------------------------ button state

zqInputState::zqInputState() : timeStamp(zqInputClockUs() - 1) {}

zqInputState* zqInputState::create() { return new zqInputState(); }

zqInputState::~zqInputState()
{
    if (device_)
        device_->release();
}

void zqInputState::setDevice(zqInputDevice* device)
{
    // The new reference is taken before the old one is dropped, so setting the same device again
    // cannot destroy it in between.
    if (device)
        device->addRef();
    if (device_)
        device_->release();
    device_ = device;
    const std::uint32_t buttons = device ? device->buttonCount() : 0;
    edge_ = zqInputBits{};
    held_ = zqInputBits{};
    repeat_ = zqInputBits{};
    edge_.resize(buttons);
    held_.resize(buttons);
    repeat_.resize(buttons);
    heldTime_.assign(buttons, 0);
    analog_.assign(device ? device->triggerCount() : 0, 0.0f);
    const std::uint32_t values = device ? device->axisCount() : 0;
    // Rounded up to whole pairs, so stickY has an element to read even for an odd axis count: 5
    // axes give 6 values and 3 sticks.
    pairs_.assign(static_cast<std::size_t>((values + 1) / 2) * 2, 0.0f);
    extra_.assign(device ? device->hatCount() : 0, 0.0f);
}

void zqInputState::setRepeatTimes(float delaySeconds, float intervalSeconds)
{
    delay_ = toMicroseconds(delaySeconds);
    interval_ = toMicroseconds(intervalSeconds);
}

void zqInputState::clearAll()
{
    edge_.clear();
    held_.clear();
    repeat_.clear();
    std::fill(heldTime_.begin(), heldTime_.end(), 0u);
    std::fill(analog_.begin(), analog_.end(), 0.0f);
    std::fill(pairs_.begin(), pairs_.end(), 0.0f);
    std::fill(extra_.begin(), extra_.end(), 0.0f);
}

void zqInputState::update()
{
    const std::uint64_t now = zqInputClockUs();
    const std::uint32_t elapsed = zqInputElapsedUs(now, timeStamp);
    // A second call within the same microsecond changes nothing, so pressed bits are not lost. A
    // clock that went backwards counts as 1 and still updates.
    if (elapsed == 0)
        return;
    timeStamp = now;
    if (!device_) {
        clearAll();
        return;
    }
    device_->update();
    // The edge set briefly holds last frame's held set.
    edge_.bytes = held_.bytes;
    held_.clear();
    for (std::uint32_t i = 0; i < held_.count; ++i) {
        if (!device_->isButtonDown(i)) {
            held_.set(i, false);
            edge_.set(i, false);
            repeat_.set(i, false);
            heldTime_[i] = 0;
            continue;
        }
        held_.set(i, true);
        std::uint32_t h = heldTime_[i];
        std::uint32_t t = h + elapsed;
        if (t < h) {
            // Held for longer than the counter holds: move h back into the
            // repeat phase it had.
            if (interval_ == 0)
                h = delay_;
            else
                h = h + 1 + ((0u - delay_ - 1u) % interval_);
            t = h + elapsed;
        }
        const bool wasHeld = edge_.test(i);
        // The edge bit still tells whether the button was down last frame, so it is read before
        // being overwritten with the new press.
        edge_.set(i, !wasHeld);
        bool repeat;
        // A new press repeats at once, then when the held time passes the delay, then at each
        // interval boundary. With delay 500000 and interval 100000, going from 490000 to 510000
        // repeats, 510000 to 530000 does not, and 590000 to 610000 does, as the quotient goes from
        // 0 to 1. An interval of 0 repeats on every update after the delay.
        if (h == 0)
            repeat = true;
        else if (delay_ < h)
            repeat = interval_ == 0 || (h - delay_) / interval_ != (t - delay_) / interval_;
        else
            repeat = delay_ < t;
        repeat_.set(i, repeat);
        heldTime_[i] = t;
    }
    for (std::uint32_t i = 0; i < analog_.size(); ++i)
        analog_[i] = device_->trigger(i);
    for (std::uint32_t i = 0; i < pairs_.size(); ++i)
        pairs_[i] = device_->axis(i);
    for (std::uint32_t i = 0; i < extra_.size(); ++i)
        extra_[i] = device_->hat(i);
}

// ------------------------------------------------------------------ pointer state

zqPointerState::zqPointerState(zqInputDevice* device)
    : timeStamp(zqInputClockUs() - 1), device_(device)
{
    if (device_)
        device_->addRef();
}

zqPointerState* zqPointerState::create(zqInputDevice* device) { return new zqPointerState(device); }

zqPointerState::~zqPointerState()
{
    if (device_)
        device_->release();
}

void zqPointerState::setDoubleClickWindow(float shortestSeconds, float longestSeconds)
{
    shortestUs = toMicroseconds(shortestSeconds);
    longestUs = toMicroseconds(longestSeconds);
    windowSet = true;
}

void zqPointerState::update()
{
    const std::uint64_t now = zqInputClockUs();
    const std::uint32_t elapsed = zqInputElapsedUs(now, timeStamp);
    if (elapsed == 0)
        return;
    timeStamp = now;
    if (device_) {
        device_->update();
        for (std::uint32_t i = 0; i < kAxes; ++i) {
            const float v = device_->axis(i) * axes[i].scale;
            axes[i].delta = v;
            axes[i].position += v;
        }
        for (Axis& a : axes) {
            if (a.position < a.lower)
                a.position = a.lower;
            else if (a.position > a.upper)
                a.position = a.upper;
        }
    }
    // Kept because held_ is rebuilt from nothing below; a press is a bit set now and clear here.
    const std::uint8_t previous = held_;
    held_ = press_ = double_ = triple_ = 0;
    if (device_)
        for (std::uint32_t b = 0; b < kButtons; ++b)
            if (device_->isButtonDown(b))
                held_ = static_cast<std::uint8_t>(held_ | (1u << b));
    if (!windowSet) {
        shortestUs = 0;
        longestUs = pf::inputDoubleClickTimeMs() * 1000u;
    }
    for (std::uint32_t b = 0; b < kButtons; ++b) {
        const std::uint32_t sum = sinceLastPress[b] + elapsed;
        // On overflow the old sum is kept, so a very long idle time does not wrap round and pass
        // for a quick second press.
        if (sum >= sinceLastPress[b])
            sinceLastPress[b] = sum;
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << b);
        if (!(held_ & bit) || (previous & bit))
            continue;
        // A press outside the window starts a new series at count 1. With a window of 0 to 500000
        // and presses 200000 apart, the first is a plain press, the second a double, the third a
        // triple, and the fourth a plain press again. The press bit is set in all of these cases.
        if (sinceLastPress[b] < shortestUs || sinceLastPress[b] > longestUs) {
            press_ |= bit;
            clickCount[b] = 1;
        } else {
            if (clickCount[b] == 0)
                press_ |= bit;
            else if (clickCount[b] == 1)
                double_ |= bit;
            else
                triple_ |= bit;
            press_ |= bit;
            if (++clickCount[b] > 2)
                clickCount[b] = 0;
        }
        sinceLastPress[b] = 0;
    }
}
