// The ball: its physics step, predicted path, kicks and touch records, the
// goals and nets, the goal-line watch, the state image and the ball data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/ball/gameBallModel.h"
#include "prg/game/ball/gameGoal.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "tools/lib/klvBallDataWriter.h"

using game::Ball;
using game::BallMotion;

namespace {

BallMotion motion(std::uint8_t state, std::int32_t speed, float vspeed, float y, std::int32_t spin = 0)
{
    BallMotion m;
    m.state = state;
    m.speed = speed;
    m.vspeed = vspeed;
    m.x = 0.0f;
    m.y = y;
    m.z = 0.0f;
    m.spin = spin;
    return m;
}

bool finite(const BallMotion& m)
{
    return std::isfinite(m.x) && std::isfinite(m.y) && std::isfinite(m.z) && std::isfinite(m.vspeed);
}

}  // namespace

// Cases worked by hand from the step's constants (f = 1, no match).
TEST(GameBallStep, RollingBallLosesSpeedAndStops)
{
    Ball b;
    BallMotion m = motion(2, 300, 0.0f, -28.0f);
    b.step(&m, 1.0f, true);
    // 300 - 300/32 = 290; spin 290/20 + 384 = 398; friction 288; -20 = 268;
    // drag leaves 267; the spin is capped at the speed.
    EXPECT_EQ(m.speed, 267);
    EXPECT_EQ(m.spin, 267);
    EXPECT_EQ(m.state, 2);
    b.step(&m, 1.0f, true);
    EXPECT_EQ(m.speed, 244);
    EXPECT_EQ(m.state, 0);  // below 256 it comes to rest
}

TEST(GameBallStep, BallAtRestStaysAtRest)
{
    Ball b;
    BallMotion m = motion(0, 0, 0.0f, -28.0f);
    m.x = 100.0f;
    m.z = -50.0f;
    for (int i = 0; i < 300; ++i)
        b.step(&m, 1.0f, false);
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.x, 100.0f);
    EXPECT_EQ(m.y, -28.0f);
    EXPECT_EQ(m.z, -50.0f);
    EXPECT_EQ(m.speed, 0);
    // An unknown state is handled as rest.
    BallMotion odd = motion(9, 500, 3.0f, -100.0f);
    b.step(&odd, 1.0f, true);
    EXPECT_EQ(odd.speed, 0);
    EXPECT_EQ(odd.vspeed, 0.0f);
    EXPECT_EQ(odd.y, -28.0f);
}

TEST(GameBallStep, FlightDragUsesTheKneeAboveIt)
{
    Ball b;
    // High enough that no bounce happens; no spin, so only gravity and drag.
    BallMotion fast = motion(1, 30000, 0.0f, -2000.0f);
    BallMotion knee = motion(1, 22528, 0.0f, -2000.0f);
    b.step(&fast, 1.0f, true);
    b.step(&knee, 1.0f, true);
    const float kFast = 15769.0f / 4551266.0f;
    EXPECT_EQ(fast.speed, static_cast<std::int32_t>(30000.0f * (1.0f - kFast)));
    EXPECT_EQ(fast.vspeed, 188.0f * (1.0f - kFast));
    const float kKnee = static_cast<float>(static_cast<std::int32_t>(std::sqrt(22528.0f * 22528.0f + 188.0f * 188.0f))) / 4551266.0f;
    (void)kKnee;
    EXPECT_LT(30000 - fast.speed, 22528 - knee.speed + 60);  // the hard shot loses relatively less
    EXPECT_GT((22528 - knee.speed) * 30000, (30000 - fast.speed) * 22528);
}

TEST(GameBallStep, BounceCases)
{
    Ball b;
    // A vertical drop: l = 136, vspeed -(136 x 3000 / 256) before the drag.
    BallMotion drop = motion(1, 0, 3000.0f, -20.0f);
    b.step(&drop, 1.0f, true);
    EXPECT_EQ(drop.state, 1);
    const float v = -(136.0f * 3000.0f / 256.0f);
    const float k = static_cast<float>(static_cast<std::int32_t>(std::sqrt(v * v))) / 4551266.0f;
    EXPECT_FLOAT_EQ(drop.vspeed, v * (1.0f - k));
    EXPECT_EQ(drop.y, -28.0f);
    // A weak drop (136/256 x 400 = 212 < 564) rolls, here at once to rest.
    BallMotion weak = motion(1, 0, 400.0f, -20.0f);
    b.step(&weak, 1.0f, true);
    EXPECT_EQ(weak.state, 2);
    EXPECT_EQ(weak.vspeed, 0.0f);
    b.step(&weak, 1.0f, true);
    EXPECT_EQ(weak.state, 0);
    // Strong back spin drives the speed negative: half a turn, 70 % of the
    // speed, -40 % of the spin (worked: speed -409449, spin -204724).
    BallMotion back = motion(1, 1000, 1000.0f, -20.0f, -100000);
    back.dir = 0x1000;
    b.bounce(&back, true, 1.0f);
    EXPECT_EQ(back.dir, 0x1000 + 32768);
    EXPECT_EQ(back.speed, 286614);
    EXPECT_EQ(back.spin, 81889);
    EXPECT_EQ(back.state, 1);
}

TEST(GameBallStep, CurlTurnsTheFlightAndBouncesKickIt)
{
    Ball b;
    BallMotion m = motion(1, 14336, -2000.0f, -200.0f);
    m.curl = 100;
    m.curlLeft = 1;
    b.step(&m, 1.0f, true);
    // d = 14336 x (2048 / 28672) / 100 = 10.24 -> 10.
    EXPECT_EQ(m.dir, 10);
    m.curlLeft = 0;
    b.step(&m, 1.0f, true);
    EXPECT_EQ(m.dir, 0);
    // A bounce with curl 100 at h <= 16384: u = (20480 - h) x 491 / 6144; the
    // curl weakens by 64.
    BallMotion g = motion(1, 8000, 500.0f, -20.0f);
    g.curl = 100;
    g.curlLeft = 1;
    b.bounce(&g, true, 1.0f);
    EXPECT_EQ(g.curl, 164);
    EXPECT_NE(g.dir, 0);
}

TEST(GameBallStep, SpinDecayAndNoNaN)
{
    Ball b;
    BallMotion m = motion(1, 10000, -3000.0f, -100.0f, 5000);
    b.airStep(&m, 2.0f);
    EXPECT_EQ(m.spin, 4985);  // once a call, whatever the frame factor
    // A sweep of kicks in every state and direction never gives NaN and the
    // ball never sinks below the ground.
    for (int s = 0; s < 5; ++s)
        for (int i = 0; i < 40; ++i) {
            BallMotion k = motion(static_cast<std::uint8_t>(s), i * 1777 - 5000, -300.0f * (i % 9), -28.0f - i * 17,
                                  (i - 20) * 900);
            k.dir = static_cast<std::uint16_t>(i * 3001);
            k.curl = static_cast<std::uint16_t>(i % 4 == 0 ? 0 : i * 7);
            k.curlLeft = static_cast<std::uint8_t>(i & 1);
            for (int step = 0; step < 600; ++step) {
                b.step(&k, (i % 2) ? 2.0f : 1.0f, true);
                ASSERT_TRUE(finite(k)) << s << " " << i << " " << step;
                ASSERT_LE(k.y, -28.0f + 1e-3f);
            }
        }
    // The visual spin of a strong curl does not overflow.
    float t = 0, r = 0;
    std::uint16_t h = 0;
    Ball::spinAxis(2000000000, 0, 1, 1, &t, &h, &r);
    EXPECT_TRUE(std::isfinite(r));
}

// The predicted path equals the real step frame by frame.
TEST(GameBallPath, PathEqualsRealStep)
{
    struct Case {
        const char* name;
        std::int32_t speed;
        float lift;
        std::uint16_t curl;
        std::int32_t spin;
    };
    const Case cases[] = {{"ground pass", 8000, 0.0f, 0, 0},
                          {"lofted kick", 12000, 20.0f, 0, 0},
                          {"curled shot", 20000, 6.0f, 200, 0},
                          {"bouncing kick", 6000, 15.0f, 0, -3000}};
    // A fast rolling ball with top spin bobbles in the real step only (up
    // to 9 units, from the program's generator); the path stays on the
    // ground, and nothing else differs.
    sysRandomSeed(&sysRandomProgram, 5);
    int bobbles = 0;
    for (const Case& c : cases) {
        Ball b;
        b.placeAt(-5000.0f, 1000.0f);
        b.kick(nullptr, c.speed, 0x0400, c.lift);
        b.curl = c.curl;
        b.curlLeft = 1;
        if (c.spin != 0)
            b.spin = c.spin;
        b.predictPath(224);
        bool bounced = false;
        for (int i = 0; i < 224; ++i) {
            BallMotion m;
            b.loadMotion(&m);
            b.step(&m, 1.0f, false);
            b.storeMotion(m);
            ASSERT_EQ(b.pos[0], b.pathX[i]) << c.name << " frame " << i;
            if (b.state == 2 && b.pathY[i] == -28.0f && b.pos[1] != -28.0f) {
                ASSERT_GE(b.pos[1], -37.0f) << c.name << " frame " << i;
                ++bobbles;
            } else {
                ASSERT_EQ(b.pos[1], b.pathY[i]) << c.name << " frame " << i;
            }
            ASSERT_EQ(b.pos[2], b.pathZ[i]) << c.name << " frame " << i;
            ASSERT_EQ(b.speed, b.pathSpeed[i]) << c.name << " frame " << i;
            ASSERT_EQ(b.dir, b.pathDir[i]) << c.name << " frame " << i;
            ASSERT_EQ(static_cast<std::int32_t>(b.vspeed), b.pathVspeed[i]) << c.name << " frame " << i;
            if (i > 0 && b.pathVspeed[i - 1] > 0 && b.pathVspeed[i] <= 0)
                bounced = true;
        }
        if (c.lift > 0.0f) {
            EXPECT_TRUE(bounced) << c.name;
        }
    }
    EXPECT_GT(bobbles, 0) << "the ground pass at 8000 with top spin bobbles";
}

TEST(GameBallPath, Queries)
{
    Ball b;
    b.placeAt(300.0f, 200.0f);
    for (int i = 0; i < 224; ++i)
        ASSERT_EQ(b.pathX[i], 300.0f);
    EXPECT_EQ(b.findPathFrame(0, 0), 1);  // entry 1 on the ground: an index

    // A lob: the first frame after the apex at or below 2 m.
    b.kick(nullptr, 6000, 0x4000, 45.0f);
    b.predictPath(224);
    int apex = 0;
    while (apex < 223 && b.pathVspeed[apex] < 0)
        ++apex;
    int want = -1;
    for (int i = apex; i < 224; ++i)
        if (b.pathY[i] >= -512.0f) {
            want = i + 1;
            break;
        }
    ASSERT_GT(want, 0);
    EXPECT_LT(b.pathY[apex], -512.0f);  // the peak is above 2 m
    EXPECT_EQ(b.findPathFrame(-512, 0), want);
    // Mode 1 steps ahead and, with h = 0, answers the first frame on the ground.
    const std::int32_t g = b.findPathFrame(0, 1);
    EXPECT_GT(g, apex);
    EXPECT_EQ(b.pathY[g], -28.0f);
    EXPECT_LT(b.pathY[g - 1], -28.0f);

    // A shot crossing the goal line answers the crossing frame whatever h.
    Ball s;
    s.placeAt(12000.0f, 0.0f);
    s.kick(nullptr, 30000, 0, 4.0f);
    s.predictPath(224);
    int cross = -1;
    for (int i = 0; i < 224 && cross < 0; ++i) {
        if (std::fabs(s.pathX[i]) >= 13465.0f)
            cross = i + 1;
    }
    ASSERT_GT(cross, 0);
    EXPECT_EQ(s.findPathFrame(-10, 0), cross);
}

// ------------------------------------------------------------ touches

TEST(GameBallTouch, LastToucherLogs)
{
    Ball b;
    b.setLastToucher(5);
    EXPECT_EQ(b.touchKind, 5);
    EXPECT_EQ(b.touchKindLog[0], 5);
    b.touchKindFrames = 7;
    // Same kind, same toucher: nothing changes.
    b.setLastToucher(5);
    EXPECT_EQ(b.touchKindLog[1], 0);
    b.setLastToucher(4);
    EXPECT_EQ(b.touchKind, 4);
    EXPECT_EQ(b.kindHistory[0], 5);
    EXPECT_EQ(b.kindDurations[0], 7);
    EXPECT_EQ(b.touchKindFrames, 0);
    EXPECT_EQ(b.touchKindLog[0], 4);
    EXPECT_EQ(b.touchKindLog[1], 5);
    b.resetKindHistory();
    EXPECT_EQ(b.kindHistory[0], 255);
}

TEST(GameBallTouch, KickSpinAndState)
{
    Ball b;
    b.placeAt(0.0f, 0.0f);
    b.kick(nullptr, -8000, 0x2000, 0.0f);
    EXPECT_EQ(b.speed, 8000);
    EXPECT_EQ(b.spin, -2000);  // back spin
    EXPECT_EQ(b.state, 2);
    EXPECT_EQ(b.holdKind, 5);
    b.kick(nullptr, 0, 0, 0.0f);
    EXPECT_EQ(b.state, 0);
    // A kick with no lift on a ball in the air still flies.
    b.pos[1] = -400.0f;
    b.kick(nullptr, 3000, 0, 0.0f);
    EXPECT_EQ(b.state, 1);
    float v[3];
    b.placeAt(0.0f, 0.0f);
    b.velocityToPoint(0.0f, 100.0f, -28.0f, 0.0f, v);
    EXPECT_EQ(v[0], 0.0f);
    b.velocityToPoint(10.0f, 1000.0f, -28.0f, 0.0f, v);
    EXPECT_FLOAT_EQ(v[0], 100.0f + 10.0f / 180.0f * 0.5f);
    EXPECT_EQ(v[1], -0.0f);
}

// ------------------------------------------------------------ deflections

// The angle off a player by his motion. The ball travels along 0 at 9000,
// the player sees it at 0x6000: d = 6300 before the motion's rule (the cap
// of 9000 x 7 / 10 holds whatever the first draw), 9450 with the boost; then
// d x (14 + r) / 10 with r the second draw (0..10) of the program's own
// generator, which the deflection uses even without a match; the answer is
// 32768 - d.
TEST(GameBallTouch, AngleToPlayerByMotion)
{
    struct Case {
        std::int32_t motion;
        float pathY;
        std::uint8_t stature;
        bool boosted;
    };
    const Case cases[] = {
        {309, -400.0f, 0, true},    // overhead motion, ball above the reach
        {309, -28.0f, 0, false},    // ... ball below it
        {309, -300.0f, 0, true},    // reach -210 for the shortest player
        {309, -300.0f, 100, false}, // reach -352 for a tall one
        {447, -28.0f, 0, true},     // other motions: a low ball flies off further
        {447, -400.0f, 0, false},
        {896, -28.0f, 0, false},    // not the controller: no rule
    };
    sysRandomSeed(&sysRandomProgram, 77);
    bool drawSeen = false;
    for (const Case& c : cases) {
        std::uint8_t abilities[48] = {};
        abilities[40] = c.stature;
        gameAnime anime;
        anime.f.motionId = c.motion;
        game::Player p(0, 1, nullptr);
        p.abilities = abilities;
        p.anime = &anime;
        p.st.ballAngle = 0x6000;
        p.st.moveDir = 0xC000;
        p.st.facing = 0xC000;
        Ball b;
        b.dir = 0;
        b.speed = 9000;
        b.pathY[0] = c.pathY;
        sysRandomState ahead = sysRandomProgram;
        sysRandomBelow(&ahead, 6144);
        const std::int32_t r = static_cast<std::int32_t>(sysRandomBelow(&ahead, 11));
        drawSeen = drawSeen || r != 0;
        const std::int32_t d = (c.boosted ? 9450 : 6300) * (14 + r) / 10;
        EXPECT_EQ(b.angleToPlayer(&p), 32768 - d) << c.motion << " " << c.pathY << " " << int(c.stature) << " r " << r;
        p.anime = nullptr;
    }
    EXPECT_TRUE(drawSeen) << "the seed gives the draws something to change";
}

// ------------------------------------------------------------ goals

TEST(GameGoal, BackNetDampsAndPushesBothGoals)
{
    for (int side = 0; side < 2; ++side) {
        game::Goal goal(side);
        const float s = side == 0 ? 1.0f : -1.0f;
        // Low in the net: only the back wall lies between the anchor and it.
        BallMotion m = motion(1, 5000, 0.0f, -100.0f);
        m.x = s * 13960.0f;
        m.dir = side == 0 ? 0 : 32768;
        goal.ballStep(&m, 1);
        EXPECT_EQ(goal.inNet, 1);
        EXPECT_EQ(goal.lastHitKind, 11);
        const float vx = (5000.0f / 256.0f - 7.0f / 2560.0f * 0.8f) * 0.9f;
        EXPECT_NEAR(m.speed, vx * 256.0f, 2.0f) << side;
        EXPECT_EQ(m.dir, side == 0 ? 0 : 32768);
        goal.ballStep(&m, 0);
        EXPECT_EQ(goal.inNet, 0);
    }
}

TEST(GameGoal, SideNettingFromOutside)
{
    game::Goal goal(0);
    BallMotion m = motion(1, 3000, 0.0f, -200.0f);
    // Pressed into the side netting from outside the post.
    m.x = 13700.0f;
    m.z = 900.0f;
    m.dir = 0x4000;  // toward -z
    goal.ballStep(&m, 2);
    EXPECT_EQ(goal.lastHitKind, 6);
    EXPECT_EQ(goal.inNet, 1);
}

TEST(GameGoal, PostAndCrossbarRebound)
{
    // At the foot of a post, 30 units wide of its axis: glances off outward.
    Ball post;
    post.posHistory[0][0] = 13380.0f;
    post.posHistory[0][1] = -28.0f;
    post.posHistory[0][2] = 981.0f;
    post.pos[0] = 13470.0f;
    post.pos[1] = -28.0f;
    post.pos[2] = 981.0f;
    post.speed = 10000;
    post.dir = 0;
    game::Goal::frameCollision(&post);
    EXPECT_EQ(post.frameHitKind, 1);
    EXPECT_EQ(post.touchKind, 13);
    EXPECT_EQ(post.contactDelay, 1);
    EXPECT_GT(gameAngleZf(post.dir, 1.0f), 0.5f);  // away from the goal mouth
    EXPECT_LE(post.speed, 7000);
    const float ox = post.pos[0] - 13440.0f, oz = post.pos[2] - 951.0f;
    EXPECT_GE(ox * ox + oz * oz, 40.0f * 40.0f);  // outside the post

    // Head-on: straight back toward the field.
    Ball straight;
    straight.posHistory[0][0] = 13300.0f;
    straight.posHistory[0][1] = -28.0f;
    straight.posHistory[0][2] = 951.0f;
    straight.pos[0] = 13470.0f;
    straight.pos[1] = -28.0f;
    straight.pos[2] = 951.0f;
    straight.speed = 10000;
    game::Goal::frameCollision(&straight);
    EXPECT_EQ(straight.frameHitKind, 1);
    EXPECT_LT(gameAngleXf(straight.dir, 1.0f), -0.99f);
    EXPECT_EQ(straight.curl, 144);

    Ball bar;
    bar.posHistory[0][0] = 13380.0f;
    bar.posHistory[0][1] = -640.0f;
    bar.posHistory[0][2] = 0.0f;
    bar.pos[0] = 13470.0f;
    bar.pos[1] = -640.0f;
    bar.pos[2] = 0.0f;
    bar.speed = 10000;
    game::Goal::frameCollision(&bar);
    EXPECT_EQ(bar.frameHitKind, 2);
    EXPECT_EQ(bar.touchKind, 13);
    EXPECT_LT(gameAngleXf(bar.dir, 1.0f), 0.0f);
    EXPECT_EQ(bar.curl, 0);  // off the bar's face: no curl

    // A lob dropping onto the front of the bar (normal within 45 degrees of
    // up) that goes back the way it came curls as off a post; the fast
    // return caps the curl at 96 - 72. Head-on it comes straight back: 144.
    struct Lob {
        std::uint16_t dir;
        std::uint16_t curl;
        std::uint8_t curlLeft;
    };
    for (const Lob& c : {Lob{0x1000, 24, 1}, Lob{0xF000, 24, 0}, Lob{0, 144, 0}}) {
        Ball lob;
        lob.posHistory[0][0] = 13400.0f;
        lob.posHistory[0][1] = -720.0f;
        lob.posHistory[0][2] = 0.0f;
        lob.pos[0] = 13420.0f;
        lob.pos[1] = -660.0f;
        lob.pos[2] = 0.0f;
        lob.dir = c.dir;
        lob.speed = 1000;
        lob.vspeed = 5000.0f;  // falling
        game::Goal::frameCollision(&lob);
        EXPECT_EQ(lob.frameHitKind, 2) << c.dir;
        EXPECT_LT(gameAngleXf(lob.dir, 1.0f), -0.9f) << c.dir;  // back out
        EXPECT_EQ(lob.curl, c.curl) << c.dir;
        EXPECT_EQ(lob.curlLeft, c.curlLeft) << c.dir;
    }

    // Inside the field nothing is tested.
    Ball far;
    far.pos[0] = 13000.0f;
    game::Goal::frameCollision(&far);
    EXPECT_EQ(far.frameHitKind, 0);

    // A ball 65536 units off the frame on one axis and on it on the other: a
    // square kept in 32 bits wraps to 0 and would touch the bar or the post.
    struct Away {
        float x, y, z;
    };
    for (const Away& c : {Away{13440.0f, -66176.0f, 0.0f},     // high above the bar
                          Away{78976.0f, -28.0f, 951.0f}}) {  // far past the post
        Ball away;
        away.posHistory[0][0] = c.x;
        away.posHistory[0][1] = c.y;
        away.posHistory[0][2] = c.z;
        away.pos[0] = c.x;
        away.pos[1] = c.y;
        away.pos[2] = c.z;
        away.speed = 10000;
        game::Goal::frameCollision(&away);
        EXPECT_EQ(away.frameHitKind, 0) << c.x << " " << c.y;
        EXPECT_EQ(away.speed, 10000) << c.x << " " << c.y;
    }
}

TEST(GameGoal, GoalLineWatchAndGoal)
{
    struct Case {
        float x, y, z;
        int kind;
        std::int32_t netMode;
    };
    const Case cases[] = {
        {13490.0f, -300.0f, 0.0f, 7, 1},     // wholly over, inside the mouth
        {13482.0f, -300.0f, 0.0f, 0, 1},     // on the line
        {-13490.0f, -300.0f, 0.0f, 8, 1},    // the other goal
        {13490.0f, -300.0f, 1000.0f, 0, 2},  // wide of the post
        {13490.0f, -700.0f, 0.0f, 0, 2},     // over the bar
    };
    for (const Case& c : cases) {
        Ball b;
        const float s = c.x > 0.0f ? 1.0f : -1.0f;
        b.linePrevPos[0] = s * 13380.0f;
        b.linePrevPos[1] = c.y;
        b.linePrevPos[2] = c.z;
        b.pos[0] = c.x;
        b.pos[1] = c.y;
        b.pos[2] = c.z;
        b.goalLineWatch();
        EXPECT_EQ(game::gameBallGoalKind(&b), c.kind) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(b.netMode, c.netMode) << c.x << " " << c.z;
    }
    EXPECT_TRUE(game::gameInGoalMouth(-600.0f, 900.0f));
    EXPECT_FALSE(game::gameInGoalMouth(-600.0f, 960.0f));
}

// ------------------------------------------------------------ ball data

TEST(GameBallData, WriterAndDamage)
{
    const std::vector<std::uint8_t> file = klvtools::ballDataFile(klvtools::defaultBallData(3));
    game::BallData d;
    ASSERT_TRUE(d.parse(file.data(), file.size()));
    EXPECT_EQ(d.kind, 3u);
    EXPECT_FALSE(d.meshA.bytes.empty());
    EXPECT_EQ(d.texture3.number, 2);
    EXPECT_EQ(game::BallData::fileId(3), 0x4000005u);

    game::BallData bad;
    std::vector<std::uint8_t> cut(file.begin(), file.end() - 1);
    EXPECT_FALSE(bad.parse(cut.data(), cut.size()));
    std::vector<std::uint8_t> big = file;
    big[16 + 8] = 0xFF;  // the first part's size runs past the end
    big[16 + 11] = 0x7F;
    EXPECT_FALSE(bad.parse(big.data(), big.size()));
    std::vector<std::uint8_t> magic = file;
    magic[0] = 'X';
    EXPECT_FALSE(bad.parse(magic.data(), magic.size()));
    std::vector<std::uint8_t> longer = file;
    longer.push_back(0);
    EXPECT_FALSE(bad.parse(longer.data(), longer.size()));
    EXPECT_FALSE(bad.parse(nullptr, 0));
}

TEST(GameBallModel, HolderWithoutNode)
{
    float m[16];
    game::BallModel::worldMatrix(nullptr, m);
    EXPECT_EQ(m[0], 1.0f);
    EXPECT_EQ(m[5], 1.0f);
    game::BallModel h;
    EXPECT_EQ(game::BallModel::setPosition(&h, m), nullptr);
    EXPECT_TRUE(game::BallModel::build(&h));
    const float p[3] = {256.0f, -512.0f, -768.0f};
    game::BallModel::setPosition(&h, p);
    EXPECT_EQ(h.node->position[0], 1.0f);
    EXPECT_EQ(h.node->position[1], 2.0f);
    EXPECT_EQ(h.node->position[2], -3.0f);
    EXPECT_EQ(h.node->parts.size(), 3u);
    EXPECT_TRUE(game::BallModel::release(nullptr));
}

// ------------------------------------------------------------ in a match

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameHelpers.h"

namespace {

game::Player* squadPlayer(int side, int index, std::uint8_t slot)
{
    game::Player* p = gameTeamSquadPlayer(static_cast<std::uint32_t>(index), side);
    if (p != nullptr) {
        p->st.slot = slot;
        p->st.side = static_cast<std::uint8_t>(side);
        p->st.playerId = gameMakeActorId(static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(index));
    }
    return p;
}

}  // namespace

TEST(GameBallMatch, KicksAndTakesFillTheTouchRecords)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* mgr = match.manager;
    Ball* b = mgr->ball;
    ASSERT_NE(b, nullptr);
    game::MatchState& st = mgr->state;
    game::Player* p = squadPlayer(0, 3, 4);
    game::Player* q = squadPlayer(1, 5, 16);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    st.restartKind = 7;

    b->placeAt(0.0f, 0.0f);
    st.ballHolderId = p->st.playerId;
    st.ballControllerId = p->st.playerId;
    b->kick(p, 8000, 0, 0.0f);
    EXPECT_EQ(st.ballHolderId, gameNoneId);
    EXPECT_EQ(st.ballControllerId, gameNoneId);
    EXPECT_EQ(st.gameToucherLog[0], 4);
    EXPECT_EQ(b->touchKind, 0);
    EXPECT_EQ(st.gameSideLostBall[0], 0);
    EXPECT_EQ(st.gameSideLostBall[1], 1);
    EXPECT_EQ(st.aiDecision.current.slot(), 4) << "the kicker names the decision record's current touch";
    EXPECT_EQ(st.ballLandingPoint[0], 32767);  // a ground pass has no landing point
    b->notifyCamera();
    EXPECT_EQ(b->landingMarkerOn, 0);
    EXPECT_EQ(b->cameraBallDelay, 14) << "14 steps at 60 frames a second";

    // The same kicker again: no push; another player: pushed.
    b->kick(p, 8000, 0, 0.0f);
    EXPECT_EQ(st.gameToucherLog[1], 0);
    st.repeatTouchCount = 3;
    b->kick(q, 9000, 0x8000, 10.0f);
    EXPECT_EQ(st.gameToucherLog[0], 16);
    EXPECT_EQ(st.gameToucherLog[1], 4);
    EXPECT_EQ(st.repeatTouchCount, 0);
    EXPECT_EQ(st.gameSideLostBall[0], 1);
    EXPECT_EQ(st.gameSideLostBall[1], 0);
    EXPECT_EQ(b->state, 1);
    EXPECT_NE(st.ballLandingPoint[0], 32767);  // a lofted kick lands somewhere
    b->notifyCamera();
    EXPECT_EQ(b->landingMarkerOn, 1);
    EXPECT_EQ(b->landingPoint[0], static_cast<float>(st.ballLandingPoint[0]));
    // The kick's own touch is written before the new kicker is pushed; the
    // kick code's touch kind that follows records him.
    b->setLastToucher(4);
    EXPECT_EQ(b->toucherLog[0], 16);
    EXPECT_EQ(b->touchKindLog[0], 4);
    EXPECT_EQ(b->firstTouchKinds[0], 4);

    // A throw-in before the restart is taken leaves the sides alone.
    st.restartKind = 2;
    b->kick(p, 3000, 0, 5.0f);
    EXPECT_EQ(st.gameSideLostBall[0], 1);
    st.restartKind = 7;

    // Taking the ball: holder and controller, carried, hold kind 5.
    p->st.facing = 0x4000;
    p->st.speed = 3000;
    b->takeByPlayer(p);
    EXPECT_EQ(st.ballHolderId, p->st.playerId);
    EXPECT_EQ(st.ballControllerId, p->st.playerId);
    EXPECT_EQ(b->state, 3);
    EXPECT_EQ(b->holdId, p->st.playerId);
    EXPECT_EQ(b->holdKind, 5);
    EXPECT_EQ(st.aiDecision.current.kindValue(), 16) << "a take that nobody described is a touch of kind none";
    // The carry follows the carrier.
    BallMotion m;
    b->loadMotion(&m);
    b->step(&m, 1.0f, false);
    EXPECT_EQ(m.state, 3);
    EXPECT_EQ(m.dir, 0x4000);
    EXPECT_EQ(m.speed, 3000);
    // The prediction of a carried ball rolls where the carrier runs.
    p->st.moveDir = 0x2000;
    b->loadMotion(&m);
    b->step(&m, 1.0f, true);
    EXPECT_EQ(m.state, 2);
    EXPECT_EQ(m.dir, 0x2000);
    match.end();
}

TEST(GameBallMatch, TheHolderTouchCountCountsTheHoldersOwnTouchesSinceHeTookTheBall)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* mgr = match.manager;
    Ball* b = mgr->ball;
    ASSERT_NE(b, nullptr);
    game::MatchState& st = mgr->state;
    game::Player* p = squadPlayer(0, 3, 4);
    game::Player* q = squadPlayer(1, 5, 16);
    game::Player* mate = squadPlayer(0, 6, 7);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    ASSERT_NE(mate, nullptr);
    st.restartKind = 7;
    b->placeAt(0.0f, 0.0f);
    // A running touch kicks the ball on and leaves the toucher in control.
    const auto touch = [&](game::Player* who) {
        b->kick(who, 3000, 0, 0.0f);
        st.ballControllerId = who->st.playerId;
    };

    struct Step {
        const char* what;
        std::function<void()> act;
        int count;
    };
    const Step steps[] = {
        {"nobody has had the ball", [] {}, 0},
        {"he takes it", [&] { b->takeByPlayer(p); }, 1},
        {"a touch of his own", [&] { touch(p); }, 2},
        {"and another", [&] { touch(p); }, 3},
        {"taken again by him", [&] { b->takeByPlayer(p); }, 3},
        {"his kick leaves the ball loose", [&] { b->kick(p, 9000, 0, 0.0f); }, 0},
        {"an opponent's touch", [&] { touch(q); st.ballControllerId = p->st.playerId; }, 0},
        {"he takes it back", [&] { b->takeByPlayer(p); }, 1},
        {"a team-mate's touch is not his", [&] { touch(mate); st.ballControllerId = p->st.playerId; }, 0},
        {"a first touch takes the ball", [&] { touch(q); }, 1},
        {"then his touches count on", [&] { touch(q); }, 2},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(st.holderTouches(), step.count) << step.what;
    }
    // The ball's repeat-touch counter is another count: the same player's
    // running touches leave it alone.
    st.repeatTouchCount = 0;
    touch(q);
    EXPECT_EQ(st.repeatTouchCount, 0);
    match.end();
}

// Motion 896 knocks the controller's close low ball on to his side.
TEST(GameBallMatch, AngleToPlayerKnocksOnInMotion896)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* mgr = match.manager;
    Ball* b = mgr->ball;
    ASSERT_NE(b, nullptr);
    game::Player* p = squadPlayer(0, 3, 4);
    ASSERT_NE(p, nullptr);
    gameAnime anime;
    anime.f.motionId = 896;
    gameAnime* const kept = p->anime;
    p->anime = &anime;
    p->st.ballAngle = 0x6000;
    p->st.moveDir = 0xC000;
    p->st.facing = 0xC000;
    p->st.ballDistSq = 1000;
    mgr->state.ballControllerId = p->st.playerId;
    b->placeAt(0.0f, 0.0f);
    b->dir = 0x2000;
    b->speed = 9000;
    EXPECT_EQ(b->angleToPlayer(p), 0x3000);
    anime.f.mirror = 1;
    EXPECT_EQ(b->angleToPlayer(p), 0x1000);
    // Too far from him, or too high, or not his ball: the common rule.
    p->st.ballDistSq = 82944;
    EXPECT_NE(b->angleToPlayer(p), 0x1000);
    p->st.ballDistSq = 1000;
    b->pos[1] = -200.0f;
    EXPECT_NE(b->angleToPlayer(p), 0x1000);
    b->pos[1] = -28.0f;
    mgr->state.ballControllerId = gameNoneId;
    EXPECT_NE(b->angleToPlayer(p), 0x1000);
    p->anime = kept;
}

TEST(GameBallMatch, UpdateFreezesInState5AndCountsDown)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    Ball* b = match.manager->ball;
    b->placeAt(100.0f, 200.0f);
    b->kick(nullptr, 9000, 0, 12.0f);
    b->state = 5;
    const float x = b->pos[0];
    const float px = b->pathX[50];
    b->stepUpdate();
    b->stepUpdate();
    EXPECT_EQ(b->pos[0], x);
    EXPECT_EQ(b->pathX[50], px);
    EXPECT_EQ(b->visualSpin[2], 0.0f);

    b->state = 1;
    b->contactDelay = 3;
    // The mark of a failed re-gather runs out like the touch delay.
    b->lostTouch = 3;
    b->retouchDelay = 3;
    b->stepUpdate();
    b->stepUpdate();
    EXPECT_EQ(b->lostTouch, 1);
    b->stepUpdate();
    EXPECT_EQ(b->contactDelay, 0);
    EXPECT_EQ(b->lostTouch, 0);
    EXPECT_EQ(b->retouchDelay, 0);
    EXPECT_NE(b->pos[0], x);
    // One more update: the position it starts from is the newest history
    // entry (x, y, z) and the entry before moves down by one (x and z).
    const float from[3] = {b->pos[0], b->pos[1], b->pos[2]};
    const float olderX = b->posHistory[0][0], olderZ = b->posHistory[0][2];
    b->stepUpdate();
    EXPECT_EQ(b->posHistory[0][0], from[0]);
    EXPECT_EQ(b->posHistory[0][1], from[1]);
    EXPECT_EQ(b->posHistory[0][2], from[2]);
    EXPECT_EQ(b->posHistory[1][0], olderX);
    EXPECT_EQ(b->posHistory[1][2], olderZ);
    EXPECT_NE(b->pos[0], from[0]);
    // The path is rebuilt every update: entry 0 is one step ahead.
    BallMotion m;
    b->loadMotion(&m);
    b->step(&m, game::gameFrameFactor(), true);
    EXPECT_EQ(m.x, b->pathX[0]);

    // Bounces are counted by the real step only.
    const std::int32_t before = match.manager->state.aiDecision.bounceCount;
    for (int i = 0; i < 200 && b->state == 1; ++i)
        b->stepUpdate();
    EXPECT_GT(match.manager->state.aiDecision.bounceCount, before);
    match.end();
}

TEST(GameBallMatch, LandingPuff)
{
    Ball b;
    const float rollFrom[3] = {0.0f, -28.0f, 0.0f}, rollTo[3] = {3.0f, -28.0f, 0.0f};
    EXPECT_FALSE(b.landingEffect(rollFrom, rollTo));
    const float dropFrom[3] = {0.0f, -48.0f, 0.0f}, dropTo[3] = {2.0f, -28.0f, 0.0f};
    float s = 0.0f;
    EXPECT_TRUE(b.landingEffect(dropFrom, dropTo, &s));
    EXPECT_FLOAT_EQ(s, 1.8f);
    const float softFrom[3] = {0.0f, -33.0f, 0.0f}, softTo[3] = {2.0f, -28.0f, 0.0f};
    EXPECT_FALSE(b.landingEffect(softFrom, softTo));
}

// The puff is posted to the draw-request actor as a splash request: the
// ground point and the direction in metres, the strength as its size.
std::vector<stSplashRequest> gPuffs;

TEST(GameBallMatch, LandingPuffIsPostedToTheDrawRequestActor)
{
    Ball b;
    const float from[3] = {0.0f, -48.0f, 0.0f}, to[3] = {512.0f, -28.0f, 256.0f};
    EXPECT_TRUE(b.landingEffect(from, to));  // no actor: only counted
    EXPECT_EQ(b.landingPuffs, 1u);
    dsRouterMake();
    gPuffs.clear();
    dsRouterSetStadium([](sysActorMessage* m) {
        if (m->code == stSplashRequest::kCode)
            gPuffs.push_back(*static_cast<stSplashRequest*>(m));
        return true;
    });
    float s = 0.0f;
    EXPECT_TRUE(b.landingEffect(from, to, &s));
    dsRouterSetStadium(nullptr);
    dsRouterFree();
    ASSERT_EQ(gPuffs.size(), 1u);
    const stSplashRequest& p = gPuffs[0];
    EXPECT_EQ(p.force, 1);
    EXPECT_FLOAT_EQ(p.position[0], 2.0f);
    EXPECT_FLOAT_EQ(p.position[1], 0.0f);
    EXPECT_FLOAT_EQ(p.position[2], 1.0f);
    const float len = std::sqrt(512.0f * 512.0f + 20.0f * 20.0f + 256.0f * 256.0f);
    EXPECT_FLOAT_EQ(p.direction[0], 512.0f / len);
    EXPECT_FLOAT_EQ(p.direction[1], -20.0f / len);
    EXPECT_FLOAT_EQ(p.scale, s);
}

// A new toucher ends the free kick's touch rule: the push clears both
// free-kick touch bytes; a kick by the same player pushes nothing and keeps
// them.
TEST(GameBallMatch, ANewToucherEndsTheFreeKickTouchRule)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* mgr = match.manager;
    Ball* b = mgr->ball;
    ASSERT_NE(b, nullptr);
    game::MatchState& st = mgr->state;
    game::Player* p = squadPlayer(0, 3, 4);
    ASSERT_NE(p, nullptr);
    const std::uint32_t indirect = 1249, direct = 1829;
    st.gameToucherLog[0] = 9;
    st.gameToucherFrames[0] = 33;
    st.status.setByte(indirect, 1);
    st.status.setByte(direct, 1);
    b->touchHistoryPush(7);
    EXPECT_EQ(st.status.byte(indirect), 0);
    EXPECT_EQ(st.status.byte(direct), 0);
    EXPECT_EQ(st.gameToucherLog[0], 7);
    EXPECT_EQ(st.gameToucherLog[1], 9);
    EXPECT_EQ(st.gameToucherFrames[0], 0);
    EXPECT_EQ(st.gameToucherFrames[1], 33);

    // A kick by another player pushes him and ends the rule.
    st.status.setByte(direct, 1);
    b->placeAt(0.0f, 0.0f);
    b->kick(p, 5000, 0, 0.0f);
    EXPECT_EQ(st.gameToucherLog[0], 4);
    EXPECT_EQ(st.status.byte(direct), 0);
    // The same kicker again: no push, the rule stays.
    st.status.setByte(indirect, 1);
    b->kick(p, 5000, 0, 0.0f);
    EXPECT_EQ(st.status.byte(indirect), 1);
    match.end();
}

// The carried ball: dribble-free motions only put it on the ground; other
// motions blend it toward the carrier's contact point; a hand that grips it
// carries it along in the hand's frame.
TEST(GameBallMatch, TheCarriedBallFollowsTheCarriersMotionAndHand)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* mgr = match.manager;
    Ball* b = mgr->ball;
    ASSERT_NE(b, nullptr);
    game::MatchState& st = mgr->state;
    game::Player* p = squadPlayer(0, 3, 4);
    ASSERT_NE(p, nullptr);
    gameAnime* const kept = p->anime;
    gameAnime anime;
    p->anime = &anime;
    p->st.facing = 0x4000;
    p->st.speed = 2000;
    auto carry = [&] {
        BallMotion m;
        b->loadMotion(&m);
        b->step(&m, 1.0f, false);
        b->storeMotion(m);
        return m;
    };

    for (std::int32_t motion : {0, 111, 531, 718, 969}) {
        b->placeAt(300.0f, 500.0f);
        b->pos[1] = -100.0f;
        b->takeByPlayer(p);
        b->carryFrames = 0;
        anime.f.motionId = motion;
        st.gameMotionContactPoint[0] = 9999.0f;  // never taken for these
        const BallMotion m = carry();
        EXPECT_EQ(m.state, 3) << motion;
        EXPECT_EQ(m.x, 300.0f) << motion;
        EXPECT_EQ(m.y, -28.0f) << motion;
        EXPECT_EQ(m.z, 500.0f) << motion;
        EXPECT_EQ(b->carryFrames, 1) << motion;
    }

    // Another motion: c = 0 and n = 4 give (contact + 5 x position) / 6,
    // the contact point being the carrier's motion's at its frame.
    b->placeAt(300.0f, 500.0f);
    b->takeByPlayer(p);
    b->carryFrames = 0;
    anime.f.motionId = 447;
    p->motionContactPoint(447, anime.f.frame, p->st.facing, 0);
    const float cx = st.gameMotionContactPoint[0], cz = st.gameMotionContactPoint[2];
    st.gameMotionContactPoint[0] = 9999.0f;  // stale: the carry asks anew
    ASSERT_EQ(b->carryBlendFrames, 4);
    BallMotion m = carry();
    EXPECT_FLOAT_EQ(m.x, (cx + 5.0f * 300.0f) / 6.0f);
    EXPECT_FLOAT_EQ(m.z, (cz + 5.0f * 500.0f) / 6.0f);
    EXPECT_EQ(b->holdKind, 5) << "no hand holds it";

    // A hand grips it: the ball keeps its place in the hand's frame.
    anime.attachModel(new anmSkeletonModel(true));
    anmSkeleton* body = anime.model->bodySkeleton();
    ASSERT_NE(body, nullptr);
    auto handAt = [&](std::uint32_t bone, const float rows[3][3], float x, float y, float z) {
        zqMatrix* w = body->worldMatrix(bone);
        ASSERT_NE(w, nullptr);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                w->m[r][c] = rows[r][c];
            w->m[r][3] = 0.0f;
        }
        w->m[3][0] = x;
        w->m[3][1] = y;
        w->m[3][2] = z;
        w->m[3][3] = 1.0f;
    };
    const float same[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // A quarter turn about the vertical: (x, y, z) becomes (z, y, -x).
    const float turn[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
    b->placeAt(512.0f, 768.0f);
    b->pos[1] = -256.0f;  // 1 m up: the ball at (2, 1, 3) metres
    b->takeByPlayer(p);
    anime.handGrip[1] = 2;
    handAt(20, same, 1.0f, 0.5f, 2.0f);
    m = carry();
    EXPECT_EQ(b->holdKind, 1);
    EXPECT_NEAR(m.x, 512.0f, 1e-3f);
    EXPECT_NEAR(m.y, -256.0f, 1e-3f);
    EXPECT_NEAR(m.z, 768.0f, 1e-3f);
    // The hand moves by (1, 0.5, 1) m: so does the ball.
    handAt(20, same, 2.0f, 1.0f, 3.0f);
    m = carry();
    EXPECT_NEAR(m.x, 768.0f, 1e-3f);
    EXPECT_NEAR(m.y, -384.0f, 1e-3f);
    EXPECT_NEAR(m.z, 1024.0f, 1e-3f);
    // The hand turns a quarter at (0, 1, 0): the offset (1, 0.5, 1) turns
    // to (1, 0.5, -1).
    handAt(20, turn, 0.0f, 1.0f, 0.0f);
    m = carry();
    EXPECT_NEAR(m.x, 256.0f, 1e-3f);
    EXPECT_NEAR(m.y, -384.0f, 1e-3f);
    EXPECT_NEAR(m.z, -256.0f, 1e-3f);
    // The other hand takes it: captured anew where it is, no jump.
    anime.handGrip[1] = 0;
    anime.handGrip[0] = 2;
    handAt(19, same, 5.0f, 0.0f, 5.0f);
    m = carry();
    EXPECT_EQ(b->holdKind, 0);
    EXPECT_NEAR(m.x, 256.0f, 1e-3f);
    EXPECT_NEAR(m.z, -256.0f, 1e-3f);
    handAt(19, same, 6.0f, 0.0f, 5.0f);
    m = carry();
    EXPECT_NEAR(m.x, 512.0f, 1e-3f);
    // Let go: the hold ends.
    anime.handGrip[0] = 0;
    carry();
    EXPECT_EQ(b->holdKind, 5);

    p->anime = kept;
    match.end();
}
