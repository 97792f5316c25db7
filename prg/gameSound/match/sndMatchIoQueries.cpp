// The match queries of the crowd scripts and the effects manager that the
// match already answers: its top state, the winner and how deep the ball
// lies in a side's attacking direction. The player AI's situation queries
// come through sndSourceSituationQuery.
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameSound/match/sndMatchIo.h"

std::int32_t sndSourceSituationQuery(sndQuery which, std::int32_t arg);

namespace {

// The attack direction of a side: that of its first player on the pitch
// (slot 1 or 12); 0 when the side has no player there.
std::int32_t attackDirection(const game::Manager& m, std::int32_t side)
{
    const game::Player* p = m.getPlayerRef(static_cast<std::uint32_t>(side == 0 ? 1 : 12));
    return p != nullptr && p->st.side == side ? p->st.attackDir : 0;
}

}  // namespace

std::int32_t sndSourceMatchQuery(sndQuery which, std::int32_t arg)
{
    const game::Manager* m = game::Manager::current();
    switch (which) {
    case sndQuery::TopState:
        return m != nullptr ? m->topState : 0;
    case sndQuery::MatchWinner:
        return m != nullptr ? gameMatchWinner() : 2;
    case sndQuery::AttackDepth: {
        if (m == nullptr || m->ball == nullptr || (arg != 0 && arg != 1))
            return 0;
        const float depth = m->ball->pos[0] * static_cast<float>(attackDirection(*m, arg));
        // Truncated toward zero; the pitch is far inside the 32-bit range.
        return depth > -1.0e9f && depth < 1.0e9f ? static_cast<std::int32_t>(depth) : 0;
    }
    default:
        return sndSourceSituationQuery(which, arg);
    }
}
