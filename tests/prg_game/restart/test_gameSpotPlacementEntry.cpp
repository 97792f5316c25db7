// A match in the set-piece mode (match mode 4) opens with the spot
// placement (top state 5) instead of the kick-off; any other mode kicks off.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"

TEST(SpotPlacementEntry, TheSetPieceModeOpensWithTheSpotPlacement)
{
    struct Case {
        std::uint8_t mode;
        float x, z;
        std::uint8_t topState, phase;
        float startX, startZ;
    } cases[] = {
        {4, 9300.0f, 0.0f, 5, 0, 9300.0f, 0.0f},       // a spot inside the area is kept
        {4, 13433.0f, 640.0f, 5, 0, 0.0f, 0.0f},      // outside: the centre spot
        {0, 9300.0f, 0.0f, 2, 3, 9300.0f, 0.0f},      // an ordinary match kicks off
    };
    for (const Case& c : cases) {
        gametest::Match match;
        ASSERT_TRUE(match.build());
        game::Manager* m = match.manager;
        game::MatchStatus& st = m->state.status;
        st.setByte(0, c.mode);
        st.spotPoint[0] = c.x;
        st.spotPoint[2] = c.z;
        m->topState = 1;
        m->phase = 2;
        gameTopPreMatch(m);
        EXPECT_EQ(m->topState, c.topState) << int(c.mode) << " " << c.x;
        EXPECT_EQ(m->phase, c.phase) << int(c.mode) << " " << c.x;
        EXPECT_EQ(st.spotPoint[0], c.startX);
        EXPECT_EQ(st.spotPoint[2], c.startZ);
        match.end();
    }
}
