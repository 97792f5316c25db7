// The motions that turn by their recorded share take this update's turn
// from the motion source: nothing before the turning section, the source's
// share times the frame factor inside it.
#include <gtest/gtest.h>

#include "prg_draw_anm/test_anmFixture.h"
#include "prg_game/gameTestSupport.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class MotionTurnCallers : public anmtest::Archives {};

TEST_F(MotionTurnCallers, TheTurnRateIsTheSourcesShareOfTheTurn)
{
    // Motion 1319 turns 90 degrees after its key frame 10 (stored over 30
    // frames, 60 frames of 1/60 s); motion 1175 the same.
    std::vector<klvtools::MotionBlock> blocks;
    for (std::uint16_t id : {1319, 1175}) {
        klvtools::MotionBlock b = anmtest::motion(id, 30);
        b.turnKind = 2;
        b.turnDegrees = 90;
        b.key = 10;
        blocks.push_back(b);
    }
    write({{5, anmtest::archiveOf(blocks)}});
    ASSERT_TRUE(load(0, 5));
    const anmManager* a = anmManager::peek();
    ASSERT_NE(a, nullptr);
    // 90 degrees are 16384 units, spread over the 40 frames after the key
    // frame (20 in 1/60 s).
    const std::int32_t share = 16384 / 40;
    ASSERT_EQ(a->turnPerFrame(1319, 30), share);

    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Player* p = s.player(5);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->anime, nullptr);
    for (std::int32_t id : {1319, 1175}) {
        SCOPED_TRACE(id);
        p->anime->f.motionId = id;
        p->anime->f.mirror = 0;
        // Before the turning section: no turn.
        p->anime->f.time = 5.0f / 60.0f;
        p->st.turnRate = 1234;
        p->stepMotion();
        EXPECT_EQ(p->st.turnRate, 0);
        // Inside it: the source's share at 60 frames a second.
        p->anime->f.time = 30.0f / 60.0f;
        p->stepMotion();
        EXPECT_EQ(p->st.turnRate, static_cast<std::int16_t>(share));
    }
    s.match.end();
}

TEST_F(MotionTurnCallers, AChannelJustPastTheTurningSectionStopsTurning)
{
    // Motion 1319 turns 90 degrees up to its key frame 10 (frame 20 of
    // 1/60 s): 16384 units over 20 frames.
    klvtools::MotionBlock b = anmtest::motion(1319, 30);
    b.turnKind = 3;
    b.turnDegrees = 90;
    b.key = 10;
    write({{5, anmtest::archiveOf({b})}});
    ASSERT_TRUE(load(0, 5));

    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Player* p = s.player(5);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->anime, nullptr);
    p->anime->f.motionId = 1319;
    p->anime->f.mirror = 0;
    // Half a frame before the key frame the body still turns; half a frame
    // after it, it has stopped (the frame is not rounded down into the
    // section).
    p->anime->f.time = 19.5f / 60.0f;
    p->stepMotion();
    EXPECT_EQ(p->st.turnRate, static_cast<std::int16_t>(16384 / 20));
    p->anime->f.time = 20.5f / 60.0f;
    p->st.turnRate = 1234;
    p->stepMotion();
    EXPECT_EQ(p->st.turnRate, 0);
    s.match.end();
}

}  // namespace

namespace {

// The contact reaction that steers round in motion 571 takes its turn rate
// from the motion source too: the source's share of the turn at the frame
// the reaction starts on (frame 6, 12 in 1/60 s), times the play speed.
TEST_F(MotionTurnCallers, TheSteeringReactionTakesTheSourcesShareTimesItsPlaySpeed)
{
    // Motion 571 turns 90 degrees from its first frame: 16384 units over
    // its 60 frames of 1/60 s.
    klvtools::MotionBlock b = anmtest::motion(571, 30);
    b.turnKind = 2;
    b.turnDegrees = 90;
    b.key = 0;
    write({{5, anmtest::archiveOf({b})}});
    ASSERT_TRUE(load(0, 5));
    const anmManager* a = anmManager::peek();
    ASSERT_NE(a, nullptr);
    const std::int32_t share = 16384 / 60;
    ASSERT_EQ(a->turnPerFrame(571, 12), share);

    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Player* p = s.player(7);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->anime, nullptr);
    p->st.turnRate = 1234;
    p->reactToContact(571, 0);
    ASSERT_EQ(p->anime->f.motionId, 571);
    const float play = p->anime->f.frameStep;
    EXPECT_EQ(p->st.turnRate, static_cast<std::int16_t>(static_cast<std::int32_t>(static_cast<float>(share) * play)))
        << "play speed " << play;
    EXPECT_NE(p->st.turnRate, 0);
    s.match.end();
}

}  // namespace
