/*
 * Produces a stream of characters with modifier flags from a keyboard or character source. Each
 * update either drains the source's ready characters or scans the keys, picks one key to repeat
 * and runs its timer. Both ways end in a 32-entry ring that readChar empties at the reader's own
 * pace. Two key snapshots, swapped after each completed scan, tell a new press from a held key.
 */
#include "zq/zqInputKeyboardText.h"

#include "platform/pfInput.h"

namespace {

struct LayoutTables {
    char16_t plain[256] = {};
    char16_t shifted[256] = {};

    // Fills consecutive key codes from the first one, so each string must follow the order of the
    // key codes. The row at KeyQ puts 'w' and 'W' at KeyQ + 1. Both strings need the same length,
    // as only the lower one ends the loop.
    void row(std::uint32_t first, const char* lower, const char* upper)
    {
        for (std::uint32_t i = 0; lower[i] != 0; ++i) {
            plain[first + i] = static_cast<char16_t>(static_cast<unsigned char>(lower[i]));
            shifted[first + i] = static_cast<char16_t>(static_cast<unsigned char>(upper[i]));
        }
    }

    LayoutTables()
    {
        // The standard US layout; Return, Tab, Backspace and the other
        // control keys make no character here.
        row(pf::Key1, "1234567890-=", "!@#$%^&*()_+");
        row(pf::KeyQ, "qwertyuiop[]", "QWERTYUIOP{}");
        row(pf::KeyA, "asdfghjkl;'`", "ASDFGHJKL:\"~");
        row(pf::KeyBackslash, "\\zxcvbnm,./", "|ZXCVBNM<>?");
        row(pf::KeyMultiply, "*", "*");
        row(pf::KeySpace, " ", " ");
        row(pf::KeyPad7, "789-456+1230.", "789-456+1230.");
        row(pf::KeyDivide, "/", "/");
    }
};

const LayoutTables& tables()
{
    static const LayoutTables t;
    return t;
}

}  // namespace

char16_t zqInputKeyCharacter(std::uint32_t key, bool shifted)
{
    if (key > 255)
        return 0;
    return shifted ? tables().shifted[key] : tables().plain[key];
}

zqKeyboardText::zqKeyboardText()
    : zqInputDevice(zqInputKindKeyboard, 0), keys_(zqInputState::create())
{
    keyStates_[0].resize(255);
    keyStates_[1].resize(255);
}

zqKeyboardText::~zqKeyboardText()
{
    keys_->release();
    if (source_)
        source_->release();
}

void zqKeyboardText::attach(zqInputDevice* source)
{
    // Taking the new reference first keeps a source alive when it is attached again.
    if (source)
        source->addRef();
    if (source_)
        source_->release();
    source_ = source;
    index = source ? source->index : 0;
    keys_->setDevice(source);
    // Snapshots and repeat state belong to the old source and start over. Characters already in
    // the ring stay readable.
    keyStates_[0].clear();
    keyStates_[1].clear();
    repeatKey = -1;
    repeatTimer = 0;
}

void zqKeyboardText::setRepeatTimes(float delaySeconds, float intervalSeconds)
{
    keys_->setRepeatTimes(delaySeconds, intervalSeconds);
}

void zqKeyboardText::append(std::uint32_t character, std::uint32_t flags)
{
    // writeIndex keeps step with written_ modulo the ring size, and readChar finds its slot
    // through that relation.
    ring[writeIndex] = Entry{character, flags};
    writeIndex = (writeIndex + 1) % kRingSize;
    ++written_;
}

bool zqKeyboardText::readChar(std::uint32_t& character, std::uint32_t& flags)
{
    // Skips what was overwritten: with 40 written and 3 read, read_ moves to 8, the oldest entry
    // still in the ring.
    if (written_ - read_ > kRingSize)
        read_ = written_ - kRingSize;
    if (read_ == written_)
        return false;
    const Entry& e = ring[read_ % kRingSize];
    character = e.character;
    flags = e.flags;
    ++read_;
    return true;
}

std::int32_t zqKeyboardText::update()
{
    // Must be read before beginUpdate, because the frame time is measured from this stamp to the
    // one afterwards.
    const std::uint64_t before = stamp;
    if (!beginUpdate())
        return 0;
    const std::uint32_t frameTime = zqInputElapsedUs(stamp, before);
    if (!source_)
        return 0;
    source_->update();
    keys_->update();
    if (source_->isCharacterSource()) {
        // The bound ends the loop even if the source never answers 0. Beyond 32 unread characters
        // the oldest are lost.
        for (int guard = 0; guard < 256; ++guard) {
            std::uint32_t flags = 0;
            const std::uint32_t c = source_->readCharacter(flags);
            if (c == 0)
                break;
            append(c, flags);
        }
        return 0;
    }
    zqInputDevice& s = *source_;
    const bool caps = s.isButtonDown(pf::KeyCapsLock);
    const bool shift = s.isButtonDown(pf::KeyRShift) || s.isButtonDown(pf::KeyLShift);
    const bool ctrl = s.isButtonDown(pf::KeyRControl) || s.isButtonDown(pf::KeyLControl);
    const bool alt = s.isButtonDown(pf::KeyRAlt) || s.isButtonDown(pf::KeyLAlt);
    // Shift and Caps Lock together select the plain table again.
    const bool shifted = shift != caps;
    std::uint32_t flags = 0;
    if (ctrl)
        flags |= kCtrlFlag;
    if (alt)
        flags |= kAltFlag;

    zqInputBits& now = keyStates_[current_];
    const zqInputBits& before2 = keyStates_[current_ ^ 1];
    std::int32_t candidate = -1;
    for (std::uint32_t k = 0; k < 255; ++k) {
        const bool down = s.isButtonDown(k);
        now.set(k, down);
        // Keys without a character, such as Shift, never take over the repeat. When several keys
        // go down in one frame, the highest code wins.
        if (down && !before2.test(k) && zqInputKeyCharacter(k, shifted) != 0)
            candidate = static_cast<std::int32_t>(k);
    }
    if (candidate < 0)
        candidate = repeatKey;

    // A new key is only noted here. Its timer of 0 makes the next update deliver the character,
    // provided the key is still down then.
    if (candidate != repeatKey) {
        current_ ^= 1;
        repeatKey = candidate;
        repeatTimer = 0;
        return 0;
    }
    if (repeatKey >= 0) {
        // Looked up again each frame, so pressing Shift during a repeat changes the repeated
        // character.
        const char16_t c = zqInputKeyCharacter(static_cast<std::uint32_t>(repeatKey), shifted);
        if (c != 0) {
            if (!now.test(static_cast<std::uint32_t>(repeatKey))) {
                repeatKey = -1;
                repeatTimer = 0;
            } else {
                const std::uint32_t delay = keys_->repeatDelayUs();
                const std::uint32_t interval = keys_->repeatIntervalUs();
                std::uint32_t t0 = repeatTimer;
                std::uint32_t t1 = t0 + frameTime;
                if (t1 < t0) {
                    // The timer would wrap: move t0 forward in phase first.
                    if (interval == 0)
                        t0 = delay;
                    else
                        t0 += ((0u - 1u - delay) % interval) + 1;
                    t1 = t0 + frameTime;
                }
                bool deliver;
                // A timer of 0 is the first delivery, then the crossing of the delay counts, then
                // each change in the number of whole intervals. With a delay of 500000 and an
                // interval of 100000, going from 590000 to 606000 moves that number from 0 to 1
                // and delivers. A long frame that spans several intervals still delivers one
                // character.
                if (t0 == 0)
                    deliver = true;
                else if (t0 <= delay)
                    deliver = delay < t1;
                else
                    deliver = interval == 0 || (t1 - delay) / interval != (t0 - delay) / interval;
                if (deliver)
                    append(c, flags);
                repeatTimer = t1;
            }
        }
    }
    // Makes this scan the "before" snapshot of the next update.
    current_ ^= 1;
    return 0;
}
