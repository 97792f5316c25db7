#pragma once
// The team statistics blocks (the match score lives here) and the mark
// index, counted live from the event sources, and the member slots that
// name a player's record in a block.
#include <cstdint>

#include "prg/game/gameEventLog.h"

namespace game {
class Manager;
}

struct gameTeamStatsCounts {
    std::uint16_t periodGoals[4] = {};
    std::uint16_t goals = 0;
    std::uint16_t penaltyGoals = 0;
    std::uint16_t assists = 0; // the header counts referee events 11 here
    std::uint16_t shots = 0;
    std::uint16_t penaltyShots = 0;
    std::uint16_t onTarget = 0;
    std::uint16_t fouls = 0;
    std::uint16_t offsides = 0;
    std::uint16_t cornersNear = 0;
    std::uint16_t cornersFar = 0;
    std::uint8_t yellow = 0;
    std::uint8_t red = 0;
    std::uint32_t possession = 0; // frames
};
struct gameTeamStatsPlayer : gameTeamStatsCounts {
    float rating = 0.0f;
};
struct gameTeamStatsBlock {
    gameTeamStatsCounts header;
    gameTeamStatsPlayer players[18];
};
constexpr int kTeamStatsSlots = 18;

gameTeamStatsBlock& gameTeamStats(int side);
void gameTeamStatsReset();
// The current period for the counters: the period byte of the last mark.
void gameTeamStatsAddPossession(int side, int slot);
void gameTeamStatsAddRed(int side, int slot);
void gameTeamStatsAddYellow(int side, int slot);
void gameTeamStatsAddCornerFar(int side, int slot);
void gameTeamStatsAddCornerNear(int side, int slot);
void gameTeamStatsAddFoul(int side, int slot);
void gameTeamStatsAddOnTarget(int side, int slot);
void gameTeamStatsAddShot(int side, int slot);
void gameTeamStatsAddShotOnTarget(int side, int slot);
void gameTeamStatsAddOffside(int side, int slot);
void gameTeamStatsAddPenaltyShot(int side, int slot);
void gameTeamStatsAddPenaltyShotOnTarget(int side, int slot);
void gameTeamStatsAddGoal(int side, int slot);
void gameTeamStatsAddPenaltyGoal(int side, int slot);
void gameTeamStatsAddOwnGoal(int side);
void gameTeamStatsAddAssist(int side, int slot);
void gameTeamStatsAddEvent11(int side);
// The team manager's score word of the side one goal up (every goal added
// to a block's total), and both words set from the blocks' totals (after a
// rebuild from the log).
void gameTeamScoreAddGoal(int side);
void gameTeamScoreSync();

// The live counters on the referee, play and holder signals, and what the
// goal correction tells them.
void gameTeamStatsRegister();
void gameTeamStatsKickCorrected(std::uint8_t player, bool wasPass, bool wasOnTarget);

// Member slots of the players of each side: line-up position k of the
// kick-off eleven gets slot k. 255 for a player without one.
void gameTeamSlotTablesInit(game::Manager* m);
std::uint8_t gameTeamMemberSlot(int side, int number);
void gameTeamSlotTablesSetMember(int side, int number, std::uint8_t slot);
// The squad check of one frame (substitutions seen by the slot tables).
void gameTeamSlotTablesUpdate(game::Manager* m);
// The first 128 bytes of the slot tables as the records snapshot carries
// them (member slots, then the bytes behind them), and their take-back:
// the member slots are kept, the member count and the on-pitch marks are
// derived again from them and the current line-ups.
void gameTeamSlotTablesImage(std::uint8_t out[128]);
void gameTeamSlotTablesTakeImage(const std::uint8_t in[128], game::Manager* m);

// The mark index: clock mark entries by minute and period end, formation
// entries by side.
struct gameMarkIndexTable {
    std::uint16_t formationCount[2] = {};
    gameEventEntry minute[121];
    gameEventEntry periodEnd[4];
    gameEventEntry formations[2][32];
};
const gameMarkIndexTable& gameMarkIndex();
void gameMarkIndexReset();
void gameMarkIndexRecord(gameEventEntry entry);
gameEventEntry gameMarkIndexEntry(std::uint8_t mark);

// Rebuilds from the event log: one side's block, both blocks over the live
// ones, and the mark index.
void gameTeamStatsRebuild(gameTeamStatsBlock* out, int side);
void gameTeamStatsRebuildAll();
void gameMarkIndexRebuild();
// The score to show: the goals, or in the second leg of a two-legged tie
// the aggregate by the competition's rules.
struct gameCompetitionRules;
std::int32_t gameTeamScoreForDisplay(int side);
std::int32_t gameTeamScoreForDisplay(int side, const gameCompetitionRules& rules);
