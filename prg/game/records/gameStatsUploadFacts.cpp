// What the statistics upload names of the match: the computer's skill level
// and the team id each side was set up from.
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/records/gameStatsUpload.h"

std::int32_t gameComLevelSetting();

std::uint8_t gameStatsSkillLevel()
{
    // The low byte of the level setting.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(gameComLevelSetting()) & 0xFFu);
}

std::uint16_t gameStatsTeamId(int side)
{
    const datmanTeamInfo* info = datmanTeamInfoGet();
    if (info == nullptr || side < 0 || side > 1 || info->sides[side] == nullptr)
        return 0;
    return static_cast<std::uint16_t>(info->sides[side]->givenTeamId);
}
