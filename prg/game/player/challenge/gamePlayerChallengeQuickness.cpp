// How many frames into a challenge motion a player may start: a close
// opponent, or a motion already on the move, asks for the quickest start;
// otherwise the player's reaction ability allows a little of it.
#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace game {

std::int32_t Player::challengeQuickness()
{
    const std::uint8_t other = st.slot > 11 ? 0 : 1;
    // The nearest opponent to where the ball will be in 8 frames; searched
    // here so that the team AI's candidate pair is left as it is.
    const plBallPathPoint q = plBallPathAt(plcT(8));
    bool close = false;
    for (std::uint32_t s = other == 0 ? 1u : 12u, e = s + 11u; s < e && !close; ++s) {
        const Player* o = plcPlayerAt(s);
        close = o != nullptr && o->distSqToPointF(q.x, q.z) <= 65536.0f;
    }
    const std::uint8_t* pair = gameAiCandidatePair(other);
    const Player* first = pair != nullptr ? plcPlayerAt(pair[0]) : nullptr;
    const std::int32_t m = plMotionId(anime);
    if (close || distToOpponentLead() <= 82944 || (first != nullptr && (first->st.action == 12 || first->st.action == 13)) ||
        m == 38 || m == 50 || m == 51 || m == 52)
        return 4;
    const std::int32_t r = datmanScaleAbove(ability(10), 40);
    return r <= 70 ? 0 : (r - 70) / 7;
}

}  // namespace game
