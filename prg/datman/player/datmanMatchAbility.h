#pragma once
// The match ability record: an ability block as the match keeps it, 48 bytes
// (the 46 bytes of the block in their order, then two zero bytes). A squad
// entry keeps a base and a working record; these routines initialise, build
// and adjust one.
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"

constexpr int kDatmanMatchAbilitySize = 48;

// Block <-> record, field by field.
void datmanAbilityToRecord(const datmanAbilityBlock& b, std::uint8_t* record48);
void datmanAbilityFromRecord(datmanAbilityBlock* b, const std::uint8_t* record48);

// The default block of a player without data.
void datmanAbilityInit(std::uint8_t* record48);
// The block of a database player: `abilityData` is his ability-and-appearance
// data (record bytes 72 to 167), `value` his player id. Answers `record48`.
std::uint8_t* datmanMatchAbility(std::uint8_t* record48, const std::uint8_t* abilityData, std::uint32_t value);
// The reduction passes of a match on a working record: the condition level
// (0 to 4; others change nothing), the impairment class (0, 1 or 2), the
// fixed reduction, and the ability-26 and top-value passes (a and b, each
// run when non-zero).
void datmanAbilityAdjust(std::uint8_t* record48, int condition, int impairClass, bool fixed, std::int32_t a,
                         std::int32_t b);
