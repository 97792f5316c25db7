#pragma once
// Input state records: what a reader keeps of a device from frame to frame.
//
// zqInputState turns a device's buttons into held, newly-pressed (edge) and
// auto-repeat bits, and copies its triggers ("analog" values), its axes in
// (x, y) pairs (the sticks) and its hats ("extra" values).
//
// zqPointerState accumulates a pointer's axes into bounded positions and
// turns its buttons into press, double-click and triple-click events.
//
// Both time themselves by the input clock (zqInputClockUs).
#include <cstdint>
#include <vector>

#include "zq/zqInputDevice.h"

// The time since a stamp: the clock minus the stamp, saturated to
// 0xFFFFFFFF, and 1 when the clock is behind the stamp.
std::uint32_t zqInputElapsedUs(std::uint64_t now, std::uint64_t stamp);

class zqInputState : public zqRefObject {
public:
    static zqInputState* create();
    ~zqInputState() override;

    // Takes the device (releasing the previous one) and sizes every set from
    // its counts, all cleared; null sizes them to 0.
    void setDevice(zqInputDevice* device);
    zqInputDevice* device() const { return device_; }
    // First repeat delay and repeat interval in seconds (kept in whole
    // microseconds, rounded to the nearest).
    void setRepeatTimes(float delaySeconds, float intervalSeconds);
    std::uint32_t repeatDelayUs() const { return delay_; }
    std::uint32_t repeatIntervalUs() const { return interval_; }

    // Once per frame.
    void update();

    std::uint32_t buttonCount() const { return held_.count; }
    bool held(std::uint32_t button) const { return held_.test(button); }
    bool pressed(std::uint32_t button) const { return edge_.test(button); }
    bool repeated(std::uint32_t button) const { return repeat_.test(button); }
    std::uint32_t heldTimeUs(std::uint32_t button) const
    {
        return button < heldTime_.size() ? heldTime_[button] : 0;
    }

    std::uint32_t analogCount() const { return static_cast<std::uint32_t>(analog_.size()); }
    float analog(std::uint32_t i) const { return i < analog_.size() ? analog_[i] : 0.0f; }
    // Sticks: value pairs.
    std::uint32_t stickCount() const { return static_cast<std::uint32_t>(pairs_.size() / 2); }
    float stickX(std::uint32_t n) const { return n < stickCount() ? pairs_[2 * n] : 0.0f; }
    float stickY(std::uint32_t n) const { return n < stickCount() ? pairs_[2 * n + 1] : 0.0f; }
    std::uint32_t extraCount() const { return static_cast<std::uint32_t>(extra_.size()); }
    float extra(std::uint32_t i) const { return i < extra_.size() ? extra_[i] : 0.0f; }

    std::uint64_t timeStamp;

private:
    zqInputState();
    void clearAll();

    zqInputDevice* device_ = nullptr;
    zqInputBits edge_;
    zqInputBits held_;
    zqInputBits repeat_;
    std::vector<std::uint32_t> heldTime_;
    std::uint32_t delay_ = 0;
    std::uint32_t interval_ = 0;
    std::vector<float> analog_;
    std::vector<float> pairs_;
    std::vector<float> extra_;
};

class zqPointerState : public zqRefObject {
public:
    static constexpr std::uint32_t kButtons = 4;
    static constexpr std::uint32_t kAxes = 4;

    static zqPointerState* create(zqInputDevice* device);
    ~zqPointerState() override;

    // Stores both times (rounded to the nearest microsecond) and marks the
    // window as set by the game.
    void setDoubleClickWindow(float shortestSeconds, float longestSeconds);

    // Once per frame.
    void update();

    bool held(std::uint32_t button) const { return button < kButtons && (held_ >> button) & 1; }
    bool pressEvent(std::uint32_t button) const { return button < kButtons && (press_ >> button) & 1; }
    bool doubleClick(std::uint32_t button) const
    {
        return button < kButtons && (double_ >> button) & 1;
    }
    bool tripleClick(std::uint32_t button) const
    {
        return button < kButtons && (triple_ >> button) & 1;
    }

    struct Axis {
        float position = 0.0f;
        float delta = 0.0f;
        float lower = 1.17549435e-38f;  // the smallest positive normal float
        float upper = 3.40282347e+38f;
        float scale = 1.0f;
    };
    Axis axes[kAxes];

    std::uint64_t timeStamp;
    std::uint8_t clickCount[kButtons] = {};
    std::uint32_t sinceLastPress[kButtons] = {};
    std::uint32_t shortestUs = 0;
    std::uint32_t longestUs = 1000000;
    bool windowSet = false;

private:
    explicit zqPointerState(zqInputDevice* device);

    zqInputDevice* device_ = nullptr;
    std::uint8_t held_ = 0;
    std::uint8_t press_ = 0;
    std::uint8_t double_ = 0;
    std::uint8_t triple_ = 0;
};
