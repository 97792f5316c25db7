// Placeholders of the services the pass run calls whose own topics are not
// built yet.
#include "prg/game/player/gamePlayer.h"

#include "zq/zqUnbuilt.h"

namespace game {

void Player::moveStepE(std::int32_t, std::uint16_t, std::uint16_t, std::int32_t) { KLV_UNBUILT(); }

}  // namespace game

namespace game {

// Until the planner exists the manager's result point keeps what the
// caller put there (the pass target), so the run keeps the starter's point.
// The pass point search does not serve: the run plans with the ball's
// direction reversed from the runner, which flies that search's ball away.
void Player::meetPointPlanner(std::uint16_t, std::uint16_t, std::int32_t, float, float, float, std::int32_t)
{
    KLV_UNBUILT();
}

}  // namespace game

namespace game {

// Provisional: the long run takes the mode rule of the run to the point.
// The pursuit's own choice does not serve yet: without the meeting-point
// planner it sends a runner coming to meet the pass past the ball.
std::int32_t Player::choosePassRunMoveB(std::int32_t d, std::int32_t v, std::int32_t a1, std::int32_t a2)
{
    KLV_UNBUILT();
    return choosePassRunMove(d, v, a1, a2);
}

}  // namespace game
