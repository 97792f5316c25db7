// Placeholders of the services the foul judgement asks of the player, team
// AI and replay sides, until those are built.
#include "prg/game/referee/gameRefereeJudge.h"

#include "zq/zqUnbuilt.h"

namespace game {

bool gamePlayerDisciplineFlag(Player*) { KLV_UNBUILT(); return false; }

}  // namespace game
