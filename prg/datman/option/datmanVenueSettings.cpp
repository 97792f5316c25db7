/*
 * Packs the stadium and both crowd bytes into one word, leaving bits 8 to 15 zero; the fallback
 * values give 0x64640004.
 */
#include "prg/datman/option/datmanVenueSettings.h"

#include "prg/datman/option/datmanEnvData.h"

namespace {

std::uint32_t venueWord(std::uint32_t stadium, std::uint32_t first, std::uint32_t second)
{
    return stadium | (first << 16) | (second << 24);
}

}  // namespace

std::uint32_t datmanVenueSettings()
{
    const std::uint8_t* c = datmanConditionBlock();
    if (c == nullptr)
        return venueWord(4, 100, 100);
    return venueWord(c[kDatmanCondStadium], c[kDatmanCondCrowdFirst], c[kDatmanCondCrowdSecond]);
}
