// What the goalkeeper reads of the match: when he counts the play as a
// restart phase (in open play with the ball inside the pitch's ends, and
// while the goal's cut-scene plays for the side the hook names; never while
// the referee manager's stop counter runs), and the side's stumble flag
// that keeps an opponent on his feet when the keeper comes out at them.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/demo/demoManager.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class KeeperMatchReads : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        game::gameMatch()->ballHolderId = 0xFF;
        game::gameMatch()->ballControllerId = 0xFF;
    }
    void TearDown() override
    {
        spread.match.end();
        anmtest::CatalogueArchives::TearDown();
    }
    void pose(game::Player* p, std::int32_t motion)
    {
        ASSERT_TRUE(gametest::poseAt(p, motion, 0.0f));
    }
    gametest::SpreadMatch spread;
};

TEST_F(KeeperMatchReads, OpenPlayAndTheGoalSceneCountUnlessTheStopCounterRuns)
{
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
        plShared().hookSide = c.hookIsHisSide ? side : static_cast<std::uint8_t>(side ^ 1u);
        EXPECT_EQ(gameRefereeStopCounter(), c.stop) << c.what;
        EXPECT_EQ(gameManagerHook27(), c.phase == 5 && c.kind == 0) << c.what;
        EXPECT_EQ(k->isRestartPhase(), c.expected) << c.what;
    }
    d->phase = 0;
    d->currentKind = demoManager::kNoKind;
    d->referees->refStopCounter = 0;
}

// An opponent 1 m in front of the keeper, running at him, stumbles over
// him (motion 460 from frame 16, action 16 sub-state 80) unless his own
// side's stumble flag is set; the other side's flag does not hold him.
// A new match has both flags clear.
TEST_F(KeeperMatchReads, TheSidesStumbleFlagKeepsItsPlayersOnTheirFeet)
{
    game::MatchState& s = *game::gameMatch();
    EXPECT_EQ(s.sideStumbleFlag[0], 0);
    EXPECT_EQ(s.sideStumbleFlag[1], 0);
    game::Player* k = spread.player(1);
    game::Player* o = spread.player(12);
    ASSERT_NE(k, nullptr);
    ASSERT_NE(o, nullptr);
    const std::uint8_t side = gameActorKind(o->st.playerId) == 1 ? 1 : 0;
    struct Case {
        const char* what;
        std::uint8_t own, other;
        bool stumbles;
    };
    const Case cases[] = {
        {"no flag", 0, 0, true},
        {"his side's flag", 1, 0, false},
        {"the other side's flag", 0, 1, true},
        {"both", 1, 1, false},
    };
    for (const Case& c : cases) {
        s.sideStumbleFlag[side] = c.own;
        s.sideStumbleFlag[side ^ 1] = c.other;
        spread.at(1, -11000.0f, 0.0f);
        spread.at(12, -10744.0f, 0.0f);
        k->st.facing = k->st.baseFacing = 0;
        o->st.facing = o->angleToPoint(k->st.pos[0], k->st.pos[2]);
        o->st.speed = 4000;
        pose(k, 447);
        pose(o, 447);
        o->setAction(1, 0);
        game::Player::opponentStumble(o, k);
        EXPECT_EQ(o->st.action == 16 && o->st.subState == 80, c.stumbles) << c.what;
        EXPECT_EQ(o->anime->f.motionId == 460, c.stumbles) << c.what;
    }
    s.sideStumbleFlag[0] = s.sideStumbleFlag[1] = 0;
}

}  // namespace
