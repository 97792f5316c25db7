// The timed clearance of a keeper (or of a kicker with a team-mate in his
// lane) below a turn of 0x2C00: which kick motion, on which foot, the
// short kicks at a jogging pace when the ball cannot be timed, and what a
// refusal leaves to the other kicks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerClearanceFields.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class ClearanceKeeper : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        for (auto& a : abilities)
            a = 80;
        abilities[0] = 0;  // the strong foot is the unmirrored one
        abilities[1] = 0;
        abilities[40] = 32;
        for (std::uint8_t side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        sysRandomSeed(&sysRandomProgram, 11);
    }
    // A keeper standing 12 m out of his goal facing up the pitch, the ball
    // still, `ahead` units straight in front of him.
    game::Player* keeper(float ahead)
    {
        game::Player* p = s.at(1, 0.0f, 0.0f);
        const float dir = static_cast<float>(p->st.attackDir);
        p = s.at(1, -10400.0f * dir, 0.0f);
        p->abilities = abilities;
        p->abilities2 = abilities;
        p->st.topSpeed = 8192;
        p->st.speedPenalty = 20;
        p->st.controlKind = 2;
        p->st.pos[1] = 0.0f;
        p->st.vel[0] = p->st.vel[1] = p->st.vel[2] = 0.0f;
        p->st.speed = 0;
        p->st.kickClock = 200.0f;  // long since anyone touched the ball
        up = p->st.attackDir > 0 ? 0x0000 : 0x8000;
        p->setAction(10, 1);
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->st.facing = p->st.moveDir = p->st.baseFacing = up;
        game::Ball* b = s.ball();
        b->pos[0] = p->st.pos[0] + ahead * dir;
        b->pos[1] = -28.0f;
        b->pos[2] = 40.0f;
        b->kick(nullptr, 0, up, 0.0f);
        b->predictPath(game::kBallPathFrames);
        plAiSense(p, 1);
        return p;
    }

    game::Manager* m = nullptr;
    std::uint16_t up = 0;
    std::uint8_t abilities[48] = {};
};

}  // namespace

// Each row: the turn theta between the ball's line and the clearance, the
// foot on the ball's side and the kicking foot (the strong foot is 0). A
// ball 2 m ahead needs a run, so the kick can be timed and the choice stands.
// - above 0x1200 with the ball on the kicking foot: 207 on that foot; on
//   the weak foot with theta below 0x1800 he turns onto the strong foot
//   with 213;
// - otherwise 206 with the strong foot on the ball's side, else 213 on the
//   strong foot.
// 206 is of kick kind 5, whose run is held to 4096 with the ball straight
// ahead: from a stand it meets a ball 1 m away, and one 2 m away is
// refused, left to the other kicks (2).
TEST_F(ClearanceKeeper, TheKickMotionFollowsTheTurnAndTheFoot)
{
    struct Row {
        const char* what;
        float ahead;
        std::int32_t theta, approach, foot;
        std::int32_t started, motion, mirror;
    };
    const Row rows[] = {
        {"across, on the strong foot", 512, 0x1600, 0, 0, 1, 207, 0},
        {"across, on the weak foot, a small turn", 512, 0x1400, 1, 1, 1, 213, 0},
        {"across, on the weak foot, a wide turn", 512, 0x1A00, 1, 1, 1, 207, 1},
        {"straight, strong foot on the ball's side", 240, 0x0600, 0, 0, 1, 206, 0},
        {"straight, strong foot on the ball's side, 2 m", 512, 0x0600, 0, 0, 2, 0, 0},
        {"straight, the ball on the weak side", 512, 0x0600, 1, 0, 1, 213, 0},
        {"a small turn, weak foot on the ball's side", 512, 0x1000, 1, 1, 1, 213, 0},
    };
    for (const Row& r : rows) {
        game::Player* p = keeper(r.ahead);
        const std::int32_t got = plclear::startKeeperTimedClearance(*p, r.theta, r.approach, r.foot, up, -28.0f);
        ASSERT_EQ(got, r.started) << r.what;
        EXPECT_EQ(p->anime->f.motionId, r.motion) << r.what;
        EXPECT_EQ(p->anime->f.mirror, r.mirror) << r.what;
    }
}

// A ball half a metre ahead needs no run: the kick cannot be timed, and
// the short kick tries instead (225 after a 207, 228 after a 206, then
// 227), its run limited to (448 - 20) x 12 = 5136.
TEST_F(ClearanceKeeper, AnUntimedBallIsKickedShortAtAJog)
{
    struct Row {
        const char* what;
        std::int32_t theta, approach, foot;
        std::int32_t first;
    };
    const Row rows[] = {
        {"after the inside kick", 0x1600, 0, 0, 225},
        {"after the straight kick", 0x0600, 0, 0, 228},
    };
    for (const Row& r : rows) {
        game::Player* p = keeper(128.0f);
        ASSERT_EQ(p->isRunningKick(r.first == 225 ? 207 : 206, 0, up, 0, p->motionSpeedFactor()), 0) << r.what;
        const std::int32_t got = plclear::startKeeperTimedClearance(*p, r.theta, r.approach, r.foot, up, -28.0f);
        ASSERT_EQ(got, 1) << r.what;
        const std::int32_t m = p->anime->f.motionId;
        EXPECT_TRUE(m == r.first || m == 227) << r.what << ": motion " << m;
        EXPECT_LE(p->st.speed, 5136) << r.what;
        EXPECT_LE(plContactRunSpeed, 5136) << r.what;
    }
}

// A ball no kick can meet (70 m behind him): refused. With the ball above
// his reach (H(420) = -420 for his 1.80 m) nothing else is tried; with it
// on the grass the other kicks may still try.
TEST_F(ClearanceKeeper, ARefusedBallAboveHisReachEndsTheChoice)
{
    struct Row {
        const char* what;
        float ballY;
        std::int32_t want;
    };
    const Row rows[] = {
        {"on the grass", -28.0f, 2},
        {"at his reach", -420.0f, 2},
        {"above his reach", -421.0f, 0},
    };
    for (const Row& r : rows) {
        game::Player* p = keeper(-18000.0f);
        const std::int32_t before = p->anime->f.motionId;
        EXPECT_EQ(plclear::startKeeperTimedClearance(*p, 0x0600, 0, 0, up, r.ballY), r.want) << r.what;
        EXPECT_EQ(p->anime->f.motionId, before) << r.what;
    }
}
