// Placeholders of the team and cursor values the marking and positioning
// runs read whose own topics are not built yet.
#include "prg/game/player/actions/gamePlayerDefendCommon.h"
#include "zq/zqUnbuilt.h"

namespace game::defend {

std::int32_t otherLeadFrame(Player&)
{
    KLV_UNBUILT();
    return 0;
}


}  // namespace game::defend
