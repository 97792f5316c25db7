// The lofted kick and the cross at their key frames: where the ball comes
// down against the target the kick was given, and the free lane and the
// cross point rules with values worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerSetPieceTakerFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

void plAiSetBehaviour(game::Player* player, std::uint8_t behaviour);

namespace {

class LoftedKicks : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        sysRandomSeed(&sysRandomProgram, 77);
        for (std::uint32_t n = 1; n <= 22; ++n)
            plAiSetBehaviour(s.player(n), 55);
        m = s.match.manager;
        ball = m->ball;
        ms->ballControllerId = ms->ballHolderId = 0xFF;
    }

    // The kicker stands with the ball at rest at his feet at (x, z).
    game::Player* kickerAt(std::uint32_t slot, float x, float z)
    {
        game::Player* p = s.player(slot);
        p->st.pos[0] = p->st.targetX = x - 40.0f * static_cast<float>(p->st.attackDir);
        p->st.pos[2] = p->st.targetZ = z;
        p->st.facing = p->st.baseFacing;
        p->st.speed = 0;
        ball->placeAt(x, z);
        ball->predictPath(game::kBallPathFrames);
        return p;
    }

    // Where the ball first comes back down to the ground along its path
    // (its horizontal distance from (x, z)); -1 when it does not land.
    float landingDistance(float x, float z)
    {
        ball->predictPath(game::kBallPathFrames);
        bool up = false;
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            const float y = ball->pathY[i];
            if (y < -100.0f)
                up = true;
            if (up && y >= -40.0f)
                return std::hypot(ball->pathX[i] - x, ball->pathZ[i] - z);
        }
        return -1.0f;
    }

    // The nearest the ball's path comes, on its way down, to (x, z).
    float closestDescent(float x, float z)
    {
        ball->predictPath(game::kBallPathFrames);
        float best = 1.0e9f;
        for (int i = 1; i < game::kBallPathFrames; ++i)
            if (ball->pathY[i] > ball->pathY[i - 1])
                best = std::min(best, std::hypot(ball->pathX[i] - x, ball->pathZ[i] - z));
        return best;
    }

    game::Manager* m = nullptr;
    game::Ball* ball = nullptr;
};

TEST_F(LoftedKicks, ALobOfGivenPowerComesDownAtItsLength)
{
    // Kind 5: direction in the kick target's z word, length (power >> 3) x
    // 1024. The search wants the ball 2 m up (-512) at that length, so it
    // lands a little beyond it. Power 64 and 96: 8192 and 12288 (32 m and
    // 48 m).
    struct Case {
        std::uint8_t power;
        float length;
    };
    for (const Case c : {Case{64, 8192.0f}, Case{96, 12288.0f}}) {
        game::Player* p = kickerAt(7, -4000.0f, 0.0f);
        const std::uint16_t along = p->st.baseFacing;
        p->st.kickPower = c.power;
        plsp::kickKind(*p) = 5;
        plsp::kickTargetZ(*p) = static_cast<float>(along);
        p->kickLofted();
        EXPECT_GT(ball->speed, 0) << int(c.power);
        EXPECT_LE(plAngleDiff8(ball->dir, along), 8) << "along the given direction, within its error";
        const float land = landingDistance(-4000.0f, 0.0f);
        EXPECT_GT(land, c.length * 0.9f) << int(c.power);
        EXPECT_LT(land, c.length * 1.4f) << int(c.power);
    }
}

TEST_F(LoftedKicks, ASavedLoftedKickTriesTheQuickClearanceAndThenThePass)
{
    // A computer kicker at midfield, 48 m from his own goal: the quick
    // clearance is only for the last 16 m, so the first starter does
    // nothing; the pass starter, with no receiver preset, hands over to the
    // cross (target slot 128) and starts nothing either.
    game::Player* p = kickerAt(7, 0.0f, 0.0f);
    p->st.controlKind = 1;
    p->st.ownGoalDistSq = 12288 * 12288;
    p->setAction(1, 0);
    plsp::kickKind(*p) = 0;
    for (std::uint8_t preset : {std::uint8_t{0}, std::uint8_t{255}}) {
        p->st.targetSlot = preset;
        EXPECT_EQ(p->startKick8(), 0) << int(preset);
        EXPECT_EQ(p->st.action, 1) << int(preset);
        EXPECT_EQ(p->startKick8Second(), 0) << int(preset);
        EXPECT_EQ(p->st.targetSlot, 128) << int(preset);
        EXPECT_EQ(p->st.action, 1) << int(preset);
    }
}

TEST_F(LoftedKicks, AFreeLaneTakesTheCandidateWithTheFarthestNearOpponent)
{
    // Every opponent far away but one standing at (5000, 600): the five
    // candidates z - 1024 .. z + 1024 round z = 0 have him at squared
    // distances 600^2 + 1024^2 ... The largest within 8 m is z = -1024
    // (1624^2); the one farthest away wins.
    game::Player* p = s.player(7);
    const std::uint32_t first = p->st.slot <= 11 ? 12 : 1;
    for (std::uint32_t n = first; n < first + 11; ++n) {
        s.player(n)->st.pos[0] = -12000.0f;
        s.player(n)->st.pos[2] = 8000.0f;
    }
    s.player(first + 3)->st.pos[0] = 5000.0f;
    s.player(first + 3)->st.pos[2] = 600.0f;
    EXPECT_FLOAT_EQ(p->freestLane(5000.0f, 0.0f), -1024.0f);
    // Nobody within 8 m of any candidate: the receiver's own z.
    s.player(first + 3)->st.pos[0] = -12000.0f;
    EXPECT_FLOAT_EQ(p->freestLane(5000.0f, 0.0f), 0.0f);
}

TEST_F(LoftedKicks, ACornerCrossGoesToAPointInFrontOfGoalAndComesDownThere)
{
    // A corner (restart kind 3, play stopped) from the right: no team-mate
    // is a candidate at a corner, and with every team-mate kept back
    // (x below 7216 in the attack direction) the cross goes to a point:
    // x = 11161 + (0..1535) in the attack direction; the crosser stands at
    // |z| >= 2344, so z = 512 - (0..2047) toward his own side's sign.
    game::Player* p = s.player(8);
    const float dir = static_cast<float>(p->st.attackDir);
    const std::uint32_t first = p->st.slot <= 11 ? 1 : 12;
    for (std::uint32_t n = first; n < first + 11; ++n)
        if (s.player(n) != p)
            s.player(n)->st.pos[0] = -2000.0f * dir;
    ms->restartKind = 3;
    ms->status.setByte(game::MatchStatus::kStoppageActive, 1);
    ASSERT_FALSE(gameIsPlayOn());
    kickerAt(p->st.slot, 13100.0f * dir, 8300.0f);
    p->st.controlKind = 2;
    for (std::uint32_t n = 1; n <= 22; ++n)
        plAiSense(s.player(n), 1);
    EXPECT_EQ(p->chooseCrossTarget(), 0) << "a point, no receiver";
    const float tx = plsp::kickTargetX(*p), tz = plsp::kickTargetZ(*p);
    EXPECT_GE(tx * dir, 11161.0f);
    EXPECT_LT(tx * dir, 11161.0f + 1536.0f);
    EXPECT_GE(tz, -1535.0f);
    EXPECT_LE(tz, 512.0f);
    // The strike: a corner's cross is the lofted kind, and it comes down
    // within 6 m of the point it was given (the direction error and the
    // aim against the curl turn it by up to about 1/16 turn over the 35 m).
    p->st.targetSlot = 0;
    plsp::actionSpeed(*p) = 0;
    p->executeCross();
    EXPECT_EQ(plsp::kickKind(*p), 0);
    EXPECT_GE(ball->speed, 0x2800);
    EXPECT_LT(closestDescent(tx, tz), 1536.0f);
}

}  // namespace

namespace {

// A bump in the run-up of a timed kick (sub-state 5) plays the stumble 871
// in the kick's place. The stumble has no key frame to strike at and no
// frame to break off from, so once it has played out he leaves the lofted
// pass (a stumble's end gives up the ball: action 24) instead of standing
// on its last frame.
TEST_F(LoftedKicks, AStumbleInPlaceOfTheKickHandsTheKickerOnAtItsEnd)
{
    game::Player* p = kickerAt(7, 0.0f, 0.0f);
    p->st.controlKind = 1;
    // The ball rolls away 10 m off; he kicked nothing lately.
    ball->placeAt(2560.0f, 0.0f);
    ball->speed = 2048;
    ball->dir = p->st.baseFacing;
    ball->predictPath(game::kBallPathFrames);
    p->st.kickClock = 1000.0f;
    p->setAction(8, 5);
    p->contactReaction(871, 0);
    p->anime->syncAndStep();
    ASSERT_EQ(plMotionKey(p->anime), 0);
    bool left = false;
    for (int i = 0; i < 600 && !left; ++i) {
        p->runLoftedPass();
        left = p->st.action != 8;
        if (!left)
            p->anime->syncAndStep();
    }
    EXPECT_TRUE(left) << "still in action 8 sub-state " << int(p->st.subState);
    EXPECT_EQ(p->st.action, 24);
}

}  // namespace
