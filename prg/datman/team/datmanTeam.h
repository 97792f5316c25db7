#pragma once
// Teams: the team list (per-team values of the team file), the team records
// (146 bytes: name text at 0, second name at 70, 32-bit value at 140, two
// bytes at 144) inside the core, and the look-ups by 16-bit team id.
//
// Every look-up first replaces the reserved ids 298/299 by the database team
// of match side 0/1 and then clamps: an id above the highest table id (0
// before the team file has loaded, 298 after) reads row 191.
//
// Team list entry (24 bytes): 0 value A (16), 4 value B (16), 6 flag bits
// (bit 1 the team flag), 8 value C (32), 12/16/20 colour words 1-3 (5:5:5).
// Per-team 12-byte entry (byte 2 the home region), pair of 16-bit values,
// 4-byte entry.
#include <cstdint>

#include "prg/datman/datmanLayout.h"

struct datmanTeamList {
    std::uint8_t* records;  // team records inside the core; null until the team file has loaded
    std::uint8_t entries[kDatmanTeamRows][kDatmanTeamEntrySize];
    std::uint8_t bytes12[kDatmanTeamRows][kDatmanTeamBytesSize];
    std::uint8_t pairs[kDatmanTeamRows][kDatmanTeamPairSize];
    std::uint8_t quads[kDatmanTeamRows][kDatmanTeamQuadSize];
    std::int32_t highestId;
};

// Defaults before the team file is read; highest table id 0, no records.
void datmanTeamListReset(datmanTeamList* list);
datmanTeamList* datmanTeamListGet();
void datmanTeamListSet(datmanTeamList* list);

// 298/299 replaced by the side's source team id, then clamped.
int datmanTeamResolve(int team);

const std::uint8_t* datmanTeamRecordAt(int team);
std::uint16_t datmanTeamValueA(int team);
std::uint16_t datmanTeamWord(int team);
int datmanTeamFlag(int team);
std::uint32_t datmanTeamValueC(int team);
// Byte k (0-11) of the 12-byte entry; datmanTeamByte is byte 1.
std::uint8_t datmanTeamByteAt(int team, int k);
std::uint8_t datmanTeamByte(int team);
std::uint8_t datmanTeamRegion(int team);
// Byte k (0-3) of the 4-byte entry.
std::uint8_t datmanTeamQuadByte(int team, int k);
// 298/299: the side record's team value; else the first value of the pair.
std::uint16_t datmanTeamValue16(int team);
// Colour word n (1 to 3) of the team list entry.
std::uint32_t datmanTeamColourWord(int team, int n);
int datmanTeamPairLevel(int team1, int team2);
bool datmanIsExtraTeam(int team);
int datmanReservedIdOf(int team);
// The first or second element for 0 or 1, else 0.
int datmanSideSelect(int which, const int pair[2]);

// Nation table: 56 nations as (name, three-letter code).
constexpr int kDatmanNationCount = 56;
struct datmanNationTable {
    const char* const* strings;
    std::uint32_t count;  // 112
};
datmanNationTable* datmanNationGet();
void datmanNationSet(datmanNationTable* table);
datmanNationTable* datmanNationCreate();
// The built-in strings; null outside 0 to 55.
const char* datmanNationName(int nation);
const char* datmanNationCode(int nation);
