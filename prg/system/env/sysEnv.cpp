/*
 * Keeps the single environment record and passes its values on to the display device. Start-up
 * stores sizes and formats with setDisplay; setup then applies them, sets interval and refresh
 * rate and registers for device resets. Later calls compare a wanted value with the stored one and
 * mostly go to the device only on a change. The quality words steer the choice of present interval
 * and format codes. After a device reset the format codes are worked out again before the
 * registered functions run.
 */
#include "prg/system/env/sysEnv.h"

#include <new>

#include "prg/main/settingsRecord/mainSettings.h"
#include "zq/zqDisplayDevice.h"
#include "zq/zqGpuState.h"

// Indexed by refreshIndex, in Hz. setup selects entry 0; entry 4 is the only one that gives 50.
const std::uint32_t kSysEnvRefreshTable[kSysEnvRefreshCount] = {60, 60, 60, 60, 50};
// Indexed by presentInterval, as the number of refreshes per game frame. No entry is 0, so
// frameRate can divide by it.
const std::uint32_t kSysEnvIntervalTable[kSysEnvIntervalCount] = {1, 1, 2, 3, 4, 1, 2, 3, 4};
// Turns the back buffer's anti-aliasing index into the device's multisample type; indices 0 and 1
// both mean none.
const std::int32_t kSysEnvMultisampleTable[kSysEnvMultisampleCount] = {0, 0, 2, 3, 4,  5,
                                                                      6, 7, 8, 9, 10, 11};

namespace {

sysEnv* gEnv = nullptr;

bool lowestQuality() { return sysEnvQuality().level == 0; }

bool fullFormats() { return (sysEnvQuality().featureTest & kSysEnvFeatureFullFormats) != 0; }

// The interval the game runs at when nothing slower is asked: every second
// vertical blank at the lowest quality, every one otherwise.
std::int32_t normalInterval() { return lowestQuality() ? 2 : 1; }

std::uint8_t settingsViewFlag() { return settingsFramePacing() ? 1 : 0; }

}  // namespace

sysQualityWords& sysEnvQuality()
{
    static sysQualityWords words;
    return words;
}

sysEnv::sysEnv() { viewFlagByte = settingsViewFlag(); }

// If the allocation fails the global stays null, so the next call tries again.
sysEnv* sysEnv::get()
{
    if (!gEnv)
        gEnv = new (std::nothrow) sysEnv();
    return gEnv;
}

void sysEnv::release()
{
    if (!gEnv)
        return;
    // The device must not call into a deleted record after a later reset.
    zqDisplayDeviceGet().removeResetCallback(&sysEnv::onDeviceReset, gEnv);
    // The registered flag and the reset callbacks go with the record. A record created later must
    // run setup again to hear of resets.
    delete gEnv;
    gEnv = nullptr;
}

void sysEnv::setDisplay(std::int32_t backWidth, std::int32_t backHeight, std::int32_t backAa,
                        std::int32_t targetWidth, std::int32_t targetHeight,
                        std::int32_t targetAa, std::int32_t wide, std::int32_t mode)
{
    backBuffer = {backWidth, backHeight, backAa};
    renderTarget = {targetWidth, targetHeight, targetAa};
    wideSetting = wide;
    screenMode = mode;
    if (fullFormats()) {
        colourFormat = 2;
        depthFormat = 6;
    } else {
        colourFormat = 1;
        depthFormat = 5;
    }
    zqDisplayStartParams& start = zqDisplayDeviceGet().start;
    start.backWidth = backWidth;
    start.backHeight = backHeight;
    start.backAa = backAa;
    start.colourFormat = colourFormat;
    start.depthFormat = depthFormat;
    // Only the start parameters receive the interval here; the record's own presentInterval is
    // left to setup.
    start.presentInterval = normalInterval();
}

void sysEnv::setup()
{
    zqDisplayDevice& device = zqDisplayDeviceGet();
    applyDisplay();
    // A stored -1 keeps the device's interval as it is. Any other value, the initial -2 included,
    // is replaced by the normal one.
    if (presentInterval != -1) {
        presentInterval = normalInterval();
        device.setPresentInterval(presentInterval);
    }
    if (refreshIndex != 0)
        refreshIndex = 0;
    device.setRefreshRate(60);
    // The value 0 is passed only when the settings ask for it and the quality is above the lowest;
    // otherwise it is 60.
    device.setFrameRateValue(settingsZeroRefresh() && !lowestQuality() ? 0.0f : 60.0f);
    setScreenMode(screenMode);
    // The flag keeps a second setup from registering the same record twice, which would run every
    // reset callback twice per reset.
    if (!resetRegistered_) {
        device.addResetCallback(&sysEnv::onDeviceReset, this);
        resetRegistered_ = true;
    }
    checkFormats();
}

// The applied sizes start at -1, so the first real sizes always count as a change. The render
// target's values are only recorded as applied; a change in them alone still requests the back
// buffer size again, but sends the multisample type only if the back buffer's index differs.
void sysEnv::applyDisplay()
{
    if (backBuffer == appliedBackBuffer && renderTarget == appliedRenderTarget)
        return;
    zqDisplayDevice& device = zqDisplayDeviceGet();
    device.requestSize(backBuffer.width, backBuffer.height);
    if (backBuffer.aa != appliedBackBuffer.aa) {
        // An index outside the table asks for no multisampling.
        std::int32_t type = 0;
        if (backBuffer.aa >= 0 && backBuffer.aa < kSysEnvMultisampleCount)
            type = kSysEnvMultisampleTable[backBuffer.aa];
        device.setMultisample(backBuffer.aa, type);
    }
    appliedBackBuffer = backBuffer;
    appliedRenderTarget = renderTarget;
}

void sysEnv::setPresentInterval(std::int32_t interval)
{
    if (interval == presentInterval)
        return;
    // The lowest quality forces 2 whatever was asked; otherwise -1 means 1. The comparison above
    // uses the value as passed, so asking for 1 at the lowest quality sends 2 to the device again
    // even if 2 is already set.
    if (lowestQuality())
        interval = 2;
    else if (interval == -1)
        interval = 1;
    zqDisplayDeviceGet().setPresentInterval(interval);
    presentInterval = interval;
}

// Picks interval and view flag for a view type. Repeating the current type returns at once, so a
// changed frame pacing setting is not picked up until the type changes.
void sysEnv::setViewType(std::int32_t type)
{
    if (type == viewType)
        return;
    zqDisplayDevice& device = zqDisplayDeviceGet();
    auto intervalTo = [&](std::int32_t wanted) {
        if (presentInterval != wanted) {
            presentInterval = wanted;
            device.setPresentInterval(wanted);
        }
    };
    switch (type) {
    // Only these two types take the view flag from the settings; the other known types force it to
    // 1.
    case -1:
    case 0:
        intervalTo(normalInterval());
        viewFlagByte = settingsViewFlag();
        break;
    case 2:
        intervalTo(2);
        viewFlagByte = 1;
        break;
    case 1:
    case 3:
    case 4:
        intervalTo(normalInterval());
        viewFlagByte = 1;
        break;
    // An unknown type is still stored below, but interval and flag stay as they were.
    default:
        break;
    }
    viewType = type;
}

// Stores the mode and at most posts a request; the active flag is only read here. Mode 2 matches
// neither branch and leaves the screen alone.
void sysEnv::setScreenMode(std::int32_t mode)
{
    screenMode = mode;
    zqGpuFullScreenBytes& fs = zqGpuFullScreenState;
    if (mode == 1) {
        // Full screen wanted: ask for it while the window mode is current.
        if (!fs.active.load())
            fs.requested.store(1);
    } else if (mode == 0) {
        // Window wanted: ask for it while full screen is current and the
        // device may switch.
        if (fs.active.load() && fs.switchAllowed.load())
            fs.requested.store(0);
    }
}

std::int32_t sysEnv::wideMode() const
{
    if (wideSetting != 2)
        return wideSetting;
    // The automatic choice uses the applied size, so it answers 0 until applyDisplay has run with
    // real values.
    if (appliedBackBuffer.width <= 0 || appliedBackBuffer.height <= 0)
        return 0;
    float ratio = static_cast<float>(appliedBackBuffer.width) /
                  static_cast<float>(appliedBackBuffer.height);
    // 1920 x 1080 gives 1.78 and counts as wide; 1280 x 960 gives 1.33 and does not.
    return ratio > 1.5555556f ? 1 : 0;
}

// With the full formats feature the codes from setDisplay stand. Otherwise the device decides:
// without a created device or D16 depth support the codes are 2 and 6, else depth 5 with the first
// supported of three 16-bit target formats, or colour 1 if it has none of them.
void sysEnv::checkFormats()
{
    if (fullFormats())
        return;
    const zqDisplayDevice& device = zqDisplayDeviceGet();
    if (!device.created || !device.supportsFormat(zqDisplayFormat::DepthD16)) {
        colourFormat = 2;
        depthFormat = 6;
        return;
    }
    colourFormat = 1;
    depthFormat = 5;
    if (device.supportsFormat(zqDisplayFormat::TargetR5G6B5))
        colourFormat = 26;
    else if (device.supportsFormat(zqDisplayFormat::TargetA1R5G5B5))
        colourFormat = 32;
    else if (device.supportsFormat(zqDisplayFormat::TargetX1R5G5B5))
        colourFormat = 30;
}

void sysEnv::onDeviceReset(void* record)
{
    auto* env = static_cast<sysEnv*>(record);
    if (!env)
        return;
    // Comes first so that the callbacks below already see the new format codes.
    env->checkFormats();
    // Looping over a copy lets a callback add or clear callbacks without upsetting the loop. One
    // added now first runs at the next reset.
    std::vector<ResetCallback> callbacks = env->resetCallbacks;
    for (ResetCallback callback : callbacks)
        if (callback)
            callback();
}

// Reports the size the device holds, not the record's requested or applied one. Either pointer may
// be null.
void sysEnv::getBackBufferSize(std::int32_t* width, std::int32_t* height)
{
    const zqDisplayDevice& device = zqDisplayDeviceGet();
    if (width)
        *width = device.backBuffer.width;
    if (height)
        *height = device.backBuffer.height;
}

bool sysEnv::deviceLost() { return zqDisplayDeviceGet().testCooperativeLevel() != 0; }

void sysEnv::addResetCallback(ResetCallback callback) { resetCallbacks.push_back(callback); }

std::uint32_t sysEnv::refreshRate() const
{
    std::int32_t i = (refreshIndex >= 0 && refreshIndex < kSysEnvRefreshCount) ? refreshIndex : 0;
    return kSysEnvRefreshTable[i];
}

std::uint32_t sysEnv::frameInterval() const
{
    std::int32_t i =
        (presentInterval >= 0 && presentInterval < kSysEnvIntervalCount) ? presentInterval : 0;
    return kSysEnvIntervalTable[i];
}

// Integer division drops the fraction: 60 Hz at interval 2 gives 30, 50 Hz at interval 3 gives 16.
std::uint32_t sysEnv::frameRate() const { return refreshRate() / frameInterval(); }
