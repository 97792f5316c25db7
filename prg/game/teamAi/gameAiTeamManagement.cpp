// The computer as manager of a side: the step the open play runs every
// frame of a local match, its timing (once a game minute, or once every
// three seconds of countdown while the clock stands), the decision order,
// the plan choice from score, time, competition and the coach's attitude,
// and the goal count the choice rests on.
#include <cstdint>

#include "prg/game/teamAi/gameAiTeamPlan.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"

namespace {

// Decides substitutions and reshapes for each side and keeps them in one plan record per side.
// gameTeamManagementStep enters through gameAiPlanFrame, which copies the team's substitution list
// into the plan, lets gameAiPlanSideStep decide, and copies it back; gameAiPlanAtStoppage is the
// second way in. Both reach gameAiPlanDecide, which handles injuries first and then lets
// gameAiPlanRun act on the plan number chosen from goals needed, minute and coach. The plan's
// changeMinute, its planned entries and its pending pairs must agree, and gameAiPlanEnabled checks
// this before any decision.
constexpr std::int32_t kUnreachable = 0x7FFF;

// Built with their own sides; the match start resets and reloads them.
gameAiTeamPlan gPlans[2] = {gameAiTeamPlan(0), gameAiTeamPlan(1)};

using ClockView = gameAiClock;
gameAiClock clockNow() { return gameAiClockNow(); }

std::uint8_t matchMode()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? static_cast<std::uint8_t>(s->clock.modeByte1) : 0;
}

bool starterOut(const gameAiTeamPlan& plan, std::uint8_t squadIndex)
{
    // Planned entries lie directly behind the ones already made: with 2 made and 1 planned, entry
    // 2 alone is looked at. The bound of 7 keeps the index inside the list.
    for (std::uint8_t i = 0; i < plan.subs.planned && plan.subs.made + i < 7; ++i)
        if (plan.subs.entries[plan.subs.made + i].out == squadIndex)
            return true;
    return false;
}

bool anyStarterStopped(const gameAiTeamPlan& plan)
{
    // The mask keeps the low five bits of the line-up entry, so the index stays within 0 to 31.
    for (int slot = 0; slot <= 10; ++slot)
        if (plan.canContinue[plan.working.order[slot] & 31] == 0)
            return true;
    return false;
}

}  // namespace

// Any side other than 1 gets the plan of side 0, so the result is always a valid record.
gameAiTeamPlan& gameAiPlanOf(std::uint8_t side) { return gPlans[side == 1 ? 1 : 0]; }

gameAiClock gameAiClockNow()
{
    gameAiClock c;
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return c;
    const game::MatchTimer& t = s->status.timer;
    c.over = t.remainingFrames == 0;
    // Uses the over flag set just before: a clock with no frames left does not count as running
    // even if it was not stopped.
    c.running = t.stopped == 0 && !c.over;
    c.countdown = static_cast<std::int32_t>(t.remainingFrames);
    c.period = t.period;
    return c;
}

std::uint8_t gameAiGameMinute()
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return 0;
    // The top bit of the minute byte is dropped, leaving 0 to 127. The steps take 0 as play not
    // yet begun, which is also the answer without a match.
    return static_cast<std::uint8_t>(s->status.timer.minuteByte(s->status.settings.extraTime != 0) & 0x7F);
}

// ------------------------------------------------------------ goal count and plan choice

std::int32_t gameAiGoalsNeededFor(std::uint8_t side, const std::int32_t goals[2], const gameAiCompetitionView& c)
{
    const std::uint8_t other = side == 1 ? 0 : 1;
    const std::int32_t own = goals[side == 1 ? 1 : 0], opp = goals[other];
    const std::int32_t diff = opp - own;
    const std::int32_t kind = c.present ? c.kind : 0;
    // Goals needed to win this match alone: 0-1 down gives 2, level gives 1, and a lead of one
    // gives 0.
    std::int32_t n = diff + 1;
    if (kind == 2 && c.secondLeg) {
        // The deficit over both legs. After a 0-2 first leg and 1-0 up now, diff is -1 and agg is
        // 1, so 2 more goals are needed.
        const std::int32_t agg = diff + c.firstLegGoals[other] - c.firstLegGoals[side == 1 ? 1 : 0];
        if (agg != 0) {
            n = agg + 1;
        } else if (!c.awayGoalsRule) {
            n = 1;
        } else {
            // Level on aggregate, side 0's first-leg goals are weighed against side 1's goals now.
            // After a 1-1 first leg and 0-0 now, d is 1 for side 0, which needs 0, and -1 for side
            // 1, which needs 1.
            const std::int32_t d = side == 0 ? c.firstLegGoals[0] - goals[1] : goals[1] - c.firstLegGoals[0];
            n = d > 0 ? 0 : 1;
        }
    } else if (kind == 1) {
        const gameAiObjectiveRecord& r = c.objective[side == 1 ? 1 : 0];
        if (r.present && r.kind == 2) {
            const gameAiObjective* objectives[2] = {&r.first, &r.second};
            // Each enabled objective overwrites n, so the second one has the last word over the
            // first.
            for (int k = 0; k < 2; ++k) {
                const gameAiObjective& o = *objectives[k];
                if (!o.enabled)
                    continue;
                const std::int32_t t = o.own, u = o.opp;
                const std::int32_t target = t - u, lead = own - opp;
                // When both the goals and the margin are met, the result is zero or below and
                // shows the spare margin: an objective of 2-0 at a score of 3-1 gives 2 - 2 = 0.
                if (own >= t && lead >= target)
                    n = target + diff;
                else if (lead > target)
                    n = target + diff + 1;
                else if (t == kUnreachable)
                    n = (k == 1 || r.secondOn) ? kUnreachable : n;
                else
                    n = target + diff + (own < t ? 1 : 0);
            }
        }
    }
    // In a decisive match a side that is not ahead must still win it. With a 3-0 first leg and 0-1
    // down now, the aggregate gives -1, and this raises it to 2.
    if (own <= opp && c.present && c.decisive && n <= diff)
        return diff + 1;
    return n;
}

// Returns the plan number gameAiPlanRun acts on: 0 no change by score, 1 an attacking change, 2 a
// defensive change, 3 and 4 the same two with a reshape tried first.
std::uint8_t gameAiPlanChooseFor(std::uint8_t side, std::int32_t minute, std::int32_t needed,
                                 const gameAiCoachParams& coach, const gameAiCompetitionView& c)
{
    // Goes negative past minute 90, and every "less than" test on it then holds, so the late
    // choices stay in force.
    const std::int32_t left = 90 - minute;
    const std::int32_t n = needed;
    // Has to be tested first, since 0x7FFF would otherwise be taken for five goals or more.
    const std::int32_t a = coach.attackMind(), d = coach.defenceMind();
    if (n == kUnreachable)
        return left < 15 ? 3 : 1;

    // Whether the side must win this match: its second objective when the
    // objective record asks for one; every match of a cup but a first leg.
    bool must = false;
    const gameAiObjectiveRecord& r = c.objective[side == 1 ? 1 : 0];
    if (c.present && r.present && r.kind == 2)
        must = r.second.enabled;
    if (c.present && c.kind == 2 && (!c.twoLeg || c.secondLeg))
        must = true;
    const bool decisive = c.present && c.decisive;
    const bool knockOut = must || decisive;
    const bool competition = c.present && c.kind != 0;

    // A defensive coach with little attacking mind gives the match up and protects the score,
    // unless it must be won. Otherwise the reshape comes in from minute 31, when 59 are left.
    if (n >= 5) {
        if (d > 2 && a < 2 && !knockOut)
            return 2;
        return left < 60 ? 3 : 1;
    }
    if (n == 3 || n == 4) {
        if (!must && a < 4 && !decisive)
            return left < 15 && a >= 2 && competition ? 3 : 1;
        // Four goals need an earlier start than three: plan 3 applies from minute 46 for four and
        // from minute 56 for three.
        return left < (n == 3 ? 35 : 45) ? 3 : 1;
    }
    if (n == 2) {
        // Nothing happens before minute 53, and from 53 to 70 an attacking change is made. The
        // last stage below begins at minute 71.
        if (left >= 20)
            return left <= 37 ? 1 : 0;
        if (a >= 2 || knockOut)
            return competition ? 3 : 1;
        return 1;
    }
    if (n == 1) {
        // One goal short, the side waits until minute 60, changes players from 60 to 75, and from
        // 76 may reshape as well if it must win.
        if (left > 30)
            return 0;
        if (left >= 15)
            return 1;
        return knockOut && a >= 2 ? 3 : 1;
    }
    if (n == 0) {
        // With the result in hand, an attacking coach still goes forward from minute 45 to 70.
        // This comes before the defensive test, so it wins for a coach high in both.
        if (a > 2 && left >= 20 && left <= 45)
            return 1;
        if (d >= 4)
            return left < 10 ? 4 : 2;
        // Coaches below 4 in defensive mind hold still through minute 80 and protect the result
        // from 81.
        if (left >= 10)
            return 0;
        return d > 2 ? 4 : 2;
    }
    if (n >= -3)
        return 0;
    // Reached with a margin of four or more to spare, where a strongly attacking coach still makes
    // an attacking change.
    return a >= 4 ? 1 : 0;
}

// A team that is not there counts as 0 goals, so without a manager the score reads 0-0.
std::int32_t gameAiGoalsNeeded(std::uint8_t side)
{
    std::int32_t goals[2] = {0, 0};
    if (const game::Manager* m = game::Manager::current(); m != nullptr)
        for (int k = 0; k < 2; ++k)
            if (m->teams[k] != nullptr)
                goals[k] = m->teams[k]->scoreWord;
    return gameAiGoalsNeededFor(side, goals, gameAiCompetitionNow());
}

std::uint8_t gameAiPlanChoose(std::uint8_t side, const gameAiCoachParams& coach)
{
    return gameAiPlanChooseFor(side, gameAiGameMinute(), gameAiGoalsNeeded(side), coach, gameAiCompetitionNow());
}

// ------------------------------------------------------------ the step

bool gameAiPlanFrame()
{
    if (gameAiGameMinute() == 0)
        return false;
    bool changed = false;
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeamPlan& plan = gameAiPlanOf(side);
        // The order matters: the list is read in before the step and written back after it.
        // Without the write-back, the next frame's read would replace whatever the step had
        // planned.
        gameAiPlanRefreshStatus(plan);
        gameAiPlanSubsFromTeam(plan);
        // The step stands left of the "or" so that side 1 is still handled when side 0 has already
        // changed something.
        changed = gameAiPlanSideStep(plan, gameAiCoachParamsOf(side)) || changed;
        gameAiPlanSubsToTeam(plan);
    }
    return changed;
}

bool gameAiPlanSideStep(gameAiTeamPlan& plan, const gameAiCoachParams& coach)
{
    if (!gameAiPlanEnabled(plan))
        return false;
    const std::uint8_t minute = gameAiGameMinute();
    const ClockView clock = clockNow();
    if (clock.running) {
        // Only a new minute value lets the step through, so a side decides at most once per game
        // minute while the clock runs.
        if (minute == plan.lastMinute)
            return false;
        plan.lastMinute = minute;
    } else {
        const std::int32_t c = clock.countdown;
        if (c <= 0)
            return false;
        const std::uint32_t fps = game::gameFps();
        // The countdown falls, so this difference is the number of frames passed; at 60 frames a
        // second it must reach 180. If the countdown has been set higher again, the unsigned
        // difference wraps to a huge value and the step runs at once.
        if (plan.lastCountdown - static_cast<std::uint32_t>(c) < 3u * fps)
            return false;
        plan.lastCountdown = static_cast<std::uint32_t>(c);
    }

    if (plan.subs.planned > 0 || plan.changeMinute != 0) {
        // A plan that was never carried out: dropped when a starter it does
        // not take off is badly hurt, kept while its hold time runs.
        bool hurt = false;
        for (int slot = 0; slot <= 10 && !hurt; ++slot) {
            const std::uint8_t p = plan.working.order[slot];
            hurt = gameAiCountedInjury(plan, plan.side, p) == 2 && !starterOut(plan, p);
        }
        // A change planned in minute 60 with a hold of 5 is kept through 64 and dropped in 65.
        // With the clock standing there is no hold, and the plan is made anew.
        if (!hurt && clock.running && minute < plan.changeMinute + plan.holdMinutes)
            return false;
        // Also zeroes changeMinute, which is what makes gameAiPlanDecide load the line-up from the
        // team again.
        gameAiPlanClearPlanned(plan);
    }
    plan.holdMinutes = 5;
    gameAiPlanAverageForm(plan);
    if (gameAiPlanDecide(plan, coach)) {
        plan.changeMinute = gameAiGameMinute();
        return true;
    }
    return false;
}

// Unlike gameAiPlanFrame, this neither refreshes the status nor writes the list back to the team;
// the outcome stays in the plan records.
bool gameAiPlanAtStoppage(std::uint8_t force)
{
    if (gameAiGameMinute() == 0)
        return false;
    bool changed = false;
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeamPlan& plan = gameAiPlanOf(side);
        gameAiPlanSubsFromTeam(plan);
        changed = gameAiPlanSideStoppage(plan, gameAiCoachParamsOf(side), force) || changed;
    }
    return changed;
}

bool gameAiPlanSideStoppage(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t force)
{
    if (!gameAiPlanEnabled(plan))
        return false;
    if (gameAiPlanDiffersFromTeam(plan))
        gameAiPlanDropPending(plan);
    // Without a planned change the full decision is always taken, so a force of 0 holds it back
    // just while a plan is waiting.
    if (plan.subs.planned == 0)
        force = 1;
    if (anyStarterStopped(plan)) {
        gameAiPlanClearPlanned(plan);
        gameAiPlanLoadFromTeam(plan);
    }

    // Who is missing from the eleven: a badly or lightly hurt player starts
    // the plan afresh; a sent-off player only when the goal needs a keeper.
    bool injured = false, sentOffSeen = false, afresh = false, stopped = false;
    for (std::uint8_t slot = 0; slot <= 10 && !stopped; ++slot) {
        const std::uint8_t p = plan.working.order[slot] & 31;
        if (plan.active[p] != 0)
            continue;
        if (plan.sentOff[p] != 0) {
            sentOffSeen = true;
        } else if (gameAiCountedInjury(plan, plan.side, p) != 0) {
            injured = true;
            // If the plan already takes this injured player off, the search ends and his injury
            // does not cause a new plan.
            stopped = starterOut(plan, p);
        }
    }
    if (!stopped && injured) {
        afresh = true;
    } else if (sentOffSeen) {
        std::int32_t keeperRating = 0;
        const bool keeperNeeded = (plan.substitutionsLeft() != 0 && gameAiPlanKeeperIsOutfielder(plan)) ||
                                  gameAiBestKeeperSlot(plan, coach, &keeperRating) != 0;
        // The first line-up place is the one concerned here; a plan that already takes its player
        // off is left as it is.
        afresh = keeperNeeded && !starterOut(plan, plan.working.order[0]);
    }

    bool result = false;
    if (afresh) {
        gameAiPlanClearPlanned(plan);
        gameAiPlanAverageForm(plan);
        gameAiPlanLoadFromTeam(plan);
        if (plan.substitutionsOn() || plan.reshapeOn())
            result = gameAiReplaceInjured(plan, coach, plan.substitutionsOn(), plan.reshapeOn());
    }
    gameAiPlanAverageForm(plan);
    // The call stands first so that vacancies are looked at even when the injury step has already
    // changed something.
    if (plan.reshapeOn())
        result = gameAiFillVacancies(plan, coach, plan.substitutionsOn()) || result;
    if (force != 0)
        result = gameAiPlanDecide(plan, coach) || result;
    if (result)
        plan.changeMinute = gameAiGameMinute();
    return result;
}

// More than a test: it also sets the plan's two switches. A computer side gets both, any other
// side just the automatic options it has on, and with neither the plan stays idle.
bool gameAiPlanEnabled(gameAiTeamPlan& plan)
{
    if (matchMode() == 4)
        return false;
    if (plan.computerSide()) {
        plan.setSubstitutionsOn(true);
        plan.setReshapeOn(true);
    } else if (plan.autoSubstitute() || plan.autoReshape()) {
        plan.setSubstitutionsOn(plan.autoSubstitute());
        plan.setReshapeOn(plan.autoReshape());
    } else {
        return false;
    }
    if (gameAiPlanPendingValid(plan))
        return true;
    // A plan that contradicts its own pending pairs is dropped, and the side sits out this call.
    gameAiPlanDropPending(plan);
    return false;
}

bool gameAiPlanDecide(gameAiTeamPlan& plan, const gameAiCoachParams& coach)
{
    // Loads the line-up only when no change is waiting, since loading over a waiting plan would
    // lose the line-up it was built on.
    if (plan.subs.planned == 0 && plan.changeMinute == 0)
        gameAiPlanLoadFromTeam(plan);
    bool result = false;
    if (plan.substitutionsOn() || plan.reshapeOn())
        result = gameAiReplaceInjured(plan, coach, plan.substitutionsOn(), plan.reshapeOn());
    // Without a substitution left, the choice by score is skipped entirely, including its
    // reshapes; injuries have been dealt with by then.
    if (plan.substitutionsLeft() <= 0)
        return result;
    if (anyStarterStopped(plan))
        return result;
    const std::int32_t minute = gameAiGameMinute();
    const ClockView clock = clockNow();
    const bool runs = clock.running && !clock.over;
    // With the clock standing, the side goes on only after minute 45 and when it needs no more
    // goals: 1-0 up in minute 70 passes, a level score does not.
    if (!runs && !((minute > 45 || clock.running) && gameAiGoalsNeeded(plan.side) <= 0))
        return result;
    return gameAiPlanRun(plan, coach) || result;
}

bool gameAiPlanRun(gameAiTeamPlan& plan, const gameAiCoachParams& coach)
{
    bool result = false;
    switch (gameAiPlanChoose(plan.side, coach)) {
    case 1: result = gameAiStatsAttackChange(plan, coach); break;
    case 2: result = gameAiStatsDefenceChange(plan, coach); break;
    case 3:
        // The reshape goes first and the player change follows whatever it returned, so one
        // decision can do both.
        result = gameAiTryAttackReshape(plan, coach);
        result = gameAiStatsAttackChange(plan, coach) || result;
        break;
    case 4:
        result = gameAiTryDefenceReshape(plan, coach);
        result = gameAiStatsDefenceChange(plan, coach) || result;
        break;
    default: break;
    }
    // Tired players are considered under every plan number, 0 included, as long as a substitution
    // remains after the changes above.
    if (plan.substitutionsLeft() > 0)
        result = gameAiTiredChange(plan, coach) || result;
    return result;
}

bool gameAiReplaceInjured(gameAiTeamPlan& plan, const gameAiCoachParams& coach, bool subsOn, bool reshapeOn)
{
    bool result = false;
    // The whole eleven is searched for level 2 before level 1. With one substitution left, a badly
    // hurt player in slot 9 gets it ahead of a lightly hurt one in slot 3.
    for (std::uint8_t level = 2; level >= 1; --level) {
        for (std::uint8_t slot = 0; slot <= 10; ++slot) {
            if (gameAiCountedInjury(plan, plan.side, plan.working.order[slot]) != level)
                continue;
            // A badly hurt player who cannot be substituted is covered by moving the others; a
            // lightly hurt one is not.
            if (level == 2 && reshapeOn && (!subsOn || plan.substitutionsLeft() == 0))
                result = gameAiFillVacancies(plan, coach, subsOn) || result;
            if (subsOn && plan.substitutionsLeft() != 0)
                result = gameAiSubstituteSlot(plan, coach, slot, 4) || result;
        }
    }
    return result;
}

bool gameAiReplaceInjuredIfOn(gameAiTeamPlan& plan, const gameAiCoachParams& coach)
{
    if (!plan.substitutionsOn() && !plan.reshapeOn())
        return false;
    return gameAiReplaceInjured(plan, coach, plan.substitutionsOn(), plan.reshapeOn());
}

bool gameAiFillVacanciesIfOn(gameAiTeamPlan& plan, const gameAiCoachParams& coach)
{
    return plan.reshapeOn() && gameAiFillVacancies(plan, coach, plan.substitutionsOn());
}

// ------------------------------------------------------------ the plan record

void gameAiPlanClearPlanned(gameAiTeamPlan& plan)
{
    // Wipes just the entries behind the made ones, so substitutions already carried out stay on
    // record. The count is zeroed afterwards because the loop needs it.
    for (std::uint8_t i = 0; i < plan.subs.planned && plan.subs.made + i < 7; ++i)
        plan.subs.entries[plan.subs.made + i] = gameAiSubsEntry{};
    plan.subs.planned = 0;
    plan.changeMinute = 0;
    for (std::uint8_t i = 0; i < plan.pendingCount && i < 7; ++i)
        plan.pendingIn[i] = plan.pendingOut[i] = 255;
    plan.pendingCount = 0;
}

bool gameAiPlanPendingValid(const gameAiTeamPlan& plan)
{
    // Before a change has been dated, the one contradiction is a planned entry without any pending
    // pair.
    if (plan.changeMinute == 0)
        return !(plan.pendingCount == 0 && plan.subs.planned > 0);
    if (plan.pendingCount > 0 && plan.subs.planned == 0)
        return false;
    // Each pending pair must appear among the planned entries with both players the same: a pair
    // of 14 in and 7 out is not met by 14 in and 8 out.
    for (std::uint8_t i = 0; i < plan.pendingCount && i < 7; ++i) {
        bool found = false;
        for (std::uint8_t k = 0; k < plan.subs.planned && plan.subs.made + k < 7 && !found; ++k) {
            const gameAiSubsEntry& e = plan.subs.entries[plan.subs.made + k];
            found = e.in == plan.pendingIn[i] && e.out == plan.pendingOut[i];
        }
        if (!found)
            return false;
    }
    return true;
}

void gameAiPlanDropPending(gameAiTeamPlan& plan)
{
    if (plan.changeMinute != 0) {
        plan.changeMinute = 0;
        // Pairs are undone from the last to the first, and each removes at most one planned entry.
        for (int i = static_cast<int>(plan.pendingCount < 7 ? plan.pendingCount : 7) - 1; i >= 0; --i) {
            // The last planned entry with the same pair goes; the ones behind
            // it move down and the seventh becomes unused.
            for (int k = plan.subs.planned - 1; k >= 0; --k) {
                const int at = plan.subs.made + k;
                if (at >= 7)
                    continue;
                const gameAiSubsEntry& e = plan.subs.entries[at];
                if (e.in != plan.pendingIn[i] || e.out != plan.pendingOut[i])
                    continue;
                // With 1 made and 3 planned in entries 1 to 3, removing entry 2 moves entry 3 into
                // its place and leaves 2 planned. Made entries lie in front and never move.
                for (int j = at; j < 6; ++j)
                    plan.subs.entries[j] = plan.subs.entries[j + 1];
                plan.subs.entries[6] = gameAiSubsEntry{};
                --plan.subs.planned;
                break;
            }
        }
        for (int i = 0; i < 7; ++i)
            plan.pendingIn[i] = plan.pendingOut[i] = 255;
        plan.pendingCount = 0;
    }
    // Done even when nothing was pending, so the plan's line-up matches the team's after every
    // drop.
    gameAiPlanLoadFromTeam(plan);
}

void gameAiPlanSubsFromTeam(gameAiTeamPlan& plan)
{
    const game::Manager* m = game::Manager::current();
    const game::TeamManager* t = m != nullptr ? m->teams[plan.side == 1 ? 1 : 0] : nullptr;
    if (t == nullptr)
        return;
    // The team keeps each entry's incoming index first and the outgoing one
    // second, then the two spare bytes, the reason and three more.
    plan.subs.planned = t->subsPending;
    plan.subs.made = t->subsDone;
    for (int i = 0; i < 7; ++i) {
        const game::TeamManager::SubsSlot& from = t->subsList[i];
        gameAiSubsEntry& e = plan.subs.entries[i];
        // The names cross on purpose: the slot's out field holds the incoming player, so a
        // straight copy by name would swap the two.
        e.in = from.out;
        e.out = from.in;
        e.spare[0] = from.minute;
        e.spare[1] = from.position;
        e.reason = from.extra[0];
        // The first extra byte is the reason, so the tail starts at the second.
        for (int k = 0; k < 3; ++k)
            e.tail[k] = from.extra[k + 1];
    }
}

// The exact reverse of gameAiPlanSubsFromTeam. The two must be changed together, so that reading
// the list in and writing it back leaves the team's entries as they were.
void gameAiPlanSubsToTeam(const gameAiTeamPlan& plan)
{
    game::Manager* m = game::Manager::current();
    game::TeamManager* t = m != nullptr ? m->teams[plan.side == 1 ? 1 : 0] : nullptr;
    if (t == nullptr)
        return;
    t->subsPending = plan.subs.planned;
    t->subsDone = plan.subs.made;
    for (int i = 0; i < 7; ++i) {
        game::TeamManager::SubsSlot& to = t->subsList[i];
        const gameAiSubsEntry& e = plan.subs.entries[i];
        to.out = e.in;
        to.in = e.out;
        to.minute = e.spare[0];
        to.position = e.spare[1];
        to.extra[0] = e.reason;
        for (int k = 0; k < 3; ++k)
            to.extra[k + 1] = e.tail[k];
    }
}

// ------------------------------------------------------------ the match's hook

void gameTeamManagementStep([[maybe_unused]] game::Manager* m) { gameAiPlanFrame(); }
