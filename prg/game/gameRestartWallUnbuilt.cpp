// What the free kick's set-up asks of the restart actions and the wall
// that is still to be built with the takers' actions.
#include "prg/game/gameRestartFlow.h"
#include "zq/zqUnbuilt.h"

void gameFreeKickPrepare() { KLV_UNBUILT(); }
void gameFreeKickSpotStep() { KLV_UNBUILT(); }
void gameRestartHandOver(game::Player*) { KLV_UNBUILT(); }
void gamePlaceAllForRestart(float, float) { KLV_UNBUILT(); }
void gamePenaltyTakerStep(game::Player*) { KLV_UNBUILT(); }
void gamePlayerRestartTakerStep(game::Player*) { KLV_UNBUILT(); }
void gameCameraReadyWord(std::uint32_t);
void gameCameraReadyWord(std::uint32_t) { KLV_UNBUILT(); }
