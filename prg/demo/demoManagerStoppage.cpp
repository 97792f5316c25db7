// Which stages of a stoppage's presentation the cut-scenes take over. A
// goal or a set piece that gets its own scene starts that scene straight
// from the stoppage, without the stoppage's countdown and screen
// transition: the scene is to be seen, and it ends with a fade of its own.
#include "prg/demo/demoManager.h"

#include <initializer_list>

namespace {

bool incidentSet(const demoManager* m, std::uint32_t type)
{
    return type < 64 && (m->state.events.mask[type / 32] & (1u << (type % 32))) != 0;
}

bool anySet(const demoManager* m, std::initializer_list<std::uint32_t> types)
{
    for (std::uint32_t t : types)
        if (incidentSet(m, t))
            return true;
    return false;
}

bool anyInRange(const demoManager* m, std::uint32_t from, std::uint32_t to)
{
    for (std::uint32_t t = from; t <= to; ++t)
        if (incidentSet(m, t))
            return true;
    return false;
}

}  // namespace

bool demoManager::skipPresentation(int stage)
{
    switch (stage) {
    case 6:
        // After the transition: only a penalty keeps its presentation.
        return !incidentSet(this, 4);
    case 1:
    case 4:
        // Goals and the set pieces with a walk-in scene of their own.
        if (anySet(this, {0, 1, 2, 3, 5, 6, 8, 9, 10, 45}))
            return true;
        // Fouls, cards, injuries and the offside keep the presentation.
        if (anySet(this, {7, 44}) || anyInRange(this, 12, 18) || anyInRange(this, 20, 26) ||
            anyInRange(this, 28, 30) || (stage == 1 && incidentSet(this, 11)))
            return false;
        // The end of a period and the interludes play at once.
        return anyInRange(this, 33, 41) || incidentSet(this, 43);
    default: return false;
    }
}
