// The shoot-out's scene hooks: each hands its step to the cut-scene system
// that installed itself (gameShootoutServices.h has the map); a match
// without it waits for nothing. The loads the scenes need are waited for
// five seconds at most, so that a missing file cannot hold the shoot-out.
#include <cstdio>

#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/game/restart/gameShootoutServices.h"

namespace {

gameShootoutSceneHooks g_hooks;
bool g_installed = false;

const gameShootoutSceneHooks* hooks() { return g_installed ? &g_hooks : nullptr; }

template <typename F, typename... A>
void call(F gameShootoutSceneHooks::*f, A... a)
{
    if (const gameShootoutSceneHooks* h = hooks())
        if (h->*f != nullptr)
            (h->*f)(a...);
}

}  // namespace

void gameShootoutSetSceneHooks(const gameShootoutSceneHooks* h)
{
    g_installed = h != nullptr;
    g_hooks = h != nullptr ? *h : gameShootoutSceneHooks{};
}

bool gameShootoutWaitBounded(game::Manager* m, bool ready, const char* what)
{
    std::uint32_t& frames = m->state.phaseFrames;
    if (ready) {
        frames = 0;
        return true;
    }
    if (++frames < 5u * game::gameFps())
        return false;
    std::fprintf(stderr, "shoot-out: %s not ready after 5 seconds; going on without it\n", what);
    frames = 0;
    return true;
}

bool gameShootoutSceneReady(game::Manager* m)
{
    const gameShootoutSceneHooks* h = hooks();
    if (m == nullptr || h == nullptr || h->prepareBalls == nullptr)
        return true;
    return gameShootoutWaitBounded(m, h->prepareBalls(), "the warm-up balls");
}

bool gameShootoutSceneOpen(game::Manager* m)
{
    const gameShootoutSceneHooks* h = hooks();
    return m != nullptr && h != nullptr && h->open != nullptr && h->open(m);
}

void gameShootoutSceneManagerStep(game::Manager*) { call(&gameShootoutSceneHooks::waitingEnds); }

void gameShootoutSceneTellKick(game::Manager* m)
{
    const gameShootoutSceneHooks* h = hooks();
    const bool scene = h != nullptr && h->kickerFlag != nullptr && h->kickerFlag();
    if (m != nullptr)
        m->state.shootout[game::ShootoutState::kSceneRequest] = scene ? 1 : 0;
}

void gameShootoutSceneChoose(game::Manager*, std::int32_t kind)
{
    switch (kind) {
    case 0: call(&gameShootoutSceneHooks::loadEndSet); break;
    case 1: call(&gameShootoutSceneHooks::loadKickerSet); break;
    default: call(&gameShootoutSceneHooks::loadKeeperSet); break;
    }
}

// The scene before the kick is set up by the scene step after the group's
// reset (below); nothing is to be done when it is asked for.
void gameShootoutSceneStart(game::Manager*, std::uint8_t) {}

void gameShootoutSceneStep(game::Manager* m)
{
    if (m == nullptr)
        return;
    switch (m->subPhase) {
    case 5: call(&gameShootoutSceneHooks::prepareKick); break;
    case 10:
    case 11:
    case 12: call(&gameShootoutSceneHooks::keeperReturn); break;
    default: break;
    }
}

void gameShootoutSceneKickStep(game::Manager*) { call(&gameShootoutSceneHooks::lineUp); }

void gameShootoutSceneFocus(game::Manager*, bool) { call(&gameShootoutSceneHooks::endBegin); }

bool gameShootoutEndSceneDone(game::Manager* m)
{
    const gameShootoutSceneHooks* h = hooks();
    if (m == nullptr || h == nullptr)
        return true;
    if (h->endStep != nullptr) {
        const std::int32_t staged = h->endStep();
        if (staged == 1)
            return true;
        if (staged == -1 && h->gatheringDone != nullptr && h->gatheringDone())
            return true;
    }
    // Every stage starts the phase frame counter again; none lasts longer.
    return m->state.phaseFrames >= 12u * game::gameFps();
}
