// The shielding test: a slow player facing a low ball with an opponent
// close at his back.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

namespace {

constexpr std::uint16_t turn256(std::int32_t n) { return static_cast<std::uint16_t>(n * 256); }

class PressedFromBehind : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        p = s.at(5, 0.0f, 0.0f);
        p->st.facing = p->st.moveDir = 0;
    }
    game::Player* p = nullptr;
};

TEST_F(PressedFromBehind, TheBoundariesOfSpeedBallAndOpponent)
{
    struct Case {
        const char* what;
        std::int32_t speed;
        float ballY;          // height at path frame 0, negative upward
        std::int32_t ballOff;  // ball angle off the facing, 1/256 turn
        std::uint8_t opponent;
        float distSq;
        std::int32_t behind;  // opponent angle off the facing, 1/256 turn
        std::uint16_t want;
    } cases[] = {
        {"pressed", 0, -28.0f, 0, 14, 50175.0f, 128, 1},
        {"opponent at 224", 0, -28.0f, 0, 14, 50176.0f, 128, 0},
        {"fraction truncated", 0, -28.0f, 0, 14, 50175.9f, 128, 1},
        {"opponent 80 off", 0, -28.0f, 0, 14, 40000.0f, 80, 1},
        {"opponent 79 off", 0, -28.0f, 0, 14, 40000.0f, 79, 0},
        {"speed 3584", 3584, -28.0f, 0, 14, 40000.0f, 128, 1},
        {"speed 3585", 3585, -28.0f, 0, 14, 40000.0f, 128, 0},
        {"ball at 384", 0, -384.0f, 0, 14, 40000.0f, 128, 1},
        {"ball above 384", 0, -385.0f, 0, 14, 40000.0f, 128, 0},
        {"ball 31 off", 0, -28.0f, 31, 14, 40000.0f, 128, 1},
        {"ball 32 off", 0, -28.0f, 32, 14, 40000.0f, 128, 0},
        {"no opponent listed", 0, -28.0f, 0, 255, 40000.0f, 128, 0},
    };
    game::Ball* b = s.ball();
    for (const Case& c : cases) {
        p->st.speed = c.speed;
        b->pathY[0] = c.ballY;
        p->st.ballAngle = turn256(c.ballOff);
        p->st.nearBySide[1][0] = c.opponent;
        p->st.distSqTo[14] = c.distSq;
        p->st.angleTo[14] = turn256(c.behind);
        EXPECT_EQ(p->isPressedFromBehind(), c.want) << c.what;
    }
}

// The nearest opponent is looked up in the other side's row: a team-mate
// at the player's back does not press him.
TEST_F(PressedFromBehind, OnlyTheOtherSidesNearestCounts)
{
    game::Player* q = s.at(16, 0.0f, 0.0f);
    q->st.facing = 0x8000;
    game::Ball* b = s.ball();
    b->pathY[0] = -28.0f;
    for (game::Player* pl : {p, q}) {
        pl->st.speed = 0;
        pl->st.ballAngle = pl->st.facing;
        pl->st.nearBySide[0][0] = 3;   // side 0's nearest
        pl->st.nearBySide[1][0] = 14;  // side 1's nearest
        pl->st.distSqTo[3] = pl->st.distSqTo[14] = 10000.0f;
        pl->st.angleTo[3] = pl->st.angleTo[14] = static_cast<std::uint16_t>(pl->st.facing + 0x8000);
    }
    p->st.distSqTo[14] = 60000.0f;  // the opponent of slot 5 stands off
    EXPECT_EQ(p->isPressedFromBehind(), 0);
    q->st.distSqTo[3] = 60000.0f;   // the opponent of slot 16 stands off
    EXPECT_EQ(q->isPressedFromBehind(), 0);
    p->st.distSqTo[14] = 10000.0f;
    EXPECT_EQ(p->isPressedFromBehind(), 1);
    q->st.distSqTo[3] = 10000.0f;
    EXPECT_EQ(q->isPressedFromBehind(), 1);
}

}  // namespace
