// The key frames a cut-scene motion reports: its list of event keys, kept in
// 30 Hz frames.
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

bool demoAnimatorKeyOne(DemoPlayer* actor, std::int32_t* keys, std::int32_t* frameValue)
{
    *keys = 0;
    *frameValue = 0;
    if (actor == nullptr || actor->anime == nullptr || actor->anime->f.motionId < 0)
        return false;
    const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(actor->anime->f.motionId));
    if (r == nullptr || r->boneListCount() <= 0)
        return false;
    *keys = r->boneListCount();
    // The list answers doubled (60 Hz) frames.
    if (*keys > 1)
        *frameValue = r->boneListValue(1) / 2;
    return true;
}

}  // namespace game
