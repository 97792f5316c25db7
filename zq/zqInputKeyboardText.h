#pragma once
// The keyboard text device: turns key presses into characters with
// modifier flags and its own key repeat, and answers held, pressed and
// repeated tests by key code for the text-entry pad.
//
// A keyboard source is scanned key by key: the newest key that went down
// and has a character in the layout table (the shifted table while either
// Shift key is down, swapped by Caps Lock) becomes the repeated key; its
// character is delivered in the frame after the press, again once the
// first delay has passed and then once per repeat interval. A source of the
// character kind delivers its characters as they come.
#include <cstdint>

#include "zq/zqInputDevice.h"
#include "zq/zqInputState.h"

// The character of a key code in the layout tables (0 when the key makes
// none).
char16_t zqInputKeyCharacter(std::uint32_t key, bool shifted);

class zqKeyboardText : public zqInputDevice {
public:
    static constexpr std::uint32_t kRingSize = 32;
    static constexpr std::uint32_t kCtrlFlag = 0x20000000u;
    static constexpr std::uint32_t kAltFlag = 0x40000000u;

    zqKeyboardText();
    ~zqKeyboardText() override;

    // Takes the source (one reference; the previous one is released).
    void attach(zqInputDevice* source);
    zqInputDevice* source() const { return source_; }
    // First delay and repeat interval in seconds (whole microseconds).
    void setRepeatTimes(float delaySeconds, float intervalSeconds);
    std::uint32_t repeatDelayUs() const { return keys_->repeatDelayUs(); }
    std::uint32_t repeatIntervalUs() const { return keys_->repeatIntervalUs(); }

    std::int32_t update() override;
    bool isConnected() override { return source_ && source_->isConnected(); }
    std::uint32_t buttonCount() override { return source_ ? source_->buttonCount() : 0; }
    bool isButtonDown(std::uint32_t key) override { return source_ && source_->isButtonDown(key); }

    // Key tests by key code, over the frames of this device's updates.
    bool keyHeld(std::uint32_t key) const { return keys_->held(key); }
    bool keyPressed(std::uint32_t key) const { return keys_->pressed(key); }
    bool keyRepeated(std::uint32_t key) const { return keys_->repeated(key); }

    // The oldest character not read yet (characters overwritten in the ring
    // before they were read are lost); false when none.
    bool readChar(std::uint32_t& character, std::uint32_t& flags);

    struct Entry {
        std::uint32_t character = 0;
        std::uint32_t flags = 0;
    };
    Entry ring[kRingSize];
    std::uint32_t writeIndex = 0;
    std::int32_t repeatKey = -1;
    std::uint32_t repeatTimer = 0;

private:
    void append(std::uint32_t character, std::uint32_t flags);

    zqInputDevice* source_ = nullptr;
    zqInputState* keys_;
    zqInputBits keyStates_[2];
    std::uint32_t current_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t read_ = 0;
};
