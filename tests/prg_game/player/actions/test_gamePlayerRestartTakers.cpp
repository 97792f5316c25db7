// The restart takers' geometry and tables: the throw's angle clamp, the
// corner's base direction and aim limit, the post guard's spot, the
// penalty's target table and the goalkeeper's stance.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/actions/gameRestartTakerFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

std::uint16_t gameCornerBaseDirection(float ballX, float ballZ);
std::uint16_t gameCornerTurnAim(std::uint16_t aim, std::uint16_t base, std::uint32_t stick);
std::int32_t gamePostGuardSpotX(std::int32_t attackDir, float z);
void gameSimulateThrow(game::Player* p, std::int32_t speed, std::int32_t lift, std::int32_t n, float* out);

namespace {

// Corners: straight across the pitch is 0x4000 from a corner at +z and
// 0xC000 from one at -z; the base direction turns 3584 (0xE00) from it
// toward the halfway line.
TEST(CornerGeometry, BaseDirectionTurnsTowardTheHalfwayLine)
{
    struct Case {
        float x, z;
        std::uint16_t base;
    } const cases[] = {
        {13433.0f, 8665.0f, 0x4E00},   // 0x4000 toward 0x8000
        {13433.0f, -8665.0f, 0xB200},  // 0xC000 toward 0x8000
        {-13433.0f, 8665.0f, 0x3200},  // 0x4000 toward 0
        {-13433.0f, -8665.0f, 0xCE00}, // 0xC000 toward 0 (0x10000)
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameCornerBaseDirection(c.x, c.z), c.base) << c.x << " " << c.z;
}

TEST(CornerGeometry, AimTurnsBy64AndStaysWithin3328OfTheBase)
{
    const std::uint16_t base = 0x4E00;
    EXPECT_EQ(gameCornerTurnAim(base, base, 0x80), base + 64);
    EXPECT_EQ(gameCornerTurnAim(base, base, 0x20), base - 64);
    EXPECT_EQ(gameCornerTurnAim(base, base, 0xA0), base) << "both bits cancel";
    EXPECT_EQ(gameCornerTurnAim(base + 3300, base, 0x80), base + 3328);
    EXPECT_EQ(gameCornerTurnAim(base - 3300, base, 0x20), base - 3328);
    // Held for many frames the aim stops at the limit.
    std::uint16_t aim = base;
    for (int i = 0; i < 100; ++i)
        aim = gameCornerTurnAim(aim, base, 0x80);
    EXPECT_EQ(aim, base + 3328);
}

// The post guard's spot: on his goal line inside the posts, in front of
// it outside them by |z| - 939, at most 128.
TEST(PostGuardSpot, InFrontOfTheLineOutsideThePosts)
{
    EXPECT_EQ(gamePostGuardSpotX(1, 1100.0f), -13433 + 128);
    EXPECT_EQ(gamePostGuardSpotX(1, -1000.0f), -13433 + 61);
    EXPECT_EQ(gamePostGuardSpotX(1, 500.0f), -13433);
    EXPECT_EQ(gamePostGuardSpotX(-1, 1100.0f), 13433 - 128);
}

class RestartTakers : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        for (auto& a : abilities)
            a = 60;
        p = m.player(3);
        ASSERT_NE(p, nullptr);
        p->abilities = abilities;
    }
    // The match's random play off for the scope of a test.
    struct NoRandom {
        game::Manager* mgr;
        decltype(game::Manager::randomSwitch) kept;
        explicit NoRandom(game::Manager* g) : mgr(g), kept(g->randomSwitch) { g->randomSwitch = nullptr; }
        ~NoRandom() { mgr->randomSwitch = kept; }
    };
    gametest::SpreadMatch m;
    game::Player* p = nullptr;
    std::uint8_t abilities[48] = {};
};

// Straight in from the touch line at +z is 0x4000; 48 degrees are
// 8738.1 units.
TEST_F(RestartTakers, ThrowAngleIsKeptWithin48DegreesOfStraightIn)
{
    m.at(3, 2000.0f, 9049.0f);
    struct Case {
        std::uint16_t in, out;
    } const cases[] = {
        {0x4000, 0x4000},
        {0x3000, 0x3000},                 // 22.5 degrees: kept
        {0x7000, 25122},                  // 67.5 degrees left: 16384 + 8738.1
        {0x1000, 7645},                   // 67.5 degrees right: 16384 - 8738.1
        {0xC000, 25122},                  // straight out: half a turn counts as left
    };
    for (const Case& c : cases)
        EXPECT_EQ(p->clampThrowAngle(c.in, 48), c.out) << std::hex << c.in;
    m.at(3, -4000.0f, -9049.0f);  // the other touch line: straight in is 0xC000
    EXPECT_EQ(p->clampThrowAngle(0xC000, 48), 0xC000);
    EXPECT_EQ(p->clampThrowAngle(0x8000, 48), 40413);  // 49152 - 8738.1
}

// A thrown ball is followed until it lies on the ground: a throw for
// 2368 lands beyond 2304 (the search answers the first speed whose throw
// reaches D - 64).
TEST_F(RestartTakers, ThrowSimulationEndsOnTheGround)
{
    m.at(3, 0.0f, 9049.0f);
    p->st.facing = 0x4000;
    m.ballAt(0.0f, 8900.0f);
    const std::int32_t s = p->throwSpeedForDistance(-8, 2368);
    EXPECT_GE(s, 10240);
    EXPECT_LE(s, 20480 + 512 + 48 * 40);
    float land[3];
    gameSimulateThrow(p, s, -8, 1, land);
    if (s < 20480) {
        EXPECT_GE(8900.0f - land[2], 2368.0f - 64.0f - 1.0f);
    }
    EXPECT_GE(land[1], -28.0f) << "on the ground";
}

// The penalty's table with random play off: the class and target of each
// stick code (the placement roll holds), for a taker attacking +x.
TEST_F(RestartTakers, PenaltyTargetsByStickCode)
{
    NoRandom off(m.match.manager);
    struct Case {
        std::uint32_t code;
        std::uint8_t cls;
        float z;  // NAN: a small random z
        std::uint8_t power;
        std::int32_t type;
    } const cases[] = {
        {0x20, 2, 835.0f, 19, 0},  {0x80, 0, -835.0f, 19, 0}, {0x60, 5, 899.0f, 6, 2},
        {0xC0, 3, -899.0f, 6, 2},  {0x40, 4, NAN, 6, 2},      {0x00, 1, NAN, 25, 0},
        {0xA0, 1, NAN, 25, 0},     {0xE0, 1, NAN, 25, 0},
    };
    for (const Case& c : cases) {
        const gamePenaltyTarget t = gamePenaltyTargetFor(p, c.code, 1);
        EXPECT_EQ(t.cls, c.cls) << std::hex << c.code;
        EXPECT_FLOAT_EQ(t.x, 13465.0f);
        EXPECT_EQ(t.power, c.power) << std::hex << c.code;
        EXPECT_EQ(t.type, c.type) << std::hex << c.code;
        EXPECT_EQ(t.flag, 0) << std::hex << c.code;
        if (std::isnan(c.z))
            EXPECT_LE(std::fabs(t.z), c.cls == 4 ? 128.0f : 63.0f) << std::hex << c.code;
        else
            EXPECT_FLOAT_EQ(t.z, c.z) << std::hex << c.code;
    }
    // Attacking -x (as in a shoot-out) mirrors the goal line and the sides.
    const gamePenaltyTarget t = gamePenaltyTargetFor(p, 0x60, -1);
    EXPECT_FLOAT_EQ(t.x, -13465.0f);
    EXPECT_FLOAT_EQ(t.z, -899.0f);
}

TEST_F(RestartTakers, KeeperStanceIs1999WithoutRandomPlay)
{
    {
        NoRandom off(m.match.manager);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(gamePenaltyStanceMotion(), 1999);
    }
    std::set<std::int32_t> seen;
    sysRandomSeed(&sysRandomProgram, 99);
    for (int i = 0; i < 200; ++i)
        seen.insert(gamePenaltyStanceMotion());
    EXPECT_EQ(seen, (std::set<std::int32_t>{1996, 1999, 2030, 2031}));
}

// A player who reaches the attacked goal line, or whose run meets a ball
// somebody holds, ends the corner run: a goalkeeper outside the special
// mode goes to 7 like everyone else.
TEST_F(RestartTakers, CornerRunEndsAtTheGoalLineOrWhenTheBallIsHeld)
{
    game::Player* k = m.player(1);
    ASSERT_EQ(k->st.role, 0);
    game::MatchState* s = game::gameMatch();
    s->specialMode = 0;
    m.at(1, static_cast<float>(k->st.attackDir) * 13400.0f, 3000.0f);
    k->setAction(29, 0);
    k->actCornerRun();
    EXPECT_EQ(k->st.action, 7);
    EXPECT_EQ(k->st.subState, 0);
}

// Game event 22 comes from the machine that drives the taker: it is taken
// only while the taker waits for it, and then sets the kick going.
TEST_F(RestartTakers, PenaltyDecisionIsTakenOnlyFromAWaitingTaker)
{
    game::Manager* mgr = m.match.manager;
    game::MatchState* s = game::gameMatch();
    m.at(3, 10649.0f, 200.0f);
    m.ballAt(10649.0f, 0.0f);
    gameSetRestartTaker(0, p->st.playerId);
    s->restart.state.kickTaken = 0;
    gameEventKindRequest e;
    gameEventBuildHeader(&e, mgr->localPeer, 22);
    e.kind = 0x60;
    p->setAction(7, 0);
    gameSpecialType22(mgr, &e);
    EXPECT_EQ(e.handled, 1);
    EXPECT_EQ(s->restart.state.kickTaken, 0) << "nobody waits for a kick";
    EXPECT_EQ(p->st.action, 7);

    p->setAction(54, 25);
    gameEventKindRequest again;
    gameEventBuildHeader(&again, mgr->localPeer, 22);
    again.kind = 0x60;
    gameSpecialType22(mgr, &again);
    EXPECT_EQ(again.handled, 1);
    EXPECT_EQ(s->restart.state.kickTaken, 1);
    EXPECT_EQ(p->st.action, 54);
    EXPECT_EQ(p->st.subState, 6) << "the run-up";
    EXPECT_EQ(s->restart.penaltyTargetClass, 5);
    EXPECT_EQ(plPenaltyKickTypeRef(p), 2);
    // 6, plus a draw below (99 - 42) / 40 = 1 for ability 60: none.
    EXPECT_EQ(p->st.kickPower, 6);
    EXPECT_EQ(m.player(12)->st.action, 54) << "the keeper is held for the run-up";
    EXPECT_EQ(m.player(12)->st.subState, 23);
}

}  // namespace
