// The computer's ball carrier: the on-ball think's routes by action and its
// steps (pending kick, trap stop, the ball about to leave, the hold count),
// the holding-mode countdowns, and the evaluators the holding modes ask
// (closed down, run at goal, the direction test, the turn delay).
#include <gtest/gtest.h>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/teamAi/gameAiCarry.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiHelpers.h"

namespace {

class CarrierThink : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        clearPitch();
        for (int side = 0; side < 2; ++side) {
            for (gameAiTacticEntry& e : team(side).tacticEntries)
                e = gameAiTacticEntry{};
            for (std::uint8_t& c : team(side).octantCost)
                c = 0;
        }
        carrier = at(8, 0.0f, 0.0f);
        carrier->st.facing = carrier->st.moveDir = 0;
        carrier->st.speed = 3000;
        carrier->st.savedAction = 255;
        carrier->st.controlKind = 2;
        s.ballAt(60.0f, 0.0f);
        holder(8);
        ai(8)->aiRecord.behaviour = 12;
        ai(8)->aiRecord.subStep = 1;
        senseAll();
    }
    // The match's random switch off for the scope of a test.
    struct RandomOff {
        explicit RandomOff(game::Manager* m) : m(m), kept(m->randomSwitch) { m->randomSwitch = nullptr; }
        ~RandomOff() { m->randomSwitch = kept; }
        game::Manager* m;
        decltype(game::Manager::randomSwitch) kept;
    };
    std::int32_t& saved() { return ai(8)->aiRecord.workWords[3]; }
    game::Player* carrier = nullptr;
};

TEST_F(CarrierThink, HoldTickAndModeThreeStep)
{
    plAiHoldCountdown(carrier) = 3;
    plAiTurnDelay(carrier) = 0;
    team(0).framesSinceKick = 10;
    plAiHoldTick(carrier);
    EXPECT_EQ(plAiHoldCountdown(carrier), 2);
    EXPECT_EQ(plAiTurnDelay(carrier), 0) << "held at 0";
    EXPECT_EQ(team(0).framesSinceKick, 11u);
    carrier->st.stickInput = 0x20;
    team(0).carrierStopFlag = 0;
    plAiSetHoldModeStep(carrier, 4);
    EXPECT_EQ(ai(8)->aiRecord.workWords[0], 3);
    EXPECT_EQ(ai(8)->aiRecord.workWords[1], 4);
    EXPECT_EQ(team(0).carrierStopFlag, 1) << "the mode setter sets it whatever the stick";
}

TEST_F(CarrierThink, PendingKickGoesOnOrIsDropped)
{
    // A shot pending 40 m from goal, facing away, the ball held: dropped.
    at(8, -6000.0f, 0.0f);
    carrier->st.facing = 0x8000;
    senseAll();
    carrier->st.savedAction = 4;
    carrier->st.action = 19;
    EXPECT_EQ(plAiDropSavedKick(carrier), 1);
    EXPECT_EQ(carrier->st.savedAction, 255);
    // Facing the goal the kick goes on: the think restores the saved
    // stick and does nothing else.
    carrier->st.facing = 0;
    carrier->st.savedAction = 4;
    saved() = 0x90;
    carrier->st.stickInput = 0;
    team(0).dribbleCount = 3;
    plAiCarrierThink(carrier);
    EXPECT_EQ(carrier->st.savedAction, 4);
    EXPECT_EQ(carrier->st.stickInput, 0x90u);
    EXPECT_EQ(team(0).dribbleCount, 3);
    // A pass pending while chasing with the goal path open: dropped.
    carrier->st.savedAction = 5;
    carrier->st.action = 27;
    team(0).goalPathOpen = 1;
    EXPECT_EQ(plAiDropSavedKick(carrier), 1);
    EXPECT_EQ(carrier->st.savedAction, 255);
}

TEST_F(CarrierThink, RoutesByAction)
{
    // Action 4 (a shot): the stick along the heading.
    carrier->st.action = 4;
    carrier->st.stickInput = 0;
    plAiCarrierThink(carrier);
    EXPECT_EQ(carrier->st.stickInput, plAiStickBits(gameAiOctantOf(plAiHeading(carrier))));
    EXPECT_EQ(team(0).comLevel, 3) << "a computer-driven carrier (kind 2) thinks at level 3";
    // Action 9: the saved stick word comes back only with bit 0x200.
    carrier->st.action = 9;
    saved() = 0x220;
    carrier->st.stickInput = 0;
    plAiCarrierThink(carrier);
    EXPECT_EQ(carrier->st.stickInput, 0x220u);
    saved() = 0x20;
    carrier->st.stickInput = 0;
    plAiCarrierThink(carrier);
    EXPECT_EQ(carrier->st.stickInput, 0u);
    // Actions 10 and 65, facing the goal and nobody within 4096: 0x200.
    for (std::uint8_t a : {10, 65}) {
        carrier->st.action = a;
        saved() = 0x20;
        plAiCarrierThink(carrier);
        EXPECT_EQ(carrier->st.stickInput, 0x200u) << int(a);
    }
    // Any other action (7 here): the run direction, then stop.
    carrier->st.action = 7;
    carrier->st.stickInput = 0;
    const std::uint16_t d = plAiChooseRunDirection(carrier);
    ASSERT_NE(d, 0xFFFF);
    plAiCarrierThink(carrier);
    EXPECT_EQ(carrier->st.stickInput, plAiStickBits(gameAiOctantOf(d)));
}

TEST_F(CarrierThink, LevelZeroTrapRunsIntoTheMostPressedOctant)
{
    ms->aiFrame.comLevelSetting = 0;
    carrier->st.controlKind = 1;
    carrier->st.action = 11;
    carrier->st.speed = 3000;
    team(0).octantCost[7] = 20;
    team(0).octantCost[0] = 10;
    team(0).octantCost[1] = 50;
    ms->ballControllerId = carrier->st.playerId;
    plAiCarrierThink(carrier);
    ASSERT_EQ(team(0).comLevel, 0);
    EXPECT_EQ(carrier->st.stickInput, 0x30u) << "octant 1 of the three round the goal";
}

TEST_F(CarrierThink, StandingTrapWithTheWayBlockedStops)
{
    // Nobody within 1536, but an opponent 2000 ahead blocks the way on.
    at(19, 2000.0f, 0.0f);
    senseAll();
    carrier->st.action = 11;
    carrier->st.speed = 0;
    saved() = 0x20;
    carrier->st.stickInput = 0x20;
    team(0).carrierStopFlag = 0;
    plAiCarrierTrapStep(carrier);
    EXPECT_EQ(team(0).carrierStopFlag, 1);
    EXPECT_EQ(carrier->st.stickInput, 0u);
    EXPECT_EQ(saved(), 0);
    // With the way clear he does not stop (the frame's distance cache of
    // the clear-direction test is dropped first).
    at(19, 12000.0f, 8000.0f);
    senseAll();
    team(0).distanceCacheSlot = 0;
    team(0).carrierStopFlag = 0;
    carrier->st.stickInput = 0x20;
    EXPECT_EQ(plAiCarrierTrapStep(carrier), 0);
    EXPECT_EQ(team(0).carrierStopFlag, 0);
}

TEST_F(CarrierThink, BallAboutToLeaveNearTheGoalIsPlayedAway)
{
    ms->ballControllerId = 0xFF;
    at(8, 13000.0f, 0.0f);
    s.ballAt(13600.0f, 0.0f);  // over the goal line, 600 from him
    senseAll();
    carrier->st.action = 27;
    carrier->st.targetSlot = 9;
    plact::kickKind(*carrier) = 3;
    carrier->st.buttonInput = 0;
    plAiCarrierTrapStep(carrier);
    EXPECT_EQ(carrier->st.buttonInput & 0x2000u, 0x2000u);
    EXPECT_EQ(carrier->st.targetSlot, 0);
    EXPECT_EQ(plact::kickKind(*carrier), 0);
    // Inside the pitch nothing is pressed.
    s.ballAt(13300.0f, 0.0f);
    carrier->st.buttonInput = 0;
    plAiCarrierTrapStep(carrier);
    EXPECT_EQ(carrier->st.buttonInput & 0x2000u, 0u);
}

TEST_F(CarrierThink, TroubleRaisesTheHoldCountByTwoUpToTheLimit)
{
    const std::uint32_t limit = gameAiStepFrames(8);
    carrier->st.action = 11;
    carrier->st.subState = 1;  // trouble
    struct Case {
        std::uint8_t before, after;
    } cases[] = {{0, 2}, {static_cast<std::uint8_t>(limit - 1), static_cast<std::uint8_t>(limit + 1)},
                 {static_cast<std::uint8_t>(limit), static_cast<std::uint8_t>(limit)}};
    for (const Case& c : cases) {
        team(0).holdCount = c.before;
        plAiCarrierTrapStep(carrier);
        EXPECT_EQ(team(0).holdCount, c.after) << int(c.before);
    }
    // The challenge step raises it only from 0, and only to 1.
    carrier->st.action = 2;
    carrier->st.subState = 160;
    team(0).holdCount = 0;
    ms->ballControllerId = 0xFF;  // control counts as busy without possession
    carrier->st.workWordA = 0x6000;
    plAiCarrierChallengeStep(carrier);
    EXPECT_EQ(team(0).holdCount, 0) << "sub-state 160 never counts as busy";
    carrier->st.subState = 8;
    plAiCarrierChallengeStep(carrier);
    EXPECT_EQ(team(0).holdCount, 1);
    plAiCarrierChallengeStep(carrier);
    EXPECT_EQ(team(0).holdCount, 1);
}

TEST_F(CarrierThink, ClosedDownByAnOpponentComingAtHim)
{
    // Not the holder nor a ball player: 0.
    for (std::uint32_t n = 2; n <= 11; ++n)
        if (n != 8 && n != gameSideBallPlayer(0, 0) && n != gameSideBallPlayer(0, 1)) {
            EXPECT_EQ(plAiCarrierClosedDown(p(n)), 0) << n;
            break;
        }
    EXPECT_EQ(plAiCarrierClosedDown(carrier), 1) << "nobody within 400";
    game::Player* o = at(19, 300.0f, 0.0f);
    senseAll();
    o->st.moveDir = 0x8000;  // toward the carrier
    o->st.action = 7;
    EXPECT_EQ(plAiCarrierClosedDown(carrier), 2);
    o->st.moveDir = 0;  // running away
    EXPECT_EQ(plAiCarrierClosedDown(carrier), 1);
    o->st.moveDir = 0x8000;
    o->st.action = 24;
    EXPECT_EQ(plAiCarrierClosedDown(carrier), 1) << "action 24 is not counted";
}

TEST_F(CarrierThink, GoalRunWithoutDrawsNeedsBothValuesAbove30)
{
    RandomOff off(s.match.manager);
    at(8, 6000.0f, 0.0f);
    s.ballAt(6060.0f, 0.0f);
    senseAll();
    team(0).comLevel = 3;
    static std::uint8_t a[48] = {};
    carrier->abilities = a;
    struct Case {
        std::uint8_t byte25, byte11;
        bool run;
    } cases[] = {
        // A = scale(25, 40) / 2, B = scale(11, 40); the roll is 0 + 30.
        {100, 100, true}, {77, 100, false}, {78, 100, true}, {100, 58, false}, {100, 59, true}, {40, 100, false},
    };
    for (const Case& c : cases) {
        a[25] = c.byte25;
        a[11] = c.byte11;
        EXPECT_EQ(plAiGoalRunChance(carrier, 0), c.run) << int(c.byte25) << " " << int(c.byte11);
    }
    a[25] = 100;
    a[11] = 100;
    a[24] = 0x80 | 50;  // the trait of byte 24 takes A to 0
    EXPECT_FALSE(plAiGoalRunChance(carrier, 0));
}

TEST_F(CarrierThink, DirectionStillGoodWithoutAnAngleOnlyForTheHolder)
{
    // Facing away from the goal with the ball behind him, an opponent 1800
    // behind: the goal side is clear and he may turn.
    carrier->st.facing = 0x8000;
    carrier->st.action = 19;
    team(0).comLevel = 3;
    team(0).goalPathOpen = 0;
    team(0).spaceAhead = 0;
    s.ballAt(-100.0f, 0.0f);
    at(19, -1800.0f, 0.0f);
    senseAll();
    EXPECT_TRUE(plAiDirectionStillGood(carrier, 0xFFFF));
    ms->ballControllerId = 0xFF;
    EXPECT_FALSE(plAiDirectionStillGood(carrier, 0xFFFF));
    holder(8);
    team(0).comLevel = 1;
    EXPECT_FALSE(plAiDirectionStillGood(carrier, 0xFFFF)) << "levels 0 and 1 never";
}

TEST_F(CarrierThink, TurnDelayStartsByLevelAndAbility)
{
    static std::uint8_t a[48] = {};
    a[10] = 100;  // s = 100
    carrier->abilities = a;
    ai(8)->aiRecord.workWords[0] = 2;
    carrier->st.action = 19;
    struct Case {
        std::uint8_t level;
        std::int32_t frames;
    } cases[] = {{0, 80}, {1, 50}, {2, 50}, {3, 39}, {4, 1}, {5, 1}};
    for (const Case& c : cases) {
        team(0).comLevel = c.level;
        team(0).carrierStopFlag = 0;
        plAiTurnDelay(carrier) = 0;
        EXPECT_EQ(plAiTurnDelayStep(carrier), 0);
        EXPECT_EQ(plAiTurnDelay(carrier), static_cast<std::int32_t>(gameScaleFrames(c.frames))) << int(c.level);
    }
    // A stop flag is cleared and nothing else happens.
    team(0).carrierStopFlag = 1;
    plAiTurnDelay(carrier) = 0;
    EXPECT_EQ(plAiTurnDelayStep(carrier), 0);
    EXPECT_EQ(team(0).carrierStopFlag, 0);
    EXPECT_EQ(plAiTurnDelay(carrier), 0);
    // Standing (action 0) or mode 1 at step 0: nothing.
    carrier->st.action = 0;
    EXPECT_EQ(plAiTurnDelayStep(carrier), 0);
    EXPECT_EQ(plAiTurnDelay(carrier), 0);
}

TEST_F(CarrierThink, ModeThreeWithTheFlagSkipsTheLevelGatesAndLeavesTheLanes)
{
    // Wide of the goal at (9000, 4000), facing along the pitch; team-mate 10
    // waits in front of goal at (11000, 0), the only receiver ahead.
    at(8, 9000.0f, 4000.0f);
    s.ballAt(9040.0f, 4000.0f);
    at(10, 11000.0f, 0.0f);
    senseAll();
    carrier->st.facing = carrier->st.moveDir = 0;
    carrier->st.action = 19;
    s.ball()->touchKind = 0;
    team(0).goalPathOpen = 0;
    team(0).ballPlayerFacesBack = 0;
    team(0).comLevel = 0;
    EXPECT_FALSE(plAiCheckModeThree(carrier, 0)) << "level 0 needs |x| of 9264";
    EXPECT_TRUE(plAiCheckModeThree(carrier, 1));
    // An opponent in the last lane toward the penalty spot, within 384.
    const std::uint16_t g = carrier->angleToPoint(10649.0f, 0.0f);
    at(19, 9000.0f + gameAngleXf(g, 300.0f), 4000.0f + gameAngleZf(g, 300.0f));
    senseAll();
    team(0).distanceCacheSlot = 0;
    EXPECT_FALSE(plAiCheckModeThree(carrier, 1));
    // The ball in the air (touch state 3) rules it out at once.
    at(19, 12000.0f, 8000.0f);
    senseAll();
    team(0).distanceCacheSlot = 0;
    s.ball()->touchKind = 3;
    EXPECT_FALSE(plAiCheckModeThree(carrier, 1));
}

}  // namespace
