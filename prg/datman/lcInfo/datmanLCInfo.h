#pragma once
// The competition record: the league or cup in progress (672 bytes, kept in
// its byte layout) with its two-team work area.
//
//   0    kind (0 none, 1 league, 2 cup)
//   1    side-0 byte: bits 0-2 the side's setting (0-5), bits 3-5 marks,
//        bits 6-7 the team pair level of the two match teams
//   2    side-1 byte: bits 0-2 the setting, bits 3-5 marks
//   3    squad size value (23), 4 first limit (255), 5 second limit (255)
//   8    competition body (449 bytes). League: two entries of 86 bytes, each
//        a byte and seven 12-byte sub-entries from its third byte. Cup: an
//        8-byte leg header (two-leg flag, second-leg flag, 16-bit first-leg
//        goals of side 0 and of side 1, two bytes), then 12-byte entries.
//        The match report view: 32 bytes, four result groups of 28 bytes,
//        256 bytes, then from body byte 400 the shared value, the values of
//        both sides and a selector byte.
//   457  byte A, 458 byte B, 459 a byte, 460 flag C, 461 a byte, 462 flag D,
//        463 flag E, 464 flag F, 465 byte G, 466 competition code (0-39),
//        467 five bytes, 472 byte H, 473 byte I, 474 order (32 bytes),
//        506 byte J of both sides, 508 byte K of both sides, 510 two bytes,
//        512 value L of both sides (32-bit), 520 (the attached buffer, kept
//        beside the bytes), 524 byte M, 525 byte N, 526 flag O, 527 a byte
//   528  result area (144 bytes): 16 pairs of 16-bit values, then zero
//
// Every accessor answers its default when the record does not exist.
#include <cstdint>

#include "prg/datman/datmanLayout.h"

constexpr int kDatmanLCInfoSize = 672;
constexpr int kDatmanLCBody = 8;
constexpr int kDatmanLCBodySize = 449;
constexpr int kDatmanLCResults = 528;
constexpr int kDatmanLCResultsSize = 144;
constexpr int kDatmanLCOrder = 474;
constexpr int kDatmanLCCode = 466;
constexpr int kDatmanLeagueEntrySize = 86;
constexpr int kDatmanSubEntrySize = 12;
constexpr int kDatmanSubEntries = 7;
constexpr int kDatmanCupHeaderSize = 8;
constexpr int kDatmanCupEntries = (kDatmanLCBodySize - kDatmanCupHeaderSize) / kDatmanSubEntrySize;

// Team work record of the work area.
struct datmanLCTeamWork {
    std::int16_t teamId;
    std::uint32_t order[32];
    std::int16_t value;
    std::uint8_t bytes[70];
    std::uint8_t squad[kDatmanSquadSize];
    std::uint8_t uniforms[4][kDatmanUniformSize];
    char texts[2][70];
    std::uint32_t word;
};

struct datmanLCWorkArea {
    datmanLCTeamWork teams[2];
    std::uint8_t byte;
};

struct datmanLCInfo {
    std::uint8_t bytes[kDatmanLCInfoSize];
    std::uint8_t* attached;  // owned; freed with delete[]
    datmanLCWorkArea* work;
};

// Handlers of the competition's sub-entries (seven, cleared by the reset):
// called with a sub-entry's two values, side 0's first.
using datmanSubEntryHandler = int (*)(int value0, int value1);
// The registered callbacks (seven, cleared by the reset): a flag and two
// values, in the given order when the flag is set, swapped when clear.
using datmanCallbackFn = int (*)(int flag, int first, int second);

// ---- Holder -------------------------------------------------------------

// The holder (datmanLCInfoCreate / datmanLCInfoDestroy of the database's
// holders) makes the record through these: zeroed over its first 528
// bytes, then the work area; null when either cannot be made.
datmanLCInfo* datmanLCInfoMake();
void datmanLCInfoFree(datmanLCInfo* record);
datmanLCInfo* datmanLCInfoGet();
// The sound system's stream slot state word: while it is nonzero the
// attached buffer is not freed (a stream may still read it).
void datmanLCInfoSetStreamSlotQuery(std::uint32_t (*query)());
// Gives the record a buffer it owns (allocated with new[]), freeing the one
// it held.
void datmanLCInfoAttach(std::uint8_t* buffer);
void datmanLCInfoFreeAttached();

// ---- The record -------------------------------------------------------------

int datmanLCInfoKind();
bool datmanLCInfoIsLeague();
bool datmanLCInfoIsCup();
int datmanLCInfoSideSetting(int side);  // 3 for another side
void datmanLCInfoSetSideSetting(int side, int value);  // value 0-5
void datmanLCInfoMarkSide(int side);
int datmanLCInfoPairLevel();
bool datmanLCInfoIsPairLevelSet();
void datmanLCInfoSetPairLevel(int level);  // level 0-3
int datmanSquadSizeValue();  // 255 without a record
void datmanLCInfoSetSquadSize23();
int datmanFirstLimit();      // 255 without a record
int datmanSecondLimit();     // 255 without a record
void datmanLCInfoClearLimits();
int datmanLCInfoByteA();
int datmanLCInfoByteB();
// League entry i (0 or 1), null for a cup, another i or no record.
std::uint8_t* datmanLeagueEntry(int i);
// First byte of league entry i; 0 for a cup; 7 otherwise.
int datmanLeagueEntryByte(int i);
// League: sub-entry k (0-6) of entry i (0-1); cup: 12-byte entry i (k 0).
std::uint8_t* datmanSubEntry(int i, int k);
std::uint8_t* datmanCupLegHeader();
// Two-leg flag, second-leg flag and the header bytes 6 and 7: when a cup
// with the two-leg flag set, else 0.
int datmanCupTwoLeg();
int datmanIsSecondLeg();
int datmanCupHeaderByte(int k);  // k 0 or 1
// The side's first-leg goals when the second-leg flag is set, else 0.
int datmanFirstLegGoals(int side);
// The 16-bit value v (0 side 0, 1 side 1) of a cup sub-entry; 0x7FFF when
// there is no such entry or no cup.
int datmanSubEntryValue(int i, int v);
void datmanLCInfoSetHandler(int index, datmanSubEntryHandler handler);
// Calls handler `index` (0-6) with the two values of sub-entry (entry,
// index); 0 when none is registered or no record.
int datmanLCInfoCallHandler(int index, int entry);
void datmanLCInfoReset();
void datmanLCInfoClearResults();

// ---- Callback table ------------------------------------------------------

void datmanCallbackRegister(int slot, datmanCallbackFn fn);
// Slot k (0-6): calls it with (flag, a, b) when the flag is set, (flag, b, a)
// when clear; 0 when the slot is empty or outside the table.
int datmanCallback(int slot, int flag, std::int16_t a, std::int16_t b);

// ---- Accessors -------------------------------------------------------------

std::uint8_t* datmanLCInfoResultArea();
int datmanLCFlagC();
int datmanLCFlagD();
int datmanLCFlagE();
int datmanLCFlagF();
int datmanLCFlagO();
int datmanLCByteG();
int datmanLCByteH();
int datmanLCByteI();
int datmanLCByteM();
int datmanLCByteN();
int datmanCompetitionCode();  // 59 without a record
int datmanLCOrderEntry(int i);  // 0 outside 0-31
void datmanLCSetByteJ(int side, std::uint8_t value);
void datmanLCSetByteK(int side, std::uint8_t value);
void datmanLCSetValueL(int side, std::uint32_t value);
// Field (code mod 21) of result group (code div 21); 0 outside 0-83.
std::uint32_t datmanResultGroupField(int code);
// Match report field 0-36; 0 unless the record, the match setup and the
// match statistics store all exist.
int datmanMatchReportField(int code);
// The stadium of a competition code (32 above 39).
int datmanStadiumOfCode(int code);
int datmanCompetitionStadium();
// Sets the competition state for the coming match from the two match teams
// and answers the match flag (also stored through `matchFlag` when given).
int datmanCompetitionStateForMatch(std::uint8_t* matchFlag);

// Team work record of side 0 or 1 (null otherwise or without a work area).
datmanLCTeamWork* datmanLCTeamWorkOf(int side);
