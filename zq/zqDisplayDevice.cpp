/*
 * Collects display wishes in one program-wide object and passes them to the graphics layer in
 * steps. The setters only store values and set bits in changeMask; zqDisplayDevicePushChanges
 * hands the values on and clears the mask. zqDisplayDevicePullState copies the real device state
 * back, and after a reset it runs before the registered callbacks.
 */
#include "zq/zqDisplayDevice.h"

#include <algorithm>

#include "zq/zqGpuDevice.h"

// With the default frame-rate value of 60 a new interval is stored without the reset bit; the bit
// is set only while that value is 0.
void zqDisplayDevice::setPresentInterval(std::int32_t interval)
{
    if (interval != presentInterval && frameRateValue == 0.0f)
        changeMask |= kDisplayChangeReset;
    presentInterval = interval;
}

// Going from 60 to 0 sets the reset bit, from 60 to 30 does not. A negative old value sets it even
// when the same value comes again.
void zqDisplayDevice::setFrameRateValue(float value)
{
    float old = frameRateValue;
    if ((old == 0.0f) != (value == 0.0f) || old < 0.0f)
        changeMask |= kDisplayChangeReset;
    frameRateValue = value;
}

void zqDisplayDevice::setRefreshRate(std::uint32_t hz)
{
    if (hz != refreshRate)
        changeMask |= kDisplayChangeReset;
    refreshRate = hz;
}

// The two comparisons are independent, so one request can set both bits, one or none. requestCount
// rises in each case.
void zqDisplayDevice::requestSize(std::int32_t width, std::int32_t height)
{
    ++requestCount;
    zqDisplaySize2 size{width, height};
    if (!(size == backBuffer)) {
        changeMask |= kDisplayChangeSize;
        nextBackBuffer = size;
    }
    if (!(size == appliedBackBuffer)) {
        changeMask |= kDisplayChangeAppliedSize;
        nextAppliedBackBuffer = size;
    }
}

void zqDisplayDevice::setMultisample(std::int32_t index, std::int32_t type)
{
    ++requestCount;
    multisampleIndex = index;
    multisampleType = type;
}

// The enum value is the bit number: TargetA1R5G5B5 is 2 and so tests mask 4. New formats must stay
// below 32.
bool zqDisplayDevice::supportsFormat(zqDisplayFormat format) const
{
    return (supportedFormats >> static_cast<std::uint32_t>(format)) & 1u;
}

void zqDisplayDevice::setFormatSupported(zqDisplayFormat format, bool supported)
{
    std::uint32_t bit = 1u << static_cast<std::uint32_t>(format);
    supportedFormats = supported ? (supportedFormats | bit) : (supportedFormats & ~bit);
}

void zqDisplayDevice::addResetCallback(zqDisplayResetCallback callback, void* user)
{
    for (const ResetEntry& e : resetCallbacks_)
        if (e.callback == callback && e.user == user)
            return;
    resetCallbacks_.push_back({callback, user});
}

void zqDisplayDevice::removeResetCallback(zqDisplayResetCallback callback, void* user)
{
    std::erase_if(resetCallbacks_, [&](const ResetEntry& e) {
        return e.callback == callback && e.user == user;
    });
}

// A callback removed during the run is still called in this pass, so its user pointer must stay
// valid until the run ends; one added during the run waits for the next reset.
void zqDisplayDevice::runResetCallbacks()
{
    // A callback may add or remove entries: run over a copy.
    std::vector<ResetEntry> entries = resetCallbacks_;
    for (const ResetEntry& e : entries)
        if (e.callback)
            e.callback(e.user);
}

// Assigning a fresh object also drops the reset callbacks and the known formats.
void zqDisplayDevice::restoreDefaults()
{
    *this = zqDisplayDevice();
}

zqDisplayDevice& zqDisplayDeviceGet()
{
    static zqDisplayDevice device;
    return device;
}

void zqDisplayDeviceStageSettings(std::int32_t windowWidth, std::int32_t windowHeight)
{
    zqDisplayDevice& display = zqDisplayDeviceGet();
    std::int32_t w = windowWidth > 0 ? windowWidth : 640;
    std::int32_t h = windowHeight > 0 ? windowHeight : 480;
    // The start size counts only when both sides are positive: 1280 x 0 falls back to the window's
    // size.
    if (display.start.backWidth > 0 && display.start.backHeight > 0) {
        w = display.start.backWidth;
        h = display.start.backHeight;
    }
    zqGpuDisplaySettingsRecord& s = zqGpuDisplaySettings;
    s.renderWidth = s.backBufferWidth = static_cast<std::uint32_t>(w);
    s.renderHeight = s.backBufferHeight = static_cast<std::uint32_t>(h);
    s.depthFormat = display.start.depthFormat > 0 ? static_cast<zqGpuFormat>(display.start.depthFormat) : 0;
    // An interval outside 0 to 8 becomes 1, and the value kept in the display object follows, so
    // both sides agree.
    s.syncMode = display.start.presentInterval >= 0 && display.start.presentInterval <= 8
                     ? static_cast<std::uint32_t>(display.start.presentInterval)
                     : 1;
    display.presentInterval = static_cast<std::int32_t>(s.syncMode);
    // The staged values already contain the wishes made so far, so nothing is left to push.
    display.changeMask = 0;
}

void zqDisplayDevicePushChanges()
{
    zqDisplayDevice& display = zqDisplayDeviceGet();
    if (display.changeMask & kDisplayChangeSize) {
        const zqDisplaySize2 next = display.nextBackBuffer;
        if (next.width > 0 && next.height > 0) {
            zqGpuSetBackBufferSize(static_cast<std::uint32_t>(next.width),
                                   static_cast<std::uint32_t>(next.height));
            zqGpuSetRenderSize(static_cast<std::uint32_t>(next.width),
                               static_cast<std::uint32_t>(next.height));
        }
    }
    // Cleared even when the size was not positive and was not passed on. The interval and the
    // rates below do not depend on the mask and go out on each call.
    display.changeMask = 0;
    if (display.presentInterval >= 0 && display.presentInterval <= 8)
        zqGpuSetSyncMode(static_cast<std::uint32_t>(display.presentInterval));
    zqGpuSetFrameRate(display.frameRateValue);
    if (display.refreshRate == 60)
        zqGpuSetRefreshRate60();
}

void zqDisplayDevicePullState()
{
    zqDisplayDevice& display = zqDisplayDeviceGet();
    pf::GpuBackend* backend = zqGpuBackendIfDevice();
    const bool wasCreated = display.created;
    display.created = backend != nullptr;
    if (!backend) {
        display.cooperativeLevel = 0;
        return;
    }
    display.backBuffer = {static_cast<std::int32_t>(zqGpuBackBufferWidth()),
                          static_cast<std::int32_t>(zqGpuBackBufferHeight())};
    display.appliedBackBuffer = display.backBuffer;
    display.cooperativeLevel = static_cast<std::int32_t>(backend->testCooperativeLevel());
    // The format questions are asked only on the first pull that finds a device; size and
    // cooperative level are read on each pull with one.
    if (wasCreated)
        return;
    const zqGpuDeviceRecord& d = zqGpuDevice();
    const std::uint32_t adapterFormat = zqGpuRenderTargetFormat();
    auto makes = [&](std::uint32_t usage, std::uint32_t type, std::uint32_t format) {
        return backend->checkDeviceFormat(d.deviceType, adapterFormat, usage, type, format) ==
               pf::kGpuOk;
    };
    display.setFormatSupported(zqDisplayFormat::DepthD16,
                               makes(pf::kGpuUsageDepthStencil, pf::kGpuResourceSurface, pf::gpufmt::D16));
    display.setFormatSupported(zqDisplayFormat::TargetR5G6B5,
                               makes(pf::kGpuUsageRenderTarget, pf::kGpuResourceTexture, pf::gpufmt::R5G6B5));
    display.setFormatSupported(zqDisplayFormat::TargetA1R5G5B5,
                               makes(pf::kGpuUsageRenderTarget, pf::kGpuResourceTexture, pf::gpufmt::A1R5G5B5));
    display.setFormatSupported(zqDisplayFormat::TargetX1R5G5B5,
                               makes(pf::kGpuUsageRenderTarget, pf::kGpuResourceTexture, pf::gpufmt::X1R5G5B5));
}

// The pull comes first so that the callbacks see the new back-buffer size.
void zqDisplayDeviceOnReset(void*)
{
    zqDisplayDevicePullState();
    zqDisplayDeviceGet().runResetCallbacks();
}
