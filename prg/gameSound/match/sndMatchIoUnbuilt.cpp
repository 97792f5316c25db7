// Placeholders for what the match sound logic reads of services built
// later: the situation queries the match does not answer yet (the
// back-heel, the booking's flags,
// the bump's position test, dodges, counter-attacks and free positions).
#include <cstdint>

#include "prg/gameSound/match/sndMatchIo.h"
#include "zq/zqUnbuilt.h"

// Stands in for the player AI's situation queries not built yet: nothing is
// happening.
std::int32_t sndSourceSituationQuery(sndQuery, std::int32_t)
{
    KLV_UNBUILT();
    return 0;
}
