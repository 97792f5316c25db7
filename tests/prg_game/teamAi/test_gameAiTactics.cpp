// Tactic entries: the makers and their levels and refusals, ageing, the
// walk over a player's entries, and the move handlers' answers.
#include <gtest/gtest.h>

#include <cstring>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "prg/game/teamAi/gameAiSelect.h"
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
        // No action is kept aside for later (as a restart leaves it).
        for (std::uint32_t n = 1; n <= 22; ++n)
            p(n)->st.savedAction = 255;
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
        if (c.cls != 255) {
            EXPECT_EQ(cls(c.slot), c.cls) << c.slot;
        }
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

TEST_F(AiPassRating, LowerMinimumsLookFartherAheadForAMateComingIntoTheCone)
{
    // Ahead at 4000, 1780 across and closing 24 a frame. The n-th look
    // takes his place 2n frames on: z 1732 (23.4 degrees off), 1684 (22.8),
    // 1636 (22.2). Only the third lies inside a cone of 0x1000 (22.5
    // degrees), and only a minimum of 49 or less takes three looks.
    game::Player* mate = at(6, 4000.0f, 1780.0f);
    mate->st.vel[2] = -24.0f;
    rate();
    ASSERT_EQ(rating(6), 99) << "nobody near the line";
    team(0).holdCount = 0;
    struct Case {
        std::int32_t min;
        std::uint8_t receiver;
    };
    const Case cases[] = {{80, 255}, {50, 255}, {49, 6}};
    for (const Case& c : cases) {
        team(0).passRequestSlot = 255;
        EXPECT_EQ(gameAiPickPassReceiver(q, 0, 0x1000, c.min), c.receiver) << "minimum " << c.min;
        EXPECT_EQ(team(0).passRequestSlot, 0) << "every pick clears the request";
    }
}

TEST_F(AiPassRating, AMateRunningBackFacingHisOwnGoalIsNoReceiverForTheBestPasses)
{
    // Straight ahead at 4000 with nobody near: rated 99. Going back (x speed
    // below -8 a frame) while facing more than 0x4000 off the attack, he is
    // left out when the pick wants a rating of 80 or more.
    game::Player* mate = at(6, 4000.0f, 0.0f);
    rate();
    ASSERT_EQ(rating(6), 99);
    team(0).holdCount = 0;
    struct Case {
        float vx;
        std::uint16_t facing;
        std::int32_t min;
        std::uint8_t receiver;
    };
    const Case cases[] = {
        {-10.0f, 0x8000, 80, 255},  // back, facing his own goal
        {-10.0f, 0x8000, 79, 6},    // a lower minimum does not ask
        {-10.0f, 0x4000, 80, 6},    // facing across, exactly 0x4000 off
        {-8.0f, 0x8000, 80, 6},     // -8 is not below -8
        {-9.0f, 0x8000, 80, 255},
        {10.0f, 0x8000, 80, 6},     // facing back but running forward
    };
    for (const Case& c : cases) {
        mate->st.vel[0] = c.vx;
        mate->st.facing = c.facing;
        team(0).passRequestSlot = 255;
        EXPECT_EQ(gameAiPickPassReceiver(q, 0, 0x3000, c.min), c.receiver)
            << "x speed " << c.vx << ", facing " << c.facing << ", minimum " << c.min;
    }
}

TEST_F(AiTactics, ShotRowsWaitOrPressShoot)
{
    // Row 1: with the ball held and the player facing the goal, a kind-1 shot.
    holder(5);
    q->st.workBytes5[1] = 9;
    gameAiTacticEntry& e = place(0, 3, 1, 1);
    EXPECT_EQ(gameAiShotOnSight(q, &e), 4);
    EXPECT_EQ(q->st.buttonInput, 0x8000u);
    EXPECT_EQ(q->st.workBytes5[1], 1);
    EXPECT_EQ(q->st.stickInput, 0x20u) << "at the goal";
    // Loose and lying more than 0x6000 off the goal direction: wait.
    ms->ballControllerId = 0xFF;
    q->st.buttonInput = 0;
    q->st.ballAngle = 0x8000;
    EXPECT_EQ(gameAiShotOnSight(q, &e), 3);
    EXPECT_EQ(q->st.buttonInput, 0u);

    // Row 2 shoots at once (kind 0), steering along the heading when it is
    // within 0x2000 of the goal, else at the goal.
    holder(5);
    q->st.facing = 0x1800;
    q->st.workBytes5[1] = 9;
    gameAiTacticEntry& now = place(0, 3, 2, 1);
    EXPECT_EQ(gameAiShotNow(q, &now), 4);
    EXPECT_EQ(q->st.buttonInput, 0x8000u);
    EXPECT_EQ(q->st.workBytes5[1], 0);
    EXPECT_EQ(q->st.stickInput, 0x30u) << "heading 0x1800 - 16: octant 1";
    q->st.facing = 0x3000;
    EXPECT_EQ(gameAiShotNow(q, &now), 4);
    EXPECT_EQ(q->st.stickInput, 0x20u) << "too far off: at the goal";
}

TEST_F(AiTactics, RunInShootsOnceTheWayAheadCloses)
{
    // Holding the ball at x 8000 running at 5000, turned 0x2800 from the
    // goal: with the way open he runs on (the window is 0x2000); with an
    // opponent 1400 ahead it widens by 0x1000 and he shoots.
    at(5, 8000.0f, 0.0f);
    s.ballAt(8100.0f, 0.0f);
    senseAll();
    holder(5);
    q->st.facing = 0x2800;
    q->st.speed = 5000;
    struct Case {
        float oppX;
        std::int32_t answer;
        std::uint32_t button;
    };
    const Case cases[] = {{12000.0f, 3, 0u}, {9400.0f, 4, 0x8000u}};
    for (const Case& c : cases) {
        at(14, c.oppX, 0.0f);
        senseAll();
        team(0).distanceCacheStamp = 0xFFFFFFFFu;  // the clear test keeps distances for a frame
        q->st.facing = 0x2800;
        q->st.buttonInput = 0;
        gameAiTacticEntry& e = place(0, 3, 3, 1);
        e.age = static_cast<std::int32_t>(game::gameFps());
        EXPECT_EQ(gameAiShotRunIn(q, &e), c.answer) << c.oppX;
        EXPECT_EQ(q->st.buttonInput, c.button) << c.oppX;
    }
}

TEST_F(AiTactics, PassNowNeedsTheBallWithinReachOfHisPointRunOnStepByStep)
{
    // Level 0 passes whenever the partner lies 0x4000..0x6000 off his way,
    // once the ball comes within 256 of his point in the first n = eight
    // steps' worth of frames, the point moved on at step i by i frames of
    // his velocity on top of step i - 1 (i(i+1)/2 frames in all). Running
    // at 70 a frame his points are 0, 70, 210, 420, 700, 1050, 1470, 1960
    // ahead: a still ball 590 or 1000 ahead (50 from the sixth point, 510
    // beyond his last point had he moved on by only i frames, 490) or 1700
    // ahead is within reach; one 400 behind him is not.
    ASSERT_EQ(gameAiStepFrames(8), 8u);
    team(0).comLevel = 0;
    at(6, -765.4f, -1847.8f);  // 2000 away, 0x5000 off the +x heading
    struct Case {
        float ballX;
        bool pass;
    };
    const Case cases[] = {{590.0f, true}, {1000.0f, true}, {1700.0f, true}, {-400.0f, false}};
    for (const Case& c : cases) {
        s.ballAt(c.ballX, 0.0f);
        senseAll();
        holder(5);
        q->st.goalAngle = 0;
        q->st.facing = 0;
        q->st.vel[0] = 70.0f;
        const std::uint16_t off = gameAiPartnerAngleError(q, 6);
        EXPECT_GT(off, 0x4F00);
        EXPECT_LT(off, 0x5100);
        EXPECT_EQ(gameAiPassNow(q, 6, 0, 0), c.pass) << c.ballX;
    }
}

TEST_F(AiTactics, PassNowReleasesAfterMoreTouchesOfHisOwnThanHisLevelAllows)
{
    // At level 3 with nothing pressing him, a holder passes to a partner
    // straight ahead 2500 away once he has touched the ball more than V = 2
    // times since he took it (V is 2 with a miss allowance of 0 and ability
    // byte 28 at 0): taking it counts 1, each running touch of his one more.
    ms->aiFrame.comLevelSetting = 3;
    std::uint8_t abilities[48] = {};
    const std::uint8_t* kept = q->abilities;
    abilities[10] = 70;  // keeps the side's level: (70 - 40) * 100 / 60 = 50
    abilities[12] = 30;
    abilities[25] = 40;
    q->abilities = abilities;
    at(6, 2500.0f, 0.0f);
    game::Ball* b = m->ball;
    ASSERT_NE(b, nullptr);
    const auto still = [&] {
        s.ballAt(100.0f, 0.0f);
        senseAll();
        q->st.facing = 0;
        q->st.vel[0] = q->st.vel[2] = 0.0f;
        q->st.speed = 0;
    };
    still();
    b->takeByPlayer(q);
    struct Step {
        const char* what;
        bool pass;
    };
    const Step steps[] = {{"just taken: 1", false}, {"one touch on: 2", false}, {"two touches on: 3", true}};
    bool first = true;
    for (const Step& c : steps) {
        if (!first) {
            b->kick(q, 2000, 0, 0.0f);
            holder(5);
        }
        first = false;
        still();
        ASSERT_EQ(gameAiComLevel(q), 3);
        EXPECT_LE(gameAiPartnerAngleError(q, 6), 0x3000);
        EXPECT_EQ(gameAiPassNow(q, 6, 0, 0), c.pass) << c.what;
    }
    q->abilities = kept;
}

TEST_F(AiTactics, PartnerUsableByDistanceRoleAndTheLaneForward)
{
    at(8, 3000.0f, 0.0f);
    at(6, 1000.0f, 0.0f);
    senseAll();
    gameAiTacticEntry& e = place(0, 2, 0, 1);
    struct Case {
        const char* what;
        std::uint32_t partner;
        std::uint8_t laneOpen, laneAtStart, holderSlot;
        bool unusable;
    };
    const Case cases[] = {
        {"3000 away, open", 8, 0, 0, 255, false},
        {"1000 away", 6, 0, 0, 255, true},
        {"the lane opened since", 8, 1, 0, 255, true},
        {"his own open lane", 8, 1, 1, 5, false},
        {"open at the start, made by another", 8, 1, 1, 7, true},
    };
    for (const Case& c : cases) {
        team(0).goalPathOpen = c.laneOpen;
        gameAiTail::byte(e, gameAiPassTail::kLaneOpenAtStart) = c.laneAtStart;
        gameAiTail::byte(e, gameAiPassTail::kHolderSlot) = c.holderSlot;
        EXPECT_EQ(gameAiPartnerUnusable(q, p(c.partner), &e), c.unusable) << c.what;
    }
    team(0).goalPathOpen = 0;
    p(8)->st.role = 0;
    p(8)->st.action = 7;
    EXPECT_TRUE(gameAiPartnerUnusable(q, p(8), &e)) << "a keeper out of his own action";
}

TEST_F(AiTactics, WhenReadyPressesTheLobbedPassOnceLinedUp)
{
    // Partner straight ahead, the way ahead costing 60: no need to turn, so
    // the stick is let go and the pass goes with button 0x2000.
    at(8, 3000.0f, 0.0f);
    s.ballAt(100.0f, 0.0f);
    senseAll();
    holder(5);
    q->st.facing = 0;
    team(0).octantCost[0] = 60;
    struct Case {
        std::int32_t subKind;
        std::uint8_t target;
        std::uint32_t stick;
    };
    const Case cases[] = {{3, 8, 0u}, {12, 255, 0x400u}};
    for (const Case& c : cases) {
        q->st.buttonInput = 0;
        q->st.stickInput = 0x20;
        gameAiTacticEntry& e = place(0, 2, c.subKind, 1);
        gameAiTail::byte(e, gameAiPassTail::kPartner) = 8;
        EXPECT_EQ(gameAiPassWhenReady(q, &e), 4) << c.subKind;
        EXPECT_EQ(q->st.buttonInput, 0x2000u);
        EXPECT_EQ(q->st.targetSlot, c.target);
        EXPECT_EQ(q->st.stickInput, c.stick);
    }
    // Not yet on the ball: he waits.
    ms->ballControllerId = 0xFF;
    q->st.buttonInput = 0;
    gameAiTacticEntry& e = place(0, 2, 3, 1);
    gameAiTail::byte(e, gameAiPassTail::kPartner) = 8;
    EXPECT_EQ(gameAiPassWhenReady(q, &e), 3);
    EXPECT_EQ(q->st.buttonInput, 0u);
}

TEST_F(AiTactics, APassEntryEndsWhenTheOtherSideHasTheBall)
{
    // Row 3 waits (answer 3) while he is not the holder; the entry stays
    // while his own side has the ball and goes once the other side has it.
    at(8, 3000.0f, 0.0f);
    senseAll();
    struct Case {
        std::uint32_t holder;
        std::int32_t type;
    };
    const Case cases[] = {{7, 2}, {15, 0}};
    for (const Case& c : cases) {
        gameAiClearAllTactics();
        holder(c.holder);
        gameAiTacticEntry& e = place(0, 2, 3, 1);
        gameAiTail::byte(e, gameAiPassTail::kPartner) = 8;
        EXPECT_EQ(gameAiRunTacticEntries(q), 1) << c.holder;
        EXPECT_EQ(entry(0, 0).type, c.type) << c.holder;
    }
}

TEST_F(AiTactics, BackPassToTheKeeperNeedsHisRatingByDistance)
{
    // The keeper 6400 away needs 50 + (6400 - 5120) / 128 = 60.
    at(5, -3500.0f, 0.0f);
    at(1, -9900.0f, 0.0f);
    s.ballAt(-3500.0f, 0.0f);
    senseAll();
    team(0).ballPlayerFacesBack = 1;
    struct Case {
        std::uint8_t rating;
        std::uint16_t dir;
        std::int32_t answer;
    };
    const Case cases[] = {{60, 0xFFFF, 1}, {59, 0xFFFF, 0}, {99, 0x3000, 0}, {99, 0x8000, 1}};
    for (const Case& c : cases) {
        gameAiPassRatingOf(p(1)) = c.rating;
        EXPECT_EQ(plAiCanPassBackToKeeper(q, c.dir), c.answer) << int(c.rating) << " " << c.dir;
    }
    team(0).ballPlayerFacesBack = 0;
    EXPECT_EQ(plAiCanPassBackToKeeper(q, 0xFFFF), 0) << "only when he is turned back";
}

TEST_F(AiTactics, ReceiverQuestionsAllRefuseAtComputerLevelZero)
{
    at(8, 2500.0f, 3000.0f);
    senseAll();
    gameAiPassRatingOf(p(8)) = 99;
    team(0).comLevel = 0;
    game::Player* b = p(8);
    EXPECT_EQ(plAiCanWallPass(q, b), 0);
    EXPECT_EQ(plAiThroughPassKind(q, b, 0), 0);
    EXPECT_EQ(plAiCanPassWide(q, b), 0);
    EXPECT_EQ(plAiCanPassIntoRun(q, b), 0);
    EXPECT_EQ(plAiCanPassForward(q, b), 0);
    EXPECT_EQ(plAiCanPassToRunner(q, b), 0);
    EXPECT_EQ(gameAiTryOneTwo(q, b, q->st.distSqTo[8]), 0);
    EXPECT_EQ(gameAiChoosePassKind(q, b, 1), 0);
}

TEST_F(AiTactics, OneTwoEntriesWithTheRandomSwitchOff)
{
    // A at x 2000 in the attacked half, B 500 behind and 2000 across with a
    // rating of 85 (he lies 0x4000..0x5000 off A's way, which asks for 80).
    auto* keep = m->randomSwitch;
    m->randomSwitch = nullptr;
    struct Case {
        const char* what;
        float az;
        std::uint8_t control;
        std::int32_t secondKind;  // -1: no entry for B
    };
    const Case cases[] = {
        {"a person's B: A alone", 0.0f, 0, -1},
        {"the computer's B in the middle: A alone", 0.0f, 2, -1},
        {"the computer's B, A wide: both", 6000.0f, 2, 0},
    };
    for (const Case& c : cases) {
        gameAiClearAllTactics();
        at(5, 2000.0f, c.az);
        at(8, 1500.0f, c.az + 2000.0f);
        s.ballAt(2000.0f, c.az);
        senseAll();
        gameAiUpdateTeamShape();
        q->st.facing = 0;
        gameAiPassRatingOf(p(8)) = 85;
        p(8)->st.controlKind = c.control;
        EXPECT_EQ(gameAiTryOneTwo(q, p(8), q->st.distSqTo[8]), 1) << c.what;
        EXPECT_TRUE(gameAiHasPassTactic(9, q)) << c.what;
        EXPECT_EQ(gameAiHasTacticEntry(2, p(8)), c.secondKind >= 0) << c.what;
        if (c.secondKind >= 0) {
            EXPECT_TRUE(gameAiHasPassTactic(c.secondKind, p(8))) << c.what;
        }
    }
    gameAiPassRatingOf(p(8)) = 79;
    gameAiClearAllTactics();
    EXPECT_EQ(gameAiTryOneTwo(q, p(8), q->st.distSqTo[8]), 0) << "79 is too weak so far off his way";
    m->randomSwitch = keep;
}

TEST_F(AiTactics, PickPartnerTakesTheBestRatedMateInReach)
{
    // Turned away from the attack, so no forward weighting: the score is
    // half the rating; mates nearer than 1024 or rated below 10 drop out.
    gameAiMemoryObject() = gameAiMatchMemory{};
    at(6, 3000.0f, 0.0f);
    at(7, 0.0f, 2000.0f);
    at(8, 500.0f, 0.0f);
    at(9, 0.0f, -2500.0f);
    senseAll();
    gameAiUpdateTeamShape();
    q->st.facing = 0x8000;
    q->st.goalAngle = 0x8000;
    const std::uint8_t ratings[4][2] = {{6, 60}, {7, 80}, {8, 99}, {9, 5}};
    for (const auto& r : ratings) {
        gameAiPassRatingOf(p(r[0])) = r[1];
        gameAiPassClassOf(p(r[0])) = 1;
    }
    EXPECT_EQ(gameAiPickPartner(q, nullptr), 7);
    gameAiPassRatingOf(p(7)) = 9;
    EXPECT_EQ(gameAiPickPartner(q, nullptr), 6) << "9 is below the bar of 10";
    gameAiPassClassOf(p(6)) = 0;
    gameAiPassRatingOf(p(6)) = 14;
    EXPECT_EQ(gameAiPickPartner(q, nullptr), 255) << "a backward mate's 14 counts as 9";
}

TEST_F(AiTactics, ABlockedShooterLaysTheBallToAMateWithAClearShot)
{
    at(5, 8000.0f, 3000.0f);
    at(14, 9000.0f, 2800.0f);  // in his way to goal
    at(9, 8500.0f, 0.0f);      // level, central, nobody before him
    senseAll();
    struct Case {
        std::uint8_t rating;
        bool laid;
    };
    const Case cases[] = {{19, false}, {20, true}};
    for (const Case& c : cases) {
        gameAiClearAllTactics();
        team(0).distanceCacheStamp = 0xFFFFFFFFu;
        gameAiPassRatingOf(p(9)) = c.rating;
        EXPECT_EQ(gameAiPassToShooter(q), c.laid) << int(c.rating);
        EXPECT_EQ(gameAiHasPassTactic(0, q), c.laid);
        EXPECT_EQ(gameAiHasShotTactic(2, p(9)), c.laid);
    }
    // With his own way open he shoots himself.
    at(14, 12000.0f, -8000.0f);
    senseAll();
    gameAiClearAllTactics();
    team(0).distanceCacheStamp = 0xFFFFFFFFu;
    EXPECT_FALSE(gameAiPassToShooter(q));
}

TEST_F(AiPassRating, RememberedFailedPassesLowerTheWeakRatings)
{
    // One remembered failed pass of rate 25 near him: the memory answers
    // 25 - 20 = 5, so ratings below 80 - 5 = 75 drop by 20.
    gameAiLostMove lost;
    lost.moveType = 2;
    lost.moveSubKind = 0;
    lost.moveRate = 25;
    lost.moveSlot = 5;
    gameAiMemoryAbilities(q, lost.moveAbility);
    gameAiMemoryObject().lostMoves[0] = lost;
    ASSERT_EQ(gameAiMemoryMinimum(q, 0), 5);
    at(8, 4000.0f, 0.0f);
    at(9, 2828.4f, -2828.4f);
    game::Player* o = at(14, 2000.0f, -828.4f);
    o->st.facing = 0x8000;
    rate();
    EXPECT_EQ(rating(8), 33) << "53 - 20";
    gameAiMemoryObject() = gameAiMatchMemory{};
}
