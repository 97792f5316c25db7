// The computer ball holder's tests and inputs: the stop test, the pass
// opening and pass situation, the back pass to the keeper, the cross input
// with its kick kind, and the run mode a computer runner asks for.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/playerAi/plAiHolderWorld.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/plAiHold.h"
#include "prg/game/playerAi/plAiHolder.h"
#include "prg/game/teamAi/gameAiCarry.h"

namespace {

using HolderTests = aitest::HolderWorld;

// The stop test of the carrier's think: 1 plays the ball away, 0 lets the
// think go on.
TEST_F(HolderTests, StopTestTable)
{
    struct Case {
        const char* what;
        std::uint32_t slot;
        float x, z;
        std::uint16_t facing;
        std::int32_t level;
        float ox, oz;  // an opponent (slot 20); x above 20000: none
        std::uint32_t sinceKick;
        bool expected;
    };
    const Case cases[] = {
        {"open midfield, level 3", 8, 0.0f, 0.0f, 0, 3, 99999.0f, 0.0f, 0, false},
        {"a weak level always plays it away", 8, 0.0f, 0.0f, 0, 1, 99999.0f, 0.0f, 0, true},
        {"at his own goal, turned toward it", 8, -13000.0f, 0.0f, 0x8000, 3, 99999.0f, 0.0f, 0, true},
        {"a keeper alone in his box", 1, -12000.0f, 0.0f, 0, 3, 99999.0f, 0.0f, 0, false},
        {"a keeper with an opponent 7 m ahead", 1, -12000.0f, 0.0f, 0, 3, -10208.0f, 0.0f, 0, true},
        // 800 ahead blocks the lane; he has only just got the ball.
        {"pressed but fresh on the ball", 8, 0.0f, 0.0f, 0, 3, 800.0f, 0.0f, 0, false},
        // 300 frames since the kick exceed (ability 25 scaled / 3) + 60.
        {"pressed and long on the ball", 8, 0.0f, 0.0f, 0, 3, 800.0f, 0.0f, 300, true},
    };
    for (const Case& c : cases) {
        clearPitch();
        ms->aiFrame.comLevelSetting = c.level;
        game::Player* q = holdAt(c.slot, c.x, c.z, c.facing);
        if (c.ox < 20000.0f)
            at(20, c.ox, c.oz);
        team(0).framesSinceKick = c.sinceKick;
        sync();
        EXPECT_EQ(plAiStopTest(q), c.expected) << c.what;
    }
}

TEST_F(HolderTests, PassOpeningNeedsATiredHolder)
{
    // Deep in his own half (the ball point beyond 6016), an opponent 500
    // away: a fresh holder keeps it however closely he is pressed.
    game::Player* q = holdAt(4, -7500.0f, 0.0f, 0);
    at(20, -7000.0f, 0.0f);
    sync();
    EXPECT_FALSE(plAiPassOpening(q));
    // Tired (slowdown class 3 and above): an opponent within 768 decides.
    q->st.speedPenalty = static_cast<std::uint8_t>(gameScaleFrames(20) - 1);
    EXPECT_TRUE(plAiPassOpening(q));
    // Nobody near and the lane to the side's most advanced player clear.
    at(20, 5000.0f, -6000.0f);
    sync();
    EXPECT_FALSE(plAiPassOpening(q));
}

TEST_F(HolderTests, PassSituationTable)
{
    struct Case {
        const char* what;
        float x, z;
        std::uint16_t facing;
        std::uint16_t dir;
        std::int32_t level;
        float ox, oz;
        bool expected;
    };
    const Case cases[] = {
        // Pressed at his own box: the open way ahead (three octants of cost
        // 0) says no before the pressure says yes.
        {"way ahead open", -10000.0f, 0.0f, 0, 0, 3, -9500.0f, 0.0f, false},
        {"no direction, pressed at his box", -10000.0f, 0.0f, 0, 0xFFFF, 3, -9500.0f, 0.0f, true},
        {"in the half his side attacks", 5000.0f, 0.0f, 0, 0xFFFF, 3, 5500.0f, 0.0f, false},
        // Near the touch line, facing back and toward that line: no.
        {"running at the touch line", -8000.0f, 7500.0f, 0xA800, 0xFFFF, 2, -7500.0f, 7500.0f, false},
        // The same, facing straight back: an opponent within 768 at a low
        // level decides.
        {"facing back, pressed", -8000.0f, 7500.0f, 0x8000, 0xFFFF, 2, -7500.0f, 7500.0f, true},
    };
    for (const Case& c : cases) {
        clearPitch();
        team(0).comLevel = static_cast<std::uint8_t>(c.level);
        game::Player* q = holdAt(4, c.x, c.z, c.facing);
        at(20, c.ox, c.oz);
        sync();
        EXPECT_EQ(plAiPassSituation(q, c.dir), c.expected) << c.what;
    }
}

TEST_F(HolderTests, KeeperBackPass)
{
    // Facing his own goal 40 m out, his keeper free 16 m behind, an
    // opponent at his back, the side's ball player facing back.
    game::Player* q = holdAt(4, -8000.0f, 0.0f, 0x8000);
    at(1, -12000.0f, 0.0f);
    at(20, -7000.0f, 0.0f);
    team(0).ballPlayerFacesBack = 1;
    sync();
    // The clean back pass is off while the keeper is in action 157.
    p(1)->st.action = 157;
    EXPECT_TRUE(plAiKeeperBackPassTest(q));
    // A team-mate rated 50 or more is the better pass.
    gameAiPassRatingOf(p(6)) = 50;
    EXPECT_FALSE(plAiKeeperBackPassTest(q));
    // Through the clean back pass that team-mate does not count.
    p(1)->st.action = 7;
    EXPECT_TRUE(plAiKeeperBackPassTest(q));
    // A ball higher than 256 never goes back.
    s.ball()->pos[1] = -300.0f;
    EXPECT_FALSE(plAiKeeperBackPassTest(q));
}

// The cross input with the random switch off: every roll is 0.
TEST_F(HolderTests, CrossInputTable)
{
    RandomOff off(m);
    struct Case {
        const char* what;
        float x, z;
        float mx, mz;    // team-mate 9
        bool blockIn;    // an opponent across toward the long axis
        std::uint32_t buttons;
        std::uint8_t target, kind;
    };
    const Case cases[] = {
        {"a mate in the goal area", 11000.0f, 4000.0f, 11057.0f, 500.0f, false, 0x4000, 255, 5},
        {"crowded cross", 11000.0f, 7000.0f, 9000.0f, 3000.0f, true, 0x2000, 0, 1},
        {"open cross, a mate at the goal", 11000.0f, 7000.0f, 12000.0f, 500.0f, false, 0x2000, 0, 2},
        {"open cross, nobody at the goal", 11000.0f, 7000.0f, 9000.0f, 3000.0f, false, 0x2000, 0, 1},
    };
    for (const Case& c : cases) {
        clearPitch();
        game::Player* q = holdAt(8, c.x, c.z, 0x4000);
        at(9, c.mx, c.mz);
        if (c.blockIn)
            at(20, c.x, c.z - 2000.0f);
        ai(8)->aiRecord.workWords[0] = 2;
        team(0).framesSinceKick = 50;
        sync();
        plAiPressCross(q);
        EXPECT_EQ(q->st.buttonInput, c.buttons) << c.what;
        EXPECT_EQ(q->st.targetSlot, c.target) << c.what;
        EXPECT_EQ(plact::kickKind(*q), c.kind) << c.what;
        EXPECT_EQ(ai(8)->aiRecord.workWords[0], 0) << c.what << ": the holding mode ends";
        EXPECT_EQ(team(0).framesSinceKick, 0u) << c.what;
    }
}

TEST_F(HolderTests, RunModeTable)
{
    struct Case {
        const char* what;
        std::uint8_t urgency;
        std::int32_t order;    // an order of this kind, 0 none
        std::uint32_t stick;
        float bx;              // the ball's x (the runner stands at the centre)
        std::int32_t D, B;
        std::uint8_t m;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {"dash", 6, 0, 0x800, 8000.0f, 0, 64000000, 3, 4},
        {"an order of kind 18", 6, 18, 0, 8000.0f, 0, 64000000, 3, 5},
        {"near a free ball", 6, 0, 0, 1000.0f, 0, 1000000, 3, 5},
        {"urgency 2", 2, 0, 0, 8000.0f, 0, 64000000, 3, 0},
        {"urgency 4", 4, 0, 0, 8000.0f, 0, 64000000, 3, 1},
        {"urgency 6, far", 6, 0, 0, 8000.0f, 0, 64000000, 3, 3},
        // The ball within 384 with nobody on it makes any runner jog.
        {"urgency 6, the free ball within 384", 6, 0, 0, 8000.0f, 0, 100000, 3, 1},
        // Urgency 3: easy only far from the ball (5B/4 above 8729^2).
        {"urgency 3, far", 3, 0, 0, 8000.0f, 0, 64000000, 3, 0},
        {"urgency 3, near", 3, 0, 0, 5000.0f, 0, 25000000, 3, 1},
        // An order of kind 2 forbids the easy run and, beyond 1024, the jog.
        {"an order of kind 2", 1, 2, 0, 8000.0f, 4000000, 64000000, 1, 3},
    };
    for (const Case& c : cases) {
        clearPitch();
        game::Player* q = at(6, 0.0f, 0.0f);
        s.ballAt(c.bx, 0.0f);
        q->st.stickInput = c.stick;
        ai(6)->aiRecord.urgency() = c.urgency;
        ai(6)->aiRecord.behaviour = 0;
        for (gameAiPlayerOrder& o : team(0).playerOrders)
            o = gameAiPlayerOrder{};
        if (c.order != 0) {
            team(0).playerOrders[0].code = c.order;
            team(0).playerOrders[0].slot = 6;
        }
        sync();
        EXPECT_EQ(plAiRunModeChoice(q, 0, c.D, c.B, c.m), c.expected) << c.what;
    }
    // Behaviours 7 and 39 never take the near-ball run.
    ai(6)->aiRecord.urgency() = 6;
    ai(6)->aiRecord.behaviour = 39;
    for (gameAiPlayerOrder& o : team(0).playerOrders)
        o = gameAiPlayerOrder{};
    s.ballAt(1000.0f, 0.0f);
    sync();
    EXPECT_EQ(plAiRunModeChoice(p(6), 0, 0, 64000000, 3), 3);
}


// The free-dribble chance rolls by the holder's own level, the match's
// setting moved by his ability byte 10: at setting 3 a player of ability
// 100 (scaled 100, above 90) is at level 4, where the level roll is 0 and
// the chance never comes; at setting 4 a player of ability 40 (scaled 0,
// below 50) is at level 3, where it is plAiLevelPenaltyPercent = 20 (ability
// byte 12 is 0) in a hundred. Nothing else in his situation gives the
// chance: nobody near, possession his, in the attacked half, the base
// facing clear at both ranges of the fifth step, no direction given.
TEST_F(HolderTests, FreeDribbleChanceRollsByTheHoldersOwnLevel)
{
    struct Case {
        std::int32_t setting;
        std::uint8_t ability10;
        bool ever;
    };
    const Case cases[] = {{3, 100, false}, {4, 40, true}};
    static std::uint8_t abilities[48] = {};
    game::Player* q = holdAt(8, 3000.0f, 0.0f, 0);
    const std::uint8_t* kept = q->abilities;
    q->abilities = abilities;
    sync();
    for (const Case& c : cases) {
        ms->aiFrame.comLevelSetting = c.setting;
        abilities[10] = c.ability10;
        team(0).comLevel = 3;  // as the carrier's think writes it for him in both cases
        int yes = 0;
        for (int i = 0; i < 400; ++i)
            yes += plAiHoldFreeDribbleChance(q, 0xFFFF) ? 1 : 0;
        if (c.ever) {
            EXPECT_GT(yes, 0) << "setting " << c.setting;
            EXPECT_LT(yes, 400) << "setting " << c.setting;
        } else {
            EXPECT_EQ(yes, 0) << "setting " << c.setting;
        }
    }
    q->abilities = kept;
}

// The stop test's weak-level rule reads the holder's own level, the match's
// setting moved by his ability byte 10 (scaled above 40: 40 gives 0, below
// 50, one level down; 100 gives 100, above 90, one level up). An open
// holder in midfield is otherwise let go on, so the answer is exactly
// "his own level is 1 or less".
TEST_F(HolderTests, StopTestWeakLevelIsTheHoldersOwn)
{
    struct Case {
        std::int32_t setting;
        std::uint8_t ability10;
        bool expected;  // own level: 2-1 = 1, 1+1 = 2, 2+1 = 3, 1-1 = 0
    };
    const Case cases[] = {{2, 40, true}, {1, 100, false}, {2, 100, false}, {1, 40, true}};
    static std::uint8_t abilities[48] = {};
    for (const Case& c : cases) {
        clearPitch();
        ms->aiFrame.comLevelSetting = c.setting;
        game::Player* q = holdAt(8, 0.0f, 0.0f, 0);
        const std::uint8_t* kept = q->abilities;
        abilities[10] = c.ability10;
        q->abilities = abilities;
        sync();
        EXPECT_EQ(plAiStopTest(q), c.expected) << "setting " << c.setting << ", ability " << int(c.ability10);
        q->abilities = kept;
    }
}

}  // namespace
