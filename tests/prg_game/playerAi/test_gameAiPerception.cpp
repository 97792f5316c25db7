// The players' perception of each other: the angle from one player to
// another follows every move of either, whatever the perception kept from
// the steps before.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/system/utility/sysMath.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class AiPerception : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        for (std::uint32_t n = 1; n <= 22; ++n)
            s.player(n)->st.active = 1;
    }
    gametest::SpreadMatch s;
};

}  // namespace

// Slot 3 and slot 15 move in turn, one at a time, and come back; each step
// every player senses anew. The angle is 65536 to a turn from the x axis
// towards -z: the vector (x, z) of the other player less one's own place
// reads as (x, -z).
TEST_F(AiPerception, AnglesToAnotherPlayerFollowEveryMoveOfEither)
{
    struct Step {
        float ax, az, bx, bz;  // slot 3's and slot 15's places
        std::int32_t abX, abZ;  // the vector from 3 to 15 as the angle reads it
    } steps[] = {
        {1000, 0, 3000, 0, 2000, 0},          // straight along x: 0
        {1000, 0, 3000, 0, 2000, 0},          // nobody moved
        {1000, 0, 1000, -2000, 0, 2000},      // 15 moved: a quarter turn
        {1000, -4000, 1000, -2000, 0, -2000}, // 3 moved past him: three quarters
        {1000, 0, 1000, -2000, 0, 2000},      // 3 came back
        {1000, 0, 3000, 0, 2000, 0},          // 15 came back
        {1500, 500, 3500, 500, 2000, 0},      // both moved alike: the same vector
        {1500, 500, 3500, 2500, 2000, -2000}, // an eighth of a turn the other way
    };
    game::Player* a = s.player(3);
    game::Player* b = s.player(15);
    int i = 0;
    for (const Step& st : steps) {
        s.at(3, st.ax, st.az);
        s.at(15, st.bx, st.bz);
        plAiSenseAll();
        EXPECT_EQ(a->st.angleTo[15], gameAngleOfVector(st.abX, st.abZ)) << "step " << i;
        EXPECT_EQ(b->st.angleTo[3], gameAngleOfVector(-st.abX, -st.abZ)) << "step " << i;
        ++i;
    }
    // Worked by hand for the plain steps: 0, a quarter, three quarters.
    s.at(3, 1000, 0);
    s.at(15, 3000, 0);
    plAiSenseAll();
    EXPECT_EQ(a->st.angleTo[15], 0);
    EXPECT_EQ(b->st.angleTo[3], 32768);
    s.at(15, 1000, -2000);
    plAiSenseAll();
    EXPECT_EQ(a->st.angleTo[15], 16384);
    s.at(3, 1000, -4000);
    plAiSenseAll();
    EXPECT_EQ(b->st.angleTo[3], 16384);
}
