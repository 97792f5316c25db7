/*
 * Gives the game its keyboard, mouse, joysticks and controller slots through one interface, backed
 * either by SDL or by a scripted fake. inputCreate() picks the back end, starts it for the first
 * System and shares it with later ones; the last System to go stops it. Device objects store no
 * input values: a read goes to the back end, which fills a fixed byte record. Arrivals and
 * removals are queued and reach the registered procedures when pump() runs. Only the registration
 * list is locked; the joystick table and the queue are not, so they belong to a single thread.
 */
#include "platform/pfInput.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>

namespace pf {

// The system keyboard and mouse keep the ids that the settings file stores
// for them.
const InputGuid kInputGuidSysKeyboard = {0x61, 0x2B, 0x1D, 0x6F, 0xA0, 0xD5, 0xCF, 0x11,
                                         0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00};
const InputGuid kInputGuidSysMouse = {0x60, 0x2B, 0x1D, 0x6F, 0xA0, 0xD5, 0xCF, 0x11,
                                      0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00};
// {4D1E55B2-F16F-11CF-88CB-001111000030}
const InputGuid kInputGuidHidInterface = {0xB2, 0x55, 0x1E, 0x4D, 0x6F, 0xF1, 0xCF, 0x11,
                                          0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30};
// {745A17A0-74D3-11D0-B6FE-00A0C90F57DA}
const InputGuid kInputGuidHidDevice = {0xA0, 0x17, 0x5A, 0x74, 0xD3, 0x74, 0xD0, 0x11,
                                       0xB6, 0xFE, 0x00, 0xA0, 0xC9, 0x0F, 0x57, 0xDA};

namespace {

// Byte offsets of the axes in the joystick record, by axis number. packJoystick() writes through
// this table and getObjectInfo() searches it, so both agree on which axis sits where.
constexpr std::uint32_t kAxisOffsets[kInputJoystickAxes] = {
    InputJoyX, InputJoyY, InputJoyZ, InputJoyRx, InputJoyRy, InputJoyRz,
    InputJoySlider0, InputJoySlider1};

// Writes the lowest byte first whatever the machine's own order: 0x11223344 becomes 44 33 22 11.
// The mouse and joystick records are both built with this.
void put32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

// One physical joystick, attached or gone. Entries are never removed, so a
// device object can look its joystick up by id at any time.
struct Joystick {
    InputGuid instance{};
    InputGuid product{};
    std::string name;
    std::string path;
    bool attached = true;
    std::uint32_t generation = 0;  // raised on every re-attachment
    std::uint32_t axes = 0;
    std::uint32_t buttons = 0;
    std::uint32_t hats = 0;
    std::int32_t slot = -1;  // game-controller slot, -1 none
    std::uint8_t subtype = XInputSubtypeGamepad;
    // Values of the fake back end.
    std::uint32_t axisValue[kInputJoystickAxes] = {};
    bool buttonDown[kInputJoystickButtons] = {};
    std::uint32_t hatValue[kInputJoystickHats] = {};
    // SDL.
    SDL_Joystick* sdlJoystick = nullptr;
    SDL_GameController* sdlController = nullptr;
    SDL_JoystickID sdlId = -1;
    std::array<std::uint8_t, 16> sdlGuid{};
    // Tells apart attached joysticks whose SDL GUIDs are equal, as two pads of the same model can
    // have. Together with the GUID it determines the instance id.
    std::uint32_t occurrence = 0;
};

struct Notification {
    std::uint32_t event;
    std::u16string name;
};

struct Registration {
    std::uint32_t id;
    WindowHandle window;
    InputNotificationProc procedure;
    void* user;
};

struct Registry {
    std::mutex mutex;
    std::vector<Registration> registrations;
    // Starts at 1 because 0 is what inputRegisterNotification() returns for a refusal.
    std::uint32_t nextId = 1;
};

Registry& registry()
{
    static Registry* r = new Registry;  // lives to the end of the process
    return *r;
}

// Each byte becomes one UTF-16 unit, with no UTF-8 decoding, which is exact for the ASCII paths
// built below. The unsigned loop variable keeps bytes above 127 from turning negative.
std::u16string widen(const std::string& text)
{
    std::u16string out;
    for (unsigned char c : text)
        out.push_back(static_cast<char16_t>(c));
    return out;
}

// What both back ends share: the joystick table, the queued notifications
// and the slot bookkeeping; each back end supplies the raw reads.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual void takeEvents() = 0;
    virtual void readKeyboard(std::uint8_t* keys) = 0;
    virtual void readMouse(std::int32_t& dx, std::int32_t& dy, std::int32_t& wheel,
                           std::uint8_t* buttons) = 0;
    virtual void readJoystick(Joystick& joystick, std::uint8_t* state) = 0;
    virtual bool slotCapabilities(std::uint32_t slot, std::uint8_t& subtype) = 0;
    virtual bool slotState(std::uint32_t slot, XInputState& state) = 0;

    // Finds detached joysticks as well as attached ones, so callers that need a live one test
    // attached themselves. Null for an id that is not in the table.
    Joystick* find(const InputGuid& instance)
    {
        for (auto& j : joysticks)
            if (j->instance == instance)
                return j.get();
        return nullptr;
    }

    void notify(std::uint32_t event, const std::string& path)
    {
        pending.push_back({event, widen(path)});
    }

    void deliver()
    {
        // Swapping the queue out first means that a notification raised by a procedure waits for
        // the next pump() and does not disturb this loop.
        std::deque<Notification> batch;
        batch.swap(pending);
        for (const Notification& n : batch) {
            std::vector<Registration> copy;
            {
                Registry& r = registry();
                std::lock_guard<std::mutex> lock(r.mutex);
                // The procedures run on a copy, after the lock is let go: one that registers or
                // unregisters would otherwise lock the same mutex twice. The copy is made anew for
                // each notification, so such a change takes effect from the next one.
                copy = r.registrations;
            }
            for (const Registration& reg : copy)
                reg.procedure(reg.user, n.event, kInputDeviceTypeInterface, kInputGuidHidInterface,
                              n.name);
        }
    }

    // Fills the 80-byte record from the joystick's values.
    static void packJoystick(const std::uint32_t* axes, std::uint32_t axisCount,
                             const std::uint32_t* hats, std::uint32_t hatCount, const bool* buttons,
                             std::uint32_t buttonCount, std::uint8_t* state)
    {
        std::memset(state, 0, kInputJoystickStateSize);
        // A hat value of 0 means up, so hats that the joystick lacks must be set to centred; the
        // zeros left by the memset would read as a constant push.
        for (std::uint32_t i = 0; i < kInputJoystickHats; ++i)
            put32(state + InputJoyHat0 + 4 * i, kInputHatCentred);
        for (std::uint32_t i = 0; i < axisCount && i < kInputJoystickAxes; ++i)
            put32(state + kAxisOffsets[i], axes[i]);
        for (std::uint32_t i = 0; i < hatCount && i < kInputJoystickHats; ++i)
            put32(state + InputJoyHat0 + 4 * i, hats[i]);
        for (std::uint32_t i = 0; i < buttonCount && i < kInputJoystickButtons; ++i)
            state[InputJoyButton0 + i] = buttons[i] ? 0x80 : 0;
    }

    // Held by pointer, so a Joystick* from find() stays good when the vector grows.
    std::vector<std::unique_ptr<Joystick>> joysticks;
    std::deque<Notification> pending;
    // Living System objects on this back end. start() runs when the first one is made and stop()
    // when the count returns to 0.
    std::uint32_t users = 0;
};

// ------------------------------------------------------------------ device object

enum class DeviceKind { Keyboard, Mouse, Joystick };

// A handle on one input device, used in order: setDataFormat(), acquire(), then getDeviceState().
// Leaving out a step gives an error result. A joystick is looked up again by id at each read, so a
// removal shows at the next one.
class Device : public InputDevice {
public:
    Device(Backend* backend, DeviceKind kind, const InputGuid& instance, std::uint32_t generation)
        : backend_(backend), kind_(kind), instance_(instance), generation_(generation)
    {
    }

    // The pair returned here is what System::findDevice() takes to get back to the instance.
    // joystick() is null for the keyboard and the mouse, which have no path, so they end in
    // InputInvalid.
    InputResult guidAndPath(InputGuid& classGuid, std::string& path) override
    {
        Joystick* j = joystick();
        if (!j)
            return kind_ == DeviceKind::Joystick ? InputUnplugged : InputInvalid;
        classGuid = kInputGuidHidDevice;
        path = j->path;
        return InputOk;
    }

    InputResult setCooperativeLevel(WindowHandle window, std::uint32_t flags) override
    {
        const bool exclusive = (flags & InputCoopExclusive) != 0;
        const bool shared = (flags & InputCoopNonExclusive) != 0;
        const bool fore = (flags & InputCoopForeground) != 0;
        const bool back = (flags & InputCoopBackground) != 0;
        // Exactly one flag of each pair must be set. Exclusive with foreground passes this test;
        // exclusive together with non-exclusive, or neither of them, is refused. The window is
        // looked at only for foreground use.
        if (exclusive == shared || fore == back)
            return InputInvalid;
        if (fore && !isWindow(window))
            return InputInvalid;
        cooperation_ = flags;
        return InputOk;
    }

    InputResult setDataFormat(InputFormat format) override
    {
        // The format is fixed while the device is acquired, so unacquire() has to come first. Each
        // kind takes just its own format, which lets getDeviceState() choose the record layout by
        // kind_ alone.
        if (acquired_)
            return InputInvalid;
        const InputFormat expected = kind_ == DeviceKind::Keyboard ? InputFormatKeyboard
                                     : kind_ == DeviceKind::Mouse  ? InputFormatMouse
                                                                   : InputFormatJoystick;
        if (format != expected)
            return InputInvalid;
        format_ = format;
        return InputOk;
    }

    InputResult acquire() override
    {
        // The format must have been set before. Acquiring twice answers InputOk both times, while
        // a second unacquire() answers InputNoEffect.
        if (format_ == InputFormatNone)
            return InputInvalid;
        if (kind_ == DeviceKind::Joystick && !joystick())
            return InputUnplugged;
        acquired_ = true;
        return InputOk;
    }

    InputResult unacquire() override
    {
        if (!acquired_)
            return InputNoEffect;
        acquired_ = false;
        return InputOk;
    }

    InputResult poll() override
    {
        // An acquired joystick answers InputOk, the other kinds InputNoEffect. No values are read
        // here: pump() lets the back end update and getDeviceState() fetches them.
        if (kind_ == DeviceKind::Joystick) {
            if (!joystick())
                return InputUnplugged;
            return acquired_ ? InputOk : InputNotAcquired;
        }
        return acquired_ ? InputNoEffect : InputNotAcquired;
    }

    InputResult getDeviceState(void* out, std::uint32_t size) override
    {
        if (out == nullptr)
            return InputInvalid;
        // This is tested before acquired_, so a joystick that went away reports InputUnplugged
        // even though it is still marked as acquired. It also makes sure that joystick() is not
        // null where it is dereferenced below.
        if (kind_ == DeviceKind::Joystick && !joystick())
            return InputUnplugged;
        if (!acquired_)
            return InputNotAcquired;
        auto* bytes = static_cast<std::uint8_t*>(out);
        switch (kind_) {
        case DeviceKind::Keyboard:
            if (size != kInputKeyboardStateSize)
                return InputInvalid;
            backend_->readKeyboard(bytes);
            return InputOk;
        case DeviceKind::Mouse: {
            if (size != kInputMouseStateSize)
                return InputInvalid;
            std::int32_t dx = 0, dy = 0, wheel = 0;
            std::uint8_t buttons[4] = {};
            backend_->readMouse(dx, dy, wheel, buttons);
            // Layout of the record: dx at byte 0, dy at 4 and the wheel at 8, as signed 32-bit
            // values, then four button bytes from 12 to 15.
            put32(bytes, static_cast<std::uint32_t>(dx));
            put32(bytes + 4, static_cast<std::uint32_t>(dy));
            put32(bytes + 8, static_cast<std::uint32_t>(wheel));
            std::memcpy(bytes + 12, buttons, 4);
            return InputOk;
        }
        case DeviceKind::Joystick:
            if (size != kInputJoystickStateSize)
                return InputInvalid;
            backend_->readJoystick(*joystick(), bytes);
            return InputOk;
        }
        return InputFailed;
    }

    // Tells whether the joystick really has an object at this byte offset of its record. The
    // record has room for more axes, hats and buttons than most devices own, so the joystick's own
    // counts decide.
    InputResult getObjectInfo(std::uint32_t offset) override
    {
        if (kind_ != DeviceKind::Joystick)
            return InputObjectNotFound;
        Joystick* j = joystick();
        if (!j)
            return InputUnplugged;
        for (std::uint32_t i = 0; i < j->axes && i < kInputJoystickAxes; ++i)
            if (kAxisOffsets[i] == offset)
                return InputOk;
        // Hats take 4 bytes each. With one hat, InputJoyHat0 is found, InputJoyHat0 + 2 fails the
        // alignment test, and InputJoyHat0 + 4 names hat 1, which is not below the count.
        if (offset >= InputJoyHat0 && offset < InputJoyButton0 && (offset - InputJoyHat0) % 4 == 0 &&
            (offset - InputJoyHat0) / 4 < j->hats)
            return InputOk;
        // Buttons take one byte each, so with 10 of them the offsets InputJoyButton0 to
        // InputJoyButton0 + 9 are found.
        if (offset >= InputJoyButton0 && offset < kInputJoystickStateSize &&
            offset - InputJoyButton0 < j->buttons)
            return InputOk;
        return InputObjectNotFound;
    }

    InputResult getDeviceInfo(InputDeviceInfo& info) override
    {
        info = InputDeviceInfo{};
        info.instance = instance_;
        switch (kind_) {
        case DeviceKind::Keyboard:
            info.product = kInputGuidSysKeyboard;
            info.productName = "Keyboard";
            return InputOk;
        case DeviceKind::Mouse:
            info.product = kInputGuidSysMouse;
            info.productName = "Mouse";
            return InputOk;
        case DeviceKind::Joystick: {
            // The record stays readable after the device went away.
            Joystick* j = backend_->find(instance_);
            if (!j)
                return InputUnplugged;
            info.product = j->product;
            info.productName = j->name;
            return InputOk;
        }
        }
        return InputFailed;
    }

private:
    // The joystick while it is the one this object was made for.
    Joystick* joystick()
    {
        if (kind_ != DeviceKind::Joystick)
            return nullptr;
        Joystick* j = backend_->find(instance_);
        // The generation ties this object to one attachment. Made at generation 0, it stays
        // unplugged after the joystick is pulled out and put back, since the record is then at 1;
        // a new object from createDevice() is needed.
        if (!j || !j->attached || j->generation != generation_)
            return nullptr;
        return j;
    }

    // Not owned. The back ends are never deleted, so the pointer stays good even if the Device
    // outlives its System.
    Backend* backend_;
    DeviceKind kind_;
    InputGuid instance_;
    std::uint32_t generation_;
    std::uint32_t cooperation_ = 0;
    InputFormat format_ = InputFormatNone;
    bool acquired_ = false;
};

// ------------------------------------------------------------------ input system

class System : public InputSystem {
public:
    explicit System(Backend* backend) : backend_(backend) {}
    ~System() override
    {
        // The count was raised by inputCreate(), not by the constructor, so a System has to be
        // made there to keep start() and stop() balanced.
        if (--backend_->users == 0)
            backend_->stop();
    }

    // Lists attached joysticks only, in the order the back end first saw them. The keyboard and
    // the mouse are left out; their fixed ids are enough to create them.
    std::vector<InputGuid> enumGameControllers() override
    {
        std::vector<InputGuid> out;
        for (auto& j : backend_->joysticks)
            if (j->attached)
                out.push_back(j->instance);
        return out;
    }

    InputDevicePtr createDevice(const InputGuid& instance) override
    {
        // The keyboard and the mouse have no table entry and no attachment to follow, so the
        // generation passed for them is never looked at.
        if (instance == kInputGuidSysKeyboard)
            return std::make_shared<Device>(backend_, DeviceKind::Keyboard, instance, 0);
        if (instance == kInputGuidSysMouse)
            return std::make_shared<Device>(backend_, DeviceKind::Mouse, instance, 0);
        Joystick* j = backend_->find(instance);
        if (!j || !j->attached)
            return nullptr;
        return std::make_shared<Device>(backend_, DeviceKind::Joystick, instance, j->generation);
    }

    bool findDevice(const InputGuid& classGuid, const std::string& path, InputGuid& instance) override
    {
        if (classGuid != kInputGuidHidDevice || path.empty())
            return false;
        for (auto& j : backend_->joysticks) {
            if (j->attached && j->path == path) {
                instance = j->instance;
                return true;
            }
        }
        return false;
    }

    bool xinputCapabilities(std::uint32_t slot, std::uint8_t& subtype) override
    {
        // The slot is checked here for both back ends; the fake one uses it as an array index
        // without a test of its own.
        if (slot >= kXInputSlots)
            return false;
        return backend_->slotCapabilities(slot, subtype);
    }

    bool xinputState(std::uint32_t slot, XInputState& state) override
    {
        if (slot >= kXInputSlots)
            return false;
        return backend_->slotState(slot, state);
    }

    void pump() override
    {
        // Events are taken first, so changes found now are delivered in this same call. By the
        // time a procedure runs, the joystick table already shows the new state.
        backend_->takeEvents();
        backend_->deliver();
    }

private:
    Backend* backend_;
};

// ------------------------------------------------------------------ SDL back end

std::string hex(const std::uint8_t* bytes, std::size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        // Two digits per byte, high half first: 0x4E gives "4e".
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

std::uint32_t hatHundredths(Uint8 hat)
{
    // The result is in hundredths of a degree, clockwise from up: right is 90 degrees, so 9000.
    // The centred position needs a value of its own, because 0 is taken by up.
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return kInputHatCentred;
    }
}

// SDL's sticks grow downwards; the slot path's grow upwards.
std::int16_t flipY(Sint16 v)
{
    // Negating -32768 gives 32768, which 16 bits cannot hold, so it is pinned to 32767. Other
    // values flip exactly: 100 becomes -100.
    return v == -32768 ? static_cast<std::int16_t>(32767) : static_cast<std::int16_t>(-v);
}

// Reads devices through SDL. Held keys and buttons come from SDL's current state, while short key
// taps and wheel turns, which that state would lose, are collected by the event watch. SDL may run
// a watch on another thread, so the members it writes are atomic.
class SdlBackend : public Backend {
public:
    bool start() override
    {
        // Without events there is neither keyboard nor mouse, so this is the one failure that is
        // passed on to inputCreate().
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
            return false;
        SDL_AddEventWatch(&SdlBackend::watch, this);
        // Pads keep reading while another window has the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // Without joystick support the game still has its keyboard and mouse.
        joysticksUp_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (joysticksUp_) {
            SDL_GameControllerUpdate();
            // Devices present at the start are opened without a notification; callers learn of
            // them from enumGameControllers().
            const int n = SDL_NumJoysticks();
            for (int i = 0; i < n; ++i)
                open(i, false);
            // The arrivals SDL queued for these devices are known already.
            SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYAXISMOTION + 0xFF);
        }
        int x = 0, y = 0;
        SDL_GetRelativeMouseState(&x, &y);  // start from no movement
        wheel_.store(0);
        return true;
    }

    void stop() override
    {
        // The records stay in the table as detached. If the back end is started again, open()
        // finds them by id and raises their generation, so Device objects from before stay
        // unplugged.
        for (auto& j : joysticks) {
            if (j->attached)
                close(*j);
            j->attached = false;
        }
        // The subsystems go down in the reverse order of start(), after the device handles above
        // were dealt with.
        if (joysticksUp_)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        joysticksUp_ = false;
        SDL_DelEventWatch(&SdlBackend::watch, this);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        pending.clear();
    }

    void takeEvents() override
    {
        if (!joysticksUp_)
            return;
        SDL_GameControllerUpdate();
        SDL_Event events[32];
        bool rescan = false;
        for (;;) {
            // Takes only the 256 event codes from SDL_JOYAXISMOTION on, which hold the joystick
            // and game-controller events. Keyboard, mouse and window events stay in the queue for
            // the rest of the program. Batches of up to 32 are taken until none is left.
            const int n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_JOYAXISMOTION,
                                         SDL_JOYAXISMOTION + 0xFF);
            if (n <= 0)
                break;
            for (int i = 0; i < n; ++i) {
                const SDL_Event& e = events[i];
                if (e.type == SDL_JOYDEVICEADDED) {
                    // Device indices shift as devices come and go: look at
                    // every one rather than the index the event names.
                    rescan = true;
                } else if (e.type == SDL_JOYDEVICEREMOVED) {
                    for (auto& j : joysticks) {
                        if (j->attached && j->sdlId == e.jdevice.which) {
                            close(*j);
                            j->attached = false;
                            // close() leaves the path in the record, so the notification can still
                            // carry it.
                            notify(kInputDeviceRemoval, j->path);
                        }
                    }
                }
            }
        }
        // Runs once, after all the removals, so the slots and occurrence numbers they freed can be
        // given out again. Several arrivals need only this one pass.
        if (rescan) {
            const int n = SDL_NumJoysticks();
            for (int i = 0; i < n; ++i)
                open(i, true);
        }
    }

    void readKeyboard(std::uint8_t* keys) override
    {
        std::memset(keys, 0, kInputKeyboardStateSize);
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        if (!state)
            return;
        for (int sc = 0; sc < count; ++sc) {
            // A tap that went down and up again since the last read (a slow
            // frame pumps both at once) still reads as held this once.
            const bool tapped = sc < SDL_NUM_SCANCODES && wentDown_[sc].exchange(0) != 0;
            if (!state[sc] && !tapped)
                continue;
            const std::uint8_t key = inputKeyOfSdlScancode(static_cast<std::uint32_t>(sc));
            // Keys are only switched on in this loop, never off: two scan codes lead to
            // KeyBackslash, and the idle one must not clear the other. Scan codes without a key
            // are dropped.
            if (key != 0)
                keys[key] = 0x80;
        }
    }

    void readMouse(std::int32_t& dx, std::int32_t& dy, std::int32_t& wheel,
                   std::uint8_t* buttons) override
    {
        int x = 0, y = 0;
        // SDL sets its movement back to zero on this call, and the wheel total is emptied in the
        // same way. Each movement is thus reported once, to whichever Device reads first.
        const Uint32 mask = SDL_GetRelativeMouseState(&x, &y);
        dx = x;
        dy = y;
        wheel = wheel_.exchange(0);
        buttons[0] = (mask & SDL_BUTTON_LMASK) ? 0x80 : 0;
        buttons[1] = (mask & SDL_BUTTON_RMASK) ? 0x80 : 0;
        buttons[2] = (mask & SDL_BUTTON_MMASK) ? 0x80 : 0;
        buttons[3] = (mask & SDL_BUTTON_X1MASK) ? 0x80 : 0;
    }

    void readJoystick(Joystick& j, std::uint8_t* state) override
    {
        std::uint32_t axes[kInputJoystickAxes] = {};
        std::uint32_t hats[kInputJoystickHats] = {};
        bool buttons[kInputJoystickButtons] = {};
        // Moves SDL's range of -32768 to 32767 up to 0 to 65535, with the centre at 32768. These
        // loops rely on the counts that open() has capped to stay inside the local arrays.
        for (std::uint32_t i = 0; i < j.axes; ++i)
            axes[i] = static_cast<std::uint32_t>(
                SDL_JoystickGetAxis(j.sdlJoystick, static_cast<int>(i)) + 32768);
        for (std::uint32_t i = 0; i < j.hats; ++i)
            hats[i] = hatHundredths(SDL_JoystickGetHat(j.sdlJoystick, static_cast<int>(i)));
        for (std::uint32_t i = 0; i < j.buttons; ++i)
            buttons[i] = SDL_JoystickGetButton(j.sdlJoystick, static_cast<int>(i)) != 0;
        packJoystick(axes, j.axes, hats, j.hats, buttons, j.buttons, state);
    }

    bool slotCapabilities(std::uint32_t slot, std::uint8_t& subtype) override
    {
        Joystick* j = inSlot(slot);
        if (!j)
            return false;
        subtype = j->subtype;
        return true;
    }

    bool slotState(std::uint32_t slot, XInputState& out) override
    {
        Joystick* j = inSlot(slot);
        if (!j)
            return false;
        SDL_GameController* c = j->sdlController;
        XInputState s;
        static const std::pair<SDL_GameControllerButton, std::uint16_t> kButtons[] = {
            {SDL_CONTROLLER_BUTTON_DPAD_UP, XInputDpadUp},
            {SDL_CONTROLLER_BUTTON_DPAD_DOWN, XInputDpadDown},
            {SDL_CONTROLLER_BUTTON_DPAD_LEFT, XInputDpadLeft},
            {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, XInputDpadRight},
            {SDL_CONTROLLER_BUTTON_START, XInputStart},
            {SDL_CONTROLLER_BUTTON_BACK, XInputBack},
            {SDL_CONTROLLER_BUTTON_LEFTSTICK, XInputLeftThumb},
            {SDL_CONTROLLER_BUTTON_RIGHTSTICK, XInputRightThumb},
            {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, XInputLeftShoulder},
            {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, XInputRightShoulder},
            {SDL_CONTROLLER_BUTTON_A, XInputA},
            {SDL_CONTROLLER_BUTTON_B, XInputB},
            {SDL_CONTROLLER_BUTTON_X, XInputX},
            {SDL_CONTROLLER_BUTTON_Y, XInputY},
        };
        for (const auto& [button, mask] : kButtons)
            if (SDL_GameControllerGetButton(c, button))
                s.buttons = static_cast<std::uint16_t>(s.buttons | mask);
        // Scales 0 to 32767 down to 0 to 255, rounding down: 16384 gives 127 and 32767 gives 255.
        // Negative readings count as not pressed.
        auto trigger = [&](SDL_GameControllerAxis a) {
            const int v = std::max<int>(0, SDL_GameControllerGetAxis(c, a));
            return static_cast<std::uint8_t>(v * 255 / 32767);
        };
        s.leftTrigger = trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        s.rightTrigger = trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        s.thumbLX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        s.thumbLY = flipY(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
        s.thumbRX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
        s.thumbRY = flipY(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
        // The packet number moves only when the state differs from the last one handed out for
        // this slot. If that one was number 7, an unchanged read gives 7 again and a newly pressed
        // button gives 8.
        XInputState& last = slots_[slot];
        const bool same = s.buttons == last.buttons && s.leftTrigger == last.leftTrigger &&
                          s.rightTrigger == last.rightTrigger && s.thumbLX == last.thumbLX &&
                          s.thumbLY == last.thumbLY && s.thumbRX == last.thumbRX &&
                          s.thumbRY == last.thumbRY;
        s.packetNumber = same ? last.packetNumber : last.packetNumber + 1;
        last = s;
        out = s;
        return true;
    }

private:
    static int SDLCALL watch(void* user, SDL_Event* event)
    {
        auto* keys = static_cast<SdlBackend*>(user)->wentDown_;
        // Auto-repeat is skipped; otherwise a key held down would mark itself again after a read
        // and then look tapped once it is released.
        if (event->type == SDL_KEYDOWN && event->key.repeat == 0) {
            const int sc = static_cast<int>(event->key.keysym.scancode);
            if (sc >= 0 && sc < SDL_NUM_SCANCODES)
                keys[sc].store(1);
        } else if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Keys pressed before the focus went are not the game's any more.
            for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
                keys[sc].store(0);
        }
        if (event->type == SDL_MOUSEWHEEL) {
            auto* self = static_cast<SdlBackend*>(user);
            // A flipped wheel reports its direction reversed, so the sign is turned back. Turns
            // add up until the next readMouse(): three notches make 360.
            const int notches = event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event->wheel.y
                                                                                 : event->wheel.y;
            // One notch moves the wheel axis by 120.
            self->wheel_.fetch_add(notches * 120);
        }
        return 0;
    }

    // Gives the attached controller in the slot, or null. Detached records are passed over, so
    // open() can also use this to see whether a slot is free.
    Joystick* inSlot(std::uint32_t slot)
    {
        for (auto& j : joysticks)
            if (j->attached && j->slot == static_cast<std::int32_t>(slot) && j->sdlController)
                return j.get();
        return nullptr;
    }

    // Opens the device at an SDL index and files it in the table, as a new record or as the return
    // of a known one. If SDL cannot open it, the table stays untouched. The announce flag is false
    // during start().
    void open(int index, bool announce)
    {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        if (id < 0)
            return;
        // A rescan visits devices that are open already. Their index may have moved, but SDL's
        // instance id stays the same while a device is attached, so it shows which ones to skip.
        for (auto& j : joysticks)
            if (j->attached && j->sdlId == id)
                return;
        SDL_Joystick* sdl = SDL_JoystickOpen(index);
        if (!sdl)
            return;
        const SDL_JoystickGUID g = SDL_JoystickGetGUID(sdl);
        std::array<std::uint8_t, 16> guid{};
        std::memcpy(guid.data(), g.data, 16);
        // The lowest occurrence number that no attached twin holds.
        std::uint32_t occurrence = 0;
        // Equal pads are numbered by what is attached now. Two of them get 0 and 1; if 0 is pulled
        // out, the next equal one to arrive takes 0 again, and with it the same instance id.
        for (bool taken = true; taken; ) {
            taken = false;
            for (auto& j : joysticks)
                if (j->attached && j->sdlGuid == guid && j->occurrence == occurrence)
                    taken = true;
            if (taken)
                ++occurrence;
        }
        const InputGuid instance = inputJoystickInstance(guid, occurrence);
        Joystick* j = find(instance);
        if (!j) {
            joysticks.push_back(std::make_unique<Joystick>());
            j = joysticks.back().get();
            j->instance = instance;
        } else {
            // A known id is coming back. Raising the generation cuts off the Device objects made
            // for the earlier attachment.
            ++j->generation;
        }
        j->attached = true;
        j->sdlJoystick = sdl;
        j->sdlId = id;
        j->sdlGuid = guid;
        j->occurrence = occurrence;
        j->product = guid;
        const char* name = SDL_JoystickName(sdl);
        j->name = name ? name : "";
        // SDL reports a failure as a negative count, which becomes 0 here. The upper limits fill
        // the 80-byte record: 8 axes and 4 hats of 4 bytes each, and 32 buttons of one byte.
        j->axes = static_cast<std::uint32_t>(std::clamp(SDL_JoystickNumAxes(sdl), 0, 8));
        j->buttons = static_cast<std::uint32_t>(std::clamp(SDL_JoystickNumButtons(sdl), 0, 32));
        j->hats = static_cast<std::uint32_t>(std::clamp(SDL_JoystickNumHats(sdl), 0, 4));
        j->slot = -1;
        j->sdlController = nullptr;
        if (SDL_IsGameController(index)) {
            j->sdlController = SDL_GameControllerOpen(index);
            if (j->sdlController) {
                // Takes the lowest free slot. When all are in use the controller keeps -1: it can
                // still be read as a joystick, but not through slotState().
                for (std::uint32_t s = 0; s < kXInputSlots && j->slot < 0; ++s)
                    if (!inSlot(s))
                        j->slot = static_cast<std::int32_t>(s);
                // The new occupant starts from a blank state, so its first reading is not compared
                // with that of the controller before it.
                if (j->slot >= 0)
                    slots_[j->slot] = XInputState{};
            }
        }
        switch (SDL_JoystickGetType(sdl)) {
        case SDL_JOYSTICK_TYPE_WHEEL: j->subtype = XInputSubtypeWheel; break;
        case SDL_JOYSTICK_TYPE_ARCADE_STICK: j->subtype = XInputSubtypeArcadeStick; break;
        default: j->subtype = XInputSubtypeGamepad; break;
        }
        // Built anew at each attachment. The occurrence keeps equal pads apart. The slot suffix
        // may differ from last time, such as /IG_01 after /IG_00, although the instance id is the
        // same, so a stored path can stop matching in findDevice().
        j->path = "sdl/joystick/" + hex(guid.data(), 16) + "/" + std::to_string(occurrence);
        if (j->slot >= 0)
            j->path += "/IG_0" + std::to_string(j->slot);
        if (announce)
            notify(kInputDeviceArrival, j->path);
    }

    // The record itself stays, with its id and path. Callers clear attached themselves, and
    // resetting the slot number leaves that slot to the next controller.
    void close(Joystick& j)
    {
        if (j.sdlController)
            SDL_GameControllerClose(j.sdlController);
        else if (j.sdlJoystick)
            SDL_JoystickClose(j.sdlJoystick);
        j.sdlController = nullptr;
        j.sdlJoystick = nullptr;
        j.sdlId = -1;
        j.slot = -1;
    }

    // False when SDL's controller support did not start; takeEvents() then does nothing, and
    // stop() does not shut down what was never up.
    bool joysticksUp_ = false;
    std::atomic<std::int32_t> wheel_{0};
    // Keys that went down since the keyboard was last read, by scan code.
    std::atomic<std::uint8_t> wentDown_[SDL_NUM_SCANCODES] = {};
    // The last state handed out for each slot, kept for the comparison in slotState().
    XInputState slots_[kXInputSlots];
};

// ------------------------------------------------------------------ fake back end

struct FakeSlot {
    bool connected = false;
    std::uint8_t subtype = XInputSubtypeGamepad;
    XInputState state;
};

// Answers from plain members that FakeInput sets. There are no events to take, because FakeInput
// changes the joystick table and queues the notifications directly; pump() still has to be called
// to deliver them.
class FakeBackend : public Backend {
public:
    bool start() override { return true; }
    void stop() override {}
    void takeEvents() override {}

    void readKeyboard(std::uint8_t* out) override { std::memcpy(out, keys, sizeof keys); }

    void readMouse(std::int32_t& dx, std::int32_t& dy, std::int32_t& wheel,
                   std::uint8_t* buttons) override
    {
        dx = mouseDx;
        dy = mouseDy;
        wheel = mouseWheel;
        // Movement is handed out once, as with SDL, while buttons and keys keep their values until
        // they are set again.
        mouseDx = mouseDy = mouseWheel = 0;
        std::memcpy(buttons, mouseButtons, 4);
    }

    void readJoystick(Joystick& j, std::uint8_t* state) override
    {
        packJoystick(j.axisValue, j.axes, j.hatValue, j.hats, j.buttonDown, j.buttons, state);
    }

    bool slotCapabilities(std::uint32_t slot, std::uint8_t& subtype) override
    {
        if (!slots[slot].connected)
            return false;
        subtype = slots[slot].subtype;
        return true;
    }

    bool slotState(std::uint32_t slot, XInputState& state) override
    {
        if (!slots[slot].connected)
            return false;
        state = slots[slot].state;
        return true;
    }

    // Removes the joystick records, so Device objects still held for them find nothing and report
    // InputUnplugged. The users count is left alone on purpose of balance: living System objects
    // will still count it down.
    void clear()
    {
        joysticks.clear();
        pending.clear();
        std::memset(keys, 0, sizeof keys);
        mouseDx = mouseDy = mouseWheel = 0;
        std::memset(mouseButtons, 0, sizeof mouseButtons);
        for (FakeSlot& s : slots)
            s = FakeSlot{};
        // Starting over gives the joysticks added after a reset the same ids and paths as those
        // added in the same order before it.
        counter = 0;
    }

    std::uint8_t keys[kInputKeyboardStateSize] = {};
    std::int32_t mouseDx = 0, mouseDy = 0, mouseWheel = 0;
    std::uint8_t mouseButtons[4] = {};
    FakeSlot slots[kXInputSlots];
    std::uint32_t counter = 0;
};

SdlBackend& sdlBackend()
{
    static SdlBackend* b = new SdlBackend;
    return *b;
}

FakeBackend& fakeBackend()
{
    static FakeBackend* b = new FakeBackend;
    return *b;
}

FakeInput& fakeInput()
{
    static FakeInput* f = new FakeInput;
    return *f;
}

// Decides the back end for the next inputCreate(). A System that exists already keeps the one it
// was made with.
bool gFakeInstalled = false;

}  // namespace

// ------------------------------------------------------------------ public functions

std::shared_ptr<InputSystem> inputCreate()
{
    Backend* backend = nullptr;
    if (gFakeInstalled) {
        if (fakeInput().failCreate)
            return nullptr;
        backend = &fakeBackend();
    } else {
        backend = &sdlBackend();
    }
    // The first user starts the back end. The count is raised only afterwards, so after a failed
    // start the next call tries again.
    if (backend->users == 0 && !backend->start())
        return nullptr;
    ++backend->users;
    return std::make_shared<System>(backend);
}

std::uint32_t inputRegisterNotification(WindowHandle window, const InputGuid& interfaceClass,
                                        InputNotificationProc procedure, void* user)
{
    // Refusals give 0. The list is shared by both back ends, so a registration stays in force when
    // the fake is installed or removed.
    if (procedure == nullptr || interfaceClass != kInputGuidHidInterface || !isWindow(window))
        return 0;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const std::uint32_t id = r.nextId++;
    r.registrations.push_back({id, window, procedure, user});
    return id;
}

void inputUnregisterNotification(std::uint32_t registration)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // An id that is not in the list, 0 included, removes nothing.
    std::erase_if(r.registrations,
                  [registration](const Registration& reg) { return reg.id == registration; });
}

std::uint32_t inputDoubleClickTimeMs() { return 500; }

std::uint8_t inputKeyOfSdlScancode(std::uint32_t scancode)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // SDL numbers the letters alphabetically. The key codes are looked up one by one, so they
        // need not follow that order.
        static const std::uint8_t letters[26] = {
            KeyA, KeyB, KeyC, KeyD, KeyE, KeyF, KeyG, KeyH, KeyI, KeyJ, KeyK, KeyL, KeyM,
            KeyN, KeyO, KeyP, KeyQ, KeyR, KeyS, KeyT, KeyU, KeyV, KeyW, KeyX, KeyY, KeyZ};
        return letters[scancode - SDL_SCANCODE_A];
    }
    // SDL puts 0 after 9, so SDL_SCANCODE_0 gives Key1 + 9. This case and the one for F1 to F10
    // rely on the key codes being consecutive in the same order.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
        return static_cast<std::uint8_t>(Key1 + (scancode - SDL_SCANCODE_1));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
        return static_cast<std::uint8_t>(KeyF1 + (scancode - SDL_SCANCODE_F1));
    switch (scancode) {
    case SDL_SCANCODE_RETURN: return KeyReturn;
    case SDL_SCANCODE_ESCAPE: return KeyEscape;
    case SDL_SCANCODE_BACKSPACE: return KeyBack;
    case SDL_SCANCODE_TAB: return KeyTab;
    case SDL_SCANCODE_SPACE: return KeySpace;
    case SDL_SCANCODE_MINUS: return KeyMinus;
    case SDL_SCANCODE_EQUALS: return KeyEquals;
    case SDL_SCANCODE_LEFTBRACKET: return KeyLBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return KeyRBracket;
    case SDL_SCANCODE_BACKSLASH: return KeyBackslash;
    // SDL has a separate code for this key on ISO keyboards; both codes give the same key.
    case SDL_SCANCODE_NONUSHASH: return KeyBackslash;
    case SDL_SCANCODE_SEMICOLON: return KeySemicolon;
    case SDL_SCANCODE_APOSTROPHE: return KeyApostrophe;
    case SDL_SCANCODE_GRAVE: return KeyGrave;
    case SDL_SCANCODE_COMMA: return KeyComma;
    case SDL_SCANCODE_PERIOD: return KeyPeriod;
    case SDL_SCANCODE_SLASH: return KeySlash;
    case SDL_SCANCODE_CAPSLOCK: return KeyCapsLock;
    case SDL_SCANCODE_F11: return KeyF11;
    case SDL_SCANCODE_F12: return KeyF12;
    case SDL_SCANCODE_F13: return KeyF13;
    case SDL_SCANCODE_F14: return KeyF14;
    case SDL_SCANCODE_F15: return KeyF15;
    case SDL_SCANCODE_PRINTSCREEN: return KeyPrintScreen;
    case SDL_SCANCODE_SCROLLLOCK: return KeyScrollLock;
    case SDL_SCANCODE_PAUSE: return KeyPause;
    case SDL_SCANCODE_INSERT: return KeyInsert;
    case SDL_SCANCODE_HOME: return KeyHome;
    case SDL_SCANCODE_PAGEUP: return KeyPageUp;
    case SDL_SCANCODE_DELETE: return KeyDelete;
    case SDL_SCANCODE_END: return KeyEnd;
    case SDL_SCANCODE_PAGEDOWN: return KeyPageDown;
    case SDL_SCANCODE_RIGHT: return KeyRight;
    case SDL_SCANCODE_LEFT: return KeyLeft;
    case SDL_SCANCODE_DOWN: return KeyDown;
    case SDL_SCANCODE_UP: return KeyUp;
    case SDL_SCANCODE_NUMLOCKCLEAR: return KeyNumLock;
    case SDL_SCANCODE_KP_DIVIDE: return KeyDivide;
    case SDL_SCANCODE_KP_MULTIPLY: return KeyMultiply;
    case SDL_SCANCODE_KP_MINUS: return KeySubtract;
    case SDL_SCANCODE_KP_PLUS: return KeyAdd;
    case SDL_SCANCODE_KP_ENTER: return KeyPadEnter;
    case SDL_SCANCODE_KP_1: return KeyPad1;
    case SDL_SCANCODE_KP_2: return KeyPad2;
    case SDL_SCANCODE_KP_3: return KeyPad3;
    case SDL_SCANCODE_KP_4: return KeyPad4;
    case SDL_SCANCODE_KP_5: return KeyPad5;
    case SDL_SCANCODE_KP_6: return KeyPad6;
    case SDL_SCANCODE_KP_7: return KeyPad7;
    case SDL_SCANCODE_KP_8: return KeyPad8;
    case SDL_SCANCODE_KP_9: return KeyPad9;
    case SDL_SCANCODE_KP_0: return KeyPad0;
    case SDL_SCANCODE_KP_PERIOD: return KeyDecimal;
    case SDL_SCANCODE_NONUSBACKSLASH: return KeyOem102;
    case SDL_SCANCODE_APPLICATION: return KeyApps;
    case SDL_SCANCODE_LCTRL: return KeyLControl;
    case SDL_SCANCODE_LSHIFT: return KeyLShift;
    case SDL_SCANCODE_LALT: return KeyLAlt;
    case SDL_SCANCODE_LGUI: return KeyLWin;
    case SDL_SCANCODE_RCTRL: return KeyRControl;
    case SDL_SCANCODE_RSHIFT: return KeyRShift;
    case SDL_SCANCODE_RALT: return KeyRAlt;
    case SDL_SCANCODE_RGUI: return KeyRWin;
    // 0 stands for no key, and readKeyboard() skips it.
    default: return 0;
    }
}

// The id depends on nothing but the two arguments, so the same joystick gets the same id on each
// run. Any change to this calculation changes the ids, and ones saved earlier would no longer
// match.
InputGuid inputJoystickInstance(const std::array<std::uint8_t, 16>& sdlGuid, std::uint32_t occurrence)
{
    // Two FNV-1a passes with different starting values over the GUID and the
    // occurrence number give the 16 bytes.
    auto pass = [&](std::uint64_t h) {
        for (std::uint8_t b : sdlGuid) {
            h ^= b;
            h *= 0x100000001B3ull;
        }
        for (int i = 0; i < 4; ++i) {
            // The number goes in as four bytes, lowest first, so equal pads with occurrences 0 and
            // 1 end up with different ids.
            h ^= (occurrence >> (8 * i)) & 0xFF;
            h *= 0x100000001B3ull;
        }
        return h;
    };
    const std::uint64_t a = pass(0xCBF29CE484222325ull);
    const std::uint64_t b = pass(0x84222325CBF29CE4ull ^ 0x9E3779B97F4A7C15ull);
    InputGuid out{};
    for (int i = 0; i < 8; ++i) {
        // The first pass fills bytes 0 to 7 and the second bytes 8 to 15, lowest byte first, which
        // makes the id independent of the machine's byte order.
        out[i] = static_cast<std::uint8_t>(a >> (8 * i));
        out[8 + i] = static_cast<std::uint8_t>(b >> (8 * i));
    }
    // An all-zero id means "no device" to the settings.
    if (std::all_of(out.begin(), out.end(), [](std::uint8_t v) { return v == 0; }))
        out[0] = 1;
    return out;
}

// ------------------------------------------------------------------ FakeInput

FakeInput& FakeInput::install()
{
    // Has to come before inputCreate() to have an effect on the System made there. Each call also
    // wipes whatever an earlier use of the fake had set.
    gFakeInstalled = true;
    FakeInput& f = fakeInput();
    f.reset();
    return f;
}

void FakeInput::uninstall()
{
    gFakeInstalled = false;
    fakeInput().reset();
}

bool FakeInput::installed() { return gFakeInstalled; }

void FakeInput::reset()
{
    failCreate = false;
    fakeBackend().clear();
}

InputGuid FakeInput::addJoystick(const std::string& productName, std::uint32_t axes,
                                 std::uint32_t buttons, std::uint32_t hats,
                                 std::int32_t controllerSlot, std::uint8_t subtype)
{
    FakeBackend& b = fakeBackend();
    std::array<std::uint8_t, 16> guid{};
    // Each call takes a new number and so has its own GUID. Two joysticks with the same name still
    // get different ids, and the occurrence can stay 0. The first one after a reset is number 1.
    const std::uint32_t n = ++b.counter;
    guid[0] = 0xFA;
    guid[1] = 0x4E;
    put32(guid.data() + 4, n);
    b.joysticks.push_back(std::make_unique<Joystick>());
    Joystick& j = *b.joysticks.back();
    j.instance = inputJoystickInstance(guid, 0);
    j.product = guid;
    j.sdlGuid = guid;
    j.name = productName;
    j.axes = std::min<std::uint32_t>(axes, kInputJoystickAxes);
    j.buttons = std::min<std::uint32_t>(buttons, kInputJoystickButtons);
    j.hats = std::min<std::uint32_t>(hats, kInputJoystickHats);
    // Axes start at the centre of the range that SdlBackend::readJoystick() produces, and hats
    // start released, so a new joystick reads as untouched.
    for (auto& v : j.axisValue)
        v = 32768;
    for (auto& v : j.hatValue)
        v = kInputHatCentred;
    j.path = "fake/joystick/" + std::to_string(n);
    // A value outside the slots, such as -1, adds a plain joystick without a slot, and subtype is
    // then ignored.
    if (controllerSlot >= 0 && controllerSlot < static_cast<std::int32_t>(kXInputSlots)) {
        j.slot = controllerSlot;
        j.subtype = subtype;
        j.path += "/IG_0" + std::to_string(controllerSlot);
        connectSlot(static_cast<std::uint32_t>(controllerSlot), subtype);
    }
    // This only queues the arrival; procedures hear of it at the next pump().
    b.notify(kInputDeviceArrival, j.path);
    return j.instance;
}

void FakeInput::unplug(const InputGuid& instance)
{
    FakeBackend& b = fakeBackend();
    Joystick* j = b.find(instance);
    if (!j || !j->attached)
        return;
    // The slot number stays in the record, unlike in SdlBackend::close(), so replug() connects the
    // same slot again and the path does not change.
    j->attached = false;
    if (j->slot >= 0)
        disconnectSlot(static_cast<std::uint32_t>(j->slot));
    b.notify(kInputDeviceRemoval, j->path);
}

void FakeInput::replug(const InputGuid& instance)
{
    FakeBackend& b = fakeBackend();
    Joystick* j = b.find(instance);
    if (!j || j->attached)
        return;
    j->attached = true;
    // As in SdlBackend::open(), Device objects from before the unplug stay unplugged, and
    // createDevice() has to be called again.
    ++j->generation;
    if (j->slot >= 0)
        connectSlot(static_cast<std::uint32_t>(j->slot), j->subtype);
    b.notify(kInputDeviceArrival, j->path);
}

std::string FakeInput::pathOf(const InputGuid& instance) const
{
    // Works for unplugged joysticks too; an unknown id gives an empty string.
    Joystick* j = fakeBackend().find(instance);
    return j ? j->path : std::string();
}

void FakeInput::setAxis(const InputGuid& instance, std::uint32_t axis, std::uint32_t value)
{
    // Unknown ids and axis numbers out of range are ignored. The value is stored as given, even
    // while the joystick is unplugged. An axis beyond the joystick's own count is kept but does
    // not reach the packed record.
    if (Joystick* j = fakeBackend().find(instance); j && axis < kInputJoystickAxes)
        j->axisValue[axis] = value;
}

void FakeInput::setButton(const InputGuid& instance, std::uint32_t button, bool down)
{
    if (Joystick* j = fakeBackend().find(instance); j && button < kInputJoystickButtons)
        j->buttonDown[button] = down;
}

void FakeInput::setHat(const InputGuid& instance, std::uint32_t hat, std::uint32_t value)
{
    // The value goes into the record unchanged, so it should be in hundredths of a degree, such as
    // 9000 for right, or kInputHatCentred.
    if (Joystick* j = fakeBackend().find(instance); j && hat < kInputJoystickHats)
        j->hatValue[hat] = value;
}

void FakeInput::setKey(std::uint8_t key, bool down) { fakeBackend().keys[key] = down ? 0x80 : 0; }

void FakeInput::releaseAllKeys() { std::memset(fakeBackend().keys, 0, kInputKeyboardStateSize); }

void FakeInput::moveMouse(std::int32_t dx, std::int32_t dy, std::int32_t wheel)
{
    FakeBackend& b = fakeBackend();
    // Moves add up until the next read: 5 and then -2 are read as 3, and the read after that gives
    // 0.
    b.mouseDx += dx;
    b.mouseDy += dy;
    b.mouseWheel += wheel;
}

void FakeInput::setMouseButton(std::uint32_t button, bool down)
{
    if (button < 4)
        fakeBackend().mouseButtons[button] = down ? 0x80 : 0;
}

void FakeInput::connectSlot(std::uint32_t slot, std::uint8_t subtype)
{
    if (slot >= kXInputSlots)
        return;
    FakeSlot& s = fakeBackend().slots[slot];
    // The stored state is not cleared, so a slot that is connected again shows the buttons and
    // sticks last set for it.
    s.connected = true;
    s.subtype = subtype;
}

void FakeInput::disconnectSlot(std::uint32_t slot)
{
    if (slot < kXInputSlots)
        fakeBackend().slots[slot].connected = false;
}

void FakeInput::setSlotState(std::uint32_t slot, const XInputState& state)
{
    if (slot >= kXInputSlots)
        return;
    FakeSlot& s = fakeBackend().slots[slot];
    // The caller's packetNumber is replaced by the stored one plus 1. Each call therefore counts
    // as a change, even with equal values, whereas SdlBackend raises the number only when
    // something differs.
    const std::uint32_t packet = s.state.packetNumber + 1;
    s.state = state;
    s.state.packetNumber = packet;
}

// Counts the System objects on the fake back end only, not those on SDL. It returns to 0 once the
// last of them is destroyed.
std::uint32_t FakeInput::systemsAlive() const { return fakeBackend().users; }

}  // namespace pf
