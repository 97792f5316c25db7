// The halt: its starters' motion and wait choices, the outfield reach gate
// and the restart stance.
#include <gtest/gtest.h>

#include <set>

#include "prg_game/gameTestSupport.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"
#include "prg/game/player/actions/gamePlayerHaltSign.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class Halt : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        game::gameMatch()->ballHolderId = 0xFF;
        game::gameMatch()->ballControllerId = 0xFF;
        for (auto& a : abilities)
            a = 60;
        k = m.player(1);
        o = m.player(5);
        ASSERT_NE(k, nullptr);
        ASSERT_NE(o, nullptr);
        k->abilities = abilities;
        o->abilities = abilities;
        ASSERT_EQ(k->st.role, 0);
        ASSERT_NE(o->st.role, 0);
    }
    gametest::SpreadMatch m;
    game::Player* k = nullptr;
    game::Player* o = nullptr;
    std::uint8_t abilities[48] = {};
};

// A player already in the halt motion keeps its frame but gets a new wait
// of 6 to 18 frames (even counts at 60 a second) and sub-state 10.
TEST_F(Halt, StartHaltKeepsARunningHaltMotion)
{
    o->anime->startMotionAt(1051, 7.0f, false, 0.0f, 0);
    o->st.speed = 3000;
    std::set<int> waits;
    for (int i = 0; i < 60; ++i) {
        o->anime->setFrame(7.0f);
        o->startHalt();
        EXPECT_EQ(o->st.action, 17);
        EXPECT_EQ(o->st.subState, 10);
        EXPECT_EQ(gameKeeper::motionOf(o), 1051);
        EXPECT_EQ(gameKeeper::frameOf(o), 7);
        EXPECT_EQ(o->st.speed, 0);
        EXPECT_EQ(o->st.moveDir, o->st.facing);
        waits.insert(o->st.waitTimer);
    }
    for (int w : waits) {
        EXPECT_GE(w, 6);
        EXPECT_LE(w, 18);
        EXPECT_EQ(w % 2, 0);
    }
    EXPECT_GT(waits.size(), 3u);
}

// Motion 370 is kept as it is: sub-state 80, speed and wait untouched.
TEST_F(Halt, Motion370IsKept)
{
    o->anime->startMotionAt(370, 5.0f, false, 0.0f, 0);
    o->st.speed = 2500;
    o->st.waitTimer = 77;
    o->startHalt();
    EXPECT_EQ(o->st.action, 17);
    EXPECT_EQ(o->st.subState, 80);
    EXPECT_EQ(gameKeeper::motionOf(o), 370);
    EXPECT_EQ(o->st.speed, 2500);
    EXPECT_EQ(o->st.waitTimer, 77);
}

// Outside a restart an outfield player only ever stands in 827; a keeper
// with a high keeper rating also gets the set stance 823 or the frozen 826.
TEST_F(Halt, StandingMotionByRole)
{
    abilities[25] = 100;
    m.match.manager->phase = 2;  // no restart stance
    std::set<int> outfield, keeper;
    for (std::uint32_t seed = 1; seed <= 80; ++seed) {
        sysRandomSeed(&sysRandomProgram, seed);
        o->startHaltMotion();
        outfield.insert(gameKeeper::motionOf(o) * 100 + o->st.subState);
        k->st.speedPenalty = 0;
        k->startHaltMotion();
        keeper.insert(gameKeeper::motionOf(k) * 100 + k->st.subState);
        EXPECT_EQ(k->st.action, 17);
    }
    EXPECT_EQ(outfield, std::set<int>{82705});
    EXPECT_TRUE(keeper.count(82705));
    EXPECT_TRUE(keeper.count(82302));
    EXPECT_TRUE(keeper.count(82611));
    for (int v : keeper)
        EXPECT_TRUE(v == 82705 || v == 82302 || v == 82611) << v;
}

// An outfield player whose ball point ten frames ahead lies 5 m away or
// more never leaves the halt for the ball, at any motion frame.
TEST_F(Halt, OutfieldReachGate)
{
    m.at(5, 0.0f, 0.0f);
    o->anime->startMotionAt(827, 0.0f, false, 0.0f, 0);
    for (float frame : {0.0f, 30.0f, 200.0f}) {
        o->anime->setFrame(frame);
        m.ballAt(1280.0f, 0.0f);  // exactly 5 m
        EXPECT_FALSE(o->isHaltDone());
        m.ballAt(0.0f, 2000.0f);
        EXPECT_FALSE(o->isHaltDone());
    }
}

// Within reach, an outfield player leaves the halt for the ball once his
// motion has passed its release frame, not before: he is sent running
// after the loose ball (action 27).
TEST_F(Halt, OutfieldLeavesForABallWithinReach)
{
    m.at(5, 0.0f, 0.0f);
    o->st.controlKind = 0;
    o->anime->startMotionAt(370, 0.0f, false, 0.0f, 0);
    const anmMotion* r = gameKeeper::recordOf(370);
    ASSERT_NE(r, nullptr);
    const int release = r->releaseFrame();
    ASSERT_GT(release, 0);
    o->st.action = 17;
    o->st.subState = 5;
    m.ballAt(1000.0f, 0.0f);  // 3.9 m away
    for (int frame : {0, release - 1, release}) {
        o->anime->setFrame(static_cast<float>(frame));
        EXPECT_FALSE(o->isHaltDone()) << frame;
        EXPECT_EQ(o->st.action, 17) << frame;
    }
    o->anime->setFrame(static_cast<float>(release + 1));
    EXPECT_TRUE(o->isHaltDone());
    EXPECT_EQ(o->st.action, 27);
}

// The halt's wait runs down (the player's timers lower it as well) and
// then the standing motion starts.
TEST_F(Halt, WaitThenStand)
{
    sysRandomSeed(&sysRandomProgram, 3);
    m.match.manager->phase = 2;
    o->startHalt();
    ASSERT_EQ(o->st.subState, 10);
    const int wait = o->st.waitTimer;
    int steps = 0;
    while (o->st.subState == 10 && steps < 40) {
        o->actHalt();
        o->tickTimers();
        ++steps;
    }
    EXPECT_EQ(o->st.subState, 5);
    EXPECT_EQ(gameKeeper::motionOf(o), 827);
    EXPECT_LE(steps, wait / 2 + 2);
}

// The restart stance by the turn to the ball's point and its distance
// (an outfield player is far from 2.5 m on).
TEST_F(Halt, RestartStanceTable)
{
    struct Case {
        float dist;
        std::uint16_t turn;
        int motion, sub;
    };
    const Case cases[] = {
        {300.0f, 0, 823, 2},      {300.0f, 0x3000, 825, 3},  {300.0f, 0x8000, 824, 4},
        {1000.0f, 0, 820, 6},     {1000.0f, 0x3000, 822, 7}, {1000.0f, 0x8000, 821, 9},
        {1000.0f, 0x2300, 820, 6}, {1000.0f, 0x2500, 822, 7},
    };
    m.at(5, -3000.0f, 0.0f);
    for (const Case& c : cases) {
        m.ballAt(-3000.0f, c.dist);
        const std::uint16_t a = o->angleToPoint(-3000.0f, c.dist);
        o->st.facing = static_cast<std::uint16_t>(a + c.turn);
        o->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        o->st.speed = 900;
        o->startRestartStance();
        EXPECT_EQ(o->st.action, 17);
        EXPECT_EQ(gameKeeper::motionOf(o), c.motion) << c.dist << " " << c.turn;
        EXPECT_EQ(o->st.subState, c.sub) << c.dist << " " << c.turn;
        EXPECT_EQ(o->st.targetFacing, a);
        EXPECT_EQ(o->st.speed, 0);
    }
}

// The stoppage test: the set-piece flag answers 1 whatever else holds; else
// 0 while play counts as on (open play, or a free kick that waits on its
// taker), else 2.
TEST_F(Halt, StoppageSignTable)
{
    struct Case {
        bool flag, stopped;
        std::uint8_t type, waitSlot;
        int sign;
    };
    const Case cases[] = {
        {true, true, kRestartCorner, 255, 1},   {true, false, kRestartKickOff, 255, 1},
        {false, false, kRestartKickOff, 255, 0}, {false, true, kRestartFreeKick, 7, 0},
        {false, true, kRestartFreeKick, 255, 2}, {false, true, kRestartPenalty, 7, 2},
        {false, true, kRestartThrowIn, 255, 2},
    };
    game::MatchState* s = game::gameMatch();
    m.match.manager->phase = 2;
    for (const Case& c : cases) {
        gameSetSetPieceByte(kSetPieceFarPostFlag, c.flag ? 1 : 0);
        s->status.setByte(game::MatchStatus::kStoppageActive, c.stopped ? 1 : 0);
        s->status.setByte(game::MatchStatus::kStoppageReason, 3);
        s->restartType = c.type;
        s->restartWaitSlot = c.waitSlot;
        EXPECT_EQ(plSignOf(o), c.sign) << c.flag << " " << c.stopped << " " << int(c.type) << " " << int(c.waitSlot);
    }
    gameSetSetPieceByte(kSetPieceFarPostFlag, 0);
}

// At the end of his halt motion in a stoppage of a kind the restart walk
// does not take, an outfield player goes back to his stand (action 7) while
// play is stopped, and to the neutral action while a free kick waits on its
// taker.
TEST_F(Halt, StoppageEndByTheSign)
{
    game::MatchState* s = game::gameMatch();
    m.match.manager->phase = 2;
    s->restartKind = 5;
    s->status.setByte(game::MatchStatus::kStoppageActive, 1);
    s->status.setByte(game::MatchStatus::kStoppageReason, 3);
    gameSetSetPieceByte(kSetPieceFarPostFlag, 0);
    for (const std::uint8_t wait : {std::uint8_t{255}, std::uint8_t{7}}) {
        s->restartType = kRestartFreeKick;
        s->restartWaitSlot = wait;
        o->setAction(17, 9);
        o->anime->startMotionAt(827, static_cast<float>(anmArcEntryFrames(827)), false, 0.0f, 0);
        for (int i = 0; i < 4 && !o->anime->isFinished(); ++i)
            o->anime->syncAndStep();
        ASSERT_TRUE(o->anime->isFinished());
        o->endHaltMotion();
        EXPECT_EQ(o->st.action, wait == 255 ? 7 : 0) << int(wait);
    }
}

}  // namespace
