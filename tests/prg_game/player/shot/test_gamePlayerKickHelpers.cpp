// The kick helpers of the shot: the curl divisor and side, the flight time
// to the goal line, the aim against the curl, the launch speed limits, the
// speed search, the shoot-now test and the shot kind switches.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace game {
std::int32_t plKickSpeedFloor(std::int32_t motion, std::int32_t sp);
std::int32_t plClampLaunchSpeed(std::int32_t sp);
bool plIsAwkwardBall(const Player& p, std::uint16_t facing);
}  // namespace game

namespace {

// (64 - c) x 4 less draw mod (4c + 48), as 16 bits; outside 57..2047: 56.
TEST(KickError, CurlDivisorTable)
{
    struct Case {
        std::int32_t c;
        std::uint32_t draw;
        std::uint16_t want;
    };
    const Case cases[] = {
        {0, 0, 256},    // straight strike, no draw
        {0, 47, 209},   // the largest draw for c = 0
        {0, 48, 256},   // the draw wraps at 48
        {10, 87, 129},  // 216 - 87
        {49, 0, 60},    // just above the floor
        {49, 3, 57},    // the smallest kept value
        {49, 4, 56},    // 56 is below 57: the floor
        {50, 0, 56},    // 56 itself
        {60, 0, 56},    // 16
        {64, 0, 56},    // 0
        {70, 0, 56},    // negative: wraps to 65512, beyond 2047
    };
    for (const Case& k : cases) {
        const std::uint16_t v = game::plCurlDivisorFor(k.c, k.draw);
        EXPECT_EQ(v, k.want) << "c " << k.c << " draw " << k.draw;
        EXPECT_GE(v, 56);
        EXPECT_LE(v, 2047);
    }
}

TEST(KickStrike, LaunchSpeedLimits)
{
    const std::int32_t clamp[][2] = {{0, 8192},         {8191, 8192},   {8192, 8192}, {20000, 20000},
                                     {45056, 45056},    {45057, 45056}, {-5, 8192},   {100000, 45056}};
    for (const auto& c : clamp)
        EXPECT_EQ(game::plClampLaunchSpeed(c[0]), c[1]) << c[0];
    const std::int32_t floor[][3] = {{10, 1000, 22528},  {10, 30000, 30000}, {201, 0, 17408}, {238, 17000, 17408},
                                     {431, 17409, 17409}, {730, 5, 17408},    {4, 0, 12288},   {237, 12289, 12289}};
    for (const auto& f : floor)
        EXPECT_EQ(game::plKickSpeedFloor(f[0], f[1]), f[2]) << f[0] << " " << f[1];
}

class KickHelpers : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        game::gameMatch()->ballHolderId = 0xFF;
        game::gameMatch()->ballControllerId = 0xFF;
        for (auto& a : abilities)
            a = 60;
        p = m.player(9);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->anime, nullptr);
        p->abilities = abilities;
        p->abilities2 = abilities;
    }
    gametest::SpreadMatch m;
    game::Player* p = nullptr;
    std::uint8_t abilities[48] = {};
};

// A straight strike with no error on the natural side: the divisor is
// 256 less a draw below 48, then up to an eighth more; the ball bends to
// the side opposite the mirror flag.
TEST_F(KickHelpers, StraightStrikeCurl)
{
    m.ballAt(0.0f, 0.0f);
    game::Ball* b = m.ball();
    p->st.action = 0;
    p->st.facing = 0x1234;
    p->anime->f.mirror = 1;  // (facing - a) is 0: the natural side is mirrored
    ASSERT_EQ(plshot::motionContactFlags(p->anime) & 2, 0);
    for (int i = 0; i < 50; ++i) {
        game::Player::applyKickError(0x1234, p, 0);
        EXPECT_GE(b->curl, 209);
        EXPECT_LE(b->curl, 256 + 256 / 8);
        EXPECT_EQ(b->curlLeft, 0);
    }
}

// Any error of 52 or more gives the tightest curl (56, at most an eighth more).
TEST_F(KickHelpers, LargeErrorCurlsHardest)
{
    m.ballAt(0.0f, 0.0f);
    p->st.facing = 0;
    p->anime->f.mirror = 1;
    ASSERT_EQ(plshot::motionContactFlags(p->anime) & 2, 0);
    for (std::int32_t err : {52, 60, 100}) {
        game::Player::applyKickError(0, p, err);
        EXPECT_GE(m.ball()->curl, 56);
        EXPECT_LE(m.ball()->curl, 56 + 6) << err;
    }
}

// The flight time to the goal line is a multiple of 4 from 0 to 256; a ball
// that does not move never gets there, and a harder kick toward the goal
// gets there no later.
TEST_F(KickHelpers, FramesToGoalLine)
{
    m.ballAt(6000.0f, 0.0f);
    p->st.attackDir = 1;
    m.ball()->curl = 0;
    EXPECT_EQ(p->framesToGoalLine(0, 0, 0), 256);
    std::int32_t last = 256;
    for (std::int32_t speed = 8192; speed <= 45056; speed += 4096) {
        const std::int32_t f = p->framesToGoalLine(speed, 0, 2);
        EXPECT_EQ(f % 4, 0) << speed;
        EXPECT_GE(f, 0);
        EXPECT_LE(f, 256);
        EXPECT_LE(f, last) << speed;
        last = f;
    }
    EXPECT_LT(last, 256);
    for (std::uint16_t dir : {0x4000, 0x8000, 0xC000, 0x2000}) {
        const std::int32_t f = p->framesToGoalLine(30000, dir, 4);
        EXPECT_EQ(f % 4, 0) << dir;
        EXPECT_GE(f, 0);
        EXPECT_LE(f, 256);
    }
}

// A straight ball (curl 0) is aimed where it is wanted.
TEST_F(KickHelpers, AimAgainstCurlLeavesAStraightBall)
{
    m.ballAt(3000.0f, 1000.0f);
    m.ball()->curl = 0;
    for (std::uint16_t d : {0x0000, 0x1000, 0x7FFF, 0x8000, 0xC123, 0xFFFF})
        EXPECT_EQ(p->aimAgainstCurl(d, 30000, 8, 0x4000000), d);
}

// A curled ball is aimed off the wanted line, to the side away from the bend.
TEST_F(KickHelpers, AimAgainstCurlTurnsAgainstTheBend)
{
    m.ballAt(0.0f, 0.0f);
    m.ball()->curl = 120;
    m.ball()->curlLeft = 1;  // bends anticlockwise
    const std::uint16_t d = p->aimAgainstCurl(0, 24000, 4, 0x1000000);
    EXPECT_NE(d, 0);
    EXPECT_GT(static_cast<std::uint16_t>(0 - d), 0);
    EXPECT_LT(static_cast<std::uint16_t>(0 - d), 0x4000);  // turned clockwise, by less than a quarter
}

// The speed search always ends with a speed, whatever the distance.
TEST_F(KickHelpers, SpeedSearchEnds)
{
    m.ballAt(0.0f, 0.0f);
    for (std::int32_t mode = 0; mode <= 5; ++mode)
        for (std::int32_t d : {0, 2048, 8000, 30000}) {
            const std::int32_t v = game::Player::kickSpeedToPoint(mode, p, 0, d, 20, -28.0f);
            EXPECT_GT(v, 0) << mode << " " << d;
        }
}

// No time to aim without a ball holder; never in the cut-scene shot.
TEST_F(KickHelpers, MustShootNow)
{
    m.ballAt(1000.0f, 0.0f);
    p->st.action = 4;
    EXPECT_EQ(p->mustShootNow(), 1);
    p->st.action = 251;
    EXPECT_EQ(p->mustShootNow(), 0);
}

// Both dash bits cancel a shot into running; one alone does not.
TEST_F(KickHelpers, CancelOnDash)
{
    struct Case {
        std::uint8_t action;
        std::uint32_t held;
        std::int32_t want;
    };
    const Case cases[] = {{4, 0xA00, 1}, {4, 0x800, 0}, {4, 0x200, 0}, {5, 0xA00, 0}, {251, 0xA00, 0}};
    for (const Case& c : cases) {
        p->setAction(c.action, 20);
        p->st.stickInput = c.held;
        EXPECT_EQ(p->cancelShotOnDash(), c.want) << int(c.action) << " " << c.held;
        if (c.want == 1) {
            EXPECT_EQ(p->st.action, 1);
            EXPECT_EQ(p->st.subState, 0);
            EXPECT_EQ(p->st.actionStep, 0);
        }
    }
}

// Kinds 1 and 2 fall back to 0 when the keeper stands more than 23/256 off
// the line to the goal; kind 0 is left alone.
TEST_F(KickHelpers, KindLineCheck)
{
    game::Player* k = m.player(12);
    ASSERT_NE(k, nullptr);
    p->st.goalAngle = 0;
    struct Case {
        std::uint8_t kind;
        std::uint16_t keeperAngle;
        std::int32_t want;
        std::uint8_t after;
    };
    const Case cases[] = {{1, 23 * 256, 0, 1}, {1, 24 * 256, 1, 0}, {2, 0xFFFF - 24 * 256, 1, 0},
                          {2, 10 * 256, 0, 2}, {0, 0x4000, 0, 0},   {3, 0x4000, 0, 3}};
    for (const Case& c : cases) {
        plshot::kickKind(*p) = c.kind;
        p->st.angleTo[k->st.slot] = c.keeperAngle;
        EXPECT_EQ(p->checkShotKindLine(), c.want) << int(c.kind) << " " << c.keeperAngle;
        EXPECT_EQ(plshot::kickKind(*p), c.after);
    }
}

// Two frames after the shooting motion's key frame, a sliding opponent
// (action 13 or 68) within 1 m pushes the shooter into the push reaction
// (action 20); one farther off or on his feet does not.
TEST_F(KickHelpers, SlidingTacklerPushesTheShooter)
{
    struct Case {
        std::uint8_t action;
        float gap;
        bool contact;
    };
    const Case cases[] = {
        {13, 200.0f, true},
        {68, 255.0f, true},   // 255 squared is still within 65536
        {13, 257.0f, false},  // just beyond 1 m
        {1, 200.0f, false},   // on his feet
    };
    for (const Case& c : cases) {
        p = m.at(9, 0.0f, 0.0f);
        p->st.facing = p->st.moveDir = 0;
        p->setAction(4, 16);
        plshot::contactCountdown(*p) = 0;
        const std::int32_t key = plMotionKeyFrameOf(240);
        ASSERT_GT(key, 0);
        p->anime->startMotionAt(240, static_cast<float>(key + 2), false, 0.0f, 0);
        ASSERT_EQ(plMotionFrame(p->anime), key + 2);
        game::Player* o = m.at(14, c.gap, 0.0f);
        o->st.facing = o->st.moveDir = 0x8000;
        o->st.action = c.action;
        // What the perception would have found: he is the nearest opponent.
        for (auto& slot : p->st.nearBySide[1])
            slot = 0;
        p->st.nearBySide[1][0] = 14;
        EXPECT_EQ(p->shotBlockContact(), c.contact ? 1 : 0) << int(c.action) << " at " << c.gap;
        EXPECT_EQ(p->st.action, c.contact ? 20 : 4) << int(c.action) << " at " << c.gap;
        m.at(14, 6000.0f, 6000.0f)->st.action = 0;
    }
}

// A restart kick of style 2 struck on the ball's curl side measures its
// speed from 0x8000, every other kick from 0x6800: at speed 0x8000 with no
// random part (ability 19 at 50) and lift 52, the style-2 kick keeps its
// curl and the plain one bends 14848 / 10752 times as much.
TEST_F(KickHelpers, KickStyleTwoMeasuresCurlFromTheFasterBase)
{
    abilities[19] = 50;
    m.ballAt(0.0f, 0.0f);
    game::Ball* b = m.ball();
    struct Case {
        std::uint8_t action;
        std::uint32_t style;
        std::uint8_t curlSide;
        std::uint16_t want;
    };
    const Case cases[] = {
        {48, 2, 1, 1000},  // e = 0
        {48, 0, 1, 1380},  // e = 6144 - 2048
        {48, 2, 0, 1380},  // struck against the curl side
        {4, 2, 1, 1380},   // a shot always measures from 0x6800
    };
    for (const Case& c : cases) {
        p->st.action = c.action;
        plshot::shotMarks(*p) = 0;
        p->kickStyle = c.style;
        p->anime->f.mirror = 1;
        b->curl = 1000;
        b->curlLeft = c.curlSide;
        p->scaleCurlBySpeed(0x8000, 52);
        EXPECT_EQ(b->curl, c.want) << int(c.action) << " style " << c.style << " side " << int(c.curlSide);
    }
    p->kickStyle = 0;
}

}  // namespace

// The awkward ball of a shot: he runs above 4351, the ball runs above 4096,
// and it comes 32/256 of a turn or more across the direction given.
TEST_F(KickHelpers, AwkwardBallNeedsPaceOfBothAndABallAcross)
{
    struct Case {
        std::int32_t run;
        std::int32_t ballSpeed;
        std::uint16_t ballDir;
        bool want;
    };
    const Case cases[] = {
        {4352, 4097, 0x3000, true},   // every threshold just passed
        {4351, 8000, 0x3000, false},  // he only jogs
        {6000, 4096, 0x3000, false},  // the ball is not fast
        {6000, 8000, 0x2000, true},   // exactly 32/256 off
        {6000, 8000, 0x1FFF, false},  // 31/256 off: along his way
        {6000, 8000, 0xE000, true},   // 32/256 off on the other hand
        {6000, 8000, 0x8000, true},   // head on
        {6000, 8000, 0x0000, false},  // with him
    };
    m.ballAt(0.0f, 0.0f);
    game::Ball* b = m.ball();
    for (const Case& k : cases) {
        p->st.speed = k.run;
        b->speed = k.ballSpeed;
        b->dir = k.ballDir;
        EXPECT_EQ(game::plIsAwkwardBall(*p, 0x0000), k.want)
            << "run " << k.run << " ball " << k.ballSpeed << " dir " << k.ballDir;
    }
    // The direction is the one given, not the player's own facing.
    p->st.facing = 0x8000;
    b->speed = 8000;
    b->dir = 0x8000;
    EXPECT_FALSE(game::plIsAwkwardBall(*p, 0x8000));
}
