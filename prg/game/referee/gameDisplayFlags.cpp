// The match's display option words and its presentation flags, as the
// officials and the cut-scenes read them.
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/system/env/sysFeatureWords.h"

// The two display option words are the graphics feature words the start-up
// chose (word 0 the quality level's mask, word 1 the features the device
// can do). Bit 0x10000000 shows the linesmen, 0x8000000 the team props and
// head coaches.
std::uint32_t gameDisplayFlagWord(std::int32_t i)
{
    const sysFeatureWords& w = sysEnvFeatureWords();
    return i == 0 ? w.qualityMask : i == 1 ? w.enabled : 0u;
}

// The presentation flags are the first word of the presentation event
// register: the event kinds 0 to 31 noted for the cut-scenes at this
// stoppage (0x200 kind 9, 0x400 kind 10, 0x800 kind 11).
std::uint32_t gameMatchPresentationFlags()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->events.mask[0] : 0u;
}
