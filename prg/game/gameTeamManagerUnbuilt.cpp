// Placeholders of the team managers' line-up, formation and substitution
// work that later match issues build.
#include "prg/game/gameTeamManager.h"

#include "zq/zqUnbuilt.h"

namespace game {

// The bodies here call KLV_UNBUILT() and leave their arguments alone, which is why the parameters
// have no names. A function with a result also returns a fixed value, so its callers must cope
// with that value whatever team they pass.
void gameTeamApplyFormation(TeamManager*) { KLV_UNBUILT(); }
// gameTeamApplyPendingChanges hands in the match minute, capped at 255, and returns this result
// unchanged. Its own caller therefore gets the same false as when no substitution is pending or
// changes are not allowed.
bool gameTeamApplySubstitutions(TeamManager*, std::uint8_t)
{
    KLV_UNBUILT();
    return false;
}
void gameTeamRefreshAvailability(TeamManager*) { KLV_UNBUILT(); }
std::int32_t gameTeamSubsLeft(const TeamManager*)
{
    KLV_UNBUILT();  // the competition's substitution limit is not in the database yet
    // With 0, a caller that checks the count finds no substitution left.
    return 0;
}
void gameTeamApplyFormationBlock(TeamManager*) { KLV_UNBUILT(); }
void gameTeamApplyPositionSettings(TeamManager*) { KLV_UNBUILT(); }
void gameTeamRefreshTaker(TeamManager*) { KLV_UNBUILT(); }
void gameTeamHandicap(int, std::uint32_t, std::uint32_t, std::uint32_t) { KLV_UNBUILT(); }

void gameTeamOnPlayerOut(TeamManager*, std::uint8_t) { KLV_UNBUILT(); }
void gameTeamRepairKeeperSlot(TeamManager*) { KLV_UNBUILT(); }
void gameTeamAutoOrder(TeamManager*) { KLV_UNBUILT(); }
void gameTeamPickDesignated(TeamManager*, const std::uint8_t*) { KLV_UNBUILT(); }
void gameTeamSubsToView(TeamManager*) { KLV_UNBUILT(); }
void gameTeamApplyChange(TeamManager*, const std::uint8_t*, const void*, const void*) { KLV_UNBUILT(); }
void gameTeamStoreEntry(TeamManager*, std::uint32_t, Player*) { KLV_UNBUILT(); }
void gameTeamInfo(const TeamManager*, std::uint8_t*, bool) { KLV_UNBUILT(); }
std::uint8_t gameTeamHolderValue(const TeamManager*)
{
    KLV_UNBUILT();
    return 255;
}
std::uint16_t gameTeamPlayerInfo(const TeamManager*, void*, std::uint8_t)
{
    KLV_UNBUILT();
    return 0;
}
void gameTeamDescribe(const TeamManager*, void*) { KLV_UNBUILT(); }

}  // namespace game
