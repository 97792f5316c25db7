// The cut-scene system's side of the shoot-out: the scenes it plays at the
// shoot-out's steps (the map is in gameShootoutServices.h).
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoShootoutKick.h"
#include "prg/demo/demoShootoutState.h"
#include "prg/demo/demoShootoutWait.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameShootoutServices.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

std::int32_t endStep()
{
    const std::uint32_t set = demoShootoutMotionSet();
    if (set < 113 || set > 115)
        return -1;
    return demoShootoutEndStep() ? 1 : 0;
}

// The gathering of sets 110-112 has played its lead motion; a set without a
// celebration gives the end three seconds.
bool gatheringDone()
{
    const std::uint32_t set = demoShootoutMotionSet();
    const game::MatchState* s = game::gameMatch();
    if (set < 110 || set > 112)
        return s != nullptr && s->phaseFrames >= 3u * game::gameFps();
    if (!demoShootoutFlag(demoShootoutBytes::kEndFlag))
        return false;
    game::Manager* m = game::Manager::current();
    const std::uint8_t lead = demoShootoutByte(demoShootoutBytes::kLeadSlot);
    const game::Player* p = m != nullptr && lead >= 1 && lead <= 22 ? m->getPlayerRef(lead) : nullptr;
    return p == nullptr || p->anime == nullptr || p->anime->isFinished();
}

}  // namespace

void demoShootoutInstallHooks()
{
    gameShootoutSceneHooks h;
    h.prepareBalls = &demoWarmUpPrepareBalls;
    h.open = &demoWarmUpOpen;
    h.waitingEnds = &demoWarmUpHideBalls;
    h.kickerFlag = &demoShootoutKickerFlag;
    h.prepareKick = &demoShootoutPrepareKick;
    h.lineUp = [] {
        if (game::DemoPlayer* k = demoShootoutKeeperPlayer())
            k->demo.bytes[2] = 0;
        demoShootoutLineUp();
    };
    h.loadKickerSet = &demoShootoutLoadKickerSet;
    h.loadKeeperSet = &demoShootoutLoadKeeperSet;
    h.loadEndSet = &demoShootoutLoadEndSet;
    h.keeperReturn = &demoShootoutReturn;
    h.endBegin = &demoShootoutEndBegin;
    h.endStep = &endStep;
    h.gatheringDone = &gatheringDone;
    gameShootoutSetSceneHooks(&h);
}
