// The waiting scene's set-up at the shoot-out's opening: the three warm-up
// balls, the starters sent into scene action 73 from beyond a touch line,
// and the 30-second pre-run of waiting mode 1. Also the shoot-out record's
// bytes that the scenes keep.
#include <cstdio>

#include "prg/demo/demoExtras.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoShootoutState.h"
#include "prg/demo/demoShootoutWait.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileIds.h"

std::uint8_t demoShootoutByte(std::uint32_t i)
{
    const game::ShootoutState* r = gameShootoutState();
    return r != nullptr ? (*r)[i] : 0;
}

void demoShootoutSetByte(std::uint32_t i, std::uint8_t v)
{
    if (game::ShootoutState* r = gameShootoutState())
        if (i < game::ShootoutState::kSize)
            (*r)[i] = v;
}

bool demoShootoutFlag(std::uint8_t bit) { return (demoShootoutByte(demoShootoutBytes::kFlags) & bit) != 0; }

void demoShootoutSetFlag(std::uint8_t bit, bool on)
{
    const std::uint8_t v = demoShootoutByte(demoShootoutBytes::kFlags);
    demoShootoutSetByte(demoShootoutBytes::kFlags, static_cast<std::uint8_t>(on ? v | bit : v & ~bit));
}

bool demoWarmUpPrepareBalls()
{
    demoExtras* x = demoExtras::instance();
    if (x == nullptr)
        return true;  // no extras actor: no balls to wait for
    if (demoShootoutByte(demoShootoutBytes::kBallsAsked) == 0) {
        for (std::uint32_t i = 0; i < 3; ++i)
            if (demoProp* p = x->makeProp(i, 4))
                if (p->model.modelFile != sysFileIdIndex(sysFileIdWarmUpBall))
                    p->setModel(sysFileIdIndex(sysFileIdWarmUpBall));
        demoShootoutSetByte(demoShootoutBytes::kBallsAsked, 1);
        return false;
    }
    if (!x->ready())
        return false;
    demoShootoutSetByte(demoShootoutBytes::kBallsAsked, 0);
    return true;
}

void demoWarmUpHideBalls()
{
    demoExtras* x = demoExtras::instance();
    if (x == nullptr)
        return;
    for (std::uint32_t i = 0; i < 3; ++i)
        if (demoProp* p = dynamic_cast<demoProp*>(x->prop(i)))
            if (p->type == 4) {
                p->animating = 0;
                p->attached = nullptr;
                p->clearFlags();
                p->setVisible(false);
            }
}

namespace {

bool present(const game::Player* p)
{
    return p->data != nullptr && p->data->byte(game::SquadEntry::kAvailable) == 0 && p->data->byte(64) == 0;
}

}  // namespace

bool demoWarmUpOpen(game::Manager* m)
{
    if (m == nullptr)
        return false;
    for (game::TeamManager* t : m->teams) {
        if (t == nullptr)
            continue;
        for (std::uint32_t pos = 0; pos < kGameLineUp; ++pos) {
            game::DemoPlayer* p = dynamic_cast<game::DemoPlayer*>(game::gameTeamLineupTeamPlayerAt(t, pos));
            if (p == nullptr)
                continue;
            if (!present(p)) {
                p->setActive(0);
                continue;
            }
            p->setAction(73, 0);
            plAiSetBehaviour(p, 55);
            // Beyond the touch line at +z, in his own half, a stride apart
            // from the next starter, facing the pitch.
            const float dir = static_cast<float>(p->st.attackDir);
            p->st.pos[0] = -dir * (768.0f + 384.0f * static_cast<float>(pos));
            p->st.pos[1] = 0.0f;
            p->st.pos[2] = 9241.0f;
            p->st.speed = 0;
            p->st.facing = 16384;
            p->st.moveDir = 16384;
            p->st.targetFacing = 16384;
        }
    }
    if (demoShootoutByte(game::ShootoutState::kFastForward) != 1)
        return false;
    game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return false;
    const std::uint32_t frames = 30u * game::gameFps();
    for (std::uint32_t count = 1; count <= frames; ++count) {
        s->phaseFrames = count;
        for (std::uint32_t n = 1; n <= 22; ++n) {
            game::DemoPlayer* p = dynamic_cast<game::DemoPlayer*>(m->getPlayerRef(n));
            if (p == nullptr)
                continue;
            if (p->anime != nullptr)
                p->anime->syncAndStep();
            if (p->st.action == 73)
                demoWarmUpStep(p);
            p->validatePosition();
        }
    }
    return true;
}
