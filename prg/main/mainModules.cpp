#include "prg/main/mainModules.h"

#include "zq/zqDisplayDevice.h"
#include "zq/zqFileDevice.h"
#include "zq/zqStartupCallbacks.h"
#include "zq/zqUnbuilt.h"

std::uint32_t zqGpuCreateFlags = 0;

namespace {
zqGpuModule* gGpuModule = nullptr;
}  // namespace

// --- display device ---------------------------------------------------------

zqGpuModule::zqGpuModule(zqApplication* application) : application_(application)
{
    lock_.init();
    drawBegin_.module = this;
    drawEnd_.module = this;
    gGpuModule = this;
}

zqGpuModule::~zqGpuModule()
{
    if (gGpuModule == this)
        gGpuModule = nullptr;
    if (lockHeld_)
        lock_.leave();
    lock_.destroy();
}

std::uint32_t zqGpuModule::start1()
{
    if (device_)
        return 0;
    zqDisplayDevice& display = zqDisplayDeviceGet();
    pf::GpuDevice::Params params;
    if (application_ != nullptr) {
        zqWindow& window = application_->window();
        params.window = window.handle();
        params.backBufferWidth = window.clientWidth();
        params.backBufferHeight = window.clientHeight();
    }
    // The environment record's start parameters win over the window's size.
    if (display.start.backWidth > 0 && display.start.backHeight > 0) {
        params.backBufferWidth = display.start.backWidth;
        params.backBufferHeight = display.start.backHeight;
    }
    if (display.start.presentInterval >= 0)
        params.presentInterval = static_cast<std::uint32_t>(display.start.presentInterval);
    device_ = std::make_unique<pf::GpuDevice>(params);
    display.created = true;
    display.backBuffer = {params.backBufferWidth, params.backBufferHeight};
    return 0;
}

std::uint32_t zqGpuModule::stop7()
{
    device_.reset();
    zqDisplayDeviceGet().created = false;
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
    if (application == nullptr || application->window().handle() == pf::kNoWindow)
        return zqModuleLeave;
    // Held until the draw-end listener: the game draws under it.
    module->lock_.enter();
    module->lockHeld_ = true;
    pf::GpuDevice* device = module->device_.get();
    if (device == nullptr)
        return 0;
    if (device->testCooperativeLevel() != 0) {
        // The present tries to get the device back.
        device->present();
        zqSleep(1);
        return zqModuleSkipDraw;
    }
    device->beginScene();
    module->sceneOpen_ = true;
    return 0;
}

std::uint32_t zqGpuModule::DrawBegin::finish(std::uint32_t)
{
    // The device's per-frame preparation of its caches comes with the
    // graphics core.
    return 0;
}

std::uint32_t zqGpuModule::present()
{
    pf::GpuDevice* device = device_.get();
    if (device == nullptr)
        return 0;
    if (sceneOpen_) {
        device->endScene();
        sceneOpen_ = false;
    }
    return device->present();
}

bool zqGpuModule::presentWaitsForRefresh() const
{
    const pf::GpuDevice* device = device_.get();
    return device != nullptr && device->params().presentInterval != 0;
}

std::uint32_t zqGpuModule::DrawEnd::begin(std::uint32_t)
{
    // The game draw presents its own frame (zqGpuPresent); a frame still
    // open here was not presented by a game draw and is shown now.
    pf::GpuDevice* device = module->device_.get();
    if (device != nullptr && module->sceneOpen_) {
        device->endScene();
        device->present();
    }
    module->sceneOpen_ = false;
    if (module->lockHeld_) {
        module->lockHeld_ = false;
        module->lock_.leave();
    }
    return 0;
}

std::uint32_t zqGpuModule::DrawEnd::finish(std::uint32_t) { return 0; }

zqGpuModule* zqGpuModuleGet(zqApplication* application)
{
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
    manager.add(modules.display);
    manager.add(modules.input);
    manager.add(modules.fileDevices);
    manager.add(modules.callbacks);
    manager.add(modules.soundDevice);
    manager.add(modules.kit);
    manager.add(modules.adx);
}
