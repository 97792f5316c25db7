// Placeholders of the formation view and model services the line-up work
// calls; the screens and the model side build them.
#include "prg/game/gameTeamManagerHooks.h"

#include "zq/zqUnbuilt.h"

void gameFormationTakeLineup(int, const std::uint8_t*, const std::uint8_t*, std::uint32_t)
{
    KLV_UNBUILT();  // the in-match menu's formation view (the formation editor's work)
}

void gameFormationSetMember(int, const game::gameFormationMember&)
{
    KLV_UNBUILT();  // the in-match menu's formation view
}

void gamePlayerShowCaptain(game::Player*, bool)
{
    KLV_UNBUILT();  // the captain's mark on the players' models (the model layer's work)
}

std::uint8_t gamePlayerHolderValue(game::Player*)
{
    KLV_UNBUILT();  // the player object's holder value
    return 255;
}
