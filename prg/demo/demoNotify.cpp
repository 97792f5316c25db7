// Notification records of the cut-scenes, filled field by field.
#include "prg/demo/demoNotify.h"
#include "prg/demo/demoManager.h"
#include "prg/game/records/gameNotify.h"

void gameNotifyKind26(gameEventNotify* m, const std::uint32_t values[9], std::uint8_t b)
{
    gameNotifyBegin(m, 26);
    gameNotifyWriter w{*m};
    for (int i = 0; i < 9; ++i)
        w.u32(values[i]);
    w.u8(b);
    w.u8(0);
    w.u8(0);
    w.u8(0);
    gameNotifyEnd(m, true);
}

void gameNotifyKind25(gameEventNotify* m, std::uint32_t value, std::uint8_t byteValue, std::uint8_t b)
{
    gameNotifyBegin(m, 25);
    gameNotifyWriter w{*m};
    w.u32(value);
    w.u8(byteValue);
    w.u8(b);
    // A zero byte and the padding that makes the record 28 bytes.
    w.u8(0);
    w.u8(0);
    gameNotifyEnd(m, true);
}

void demoPlayerMaskReset()
{
    if (demoManager* m = demoManager::instance())
        m->playerMask = 255;
}
