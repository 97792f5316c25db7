// Whether an opponent threatens the ball's predicted point: the first-time
// plays ask it before they commit to a volleying motion.
#include <cstdlib>

#include "prg/game/player/contact/gamePlayerContactCommon.h"

namespace game {

std::int32_t Player::situationEvalI(std::int32_t a, std::int32_t i)
{
    const plBallPathPoint P = plBallPathAt(i);
    const std::uint8_t other = st.slot > 11 ? 0 : 1;
    const std::uint16_t toBall = angleToPoint(P.x, P.z);
    const std::int32_t own = distSqToPoint(P.x, P.z);
    const int count = a == 2 ? 1 : 2;
    for (int k = 0; k < count; ++k) {
        const std::uint8_t slot = st.nearBySide[other][k];
        const Player* o = plcPlayerAt(slot);
        if (o == nullptr)
            continue;
        const std::int32_t theirs = gameSquaredDistanceInt(o->st.pos[0], o->st.pos[2], P.x, P.z);
        // Within 1 m of the point.
        if (theirs < 0x10000)
            return 0;
        // Nearer the point than the player and nearly in line with it:
        // within 16/256 of a turn inside 2 m, 8/256 beyond.
        if (theirs < own) {
            const std::int32_t window = plcTrunc(st.distSqTo[slot]) < 0x40000 ? 16 : 8;
            if (plcD8(st.angleTo[slot], toBall) <= window)
                return 0;
        }
    }
    return 1;
}

}  // namespace game
