#pragma once
// Statistics over the match event log: counts and searches with one
// predicate out of the player table (41) or the team table (34), and the
// searches the scorers share.
#include <cstdint>
#include <string>

#include "prg/game/gameEventLog.h"

struct gameStatsContextRecord {
    std::uint8_t player = 255;
    std::uint8_t side = 0;
    std::uint8_t mark = 0;
    std::uint8_t last = 255;
};
gameStatsContextRecord& gameStatsContext();

constexpr int kStatsPlayerSlots = 41;
constexpr int kStatsTeamSlots = 34;

// The position after the last entry.
gameEventEntry gameStatsLogEnd();

int gameStatsCountPlayer(std::uint8_t player, gameEventEntry from, gameEventEntry to, int slot);
int gameStatsCountTeam(int side, gameEventEntry from, gameEventEntry to, int slot);
int gameStatsCountPlayerInPeriods(std::uint8_t player, int slot, std::uint8_t firstMark, std::uint8_t lastMark);
int gameStatsCountTeamInPeriods(int side, int slot, std::uint8_t firstMark, std::uint8_t lastMark);
gameEventEntry gameStatsFindPlayer(std::uint8_t player, gameEventEntry from, int slot, gameEventEntry to);
gameEventEntry gameStatsFindTeam(int side, gameEventEntry from, int slot, gameEventEntry to);
gameEventEntry gameStatsFindTeamBack(int side, gameEventEntry from, int slot, gameEventEntry low);
gameEventEntry gameStatsFindTeamNth(int side, gameEventEntry from, int slot, gameEventEntry to, int n);
int gameStatsCountDribbles(std::uint8_t player, gameEventEntry from, gameEventEntry to);
int gameStatsCountPossessionWins(int side, gameEventEntry from, gameEventEntry to);

std::uint8_t gameStatsRoleAt(std::uint8_t player, gameEventEntry entry, int lineUpSlot);
gameEventEntry gameStatsCameOnAt(std::uint8_t player);
gameEventEntry gameStatsLeftAt(std::uint8_t player);
float gameStatsDribbleDistance(std::uint8_t player, gameEventEntry from, gameEventEntry to);

gameEventEntry gameStatsGoalFromContact(gameEventEntry e);
gameEventEntry gameStatsPassReached(gameEventEntry e);
gameEventEntry gameStatsShotCaught(gameEventEntry e);
gameEventEntry gameStatsAssistTouch(gameEventEntry e);
gameEventEntry gameStatsFreeKickOrigin(gameEventEntry e);
gameEventEntry gameStatsLastClockMark(gameEventEntry e);

std::uint8_t gameSideKeeperAt(int side, gameEventEntry entry);
std::uint8_t gamePlayerLineupSlotAt(std::uint8_t player, gameEventEntry entry);
int gameSideSign(gameEventEntry entry, int side);

// Position of a pitch cell (the 312 x 210 grid) and the area test.
void gameStatsCellPosition(std::uint16_t cell, float* x, float* z);
bool gameStatsInArea(std::uint16_t cell);
// The period of a clock mark byte.
std::uint8_t gameStatsMarkPeriod(std::uint8_t mark);

// The summary table (25 rows, side 0 and side 1) and its text.
struct gameStatsSummaryTable {
    int values[2][25] = {};
};
gameStatsSummaryTable gameStatsSummaryValues();
std::string gameStatsSummaryText(const gameStatsSummaryTable& t);
// Shows the summary in a message box.
void gameStatsDebugSummary();
