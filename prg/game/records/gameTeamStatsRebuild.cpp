// The team statistics blocks and the mark index rebuilt from the event log
// (after a retry load), and the score to show in a two-legged tie.
#include <cstdint>

#include "prg/game/gameManager.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/records/gamePositionMaps.h"
#include "prg/game/records/gameRatings.h"
#include "prg/game/records/gameStatsQueries.h"
#include "prg/game/records/gameTeamStats.h"

namespace {
// Adjacent marks bound the four periods, so period i runs from mark i to mark i + 1: 0 to 45 for i
// = 0, 105 to 120 for i = 3.
constexpr std::uint8_t kPeriodMarks[5] = {0, 45, 90, 105, 120};

std::uint16_t u16(int v) { return static_cast<std::uint16_t>(v); }
}  // namespace

// Zeroes the block, then fills the header from team queries and the player records from player
// queries over the log. Member slots and position maps must already be restored: the slots place
// the records, and possession is copied from the maps, not counted from events. A null out or a
// side other than 0 or 1 writes nothing.
void gameTeamStatsRebuild(gameTeamStatsBlock* out, int side)
{
    if (out == nullptr || side < 0 || side > 1)
        return;
    *out = gameTeamStatsBlock{};
    const gameEventEntry end = gameStatsLogEnd();
    gameTeamStatsCounts& h = out->header;
    int total = 0;
    for (int i = 0; i < 4; ++i) {
        const int n = gameStatsCountTeamInPeriods(side, 0, kPeriodMarks[i], kPeriodMarks[i + 1]);
        h.periodGoals[i] = u16(n);
        total += n;
    }
    // Summing the four period counts keeps goals equal to the total of periodGoals.
    h.goals = u16(total);
    // Team and player queries use different codes for some counts: penalty goals are 2 here but 1
    // for a player, assists 5 against 18, shots 6 against 4, corners 21 and 22 against 23 and 24.
    h.penaltyGoals = u16(gameStatsCountTeam(side, 0, end, 2));
    h.assists = u16(gameStatsCountTeam(side, 0, end, 5));
    h.shots = u16(gameStatsCountTeam(side, 0, end, 6));
    h.penaltyShots = u16(gameStatsCountTeam(side, 0, end, 12));
    h.onTarget = u16(gameStatsCountTeam(side, 0, end, 10));
    h.fouls = u16(gameStatsCountTeam(side, 0, end, 14));
    h.offsides = u16(gameStatsCountTeam(side, 0, end, 15));
    h.cornersNear = u16(gameStatsCountTeam(side, 0, end, 21));
    h.cornersFar = u16(gameStatsCountTeam(side, 0, end, 22));
    h.yellow = static_cast<std::uint8_t>(gameStatsCountTeam(side, 0, end, 16));
    h.red = static_cast<std::uint8_t>(gameStatsCountTeam(side, 0, end, 17));
    h.possession = gamePositionMaps().holderFrames[side];

    for (int number = 0; number < 32; ++number) {
        const std::uint8_t slot = gameTeamMemberSlot(side, number);
        // A number without a slot reads 255; the test also keeps the index inside players[18].
        if (slot >= kTeamStatsSlots)
            continue;
        const std::uint8_t a = gameEventPlayerByte(side, number);
        gameTeamStatsPlayer& p = out->players[slot];
        int goals = 0;
        for (int i = 0; i < 4; ++i) {
            const int n = gameStatsCountPlayerInPeriods(a, 0, kPeriodMarks[i], kPeriodMarks[i + 1]);
            p.periodGoals[i] = u16(n);
            goals += n;
        }
        p.goals = u16(goals);
        p.penaltyGoals = u16(gameStatsCountPlayer(a, 0, end, 1));
        p.assists = u16(gameStatsCountPlayer(a, 0, end, 18));
        p.shots = u16(gameStatsCountPlayer(a, 0, end, 4));
        p.penaltyShots = u16(gameStatsCountPlayer(a, 0, end, 12));
        p.onTarget = u16(gameStatsCountPlayer(a, 0, end, 10));
        p.fouls = u16(gameStatsCountPlayer(a, 0, end, 14));
        // The live counters give a player his offsides and corners too; a
        // rebuild that left them at 0 would lose them at every retry.
        p.offsides = u16(gameStatsCountPlayer(a, 0, end, 15));
        p.cornersNear = u16(gameStatsCountPlayer(a, 0, end, 23));
        p.cornersFar = u16(gameStatsCountPlayer(a, 0, end, 24));
        p.yellow = static_cast<std::uint8_t>(gameStatsCountPlayer(a, 0, end, 16));
        p.red = static_cast<std::uint8_t>(gameStatsCountPlayer(a, 0, end, 17));
        p.possession = gamePositionMaps().playerHolderFrames[side][slot];
        p.rating = static_cast<float>(gameRatingByte(side, number));
    }
}

void gameTeamStatsRebuildAll()
{
    gameTeamStatsBlock fresh[2];
    gameTeamStatsRebuild(&fresh[0], 0);
    gameTeamStatsRebuild(&fresh[1], 1);
    gameTeamStats(0) = fresh[0];
    gameTeamStats(1) = fresh[1];
    // Comes last because the score words are set from the totals of the blocks just replaced.
    gameTeamScoreSync();
}

void gameMarkIndexRebuild()
{
    // The index starts empty, then entries of kinds 1 and 30 are recorded again in log order.
    gameMarkIndexReset();
    const gameEventEntry end = gameStatsLogEnd();
    for (gameEventEntry e = 0; e < end; ++e) {
        const gameEventLogIndexEntry* i = gameEventLogIndex(e);
        if (i != nullptr && (i->kind == 1 || i->kind == 30))
            gameMarkIndexRecord(e);
    }
}

std::int32_t gameTeamScoreForDisplay(int side, const gameCompetitionRules& rules)
{
    side &= 1;
    const gameTeamStatsCounts& h = gameTeamStats(side).header;
    if (!rules.isSecondLeg())
        return h.goals;
    int R[2], E[2], T[2];
    for (int s = 0; s < 2; ++s) {
        const gameTeamStatsCounts& c = gameTeamStats(s).header;
        R[s] = c.periodGoals[0] + c.periodGoals[1];
        E[s] = c.periodGoals[2] + c.periodGoals[3];
        T[s] = R[s] + rules.firstLegGoals[s];
    }
    if (rules.awayGoals == 0)
        return T[side] + E[side];
    // With away goals in force, unequal aggregates are shown without this leg's extra-time goals.
    if (T[0] != T[1])
        return T[side];
    // Away goals count double: side 0 scored its in the first leg, side 1 in this one. After a
    // first leg of 1:2 and 1:0 now, T is level at 2:2, but t0 = 1 + 2 = 3 and t1 = 2 + 0 = 2, so
    // the display is 3:2. Extra-time goals are added only when t0 and t1 match too.
    const int t0 = R[0] + 2 * rules.firstLegGoals[0];
    const int t1 = rules.firstLegGoals[1] + 2 * R[1];
    const int own = side == 0 ? t0 : t1;
    return t0 == t1 ? own + E[side] : own;
}

std::int32_t gameTeamScoreForDisplay(int side)
{
    return gameTeamScoreForDisplay(side, gameCompetitionRead());
}
