#include "prg/game/gameMatchSeed.h"

#include "prg/system/utility/sysRandom.h"

void gameMatchSeedAll(std::uint32_t seed)
{
    sysRandomSeed(&sysRandomProgram, seed);
    // The numbered generators start from the clock when the program starts;
    // each gets a seed of its own from this one.
    for (std::uint32_t n = 0; n < 2; ++n)
        if (sysRandomState* g = sysRandomGenerator(n))
            sysRandomSeed(g, seed + 1 + n);
    gameCrtSeed(seed);
}
