/*
 * Turns the buttons and sticks of a bound input device into numbered controls, sampled once per
 * update(). bind() builds a chain from the device through the key map device and the pad source to
 * the input state. update() runs that chain, then derives direction bits from the sticks, and
 * accept and back bits from mapped buttons plus an attached keyboard. The queries read these
 * stored bits or the input state, and answer false while the pad is inactive or input is
 * suspended. The port queries also ask the attached keyboard, so they can answer when the pad's
 * own device does not.
 */
#include "prg/system/pad/sysPadController.h"

#include "prg/main/settingsRecord/mainSettings.h"
#include "prg/system/pad/sysPadConfig.h"
#include "prg/system/pad/sysPadKeyboard.h"

namespace {

// Shared by pads and keyboard: answering() here and sysPadKeyboard::ready() both test it at query
// time, so a change takes effect at once.
std::uint8_t gInputSuspended = 0;

}  // namespace

void sysPadSetInputSuspended(bool suspended) { gInputSuspended = suspended ? 1 : 0; }

bool sysPadInputSuspended() { return gInputSuspended != 0; }

void sysPadStopwatch::restart() { startMs = zqInputClockUs() / 1000; }

std::uint64_t sysPadStopwatch::elapsedMs() const
{
    const std::uint64_t now = zqInputClockUs() / 1000;
    // A clock reading at or before the start gives 0, as the unsigned subtraction would otherwise
    // wrap to a huge time.
    return now > startMs ? now - startMs : 0;
}

bool sysPadRepeatStep(bool held, sysPadStopwatch& watch, std::uint32_t& delayMs)
{
    if (!held) {
        watch.restart();
        delayMs = 0;
        return false;
    }
    if (delayMs == 0) {
        watch.restart();
        delayMs = kSysPadRepeatFirstMs;
        return true;
    }
    // The test is strict: 233 ms does not repeat yet, 234 ms does. The watch restarts at the frame
    // that noticed, so with 16 ms frames the repeats come at 240 ms and then every 80 ms (64 is
    // not above 66).
    if (watch.elapsedMs() > delayMs) {
        watch.restart();
        delayMs = kSysPadRepeatNextMs;
        return true;
    }
    return false;
}

std::vector<std::uint32_t> sysPadKeyMap(std::int32_t padNumber)
{
    if (padNumber < 0) {
        const auto& live = settingsLiveKeyMap();
        return std::vector<std::uint32_t>(live.begin(), live.end());
    }
    if (padNumber > 3)
        return {};
    // With settingsXInput() on, the configuration file is passed over and the settings' codes are
    // used directly.
    if (!settingsXInput()) {
        if (const sysPadConfig* config = sysPadConfig::current(); config && config->fromFile) {
            if (const sysPadConfig::Record* r = config->record(static_cast<std::uint32_t>(padNumber)))
                return std::vector<std::uint32_t>(r->begin(), r->end());
        }
    }
    // The settings count controllers from 1, so pad 0 asks for controller 1. No codes means an
    // empty map, which bind() passes on with a count of 0.
    const std::optional<settingsCodes> codes = settingsControllerCodes(padNumber + 1);
    if (!codes)
        return {};
    return std::vector<std::uint32_t>(codes->begin(), codes->end());
}

sysPadController::sysPadController(std::int32_t padNumber)
    : padNumber(padNumber),
      padId(padNumber),
      mappedDevice(new zqKeyMapDevice()),
      source(new zqPadSource()),
      inputState(zqInputState::create())
{
    for (sysPadStopwatch& w : directionTimers)
        w.restart();
}

sysPadController::~sysPadController()
{
    // Released from the reading end of the chain back to the device end, the reverse of how data
    // flows.
    inputState->release();
    source->release();
    mappedDevice->release();
}

void sysPadController::bind(zqInputDevice* device, std::int32_t index)
{
    // The map is read anew at each bind, so changed key settings reach the pad at the next bind
    // and not before.
    const std::vector<std::uint32_t> map = sysPadKeyMap(padNumber);
    mappedDevice->setKeyMap(map.data(), static_cast<std::uint32_t>(map.size()));
    mappedDevice->attach(device);
    source->dropDevice();
    source->attach(mappedDevice);
    inputState->setDevice(source);
    inputState->setRepeatTimes(kSysPadRepeatDelay, kSysPadRepeatInterval);
    deviceIndex = index;
    bound = 1;
    active = 1;
}

void sysPadController::update()
{
    // Same order as the data flow set up in bind(), so the input state works on this frame's
    // values and not on the last frame's.
    mappedDevice->update();
    source->update();
    inputState->update();
    zqInputDevice* device = inputState->device();
    // The direction and menu bits keep their old values on this path; active being 0 is what makes
    // the queries answer false.
    if (!device || !device->isConnected()) {
        active = 0;
        return;
    }
    // Must be set before the sticks are read: stickCount() and stickX() answer 0 while active is
    // 0.
    active = 1;

    const std::uint32_t previous = directionsHeld;
    std::uint32_t held = 0;
    // Capped at two because the eight direction bits hold four directions for each of two sticks.
    const std::uint32_t sticks = stickCount() >= 2 ? 2 : stickCount();
    for (std::uint32_t s = 0; s < sticks; ++s) {
        const float x = stickX(s), y = stickY(s);
        // Example with a dead zone of 0.5: the second stick at x = 0.7 sets 8 << 4 = 0x80, which
        // is bit 7 and control 23. A value of exactly 0.5 sets nothing.
        const std::uint32_t shift = 4 * s;
        if (y < -deadZone)
            held |= 1u << shift;
        if (y > deadZone)
            held |= 2u << shift;
        if (x < -deadZone)
            held |= 4u << shift;
        if (x > deadZone)
            held |= 8u << shift;
    }
    directionsHeld = held;
    // A press is a bit set now and clear in the last update: previous 0x01 and held 0x05 give
    // 0x04. Suspended input reads the sticks as 0, so a stick still pushed afterwards counts as a
    // new press.
    directionsPressed = held & ~previous & 0xFF;
    directionsRepeated = 0;
    for (std::uint32_t i = 0; i < 8; ++i)
        if (sysPadRepeatStep((held >> i) & 1, directionTimers[i], directionDelays[i]))
            directionsRepeated |= 1u << i;

    menuHeld = menuPressed = menuRepeated = 0;
    // Sets bits without clearing any, so the keyboard's answers below add to the pad's. Bit 0 is
    // accept and bit 1 back, matching the shift by control - kSysPadControlAccept in the queries.
    auto menuBits = [](std::uint32_t& set, bool accept, bool back) {
        if (accept)
            set |= 1;
        if (back)
            set |= 2;
    };
    menuBits(menuHeld, inputState->held(2), inputState->held(1));
    menuBits(menuPressed, inputState->pressed(2), inputState->pressed(1));
    menuBits(menuRepeated, inputState->repeated(2), inputState->repeated(1));
    // Needs the keys kind, where 24 and 25 are key map actions; in the text kind the same numbers
    // would be taken as key codes.
    if (keyboard && keyboard->kind == kSysPadKeyboardKeys && keyboard->ready()) {
        menuBits(menuHeld, keyboard->isHeld(kSysPadKeyReturn), keyboard->isHeld(kSysPadKeyEscape));
        menuBits(menuPressed, keyboard->isPressed(kSysPadKeyReturn),
                 keyboard->isPressed(kSysPadKeyEscape));
        menuBits(menuRepeated, keyboard->isRepeated(kSysPadKeyReturn),
                 keyboard->isRepeated(kSysPadKeyEscape));
    }
}

bool sysPadController::answering() const { return active && !sysPadInputSuspended(); }

bool sysPadController::isHeld(std::uint32_t control) const
{
    if (!answering())
        return false;
    // Directions and menu controls come from the bits made in update(); other numbers go to the
    // input state unchanged.
    if (control >= kSysPadControlDirection && control < kSysPadControlAccept)
        return (directionsHeld >> (control - kSysPadControlDirection)) & 1;
    if (control == kSysPadControlAccept || control == kSysPadControlBack)
        return (menuHeld >> (control - kSysPadControlAccept)) & 1;
    return inputState->held(control);
}

bool sysPadController::isPressed(std::uint32_t control) const
{
    if (!answering())
        return false;
    if (control >= kSysPadControlDirection && control < kSysPadControlAccept)
        return (directionsPressed >> (control - kSysPadControlDirection)) & 1;
    if (control == kSysPadControlAccept || control == kSysPadControlBack)
        return (menuPressed >> (control - kSysPadControlAccept)) & 1;
    return inputState->pressed(control);
}

bool sysPadController::isRepeated(std::uint32_t control) const
{
    if (!answering())
        return false;
    if (control >= kSysPadControlDirection && control < kSysPadControlAccept)
        return (directionsRepeated >> (control - kSysPadControlDirection)) & 1;
    if (control == kSysPadControlAccept || control == kSysPadControlBack)
        return (menuRepeated >> (control - kSysPadControlAccept)) & 1;
    return inputState->repeated(control);
}

namespace {

// Null unless the keyboard is attached, in the keys kind and ready, so the port queries need a
// single null test.
sysPadKeyboard* playingKeys(sysPadKeyboard* keys)
{
    return keys != nullptr && keys->kind == kSysPadKeyboardKeys && keys->ready() ? keys : nullptr;
}

}  // namespace

bool sysPadController::portAnswers() const { return connected() || playingKeys(keyboard) != nullptr; }

bool sysPadController::portHeld(std::uint32_t control) const
{
    sysPadKeyboard* keys = playingKeys(keyboard);
    return isHeld(control) || (keys != nullptr && keys->isHeld(control));
}

bool sysPadController::portPressed(std::uint32_t control) const
{
    sysPadKeyboard* keys = playingKeys(keyboard);
    return isPressed(control) || (keys != nullptr && keys->isPressed(control));
}

float sysPadController::stickX(std::uint32_t stick) const
{
    if (!answering() || stick >= inputState->stickCount())
        return 0.0f;
    return inputState->stickX(stick);
}

float sysPadController::stickY(std::uint32_t stick) const
{
    if (!answering() || stick >= inputState->stickCount())
        return 0.0f;
    return inputState->stickY(stick);
}

// Does not look at suspension: the count stays while stickX() and stickY() read 0.
std::uint32_t sysPadController::stickCount() const { return active ? inputState->stickCount() : 0; }
