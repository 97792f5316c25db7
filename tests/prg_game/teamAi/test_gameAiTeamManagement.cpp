// The computer's team management: the goal count by competition, the plan
// choice by goals needed, minutes left and the coach's attitude, the
// once-a-minute timing of a side's step, who is managed, and the planned
// and pending substitutions of the plan record.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/teamAi/gameAiTeamPlan.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"

namespace {

// Serves both as an objective's unreachable target and as the goal count returned when nothing can
// be reached.
constexpr std::int32_t kOut = 0x7FFF;

// A view with its default values, which the goal count and plan choice treat as a match outside
// any competition.
gameAiCompetitionView plain() { return {}; }

// Leaves the first-leg goals at their defaults. Cases that need an aggregate score fill them in
// afterwards, indexed by side like the current goals.
gameAiCompetitionView cup(bool twoLeg, bool secondLeg, bool away = false)
{
    gameAiCompetitionView c;
    c.present = true;
    c.kind = 2;
    c.twoLeg = twoLeg;
    c.secondLeg = secondLeg;
    c.awayGoalsRule = away;
    return c;
}

gameAiCompetitionView league(std::uint16_t t, std::uint16_t u, bool secondOn = false, bool decisive = false)
{
    gameAiCompetitionView c;
    c.present = true;
    c.kind = 1;
    c.decisive = decisive;
    // Each objective record gets the same target, so a case gives the same answer whichever side's
    // record is read.
    for (gameAiObjectiveRecord& r : c.objective) {
        r.present = true;
        r.kind = 2;
        r.secondOn = secondOn;
        r.first = {true, t, u};
    }
    return c;
}

// Outside a competition the count is the opponent's goals minus the side's own, plus one: 1-2
// gives 2, level gives 1 and 2-0 gives -1. A result of 1 thus means one goal short of winning, and
// 0 means one goal ahead.
TEST(AiTeamManagement, GoalsNeededByCompetition)
{
    struct Case {
        const char* what;
        std::uint8_t side;
        std::int32_t goals[2];
        // In the away-goals cases 2-1 now and 2-3 before make 4-4. Level would normally give 1,
        // but the rule lowers side 0 to 0. With 3-2 now the total is 5-5 and the rule does not
        // separate the sides, so the count stays 1.
        gameAiCompetitionView c;
        // The objective cases do not follow a straight line: with a target of two clear goals, a
        // level score gives 3, a lead of two gives 0 and a lead of three gives -1.
        std::int32_t needed;
    } cases[] = {
        {"plain, one behind", 0, {1, 2}, plain(), 2},
        {"plain, level", 1, {0, 0}, plain(), 1},
        {"plain, two ahead", 0, {2, 0}, plain(), -1},
        {"first leg counts as a plain match", 0, {0, 1}, cup(true, false), 2},
        {"second leg, behind on aggregate", 0, {1, 0}, [] { auto c = cup(true, true); c.firstLegGoals[0] = 0; c.firstLegGoals[1] = 2; return c; }(), 2},
        {"second leg, level, no away goals", 0, {1, 1}, cup(true, true), 1},
        {"away goals: side 0 through", 0, {2, 1}, [] { auto c = cup(true, true, true); c.firstLegGoals[0] = 2; c.firstLegGoals[1] = 3; return c; }(), 0},
        {"away goals: side 1 out", 1, {2, 1}, [] { auto c = cup(true, true, true); c.firstLegGoals[0] = 2; c.firstLegGoals[1] = 3; return c; }(), 1},
        {"away goals: even", 0, {3, 2}, [] { auto c = cup(true, true, true); c.firstLegGoals[0] = 2; c.firstLegGoals[1] = 3; return c; }(), 1},
        {"objective of two clear goals, level", 0, {0, 0}, league(2, 0), 3},
        {"objective reached", 0, {2, 0}, league(2, 0), 0},
        {"objective passed", 1, {0, 3}, league(2, 0), -1},
        {"unreachable first objective alone keeps the count", 0, {0, 1}, league(kOut, 0), 2},
        {"unreachable first objective with a second", 0, {0, 1}, league(kOut, 0, true), kOut},
        {"decisive match: a win at least", 0, {0, 1}, league(0, 0, false, true), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameAiGoalsNeededFor(c.side, c.goals, c.c), c.needed) << c.what;
}

TEST(AiTeamManagement, PlanChoiceByGoalsMinutesAndAttitude)
{
    // (minute, goals needed, attack, defence, competition) -> plan.
    struct Case {
        // Minutes left are 90 minus this value, and the cases sit in pairs on either side of a
        // limit. For an unreachable result, 76 leaves 14 and gives plan 3, while 75 leaves 15 and
        // gives plan 1.
        std::int32_t minute, needed;
        // One step of attitude can decide alone. One ahead at minute 80, defence 4 gives plan 2
        // and defence 3 gives plan 0. Level in a knock-out at minute 76, attack 2 gives plan 3 and
        // attack 1 gives plan 1.
        std::uint8_t attack, defence;
        // The same minute and count can give another plan in a knock-out: two needed at minute 75
        // gives plan 1 without a competition and plan 3 in a cup match.
        gameAiCompetitionView c;
        std::uint8_t plan;
    } cases[] = {
        {76, kOut, 2, 2, plain(), 3},  // unreachable: the last 14 minutes
        {75, kOut, 2, 2, plain(), 1},
        {50, 1, 2, 2, plain(), 0},     // level, more than 30 minutes left
        {60, 1, 2, 2, plain(), 1},     // 30 left
        {76, 1, 2, 2, plain(), 1},     // 14 left, no knock-out
        {76, 1, 2, 2, cup(false, false), 3},
        {76, 1, 1, 2, cup(false, false), 1},
        {70, 0, 2, 4, plain(), 2},     // one ahead, defensive coach
        {81, 0, 2, 4, plain(), 4},     // and in the last nine minutes
        {80, 0, 2, 4, plain(), 2},
        {50, 0, 3, 2, plain(), 1},     // attacking coach, 20..45 left
        {60, 0, 3, 2, plain(), 1},
        {80, 0, 2, 3, plain(), 0},     // D below 4 with 10 left
        {85, 0, 2, 3, plain(), 4},
        {85, 0, 2, 2, plain(), 2},
        {60, 2, 2, 2, plain(), 1},     // two needed, 30 left
        {52, 2, 2, 2, plain(), 0},     // 38 left
        {75, 2, 2, 2, plain(), 1},     // under 20 left, no competition
        {75, 2, 2, 2, cup(false, false), 3},
        {75, 2, 1, 2, plain(), 1},
        {76, 3, 2, 2, cup(true, false), 3},   // a first leg: neither must nor decisive
        {76, 3, 1, 2, cup(true, false), 1},
        {56, 3, 2, 2, cup(false, false), 3},  // must win: under 35 left
        {55, 3, 2, 2, cup(false, false), 1},
        {46, 4, 2, 2, cup(false, false), 3},  // under 45 left
        {10, 5, 1, 3, plain(), 2},     // hopeless and defensive
        {31, 5, 2, 2, plain(), 3},
        {30, 5, 2, 2, plain(), 1},
        {31, 5, 1, 3, cup(false, false), 3},
        {30, -3, 4, 0, plain(), 0},
        {30, -4, 4, 0, plain(), 1},
        {30, -4, 3, 0, plain(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameAiPlanChooseFor(0, c.minute, c.needed, {c.attack, c.defence}, c.c), c.plan)
            << "minute " << c.minute << " needed " << c.needed << " A " << int(c.attack) << " D "
            << int(c.defence) << " kind " << c.c.kind;
}

// Builds a plan with one substitution already made, the planned ones behind it and the pending
// pairs beside them. At most six planned pairs fit, because the list has seven entries and the
// made one takes the first.
gameAiTeamPlan withPlanned(std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> planned,
                           std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> pending,
                           std::uint32_t changeMinute)
{
    gameAiTeamPlan p;
    // Must be set before the loop below, which places planned entries from index made onwards.
    p.subs.made = 1;
    p.subs.entries[0] = {20, 3, {255, 255}, 5, {}};
    // The old value of planned is used for the index, so the first pair lands in entry 1 and the
    // count then rises.
    for (auto [in, out] : planned)
        p.subs.entries[p.subs.made + p.subs.planned++] = {in, out, {255, 255}, 5, {}};
    for (auto [in, out] : pending) {
        p.pendingIn[p.pendingCount] = in;
        // The count rises only with the second store, so both halves of a pair share one index.
        p.pendingOut[p.pendingCount++] = out;
    }
    p.changeMinute = changeMinute;
    return p;
}

TEST(AiTeamManagement, PendingSubstitutionsAgreeWithThePlannedOnes)
{
    EXPECT_TRUE(gameAiPlanPendingValid(gameAiTeamPlan{}));
    // A planned change with nothing pending is rejected, just as a pending change with nothing
    // planned is. Only the empty plan may have neither.
    EXPECT_FALSE(gameAiPlanPendingValid(withPlanned({{12, 4}}, {}, 0)));
    EXPECT_TRUE(gameAiPlanPendingValid(withPlanned({{12, 4}}, {{12, 4}}, 30)));
    EXPECT_FALSE(gameAiPlanPendingValid(withPlanned({}, {{12, 4}}, 30)));
    EXPECT_FALSE(gameAiPlanPendingValid(withPlanned({{12, 4}}, {{12, 5}}, 30)));
    // The direction matters: 12 for 4 does not match 4 for 12, although the same two players are
    // named.
    EXPECT_FALSE(gameAiPlanPendingValid(withPlanned({{12, 4}}, {{4, 12}}, 30)));
}

TEST(AiTeamManagement, DroppingPendingRemovesOnlyExactPairs)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    // Entries 1 to 3 hold 12/4, 13/5 and 14/6. Dropping the first and last leaves 13/5, which must
    // move down to entry 1 so that planned entries still follow the made one without a gap.
    gameAiTeamPlan p = withPlanned({{12, 4}, {13, 5}, {14, 6}}, {{12, 4}, {14, 6}}, 30);
    gameAiPlanDropPending(p);
    EXPECT_EQ(p.changeMinute, 0u);
    EXPECT_EQ(p.pendingCount, 0);
    // 255 marks an unused player number, in the pending arrays as well as in the substitution
    // entries.
    EXPECT_EQ(p.pendingIn[0], 255);
    ASSERT_EQ(p.subs.planned, 1);
    EXPECT_EQ(p.subs.entries[0].in, 20) << "made entries stay";
    EXPECT_EQ(p.subs.entries[1].in, 13);
    EXPECT_EQ(p.subs.entries[1].out, 5);
    for (int i = 2; i < 7; ++i) {
        EXPECT_EQ(p.subs.entries[i].in, 255) << i;
        EXPECT_EQ(p.subs.entries[i].reason, 0) << i;
    }
    // Removing from a full list leaves its seventh entry unused.
    gameAiTeamPlan full = withPlanned({{21, 1}, {22, 2}, {23, 3}, {24, 4}, {25, 5}, {26, 6}}, {{21, 1}}, 30);
    // All seven entries are in use here. Removing entry 1 shifts five entries down, and nothing
    // lies beyond the seventh to copy into it, so it has to be blanked explicitly.
    gameAiPlanDropPending(full);
    EXPECT_EQ(full.subs.planned, 5);
    EXPECT_EQ(full.subs.entries[1].in, 22);
    EXPECT_EQ(full.subs.entries[6].in, 255);
    EXPECT_EQ(full.subs.entries[6].spare[0], 255);
    // Clearing the planned entries keeps the made ones.
    gameAiTeamPlan c = withPlanned({{12, 4}, {13, 5}}, {{12, 4}}, 30);
    // Unlike dropping, this also removes 13/5, which was planned but not pending.
    gameAiPlanClearPlanned(c);
    EXPECT_EQ(c.subs.planned, 0);
    EXPECT_EQ(c.subs.made, 1);
    EXPECT_EQ(c.subs.entries[0].in, 20);
    EXPECT_EQ(c.subs.entries[1].in, 255);
    EXPECT_EQ(c.changeMinute, 0u);
    EXPECT_EQ(c.pendingCount, 0);
}

TEST(AiTeamManagement, WhoIsManaged)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::MatchState* ms = game::gameMatch();
    struct Case {
        std::uint8_t control, matchMode;
        // Compared only when the plan is enabled, so the false values in the disabled rows are
        // never checked.
        bool enabled, subsOn, reshapeOn;
    } cases[] = {
        {1, 0, true, true, true},     // the computer's side
        {2, 0, true, true, false},    // a person's side with automatic substitutions
        {4, 0, true, false, true},
        {0, 0, false, false, false},  // a person's side managing itself
        {1, 4, false, false, false},  // match mode 4 manages nobody
    };
    for (const Case& c : cases) {
        gameAiTeamPlan p;
        p.control = c.control;
        // The mode is the same in each case, so the differing answers come from control and the
        // match mode alone.
        p.mode = 0x0C;
        ms->clock.modeByte1 = static_cast<std::int8_t>(c.matchMode);
        EXPECT_EQ(gameAiPlanEnabled(p), c.enabled) << int(c.control);
        if (c.enabled) {
            EXPECT_EQ(p.substitutionsOn(), c.subsOn) << int(c.control);
            EXPECT_EQ(p.reshapeOn(), c.reshapeOn) << int(c.control);
        }
    }
    // The match mode belongs to the shared match state rather than to the plan, so the 4 from the
    // last case is cleared again.
    ms->clock.modeByte1 = 0;
}

TEST(AiTeamManagement, OneDecisionAGameMinuteWhileTheClockRuns)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::MatchState* ms = game::gameMatch();
    game::MatchTimer& t = ms->status.timer;
    t.period = 0;
    t.stopped = 0;
    t.startMinute = 30;
    // With the whole period still remaining no time has elapsed, so the game minute equals the
    // start minute.
    t.periodFrames = t.remainingFrames = 1000;
    ASSERT_EQ(gameAiGameMinute(), 30);

    gameAiTeamPlan p;
    p.control = 1;
    p.lastMinute = 29;
    // Used as a probe: a step that decides sets it to 5, and a step that does nothing leaves the
    // 3.
    p.holdMinutes = 3;
    gameAiPlanSideStep(p, {});
    EXPECT_EQ(p.lastMinute, 30u);
    EXPECT_EQ(p.holdMinutes, 5u) << "a new minute: the side decides";
    // Put back to 3, since a second decision would otherwise write the 5 that is already there and
    // go unnoticed.
    p.holdMinutes = 3;
    gameAiPlanSideStep(p, {});
    EXPECT_EQ(p.holdMinutes, 3u) << "the same minute: nothing";

    // With the clock stopped, once every three seconds of countdown.
    t.stopped = 1;
    // The countdown falls, so the stored value lies above the 1000 frames remaining. At 60 frames
    // a second 1179 would be one frame too close, and 1180 would let the side decide.
    p.lastCountdown = 1000 + 3u * game::gameFps() - 1;
    gameAiPlanSideStep(p, {});
    EXPECT_EQ(p.holdMinutes, 3u);
    p.lastCountdown = 1000 + 3u * game::gameFps();
    gameAiPlanSideStep(p, {});
    EXPECT_EQ(p.holdMinutes, 5u);
    // The step stores the current countdown, from which the next three seconds are measured.
    EXPECT_EQ(p.lastCountdown, 1000u);

    // Nothing at all in minute 0.
    t.stopped = 0;
    t.startMinute = 0;
    // The whole-frame call works on the stored plans rather than on the local one, so the probe
    // value is set in side 0's own plan.
    gameAiPlanOf(0).holdMinutes = 3;
    EXPECT_FALSE(gameAiPlanFrame());
    EXPECT_EQ(gameAiPlanOf(0).holdMinutes, 3u);
}

}  // namespace
