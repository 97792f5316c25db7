#pragma once
// The automatic line-up: every squad player is rated for every formation
// position, the starting eleven and the bench are filled, unavailable
// starters are replaced by the best bench player for their position, and a
// side the computer runs gets its whole eleven, formation, set-piece takers
// and captain chosen again.
//
// Scores weigh the 25 rating formulas of datmanAbility.h by three categories
// per position group, with option modifiers (the two formation options of
// the side, 0 to 4) and a fitness factor.
#include <cstdint>

#include "prg/datman/datmanLayout.h"
#include "prg/datman/player/datmanAbility.h"

struct datmanSideRecord;

// Work record of a line-up.
struct datmanLineupWork {
    std::uint8_t computer;    // the side is run by the computer
    std::uint8_t condition;   // scores are scaled by the players' fitness
    std::uint8_t squadSize;   // N: starters and bench (10 or less counts as 23)
    std::uint8_t limits[2];   // limited players allowed among the starters (255: any)
    std::uint8_t order[kDatmanRosterSlots];  // 0-10 start, 11 to N - 1 the bench
    std::uint8_t available[kDatmanRosterSlots];
    std::uint8_t restricted[kDatmanRosterSlots];     // score divided by 3
    std::uint8_t notSelectable[kDatmanRosterSlots];  // moved to the end
    std::uint8_t limited[kDatmanRosterSlots];        // counted against limits[0]
    const datmanAbilityBlock* blocks[kDatmanRosterSlots];  // null: none
    std::uint8_t codes[11];   // position codes of the starting slots
    std::uint8_t spots[20];   // spots of slots 1-10
    std::uint8_t fitness[kDatmanRosterSlots];  // percentage
    std::uint8_t fatigue[kDatmanRosterSlots];
    std::uint8_t options[2];  // formation options the scores use (2, 2 unless chosen)
    datmanAbilityBlock* buffer;  // 32 blocks, owned; freed on release
};

// A work record with every player absent and the default options; release
// frees it with its block buffer.
datmanLineupWork* datmanLineupWorkCreate();
void datmanLineupWorkRelease(datmanLineupWork* work);
// Clears the record (keeps its buffer).
void datmanLineupWorkClear(datmanLineupWork* work);

// The formula masks of a position group (0 to 12; others read group 0).
void datmanLineupMasks(int group, std::uint32_t masks[3]);
// The code that stands for a position group in the group scores (0, 5, 4, 3,
// 8, 12, 15, 19, 22, 26, 29, 33, 38); 0 outside 0 to 12.
int datmanLineupGroupCode(int group);

// Position score of a player for a code: options o1, o2 (0 to 4; others add
// nothing), three formula masks and a fitness percentage. 0 without a block.
int datmanPositionScore(int o1, int o2, const datmanAbilityBlock* block, int code,
                        const std::uint32_t masks[3], int fitness);
// The same with the masks of the code's group.
int datmanPositionScoreOfGroup(int o1, int o2, const datmanAbilityBlock* block, int code, int fitness);
// Options (2, 2), fitness 100.
int datmanPositionScoreDefault(const datmanAbilityBlock* block, int code);
// Codes 8, 15, 22 and 29 use 9, 16, 23 and 30 when the player does not suit
// the left side.
int datmanPositionScoreSideSwap(int o1, int o2, const datmanAbilityBlock* block, int code, int fitness);

// The fitness the line-up uses for squad player i: 100, or with the
// condition flag (100 - fatigue / 3) * fitness / 100.
int datmanLineupFitness(const datmanLineupWork* work, int player);

// Repairs the order (bytes of 32 and more become 0, duplicates replaced by
// missing players) and the flags (not selectable: not available); false when
// a selectable player has no block or a starting code is 41 or more.
bool datmanLineupCheckOrder(datmanLineupWork* work);
// Replaces unavailable starters, balances the bench (computer sides), fills
// unavailable bench places, moves unselectable players to the end. False
// when the order check fails.
bool datmanLineupFill(datmanLineupWork* work);
// The order chosen without a stored settings record: the fill above on the
// work record as loaded. False when the order check fails.
bool datmanLineupDefault(datmanLineupWork* work);

// Fills the work record from a side record: squad order, formation 0, the
// per-player flags, fitness and blocks.
void datmanLineupLoadSide(datmanLineupWork* work, const datmanSideRecord* side, bool computer,
                          bool condition);

// Line-up of side 0 or 1 with its own formation; the new order is written
// back into the side's squad block.
void datmanLineupPrepareSide(datmanLineupWork* work, int side, bool computer);
// The computer's line-up of side 0 or 1: formation normalised, the eleven
// chosen for it, the bench filled, set-piece takers and captain chosen.
void datmanLineupPrepareComputerSide(datmanLineupWork* work, int side);
// Both sides before a match, as the option record asks.
void datmanLineupPrepareBothSides();
