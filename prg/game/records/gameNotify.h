#pragma once
// Building, posting and reading match notifications (0x300000F): the clock
// byte they carry, the stop reason, a payload writer and reader, and the
// builders of the kinds the match records send.
#include <cstdint>
#include <cstring>

#include "prg/game/gameEvent.h"
#include "prg/game/records/gameRecords.h"

// Minute in bits 0-6, bit 7 while added time is played; 0 without a match.
std::uint8_t gameClockStamp();
// 1 end of a period, 2 goal, 3 out of play, 4 foul, 5 foul with play on.
std::uint8_t gameStopReason();
// 1 while play is stopped.
bool gameStoppedFlag();

// Appends a heap copy of `size` bytes of a notification to the registry's
// queue; nothing without a registry, a queue or for another code.
void gameListenerPost(const gameEventNotify& message, std::uint32_t size);
// Frees every queued copy.
void gameListenerFlush();

// Payload fields, little-endian, in the order of the kind's layout.
struct gameNotifyWriter {
    gameEventNotify& m;
    void u8(std::uint8_t v) { m.payload.push_back(v); }
    void u16(std::uint16_t v)
    {
        u8(std::uint8_t(v));
        u8(std::uint8_t(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        u16(std::uint16_t(v));
        u16(std::uint16_t(v >> 16));
    }
    void f32(float v)
    {
        std::uint32_t b;
        std::memcpy(&b, &v, 4);
        u32(b);
    }
    void touch(const gameBallTouchEntry& e);
};
// Reads the fields back; past the end every read answers 0.
struct gameNotifyReader {
    const gameEventNotify& m;
    std::size_t at = 0;
    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    float f32();
    gameBallTouchEntry touch();
};
constexpr std::uint32_t kNotifyTouchBytes = 28;  // a ball-touch entry in a payload

// The header: code, parameter word, force byte and class word cleared, kind.
void gameNotifyBegin(gameEventNotify* m, std::uint32_t kind);
// Class 3 for the kinds that carry it, and the size to post.
void gameNotifyEnd(gameEventNotify* m, bool class3);
// Posts a built notification with its own size.
void gameNotifyPost(const gameEventNotify& m);

// Kind 12: a ball touch (clock, side, player index, the touch entry).
void gameMessageEventNotify(gameEventNotify* m, std::uint8_t clock, std::uint32_t side, std::uint8_t index,
                            const gameBallTouchEntry& touch);
