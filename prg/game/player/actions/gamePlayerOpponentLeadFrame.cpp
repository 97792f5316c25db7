// The frames the opposing side's first ball player needs to reach the ball,
// as the covering and marking geometry compares them with their own.
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/actions/gamePlayerDefendCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game::defend {

// His stored ball target as he would answer the asker, else a fresh plan at
// his top speed to the asker's reach height; the ball's frame byte and the
// manager's result point are left as they were. With no opposing ball
// player named the answer is 0: the asker keeps to his cover rather than
// leave it for a ball nobody is known to contest.
std::int32_t otherLeadFrame(Player& p)
{
    Manager* m = Manager::current();
    Ball* b = m != nullptr ? m->ball : nullptr;
    if (b == nullptr)
        return 0;
    const std::uint8_t other = p.st.slot >= 12 ? 0 : 1;
    const std::uint8_t slot = gameSideBallPlayer(other, 0);
    Player* O = slot >= 1 && slot <= 22 ? m->getPlayerRef(slot) : nullptr;
    if (O == nullptr)
        return 0;
    const std::uint8_t keptFrame = b->targetFrame;
    const float keptX = m->actors.ballResultPoint[0], keptZ = m->actors.ballResultPoint[2];
    if (!O->getBallTarget(&p)) {
        const std::int32_t reach = (-148 - p.ability(40)) * 420 / 180;
        O->findInterceptFrame(O->st.topSpeed, 0, 96, reach);
    }
    const std::int32_t frame = b->targetFrame;
    b->targetFrame = keptFrame;
    m->actors.ballResultPoint[0] = keptX;
    m->actors.ballResultPoint[2] = keptZ;
    return frame;
}

}  // namespace game::defend
