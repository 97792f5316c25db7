#pragma once
// The automatic placement against the other side: one of the own
// formation's outfield slots is set to mark the other side's best attacker,
// chosen by the attacker's position code from an ordered list of wanted
// position codes; and the reset of such marks.
#include <cstdint>

struct formTeamWork;

// Clears the marks (types 2 and 3) of the current set's slots 1 to 10.
void formSheetResetPlacement(std::uint8_t* sheet);
// True when a slot was set to mark (type 2, target the attacker's order
// position).
bool formSheetAutoArrange(formTeamWork* work, const formTeamWork* other);
// The wanted position codes of an attacker's code (22 to 40), 0-ended;
// none for other codes.
const std::uint8_t* formAutoArrangeWanted(std::int32_t code);
