// The slides: the miss test at the contact frame, the start step when the
// own side has the ball, the default slide motion by speed and turn, the
// slide distance test, and a slide at a carrier that gets the player up
// again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerSlideFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

void plAiSetBehaviour(game::Player* player, std::uint8_t behaviour);

namespace {

class Slide : public gametest::StartedMatch {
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
        p = s.at(5, 0.0f, 0.0f);
        t = s.at(16, 4096.0f, 0.0f);
        s.ballAt(4096.0f, 3000.0f);
        s.ball()->touchKind = 0;
        for (game::Player* q : {p, t}) {
            q->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
            q->st.kickClock = 60.0f;
            q->st.speed = 0;
            q->st.controlKind = 0;
            q->st.facing = q->st.moveDir = 0;
        }
        giveBall(nullptr);
        sense();
    }

    void giveBall(game::Player* holder)
    {
        ms->ballControllerId = ms->ballHolderId = holder != nullptr ? holder->st.playerId : 0xFF;
        ms->gameToucherLog[0] = holder != nullptr ? holder->st.slot : 255;
    }

    void sense()
    {
        for (std::uint32_t n = 1; n <= 22; ++n)
            plAiSense(s.player(n), 1);
    }

    // The ball lying still at the given distance and angle from p.
    void ballFromP(float dist, std::uint16_t angle)
    {
        s.ballAt(p->st.pos[0] + gameAngleXf(angle, dist), p->st.pos[2] + gameAngleZf(angle, dist));
    }

    // The goal-mouth position: worked in the defender's own half (x
    // measured toward his own goal): the ball lies 2465 in front of the own
    // goal line on its centre, the defender (5) 450 beside it running at it
    // at 5000, the opponent lead (16) 400 from it on the goal side of his
    // run, moving onto it; 6 is the defender's partner, 750 beside the
    // ball. Everybody computer-driven in the given action.
    void poseGoalMouth(std::int32_t level, std::uint16_t action)
    {
        game::Player* q = s.player(5);
        game::Player* o = s.player(16);
        const float dir = static_cast<float>(q->st.attackDir);
        s.at(5, -11000.0f * dir, 450.0f);
        s.at(16, -10600.0f * dir, 0.0f);
        s.at(6, -11000.0f * dir, 750.0f);
        s.ballAt(-11000.0f * dir, 0.0f);
        giveBall(nullptr);
        ms->aiFrame.comLevelSetting = level;
        auto* pair0 = s.match.manager->cursors->ballPlayerPair(0);
        auto* pair1 = s.match.manager->cursors->ballPlayerPair(1);
        pair0[0] = 5;
        pair0[1] = 6;
        pair1[0] = 16;
        pair1[1] = 255;
        for (game::Player* x : {q, o, s.player(6)}) {
            x->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
            x->setAction(1, 0);
            x->st.kickClock = 60.0f;
            x->st.controlKind = 2;
        }
        q->setAction(action, 0);
        q->st.speed = 5000;
        q->st.facing = q->st.moveDir = q->angleToPoint(-11000.0f * dir, 0.0f);
        o->st.facing = o->st.moveDir = o->angleToPoint(-11000.0f * dir, 0.0f);
        o->st.speed = 3000;
        for (float& v : o->st.vel)
            v = 0.0f;
    }

    game::Player* p = nullptr;
    game::Player* t = nullptr;
};

}  // namespace

TEST_F(Slide, TheMissTestTurnsOnlyWhenTheBallIsBeyond640)
{
    struct Row {
        const char* what;
        float dist;
        std::int32_t off;  // angle16 off the body angle
        bool keeperHasIt;
        bool turns;
        std::int32_t turnAmount;  // the turn the rate is worked from
    };
    // Beyond 640 and at least 8192 off the body the slider turns round;
    // the turn amount is at least 10922 (a third of a half turn) and at
    // most 24576.
    const Row rows[] = {
        {"639.5 away, a quarter turn off", 639.5f, 16384, false, false, 0},
        {"641.5 away, a quarter turn off", 641.5f, 16384, false, true, 16384},
        {"641.5 away, just past 8192 off", 641.5f, 8200, false, true, 10922},
        {"641.5 away, 8000 off", 641.5f, 8000, false, false, 0},
        {"1000 away, half a turn off", 1000.0f, 32000, false, true, 24576},
        {"641.5 away, the keeper has the ball", 641.5f, 16384, true, false, 0},
    };
    game::Player* keeper = s.player(12);
    for (const Row& row : rows) {
        p->anime->startMotionAt(879, 48.0f, false, 0.0f, 0);
        p->setAction(13, 1);
        const std::uint16_t body = p->anime->getBodyAngle();
        ballFromP(row.dist, static_cast<std::uint16_t>(body + row.off));
        giveBall(nullptr);
        if (row.keeperHasIt)
            ms->ballControllerId = keeper->st.playerId;
        const std::uint8_t answer = p->slideMissTurn();
        EXPECT_EQ(answer, row.turns ? 1 : 0) << row.what;
        if (row.turns) {
            EXPECT_EQ(p->st.action, 13) << row.what;
            EXPECT_EQ(p->st.subState, 2) << row.what;
            const std::int32_t m = plMotionId(p->anime);
            EXPECT_TRUE(m == 803 || m == 804) << row.what << ": motion " << m;
            const std::int32_t n = plMotionFrames(m) - 2;
            ASSERT_GT(n, 0);
            // The ball's angle is worked from its position: allow one unit.
            EXPECT_NEAR(p->st.turnRate, row.turnAmount / n, 1) << row.what;
            // The turn starts from the body angle and takes its first step
            // at once.
            EXPECT_EQ(plAngleDiff(p->st.facing, body), p->st.turnRate) << row.what;
        } else {
            EXPECT_EQ(p->st.subState, 1) << row.what;
            EXPECT_EQ(plMotionId(p->anime), 879) << row.what;
        }
    }
}

TEST_F(Slide, TheStartStepGivesUpWhenTheOwnSideHasTheBall)
{
    // A team-mate holds the ball in midfield: the slide is called off.
    game::Player* mate = s.at(6, 1024.0f, 0.0f);
    giveBall(mate);
    s.ballAt(1024.0f, 0.0f);
    p->setAction(13, 0);
    p->plActSlideTackle();
    EXPECT_EQ(p->st.action, 1);
    EXPECT_EQ(p->st.subState, 0);
}

TEST_F(Slide, TheDefaultSlideMotionFollowsSpeedAndTurn)
{
    struct Row {
        std::int32_t speed;
        std::int32_t turn8;  // 1/256 turn off the body angle
        std::int32_t motion;
    };
    // Below 1664 the slow-run slides (883, 884), else 879 and 880; a turn
    // above 24/256 takes the turned one.
    const Row rows[] = {{1663, 0, 883}, {1664, 0, 879}, {1664, 24, 879}, {1664, 26, 880}, {1663, 26, 884}};
    for (const Row& row : rows) {
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(1, 0);
        const std::uint16_t body = p->anime->getBodyAngle();
        p->st.facing = p->st.moveDir = body;
        p->st.speed = row.speed;
        ballFromP(1024.0f, static_cast<std::uint16_t>(body + row.turn8 * 256));
        // A high ball in the middle of the pitch: no low slide, no slide
        // that plays it out.
        for (int i = 0; i < game::kBallPathFrames; ++i)
            s.ball()->pathY[i] = -600.0f;
        giveBall(nullptr);
        ASSERT_TRUE(p->slideMotionSearch(p->st.slot, 0)) << row.speed << "/" << row.turn8;
        EXPECT_EQ(plMotionId(p->anime), row.motion) << row.speed << "/" << row.turn8;
        EXPECT_EQ(p->st.action, 13);
        EXPECT_EQ(p->st.subState, 1);
    }
}

TEST_F(Slide, TheSlideDistanceTest)
{
    s.ballAt(0.0f, 0.0f);
    giveBall(nullptr);
    const std::int32_t far = 2048 * 2048;
    EXPECT_TRUE(p->maySlideAtDistance(far));
    EXPECT_FALSE(p->maySlideAtDistance(far + 1));
    // A ball in the air above sbs(144) is out of a slide's reach.
    for (int i = 0; i < game::kBallPathFrames; ++i)
        s.ball()->pathY[i] = static_cast<float>(-p->scaleByStature(144));
    EXPECT_FALSE(p->maySlideAtDistance(100));
    s.ballAt(0.0f, 0.0f);
    for (int i = 0; i < game::kBallPathFrames; ++i)
        s.ball()->pathY[i] = -28.0f;
    // A loose ball of touch state 11 only within 1024.
    s.ball()->touchKind = 11;
    EXPECT_TRUE(p->maySlideAtDistance(1024 * 1024));
    EXPECT_FALSE(p->maySlideAtDistance(1024 * 1024 + 1));
    s.ball()->touchKind = 0;
    // Never while the own side holds the ball.
    giveBall(s.at(6, 2000.0f, 0.0f));
    EXPECT_FALSE(p->maySlideAtDistance(100));
}

TEST_F(Slide, ASlideAtACarrierEndsWithThePlayerUp)
{
    // The opponent carries the ball 3 m ahead; the defender slides at him
    // running at 5000 and gets up (action 1) when the slide is over.
    t = s.at(16, 768.0f, 0.0f);
    s.ballAt(800.0f, 0.0f);
    giveBall(t);
    p->st.speed = 5000;
    p->st.facing = p->st.moveDir = p->angleToPoint(768.0f, 0.0f);
    p->st.controlKind = 2;
    sense();
    p->setAction(13, 0);
    int f = 0;
    for (; f < 900 && p->st.action == 13; ++f) {
        p->plActSlideTackle();
        p->anime->syncAndStep();
    }
    EXPECT_LT(f, 900) << "still sliding after 15 s";
    EXPECT_EQ(p->st.action, 1);
}

TEST_F(Slide, TheGoalMouthSlideAndTheGatesBeforeIt)
{
    // In the goal-mouth position dq = 450² (between 384² and (16 x 3 +
    // 640)² at level 2), dO = 400² < dq, the opponent 41.6 degrees (29/256
    // turn) off the defender's line to the ball and running 131 degrees
    // across it.
    game::Player* q = s.player(5);
    // A cursor may hold the defender: a person's (controller 0) slides by
    // his button, the computer's (controller 8) leaves the decision here.
    constexpr std::uint8_t kNoCursor = 255;
    struct Row {
        const char* what;
        std::int32_t level;
        bool partnerSlides;
        std::uint8_t cursorController;
        std::uint8_t want;
    };
    const Row rows[] = {
        {"level 2", 2, false, kNoCursor, 1},
        {"level 1 never slides outside action 65", 1, false, kNoCursor, 0},
        {"the partner already slides at the ball", 2, true, kNoCursor, 0},
        {"held by the computer's cursor", 2, false, 8, 1},
        {"held by a person's cursor", 2, false, 0, 0},
    };
    gameCursor& c = s.match.manager->cursors->cursor[7];
    const gameCursor saved = c;
    for (const Row& row : rows) {
        poseGoalMouth(row.level, 1);
        if (row.partnerSlides)
            s.player(6)->setAction(13, 1);
        c = saved;
        if (row.cursorController != kNoCursor) {
            c.held = q->st.slot;
            c.controller = row.cursorController;
        }
        sense();
        ASSERT_FALSE(q->teamEntryMark());
        ASSERT_EQ(gameIsCursorPlayer(q), row.cursorController != kNoCursor) << row.what;
        EXPECT_EQ(q->decideSlideTackle(), row.want) << row.what;
        if (row.want == 1) {
            EXPECT_EQ(q->st.action, 13) << row.what;
            EXPECT_EQ(q->st.subState, 0) << row.what;
        } else {
            EXPECT_EQ(q->st.action, 1) << row.what;
        }
    }
    c = saved;
}

TEST_F(Slide, ASlideAtTheBallNeedsTheBallWithinReach)
{
    // A ball 20 m ahead is beyond every slide (more than 1152 away at f):
    // the decision answers 0 and leaves the player as he was.
    p->st.speed = 6000;
    p->st.facing = p->st.moveDir = p->angleToPoint(5120.0f, 0.0f);
    s.ballAt(5120.0f, 0.0f);
    giveBall(nullptr);
    sense();
    p->setAction(1, 0);
    EXPECT_EQ(p->decideSlideAtBall(1), 0);
    EXPECT_EQ(p->st.action, 1);
}

TEST_F(Slide, EveryRunningDecisionThatAsksTheSlideTackleStartsIt)
{
    // The goal-mouth position at level 2, asked by each decision that asks
    // the sliding tackle while the player runs without the ball: each one
    // hands him to the slide (action 13, sub-state 0) and ends its frame.
    // The position passes no other option of theirs (level 2 rules out the
    // loose-ball decision's goal-line choices, the ball is 2465 from the
    // goal line), so before the slide was asked they all left him running.
    struct Row {
        const char* what;
        std::uint16_t action;
        std::int32_t (*ask)(game::Player*);
    };
    const Row rows[] = {
        {"the loose-ball decision", 1, [](game::Player* q) { return q->decideLooseBall(q->st.ballAngle); }},
        {"the pressing run (15)", 15,
         [](game::Player* q) {
             q->actPress();
             return 0;
         }},
        {"the pressing run (67)", 67,
         [](game::Player* q) {
             q->actPress();
             return 0;
         }},
        {"the marking run (22)", 22,
         [](game::Player* q) {
             q->actMarkRun();
             return 0;
         }},
        {"the block's shoulder charge", 12,
         [](game::Player* q) { return q->tryBlockToAction13() ? 1 : 0; }},
        {"the run for a ball (27)", 27, [](game::Player* q) { return q->decideNextAction(17); }},
    };
    game::Player* q = s.player(5);
    for (const Row& row : rows) {
        poseGoalMouth(2, row.action);
        sense();
        const std::int32_t answer = row.ask(q);
        if (row.action == 1 || row.action == 12 || row.action == 27) {
            EXPECT_EQ(answer, 1) << row.what;
        }
        EXPECT_EQ(q->st.action, 13) << row.what;
        EXPECT_EQ(q->st.subState, 0) << row.what;
    }
}
