// A whole match, computer against computer: a foul 20 m out gives a free
// kick that the computer taker decides once 1.5 s (90 frames at 60 frames a
// second) have passed since he could, then takes, and play goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <vector>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg_game/restart/restartMatchFixture.h"
#include "prg/demo/demoManager.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameReferee.h"
#include "prg/game/gameRefereeFoulRecord.h"
#include "prg/game/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg/gameAnime/gameAnime.h"
#include "support/klvTestWait.h"

namespace {

class FreeKickTakerMatch : public gametest::RestartMatch {};

TEST_F(FreeKickTakerMatch, AFoulTwentyMetresOutIsDecidedAfterNinetyFramesAndTaken)
{
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 900));
    runUntil([] { return false; }, 30);
    const std::uint32_t attacker = m->getPlayerRef(2)->st.attackDir > 0 ? 2 : 13;
    const std::uint32_t defender = attacker == 2 ? 13 : 2;
    // 13465 - 8345 = 5120: 20 m from the goal line, straight out.
    foul(attacker + 3, defender + 3, 8345.0f, 0.0f);
    ASSERT_TRUE(runUntil([&] { return m->phase == 3; }, 300)) << "the stoppage is entered";
    game::Player* t = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
            t = taker();
            return t != nullptr && t->st.action == 48 && t->st.subState == 1;
        },
        1200))
        << "the taker waits at the ball in the free kick";
    EXPECT_EQ(s->restartType, kRestartFreeKick);
    EXPECT_EQ(t->st.attackDir, m->getPlayerRef(attacker)->st.attackDir) << "the fouled side takes it";
    // He counts the frames he waits and decides once the count has reached
    // 1.5 s at 60 frames a second (90) and the referee lets the kick be taken.
    std::uint32_t waited = 0;
    std::uint8_t allowed = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (t->st.action == 48 && t->st.subState == 1)
                return false;
            waited = s->restart.waitFrames;
            allowed = s->restart.state.kickAllowed;
            return true;
        },
        900))
        << "the computer decides";
    EXPECT_GE(waited, 90u);
    EXPECT_EQ(allowed, 1);
    EXPECT_EQ(t->st.action, 48);
    EXPECT_TRUE(t->setPieceKick == 1 || t->setPieceKick == 2 || t->setPieceKick == 4) << t->setPieceKick;
    const std::uint16_t after = t->st.subState;
    EXPECT_TRUE(after == 55 || after == 71 || after == 72) << "the choice is confirmed and published: " << after;
    // The published decision reaches the taker through the event queue: the
    // kick counts as taken and he goes on to his run-up.
    ASSERT_TRUE(runUntil([&] { return t->st.action != 48 || (t->st.subState != 55 && t->st.subState != 71); }, 60));
    EXPECT_EQ(s->restart.state.kickTaken, 1);
    // The restart ends and play goes on within 15 s of the decision.
    EXPECT_TRUE(runUntil([&] { return openPlay(); }, 900)) << "play goes on";
    match.end();
}

}  // namespace
