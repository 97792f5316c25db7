// The replay a finished cut-scene kind asks for: the match starts it.
#include "prg/demo/demoManager.h"
#include "prg/demo/demoScenes.h"
#include "prg/game/replay/gameReplayParts.h"

void demoReplayRequest(demoManager* m, std::int32_t form, std::uint8_t type, std::uint8_t index)
{
    game::gameReplayIncidentRequest(m, form, type, index);
}
