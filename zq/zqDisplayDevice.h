#pragma once
// The display device's presentation state as the environment record drives
// it: the start parameters, the present interval, the frame-rate value, the
// refresh rate, the back-buffer size requests, the multisample setting, the
// cooperative-level answer, the formats the device can make, and the
// callbacks run after a device reset. The device itself reads the change
// mask at its next frame and applies what changed.
//
// The full-screen switch bytes are the device's program-wide ones
// (zqGpuFullScreenState): current mode = active, requested mode = requested.
//
// Main thread only.
#include <cstdint>
#include <vector>

// Bits of zqDisplayDevice::changeMask.
constexpr std::uint32_t kDisplayChangeSize = 1;         // size differs from the current one
constexpr std::uint32_t kDisplayChangeAppliedSize = 2;  // size differs from the last applied
constexpr std::uint32_t kDisplayChangeReset = 8;        // refresh changed: the device is reset

// Formats the environment record asks about.
enum class zqDisplayFormat : std::uint32_t {
    DepthD16 = 0,       // 16-bit depth-stencil surface
    TargetR5G6B5 = 1,   // render-target textures
    TargetA1R5G5B5 = 2,
    TargetX1R5G5B5 = 3,
};

struct zqDisplayStartParams {
    std::int32_t backWidth = 0;
    std::int32_t backHeight = 0;
    std::int32_t backAa = 0;  // anti-aliasing index
    std::int32_t colourFormat = 0;
    std::int32_t depthFormat = 0;
    std::int32_t presentInterval = 1;
};

struct zqDisplaySize2 {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const zqDisplaySize2&) const = default;
};

using zqDisplayResetCallback = void (*)(void* user);

class zqDisplayDevice {
public:
    // 0 immediate, 1 to 4 one to four vertical blanks. A change while no
    // refresh rate is forced (frame-rate value 0) marks the device for reset.
    void setPresentInterval(std::int32_t interval);
    // 0 = no frame-rate limit, else the forced rate (60). A change between
    // zero and non-zero, or a negative old value, marks the device for
    // reset.
    void setFrameRateValue(float value);
    // The refresh rate word; a different value sets the reset bit.
    void setRefreshRate(std::uint32_t hz);
    // zqDisplayRequestSize: records the size as the next size (bit 1) when it
    // differs from the current back buffer and as the next applied size
    // (bit 2) when it differs from the last applied one.
    void requestSize(std::int32_t width, std::int32_t height);
    void setMultisample(std::int32_t index, std::int32_t type);
    // 0 when the device can draw; anything else means lost.
    std::int32_t testCooperativeLevel() const { return cooperativeLevel; }
    bool supportsFormat(zqDisplayFormat format) const;
    void setFormatSupported(zqDisplayFormat format, bool supported);

    // Device-reset notification: callbacks run in the order added, after a
    // successful reset. Adding a pair that is already there does nothing.
    void addResetCallback(zqDisplayResetCallback callback, void* user);
    void removeResetCallback(zqDisplayResetCallback callback, void* user);
    void runResetCallbacks();

    // Back to the state before any start-up (tests).
    void restoreDefaults();

    bool created = false;  // the device exists
    zqDisplayStartParams start;
    std::int32_t presentInterval = 1;
    float frameRateValue = 60.0f;
    std::uint32_t refreshRate = 60;
    std::uint32_t changeMask = 0;
    zqDisplaySize2 backBuffer;         // current back buffer
    zqDisplaySize2 appliedBackBuffer;  // as last applied by a reset
    zqDisplaySize2 nextBackBuffer;
    zqDisplaySize2 nextAppliedBackBuffer;
    std::int32_t multisampleIndex = 0;
    std::int32_t multisampleType = 0;
    std::int32_t cooperativeLevel = 0;
    std::uint32_t supportedFormats = 0;  // bit per zqDisplayFormat
    // How often the environment record changed the size or multisample
    // setting (a cheap way to see that nothing was pushed twice).
    std::uint32_t requestCount = 0;

private:
    struct ResetEntry {
        zqDisplayResetCallback callback;
        void* user;
    };
    std::vector<ResetEntry> resetCallbacks_;
};

zqDisplayDevice& zqDisplayDeviceGet();

// The link to the graphics device layer (zqGpuDevice.h), for the display
// device module:
// - stages the start parameters as the layer's display settings (a start
//   size of 0 takes the window's client size) and the module's wishes;
void zqDisplayDeviceStageSettings(std::int32_t windowWidth, std::int32_t windowHeight);
// - hands the requests made since the last call (size, present interval,
//   frame rate, refresh rate) to the layer's setters;
void zqDisplayDevicePushChanges();
// - reads back whether the device exists, its back-buffer size, whether it
//   is lost and which formats it makes; after a reset the reset callbacks
//   run (zqDisplayDeviceOnReset is the layer's post-reset callback).
void zqDisplayDevicePullState();
void zqDisplayDeviceOnReset(void* user);
