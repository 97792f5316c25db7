// Placeholders of the services the injury work asks of the player AI and
// the replay side, until those are built.
#include "prg/game/gamePlayersDown.h"

#include "zq/zqUnbuilt.h"

namespace game {

std::uint32_t gameAiGoalAreaEventPosition(int)
{
    KLV_UNBUILT();
    return 255;
}

void gameReplayNoteInjuryFrame(std::uint32_t) { KLV_UNBUILT(); }

}  // namespace game
