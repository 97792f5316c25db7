#pragma once
// Controller pads: each turns one bound input device, through its key map,
// into 26 controls read as held, pressed this frame or repeated (first after
// 233 ms, then every 66 ms), plus the raw stick values.
//
// Controls: 0 to 15 the mapped buttons (the key map's action n), 16 to 23
// the stick directions, 24 accept (mapped button 2, or Return on an attached
// keyboard pad), 25 back (mapped button 1, or Escape). Direction bits: 0
// first stick y below -deadZone, 1 y above deadZone, 2 x below, 3 x above,
// 4 to 7 the same for the second stick (only when the device has two).
#include <cstdint>
#include <vector>

#include "zq/zqInputKeyMap.h"
#include "zq/zqInputPadSource.h"
#include "zq/zqInputState.h"

class sysPadKeyboard;

// While set (the game window takes no input) every pad query answers 0 and
// sticks read 0; the pads keep their state.
void sysPadSetInputSuspended(bool suspended);
bool sysPadInputSuspended();

enum sysPadControlId : std::uint32_t {
    kSysPadControlDirection = 16,  // 16 to 23
    kSysPadControlAccept = 24,
    kSysPadControlBack = 25,
    kSysPadControlCount = 26,
};

// Repeat times of pads, keys and directions.
constexpr float kSysPadRepeatDelay = 0.23333333f;
constexpr float kSysPadRepeatInterval = 0.06666667f;
constexpr std::uint32_t kSysPadRepeatFirstMs = 233;
constexpr std::uint32_t kSysPadRepeatNextMs = 66;

// Pad id classes (padId & 0xF0).
constexpr std::uint32_t kSysPadClassMain = 0x10;
constexpr std::uint32_t kSysPadClassPlaying = 0x20;

// A stopwatch on the millisecond clock (the input clock / 1000).
struct sysPadStopwatch {
    std::uint64_t startMs = 0;
    void restart();
    std::uint64_t elapsedMs() const;
};

// One repeat step of a held bit: answers whether it repeats this frame.
// Released: the stopwatch restarts and the delay becomes 0. Just held
// (delay 0): repeats, delay 233. Held past the delay: repeats, delay 66.
bool sysPadRepeatStep(bool held, sysPadStopwatch& watch, std::uint32_t& delayMs);

// The key map a pad number binds with: the fixed slot-path layout while the
// settings ask for it, else a record of the pad configuration read from its
// file, else the settings' controller codes of the pad; pad number -1 takes
// the keyboard's live key map (27 codes).
std::vector<std::uint32_t> sysPadKeyMap(std::int32_t padNumber);

class sysPadController {
public:
    using Query = bool (sysPadController::*)(std::uint32_t) const;

    explicit sysPadController(std::int32_t padNumber);
    ~sysPadController();
    sysPadController(const sysPadController&) = delete;
    sysPadController& operator=(const sysPadController&) = delete;

    // Binds the device (its key map from the pad number) at a device index.
    void bind(zqInputDevice* device, std::int32_t index);
    // Once per frame.
    void update();

    bool isHeld(std::uint32_t control) const;
    bool isPressed(std::uint32_t control) const;
    bool isRepeated(std::uint32_t control) const;
    // The control on the pad's device or on the keyboard attached to play
    // it (a person on the keyboard plays the first controller this way).
    bool portAnswers() const;
    bool portHeld(std::uint32_t control) const;
    bool portPressed(std::uint32_t control) const;
    float stickX(std::uint32_t stick) const;
    float stickY(std::uint32_t stick) const;
    std::uint32_t stickCount() const;

    // When no keyboard is attached here: takes the keyboard pad from every
    // other controller pad, attaches it here and marks the pad active.
    void attachKeyboard(sysPadKeyboard* keyboardPad);

    // Whether the pad's device answers (the connected byte other code reads).
    bool connected() const { return active != 0; }

    std::int32_t padNumber;
    std::int32_t deviceIndex = -1;
    std::int32_t padId;
    std::uint8_t bound = 0;
    std::uint8_t active = 0;
    zqKeyMapDevice* mappedDevice;
    zqPadSource* source;
    zqInputState* inputState;
    sysPadKeyboard* keyboard = nullptr;
    float deadZone = 0.5f;
    sysPadStopwatch directionTimers[8];
    std::uint32_t directionDelays[8] = {};
    std::uint32_t directionsHeld = 0;
    std::uint32_t directionsPressed = 0;
    std::uint32_t directionsRepeated = 0;
    std::uint32_t menuHeld = 0;
    std::uint32_t menuPressed = 0;
    std::uint32_t menuRepeated = 0;
    Query query = nullptr;

private:
    bool answering() const;
};
