#pragma once
// Option records: the current record, which every subsystem reads, and the
// saved copy. Both hold the same 16,368-byte option block (the save image,
// little-endian, read and written at its offsets); the current record adds
// the condition block of the coming match (244 bytes) and the team-work area
// of the two match sides.
//
// Option block (offsets):
//   0..75   single option bytes (defaults in datmanOptionBlockReset)
//   76      four per-pad blocks of 36 bytes: byte 1, five bytes, two 32-bit
//           words, a byte, then the 21-byte button code record (bytes 15-35)
//   220     four per-pad words (bytes 3, 0, 0, 0)
//   236     a 32-bit word, a 16-bit value and two bytes
//   244     index record: six tables of 256 bytes (255) and six bytes
//   1788    16-bit (3658), 1790 byte, 1791 and 1919 two 128-byte texts,
//           2047 byte, 2048 a 16-byte table
//   2064    statistics block (1,456 bytes, datmanStats.h)
//   3520    team AI record (12,840 bytes): 40-byte header, two tables of
//           200 entries of 32 bytes
//   16360   two bytes (1, 1)
//
// Condition block (offsets):
//   0 word (2); 4 five setting bytes (10, 3, 5, 1, 1; the first is the
//   stamina factor); 12 two words; 20 four bytes (2, 2, 0, 0); 24 byte (1);
//   28 byte; 32 word; 36 stadium (4); 37 time-of-day class, 38 climate byte,
//   39 cold flag; 40 two bytes (40: the referee's kit choice); 42 two bytes
//   (100, 100); 44 16-bit (-1); 46 four per-pad blocks of 36 bytes; 190 eight
//   32-bit cursor words (3, 0, 0, 0 each; the first four mirror the per-pad
//   words); 222 eight pad bytes (the pad side record: 228 and 229 are 255
//   when the computer runs side 0 or 1); 230 four official selections
//   (0, 10, 20, 30: referee, two linesmen, fourth official); 234 three bytes
//   (0, 1, 120); 237 six bytes (237: the computer line-up switch).
#include <cstddef>
#include <cstdint>

#include "prg/datman/datmanLayout.h"

constexpr int kDatmanOptionBlockSize = 16368;  // 0x3FF0
constexpr int kDatmanConditionSize = 244;
constexpr int kDatmanPadBlockSize = 36;
constexpr int kDatmanOptionPads = 4;
constexpr int kDatmanButtonRecordSize = 21;
constexpr int kDatmanSubstitutionListSize = 55;

// Option block offsets.
constexpr int kDatmanOptPadBlocks = 76;
constexpr int kDatmanOptPadWords = 220;
constexpr int kDatmanOptIndexRecord = 244;
constexpr int kDatmanOptByteTable = 2048;
constexpr int kDatmanOptStats = 2064;
constexpr int kDatmanOptTeamAi = 3520;
constexpr int kDatmanOptTail = 16360;
constexpr int kDatmanOptMatchMode = 57;  // read by the competition state of a match
// Offset of the button code record inside a per-pad block.
constexpr int kDatmanPadButtons = 15;

// Team AI record.
constexpr int kDatmanTeamAiSize = 12840;
constexpr int kDatmanTeamAiHeaderSize = 40;
constexpr int kDatmanTeamAiTablesSize = 12800;
constexpr int kDatmanTeamAiEntries = 200;
constexpr int kDatmanTeamAiEntrySize = 32;
constexpr std::uint32_t kDatmanTeamAiStamp = 0x20070718;

// Condition block offsets.
constexpr int kDatmanCondStaminaFactor = 4;
constexpr int kDatmanCondStadium = 36;
constexpr int kDatmanCondTimeClass = 37;
constexpr int kDatmanCondClimate = 38;
constexpr int kDatmanCondCold = 39;
constexpr int kDatmanCondRefereeKit = 40;
constexpr int kDatmanCondPadBlocks = 46;
constexpr int kDatmanCondPadWords = 190;
constexpr int kDatmanCondPadSide = 222;
constexpr int kDatmanCondComputerSide0 = 228;
constexpr int kDatmanCondComputerSide1 = 229;
constexpr int kDatmanCondOfficials = 230;
constexpr int kDatmanCondSettings = 234;
constexpr int kDatmanCondLineupSwitch = 237;

// One side's block of the team-work area.
struct datmanTeamWorkBlock {
    std::uint8_t squad[kDatmanSquadSize];
    std::uint8_t substitutions[kDatmanSubstitutionListSize];
    std::int16_t value;
    std::uint8_t bytes[32];
    std::uint8_t flag;
    std::uint32_t words[8];
};

// Team-work area: the two match sides and a tail. The menu screens keep
// areas of their own, built the same way.
struct datmanTeamWorkArea {
    datmanTeamWorkBlock teams[2];
    std::uint8_t tail[4];
    std::uint8_t condition[kDatmanConditionSize];
    std::uint8_t last;
};

struct datmanOptionRecord {
    std::uint8_t header[8];
    std::uint8_t block[kDatmanOptionBlockSize];
    std::uint8_t condition[kDatmanConditionSize];
    datmanTeamWorkArea teamWork;
};

struct datmanSavedOptionRecord {
    std::uint8_t header[8];
    std::uint8_t block[kDatmanOptionBlockSize];
};

// ---- Resets ---------------------------------------------------------------

// Writes the defaults of the option block (bytes without a default are left
// alone); the statistics block and the team AI record get their resets.
void datmanOptionBlockReset(std::uint8_t* block);
// The per-pad block defaults: byte 1, zeros, the default button code record.
void datmanPadBlockReset(std::uint8_t* padBlock36);
void datmanPadWordReset(std::uint8_t* padWord4);
void datmanTeamAiReset(std::uint8_t* record);
void datmanConditionReset(std::uint8_t* condition);
// Construction values of a condition block: the first 36 bytes zero, the
// last two setting bytes 1 and 120.
void datmanConditionConstruct(std::uint8_t* condition);
void datmanTeamWorkConstruct(datmanTeamWorkArea* area);
void datmanTeamWorkReset(datmanTeamWorkArea* area);
void datmanOptionRecordConstruct(datmanOptionRecord* record);
void datmanSavedOptionConstruct(datmanSavedOptionRecord* record);
// Option block, condition block and team-work area.
void datmanOptionRecordReset(datmanOptionRecord* record);

// ---- The two program-wide records (created with the database) -------------

datmanOptionRecord* datmanOptionCurrent();
datmanSavedOptionRecord* datmanOptionSaved();
// The current option block and condition block; null without the record.
std::uint8_t* datmanOptionBlock();
std::uint8_t* datmanConditionBlock();
// Holder creation (core/datmanHolders.cpp): the first record made is the
// current one, the second the saved copy.
datmanOptionRecord* datmanOptionCurrentCreate();
void datmanOptionCurrentDestroy(datmanOptionRecord* record);
datmanSavedOptionRecord* datmanOptionSavedCreate();
void datmanOptionSavedDestroy(datmanSavedOptionRecord* record);

// ---- Copies ----------------------------------------------------------------

// Bit n set: pad n is of class 0x10 (padId & 0xF0), the pads whose per-pad
// settings belong to the user; read from the pad manager (0 without one).
std::uint32_t datmanOptionMainPadMask();
// Saved -> current: the option block; per-pad blocks and words only for the
// pads of the mask, the others get their defaults in the current record.
void datmanOptionCopySavedToCurrent(std::uint32_t mainPadMask);
void datmanOptionCopySavedToCurrent();
// Current -> saved: the option block; per-pad blocks and words only for the
// pads of the mask, the others keep their saved values.
void datmanOptionCopyCurrentToSaved(std::uint32_t mainPadMask);
void datmanOptionCopyCurrentToSaved();
// The 36-byte per-pad block or per-pad word of pad n (0-3) of a block;
// null for another pad or block.
std::uint8_t* datmanOptionPadBlock(std::uint8_t* block, int pad);
std::uint8_t* datmanOptionPadWord(std::uint8_t* block, int pad);
// Copies pad n's per-pad block / word from one option block to another.
void datmanOptionCopyPadBlock(std::uint8_t* destination, const std::uint8_t* source, int pad);
void datmanOptionCopyPadWord(std::uint8_t* destination, const std::uint8_t* source, int pad);
// Copies a 1,456-byte statistics image into the current option block's
// statistics block; any other size (or no record) is refused: false.
bool datmanOptionLoadStats(const std::uint8_t* image, std::size_t size);

// The database's pass over a copy of the condition block before a match
// starts: the block comes from save data, so the bytes that pick a side, a
// controller or a stadium are brought into their ranges (a port's side
// other than 0 or 1 becomes 2, no side; a side's controller other than 0
// to 3 becomes 255, none; a stadium number outside the table the default
// stadium 4).
void datmanMatchSettingsStep(std::uint8_t* condition);
