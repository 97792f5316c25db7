// Placeholders of the match facts the highlight selection reads that the
// match does not keep yet, and of the referee record a player watch asks.
#include "prg/game/replay/gameHighlightData.h"

#include "zq/zqUnbuilt.h"

namespace game {

// Stands for what the play-stop handling, the referee manager and the AI
// event list will keep for the selection: the stored ball spot and the
// ball's power word and sub-kind byte, the two recorded touch ids and the
// reference slot, the controlled id, the restart byte, the last foul
// player, the referee's decision byte and foul record, the focus player of
// the replay kind and the AI event list's current event. Until they are
// kept, each reads as "none" (the facts keep their defaults).
void gameHighlightPendingFacts([[maybe_unused]] Manager* m, [[maybe_unused]] HighlightFacts* f)
{
    KLV_UNBUILT();
}

// Stands for the referee record of the player (the referee side keeps no
// such record yet): no watch is held.
bool gameHighlightWatchHeld([[maybe_unused]] const Player* p, [[maybe_unused]] std::int32_t value)
{
    KLV_UNBUILT();
    return false;
}

}  // namespace game
