// The small per-player questions of the run, the dribble, the defensive
// decisions and the dead-ball walk, each at the edges of its rule.
#include <gtest/gtest.h>

#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/actions/gamePlayerDefendCommon.h"
#include "prg/game/player/actions/gamePlayerPressCommon.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class DutyQueries : public anmtest::CatalogueArchives {
protected:
    static constexpr std::uint8_t kPlayer = 4;
    static constexpr std::uint8_t kOpponent = 15;

    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        p = s.player(kPlayer);
        o = s.player(kOpponent);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(o, nullptr);
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        for (std::uint8_t& slot : p->st.nearBySide[1])
            slot = 255;
        p->st.nearBySide[1][0] = kOpponent;
        p->st.distSqTo[kOpponent] = 1.0e8f;
        p->st.moveDir = p->st.facing = p->st.ballAngle = 0x4000;
        p->st.speed = 0;
        p->st.topSpeed = 6000;
        p->st.action = 7;
        o->st.action = 7;
        ms->ballControllerId = 0xFF;
        ms->plSteerOverride = 0;
    }

    void stick(std::uint16_t angle) { ms->plSteerOverride = plAngleToPadBits(angle); }

    gametest::SpreadMatch s;
    game::Player* p = nullptr;
    game::Player* o = nullptr;
    game::MatchState* ms = nullptr;
};

// Closed within 2 m of the nearest opponent (262144 squared, inclusive);
// off balance above 4864 or beyond 12543 off the ball.
TEST_F(DutyQueries, ClosedDownAndOffBalanceAtTheirEdges)
{
    struct Case {
        float opponentDistSq;
        std::int32_t speed;
        std::uint16_t facingOff;
        bool closed, offBalance;
    } cases[] = {
        {262144.0f, 0, 0, true, false},
        {262145.0f, 0, 0, false, false},
        {1.0e8f, 4864, 0, false, false},
        {1.0e8f, 4865, 0, false, true},
        {1.0e8f, 0, 12543, false, false},
        {1.0e8f, 0, 12544, false, true},
        {1.0e8f, 0, static_cast<std::uint16_t>(-12544), false, true},
    };
    for (const Case& c : cases) {
        p->st.distSqTo[kOpponent] = c.opponentDistSq;
        p->st.speed = c.speed;
        p->st.facing = static_cast<std::uint16_t>(p->st.ballAngle + c.facingOff);
        EXPECT_EQ(p->isClosed(), c.closed) << c.opponentDistSq;
        EXPECT_EQ(p->isOffBalance(), c.offBalance) << c.speed << " " << c.facingOff;
    }
    p->st.nearBySide[1][0] = 255;
    EXPECT_FALSE(p->isClosed()) << "nobody near";
}

// Who controls the ball decides the kick's give-up, the supporter's duty
// and the hold time; a body contact ends a duty too.
TEST_F(DutyQueries, PossessionAndContactEndDuties)
{
    const std::uint8_t self = p->st.playerId, other = o->st.playerId;
    struct Case {
        std::uint8_t controller;
        std::uint8_t action;
        bool receive;
        std::int32_t evalL, evalM;
    } cases[] = {
        {0xFF, 4, false, 0, 0},  {other, 4, true, 0, 0},   {other, 251, false, 0, 0},
        {self, 4, false, 1, 0},  {other, 16, true, 0, 1},  {0xFF, 20, false, 0, 1},
        {0x02, 4, false, 0, 0},  // the ball's own id names no player
    };
    for (const Case& c : cases) {
        ms->ballControllerId = c.controller;
        p->st.action = c.action;
        EXPECT_EQ(p->canReceive(), c.receive) << int(c.controller) << "/" << int(c.action);
        EXPECT_EQ(p->situationEvalL(), c.evalL) << int(c.controller);
        EXPECT_EQ(p->situationEvalM(), c.evalM) << int(c.action);
    }
    gameBallHolderClear();
    EXPECT_EQ(ms->ballControllerId, 0xFF);
    p->st.kickClock = 29.0f;
    EXPECT_EQ(game::gamePlayerBallHoldTime(p), 29);
}

// The stick against the ball, the facing and the target: a quarter turn
// (64/256) off the ball or the target, 56/256 off the facing.
TEST_F(DutyQueries, StickQueriesOfTheDribbleAndTheRun)
{
    struct Case {
        bool held;
        std::uint16_t stickAngle;
        bool awayFromInput, turnOffLine, targetReachable;
    } cases[] = {
        {false, 0, false, false, true},
        {true, 0x4000, false, false, true},
        {true, 0x6000, false, false, true},   // 32/256 off
        {true, 0x8000, true, true, false},    // 64/256 off
        {true, 0xC000, true, true, false},    // half a turn
        {true, 0x2000, false, false, true},
    };
    for (const Case& c : cases) {
        if (c.held)
            stick(c.stickAngle);
        else
            ms->plSteerOverride = 0;
        EXPECT_EQ(p->isBallAwayFromInput(), c.awayFromInput) << c.stickAngle;
        EXPECT_EQ(p->isTurnOffLine(), c.turnOffLine) << c.stickAngle;
        EXPECT_EQ(p->isTargetReachable(0x4000), c.targetReachable) << c.stickAngle;
    }
}

// A ball that has got away: 2 m ahead (ballDist 512), faster than his top
// speed, on his line to it within 32/256.
TEST_F(DutyQueries, TheBallRunsAwayOnlyBeyondHisReach)
{
    game::Ball* b = s.ball();
    ASSERT_NE(b, nullptr);
    struct Case {
        std::int32_t ballDist, ballSpeed;
        std::uint16_t dirOff;
        bool away;
    } cases[] = {
        {512, 6001, 0, true},   {511, 6001, 0, false},     {512, 6000, 0, false},
        {512, 6001, 0x1F00, true}, {512, 6001, 0x2000, false}, {2000, 9000, 0xE100, true},
    };
    for (const Case& c : cases) {
        p->st.ballDist = c.ballDist;
        b->speed = c.ballSpeed;
        b->dir = static_cast<std::uint16_t>(p->st.ballAngle + c.dirOff);
        EXPECT_EQ(p->isBallRunningAway(), c.away) << c.ballDist << " " << c.ballSpeed << " " << c.dirOff;
    }
}

// The racing partner: the nearest opponent within 2 m, at 4352 or more,
// heading within 32/256 of the runner.
TEST_F(DutyQueries, TheRacingPartner)
{
    struct Case {
        float distSq;
        std::int32_t speed;
        std::uint16_t headingOff;
        std::int32_t partner;
    } cases[] = {
        {40000.0f, 5000, 0, kOpponent},       {262144.0f, 4352, 0x2000, kOpponent},
        {262145.0f, 5000, 0, 255},            {40000.0f, 4351, 0, 255},
        {40000.0f, 5000, 0x2100, 255},        {40000.0f, 5000, 0xE000, kOpponent},
    };
    for (const Case& c : cases) {
        p->st.distSqTo[kOpponent] = c.distSq;
        o->st.speed = c.speed;
        o->st.moveDir = static_cast<std::uint16_t>(p->st.moveDir + c.headingOff);
        EXPECT_EQ(p->findRunPartner(), c.partner) << c.distSq << " " << c.speed << " " << c.headingOff;
    }
}

// The marking player's kick choice and the marked-target answer follow the
// man he marks: 1 on the ball, 2 the ball loose and he its first player.
TEST_F(DutyQueries, MarkingAnswersFollowTheMarkedMan)
{
    game::TeamPlayer* tp = game::teamPlayerOf(p);
    ASSERT_NE(tp, nullptr);
    ASSERT_NE(game::Manager::current()->cursors, nullptr);
    std::uint8_t* pair1 = game::Manager::current()->cursors->ballPlayerPair(1);
    struct Case {
        std::uint8_t mark;
        std::uint8_t controllerSlot;  // 0: loose
        std::uint8_t opposingFirst;
        std::int32_t choice;
        bool marked;
    } cases[] = {
        {kOpponent, kOpponent, 16, 1, true},
        {kOpponent, 16, kOpponent, 0, false},
        {kOpponent, 0, kOpponent, 2, true},
        {kOpponent, 0, 16, 0, false},
        {0, kOpponent, kOpponent, 0, false},
    };
    for (const Case& c : cases) {
        tp->aiRecord.markTarget() = c.mark;
        ms->ballControllerId = c.controllerSlot != 0 ? s.player(c.controllerSlot)->st.playerId : 0xFF;
        pair1[0] = c.opposingFirst;
        EXPECT_EQ(plAiMarkKickChoice(tp), c.choice) << int(c.mark) << " " << int(c.controllerSlot);
        EXPECT_EQ(plAiIsMarkedTarget(p), c.marked) << int(c.mark) << " " << int(c.controllerSlot);
    }
    EXPECT_EQ(plAiMarkKickChoice(nullptr), 0);
}

// The walking direction bends round an opponent standing 1.5 m ahead: by
// 1/16 turn left, then right when the left is blocked too.
TEST_F(DutyQueries, TheWalkBendsRoundOpponents)
{
    s.at(kPlayer, 0.0f, 0.0f);
    for (std::uint32_t slot = 12; slot <= 22; ++slot)
        s.at(slot, 9000.0f, 8000.0f - 600.0f * static_cast<float>(slot));
    gameAiTeam* t = gameAiTeamOf(0);
    ASSERT_NE(t, nullptr);
    auto walk = [&](std::uint16_t a) {
        t->distanceCacheSlot = 0;
        return plCheckWalkPath(p, a);
    };
    EXPECT_EQ(walk(0), 0) << "nobody in the way";
    s.at(kOpponent, 384.0f, 0.0f);
    EXPECT_EQ(walk(0), 0x1000);
    // Also one on the left bend (angle 0x1000: x = cos, z = -sin).
    s.at(16, 354.8f, -147.0f);
    EXPECT_EQ(walk(0), 0xF000);
}

}  // namespace

namespace {

// Jockeying at the edges of its distances and speeds: the trigger (the two
// directions 64/256 apart, or the ball within 256, 384 in mode 5), then a
// close opponent, or one slower in the way; never for the possessor or
// with the ball running at him.
TEST_F(DutyQueries, JockeyBehindACloseOpponent)
{
    game::Ball* b = s.ball();
    ASSERT_NE(b, nullptr);
    struct Case {
        const char* what;
        bool possessor;
        std::uint16_t mode;
        std::uint16_t a, bDir;
        std::int32_t dist, speed;
        float opponentDistSq;
        std::int32_t opponentSpeed;
        bool ballAtHim;
        bool jockey;
    } cases[] = {
        {"close and slow enough", false, 0, 0, 0x4000, 1000, 4352, 65536.0f, 6000, false, true},
        {"no trigger", false, 0, 0, 0x3F00, 257, 4352, 65536.0f, 6000, false, false},
        {"too fast to jockey", false, 0, 0, 0x4000, 1000, 4353, 65536.0f, 6000, false, false},
        {"mode 5 reaches farther", false, 5, 0, 0, 384, 4864, 82944.0f, 6000, false, true},
        {"mode 0 does not", false, 0, 0, 0, 256, 4864, 82944.0f, 6000, false, false},
        {"slower and in the way", false, 0, 0, 0, 256, 6000, 262144.0f, 1000, false, true},
        {"the possessor never", true, 0, 0, 0x4000, 1000, 4352, 65536.0f, 6000, false, false},
        {"the ball runs at him", false, 0, 0, 0x4000, 1000, 4352, 65536.0f, 6000, true, false},
    };
    for (const Case& c : cases) {
        ms->ballControllerId = c.possessor ? p->st.playerId : 0xFF;
        p->st.workWordB = c.mode;
        p->st.speed = 3000;
        p->st.angleTo[kOpponent] = p->st.moveDir;
        p->st.distSqTo[kOpponent] = c.opponentDistSq;
        o->st.speed = c.opponentSpeed;
        b->dir = c.ballAtHim ? static_cast<std::uint16_t>(p->st.ballAngle + 0x8000) : p->st.ballAngle;
        EXPECT_EQ(p->shouldJockey(c.a, c.bDir, c.dist, c.speed), c.jockey) << c.what;
    }
}

// The reception kick plays the ball on along the direction with its lift
// held within +-80 (a launch turns lift l into vertical speed -188 l).
TEST_F(DutyQueries, TheReceptionKickLimitsTheLift)
{
    game::Ball* b = s.ball();
    ASSERT_NE(b, nullptr);
    struct Case {
        std::int32_t lift;
        float vspeed;
    } cases[] = {{200, -15040.0f}, {80, -15040.0f}, {50, -9400.0f}, {-81, 15040.0f}};
    for (const Case& c : cases) {
        s.ballAt(100.0f, 0.0f);
        EXPECT_EQ(plReceptionKick(p, 0x2000, c.lift, 3000, 0), 1);
        EXPECT_EQ(b->dir, 0x2000);
        EXPECT_EQ(b->speed, 3000);
        EXPECT_FLOAT_EQ(b->vspeed, c.vspeed) << c.lift;
    }
    EXPECT_EQ(plReceptionKick(nullptr, 0, 0, 0, 0), 0);
}

// The holder's pressure: 2 within 1.5 m (384 squared inclusive), 1 within
// 3 m, else 0; the out value names the opponent.
TEST_F(DutyQueries, TheHolderIsPressedByHisNearestOpponent)
{
    struct Case {
        float distSq;
        std::int32_t level, out;
    } cases[] = {{147456.0f, 2, kOpponent}, {147457.0f, 1, kOpponent}, {589824.0f, 1, kOpponent}, {589825.0f, 0, 0}};
    for (const Case& c : cases) {
        p->st.distSqTo[kOpponent] = c.distSq;
        std::int32_t out = -1;
        EXPECT_EQ(plAiHolderDecisionA(p, &out), c.level) << c.distSq;
        EXPECT_EQ(out, c.out) << c.distSq;
    }
}

// The opposing lead frame leaves the ball's frame byte and the result
// point as it found them; with nobody named it is 0.
TEST_F(DutyQueries, TheOpposingLeadFrameRestoresWhatItPlanned)
{
    game::Manager* m = game::Manager::current();
    game::Ball* b = s.ball();
    s.ballAt(2000.0f, 0.0f);
    std::uint8_t* pair1 = m->cursors->ballPlayerPair(1);
    pair1[0] = 255;
    EXPECT_EQ(game::defend::otherLeadFrame(*p), 0);
    pair1[0] = kOpponent;
    s.at(kOpponent, 1000.0f, 0.0f);
    o->st.topSpeed = 6400;
    b->targetFrame = 77;
    m->actors.ballResultPoint[0] = 1.0f;
    m->actors.ballResultPoint[2] = 3.0f;
    const std::int32_t f = game::defend::otherLeadFrame(*p);
    EXPECT_GE(f, 0);
    EXPECT_LT(f, 77) << "he is 4 m from a still ball";
    EXPECT_EQ(b->targetFrame, 77);
    EXPECT_FLOAT_EQ(m->actors.ballResultPoint[0], 1.0f);
    EXPECT_FLOAT_EQ(m->actors.ballResultPoint[2], 3.0f);
}

}  // namespace
