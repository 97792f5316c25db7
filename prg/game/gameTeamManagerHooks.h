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

// What the line-up work tells the in-match menu's formation view and the
// players' models (the match's side of those calls).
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

// The other sides of those calls: the formation view's (the formation
// editor's: a side's line-up, one pending substitution) and the motion
// channel's (the captain's mark on the model). Their bodies are kept with
// the match until those sides are built, since the match's library is the
// one below them.
void formTakeLineup(int side, const std::uint8_t* lineUp11, const std::uint8_t* roles11, std::uint32_t option);
void formSetMember(int side, const game::gameFormationMember& member);
void gameAnimeSetCaptain(gameAnime* channel, bool captain);
