// A match from its own start: the kick-off stoppage, the dead-ball
// sequence, the restart sequence and the kick-off itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameRestartFlow.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "zq/zqUnbuilt.h"

namespace {

std::set<std::string>& reached()
{
    static std::set<std::string> names;
    return names;
}
void note(const char* operation) { reached().insert(operation); }

class KickOffMatch : public anmtest::CatalogueArchives {};

TEST_F(KickOffMatch, Explore)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    sysActorMessage setUp;
    setUp.code = gameMsg::kSetUp;
    setUp.force = 1;
    zqNode::sendMessageEx(m, true, setUp.code, &setUp);
    for (gameCursor& c : m->cursors->cursor)
        if (c.controller < 8)
            c.controller = 8;
    sysRandomSeed(&sysRandomProgram, 4321);
    zqUnbuiltWatcher().store(&note);
    int last = -1;
    for (int i = 0; i < 900; ++i) {
        match.frame();
        const int now = m->topState * 1000000 + m->phase * 10000 + m->subPhase * 100 + m->phaseWork[0];
        if (now != last)
            std::printf("frame %d: top %d phase %d sub %d step %d kickAllowed %d\n", i, m->topState, m->phase, m->subPhase, m->phaseWork[0], game::gameMatch()->restart.state.kickAllowed);
        last = now;
        if (i % 50 == 0 && m->phase == 7) {
            std::uint8_t id = gameRestartTaker(0);
            const std::uint8_t n = gameRestartSlotOfId(id);
            game::Player* t = n >= 1 && n <= 22 ? m->getPlayerRef(n) : nullptr;
            if (t != nullptr)
                std::printf("  taker %d action %d sub %d ctrl %d wait %u buttons %x motion %d\n", n, t->st.action, t->st.subState, t->st.controlKind, game::gameMatch()->restart.waitFrames, t->st.buttonInput, t->anime ? t->anime->f.motionId : -1);
        }
    }
    zqUnbuiltWatcher().store(nullptr);
    for (const std::string& n : reached())
        std::printf("placeholder: %s\n", n.c_str());
    match.end();
}

}  // namespace
