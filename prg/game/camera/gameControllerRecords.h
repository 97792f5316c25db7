#pragma once
// The controller records: once per match frame the four pads become four
// records of logical inputs (held, pressed, third state) and stick amounts,
// through the built-in code map and each pad's key configuration.
#include <cstdint>

#include "prg/game/gameSnapshot.h"

struct gameControllerRecord {
    std::uint32_t held = 0;
    std::uint32_t spare = 0;  // not written by the fill
    std::uint32_t pressed = 0;
    std::uint32_t third = 0;
    // Stick 1 x negative, x positive, y positive, y negative; stick 2 the same.
    std::uint8_t stick[8] = {};
};

constexpr int kGameControllerCount = 4;
constexpr int kGameKeyConfigSize = 21;

// Logical input k (0..27) reads this physical code: 0..15 buttons, 16..23
// directions, 24 and 25 the extra bits.
extern const std::uint8_t datmanCodeMap28[28];

extern gameControllerRecord gameControllerRecords[kGameControllerCount];
// The records the controller step keeps beside them, and its two blocks of
// per-pad stick state (8 bytes per pad each).
extern gameControllerRecord gameControllerRecordsKept[kGameControllerCount];
extern std::uint8_t gameControllerStickBlocks[2][32];
// Per pad: entries 0..7 say which logical input (8..15) makes the record bits
// 8..15, entries 8..11 which one also makes bits 8..11, entries 12..15 which
// one (16..19) makes bits 16..19. Identity by default.
extern std::uint8_t gameControllerKeyConfig[kGameControllerCount][kGameKeyConfigSize];
void gameControllerKeyConfigReset();

void gameFillControllerRecords();
// One stick axis (-1..1) as its two side amounts: 255 steps, truncated, with
// a dead zone of +-37.
void gameControllerStickAmount(float f, std::uint8_t* negative, std::uint8_t* positive);

// The retry image of the records: 256 bytes (the two stick blocks, the four
// records of 24 bytes, the four kept records).
class gameControllerSnapshot : public snapshotBase {
public:
    static constexpr std::uint32_t kSize = 256;
    std::uint32_t size() const override { return kSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

protected:
    void takeImage(const std::uint8_t* image) override;
};
