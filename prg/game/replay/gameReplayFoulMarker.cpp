// The line a foul replay shows on the pitch, told to the match's owner
// (which passes it on to the stadium).
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/game/replay/gameReplayStatus.h"
#include "zq/zqNode.h"

namespace game {

void gameReplayFoulMarker(ReplayManager* r, bool on, float value)
{
    if (r == nullptr || r->owner == nullptr)
        return;
    gameReplayMarkerMsg msg;
    if (on) {
        msg.shown = 1;
        msg.position = value;
    }
    zqNode::sendMessage(r->owner, msg.code, &msg);
}

}  // namespace game
