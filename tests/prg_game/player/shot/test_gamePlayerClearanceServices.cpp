// What the clearance asks of its neighbours: the lane correction of the
// kick and the test that lets a kicker run on after his kick.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerClearanceFields.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class ClearanceServices : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        for (int side = 0; side < 2; ++side)
            s.match.manager->cursors->ballPlayerPair(side)[0] = s.match.manager->cursors->ballPlayerPair(side)[1] = 255;
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        for (std::uint32_t n = 1; n <= 22; ++n) {
            game::Player* q = s.player(n);
            q->st.vel[0] = q->st.vel[1] = q->st.vel[2] = 0.0f;
        }
        // Everybody else stands along z = 6000, 10000 away from the lane
        // of these tests at z = -4000.
        p = s.at(5, -256.0f, -4000.0f);
        p->st.facing = p->st.moveDir = 0;
        s.ballAt(0.0f, -4000.0f);
    }

    game::Player* p = nullptr;
};

}  // namespace

// The ball lies at (0, -4000) and the kick would go along +x (angle 0) or
// a little off it; angle a means x = cos, z = -sin. A player straight
// ahead on the x axis is at angle 0 from the ball. The lane is 16/256 turn
// either side and 16 m (4096) long; within 5 m (squared 0x190000) the scan
// widens it to 32/256. The kick is moved to the lane's edge plus one, on
// its own side: 17/256 (4352) from a far opponent, 33/256 (8448) from a
// near one.
TEST_F(ClearanceServices, TheKickPassesAnOpponentInItsLaneAtTheEdge)
{
    struct Row {
        const char* what;
        std::uint32_t slot;  // who stands on the x axis
        float ahead;         // how far ahead of the ball
        std::uint16_t kick;
        std::uint16_t want;
    };
    const Row rows[] = {
        {"an opponent 10 m ahead, the kick 2/256 left of him", 16, 2560.0f, 512, 4352},
        {"an opponent 10 m ahead, the kick 2/256 right of him", 16, 2560.0f, 65024, 61184},
        {"an opponent 10 m ahead, the kick 17/256 off: outside the lane", 16, 2560.0f, 4352, 4352},
        {"an opponent 4 m ahead, the kick 20/256 left of him", 16, 1024.0f, 5120, 8448},
        {"an opponent 4 m ahead, the kick 10/256 right of him", 16, 1024.0f, 62976, 57088},
        {"an opponent 17 m ahead: beyond the lane", 16, 4352.0f, 512, 512},
        {"a team-mate 10 m ahead", 7, 2560.0f, 512, 512},
    };
    for (const Row& row : rows) {
        s.at(row.slot, row.ahead, -4000.0f);
        EXPECT_EQ(p->adjustKickDir(row.kick), row.want) << row.what;
        s.at(row.slot, -9000.0f + 700.0f * static_cast<float>(row.slot), 6000.0f);
    }
}

// The run-on after a kick needs the kick to have just left this player's
// foot: he is the newest toucher, nobody has the ball, and the kick clock
// is within 8 frames.
TEST_F(ClearanceServices, TheRunOnFollowsOnlyHisOwnKickJustMade)
{
    struct Row {
        const char* what;
        std::uint8_t toucher;
        std::uint8_t holder, controller;  // player ids, 0xFF none
        float clock;
        bool want;
    };
    const std::uint8_t mate = s.player(7)->st.playerId;
    const Row rows[] = {
        {"his kick 3 frames ago", 5, 0xFF, 0xFF, 3.0f, true},
        {"his kick at the 8th frame", 5, 0xFF, 0xFF, 8.0f, true},
        {"his kick 9 frames ago", 5, 0xFF, 0xFF, 9.0f, false},
        {"a team-mate touched it after him", 7, 0xFF, 0xFF, 3.0f, false},
        {"a team-mate has it at his feet", 5, mate, mate, 3.0f, false},
        {"a team-mate has it in possession", 5, 0xFF, mate, 3.0f, false},
    };
    for (const Row& row : rows) {
        ms->gameToucherLog[0] = row.toucher;
        ms->ballHolderId = row.holder;
        ms->ballControllerId = row.controller;
        p->st.kickClock = row.clock;
        EXPECT_EQ(p->kickFollowOk(), row.want) << row.what;
    }
}

// The turning clearance (sub-state 3) with kick motion 10: the defender has
// the ball at his feet 10 m from his own goal, facing up the pitch (the
// ball where his foot meets it at the key frame), and the clearance goes
// straight ahead. At the key frame k the ball is kicked; at
// k + 4, his own kick having just left his foot, he runs on: motion 9, the
// gauge emptied, action 9 sub-state 128. When the ball has been taken by a
// team-mate by then, there is no run-on and the kick motion goes on.
TEST_F(ClearanceServices, AfterTheTurningClearanceTheKickerRunsOn)
{
    for (const bool taken : {false, true}) {
        const float dir = static_cast<float>(p->st.attackDir);
        s.at(5, -10900.0f * dir, -2000.0f);
        s.ballAt(-10900.0f * dir + 120.0f * dir, -2000.0f);
        plAiSense(p, 1);
        p->st.facing = p->st.moveDir = p->st.baseFacing;
        p->st.speed = 2000;
        p->st.kickPower = 40;
        p->st.stickInput = 0;
        p->st.controlKind = 2;
        p->anime->startMotionAt(10, 0.0f, false, 0.0f, 0);
        const std::int32_t k = plMotionKey(p->anime);
        ASSERT_GT(k, 2);
        ASSERT_GT(plMotionLength(p->anime), k + 8);
        // The ball lies where the foot meets it at the key frame.
        p->motionContactPoint(10, k, p->st.facing, 0);
        const float* cp = game::plcContactPoint();
        s.ballAt(cp[0], cp[2]);
        s.ball()->pos[1] = -28.0f;
        p->anime->startMotionAt(10, static_cast<float>(k - 2), false, 0.0f, 0);
        p->setAction(10, 3);
        plclear::clearDir(*p) = plclear::startFacing(*p) = p->st.baseFacing;
        plclear::power(*p) = 256;
        plclear::laneFlag(*p) = 0;
        plclear::runSpeed(*p) = 2000;
        ms->ballHolderId = ms->ballControllerId = p->st.playerId;
        ms->gameToucherLog[0] = 5;
        bool kicked = false;
        for (int n = 0; n < 8 && p->st.action == 10; ++n) {
            s.match.frame();
            if (!kicked && ms->ballHolderId == 0xFF && ms->gameToucherLog[0] == 5) {
                kicked = true;
                EXPECT_EQ(plMotionFrame(p->anime), k) << "kicked off the key frame";
                if (taken)
                    ms->ballHolderId = ms->ballControllerId = s.player(7)->st.playerId;
            }
        }
        ASSERT_TRUE(kicked) << "no kick; action " << int(p->st.action) << " sub " << p->st.subState;
        if (taken) {
            EXPECT_EQ(p->st.action, 10);
            EXPECT_EQ(p->anime->f.motionId, 10);
        } else {
            EXPECT_EQ(p->st.action, 9);
            EXPECT_EQ(p->st.subState, 128);
            EXPECT_EQ(p->anime->f.motionId, 9);
            EXPECT_EQ(p->st.kickPower, 0);
        }
    }
}
