// The ends each side attacks, following the period.
#include "prg/game/gameEnds.h"

#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

bool gameEndsChanged()
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return false;
    const std::int32_t period = s->status.timer.period;
    return period == 1 || period == 3;
}

std::int32_t gameSideAttackDir(std::int32_t side)
{
    const bool plusX = (side == 0) != gameEndsChanged();
    return plusX ? 1 : -1;
}

void gamePlayerTakeEnds(game::Player* p)
{
    if (p == nullptr || p->st.side > 1)
        return;
    const std::int32_t d = gameSideAttackDir(p->st.side);
    p->st.attackDir = static_cast<std::int16_t>(d);
    p->st.baseFacing = d > 0 ? 0 : 0x8000;
    // A keeper watches up the pitch until the ball gives him a line to keep.
    p->keeper.watchAngle = p->st.baseFacing;
}
