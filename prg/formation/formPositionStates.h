#pragma once
// The screens that edit a side's formation positions, its four strategy
// slots, the set-piece takers, the captain and the three chosen members
// (states 11 to 17).
#include <cstdint>

#include "prg/formation/formDataManage.h"
#include "prg/formation/formStrategyWindow.h"

constexpr int kFormTiedStrategy = 6;

// The role class of a position code may be given a formation slot: by its
// side of the pitch, then by the classes the other slots already hold.
// `set` is an 82-byte formation set record.
bool roleAccepts(const std::uint8_t* set, std::int32_t slot, std::int32_t roleClass);
// The guide code of a formation slot by its position group.
std::uint8_t formSlotGuideCode(std::int32_t positionCode);
// The position code of a role-choice index (an index of 17 or more gives
// the first entry's).
std::int32_t formRoleChoiceCode(std::int32_t index);

// A strategy decided on strategy slot `slot` (0..3): true when it was
// stored at once, false when strategy 6 must first be tied to a formation
// slot (nothing is stored then).
bool formStrategyStore(std::uint8_t* sheet, std::int32_t slot, std::int32_t strategy);
// The tie chosen: the strategy into its slot, the formation slot into 1976.
void formStrategyTie(std::uint8_t* sheet, std::int32_t slot, std::int32_t strategy, std::int32_t formationSlot);
// A formation slot strategy 6 may be tied to: position code 1 to 7.
bool formStrategyTieAllowed(const std::uint8_t* sheet, std::int32_t formationSlot);
// The strategy of slot k as shown (12 or more reads as none, 0xFF).
std::uint8_t formStrategyOf(const std::uint8_t* sheet, std::int32_t k);
// (byte 1980 + 1) mod 3; an out-of-range value starts from 0.
void formSupportCycle(std::uint8_t* sheet);

// The strategy choice of state 14 decided `strategy`: stores it and answers
// 38, or opens the formation slot pick (screen mode 19) and answers 0.
std::int32_t formStrategyChoose(formTeamWork* work, std::int32_t strategy);

std::int32_t formStatePositions(formTeamWork* work, std::int32_t phase);     // 11
// The large field editor the position screen of the side works with (none
// while the screen is closed).
class formLargeField* formPositionEditorOf(const formTeamWork* work);
std::int32_t formStateSupportFirst(formTeamWork* work, std::int32_t phase);  // 12
std::int32_t formStateStrategyList(formTeamWork* work, std::int32_t phase);  // 13
std::int32_t formStateStrategySlot(formTeamWork* work, std::int32_t phase);  // 14
std::int32_t formStateTakers(formTeamWork* work, std::int32_t phase);        // 15
std::int32_t formStateCaptain(formTeamWork* work, std::int32_t phase);       // 16
std::int32_t formStateThreeMembers(formTeamWork* work, std::int32_t phase);  // 17

extern const std::uint32_t kFormSupportMenuTexts[];
extern const std::uint32_t kFormTakerMenuTexts[];
