/*
 * Keeps one process-wide sound device pointer that the module fills at start and empties at stop,
 * using a back-end, options and close hook held in globals and read only at those stages, so they
 * must be set beforehand.
 */
#include "zq/zqSoundDevice.h"

#include "zq/zqApplication.h"

namespace {

pf::AudioDevice* soundDevice = nullptr;
pf::AudioBackend deviceBackend = pf::AudioBackendSdl;
pf::AudioRecordingOptions deviceOptions;
void (*closeHook)() = nullptr;

}  // namespace

pf::AudioDevice* zqSoundDevice() { return soundDevice; }

void zqSoundDeviceSet(pf::AudioDevice* device) { soundDevice = device; }

void zqSoundDeviceSetBackend(pf::AudioBackend backend, const pf::AudioRecordingOptions& options)
{
    deviceBackend = backend;
    deviceOptions = options;
}

void zqSoundDeviceSetCloseHook(void (*hook)()) { closeHook = hook; }

zqSoundDeviceModule::zqSoundDeviceModule(zqApplication* application) : application_(application) {}

std::uint32_t zqSoundDeviceModule::start1()
{
    if (soundDevice != nullptr || application_ == nullptr)
        return 0;
    // Read under the window's lock.
    pf::WindowHandle window = application_->window().handle();
    if (window == pf::kNoWindow)
        return 0;
    soundDevice = pf::AudioDevice::create(deviceBackend, deviceOptions);
    if (soundDevice != nullptr)
        soundDevice->setCooperativeLevel(window, pf::AudioCoopPriority);
    return 0;
}

std::uint32_t zqSoundDeviceModule::stop7()
{
    if (closeHook != nullptr)
        closeHook();
    // A device installed through zqSoundDeviceSet is released here as well, since nothing records
    // where the pointer came from.
    if (soundDevice != nullptr) {
        soundDevice->release();
        // With the pointer null again, a later start1 can create a new device.
        soundDevice = nullptr;
    }
    return 0;
}

std::uint32_t zqSoundDeviceModule::attach(zqModuleManager& manager)
{
    manager.addListener(zqPhaseFrameBegin, &frame_);
    return 0;
}

zqSoundDeviceModule* zqSoundDeviceModuleGet(zqApplication* application)
{
    // The first call fixes the application; later calls return the same module and ignore their
    // argument.
    static zqSoundDeviceModule module(application);
    return &module;
}
