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
