// The ball's contact code plays the ball on for a reception, a trap or a
// body touch through these two: the kick itself and the trap motion.
#include <algorithm>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

// The ball goes on along the direction at the speed, its lift kept within
// +-80. (The ball-play byte is carried for the callers' records only.)
std::int32_t plReceptionKick(game::Player* player, std::uint16_t dir, std::int32_t lift, std::int32_t speed,
                             std::int32_t /*mark*/)
{
    game::Ball* b = plact::ball();
    if (player == nullptr || b == nullptr)
        return 0;
    const std::int32_t l = std::clamp(lift, -80, 80);
    b->kick(player, std::max(speed, 0), dir, static_cast<float>(l));
    return 1;
}

// The low trap: motion 1075, played 1.2 times as fast.
void plTrapMotionStart(game::Player* player)
{
    if (player == nullptr || player->anime == nullptr)
        return;
    plact::startMotion(*player, 1075, 0.0f, 3);
    plMotionSetSpeedPercent(player->anime, 20);
}
