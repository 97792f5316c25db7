// Placeholders of what the goalkeeper's saves report to or ask of other
// areas (the match records, the camera, the player AI, the referee manager
// and the team data) that is not built yet.
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

#include "zq/zqUnbuilt.h"

void gameRecordKeeperSave(game::Player*, float) { KLV_UNBUILT(); }
void gameRecordSaveHighlight(game::Player*) { KLV_UNBUILT(); }
void gameReplayClearSaveFlag() { KLV_UNBUILT(); }
void gameCameraSaveReaction(std::int32_t) { KLV_UNBUILT(); }
void gameAiNoteBallGone() { KLV_UNBUILT(); }
void plAiNoteDeflection(game::Player*, std::int32_t) { KLV_UNBUILT(); }
bool gameManagerHook27() { KLV_UNBUILT(); return false; }
std::int32_t gameRefereeStopCounter() { KLV_UNBUILT(); return 0; }
