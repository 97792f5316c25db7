#pragma once
// The sound device module: creates the program's one sound output device at
// start stage 1 (only once a window exists) and releases it at stop stage 7.
// The sound driver takes the device from here when it opens its output.
#include <cstdint>

#include "platform/pfAudio.h"
#include "zq/zqModule.h"

class zqApplication;

// The process-wide sound output device, or null.
pf::AudioDevice* zqSoundDevice();
// Installs a device made elsewhere (tests install a recording device); the
// caller keeps ownership of the previous one.
void zqSoundDeviceSet(pf::AudioDevice* device);

// The back-end that start stage 1 opens (SDL unless a test says otherwise).
void zqSoundDeviceSetBackend(pf::AudioBackend backend, const pf::AudioRecordingOptions& options = {});

// Called by stop stage 7 before the device is released, so that whatever
// still plays on it (the sound driver) is shut down first. One hook; null
// removes it.
void zqSoundDeviceSetCloseHook(void (*hook)());

class zqSoundDeviceModule : public zqModule {
public:
    explicit zqSoundDeviceModule(zqApplication* application);

    // When no device exists yet and the application has a window: creates
    // the device and asks for priority co-operation with the window. A
    // failed creation leaves no device. Answers 0.
    std::uint32_t start1() override;
    // Runs the close hook, then releases the device; answers 0.
    std::uint32_t stop7() override;
    // Registers its frame listener (list 0), whose calls answer 0.
    std::uint32_t attach(zqModuleManager& manager) override;

    zqApplication* application() const { return application_; }

private:
    zqApplication* application_;
    void* spare_ = nullptr;
    zqModuleListener frame_;
    zqModuleListener second_;  // never registered
};

// The program's sound device module, made on first use.
zqSoundDeviceModule* zqSoundDeviceModuleGet(zqApplication* application);
