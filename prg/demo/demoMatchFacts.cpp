// The match values the cut-scene hooks read of the match rules. The match
// keeps them with its other match-wide values (game::MatchState); without a
// match each answers "none".
#include "prg/demo/demoMatchFacts.h"

#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/teamAi/gameAiHolder.h"

bool demoSceneBlockFlag()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->sceneBlock != 0;
}

game::Player* demoCursorBlockPlayer()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? gameGetPlayerById(&s->cursorBlockId) : nullptr;
}

std::uint8_t demoSituationByte()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->situationByte : 0;
}

// The match type byte is what the menus' set-up calls the kind of match;
// the kinds above 1 may restart from a ball at rest when the restart asks
// for it.
bool demoGoalRestartBallAtRest()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && gameMatchTypeByte() > 1 && s->restartBallAtRest != 0;
}

bool demoSideStandingTest(std::uint8_t side)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && side <= 1 && s->sideStanding[side] != 0;
}
