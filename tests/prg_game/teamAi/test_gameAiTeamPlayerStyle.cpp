// The keeper's team style read from byte 25 of his side's tactic block:
// stored as (style + 3) mod 5, so that a side without its own value has
// style 2, the one that leaves his reaction alone.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class TeamPlayerStyle : public gametest::StartedMatch {};

TEST_F(TeamPlayerStyle, EachSideStoresItsKeepersStyle)
{
    game::Manager* m = game::Manager::current();
    ASSERT_NE(m, nullptr);
    game::Player* keepers[2] = {s.at(1, -12000.0f, 0.0f), s.at(12, 12000.0f, 0.0f)};
    ASSERT_NE(keepers[0], nullptr);
    ASSERT_NE(keepers[1], nullptr);
    // A side set up from a record without the value: the middle style.
    for (game::Player* k : keepers)
        EXPECT_EQ(gameTeamPlayerStyle(k), 2);
    struct Case {
        std::uint8_t stored;
        std::int32_t style;
    };
    const Case cases[] = {{3, 0}, {4, 1}, {0, 2}, {1, 3}, {2, 4}, {8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.stored));
        const int side = keepers[0]->st.side & 1;
        m->teams[side]->teamSettings[25] = c.stored;
        m->teams[side ^ 1]->teamSettings[25] = 0;
        EXPECT_EQ(gameTeamPlayerStyle(keepers[0]), c.style);
        EXPECT_EQ(gameTeamPlayerStyle(keepers[1]), 2) << "the other side keeps its own";
    }
    EXPECT_EQ(gameTeamPlayerStyle(nullptr), 2);
}

}  // namespace
