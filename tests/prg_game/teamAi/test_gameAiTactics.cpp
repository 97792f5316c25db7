// Tactic entries: the makers and their levels and refusals, ageing, the
// walk over a player's entries, and the move handlers' answers.
#include <gtest/gtest.h>

#include <cstring>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace {

class AiTactics : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        clearPitch();
        q = at(5, 0.0f, 0.0f);
        senseAll();
        gameAiClearAllTactics();
        for (int side = 0; side < 2; ++side) {
            team(side).comLevel = 3;
            std::memset(team(side).octantCost, 0, 8);
        }
        q->st.facing = 0;
        q->st.goalAngle = 0;
        // Entries run for the ball player's behaviour, whose stick word the
        // AI keeps a copy of.
        ai(5)->aiRecord.behaviour = 12;
        q->st.stickInput = 0;
        q->st.buttonInput = 0;
    }
    gameAiTacticEntry& entry(int side, int i) { return team(side).tacticEntries[i]; }
    // An entry of the player at a level, made by hand.
    gameAiTacticEntry& place(int i, std::int32_t type, std::int32_t subKind, std::uint8_t level,
                             std::int32_t timer = 100)
    {
        gameAiTacticEntry& e = entry(0, i);
        e = gameAiTacticEntry{};
        e.type = type;
        e.subKind = subKind;
        e.level = level;
        e.ownerSlot = q->st.slot;
        e.timer = timer;
        e.startX = q->st.pos[0];
        e.startZ = q->st.pos[2];
        return e;
    }
    static std::uint8_t step(const gameAiTacticEntry& e) { return gameAiTail::byte(e, gameAiMoveTail::kStep); }
    game::Player* q = nullptr;
};

}  // namespace

TEST_F(AiTactics, MakersStackLevelsOverTheSideAndOnlyPassAndShotRefuseRepeats)
{
    game::Player* mate = p(6);
    struct Case {
        const char* what;
        int made;
        std::uint8_t level;  // of the entry made
    };
    const Case cases[] = {
        {"move 3", gameAiAddMoveTactic(q, 3), 1},
        {"move 3 again", gameAiAddMoveTactic(q, 3), 2},
        {"a mate's shot 0", gameAiAddShotTactic(0, mate), 3},
        {"his shot 0 again", gameAiAddShotTactic(0, mate), 0},
        {"pass 0 to 7", gameAiAddPassTactic(0, q, 7), 4},
        {"pass 0 again", gameAiAddPassTactic(0, q, 8), 0},
        {"pass 5, no partner", gameAiAddPassTactic(5, q, 255), 5},
    };
    int used = 0;
    for (const Case& c : cases) {
        if (c.made == 0) {
            EXPECT_EQ(c.level, 0) << c.what;
            continue;
        }
        EXPECT_EQ(c.made, 1) << c.what;
        EXPECT_EQ(entry(0, used).level, c.level) << c.what;
        ++used;
    }
    EXPECT_EQ(used, 5);
    const gameAiTacticEntry& move = entry(0, 0);
    EXPECT_EQ(move.type, 4);
    EXPECT_EQ(move.ownerSlot, 5);
    EXPECT_EQ(move.timer, static_cast<std::int32_t>(gameAiStepFrames(20)));
    EXPECT_EQ(entry(0, 2).type, 3);
    EXPECT_EQ(entry(0, 2).ownerSlot, 6);
    EXPECT_EQ(entry(0, 2).timer, 5 * static_cast<std::int32_t>(game::gameFps()));
    const gameAiTacticEntry& pass = entry(0, 3);
    EXPECT_EQ(pass.timer, 3 * static_cast<std::int32_t>(game::gameFps()));
    EXPECT_EQ(gameAiTail::byte(pass, gameAiPassTail::kPartner), 7);
    EXPECT_EQ(gameAiTail::word(pass, gameAiPassTail::kWorkAngle), 0xFFFF);
    EXPECT_EQ(gameAiTail::byte(pass, gameAiPassTail::kKindFive), 0);
    EXPECT_EQ(gameAiTail::byte(pass, gameAiPassTail::kHolderSlot), 255) << "nobody holds the ball";
    const gameAiTacticEntry& five = entry(0, 4);
    EXPECT_EQ(gameAiTail::byte(five, gameAiPassTail::kKindFive), 1);
    EXPECT_EQ(gameAiTail::byte(five, gameAiPassTail::kPartnerRating), 0) << "no partner, no rating";
    EXPECT_EQ(gameAiTail::word(five, gameAiPassTail::kPartnerAngle), 0);

    EXPECT_TRUE(gameAiHasMoveTactic(3, q));
    EXPECT_FALSE(gameAiHasMoveTactic(4, q));
    EXPECT_TRUE(gameAiHasShotTactic(0, mate));
    EXPECT_FALSE(gameAiHasShotTactic(0, q));
    EXPECT_TRUE(gameAiHasPassTactic(5, q));
    EXPECT_EQ(gameAiPlayerTacticType(q), 4) << "the first in array order";
    EXPECT_EQ(gameAiPlayerTacticType(mate), 3);
    EXPECT_EQ(gameAiTopTacticLevel(q), 5);

    // The other side stacks its own levels.
    EXPECT_EQ(gameAiAddMoveTactic(p(15), 0), 1);
    EXPECT_EQ(entry(1, 0).level, 1);
    EXPECT_EQ(entry(1, 0).timer, static_cast<std::int32_t>(gameAiStepFrames(32)));

    // No move entries at computer level 0; passes still.
    team(0).comLevel = 0;
    EXPECT_EQ(gameAiAddMoveTactic(q, 7), 0);
    EXPECT_EQ(gameAiAddPassTactic(1, q, 6), 1);
    team(0).comLevel = 3;
    while (gameAiFreeTacticEntry(q) != nullptr)
        ASSERT_EQ(gameAiAddMoveTactic(q, 4), 1);
    EXPECT_EQ(gameAiAddMoveTactic(q, 4), 0) << "all ten in use";
    EXPECT_EQ(gameAiAddShotTactic(3, q), 0);
    EXPECT_EQ(gameAiAddPassTactic(2, q, 6), 0);

    gameAiClearPlayerTactics(q);
    EXPECT_EQ(gameAiPlayerTacticType(q), 0);
    EXPECT_EQ(gameAiPlayerTacticType(mate), 3) << "a team-mate's entries stay";
    gameAiClearAllTactics();
    EXPECT_EQ(gameAiTopTacticLevel(mate), 0);
    EXPECT_EQ(gameAiTopTacticLevel(p(15)), 0);
}

TEST_F(AiTactics, SideFlagOfSideTurnsByPlaceAndOpenWay)
{
    // With the way to goal clear the turn goes toward the middle's far side:
    // 1 for (x > 0, z < 0) and (x <= 0, z > 0).
    struct Case {
        float x, z;
        std::uint8_t flag;
    };
    const Case cases[] = {{2000.0f, -3000.0f, 1}, {-2000.0f, 3000.0f, 1}, {2000.0f, 3000.0f, 0}, {0.0f, -100.0f, 0}};
    for (const Case& c : cases) {
        gameAiClearAllTactics();
        at(5, c.x, c.z);
        senseAll();
        q->st.goalAngle = 0;
        ASSERT_EQ(gameAiAddMoveTactic(q, 1), 1);
        EXPECT_EQ(gameAiTail::byte(entry(0, 0), gameAiMoveTail::kSideFlag), c.flag) << c.x << "," << c.z;
    }
    ASSERT_EQ(gameAiAddMoveTactic(q, 10), 1);
    EXPECT_EQ(gameAiTail::word(entry(0, 1), gameAiMoveTail::kWorkAngle), 0xFFFF);
    EXPECT_EQ(entry(0, 1).timer, static_cast<std::int32_t>(gameAiStepFrames(16)));
}

TEST_F(AiTactics, AgeingCountsDownAndClearsAtZero)
{
    place(0, 4, 4, 1, 1);
    place(1, 4, 4, 1, 0);
    place(2, 4, 4, 1, -1);
    place(3, 4, 4, 1, 5);
    entry(0, 2).age = 7;
    gameAiAgeTactics();
    EXPECT_EQ(entry(0, 0).type, 0) << "timer 1 goes at the next ageing";
    EXPECT_EQ(entry(0, 1).type, 0) << "timer 0 likewise";
    EXPECT_EQ(entry(0, 2).type, 4) << "a negative timer never expires";
    EXPECT_EQ(entry(0, 2).timer, -1);
    EXPECT_EQ(entry(0, 2).age, 8);
    EXPECT_EQ(entry(0, 3).timer, 4);
    EXPECT_EQ(entry(0, 3).age, 1);
}

TEST_F(AiTactics, TheWalkRunsLevelsDownwardAndActsOnEachAnswer)
{
    // Row 4 always answers 3; row 11 at step 1 facing away from the ball
    // answers 1 and touches no input; row 12 with a blocked side answers 1
    // after holding bit 0x200; row 6 with its direction 50 cheaper answers 4.
    q->st.ballAngle = 0x8000;
    auto turnBack = [&](int i, std::uint8_t level) {
        gameAiTacticEntry& e = place(i, 4, 11, level);
        gameAiTail::byte(e, gameAiMoveTail::kStep) = 1;
    };

    // 1. Level 3 stops the walk: the level-1 entry neither runs nor goes.
    place(0, 4, 3, 1);
    place(1, 4, 4, 3);
    EXPECT_EQ(gameAiRunTacticEntries(q), 1);
    EXPECT_EQ(entry(0, 0).type, 4);
    EXPECT_EQ(step(entry(0, 0)), 0) << "the side step did not run";
    EXPECT_EQ(entry(0, 1).type, 4);
    EXPECT_EQ(q->st.stickInput, 0x810u) << "the drift's dash to the left";

    // 2. A cleared entry lets the walk go on to the next level; entries of
    //    one level run in array order.
    gameAiClearAllTactics();
    q->st.stickInput = 0;
    turnBack(3, 2);
    place(1, 4, 4, 1);
    turnBack(0, 2);
    EXPECT_EQ(gameAiRunTacticEntries(q), 1);
    EXPECT_EQ(entry(0, 0).type, 0);
    EXPECT_EQ(entry(0, 3).type, 0);
    EXPECT_EQ(entry(0, 1).type, 4);

    // 3. Nothing left and no input: 0; a stick word alone settles the frame.
    gameAiClearAllTactics();
    q->st.stickInput = 0;
    turnBack(0, 1);
    EXPECT_EQ(gameAiRunTacticEntries(q), 0);
    EXPECT_EQ(entry(0, 0).type, 0);
    q->st.stickInput = 0x20;
    EXPECT_EQ(gameAiRunTacticEntries(q), 1);
    q->st.stickInput = 0;
    q->st.buttonInput = 0x4000;
    EXPECT_EQ(gameAiRunTacticEntries(q), 1);
    q->st.buttonInput = 0;

    // 4. Answer 4 clears and stops: the lower entry stays.
    gameAiTacticEntry& spin = place(0, 4, 6, 2);
    spin.costSnapshot[0] = 80;
    team(0).octantCost[0] = 30;
    place(1, 4, 4, 1);
    EXPECT_EQ(gameAiRunTacticEntries(q), 1);
    EXPECT_EQ(entry(0, 0).type, 0);
    EXPECT_EQ(entry(0, 1).type, 4);
    EXPECT_EQ(step(entry(0, 1)), 0);

    // 5. Entries of other players and other levels' gaps.
    gameAiClearAllTactics();
    gameAiTacticEntry& other = place(0, 4, 4, 5);
    other.ownerSlot = 6;
    turnBack(1, 3);
    q->st.stickInput = 0;
    EXPECT_EQ(gameAiRunTacticEntries(q), 0) << "the mate's level-5 entry is not his";
    EXPECT_EQ(entry(0, 0).type, 4);
    EXPECT_EQ(entry(0, 1).type, 0);
}

TEST_F(AiTactics, HandlerRowsComeFromTheUnsignedSubKind)
{
    struct Case {
        std::int32_t subKind;
        std::uint32_t rows, row;
    };
    // 2^32 = 6 (mod 19), 9 (mod 13), 1 (mod 5), 6 (mod 10), 4 (mod 11).
    const Case cases[] = {
        {-2, 19, 4}, {-1, 19, 5}, {-1, 13, 8}, {-1, 5, 0}, {-3, 10, 3}, {-1, 11, 3}, {23, 19, 4}, {12, 13, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameAiTacticRow(c.subKind, c.rows), c.row) << c.subKind << " % " << c.rows;
    // A restored negative sub-kind runs a real row: -2 is the drift.
    place(0, 4, -2, 1);
    EXPECT_EQ(gameAiRunTacticEntries(q), 1);
    EXPECT_EQ(entry(0, 0).type, 4);
    EXPECT_EQ(q->st.stickInput, 0x810u);
}

TEST_F(AiTactics, MoveRowsSideStepDriftShieldAndSpaceOpened)
{
    // The space test: the snapshot cost must be at least 50 above today's.
    gameAiTacticEntry probe;
    probe.costSnapshot[2] = 80;
    team(0).octantCost[2] = 30;
    EXPECT_TRUE(gameAiMoveSpaceOpened(0x4000, &probe, q));
    team(0).octantCost[2] = 31;
    EXPECT_FALSE(gameAiMoveSpaceOpened(0x4000, &probe, q));

    // Row 3 from z >= 0 on side 0 steps to h + 0x4000 (octant 2), unless
    // that costs 80 or more and the other side is strictly cheaper.
    struct Side {
        std::uint8_t costThere, costOther;
        std::uint16_t angle;
        std::uint32_t stick;
    };
    const Side sides[] = {
        {0, 0, 0x4000, 0x810}, {80, 80, 0x4000, 0x810}, {80, 79, 0xC000, 0x840}, {79, 0, 0x4000, 0x810},
    };
    for (const Side& s : sides) {
        gameAiClearAllTactics();
        team(0).octantCost[2] = s.costThere;
        team(0).octantCost[6] = s.costOther;
        gameAiTacticEntry& e = place(0, 4, 3, 1);
        EXPECT_EQ(gameAiMoveSideStep(q, &e), 3) << int(s.costThere) << "/" << int(s.costOther);
        EXPECT_EQ(gameAiTail::word(e, gameAiMoveTail::kWorkAngle), s.angle);
        EXPECT_EQ(q->st.stickInput, s.stick);
    }
    std::memset(team(0).octantCost, 0, 8);
    // Once 1.5 m from where it began the step is done.
    gameAiTacticEntry& e = place(0, 4, 3, 1);
    e.startX = -385.0f;
    EXPECT_EQ(gameAiMoveSideStep(q, &e), 1);

    // Row 4 drifts away from his own side of the pitch with the dash bit.
    at(5, 0.0f, -1000.0f);
    EXPECT_EQ(gameAiMoveDrift(q, &e), 3);
    EXPECT_EQ(q->st.stickInput, 0x840u);
    at(5, 0.0f, 1000.0f);
    EXPECT_EQ(gameAiMoveDrift(q, &e), 3);
    EXPECT_EQ(q->st.stickInput, 0x810u);

    // Row 12 gives up at once when either side of its line costs 99.
    for (int o : {2, 6}) {
        std::memset(team(0).octantCost, 0, 8);
        team(0).octantCost[o] = 99;
        gameAiTacticEntry& s = place(0, 4, 12, 1);
        EXPECT_EQ(gameAiMoveShield(q, &s), 1) << o;
        EXPECT_EQ(q->st.stickInput, 0x200u);
    }
}

TEST_F(AiTactics, SideTurnAsksItsMoveOnlyOnOddTimerFrames)
{
    for (std::int32_t timer : {10, 11}) {
        plAiClearMoveRequests();
        gameAiTacticEntry& e = place(0, 4, 1, 1, timer);
        EXPECT_EQ(gameAiMoveSideTurn(q, &e), 3);
        if (timer % 2 == 0) {
            EXPECT_EQ(plAiMoveCode(q), 0) << "even frame";
        } else {
            EXPECT_EQ(plAiMoveCode(q), 1);
            EXPECT_EQ(plAiMoveAngle(q), 0x4000) << "side flag 0: facing + 0x4000";
        }
        EXPECT_EQ(q->st.stickInput, 0x20u) << "steers along the heading";
    }
}

TEST_F(AiTactics, KickFeintPressesShootOnlyForTheHolderAtTheBall)
{
    // The ball lies 300 in front; the feint needs the holder within 512.
    s.ballAt(300.0f, 0.0f);
    senseAll();
    q->st.goalAngle = 0;
    q->st.action = 7;
    gameAiTacticEntry& e = place(0, 4, 2, 1);
    EXPECT_EQ(gameAiMoveKickFeint(q, &e), 3);
    EXPECT_EQ(q->st.buttonInput, 0u) << "not the holder";
    EXPECT_EQ(q->st.stickInput, 0x20u) << "to the ball";
    holder(5);
    EXPECT_EQ(gameAiMoveKickFeint(q, &e), 3);
    EXPECT_EQ(q->st.buttonInput, 0x8000u);
    EXPECT_EQ(q->st.workBytes5[1], 3) << "kick kind 3: the feint";
    q->st.buttonInput = 0;
    s.ballAt(600.0f, 0.0f);
    senseAll();
    gameAiTacticEntry& far = place(0, 4, 2, 1);
    EXPECT_EQ(gameAiMoveKickFeint(q, &far), 3);
    EXPECT_EQ(q->st.buttonInput, 0u) << "600 from the ball";
}

namespace {

class AiPassRating : public AiTactics {
protected:
    void SetUp() override
    {
        AiTactics::SetUp();
        if (HasFatalFailure())
            return;
        // The ball at the passer's feet, nothing remembered against passes.
        s.ballAt(0.0f, 0.0f);
        gameAiMemoryObject() = gameAiMatchMemory{};
    }
    std::uint8_t rating(std::uint32_t slot) { return gameAiPassRatingOf(p(slot)); }
    std::uint8_t cls(std::uint32_t slot) { return gameAiPassClassOf(p(slot)); }
    void rate()
    {
        senseAll();
        q->st.goalAngle = 0;
        q->st.facing = 0;
        gameAiRatePassReceivers(q);
    }
};

}  // namespace

TEST_F(AiPassRating, DistanceLimitsAndTheLineToTheMate)
{
    // Heading 0 (+x). Mates along the line and off it; one opponent in
    // front at (2000, -828.4), 0x1000 off the line toward -z, facing away.
    at(6, 1000.0f, 0.0f);
    at(7, 9300.0f, 0.0f);
    at(8, 4000.0f, 0.0f);
    at(9, 2828.4f, -2828.4f);   // 0x2000 off the heading
    at(10, 0.0f, -4000.0f);     // 0x4000 off
    at(11, -2828.4f, -2828.4f); // 0x6000 off
    rate();
    struct Case {
        std::uint32_t slot;
        std::uint8_t rating, cls;
    };
    // No opponent near any line: 99. Class by the angle from the heading.
    const Case open[] = {{6, 1, 255}, {7, 1, 255}, {8, 99, 1}, {9, 99, 1}, {10, 99, 4}, {11, 99, 0}};
    for (const Case& c : open) {
        EXPECT_EQ(rating(c.slot), c.rating) << c.slot;
        if (c.cls != 255)
            EXPECT_EQ(cls(c.slot), c.cls) << c.slot;
    }
    EXPECT_EQ(team(0).ratedBallPlayer, 5);

    // Slot 8 at 4000: W = 8192 - 2048 * 928 / 1024 = 6336, margin 1536;
    // an opponent 0x1000 off the line gives (4096 - 1536) * 100 / 4800 = 53.
    game::Player* o = at(14, 2000.0f, -828.4f);
    o->st.facing = 0x8000;
    rate();
    EXPECT_EQ(rating(8), 53);
    // Straight on the line between them: 1.
    at(14, 2000.0f, 0.0f);
    rate();
    EXPECT_EQ(rating(8), 1);
    // An opponent farther than the mate adds (dj - d - 384) * 100 / 1536:
    // at 2216 beyond a mate 1100 away, 47 on top of the angle's 20.
    at(8, 1100.0f, 0.0f);
    at(14, 2048.0f, -2048.0f * 0.41421356f);  // 0x1000 off again
    o->st.facing = 0x4000;  // 0x4000 off the line: no lengthening
    rate();
    const std::int32_t w = 12288 - 2048 * 1100 / 2048;  // 11188
    const std::int32_t m = w * 2 / 10;                   // 2237
    EXPECT_EQ(rating(8), std::min(99, (4096 - m) * 100 / (w - m) + (2216 - 1100 - 384) * 100 / 1536));
}

TEST_F(AiPassRating, SpreadTableIsLinearBetweenRows)
{
    struct Case {
        std::int32_t d, w;
    };
    const Case cases[] = {{0, 12288}, {1024, 11264}, {2048, 10240}, {2560, 9216}, {3072, 8192},
                          {4000, 6336}, {4096, 6144}, {5376, 5120}, {6656, 4096}, {9000, 4096}};
    for (const Case& c : cases)
        EXPECT_EQ(gameAiPassSpread(c.d), c.w) << c.d;
}
