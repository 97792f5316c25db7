// A goal on cue for the display tests (KLV_SCRIPT_GOAL).
#include "prg/game/gameScriptedGoal.h"

#include <cstdio>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

namespace {

// The frame of open play asked for; 0 when the switch is unset or not a
// number from 1 to 1000000.
long askedFrame()
{
    static const long frame = [] {
        const char* v = std::getenv("KLV_SCRIPT_GOAL");
        if (v == nullptr)
            return 0L;
        char* end = nullptr;
        const long n = std::strtol(v, &end, 10);
        return end != v && *end == '\0' && n >= 1 && n <= 1000000 ? n : 0L;
    }();
    return frame;
}

struct Cue {
    const game::Manager* match = nullptr;
    bool started = false;
    long openPlayFrames = 0;
    bool done = false;
};
Cue gCue;

}  // namespace

void gameScriptGoal(game::Manager* m)
{
    game::Player* shooter = m != nullptr ? m->getPlayerRef(9) : nullptr;
    game::Ball* b = m != nullptr ? m->ball : nullptr;
    game::MatchState* s = game::gameMatch();
    if (shooter == nullptr || b == nullptr || s == nullptr)
        return;
    // Hard from a metre and a half out toward the inside of a post: no
    // keeper on his line reaches it in time.
    const float dir = shooter->st.attackDir >= 0 ? 1.0f : -1.0f;
    b->pos[0] = dir * (13465.0f - 384.0f);
    b->pos[1] = -28.0f;
    b->pos[2] = 640.0f;
    // The shooter stands four metres behind the ball (out of its way), so
    // that the scene has its scorer in the goal's half wherever he was.
    shooter->st.pos[0] = b->pos[0] - dir * 1024.0f;
    shooter->st.pos[2] = 640.0f;
    b->kick(shooter, 12000, dir > 0.0f ? 0x0000 : 0x8000, 0.0f);
    s->gameToucherLog[0] = shooter->st.slot;
    s->ballControllerId = 0xFF;
}

void gameScriptedGoalStep(game::Manager* m)
{
    const long asked = askedFrame();
    if (asked == 0 || m == nullptr)
        return;
    if (gCue.match != m)
        gCue = Cue{m, false, 0, false};
    if (gCue.done || m->topState != 2 || m->phase != 0 || m->ball == nullptr)
        return;
    // Open play begins once the kick-off has moved the ball off the spot.
    const float bx = m->ball->pos[0], bz = m->ball->pos[2];
    if (!gCue.started && bx * bx + bz * bz <= 256.0f * 256.0f)
        return;
    gCue.started = true;
    if (++gCue.openPlayFrames < asked)
        return;
    gCue.done = true;
    std::fprintf(stderr, "match: scripted goal by side 0\n");
    gameScriptGoal(m);
}
