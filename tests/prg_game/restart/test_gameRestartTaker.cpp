// The restart class of a spot and the choice of a side's restart taker.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/player/gamePlayer.h"

namespace {

class RestartTaker : public gametest::StartedMatch {
protected:
    void spot(float x, float z)
    {
        ms->stoppageSpot[0] = x;
        ms->stoppageSpot[2] = z;
    }
};

TEST_F(RestartTaker, ClassByKindAndDistanceToTheAttackedGoal)
{
    game::Player* p = s.match.manager->getPlayerRef(7);
    ASSERT_NE(p, nullptr);
    const float d = static_cast<float>(p->st.attackDir);
    ms->restartKind = 1;
    spot(d * (13465.0f - 31.0f * 256.0f), 0.0f);
    EXPECT_EQ(p->restartClass(), 1) << "31 m";
    spot(d * (13465.0f - 35.0f * 256.0f), 0.0f);
    EXPECT_EQ(p->restartClass(), 0) << "35 m";
    spot(d * (13465.0f - 45.0f * 256.0f), 0.0f);
    EXPECT_EQ(p->restartClass(), 6) << "45 m";
    ms->restartKind = 3;
    spot(d * 13440.0f, -d * 8729.0f);
    EXPECT_EQ(p->restartClass(), 3) << "attackDir x z <= 0";
    spot(d * 13440.0f, d * 8729.0f);
    EXPECT_EQ(p->restartClass(), 4);
    ms->restartKind = 4;
    EXPECT_EQ(p->restartClass(), 5);
}

TEST_F(RestartTaker, AFarRestartInThePenaltyAreaGoesToTheKeeperElseToTheNearest)
{
    game::Manager* m = s.match.manager;
    game::Player* p = m->getPlayerRef(7);
    ASSERT_NE(p, nullptr);
    const float d = static_cast<float>(p->st.attackDir);
    // A goal kick spot in the side's own penalty area, far from the goal it
    // attacks: the goalkeeper.
    ms->restartKind = 6;
    spot(-d * 12217.0f, 2088.0f);
    gameRestartTakersReset();
    std::uint8_t out = 0;
    const std::uint8_t keeperId = m->getPlayerRef(1)->st.playerId;
    EXPECT_EQ(gameChooseRestartTaker(&out, p), keeperId);
    EXPECT_EQ(gameRestartTaker(0), keeperId);
    EXPECT_EQ(out, keeperId);
    // A free kick in the own half outside the area: the nearest player of
    // role class 1 (roles 1..9) of the side.
    ms->restartKind = 1;
    spot(-d * 3000.0f, 4000.0f);
    for (std::uint32_t n = 2; n <= 11; ++n) {
        game::Player* q = m->getPlayerRef(n);
        q->st.role = n == 9 ? 12 : 3;
        q->st.pos[0] = -d * 3000.0f;
        q->st.pos[2] = 4000.0f + 300.0f * static_cast<float>(n);
    }
    m->getPlayerRef(9)->st.pos[2] = 4000.0f;  // nearest, but role class 2
    gameRestartTakersReset();
    EXPECT_EQ(gameChooseRestartTaker(&out, p), m->getPlayerRef(2)->st.playerId);
    // The present taker is kept while his entry is in play.
    EXPECT_EQ(gameChooseRestartTaker(&out, p), m->getPlayerRef(2)->st.playerId);
    EXPECT_EQ(gameRestartTakerChangedFlag(), 0);
}

}  // namespace

namespace {

TEST_F(RestartTaker, KickStyleKeepsFourAndWantsTheAttackingHalfForTheOthers)
{
    game::Player* p = s.match.manager->getPlayerRef(7);
    ASSERT_NE(p, nullptr);
    std::uint8_t block[64] = {};
    p->abilities = block;
    const float d = static_cast<float>(p->st.attackDir);
    ms->restartKind = 1;
    auto style = [&](int st, float x, float z) {
        block[0] = static_cast<std::uint8_t>(st << 1);
        spot(x, z);
        return p->resetForRestart();
    };
    EXPECT_EQ(style(4, -d * 9000.0f, 0.0f), 4) << "style 4 far from goal";
    EXPECT_EQ(style(2, -d * 9000.0f, 0.0f), 0) << "own half";
    EXPECT_EQ(style(2, d * 2048.0f, 5671.0f), 2);
    EXPECT_EQ(style(2, d * 2048.0f, 5672.0f), 0) << "too wide";
    EXPECT_EQ(style(3, d * 2048.0f, -7000.0f), 3) << "style 3 also wider out";
    EXPECT_EQ(style(2, d * 2047.0f, 0.0f), 0);
    ms->restartKind = 6;
    EXPECT_EQ(style(4, d * 9000.0f, 0.0f), 0) << "a goal kick is always 0";
    ms->restartKind = 2;
    EXPECT_EQ(style(2, d * 9000.0f, 0.0f), 0);
    p->abilities = nullptr;
}

TEST_F(RestartTaker, TheAimPointOfAKickStraightAcrossLiesOnTheTouchLine)
{
    game::Manager* m = s.match.manager;
    game::Player* p = m->getPlayerRef(7);
    m->ball->pos[0] = 9000.0f;
    m->ball->pos[2] = 100.0f;
    p->st.workWordC = 0x4000;
    gameFreeKickAimPoint(p);
    EXPECT_FLOAT_EQ(p->st.targetX, 13465.0f);
    EXPECT_FLOAT_EQ(p->st.targetZ, -8729.0f);
    p->st.workWordC = 0xC000;
    gameFreeKickAimPoint(p);
    EXPECT_FLOAT_EQ(p->st.targetZ, 8729.0f);
    // Straight at the goal line: the ball's own z.
    p->st.workWordC = 0;
    gameFreeKickAimPoint(p);
    EXPECT_FLOAT_EQ(p->st.targetX, 13465.0f);
    EXPECT_FLOAT_EQ(p->st.targetZ, 100.0f);
}

}  // namespace

namespace {

TEST_F(RestartTaker, TheTakersOfAGoalAGoalKickAndAFreeKickInTheOwnGoalArea)
{
    game::Manager* m = s.match.manager;
    gameChooseTakers(m, 2, 7);
    EXPECT_EQ(gameRestartTaker(0), m->getPlayerRef(12)->st.playerId) << "a goal at +x: number 12 kicks off";
    EXPECT_EQ(gameRestartTaker(1), gameNoneId);
    gameChooseTakers(m, 2, 8);
    EXPECT_EQ(gameRestartTaker(0), m->getPlayerRef(1)->st.playerId);
    ms->gameToucherLog[0] = 5;
    gameChooseTakers(m, 3, 3);
    EXPECT_EQ(gameRestartTaker(0), m->getPlayerRef(12)->st.playerId) << "the other side's goalkeeper";
    // A foul against side 1 in side 1's own goal area: the free kick is
    // taken from the edge of the area on the same z.
    const float d1 = static_cast<float>(m->getPlayerRef(12)->st.attackDir);
    m->referees->foulRecord.bytes[game::refrec::kVictimId] = m->getPlayerRef(15)->st.playerId;
    ms->restartKind = 1;
    spot(-d1 * 13000.0f, 700.0f);
    gameRestartTakersReset();
    gameChooseTakers(m, 4, 0);
    EXPECT_EQ(gameRestartTaker(0), m->getPlayerRef(12)->st.playerId);
    EXPECT_FLOAT_EQ(ms->stoppageSpot[0], -d1 * 12057.0f);
    EXPECT_FLOAT_EQ(ms->stoppageSpot[2], 700.0f);
}

}  // namespace
