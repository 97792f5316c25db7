/*
 * Keeps one graphics device and its window in step with the display settings, with the state held
 * in a single static record that the functions here share. zqGpuInit prepares that record,
 * zqGpuCreateDevice makes the device from it, and zqGpuShutdown must run before another device can
 * be made. Setters store wanted values and mark what changed; zqGpuApplyDisplayChanges later fills
 * the present parameters, resets the device and places the window. A window mode passes through
 * three stages on the way: requested, filled into the parameters, and committed as active.
 */
#include "zq/zqGpuDevice.h"

#include <algorithm>

#include "zq/zqGpuPresent.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuState.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqGpuVertex.h"

// Staged values: writing here changes nothing until zqGpuApplyStagedSettings passes them through
// the setters, which zqGpuInit also does.
zqGpuDisplaySettingsRecord zqGpuDisplaySettings;

namespace {

namespace f = pf::gpufmt;

zqGpuDeviceRecord gRecord;
// Devices made so far in this process (kept through the record's reset).
std::uint32_t gDeviceSerial = 0;
// One flag per thread, so the answer depends on who asks. Creation sets it for the calling thread
// and zqGpuShutdown clears it for its own caller, not for the thread that created the device.
thread_local bool tDeviceThread = false;
// Set while the parameters are filled again after a failed switch: the
// window wears the style of the mode that failed, which is no placement to
// keep.
bool gKeepPlacement = false;

// Order is preference: both format choosers walk this list from the front and stop at the first
// match, so moving an entry changes which format is picked.
constexpr std::uint32_t kBackBufferDefaults[] = {f::A8R8G8B8, f::A1R5G5B5, f::A4R4G4B4,
                                                 f::X8R8G8B8, f::X1R5G5B5, f::X4R4G4B4,
                                                 f::R5G6B5};
// Also in order of preference. The formats with stencil bits come first, so a depth buffer without
// stencil is taken only when none of those three passes the checks.
constexpr std::uint32_t kDepthDefaults[] = {f::D24S8, f::D24X4S4, f::D15S1,
                                            f::D24X8, f::D32,     f::D16};

bool fullScreenRequested() { return zqGpuFullScreenState.requested.load() != 0; }
bool fullScreenCurrent() { return zqGpuFullScreenState.active.load() != 0; }

// Builds the mask for clearing the whole target. The formats listed here have no stencil bits, so
// that bit is left out for them: D24X8 gives target and depth, while D24S8 falls to the default
// and gives all three.
std::uint32_t clearFlagsFor(std::uint32_t depthFormat, bool hasDepth)
{
    if (!hasDepth)
        return pf::kGpuClearTarget;
    switch (depthFormat) {
    case f::D16Lockable:
    case f::D32:
    case f::D24X8:
    case f::D16:
    case f::D32FLockable:
        return pf::kGpuClearTarget | pf::kGpuClearZBuffer;
    default:
        return pf::kGpuClearTarget | pf::kGpuClearZBuffer | pf::kGpuClearStencil;
    }
}

// Must run after each creation or reset that succeeds, since the values are computed from the
// parameters the device took. With no automatic depth buffer the depth format becomes 0, stencil
// false and the clear mask target only.
void recordDerived()
{
    zqGpuDeviceRecord& d = gRecord;
    d.backBufferFormat = d.params.backBufferFormat;
    d.renderTargetFormat = zqGpuFormatXTwin(d.params.backBufferFormat);
    const bool hasDepth = d.params.enableAutoDepthStencil != 0;
    d.depthFormat = hasDepth ? d.params.autoDepthStencilFormat : 0;
    d.stencil = hasDepth && (d.depthFormat == f::D24S8 || d.depthFormat == f::D24X4S4 ||
                             d.depthFormat == f::D15S1);
    d.clearFlags = clearFlagsFor(d.depthFormat, hasDepth);
    d.backBufferCount = d.params.backBufferCount;
    zqGpuSetCurrentTargetClearFlags(d.clearFlags);
}

// Remembers where the window stands, so that leaving full screen can restore it. Nothing is saved
// while full screen is active, because the full-screen placement would overwrite the windowed one.
// When the query fails, the position falls back to 0, 0.
void savePlacement()
{
    zqGpuDeviceRecord& d = gRecord;
    if (fullScreenCurrent() || !d.backend || gKeepPlacement)
        return;
    pf::GpuWindowPlacement p;
    if (!d.backend->getWindowPlacement(d.window, &p)) {
        p.left = 0;
        p.top = 0;
    }
    d.savedPlacement = p;
}

// The reset count rises only when the value flips, but the pacer is told on each call.
void setHardwareInterval(bool on)
{
    if (gRecord.hardwareInterval != on) {
        gRecord.hardwareInterval = on;
        ++gRecord.pacerResets;
    }
    zqGpuPaceSetHardwareInterval(on);
}

// Registered as a post-reset callback at creation and removed at shutdown with the same function
// and null pointer pair.
void onPacerReset(void*)
{
    ++gRecord.pacerResets;
    zqGpuPaceReset();
}

bool contains(const std::vector<std::uint32_t>& list, std::uint32_t v)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

zqGpuDeviceRecord& zqGpuDevice() { return gRecord; }

// Answers null between zqGpuInit and zqGpuCreateDevice even though the backend is already known,
// so callers need only this one test before doing device work.
pf::GpuBackend* zqGpuBackendIfDevice() { return gRecord.device ? gRecord.backend : nullptr; }

// The first device has serial 1, and 0 means there is no device. A holder can store the serial
// beside a device object and compare later to learn whether that device has been replaced.
std::uint32_t zqGpuDeviceSerial() { return gRecord.device ? gDeviceSerial : 0; }

bool zqGpuIsDeviceThread() { return tDeviceThread; }
void zqGpuMarkDeviceThread(bool on) { tDeviceThread = on; }

// Replaces the record without releasing a device. The serial counter and the thread flag keep
// their values.
void zqGpuResetRecordForTests()
{
    gRecord = zqGpuDeviceRecord();
    zqGpuDisplaySettings = zqGpuDisplaySettingsRecord();
    zqGpuFullScreenState.switchAllowed.store(0);
    zqGpuFullScreenState.requested.store(0);
    zqGpuFullScreenState.active.store(0);
}

// ---- creation ------------------------------------------------------------------

std::uint32_t zqGpuInit(pf::WindowHandle window)
{
    // Answers 0 only when this call did the initialising; a repeated call answers 1, just as a
    // failure does.
    zqGpuDeviceRecord& d = gRecord;
    if (d.initialised)
        return 1;
    zqGpuPaceInit();
    d.window = window;
    // The lists are emptied before the staged settings are applied, because zqGpuSetDepthFormat
    // may fill the depth list. The other way round, a staged depth format would be lost.
    d.backBufferFormats.clear();
    d.depthFormats.clear();
    zqGpuApplyStagedSettings();
    // No device exists yet, so the requested sizes become the current ones at once. The change
    // bits the setters raised on the way are dropped when the device is created.
    d.renderWidth = d.reqRenderWidth;
    d.renderHeight = d.reqRenderHeight;
    d.backWidth = d.reqBackWidth;
    d.backHeight = d.reqBackHeight;
    zqGpuSetTargetSize(d.renderWidth, d.renderHeight);
    d.backBufferCount = 2;
    d.refreshRate = 60;
    zqGpuFullScreenState.switchAllowed.store(1);
    d.backend = pf::gpuBackend();
    if (!d.backend)
        return 1;
    d.deviceType = pf::kGpuDeviceHal;
    // The hardware device is tried first and the reference device second; the type that answers is
    // kept for the later checks.
    if (d.backend->getDeviceCaps(pf::kGpuDeviceHal, &d.caps) != pf::kGpuOk) {
        d.deviceType = pf::kGpuDeviceRef;
        if (d.backend->getDeviceCaps(pf::kGpuDeviceRef, &d.caps) != pf::kGpuOk)
            return 1;
    }
    d.params = pf::GpuPresentParams();
    d.params.swapEffect = pf::kGpuSwapEffectDiscard;
    d.params.window = window;
    d.params.flags = pf::kGpuPresentFlagLockableBackBuffer;
    d.initialised = true;
    return 0;
}

std::uint32_t zqGpuCreateDevice()
{
    zqGpuDeviceRecord& d = gRecord;
    if (!d.initialised || d.device || !d.backend)
        return 1;
    pf::GpuBackend* b = d.backend;
    pf::GpuDisplayMode desktop;
    if (b->getAdapterDisplayMode(&desktop) != pf::kGpuOk)
        return 1;
    d.desktopFormat = desktop.format;
    // Defaults go only into empty lists, so a depth format chosen beforehand through
    // zqGpuSetDepthFormat stays in force.
    if (d.backBufferFormats.empty())
        d.backBufferFormats.assign(std::begin(kBackBufferDefaults), std::end(kBackBufferDefaults));
    if (d.depthFormats.empty())
        d.depthFormats.assign(std::begin(kDepthDefaults), std::end(kDepthDefaults));
    // The lists are about to be used for this creation, so they no longer count as a pending
    // change that would cause a reset later.
    d.backBufferFormatsChanged = false;
    d.depthFormatsChanged = false;
    // Has to come before the creation flags are worked out: it settles the device type and
    // capabilities they depend on, and fills the present parameters.
    if (zqGpuChooseDeviceType() != 0)
        return 1;
    std::uint32_t flags = (d.deviceType == pf::kGpuDeviceHal &&
                           (d.caps.devCaps & pf::kGpuDevCapsHwTransformAndLight))
                              ? pf::kGpuCreateMixedVertexProcessing
                              : pf::kGpuCreateSoftwareVertexProcessing;
    flags |= d.extraBehaviourFlags;
    // zqGpuFillPresentParameters leaves the sizes and the buffer count alone, so they are set
    // here.
    d.params.backBufferWidth = d.backWidth;
    d.params.backBufferHeight = d.backHeight;
    d.params.backBufferCount = d.backBufferCount;

    auto attempt = [&] { return b->createDevice(d.deviceType, d.window, flags, &d.params); };
    std::uint32_t hr = attempt();
    // In full screen there is one more attempt, with refresh rate 0, which leaves the rate to the
    // display. In a window the same request is repeated once, then tried as full screen with rate
    // 0, giving three attempts in all.
    if (hr != pf::kGpuOk) {
        if (fullScreenCurrent()) {
            d.params.fullScreenRefreshRate = 0;
            hr = attempt();
        } else {
            hr = attempt();
            if (hr != pf::kGpuOk) {
                d.params.windowed = 0;
                d.params.fullScreenRefreshRate = 0;
                hr = attempt();
            }
        }
        if (hr != pf::kGpuOk)
            return 1;
    }
    d.device = true;
    // Raised only after creation has succeeded, so failed attempts use up no serial.
    ++gDeviceSerial;
    recordDerived();
    d.changeBits = 0;
    zqGpuMarkDeviceThread(true);

    // The owners of device state, in the order their reset callbacks run.
    zqGpuAddDeclResetCallbacks();
    zqGpuAddStreamResetCallbacks();
    zqGpuInitRenderTargets();
    zqGpuInitTextures();
    zqGpuInitRenderState();
    zqGpuAddShaderResetCallbacks();
    zqGpuAddSamplerResetCallbacks();
    zqGpuInitTransforms();
    zqGpuAddPostResetCallback(&onPacerReset, nullptr);
    zqGpuInitBufferLists();
    zqGpuInitVertexFormats();

    b->clear(d.clearFlags, 0, 1.0f, 0);
    // Any value but Ok marks the scene as closed. zqGpuBeginScene opens a scene only from that
    // state, so the mark has to be set before the call.
    d.sceneState = pf::kGpuErrInvalidCall;
    zqGpuBeginScene();
    return 0;
}

void zqGpuShutdown()
{
    zqGpuDeviceRecord& d = gRecord;
    if (d.device && d.backend) {
        pf::GpuBackend* b = d.backend;
        // Unbinds textures, shaders and buffers first, so that the device holds no reference to
        // them when their owners release them below.
        b->setTexture(0, pf::kGpuNone);
        b->setVertexShader(pf::kGpuNone);
        b->setPixelShader(pf::kGpuNone);
        b->setFVF(18);
        b->setIndices(pf::kGpuNone);
        b->setStreamSource(0, pf::kGpuNone, 0, 0);
        zqGpuShutdownRenderTargets();
        zqGpuShutdownTextures();
        zqGpuShutdownRenderState();
        zqGpuRemovePostResetCallback(&onPacerReset, nullptr);
        zqGpuReleaseVertexFormats();
        zqGpuShutdownBufferLists();
        // Only an open scene is ended, and it must be ended before the device is released.
        if (d.sceneState == pf::kGpuOk)
            b->endScene();
        b->releaseDevice();
    }
    d.device = false;
    d.sceneState = pf::kGpuErrInvalidCall;
    d.backend = nullptr;
    d.initialised = false;
    zqGpuMarkDeviceThread(false);
}

void zqGpuApplyStagedSettings()
{
    // Goes through the setters rather than writing the record, so a value that differs from the
    // current one raises its change bit and is picked up by zqGpuApplyDisplayChanges.
    const zqGpuDisplaySettingsRecord& s = zqGpuDisplaySettings;
    zqGpuSetRenderSize(s.renderWidth, s.renderHeight);
    zqGpuSetBackBufferSize(s.backBufferWidth, s.backBufferHeight);
    zqGpuSetDepthFormat(s.depthFormat);
    zqGpuSetSyncMode(s.syncMode);
}

void zqGpuSetDefaultDisplaySettings()
{
    zqGpuDisplaySettings = zqGpuDisplaySettingsRecord();
    // A negative rate means that none was asked for; the interval then follows the sync mode and
    // the refresh rate. It is written directly, so no change bit is raised.
    gRecord.frameRate = -1.0f;
}

// ---- setters -------------------------------------------------------------------

void zqGpuSetRenderSize(std::uint32_t width, std::uint32_t height)
{
    // Compares with the size in use, not with the last request. The new size waits in the request
    // fields until zqGpuApplyDisplayChanges or zqGpuInit takes it over.
    zqGpuDeviceRecord& d = gRecord;
    if (width != d.renderWidth || height != d.renderHeight) {
        d.changeBits |= kZqGpuChangeRenderSize;
        d.reqRenderWidth = width;
        d.reqRenderHeight = height;
    }
}

void zqGpuSetBackBufferSize(std::uint32_t width, std::uint32_t height)
{
    zqGpuDeviceRecord& d = gRecord;
    if (width != d.backWidth || height != d.backHeight) {
        d.changeBits |= kZqGpuChangeBackBufferSize;
        d.reqBackWidth = width;
        d.reqBackHeight = height;
    }
}

void zqGpuSetDepthFormat(zqGpuFormat code)
{
    zqGpuDeviceRecord& d = gRecord;
    d.depthFormatCode = code;
    // Code 0 expresses no preference: it is recorded, but the list of candidates stays as it was.
    if (code == 0)
        return;
    const std::uint32_t format = zqGpuFormatToD3D(code);
    d.depthFormats.clear();
    d.depthFormats.push_back(format);
    // D32 brings two fallbacks, tried in the order D32, D24X8, D16. Another format stands alone in
    // the list, so if the device refuses it the parameters are filled without a depth buffer.
    if (format == f::D32) {
        d.depthFormats.push_back(f::D24X8);
        d.depthFormats.push_back(f::D16);
    }
    d.depthFormatsChanged = true;
}

void zqGpuSetSyncMode(std::uint32_t mode)
{
    zqGpuDeviceRecord& d = gRecord;
    if (mode == d.syncMode)
        return;
    d.syncMode = mode;
    // With a positive frame rate the interval is Immediate in every sync mode, so the new mode is
    // stored without asking for a reset.
    if (d.frameRate == 0.0f || (d.frameRate < 0.0f && d.refreshRate != 0))
        d.changeBits |= kZqGpuChangeInterval;
}

void zqGpuSetFrameRate(float rate)
{
    zqGpuDeviceRecord& d = gRecord;
    if (rate == d.frameRate)
        return;
    // Going from 30 to 60 keeps the Immediate interval and needs no reset. Going from 0 to 30, or
    // from -1 to 30, can change the interval, so the bit is raised.
    if (d.frameRate < 0.0f || ((d.frameRate == 0.0f) != (rate == 0.0f)))
        d.changeBits |= kZqGpuChangeInterval;
    d.frameRate = rate;
}

void zqGpuSetRefreshRate60()
{
    if (gRecord.refreshRate != 60)
        gRecord.changeBits |= kZqGpuChangeInterval;
    gRecord.refreshRate = 60;
}

void zqGpuRequestFullScreen()
{
    // Ignored while switching is not allowed. Otherwise only the wish is stored, and the window
    // and device change at the next zqGpuApplyDisplayChanges. A request for windowed mode has no
    // such condition.
    if (zqGpuFullScreenState.switchAllowed.load() != 0)
        zqGpuFullScreenState.requested.store(1);
}

void zqGpuRequestWindowed() { zqGpuFullScreenState.requested.store(0); }

// ---- accessors -----------------------------------------------------------------

std::uint32_t zqGpuBackBufferWidth() { return gRecord.backWidth; }
std::uint32_t zqGpuBackBufferHeight() { return gRecord.backHeight; }
std::uint32_t zqGpuRenderWidth() { return gRecord.renderWidth; }
std::uint32_t zqGpuRenderHeight() { return gRecord.renderHeight; }
std::uint32_t zqGpuRenderTargetFormat() { return gRecord.renderTargetFormat; }
bool zqGpuIsFullScreen() { return fullScreenCurrent(); }
std::uint32_t zqGpuDeviceType() { return gRecord.deviceType; }
std::uint32_t zqGpuAdapter() { return gRecord.adapter; }
const pf::GpuCaps& zqGpuCaps() { return gRecord.caps; }
pf::WindowHandle zqGpuWindow() { return gRecord.window; }

// ---- scene ---------------------------------------------------------------------

void zqGpuBeginScene()
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    // Keeps the backend's answer as the state. After a failure the scene still counts as closed
    // and the next call tries again; with a scene already open the call does nothing, so calls do
    // not nest.
    if (b && gRecord.sceneState != pf::kGpuOk)
        gRecord.sceneState = b->beginScene();
}

void zqGpuEndScene()
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    if (b && gRecord.sceneState == pf::kGpuOk) {
        b->endScene();
        gRecord.sceneState = pf::kGpuErrInvalidCall;
    }
}

// ---- device type and formats ---------------------------------------------------

std::uint32_t zqGpuChooseDeviceType()
{
    zqGpuDeviceRecord& d = gRecord;
    pf::GpuBackend* b = d.backend;
    if (!b || b->getDeviceCaps(d.deviceType, &d.caps) != pf::kGpuOk)
        return 1;
    // Runs at most twice, once for the hardware type and once for the reference type. The formats
    // and parameters are chosen again on the second pass because the depth checks depend on the
    // device type.
    for (;;) {
        zqGpuChooseFullScreenFormat();
        zqGpuChooseWindowedFormat();
        savePlacement();
        zqGpuFillPresentParameters();
        // The commit comes before the check so that the windowed argument below matches the
        // parameters just filled.
        zqGpuCommitWindowMode();
        if (b->checkDeviceType(d.deviceType, zqGpuFormatXTwin(d.params.backBufferFormat),
                               d.params.backBufferFormat, !fullScreenCurrent()) == pf::kGpuOk)
            return 0;
        if (d.deviceType != pf::kGpuDeviceHal)
            return 1;
        d.deviceType = pf::kGpuDeviceRef;
        if (b->getDeviceCaps(d.deviceType, &d.caps) != pf::kGpuOk)
            return 1;
    }
}

void zqGpuChooseFullScreenFormat()
{
    zqGpuDeviceRecord& d = gRecord;
    if (!d.backend)
        return;
    // Takes the first listed format with at least one mode that can be enumerated, whatever its
    // size; zqGpuIsModeAvailable checks the size later. If no format has a mode, the earlier
    // choice stays.
    for (std::uint32_t format : d.backBufferFormats) {
        const std::uint32_t n = d.backend->getAdapterModeCount(format);
        for (std::uint32_t i = 0; i < n; ++i) {
            pf::GpuDisplayMode mode;
            if (d.backend->enumAdapterModes(format, i, &mode) == pf::kGpuOk) {
                d.fullScreenFormat = format;
                return;
            }
        }
    }
}

std::uint32_t zqGpuChooseWindowedFormat()
{
    zqGpuDeviceRecord& d = gRecord;
    // The desktop format is read only while windowed, because in full screen the adapter would
    // report the full-screen mode. The value read last is used then.
    if (!fullScreenCurrent() && d.backend) {
        pf::GpuDisplayMode mode;
        d.desktopFormat = d.backend->getAdapterDisplayMode(&mode) == pf::kGpuOk ? mode.format
                                                                                : f::X8R8G8B8;
    }
    const std::uint32_t alpha = zqGpuFormatAlphaTwin(d.desktopFormat);
    const bool alphaListed = contains(d.backBufferFormats, alpha);
    const bool desktopListed = contains(d.backBufferFormats, d.desktopFormat);
    // List order decides between the desktop format and its alpha twin. With the default list and
    // an X8R8G8B8 desktop whose twin is A8R8G8B8, the twin wins because it stands earlier.
    // X8R8G8B8 is the answer when neither is listed.
    for (std::uint32_t format : d.backBufferFormats)
        if ((alphaListed && format == alpha) || (desktopListed && format == d.desktopFormat))
            return format;
    return f::X8R8G8B8;
}

bool zqGpuIsModeAvailable(std::uint32_t width, std::uint32_t height, std::uint32_t format)
{
    pf::GpuBackend* b = gRecord.backend;
    if (!b)
        return false;
    const std::uint32_t n = b->getAdapterModeCount(format);
    for (std::uint32_t i = 0; i < n; ++i) {
        pf::GpuDisplayMode mode;
        if (b->enumAdapterModes(format, i, &mode) == pf::kGpuOk && mode.width == width &&
            mode.height == height)
            return true;
    }
    return false;
}

void zqGpuFillPresentParameters()
{
    zqGpuDeviceRecord& d = gRecord;
    pf::GpuBackend* b = d.backend;
    if (!b)
        return;
    savePlacement();
    // The request is read once and kept, so that this fill and the following commit agree even if
    // another request arrives in between.
    d.fullScreenAtLastFill = zqGpuFullScreenState.requested.load();
    pf::GpuPresentParams& p = d.params;

    // Chooses between Immediate and One. A rate of 30 gives Immediate; rate -1 with sync mode 0
    // and refresh 60 gives One; rate 0 gives Immediate for sync mode 0 and One for other modes.
    auto windowedInterval = [&]() -> std::uint32_t {
        std::uint32_t interval;
        if (d.frameRate > 0.0f)
            interval = pf::kGpuIntervalImmediate;
        else if (d.frameRate < 0.0f && d.syncMode == 0)
            interval = d.refreshRate != 0 ? pf::kGpuIntervalOne : pf::kGpuIntervalImmediate;
        else
            interval = d.syncMode == 0 ? pf::kGpuIntervalImmediate : pf::kGpuIntervalOne;
        if (interval != 0 && interval != pf::kGpuIntervalImmediate && interval != pf::kGpuIntervalOne)
            interval = 0;
        return interval;
    };

    if (d.fullScreenAtLastFill) {
        std::uint32_t interval;
        bool check = true;
        // An explicit rate, 0 included, follows the windowed rule. Without one, sync modes 1 to 4
        // select intervals One to Four, so mode 2 presents on every second refresh; mode 0 gives
        // Immediate here, though a window may get One.
        if (d.frameRate >= 0.0f) {
            interval = windowedInterval();
        } else if (d.refreshRate == 0 || d.syncMode == 0) {
            interval = pf::kGpuIntervalImmediate;
        } else if (d.syncMode >= 1 && d.syncMode <= 4) {
            constexpr std::uint32_t kIntervals[4] = {pf::kGpuIntervalOne, pf::kGpuIntervalTwo,
                                                     pf::kGpuIntervalThree, pf::kGpuIntervalFour};
            interval = kIntervals[d.syncMode - 1];
        } else {
            interval = pf::kGpuIntervalImmediate;
            // A sync mode above 4 has no matching interval, so the hardware interval is switched
            // off and the capability test is skipped.
            setHardwareInterval(false);
            check = false;
        }
        if (check) {
            // The capabilities are consulted only once a device exists; before that the interval
            // is accepted as it is. An unsupported one is replaced by the default and the hardware
            // interval is reported as off.
            if (d.device && (d.caps.presentationIntervals & interval) != interval) {
                interval = pf::kGpuIntervalDefault;
                setHardwareInterval(false);
            } else {
                setHardwareInterval(true);
            }
        }
        p.presentationInterval = interval;
        p.windowed = 0;
        p.fullScreenRefreshRate = d.refreshRate;
        p.backBufferFormat = d.fullScreenFormat;
        // The window changes its style here, before the device is reset. A failed reset therefore
        // needs a second fill to bring the old style back.
        b->setWindowFullScreenStyle(d.window);
    } else {
        p.presentationInterval = windowedInterval();
        p.windowed = 1;
        p.fullScreenRefreshRate = 0;
        p.backBufferFormat = zqGpuChooseWindowedFormat();
        // Gives back the style saved while the window was last windowed, which is why
        // savePlacement must not record the full-screen one.
        b->setWindowStyle(d.window, d.savedPlacement.style, d.savedPlacement.exStyle);
        b->setWindowPos(d.window, pf::GpuZOrder::NoTopMost, 0, 0, 0, 0, false, false);
    }

    // Cleared first, so that finding no suitable format leaves the depth buffer off instead of
    // keeping the previous choice.
    p.enableAutoDepthStencil = 0;
    p.autoDepthStencilFormat = 0;
    if (d.autoDepth) {
        const std::uint32_t x = zqGpuFormatXTwin(p.backBufferFormat);
        // Needs the back buffer format set above: a candidate must be usable as a depth surface
        // and also match that format. The first to pass both checks is taken.
        for (std::uint32_t format : d.depthFormats) {
            if (b->checkDeviceFormat(d.deviceType, x, pf::kGpuUsageDepthStencil,
                                     pf::kGpuResourceSurface, format) == 0 &&
                b->checkDepthStencilMatch(d.deviceType, x, p.backBufferFormat, format) == 0) {
                p.autoDepthStencilFormat = format;
                p.enableAutoDepthStencil = 1;
                break;
            }
        }
    }
}

void zqGpuCommitWindowMode()
{
    if (gRecord.backend)
        gRecord.backend->redrawWindowFrame(gRecord.window);
    // Copies the mode of the last fill, not the current request, so the active flag describes the
    // parameters even if the request has changed since.
    zqGpuFullScreenState.active.store(gRecord.fullScreenAtLastFill);
}

void zqGpuClampWindowPosition(std::int32_t* left, std::int32_t* top, std::int32_t width,
                              std::int32_t height)
{
    std::int32_t sw = 0, sh = 0;
    if (gRecord.backend)
        gRecord.backend->screenSize(&sw, &sh);
    // Keeps the window on the screen, preferring its left and top edges. On a screen 1920 wide, a
    // window 816 wide at 1200 would end at 2016 and moves to 1104; one as wide as the screen or
    // wider goes to 0. Without a backend the screen counts as 0 by 0, which puts both coordinates
    // at 0.
    if (width >= sw || *left <= 0)
        *left = 0;
    else if (*left + width > sw)
        *left = sw - width;
    if (height >= sh || *top <= 0)
        *top = 0;
    else if (*top + height > sh)
        *top = sh - height;
}

void zqGpuBringToForeground(pf::WindowHandle window)
{
    if (gRecord.backend)
        gRecord.backend->bringToForeground(window);
}

// ---- display changes and reset -------------------------------------------------

std::uint32_t zqGpuApplyDisplayChanges()
{
    // Unlike zqGpuReset, this answers 1 when the change succeeded, when nothing was pending or
    // when there is no device, and 0 when the requested mode was refused or the reset failed.
    zqGpuDeviceRecord& d = gRecord;
    if (!d.device)
        return 1;
    if (d.backBufferFormatsChanged && fullScreenRequested()) {
        zqGpuChooseFullScreenFormat();
        if (zqGpuFullScreenState.switchAllowed.load() == 0) {
            d.changeBits |= kZqGpuChangeWindowMode;
            zqGpuFullScreenState.requested.store(0);
            zqGpuChooseWindowedFormat();
        }
    }
    if (fullScreenRequested() == fullScreenCurrent() && d.changeBits == 0 &&
        !d.backBufferFormatsChanged && !d.depthFormatsChanged)
        return 1;
    // A full-screen size the adapter does not list is turned down before the device is touched.
    // The mode request returns to the active mode and the pending marks are dropped, so the next
    // call does not try the same thing again.
    if (fullScreenRequested() &&
        !zqGpuIsModeAvailable(d.reqBackWidth, d.reqBackHeight, d.fullScreenFormat)) {
        zqGpuFullScreenState.requested.store(zqGpuFullScreenState.active.load());
        d.changeBits = 0;
        d.backBufferFormatsChanged = false;
        d.depthFormatsChanged = false;
        return 0;
    }
    // Kept for the failure path, which must put the sizes back before filling the parameters
    // again.
    const std::uint32_t oldWidth = d.params.backBufferWidth;
    const std::uint32_t oldHeight = d.params.backBufferHeight;
    d.renderWidth = d.reqRenderWidth;
    d.renderHeight = d.reqRenderHeight;
    d.backWidth = d.reqBackWidth;
    d.backHeight = d.reqBackHeight;
    if (d.changeBits != 0) {
        d.params.backBufferWidth = d.reqBackWidth;
        d.params.backBufferHeight = d.reqBackHeight;
    }
    zqGpuFillPresentParameters();
    if (!zqGpuResetDevice(&d.params)) {
        d.params.backBufferWidth = oldWidth;
        d.params.backBufferHeight = oldHeight;
        if (!fullScreenCurrent())
            zqGpuFullScreenState.requested.store(0);
        else if (zqGpuFullScreenState.switchAllowed.load() != 0)
            zqGpuFullScreenState.requested.store(1);
        // The parameters and the window go back to the mode the device keeps,
        // so that the commit below and the next reset see that mode.
        gKeepPlacement = true;
        zqGpuFillPresentParameters();
        gKeepPlacement = false;
        zqGpuCommitWindowMode();
        return 0;
    }
    // Compared before the commit, since afterwards the two flags agree and the switch could no
    // longer be seen. The bit makes the block below place the window even if no size changed.
    if (fullScreenCurrent() != fullScreenRequested())
        d.changeBits |= kZqGpuChangeWindowMode;
    zqGpuCommitWindowMode();
    if (d.changeBits != 0) {
        d.changeBits = 0;
        const auto w = static_cast<std::int32_t>(d.backWidth);
        const auto h = static_cast<std::int32_t>(d.backHeight);
        if (fullScreenCurrent()) {
            d.backend->setWindowPos(d.window, pf::GpuZOrder::TopMost, 0, 0, w, h, true, false);
        } else {
            // The back buffer size is that of the client area, so the rectangle is widened by the
            // frame. If 800 by 600 became -8, -31, 808, 608, the outer size would be 816 by 639,
            // and it is this size that is clamped to the screen.
            pf::GpuRect r{0, 0, w, h};
            d.backend->adjustWindowRect(&r, d.savedPlacement.style, d.savedPlacement.exStyle);
            const std::int32_t ow = r.right - r.left;
            const std::int32_t oh = r.bottom - r.top;
            std::int32_t left = d.savedPlacement.left;
            std::int32_t top = d.savedPlacement.top;
            zqGpuClampWindowPosition(&left, &top, ow, oh);
            d.backend->setWindowPos(d.window, pf::GpuZOrder::NoTopMost, left, top, ow, oh, true,
                                    true);
        }
    }
    d.backBufferFormatsChanged = false;
    d.depthFormatsChanged = false;
    return 1;
}

bool zqGpuResetDevice(pf::GpuPresentParams* params)
{
    zqGpuDeviceRecord& d = gRecord;
    if (!d.device || !params)
        return false;
    const bool ran = d.preResetRan;
    // The pre-reset callbacks run once per successful reset, not once per attempt. After a failure
    // the flag stays set, so a retry goes straight to the reset, and the post-reset callbacks run
    // only when one succeeds.
    if (!ran) {
        d.preResetRan = true;
        zqGpuRunPreResetCallbacks();
    }
    // The scene is closed before the reset and opened again only after the post-reset callbacks
    // have run. After a failed reset it stays closed.
    zqGpuEndScene();
    if (zqGpuReset(params) != 0)
        return false;
    // The device is in full screen now (the flag follows at the commit).
    if (params->windowed == 0)
        d.backend->hideCursor();
    if (d.preResetRan) {
        zqGpuRunPostResetCallbacks();
        d.preResetRan = false;
    }
    zqGpuBeginScene();
    return true;
}

std::uint32_t zqGpuReset(pf::GpuPresentParams* params)
{
    zqGpuDeviceRecord& d = gRecord;
    pf::GpuBackend* b = d.backend;
    if (!d.device || !b || !params)
        return 1;
    // A device that is still lost cannot be reset yet, so the call gives up at once and leaves the
    // parameters untouched.
    if (b->testCooperativeLevel() == pf::kGpuErrDeviceLost)
        return 1;
    // The attempts below work on the caller's parameters and may zero the refresh rate; the copy
    // restores them if all fail.
    const pf::GpuPresentParams copy = *params;
    bool done = false;
    // Up to four attempts: two with the given refresh rate, then two with rate 0, which leaves the
    // rate to the display.
    for (int i = 0; i < 2 && !done; ++i)
        done = b->reset(params) == pf::kGpuOk;
    if (!done) {
        params->fullScreenRefreshRate = 0;
        for (int i = 0; i < 2 && !done; ++i)
            done = b->reset(params) == pf::kGpuOk;
    }
    if (!done) {
        b->setProcessPriority(false);
        *params = copy;
        return 1;
    }
    // The mode is committed after the reset: the current flag is the old one.
    const bool wasWindowed = !fullScreenCurrent();
    // A caller may pass its own parameters. They must be in the record before recordDerived reads
    // the formats from there.
    if (params != &d.params)
        d.params = *params;
    recordDerived();
    b->clear(d.clearFlags, 0, 1.0f, 0);
    if (params->windowed) {
        b->setProcessPriority(false);
    } else {
        b->setProcessPriority(true);
        // Set only when going from a window to full screen; a reset that stays in full screen
        // leaves the counter alone.
        if (wasWindowed)
            d.foregroundAttempts = 2;
    }
    return 0;
}
