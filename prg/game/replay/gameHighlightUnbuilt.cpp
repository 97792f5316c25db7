// Placeholders of the match facts the highlight selection reads that the
// match does not keep yet, and of the referee record a player watch asks.
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameHighlightShow.h"

#include "zq/zqUnbuilt.h"

namespace game {

// Stands for what the match does not keep for the selection yet: the
// ball's sub-kind byte and the value and reference value of the AI event
// list's current event. Until they are kept, each reads as "none"
// (sub-kind 0, both values 0).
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

namespace game {

// Stands for the highlight camera of the match camera, which turns a scene
// plan and its shot camera kind into camera moves: the replay camera keeps
// following the played record's target meanwhile.
void gameHighlightCameraPlan([[maybe_unused]] ReplayManager* r, [[maybe_unused]] const ScenePlan& plan)
{
    KLV_UNBUILT();
}

// Stands for the menu overlay of the show: the scene's line-up captions
// (eleven names and numbers a side with the team's kit) and the caption
// record of the scene on the score display.
void gameHighlightCaptions([[maybe_unused]] std::uint8_t scene, [[maybe_unused]] bool lineUp) { KLV_UNBUILT(); }

// Stands for what the match's presentation does around a shot: the stored
// shot vector cleared and the pitch-zone refresh, the match camera into and
// out of its replay mode, the coach characters and the goal objects' steps.
void gameHighlightPresentation([[maybe_unused]] Manager* m, [[maybe_unused]] bool on) { KLV_UNBUILT(); }

}  // namespace game
