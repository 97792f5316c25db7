#include "prg/select/slSysCursor.h"
#include "zq/zqUnbuilt.h"

// The LAN play session comes with LAN play's game layer. Until then no
// session exists: these stand for the session's local player number (1..31
// while one runs, 0 without) and for writing a player's cursor word into
// the session's settings record (the live tail's LAN record, at
// 1250 + 4 x (player - 1)).
std::int32_t slSysLanLocalPlayer()
{
    KLV_UNBUILT();
    return 0;
}

void slSysLanStoreCursorWord(std::int32_t, const std::uint8_t*) { KLV_UNBUILT(); }
