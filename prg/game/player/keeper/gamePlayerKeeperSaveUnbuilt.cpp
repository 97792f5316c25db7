// Placeholders of what the goalkeeper's saves report to or ask of other
// areas that is not built yet.
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

#include "zq/zqUnbuilt.h"

// The AI's notice of a deflection off the body: nothing says what it
// records beyond the fact and the ball's speed, so it stays open.
void plAiNoteDeflection(game::Player*, std::int32_t) { KLV_UNBUILT(); }
