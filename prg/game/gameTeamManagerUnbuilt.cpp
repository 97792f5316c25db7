// Placeholders of the team managers' line-up, formation and substitution
// work that later match issues build.
#include "prg/game/gameTeamManager.h"

#include "zq/zqUnbuilt.h"

namespace game {

void gameTeamOnStarted(TeamManager*) { KLV_UNBUILT(); }
void gameTeamApplyFormation(TeamManager*) { KLV_UNBUILT(); }
bool gameTeamApplySubstitutions(TeamManager*, std::uint8_t)
{
    KLV_UNBUILT();
    return false;
}
void gameTeamRefreshAvailability(TeamManager*) { KLV_UNBUILT(); }
std::int32_t gameTeamSubsLeft(const TeamManager*)
{
    KLV_UNBUILT();
    return 0;
}
void gameTeamPlaceSquad(TeamManager*) { KLV_UNBUILT(); }
void gameTeamShootOutOrder(TeamManager*, std::int32_t) { KLV_UNBUILT(); }
void gameTeamSyncOrder(TeamManager*) { KLV_UNBUILT(); }
void gameTeamRecheckCaptain(TeamManager*) { KLV_UNBUILT(); }
void gameTeamApplyFormationBlock(TeamManager*) { KLV_UNBUILT(); }
void gameTeamApplyPositionSettings(TeamManager*) { KLV_UNBUILT(); }
void gameTeamRepairLineUp(TeamManager*) { KLV_UNBUILT(); }
void gameTeamRefreshTaker(TeamManager*) { KLV_UNBUILT(); }
void gameTeamHandicap(int, std::uint32_t, std::uint32_t, std::uint32_t) { KLV_UNBUILT(); }

}  // namespace game
