/*
 * Reads the keyboard and game controllers through the platform's input layer and offers each as a
 * numbered list of controls. register_window creates the input system and calls refresh, which
 * brings the device list in line with what is connected; poll then updates each listed device, and
 * the queries for keys and values answer from that last poll. A device that stops answering is
 * acquired again by a later poll. Keys fed in by the program are merged into the keyboard's state.
 */
#include "settings/qul/peripheral/input.h"

#include <algorithm>
#include <cstring>

namespace qul::peripheral {

namespace {

// The object constructed last; the pointer does not own it.
input_dx8* gCurrent = nullptr;
// Keys reported by the program itself, indexed by key code. 0x80 is the bit that pressed tests,
// and an entry stays down until it is set up or the table is cleared.
std::array<std::uint8_t, 256> gKeyFeed{};

struct KeyName {
    std::uint8_t code;
    const char* name;
};

// The keys of the settings codes' numbering and their names.
constexpr KeyName kKeyNames[] = {
    {0x01, "Esc"}, {0x02, "1"}, {0x03, "2"}, {0x04, "3"}, {0x05, "4"}, {0x06, "5"},
    {0x07, "6"}, {0x08, "7"}, {0x09, "8"}, {0x0A, "9"}, {0x0B, "0"}, {0x0C, "-"},
    {0x0D, "="}, {0x0E, "Backspace"}, {0x0F, "Tab"}, {0x10, "Q"}, {0x11, "W"}, {0x12, "E"},
    {0x13, "R"}, {0x14, "T"}, {0x15, "Y"}, {0x16, "U"}, {0x17, "I"}, {0x18, "O"},
    {0x19, "P"}, {0x1A, "["}, {0x1B, "]"}, {0x1C, "Enter"}, {0x1D, "Ctrl"}, {0x1E, "A"},
    {0x1F, "S"}, {0x20, "D"}, {0x21, "F"}, {0x22, "G"}, {0x23, "H"}, {0x24, "J"},
    {0x25, "K"}, {0x26, "L"}, {0x27, ";"}, {0x28, "'"}, {0x29, "`"}, {0x2A, "Shift"},
    {0x2B, "\\"}, {0x2C, "Z"}, {0x2D, "X"}, {0x2E, "C"}, {0x2F, "V"}, {0x30, "B"},
    {0x31, "N"}, {0x32, "M"}, {0x33, ","}, {0x34, "."}, {0x35, "/"}, {0x36, "Right Shift"},
    {0x37, "Num *"}, {0x38, "Alt"}, {0x39, "Space"}, {0x3A, "Caps Lock"}, {0x3B, "F1"},
    {0x3C, "F2"}, {0x3D, "F3"}, {0x3E, "F4"}, {0x3F, "F5"}, {0x40, "F6"}, {0x41, "F7"},
    {0x42, "F8"}, {0x43, "F9"}, {0x44, "F10"}, {0x45, "Num Lock"}, {0x46, "Scroll Lock"},
    {0x47, "Num 7"}, {0x48, "Num 8"}, {0x49, "Num 9"}, {0x4A, "Num -"}, {0x4B, "Num 4"},
    {0x4C, "Num 5"}, {0x4D, "Num 6"}, {0x4E, "Num +"}, {0x4F, "Num 1"}, {0x50, "Num 2"},
    {0x51, "Num 3"}, {0x52, "Num 0"}, {0x53, "Num ."}, {0x56, "<>"}, {0x57, "F11"},
    {0x58, "F12"}, {0x64, "F13"}, {0x65, "F14"}, {0x66, "F15"}, {0x70, "Kana"},
    {0x94, "Kanji"}, {0x9C, "Num Enter"}, {0x9D, "Right Ctrl"}, {0xB5, "Num /"},
    {0xB7, "Print Screen"}, {0xB8, "Right Alt"}, {0xC5, "Pause"}, {0xC7, "Home"},
    {0xC8, "Up"}, {0xC9, "Page Up"}, {0xCB, "Left"}, {0xCD, "Right"}, {0xCF, "End"},
    {0xD0, "Down"}, {0xD1, "Page Down"}, {0xD2, "Insert"}, {0xD3, "Delete"},
    {0xDB, "Left Windows"}, {0xDC, "Right Windows"}, {0xDD, "Menu"},
};

const char* nameOfKey(int key)
{
    // key is an int, so a value that fits no byte matches nothing; key_name turns the null into an
    // empty string.
    for (const KeyName& k : kKeyNames)
        if (k.code == key)
            return k.name;
    return nullptr;
}

// InputNoEffect counts as success: a poll may acquire a device again after its earlier acquire
// worked but the read that followed failed.
bool ok(pf::InputResult r) { return r == pf::InputOk || r == pf::InputNoEffect; }

std::int32_t readS32(const std::uint8_t* p)
{
    const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                            (static_cast<std::uint32_t>(p[2]) << 16) |
                            (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(v);
}

}  // namespace

void keyboard_feed_set(std::uint8_t key, bool down) { gKeyFeed[key] = down ? 0x80 : 0; }
void keyboard_feed_clear() { gKeyFeed.fill(0); }

std::string key_name(int key)
{
    const char* n = nameOfKey(key);
    return n ? n : "";
}

// ------------------------------------------------------------------ devices

input_device_dx8::~input_device_dx8()
{
    if (device_ && acquired_)
        device_->unacquire();
}

bool input_device_dx8::initialise(pf::InputSystem& system, const pf::InputGuid& guid,
                                  pf::WindowHandle window)
{
    pf::InputDevicePtr dev = system.createDevice(guid);
    if (!dev)
        return false;
    pf::InputDeviceInfo info;
    // The members are set only after all three calls have worked, so a failure leaves this object
    // without a device.
    if (dev->setDataFormat(format()) != pf::InputOk ||
        dev->setCooperativeLevel(window, pf::InputCoopNonExclusive | pf::InputCoopBackground) !=
            pf::InputOk ||
        dev->getDeviceInfo(info) != pf::InputOk)
        return false;
    // Has to come before enumerate_controls, because the joystick's version asks device_ which
    // objects exist.
    device_ = std::move(dev);
    info_ = info;
    guid_ = guid;
    enumerate_controls();
    acquired_ = false;
    return true;
}

// ------------------------------------------------------------------ keyboard

void input_keyboard_dx8::enumerate_controls()
{
    names_.fill(std::string());
    key_count_ = 0;
    for (const KeyName& k : kKeyNames) {
        names_[k.code] = k.name;
        // One past the highest code: the table ends at 0xDD, so the count is 222. A code in a gap,
        // such as 0x54, is still a valid control but has an empty name.
        key_count_ = std::max(key_count_, k.code + 1);
    }
}

bool input_keyboard_dx8::poll()
{
    // Having no device is not an error; false is kept for a device that cannot be acquired or
    // read.
    if (!device_)
        return true;
    if (!acquired_) {
        if (!ok(device_->acquire())) {
            state_.fill(0);
            return false;
        }
        acquired_ = true;
    }
    if (device_->getDeviceState(state_.data(), static_cast<std::uint32_t>(state_.size())) !=
        pf::InputOk) {
        // The next poll acquires again. The state is zeroed so that no key stays pressed while the
        // device is lost.
        acquired_ = false;
        state_.fill(0);
    }
    // Merged after the read, which fills state_ anew. A key is down if either source says so, but
    // fed keys count only while the keyboard is acquired.
    if (acquired_)
        for (std::size_t i = 0; i < state_.size(); ++i)
            state_[i] |= gKeyFeed[i];
    return acquired_;
}

bool input_keyboard_dx8::pressed(int c) const
{
    return c >= 0 && c < key_count_ && (state_[static_cast<std::size_t>(c)] & 0x80) != 0;
}

std::string input_keyboard_dx8::control_name(int c) const
{
    if (c < 0 || c >= key_count_)
        return {};
    return names_[static_cast<std::size_t>(c)];
}

bool input_keyboard_dx8::control_kind(int c, int& kind, int& number) const
{
    if (c < 0 || c >= key_count_)
        return false;
    // A key's number is its key code, the same as its index in the control list.
    kind = control_button;
    number = c;
    return true;
}

// ------------------------------------------------------------------ game controller

namespace {

// Describes where a kind of control lies in the device state: the offset of the first, the
// distance to the next and how many are allowed, plus the ending for the name.
struct KindInfo {
    const char* suffix;
    std::uint32_t base;
    std::uint32_t step;
    int most;
};

KindInfo kindInfo(int kind)
{
    switch (kind) {
    case control_button: return {"", pf::InputJoyButton0, 1, 128};
    case control_slider_pos: return {" +", pf::InputJoySlider0, 4, 2};
    case control_slider_neg: return {" -", pf::InputJoySlider0, 4, 2};
    case control_hat_left: return {" L", pf::InputJoyHat0, 4, 4};
    case control_hat_right: return {" R", pf::InputJoyHat0, 4, 4};
    case control_hat_down: return {" D", pf::InputJoyHat0, 4, 4};
    case control_hat_up: return {" U", pf::InputJoyHat0, 4, 4};
    default: break;
    }
    // Both directions of an axis share one offset: x_pos and x_neg give axis 0, y_pos and y_neg
    // give axis 1. This needs the kinds to stay in the order of the state's axes, with each
    // positive kind even and its negative right after it.
    if (kind >= control_x_pos && kind <= control_rz_neg) {
        const std::uint32_t axis = static_cast<std::uint32_t>(kind - control_x_pos) / 2;
        return {(kind % 2 == 0) ? " +" : " -", pf::InputJoyX + 4 * axis, 0, 1};
    }
    // An unknown kind allows 0 controls, so add_control refuses it.
    return {"", 0, 0, 0};
}

struct AxisObject {
    std::uint32_t offset;
    const char* name;
    int positiveKind;
};

constexpr AxisObject kAxisObjects[] = {
    {pf::InputJoyX, "X Axis", control_x_pos},       {pf::InputJoyY, "Y Axis", control_y_pos},
    {pf::InputJoyZ, "Z Axis", control_z_pos},       {pf::InputJoyRx, "X Rotation", control_rx_pos},
    {pf::InputJoyRy, "Y Rotation", control_ry_pos}, {pf::InputJoyRz, "Z Rotation", control_rz_pos},
    {pf::InputJoySlider0, "Slider", control_slider_pos},
    {pf::InputJoySlider1, "Slider 2", control_slider_pos},
};

}  // namespace

void input_joystick_dx8::add_control(const std::string& object, int kind)
{
    const KindInfo k = kindInfo(kind);
    if (controls_.size() >= kJoystickControlLimit || per_kind_[static_cast<std::size_t>(kind)] >= k.most)
        return;
    control c;
    // Numbers run separately for each kind, from 0. The second hat-up control gets number 1 and
    // the offset InputJoyHat0 + 4 * 1.
    c.number = per_kind_[static_cast<std::size_t>(kind)];
    c.kind = kind;
    c.offset = k.base + k.step * static_cast<std::uint32_t>(c.number);
    c.name = object + k.suffix;
    controls_.push_back(c);
    ++per_kind_[static_cast<std::size_t>(kind)];
}

void input_joystick_dx8::enumerate_controls()
{
    // Rebuilding the list also drops thresholds set earlier, since they are stored in the
    // controls.
    controls_.clear();
    per_kind_.fill(0);
    if (!device_)
        return;
    // Axes and sliders first (the negative direction before the positive
    // one), then hats, then buttons: the order of the device's objects.
    for (const AxisObject& a : kAxisObjects) {
        if (device_->getObjectInfo(a.offset) != pf::InputOk)
            continue;
        // The negative kind is the positive one plus 1; compute_values tells them apart by the odd
        // number.
        add_control(a.name, a.positiveKind + 1);
        add_control(a.name, a.positiveKind);
    }
    for (std::uint32_t h = 0; h < pf::kInputJoystickHats; ++h) {
        if (device_->getObjectInfo(pf::InputJoyHat0 + 4 * h) != pf::InputOk)
            continue;
        const std::string name = h == 0 ? "Hat Switch" : "Hat Switch " + std::to_string(h + 1);
        add_control(name, control_hat_up);
        add_control(name, control_hat_right);
        add_control(name, control_hat_down);
        add_control(name, control_hat_left);
    }
    for (std::uint32_t b = 0; b < pf::kInputJoystickButtons; ++b) {
        if (device_->getObjectInfo(pf::InputJoyButton0 + b) != pf::InputOk)
            continue;
        add_control("Button " + std::to_string(b + 1), control_button);
    }
}

void input_joystick_dx8::compute_values(const std::array<std::uint8_t, pf::kInputJoystickStateSize>& state)
{
    for (control& c : controls_) {
        // The four bytes of an axis or hat must lie inside the state. Buttons take one byte and
        // are tested on their own below.
        if (c.offset + 4 > state.size() && c.kind != control_button)
            continue;
        if (c.kind == control_button) {
            c.value = (c.offset < state.size() && state[c.offset] != 0) ? 1.0f : 0.0f;
        } else if (c.kind >= control_slider_pos && c.kind <= control_rz_neg) {
            const double v = readS32(state.data() + c.offset);
            const bool negative = (c.kind % 2) == 1;
            if (negative) {
                // Axis values run from 0 to 65535 with the centre near 32768. With a threshold of
                // 0.5 the cut is 16384: a reading of 8192 gives 0.5 and 0 gives 1.0. A reading at
                // or above the cut writes nothing and keeps the 0 that poll set.
                const double cut = double{c.threshold} * 32768.0;
                if (cut > v && cut != 0.0)
                    c.value = static_cast<float>(std::min(1.0, (cut - v) / cut));
            } else {
                // The mirror case: with a threshold of 0.5, t is 49151.5 and s is 16383.5, so
                // 65535 gives 1.0. A larger threshold makes the control respond nearer the centre;
                // at 0 it never responds, and the tests on cut and s prevent a division by zero.
                const double t = (1.0 - double{c.threshold}) * 32767.0 + 32768.0;
                const double s = double{c.threshold} * 32767.0;
                if (v > t && s > 0.0)
                    c.value = static_cast<float>(std::min(1.0, (v - t) / s));
            }
        } else {
            const std::uint32_t raw = static_cast<std::uint32_t>(readS32(state.data() + c.offset));
            // A hat in its centre position reports 0xFFFF in the low word; its four directions
            // stay at 0.
            if ((raw & 0xFFFF) == 0xFFFF)
                continue;
            const std::int64_t v = raw;
            bool on = false;
            switch (c.kind) {
            // Angles are in hundredths of a degree, clockwise from up. The ranges share their end
            // points, so a diagonal turns on two directions: 4500 is up and right, 31500 is left
            // and up. 9000 is right alone.
            case control_hat_up: on = v > 31499 || v <= 4500; break;
            case control_hat_right: on = v >= 4500 && v <= 13500; break;
            case control_hat_down: on = v >= 13500 && v <= 22500; break;
            case control_hat_left: on = v >= 22500 && v <= 31500; break;
            default: break;
            }
            c.value = on ? 1.0f : 0.0f;
        }
    }
}

bool input_joystick_dx8::poll()
{
    if (!device_)
        return true;
    // Done before anything can return early, so a lost, newly acquired or still unchanged device
    // reads as all zero.
    for (control& c : controls_)
        c.value = 0.0f;
    std::array<std::uint8_t, pf::kInputJoystickStateSize> state{};
    if (!acquired_) {
        // The poll that acquires only records the resting state for later comparison and reports
        // no values. If any of the three steps fails, the next poll starts again from acquire.
        if (ok(device_->acquire()) && ok(device_->poll()) &&
            device_->getDeviceState(acquired_state_.data(), pf::kInputJoystickStateSize) == pf::InputOk) {
            acquired_ = true;
            waiting_for_change_ = true;
        }
        return acquired_;
    }
    if (!ok(device_->poll()) ||
        device_->getDeviceState(state.data(), pf::kInputJoystickStateSize) != pf::InputOk) {
        // Acquiring again also records a new resting state, so the wait for a first change starts
        // over.
        acquired_ = false;
        return false;
    }
    // A device reports nothing until its state first differs from the one
    // read when it was acquired: triggers resting at one end of a shared
    // axis would otherwise count as pressed from the start.
    if (waiting_for_change_ && state == acquired_state_)
        return true;
    compute_values(state);
    // From now on the state is evaluated even when it equals the resting one, so that releasing a
    // control is seen.
    waiting_for_change_ = false;
    return acquired_;
}

float input_joystick_dx8::value(int c) const
{
    if (c < 0 || c >= control_count())
        return 0.0f;
    return controls_[static_cast<std::size_t>(c)].value;
}

std::string input_joystick_dx8::control_name(int c) const
{
    if (c < 0 || c >= control_count())
        return {};
    return controls_[static_cast<std::size_t>(c)].name;
}

bool input_joystick_dx8::control_kind(int c, int& kind, int& number) const
{
    if (c < 0 || c >= control_count())
        return false;
    kind = controls_[static_cast<std::size_t>(c)].kind;
    number = controls_[static_cast<std::size_t>(c)].number;
    return true;
}

// Turns a kind and number, as control_kind reports them, back into a list index; -1 if this device
// has no such control.
int input_joystick_dx8::find_control(int kind, int number) const
{
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].kind == kind && controls_[i].number == number)
            return static_cast<int>(i);
    return -1;
}

void input_joystick_dx8::set_threshold(int c, float factor)
{
    // Written as a negated range test so that a NaN is refused as well.
    if (c < 0 || c >= control_count() || !(factor >= 0.0f && factor <= 1.0f))
        return;
    controls_[static_cast<std::size_t>(c)].threshold = factor;
}

// ------------------------------------------------------------------ input object

input_dx8::input_dx8() { gCurrent = this; }

input_dx8::~input_dx8()
{
    // Devices are let go before the input system that created them.
    for (input_device_dx8* d : devices_)
        d->release();
    devices_.clear();
    system_.reset();
    // A newer object may have taken the place in the meantime; its registration must stay.
    if (gCurrent == this)
        gCurrent = nullptr;
}

input_dx8* input_dx8::current() { return gCurrent; }

bool input_dx8::register_window(pf::WindowHandle window)
{
    // Stored before refresh, which hands it to each new device. If no system can be created, later
    // calls to refresh and poll find none and do nothing to devices.
    window_ = window;
    system_ = pf::inputCreate();
    if (!system_)
        return false;
    return refresh();
}

bool input_dx8::refresh()
{
    if (!system_)
        return true;
    system_->pump();
    guids_.clear();
    // Inserted ahead of the controllers, so the device limit cannot crowd out the keyboard.
    guids_.insert(pf::kInputGuidSysKeyboard);
    for (const pf::InputGuid& g : system_->enumGameControllers()) {
        if (guids_.size() >= kInputDeviceLimit)
            break;
        guids_.insert(g);
    }

    // Only devices that are gone are dropped. The others keep their objects, with their acquired
    // state and thresholds, but their index within a type can move down: without controller 0,
    // controller 1 becomes 0. The GUID is the lasting way to name a device.
    for (auto it = devices_.begin(); it != devices_.end();) {
        if (guids_.count((*it)->guid()) == 0) {
            (*it)->release();
            it = devices_.erase(it);
        } else {
            ++it;
        }
    }
    for (const pf::InputGuid& g : guids_) {
        const bool listed = std::any_of(devices_.begin(), devices_.end(),
                                        [&](const input_device_dx8* d) { return d->guid() == g; });
        // No object is made for the mouse, even if its GUID is listed.
        if (listed || g == pf::kInputGuidSysMouse)
            continue;
        input_device_dx8* d = nullptr;
        if (g == pf::kInputGuidSysKeyboard)
            d = new input_keyboard_dx8;
        else
            d = new input_joystick_dx8;
        // A device that fails to start is not listed, so the next refresh tries it again.
        if (d->initialise(*system_, g, window_))
            devices_.push_back(d);
        else
            d->release();
    }
    return true;
}

bool input_dx8::poll()
{
    if (system_)
        system_->pump();
    // The result of a single device is dropped: one lost controller does not stop the others from
    // being polled.
    for (input_device_dx8* d : devices_)
        d->poll();
    return true;
}

int input_dx8::count(int type) const
{
    int n = 0;
    for (const input_device_dx8* d : devices_)
        if (d->type() == type)
            ++n;
    return n;
}

// index counts only devices of the given type, in list order, so the keyboard does not shift the
// controllers' numbers. An index out of range, negative ones included, answers null.
input_device_dx8* input_dx8::device(int type, int index) const
{
    int n = 0;
    for (input_device_dx8* d : devices_) {
        if (d->type() != type)
            continue;
        if (n == index)
            return d;
        ++n;
    }
    return nullptr;
}

bool input_dx8::present(int type, int index) const
{
    const input_device_dx8* d = device(type, index);
    return d && d->has_device();
}

input_device_dx8* input_dx8::find(const pf::InputGuid& guid) const
{
    // Goes through the types one by one; a null from device marks the end of a type's devices.
    for (int type = 0; type <= device_abstract; ++type)
        for (int i = 0;; ++i) {
            input_device_dx8* d = device(type, i);
            if (!d)
                break;
            if (d->guid() == guid)
                return d;
        }
    return nullptr;
}

}  // namespace qul::peripheral
