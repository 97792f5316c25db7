// The short touch of a ball at the player's feet.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class NearBallTouch : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        sysRandomSeed(&sysRandomProgram, 99);
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        s.ball()->touchKind = 0;
    }

    // Player 5 running at `speed` along `dir` from the origin.
    game::Player* runner(std::uint16_t dir, std::int32_t speed)
    {
        game::Player* p = s.at(5, 0.0f, 0.0f);
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        p->setAction(1, 0);
        p->st.facing = p->st.moveDir = dir;
        p->st.speed = speed;
        p->st.topSpeed = 7600;
        p->st.savedAction = 255;
        p->st.stickInput = 0;
        p->st.frameFlags = 0;
        return p;
    }

    // A ground ball starting `ahead` along `dir` and `across` to its left,
    // rolling along `ballDir` at `speed` (speed / 256 per frame).
    void rollBall(std::uint16_t dir, float ahead, float across, std::uint16_t ballDir, std::int32_t speed)
    {
        game::Ball* b = s.ball();
        const float x0 = static_cast<float>(gameAngleX(dir, static_cast<std::int32_t>(ahead)) +
                                            gameAngleX(static_cast<std::uint16_t>(dir + 0x4000), static_cast<std::int32_t>(across)));
        const float z0 = static_cast<float>(gameAngleZ(dir, static_cast<std::int32_t>(ahead)) +
                                            gameAngleZ(static_cast<std::uint16_t>(dir + 0x4000), static_cast<std::int32_t>(across)));
        const float dx = static_cast<float>(gameAngleX(ballDir, speed)) / 256.0f;
        const float dz = static_cast<float>(gameAngleZ(ballDir, speed)) / 256.0f;
        b->pos[0] = x0;
        b->pos[1] = -28.0f;
        b->pos[2] = z0;
        b->speed = speed;
        b->vspeed = 0.0f;
        b->dir = ballDir;
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = x0 + dx * static_cast<float>(i + 1);
            b->pathY[i] = -28.0f;
            b->pathZ[i] = z0 + dz * static_cast<float>(i + 1);
            b->pathSpeed[i] = speed;
            b->pathVspeed[i] = 0;
            b->pathDir[i] = ballDir;
        }
        plAiSenseAll();
        gameAiOrderByBallDistance();
    }
};

// A runner steering along his facing at 2000 and a ground ball rolling in
// toward his line ahead of him. With its point at the touch's contact frame
// within 1.125 m of him the short dribble touch starts: action 14,
// sub-state 129, motion 955. Farther out nothing starts and he keeps
// running; the dribble touch selector itself would reach for such a ball
// with its long motion 378, but the first of them lies 0.83 m beyond that
// touch's contact point (0.35 m ahead of him) six frames on, a run of about
// 7780 over seven frames, more than his top speed of 7600, so not even
// that starts.
TEST_F(NearBallTouch, StartsOnlyTheShortTouchOfABallAtTheFeet)
{
    const std::uint16_t dir = 0x8000;
    const std::uint32_t stickAlongDir = 128;  // the octant bits of 0x8000
    struct Case {
        float ahead, across;
        int turn;  // the ball's direction off his facing, 1/256 turn
        std::int32_t ballSpeed;
        bool atFeet;
    } cases[] = {
        {40.0f, 80.0f, -32, 4000, true},
        {60.0f, -40.0f, 32, 2000, true},
        {240.0f, 80.0f, 0, 2000, false},
        {240.0f, 20.0f, 16, 2000, false},
    };
    for (const Case& c : cases) {
        game::Player* p = runner(dir, 2000);
        rollBall(dir, c.ahead, c.across, static_cast<std::uint16_t>(dir + c.turn * 256), c.ballSpeed);
        ms->plSteerOverride = stickAlongDir;
        const std::int32_t i = plMotionFrameCount(6, p->motionSpeedFactor());
        const plBallPathPoint q = plBallPathAt(i);
        ASSERT_EQ(p->distSqToPoint(q.x, q.z) < 82945, c.atFeet) << c.ahead << " " << c.across;
        if (c.atFeet) {
            EXPECT_EQ(p->tryNearBallTouch(1, dir), 1) << c.ahead << " " << c.across;
            EXPECT_EQ(p->st.action, 14);
            EXPECT_EQ(p->st.subState, 129);
            EXPECT_EQ(plMotionId(p->anime), 955);
        } else {
            EXPECT_EQ(p->tryNearBallTouch(1, dir), 0) << c.ahead << " " << c.across;
            EXPECT_EQ(p->st.action, 1);
            EXPECT_EQ(p->st.subState, 0);
            if (c.across == 80.0f) {
                EXPECT_EQ(p->selectReceiveTechniqueB(955, dir, p->st.ballAngle, 1, i), 0);
                EXPECT_EQ(p->st.action, 1);
            }
        }
    }
}

// A standing player and a ball lying still at his feet (at rest, speed 0):
// the dribble touch selector never plays it (it wants a run or a stick, and
// a ball whose line passes him by), so the touch takes it as the standing
// player takes a slow ball at his feet: the ball becomes his (holder and
// controller) and he goes into the dribble's stopping step, action 19
// sub-state 24. Not when it lies 160 or more away, still rolls however
// slowly, or somebody (he himself included) holds or controls it.
TEST_F(NearBallTouch, TakesAStillBallAtTheFeetThatIsNobodyElses)
{
    const std::uint16_t dir = 0x4000;
    enum Owner { kNobody, kHimself, kOpponentControls, kOpponentHolds };
    struct Case {
        float ahead;
        std::int32_t ballSpeed;
        Owner owner;
        bool taken;
    } cases[] = {
        {100.0f, 0, kNobody, true},
        {150.0f, 0, kNobody, true},
        {200.0f, 0, kNobody, false},
        {100.0f, 300, kNobody, false},
        {100.0f, 0, kHimself, false},
        {100.0f, 0, kOpponentControls, false},
        {100.0f, 0, kOpponentHolds, false},
    };
    for (const Case& c : cases) {
        game::Player* o = s.at(16, 400.0f, 400.0f);
        game::Player* p = runner(dir, 0);
        rollBall(dir, c.ahead, 0.0f, dir, c.ballSpeed);
        s.ball()->state = c.ballSpeed == 0 ? 0 : 2;  // at rest, or rolling
        ms->plSteerOverride = 0;
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        if (c.owner == kHimself)
            ms->ballControllerId = p->st.playerId;
        if (c.owner == kOpponentControls)
            ms->ballControllerId = o->st.playerId;
        if (c.owner == kOpponentHolds)
            ms->ballControllerId = ms->ballHolderId = o->st.playerId;
        const std::uint8_t controllerBefore = ms->ballControllerId;
        EXPECT_EQ(p->tryNearBallTouch(1, dir), c.taken ? 1 : 0) << c.ahead << " " << c.ballSpeed << " " << c.owner;
        if (c.taken) {
            EXPECT_EQ(p->st.action, 19);
            EXPECT_EQ(p->st.subState, 24);
            EXPECT_EQ(ms->ballHolderId, p->st.playerId);
            EXPECT_EQ(ms->ballControllerId, p->st.playerId);
        } else {
            EXPECT_EQ(p->st.action, 1) << c.ahead << " " << c.ballSpeed << " " << c.owner;
            EXPECT_NE(ms->ballHolderId, p->st.playerId);
            EXPECT_EQ(ms->ballControllerId, controllerBefore);
        }
    }
}

}  // namespace

