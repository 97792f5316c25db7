#pragma once
// Substitution list (55 bytes): the player exchanges a side has chosen but
// not yet carried out.
//   0  count of pending entries
//   1  start index: the pending entries are start .. start + count - 1
//   2  seven entries 8 bytes apart (the seventh holds only its five data
//      bytes): 0 incoming player (bench squad index), 1 outgoing player,
//      2 extra value, 3 extra flag (all 255 when reset), 4 entry flag (0;
//      0 also marks an exchange chosen in the pause menu)
//
// A list comes from other records and may hold any bytes: no operation
// reads or writes outside the seven entries, whatever count and start say.
#include <cstdint>

constexpr int kDatmanSubstitutionEntries = 7;
constexpr int kDatmanSubstitutionEntrySize = 8;
constexpr int kDatmanSubstitutionBytes = 55;

// Entry e (0 to 6) of a list; null outside.
std::uint8_t* datmanSubstitutionEntry(std::uint8_t* list, int e);
void datmanSubstitutionsReset(std::uint8_t* list);
// Writes entry (start + count) and counts it. A full list (no entry left
// after the pending ones) takes nothing: false.
bool datmanSubstitutionAdd(std::uint8_t* list, std::uint8_t outgoing, std::uint8_t incoming,
                           std::uint8_t flag);
// Extra value and flag of entry (start + i); nothing past the seventh entry.
void datmanSubstitutionSetExtra(std::uint8_t* list, int i, std::uint8_t value, std::uint8_t flag);
// Removes pending entry i: the later entries move down, entry 6 is reset,
// the count drops by one. An i that is not pending changes nothing: false.
bool datmanSubstitutionRemove(std::uint8_t* list, int i);
// Every pending entry reset; count 0 (the start index is kept).
void datmanSubstitutionsClear(std::uint8_t* list);
bool datmanSubstitutionHasPlayer(const std::uint8_t* list, std::uint8_t player);
bool datmanSubstitutionHasOut(const std::uint8_t* list, std::uint8_t player);
// Each pending entry in list order exchanges its incoming and outgoing
// player in the 32-byte squad order.
void datmanSubstitutionsApply(const std::uint8_t* list, std::uint8_t* order32);
// Swaps the slots of values a and b in a 32-byte order (slot = position,
// value = squad index). When either value is not in the order the order is
// left as it is: false.
bool datmanSlotExchange(std::uint8_t* order32, std::uint8_t a, std::uint8_t b);
