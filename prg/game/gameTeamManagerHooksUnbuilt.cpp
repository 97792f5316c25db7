// Placeholders of the database routines the squad entries use.
#include "prg/game/gameTeamManagerHooks.h"

#include "zq/zqUnbuilt.h"

void gameSquadAbilityInit(std::uint8_t*) { KLV_UNBUILT(); }
void gameSquadMatchAbility(const datmanPlayerEntry&, std::uint32_t, std::uint8_t*) { KLV_UNBUILT(); }
void gameSquadAbilityAdjust(game::SquadEntry*, std::int32_t, std::int32_t) { KLV_UNBUILT(); }
