/*
 * Connects the graphics device to the module stages and to each frame's draw, and gathers the
 * program's modules for the manager. The first start stage creates the device and the last stop
 * stage releases it. Per frame, the draw-begin listener takes the lock and opens the scene, the
 * game's draw presents through zqGpuPresent, and the draw-end listener presents only a scene still
 * open before it leaves the lock. Two flags, sceneOpen_ and lockHeld_, carry that state between
 * the listeners.
 */
#include "prg/main/mainModules.h"

#include "platform/pfGpuGl.h"
#include "platform/pfMessageBox.h"
#include "zq/zqDisplayDevice.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuPresent.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqFileDevice.h"
#include "zq/zqStartupCallbacks.h"
#include "zq/zqUnbuilt.h"

// Read once, in start1 just before the device is created; a later change does not reach an
// existing device.
std::uint32_t zqGpuCreateFlags = 0;

namespace {
// Lets the free present functions find the module without creating it; null before construction
// and after destruction.
zqGpuModule* gGpuModule = nullptr;
}  // namespace

// --- display device ---------------------------------------------------------

namespace {

// What stops the start when the graphics device cannot be made.
constexpr const char* kNoDeviceText =
    "The graphics device could not be created. The game cannot run without it.";

}  // namespace

zqGpuModule::zqGpuModule(zqApplication* application) : application_(application)
{
    lock_.init();
    // The listeners are separate objects, so each needs this pointer back to reach the lock and
    // the flags.
    drawBegin_.module = this;
    drawEnd_.module = this;
    gGpuModule = this;
    zqGpuDevice().autoDepth = true;
}

zqGpuModule::~zqGpuModule()
{
    if (gGpuModule == this)
        gGpuModule = nullptr;
    // A run that ends between draw begin and draw end still holds the lock; it has to be left
    // before it is destroyed.
    if (lockHeld_)
        lock_.leave();
    lock_.destroy();
}

pf::GpuRecordingBackend* zqGpuModule::device() const
{
    // The cast gives null when the device runs on another backend, such as OpenGL.
    return zqGpuBackendIfDevice() ? dynamic_cast<pf::GpuRecordingBackend*>(zqGpuDevice().backend)
                                  : nullptr;
}

std::uint32_t zqGpuModule::start1()
{
    // An existing device is kept as it is, and the reset callback is not registered a second time.
    if (zqGpuBackendIfDevice())
        return 0;
    pf::WindowHandle window = pf::kNoWindow;
    std::int32_t width = 0, height = 0;
    if (application_ != nullptr) {
        zqWindow& w = application_->window();
        window = w.handle();
        width = w.clientWidth();
        height = w.clientHeight();
    }
    // Size, settings and creation flags have to be in place before zqGpuCreateDevice, which builds
    // the device from them.
    zqDisplayDeviceStageSettings(width, height);
    zqGpuDevice().extraBehaviourFlags = zqGpuCreateFlags;
    // OpenGL whenever a display is there, else the recording device.
    pf::gpuSelectBackend(window);
    zqGpuInit(window);
    if (zqGpuCreateDevice() != 0) {
        // Every later step needs the device: stop here, and say why.
        zqGpuShutdown();
        zqDisplayDevicePullState();
        pf::messageBox(kNoDeviceText, "KLVGAME", pf::MbOk | pf::MbIconError);
        return zqModuleAbort;
    }
    zqGpuAddPostResetCallback(&zqDisplayDeviceOnReset, nullptr);
    zqDisplayDevicePullState();
    return 0;
}

std::uint32_t zqGpuModule::stop7()
{
    // Undoes start1 in reverse: the callback goes first, then the device, and the state is pulled
    // last so that the environment sees the device gone.
    zqGpuRemovePostResetCallback(&zqDisplayDeviceOnReset, nullptr);
    zqGpuShutdown();
    zqDisplayDevicePullState();
    sceneOpen_ = false;
    return 0;
}

std::uint32_t zqGpuModule::attach(zqModuleManager& manager)
{
    manager.addListener(zqPhaseDrawBegin, &drawBegin_);
    manager.addListener(zqPhaseDrawEnd, &drawEnd_);
    return 0;
}

std::uint32_t zqGpuModule::DrawBegin::begin(std::uint32_t)
{
    zqApplication* application = module->application_;
    // Both early answers come before the lock is taken, so there is nothing to give back on these
    // paths.
    if (application == nullptr || application->window().handle() == pf::kNoWindow)
        return zqModuleLeave;
    pf::GpuBackend* device = zqGpuBackendIfDevice();
    if (device == nullptr)
        return zqModuleAbort;  // nothing may draw into a missing device
    // Held until the draw-end listener: the game draws under it.
    module->lock_.enter();
    module->lockHeld_ = true;
    zqDisplayDevicePullState();
    if (device->testCooperativeLevel() != pf::kGpuOk) {
        // The present tries to get the device back.
        module->present();
        // Gives up the processor briefly, so that waiting for a lost device does not become a busy
        // loop. The lock stays held on this return; DrawEnd::begin leaves it.
        zqSleep(1);
        return zqModuleSkipDraw;
    }
    zqGpuBeginScene();
    module->sceneOpen_ = true;
    zqGpuReacquireBackBuffer();
    zqGpuRestoreDefaultState();
    return 0;
}

std::uint32_t zqGpuModule::DrawBegin::finish(std::uint32_t)
{
    zqGpuRunDeferredCalls();
    return 0;
}

std::uint32_t zqGpuModule::present()
{
    pf::GpuBackend* device = zqGpuBackendIfDevice();
    if (device == nullptr)
        return 0;
    // Cleared before presenting, so the draw-end listener does not show the same frame twice.
    sceneOpen_ = false;
    // The environment's requests reach the device before it paces and
    // applies display changes.
    zqDisplayDevicePushChanges();
    zqGpuPresentFrame();
    zqDisplayDevicePullState();
    return device->testCooperativeLevel();
}

bool zqGpuModule::presentWaitsForRefresh() const
{
    pf::GpuBackend* device = zqGpuBackendIfDevice();
    // Both must hold: a backend able to wait for the display, and an interval that asks it to.
    return device != nullptr && device->presentWaitsForBlank() &&
           zqGpuDevice().params.presentationInterval != pf::kGpuIntervalImmediate;
}

std::uint32_t zqGpuModule::DrawEnd::begin(std::uint32_t)
{
    // The game draw presents its own frame (zqGpuPresent); a frame still
    // open here was not presented by a game draw and is shown now.
    if (module->sceneOpen_)
        module->present();
    module->sceneOpen_ = false;
    if (module->lockHeld_) {
        // The flag changes while the lock is still held, matching DrawBegin, which sets it after
        // entering.
        module->lockHeld_ = false;
        module->lock_.leave();
    }
    return 0;
}

std::uint32_t zqGpuModule::DrawEnd::finish(std::uint32_t) { return 0; }

zqGpuModule* zqGpuModuleGet(zqApplication* application)
{
    // Built on the first call; later calls return the same module and ignore their argument.
    static zqGpuModule module(application);
    return &module;
}

std::uint32_t zqGpuPresent()
{
    return gGpuModule != nullptr ? gGpuModule->present() : 0;
}

bool zqGpuPresentWaitsForRefresh()
{
    return gGpuModule != nullptr && gGpuModule->presentWaitsForRefresh();
}

// --- the whole set ----------------------------------------------------------

mainModuleSet mainCreateModules(zqApplication* application, bool xinput)
{
    // The set only points at the modules and owns none of them.
    mainModuleSet set;
    set.display = zqGpuModuleGet(application);
    set.input = zqInputModuleGet(xinput, application);
    set.fileDevices = zqFileDeviceModuleGet();
    set.callbacks = &zqStartupCallbackTable;
    set.soundDevice = zqSoundDeviceModuleGet(application);
    set.kit = zqCriModuleGet(application);
    set.adx = zqCriFileDeviceModuleGet();
    return set;
}

void mainAddModules(zqModuleManager& manager, const mainModuleSet& modules)
{
    // Pointers go on unchecked, so pass a set from mainCreateModules; a default-made one holds
    // only nulls.
    manager.add(modules.display);
    manager.add(modules.input);
    manager.add(modules.fileDevices);
    manager.add(modules.callbacks);
    manager.add(modules.soundDevice);
    manager.add(modules.kit);
    manager.add(modules.adx);
}
