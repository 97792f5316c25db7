// The skill chance: the two direct draws of the ordinary match modes and
// the long-odds draw of the others, which stays within its bounds.
#include <gtest/gtest.h>

#include <cstring>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/object/gamePlayerSkillChance.h"

TEST(gameSkillChance, ScalesAndBound)
{
    EXPECT_EQ(gameSkillScale(30, 30), 0);
    EXPECT_EQ(gameSkillScale(65, 30), 50);   // 35 x 100 / 70
    EXPECT_EQ(gameSkillScale(64, 30), 48);   // 3400 / 70, truncated
    EXPECT_EQ(gameSkillScale(70, 40), 50);   // 30 x 100 / 60
    EXPECT_EQ(gameSkillScale(12, 40), 0);
    EXPECT_EQ(gameSkillChanceBound(0, 0), -1);  // 0 - 9 + 8
    EXPECT_EQ(gameSkillChanceBound(100, 0), 8); // (99 - 100) / 10 is 0
    EXPECT_EQ(gameSkillChanceBound(0, 1), 4);
    EXPECT_EQ(gameSkillMatchDraw(0), 0);
}

namespace {

class SkillChance : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        p = s.player(3);
        ASSERT_NE(p, nullptr);
        kept = p->abilities;
        p->abilities = block;
        mode = ms->clock.modeByte1;
    }
    void TearDown() override
    {
        if (p != nullptr)
            p->abilities = kept;
        if (ms != nullptr)
            ms->clock.modeByte1 = mode;
        StartedMatch::TearDown();
    }
    void set(int a, int b, bool special)
    {
        std::memset(block, 0, sizeof block);
        block[1] = static_cast<std::uint8_t>(a);
        block[2] = static_cast<std::uint8_t>(b);
        if (special)
            block[10] |= 0x80;  // bit 23 of the third word
    }
    int trueCount(int n)
    {
        int t = 0;
        for (int i = 0; i < n; ++i)
            t += gameSkillChance(p) ? 1 : 0;
        return t;
    }
    std::uint8_t block[48] = {};
    const std::uint8_t* kept = nullptr;
    game::Player* p = nullptr;
    std::int8_t mode = 0;
};

}  // namespace

TEST_F(SkillChance, DirectDrawsInOrdinaryModesLongOddsOtherwise)
{
    ASSERT_NE(s.match.manager->randomSwitch, nullptr);
    // a 30, b 40, no special skill: the first draw is never below 0.
    set(30, 40, false);
    ms->clock.modeByte1 = 0;
    EXPECT_EQ(trueCount(200), 200);
    ms->clock.modeByte1 = 2;
    EXPECT_EQ(trueCount(50), 50);
    // Mode 1: the bound 0 - 9 + 8 = -1 never yields 2.
    ms->clock.modeByte1 = 1;
    EXPECT_EQ(trueCount(200), 0);
    // a 100: bound 8, true about one time in eight.
    set(100, 40, false);
    const int t = trueCount(800);
    EXPECT_GT(t, 50);
    EXPECT_LT(t, 160);
}

TEST_F(SkillChance, MatchDrawStaysWithinItsBounds)
{
    for (int i = 0; i < 300; ++i) {
        const std::int32_t up = gameSkillMatchDraw(8), down = gameSkillMatchDraw(-3);
        EXPECT_GE(up, 0);
        EXPECT_LE(up, 7);
        EXPECT_GE(down, -2);
        EXPECT_LE(down, 0);
    }
}
