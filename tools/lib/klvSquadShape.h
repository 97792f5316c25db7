#pragma once
// The shape a generated squad plays in: its set-piece takers chosen from
// the position codes of its formation (the rule the default data set's
// teams are written with), and the four-four-two that the headless
// matches of the tests and benchmarks give squads that carry no formation
// of their own.
#include <cstdint>

namespace klvtools {

// The position codes of the left and right wide players.
bool isLeftCode(int code);
bool isRightCode(int code);

// Set-piece takers (squad numbers 1..10 of the starting slots; 255 none)
// for the position codes of slots 0..10, slot 0 the keeper: free kicks by
// the first central midfielder or forward (else slot 5), the second kind
// by the first attacking midfielder (else the first taker), no third
// taker, corners from the left and right by the first left and right
// wide player (else slots 1 and 4), penalties by the first striker (else
// slot 10).
void setPieceTakersByCodes(const int codes[11], std::uint8_t takers[6]);

// A four-four-two in a formation block (the database's 82-byte record)
// for line-up positions 1..10 (the grid codes along and across the pitch
// and the position code), and the takers the data set's rule names for it.
void fourFourTwo(std::uint8_t* formationBlock, std::uint8_t takers[6]);

}  // namespace klvtools
