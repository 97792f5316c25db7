// What the look choices ask of the team AI and the referee manager that
// those sides do not answer yet.
#include "prg/game/player/plHelpers.h"
#include "zq/zqUnbuilt.h"

bool gameAiAttackingTeamInState4()
{
    KLV_UNBUILT();
    return false;
}

game::Player* gameRefereeDesignatedPlayer()
{
    KLV_UNBUILT();
    return nullptr;
}
