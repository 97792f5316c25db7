#pragma once
// Seeding every generator a match draws from, so that a match started from
// the same seed plays the same way: the program's generator, the two
// numbered generators and the stand-in for the C library's draw.
#include <cstdint>

// Seeds the C library draw's stand-in (gameCrtRand), as srand would.
void gameCrtSeed(std::uint32_t seed);
// The draw's running state: a retry frame keeps it, so that a put-back
// match draws the same numbers again.
std::uint32_t& gameCrtState();
// All of the match's generators from one seed.
void gameMatchSeedAll(std::uint32_t seed);
