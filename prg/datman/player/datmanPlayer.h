#pragma once
// Players: the 168-byte player records, rosters, the player AI table and the
// 344-byte player entries of the match sides.
//
// Player record (168 bytes):
//   0   player id (32-bit)
//   4   names and texts (46), 50 further text (16)
//   66  signed 16-bit value (-1), 68 byte (2), 69 byte (0), 70 unused
//   72  packed ability words (36 bytes, datmanAbility.h)
//   108 appearance record (60 bytes); bytes 164-165 hold a 9-bit code
//
// Player ids: 0 the empty player; 0x100000 + n edit player n (0-159); ids
// with bit 24 set one of the 64 extra players, found by the exact id; any
// other id is searched among the first 5,166 loaded records.
#include <cstdint>

#include "prg/datman/datmanLayout.h"

// Personal part of a player entry (244 bytes): offsets.
constexpr int kDatmanPersonalSize = 244;
constexpr int kDatmanPersImpair = 0;          // 11-byte impairment record
constexpr int kDatmanPersFlag = 56;           // 1 after a reset
constexpr int kDatmanPersStamina = 60;        // current stamina (32-bit)
constexpr int kDatmanPersData = 64;           // record bytes 4 to 69 (66 bytes)
constexpr int kDatmanPersAi = 130;            // six 32-bit AI values
constexpr int kDatmanPersShirt = 154;
constexpr int kDatmanPersCode = 156;          // 9-bit code (16-bit)
constexpr int kDatmanPersEmpty = 158;
constexpr int kDatmanPersCondition = 159;     // 0 to 4
constexpr int kDatmanPersMaxStamina = 160;
constexpr int kDatmanPersPlayerId = 172;
constexpr int kDatmanPersPairs = 176;         // 32 pair values
constexpr int kDatmanPersThirdStamina = 208;
constexpr int kDatmanPersFatigue = 213;       // read by the automatic line-up
constexpr int kDatmanPersStatusFlag = 217;
constexpr int kDatmanPersWord = 224;          // bits 0-4 cleared by a reset

// A match player: personal part, then the ability-and-appearance block (a
// copy of record bytes 72 to 167).
struct datmanPlayerEntry {
    std::uint8_t personal[kDatmanPersonalSize];
    std::uint8_t block[kDatmanAbilityAppearanceSize];
};

struct datmanSideRecord;

// The player record of an id (never null: unknown ids answer record 0, and
// before the database exists a built-in empty record answers).
std::uint8_t* datmanPlayerRecord(std::uint32_t id);
// The address of record 0 (null before the database exists).
std::uint8_t* datmanPlayerTable();
std::uint32_t datmanPlayerRecordId(const std::uint8_t* record);

// Rosters. 298/299 read the match sides' entries, 290-294 rows 219-223,
// 0-218 their own row; any other id or a slot outside 0-31 answers 0.
std::uint32_t datmanRosterPlayerId(int team, int slot);
std::uint8_t datmanRosterShirtNumber(int team, int slot);
bool datmanIsRosterOnlyTeam(int team);

// Player entries.
void datmanConstructPlayerEntry(datmanPlayerEntry* entry);
void datmanResetPersonal(std::uint8_t* personal);
void datmanAbilityBlockReset(std::uint8_t* block96);
void datmanCopyPlayerEntry(datmanPlayerEntry* destination, const datmanPlayerEntry* source);
void datmanStorePersonalData(datmanPlayerEntry* entry, const std::uint8_t* data66);
void datmanPlayerAiValues(std::uint32_t id, datmanPlayerEntry* entry);
void datmanFillPlayerEntry(std::uint32_t id, datmanSideRecord* side, int slot, int team);
void datmanFillPlayersOfSide(int team, datmanSideRecord* side);
void datmanPairValuesOfSide(datmanSideRecord* side);
// Level 0 draws each present player's condition, 1-5 sets level - 1, above
// 5 counts as 3.
void datmanSetConditionOfSide(int side, int level);
void datmanConditionDraw(datmanPlayerEntry* entry);
void datmanSetStamina(std::uint8_t* personal, int ability, int factor);
// Entry `slot` of a side record (null for a slot outside 0-31 or no record).
datmanPlayerEntry* datmanPlayerEntryOf(datmanSideRecord* side, int slot);
// Entry `slot` of match side 0 or 1 (null without a match setup).
datmanPlayerEntry* datmanPlayerEntryOfSide(int side, int slot);

// Field helpers of a personal part.
std::uint32_t datmanPersonalPlayerId(const std::uint8_t* personal);
int datmanPersonalCondition(const std::uint8_t* personal);
std::int32_t datmanPersonalStamina(const std::uint8_t* personal);
std::uint8_t datmanPersonalPair(const std::uint8_t* personal, int slot);
std::int32_t datmanPersonalAi(const std::uint8_t* personal, int index);
