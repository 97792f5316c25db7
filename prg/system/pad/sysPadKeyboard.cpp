/*
 * Implements the keyboard pad, which passes its work to one of two implementations chosen by kind:
 * keys read through the live key map, or text entry with a character ring. bind() creates the
 * implementation and starts a delay, update() counts the delay down and runs the implementation,
 * and the key queries answer false until ready() holds. The character calls need just an
 * implementation, not readiness. Two helpers convert between UTF-16 units and UTF-8 bytes packed
 * into an integer.
 */
#include "prg/system/pad/sysPadKeyboard.h"

std::uint32_t sysPadPackUtf8(char16_t c)
{
    const std::uint32_t v = c;
    if (v < 0x80)
        return v;
    if (v < 0x800)
        return (0xC0 | (v >> 6)) | ((0x80 | (v & 0x3F)) << 8);
    // Example: U+20AC has the bytes E2 82 AC and packs to 0xAC82E2. Two-byte U+00E9 (C3 A9) packs
    // to 0xA9C3.
    return (0xE0 | (v >> 12)) | ((0x80 | ((v >> 6) & 0x3F)) << 8) | ((0x80 | (v & 0x3F)) << 16);
}

char16_t sysPadUnpackUtf8(std::uint32_t packed)
{
    const std::uint32_t b0 = packed & 0xFF, b1 = (packed >> 8) & 0xFF, b2 = (packed >> 16) & 0xFF;
    // Bytes above the character's own length must be zero, so 0x4141 gives 0 and not 'A'. A
    // four-byte lead such as F0 matches none of the cases and also gives 0, as it needs two UTF-16
    // units.
    if (b0 < 0x80)
        return packed < 0x80 ? static_cast<char16_t>(b0) : 0;
    if ((b0 & 0xE0) == 0xC0 && (b1 & 0xC0) == 0x80 && (packed >> 16) == 0)
        return static_cast<char16_t>(((b0 & 0x1F) << 6) | (b1 & 0x3F));
    if ((b0 & 0xF0) == 0xE0 && (b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80 && (packed >> 24) == 0)
        return static_cast<char16_t>(((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F));
    return 0;
}

// ------------------------------------------------------------------ keys as a pad

sysPadKeyboardKeys::sysPadKeyboardKeys(zqInputDevice* keyboard)
    : map_(new zqKeyMapDevice()), state_(zqInputState::create())
{
    // The live key map is read once, here. A later change to it shows after the next bind() or
    // change of kind, which construct a new object.
    const std::vector<std::uint32_t> map = sysPadKeyMap(-1);
    map_->setKeyMap(map.data(), static_cast<std::uint32_t>(map.size()));
    map_->attach(keyboard);
    state_->setDevice(map_);
    state_->setRepeatTimes(kSysPadRepeatDelay, kSysPadRepeatInterval);
}

sysPadKeyboardKeys::~sysPadKeyboardKeys()
{
    state_->release();
    map_->release();
}

void sysPadKeyboardKeys::update()
{
    map_->update();
    state_->update();
}

// ------------------------------------------------------------------ text entry

sysPadKeyboardText::sysPadKeyboardText(zqInputDevice* keyboard) : text_(new zqKeyboardText())
{
    text_->attach(keyboard);
    text_->setRepeatTimes(kSysPadRepeatDelay, kSysPadRepeatInterval);
    for (sysPadStopwatch& w : timers_)
        w.restart();
}

sysPadKeyboardText::~sysPadKeyboardText() { text_->release(); }

// Index of an editing key in kKeys, which is also its bit number in held_, pressed_ and repeated_:
// key 200 gives 0, key 14 gives 7. -1 sends the query to the text device instead.
int sysPadKeyboardText::keySlot(std::uint32_t key) const
{
    for (int i = 0; i < 8; ++i)
        if (kKeys[i] == key)
            return i;
    return -1;
}

void sysPadKeyboardText::update()
{
    text_->update();
    // Kept before the bits are cleared, since the presses below are the difference between the two
    // frames.
    const std::uint32_t previous = held_;
    held_ = pressed_ = repeated_ = 0;
    for (std::uint32_t i = 0; i < 8; ++i) {
        const bool down = text_->keyHeld(kKeys[i]);
        if (down)
            held_ |= 1u << i;
        // Called for released keys too, because that is what resets the delay to 0 and lets the
        // next press repeat at once.
        if (sysPadRepeatStep(down, timers_[i], delays_[i]))
            repeated_ |= 1u << i;
    }
    pressed_ = held_ & ~previous;
    // Typed characters go to the ring; those typed with Ctrl or Alt are
    // commands, not text.
    std::uint32_t c = 0, flags = 0;
    // Reads until the device has no more characters, so several typed within one frame all get
    // handled.
    while (text_->readChar(c, flags)) {
        if (flags & (zqKeyboardText::kCtrlFlag | zqKeyboardText::kAltFlag))
            continue;
        const auto unit = static_cast<char16_t>(c & 0xFFFF);
        pushChars(1, &unit);
    }
}

bool sysPadKeyboardText::isHeld(std::uint32_t key)
{
    const int slot = keySlot(key);
    return slot >= 0 ? (held_ >> slot) & 1 : text_->keyHeld(key);
}

bool sysPadKeyboardText::isPressed(std::uint32_t key)
{
    const int slot = keySlot(key);
    return slot >= 0 ? (pressed_ >> slot) & 1 : text_->keyPressed(key);
}

bool sysPadKeyboardText::isRepeated(std::uint32_t key)
{
    const int slot = keySlot(key);
    return slot >= 0 ? (repeated_ >> slot) & 1 : text_->keyRepeated(key);
}

bool sysPadKeyboardText::hasChar(std::uint32_t packedUtf8)
{
    // An invalid value converts to 0 and is refused here, so it cannot match a zero unit in the
    // ring.
    const char16_t c = sysPadUnpackUtf8(packedUtf8);
    if (c == 0)
        return false;
    // Looks without removing. The index wraps: with first_ at 62, the fourth character is at (62 +
    // 3) % 64 = 1.
    for (std::uint32_t i = 0; i < count_; ++i)
        if (ring_[(first_ + i) % kRingSize] == c)
            return true;
    return false;
}

void sysPadKeyboardText::pushChars(std::uint32_t count, const char16_t* chars)
{
    if (!chars)
        return;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (count_ == kRingSize) {
            // Full: the oldest character makes room.
            first_ = (first_ + 1) % kRingSize;
            --count_;
        }
        // first_ + count_ is the slot after the newest character. On a full ring with first_ 0,
        // the step above makes them 1 and 63, so the new one lands in slot 0, where the oldest
        // was.
        ring_[(first_ + count_) % kRingSize] = chars[i];
        ++count_;
    }
}

void sysPadKeyboardText::clearChars()
{
    // The old units stay in the array, but a count of 0 puts them out of reach.
    first_ = 0;
    count_ = 0;
}

char16_t sysPadKeyboardText::popChar()
{
    if (count_ == 0)
        return 0;
    const char16_t c = ring_[first_];
    first_ = (first_ + 1) % kRingSize;
    --count_;
    return c;
}

std::uint32_t sysPadKeyboardText::popCharNarrow()
{
    const char16_t c = popChar();
    return c == 0 ? 0 : sysPadPackUtf8(c);
}

// ------------------------------------------------------------------ keyboard pad

sysPadKeyboard::sysPadKeyboard() = default;

sysPadKeyboard::~sysPadKeyboard() = default;

void sysPadKeyboard::bind(zqInputDevice* device, std::int32_t index)
{
    // The device is kept so that setKind() can build the other implementation later without a new
    // bind.
    device_.set(device);
    if (kind == kSysPadKeyboardText)
        impl_ = std::make_unique<sysPadKeyboardText>(device);
    else
        impl_ = std::make_unique<sysPadKeyboardKeys>(device);
    deviceIndex = index;
    active = 1;
    startDelay = kSysPadKeyboardStartDelay;
}

void sysPadKeyboard::setKind(std::uint32_t newKind)
{
    if (newKind != kSysPadKeyboardKeys && newKind != kSysPadKeyboardText)
        return;
    if (newKind == kind)
        return;
    kind = newKind;
    // Replacing the implementation drops typed characters and key state, while active and the
    // start delay stay as they are. An unbound pad just records the kind for bind().
    if (impl_ && device_.device()) {
        if (kind == kSysPadKeyboardText)
            impl_ = std::make_unique<sysPadKeyboardText>(device_.device());
        else
            impl_ = std::make_unique<sysPadKeyboardKeys>(device_.device());
    }
}

void sysPadKeyboard::update()
{
    // Once the device is found disconnected, active stays 0 and this returns early until bind()
    // sets it again.
    if (!active || !impl_)
        return;
    active = impl_->connected() ? 1 : 0;
    if (!active)
        return;
    if (startDelay != 0)
        --startDelay;
    // Runs during the start delay as well, so a key held since before the end of the delay does
    // not then show as a new press.
    impl_->update();
}

bool sysPadKeyboard::ready() const
{
    // impl_ is part of the test, so the key queries below may use it without a check of their own.
    return !sysPadInputSuspended() && active && startDelay == 0 && impl_;
}

bool sysPadKeyboard::isHeld(std::uint32_t key) const { return ready() && impl_->isHeld(key); }

bool sysPadKeyboard::isPressed(std::uint32_t key) const { return ready() && impl_->isPressed(key); }

bool sysPadKeyboard::isRepeated(std::uint32_t key) const { return ready() && impl_->isRepeated(key); }

void sysPadKeyboard::typeChar(char16_t c)
{
    // In the keys kind pushChars() is the empty base version, so the character is dropped.
    if (impl_)
        impl_->pushChars(1, &c);
}

bool sysPadKeyboard::hasChar(std::uint32_t packedUtf8) const
{
    return impl_ && impl_->hasChar(packedUtf8);
}

char16_t sysPadKeyboard::popChar() { return impl_ ? impl_->popChar() : 0; }

std::uint32_t sysPadKeyboard::popCharNarrow() { return impl_ ? impl_->popCharNarrow() : 0; }

void sysPadKeyboard::clearChars()
{
    if (impl_)
        impl_->clearChars();
}
