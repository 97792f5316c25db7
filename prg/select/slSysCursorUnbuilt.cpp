#include "prg/select/slSysCursor.h"
#include "zq/zqUnbuilt.h"

// The LAN play session (its settings record and local player number) comes
// with LAN play; until then no session exists.
std::int32_t slSysLanLocalPlayer()
{
    KLV_UNBUILT();
    return 0;
}

void slSysLanStoreCursorWord(std::int32_t, const std::uint8_t*) { KLV_UNBUILT(); }
