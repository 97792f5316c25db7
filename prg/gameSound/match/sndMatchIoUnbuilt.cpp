// Placeholders for what the match sound logic reads of services built
// later: the player AI's situation queries.
#include <cstdint>

#include "prg/gameSound/match/sndMatchIo.h"
#include "zq/zqUnbuilt.h"

// Stands in for the player AI's situation queries and the manager's
// questions: nothing is happening.
std::int32_t sndSourceSituationQuery(sndQuery, std::int32_t)
{
    KLV_UNBUILT();
    return 0;
}
