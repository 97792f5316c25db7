// Placeholders for what the match sound logic reads of services built
// later: the live venue settings of the option data, the replay manager's
// playback state, the competition record, the weather record, the teams'
// chant numbers and the player AI's situation queries.
#include <cstdint>

#include "prg/gameSound/match/sndMatchIo.h"
#include "zq/zqUnbuilt.h"

// Stands in for the live option data's venue word: stadium 1 with both
// crowd percentages at 100 (a full stadium, the largest crowd type).
std::uint32_t sndSourceVenueSettings()
{
    KLV_UNBUILT();
    return 1u | (100u << 16) | (100u << 24);
}

// Stands in for the replay manager's playback state: no replay.
bool sndSourceReplayPlaying()
{
    KLV_UNBUILT();
    return false;
}

// Stand in for the current competition record: none.
std::int32_t sndSourceCompetitionTier()
{
    KLV_UNBUILT();
    return -1;
}

std::int32_t sndSourceCompetitionKind()
{
    KLV_UNBUILT();
    return -1;
}

std::int32_t sndSourceCompetitionFlag()
{
    KLV_UNBUILT();
    return -1;
}

// Stands in for the match's weather record: none.
std::int32_t sndSourceWeatherValue()
{
    KLV_UNBUILT();
    return -1;
}

// Stands in for the team data's chant number: the small crowds' chant.
std::int32_t sndSourceTeamChantNumber(std::int32_t)
{
    KLV_UNBUILT();
    return 16;
}

// Stands in for the player AI's situation queries and the manager's
// questions: nothing is happening.
std::int32_t sndSourceSituationQuery(sndQuery, std::int32_t)
{
    KLV_UNBUILT();
    return 0;
}
