// The motion tests of the event and restart scenes: gestures and idles, the
// turn rate toward a facing, the shoot-out's cue points and the end of an
// official's gesture, on the generated motion catalogue.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoGestures.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class DemoGestures : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        p = s.player(4);
    }
    // The actor's motion standing at a ratio (x 10000) of its span.
    void playAtRatio(std::int32_t motion, float ratio)
    {
        p->anime->startMotionAt(motion, anmArcFrameAt(static_cast<std::uint32_t>(motion), ratio / 10000.0f, false),
                                false, 0.0f, 0);
    }
    game::Player* p = nullptr;
};

TEST_F(DemoGestures, GesturesAndIdles)
{
    struct Case {
        std::int32_t motion;
        bool gesture, idle;
    };
    const Case cases[] = {{796, true, false}, {826, true, false}, {831, true, false}, {828, false, false},
                          {0, false, true},   {302, false, true}, {423, false, true}, {447, false, true},
                          {1461, false, false}};
    for (const Case& c : cases) {
        p->anime->startMotionAt(c.motion, 0.0f, false, 0.0f, 0);
        EXPECT_EQ(game::demoIsGestureEnd(p), c.gesture) << c.motion;
        EXPECT_EQ(game::demoIsIdleMotion(p), c.idle) << c.motion;
    }
}

TEST_F(DemoGestures, TurnRateTakesTheShortWayOverTheFrames)
{
    p->st.facing = 0xF000;
    // 0x2000 the short way over 8 frames; negated for a mirrored motion;
    // frames 0 divides by 1.
    p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    EXPECT_EQ(game::demoSetTurnRate(0x1000, p, 8), 0x400);
    EXPECT_EQ(p->st.turnRate, 0x400);
    p->anime->startMotionAt(447, 0.0f, true, 0.0f, 0);
    EXPECT_EQ(game::demoSetTurnRate(0x1000, p, 8), -0x400);
    EXPECT_EQ(game::demoSetTurnRate(0xE000, p, 0), -0x1000);
}

TEST_F(DemoGestures, ShootOutCuePoints)
{
    struct Case {
        std::uint8_t subPhase;
        std::int32_t motion;
        float ratio;
        std::int32_t cue;
        bool fires;
    };
    const Case cases[] = {
        {3, 1058, 2058, 1, true},   {3, 1058, 2058, 22, false}, {12, 447, 7500, 30, true},
        {12, 447, 1250, 31, true},  {12, 447, 0, 29, true},     {12, 447, 8750, 32, true},
        {12, 447, 7500, 31, false}, {5, 1466, 9411, 14, true},  {5, 1466, 9411, 34, true},
        {5, 1466, 2058, 22, true},  {5, 1466, 0, 5, true},      {5, 1466, 0, 35, true},
        {5, 447, 0, 5, false},      {5, 1466, 0, 36, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-phase " << int(c.subPhase) << " cue " << c.cue);
        gameSetPhase(s.match.manager, 1);
        s.match.manager->subPhase = c.subPhase;
        playAtRatio(c.motion, c.ratio);
        EXPECT_EQ(game::demoOfficialCue(c.cue, p), c.fires);
        // Outside the shoot-out no cue fires.
        gameSetPhase(s.match.manager, 0);
        EXPECT_FALSE(game::demoOfficialCue(c.cue, p));
    }
}

TEST_F(DemoGestures, AnOfficialsGestureEndsAtOnceOrAtItsEnd)
{
    // 828 is cut at once; 830 plays until its track ends.
    p->anime->startMotionAt(828, 0.0f, true, 0.0f, 0);
    EXPECT_TRUE(game::demoOfficialGestureStep(p));
    EXPECT_EQ(p->anime->f.motionId, 447);
    EXPECT_EQ(p->anime->f.mirror, 1);
    p->anime->startMotionAt(830, 0.0f, false, 0.0f, 0);
    EXPECT_FALSE(game::demoOfficialGestureStep(p));
    EXPECT_EQ(p->anime->f.motionId, 830);
    p->anime->startMotionAt(830, static_cast<float>(anmArcEntryFrames(830)), false, 0.0f, 0);
    for (int i = 0; i < 4 && !p->anime->isFinished(); ++i)
        p->anime->syncAndStep();
    ASSERT_TRUE(p->anime->isFinished());
    EXPECT_TRUE(game::demoOfficialGestureStep(p));
    EXPECT_EQ(p->anime->f.motionId, 447);
    // Other motions are no gestures.
    p->anime->startMotionAt(1058, 0.0f, false, 0.0f, 0);
    EXPECT_FALSE(game::demoOfficialGestureStep(p));
}

}  // namespace
