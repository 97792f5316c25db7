#pragma once
// How the team management's plans reach the match: at a stoppage each
// managed side decides and its uncommitted change is announced (or dropped
// when it no longer agrees with its planned substitutions); once a team
// has carried out a team change, the side's plan takes it as agreed.
#include <cstdint>

#include "prg/game/gameTypes.h"

// The stoppage's share of the team management, while the manager allows
// changes: both plans' status from their teams, the stoppage decision, then
// per side with an uncommitted change its announcement or its drop. True
// when either side changed its plan.
bool gameAiPlanStoppageHandOver(game::Manager* manager);
// The team of the side has applied a team change.
void gameAiPlanTeamChangeApplied(std::uint8_t side);
// The announcement of a side's uncommitted change with its kind (0 none,
// 1 attacking, 2 defensive); the team sheet shows it and sends the team
// change.
void gameAiPlanAnnounceChange(std::uint8_t side, std::uint8_t kind);
