// The rail cameras of positions 33-40 and their dolly move, the goal-mouth
// camera of the replays, and the small match facts beside the camera: the
// shot plan's player facts, the lights' flag of a highlight slot and the
// silhouette figure's look. Expected places are worked by hand from the
// rails' rules (match units, y negative upwards).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "prg/datman/player/datmanAbility.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/draw/scene/light.h"
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameCameraRails.h"
#include "prg/game/camera/gameCameraShotPlan.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnimeCharacters.h"
#include "prg_game/gameTestSupport.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

zqVec4 tablePoint(int i)
{
    const gameCameraPosition::Entry* e = gameCameraPosition::getEntry(i);
    return {e->x, e->y, e->z, 0.0f};
}

void expectPoint(const zqVec4& p, float x, float y, float z, float tol = 2e-3f)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// ------------------------------------------------------------ dolly move

TEST(GameMotionProfileStep, AcceleratesCruisesAndBrakesOntoTheGoal)
{
    struct Case {
        const char* what;
        float value, rate, goal, top, ramp, dt;
        float wantValue, wantRate;
    };
    const Case cases[] = {
        // From rest: the first frame accelerates at top / ramp = 1126.4 per s^2.
        {"first frame from rest", 0.0f, 0.0f, 1760.0f, 1126.4f, 1.0f, kFrame, 1126.4f / 7200.0f, 1126.4f / 60.0f},
        // A step longer than the whole plan lands on the goal at rest.
        {"beyond the plan", 100.0f, 0.0f, 400.0f, 1000.0f, 1.0f, 10.0f, 400.0f, 0.0f},
        // At top speed with 4.5 s of cruise ahead: one second at 1000.
        {"cruising", 0.0f, 1000.0f, 5000.0f, 1000.0f, 1.0f, 1.0f, 1000.0f, 1000.0f},
        // 0.1 s more of cruise, then 0.4 s of braking from 1000 to 600.
        {"braking", 0.0f, 1000.0f, 600.0f, 1000.0f, 1.0f, 0.5f, 420.0f, 600.0f},
        // Moving away from the goal: it brakes at 1000 per s^2 first.
        {"turning back", 0.0f, 500.0f, -300.0f, 1000.0f, 1.0f, 0.1f, 45.0f, 400.0f},
        // No time step: placed at once, at rest.
        {"no time", 10.0f, 300.0f, -50.0f, 1000.0f, 1.0f, 0.0f, -50.0f, 0.0f},
        // Already on the goal while moving: nothing left to travel, it
        // stands there at the end speed.
        {"on the goal", 100.0f, 300.0f, 100.0f, 1000.0f, 1.0f, kFrame, 100.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float value = c.value, rate = c.rate;
        gameMotionProfileStep(&value, &rate, c.goal, c.top, c.ramp, c.dt);
        EXPECT_NEAR(value, c.wantValue, 1e-3f);
        EXPECT_NEAR(rate, c.wantRate, 1e-3f);
    }
}

// ------------------------------------------------------------ the rails

enum class Rail { Corner, GoalEnd, Side };

struct RailCase {
    const char* what;
    Rail rail;
    int position;
    zqVec4 subject;
    float dt;
    float aimSide;  // the aim's side distance before the step
    float x, y, z;  // the camera afterwards
    float goal;     // the aim's rail goal afterwards
};

TEST(GameCameraRails, FollowTheirSubjectAlongTheRail)
{
    const RailCase cases[] = {
        // Corner 33 at (-9984, -409.6, 9216): u = 2016 along, v = 1216 in.
        // Placed: goal 2016 x 320 / 3072 = 210; too deep to be raised.
        {"corner placed", Rail::Corner, 33, {-12000, 0, 8000, 1}, 0.0f, 0, -10194.0f, -409.6f, 9216.0f, 210.0f},
        // u = 3016, v = 216: goal 3016 x 1320 / 3072; raised by 808 x 0.05.
        {"corner placed near", Rail::Corner, 33, {-13000, 0, 9000, 1}, 0.0f, 0, -11279.9375f, -450.0f, 9216.0f,
         1295.9375f},
        // Folded onto the goal-line leg: u = 7440, v = 408; the goal
        // 6400 - 488 = 5912 lies 1688 along the goal line.
        {"corner second leg", Rail::Corner, 33, {-13800, 0, 6000, 1}, 100.0f, 10000, -14208.0f, -440.4f, 7528.0f,
         5912.0f},
        // The same, mirrored through the pitch's centre, at corner 36.
        {"corner 36", Rail::Corner, 36, {13800, 0, -6000, 1}, 100.0f, 10000, 14208.0f, -440.4f, -7528.0f, 5912.0f},
        // A subject deeper in than the aim's side distance: the dolly stays.
        {"corner holds", Rail::Corner, 33, {-12000, 0, 8000, 1}, kFrame, 100, -9984.0f, -409.6f, 9216.0f, 0.0f},
        // Goal end 38 at (14976, -896, 0): depth 4976, height
        // 768 + 768 x 1536 / 3440; placed halfway from 0 to w = -500.
        {"goal end placed", Rail::GoalEnd, 38, {10000, 0, 500, 1}, 0.0f, 0, 14976.0f, -1110.9209f, 250.0f, -250.0f},
        {"goal end 37", Rail::GoalEnd, 37, {-10000, 0, 500, 1}, 0.0f, 0, -14976.0f, -1110.9209f, 250.0f, -250.0f},
        // Depth 976: the height formula leaves its band, so 200 + 102.4 held
        // at 435.2; the goal keeps 384 from w = 100.
        {"goal end near", Rail::GoalEnd, 38, {14000, -200, -100, 1}, 100.0f, 0, 14976.0f, -435.2f, 284.0f, -284.0f},
        // A subject behind the rail (depth -224): the goal is the camera's
        // own 0, pushed to 864 from w = -300 once the heights are close.
        {"goal end behind", Rail::GoalEnd, 38, {15200, 0, 300, 1}, 100.0f, 0, 14976.0f, -435.2f, -564.0f, 564.0f},
        // Side 39 at (0, -409.6, 9216): v = 416; goal 3000 + 352, kept 480
        // from the subject.
        {"side placed", Rail::Side, 39, {3000, 0, 8800, 1}, 0.0f, 0, 3480.0f, -409.6f, 9216.0f, 3480.0f},
        {"side 40", Rail::Side, 40, {3000, 0, -8800, 1}, 0.0f, 0, 3480.0f, -409.6f, -9216.0f, 3480.0f},
        {"side driven", Rail::Side, 39, {3000, 0, 8800, 1}, 100.0f, 0, 3480.0f, -409.6f, 9216.0f, 3480.0f},
        // 12000 + 552, kept 680 out: 12680, held at the rail's end.
        {"side at the end", Rail::Side, 39, {12000, 0, 9000, 1}, 0.0f, 0, 12057.0f, -409.6f, 9216.0f, 12057.0f},
        // Far from the line: at least 256 ahead, on the subject's side.
        {"side far", Rail::Side, 39, {-500, 0, 5000, 1}, 0.0f, 0, -756.0f, -409.6f, 9216.0f, -756.0f},
    };
    for (const RailCase& c : cases) {
        SCOPED_TRACE(c.what);
        const zqVec4 B = tablePoint(c.position);
        zqVec4 camera = B;
        zqVec4 rate{0, 0, 0, 0};
        zqVec4 aim{0, 0, c.aimSide, 0};
        switch (c.rail) {
        case Rail::Corner: gameCameraCornerRail(&camera, &rate, &aim, B, c.subject, c.dt, 0.0f); break;
        case Rail::GoalEnd: gameCameraGoalEndRail(&camera, &rate, &aim, B, c.subject, c.dt, 0.0f); break;
        case Rail::Side: gameCameraSideRail(&camera, &rate, &aim, B, c.subject, {0, 0, 0, 1}, c.dt, 0.0f); break;
        }
        expectPoint(camera, c.x, c.y, c.z);
        EXPECT_NEAR(aim.x, c.goal, 2e-3f);
        EXPECT_EQ(rate.x, 0.0f);  // placed, or arrived at rest
    }
}

TEST(GameCameraRails, CornerAimRecordsGoalHeightAndSideDistance)
{
    const zqVec4 B = tablePoint(33);
    zqVec4 camera = B, rate{0, 0, 0, 0}, aim{0, 0, 0, 0};
    gameCameraCornerRail(&camera, &rate, &aim, B, {-13800, 0, 6000, 1}, 0.0f, 0.0f);
    // Placed: 6400 x (1536 - 408) / 3072.
    EXPECT_NEAR(aim.x, 2350.0f, 1e-3f);
    EXPECT_NEAR(aim.y, -440.4f, 1e-3f);
    EXPECT_NEAR(aim.z, 408.0f, 1e-3f);
    expectPoint(camera, -12334.0f, -440.4f, 9216.0f);
}

TEST(GameCameraRails, OneFrameOfTheDollyStartsFromRest)
{
    // Corner 33, subject 2016 along and 1216 in: goal 2016 - 256 = 1760;
    // the first frame covers 1126.4 / 7200 at a speed of 1126.4 / 60.
    const zqVec4 B = tablePoint(33);
    zqVec4 camera = B, rate{0, 0, 0, 0}, aim{0, 0, 10000, 0};
    gameCameraCornerRail(&camera, &rate, &aim, B, {-12000, 0, 8000, 1}, kFrame, 0.0f);
    EXPECT_NEAR(aim.x, 1760.0f, 1e-3f);
    EXPECT_NEAR(camera.x, -9984.0f - 1126.4f / 7200.0f, 1e-3f);
    EXPECT_NEAR(rate.x, 1126.4f / 60.0f, 1e-3f);
    // A given top speed replaces the rail's own.
    camera = B;
    rate = {0, 0, 0, 0};
    aim = {0, 0, 10000, 0};
    gameCameraCornerRail(&camera, &rate, &aim, B, {-12000, 0, 8000, 1}, kFrame, 600.0f);
    EXPECT_NEAR(rate.x, 600.0f / 60.0f, 1e-3f);
}

TEST(GameCameraRails, SideRailTurningBackNearItsAimTakesTheTurnGently)
{
    // Moving at +100 and 100 short of where it was heading, it is sent the
    // other way (goal -3480): the ramp becomes 563.2 / 151.2 x 2.4 seconds,
    // so the first frame brakes by 1843.2 / ramp / 60 instead of 12.8.
    const zqVec4 B = tablePoint(39);
    zqVec4 camera = B, rate{100, 0, 0, 0}, aim{100, 0, 0, 0};
    gameCameraSideRail(&camera, &rate, &aim, B, {-3000, 0, 8800, 1}, {0, 0, 0, 1}, kFrame, 0.0f);
    const float ramp = 563.2f / 151.2f * 2.4f;
    const float want = 100.0f - 1843.2f / ramp / 60.0f;
    EXPECT_NEAR(aim.x, -3480.0f, 1e-3f);
    EXPECT_NEAR(rate.x, want, 1e-3f);
    EXPECT_NEAR(camera.x, (100.0f + want) / 2.0f * kFrame, 1e-3f);
    // Far from its old aim the usual ramp of 2.4 s applies.
    camera = B;
    rate = {100, 0, 0, 0};
    aim = {2000, 0, 0, 0};
    gameCameraSideRail(&camera, &rate, &aim, B, {-3000, 0, 8800, 1}, {0, 0, 0, 1}, kFrame, 0.0f);
    EXPECT_NEAR(rate.x, 100.0f - 1843.2f / 2.4f / 60.0f, 1e-3f);
}

TEST(GameCameraRails, SideRailPlacedTakesTheSubjectsPaceInsideTheRail)
{
    const zqVec4 B = tablePoint(39);
    zqVec4 camera = B, rate{0, 0, 0, 0}, aim{0, 0, 0, 0};
    gameCameraSideRail(&camera, &rate, &aim, B, {3000, 0, 8800, 1}, {2, 0, 0, 1}, 0.0f, 0.0f);
    EXPECT_NEAR(rate.x, 120.0f, 1e-4f);
    camera = B;
    gameCameraSideRail(&camera, &rate, &aim, B, {12000, 0, 9000, 1}, {2, 0, 0, 1}, 0.0f, 0.0f);
    EXPECT_EQ(rate.x, 0.0f);  // at the rail's end it stands
}

TEST(GameCameraRails, GoalEndHeightFollowsTheDollyProfile)
{
    // Subject with depth 976: height goal 435.2 from 896, coordinate goal
    // -284 from 0; one frame of a 2 s ramp to 1024 per second each.
    const zqVec4 B = tablePoint(38);
    zqVec4 camera = B, rate{0, 0, 0, 0}, aim{0, 0, 0, 0};
    gameCameraGoalEndRail(&camera, &rate, &aim, B, {14000, -200, -100, 1}, kFrame, 0.0f);
    const float a = 1024.0f / 2.0f;
    // The rail coordinate is -z: heading for -284 it runs toward +z.
    EXPECT_NEAR(rate.x, -a * kFrame, 1e-3f);
    EXPECT_NEAR(rate.y, -a * kFrame, 1e-3f);  // coming down
    EXPECT_NEAR(camera.z, a * kFrame * kFrame / 2.0f, 1e-4f);
    EXPECT_NEAR(camera.y, -(896.0f - a * kFrame * kFrame / 2.0f), 1e-4f);
}

// The positions' table drives the rails from the view record's subject.
TEST(GameCameraRails, PositionTableCallsTheRailsWithTheViewsSubject)
{
    gameCameraView* view = gameCameraView::current;
    const zqVec4 keptAim = view->aimPoint;
    gameCameraPosition::resetAll();
    for (int i = 33; i <= 40; ++i)
        EXPECT_EQ(gameCameraPosition::getEntry(i)->flags & 0x200u, 0x200u) << i;

    view->setAimPoint(3000.0f, 0.0f, 8800.0f);  // subject 28: the stored point
    zqVec4 rate{0, 0, 0, 0}, aim{0, 0, 0, 0};
    // A new subject places at once whatever the time step.
    expectPoint(gameCameraPosition::getPoint(39, 28, &rate, &aim, kFrame), 3480.0f, -409.6f, 9216.0f);
    EXPECT_NEAR(aim.x, 3480.0f, 1e-3f);
    // The same subject the next frame: already at its goal, it stays.
    expectPoint(gameCameraPosition::getPoint(39, 28, &rate, &aim, kFrame), 3480.0f, -409.6f, 9216.0f);
    // The table offsets still add on top.
    gameCameraPosition::setOffset(39, 1.0f, 0.0f, 0.0f);
    expectPoint(gameCameraPosition::getPoint(39, 28, &rate, &aim, kFrame), 3736.0f, -409.6f, 9216.0f);

    // touch places a rail once for a new subject, without rate or aim.
    view->setAimPoint(-12000.0f, 0.0f, 8000.0f);
    expectPoint(gameCameraPosition::touch(33, 28), -10194.0f, -409.6f, 9216.0f);
    // Goal end 38: depth 26976, height 768 + 768 x 1536 / 25440; halfway
    // to w = -8000 is -4000, held at the rail's end -1536.
    expectPoint(gameCameraPosition::touch(38, 28), 14976.0f, -814.36981f, 1536.0f);
    // Fixed positions stay where the table has them.
    expectPoint(gameCameraPosition::touch(5, 28), 0.0f, -435.2f, 10240.0f);

    gameCameraPosition::resetAll();
    view->aimPoint = keptAim;
}

// ------------------------------------------------------------ goal mouth

class FakeReplay : public gameCameraMouthReplay {
public:
    std::uint16_t current = 0, first = 0, length = 600, event = 10;
    float ballX[600] = {}, ballZ[600] = {};
    bool marked[600] = {};
    std::uint16_t currentFrame() const override { return current; }
    std::uint16_t firstFrame() const override { return first; }
    std::uint16_t ringLength() const override { return length; }
    std::uint16_t eventFrame() const override { return event; }
    bool ballAt(std::uint16_t f, float* x, float* z) const override
    {
        if (f >= 600)
            return false;
        *x = ballX[f];
        *z = ballZ[f];
        return true;
    }
    bool marksEvent(std::uint16_t f) const override { return f < 600 && marked[f]; }
};

TEST(GameCameraGoalMouth, StartsBesideThePostOfTheEventsGoal)
{
    struct Case {
        const char* what;
        std::uint16_t event;
        float x, z, zBefore;  // ball at the event and the frame before
        float d, e;
    };
    const Case cases[] = {
        {"x+ goal, ball moving to +z", 10, 13000.0f, 200.0f, 100.0f, 1.0f, 1.0f},
        {"x- goal, ball moving to -z", 10, -13000.0f, 100.0f, 200.0f, -1.0f, -1.0f},
        {"x 0 counts as x+, still z", 10, 0.0f, 50.0f, 50.0f, 1.0f, -1.0f},
        {"the frame before wraps the ring", 0, -13000.0f, 300.0f, 100.0f, -1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeReplay r;
        r.event = c.event;
        r.ballX[c.event] = c.x;
        r.ballZ[c.event] = c.z;
        const std::uint16_t before = c.event == 0 ? 599 : c.event - 1;
        r.ballX[before] = c.x;
        r.ballZ[before] = c.zBefore;
        gameCameraGoalMouth m;
        m.mouthStarted = 1;
        m.mouthYaw = 300;
        gameCameraGoalMouthStart(&m, r);
        EXPECT_EQ(m.mouthStarted, 0);
        EXPECT_EQ(m.mouthFrame, c.event);
        EXPECT_EQ(m.mouthYaw, 0);
        EXPECT_NEAR(m.mouthBase.x, c.d * 13649.32f, 1e-2f);
        EXPECT_NEAR(m.mouthBase.y, -496.64f, 1e-3f);
        EXPECT_NEAR(m.mouthBase.z, c.e * 913.4f, 1e-3f);
        EXPECT_NEAR(m.mouthAim.x, c.d * 9064.32f, 1e-2f);
        EXPECT_NEAR(m.mouthAim.y, 2639.36f, 1e-3f);
        EXPECT_NEAR(m.mouthAim.z, -c.e * 4366.4f, 1e-3f);
        EXPECT_NEAR(m.mouthOffset.x, -c.d * 4585.0f, 1e-2f);
        EXPECT_NEAR(m.mouthOffset.y, 3136.0f, 1e-3f);
        EXPECT_NEAR(m.mouthOffset.z, -c.e * 5279.8f, 1e-2f);
        EXPECT_EQ(std::memcmp(&m.mouthOffset, &m.mouthOffsetSmooth, sizeof(zqVec3)), 0);
        EXPECT_FLOAT_EQ(m.mouthTurn, 357.5f);
        EXPECT_NEAR(m.mouthSpan, c.d * c.e * 0.08726646f, 1e-6f);
    }
}

TEST(GameCameraGoalMouth, EntersOnceTheReplayHasPassedTheEventOnAMarkedFrame)
{
    FakeReplay r;
    r.ballX[10] = 13000.0f;
    gameCameraGoalMouth m;
    gameCameraGoalMouthStart(&m, r);
    const zqVec4 ball{12000.0f, -50.0f, 0.0f, 1.0f};
    const zqVec3 aim = m.mouthAim;

    r.current = 10;  // at the event frame, marked: not passed yet
    r.marked[10] = true;
    EXPECT_FALSE(gameCameraGoalMouthStep(&m, r, ball));
    r.current = 11;  // passed, but the frame does not mark the event
    EXPECT_FALSE(gameCameraGoalMouthStep(&m, r, ball));
    EXPECT_EQ(m.mouthStarted, 0);
    r.marked[11] = true;
    EXPECT_FALSE(gameCameraGoalMouthStep(&m, r, ball));  // it enters; the view turns from the next frame
    EXPECT_EQ(m.mouthStarted, 1);
    // A ball in front of the goal, low: nothing to turn after.
    EXPECT_TRUE(gameCameraGoalMouthStep(&m, r, ball));
    EXPECT_NEAR(m.mouthAim.x, aim.x, 0.05f);
    EXPECT_NEAR(m.mouthAim.y, aim.y, 0.05f);
    EXPECT_NEAR(m.mouthAim.z, aim.z, 0.05f);

    // Ring order: the ring starts at 590, the event at 5 lies 15 frames in;
    // frame 595 is numerically beyond 5 but only 5 frames in.
    r.first = 590;
    r.event = 5;
    r.marked[595] = true;
    r.marked[6] = true;
    gameCameraGoalMouthStart(&m, r);  // a new replay: it waits again
    EXPECT_EQ(m.mouthStarted, 0);
    r.current = 595;
    gameCameraGoalMouthStep(&m, r, ball);
    EXPECT_EQ(m.mouthStarted, 0);
    r.current = 6;
    gameCameraGoalMouthStep(&m, r, ball);
    EXPECT_EQ(m.mouthStarted, 1);
}

class StartedMouth : public ::testing::Test {
protected:
    void SetUp() override
    {
        r.ballX[10] = 13000.0f;
        r.ballZ[10] = 200.0f;
        r.ballZ[9] = 100.0f;  // base (13649.32, -496.64, 913.4)
        gameCameraGoalMouthStart(&m, r);
        m.mouthStarted = 1;
    }
    // The turned offset of the last step, out of the smoothing.
    zqVec3 turned(const zqVec3& before) const
    {
        const zqVec3& s = m.mouthOffsetSmooth;
        return {(s.x - 0.6f * before.x) / 0.4f, (s.y - 0.6f * before.y) / 0.4f, (s.z - 0.6f * before.z) / 0.4f};
    }
    FakeReplay r;
    gameCameraGoalMouth m;
};

TEST_F(StartedMouth, HeldTurnsEaseBackBy2048AFrame)
{
    m.mouthYaw = 5000;
    m.mouthPitch = -3000;
    const zqVec4 ball{12000.0f, -50.0f, 0.0f, 1.0f};
    const std::int16_t yaws[] = {2952, 904, 0};
    const std::int16_t pitches[] = {-952, 0, 0};
    for (int i = 0; i < 3; ++i) {
        gameCameraGoalMouthStep(&m, r, ball);
        EXPECT_EQ(m.mouthYaw, yaws[i]) << i;
        EXPECT_EQ(m.mouthPitch, pitches[i]) << i;
    }
}

TEST_F(StartedMouth, AHighBallTiltsTheViewUpWithinItsLimit)
{
    // 104 above the threshold, 13650.32 from the camera: 156 / 13650.32 rad.
    gameCameraGoalMouthStep(&m, r, {0.0f, -700.0f, 0.0f, 1.0f});
    EXPECT_EQ(m.mouthPitch, 119);
    // Close and very high: held at 4096.
    gameCameraGoalMouthStep(&m, r, {12000.0f, -2000.0f, 0.0f, 1.0f});
    EXPECT_EQ(m.mouthPitch, 4096);
    const zqVec3 before = m.mouthOffsetSmooth;
    gameCameraGoalMouthStep(&m, r, {12000.0f, -2000.0f, 0.0f, 1.0f});
    const zqVec3 t = turned(before);
    // Tilted up by 4096 (pi / 8) at the offset's own length.
    const zqVec3& o = m.mouthOffset;
    const float len = std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z);
    EXPECT_NEAR(std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z), len, 0.5f);
    const float flatO = std::sqrt(o.x * o.x + o.z * o.z), flatT = std::sqrt(t.x * t.x + t.z * t.z);
    EXPECT_NEAR(std::atan2(-t.y, flatT) - std::atan2(-o.y, flatO), 3.14159265f / 8.0f, 1e-3f);
}

TEST_F(StartedMouth, ABallWideOfTheNearPostTurnsTheViewAfterIt)
{
    // 1077 past the post line, 1650.32 from the camera along x: a turn of
    // 1077 x 0.5 / 1650.32 rad toward the ball (the shorter way round).
    const zqVec3 before = m.mouthOffsetSmooth;
    gameCameraGoalMouthStep(&m, r, {12000.0f, 0.0f, 2000.0f, 1.0f});
    const zqVec3 t = turned(before);
    const zqVec3& o = m.mouthOffset;
    EXPECT_NEAR(std::atan2(t.z, t.x) - std::atan2(o.z, o.x), -1077.0f * 0.5f / 1650.32f, 1e-3f);
    EXPECT_EQ(m.mouthYaw, 0);
    // Wide on the far side: no turn.
    const zqVec3 kept = m.mouthOffsetSmooth;
    gameCameraGoalMouthStep(&m, r, {12000.0f, 0.0f, -2000.0f, 1.0f});
    const zqVec3 t2 = turned(kept);
    EXPECT_NEAR(t2.x, o.x, 0.05f);
    EXPECT_NEAR(t2.z, o.z, 0.05f);
}

TEST_F(StartedMouth, ABallInTheNetIsFacedAndHeldUntilItComesOut)
{
    const zqVec4 inNet{13950.0f, -100.0f, 0.0f, 1.0f};
    gameCameraGoalMouthStep(&m, r, inNet);
    // The turn from the offset (-4585, -5279.8) to the ball's direction
    // (300.68, -913.4) on the ground.
    const float want = std::atan2(-4585.0f * -913.4f - -5279.8f * 300.68f, -4585.0f * 300.68f + -5279.8f * -913.4f);
    EXPECT_NEAR(m.mouthYaw, want * 32768.0f / 3.14159265f, 2.0f);
    const std::int16_t held = m.mouthYaw;
    gameCameraGoalMouthStep(&m, r, {12000.0f, -50.0f, 0.0f, 1.0f});
    EXPECT_EQ(m.mouthYaw, held - 2048);
}

// ------------------------------------------------------------ match facts

TEST(GameCameraPlayerFacts, ClassValueAndParityComeFromThePlayersTeamEntry)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Player* home = s.player(3);
    game::Player* away = s.player(14);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(away, nullptr);
    game::TeamManager* t = s.match.manager->teams[1];
    auto& image = t->squad[gameActorIndex(away->st.playerId)].image;
    image[373] = static_cast<std::uint8_t>((image[373] & ~7u) | 6u);  // class 6 in bits 8..10
    EXPECT_EQ(gameCameraPlayerClassValue(14), 6);
    // The shot plan scales it to 6 x 100 / 7 = 85 for its test 13.
    gameCameraShotPlan plan;
    plan.setMain(14);
    EXPECT_TRUE(gameCameraPositionChoice::shotTest(&plan, 13, 85.0f));
    EXPECT_FALSE(gameCameraPositionChoice::shotTest(&plan, 13, 86.0f));
    // (second team) + side byte, mod 2: each team plays on its own side.
    EXPECT_EQ(gameCameraPlayerAttackParity(3), 0);
    EXPECT_EQ(gameCameraPlayerAttackParity(14), 0);
    EXPECT_FALSE(gameCameraPositionChoice::shotTest(&plan, 10, 0.0f));
    away->st.side = 0;
    EXPECT_EQ(gameCameraPlayerAttackParity(14), 1);
    plan.setMain(14);  // measured afresh
    EXPECT_TRUE(gameCameraPositionChoice::shotTest(&plan, 10, 0.0f));
    home->st.side = 1;
    EXPECT_EQ(gameCameraPlayerAttackParity(3), 1);
    // Neither the referee nor a slot outside 1..22 is a team player.
    EXPECT_EQ(gameCameraPlayerAttackParity(0), 0);
    EXPECT_EQ(gameCameraPlayerClassValue(23), 0);
}

TEST(GameLightSetSceneFlag, MarksTheMainDisplaySceneChangedWithTheSlot)
{
    const bool ownManager = dsSceneManagerGet() == nullptr;
    if (ownManager)
        dsSceneManagerCreate();
    dsScene* scene = dsSceneFind(1);
    const bool ownScene = scene == nullptr;
    if (ownScene)
        scene = dsSceneManagerGet()->createScene(1, 1);
    ASSERT_NE(scene, nullptr);
    scene->lightChanged = 0;
    gameLightSetSceneFlag(1);
    EXPECT_EQ(scene->lightChanged, 1);
    EXPECT_EQ(scene->lightValue, 1.0f);
    scene->lightChanged = 0;
    gameLightSetSceneFlag(0);
    EXPECT_EQ(scene->lightChanged, 1);
    EXPECT_EQ(scene->lightValue, 0.0f);
    if (ownScene)
        dsSceneManagerGet()->destroyScene(1);
    if (ownManager)
        dsSceneManagerDestroy();
}

TEST(GameSilhouetteAppearance, TheMatchKeepsTheDefaultLookForTheFigure)
{
    EXPECT_EQ(gameSilhouetteAppearance(), nullptr);  // no match, no look
    gametest::Match match;
    ASSERT_TRUE(match.build());
    const std::uint8_t* words = gameSilhouetteAppearance();
    ASSERT_NE(words, nullptr);
    std::uint8_t want[60] = {};
    datmanDefaultAppearance(want);
    EXPECT_EQ(std::memcmp(words, want, 60), 0);
}

}  // namespace
