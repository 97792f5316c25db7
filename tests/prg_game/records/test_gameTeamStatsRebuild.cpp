// The team blocks and the mark index rebuilt from the log equal the live
// ones; a goal by a player without a squad slot still counts for the team;
// the score shown in the second leg of a two-legged tie.
#include <gtest/gtest.h>

#include "prg/game/gameEventLog.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameTeamStats.h"

namespace {

// Player bytes hold the side in bit 5 and the player's number in the bits below, so 0x02 is side
// 0's number 2 and 0x25 is side 1's number 5. The callers pass 255 in the second byte when the
// event has no second player.
gameRefereeEventRecord referee(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, float w1 = 0.0f)
{
    gameRefereeEventRecord r;
    r.bytes[0] = b0, r.bytes[1] = b1, r.bytes[2] = b2, r.bytes[3] = b3;
    r.setWord(1, w1);
    return r;
}

gamePlayEventRecord shot(std::uint8_t player, float x, std::uint8_t onTarget)
{
    gamePlayEventRecord r;
    r.player = player;
    r.x = x;
    r.situation = 1;
    r.flagA = onTarget;
    return r;
}

// Uses EXPECT rather than ASSERT, so one run reports every count that differs, each tagged with
// who. Offsides are not compared here; the caller checks them for the players.
void expectSameCounts(const gameTeamStatsCounts& live, const gameTeamStatsCounts& rebuilt, const char* who)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rebuilt.periodGoals[i], live.periodGoals[i]) << who << " period " << i;
    EXPECT_EQ(rebuilt.goals, live.goals) << who;
    EXPECT_EQ(rebuilt.penaltyGoals, live.penaltyGoals) << who;
    EXPECT_EQ(rebuilt.shots, live.shots) << who;
    EXPECT_EQ(rebuilt.onTarget, live.onTarget) << who;
    EXPECT_EQ(rebuilt.fouls, live.fouls) << who;
    EXPECT_EQ(rebuilt.yellow, live.yellow) << who;
    EXPECT_EQ(rebuilt.red, live.red) << who;
}

TEST(TeamStatsRebuild, RebuiltBlocksAndMarkIndexEqualTheLiveOnes)
{
    gameRecordSetup(nullptr);
    // Numbers 0 to 10 go to the slots of the same index on both sides, which lets the checks below
    // index players by number. Any higher number has no slot.
    for (int side = 0; side < 2; ++side)
        for (int n = 0; n < 11; ++n)
            gameTeamSlotTablesSetMember(side, n, std::uint8_t(n));
    gameRecordFireClock(10);
    // The cast binds the temporary record to a const reference so that its address can be taken.
    // The record lives only until the end of this statement.
    gamePlaySignal.fire(5, &(const gamePlayEventRecord&)shot(0x02, 11000.0f, 1));
    gameRefereeSignal.fire(6, &(const gameRefereeEventRecord&)referee(0x02, 255, 0, 0, 13400.0f));
    gamePlaySignal.fire(5, &(const gamePlayEventRecord&)shot(0x25, -11000.0f, 0));
    gameRefereeSignal.fire(2, &(const gameRefereeEventRecord&)referee(0, 0x25, 0x02, 0x01));
    gameRefereeSignal.fire(1, &(const gameRefereeEventRecord&)referee(0x07, 255, 0, 0));
    // The clock jumps from 10 to 50 with no call for 45, yet the end of the first half must still
    // be marked; the last check relies on it.
    gameRecordFireClock(50);
    gameRefereeSignal.fire(5, &(const gameRefereeEventRecord&)referee(0x21, 255, 0, 0));
    gameRefereeSignal.fire(2, &(const gameRefereeEventRecord&)referee(0, 0x03, 0x24, 0x04));
    // A goal by a player without a squad slot: the score still counts it.
    gameRefereeSignal.fire(6, &(const gameRefereeEventRecord&)referee(0x3E, 255, 0, 0, -13400.0f));
    // 0x3E is side 1's number 30, beyond the slots filled above, and this is side 1's only goal.
    EXPECT_EQ(gameTeamStats(1).header.goals, 1);
    EXPECT_EQ(gameTeamStats(0).header.goals, 2) << "a goal and side 1's own goal";

    for (int side = 0; side < 2; ++side) {
        gameTeamStatsBlock rebuilt;
        gameTeamStatsRebuild(&rebuilt, side);
        const gameTeamStatsBlock& live = gameTeamStats(side);
        expectSameCounts(live.header, rebuilt.header, side == 0 ? "side 0" : "side 1");
        for (int slot = 0; slot < 11; ++slot) {
            expectSameCounts(live.players[slot], rebuilt.players[slot], "player");
            EXPECT_EQ(rebuilt.players[slot].offsides, live.players[slot].offsides)
                << "the rebuild keeps a player's offsides, as live counting gives them";
        }
    }
    EXPECT_EQ(gameTeamStats(0).players[7].offsides, 1);
    gameTeamStatsBlock side0;
    gameTeamStatsRebuild(&side0, 0);
    EXPECT_EQ(side0.players[7].offsides, 1);

    // Taken by value because the rebuild refills the table in place; a reference would compare the
    // table with itself.
    const gameMarkIndexTable live = gameMarkIndex();
    gameMarkIndexRebuild();
    const gameMarkIndexTable& again = gameMarkIndex();
    for (int m = 0; m <= 120; ++m)
        EXPECT_EQ(again.minute[m], live.minute[m]) << m;
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(again.periodEnd[p], live.periodEnd[p]);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(again.formationCount[s], live.formationCount[s]);
        EXPECT_EQ(again.formations[s][0], live.formations[s][0]);
    }
    // Equality alone would also hold for two empty indexes, so these two checks prove that marks
    // were really set.
    EXPECT_NE(again.minute[10], kEventLogNone);
    EXPECT_NE(again.periodEnd[0], kEventLogNone) << "minute 45 closed the first half";
}

TEST(TeamStatsRebuild, ScoreShownInTheSecondLegOfATie)
{
    gameRecordSetup(nullptr);
    // Clears the blocks so that the goal written directly below is the only one.
    gameTeamStatsReset();
    gameTeamStats(0).header.periodGoals[0] = 1;
    gameTeamStats(0).header.goals = 1;
    gameCompetitionRules rules;
    rules.exists = true;
    rules.kind = 2;
    rules.twoLeg = 1;
    rules.secondLeg = 1;
    rules.firstLegGoals[0] = 1;
    rules.firstLegGoals[1] = 2;
    rules.awayGoals = 1;
    // Side 0 shows 3, one more than its 1 goal now plus 1 from the first leg, because the away
    // goals rule is on. Side 1 has none now and shows its 2 from the first leg.
    EXPECT_EQ(gameTeamScoreForDisplay(0, rules), 3);
    EXPECT_EQ(gameTeamScoreForDisplay(1, rules), 2);
    rules.awayGoals = 0;
    EXPECT_EQ(gameTeamScoreForDisplay(0, rules), 2);
    EXPECT_EQ(gameTeamScoreForDisplay(1, rules), 2);
    // The tie is still two-legged, but outside the second leg the first-leg goals are left out.
    rules.secondLeg = 0;
    EXPECT_EQ(gameTeamScoreForDisplay(0, rules), 1) << "otherwise the goals";
}

}  // namespace
