// The situation tests of the contact decisions (someone in the ball's way,
// adjusting the run, the ball crossing, the touch direction kept inside),
// and the candidate and speed queries of a player.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

namespace {

constexpr std::uint16_t turn256(std::int32_t n) { return static_cast<std::uint16_t>(n * 256); }

class ContactSituations : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        p = s.at(5, 0.0f, 0.0f);
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        p->setAction(0, 0);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        ms->gameToucherLog[0] = 255;
        for (int side = 0; side < 2; ++side)
            s.match.manager->cursors->ballPlayerPair(side)[0] = s.match.manager->cursors->ballPlayerPair(side)[1] = 255;
    }

    void ballAt(float x, float z, std::uint16_t dir, std::int32_t speed)
    {
        s.ballAt(x, z);
        game::Ball* b = s.ball();
        b->dir = dir;
        b->speed = speed;
        b->pos[1] = -28.0f;
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathY[i] = -28.0f;
        p->st.ballAngle = p->angleToPoint(x, z);
    }

    game::Player* p = nullptr;
};

TEST_F(ContactSituations, TheKeeperOnTheLineToTheBallBlocksWithin24)
{
    ballAt(1000.0f, 0.0f, 0, 2000);
    game::Player* k = s.player(12);
    ASSERT_TRUE(k->isActive());
    struct Row {
        std::int32_t off;
        std::int32_t mode;
        std::int32_t blocked;
    };
    for (const Row& r : {Row{24, 0, 1}, Row{25, 0, 0}, Row{24, 1, 1}}) {
        p->st.frameFlags = 0;
        p->st.angleTo[12] = turn256(r.off);
        p->st.distSqTo[12] = 500000.0f;
        EXPECT_EQ(p->isBallPathBlocked(r.mode), r.blocked) << r.off;
    }
    // Asked again in the same frame: the first answer, whatever changed.
    p->st.frameFlags = 0;
    p->st.angleTo[12] = turn256(24);
    EXPECT_EQ(p->isBallPathBlocked(0), 1);
    p->st.angleTo[12] = turn256(100);
    EXPECT_EQ(p->isBallPathBlocked(1), 1);
    // Farther than the ball's point: no block.
    p->st.frameFlags = 0;
    p->st.angleTo[12] = 0;
    p->st.distSqTo[12] = 2000000.0f;
    EXPECT_EQ(p->isBallPathBlocked(0), 0);
}

// His side's first ball player blocks him within 40/256 of the line to the
// ball's point when nearer to it; a team-mate giving way (action 69) makes
// room and blocks nobody. Here the asker is the first ball player himself,
// so the second one (slot 9) is the one that counts.
TEST_F(ContactSituations, TheOwnBallPlayerBlocksUnlessHeIsGivingWay)
{
    ballAt(1000.0f, 0.0f, 0, 0);
    game::Player* mate = s.player(9);
    ASSERT_NE(mate, nullptr);
    s.match.manager->cursors->ballPlayerPair(0)[0] = 5;
    s.match.manager->cursors->ballPlayerPair(0)[1] = 9;
    p->st.angleTo[9] = turn256(40);
    p->st.distSqTo[9] = 500000.0f;
    // The opposing keeper well away from the line.
    p->st.angleTo[12] = turn256(128);
    p->st.distSqTo[12] = 2000000.0f;
    struct Row {
        const char* what;
        std::uint8_t action;
        std::int32_t off;
        std::int32_t blocked;
    };
    const Row rows[] = {
        {"standing on the line", 0, 40, 1},
        {"just off the line", 0, 41, 0},
        {"giving way on the line", 69, 40, 0},
        {"chasing on the line", 27, 40, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        p->st.frameFlags = 0;
        mate->setAction(r.action, 2);
        p->st.angleTo[9] = turn256(r.off);
        EXPECT_EQ(p->isBallPathBlocked(0), r.blocked);
    }
}

TEST_F(ContactSituations, AdjustingTheRunAndTheCrossingBall)
{
    // At speed 1500 the run can be adjusted whatever the angles, unless
    // the ball runs away along his line.
    ballAt(600.0f, 0.0f, turn256(64), 3000);
    p->st.speed = 1500;
    p->st.moveDir = turn256(100);
    EXPECT_TRUE(p->canAdjustRun());
    s.ball()->dir = 0;
    EXPECT_FALSE(p->canAdjustRun());

    // The ball 96/256 off the movement crosses in front; at 97 the test
    // against the given direction decides.
    p->st.speed = 3000;
    p->st.facing = 0;
    p->st.moveDir = turn256(30);
    s.ball()->dir = static_cast<std::uint16_t>(turn256(30) + turn256(96));
    EXPECT_TRUE(p->isBallCrossingFront(s.ball()->dir));
    s.ball()->dir = static_cast<std::uint16_t>(turn256(30) + turn256(97));
    EXPECT_FALSE(p->isBallCrossingFront(s.ball()->dir));
    EXPECT_TRUE(p->isBallCrossingFront(static_cast<std::uint16_t>(s.ball()->dir + turn256(40))));
}

TEST_F(ContactSituations, TheTouchDirectionIsKeptInsideTheTouchLines)
{
    // The ball by the touch line at z 8600: a touch out over it turns toward
    // facing + 0x4800 by at most 0x4000.
    ballAt(0.0f, 8600.0f, 0, 0);
    p->st.facing = 0;
    const std::uint16_t r = 0x4800;
    const auto a = static_cast<std::uint16_t>(r + 0x5000);  // toward +z, off the pitch
    ASSERT_GE(8600.0f + static_cast<float>(gameAngleZ(a, 768)), 8729.0f);
    EXPECT_EQ(p->keepTouchDirInside(a), static_cast<std::uint16_t>(a - 0x4000));
    // Well inside: kept.
    ballAt(0.0f, 0.0f, 0, 0);
    EXPECT_EQ(p->keepTouchDirInside(a), a);
    // Motion 1033 plays facing - 0x3800 whatever the stick says.
    p->anime->startMotionAt(1033, 0.0f, false, 0.0f, 0);
    p->st.facing = 0x2000;
    ms->plSteerOverride = 0x1;
    EXPECT_EQ(p->receiveTouchDir(), static_cast<std::uint16_t>(0x2000 - 0x3800));
    ms->plSteerOverride = 0;
}

TEST_F(ContactSituations, CandidatesAndTurnSpeeds)
{
    // Both candidates empty: the player's own slot.
    ms->aiFrame.candidatePair[0][0] = ms->aiFrame.candidatePair[0][1] = 255;
    EXPECT_EQ(p->otherCandidate(), 5);
    ms->aiFrame.candidatePair[0][0] = 5;
    ms->aiFrame.candidatePair[0][1] = 7;
    EXPECT_EQ(p->otherCandidate(), 7);
    ms->aiFrame.candidatePair[0][0] = 3;
    EXPECT_EQ(p->otherCandidate(), 3);

    // A turn of 16 units keeps the speed, 17 scales it.
    p->st.moveDir = 0;
    p->st.speed = 6000;
    EXPECT_EQ(p->scaleSpeedByTurn(16), 16);
    EXPECT_EQ(p->st.speed, 6000);
    EXPECT_EQ(p->scaleSpeedByTurn(16384), 16384);
    EXPECT_EQ(p->st.speed, 3000);

    // The nearest opponents ahead: the two nearest predicted points, the
    // later one winning a tie; the pair is left for the other side.
    for (std::uint32_t slot = 12; slot <= 22; ++slot)
        s.at(slot, 9000.0f, 9000.0f)->st.vel[0] = 0.0f;
    s.at(14, 1000.0f, 0.0f);
    s.at(15, 0.0f, 1000.0f);
    s.at(16, 300.0f, 0.0f);
    for (std::uint32_t slot : {14u, 15u, 16u})
        s.player(slot)->st.vel[0] = s.player(slot)->st.vel[2] = 0.0f;
    EXPECT_EQ(p->nearestOpponentAhead(0.0f, 0.0f), 300 * 300);
    EXPECT_EQ(ms->aiFrame.candidatePair[1][0], 16);
    EXPECT_EQ(ms->aiFrame.candidatePair[1][1], 15);
}

}  // namespace
