// Turning in place and from standing on the generated motion catalogue:
// the 45 and 65 degree thresholds, the 135 degree cap of the turn rate,
// the mirror flag of the turn's sense, and a player told to face a
// direction who comes round within the turn's frames at 60 and 30 frames
// a second; the arrival test's special motions.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/system/task/sysActorMessage.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileIds.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_draw_anm/test_anmFixture.h"
#include "tools/datagen/datagenMotion.h"
#include "tools/lib/klvAfsSharedWriter.h"

namespace {

// Players on the default catalogue.
class LocoMotions : public anmtest::CatalogueArchives {
protected:
    // A loaded player (kind 0) on its own channel, playing `motion` from
    // `frame`.
    static void play(game::Player& p, std::int32_t motion, float frame, bool mirror = false)
    {
        if (p.anime == nullptr) {
            p.createAnime(nullptr);
            ASSERT_NE(p.anime, nullptr);
            ASSERT_TRUE(p.isLoaded());
        }
        p.anime->startMotionAt(motion, frame, mirror, 0.0f, 0);
    }
};


// Calls startTurn once a frame, playing the channel on, until it answers 0
// or the frame budget runs out; answers the frames used.
int turnUntilDone(game::Player& p, std::uint16_t angle, bool standing, int budget)
{
    int frames = 0;
    while (frames < budget) {
        const std::int32_t r = standing ? p.startStandingTurn(angle) : p.startTurn(angle);
        // A standing turn ends below 65 degrees; a turn in place goes on
        // in steps of 512 until the facing is there.
        if ((standing && r == 0) || p.st.facing == angle)
            break;
        p.anime->syncAndStep();
        ++frames;
    }
    return frames;
}

TEST_F(LocoMotions, TurnInPlaceThresholdsAndCap)
{
    game::Player p(0, 3, nullptr);
    p.st.role = 4;
    // 30 degrees from motion 0: 512 a call, no turn motion.
    play(p, 0, 0);
    p.st.facing = 0;
    p.st.speed = 900;
    EXPECT_EQ(p.startTurn(5461), 0);
    EXPECT_EQ(p.st.facing, 512);
    EXPECT_EQ(p.st.speed, 0);
    EXPECT_EQ(p.st.heldFacing, 0) << "taken only when the speed was already 0";
    EXPECT_EQ(plMotionId(p.anime), 0);
    // A goalkeeper keeps his facing.
    p.st.role = 0;
    p.st.facing = 0;
    EXPECT_EQ(p.startTurn(5461), 0);
    EXPECT_EQ(p.st.facing, 0);
    p.st.role = 4;
    // Exactly 45 degrees starts motion 1049, mirrored for the positive way.
    play(p, 0, 0);
    p.st.facing = 0;
    EXPECT_EQ(p.startTurn(8192), 1);
    EXPECT_EQ(plMotionId(p.anime), 1049);
    EXPECT_EQ(p.anime->f.mirror, 1);
    const std::int32_t len = anmArcEntryFrames(1049);
    ASSERT_GT(len, 2);
    EXPECT_EQ(p.st.turnRate, 8192 / (len - 2));
    // 170 degrees the negative way: the rate from 135 degrees.
    play(p, 0, 0);
    p.st.facing = 0;
    EXPECT_EQ(p.startTurn(static_cast<std::uint16_t>(65536 - 30947)), 1);
    EXPECT_EQ(p.anime->f.mirror, 0);
    EXPECT_EQ(p.st.turnRate, 24576 / (len - 2));
    // A running motion first gives way to motion 0 (then the turn).
    play(p, 1, 0);
    p.st.facing = 0;
    EXPECT_EQ(p.startTurn(100), 0);
    EXPECT_EQ(plMotionId(p.anime), 0);
}

TEST_F(LocoMotions, StandingTurnThreshold)
{
    game::Player p(0, 3, nullptr);
    play(p, 0, 0);
    p.st.facing = 0;
    EXPECT_EQ(p.startStandingTurn(10923), 0) << "60 degrees";
    EXPECT_EQ(plMotionId(p.anime), 447);
    EXPECT_EQ(p.startStandingTurn(12743), 1) << "70 degrees";
    EXPECT_EQ(plMotionId(p.anime), 1050);
    EXPECT_EQ(p.anime->f.mirror, 1);
}

// Told to face a direction, the player comes round within the frames of
// the turn motion (it loops while the caller keeps calling).
TEST_F(LocoMotions, FacesTheDirectionAtSixtyAndThirtyFrames)
{
    for (std::uint8_t fps : {60, 30}) {
        gametest::Match match;
        ASSERT_TRUE(match.build());
        game::gameMatch()->clock.setRate(fps);
        for (std::uint16_t target : {std::uint16_t(20000), std::uint16_t(50000), std::uint16_t(32768)}) {
            for (bool standing : {false, true}) {
                game::Player p(0, 3, nullptr);
                p.st.role = 4;
                play(p, 447, 0);
                p.st.facing = 0;
                const std::int32_t len = anmArcEntryFrames(standing ? 1050 : 1049);
                const int budget = 2 * len * fps / 60 + 16;
                turnUntilDone(p, target, standing, budget);
                if (standing)
                    EXPECT_LT(plAngleDiff(p.st.facing, target), 11833)
                        << int(fps) << " fps, target " << target << " standing";
                else
                    EXPECT_EQ(p.st.facing, target) << int(fps) << " fps, target " << target << " in place";
            }
        }
    }
}

TEST_F(LocoMotions, ArrivalSpecialMotions)
{
    game::Player p(0, 3, nullptr);
    for (std::int32_t m : {192, 849}) {
        play(p, m, 0);
        EXPECT_FALSE(p.hasArrived(0, 100)) << m;
    }
    play(p, 188, 0);
    p.st.speed = 0;
    EXPECT_TRUE(p.hasArrived(356, 100));
    EXPECT_FALSE(p.hasArrived(357, 100));
    // Standing: within the radius; a countdown holds it off.
    play(p, 0, 0);
    EXPECT_TRUE(p.hasArrived(100, 100));
    EXPECT_FALSE(p.hasArrived(201, 100));
    p.st.countD = 3;
    EXPECT_FALSE(p.hasArrived(10, 100));
    p.st.countD = 0;
    // Any other motion: only the speed-widened radius.
    play(p, 5, 0);
    p.st.speed = 2560;
    EXPECT_TRUE(p.hasArrived(101, 100));
    EXPECT_FALSE(p.hasArrived(102, 100));
}

float gap(const game::Player* a, const game::Player* b)
{
    return std::hypot(a->st.pos[0] - b->st.pos[0], a->st.pos[2] - b->st.pos[2]);
}

TEST_F(LocoMotions, OverlappingPlayersSeparate)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Player* a = s.at(2, 0.0f, 0.0f);
    game::Player* b = s.at(14, 0.0f, 0.0f);
    ASSERT_TRUE(a->isLoaded());
    ASSERT_TRUE(b->isLoaded());
    // Standing players at one point: 70 apart in total after one pass.
    gamePlayersSeparate();
    EXPECT_NEAR(gap(a, b), 70.0f, 2.0f);
    // Further passes take them apart without overshooting or shaking.
    for (int i = 0; i < 10; ++i)
        gamePlayersSeparate();
    // Pushes of one unit along a slant move nothing in whole units, so a
    // pair may come to rest a few units (about a centimetre) short.
    const float settled = gap(a, b);
    EXPECT_GE(settled, 128.0f);
    EXPECT_LE(settled, 142.0f);
    const float ax = a->st.pos[0], az = a->st.pos[2];
    for (int i = 0; i < 5; ++i)
        gamePlayersSeparate();
    EXPECT_EQ(a->st.pos[0], ax);
    EXPECT_EQ(a->st.pos[2], az);
    // Exactly 136 apart: not moved.
    s.at(2, 1000.0f, 0.0f);
    s.at(14, 1136.0f, 0.0f);
    gamePlayersSeparate();
    EXPECT_EQ(a->st.pos[0], 1000.0f);
    EXPECT_EQ(b->st.pos[0], 1136.0f);
}

TEST_F(LocoMotions, AProtectedPlayerNeverYields)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Player* a = s.at(3, 0.0f, 0.0f);
    game::Player* b = s.at(15, 40.0f, 0.0f);
    a->setAction(17, 0);
    EXPECT_EQ(game::Player::contactPriority(a, b), 3);
    EXPECT_EQ(game::Player::contactPriority(b, a), 4);
    gamePlayersSeparate();
    EXPECT_EQ(a->st.pos[0], 0.0f);
    EXPECT_EQ(a->st.pos[2], 0.0f);
    EXPECT_GT(b->st.pos[0], 40.0f) << "the other takes the whole push, away from him";
    // Without a slot nobody wins.
    game::Player loose(0, 30, nullptr);
    EXPECT_EQ(game::Player::contactPriority(&loose, b), 0);
}

TEST_F(LocoMotions, AHuddleOfThreeSpreadsOut)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Player* p[3] = {s.at(4, 0.0f, 0.0f), s.at(5, 10.0f, 5.0f), s.at(16, -5.0f, 10.0f)};
    for (int i = 0; i < 40; ++i)
        gamePlayersSeparate();
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            EXPECT_GE(gap(p[i], p[j]), 128.0f) << i << "-" << j;
    float before[3][2];
    for (int i = 0; i < 3; ++i) {
        before[i][0] = p[i]->st.pos[0];
        before[i][1] = p[i]->st.pos[2];
    }
    gamePlayersSeparate();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p[i]->st.pos[0], before[i][0]) << "still: " << i;
        EXPECT_EQ(p[i]->st.pos[2], before[i][1]) << "still: " << i;
    }
}

// One frame of a player told to stop facing his wanted direction: the
// channel plays on and the countdowns tick as the player step does.
int stopFrames(game::Player& p, int budget)
{
    for (int frame = 0; frame < budget; ++frame) {
        if (p.stopAndFace(1) != 0)
            return frame;
        p.anime->syncAndStep();
        p.tickTimers();
    }
    return -1;
}

TEST_F(LocoMotions, StandingAnswersAtOnceAndTurnsWhileTheCountdownRuns)
{
    game::Player p(0, 3, nullptr);
    play(p, 0, 0);
    p.st.facing = 0;
    p.st.wantDir = 40000;
    p.st.countB = 0;
    EXPECT_EQ(p.stopAndFace(1), 1) << "whatever the direction";
    EXPECT_EQ(p.st.facing, 0);
    p.st.countB = 2;
    p.st.speed = 1000;
    EXPECT_EQ(p.stopAndFace(1), 0);
    EXPECT_EQ(p.st.facing, std::uint16_t(65536 - 2048));
    EXPECT_EQ(p.st.speed, 488);
}

TEST_F(LocoMotions, SprintBrakeAndTheTurningBrake)
{
    game::Player p(0, 3, nullptr);
    // Straight ahead above 6912: motion 36, then 1058 when it has played.
    play(p, 5, 0);
    p.st.speed = 7000;
    p.st.facing = p.st.moveDir = p.st.wantDir = 1000;
    EXPECT_EQ(p.stopAndFace(1), 0);
    EXPECT_EQ(plMotionId(p.anime), 36);
    bool reached = false;
    for (int i = 0; i < 400 && !reached; ++i) {
        p.stopAndFace(1);
        reached = plMotionId(p.anime) == 1058;
        p.anime->syncAndStep();
    }
    EXPECT_TRUE(reached);
    // Between 4352 and 6912: motion 857 from an earlier frame the faster.
    play(p, 5, 0);
    p.st.speed = 4352 + 3 * 256;
    EXPECT_EQ(p.stopAndFace(1), 0);
    EXPECT_EQ(plMotionId(p.anime), 857);
    EXPECT_EQ(p.anime->f.frame, 7);
    // The braking turn 183 keeps at least 1024.
    play(p, 183, 0);
    p.st.speed = 1500;
    p.st.targetDir2 = 30000;
    p.st.turnRate = 100;
    p.stopAndFace(1);
    EXPECT_EQ(p.st.speed, 1024);
    p.stopAndFace(1);
    EXPECT_EQ(p.st.speed, 1024);
}

// Braking from a run, the player ends standing and facing as asked, at 60
// and at 30 frames a second.
TEST_F(LocoMotions, StopsFacingAsAskedAtSixtyAndThirtyFrames)
{
    for (std::uint8_t fps : {60, 30}) {
        gametest::Match match;
        ASSERT_TRUE(match.build());
        game::gameMatch()->clock.setRate(fps);
        struct Case {
            std::int32_t speed;
            std::uint16_t want;
        };
        for (const Case c : {Case{3000, 3000}, Case{5000, 0}, Case{3500, 60000}}) {
            game::Player p(0, 3, nullptr);
            play(p, 5, 0);
            p.st.speed = c.speed;
            p.st.facing = p.st.moveDir = 0;
            p.st.wantDir = c.want;
            const int frames = stopFrames(p, 600);
            EXPECT_GE(frames, 0) << int(fps) << " fps, speed " << c.speed;
            EXPECT_EQ(p.st.facing, c.want) << int(fps) << " fps, speed " << c.speed;
            EXPECT_EQ(p.stopAndFace(1), 1) << "and stays answered";
        }
    }
}

TEST_F(LocoMotions, ContactPointsOfAMotion)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::MatchState* ms = game::gameMatch();
    game::Player p(0, 3, nullptr);
    play(p, 447, 0);
    p.st.pos[0] = 300.0f;
    p.st.pos[2] = -200.0f;
    // The first motion of the catalogue with a tracked point off the body.
    std::int32_t motion = 0;
    for (std::int32_t id = 1; id < 1200 && motion == 0; ++id) {
        const datagen::MotionPlan plan = datagen::motionPlan(static_cast<std::uint32_t>(id));
        if (plan.frames > 4 && (plan.contactPoint[0] != 0.0f || plan.contactPoint[2] != 0.0f))
            motion = id;
    }
    ASSERT_NE(motion, 0);
    auto point = [&] { return std::array<float, 3>{ms->gameMotionContactPoint[0], ms->gameMotionContactPoint[1], ms->gameMotionContactPoint[2]}; };
    p.motionContactPoint(motion, 2, 0, 0);
    const auto a = point();
    gameAnimePointQuery q;
    q.channel = p.anime;
    q.frame = 2.0f;
    q.position[0] = 300.0f;
    q.position[2] = -200.0f;
    float direct[4];
    gameAnime::bonePointPos(q, motion, direct);
    EXPECT_FLOAT_EQ(a[0], direct[0]);
    EXPECT_FLOAT_EQ(a[2], direct[2]);
    // A whole time is one point; tenths blend toward the next frame.
    p.motionContactPointAtTime(motion, 2.0f, 0, 0);
    EXPECT_EQ(point(), a);
    p.motionContactPoint(motion, 3, 0, 0);
    const auto b = point();
    p.motionContactPointAtTime(motion, 2.5f, 0, 0);
    const auto mid = point();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(mid[i], a[i] + (b[i] - a[i]) * 0.5f, 0.01f) << i;
    // Here: the player's facing and the channel's mirror flag.
    p.st.facing = 12345;
    p.anime->f.mirror = 1;
    p.motionContactPointHere(motion, 2);
    const auto here = point();
    p.motionContactPoint(motion, 2, 12345, 1);
    EXPECT_EQ(here, point());
}

}  // namespace
