#pragma once
// The chant number of a team: the first 16-bit value of the team's pair in
// the team file. The reserved ids 298 and 299 read the team that the match
// set-up's side 0 or side 1 holds (its source team), and an id past the
// tables reads row 191 like every team look-up.
#include <cstdint>

std::uint16_t datmanTeamChantNumber(int team);
