#pragma once
// Input stand-in: keyboard, mouse, joysticks and game controllers, and the
// notifications of devices that arrive or go away.
//
// The engine talks to devices the way the game was designed around: an input
// system that lists the attached game controllers and makes device objects
// by instance id; each device object is acquired, polled and read as a raw
// state block (256 key bytes, a 16-byte mouse record or an 80-byte joystick
// record); the four game controllers of the pad path are read through
// separate numbered slots with their own value ranges.
//
// Two back ends serve this interface: SDL2 (the default) and a fake one that
// tests fill with devices, keys, axes, hats, buttons and plug events.
//
// Instance ids are 16 bytes. The system keyboard and mouse have fixed ids;
// a joystick's id is made from SDL's joystick GUID and an occurrence number
// (two identical pads attached at once differ in it), so the same physical
// device keeps its id while it stays attached and across runs, whatever
// order SDL opens devices in.
//
// Everything here runs on the main thread.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pfWindow.h"

namespace pf {

using InputGuid = std::array<std::uint8_t, 16>;

// The system keyboard and mouse.
extern const InputGuid kInputGuidSysKeyboard;
extern const InputGuid kInputGuidSysMouse;
// The interface class that device-change notifications are registered for,
// and the device class that arrived devices are looked up in.
extern const InputGuid kInputGuidHidInterface;
extern const InputGuid kInputGuidHidDevice;

// Results of device operations.
enum InputResult : std::int32_t {
    InputOk = 0,
    InputNoEffect = 1,          // nothing to poll (keyboard, mouse)
    InputFailed = -1,
    InputUnplugged = -2,        // the device went away
    InputNotConnected = -3,     // the device is not connected (at acquire)
    InputObjectNotFound = -4,   // no such axis, button or hat
    InputNotAcquired = -5,
    InputInvalid = -6,          // bad argument, size or call order
};

// Cooperation flags.
enum InputCooperation : std::uint32_t {
    InputCoopExclusive = 0x01,
    InputCoopNonExclusive = 0x02,
    InputCoopForeground = 0x04,
    InputCoopBackground = 0x08,
    InputCoopNoWinKey = 0x10,
};

// Raw state formats and their sizes.
enum InputFormat : std::uint32_t {
    InputFormatNone = 0,
    InputFormatKeyboard = 1,  // 256 bytes, one per key code, bit 7 while down
    InputFormatMouse = 2,     // x, y, wheel movement (signed 32-bit), 4 button bytes
    InputFormatJoystick = 3,  // 80 bytes, offsets below
};
constexpr std::uint32_t kInputKeyboardStateSize = 256;
constexpr std::uint32_t kInputMouseStateSize = 16;
constexpr std::uint32_t kInputJoystickStateSize = 80;

// Offsets in the 80-byte joystick state. Axes are unsigned 0..65535 with the
// centre at 32768 (stored in 32 bits); hats are hundredths of a degree
// clockwise from north, 0xFFFFFFFF centred; buttons are bytes, bit 7 down.
enum InputJoystickOffset : std::uint32_t {
    InputJoyX = 0,
    InputJoyY = 4,
    InputJoyZ = 8,
    InputJoyRx = 12,
    InputJoyRy = 16,
    InputJoyRz = 20,
    InputJoySlider0 = 24,
    InputJoySlider1 = 28,
    InputJoyHat0 = 32,  // four hats, 4 bytes each
    InputJoyButton0 = 48,  // 32 buttons, 1 byte each
};
constexpr std::uint32_t kInputJoystickAxes = 8;
constexpr std::uint32_t kInputJoystickHats = 4;
constexpr std::uint32_t kInputJoystickButtons = 32;
constexpr std::uint32_t kInputHatCentred = 0xFFFFFFFFu;

// Key codes (the numbering the settings codes use).
enum InputKey : std::uint8_t {
    KeyEscape = 0x01,
    Key1 = 0x02,  // 1 to 9: 0x02 to 0x0A
    Key0 = 0x0B,
    KeyMinus = 0x0C,
    KeyEquals = 0x0D,
    KeyBack = 0x0E,
    KeyTab = 0x0F,
    KeyQ = 0x10, KeyW = 0x11, KeyE = 0x12, KeyR = 0x13, KeyT = 0x14,
    KeyY = 0x15, KeyU = 0x16, KeyI = 0x17, KeyO = 0x18, KeyP = 0x19,
    KeyLBracket = 0x1A,
    KeyRBracket = 0x1B,
    KeyReturn = 0x1C,
    KeyLControl = 0x1D,
    KeyA = 0x1E, KeyS = 0x1F, KeyD = 0x20, KeyF = 0x21, KeyG = 0x22,
    KeyH = 0x23, KeyJ = 0x24, KeyK = 0x25, KeyL = 0x26,
    KeySemicolon = 0x27,
    KeyApostrophe = 0x28,
    KeyGrave = 0x29,
    KeyLShift = 0x2A,
    KeyBackslash = 0x2B,
    KeyZ = 0x2C, KeyX = 0x2D, KeyC = 0x2E, KeyV = 0x2F, KeyB = 0x30,
    KeyN = 0x31, KeyM = 0x32,
    KeyComma = 0x33,
    KeyPeriod = 0x34,
    KeySlash = 0x35,
    KeyRShift = 0x36,
    KeyMultiply = 0x37,
    KeyLAlt = 0x38,
    KeySpace = 0x39,
    KeyCapsLock = 0x3A,
    KeyF1 = 0x3B,  // F1 to F10: 0x3B to 0x44
    KeyF10 = 0x44,
    KeyNumLock = 0x45,
    KeyScrollLock = 0x46,
    KeyPad7 = 0x47, KeyPad8 = 0x48, KeyPad9 = 0x49,
    KeySubtract = 0x4A,
    KeyPad4 = 0x4B, KeyPad5 = 0x4C, KeyPad6 = 0x4D,
    KeyAdd = 0x4E,
    KeyPad1 = 0x4F, KeyPad2 = 0x50, KeyPad3 = 0x51, KeyPad0 = 0x52,
    KeyDecimal = 0x53,
    KeyOem102 = 0x56,
    KeyF11 = 0x57,
    KeyF12 = 0x58,
    KeyF13 = 0x64, KeyF14 = 0x65, KeyF15 = 0x66,
    KeyPadEnter = 0x9C,
    KeyRControl = 0x9D,
    KeyDivide = 0xB5,
    KeyPrintScreen = 0xB7,
    KeyRAlt = 0xB8,
    KeyPause = 0xC5,
    KeyHome = 0xC7,
    KeyUp = 0xC8,
    KeyPageUp = 0xC9,
    KeyLeft = 0xCB,
    KeyRight = 0xCD,
    KeyEnd = 0xCF,
    KeyDown = 0xD0,
    KeyPageDown = 0xD1,
    KeyInsert = 0xD2,
    KeyDelete = 0xD3,
    KeyLWin = 0xDB,
    KeyRWin = 0xDC,
    KeyApps = 0xDD,
};

// What a device tells about itself.
struct InputDeviceInfo {
    InputGuid instance{};
    InputGuid product{};
    std::string productName;
};

// A device object. Keyboard and mouse answer InputNoEffect to poll; every
// read needs the device acquired and its data format set.
class InputDevice {
public:
    virtual ~InputDevice() = default;
    // The device's class id and path; game controllers only.
    virtual InputResult guidAndPath(InputGuid& classGuid, std::string& path) = 0;
    virtual InputResult setCooperativeLevel(WindowHandle window, std::uint32_t flags) = 0;
    virtual InputResult setDataFormat(InputFormat format) = 0;
    virtual InputResult acquire() = 0;
    virtual InputResult unacquire() = 0;
    virtual InputResult poll() = 0;
    // Copies the current state; the size must be the format's.
    virtual InputResult getDeviceState(void* out, std::uint32_t size) = 0;
    // InputOk when the joystick has the axis, hat or button at the offset,
    // else InputObjectNotFound.
    virtual InputResult getObjectInfo(std::uint32_t offset) = 0;
    virtual InputResult getDeviceInfo(InputDeviceInfo& info) = 0;
};
using InputDevicePtr = std::shared_ptr<InputDevice>;

// The numbered game-controller slots: four of them.
constexpr std::uint32_t kXInputSlots = 4;
enum XInputButton : std::uint16_t {
    XInputDpadUp = 0x0001,
    XInputDpadDown = 0x0002,
    XInputDpadLeft = 0x0004,
    XInputDpadRight = 0x0008,
    XInputStart = 0x0010,
    XInputBack = 0x0020,
    XInputLeftThumb = 0x0040,
    XInputRightThumb = 0x0080,
    XInputLeftShoulder = 0x0100,
    XInputRightShoulder = 0x0200,
    XInputA = 0x1000,
    XInputB = 0x2000,
    XInputX = 0x4000,
    XInputY = 0x8000,
};
enum XInputSubtype : std::uint8_t {
    XInputSubtypeGamepad = 1,
    XInputSubtypeWheel = 2,
    XInputSubtypeArcadeStick = 3,
};
// Triggers 0..255; thumb sticks -32768..32767 with y growing upwards. The
// packet number changes whenever the state does.
struct XInputState {
    std::uint32_t packetNumber = 0;
    std::uint16_t buttons = 0;
    std::uint8_t leftTrigger = 0;
    std::uint8_t rightTrigger = 0;
    std::int16_t thumbLX = 0;
    std::int16_t thumbLY = 0;
    std::int16_t thumbRX = 0;
    std::int16_t thumbRY = 0;
};

// The input system: one per user; the back end stays started while one
// exists.
class InputSystem {
public:
    virtual ~InputSystem() = default;
    // Instance ids of the attached game controllers, in a stable order.
    virtual std::vector<InputGuid> enumGameControllers() = 0;
    // A device object for the system keyboard, the system mouse or an
    // attached game controller; null when there is none.
    virtual InputDevicePtr createDevice(const InputGuid& instance) = 0;
    // The instance id of the attached device of the class with the path.
    virtual bool findDevice(const InputGuid& classGuid, const std::string& path,
                            InputGuid& instance) = 0;
    // Slot reads: false when no controller sits in the slot.
    virtual bool xinputCapabilities(std::uint32_t slot, std::uint8_t& subtype) = 0;
    virtual bool xinputState(std::uint32_t slot, XInputState& state) = 0;
    // Takes the back end's waiting device events (once per frame); device
    // notifications are delivered from here.
    virtual void pump() = 0;
};

// Makes the input system on the back end in use; null when it cannot start.
std::shared_ptr<InputSystem> inputCreate();

// Device notifications: arrival and removal of device interfaces, with the
// device's path as name.
constexpr std::uint32_t kInputDeviceArrival = 0x8000;
constexpr std::uint32_t kInputDeviceRemoval = 0x8004;
constexpr std::uint32_t kInputDeviceTypeInterface = 5;
using InputNotificationProc = void (*)(void* user, std::uint32_t event, std::uint32_t deviceType,
                                       const InputGuid& classGuid, const std::u16string& name);
// Registers for notifications of the interface class for a window; answers
// a registration number (0 when the window is not one, the class is not the
// HID interface class or the procedure is null).
std::uint32_t inputRegisterNotification(WindowHandle window, const InputGuid& interfaceClass,
                                        InputNotificationProc procedure, void* user);
void inputUnregisterNotification(std::uint32_t registration);

// The longest time between the presses of a double click, in milliseconds.
std::uint32_t inputDoubleClickTimeMs();

// Key codes of SDL scancodes (0 for keys the numbering lacks); exposed for
// tests of the table.
std::uint8_t inputKeyOfSdlScancode(std::uint32_t scancode);
// An instance id from a joystick GUID and an occurrence number.
InputGuid inputJoystickInstance(const std::array<std::uint8_t, 16>& sdlGuid,
                                std::uint32_t occurrence);

// ------------------------------------------------------------------ fake back end

// A back end without any real device, for tests. While installed, every
// inputCreate answers it. Joysticks added or plugged are attached at once
// and announced as arrivals at the next pump; unplugged ones are gone at
// once and announced as removals at the next pump.
class FakeInput {
public:
    // Installs the fake (reset to empty) and answers it.
    static FakeInput& install();
    // Back to SDL.
    static void uninstall();
    static bool installed();

    void reset();

    // Refuses the next inputCreate calls while set.
    bool failCreate = false;

    // A joystick with `axes` axes (in the order X, Y, Z, Rx, Ry, Rz, slider
    // 0, slider 1; at most 8), `buttons` buttons (at most 32) and `hats`
    // hats (at most 4). With `controllerSlot` the device is also a game
    // controller of the slot path (0 to 3; its path then carries the mark
    // that lets the engine skip it on the other path). Answers its id.
    InputGuid addJoystick(const std::string& productName, std::uint32_t axes,
                          std::uint32_t buttons, std::uint32_t hats,
                          std::int32_t controllerSlot = -1,
                          std::uint8_t subtype = XInputSubtypeGamepad);
    void unplug(const InputGuid& instance);
    void replug(const InputGuid& instance);
    std::string pathOf(const InputGuid& instance) const;
    // Joystick values: axis 0..65535, hat in hundredths of a degree
    // (kInputHatCentred centred).
    void setAxis(const InputGuid& instance, std::uint32_t axis, std::uint32_t value);
    void setButton(const InputGuid& instance, std::uint32_t button, bool down);
    void setHat(const InputGuid& instance, std::uint32_t hat, std::uint32_t value);

    // Keyboard and mouse.
    void setKey(std::uint8_t key, bool down);
    void releaseAllKeys();
    void moveMouse(std::int32_t dx, std::int32_t dy, std::int32_t wheel);
    void setMouseButton(std::uint32_t button, bool down);

    // Game-controller slots without a joystick twin.
    void connectSlot(std::uint32_t slot, std::uint8_t subtype = XInputSubtypeGamepad);
    void disconnectSlot(std::uint32_t slot);
    // Sets the slot's values; the packet number advances.
    void setSlotState(std::uint32_t slot, const XInputState& state);

    // How many input systems are alive.
    std::uint32_t systemsAlive() const;
};

}  // namespace pf
