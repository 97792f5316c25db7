// The squared distance to the opposing side's ball player a few frames
// ahead: both players carried on along their velocities, so that a keeper
// can tell whether the opponent will be near him when the ball arrives.
#include <cmath>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game {

namespace {

constexpr std::int32_t kNoPlayerDistSq = 1474560000;  // 150 m squared: nobody there

std::int32_t truncTo(float v)
{
    if (!(v == v))
        return 0;
    if (v >= 46340.0f)
        return 46340;
    if (v <= -46340.0f)
        return -46340;
    return static_cast<std::int32_t>(v);
}

}  // namespace

std::int32_t Player::distToOpponentLeadAhead(std::int32_t n)
{
    // The opponent is chosen as for the plain squared distance: the first
    // ball player, or the second while the first lies on the ground.
    const std::uint8_t other = st.slot > 11 ? 0 : 1;
    std::uint8_t o = gameSideBallPlayer(other, 0);
    Manager* m = Manager::current();
    if (m == nullptr || o < 1 || o > 22)
        return kNoPlayerDistSq;
    Player* op = m->getPlayerRef(o);
    if (op != nullptr && op->st.action == 16) {
        o = gameSideBallPlayer(other, 1);
        op = (o >= 1 && o <= 22) ? m->getPlayerRef(o) : nullptr;
    }
    if (op == nullptr)
        return kNoPlayerDistSq;
    const float f = static_cast<float>(n);
    // Differences beyond the pitch are clamped so that the square stays an
    // int (46340² is just below 2³¹).
    const std::int64_t dx = truncTo(st.pos[0] + st.vel[0] * f - (op->st.pos[0] + op->st.vel[0] * f));
    const std::int64_t dz = truncTo(st.pos[2] + st.vel[2] * f - (op->st.pos[2] + op->st.vel[2] * f));
    const std::int64_t sq = dx * dx + dz * dz;
    return sq > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(sq);
}

}  // namespace game
