// Placeholders of what the event sources ask of the player and ball side.
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameStatsCollector.h"
#include "prg/game/records/gameStatsUpload.h"
#include "prg/game/records/gameRatings.h"
#include "prg/game/records/gameReports.h"

#include "zq/zqUnbuilt.h"

// ---- what the statistics read of other parts of the game

// The LAN layer's TCP connect.
bool gameNetTcpConnect([[maybe_unused]] int socket, [[maybe_unused]] const char* host,
                       [[maybe_unused]] std::uint16_t port)
{
    KLV_UNBUILT();
    return false;
}

// The computer's skill level and the team ids of the team managers.
std::uint8_t gameStatsSkillLevel()
{
    KLV_UNBUILT();
    return 0;
}

std::uint16_t gameStatsTeamId([[maybe_unused]] int side)
{
    KLV_UNBUILT();
    return 0;
}


