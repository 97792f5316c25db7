// Placeholders of the demo manager's overrides of the match hooks: until the
// cut-scene issues build them, each says so and gives the match's own answer,
// so that a match without scenes behaves as the base match does.
#include "prg/demo/demoManager.h"
#include "prg/demo/demoMatchFacts.h"

#include "zq/zqUnbuilt.h"

bool demoManager::handleMessage(sysActorMessage* message)
{
    return game::Manager::handleMessage(message);
}

// Match values the cut-scene hooks read that the match rules do not keep
// yet; each says so and answers "none". The scene block flag, the cursor
// block and the situation byte are read by the hooks as the match's own,
// but no rule of the match writes them: they stay until the match rules
// give them a writer.

// The match's scene block flag (set by the match rules while no scene may
// take players over).
bool demoSceneBlockFlag()
{
    KLV_UNBUILT();
    return false;
}

// The player the match's cursor block holds.
game::Player* demoCursorBlockPlayer()
{
    KLV_UNBUILT();
    return nullptr;
}

// The match's situation byte of the present stoppage.
std::uint8_t demoSituationByte()
{
    KLV_UNBUILT();
    return 0;
}

// The match keeps no game type byte, and no rule says which restart state
// asks for a ball at rest after a goal: until they exist the keeper of the
// side that kicks off takes the ball.
bool demoGoalRestartBallAtRest()
{
    KLV_UNBUILT();
    return false;
}

// The side's standing test that the players' mood reads when the scores are
// level: no scene defines it (the time-up scene has none); it fails until
// the match rules give it.
bool demoSideStandingTest(std::uint8_t)
{
    KLV_UNBUILT();
    return false;
}
