/*
 * Turns the state of four pads into records of bit masks and stick bytes, and moves those records
 * into and out of a 256-byte image. A fill starts from neutral records, routes the logical inputs
 * through the code map and the pad's key configuration to record bits, then splits the stick axes
 * into one-sided amounts. The key configuration gets its defaults during static initialisation,
 * since a fill depends on it. The snapshot methods work on the same global arrays, so taking an
 * image replaces what the last fill produced.
 */
#include "prg/game/camera/gameControllerRecords.h"

#include <cstring>

#include "prg/system/pad/sysPadController.h"
#include "prg/system/pad/sysPadManager.h"

// One code may feed several inputs: code 0 serves 12, 16 and 23, so under the default
// configuration holding it sets those three bits, 0x811000 in held.
const std::uint8_t datmanCodeMap28[28] = {9, 10, 11, 8, 12, 13, 14, 15, 4, 5, 6, 7, 0,  1,
                                          2, 3,  0,  1, 2,  3,  1,  2,  3, 0, 7, 5, 24, 25};

gameControllerRecord gameControllerRecords[kGameControllerCount];
gameControllerRecord gameControllerRecordsKept[kGameControllerCount];
std::uint8_t gameControllerStickBlocks[2][32];
std::uint8_t gameControllerKeyConfig[kGameControllerCount][kGameKeyConfigSize];

namespace {

// The record bit an entry of the key configuration makes.
std::uint32_t entryBit(int entry)
{
    // Entries 0..3 and 8..11 share bits 8..11, so two different inputs can drive one bit; entry 13
    // gives bit 17.
    if (entry < 8)
        return 8u + static_cast<std::uint32_t>(entry);
    if (entry < 12)
        return static_cast<std::uint32_t>(entry);
    return static_cast<std::uint32_t>(entry) + 4u;
}

// Left at zero, the entries would name input 0, which the fill skips, and inputs 8..19 would make
// no bits.
struct ConfigDefaults {
    ConfigDefaults() { gameControllerKeyConfigReset(); }
} g_defaults;

}  // namespace

void gameControllerStickAmount(float f, std::uint8_t* negative, std::uint8_t* positive)
{
    // The cast drops the fraction: 0.15 gives 38 and just clears the dead zone, -0.5 gives -127
    // and is stored as 127 on the negative side.
    const int v = static_cast<int>(f * 255.0f);
    *negative = 0;
    *positive = 0;
    if (v >= -37 && v <= 37)
        return;
    if (v < -255)
        *negative = 255;
    else if (v >= 256)
        *positive = 255;
    else if (v < 0)
        *negative = static_cast<std::uint8_t>(-v);
    else
        *positive = static_cast<std::uint8_t>(v);
}

namespace {

void putRecord(std::uint8_t* p, const gameControllerRecord& r)
{
    gamePutLe32(p, r.held);
    gamePutLe32(p + 4, r.spare);
    gamePutLe32(p + 8, r.pressed);
    gamePutLe32(p + 12, r.third);
    std::memcpy(p + 16, r.stick, 8);
}

void getRecord(const std::uint8_t* p, gameControllerRecord* r)
{
    r->held = gameLe32(p);
    r->spare = gameLe32(p + 4);
    r->pressed = gameLe32(p + 8);
    r->third = gameLe32(p + 12);
    std::memcpy(r->stick, p + 16, 8);
}

}  // namespace

void gameControllerKeyConfigReset()
{
    for (auto& pad : gameControllerKeyConfig) {
        std::memset(pad, 0, sizeof(pad));
        for (int e = 0; e < 16; ++e)
            pad[e] = static_cast<std::uint8_t>(entryBit(e));
    }
}

void gameFillControllerRecords()
{
    // Cleared before the manager check, so without a pad manager the records read neutral instead
    // of keeping the last input.
    for (auto& r : gameControllerRecords)
        r = gameControllerRecord{};
    if (!sysPadManagerExists())
        return;
    for (int n = 0; n < kGameControllerCount; ++n) {
        const sysPadController* pad = sysPadManagerGetPad(n);
        if (pad == nullptr || !pad->connected())
            continue;
        std::uint32_t mask[28];
        for (int k = 0; k < 28; ++k)
            mask[k] = (k < 8 || k >= 20) ? (1u << k) : 0u;
        for (int e = 0; e < 16; ++e) {
            const std::uint8_t k = gameControllerKeyConfig[n][e];
            // Entries naming the same input add their bits to one mask. The range test also keeps
            // the index inside mask.
            if (k >= 8 && k < 20)
                mask[k] |= 1u << entryBit(e);
        }
        gameControllerRecord& r = gameControllerRecords[n];
        // While input is suspended the record stays neutral, sticks included.
        const bool locked = sysPadInputSuspended();
        for (int k = 0; k < 28 && !locked; ++k) {
            const std::uint32_t c = datmanCodeMap28[k];
            if (c >= 26)
                continue;
            if (pad->isHeld(c))
                r.held |= mask[k];
            if (pad->isPressed(c))
                r.pressed |= mask[k];
            if (pad->isRepeated(c))
                r.third |= mask[k];
        }
        if (locked)
            continue;
        gameControllerStickAmount(pad->stickX(0), &r.stick[0], &r.stick[1]);
        // The y outputs go in swapped order because the record stores y positive before y
        // negative.
        gameControllerStickAmount(pad->stickY(0), &r.stick[3], &r.stick[2]);
        if (pad->stickCount() >= 2) {
            gameControllerStickAmount(pad->stickX(1), &r.stick[4], &r.stick[5]);
            gameControllerStickAmount(pad->stickY(1), &r.stick[7], &r.stick[6]);
        }
    }
}

void gameControllerSnapshot::save(std::uint8_t* dst) const
{
    std::memcpy(dst, gameControllerStickBlocks[0], 32);
    std::memcpy(dst + 32, gameControllerStickBlocks[1], 32);
    for (int i = 0; i < 4; ++i)
        putRecord(dst + 64 + i * 24, gameControllerRecords[i]);
    for (int i = 0; i < 4; ++i)
        putRecord(dst + 160 + i * 24, gameControllerRecordsKept[i]);
}

void gameControllerSnapshot::takeImage(const std::uint8_t* image)
{
    std::memcpy(gameControllerStickBlocks[0], image, 32);
    std::memcpy(gameControllerStickBlocks[1], image + 32, 32);
    for (int i = 0; i < 4; ++i)
        getRecord(image + 64 + i * 24, &gameControllerRecords[i]);
    for (int i = 0; i < 4; ++i)
        getRecord(image + 160 + i * 24, &gameControllerRecordsKept[i]);
}

// Packed: the records' four words big-endian, every byte as it is.
void gameControllerSnapshot::packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memcpy(dst, src, kSize);
    // Only the first 16 of a record's 24 bytes are words; the copy above has already moved the
    // rest. Word 2 of record 1 sits at 64 + 24 + 8 = 96.
    for (int r = 0; r < 8; ++r)
        for (int w = 0; w < 4; ++w) {
            const std::uint32_t at = 64u + static_cast<std::uint32_t>(r) * 24u + static_cast<std::uint32_t>(w) * 4u;
            gamePutBe32(dst + at, gameLe32(src + at));
        }
}

void gameControllerSnapshot::unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const
{
    std::memcpy(dst, src, kSize);
    for (int r = 0; r < 8; ++r)
        for (int w = 0; w < 4; ++w) {
            const std::uint32_t at = 64u + static_cast<std::uint32_t>(r) * 24u + static_cast<std::uint32_t>(w) * 4u;
            gamePutLe32(dst + at, gameBe32(src + at));
        }
}
