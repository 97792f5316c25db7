// The dribbler's cut motions: a fast run with a wanted change of a quarter
// turn cuts to the side the ball lies on, a slow run just steers, a cut
// with nothing left to change returns to the run, and a held cut moves on
// when its countdown has run out.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

namespace {

std::int32_t T(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

class DribbleCut : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(gameIsPlayOn());
        p = s.at(5, 0.0f, 0.0f);
        p->setAction(1, 0);
        p->st.facing = p->st.moveDir = 0;
        p->st.countH = 0;
    }

    void inMotion(std::int32_t m, bool mirror) { p->anime->startMotionAt(m, 2.0f, mirror, 0.0f, 0); }

    game::Player* p = nullptr;
};

TEST_F(DribbleCut, AFastRunCutsTowardTheSideOfTheBall)
{
    struct Case {
        std::uint16_t ballAngle;
        std::int32_t cut;
    };
    for (const Case c : {Case{0x2000, 21}, Case{0xE000, 33}}) {
        inMotion(17, false);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 6000;
        p->st.ballAngle = c.ballAngle;
        EXPECT_EQ(p->dribbleCutStep(0x2000, 32, 2000), 0);
        EXPECT_EQ(p->anime->f.motionId, c.cut) << c.ballAngle;
        EXPECT_EQ(p->anime->f.mirror, 1);  // the wanted direction lies left of the facing
        EXPECT_EQ(p->st.countH, T(10));
    }
}

TEST_F(DribbleCut, ASlowRunOrASmallChangeOnlySteers)
{
    for (const std::int32_t speed : {5888, 6000}) {
        inMotion(17, false);
        p->st.speed = speed;
        p->st.ballAngle = 0x2000;
        const std::uint16_t c = speed == 5888 ? 32 : 6;
        EXPECT_EQ(p->dribbleCutStep(0x2000, c, 2000), 1) << speed;
        EXPECT_NE(p->anime->f.motionId, 21);
        EXPECT_NE(p->anime->f.motionId, 33);
    }
}

TEST_F(DribbleCut, ACutWithNothingLeftToChangeRunsOn)
{
    inMotion(21, true);
    p->st.countH = 3;
    EXPECT_EQ(p->dribbleCutStep(0x2000, 0, 2000), 0);
    EXPECT_EQ(p->anime->f.motionId, 17);
    EXPECT_EQ(p->st.countH, 0);
}

TEST_F(DribbleCut, AHeldCutMovesOnOnceItsCountdownRanOut)
{
    // Motion 22 keeps counting while the change is large on its side ...
    inMotion(22, true);
    p->st.countH = 0;
    EXPECT_EQ(p->dribbleCutStep(0x2000, 20, 2000), 0);
    EXPECT_EQ(p->anime->f.motionId, 22);
    EXPECT_EQ(p->st.countH, 1);
    // ... and turns into 23 when it is small and the countdown is low.
    p->st.countH = static_cast<std::uint8_t>(T(2));
    EXPECT_EQ(p->dribbleCutStep(0x2000, 5, 2000), 0);
    EXPECT_EQ(p->anime->f.motionId, 23);
    EXPECT_EQ(p->st.countH, T(6));
}

}  // namespace
