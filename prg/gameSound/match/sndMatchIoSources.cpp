// The match sound's sources that the database and the match hold: the
// venue, the replay's playback state, the competition, the weather and the
// teams' chant numbers.
#include <cstdint>

#include "prg/datman/climate/datmanClimateRevision.h"
#include "prg/datman/lcInfo/datmanCompetitionRules.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/option/datmanVenueSettings.h"
#include "prg/datman/team/datmanTeamChant.h"
#include "prg/datman/datmanLayout.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/gameSound/match/sndMatchIo.h"

std::uint32_t sndSourceVenueSettings() { return datmanVenueSettings(); }

// A replay plays back while the record store is in its playback state or
// the players stand at their recorded places.
bool sndSourceReplayPlaying()
{
    if (gameIsPlaybackStore())
        return true;
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->state.gameReplayPlayerFlag != 0;
}

std::int32_t sndSourceCompetitionTier() { return datmanCompetitionTier(); }
std::int32_t sndSourceCompetitionKind() { return datmanLCInfoKind(); }
std::int32_t sndSourceCompetitionFlag() { return datmanCompetitionFlag(); }

// The weather value is the rain of the match climate: the generated humidity
// (75 to 93 in rain) while the weather has precipitation, 0 on a dry day,
// so that a humid dry day brings no rain; -1 before any weather has been
// generated. The climate byte of the coming match (the stadium's rain
// variant) must agree: a climate left from before the match was set up
// brings no rain to a dry stadium.
std::int32_t sndSourceWeatherValue()
{
    const datmanClimateRevision* r = datmanClimateGet();
    if (r == nullptr || r->valid == 0)
        return -1;
    const std::uint8_t* condition = datmanConditionBlock();
    if (r->result.precipitation == 0 || (condition != nullptr && condition[kDatmanCondClimate] == 0))
        return 0;
    const float h = r->result.humidity;
    return h > 0.0f ? static_cast<std::int32_t>(h < 100.0f ? h : 100.0f) : 0;
}

// The chant number of the team the match set-up holds for the side; none
// before the match set-up exists.
std::int32_t sndSourceTeamChantNumber(std::int32_t side)
{
    if (datmanTeamInfoGet() == nullptr || (side != 0 && side != 1))
        return -1;
    return datmanTeamChantNumber(kDatmanSide0Id + side);
}
