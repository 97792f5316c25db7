#pragma once
// Side tactics records, one per match side: the requests the formation logic
// and the automatic line-up act on. Every operation on a side other than 0 or
// 1 does nothing and answers the value given for it.
//
// State byte: bits 0-2 the state of the side's requests (0 to 7); bits 6-7,
// read in record 0 only, the override (nonzero: the records are in force for
// both sides whatever their state).
#include <cstdint>

struct datmanSideTactics {
    std::uint8_t state;
    std::uint8_t attackChange;     // 0 lower, 1 keep, 2 raise
    std::uint8_t stance;           // 0, 1 or 2
    std::uint8_t formationChange;  // 0 towards defence, 1 keep, 2 towards attack
    std::uint8_t changeCount;      // players the line-up is asked to change
    std::uint8_t keptPlayer;       // squad index, 255 none
    std::uint8_t movedPlayer;      // squad index, 255 none
};

// The record of side 0 or 1; null for another side.
datmanSideTactics* datmanSideTacticsOf(int side);
// Zero, then state 3, the three changes 1, count 0, players 255.
void datmanSideTacticsReset(int side);
// Both records, then record 0's override cleared.
void datmanSideTacticsResetAll();
void datmanSideTacticsSetState3(int side);
int datmanSideTacticsState(int side);  // 3 for another side
void datmanSideTacticsClearOverride();
int datmanSideTacticsOverride();        // 0 to 3
bool datmanSideTacticsOverrideSet();
// Side 0/1 in state 0 or 1; otherwise whether the override is set.
bool datmanSideTacticsActive(int side);
int datmanSideStance(int side);           // 1 for another side
int datmanSideAttackChange(int side);     // 1 for another side
int datmanSideFormationChange(int side);  // 1 for another side
void datmanSideSetAttackChangeKeep(int side);
void datmanSideSetStanceKeep(int side);
void datmanSideSetFormationChangeKeep(int side);
void datmanSideClearChangeCount(int side);
void datmanSideClearKeptPlayer(int side);
void datmanSideClearMovedPlayer(int side);
int datmanSideChangeCount(int side);  // 0 for another side
int datmanSideKeptPlayer(int side);   // 0 for another side
int datmanSideMovedPlayer(int side);  // 0 for another side
