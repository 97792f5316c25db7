#pragma once
// The slot setting and man-marking screens: the edit form (26), a slot's
// direction bits (27) and awareness level (28), the man-marking overview
// (29), the choice of the marked opponent and the marking kind (30) and
// the man-marking view (31), with what they write into the current
// formation set of the team sheet.
#include <cstdint>

#include "prg/formation/formDataManage.h"

struct formSubMenuEntries;

// Offsets in a formation set record (82 bytes) of the per-slot bytes.
constexpr int kFormSetDirections = 32;
constexpr int kFormSetAwareness = 43;

std::int32_t formStateEditForm(formTeamWork* work, std::int32_t phase);     // 26
std::int32_t formStateDirections(formTeamWork* work, std::int32_t phase);   // 27
std::int32_t formStateAwareness(formTeamWork* work, std::int32_t phase);    // 28
std::int32_t formStateManMarking(formTeamWork* work, std::int32_t phase);   // 29
std::int32_t formStateMarkTarget(formTeamWork* work, std::int32_t phase);   // 30
std::int32_t formStateManMarkView(formTeamWork* work, std::int32_t phase);  // 31

// A per-slot byte of the current formation set (`offset` one of the set
// record's per-slot offsets); null for a slot outside 0..10.
std::uint8_t* formSlotByte(formTeamWork* work, int offset, int slot);

// The state a decide on the edit form leads to by its view mode: 0 → 11,
// 1 → 27, 2 → 28, else back.
std::int32_t formEditNextState(std::int32_t viewMode);
void formEditShowView(formTeamWork* work, std::int32_t viewMode);
// The direction grid's cells usable by the count of set bits of the cursor
// slot: all below two, else only the set ones.
void formDirectionShow(formTeamWork* work, std::int32_t count);
void formDirectionRefresh(formTeamWork* work);
// The marking pop-up of state 30 (rows 1..10; others are ignored).
void formMarkPopupFill(formTeamWork* work, std::int32_t row, formSubMenuEntries* record);
std::int32_t formMarkPopupChosen(formTeamWork* work, std::int32_t row, std::int32_t value);
// The opponent's player of a slot (1..10) in the parameter window's second
// column; answers the member shown, 0xFF when the column is empty (no such
// slot, no opponent, a withdrawn player).
std::uint8_t formMarkShowTarget(formTeamWork* work, std::int32_t opponentSlot);
// The side's parameter window (made on first use when `make`), or none.
class formParam* formSideParamWindow(formTeamWork* work, bool make);
std::uint8_t formMarkShowCursorTarget(formTeamWork* work);

// The line-up row stepping of the slot screens: 0x400 up, 0x800 down over
// the screen's rows from its minimum to slot 10, wrapping; answers 8 when
// the cursor moved to another slot, else 0.
std::int32_t formSlotRowStep(formTeamWork* work, std::uint32_t keys);

// Releases what these screens made for the side (when the editor ends).
void formSlotObjectsRelease(formTeamWork* work);
