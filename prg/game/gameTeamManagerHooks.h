#pragma once
// What the squad entries and team managers need of the database's player
// routines (the match ability block, its adjustment, the default appearance
// and the initial ability record), all the database's own.
#include <cstdint>

#include "prg/game/gameTypes.h"

void gameSquadDefaultAppearance(std::uint8_t* appearance60);
void gameSquadAbilityInit(std::uint8_t* ability48);
void gameSquadMatchAbility(const datmanPlayerEntry& source, std::uint32_t value, std::uint8_t* ability48);
void gameSquadAbilityAdjust(game::SquadEntry* entry, std::int32_t a, std::int32_t b);

// What the line-up work needs of the in-match menu's formation view and of
// the players' models; the screens and the model side build them.
namespace game {
struct gameFormationMember;
}
// The side's line-up (eleven squad indexes, their roles, an option word).
void gameFormationTakeLineup(int side, const std::uint8_t* lineUp11, const std::uint8_t* roles11, std::uint32_t option);
// One pending substitution into the formation view.
void gameFormationSetMember(int side, const game::gameFormationMember& member);
// The ball holder's value by the match mode.
std::uint8_t gamePlayerHolderValue(game::Player* player);
// The player's model shows whether he is the captain.
void gamePlayerShowCaptain(game::Player* player, bool captain);
