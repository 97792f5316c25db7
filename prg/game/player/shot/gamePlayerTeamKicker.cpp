// The squad index a side's team record marks is its captain: the record
// keeps no other single player, and the captain is the one the database
// picks by that same drive.
#include "prg/game/player/shot/gamePlayerTeamKicker.h"

#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"

namespace game {

bool plIsTeamKicker(const Player& p)
{
    Manager* m = Manager::current();
    const std::uint8_t side = plcSideIndex(p);
    if (m == nullptr || m->teams[side] == nullptr)
        return false;
    return m->teams[side]->captain == (p.st.playerId >> 3);
}

}  // namespace game
