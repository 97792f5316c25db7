// The long clearance: the launch speed limits of the kick, the refusal of
// a clearance that would go out beside the own goal, and the forward-lane
// test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/player/shot/gamePlayerClearanceFields.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

void plAiSetBehaviour(game::Player* player, std::uint8_t behaviour);

namespace {

class Clearance : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        for (std::uint32_t n = 1; n <= 22; ++n)
            plAiSetBehaviour(s.player(n), 55);
        for (int side = 0; side < 2; ++side)
            s.match.manager->cursors->ballPlayerPair(side)[0] = s.match.manager->cursors->ballPlayerPair(side)[1] = 255;
        p = s.player(5);
        dir = static_cast<float>(p->st.attackDir);
        ms->ballControllerId = ms->ballHolderId = 0xFF;
    }

    void sense()
    {
        for (std::uint32_t n = 1; n <= 22; ++n)
            plAiSense(s.player(n), 1);
    }

    game::Player* p = nullptr;
    float dir = 1.0f;
};

}  // namespace

TEST_F(Clearance, TheKickLeavesBetweenTheLaunchLimits)
{
    // The defender stands on his own goal line (no distance deduction),
    // facing up the pitch with the clearance straight ahead. A kick
    // strength of 0 gives a base speed below 3584, and every bonus added
    // later (x 110/100 in the lane, at most 1536 from the rolling ball)
    // stays under 0x2800: the kick leaves at the floor 0x2800. A kick
    // strength of 65535 gives at least 58981 x 0.9 before the quality
    // (>= 200/256 here) and the lift deduction (<= 23 x 251): far above
    // the ceiling, so it leaves at 0xA000, or at 0x4400 with motion 734.
    struct Row {
        const char* what;
        std::uint16_t strength;
        std::int32_t motion;
        std::int32_t want;
    };
    const Row rows[] = {
        {"no kick strength: the floor", 0, 0, 0x2800},
        {"full kick strength: the ceiling", 65535, 0, 0xA000},
        {"full kick strength, motion 734", 65535, 734, 0x4400},
    };
    for (const Row& row : rows) {
        for (int trial = 0; trial < 8; ++trial) {
            s.at(5, -13465.0f * dir, 3000.0f);
            s.ballAt(-13465.0f * dir + 100.0f * dir, 3000.0f);
            sense();
            p->anime->startMotionAt(row.motion, 0.0f, false, 0.0f, 0);
            p->st.facing = p->st.moveDir = p->st.baseFacing;
            p->st.speed = 0;
            p->st.reachSpeed = row.strength;
            p->setAction(10, 1);
            plclear::clearDir(*p) = plclear::startFacing(*p) = p->st.baseFacing;
            plclear::power(*p) = 256;
            plclear::laneFlag(*p) = 0;
            plclear::runSpeed(*p) = 0;
            p->kickClearance();
            game::Ball* b = s.ball();
            EXPECT_EQ(b->speed, row.want) << row.what;
            EXPECT_EQ(b->state, 4) << row.what;
            EXPECT_EQ(b->kickMark, 1) << row.what;
            EXPECT_EQ(p->st.contactState, 3) << row.what;
        }
    }
}

TEST_F(Clearance, NoClearanceWhenTheBallGoesOutBesideTheGoal)
{
    // The ball 16 frames ahead lies beyond the goal line (|x| 13600 >
    // 13497) and wide of the post (|z| 2000 > 939): nothing is started and
    // the player stays waiting in sub-state 1.
    s.at(5, -13000.0f * dir, 1500.0f);
    s.ballAt(-13600.0f * dir, 2000.0f);
    sense();
    p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
    p->setAction(10, 1);
    EXPECT_EQ(p->startClearance(), 0);
    EXPECT_EQ(p->st.action, 10);
    EXPECT_EQ(p->st.subState, 1);
    EXPECT_EQ(p->anime->f.motionId, 0);
}

TEST_F(Clearance, TheForwardLaneIsBlockedOnlyByANearLead)
{
    // The defender faces up the pitch with the ball 1 m ahead; the
    // opponent lead stands still straight ahead. Within 3 m of the ball's
    // point at path frame 12 he blocks the lane; 5 m on he does not, nor
    // does he 2.5 m from the ball's point but 49 degrees off the facing
    // (35/256 turn, beyond 32).
    game::Player* o = s.player(16);
    struct Row {
        const char* what;
        float ahead, across;
        bool want;
    };
    const Row rows[] = {
        {"2 m ahead", 512.0f + 256.0f, 0.0f, true},
        {"5 m ahead", 1280.0f + 256.0f, 0.0f, false},
        {"2 m ahead, 2.3 m across", 512.0f, 600.0f, false},
    };
    for (const Row& row : rows) {
        s.at(5, -6000.0f * dir, 0.0f);
        p->st.facing = p->st.moveDir = p->st.baseFacing;
        s.ballAt(-6000.0f * dir + 256.0f * dir, 0.0f);
        s.at(16, -6000.0f * dir + row.ahead * dir, row.across);
        o->st.vel[0] = o->st.vel[2] = 0.0f;
        s.match.manager->cursors->ballPlayerPair(1)[0] = 16;
        sense();
        EXPECT_EQ(p->defenderInLane(), row.want) << row.what;
    }
}
