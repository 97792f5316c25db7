// Placeholders of the match facts the highlight selection reads that the
// match does not keep yet, of the referee record a player watch asks, and
// of the match's presentation around the highlight show's shots.
#include "prg/game/replay/gameHighlightData.h"
#include "prg/game/replay/gameHighlightShow.h"

#include "zq/zqUnbuilt.h"

namespace game {

// Stands for what the match does not keep for the selection yet: the
// ball's sub-kind byte (the set-piece scene reads it) and the value and
// reference value of the AI event list's current event (the follow-up
// watch compares them). Each is named only in a services list: the ball
// keeps no sub-kind byte, and the AI's event entries name no value and the
// list no reference value. Until they are kept, each reads as "none"
// (sub-kind 0, both values 0).
void gameHighlightPendingFacts([[maybe_unused]] Manager* m, [[maybe_unused]] HighlightFacts* f)
{
    KLV_UNBUILT();
}

// Stands for the player's current referee record, which a player watch
// asks whether it still carries the watch's value, his id and a positive
// top byte: no referee Part gives a player such a record (its fields or who
// writes them), and no rule registers a player watch, so nothing reaches
// this in a match. No watch is held.
bool gameHighlightWatchHeld([[maybe_unused]] const Player* p, [[maybe_unused]] std::int32_t value)
{
    KLV_UNBUILT();
    return false;
}

}  // namespace game

namespace game {

// Stands for what the match's presentation does around a shot (on) and
// after the show (off): the stored shot vector cleared, the pitch-zone
// refresh, the match camera into and out of its replay mode, and the goal
// objects' moving step at the show's end (their still step after each scene
// is not asked for at all until they have one). The match keeps no stored
// shot vector and no pitch-zone refresh, its camera manager has no replay
// mode to enter or leave (a replay's camera simply goes on top of the
// camera stack), and the goal objects have no moving or still step: each is
// named only in the match's services list and given nowhere.
void gameHighlightPresentation([[maybe_unused]] Manager* m, [[maybe_unused]] bool on) { KLV_UNBUILT(); }

}  // namespace game
