#pragma once
// What the match, the referee and the sound read of the competition in
// progress beyond the record's own field accessors (datmanLCInfo.h). Every
// answer is its default when no competition record exists.
//
// Two of these fields have no place of their own in the record's layout;
// they live in the first two of the five bytes after the competition code:
//   467  home-bias flag (the referee favours the home side: halved or
//        lengthened added time, the offside call of a level score)
//   468  tie-evaluation flag (a tie may be evaluated between the legs)
#include <cstdint>

constexpr int kDatmanLCHomeBias = 467;
constexpr int kDatmanLCTieEvaluation = 468;

// The home-bias flag; 0 without a record.
std::uint8_t datmanHomeBias();
// The tie-evaluation flag; 0 without a record.
std::uint8_t datmanTieEvaluationFlag();
// The competition's type bits: the low three bits of the side-0 byte (the
// side's setting, 3 after a reset, 0 for a paired match); 0 without a record.
std::uint8_t datmanCompetitionTypeBits();
// The tier of the match: the team pair level (0 to 3); 0 without a record.
std::int32_t datmanCompetitionTier();
// The competition's flag byte: flag C; 0 without a record.
std::int32_t datmanCompetitionFlag();

// The competition entry of a key (kind byte first, then a flag byte): in a
// league, league entry `key` (0 or 1); none for a cup, another key or
// without a record.
const std::uint8_t* datmanCompetitionEntry(std::int32_t key);
// The database's own evaluation of a tie: callback slot `index` of the
// competition's callback table with the two goal counts, in that order when
// the order flag is set and swapped when it is clear; false when the slot
// is empty or outside the table.
bool datmanTieEvaluate(std::int32_t index, std::int32_t goalsA, std::int32_t goalsB, std::int32_t order);
