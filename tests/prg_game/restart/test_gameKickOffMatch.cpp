// A match from its own start: the kick-off stoppage, the dead-ball
// sequence, the restart sequence and the kick-off itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameMatchState.h"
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
    sysRandomSeed(&sysRandomProgram, 4321);
    zqUnbuiltWatcher().store(&note);
    int last = -1;
    for (int i = 0; i < 900; ++i) {
        match.frame();
        const int now = m->topState * 10000 + m->phase * 100 + m->subPhase;
        if (now != last)
            std::printf("frame %d: top %d phase %d sub %d\n", i, m->topState, m->phase, m->subPhase);
        last = now;
    }
    zqUnbuiltWatcher().store(nullptr);
    for (const std::string& n : reached())
        std::printf("placeholder: %s\n", n.c_str());
    match.end();
}

}  // namespace
