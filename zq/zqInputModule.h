#pragma once
// The input module: finds the keyboard, the mouse and the game controllers
// and makes input device objects of them on demand. Controllers are read on
// the joystick path or, with the XInput switch on, the first four game
// controllers through the numbered slot path (devices of the joystick path
// that are slot-path twins are then left out). Devices plugged in while the
// game runs come through the device-change watcher.
//
// Device indices: 0 to 3 are the slot-path pads while the switch is on; the
// joystick path's records start after them (36 indices with the switch, 32
// without).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/pfInput.h"
#include "zq/zqInputDevices.h"
#include "zq/zqModule.h"

class zqApplication;

class zqInputModule : public zqModule {
public:
    static constexpr std::uint32_t kMaxDevices = 36;
    static constexpr std::uint32_t kXInputPads = 4;

    zqInputModule(bool xinput, zqApplication* application);
    // Releases whatever stop stage 7 would.
    ~zqInputModule() override;
    zqInputModule(const zqInputModule&) = delete;
    zqInputModule& operator=(const zqInputModule&) = delete;

    // Creates the input system once the window exists (2 until then; 5 when
    // it cannot be made), installs the watcher and finds the devices.
    std::uint32_t start2() override;
    // Releases pads, device objects, records and the input system.
    std::uint32_t stop7() override;
    // Registers the frame listener in list 0.
    std::uint32_t attach(zqModuleManager& manager) override;

    // The device object of an index with one added reference, or none.
    zqInputDevice* getDevice(std::uint32_t index);
    // getDevice, but only a keyboard.
    zqDIKeyboard* getKeyboard(std::uint32_t index);
    std::uint32_t getDeviceCount() const { return deviceCount_; }
    bool hasDevice(std::uint32_t index) const;
    // The changed flag, cleared by the read.
    std::uint8_t takeChanged();

    // The per-frame step: delivers device arrivals, follows the slot-path
    // pads and advances the input stamp. Answers 0.
    std::uint32_t frameStep();

    // Handles one device change (a device path); answers 0 to go on.
    std::uint32_t onDeviceChange(const std::u16string& path, bool arrival);

    // Read by the pad layer.
    bool xinput() const { return xinput_ != 0; }
    std::uint32_t firstDirectIndex() const { return firstDirect_; }
    // The record at an index (none when the index is free or out of range).
    zqInputDeviceRecordPtr record(std::uint32_t index) const;
    std::uint8_t xinputMask() const { return xinputMask_; }
    bool started() const { return system_ != nullptr; }

    // Removes a record: the changed flag is set, the id leaves the map, the
    // device is unacquired and released and the table entry is cleared.
    void removeDevice(const zqInputDeviceRecordPtr& record);

    // Set by the watcher when it queued an arrival.
    std::uint8_t arrivalPending = 0;
    std::uint8_t watcherInstalled = 0;

private:
    class Frame : public zqModuleListener {
    public:
        std::uint32_t begin(std::uint32_t code) override;
        std::uint32_t finish(std::uint32_t code) override;
        zqInputModule* module = nullptr;
    };

    zqInputDeviceRecordPtr addDevice(const pf::InputGuid& guid);
    zqInputDevice* makeObject(std::uint32_t index, const zqInputDeviceRecordPtr& record);
    void releaseAll();

    std::uint8_t xinput_;
    zqApplication* application_;
    std::shared_ptr<pf::InputSystem> system_;
    std::uint32_t firstDirect_ = 0;
    std::uint32_t deviceCount_ = 32;
    std::array<zqInputDeviceRecordPtr, kMaxDevices> records_{};
    std::array<zqInputDevice*, kMaxDevices> objects_{};
    std::array<zqXInputPad*, kXInputPads> xinputPads_{};
    std::uint8_t xinputMask_ = 0;
    std::map<pf::InputGuid, zqInputDeviceRecordPtr> deviceMap_;
    std::uint8_t changed_ = 0;
    Frame frame_;
};

// The program's input module, made on first use with the XInput switch and
// the application object (later calls answer the same module).
zqInputModule* zqInputModuleGet(bool xinput, zqApplication* application);
