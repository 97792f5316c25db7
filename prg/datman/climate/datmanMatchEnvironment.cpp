/*
 * Answers the match temperature from the current climate record, or a fixed default, and derives
 * the cold-weather switch from it.
 */
#include "prg/datman/climate/datmanMatchEnvironment.h"

#include "prg/datman/climate/datmanClimateRevision.h"

namespace {
constexpr float kDefaultClimateTemperature = 21.0f;
// Same bound as datmanClimateIsCold; changing one alone would make them disagree.
constexpr float kColdAtOrBelow = 15.0f;
}  // namespace

float datmanMatchEnvironmentValue()
{
    const datmanClimateRevision* r = datmanClimateGet();
    return r != nullptr && r->valid != 0 ? r->result.temperature : kDefaultClimateTemperature;
}

bool datmanUniformDetail() { return datmanMatchEnvironmentValue() <= kColdAtOrBelow; }
