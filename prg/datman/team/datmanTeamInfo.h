#pragma once
// The match setup: the two teams of the coming match as full copies,
// reachable through the reserved team ids 298 (side 0) and 299 (side 1).
#include <cstdint>

#include "prg/datman/datmanLayout.h"
#include "prg/datman/player/datmanPlayer.h"

struct datmanSideRecord {
    std::int16_t givenTeamId;   // the id the side was set up from (may be 298/299)
    std::int16_t sourceTeamId;  // the database team whose data the side holds
    datmanPlayerEntry players[kDatmanRosterSlots];
    std::uint8_t squad[kDatmanSquadBlockSize];
    std::uint8_t tactics[kDatmanTacticsSize];
    std::uint8_t record16[kDatmanRecord16Size];
    std::uint8_t kitChoice;
    std::uint8_t ratings[5];
    std::uint8_t shirtColour[3];
    std::uint8_t uniforms[4][kDatmanUniformSize];
    std::uint8_t teamRecord[kDatmanTeamRecordSize];
    std::uint16_t teamValue;
    std::uint8_t squads[10][kDatmanSquadBlockSize];
};

struct datmanTeamInfo {
    datmanSideRecord* sides[2];
    std::uint8_t squads[10][kDatmanSquadBlockSize];
};

// Creates the match setup with both side records constructed and reset;
// null when they cannot be made.
datmanTeamInfo* datmanTeamInfoCreate();
void datmanTeamInfoDestroy(datmanTeamInfo* info);
// Both side records and the setup's ten squad blocks to their defaults.
void datmanTeamInfoReset(datmanTeamInfo* info);
datmanTeamInfo* datmanTeamInfoGet();
void datmanTeamInfoSet(datmanTeamInfo* info);

datmanSideRecord* datmanSideRecordCreate();
void datmanSideRecordReset(datmanSideRecord* side);
// Side record of side 0 or 1 (null without a match setup or another side).
datmanSideRecord* datmanSideRecordOf(int side);
// Given team id of side 0 or 1 (-1 without a record).
int datmanSideGivenTeamId(int side);

// Fills a side record from the database (nothing for 298/299).
void datmanFillSideRecord(int team, datmanSideRecord* side);
// The five team ratings of a side from its starters.
void datmanComputeTeamRatings(datmanSideRecord* side);
// Ids below 219: computed on a temporary side record; 298/299: the side's
// ratings; other ids: zero.
void datmanTeamRatings(int team, std::uint8_t* ratings5);
// Copies a side record; `players` (optional) names the source entry of each
// slot instead of the source's own.
void datmanCopySideRecord(datmanSideRecord* destination, const datmanSideRecord* source,
                          const datmanPlayerEntry* const* players);

// Makes a side record hold a team for the coming match: its players,
// squad (order, formations, takers), tactics, team record and ratings from
// the database. Ids 298 and 299 keep the team the record already holds,
// and an id outside the database changes nothing.
void datmanMatchTeamSet(int team, datmanSideRecord* side);
