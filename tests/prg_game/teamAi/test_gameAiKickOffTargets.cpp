// The kick-off places that the formation targets give both sides: the grid
// codes of the formation in use against the ball on the centre spot, and
// the pull-back that keeps every outfield player in his own half.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class AiKickOffTargets : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        // The reference is the ball itself, on the centre spot.
        ms->restartKind = 4;
        s.ballAt(0.0f, 0.0f);
        for (std::uint32_t n = 1; n <= 22; ++n)
            s.player(n)->st.attackDir = n <= 11 ? 1 : -1;
    }
    // Grid codes of line-up place p (1..10) in the formation the side uses.
    void codes(std::uint8_t side, std::uint32_t p, std::uint8_t x, std::uint8_t z)
    {
        game::TeamManager* t = m->teams[side];
        std::uint8_t* b = t->teamSettings + game::kGameFormationBlocksAt +
                          game::kGameFormationBlockSize * game::gameTeamFormationIndex(t);
        b[2 * p - 1] = x;
        b[2 * p] = z;
    }
    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::MatchState* ms = nullptr;
};

}  // namespace

TEST_F(AiKickOffTargets, FormationPlacesPulledIntoTheOwnHalf)
{
    for (std::uint8_t side = 0; side < 2; ++side)
        for (std::uint32_t p = 1; p <= 10; ++p)
            codes(side, p, 30, 52);
    // x code 0 with the ball on halfway stands halfway between cell 0
    // (-13336.76) and cell 40 (-3077.71): -8207.24. x code 60 would stand at
    // +7181.3 and code 104 at the far end: both come back to 256 short of
    // halfway. z code 52 is the middle cell (0); z code 0 is cell -8645.87,
    // kept inside 8601 of the long axis.
    codes(0, 1, 0, 52);
    codes(0, 2, 60, 0);
    codes(0, 3, 104, 104);
    codes(1, 1, 0, 52);
    codes(1, 2, 60, 0);
    gameAiKickOffTargets();

    struct Case {
        std::uint8_t side;
        std::uint32_t place;
        std::int16_t x, z;
    } cases[] = {
        {0, 1, -8207, 0}, {0, 2, -256, -8601}, {0, 3, -256, 8601},
        // Side 1 attacks toward -x; its table holds the place as seen by a
        // side attacking toward +x, so the same codes give the same entries.
        {1, 1, -8207, 0}, {1, 2, -256, -8601},
    };
    for (const Case& c : cases) {
        const game::TeamManager* t = m->teams[c.side];
        EXPECT_EQ(t->kickOffPositions[c.place][0], c.x) << int(c.side) << " " << c.place;
        EXPECT_EQ(t->kickOffPositions[c.place][1], c.z) << int(c.side) << " " << c.place;
    }
    // x code 30 against the centre: halfway between cell 30 (-5642.48) and
    // cell 70 (+4616.57), -512.95, already in the own half.
    for (std::uint8_t side = 0; side < 2; ++side)
        for (std::uint32_t p = 4; p <= 10; ++p)
            EXPECT_EQ(m->teams[side]->kickOffPositions[p][0], -512) << int(side) << " " << p;
}
