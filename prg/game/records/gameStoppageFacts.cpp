// What the stoppage task reads of the match beyond the stop state.
//
// The match flow's stop reason 5 is the offside stoppage: a foul with play
// going on never stops play in this match, so there is no referee's record
// of one to report and nothing for play to come back to. The referee's
// two players therefore read as none (the task then posts no foul with
// play going on, and an offside is not counted as a foul), and the flags
// of every stoppage are reported at once. The match keeps no status flag
// for the second player of a foul either: it reads 0.
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/records/gameStoppageTask.h"

void gameStoppageMatchFacts(game::Manager* m, gameStoppageFacts* out)
{
    if (out == nullptr)
        return;
    *out = gameStoppageFacts{};
    out->playBack = 1;
    if (m == nullptr)
        return;
    const game::MatchState& s = m->state;
    // The side awarded the match: the one that did not leave it.
    out->awardSide = s.result.forcedLoser == 0 ? 1 : 0;
    // The two match counters of a period end and a finished match: the
    // goals of side 0 and of side 1, where an award carries its 3:0.
    for (int side = 0; side < 2; ++side)
        out->counters[side] = m->teams[side] != nullptr ? m->teams[side]->scoreWord : 0u;
    // The time-up judgement at a period end: no further period is needed.
    out->matchOver = gameMatchIsDecided() ? 1 : 0;
    if (const game::ShootoutState* so = gameShootoutState()) {
        out->shootOutResult = (*so)[game::ShootoutState::kResult];
        out->shootOutKicker = (*so)[game::ShootoutState::kKicker];
    }
}
