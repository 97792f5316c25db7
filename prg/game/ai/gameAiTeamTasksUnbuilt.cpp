// Placeholders of the steps the team AI frame schedules whose own work is
// built with the team tactics, the ball players, the marking, the match
// memory and the strategy buttons.
#include "prg/game/ai/gameAiTeam.h"

#include "zq/zqUnbuilt.h"

void gameAiTrackPossession() { KLV_UNBUILT(); }
void gameAiMeasureTeamShape() { KLV_UNBUILT(); }
void gameAiUpdateShapeValues() { KLV_UNBUILT(); }
void gameAiRatePassReceivers(game::Player*) { KLV_UNBUILT(); }
void gameAiFollowDecision() { KLV_UNBUILT(); }
void gameAiTaskNearBallOrders() { KLV_UNBUILT(); }
void gameAiRoleTask52() { KLV_UNBUILT(); }
void gameAiRoleTask28() { KLV_UNBUILT(); }
void gameAiLineBiasTask() { KLV_UNBUILT(); }
void gameAiRoleTask20And53() { KLV_UNBUILT(); }
void gameAiRoleTask15() { KLV_UNBUILT(); }
void gameAiAttackStateTask() { KLV_UNBUILT(); }
void gameAiSpaceAheadTask() { KLV_UNBUILT(); }
void gameAiRoleTask9To11() { KLV_UNBUILT(); }
void gameAiRoleTask23() { KLV_UNBUILT(); }
void gameAiRoleTask22() { KLV_UNBUILT(); }
void gameAiRoleTask31() { KLV_UNBUILT(); }
void gameAiRoleTask51() { KLV_UNBUILT(); }
void gameAiSlot6TaskC() { KLV_UNBUILT(); }
void gameAiRoleTask13() { KLV_UNBUILT(); }
void gameAiSlot7TaskB() { KLV_UNBUILT(); }
void gameAiSlot7TaskC() { KLV_UNBUILT(); }
void gameAiRoleTask19() { KLV_UNBUILT(); }
void gameAiRoleTask29() { KLV_UNBUILT(); }
void gameAiCooldownTask() { KLV_UNBUILT(); }
void gameAiRoleTask45() { KLV_UNBUILT(); }
