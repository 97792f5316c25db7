// When the goalkeeper counts the play as a restart phase: in open play with
// the ball inside the pitch's ends, and while the goal's cut-scene plays for
// the side the hook names; never while the referee manager's stop counter
// runs.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/demo/demoManager.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/referee/gameReferee.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

// Each test gets a running match on top of the loaded motion catalogue. The base set-up runs first
// and the base teardown last, so the catalogue outlives the match.
class KeeperRestartPhase : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        // 0xFF in both ids means that no player holds or controls the ball.
        game::gameMatch()->ballHolderId = 0xFF;
        game::gameMatch()->ballControllerId = 0xFF;
    }
    void TearDown() override
    {
        spread.match.end();
        anmtest::CatalogueArchives::TearDown();
    }
    gametest::SpreadMatch spread;
};

TEST_F(KeeperRestartPhase, OpenPlayAndTheGoalSceneCountUnlessTheStopCounterRuns)
{
    // The cast is unchecked: the match's manager must really be a demoManager, since phase,
    // currentKind and referees are all set through this pointer.
    auto* d = static_cast<demoManager*>(spread.match.manager);
    ASSERT_NE(d->referees, nullptr);
    game::Player* k = spread.player(1);
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->st.role, 0);
    plShared().keeperBallFlag = 0;
    // His side for the hook: 1 when the low three bits of his id are 1.
    const std::uint8_t side = (k->st.playerId & 7u) == 1 ? 1 : 0;
    EXPECT_EQ(d->referees->refStopCounter, 0) << "a new match's counter";

    struct Case {
        const char* what;
        std::uint8_t phase, kind;
        float ballX;
        std::int32_t stop;
        bool hookIsHisSide, expected;
    };
    // Each row sets every input afresh, so none leans on the row before. The ends lie near x =
    // -13465: -9000 is inside, -13600 past. The row with -1 shows that only a counter above 0
    // blocks, and phase 7 with kind 0 that the kind alone is not enough.
    const Case cases[] = {
        {"open play", 0, demoManager::kNoKind, -9000.0f, 0, true, true},
        {"open play, ball past the end", 0, demoManager::kNoKind, -13600.0f, 0, true, false},
        {"open play, stop counter 1", 0, demoManager::kNoKind, -9000.0f, 1, true, false},
        {"goal scene, his side", 5, 0, -9000.0f, 0, true, true},
        {"goal scene, the other side", 5, 0, -9000.0f, 0, false, false},
        {"goal scene, stop counter 2", 5, 0, -9000.0f, 2, true, false},
        {"referee scene", 5, 1, -9000.0f, 0, true, false},
        {"no scene in the cut-scene phase", 5, demoManager::kNoKind, -9000.0f, 0, true, false},
        {"restart phase with kind 0 left over", 7, 0, -9000.0f, 0, true, false},
        {"stop counter below 0", 0, demoManager::kNoKind, -9000.0f, -1, true, true},
    };
    for (const Case& c : cases) {
        d->phase = c.phase;
        d->currentKind = c.kind;
        spread.ballAt(c.ballX, 0.0f);
        d->referees->refStopCounter = c.stop;
        // The exclusive or with 1 names the other side: 0 becomes 1 and 1 becomes 0.
        plShared().hookSide = c.hookIsHisSide ? side : static_cast<std::uint8_t>(side ^ 1u);
        EXPECT_EQ(gameRefereeStopCounter(), c.stop) << c.what;
        // The hook ignores the counter: with phase 5, kind 0 and counter 2 it still holds, while
        // isRestartPhase answers false.
        EXPECT_EQ(gameManagerHook27(), c.phase == 5 && c.kind == 0) << c.what;
        EXPECT_EQ(k->isRestartPhase(), c.expected) << c.what;
    }
    // The loop uses only EXPECT checks, so this reset is reached even after a failed row.
    d->phase = 0;
    d->currentKind = demoManager::kNoKind;
    d->referees->refStopCounter = 0;
}

}  // namespace
