// Team-mates giving way to the ball player: who is sent into the give-way
// action and who is not (the ball player beaten to the ball, the pass
// receiver, the goalkeeper without a holder), and the radius that grows
// when the two run across each other.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class MatesGiveWay : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(gameIsPlayOn());
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* q = s.at(slot, 6000.0f, -6000.0f + 500.0f * static_cast<float>(slot));
            q->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
            q->setAction(24, 0);
            q->st.speed = 0;
            q->st.moveDir = q->st.facing = 0;
            q->st.ballDist = 2000;
        }
        p = s.at(5, 0.0f, 0.0f);
        p->setAction(19, 32);
        p->st.ballDist = 100;
        p->st.ownGoalDistSq = 100000000;  // far from his own goal
        s.ballAt(100.0f, 0.0f);
        s.ball()->dir = 0;
        s.ball()->touchKind = 0;
        ms->gameToucherLog[0] = 255;
        ms->ballControllerId = ms->ballHolderId = gameNoneId;
        std::uint8_t* own = s.match.manager->cursors->ballPlayerPair(0);
        own[0] = 5;
        own[1] = 255;
        std::uint8_t* other = s.match.manager->cursors->ballPlayerPair(1);
        other[0] = other[1] = 255;
        // No cursor holds a player.
        for (auto& c : s.match.manager->cursors->cursor)
            c.held = 255;
        ASSERT_FALSE(s.match.manager->cursors->isHumanPlayer(s.match.manager->getPlayerRef(1)));
    }

    // Team-mate in slot 6 at a distance along z, running in direction dir.
    game::Player* mate(float dist, std::uint16_t dir, std::int32_t speed)
    {
        game::Player* q = s.at(6, 0.0f, dist);
        q->st.moveDir = q->st.facing = dir;
        q->st.speed = speed;
        return q;
    }

    game::Player* p = nullptr;
};

TEST_F(MatesGiveWay, NearMateStepsAsideFromTheBallPlayer)
{
    game::Player* q = mate(742.0f, 0, 0);  // 2.9 m, the same way
    p->makeTeamMatesGiveWay(0);
    EXPECT_EQ(q->st.action, 69);
    EXPECT_EQ(q->st.subState, 0);
    EXPECT_EQ(q->st.actionWork[3], 5);   // from the ball player
    EXPECT_EQ(q->st.actionWork[0], 19);  // his action at the time
    EXPECT_EQ(q->st.waitTimer, 16);
}

TEST_F(MatesGiveWay, TheSlideAndTheLoftedKickGiveTheSameOrder)
{
    // 2.9 m away the same way: told to give way; 4 m away: left alone.
    game::Player* q = mate(742.0f, 0, 0);
    game::Player* far = s.at(7, 0.0f, -1024.0f);
    far->st.moveDir = far->st.facing = 0;
    p->startAction69(0);
    EXPECT_EQ(q->st.action, 69);
    EXPECT_EQ(q->st.actionWork[3], 5);
    EXPECT_EQ(q->st.waitTimer, 16);
    EXPECT_EQ(far->st.action, 24);
}

TEST_F(MatesGiveWay, AMateHeldByAPersonIsNeverTold)
{
    game::Player* q = mate(300.0f, 0, 0);
    s.match.manager->cursors->cursor[0].held = 6;
    ASSERT_TRUE(s.match.manager->cursors->isHumanPlayer(q));
    p->makeTeamMatesGiveWay(0);
    EXPECT_EQ(q->st.action, 24);
}

TEST_F(MatesGiveWay, RadiusGrowsWhenRunningAcross)
{
    // 3.5 m apart: outside 3 m the same way ...
    game::Player* q = mate(896.0f, 0, 6400);
    p->st.speed = 6400;
    p->st.moveDir = 0;
    p->makeTeamMatesGiveWay(0);
    EXPECT_EQ(q->st.action, 24);
    // ... inside 3 m + 400/256 m across.
    q->st.moveDir = 0x8000;
    p->makeTeamMatesGiveWay(0);
    EXPECT_EQ(q->st.action, 69);
}

TEST_F(MatesGiveWay, NobodyMovesForAPlayerBeatenToTheBall)
{
    game::Player* q = mate(300.0f, 0, 0);
    game::Player* o = s.at(13, 60.0f, 0.0f);
    o->st.ballDist = 40;
    s.match.manager->cursors->ballPlayerPair(1)[0] = 13;
    p->makeTeamMatesGiveWay(0);
    EXPECT_EQ(q->st.action, 24);
}

TEST_F(MatesGiveWay, TheReceiverOfHisPassStays)
{
    game::Player* q = mate(300.0f, 0, 0);
    p->setAction(5, 0);
    p->st.targetSlot = 6;
    p->makeTeamMatesGiveWay(0);
    EXPECT_EQ(q->st.action, 24);
    p->st.targetSlot = 7;
    p->makeTeamMatesGiveWay(0);
    EXPECT_EQ(q->st.action, 69);
}

TEST_F(MatesGiveWay, TheGoalkeeperGivesWayOnlyToAHolder)
{
    game::Player* keeper = s.at(1, 0.0f, 512.0f);
    keeper->st.ballAngle = 0;
    p->makeTeamMatesGiveWay(0);
    EXPECT_EQ(keeper->st.action, 24);

    ms->ballControllerId = p->st.playerId;
    ms->gameToucherLog[0] = p->st.slot;
    p->makeTeamMatesGiveWay(0);
    EXPECT_EQ(keeper->st.action, 69);
}

}  // namespace
