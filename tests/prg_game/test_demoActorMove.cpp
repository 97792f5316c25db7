// One frame of a cut-scene actor's move: the goal-line detour, the start
// checks and the gait adjustment.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoPlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "zq/zqUnbuilt.h"

namespace {

std::vector<std::string>* gReached = nullptr;
void noteReached(const char* name)
{
    if (gReached != nullptr)
        gReached->push_back(name);
}

// Fails the test when a placeholder is reached while it lives: these cases
// must come out of built code alone.
struct NoPlaceholders {
    NoPlaceholders()
    {
        gReached = &reached;
        zqUnbuiltWatcher().store(&noteReached);
    }
    ~NoPlaceholders()
    {
        zqUnbuiltWatcher().store(nullptr);
        gReached = nullptr;
        for (const std::string& n : reached)
            ADD_FAILURE() << "placeholder reached: " << n;
    }
    std::vector<std::string> reached;
};

struct Actor {
    Actor() { p.anime = new gameAnime; }
    void at(float x, float z, std::uint16_t facing, std::int32_t motion)
    {
        p.st.pos[0] = x;
        p.st.pos[2] = z;
        p.st.facing = facing;
        p.st.moveDir = facing;
        p.anime->f.motionId = motion;
    }
    game::DemoPlayer p{0, 3, nullptr};
};

}  // namespace

TEST(DemoActorMove, GoalLineDetourGoesRoundThePost)
{
    // Standing on the goal line in front of the goal, a target along the
    // line is swapped for the point 10 m toward (13081, +-683): direction
    // (-219, 683) / 717.25 from (13300, 0) gives (12518.3, 2437.8). The
    // other goal is the same picture turned half round.
    struct Case {
        float ax, az, tx, tz, wantX, wantZ;
    };
    const Case cases[] = {
        {13300, 0, 13300, 5000, 12518.3f, 2437.8f},
        {13300, 0, 13300, -5000, 12518.3f, -2437.8f},
        {-13300, 0, -13300, -5000, -12518.3f, -2437.8f},
        {-13300, 0, -13300, 5000, -12518.3f, 2437.8f},
        // Toward the pitch: kept.
        {13300, 0, 0, 5000, 0, 5000},
        {-13300, 0, 0, -5000, 0, -5000},
        // Not on the goal line, or wide of the goal mouth: kept.
        {13000, 0, 13000, 5000, 13000, 5000},
        {13300, 3000, 13300, 6000, 13300, 6000},
        // Beside the post with the target toward the middle: kept.
        {13300, 1500, 13300, 0, 13300, 0},
    };
    for (const Case& c : cases) {
        Actor a;
        a.at(c.ax, c.az, 0, 447);
        float x = c.tx, z = c.tz;
        game::demoActorGoalLineTarget(&a.p, x, z);
        EXPECT_NEAR(x, c.wantX, 2.0f) << c.ax << "," << c.az << " -> " << c.tx << "," << c.tz;
        EXPECT_NEAR(z, c.wantZ, 2.0f) << c.ax << "," << c.az << " -> " << c.tx << "," << c.tz;
    }
}

TEST(DemoActorMove, FarOffTargetTurnsFirst)
{
    NoPlaceholders guard;
    // Move kind 1 skips the start delay; a target 60 degrees off the facing
    // makes the start controller set the turn target and end the frame.
    Actor a;
    a.at(0, 0, 0, 447);
    game::demoActorResetMove(&a.p, 2);
    a.p.demo.moveKind = 1;
    const float x = 2560.0f * std::cos(60.0f * 3.14159265f / 180.0f);
    const float z = -2560.0f * std::sin(60.0f * 3.14159265f / 180.0f);
    game::demoActorMoveTo(&a.p, x, z);
    EXPECT_EQ(a.p.demo.moveStep, 3);
    EXPECT_EQ(a.p.demo.stepCounter, 1);
    EXPECT_EQ(a.p.demo.moveStatus, 1);
    EXPECT_NEAR(a.p.st.targetDir2, 10923, 2) << "60 degrees";
}

TEST(DemoActorMove, TurnFirstFlagTurnsEvenForANearTarget)
{
    NoPlaceholders guard;
    Actor a;
    a.at(0, 0, 0, 447);
    game::demoActorResetMove(&a.p, 2);
    a.p.demo.moveKind = 1;
    a.p.demo.flags |= 1u << 5;
    game::demoActorMoveTo(&a.p, 2560.0f, 0.0f);
    EXPECT_EQ(a.p.demo.moveStep, 3);
    EXPECT_EQ(a.p.demo.stepCounter, 1);
}

TEST(DemoActorMove, TheTurnAimsAtTheDetourUnlessTheTargetIsKept)
{
    NoPlaceholders guard;
    for (bool keep : {false, true}) {
        Actor a;
        a.at(13300, 0, 0, 447);
        game::demoActorResetMove(&a.p, 2);
        a.p.demo.moveKind = 1;
        if (keep)
            a.p.demo.flags |= 1u << 4;
        game::demoActorMoveTo(&a.p, 13300.0f, 5000.0f);
        ASSERT_EQ(a.p.demo.stepCounter, 1);
        // Straight along +z is 0xC000; the detour point lies at
        // atan2(683, -219) from the actor: 252.2 degrees = 0xB35A.
        if (keep)
            EXPECT_NEAR(a.p.st.targetDir2, 0xC000, 2);
        else
            EXPECT_NEAR(a.p.st.targetDir2, 0xB35A, 8);
    }
}

TEST(DemoActorMove, GaitOneClassOffTheRunSpeedIsAdjustedFirst)
{
    NoPlaceholders guard;
    // Jogging motion 1334 (class 3) at run speed 5000 (class 4): the move
    // takes class 3 at once, keeps 4 pending and stays in the adjustment.
    Actor a;
    a.at(0, 0, 0, 1334);
    game::demoActorResetMove(&a.p, 4);
    a.p.demo.moveKind = 1;
    a.p.st.speed = 5000;
    game::demoActorMoveTo(&a.p, 5120.0f, 0.0f);
    EXPECT_EQ(a.p.demo.moveStep, 5);
    EXPECT_EQ(a.p.demo.moveStatus, 2);
    EXPECT_EQ(a.p.demo.gaitClass, 3);
    EXPECT_EQ(a.p.demo.pendingGait, 4);
    EXPECT_EQ(game::demoGaitOfMotion(a.p.demo.gaitMotion), 3);
    EXPECT_LE(std::abs(a.p.st.speed - 5000), 512);
}

TEST(DemoActorMove, SpecialMotionsBeforeTheWalk)
{
    NoPlaceholders guard;
    Actor a;
    a.at(0, 0, 0, 0);
    a.p.st.speed = 900;
    EXPECT_FALSE(game::demoActorSpecialMotionBusy(&a.p));
    EXPECT_EQ(a.p.st.speed, 0) << "no motion: stands";
    a.at(0, 0, 0, 745);
    EXPECT_TRUE(game::demoActorSpecialMotionBusy(&a.p)) << "745 holds the move until it ends";
    a.at(0, 0, 0, 824);
    a.p.st.speed = 900;
    EXPECT_FALSE(game::demoActorSpecialMotionBusy(&a.p));
    EXPECT_EQ(a.p.st.speed, 0);
    a.at(0, 0, 0, 1334);
    a.p.st.speed = 900;
    EXPECT_FALSE(game::demoActorSpecialMotionBusy(&a.p));
    EXPECT_EQ(a.p.st.speed, 900);
}

namespace {

void setFacePointAt(game::DemoPlayer& p, float degrees)
{
    const float r = degrees * 3.14159265f / 180.0f;
    p.demo.faceX = p.st.pos[0] + 2560.0f * std::cos(r);
    p.demo.faceZ = p.st.pos[2] - 2560.0f * std::sin(r);
}

}  // namespace

TEST(DemoActorMove, DirectArrivalByPaceDistanceAndFaceTurn)
{
    NoPlaceholders guard;
    // Run speed picks the pace (0: stand, 1000: walk, 4000: run class 3,
    // 8000: sprint); the target lies `dist` ahead; the face point at `face`
    // degrees off the facing (negative: none).
    struct Case {
        std::int32_t speed;
        float dist;
        float face;
        std::uint16_t motion;
    };
    const Case cases[] = {
        {0, 127, -1, 1390},    {0, 128, -1, 0},       {1000, 383, -1, 1417}, {1000, 384, -1, 0},
        {1000, 300, 30, 1417}, {1000, 300, 90, 1526}, {1000, 300, 120, 1527}, {4000, 639, -1, 1517},
        {4000, 640, -1, 0},    {4000, 300, 30, 1517}, {4000, 300, 100, 1524}, {4000, 300, 130, 1525},
        {4000, 300, 150, 1548}, {8000, 767, -1, 1463}, {8000, 768, -1, 0},   {8000, 300, 170, 1463},
    };
    for (const Case& c : cases) {
        Actor a;
        a.at(0, 0, 0, 447);
        a.p.st.speed = c.speed;
        if (c.face >= 0)
            setFacePointAt(a.p, c.face);
        EXPECT_EQ(game::demoDirectArrivalMotion(&a.p, c.dist, 0.0f), c.motion)
            << c.speed << " " << c.dist << " " << c.face;
    }
    Actor a;
    a.at(0, 0, 0, 447);
    a.p.st.speed = 1000;
    setFacePointAt(a.p, 180);
    const std::uint16_t m = game::demoDirectArrivalMotion(&a.p, 300.0f, 0.0f);
    EXPECT_TRUE(m == 1538 || m == 1539) << m;
}

TEST(DemoActorMove, DirectArrivalStartsOnlyRunningStraightAndTurnsTowardTheFacePoint)
{
    NoPlaceholders guard;
    Actor a;
    a.at(0, 0, 0, 1334);
    a.p.st.speed = 4000;
    a.p.st.moveDir = 4097;
    EXPECT_FALSE(game::demoActorDirectArrival(&a.p, 300.0f, 0.0f)) << "movement 22.5 degrees off the facing";
    EXPECT_EQ(a.p.anime->f.motionId, 1334);
    a.p.st.moveDir = 4096;
    EXPECT_TRUE(game::demoActorDirectArrival(&a.p, 300.0f, 0.0f));
    EXPECT_EQ(a.p.anime->f.motionId, 1517);
    EXPECT_EQ(a.p.demo.moveStatus, 5);

    // Face point 100 degrees to the left (angle 0x471C) or to the right.
    for (float face : {100.0f, -100.0f}) {
        Actor b;
        b.at(0, 0, 0, 1334);
        b.p.st.speed = 4000;
        setFacePointAt(b.p, face);
        b.p.anime->f.mirror = face > 0 ? 1 : 0;
        ASSERT_TRUE(game::demoActorDirectArrival(&b.p, 300.0f, 0.0f));
        EXPECT_EQ(b.p.anime->f.motionId, 1524);
        EXPECT_EQ(b.p.anime->f.mirror, face > 0 ? 0 : 1) << face;
    }

    Actor c;
    c.at(0, 0, 0, 1461);
    c.p.st.speed = 300;
    ASSERT_TRUE(game::demoActorDirectArrival(&c.p, 100.0f, 0.0f));
    EXPECT_EQ(c.p.anime->f.motionId, 1390);
    EXPECT_EQ(c.p.st.speed, 0);
}

TEST(DemoActorMove, PaceChangeMotionsAndTheirMirror)
{
    struct Case {
        bool up;
        std::uint8_t gait, forSpeed;
        float t;
        bool mirror;
        std::uint16_t motion;  // 1 for "1344 or 1498"
        bool wantMirror;
    };
    const Case cases[] = {
        // Slowing to a stand keeps the mirror.
        {false, 3, 0, 0.7f, true, 1318, true},
        {false, 0, 0, 0.7f, true, 0, true},
        // Run to walk: mirrored only past half the stride.
        {false, 2, 1, 0.5f, true, 1, false},
        {false, 4, 1, 0.51f, false, 1, true},
        {false, 1, 1, 0.7f, false, 0, false},
        {false, 3, 2, 0.7f, false, 0, false},
        // Walk to jog: flips below 0.4 and above 0.9.
        {true, 1, 2, 0.39f, false, 1457, true},
        {true, 1, 2, 0.4f, false, 1457, false},
        {true, 1, 2, 0.9f, true, 1457, true},
        {true, 1, 2, 0.91f, true, 1457, false},
        {true, 2, 2, 0.2f, false, 0, false},
        // Up to a run: flips below 0.3 and above 0.8.
        {true, 2, 3, 0.29f, false, 1497, true},
        {true, 2, 3, 0.3f, false, 1497, false},
        {true, 2, 3, 0.81f, true, 1497, false},
        {true, 3, 4, 0.5f, false, 0, false},
    };
    for (const Case& c : cases) {
        const game::DemoPaceMotion m = c.up ? game::demoSpeedUpMotion(c.gait, c.forSpeed, c.t, c.mirror)
                                            : game::demoSlowDownMotion(c.gait, c.forSpeed, c.t, c.mirror);
        const std::string what = std::string(c.up ? "up " : "down ") + std::to_string(c.gait) + "/" +
                                 std::to_string(c.forSpeed) + " at " + std::to_string(c.t);
        if (c.motion == 1) {
            EXPECT_TRUE(m.motion == 1344 || m.motion == 1498) << what;
        } else {
            EXPECT_EQ(m.motion, c.motion) << what;
        }
        if (m.motion != 0) {
            EXPECT_EQ(m.mirror, c.wantMirror) << what;
        }
    }
}
