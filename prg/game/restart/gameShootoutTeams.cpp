// The shoot-out's teams as the order page takes them.
#include <cstring>

#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/restart/gameShootoutServices.h"
#include "zq/zqNode.h"

// Copies each team's order table and asks gameTeamPositionRole for the role of positions 0 to 10,
// filling one message that goes to the manager's owner after both sides are done. Without an owner
// nothing is built.
void gameShootoutSendTeamSheets(game::Manager* m)
{
    if (m == nullptr || m->owner == nullptr)
        return;
    gameShootoutTeamsMsg msg;
    msg.code = kGameShootoutTeamsCode;
    for (int side = 0; side < 2; ++side) {
        const game::TeamManager* t = m->teams[side];
        if (t == nullptr)
            continue;
        std::memcpy(msg.order[side], t->order, sizeof msg.order[side]);
        for (std::uint32_t p = 0; p < 11; ++p)
            msg.roles[side][p] = game::gameTeamPositionRole(t, p);
    }
    zqNode::sendMessage(m->owner, msg.code, &msg);
}
