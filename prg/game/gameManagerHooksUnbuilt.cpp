// Placeholders of the match work that later match issues build. Each says so
// once and answers the neutral value. Those at the end are built here.
#include "prg/game/gameManagerHooks.h"

#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameEvent.h"
#include "zq/zqUnbuilt.h"


















void gameUpdateInjuryDisplay([[maybe_unused]] game::TeamManager* team, [[maybe_unused]] std::uint8_t squadIndex)
{
    KLV_UNBUILT();
}

void gameLanSubstitutionCheck([[maybe_unused]] game::Manager* m)
{
    KLV_UNBUILT();  // the LAN side
}

// ---- built here

void gamePauseReset(game::Manager* m)
{
    if (m != nullptr)
        m->pauseReset();
}

void gameSetClockRunning(std::uint8_t value)
{
    if (game::MatchState* s = game::gameMatch())
        s->clockRunning = value;
}

void gameSetRestartTypeAndPhase4(game::Manager* m, std::uint8_t type)
{
    // The restart type, then phase 4 with the sub-phase cleared.
    if (m == nullptr)
        return;
    m->state.restartType = type;
    gameSetPhase(m, 4);
}

// ---- what the match start calls of the officials (time-up counters), the
// team AI, the players' injuries, the records side and the players' looks
// and motion events

void plLookRefresh([[maybe_unused]] game::Player* player)
{
    KLV_UNBUILT();
}

