/*
 * Turns the raw state of pads, joystick-path controllers, the keyboard and the mouse into the
 * common element values, at most once per input stamp. Each update() starts with beginUpdate(),
 * and a repeat call in the same frame leaves the earlier values in place. Joystick-path devices
 * then pass through zqInputPrepare, fetch a block of bytes, decode it by offset and acquire the
 * device again. Losing a device is handled by kind: the slot-path pad marks itself disconnected,
 * the controller gives up its record, and keyboard and mouse read as fully released.
 */
#include "zq/zqInputDevices.h"

#include <algorithm>
#include <cstring>

#include "zq/zqInputModule.h"
#include "zq/zqWindow.h"

namespace {

constexpr float kPi = 3.14159265f;

// Reads a little-endian value byte by byte, so p needs no alignment. Each byte is widened to
// unsigned first, which keeps the shift by 24 out of a sign bit.
std::uint32_t get32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

std::int32_t getS32(const std::uint8_t* p) { return static_cast<std::int32_t>(get32(p)); }

float clampUnit(float v) { return std::clamp(v, -1.0f, 1.0f); }

}  // namespace

// Polls first and acquires only when that poll neither succeeds nor reports the device unplugged.
// After acquiring, a second poll decides. NotConnected counts as unplugged only when it comes from
// acquire(); other acquire failures are left for the second poll to judge.
zqInputReadiness zqInputPrepare(pf::InputDevice& device)
{
    pf::InputResult r = device.poll();
    if (r == pf::InputUnplugged)
        return zqInputReadiness::Unplugged;
    if (r == pf::InputOk || r == pf::InputNoEffect)
        return zqInputReadiness::Ready;
    r = device.acquire();
    if (r == pf::InputUnplugged || r == pf::InputNotConnected)
        return zqInputReadiness::Unplugged;
    r = device.poll();
    if (r == pf::InputUnplugged)
        return zqInputReadiness::Unplugged;
    if (r == pf::InputOk || r == pf::InputNoEffect)
        return zqInputReadiness::Ready;
    return zqInputReadiness::Failed;
}

// ------------------------------------------------------------------ slot-path pad

zqXInputPad::zqXInputPad(std::shared_ptr<pf::InputSystem> system, std::uint32_t userIndex,
                         std::uint8_t subtype)
    : zqInputDevice(zqInputKindController, userIndex), system_(std::move(system))
{
    switch (subtype) {
    case pf::XInputSubtypeWheel: typeCode = zqInputTypeXInputWheel; break;
    case pf::XInputSubtypeArcadeStick: typeCode = zqInputTypeXInputArcade; break;
    default: typeCode = zqInputTypeXInputGamepad; break;
    }
    values_.buttons.resize(kButtonCount);
    values_.triggers.assign(2, 0.0f);
    values_.axes.assign(4, 0.0f);
}

std::int32_t zqXInputPad::update()
{
    if (!beginUpdate())
        return 0;
    if (!connected)
        return 0;
    pf::XInputState s;
    if (!system_ || !system_->xinputState(index, s)) {
        // Stays disconnected until the next probe replaces the pad.
        connected = 0;
        return 0;
    }
    // An unchanged packet number means the pad's state has not changed, so the values decoded
    // earlier still hold.
    if (s.packetNumber == lastPacket)
        return 0;
    lastPacket = s.packetNumber;
    for (std::uint32_t n = 0; n < kButtonCount; ++n)
        values_.buttons.set(n, (s.buttons & kButtonMasks[n]) != 0);
    const std::uint8_t triggers[2] = {s.leftTrigger, s.rightTrigger};
    // The range is not rescaled above the threshold: 30 gives 0, while 31 jumps straight to
    // 31/255, about 0.12.
    for (int t = 0; t < 2; ++t)
        values_.triggers[t] = triggers[t] > kTriggerThreshold ? triggers[t] / 255.0f : 0.0f;
    auto outside = [](std::int32_t v, std::int32_t zone) { return v < -zone || v > zone; };
    std::int32_t lx = s.thumbLX, ly = s.thumbLY, rx = s.thumbRX, ry = s.thumbRY;
    // A stick is zeroed only when both its axes lie inside the zone. With lx = 8000 and ly = 100
    // both values are kept, so a slight tilt on the second axis survives.
    if (!outside(lx, kLeftDeadZone) && !outside(ly, kLeftDeadZone))
        lx = ly = 0;
    if (!outside(rx, kRightDeadZone) && !outside(ry, kRightDeadZone))
        rx = ry = 0;
    // Axis sources: 0 left x, 1 left y, 2 right x, 3 right y.
    const std::int32_t sticks[4] = {lx, ly, rx, ry};
    for (int a = 0; a < 4; ++a)
        values_.axes[a] = static_cast<float>(sticks[a]) / static_cast<float>(0x7FFF);
    return 0;
}

// ------------------------------------------------------------------ joystick-path controller

zqDIController::zqDIController(zqInputModule* module, zqInputDeviceRecordPtr record,
                               std::uint32_t index)
    : zqInputDevice(zqInputKindController, index), module_(module), record_(std::move(record))
{
    typeCode = zqInputTypeDIController;
    if (record_ && record_->device) {
        pf::InputDevice& d = *record_->device;
        // Only objects the device reports get an entry, so button numbers are dense: if the second
        // button object is missing, the third becomes button 1. The value sets below are sized
        // from these lists, and update() relies on the sizes matching.
        for (std::uint32_t i = 0; i < pf::kInputJoystickButtons; ++i)
            if (d.getObjectInfo(pf::InputJoyButton0 + i) != pf::InputObjectNotFound)
                buttonOffsets.push_back(pf::InputJoyButton0 + i);
        // This order fixes the axis numbering, with absent axes closed up. A device with only X,
        // Y, Z and Rz gets them as axes 0 to 3, so Z is axis 2 there but axis 6 on a device that
        // has all eight.
        static const std::uint32_t kAxisOrder[] = {
            pf::InputJoyX,       pf::InputJoyY,       pf::InputJoyRx, pf::InputJoyRy,
            pf::InputJoySlider0, pf::InputJoySlider1, pf::InputJoyZ,  pf::InputJoyRz};
        for (std::uint32_t offset : kAxisOrder)
            if (d.getObjectInfo(offset) != pf::InputObjectNotFound)
                axisOffsets.push_back(offset);
        for (std::uint32_t i = 0; i < pf::kInputJoystickHats; ++i)
            if (d.getObjectInfo(pf::InputJoyHat0 + 4 * i) != pf::InputObjectNotFound)
                hatOffsets.push_back(pf::InputJoyHat0 + 4 * i);
    }
    values_.buttons.resize(static_cast<std::uint32_t>(buttonOffsets.size()));
    values_.axes.assign(axisOffsets.size(), 0.0f);
    values_.hats.assign(hatOffsets.size(), 0.0f);
}

bool zqDIController::isConnected() { return record_ && record_->device; }

float zqDIController::hat(std::uint32_t i)
{
    // Overrides the base answer of 0.0, which as a hat angle would mean east.
    return i < values_.hats.size() ? values_.hats[i] : zqInputHatCentred;
}

std::int32_t zqDIController::update()
{
    if (!beginUpdate())
        return 0;
    values_.buttons.clear();
    std::fill(values_.axes.begin(), values_.axes.end(), 0.0f);
    std::fill(values_.hats.begin(), values_.hats.end(), 0.0f);
    if (!record_ || !record_->device)
        return 0;
    pf::InputDevice& d = *record_->device;
    const bool unplugged = zqInputPrepare(d) == zqInputReadiness::Unplugged;
    if (!unplugged) {
        std::uint8_t state[pf::kInputJoystickStateSize] = {};
        const pf::InputResult r = d.getDeviceState(state, sizeof state);
        // A failed read returns its negative code with the values already cleared, and keeps the
        // record so the next stamp can try again.
        if (r < 0)
            return r;
        for (std::size_t i = 0; i < buttonOffsets.size(); ++i)
            values_.buttons.set(static_cast<std::uint32_t>(i), (state[buttonOffsets[i]] & 0x80) != 0);
        for (std::size_t i = 0; i < axisOffsets.size(); ++i) {
            // Centres the raw value on 32768 and cuts a dead zone of 8192 either side, then
            // rescales so output starts from 0 at the zone's edge. Raw 40960 gives 0, raw 45056
            // gives 4096 / 24576, about 0.17, and raw 0 gives -1. The 64-bit type keeps the
            // subtraction from wrapping for raw values below 32768.
            const std::int64_t dv = static_cast<std::int64_t>(get32(state + axisOffsets[i])) - 32768;
            float v = 0.0f;
            if (dv >= 8192)
                v = static_cast<float>(dv - 8192) / 24576.0f;
            else if (dv <= -8192)
                v = static_cast<float>(dv + 8192) / 24576.0f;
            values_.axes[i] = v;
        }
        for (std::size_t i = 0; i < hatOffsets.size(); ++i) {
            const std::uint32_t h = get32(state + hatOffsets[i]);
            // Only the low word is tested, so both 0xFFFF and 0xFFFFFFFF count as centred.
            if ((h & 0xFFFF) == 0xFFFF) {
                values_.hats[i] = zqInputHatReleased;
            } else {
                // Clockwise hundredths of a degree from north to radians
                // anticlockwise from east, kept in 0..2*pi.
                std::int64_t m = (45000 - static_cast<std::int64_t>(h)) % 36000;
                // The remainder keeps the sign of its operand, so an h above 45000 needs the
                // correction. Normal headings do not: north, 0, gives 9000 or pi/2; east, 9000,
                // gives 0; west, 27000, gives 18000 or pi.
                if (m < 0)
                    m += 36000;
                values_.hats[i] = static_cast<float>(m) * kPi / 18000.0f;
            }
        }
    }
    // Removal comes last because d refers to the device held by the record, which removeRecord()
    // may let go.
    const pf::InputResult a = d.acquire();
    if (unplugged || a == pf::InputUnplugged || a == pf::InputNotConnected)
        removeRecord();
    return 0;
}

void zqDIController::removeRecord()
{
    // Taking the record out of the member first makes isConnected() false before the module is
    // called. Later updates then find no record and just report cleared values.
    zqInputDeviceRecordPtr record = std::move(record_);
    record_.reset();
    if (module_) {
        module_->removeDevice(record);
    } else if (record && record->device) {
        // With no module attached the controller does the removal itself. Resetting the pointer
        // inside the shared record shows the loss to other holders of that record too.
        record->device->unacquire();
        record->device.reset();
    }
}

// ------------------------------------------------------------------ keyboard

zqDIKeyboard::zqDIKeyboard(zqInputDeviceRecordPtr record, zqWindow* window, std::uint32_t index)
    : zqInputDevice(zqInputKindKeyboard, index), record_(std::move(record)), window_(window)
{
    typeCode = zqInputTypeKeyboard;
}

bool zqDIKeyboard::isConnected() { return record_ && record_->device; }

bool zqDIKeyboard::isButtonDown(std::uint32_t button)
{
    // The high bit of a key's byte means down. The bound matches buttonCount(), so code 255
    // answers false.
    return button < 255 && (keyState[button] & 0x80) != 0;
}

std::int32_t zqDIKeyboard::update()
{
    if (!beginUpdate())
        return 0;
    bool read = false;
    if (record_ && record_->device && zqInputPrepare(*record_->device) == zqInputReadiness::Ready) {
        read = record_->device->getDeviceState(keyState, sizeof keyState) >= 0;
        record_->device->acquire();
    }
    // Without this a key held when the device was lost would stay down.
    if (!read)
        std::memset(keyState, 0, sizeof keyState);
    return 0;
}

std::uint32_t zqDIKeyboard::readKey(std::uint32_t& flags)
{
    flags = 0;
    // The modifiers come from the last update(), not from the moment the key was typed. They are
    // filled in even when there is no window or no key.
    if (keyState[pf::KeyLAlt] & 0x80 || keyState[pf::KeyRAlt] & 0x80)
        flags |= kAltFlag;
    if (keyState[pf::KeyLControl] & 0x80 || keyState[pf::KeyRControl] & 0x80)
        flags |= kCtrlFlag;
    if (!window_)
        return 0;
    // Drains the key ring before looking at characters, so a waiting arrow or function key is
    // returned ahead of typed text. The break in the switch leaves only the switch, so other keys
    // are dropped and the loop goes on until the ring answers 0.
    for (;;) {
        const std::uint32_t key = window_->nextKey();
        if (key == 0)
            break;
        switch (key) {
        case pf::VkLeft: return 0x8000001Bu;
        case pf::VkUp: return 0x80000019u;
        case pf::VkRight: return 0x8000001Cu;
        case pf::VkDown: return 0x8000001Au;
        default:
            // F1 to F24 map to 0x80000001 to 0x80000018, directly below the arrow codes, which
            // start at 0x80000019.
            if (key >= pf::VkF1 && key <= pf::VkF24)
                return 0x80000001u + (key - pf::VkF1);
            break;  // any other key is skipped
        }
    }
    return window_->nextCharacter();
}

// ------------------------------------------------------------------ mouse

zqDIMouse::zqDIMouse(zqInputDeviceRecordPtr record, zqWindow* window, std::uint32_t index)
    : zqInputDevice(zqInputKindMouse, index), record_(std::move(record)), window_(window)
{
    typeCode = zqInputTypeMouse;
    values_.buttons.resize(4);
    values_.axes.assign(4, 0.0f);
}

bool zqDIMouse::isConnected() { return record_ && record_->device; }

std::int32_t zqDIMouse::update()
{
    if (!beginUpdate())
        return 0;
    std::uint8_t state[pf::kInputMouseStateSize] = {};
    bool read = false;
    if (record_ && record_->device && zqInputPrepare(*record_->device) == zqInputReadiness::Ready) {
        read = record_->device->getDeviceState(state, sizeof state) >= 0;
        if (read) {
            // The button bytes follow three 32-bit values: x at 0, y at 4 and the wheel at 8.
            for (std::uint32_t b = 0; b < 4; ++b)
                values_.buttons.set(b, (state[12 + b] & 0x80) != 0);
            std::int32_t width = 0, height = 0;
            zqRect rect;
            if (window_ && window_->clientRect(rect)) {
                width = rect.right - rect.left;
                height = rect.bottom - rect.top;
            }
            // Without a client area there is nothing to scale by.
            values_.axes[0] = width > 0 ? clampUnit(static_cast<float>(getS32(state)) / width) : 0.0f;
            // Negated so that upward movement is positive. Both movement axes are fractions of the
            // client area: 96 across a width of 1920 gives 0.05, and anything beyond the full size
            // is clamped to 1 or -1.
            values_.axes[1] =
                height > 0 ? clampUnit(-static_cast<float>(getS32(state + 4)) / height) : 0.0f;
            values_.axes[2] = clampUnit(static_cast<float>(getS32(state + 8)) / 127.0f);
            values_.axes[3] = 0.0f;
        }
        record_->device->acquire();
    }
    // Covers both a device that was not ready and a failed read, so old movement is not reported
    // again.
    if (!read) {
        values_.buttons.clear();
        std::fill(values_.axes.begin(), values_.axes.end(), 0.0f);
    }
    return 0;
}
