// The pass over the condition block before a match.
#include "prg/datman/option/datmanEnvData.h"

namespace {
// Equals the row count of the stadium table, so 15 passes and 16 becomes stadium 4.
constexpr std::uint8_t kStadiumCount = 16;
constexpr std::uint8_t kDefaultStadium = 4;
}  // namespace

void datmanMatchSettingsStep(std::uint8_t* c)
{
    if (c == nullptr)
        return;
    for (int port = 0; port < 4; ++port)
        if (c[kDatmanCondPadSide + port] > 1)
            c[kDatmanCondPadSide + port] = 2;
    // A byte already at 255 is above 3 too and gets the same value again, so a second pass changes
    // nothing.
    for (int side = 0; side < 2; ++side)
        if (c[kDatmanCondComputerSide0 + side] > 3)
            c[kDatmanCondComputerSide0 + side] = 255;
    if (c[kDatmanCondStadium] >= kStadiumCount)
        c[kDatmanCondStadium] = kDefaultStadium;
}
