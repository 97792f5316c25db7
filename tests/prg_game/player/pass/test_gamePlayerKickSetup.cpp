// The kick motion's set-up speed: the distance from the motion's contact
// point to the ball's path point over the motion's own travel, and the
// shorter distances the run-up motions are asked for when they would need
// more than both 4096 and the run speed + 512.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/pass/gamePlayerPassCommon.h"
#include "prg/game/player/pass/gamePlayerKickSetup.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class KickSetup : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        p = s.at(5, 0.0f, 0.0f);
        p->st.facing = p->st.moveDir = 0;
        p->anime->f.mirror = 0;
    }
    // speed = trunc(d x units a frame x 256 / travel)
    std::int32_t speedFor(std::int32_t d, std::int32_t travel) const
    {
        return static_cast<std::int32_t>(static_cast<float>(d) * ms->clock.unitsPerFrame * 256.0f /
                                         static_cast<float>(travel));
    }
    // The ball's path lies d ahead (+x) of motion m's contact point.
    void ballAhead(std::int32_t m, std::uint16_t aim, std::int32_t mirror, std::int32_t d)
    {
        p->motionContactPoint(m, 0, aim, mirror);
        s.ballAt(ms->gameMotionContactPoint[0] + static_cast<float>(d), ms->gameMotionContactPoint[2]);
    }
    game::Player* p = nullptr;
};

TEST_F(KickSetup, AnOrdinaryKickNeedsItsDistanceOverItsTravel)
{
    const std::int32_t travel = plMotionDistance(224, 0.0f, 0, 1.0f);
    ASSERT_GT(travel, 0) << "the pass motion travels";
    for (const std::int32_t d : {0, 256, 1024, 3000}) {
        SCOPED_TRACE(d);
        ballAhead(224, 0, 0, d);
        // Far above 4096 or not, an ordinary motion is never asked again.
        p->st.speed = 0;
        EXPECT_EQ(game::gamePlayerSetKickMotion(*p, 224, 0, 0, 0, 10, 1.0f), speedFor(d, travel));
    }
    // Started later in the motion, only the travel left counts.
    const std::int32_t later = plMotionDistance(224, 4.0f, 0, 1.0f);
    ASSERT_GT(later, 0);
    ballAhead(224, 0, 0, 1024);
    EXPECT_EQ(game::gamePlayerSetKickMotion(*p, 224, 4, 0, 0, 10, 1.0f), speedFor(1024, later));
}

TEST_F(KickSetup, ARunUpMotionIsAskedAgainForAShorterDistance)
{
    const std::int32_t m = 213;
    const std::int32_t travel = plMotionDistance(m, 0.0f, 0, 1.0f);
    ASSERT_GT(travel, 0) << "the run-up motion travels";
    const float perUnit = ms->clock.unitsPerFrame * 256.0f / static_cast<float>(travel);
    // The distance at which the speed first passes 4096.
    std::int32_t edge = 0;
    while (speedFor(edge, travel) <= 4096)
        ++edge;
    ASSERT_GT(perUnit * 16.0f, 1.0f) << "16 units change the speed";
    struct Case {
        std::int32_t d;
        std::int32_t runSpeed;
        std::int32_t want;
    };
    const Case cases[] = {
        // At or below 4096: the distance as it is.
        {edge - 1, 0, speedFor(edge - 1, travel)},
        // Just above 4096 and the run speed + 512: 16 shorter is enough.
        {edge + 4, 0, speedFor(edge + 4 - 16, travel)},
        // Far above: 16 shorter is still above both, so 32 shorter.
        {edge + 2000, 0, speedFor(edge + 2000 - 32, travel)},
        // A run already fast enough: the distance as it is.
        {edge + 2000, 1000000, speedFor(edge + 2000, travel)},
        // 16 shorter is within the run speed + 512: it stays there.
        {edge + 2000, speedFor(edge + 2000 - 16, travel) - 512, speedFor(edge + 2000 - 16, travel)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d - edge << " past the edge, run " << c.runSpeed);
        ballAhead(m, 0, 0, c.d);
        p->st.speed = c.runSpeed;
        EXPECT_EQ(game::gamePlayerSetKickMotion(*p, m, 0, 0, 0, 10, 1.0f), c.want);
    }
}

TEST_F(KickSetup, TheContactPointFollowsTheAimAndTheLimb)
{
    // The same ball gives each limb and aim its own contact point; the
    // answer is measured from the one set up for the asked aim and limb.
    const std::int32_t travel = plMotionDistance(224, 0.0f, 0, 1.0f);
    ASSERT_GT(travel, 0);
    ballAhead(224, 0x4000, 1, 512);
    EXPECT_EQ(game::gamePlayerSetKickMotion(*p, 224, 0, 0x4000, 1, 10, 1.0f), speedFor(512, travel));
}

// The short push pass (motion 214) of a runner who comes in faster than its
// set-up speed by more than 3072 becomes the running pass 747.
TEST_F(KickSetup, TooFastForTheShortPushPassTheRunningOneInstead)
{
    const std::int32_t strong = game::plcStrongFoot(*p);
    const std::int32_t weak = strong ^ 1;
    const float f = p->motionSpeedFactor();
    const std::int32_t travel = plMotionDistance(214, 0.0f, 0, f);
    ASSERT_GT(travel, 0);
    const std::uint16_t e214 = plMotionEndFacing(0, 214, strong);
    const std::uint16_t e747 = plMotionEndFacing(0, 747, strong);
    // A straight pass off the weak foot, the ball behind the passer (so
    // that the plain push cannot meet it at once), running across his
    // facing: the run-up choice gives the push pass for a short ball.
    game::Ball* b = s.ball();
    for (int i = 0; i < game::kBallPathFrames; ++i)
        b->pathY[i] = -28.0f;
    p->st.ballAngle = 0x8000;
    p->st.moveDir = 0x4000;
    // A ball far enough off the contact point that the set-up speed plus
    // 3072 is a run of at least 4096.
    std::int32_t d = 0;
    while (speedFor(d, travel) < 1100 && d < 20000)
        d += 16;
    ballAhead(214, e214, strong, d);
    b->speed = 0;
    const std::int32_t need = speedFor(d, travel);
    ASSERT_GE(need, 1100);
    struct Case {
        std::int32_t speed;
        std::uint16_t motion;
        std::uint16_t facing;
    };
    const Case cases[] = {
        {need + 3072, 214, e214},  // not more than 3072 above: the push pass
        {need + 3073, 747, e747},
        {need + 9000, 747, e747},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " against the set-up " << need);
        p->st.speed = c.speed;
        EXPECT_EQ(p->pickGroundPassMotion(0, 0, 0, 0, weak, 10, c.speed, 256, 2000, 0, 0), c.motion);
        const game::plKickMotionOut& out = game::gameKickMotionOut();
        EXPECT_EQ(out.foot, strong);
        EXPECT_EQ(out.facing, c.facing);
        EXPECT_FALSE(out.direct);
    }
}

}  // namespace
