// Placeholders of the steps the team AI frame schedules whose own work is
// built with the team tactics, the ball players, the marking, the match
// memory and the strategy buttons.
#include "prg/game/ai/gameAiTeam.h"

#include "zq/zqUnbuilt.h"

void gameAiSelectBallPlayers(std::uint8_t) { KLV_UNBUILT(); }
void gameAiLostMoveStep() { KLV_UNBUILT(); }
void gameAiUpdateBallZoneClasses() { KLV_UNBUILT(); }
void gameAiLinkMarkers() { KLV_UNBUILT(); }
void gameAiUpdateThreatLevels() { KLV_UNBUILT(); }
void gameAiRatePassReceivers(game::Player*) { KLV_UNBUILT(); }
void gameAiFollowDecision() { KLV_UNBUILT(); }
void gameAiPushButtonsStep() { KLV_UNBUILT(); }
void gameAiStrategyButtonsStep() { KLV_UNBUILT(); }
void gameAiMarkWideAttackers() { KLV_UNBUILT(); }
void gameAiApplyPresetMarks() { KLV_UNBUILT(); }
void gameAiAssignMarkers() { KLV_UNBUILT(); }
void gameAiUpdateDefensiveLine() { KLV_UNBUILT(); }
void gameAiRoleTask15() { KLV_UNBUILT(); }
void gameAiRoleTask22() { KLV_UNBUILT(); }
void gameAiBuildOccupancyGrid() { KLV_UNBUILT(); }
void gameAiRoleTask13() { KLV_UNBUILT(); }
void gameAiRoleTask19() { KLV_UNBUILT(); }
