// Placeholder for what the situation watcher reads of a player's data record
// before the team data gives its grade word.
#include <cstdint>

#include "zq/zqUnbuilt.h"

// Stands in for the 3-bit grade in bits 8-10 of a player's grade word: 0.
std::uint8_t gameSituationPlayerGrade(std::uint32_t, std::uint8_t)
{
    KLV_UNBUILT();
    return 0;
}
