// What the clearance's wait asks before it picks a kick: the first-time
// reach at the ball and its aim, and the turn test.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class ClearanceReach : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        for (auto& a : abilities)
            a = 80;
        abilities[0] = 0;
        abilities[40] = 32;
        for (std::uint8_t side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        sysRandomSeed(&sysRandomProgram, 11);
    }
    game::Player* runner(std::uint32_t slot, float x, float z)
    {
        game::Player* p = s.at(slot, x, z);
        p->abilities = abilities;
        p->abilities2 = abilities;
        p->st.topSpeed = 8192;
        p->st.controlKind = 2;
        p->st.pos[1] = 0.0f;
        p->st.vel[0] = p->st.vel[1] = p->st.vel[2] = 0.0f;
        p->st.speed = 0;
        return p;
    }

    game::Manager* m = nullptr;
    std::uint8_t abilities[48] = {};
};

}  // namespace

// The turn is blocked when the ball is met within the limit (1024, 4 m)
// and no more than a quarter turn (64/256) off the facing passed in. The
// player stands at the origin with his own facing at 0x8000, so only the
// facing passed in counts. (-50, -600) lies 94.8 degrees (67/256) off +x.
TEST_F(ClearanceReach, TheTurnIsBlockedByABallMetCloseInFront)
{
    game::Player* p = runner(5, 0.0f, 0.0f);
    p->st.facing = 0x8000;
    struct Row {
        const char* what;
        std::int32_t limit;
        std::uint16_t facing;
        float x, z;
        bool want;
    };
    const Row rows[] = {
        {"2 m ahead", 1024, 0x0000, 512.0f, 0.0f, true},
        {"just inside 4 m ahead", 1024, 0x0000, 1023.0f, 0.0f, true},
        {"4 m ahead: not within", 1024, 0x0000, 1024.0f, 0.0f, false},
        {"8 m ahead", 1024, 0x0000, 2048.0f, 0.0f, false},
        {"a quarter turn to the side", 1024, 0x0000, 0.0f, -600.0f, true},
        {"67/256 off the facing", 1024, 0x0000, -50.0f, -600.0f, false},
        {"2 m behind", 1024, 0x0000, -512.0f, 0.0f, false},
        {"2 m behind, facing that way", 1024, 0x8000, -512.0f, 0.0f, true},
        {"no limit", 0, 0x0000, 512.0f, 0.0f, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(p->turnBlocked(r.limit, r.facing, r.x, r.z), r.want) << r.what;
}

// The reach from the clearance: a ball played past a standing defender in
// midfield (the lunge of the reach planner's own test, turned to his
// attack direction) is met with a reach. He is in the clearance's wait, so
// he counts as pressed and the reach is action 37. Between the tries he
// goes on with whatever his side has him do (the marking run that brings
// him into the ball's way), so the reach meets the ball as it is played
// past him, before he has touched it himself. He had a receiver from
// an earlier pass; a clearance has none, so it is dropped. The aim is the
// first-time aim under pressure: from the middle of the pitch (|z| <= 1536)
// toward a point 26930 up the pitch and less than 5160 to either side, so
// within atan(5160 / 26930) = 10.8 degrees (less than 8/256) of straight up
// the pitch; far from his own goal nothing turns it.
TEST_F(ClearanceReach, AReachFromTheClearancePlaysTheBallUpThePitchWithoutAReceiver)
{
    game::Player* p = runner(5, 0.0f, 0.0f);
    const float dir = static_cast<float>(p->st.attackDir);
    const std::uint16_t up = p->st.attackDir > 0 ? 0x0000 : 0x8000;
    p->setAction(0, 0);
    p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
    p->st.facing = p->st.moveDir = p->st.baseFacing = up;
    p->st.kickAim = static_cast<std::uint16_t>(up + 0x8000);
    p->st.targetSlot = 7;
    game::Player* o = runner(16, -320.0f * dir, 0.0f);
    o->st.facing = static_cast<std::uint16_t>(up + 0x8000);
    m->cursors->ballPlayerPair(1)[0] = o->st.slot;
    m->cursors->ballPlayerPair(0)[0] = p->st.slot;
    game::Ball* b = s.ball();
    b->pos[0] = 1536.0f * dir;
    b->pos[1] = -28.0f;
    b->pos[2] = 256.0f;
    b->kick(nullptr, 8000, static_cast<std::uint16_t>(up + 0x8000), 0.0f);
    b->predictPath(game::kBallPathFrames);
    int started = -1;
    for (int f = 0; f < 150 && started < 0; ++f) {
        plAiSense(p, 1);
        // Only the try is made in the clearance's wait: sending him back to
        // action 0 each frame would drop the action he is in and leave its
        // sub-state to the on-ball handler.
        const std::uint8_t was = p->st.action;
        p->st.action = 10;  // the clearance's wait
        if (p->tryReachBall() != 0) {
            started = f;
            break;
        }
        p->st.action = was;
        EXPECT_EQ(p->st.kickAim, static_cast<std::uint16_t>(up + 0x8000)) << "no reach, yet the aim changed";
        EXPECT_EQ(p->st.targetSlot, 7) << "no reach, yet the receiver was dropped";
        s.match.frame();
    }
    ASSERT_GE(started, 0) << "no reach started";
    EXPECT_NE(ms->gameToucherLog[0], p->st.slot) << "the reach went after a ball he had played himself";
    EXPECT_EQ(p->st.action, 37);
    EXPECT_EQ(p->st.targetSlot, 0);
    EXPECT_LE(plAngleDiff8(static_cast<std::uint16_t>(p->st.kickAim), up), 8) << std::hex << p->st.kickAim;
}

// A ball at his own feet is never reached for, and the aim stays.
TEST_F(ClearanceReach, NoReachForTheBallAtHisFeet)
{
    game::Player* p = runner(5, 0.0f, 0.0f);
    p->setAction(10, 1);
    p->st.kickAim = 0x1234;
    s.ballAt(64.0f, 0.0f);
    ms->ballHolderId = ms->ballControllerId = p->st.playerId;
    EXPECT_EQ(p->tryReachBall(), 0);
    EXPECT_EQ(p->st.action, 10);
    EXPECT_EQ(p->st.kickAim, 0x1234u);
}
