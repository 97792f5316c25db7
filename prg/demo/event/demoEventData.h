#pragma once
// What the demo events read of the game database, the match set-up and the
// options, in one place and bounds-checked: every offset, index and member
// position that comes from a record or a scene script is checked here
// before it is used, and a missing record answers the neutral value.
#include <cstdint>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeamInfo.h"

namespace demoEvent {

// The next output of the presentation generator (generator 0). Demo events
// never draw from the match generator, so a match stays seeded.
std::uint32_t draw();

// The competition record's byte at an offset; 0 without a record or past it.
std::uint8_t competitionByte(int offset);
bool hasCompetition();
// The competition id (byte 466), 59 without a record.
int competitionId();
// The competition table is the database's 77-byte named records (a
// 76-byte name, then a state byte), reached from the competition id
// through the named entries' slot table. The name of the record in play:
// the user's own name when its state byte is 1, else the entry's built-in
// text; empty without a competition or for an id that names no entry.
const char* competitionName();
// The record's state byte; 0 without a competition or without a record.
std::uint8_t competitionState();

// The options record's byte at a record offset of its live tail; 0 without
// the record or outside it.
std::uint8_t optionsByte(int recordOffset);
// The stadium block of the options record (offset 16412), or null.
std::uint8_t* optionsStadiumBlock();

// The match set-up's team record of side 0 or 1; null for another side.
datmanSideRecord* sideTeam(int side);
// The team id of a side's team (298 and 299 resolved), -1 without one.
int sideTeamId(int side);

// Team record fields.
constexpr int kMembers = 32;
// The player entry index a member position names; 255 outside 0..31, for
// an index outside the entries, or without the record.
std::uint8_t memberAt(const datmanSideRecord* t, int position);
std::uint8_t captainOf(const datmanSideRecord* t);
// The per-member byte of a member position (0 outside).
std::uint8_t memberByte(const datmanSideRecord* t, int position);
// The formation block's grid pair of outfield slot i (0..9).
void formationCell(const datmanSideRecord* t, int i, int* x, int* z);
// The member position holding a player entry, -1 when none does.
int positionOfEntry(const datmanSideRecord* t, std::uint8_t entry);

// Player entry fields (offsets of the 344-byte entry).
const datmanPlayerEntry* entryOf(const datmanSideRecord* t, int index);
std::uint8_t entryByte(const datmanPlayerEntry* e, int offset);
std::uint16_t entryWord(const datmanPlayerEntry* e, int offset);
int gradeOf(const datmanPlayerEntry* e);    // bits 8-10 of 280
int statureOf(const datmanPlayerEntry* e);  // bits 0-5 of 284
inline int heightOf(const datmanPlayerEntry* e) { return statureOf(e) + 148; }
// Bits 12-15 of the look word (248) all clear.
bool plainLook(const datmanPlayerEntry* e);

}  // namespace demoEvent
