// The replay camera's scripted scenes: the situation code of a goal scene
// from the replay data's kind and the recorded ball states, the script each
// type starts with the inputs it is given, the goal-mouth view that a
// second goal replay may take instead (placed by hand from its start
// values), and what the scene reads of a played ring. Also the referee's
// count that an offside replay's summary reaches back by.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/camera/gameCameraReplay.h"
#include "prg/game/camera/gameCameraScript.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchSummary.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/system/replay/datmanReplayDataManager.h"
#include "prg/system/utility/sysRandom.h"

namespace {

gameCameraReplayScene scene(std::uint8_t kind, std::vector<gameCameraSceneFrame> frames, float ballX = 2000.0f,
                            float ballZ = 1000.0f)
{
    gameCameraReplayScene s;
    s.present = true;
    s.kind = kind;
    s.ringLength = 600;
    s.current = 100;
    s.last = 400;
    s.ballValid = true;
    s.ballX = ballX;
    s.ballZ = ballZ;
    s.lastBallX = 13600.0f;
    s.frames = std::move(frames);
    return s;
}

using F = gameCameraSceneFrame;

TEST(ReplayCameraScene, SituationCodeByKindAndRecordedBallStates)
{
    struct Case {
        const char* what;
        std::uint8_t kind;
        std::vector<F> frames;
        float ballX, ballZ;
        std::int32_t code;
    };
    const std::vector<Case> cases = {
        {"free kick struck straight in", 1, {{4, 0}, {13, 9000}, {13, 13600}}, 2000, 1000, 3},
        {"free kick, then open play", 1, {{4, 0}, {13, 9000}, {0, 12000}, {0, 13600}}, 2000, 1000, 1},
        {"corner headed in", 3, {{4, 13400}, {13, 11000}, {13, 13600}}, 2000, 1000, 2},
        {"corner, then open play", 3, {{4, 13400}, {0, 11000}}, 2000, 1000, 1},
        // 13465 - 10906 = 2559 and 8729 - 6170 = 2559: within 10 m of a line.
        {"corner scene starting near the goal line", 3, {{13, 11000}}, -10906, 0, 1},
        {"corner scene starting near the touch line", 3, {{13, 11000}}, 0, -6170, 1},
        {"corner scene starting just outside 10 m", 3, {{13, 11000}}, 10904, 6168, 2},
        {"penalty: open play before the set-up counts for nothing", 4, {{0, 5000}, {9, 11500}, {13, 12500}, {0, -13500}}, 0, 0, 4},
        {"penalty saved and played on", 4, {{9, 11500}, {13, 12500}, {0, 13000}}, 0, 0, 1},
        {"penalty without its set-up in the scene", 4, {{13, 12500}, {13, 13600}}, 0, 0, 1},
        {"no special kind", 0, {{4, 0}, {13, 13600}}, 2000, 1000, 1},
        {"throw-in kind", 2, {{4, 0}, {13, 13600}}, 2000, 1000, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameCameraReplaySituationCode(scene(c.kind, c.frames, c.ballX, c.ballZ)), c.code) << c.what;
}

// The goal-mouth camera's view of a small ring: the ball crosses the line
// at +x (frame 12) moving to larger z.
class FakeMouth : public gameCameraMouthReplay {
public:
    std::uint16_t currentFrame() const override { return 5; }
    std::uint16_t firstFrame() const override { return 0; }
    std::uint16_t ringLength() const override { return 600; }
    std::uint16_t eventFrame() const override { return 12; }
    bool ballAt(std::uint16_t frame, float* x, float* z) const override
    {
        *x = 13600.0f;
        *z = frame == 12 ? 300.0f : 200.0f;
        return true;
    }
    bool marksEvent(std::uint16_t) const override { return false; }
};

class SceneStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Generators made here go again afterwards: a later test of the
        // same run (a match among them) finds none, as it would alone.
        madeGenerators = sysRandomGenerator(0) == nullptr;
        sysRandomGet();
        ASSERT_NE(sysRandomGenerator(0), nullptr);
        saved = *sysRandomGenerator(0);
    }
    void TearDown() override
    {
        if (madeGenerators)
            sysRandomShutdown();
        else if (sysRandomGenerator(0) != nullptr)
            *sysRandomGenerator(0) = saved;
        gameCameraView::current->resetAll();
    }
    // The presentation generator seeded so that its first draw mod 100 is
    // (or is not) at most 19.
    void firstDrawGoalMouth(bool wanted)
    {
        for (std::uint32_t seed = 1;; ++seed) {
            sysRandomState s = sysRandomSeeded(seed);
            sysRandomState probe = s;
            if ((sysRandomNext(&probe) % 100u <= 19u) == wanted) {
                *sysRandomGenerator(0) = s;
                return;
            }
        }
    }
    std::int32_t start(std::int32_t type, const gameCameraReplayScene& s)
    {
        cam.setType(type);
        cam.subject = 7;
        return gameCameraReplayStartSceneWith(&cam, s, mouth);
    }

    sysRandomState saved;
    bool madeGenerators = false;
    gameCameraReplay cam;
    FakeMouth mouth;
};

TEST_F(SceneStart, ScriptsOfTheGoalAndNoGoalTypes)
{
    struct Case {
        const char* what;
        std::int32_t type;
        std::uint8_t kind;
        std::vector<F> frames;
        float ballX, ballZ;
        std::int32_t first, count, choice;
    };
    const std::vector<Case> cases = {
        {"first goal replay", 25, 0, {}, 2000, 1000, 11012, 4, -1},
        {"second goal replay, ordinary", 27, 0, {{0, 0}}, 2000, 1000, 11016, 4, 1},
        {"second goal replay, corner", 27, 3, {{13, 11000}}, 2000, 1000, 11020, 4, 2},
        {"second goal replay, free kick", 27, 1, {{13, 11000}}, 2000, 1000, 11024, 4, 3},
        {"second goal replay, penalty", 27, 4, {{9, 11500}, {13, 13600}}, 0, 0, 11028, 4, 4},
        {"no goal after a free kick", 29, 12, {}, 2000, 1000, 11009, 3, -1},
        {"no goal after a free kick near the goal line", 29, 12, {}, 11000, 1000, 11002, 4, -1},
        {"bad chance", 29, 7, {}, 2000, 1000, 11006, 3, -1},
        {"bad chance (kind 8)", 29, 8, {}, 11000, 1000, 11006, 3, -1},
        {"good chance", 29, 6, {}, 2000, 1000, 11002, 4, -1},
    };
    for (const Case& c : cases) {
        for (int draw = 0; draw < 8; ++draw) {
            const std::int32_t id = start(c.type, scene(c.kind, c.frames, c.ballX, c.ballZ));
            EXPECT_GE(id, c.first) << c.what;
            EXPECT_LT(id, c.first + c.count) << c.what;
            if (c.choice >= 0) {
                EXPECT_EQ(cam.scriptChoice, c.choice) << c.what;
            }
        }
    }
}

TEST_F(SceneStart, TheScriptStartsFromTheRestOfTheSceneItsSideAndItsSubjects)
{
    gameCameraReplayScene s = scene(6, {});
    s.current = 550;
    s.last = 70;  // the scene wraps: 120 frames to go
    s.ballX = -3000.0f;
    s.lastBallX = -13600.0f;
    s.sideFlag = false;
    start(29, s);
    const gameCameraScript::Inputs& in = gameCameraScript::inputs();
    EXPECT_EQ(in.startFlags, 512u) << "the scene ends at -x";
    EXPECT_FLOAT_EQ(in.maxDuration, 2.0f);
    EXPECT_EQ(in.subjects[1], 27);
    EXPECT_EQ(in.subjects[2], 7);
    EXPECT_EQ(in.subjects[3], 1) << "ball at -x, the home side defends -x: the home keeper";
    EXPECT_EQ(cam.segmentFrames, 120);

    s.sideFlag = true;
    s.lastBallX = 200.0f;
    start(25, s);
    EXPECT_EQ(gameCameraScript::inputs().startFlags, 0u);
    EXPECT_EQ(gameCameraScript::inputs().subjects[3], 12) << "ends swapped: the away keeper";
    s.ballX = 3000.0f;
    start(25, s);
    EXPECT_EQ(gameCameraScript::inputs().subjects[3], 1);
    s.sideFlag = false;
    start(25, s);
    EXPECT_EQ(gameCameraScript::inputs().subjects[3], 12);
}

TEST_F(SceneStart, ASecondGoalReplayMayTakeTheGoalMouthView)
{
    firstDrawGoalMouth(false);
    EXPECT_GE(start(26, scene(3, {{13, 11000}})), 11020);
    EXPECT_EQ(cam.scriptChoice, 2);

    firstDrawGoalMouth(true);
    EXPECT_EQ(start(26, scene(3, {{13, 11000}})), 0);
    EXPECT_EQ(cam.scriptChoice, 0);
    EXPECT_FLOAT_EQ(cam.nearDistance, 0.001f);
    const gameCameraGoalMouth& m = *cam.goalMouth;
    EXPECT_EQ(m.mouthFrame, 12);
    EXPECT_EQ(m.mouthStarted, 0);

    // Before the replay reaches the goal the camera stands beside the post
    // at +x (d = 1), on the side the ball went (e = 1), looking back into
    // the goal area: eye (13649.32, -496.64, 913.4), aim (9064.32, 2639.36,
    // -4366.4); a lens 480 wide at 357.5: 2 atan(0.671329) = 1.182446; a
    // tilt of 5 degrees.
    cam.typeFrames = 1;
    cam.place();
    EXPECT_NEAR(cam.position.x, 13649.32f, 0.01f);
    EXPECT_NEAR(cam.position.y, -496.64f, 0.01f);
    EXPECT_NEAR(cam.position.z, 913.4f, 0.01f);
    const float dx = 9064.32f - 13649.32f, dy = 2639.36f + 496.64f, dz = -4366.4f - 913.4f;
    const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
    EXPECT_NEAR(cam.direction.x, dx / len, 1e-5f);
    EXPECT_NEAR(cam.direction.y, dy / len, 1e-5f);
    EXPECT_NEAR(cam.direction.z, dz / len, 1e-5f);
    EXPECT_NEAR(cam.fov, 1.182446f, 1e-5f);
    EXPECT_NEAR(cam.roll, 0.0872665f, 1e-6f);
}

// ------------------------------------------------------------ a played ring

class PlayedScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = datmanReplayAcquire();
        ASSERT_NE(store, nullptr);
        ring = &store->rings[0];
        const std::int32_t size = static_cast<std::int32_t>(datmanReplayPosSize(ring->next));
        ASSERT_GT(size, 300);
        for (std::int32_t i = 0; i < size; ++i) {
            std::uint8_t* f = datmanReplayFrame(ring, static_cast<std::uint32_t>(i));
            datmanReplayResetFrame(f);
            // The ball runs from -x toward the goal at +x and crosses the
            // line at frame 250; frame 220 holds no data.
            const float x = i < 250 ? 40.0f * static_cast<float>(i) : 13600.0f;
            if (i != 220)
                datmanReplaySetBallPosition(f, zqVec3{x - 1000.0f * (i < 250), -28.0f, static_cast<float>(i)});
            f[kDatmanReplayFrameState] = i < 200 ? 4 : 13;
        }
        r = new game::ReplayManager();
        r->sceneCode = 3;
        r->headPos = datmanReplayPos(200, static_cast<std::uint32_t>(size));
        r->startPos = datmanReplayPos(150, static_cast<std::uint32_t>(size));
        r->endPos = datmanReplayPos(260, static_cast<std::uint32_t>(size));
    }
    void TearDown() override
    {
        delete r;
        datmanReplayClear(&store->rings[0]);
        datmanReplayRelease();
    }
    datmanReplayDataManager* store = nullptr;
    datmanReplayRing* ring = nullptr;
    game::ReplayManager* r = nullptr;
};

TEST_F(PlayedScene, TheSceneIsReadFromTheCurrentFrameToTheLast)
{
    const gameCameraReplayScene s = gameCameraReplayReadScene(r);
    ASSERT_TRUE(s.present);
    EXPECT_EQ(s.kind, 3);
    EXPECT_EQ(s.current, 200);
    EXPECT_EQ(s.last, 260);
    EXPECT_FLOAT_EQ(s.ballX, 40.0f * 200 - 1000.0f);
    EXPECT_FLOAT_EQ(s.ballZ, 200.0f);
    EXPECT_FLOAT_EQ(s.lastBallX, 13600.0f);
    EXPECT_EQ(s.frames.size(), 60u) << "frames 200..260 but the empty 220";
    EXPECT_EQ(gameCameraReplaySituationCode(s), 2);

    // The goal-mouth view's event: the first frame over the line from the
    // replay's start.
    const gameCameraMouthPlayback mouth(r);
    EXPECT_EQ(mouth.eventFrame(), 250);
    EXPECT_TRUE(mouth.marksEvent(255));
    EXPECT_FALSE(mouth.marksEvent(220));
    float x = 0.0f, z = 0.0f;
    EXPECT_FALSE(mouth.ballAt(220, &x, &z));
    EXPECT_FALSE(mouth.ballAt(60000, &x, &z)) << "outside the ring";
}

TEST_F(PlayedScene, ADamagedPositionOrNoReplayReadsAsNoScene)
{
    r->headPos = datmanReplayPos(0, 600) | 0xFFFFu;
    EXPECT_FALSE(gameCameraReplayReadScene(r).present);
    EXPECT_FALSE(gameCameraReplayReadScene(nullptr).present);
    const gameCameraMouthPlayback none(nullptr);
    EXPECT_EQ(none.ringLength(), 0);
    EXPECT_EQ(none.eventFrame(), 0);
}

// ------------------------------------------------------------ referee count

class OffsideReplayCount : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(match.build()); }
    gametest::Match match;
};

TEST_F(OffsideReplayCount, CountsTheFramesSinceTheLastMarking)
{
    game::RefereeManager* ref = match.manager->referees;
    ASSERT_NE(ref, nullptr);
    game::refrec::set32(ref->offsideRecord, game::refrec::kMarkAge, 0);
    for (int i = 0; i < 45; ++i)
        ref->watchOffside();
    EXPECT_EQ(gameRefereeReplayCount(match.manager), 45u);
    EXPECT_EQ(gameSummaryStoredFrames(1, 60, gameRefereeReplayCount(match.manager), 0), 75u);

    // A record loaded with a wild age still asks for too much to store.
    game::refrec::set32(ref->offsideRecord, game::refrec::kMarkAge, 0xFFFFFFF0u);
    EXPECT_GT(gameSummaryStoredFrames(1, 60, gameRefereeReplayCount(match.manager), 0), 600u);
    EXPECT_EQ(gameRefereeReplayCount(nullptr), 0u);
}

}  // namespace
