// Match values the demo manager answers from its own state.
#include "prg/demo/demoManager.h"
#include "prg/demo/demoMatchFacts.h"
#include "prg/demo/demoScenes.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/teamAi/gameAiHolder.h"

std::uint8_t demoCelebrationPattern()
{
    const demoManager* m = demoManager::instance();
    return m != nullptr ? m->goalScene.pattern : 0;
}

// A goal in a match that must be decided, scored in its extra time.
bool demoDecisiveGoalFlag()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && gameMatchTypeByte() >= 2 && s->status.timer.period == 2;
}
