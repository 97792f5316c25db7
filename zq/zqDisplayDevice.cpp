#include "zq/zqDisplayDevice.h"

#include <algorithm>

void zqDisplayDevice::setPresentInterval(std::int32_t interval)
{
    if (interval != presentInterval && frameRateValue == 0.0f)
        changeMask |= kDisplayChangeReset;
    presentInterval = interval;
}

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

void zqDisplayDevice::runResetCallbacks()
{
    // A callback may add or remove entries: run over a copy.
    std::vector<ResetEntry> entries = resetCallbacks_;
    for (const ResetEntry& e : entries)
        if (e.callback)
            e.callback(e.user);
}

void zqDisplayDevice::restoreDefaults()
{
    *this = zqDisplayDevice();
}

zqDisplayDevice& zqDisplayDeviceGet()
{
    static zqDisplayDevice device;
    return device;
}
