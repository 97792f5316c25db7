// The pitch surroundings: the collision set of the boards and stands, the
// ball's rebound off them, and a seeded soak of random kicks that must never
// leave the surroundings or produce NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/ball/gameSurroundings.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"

using game::Ball;
using game::BallMotion;

namespace {

constexpr float kR = stCollisionSet::kBallRadius;

// Pitch units to metres and back.
float metres(float units) { return units / 256.0f; }

struct Limits {
    float x, z;  // in pitch units
};

// The boards (where a low ball stops) and the stand fronts (where any
// ball stops), ball radius included.
const Limits kBoards = {(stCollisionSet::kHalfLength - kR) * 256.0f, (stCollisionSet::kHalfWidth - kR) * 256.0f};
const Limits kStands = {(stCollisionSet::kHalfLength + stCollisionSet::kStandGap - kR) * 256.0f,
                        (stCollisionSet::kHalfWidth + stCollisionSet::kStandGap - kR) * 256.0f};

bool finite(const Ball& b)
{
    return std::isfinite(b.pos[0]) && std::isfinite(b.pos[1]) && std::isfinite(b.pos[2]) && std::isfinite(b.vspeed);
}

bool inside(const Ball& b, const Limits& l)
{
    // A hundredth of a unit for the float round trip through metres.
    return std::fabs(b.pos[0]) <= l.x + 0.01f && std::fabs(b.pos[2]) <= l.z + 0.01f;
}

// One update of a ball without a match: the physics step, then the rebound.
void update(Ball& b)
{
    b.posHistory[0][0] = b.pos[0];
    b.posHistory[0][1] = b.pos[1];
    b.posHistory[0][2] = b.pos[2];
    BallMotion m;
    b.loadMotion(&m);
    b.step(&m, 1.0f, false);
    b.storeMotion(m);
    b.reboundAtSurroundings();
}

void launch(Ball& b, float x, float z, std::uint16_t dir, std::int32_t speed, float vspeed)
{
    b.pos[0] = x;
    b.pos[1] = -28.0f;
    b.pos[2] = z;
    b.dir = dir;
    b.speed = speed;
    b.vspeed = vspeed;
    b.state = vspeed != 0.0f ? 1 : 2;
}

}  // namespace

// ------------------------------------------------------------ collision set

TEST(GameSurroundings, InflatedQuadGrowsByTheBallRadius)
{
    std::vector<stQuad> quads(1);
    stQuad& q = quads[0];
    // A wall at x = 0 from z 0..2, height 0..1, facing +x.
    const float c[4][3] = {{0, 0, 0}, {0, 1, 0}, {0, 0, 2}, {0, 1, 2}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            q.corner[i][k] = c[i][k];
    q.normal[0] = 1.0f;
    stCollisionSet::inflate(quads);
    const float want[4][3] = {{kR, -kR, -kR}, {kR, 1 + kR, -kR}, {kR, -kR, 2 + kR}, {kR, 1 + kR, 2 + kR}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(quads[0].corner[i][k], want[i][k]) << i << " " << k;
    // A quad with a side of zero length moves nothing along it.
    std::vector<stQuad> flat(1);
    flat[0].normal[1] = 1.0f;
    stCollisionSet::inflate(flat);
    EXPECT_FLOAT_EQ(flat[0].corner[3][0], 0.0f);
    EXPECT_FLOAT_EQ(flat[0].corner[3][1], kR);
}

TEST(GameSurroundings, CollideCases)
{
    stCollisionSet set;
    stCollisionSet::buildDefault(&set, 57.0f, 38.0f);
    const float wall = 57.0f - kR;
    struct Case {
        const char* what;
        float from[3];
        float move[3];
        std::int32_t kind;
        float hit[3];
        float reflected[3];
    };
    const float n5 = 1.0f / std::sqrt(5.0f);
    const Case cases[] = {
        {"square at the end boards", {50, 0.2f, 0}, {10, 0, 0}, 1, {wall, 0.2f, 0}, {-1, 0, 0}},
        {"slanting at the end boards", {50, 0.2f, 10}, {10, 0, 5}, 1, {wall, 0.2f, 10 + (wall - 50) / 2}, {-2 * n5, 0, n5}},
        {"the other end", {-50, 0.2f, -3}, {-10, 0, 0}, 1, {-wall, 0.2f, -3}, {1, 0, 0}},
        {"the side boards", {0.5f, 0.2f, -30}, {0, 0, -10}, 1, {0.5f, 0.2f, -(38 - kR)}, {0, 0, 1}},
        {"over the boards into the stands", {55, 5, 0}, {10, 0, 0}, 2, {62 - kR, 5, 0}, {-1, 0, 0}},
        {"ends exactly on the boards", {55, 0.2f, 0}, {wall - 55, 0, 0}, 1, {wall, 0.2f, 0}, {-1, 0, 0}},
        {"stops short of them", {55, 0.2f, 0}, {1, 0, 0}, 0, {}, {}},
        {"leaving their face", {57.5f, 0.2f, 0}, {-1, 0, 0}, 0, {}, {}},
        {"along them", {56.95f, 0.2f, 0}, {0, 0, 3}, 0, {}, {}},
        {"no movement", {60, 0.2f, 0}, {0, 0, 0}, 0, {}, {}},
        // From x = 0 the positive side's lists are tested: the far end's
        // boards are not met.
        {"from x = 0 toward the negative end", {0, 0.2f, 0}, {-60, 0, 0}, 0, {}, {}},
        {"from just below x = 0", {-0.001f, 0.2f, 0}, {-60, 0, 0}, 1, {-wall, 0.2f, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        float hit[3] = {}, refl[3] = {};
        EXPECT_EQ(set.collide(c.move, c.from, hit, refl), c.kind) << c.what;
        if (c.kind == 0)
            continue;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(hit[k], c.hit[k], 1e-4f) << c.what << " " << k;
            EXPECT_NEAR(refl[k], c.reflected[k], 1e-5f) << c.what << " " << k;
        }
    }
}

TEST(GameSurroundings, InstalledSetAnswersTheQuery)
{
    // Unanswered queries fall to the default stadium.
    game::gameBallSurroundQuery q;
    q.from[0] = 50.0f;
    q.from[1] = 0.2f;
    q.to[0] = 60.0f;
    q.to[1] = 0.2f;
    stSurroundingsQuery(&q);
    EXPECT_EQ(q.answered, 1);
    EXPECT_EQ(q.hitKind, 1);
    EXPECT_NEAR(q.hitPoint[0], 57.0f - kR, 1e-4f);
    // A stadium with a smaller pitch answers instead while installed.
    stCollisionSet small;
    stCollisionSet::buildDefault(&small, 54.0f, 36.0f);
    stCollisionSet::install(&small);
    game::gameBallSurroundQuery s = q;
    s.answered = 0;
    stSurroundingsQuery(&s);
    stCollisionSet::install(nullptr);
    EXPECT_EQ(s.hitKind, 1);
    EXPECT_NEAR(s.hitPoint[0], 54.0f - kR, 1e-4f);
    stSurroundingsQuery(nullptr);  // nothing to answer
}

// ------------------------------------------------------------ the rebound

TEST(GameSurroundings, ReboundLimitsAndSpeeds)
{
    Ball b;
    b.pos[0] = 13464.0f;
    b.reboundAtSurroundings();
    EXPECT_EQ(b.surroundQueries, 0);
    b.pos[0] = 13465.0f;
    b.reboundAtSurroundings();
    EXPECT_EQ(b.surroundQueries, 1);
    b.surroundQueries = 99999;
    b.reboundAtSurroundings();
    EXPECT_EQ(b.surroundQueries, 0);

    // A creeping ball (1.5 units this update) goes on by the rest of its
    // movement, never below the ground, and keeps at least 1792.
    Ball s;
    s.posHistory[0][0] = 14000.0f;
    s.posHistory[0][1] = -28.0f;
    s.pos[0] = 14001.5f;
    s.pos[1] = -28.0f;
    s.speed = 1000;
    game::gameBallSurroundQuery q;
    q.hitKind = 1;
    q.hitPoint[0] = metres(14000.5f);
    q.hitPoint[1] = metres(28.0f);
    q.reflected[0] = -1.0f;
    s.applyRebound(q);
    EXPECT_EQ(s.speed, 1792);
    EXPECT_FLOAT_EQ(s.pos[0], 13999.5f);
    EXPECT_EQ(s.pos[1], -28.0f);
    EXPECT_EQ(s.dir, 32768);
    EXPECT_EQ(s.lastReboundEvent, 0);
    s.speed = 8000;
    s.pos[0] = 14001.5f;
    s.applyRebound(q);
    EXPECT_EQ(s.speed, 4000);  // halved above the floor

    // A moving one stops at the hit point with a third of its speed, and
    // the AI hears of it by the surface it met.
    for (std::uint8_t kind : {1, 2}) {
        Ball f;
        f.posHistory[0][0] = 13500.0f;
        f.pos[0] = 14100.0f;
        f.pos[1] = -28.0f;
        f.posHistory[0][1] = -28.0f;
        f.speed = 9000;
        f.spin = 500;
        q.hitKind = kind;
        f.applyRebound(q);
        EXPECT_EQ(f.speed, 3000);
        EXPECT_EQ(f.spin, 0);
        EXPECT_FLOAT_EQ(f.pos[0], 14000.5f);
        EXPECT_EQ(f.lastReboundEvent, kind == 1 ? 5 : 12);
    }
}

// Hard low kicks at the boards from 40 m out along x or 25 m along z, all
// round: each comes back off the boards and never passes them.
TEST(GameSurroundings, HardKicksStopAtTheBoards)
{
    for (std::uint32_t a = 0; a < 65536; a += 4096 + 512) {
        Ball b;
        const float t = static_cast<float>(a) / 65536.0f * 6.2831853f;
        launch(b, 40.0f * 256.0f * std::cos(t), -25.0f * 256.0f * std::sin(t), static_cast<std::uint16_t>(a), 40000,
               0.0f);
        int rebounds = 0;
        for (int i = 0; i < 1500 && b.state != 0; ++i) {
            const std::int32_t before = b.surroundQueries;
            const float speed = static_cast<float>(b.speed);
            update(b);
            ASSERT_TRUE(finite(b)) << a << " " << i;
            ASSERT_TRUE(inside(b, kBoards)) << a << " " << i << " " << b.pos[0] << " " << b.pos[2];
            if (b.surroundQueries != before && static_cast<float>(b.speed) < speed / 2.0f)
                ++rebounds;
        }
        EXPECT_GE(rebounds, 1) << a << " " << b.pos[0] << " " << b.pos[2] << " " << b.speed << " " << int(b.state);
    }
}

// Lofted kicks over the boards stop at the stand fronts.
TEST(GameSurroundings, LoftedKicksStopAtTheStands)
{
    for (std::uint32_t a = 0; a < 65536; a += 8192 + 1024) {
        Ball b;
        // From 40 m (along x) or 30 m (along z) out, kicked on outward.
        const float t = static_cast<float>(a) / 65536.0f * 6.2831853f;
        launch(b, 40.0f * 256.0f * std::cos(t), -30.0f * 256.0f * std::sin(t), static_cast<std::uint16_t>(a), 40000,
               -9000.0f);
        bool overBoards = false;
        for (int i = 0; i < 1500 && b.state != 0; ++i) {
            update(b);
            ASSERT_TRUE(finite(b)) << a << " " << i;
            ASSERT_TRUE(inside(b, kStands)) << a << " " << i << " " << b.pos[0] << " " << b.pos[2];
            overBoards = overBoards || !inside(b, kBoards);
        }
        EXPECT_TRUE(overBoards) << a;
    }
}

// ------------------------------------------------------------ soak

// Seeded random kicks from anywhere on the pitch, in every direction, at
// every speed, height, spin and curl: no step produces NaN, none goes under
// the ground, and none leaves the surroundings.
TEST(GameSurroundings, RandomKickSoak)
{
    std::mt19937 rng(20261213u);
    auto pick = [&](std::int32_t lo, std::int32_t hi) {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(rng);
    };
    int boards = 0, stands = 0;
    for (int k = 0; k < 600; ++k) {
        Ball b;
        launch(b, static_cast<float>(pick(-13440, 13440)), static_cast<float>(pick(-8704, 8704)),
               static_cast<std::uint16_t>(pick(0, 65535)), pick(0, 45000), static_cast<float>(pick(-30000, 0)));
        b.spin = pick(-20000, 20000);
        if (pick(0, 1) != 0) {
            b.curl = static_cast<std::uint16_t>(pick(24, 144));
            b.curlLeft = static_cast<std::uint8_t>(pick(0, 1));
        }
        for (int i = 0; i < 2000 && b.state != 0; ++i) {
            update(b);
            ASSERT_TRUE(finite(b)) << k << " " << i;
            ASSERT_LE(b.pos[1], -28.0f) << k << " " << i;
            ASSERT_TRUE(inside(b, kStands)) << k << " " << i << " " << b.pos[0] << " " << b.pos[2];
        }
        boards += b.lastReboundEvent == 5 ? 1 : 0;
        stands += b.lastReboundEvent == 12 ? 1 : 0;
    }
    // The draw reaches both kinds of surface often.
    EXPECT_GT(boards, 60);
    EXPECT_GT(stands, 20);
}

// The same through the match's own ball update, with the goals, their
// frames and nets, while the manager is in a set-piece phase.
TEST(GameSurroundings, RandomKickSoakInAMatch)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* mgr = match.manager;
    Ball* b = mgr->ball;
    ASSERT_NE(b, nullptr);
    mgr->phase = 3;
    std::mt19937 rng(7u);
    auto pick = [&](std::int32_t lo, std::int32_t hi) {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(rng);
    };
    int rebounds = 0;
    for (int k = 0; k < 40; ++k) {
        b->placeAt(static_cast<float>(pick(-13000, 13000)), static_cast<float>(pick(-8000, 8000)));
        b->dir = static_cast<std::uint16_t>(pick(0, 65535));
        b->speed = pick(4000, 45000);
        b->vspeed = static_cast<float>(pick(-20000, 0));
        b->spin = pick(-20000, 20000);
        b->state = b->vspeed != 0.0f ? 1 : 2;
        b->lastReboundEvent = 0;
        for (int i = 0; i < 600 && b->state != 0; ++i) {
            b->stepUpdate();
            ASSERT_TRUE(finite(*b)) << k << " " << i;
            ASSERT_LE(b->pos[1], -28.0f) << k << " " << i;
            ASSERT_TRUE(inside(*b, kStands)) << k << " " << i << " " << b->pos[0] << " " << b->pos[2];
        }
        rebounds += b->lastReboundEvent != 0 ? 1 : 0;
    }
    EXPECT_GT(rebounds, 4);
}
