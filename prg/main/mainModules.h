#pragma once
// The engine modules that the program entry adds to the module manager, in
// this order: display device, input, file devices "HOST0" and "LOCAL" (the
// file device layer's zqFileDeviceModuleGet), the start-up callback table,
// sound device, the sound and file kit, and the "ADX" file device. Each
// takes part in the stages with what its subsystem needs so far; the work of
// subsystems still to come is marked as such.
#include <cstdint>

#include "platform/pfGpuRecording.h"
#include "zq/zqApplication.h"
#include "zq/zqCriFileDevice.h"
#include "zq/zqCriModule.h"
#include "zq/zqInputModule.h"
#include "zq/zqModule.h"
#include "zq/zqSoundDevice.h"
#include "zq/zqSync.h"

// Behaviour flags ORed into the display device's creation; the entry asks
// for a device that several threads may call.
constexpr std::uint32_t kZqGpuCreateMultithreaded = 4;
extern std::uint32_t zqGpuCreateFlags;

// --- display device ---------------------------------------------------------

// Brings up the graphics device layer (zq/zqGpuDevice.h) with the start
// parameters that the environment record set before the run (a device that
// cannot be made stops the start with a message), and frames every draw:
// the draw-begin listener takes the device's lock, skips the draw while the
// device is lost, and otherwise rebinds the back buffer and restores the
// default device state; its second step runs the deferred device calls; the
// game draw presents (zqGpuPresent), and the draw-end listener presents a
// frame that no game draw presented and leaves the lock.
class zqGpuModule : public zqModule {
public:
    explicit zqGpuModule(zqApplication* application);
    ~zqGpuModule() override;

    // Creates the device when it does not exist yet; answers 0, or 6 (abort)
    // with a message when it cannot be made.
    std::uint32_t start1() override;
    // Releases the device; answers 0.
    std::uint32_t stop7() override;
    // Registers the draw-begin (list 3) and draw-end (list 4) listeners.
    std::uint32_t attach(zqModuleManager& manager) override;

    // The recording backend while the device exists on it (tests read its
    // log); null otherwise.
    pf::GpuRecordingBackend* device() const;
    zqCriticalSection& lock() { return lock_; }

    // Ends the open frame and presents it, resets a lost device once it may
    // be reset and applies display changes; answers the device's answer (0
    // without a device).
    std::uint32_t present();
    // Whether a present waits for the display's refresh (a present
    // interval other than 0); false without a device.
    bool presentWaitsForRefresh() const;

private:
    class DrawBegin : public zqModuleListener {
    public:
        // 5 without a window; 3 (draw skipped) when the device is lost,
        // after a present that tries to get it back; else 0 with the frame
        // begun and the device's lock held.
        std::uint32_t begin(std::uint32_t code) override;
        std::uint32_t finish(std::uint32_t code) override;
        zqGpuModule* module = nullptr;
    };
    class DrawEnd : public zqModuleListener {
    public:
        // Ends the frame, presents and leaves the lock; answers 0.
        std::uint32_t begin(std::uint32_t code) override;
        std::uint32_t finish(std::uint32_t code) override;
        zqGpuModule* module = nullptr;
    };

    zqApplication* application_;
    zqCriticalSection lock_;
    bool lockHeld_ = false;
    bool sceneOpen_ = false;
    DrawBegin drawBegin_;
    DrawEnd drawEnd_;
};

// The program's display device module, made on first use with the
// application object.
zqGpuModule* zqGpuModuleGet(zqApplication* application);

// The game draw's present: through the display device module when it exists
// (nothing otherwise); the answer is not used.
std::uint32_t zqGpuPresent();
// Whether the program's display device presents in step with the display's
// refresh. False without a module or device: the caller paces itself.
bool zqGpuPresentWaitsForRefresh();

// The input module is the engine's own (zq/zqInputModule.h).
// The sound device module is the engine's own (zq/zqSoundDevice.h).

// The sound and file kit (zq/zqCriModule.h) and the "ADX" file device
// (zq/zqCriFileDevice.h) are the engine's own modules.

// --- the whole set ----------------------------------------------------------

struct mainModuleSet {
    zqModule* display = nullptr;
    zqInputModule* input = nullptr;
    zqModule* fileDevices = nullptr;
    zqModule* callbacks = nullptr;
    zqModule* soundDevice = nullptr;
    zqModule* kit = nullptr;
    zqModule* adx = nullptr;
};

// The program's modules (made on first use).
mainModuleSet mainCreateModules(zqApplication* application, bool xinput);
// Adds them in the program's order; their answers are ignored.
void mainAddModules(zqModuleManager& manager, const mainModuleSet& modules);
