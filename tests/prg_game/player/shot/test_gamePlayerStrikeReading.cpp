// The keeper's reading of an opponent about to strike, and the blocked
// path in front of a kicker.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class StrikeReading : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        game::gameMatch()->ballHolderId = 0xFF;
        game::gameMatch()->ballControllerId = 0xFF;
        for (auto& a : abilities)
            a = 60;
        o = m.player(9);
        k = m.player(12);
        ASSERT_NE(o, nullptr);
        ASSERT_NE(k, nullptr);
        o->abilities = o->abilities2 = abilities;
        k->abilities = k->abilities2 = abilities;
        m.ballAt(9000.0f, 0.0f);
    }
    gametest::SpreadMatch m;
    game::Player* o = nullptr;
    game::Player* k = nullptr;
    std::uint8_t abilities[48] = {};
};

// Who is committed to the ball, by the opponent's action, his distance to
// the ball and the caller's count; the common tail reads a fresh strike.
TEST_F(StrikeReading, Committed)
{
    struct Case {
        std::uint8_t action;
        std::uint16_t sub;
        std::int32_t distSq;    // the opponent's to the ball
        std::int32_t keeperSq;  // the keeper's to the ball
        std::int32_t n;
        std::uint16_t touch;
        float clock;
        bool want;
    };
    const Case cases[] = {
        {4, 4, 409599, 0x4000000, 0, 0, 100.0f, true},     // in his kick, within 2.5 m
        {4, 3, 409599, 0x4000000, 0, 0, 100.0f, false},    // still aiming
        {4, 4, 409600, 0x4000000, 0, 0, 100.0f, false},    // 2.5 m itself
        {4, 2, 409600, 0x4000000, 0, 4, 4.0f, true},       // the tail: struck 4 frames ago
        {4, 2, 409600, 0x4000000, 0, 4, 5.0f, false},      // 5 frames ago
        {9, 3, 147455, 0x4000000, 0, 0, 100.0f, true},
        {9, 2, 147455, 0x4000000, 0, 0, 100.0f, false},
        {30, 0, 262143, 0x4000000, 0, 0, 100.0f, true},    // one-touch, within 2 m
        {30, 0, 1048577, 0x4000000, 20, 0, 100.0f, true},  // the count alone
        {30, 0, 1048577, 0x4000000, 0, 4, 0.0f, false},    // more than 4 m: no tail
        {33, 0, 2000000, 0x4000000, 16, 0, 100.0f, true},
        {33, 0, 100, 262145, 0, 0, 100.0f, false},         // keeper more than 2 m away
        {13, 0, 100, 1048577, 0, 0, 100.0f, false},        // keeper more than 4 m away
        {13, 0, 100, 1048576, 0, 0, 100.0f, true},
        {7, 0, 100, 100, 0, 11, 0.0f, false},              // a loose ball
    };
    for (const Case& c : cases) {
        o->st.action = c.action;
        o->st.subState = c.sub;
        o->st.ballDistSq = c.distSq;
        o->st.kickClock = c.clock;
        k->st.ballDistSq = c.keeperSq;
        k->st.ballDist = 100;
        plshot::kickKind(*o) = 0;
        m.ball()->touchKind = c.touch;
        EXPECT_EQ(game::Player::isOpponentCommitted(o, k, c.n), c.want)
            << int(c.action) << " sub " << c.sub << " d " << c.distSq << " n " << c.n;
    }
}

// A sure-footed keeper standing off is not fooled by a shot of another kind.
TEST_F(StrikeReading, KeeperReadsTheKind)
{
    o->st.action = 4;
    o->st.subState = 20;
    o->st.ballDistSq = 1000;
    k->st.ballDist = 640;
    std::uint8_t strong[48];
    for (auto& a : strong)
        a = 75;
    k->abilities2 = strong;
    plshot::kickKind(*o) = 2;
    EXPECT_FALSE(game::Player::isOpponentCommitted(o, k, 0));
    plshot::kickKind(*o) = 0;
    EXPECT_TRUE(game::Player::isOpponentCommitted(o, k, 0));
}

// A loose ball struck within the last 16 frames reads as no strike at all.
TEST_F(StrikeReading, FreshLooseBallIsNoStrike)
{
    m.ball()->touchKind = 11;
    o->st.kickClock = 16.0f;
    for (std::int32_t type = 0; type <= 3; ++type)
        EXPECT_FALSE(k->isStrikeImminent(o, type)) << type;
    k->st.ownGoalDistSq = 0;
    EXPECT_EQ(k->strikeTimingClass(o), 0);
}

// A keeper 20 m or more from his goal centre reads no timing class.
TEST_F(StrikeReading, FarKeeperReadsNoTiming)
{
    m.ball()->touchKind = 0;
    o->st.kickClock = 100.0f;
    o->st.action = 30;
    o->st.ballDistSq = 0;
    k->st.ownGoalDistSq = 26214400;
    EXPECT_EQ(k->strikeTimingClass(o), 0);
}

// The opposing keeper 1.9 m away, straight toward the goal, always blocks.
TEST_F(StrikeReading, NearKeeperBlocksThePath)
{
    o->st.goalAngle = 0x0100;
    o->st.distSqTo[k->st.slot] = static_cast<float>(486 * 486);
    o->st.angleTo[k->st.slot] = 0x0100 + 47 * 256;
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(o->keeperBlocksPath(o), 1);
}

}  // namespace

namespace game {
std::int32_t plReachMotionSpeedCap(std::int32_t m);
}

namespace {

// The reach motions' run-speed caps, then the ability addend (byte 22 at
// 60 gives 5 x 20 - 200 = -100) with the floor of 2048.
TEST_F(StrikeReading, ReachSpeedCap)
{
    const std::int32_t caps[][2] = {{118, 6912}, {136, 6912}, {119, 3584}, {172, 3584}, {124, 4352},
                                    {125, 4352}, {140, 7680}, {144, 7680}, {721, 7680}, {145, 4864}, {1, 4864}};
    for (const auto& c : caps)
        EXPECT_EQ(game::plReachMotionSpeedCap(c[0]), c[1]) << c[0];
    o->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    EXPECT_EQ(o->capRunSpeedForMotion(118, 9000), 6812);
    EXPECT_EQ(o->capRunSpeedForMotion(118, 5000), 4900);
    EXPECT_EQ(o->capRunSpeedForMotion(119, 100), 2048);
}

// A pass is under pressure while the contact countdown runs, without a roll.
TEST_F(StrikeReading, PressureWhileChallenged)
{
    k->st.pos[0] = -9000.0f;  // the keeper far away
    plshot::contactCountdown(*o) = 4;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(o->passUnderPressure(), 1);
}

}  // namespace

namespace {

// A diving header (motion 794) at its key frame reads as a strike only while
// the diver's last strike word is below 64: 4096, the miss every strike
// starter leaves, and 2048, a ball won from its holder, read as none.
TEST_F(StrikeReading, DivingHeaderCountsByItsStrikeWord)
{
    o->anime->startMotionAt(794, 0.0f, false, 0.0f, 0);
    const std::int32_t key = plMotionKey(o->anime);
    ASSERT_GT(key, 7);
    o->anime->startMotionAt(794, static_cast<float>(key), false, 0.0f, 0);
    ASSERT_EQ(plMotionFrame(o->anime), key);
    m.ball()->touchKind = 0;
    o->st.kickClock = 100.0f;
    k->st.ownGoalDistSq = 0;
    struct Case {
        std::int32_t word;
        bool imminent;
        std::int32_t timing;
    };
    const Case cases[] = {
        {0, true, 7}, {63, true, 7}, {64, false, 0}, {0x800, false, 0}, {0x1000, false, 0},
    };
    for (const Case& c : cases) {
        o->strikeResult = c.word;
        EXPECT_EQ(k->isStrikeImminent(o, 3), c.imminent) << c.word;
        EXPECT_EQ(k->strikeTimingClass(o), c.timing) << c.word;
    }
}

}  // namespace
