// The cut-scene motion sets by index: four runs of set numbers.
#include "prg/demo/demoMotionSets.h"

#include "prg/draw/anm/anmArc.h"

namespace {

struct Run {
    std::uint32_t firstIndex, lastIndex, firstSet;
};
// The set ranges are 8 to 20, 101 to 115, 206 to 229 and 116 to 202. They must not overlap, or the
// reverse lookup would stop at the wrong run.
constexpr Run kRuns[] = {{0, 12, 8}, {13, 27, 101}, {28, 51, 206}, {52, 138, 116}};

}  // namespace

std::uint32_t demoMotionSetNumber(std::uint32_t index)
{
    // Index 30 falls in the third run and gives 206 + 2 = 208.
    for (const Run& r : kRuns)
        if (index >= r.firstIndex && index <= r.lastIndex)
            return r.firstSet + (index - r.firstIndex);
    return 0;
}

std::uint32_t demoMotionSetIndexOf(std::uint32_t set)
{
    for (const Run& r : kRuns)
        if (set >= r.firstSet && set <= r.firstSet + (r.lastIndex - r.firstIndex))
            return r.firstIndex + (set - r.firstSet);
    return kDemoMotionSets;
}

std::uint32_t demoMotionSetIndex() { return demoMotionSetIndexOf(anmArcLoadedSet(5)); }
