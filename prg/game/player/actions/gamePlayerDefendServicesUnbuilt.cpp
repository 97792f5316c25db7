// Placeholders of the team and cursor values the marking and positioning
// runs read whose own topics are not built yet.
#include "prg/game/player/actions/gamePlayerDefendCommon.h"
#include "zq/zqUnbuilt.h"

namespace game::defend {

std::uint8_t teamFlagA(std::uint8_t)
{
    KLV_UNBUILT();
    return 0;
}
std::uint8_t teamFlagB(std::uint8_t)
{
    KLV_UNBUILT();
    return 0;
}


}  // namespace game::defend
