// Whether a slow player facing a low ball has an opponent right at his
// back: the receiving and holding steps then shield the ball instead of
// following the stick into him.
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game {

std::uint16_t Player::isPressedFromBehind()
{
    const Manager* mg = Manager::current();
    const Ball* b = mg != nullptr ? mg->ball : nullptr;
    if (b == nullptr || st.speed > 3584 || b->pathY[0] < -384.0f || plAngleDiff8(st.facing, st.ballAngle) >= 32)
        return 0;
    // The nearest opponent heads the other side's row of the sorted slots.
    const std::uint8_t o = st.nearBySide[st.slot >= 12 ? 0 : 1][0];
    if (o < 1 || o > 22)
        return 0;
    const auto q = static_cast<std::int64_t>(st.distSqTo[o]);
    return q < 50176 && plAngleDiff8(st.angleTo[o], st.facing) > 79 ? 1 : 0;
}

}  // namespace game
