// What the long clearance asks of the lane helpers: the correction of the
// kick for an opponent standing in its lane.
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

// The lane of a clearance: from the ball along the kick, 16/256 turn
// either side and 16 m long, judged by the opponents' lane scan (which
// widens the lane by 16/256 turn within 5 m). The first opponent found is
// passed on the side the kick already lies, at the lane's edge; one
// correction, so the kick never swings far from the aim.
std::uint16_t Player::adjustKickDir(std::uint16_t direction)
{
    constexpr std::int32_t kHalfWidth = 16;
    constexpr std::int32_t kLength = 0x1000000;
    const plBallPathPoint b = plBallPathAt(0);
    const auto other = static_cast<std::uint8_t>(plcSideIndex(*this) ^ 1);
    const std::uint8_t slot = gameAiFindInLane(other, b.x, b.z, direction, kHalfWidth, kLength);
    const Player* o = plcPlayerAt(slot);
    if (o == nullptr)
        return direction;
    const float ahead = static_cast<float>(plcT(8));
    const float ox = o->st.pos[0] + ahead * o->st.vel[0], oz = o->st.pos[2] + ahead * o->st.vel[2];
    const std::uint16_t toO = plAngleBetween(b.x, b.z, ox, oz);
    const bool near = gameSquaredDistanceInt(b.x, b.z, o->st.pos[0], o->st.pos[2]) < 0x190000;
    const std::int32_t edge = (near ? kHalfWidth + 16 : kHalfWidth) + 1;
    if (plAngleDiff8(direction, toO) >= edge)
        return direction;
    const bool left = static_cast<std::uint16_t>(direction - toO) <= 0x8000;
    return static_cast<std::uint16_t>(left ? toO + edge * 256 : toO - edge * 256);
}

}  // namespace game
