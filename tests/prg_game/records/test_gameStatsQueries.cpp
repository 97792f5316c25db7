// Statistics over a hand-made event log: the direct free-kick goal, a pass
// that reaches a team-mate past an opponent, a caught shot and one that is
// not caught after three lost contacts, fouls, cards, offsides, own goals,
// substitutions, and the summary's possession share.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "prg/game/gameEventLog.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameStatsQueries.h"
#include "prg/game/records/gameTeamStats.h"

namespace {

constexpr std::uint8_t A0 = 0x01;  // side 0, number 1
constexpr std::uint8_t A2 = 0x02;
constexpr std::uint8_t B3 = 0x23;  // side 1, number 3
constexpr std::uint8_t K1 = 0x20;  // side 1's keeper

// The cell of a position (column from x, row from z).
std::uint16_t cellAt(float x, float z) { return gamePitchCell(x, z); }

gameEventEntry add(std::initializer_list<std::uint8_t> bytes)
{
    std::uint8_t r[16] = {};
    int i = 0;
    for (std::uint8_t b : bytes)
        r[i++] = b;
    gameEventLogAppend(r);
    return gameEventLogLast();
}
gameEventEntry addAt(std::uint8_t kind, std::uint8_t player, std::uint16_t cell, std::uint8_t b4 = 0,
                     std::uint8_t b5 = 0)
{
    return add({kind, player, std::uint8_t(cell), std::uint8_t(cell >> 8), b4, b5, 0, 0});
}

class StatsQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        gameRecordSetup(nullptr);  // mark 0 and both formations
        for (int side = 0; side < 2; ++side)
            for (int n = 0; n < 11; ++n)
                gameTeamSlotTablesSetMember(side, n, std::uint8_t(n));
        gameTeamSlotTablesSetMember(0, 5, 11);  // the substitute
        const std::uint16_t mid = cellAt(0.0f, 0.0f);
        const std::uint16_t box = cellAt(11000.0f, 0.0f);
        addAt(2, A0, mid);                    // kick-off contact
        pass = addAt(11, A0, mid, 1, 0x30);   // a pass ...
        addAt(13, B3, mid);                   // ... an opponent touches it
        addAt(14, A2, mid);                   // ... a team-mate collects it
        shot = addAt(10, A2, box, 1, 0x04);   // a shot on target
        addAt(20, K1, box);                   // caught by the keeper
        foul = addAt(7, B3, mid, A0, 0x01);   // a foul with a yellow card
        fk = addAt(10, A0, box, 16, 0x07);    // the free kick, on target
        goal = addAt(3, A0, box, 100, 255);   // straight in
        add({4, B3, std::uint8_t(box), std::uint8_t(box >> 8), 0, 255, 0, 0});  // own goal
        add({29, A2, 5, 0});                  // A2 off, number 5 on
        addAt(6, A2, mid);                    // an offside (no card)
        // A shot, three lost contacts, then a catch: not caught.
        late = addAt(10, A0, box, 2, 0x00);
        addAt(12, B3, box);
        addAt(16, B3, box);
        addAt(17, B3, box);
        addAt(20, K1, box);
        // A free kick that its kicker passes again before the goal.
        const gameEventEntry fk2 = addAt(11, A0, mid, 1, 0x03);
        addAt(11, A0, mid, 1, 0x00);
        addAt(3, A0, box, 100, 255);
        (void)fk2;
        end = gameStatsLogEnd();
    }
    gameEventEntry pass = -1, shot = -1, foul = -1, fk = -1, goal = -1, late = -1, end = -1;
};

TEST_F(StatsQueries, TeamCountsOfAScriptedMatch)
{
    struct Case {
        int side, slot, expected;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, 3, "goals for side 0: two goals and side 1's own goal"},
        {1, 0, 0, "side 1 scored none"},
        {0, 3, 1, "the direct free-kick goal, not the one passed again"},
        {1, 4, 1, "own goals"},
        {0, 6, 3, "shots"},
        {0, 7, 1, "the caught shot; three lost contacts void the later catch"},
        {0, 10, 2, "shots on target"},
        {0, 13, 1, "free-kick shots"},
        {0, 24, 3, "passes"},
        {0, 26, 1, "the pass reached past the opponent"},
        {1, 14, 1, "fouls"},
        {0, 14, 1, "the offside counts as a foul"},
        {0, 15, 1, "offsides"},
        {0, 16, 0, "an offside is no yellow card"},
        {1, 16, 1, "the foul's yellow card"},
        {1, 17, 0, "no red card"},
        {0, 19, 2, "free kicks"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameStatsCountTeam(c.side, 0, end, c.slot), c.expected) << c.what;
}

TEST_F(StatsQueries, PlayerCountsAndSearches)
{
    EXPECT_EQ(gameStatsCountPlayer(A0, 0, end, 2), 1) << "direct free-kick goals";
    EXPECT_EQ(gameStatsCountPlayer(A0, 0, end, 0), 2) << "goals";
    EXPECT_EQ(gameStatsCountPlayer(A2, 0, end, 5), 1) << "caught";
    EXPECT_EQ(gameStatsCountPlayer(A0, 0, end, 5), 0);
    EXPECT_EQ(gameStatsCountPlayer(A0, 0, end, 28), 1) << "passes that reached";
    EXPECT_EQ(gameStatsCountPlayer(A2, 0, end, 35), 1) << "substituted";
    EXPECT_EQ(gameStatsCountPlayer(A2, 0, end, 34), 1) << "left the pitch";
    EXPECT_EQ(gameStatsCountPlayer(0x05, 0, end, 33), 1) << "came on";
    EXPECT_EQ(gameStatsCountPlayer(A2, 0, end, 14), 1) << "fouls, offsides included";
    EXPECT_EQ(gameStatsCountPlayer(A2, 0, end, 16), 0);

    EXPECT_EQ(gameStatsGoalFromContact(fk), goal);
    EXPECT_EQ(gameStatsPassReached(pass), pass + 2);
    EXPECT_EQ(gameStatsShotCaught(shot), shot + 1);
    EXPECT_EQ(gameStatsShotCaught(late), kEventLogNone);
    EXPECT_EQ(gameStatsFreeKickOrigin(fk), foul);
    EXPECT_EQ(gameStatsLastClockMark(goal), 0);
    EXPECT_EQ(gameStatsCameOnAt(0x05), pass + 9);
    EXPECT_EQ(gameStatsLeftAt(A2), pass + 9);
    EXPECT_EQ(gameStatsLeftAt(A0), end) << "never left: the end of the log";
    EXPECT_EQ(gameStatsCameOnAt(0x1F), kEventLogNone) << "no squad slot";
    EXPECT_EQ(gameStatsRoleAt(0x1F, goal, 0), 4);
    EXPECT_EQ(gameSideSign(goal, 0), 1);
    EXPECT_EQ(gameSideSign(goal, 1), -1);
}

TEST_F(StatsQueries, SummaryPossessionIsEvenWhenNobodyHadTheBall)
{
    gameTeamStatsReset();
    const gameStatsSummaryTable t = gameStatsSummaryValues();
    EXPECT_EQ(t.values[0][24], 50);
    EXPECT_EQ(t.values[1][24], 50);
    EXPECT_EQ(t.values[0][0], 3) << "line 1: goals";
    EXPECT_EQ(t.values[0][3], 1) << "line 4: the other side's own goals";
    const std::string text = gameStatsSummaryText(t);
    EXPECT_NE(text.find("\t3-0\n"), std::string::npos);
    EXPECT_NE(text.find("\t50-50\n"), std::string::npos);
}

}  // namespace
