// Placeholders of what the line-up work asks of other sides of the game:
// the formation view (the formation editor's), the captain's mark on the
// model (the motion channel's) and the holder value.
#include "prg/game/gameTeamManagerHooks.h"

#include "zq/zqUnbuilt.h"

void formTakeLineup(int, const std::uint8_t*, const std::uint8_t*, std::uint32_t)
{
    KLV_UNBUILT();  // the in-match menu's formation view (the formation editor's work)
}

void formSetMember(int, const game::gameFormationMember&)
{
    KLV_UNBUILT();  // the in-match menu's formation view
}

void gameAnimeSetCaptain(gameAnime*, bool)
{
    KLV_UNBUILT();  // the captain's mark on the player's model (the model layer's work)
}

std::uint8_t gamePlayerHolderValue(game::Player*)
{
    KLV_UNBUILT();  // the player object's holder value
    return 255;
}
