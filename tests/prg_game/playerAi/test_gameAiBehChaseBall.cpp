// Behaviour 14: the first ball player goes for the ball; the meeting step's
// fields start afresh on entry, its countdown runs down each frame, a shot
// taken facing away far from goal gets the hold bit, and the behaviour ends
// once the player is neither the first ball player nor close support.
#include <gtest/gtest.h>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/gameTestSupport.h"

namespace {

class ChaseBallBehaviour : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        ms->restartKind = 0;
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->status.setByte(game::MatchStatus::kKeeperHolds, 0);
        ms->gameSideLostBall[0] = 0;
        ms->gameSideLostBall[1] = 1;
        for (std::uint32_t n = 1; n <= 22; ++n) {
            s.player(n)->st.action = 7;
            s.player(n)->st.active = 1;
        }
        p = dynamic_cast<game::TeamPlayer*>(s.player(4));
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->st.attackDir, 1);
        s.at(4, -6000.0f, 0.0f);
        s.ballAt(-5000.0f, 0.0f);
        m->cursors->aiBallPairs[0][0] = p->st.slot;
        m->cursors->aiBallPairs[0][1] = 255;
        plShared().closeSupport[0][0] = 255;
        plShared().closeSupport[0][1] = 255;
        p->aiRecord.behaviour = 14;
    }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::MatchState* ms = nullptr;
    game::TeamPlayer* p = nullptr;
};

TEST_F(ChaseBallBehaviour, EntryStartsTheMeetingAfreshAndTheCountdownRunsDown)
{
    p->aiRecord.subStep = 0;
    p->aiRecord.markTarget() = 9;
    p->meetMode = 2;
    p->controlStep = 5;
    p->meetTimer = 7;
    plAiBehChaseBall(p);
    EXPECT_EQ(p->aiRecord.behaviour, 14) << "the first ball player keeps it while play is on";
    EXPECT_EQ(p->aiRecord.subStep, 1);
    EXPECT_EQ(p->aiRecord.markTarget(), 0);
    EXPECT_EQ(p->aiRecord.urgency(), 5);
    EXPECT_EQ(p->meetMode, 1) << "started afresh: the meeting step takes the chase first";
    EXPECT_EQ(p->meetTimer, 0);

    // Past entry a running countdown falls by one a frame (and, running,
    // keeps the meeting step in its mode).
    p->meetTimer = 3;
    plAiBehChaseBall(p);
    EXPECT_EQ(p->meetTimer, 2);
    EXPECT_EQ(p->meetMode, 1);
}

TEST_F(ChaseBallBehaviour, AShotFacingAwayFarFromGoalGetsTheHoldBit)
{
    struct Case {
        std::uint16_t facing;
        float x;
        bool hold;
    };
    // The attacked goal's centre is (13465, 0) and the goal angle 0.
    const Case cases[] = {
        {0x8000, -6000.0f, true},   // turned right round, 19465 away
        {0x4001, -6000.0f, true},   // exactly 16385 off
        {0x4000, -6000.0f, false},  // 16384 off: not away enough
        {0x8000, 9000.0f, false},   // 4465 from goal: within 4608
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " x " << c.x);
        s.at(4, c.x, 0.0f);
        p->st.action = 4;
        p->st.facing = c.facing;
        p->st.goalAngle = 0;
        p->st.stickInput = p->st.buttonInput = 0;
        p->aiRecord.subStep = 1;
        p->meetTimer = 0;
        plAiBehChaseBall(p);
        EXPECT_EQ((p->st.stickInput & 0x200u) != 0, c.hold);
        EXPECT_EQ((p->st.buttonInput & 0x200u) != 0, c.hold);
    }
}

// A throw-in (touch state 6) on its way is left to its receiver: the
// attacking side's first ball player does not meet it, and on the lowest
// computer level the defending side's waits in the first-touch control.
// Once the throw has come to rest untouched nobody receives it any more:
// both go for it as for any loose ball (the approach, action 15 or 22).
TEST_F(ChaseBallBehaviour, AThrowInThatHasComeToRestIsALooseBallForBothSides)
{
    struct Case {
        const char* what;
        bool attacking;
        std::int32_t ballSpeed;
        bool approaches;
    };
    const Case cases[] = {
        {"attacking, the throw on its way", true, 3000, false},
        {"attacking, the throw at rest", true, 0, true},
        {"defending, the throw on its way", false, 3000, false},
        {"defending, the throw at rest", false, 0, true},
    };
    ms->aiFrame.comLevelSetting = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ms->gameSideLostBall[0] = c.attacking ? 0 : 1;
        ms->gameSideLostBall[1] = c.attacking ? 1 : 0;
        s.at(4, -6000.0f, 0.0f);
        s.ballAt(-5000.0f, 0.0f);
        m->ball->touchKind = 6;
        m->ball->speed = c.ballSpeed;
        p->st.action = 7;
        p->st.subState = 0;
        p->st.controlKind = 1;
        p->st.kickClock = 300.0f;  // the throw was taken five seconds ago
        p->aiRecord.subStep = 0;
        plAiBehChaseBall(p);
        if (c.approaches)
            EXPECT_TRUE(p->st.action == 15 || p->st.action == 22) << "action " << int(p->st.action);
        else
            EXPECT_EQ(p->st.action, 7);
    }
}

TEST_F(ChaseBallBehaviour, ItEndsWhenHeIsNoLongerTheBallPlayerOrCloseSupport)
{
    p->aiRecord.subStep = 1;
    // Close support keeps it ...
    m->cursors->aiBallPairs[0][0] = 6;
    plShared().closeSupport[0][1] = p->st.slot;
    plAiBehChaseBall(p);
    EXPECT_EQ(p->aiRecord.behaviour, 14);
    // ... neither ends it at once.
    plShared().closeSupport[0][1] = 255;
    plAiBehChaseBall(p);
    EXPECT_NE(p->aiRecord.behaviour, 14);
}

}  // namespace
