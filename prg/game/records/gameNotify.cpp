// Match notifications: the clock byte, the stop reason, posting and
// freeing, and the payload writer and reader.
#include "prg/game/records/gameNotify.h"

#include <memory>

#include "prg/game/gameMatchState.h"

std::uint8_t gameClockStamp()
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return 0;
    return s->status.timer.minuteByte(s->status.settings.extraTime != 0);
}

std::uint8_t gameStopReason()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->status.byte(game::MatchStatus::kStoppageReason) : 0;
}

bool gameStoppedFlag()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->status.byte(game::MatchStatus::kStoppageActive) != 0;
}

void gameListenerPost(const gameEventNotify& message, std::uint32_t size)
{
    gameMsgPostCopySized(message, size);
}

void gameListenerFlush()
{
    if (gameListenerRegistry* r = gameListenerRegistry::instance())
        r->queue.clear();
}

// The order and widths here must stay the same as in gameNotifyReader::touch. The fields add up to
// 4 + 1 + 1 + 4 * 4 + 1 + 1 + 4 = 28 bytes, which is kNotifyTouchBytes.
void gameNotifyWriter::touch(const gameBallTouchEntry& e)
{
    u32(e.type);
    u8(e.toucher);
    u8(e.flagBits);
    f32(e.x);
    f32(e.z);
    u32(e.frame);
    u32(e.kickKind);
    u8(e.touchKind);
    u8(e.flag);
    f32(e.playDistanceSq);
}

std::uint8_t gameNotifyReader::u8()
{
    // The cursor stays put once the payload is used up, so a wider field cut short keeps the bytes
    // it had: a u16 with only 0x34 left reads 0x0034.
    if (at >= m.payload.size())
        return 0;
    return m.payload[at++];
}

std::uint16_t gameNotifyReader::u16()
{
    // The low half is read in its own statement because C++ leaves the order of the operands of |
    // open, and each read moves the cursor.
    const std::uint16_t lo = u8();
    return std::uint16_t(lo | (std::uint16_t(u8()) << 8));
}

std::uint32_t gameNotifyReader::u32()
{
    const std::uint32_t lo = u16();
    return lo | (std::uint32_t(u16()) << 16);
}

float gameNotifyReader::f32()
{
    const std::uint32_t b = u32();
    float v;
    std::memcpy(&v, &b, 4);
    return v;
}

gameBallTouchEntry gameNotifyReader::touch()
{
    gameBallTouchEntry e;
    e.type = u32();
    e.toucher = u8();
    e.flagBits = u8();
    e.x = f32();
    e.z = f32();
    e.frame = u32();
    e.kickKind = u32();
    e.touchKind = u8();
    e.flag = u8();
    e.playDistanceSq = f32();
    return e;
}

void gameNotifyBegin(gameEventNotify* m, std::uint32_t kind)
{
    m->code = gameMsg::kNotify;
    m->param = 0;
    m->force = 0;
    // Kind 0 starts in class 1, not 0; gameNotifyEnd can still replace either with 3.
    m->klass = kind == 0 ? 1 : 0;
    m->kind = kind;
    m->payload.clear();
    m->bytes = 20;
}

void gameNotifyEnd(gameEventNotify* m, bool class3)
{
    if (class3)
        m->klass = 3;
    // Must run after the last payload write, since gameNotifyPost sends this size. A kind-12
    // message has 1 + 4 + 1 + 28 = 34 payload bytes, so it ends at 54.
    m->bytes = 20 + std::uint32_t(m->payload.size());
}

void gameNotifyPost(const gameEventNotify& m)
{
    gameListenerPost(m, m.bytes);
}

void gameMessageEventNotify(gameEventNotify* m, std::uint8_t clock, std::uint32_t side, std::uint8_t index,
                            const gameBallTouchEntry& touch)
{
    gameNotifyBegin(m, 12);
    gameNotifyWriter w{*m};
    w.u8(clock);
    w.u32(side);
    w.u8(index);
    w.touch(touch);
    gameNotifyEnd(m, false);
}
