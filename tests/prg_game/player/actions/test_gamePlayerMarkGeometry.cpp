// The marking and covering geometry: the zone of the ball, the mark
// distance and spacing, the limit by the opponent, how far along the danger
// line a defender can cover, the side step and the walk choice. Every
// expected value is worked by hand from the positions and fields each case
// sets.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerDefendFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class MarkGeometry : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->restartKind = 0;
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        ms->aiFrame.comLevelSetting = 3;
        for (int side = 0; side < 2; ++side)
            m->cursors->aiBallPairs[side][0] = m->cursors->aiBallPairs[side][1] = 255;
        s.ballAt(2000.0f, 0.0f);
        b = s.ball();
        b->dir = 0x8000;
        b->speed = 2000;
        b->touchKind = 0;
        p = s.at(9, 0.0f, 0.0f);
        ASSERT_EQ(p->st.attackDir, 1);
        p->st.controlKind = 2;
        p->st.action = 22;
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        p->st.skillB = 40;
        p->st.ballAngle = 0;
        p->st.ballDist = 2000;
        p->st.ballDistSq = 2000 * 2000;
        p->st.ownGoalAngle = 0x8000;
    }
    void ballPathX(float x)
    {
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathX[i] = x;
    }
    void ballPathY(float y)
    {
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathY[i] = y;
    }

    game::Manager* m = nullptr;
    game::Ball* b = nullptr;
    game::Player* p = nullptr;
};

TEST_F(MarkGeometry, TheZoneOfTheBallFollowsItsPointTenFramesAheadSeenFromTheDefender)
{
    struct Case {
        float x, z;  // the ball's path x and its z now
        bool otherSide;
        std::int32_t zone;
    };
    const Case cases[] = {
        {-10000.0f, 0.0f, false, 4},      // inside the own penalty area
        {-10000.0f, 6000.0f, false, 3},   // as deep, outside the area's width
        {-9264.0f, 0.0f, false, 2},       // on the area's line: not beyond it
        {-4097.0f, 0.0f, false, 2},
        {-4096.0f, 0.0f, false, 1},
        {-1.0f, 0.0f, false, 1},
        {0.0f, 0.0f, false, 0},
        {10000.0f, 0.0f, true, 4},        // the other side attacks toward -x
        {10000.0f, 0.0f, false, 0},
    };
    game::Player* q = s.at(20, 0.0f, 0.0f);
    ASSERT_EQ(q->st.attackDir, -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.z);
        ballPathX(c.x);
        b->pos[2] = c.z;
        EXPECT_EQ((c.otherSide ? q : p)->ballZone(), c.zone);
    }
}

TEST_F(MarkGeometry, TheMarkDistanceDependsOnTheBallTheLevelAndTheGoalDistance)
{
    struct Case {
        const char* what;
        std::int32_t ballSpeed, level;
        std::uint8_t controlKind;
        std::int32_t goalDist;
        bool ballPlayer;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"slow ball", 1000, 3, 2, 3465, false, 56},
        // Near the own goal the level table: level 3 gives 128.
        {"near goal, level 3", 2000, 3, 2, 3465, false, 128},
        // Level 1 is lifted to 2 for the computer (160), then at least 384
        // for a computer player at level 2 or below.
        {"near goal, level 1", 2000, 1, 2, 3465, false, 384},
        {"near goal, a pad's player", 2000, 1, 0, 3465, false, 96},
        // Far from goal: 12800 / 128 + 2 x (64 - 40) = 148.
        {"far from goal", 2000, 3, 2, 12800, false, 148},
        // The side's ball player while nobody controls the ball: 80.
        {"ball player, loose ball", 2000, 3, 2, 12800, true, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b->speed = c.ballSpeed;
        ms->aiFrame.comLevelSetting = c.level;
        p->st.controlKind = c.controlKind;
        p->st.ownGoalDistSq = c.goalDist * c.goalDist;
        m->cursors->aiBallPairs[0][0] = c.ballPlayer ? p->st.slot : 255;
        pldef::holdTimer(*p) = 0;
        EXPECT_EQ(p->markDistance(), c.expected);
    }
}

TEST_F(MarkGeometry, TheMarkSpacingGrowsWithTheGoalDistanceAndVanishesForABallComingStraightOn)
{
    // Level 3: 1536 x 12800 / 26930 = 730 (between 192 and 1024).
    game::Player* O = s.at(20, 3000.0f, 0.0f);
    m->cursors->aiBallPairs[1][0] = O->st.slot;
    p->st.ownGoalDistSq = 12800 * 12800;
    struct Case {
        const char* what;
        std::uint16_t ballAngle, ballDir, oFacing;
        std::int32_t ballDist, level;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"ball toward his goal", 0x8000, 0x8000, 0, 2000, 3, 730},
        {"ball ahead, coming on, near", 0, 0x8000, 0, 500, 3, 730},
        {"ball ahead, the opponent faces his own goal", 0, 0x8000, 0, 2000, 3, 730},
        {"ball ahead running on from him", 0, 0, 0, 2000, 3, 0},
        // Level 0: 2560 x 12800 / 13465 = 2433, at most 2560; the straight
        // ball does not cancel it.
        {"level 0", 0, 0, 0, 500, 0, 2433},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->st.ballAngle = c.ballAngle;
        b->dir = c.ballDir;
        O->st.facing = c.oFacing;
        p->st.ballDist = c.ballDist;
        ms->aiFrame.comLevelSetting = c.level;
        EXPECT_EQ(p->markSpacing(0), c.expected);
    }
}

TEST_F(MarkGeometry, TheOpponentLimitsTheMarkDistance)
{
    game::Player* C = s.at(20, 1000.0f, 0.0f);
    struct Case {
        const char* what;
        std::uint32_t cGoalDistSq;
        std::int32_t ballSpeed;
        std::uint16_t ballAngle;
        std::int32_t ballDist, a, expected;
    };
    const Case cases[] = {
        // A slow ball: 95 % of the ball distance.
        {"slow ball", 100000000u, 500, 0x8000, 1000, 2000, 950},
        // The opponent within 32 m of goal, in front of the marker away from
        // his goal (angle 0 against the own goal's 0x8000): 640.
        {"opponent near goal in front", 50000000u, 2000, 0x8000, 1500, 2000, 640},
        // The ball 100/256 off the own goal's line and moving: the ball distance.
        {"ball off the goal line", 100000000u, 2000, 0x1C00, 1500, 2000, 1500},
        {"nothing limits", 100000000u, 2000, 0x8000, 1500, 2000, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        C->st.goalDistSq = static_cast<std::int32_t>(c.cGoalDistSq);
        b->speed = c.ballSpeed;
        p->st.ballAngle = c.ballAngle;
        p->st.ballDist = c.ballDist;
        EXPECT_EQ(p->markLimitByOpponent(C, c.a), c.expected);
    }
}

TEST_F(MarkGeometry, TheCoverSpacingStaysBetween64And8192)
{
    game::Player* O = s.at(20, 3000.0f, 0.0f);
    m->actors.ballResultPoint[0] = 3000.0f;
    m->actors.ballResultPoint[2] = 0.0f;
    b->speed = 0;
    // The ball and the opponent both behind him (toward +x, away from his
    // goal) with the opponent attacking -x: 64 at once.
    for (int i = 0; i < game::kBallPathFrames; ++i) {
        b->pathX[i] = 2000.0f;
        b->pathZ[i] = 0.0f;
    }
    // Seen from him the ball lies at angle 0, its line to his goal at 0x8000;
    // the opponent at angle 0 attacks toward 0x8000.
    p->st.ballAngle = 0;
    O->st.goalAngle = 0x8000;
    EXPECT_EQ(p->coverSpacing(O, 80), 64);
    // Standing 30 m off the line he never gets there in time: the cap.
    p->st.ballAngle = 0x4000;
    p->st.pos[2] = 7700.0f;
    p->st.pos[0] = -12000.0f;
    p->st.ownGoalAngle = p->angleToPoint(-13465.0f, 0.0f);
    EXPECT_EQ(p->coverSpacing(O, 200), 8192);
}

TEST_F(MarkGeometry, TheSideStepIsTakenAgainstAnOpponentCloseByAtAWalk)
{
    game::Player* N = s.at(20, 200.0f, 0.0f);
    p->st.nearBySide[1][0] = N->st.slot;
    N->st.speed = 5000;
    N->st.ballDistSq = 1000 * 1000;
    b->dir = 0;
    ballPathY(-100.0f);
    struct Case {
        const char* what;
        std::int32_t s;
        bool possessor;
        bool expected;
    };
    const Case cases[] = {
        {"walking pace, opponent 200 away", 4000, false, true},
        {"the ball's controller never side-steps", 4000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ms->ballControllerId = c.possessor ? p->st.playerId : 0xFF;
        EXPECT_EQ(p->needsSideStep(0, 0, 300, c.s), c.expected);
    }
}

TEST_F(MarkGeometry, TheWalkModeIsTurnAndRunCloseByOrWithTheBallBehind)
{
    struct Case {
        const char* what;
        std::int32_t dT, b;
        float ballY;
        bool expected;
    };
    const Case cases[] = {
        {"close to the target", 319, 0, -400.0f, true},
        {"a high ball", 320, 120, -400.0f, false},
        {"ball far behind him", 600, 120, -28.0f, true},
        {"nearly there, ball behind", 500, 112, -28.0f, true},
        {"not a role class 5 player", 600, 100, -28.0f, false},
    };
    b->vspeed = 0.0f;
    b->speed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ballPathY(c.ballY);
        EXPECT_EQ(p->chooseWalkMode(c.dT, c.b), c.expected);
    }
}

}  // namespace
