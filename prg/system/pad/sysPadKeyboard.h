#pragma once
// The keyboard pad: the keyboard either as a pad (kind 0: keys through the
// live key map, read as held, pressed and repeated actions) or for text
// entry (kind 1: typed characters in a 64-character ring, and held, pressed
// and repeated bits for the eight editing keys). It ignores its first 16
// frames after it becomes active.
#include <cstdint>
#include <memory>

#include "zq/zqInputDevice.h"
#include "zq/zqInputKeyMap.h"
#include "zq/zqInputKeyboardText.h"
#include "zq/zqInputState.h"
#include "prg/system/pad/sysPadController.h"

// Actions of the live key map that Return and Escape give.
constexpr std::uint32_t kSysPadKeyReturn = 24;
constexpr std::uint32_t kSysPadKeyEscape = 25;

constexpr std::uint32_t kSysPadKeyboardStartDelay = 16;

enum sysPadKeyboardKind : std::uint32_t {
    kSysPadKeyboardKeys = 0,
    kSysPadKeyboardText = 1,
};

// UTF-16 units and packed UTF-8 values (the encoding's bytes, first byte
// lowest). A value that is not one UTF-16 unit converts to 0.
std::uint32_t sysPadPackUtf8(char16_t c);
char16_t sysPadUnpackUtf8(std::uint32_t packed);

// The operations both kinds share.
class sysPadKeyboardImpl {
public:
    virtual ~sysPadKeyboardImpl() = default;
    virtual void update() = 0;
    virtual std::uint32_t buttonCount() = 0;
    virtual bool connected() = 0;
    virtual bool isHeld(std::uint32_t key) = 0;
    virtual bool isPressed(std::uint32_t key) = 0;
    virtual bool isRepeated(std::uint32_t key) = 0;
    virtual bool hasChar(std::uint32_t packedUtf8) { (void)packedUtf8; return false; }
    virtual void pushChars(std::uint32_t count, const char16_t* chars) { (void)count, (void)chars; }
    virtual void clearChars() {}
    virtual char16_t popChar() { return 0; }
    virtual std::uint32_t popCharNarrow() { return 0; }
};

// Keys as a pad: the key queries take the live key map's actions.
class sysPadKeyboardKeys : public sysPadKeyboardImpl {
public:
    explicit sysPadKeyboardKeys(zqInputDevice* keyboard);
    ~sysPadKeyboardKeys() override;

    void update() override;
    std::uint32_t buttonCount() override { return state_->buttonCount(); }
    bool connected() override { return map_->isConnected(); }
    bool isHeld(std::uint32_t key) override { return state_->held(key); }
    bool isPressed(std::uint32_t key) override { return state_->pressed(key); }
    bool isRepeated(std::uint32_t key) override { return state_->repeated(key); }

private:
    zqKeyMapDevice* map_;
    zqInputState* state_;
};

// Text entry: the key queries take key codes.
class sysPadKeyboardText : public sysPadKeyboardImpl {
public:
    static constexpr std::uint32_t kRingSize = 64;
    // Up, Down, Left, Right, Return, Escape, Delete, Backspace.
    static constexpr std::uint8_t kKeys[8] = {200, 208, 203, 205, 28, 1, 211, 14};

    explicit sysPadKeyboardText(zqInputDevice* keyboard);
    ~sysPadKeyboardText() override;

    void update() override;
    std::uint32_t buttonCount() override { return text_->buttonCount(); }
    bool connected() override { return text_->isConnected(); }
    bool isHeld(std::uint32_t key) override;
    bool isPressed(std::uint32_t key) override;
    bool isRepeated(std::uint32_t key) override;
    bool hasChar(std::uint32_t packedUtf8) override;
    void pushChars(std::uint32_t count, const char16_t* chars) override;
    void clearChars() override;
    char16_t popChar() override;
    std::uint32_t popCharNarrow() override;

    zqKeyboardText* textDevice() const { return text_; }

private:
    int keySlot(std::uint32_t key) const;

    zqKeyboardText* text_;
    char16_t ring_[kRingSize] = {};
    std::uint32_t first_ = 0;
    std::uint32_t count_ = 0;
    std::uint32_t held_ = 0;
    std::uint32_t pressed_ = 0;
    std::uint32_t repeated_ = 0;
    sysPadStopwatch timers_[8];
    std::uint32_t delays_[8] = {};
};

class sysPadKeyboard {
public:
    sysPadKeyboard();
    ~sysPadKeyboard();
    sysPadKeyboard(const sysPadKeyboard&) = delete;
    sysPadKeyboard& operator=(const sysPadKeyboard&) = delete;

    // A new implementation of the pad's kind on the device; active again,
    // with the start delay.
    void bind(zqInputDevice* device, std::int32_t index);
    // Changes the kind; a bound pad gets an implementation of the new kind
    // on the same device at once.
    void setKind(std::uint32_t newKind);
    // The manager's per-frame part: the connected test decides active;
    // while active the start delay counts down and the implementation runs.
    void update();

    // Input not suspended, active and the start delay over.
    bool ready() const;
    bool isHeld(std::uint32_t key) const;
    bool isPressed(std::uint32_t key) const;
    bool isRepeated(std::uint32_t key) const;
    void typeChar(char16_t c);
    bool hasChar(std::uint32_t packedUtf8) const;
    char16_t popChar();
    std::uint32_t popCharNarrow();
    void clearChars();

    sysPadKeyboardImpl* implementation() const { return impl_.get(); }

    std::int32_t padNumber = 0;
    std::int32_t deviceIndex = -1;
    std::uint8_t active = 0;
    std::uint8_t startDelay = kSysPadKeyboardStartDelay;
    std::uint32_t kind = kSysPadKeyboardKeys;

private:
    std::unique_ptr<sysPadKeyboardImpl> impl_;
    zqRefHolder device_;
};
