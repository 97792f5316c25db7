// A foul on cue for the display tests (KLV_SCRIPT_FOUL).
#include "prg/game/gameScriptedFoul.h"

#include <cstdio>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameScriptedCue.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"

namespace {

gameScriptedCue gCue("KLV_SCRIPT_FOUL");

}  // namespace

void gameScriptFoul(game::Manager* m)
{
    game::Player* victim = m != nullptr ? m->getPlayerRef(9) : nullptr;
    game::Player* offender = m != nullptr ? m->getPlayerRef(19) : nullptr;
    game::MatchState* s = game::gameMatch();
    if (victim == nullptr || offender == nullptr || s == nullptr || m->referees == nullptr)
        return;
    // The foul is in midfield, off the penalty areas, wherever number 9
    // stands: his x kept within 30 m of the half-way line.
    float x = victim->st.pos[0], z = victim->st.pos[2];
    x = x > 7680.0f ? 7680.0f : (x < -7680.0f ? -7680.0f : x);
    z = z > 6400.0f ? 6400.0f : (z < -6400.0f ? -6400.0f : z);
    victim->st.pos[0] = x;
    victim->st.pos[2] = z;
    // The offender comes in from a metre behind him, as from a tackle.
    const float back = victim->st.attackDir >= 0 ? -256.0f : 256.0f;
    offender->st.pos[0] = x + back;
    offender->st.pos[2] = z;
    std::uint8_t* b = m->referees->foulRecord.bytes;
    b[game::refrec::kFoulKind] = 2;
    b[game::refrec::kCardLevel] = 2;  // a first warning, no card
    b[game::refrec::kOffenderId] = offender->st.playerId;
    b[game::refrec::kVictimId] = victim->st.playerId;
    s->restart.foulClass = 0;
    s->stoppageSpot[0] = x;
    s->stoppageSpot[2] = z;
    gameDecideStoppage(m, kStoppageFoul);
}

void gameScriptedFoulStep(game::Manager* m)
{
    if (!gCue.due(m))
        return;
    std::fprintf(stderr, "match: scripted foul on side 0's number 9\n");
    gameScriptFoul(m);
}
