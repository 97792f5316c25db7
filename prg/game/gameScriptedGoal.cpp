// A goal on cue for the display tests (KLV_SCRIPT_GOAL).
#include "prg/game/gameScriptedGoal.h"

#include <cstdio>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameScriptedCue.h"
#include "prg/game/player/gamePlayer.h"

namespace {

gameScriptedCue gCue("KLV_SCRIPT_GOAL");

}  // namespace

void gameScriptGoal(game::Manager* m)
{
    game::Player* shooter = m != nullptr ? m->getPlayerRef(9) : nullptr;
    game::Ball* b = m != nullptr ? m->ball : nullptr;
    game::MatchState* s = game::gameMatch();
    if (shooter == nullptr || b == nullptr || s == nullptr)
        return;
    // Hard from a metre and a half out toward the inside of the post away
    // from the keeper (side 1's, slot 12): wherever he stands on his line
    // he does not reach it in time. Toward the same post every time, a
    // keeper standing near it pushed it round for a corner.
    const float dir = shooter->st.attackDir >= 0 ? 1.0f : -1.0f;
    const game::Player* keeper = m->getPlayerRef(12);
    const float side = keeper != nullptr && keeper->st.pos[2] > 0.0f ? -1.0f : 1.0f;
    b->pos[0] = dir * (13465.0f - 384.0f);
    b->pos[1] = -28.0f;
    b->pos[2] = side * 640.0f;
    // The shooter stands four metres behind the ball (out of its way), so
    // that the scene has its scorer in the goal's half wherever he was.
    shooter->st.pos[0] = b->pos[0] - dir * 1024.0f;
    shooter->st.pos[2] = b->pos[2];
    b->kick(shooter, 12000, dir > 0.0f ? 0x0000 : 0x8000, 0.0f);
    s->gameToucherLog[0] = shooter->st.slot;
    s->ballControllerId = 0xFF;
}

void gameScriptedGoalStep(game::Manager* m)
{
    if (!gCue.due(m))
        return;
    std::fprintf(stderr, "match: scripted goal by side 0\n");
    gameScriptGoal(m);
}
