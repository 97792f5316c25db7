// What the goalkeeper asks of the AI: the pass-lane test and the rush's
// steering with nobody near.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class RestartAiServices : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        ASSERT_NE(m->teamWork[0], nullptr);
        ASSERT_NE(m->teamWork[1], nullptr);
    }
    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
};

TEST_F(RestartAiServices, KeeperAsksTheAiPassLaneTestAndSteersAlongHisFacingWithNobodyNear)
{
    game::Player* keeper = s.player(1);
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(keeper->anime, nullptr);
    EXPECT_EQ(gameKeeperPassLaneTest(keeper), 1);
    EXPECT_EQ(gameKeeperPassLaneTest(nullptr), 0);
    // Every opponent 5 m away (squared 0x190000) lies outside a 4 m range.
    for (std::uint32_t n = 12; n <= 22; ++n)
        keeper->st.distSqTo[n] = static_cast<float>(0x190000);
    for (std::uint16_t facing : {0x0000, 0x3000, 0xC000})
        EXPECT_EQ(gameKeeperFrameRecordHelper(keeper, 0x100000, facing), facing);
}

}  // namespace
