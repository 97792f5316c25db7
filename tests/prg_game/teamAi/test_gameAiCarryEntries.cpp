// The carrier's stick, hold and run tactic entries: their makers (life
// times, snapped angles, levels, the ball-path gate, the low-level
// fallback) and the handlers' inputs and answers in worked situations.
#include <gtest/gtest.h>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/teamAi/gameAiCarry.h"
#include "prg/game/teamAi/gameAiEntryFields.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiMemory.h"

namespace {

using namespace aientry;

// Every test starts from one scene: side 0's player 8 on the ball at the origin, no tactic entry
// in use and nothing remembered. Tests either call a maker and look up the entry it filled, or
// build an entry by hand and call its handler directly, frame by frame. In the handler tests an
// answer of 3 means the entry goes on and 1 means it has ended.
class CarryEntries : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it touches a match that may not have started.
        if (HasFatalFailure())
            return;
        // Life times are compared as multiples of F, so the expected values follow the frame rate
        // in use.
        F = static_cast<std::int32_t>(game::gameFps());
        // Remembered failures lower the rate of a new entry, and the life-time table below counts
        // on the full rate of 100.
        for (gameAiLostMove& e : gameAiMemoryObject().lostMoves)
            e = gameAiLostMove{};
        clearPitch();
        for (int side = 0; side < 2; ++side)
            for (gameAiTacticEntry& e : team(side).tacticEntries)
                e = gameAiTacticEntry{};
        // Level 3 keeps gameAiAddRunEntry from falling back to a stick entry, as it does at levels
        // 0 and 1.
        team(0).comLevel = 3;
        team(1).comLevel = 3;
        // Player 8 of side 0 holds the ball at (0, 0), facing the goal.
        carrier = at(8, 0.0f, 0.0f);
        carrier->st.facing = carrier->st.moveDir = 0;
        carrier->st.speed = 0;
        s.ballAt(60.0f, 0.0f);
        holder(8);
        ai(8)->aiRecord.behaviour = 12;
        // Comes last, once places, ball and holder are set. Tests whose answers depend on players
        // moved later call it again.
        senseAll();
    }
    // Gives null when the slot has no entry of the type. The loop does not stop at a match, so
    // with several the last one in the array is returned; tests that make entries in a loop clear
    // the array first.
    gameAiTacticEntry* entryOf(std::uint32_t slot, std::int32_t type)
    {
        const std::uint8_t side = slot > 11 ? 1 : 0;
        gameAiTacticEntry* found = nullptr;
        for (gameAiTacticEntry& e : team(side).tacticEntries)
            if (e.type == type && e.ownerSlot == slot)
                found = &e;
        return found;
    }
    // A free entry of the side given to the slot by hand.
    gameAiTacticEntry& handMade(std::uint32_t slot, std::int32_t type, std::int32_t subKind)
    {
        // Searches side 0 whatever the slot, so entries for side 1 have to be set up directly.
        // Type 0 marks a free entry, hence the type passed in must not be 0. Earlier hand-made
        // entries stay in use, which lets one test hold several.
        for (gameAiTacticEntry& e : team(0).tacticEntries)
            if (e.type == 0) {
                e = gameAiTacticEntry{};
                e.type = type;
                e.subKind = subKind;
                e.ownerSlot = static_cast<std::uint8_t>(slot);
                e.level = 1;
                e.timer = 100;
                e.startX = p(slot)->st.pos[0];
                e.startZ = p(slot)->st.pos[2];
                return e;
            }
        // ADD_FAILURE does not leave the function and a reference must be returned, so the test
        // runs on with entry 0 and is reported as failed.
        ADD_FAILURE() << "no free entry";
        return team(0).tacticEntries[0];
    }
    game::Player* carrier = nullptr;
    std::int32_t F = 60;
};

TEST_F(CarryEntries, StickLifeTimesAndAngles)
{
    // Angles are stored to the nearest multiple of 0x2000, halves going up: 0x0FFF becomes 0,
    // 0x1000 becomes 0x2000, and 0xF000 rounds to 0x10000, which wraps to 0 in 16 bits. A life of
    // 8 halves is 4 * F frames, 240 at 60 frames a second.
    struct Case {
        std::int32_t subKind;
        std::uint16_t angle;
        std::int32_t life;      // in seconds * 2 (halves)
        std::uint16_t stored;
    } cases[] = {
        // Rate 100 (nothing remembered): sub-kinds 1, 5, 6, 9 and 10 live a
        // second. Only 4 and 8 keep the angle as given.
        {0, 0x0FFF, 8, 0x0000}, {1, 0x1000, 2, 0x2000}, {2, 0x3FFF, 4, 0x4000}, {3, 0xF000, 6, 0x0000},
        {4, 0x1234, 6, 0x1234}, {5, 0x5000, 2, 0x6000}, {6, 0x0001, 2, 0x0000}, {7, 0x9000, 6, 0xA000},
        {8, 0x0FFF, 8, 0x0FFF}, {9, 0x2FFF, 2, 0x2000}, {10, 0xE000, 2, 0xE000}, {11, 0x7000, 4, 0x8000},
    };
    for (const Case& c : cases) {
        // An entry left from the previous case would lift the next one's level above the 1
        // expected below.
        for (gameAiTacticEntry& e : team(0).tacticEntries)
            e = gameAiTacticEntry{};
        ASSERT_EQ(gameAiAddStickEntry(carrier, c.subKind, c.angle), 1) << c.subKind;
        const gameAiTacticEntry* e = entryOf(8, 1);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->timer, c.life * F / 2) << c.subKind;
        EXPECT_EQ(u16(*e, kStickAngle), c.stored) << c.subKind;
        EXPECT_EQ(e->subKind, c.subKind);
        EXPECT_EQ(e->tail[kStickMade], 1);
        EXPECT_EQ(e->tail[kStickStep], 0);
        EXPECT_EQ(u16(*e, kStickHeld), 0xFFFF);
        EXPECT_EQ(e->tail[kStickRate], 100);
        EXPECT_EQ(e->level, 1);
    }
}

TEST_F(CarryEntries, RememberedFailureShortensTheRunToHalfASecond)
{
    // A remembered failure of sub-kind 5 at rate 20 for a player like him
    // here gives rate 0: the life is raised to F / 2.
    gameAiLostMove& lost = gameAiMemoryObject().lostMoves[0];
    // The record agrees with the coming entry in type, sub-kind, slot and place, and the abilities
    // are taken from the carrier himself, so the likeness is exact.
    lost.moveType = 1;
    lost.moveSubKind = 5;
    lost.moveRate = 20;
    lost.moveSlot = 8;
    lost.moveX = 0.0f;
    lost.moveZ = 0.0f;
    gameAiMemoryAbilities(carrier, lost.moveAbility);
    ASSERT_EQ(gameAiAddStickEntry(carrier, 5, 0), 1);
    const gameAiTacticEntry* e = entryOf(8, 1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->tail[kStickRate], 0);
    EXPECT_EQ(e->timer, F / 2);
}

TEST_F(CarryEntries, LevelsRiseOverTheWholeSideAndCostsAreKept)
{
    // Two octants get different costs so that a mix-up shows: 0x4000 / 0x2000 is octant 2, whose
    // 42 must land in the entry's own cost, while the snapshot keeps the 7 of octant 0.
    team(0).octantCost[0] = 7;
    team(0).octantCost[2] = 42;
    gameAiTacticEntry& other = handMade(9, 4, 7);
    other.level = 5;
    ASSERT_EQ(gameAiAddStickEntry(carrier, 1, 0x4000), 1);
    const gameAiTacticEntry* e = entryOf(8, 1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->level, 6) << "one above team-mate 9's entry";
    EXPECT_EQ(e->tail[kStickCost], 42) << "the cost of the stored angle's octant";
    EXPECT_EQ(e->costSnapshot[0], 7);
    EXPECT_EQ(e->startX, 0.0f);
    EXPECT_EQ(e->tail[kStickAction], carrier->st.action);
    // A side full of entries makes none.
    for (gameAiTacticEntry& c : team(0).tacticEntries)
        if (c.type == 0)
            c.type = 2;
    // With no type 0 left the maker answers 0; it does not push out an older entry.
    EXPECT_EQ(gameAiAddStickEntry(carrier, 1, 0), 0);
}

TEST_F(CarryEntries, StickEntryNeedsTheBallOrItsPath)
{
    // Player 9 is not in possession; the ball lies still 2000 away.
    game::Player* q = at(9, -2000.0f, 0.0f);
    q->st.vel[0] = q->st.vel[2] = 0.0f;
    EXPECT_EQ(gameAiAddStickEntry(q, 1, 0), 0);
    EXPECT_EQ(entryOf(9, 1), nullptr);
    // Running at 250 a frame toward it he is level with it at frame 8,
    // inside the S(10) frames looked at.
    q->st.vel[0] = 250.0f;
    // The velocity is the one thing changed since the refused call, so it alone turns the answer.
    EXPECT_EQ(gameAiAddStickEntry(q, 1, 0), 1);
}

TEST_F(CarryEntries, RunEntryLifeTimesAndTheLowLevelStick)
{
    // The player keeps a bare pointer to his abilities, so the blocks are static and his own
    // pointer is put back after the loop.
    static std::uint8_t quick[48] = {};
    quick[12] = 93;  // (93 - 30) * 100 / 70 = 90: a quick player
    static std::uint8_t slow[48] = {};
    // The given 0x1FFF is stored as 0x2000, except for sub-kind 5, which stores 0xFFFF instead of
    // an angle. Sub-kind 0 shows the effect of pace: three seconds for the slow player, one for
    // the quick.
    struct Case {
        std::int32_t subKind;
        bool quickPlayer;
        std::int32_t life;  // halves of a second
        std::uint16_t stored;
    } cases[] = {
        {0, false, 6, 0x2000}, {0, true, 2, 0x2000}, {5, false, 4, 0xFFFF}, {7, true, 2, 0x2000},
        {8, false, 1, 0x2000}, {9, true, 2, 0x2000},
    };
    const std::uint8_t* own = carrier->abilities;
    for (const Case& c : cases) {
        for (gameAiTacticEntry& e : team(0).tacticEntries)
            e = gameAiTacticEntry{};
        carrier->abilities = c.quickPlayer ? quick : slow;
        ASSERT_EQ(gameAiAddRunEntry(carrier, c.subKind, 0x1FFF), 1) << c.subKind;
        const gameAiTacticEntry* e = entryOf(8, 5);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->timer, c.life * F / 2) << c.subKind << " quick " << c.quickPlayer;
        EXPECT_EQ(u16(*e, kRunAngle), c.stored) << c.subKind;
    }
    carrier->abilities = own;
    // At levels 0 and 1 a run becomes a stick entry of sub-kind 1.
    for (std::uint8_t level : {0, 1}) {
        // The last case above left a run entry behind, which would make the check for a missing
        // run entry fail.
        for (gameAiTacticEntry& e : team(0).tacticEntries)
            e = gameAiTacticEntry{};
        team(0).comLevel = level;
        // The answer is 0 although a stick entry has been made, so 0 from this maker does not mean
        // that nothing changed.
        EXPECT_EQ(gameAiAddRunEntry(carrier, 0, 0x4000), 0);
        EXPECT_EQ(entryOf(8, 5), nullptr);
        const gameAiTacticEntry* e = entryOf(8, 1);
        ASSERT_NE(e, nullptr) << int(level);
        EXPECT_EQ(e->subKind, 1);
        EXPECT_EQ(u16(*e, kStickAngle), 0x4000);
    }
}

TEST_F(CarryEntries, HoldHandlersWriteTheirWords)
{
    // Sprint: the dash alone; it ends once somebody has the ball.
    gameAiTacticEntry& sprint = handMade(8, 4, 13);
    // Player 8 still holds the ball from SetUp, so the sprint writes its word and ends in the same
    // call.
    EXPECT_EQ(gameAiHoldSprint(carrier, &sprint), 1);
    EXPECT_EQ(carrier->st.stickInput, 0x800u);
    EXPECT_EQ(ai(8)->aiRecord.workWords[3], 0x800) << "saved with it";
    ms->ballControllerId = 0xFF;
    EXPECT_EQ(gameAiHoldSprint(carrier, &sprint), 3);
    // Carry: his movement direction with 0x100, 0x400 and the dash.
    gameAiTacticEntry& carry = handMade(8, 4, 14);
    carrier->st.moveDir = 0x4000;
    EXPECT_EQ(gameAiHoldCarry(carrier, &carry), 3);
    // The bits 0x10 to 0x80 give the direction: 0x4000 is 0x10, 0x8000 is 0x80, and a diagonal
    // such as 0x6000 sets both, 0x90. The rest, 0xD00, is 0x100, 0x400 and the dash 0x800
    // together.
    EXPECT_EQ(carrier->st.stickInput, 0x10u | 0xD00u);
    // Angled run: the goal direction bent toward the own goal by 0x2800.
    gameAiTacticEntry& angled = handMade(8, 4, 9);
    carrier->st.goalAngle = 0x1000;
    carrier->st.ownGoalAngle = 0x8000;
    // The own goal lies 0x7000 further round from 0x1000, so the bend is added: 0x1000 + 0x2800 =
    // 0x3800, which rounds to 0x4000.
    EXPECT_EQ(gameAiHoldAngledRun(carrier, &angled), 3);
    EXPECT_EQ(carrier->st.stickInput, 0x10u) << "0x3800 is octant 2";
    // Look around: a kept heading and a move request alternating sides.
    gameAiTacticEntry& look = handMade(8, 4, 10);
    // The angle starts at 0xFFFF and holds the player's heading after the calls. The two requests
    // lie a quarter turn to either side of direction 0.
    aientry::setU16(look, kHoldAngle, 0xFFFF);
    EXPECT_EQ(gameAiHoldLookAround(carrier, &look), 3);
    EXPECT_EQ(plAiMoveCode(carrier), 8);
    EXPECT_EQ(plAiMoveAngle(carrier), 0x4000);
    EXPECT_EQ(gameAiHoldLookAround(carrier, &look), 3);
    EXPECT_EQ(plAiMoveCode(carrier), 4);
    EXPECT_EQ(plAiMoveAngle(carrier), 0xC000);
    EXPECT_EQ(aientry::u16(look, kHoldAngle), plAiHeading(carrier));
}

TEST_F(CarryEntries, StopAndGoWritesNothingInTheFrameItSeesTheStop)
{
    gameAiTacticEntry& e = handMade(8, 4, 8);
    ms->ballControllerId = 0xFF;
    carrier->st.speed = 3000;
    EXPECT_EQ(gameAiHoldStopAndGo(carrier, &e), 3);
    EXPECT_EQ(carrier->st.stickInput, 0x800u);
    // Cleared by hand, so that the 0 expected below shows that the handler wrote nothing;
    // otherwise the 0x800 of the frame before would still stand.
    carrier->st.stickInput = 0;
    carrier->st.speed = 0;
    EXPECT_EQ(gameAiHoldStopAndGo(carrier, &e), 3);
    EXPECT_EQ(carrier->st.stickInput, 0u);
    EXPECT_EQ(e.tail[kHoldStep], 1);
    EXPECT_EQ(gameAiHoldStopAndGo(carrier, &e), 3);
    EXPECT_EQ(carrier->st.stickInput, 0xC00u);
}

TEST_F(CarryEntries, StepOverSequenceAndSideCutWaitsForTheDribble)
{
    gameAiTacticEntry& e = handMade(8, 4, 15);
    e.tail[kHoldSide] = 1;
    ms->ballControllerId = 0xFF;
    carrier->st.speed = 0;
    carrier->st.facing = 0x2000;
    carrier->st.stickInput = 0;
    // Each call moves one step on. Step 0 keeps the facing, 0x2000; the later steps work from that
    // angle: 0x2000 + 0x4000 = 0x6000, a frame with no input, then 0x2000 - 0x4000 = 0xE000.
    EXPECT_EQ(gameAiHoldStepOver(carrier, &e), 3);
    EXPECT_EQ(carrier->st.stickInput, 0u) << "no input in step 0 while nobody has the ball";
    EXPECT_EQ(u16(e, kHoldAngle), 0x2000);
    EXPECT_EQ(gameAiHoldStepOver(carrier, &e), 3);
    EXPECT_EQ(carrier->st.stickInput, 0x90u) << "0x6000: to the set side";
    EXPECT_EQ(gameAiHoldStepOver(carrier, &e), 3);
    EXPECT_EQ(carrier->st.stickInput, 0u) << "let go";
    EXPECT_EQ(gameAiHoldStepOver(carrier, &e), 3);
    EXPECT_EQ(carrier->st.stickInput, 0x60u) << "0xE000: the other side";

    gameAiTacticEntry& cut = handMade(8, 4, 18);
    carrier->st.facing = 0;
    carrier->st.action = 19;
    carrier->st.speed = 4096;
    EXPECT_EQ(gameAiHoldSideCut(carrier, &cut), 3);
    EXPECT_EQ(cut.tail[kHoldStep], 0) << "4096 is not faster than 4096";
    carrier->st.speed = 4097;
    EXPECT_EQ(gameAiHoldSideCut(carrier, &cut), 3);
    EXPECT_EQ(cut.tail[kHoldStep], 1);
    EXPECT_EQ(u16(cut, kHoldAngle), 0x4000) << "side flag clear: facing + 0x4000";
    EXPECT_EQ(gameAiHoldSideCut(carrier, &cut), 3);
    EXPECT_EQ(carrier->st.stickInput, 0x10u | 0x800u);
    // 0x3900 is 0x700 short of the kept 0x4000, near enough for the cut to count as turned.
    carrier->st.facing = 0x3900;
    EXPECT_EQ(gameAiHoldSideCut(carrier, &cut), 1);
}

TEST_F(CarryEntries, KnockOnDashesOnEveryOtherPairOfFrames)
{
    gameAiDecisionRecord()->flags = 0;
    gameAiTacticEntry& e = handMade(8, 5, 8);
    setU16(e, kRunAngle, 0x4000);
    // The pattern is bit 1 of the age: 0 and 1 are off, 2 and 3 on, 4 and 5 off again.
    const std::int32_t dashing[] = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1};
    for (std::int32_t age = 0; age <= 10; ++age) {
        e.age = age;
        // The button word is cleared for each age so that an old press cannot pass for a new one.
        // The stick word is left alone, so the handler itself has to drop the dash at ages 4 and
        // 8.
        carrier->st.buttonInput = 0;
        EXPECT_EQ(gameAiRunKnockOn(carrier, 0.0f, &e), 3) << age;
        EXPECT_EQ((carrier->st.stickInput & 0x800u) != 0, dashing[age] != 0) << age;
        EXPECT_EQ((carrier->st.buttonInput & 0x800u) != 0, dashing[age] != 0) << age;
    }
    // After S(8) a new touch, or |x| beyond 9264, ends it.
    e.age = static_cast<std::int32_t>(gameAiStepFrames(8)) + 1;
    gameAiDecisionRecord()->flags |= 1u;
    EXPECT_EQ(gameAiRunKnockOn(carrier, 0.0f, &e), 1);
}

TEST_F(CarryEntries, RunEndsByLengthKeeperOrGoalLine)
{
    static std::uint8_t finisher[48] = {};
    finisher[25] = 100;  // scale 100: runs end beyond 2048 + 6400 = 8448
    const std::uint8_t* own = carrier->abilities;
    carrier->abilities = finisher;
    // The second argument is the squared length of the run. A run of exactly the limit goes on;
    // the limit is 2048 + 64 * 100 here and 2048 for the player without the ability.
    EXPECT_FALSE(plAiRunFinished(carrier, 8448.0f * 8448.0f));
    EXPECT_TRUE(plAiRunFinished(carrier, 8449.0f * 8449.0f));
    team(0).spaceAhead = 1;
    EXPECT_FALSE(plAiRunFinished(carrier, 9000.0f * 9000.0f)) << "never by length with space ahead";
    team(0).spaceAhead = 0;
    static std::uint8_t none[48] = {};
    carrier->abilities = none;
    EXPECT_FALSE(plAiRunFinished(carrier, 2048.0f * 2048.0f));
    EXPECT_TRUE(plAiRunFinished(carrier, 2049.0f * 2049.0f));
    carrier->abilities = own;
    // Near the goal line, facing along the base facing.
    at(8, 11100.0f, 0.0f);
    senseAll();
    // The limit is 11033: 11100 lies past it and 11000 short of it. The length is given as 0, so
    // the length rule has no part in the answer.
    EXPECT_TRUE(plAiRunFinished(carrier, 0.0f)) << "|x| > 12057 - 1024";
    at(8, 11000.0f, 0.0f);
    senseAll();
    EXPECT_FALSE(plAiRunFinished(carrier, 0.0f));
    // The opposing keeper within 4096.
    at(12, 14000.0f, 0.0f);
    // At 10000 he is short of the goal-line limit and 4000 from the keeper, so the keeper's
    // distance is what ends the run.
    at(8, 10000.0f, 0.0f);
    senseAll();
    EXPECT_TRUE(plAiRunFinished(carrier, 0.0f));
}

TEST_F(CarryEntries, RunBackEndsAfterThreeMetresOrFacingBack)
{
    gameAiTacticEntry& e = handMade(8, 5, 4);
    carrier->st.action = 19;
    // 256 units are a metre, so 768 is three metres; exactly that far still goes on.
    EXPECT_EQ(gameAiRunBack(carrier, 768.0f * 768.0f, &e), 3);
    EXPECT_EQ(carrier->st.stickInput, 0x80u) << "base facing turned round";
    EXPECT_EQ(gameAiRunBack(carrier, 769.0f * 769.0f, &e), 1);
    // 0x9FFF is 0x1FFF away from straight back, which ends the run even at length 0.
    carrier->st.facing = 0x8000 + 0x1FFF;
    EXPECT_EQ(gameAiRunBack(carrier, 0.0f, &e), 1);
}

TEST_F(CarryEntries, RunWideDiagonalDependsOnTheSide)
{
    // Open pitch: the diagonal is clear and taken; it is then kept for S(4)
    // frames.
    struct Case {
        std::uint32_t slot;
        float z;
        std::uint32_t bits;
    } cases[] = {
        {8, 100.0f, 0x60u},    // side 0, z >= 0: 0xE000
        {8, -100.0f, 0x30u},   // side 0, z < 0: 0x2000
        {19, 100.0f, 0xC0u},   // side 1, z >= 0: 0xA000
        {19, -100.0f, 0x90u},  // side 1, z < 0: 0x6000
    };
    // Each expected direction is 0x2000 off the side's base facing, 0 for side 0 and 0x8000 for
    // side 1, and the sign of z picks which way.
    for (const Case& c : cases) {
        clearPitch();
        game::Player* q = at(c.slot, 0.0f, c.z);
        q->st.facing = q->st.moveDir = c.slot > 11 ? 0x8000 : 0;
        q->st.speed = 0;
        s.ballAt(0.0f, c.z);
        holder(c.slot);
        senseAll();
        const std::uint8_t side = c.slot > 11 ? 1 : 0;
        // The entry is set up in place because handMade serves side 0 alone.
        gameAiTacticEntry& e = team(side).tacticEntries[9];
        e = gameAiTacticEntry{};
        e.type = 5;
        e.subKind = 1;
        e.ownerSlot = static_cast<std::uint8_t>(c.slot);
        EXPECT_EQ(gameAiRunWide(q, 0.0f, &e), 3) << c.slot << " " << c.z;
        // The mask leaves the direction bits, so a dash or held button in the same word does not
        // matter.
        EXPECT_EQ(q->st.stickInput & 0xF0u, c.bits) << c.slot << " " << c.z;
        EXPECT_EQ(e.tail[kRunHold], gameAiStepFrames(4));
        e = gameAiTacticEntry{};
    }
}

TEST_F(CarryEntries, ZigZagWaitsWhileNobodyHasTheBallFacingAway)
{
    gameAiTacticEntry& e = handMade(8, 1, 2);
    ms->ballControllerId = 0xFF;
    carrier->st.facing = 0x8000;
    EXPECT_EQ(gameAiStickZigZag(carrier, &e), 3);
    // The word has no direction bits, and the step stays at 0, so the zigzag has not begun.
    EXPECT_EQ(carrier->st.stickInput, 0x200u);
    EXPECT_EQ(e.tail[kStickStep], 0);
}

TEST_F(CarryEntries, GoPastEndsHalfASecondOnWhileTheKeeperIsOnThePitch)
{
    at(19, 2000.0f, 3000.0f);
    at(20, 2500.0f, -3000.0f);
    at(12, 13000.0f, 0.0f);
    senseAll();
    gameAiTacticEntry& e = handMade(8, 1, 7);
    setU16(e, kStickAngle, 0x4000);
    carrier->st.action = 0;
    // The limit itself still goes on: at 60 frames a second, age 30 answers 3 and age 31 answers
    // 1.
    e.age = F / 2;
    EXPECT_EQ(gameAiStickGoPast(carrier, &e), 3);
    e.age = F / 2 + 1;
    EXPECT_EQ(gameAiStickGoPast(carrier, &e), 1);
}

TEST_F(CarryEntries, HoldCourseTurnsLittleAtLowLevels)
{
    at(19, -3000.0f, 3000.0f);
    senseAll();
    gameAiTacticEntry& e = handMade(8, 1, 4);
    setU16(e, kStickAngle, 0x6000);
    e.tail[kStickStep] = 1;
    carrier->st.facing = 0;
    // The turn is measured from the facing, 0. The same entry asking for 0x6000 gets 0x2000 at
    // level 1 and 0x4000 at level 3.
    team(0).comLevel = 1;
    EXPECT_EQ(gameAiStickHoldCourse(carrier, &e), 3);
    EXPECT_EQ(carrier->st.stickInput, 0x30u | 0x200u) << "0x2000 at most, held";
    team(0).comLevel = 3;
    EXPECT_EQ(gameAiStickHoldCourse(carrier, &e), 3);
    EXPECT_EQ(carrier->st.stickInput, 0x10u | 0x200u) << "0x6000 is 0x6000 off: held to 0x4000";
}

TEST_F(CarryEntries, GoalDriveShootsOnAFreeRunAtGoal)
{
    // 20 m out, nobody within 1536 and nobody in the cone to goal: the
    // drive makes a shot entry of sub-kind 4 and ends.
    at(8, 13465.0f - 5120.0f, 0.0f);
    s.ballAt(13465.0f - 5080.0f, 0.0f);
    senseAll();
    gameAiTacticEntry& e = handMade(8, 1, 0);
    setU16(e, kStickAngle, 0);
    // The shot entry is made within the call that ends the drive, so it can be looked up at once
    // as type 3.
    EXPECT_EQ(gameAiStickGoalDrive(carrier, &e), 1);
    const gameAiTacticEntry* shot = entryOf(8, 3);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->subKind, 4);
    // Beyond 28 m (7168) it is no free run: no shot entry from this step.
    for (gameAiTacticEntry& c : team(0).tacticEntries)
        c = gameAiTacticEntry{};
    at(8, 13465.0f - 7200.0f, 0.0f);
    // The ball is 7160 from goal, inside 7168, but the player is 7200 away and gets no free run:
    // his own distance decides.
    s.ballAt(13465.0f - 7160.0f, 0.0f);
    senseAll();
    EXPECT_FALSE(plAiFreeRunAtGoal(carrier));
    at(8, 13465.0f - 7100.0f, 0.0f);
    senseAll();
    EXPECT_TRUE(plAiFreeRunAtGoal(carrier));
    // From the player 7100 out this is 1100 along and 600 across, about 1253 away.
    at(19, 13465.0f - 6000.0f, 600.0f);  // within 1536
    senseAll();
    EXPECT_FALSE(plAiFreeRunAtGoal(carrier));
}

}  // namespace
