#pragma once
// The physical input devices that the input module makes: slot-path pads
// (four numbered game controllers), joystick-path game controllers, the
// system keyboard and the system mouse.
#include <cstdint>
#include <memory>

#include "platform/pfInput.h"
#include "zq/zqInputDevice.h"

class zqInputModule;
class zqWindow;

// One device found on the joystick path.
struct zqInputDeviceRecord {
    pf::InputDevicePtr device;  // none once the record was removed
    pf::InputGuid guid{};
    std::uint32_t kind = 0;     // 0 keyboard, 1 mouse, 2 game controller
};
using zqInputDeviceRecordPtr = std::shared_ptr<zqInputDeviceRecord>;

enum zqInputRecordKind : std::uint32_t {
    zqInputRecordKeyboard = 0,
    zqInputRecordMouse = 1,
    zqInputRecordController = 2,
};

// Result of getting a joystick-path device ready for reading.
enum class zqInputReadiness { Ready, Unplugged, Failed };
zqInputReadiness zqInputPrepare(pf::InputDevice& device);

// A pad of the slot path (kind 1): 14 buttons, 2 triggers, 4 axes.
class zqXInputPad : public zqInputDevice {
public:
    static constexpr std::uint32_t kButtonCount = 14;
    static constexpr std::uint16_t kButtonMasks[kButtonCount] = {
        0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040,
        0x0080, 0x0100, 0x0200, 0x1000, 0x2000, 0x4000, 0x8000};
    // Dead zones of the two sticks.
    static constexpr std::int32_t kLeftDeadZone = 7848;
    static constexpr std::int32_t kRightDeadZone = 8688;
    static constexpr std::int32_t kTriggerThreshold = 30;

    zqXInputPad(std::shared_ptr<pf::InputSystem> system, std::uint32_t userIndex,
                std::uint8_t subtype);

    std::int32_t update() override;
    bool isConnected() override { return connected != 0; }

    std::uint8_t connected = 1;
    std::uint32_t lastPacket = 0;

private:
    std::shared_ptr<pf::InputSystem> system_;
};

// A game controller of the joystick path (kind 1).
class zqDIController : public zqInputDevice {
public:
    zqDIController(zqInputModule* module, zqInputDeviceRecordPtr record, std::uint32_t index);

    std::int32_t update() override;
    bool isConnected() override;
    float hat(std::uint32_t i) override;  // 4*pi out of range

    // The module goes away: forget it.
    void detachModule() { module_ = nullptr; }

    // Offsets in the 80-byte state of each button, axis and hat the device
    // has.
    std::vector<std::uint32_t> buttonOffsets;
    std::vector<std::uint32_t> axisOffsets;
    std::vector<std::uint32_t> hatOffsets;

private:
    void removeRecord();

    zqInputModule* module_;
    zqInputDeviceRecordPtr record_;
};

// The system keyboard (kind 2): 255 buttons, button k is key code k.
class zqDIKeyboard : public zqInputDevice {
public:
    static constexpr std::uint32_t kAltFlag = 0x40000000u;
    static constexpr std::uint32_t kCtrlFlag = 0x20000000u;

    zqDIKeyboard(zqInputDeviceRecordPtr record, zqWindow* window, std::uint32_t index);

    std::int32_t update() override;
    bool isConnected() override;
    std::uint32_t buttonCount() override { return 255; }
    bool isButtonDown(std::uint32_t button) override;

    // The next typed key: navigation and function keys from the window's key
    // ring as 0x80000000 codes, else the next character of its character
    // ring (0 when none). `flags` gets the Alt and Ctrl modifier flags.
    std::uint32_t readKey(std::uint32_t& flags);

    void detachWindow() { window_ = nullptr; }

    std::uint8_t keyState[pf::kInputKeyboardStateSize] = {};

private:
    zqInputDeviceRecordPtr record_;
    zqWindow* window_;
};

// The system mouse (kind 3): 4 buttons; axes x, y, wheel and a fourth that
// reads 0.
class zqDIMouse : public zqInputDevice {
public:
    zqDIMouse(zqInputDeviceRecordPtr record, zqWindow* window, std::uint32_t index);

    std::int32_t update() override;
    bool isConnected() override;

    void detachWindow() { window_ = nullptr; }

private:
    zqInputDeviceRecordPtr record_;
    zqWindow* window_;
};
