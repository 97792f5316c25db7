#pragma once
// The graphics device layer: the one device, owned by a process-wide record,
// created through the gpu backend with its fall-backs (hardware, then
// reference device; mixed, then software vertex processing), the candidate
// format lists, the display settings staged before creation and changed
// later, the switch between a window and the full screen, and the reset of a
// lost or reconfigured device. Device thread only, except the full-screen
// request byte (zqGpuFullScreenState.requested).
#include <cstdint>
#include <vector>

#include "platform/pfGpuBackend.h"
#include "zq/zqGpuFormat.h"

// Change bits: render size, back-buffer size, window mode, present interval.
constexpr std::uint32_t kZqGpuChangeRenderSize = 1;
constexpr std::uint32_t kZqGpuChangeBackBufferSize = 2;
constexpr std::uint32_t kZqGpuChangeWindowMode = 4;
constexpr std::uint32_t kZqGpuChangeInterval = 8;

// The display configuration the environment stages before the device
// exists; zqGpuInit applies it.
struct zqGpuDisplaySettingsRecord {
    std::uint32_t renderWidth = 640;
    std::uint32_t renderHeight = 480;
    std::uint32_t backBufferWidth = 640;
    std::uint32_t backBufferHeight = 480;
    zqGpuFormat depthFormat = 0;
    std::uint32_t syncMode = 1;
    // Whether the scene layers that keep readback copies draw them back
    // into their targets after a display reset (on unless turned off).
    std::uint8_t restoreTargets = 1;
};
extern zqGpuDisplaySettingsRecord zqGpuDisplaySettings;

struct zqGpuDeviceRecord {
    pf::GpuBackend* backend = nullptr;  // the graphics interface
    bool device = false;                // the device exists
    std::uint32_t adapter = 0;
    std::uint32_t deviceType = pf::kGpuDeviceHal;
    pf::GpuCaps caps;
    pf::WindowHandle window = pf::kNoWindow;
    bool initialised = false;
    pf::GpuPresentParams params;
    std::uint32_t sceneState = pf::kGpuErrInvalidCall;  // 0: a scene is open

    // Display settings: requested and current.
    std::uint32_t reqRenderWidth = 0, reqRenderHeight = 0;
    std::uint32_t renderWidth = 0, renderHeight = 0;
    std::uint32_t reqBackWidth = 0, reqBackHeight = 0;
    std::uint32_t backWidth = 0, backHeight = 0;
    zqGpuFormat depthFormatCode = 0;
    std::uint32_t syncMode = 1;
    float frameRate = -1.0f;
    std::uint32_t refreshRate = 60;
    std::uint32_t changeBits = 0;
    std::uint32_t backBufferCount = 2;

    // Window mode (the allowed, requested and current bytes are
    // zqGpuFullScreenState's).
    std::uint8_t fullScreenAtLastFill = 0;
    pf::GpuWindowPlacement savedPlacement;
    std::uint32_t foregroundAttempts = 0;

    // Formats.
    std::vector<std::uint32_t> backBufferFormats;
    bool backBufferFormatsChanged = false;
    std::vector<std::uint32_t> depthFormats;
    bool depthFormatsChanged = false;
    bool autoDepth = false;
    std::uint32_t desktopFormat = 0;
    std::uint32_t fullScreenFormat = 0;
    std::uint32_t renderTargetFormat = 0;
    std::uint32_t backBufferFormat = 0;
    std::uint32_t depthFormat = 0;
    bool stencil = false;
    std::uint32_t clearFlags = 0;

    std::uint32_t extraBehaviourFlags = 0;

    // The frame pacer's hardware-interval flag, and how often the pacer was
    // asked to start over.
    bool hardwareInterval = false;
    std::uint32_t pacerResets = 0;

    // Whether the pre-reset callbacks ran for the reset in progress.
    bool preResetRan = false;
};

zqGpuDeviceRecord& zqGpuDevice();

// The backend while a device exists, else null (device calls are skipped).
pf::GpuBackend* zqGpuBackendIfDevice();
// Which device this is: a number that each device made in the process gets
// anew (0 while none exists). A new backend object can take the address of
// a deleted one, and one backend object can make several devices in turn,
// so an object made for a device keeps this number, not the backend's
// address, to know whether the device it was made for is still the one.
std::uint32_t zqGpuDeviceSerial();
// The thread that created the device.
bool zqGpuIsDeviceThread();
void zqGpuMarkDeviceThread(bool on);

// ---- creation and teardown ----
// 0 on success, 1 on failure (also when already initialised).
std::uint32_t zqGpuInit(pf::WindowHandle window);
// 0 on success, 1 on failure (also when not initialised or a device exists).
std::uint32_t zqGpuCreateDevice();
void zqGpuShutdown();
void zqGpuApplyStagedSettings();
void zqGpuSetDefaultDisplaySettings();

// ---- requested settings (applied by zqGpuApplyDisplayChanges) ----
void zqGpuSetRenderSize(std::uint32_t width, std::uint32_t height);
void zqGpuSetBackBufferSize(std::uint32_t width, std::uint32_t height);
void zqGpuSetDepthFormat(zqGpuFormat code);
void zqGpuSetSyncMode(std::uint32_t mode);
void zqGpuSetFrameRate(float rate);
void zqGpuSetRefreshRate60();
void zqGpuRequestFullScreen();
void zqGpuRequestWindowed();

// ---- accessors ----
std::uint32_t zqGpuBackBufferWidth();
std::uint32_t zqGpuBackBufferHeight();
std::uint32_t zqGpuRenderWidth();
std::uint32_t zqGpuRenderHeight();
std::uint32_t zqGpuRenderTargetFormat();
bool zqGpuIsFullScreen();
std::uint32_t zqGpuDeviceType();
std::uint32_t zqGpuAdapter();
const pf::GpuCaps& zqGpuCaps();
pf::WindowHandle zqGpuWindow();

// ---- scene ----
void zqGpuBeginScene();
void zqGpuEndScene();

// ---- display changes and reset ----
// 1 when nothing was to do or the changes were applied; 0 when the full
// screen mode asked is not available or the reset failed.
std::uint32_t zqGpuApplyDisplayChanges();
bool zqGpuResetDevice(pf::GpuPresentParams* params);
// 0 on success, 1 on failure.
std::uint32_t zqGpuReset(pf::GpuPresentParams* params);

// ---- steps (exposed for the module and tests) ----
std::uint32_t zqGpuChooseDeviceType();  // 0 on success
void zqGpuChooseFullScreenFormat();
std::uint32_t zqGpuChooseWindowedFormat();
bool zqGpuIsModeAvailable(std::uint32_t width, std::uint32_t height, std::uint32_t format);
void zqGpuFillPresentParameters();
void zqGpuCommitWindowMode();
void zqGpuClampWindowPosition(std::int32_t* left, std::int32_t* top, std::int32_t width,
                              std::int32_t height);
void zqGpuBringToForeground(pf::WindowHandle window);
// Back to the state before initialisation (tests).
void zqGpuResetRecordForTests();
