// Placeholders for what the situation observer reads of match state that the
// match does not keep under these names yet (the watched state byte, the
// special mode's phase bytes and event bytes, the shoot-out byte) and for
// the records' message builders it hands to its hooks.
#include <cstdint>

#include "zq/zqUnbuilt.h"

std::uint8_t gameSituationWatchedState()
{
    KLV_UNBUILT();
    return 0;
}
std::uint8_t gameSituationSpecialPhase()
{
    KLV_UNBUILT();
    return 0;
}
std::uint8_t gameSituationPhaseFlag()
{
    KLV_UNBUILT();
    return 0;
}
std::uint8_t gameSituationShootOutByte()
{
    KLV_UNBUILT();
    return 255;
}
std::uint8_t gameSituationSpecialEventType()
{
    KLV_UNBUILT();
    return 0;
}
std::uint8_t gameSituationSpecialEventFlag()
{
    KLV_UNBUILT();
    return 0;
}
bool gameSituationInvolvedPlayerTest()
{
    KLV_UNBUILT();
    return false;
}
std::intptr_t gameSituationBuildStateEvent(std::uint8_t)
{
    KLV_UNBUILT();
    return 0;
}
std::intptr_t gameSituationBuildPhaseMessage(const std::uint8_t*)
{
    KLV_UNBUILT();
    return 0;
}
int gameSituationBuildFlagEvents(const std::uint8_t*, std::intptr_t*)
{
    KLV_UNBUILT();
    return 0;
}
std::intptr_t gameSituationBuildShootOut(const std::uint8_t*, bool)
{
    KLV_UNBUILT();
    return 0;
}
