// Placeholders for what the situation observer reads of match state that the
// match does not keep, and for the records' message builders it hands to its
// hooks. The game adds no hook of its own, so none of these messages would
// reach anyone; each stays a placeholder until what it stands for is known.
#include <cstdint>

#include "zq/zqUnbuilt.h"

// The watched state byte: no match byte is known to be the one watched (the
// observer keeps its previous value itself). 0 keeps it quiet outside a
// shoot-out.
std::uint8_t gameSituationWatchedState()
{
    KLV_UNBUILT();
    return 0;
}
// The special mode's phase flag byte: no match code keeps a flag beside the
// special mode's phase, and the match never enters the special mode.
std::uint8_t gameSituationPhaseFlag()
{
    KLV_UNBUILT();
    return 0;
}
// The special event's type byte, its flag byte and the test of the player it
// involves: what event they follow is not known, and the match keeps none of
// them.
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
// The records' messages for the observer's hooks (a change of the watched
// state, the special mode's phase, the flag events, a shoot-out kick): their
// layouts are not known, and nothing would read them.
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
