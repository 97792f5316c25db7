// Placeholders of what the goalkeeper's saves report to or ask of other
// areas (the match records, the camera, the player AI, the referee manager
// and the team data) that is not built yet.
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

#include "zq/zqUnbuilt.h"

// The AI's notice of a deflection off the body: nothing says what it
// records beyond the fact and the ball's speed, so it stays open.
void plAiNoteDeflection(game::Player*, std::int32_t) { KLV_UNBUILT(); }
bool gameManagerHook27() { KLV_UNBUILT(); return false; }
// The referee manager's stop counter: the manager keeps three time-up
// counters (the overrun, the possession and the wait), none of them called
// a stop counter, and nothing says which one, if any, this is.
std::int32_t gameRefereeStopCounter() { KLV_UNBUILT(); return 0; }
