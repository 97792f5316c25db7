// The computer's ball holder in holding modes 1 to 3: the hand-overs
// between the modes, the gates of the run-entry choice, the late choice of
// shot or dribble, and the step moves and tests with fixed answers.
#include <gtest/gtest.h>

#include <utility>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/game/playerAi/plAiHold.h"
#include "prg/game/teamAi/gameAiCarry.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiHolder.h"

// The shot rows ask it under this name; no header of theirs declares it.
std::int32_t plAiGoalLaneBlockers(game::Player* player, std::uint16_t angle);

namespace {

class HoldModes : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        kept = m->randomSwitch;
        m->randomSwitch = nullptr;
        ms->aiDecision.resetForMatch();
        clearPitch();
        for (int side = 0; side < 2; ++side) {
            for (gameAiTacticEntry& e : team(side).tacticEntries)
                e = gameAiTacticEntry{};
            for (std::uint8_t& c : team(side).octantCost)
                c = 0;
            gameAiLoadDirectionOrders(static_cast<std::uint8_t>(side));
        }
        ms->aiFrame.comLevelSetting = 4;
        carrier = at(8, 2000.0f, 0.0f);
        carrier->st.facing = carrier->st.moveDir = 0;
        carrier->st.speed = 3000;
        carrier->st.action = 1;
        s.ballAt(2060.0f, 0.0f);
        holder(8);
        ai(8)->aiRecord.behaviour = 12;
        ai(8)->aiRecord.subStep = 1;
        refresh();
        team(0).comLevel = 3;
        team(0).framesSinceKick = 0;
        team(0).goalPathOpen = 0;
        team(0).spaceAhead = 0;
        team(0).ballPlayerFacesBack = 0;
    }
    void TearDown() override
    {
        if (m != nullptr)
            m->randomSwitch = kept;
        aitest::World::TearDown();
    }
    // Perception and the AI ball point of the frame.
    void refresh()
    {
        senseAll();
        gameAiUpdateBallPoint();
        gameAiUpdateTeamShape();
    }
    std::int32_t& mode() { return ai(8)->aiRecord.workWords[0]; }
    std::int32_t& step() { return ai(8)->aiRecord.workWords[1]; }
    void zoneClass(std::uint8_t c) { ai(8)->ballZoneClass = c; }
    // n touches in a row by the holder, newest first.
    void ownTouches(int n)
    {
        for (int i = 0; i < n; ++i) {
            ms->aiDecision.history[i].clear();
            ms->aiDecision.history[i].setKind(1);
            ms->aiDecision.history[i].setSlot(8);
        }
    }
    bool ownsEntry()
    {
        for (const gameAiTacticEntry& e : team(0).tacticEntries)
            if (e.type != 0 && e.ownerSlot == 8)
                return true;
        return false;
    }
    decltype(game::Manager::randomSwitch) kept{};
    game::Player* carrier = nullptr;
};

// With the random switch off: a wide player (class 4) never stays in
// mode 2; more than nine touches of his own in a row give mode 2 up for
// mode 1; once his countdown is out a class-3 player leaves mode 3 (to
// step 2 of mode 1 when, out wide, the ball player faces backwards short of
// |x| 7216), and so does a class-5 player close to the long axis.
TEST_F(HoldModes, ModeTransitions)
{
    struct Case {
        const char* what;
        std::int32_t fromMode;
        std::uint8_t zone;
        int touches;
        float z;
        std::uint8_t facesBack;
        std::int32_t toMode;
        std::int32_t toStep;  // -1: not checked
    };
    const Case cases[] = {
        {"mode 2, class 4", 2, 4, 0, 0.0f, 0, 3, 0},
        {"mode 2, class 2, 10 touches", 2, 2, 10, 0.0f, 0, 1, 0},
        {"mode 2, class 2, 9 touches", 2, 2, 9, 0.0f, 0, 2, -1},
        {"mode 3, class 3, inside the box width", 3, 3, 0, 4000.0f, 0, 1, 0},
        {"mode 3, class 3, out wide, facing back", 3, 3, 0, 6000.0f, 1, 1, 2},
        {"mode 3, class 5, near the long axis", 3, 5, 0, 2000.0f, 0, 1, 0},
        {"mode 3, class 4", 3, 4, 0, 4000.0f, 0, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (gameAiTacticEntry& e : team(0).tacticEntries)
            e = gameAiTacticEntry{};
        ms->aiDecision.resetForMatch();
        at(8, 2000.0f, c.z);
        s.ballAt(2060.0f, c.z);
        carrier->st.facing = carrier->st.moveDir = 0;
        refresh();
        zoneClass(c.zone);
        ownTouches(c.touches);
        team(0).ballPlayerFacesBack = c.facesBack;
        mode() = c.fromMode;
        // Mode 3 starts in step 1 with the countdown out; mode 2 in step 0.
        step() = c.fromMode == 3 ? 1 : 0;
        plAiHoldCountdown(carrier) = 0;
        if (c.fromMode == 2)
            plAiHoldBallMode2(carrier);
        else
            plAiHoldBallMode3(carrier);
        EXPECT_EQ(mode(), c.toMode);
        if (c.toStep >= 0) {
            EXPECT_EQ(step(), c.toStep);
        }
        if (c.toStep == 2) {
            EXPECT_EQ(plAiHoldCountdown(carrier), static_cast<std::int32_t>(gameScaleFrames(48)));
        }
    }
}

// At skill level 0 a fast holder (5120 or more) only lets the stick go:
// no entry, no push. Slower, he is steered on.
TEST_F(HoldModes, LevelZeroFastRunnerOnlyReleases)
{
    // In his own zone no break forward is chosen, and with three passes of
    // his side no free dribble is either: the frame reaches the common tail.
    at(8, -9000.0f, 0.0f);
    s.ballAt(-8940.0f, 0.0f);
    refresh();
    zoneClass(1);
    team(0).passCount = 3;
    for (std::int32_t speed : {5120, 6000, 3000}) {
        SCOPED_TRACE(speed);
        team(0).comLevel = 0;
        for (gameAiTacticEntry& e : team(0).tacticEntries)
            e = gameAiTacticEntry{};
        mode() = 1;
        step() = 0;
        carrier->st.speed = speed;
        carrier->st.stickInput = 0x30;
        plAiHoldBallMode1(carrier);
        if (speed >= 5120) {
            EXPECT_EQ(carrier->st.stickInput, 0u);
            EXPECT_FALSE(ownsEntry());
        } else {
            EXPECT_TRUE(carrier->st.stickInput != 0 || ownsEntry()) << "steered on";
        }
    }
}

// Phase A of step 2 waits for its countdown: with it running the holder
// goes straight to phase B and the countdown is not refreshed. Phase B
// leaves the stick alone while the holder already owns an entry.
TEST_F(HoldModes, ModeOnePhaseBWaits)
{
    zoneClass(2);
    mode() = 1;
    step() = 2;
    plAiHoldCountdown(carrier) = 10;
    plAiHoldBallMode1(carrier);
    EXPECT_EQ(plAiHoldCountdown(carrier), 10);

    for (gameAiTacticEntry& e : team(0).tacticEntries)
        e = gameAiTacticEntry{};
    gameAiTacticEntry& own = team(0).tacticEntries[0];
    own.type = 4;
    own.subKind = 5;
    own.ownerSlot = 8;
    own.timer = 60;
    mode() = 1;
    step() = 4;  // no phase A of its own
    carrier->st.stickInput = 0x123;
    plAiHoldBallMode1(carrier);
    EXPECT_EQ(carrier->st.stickInput, 0x123u);
    EXPECT_EQ(step(), 4);
}

// The gates every run entry passes: skill level 2 or more, somebody in
// possession, the opposing keeper far enough, and the holder ahead of the
// side's middle line and inside |x| 10800.
TEST_F(HoldModes, RunEntryGates)
{
    struct Case {
        const char* what;
        std::uint8_t level;
        bool possession;
        float x;
        float keeperX;
        std::int32_t keeperSpeed;
    };
    // The keeper of side 1 (number 12) stands on the holder's line.
    const Case cases[] = {
        {"level 1", 1, true, 2000.0f, 9000.0f, 0},
        {"nobody in possession", 3, false, 2000.0f, 9000.0f, 0},
        {"standing keeper within 3584", 3, true, 6000.0f, 9500.0f, 0},
        {"running keeper within 4096", 3, true, 6000.0f, 10000.0f, 100},
        {"beyond |x| 10800", 3, true, 10900.0f, 30000.0f, 0},
        {"behind the middle line", 3, true, -12500.0f, 9000.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at(8, c.x, 0.0f);
        at(12, c.keeperX, 0.0f);
        p(12)->st.speed = c.keeperSpeed;
        s.ballAt(c.x + 60.0f, 0.0f);
        if (c.possession)
            holder(8);
        else
            ms->ballControllerId = 0xFF;
        refresh();
        team(0).comLevel = c.level;
        for (gameAiTacticEntry& e : team(0).tacticEntries)
            e = gameAiTacticEntry{};
        EXPECT_EQ(plAiPickRunEntry(carrier), 0);
        EXPECT_FALSE(ownsEntry());
    }
}

// Near goal and square to it the late choice shoots; with no direction it
// works with the own-goal angle (a full reversal), and a holder far out
// with no choice left answers false.
TEST_F(HoldModes, LateChoiceShootsFromCloseRange)
{
    struct Case {
        const char* what;
        float x, z;
        std::uint16_t facing;
        std::uint16_t dir;
        bool shot;
    };
    // From (11000, 1000) the goal lies straight ahead (angle about 0);
    // dir 0x4000 turns by a quarter from a heading toward the goal.
    const Case cases[] = {
        {"close, turning a quarter away", 11000.0f, 1000.0f, 0, 0x4000, true},
        {"close, no direction", 11000.0f, 1000.0f, 0, 0xFFFF, true},
        {"close, carrying on at goal", 11000.0f, 1000.0f, 0, 0, false},
        {"far out, no direction", -2000.0f, 0.0f, 0, 0xFFFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (gameAiTacticEntry& e : team(0).tacticEntries)
            e = gameAiTacticEntry{};
        at(8, c.x, c.z);
        s.ballAt(c.x + 60.0f, c.z);
        carrier->st.facing = carrier->st.moveDir = c.facing;
        refresh();
        zoneClass(2);
        team(0).comLevel = 1;  // no dribble at goal below level 2
        const bool started = plAiHoldPassOrRun(carrier, c.dir);
        EXPECT_EQ(gameAiHasTacticEntry(3, carrier), c.shot);
        if (c.shot) {
            EXPECT_TRUE(started);
        }
    }
}

// A wide holder (class 4) short of the shooting range, his chosen
// direction a quarter off the goal yet heading for it, dribbles straight at
// goal with a stick entry of kind 0 along his facing, from skill level 2 on.
TEST_F(HoldModes, DribbleAtGoalFromLevelTwo)
{
    for (std::uint8_t level : {1, 2, 3}) {
        SCOPED_TRACE(int(level));
        for (gameAiTacticEntry& e : team(0).tacticEntries)
            e = gameAiTacticEntry{};
        at(8, 8000.0f, 1000.0f);
        s.ballAt(8060.0f, 1000.0f);
        carrier->st.facing = carrier->st.moveDir = 0;
        refresh();
        zoneClass(4);
        team(0).comLevel = level;
        plAiHoldPassOrRun(carrier, 0x4000);
        const gameAiTacticEntry* stick = nullptr;
        for (const gameAiTacticEntry& e : team(0).tacticEntries)
            if (e.type == 1 && e.ownerSlot == 8)
                stick = &e;
        if (level < 2) {
            EXPECT_EQ(stick, nullptr);
        } else {
            ASSERT_NE(stick, nullptr);
            EXPECT_EQ(stick->subKind, 0);
        }
    }
}

// Step 8 without any cheap octant turns the holder straight back; step 6
// ends the frame in every case, also after the hold roll.
TEST_F(HoldModes, StepMovesWithEveryOctantBlocked)
{
    zoneClass(2);
    for (std::uint8_t& c : team(0).octantCost)
        c = 99;
    std::uint16_t dir = 0xFFFF;
    carrier->st.stickInput = 0;
    plAiHoldStepEightMove(carrier, &dir);
    EXPECT_EQ(dir, 0x8000);
    EXPECT_EQ(carrier->st.stickInput, plAiStickBits(4)) << "octant 4: straight back toward -x";

    mode() = 1;
    step() = 6;
    // Every octant blocked: no first octant, none on the across row
    // either, and the late choice finds nothing to start.
    plAiHoldStepSixMove(carrier);
    EXPECT_EQ(step(), 8) << "the hold roll moves on to step 8";
    EXPECT_EQ(plAiHoldCountdown(carrier), static_cast<std::int32_t>(gameScaleFrames(96)));
}

// With a = 1 the break-forward test answers true without a roll once its
// gates pass, and false while the side's play ticks are at most entry 10
// of the frame table.
TEST_F(HoldModes, BreakForwardGateWithoutRoll)
{
    zoneClass(2);
    // In the attack zone, far from both offside lines.
    at(8, 10000.0f, 0.0f);
    s.ballAt(10060.0f, 0.0f);
    refresh();
    const std::uint32_t limit = gameAiStepFrames(10);
    team(0).playTicks = static_cast<std::uint8_t>(limit);
    EXPECT_FALSE(plAiHoldBreakForwardChance(carrier, 1));
    team(0).playTicks = static_cast<std::uint8_t>(limit + 1);
    EXPECT_TRUE(plAiHoldBreakForwardChance(carrier, 1));
    // Facing backwards with the goal path closed rules it out.
    team(0).ballPlayerFacesBack = 1;
    EXPECT_FALSE(plAiHoldBreakForwardChance(carrier, 1));
}

// The cut-inside test with no direction given compares against the exact
// opposite of its own lane, so a skilled holder with a cheap lane cuts in;
// close to the long axis he never does.
TEST_F(HoldModes, CutInsideDefaultDirection)
{
    zoneClass(4);
    at(8, 5000.0f, 6000.0f);
    s.ballAt(5060.0f, 6000.0f);
    refresh();
    static std::uint8_t a[48] = {};
    a[25] = 127;  // fully skilled: c = 100, no roll
    carrier->abilities = a;
    EXPECT_TRUE(plAiHoldCutInsideChance(carrier, 0xFFFF));
    at(8, 5000.0f, 800.0f);
    refresh();
    EXPECT_FALSE(plAiHoldCutInsideChance(carrier, 0xFFFF)) << "|z| below 939";
}

// A cross from the wing: in his dribble beyond |x| 12569 and facing along
// his base facing the holder crosses with the full score; the early gates
// rule it out from the centre strip, at level 0 short of the box and with
// the goal path open short of the goal area.
TEST_F(HoldModes, CrossChanceGates)
{
    struct Case {
        const char* what;
        float x, z;
        std::uint8_t level;
        std::uint8_t pathOpen;
        bool cross;
        std::int32_t score;
    };
    const Case cases[] = {
        {"dribbling by the corner flag", 12700.0f, 6000.0f, 3, 0, true, 100},
        {"inside the goal-area width", 12700.0f, 2000.0f, 3, 0, false, 0},
        {"level 0 short of the box", 9000.0f, 6000.0f, 0, 0, false, 0},
        {"goal path open short of the goal area", 11000.0f, 6000.0f, 3, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at(8, c.x, c.z);
        s.ballAt(c.x + 60.0f, c.z);
        carrier->st.facing = carrier->st.moveDir = 0;
        carrier->st.action = 1;
        refresh();
        zoneClass(4);
        team(0).comLevel = c.level;
        team(0).goalPathOpen = c.pathOpen;
        std::int32_t score = -1;
        EXPECT_EQ(plAiHoldCrossChance(carrier, &score), c.cross);
        EXPECT_EQ(score, c.score);
    }
}

// Taking the ball to the corner flag: with an opponent in the lane the
// holder drops to step 1 and his countdown is left as it was.
TEST_F(HoldModes, CornerFlagRunBlockedDropsToStepOne)
{
    at(8, 11000.0f, 7000.0f);
    s.ballAt(11060.0f, 7000.0f);
    at(15, 11400.0f, 7300.0f);  // in the lane toward (13337, 8601)
    refresh();
    zoneClass(4);
    mode() = 3;
    step() = 16;
    plAiHoldCountdown(carrier) = 20;
    plAiHoldBallMode3(carrier);
    EXPECT_EQ(mode(), 3);
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(plAiHoldCountdown(carrier), 20);
}

// The team-mate free ahead: the last one in number order who stands ahead
// of the holder, at least 3072 away and within 0x2000 of the goal angle;
// never one closer, behind, or the goalkeeper.
TEST_F(HoldModes, ForwardMate)
{
    struct Case {
        const char* what;
        float x9, z9, x10, z10;
        std::uint8_t mate;
    };
    // The holder stands at (-4000, 0), facing the goal at +x; number 10 at
    // (2000, 8000) stands far ahead but more than 0x2000 off the goal line
    // of sight, so the side's front line lies well ahead of the holder.
    const Case cases[] = {
        {"one ahead", 2000.0f, 0.0f, -12000.0f, 8000.0f, 9},
        {"two ahead, the later number wins", 2000.0f, 0.0f, 1000.0f, 1500.0f, 10},
        {"ahead but closer than 3072", -2000.0f, 1500.0f, 2000.0f, 8000.0f, 0},
        {"behind", -8000.0f, 0.0f, 2000.0f, 8000.0f, 0},
        {"off the goal line of sight", 0.0f, 6000.0f, 2000.0f, 8000.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at(8, -4000.0f, 0.0f);
        s.ballAt(-3940.0f, 0.0f);
        at(9, c.x9, c.z9);
        at(10, c.x10, c.z10);
        at(1, 0.0f, -3000.0f);  // the keeper ahead of him counts for nothing
        refresh();
        EXPECT_EQ(plAiPickForwardMate(carrier), c.mate);
    }
}

// The long ball (the holder think's mode 2) is on only when the long
// pass's partner choice has a team-mate to give it to: number 9 12 m or
// more ahead toward the goal. Behind him, or nearer than 12 m, it is not.
TEST_F(HoldModes, TheLongBallNeedsAMateAheadToPlayItTo)
{
    struct Case {
        const char* what;
        float x9, z9;
        bool on;
    };
    const Case cases[] = {
        {"24 m ahead", 2000.0f, 0.0f, true},
        {"8 m ahead", -2000.0f, 0.0f, false},
        {"16 m behind", -8000.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at(8, -4000.0f, 0.0f);
        s.ballAt(-3940.0f, 0.0f);
        at(9, c.x9, c.z9);
        refresh();
        EXPECT_EQ(plAiDirectPlayTest(carrier), c.on);
    }
}

// The lane to the goal (angle 0 from the holder at (2000, 0)) counts the
// opponents inside the cone whose width his role class sets: number 14 at
// (6000, 1000) lies 2555/65536 of a turn off it, number 15 at (6000, 2500)
// 5826 off. Class 0: 6144 wide, both; class 2: 7168, both; class 3: 6656,
// both; class 4 with the ball near the middle (|z| < 5160): 4608, number
// 14 only; class 5 on the long axis: 8192 - 8729 x 2 / 3 = 2372, nobody.
TEST_F(HoldModes, TheGoalLaneCountsBlockersByTheHoldersRoleClass)
{
    at(14, 6000.0f, 1000.0f);
    at(15, 6000.0f, 2500.0f);
    refresh();
    for (std::uint32_t n = 12; n <= 22; ++n)
        ai(n)->ballZoneClass = 0;
    m->cursors->ballPlayerPair(1)[0] = m->cursors->ballPlayerPair(1)[1] = 255;
    const std::pair<std::uint8_t, std::int32_t> cases[] = {{0, 2}, {2, 2}, {3, 2}, {4, 1}, {5, 0}};
    for (const auto& [cls, blockers] : cases) {
        zoneClass(cls);
        EXPECT_EQ(plAiGoalLaneBlockers(carrier, 0), blockers) << int(cls);
    }
}

}  // namespace
