// The ball-chase test the keeper's watch gate asks: whether the ball is his
// to race for now. It holds soon after a touch while he is far from the
// ball, when the ball heads toward him, and when his side's interception
// step has made him its first ball player (his target-table flag 2).
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"

using namespace gameKeeper;

// "Soon" is the 32 frames and "far" the 20 m the watch gate itself uses for
// a fresh touch; "toward him" is the 16/256 turn within which the gate
// treats a ball as coming along the line he watches.
bool gameKeeperBallChaseTest(game::Player* player)
{
    game::Ball* b = ball();
    if (player == nullptr || b == nullptr)
        return false;
    if (player->st.kickClock < static_cast<float>(frames(32)) && player->st.ballDist > 5120)
        return true;
    const auto fromBall = static_cast<std::uint16_t>(player->st.ballAngle + 0x8000);
    if (b->speed > 0 && d8(b->dir, fromBall) <= 16)
        return true;
    if (player->st.slot == 0)
        return false;
    const plBallTargetEntry* e = plBallTargetOf(player->st.playerId, player->st.slot);
    return e != nullptr && e->ownFlag == 2;
}
