// The shared steps of the marking and positioning runs: the stop of a run
// when play stops, and the reads of the held-ball point.
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/actions/gamePlayerDefendCommon.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAiHolder.h"

namespace game::defend {

bool playStopped() { return gamePlayMode() == 2; }

void stopForStoppage(Player& p)
{
    const Manager* m = Manager::current();
    const bool locked = m != nullptr && m->cursors != nullptr && m->cursors->isPlayerLocked(&p);
    if (locked) {
        if (p.st.action != 1)
            p.st.actionStep = 0;
        p.st.action = 1;
        p.st.subState = 48;
    } else {
        p.setAction(24, 0);
    }
    p.postSyncEvent(3);
}

// The cursor manager's per-player flag byte (the switch lock); 0 for a
// player without one.
std::uint8_t cursorFlagOf(const Player& p)
{
    Manager* m = Manager::current();
    if (m == nullptr || m->cursors == nullptr)
        return 0;
    const std::uint8_t* flag = m->cursors->playerFlag(&p);
    return flag != nullptr ? *flag : 0;
}

float heldBallX()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? static_cast<float>(s->aiFrame.heldBallSpot[0]) : 0.0f;
}

float heldBallZ()
{
    const MatchState* s = gameMatch();
    return s != nullptr ? static_cast<float>(s->aiFrame.heldBallSpot[1]) : 0.0f;
}

bool keeperBallFlag(std::uint8_t) { return plShared().keeperBallFlag != 0; }

std::int32_t chooseReceive(Player& p, float x, float z) { return plAiChooseReceive(&p, x, z); }
std::int32_t choosePass(Player& p, std::int32_t flag) { return plAiPickOutletPass(&p, static_cast<std::uint8_t>(flag)); }

}  // namespace game::defend
