// Following the ball after play: when a player goes on following it and
// where he heads meanwhile; and the second ball player's support chase.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class FollowTarget : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        ms->gameToucherLog[0] = 255;
        s.ballAt(0.0f, 0.0f);
        game::Manager* m = game::Manager::current();
        for (int side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        p = s.at(5, 13000.0f, 8000.0f);
        p->setAction(1, 0);
        p->st.targetX = p->st.targetZ = 1.0f;
        p->st.countE = 0;
    }
    float F(int n) const { return static_cast<float>(gameScaleFrames(static_cast<std::uint32_t>(n))); }
    game::Player* p = nullptr;
};

}  // namespace

// The last toucher after a reception (touch 5) follows once F(4) has passed,
// and keeps his move target.
TEST_F(FollowTarget, TheLastToucherFollowsAfterAReception)
{
    ms->gameToucherLog[0] = p->st.slot;
    s.ball()->touchKind = 5;
    p->st.kickClock = F(4);
    EXPECT_TRUE(p->updateFollowTarget());
    EXPECT_EQ(p->st.targetX, 1.0f);
}

// Facing 104/256 or more away from the ball while the clock is within
// speed / 1024 frames: he stops following, and the hold is cleared.
TEST_F(FollowTarget, FacingAwayRightAfterTheTouchEndsIt)
{
    p->st.ballAngle = 0;
    p->st.facing = 104 * 256;
    p->st.speed = 5 * 1024;
    p->st.kickClock = 5.0f;
    p->st.countE = 9;
    EXPECT_FALSE(p->updateFollowTarget());
    EXPECT_EQ(p->st.countE, 0);
}

// While a player holds the ball he heads for his look-ahead point: his
// position plus F(32) frames of his velocity, kept on the pitch
// (13000 + 32 x 100 -> 13449; 8000 + 32 x 100 -> 8713).
TEST_F(FollowTarget, WithTheBallHeldHeHeadsForHisLookAheadPoint)
{
    game::Player* h = s.player(16);
    ms->ballControllerId = h->st.playerId;
    p->st.ballAngle = p->st.facing = 0;
    p->st.kickClock = F(100);
    p->st.vel[0] = 100.0f;
    p->st.vel[2] = 100.0f;
    EXPECT_TRUE(p->updateFollowTarget());
    EXPECT_FLOAT_EQ(p->st.targetX, 13449.0f);
    EXPECT_FLOAT_EQ(p->st.targetZ, 8713.0f);
}

// The support chase is only for the second ball player, never while a
// player holds the ball or while his chase timer runs.
TEST_F(FollowTarget, TheSupportChaseWaitsForItsTurn)
{
    game::Manager* m = game::Manager::current();
    p->st.controlKind = 0;
    p->st.kickClock = F(100);
    EXPECT_FALSE(p->trySupportChase()) << "not a ball player";
    m->cursors->ballPlayerPair(0)[1] = p->st.slot;
    p->st.countF = 3;
    EXPECT_FALSE(p->trySupportChase()) << "the chase timer runs";
    p->st.countF = 0;
    ms->ballControllerId = s.player(16)->st.playerId;
    EXPECT_FALSE(p->trySupportChase()) << "a player holds the ball";
    EXPECT_EQ(p->st.action, 1);
}

// The ball counts as off the ground above (stature + 148) x 64 / 180: 64
// for a player of 1.80 m; with an opponent lead within 2 m never.
TEST_F(FollowTarget, TheBallIsOffTheGroundAbove64ForAPlayerOf180)
{
    std::uint8_t abil[48] = {};
    abil[40] = 32;  // 1.80 m
    p->abilities = abil;
    game::Ball* b = s.ball();
    b->dir = 0;
    p->st.ballAngle = 0;
    for (auto [y, off] : {std::pair{-64.0f, false}, {-65.0f, true}, {-300.0f, true}, {0.0f, false}}) {
        b->pathY[0] = y;
        ASSERT_GE(p->distToOpponentLead(), 262144) << "no opponent lead near by";
        EXPECT_EQ(p->isBallOffGroundUnpressed(), off) << y;
    }
}
