#pragma once
// The computer's team management: the plan record of each side (which
// players stand where in the working and the agreed line-up, the planned
// and pending substitutions, when the side last changed something, and the
// players' status), the step the open play runs every frame, the plan
// choice and the goal count it rests on.
#include <cstdint>

#include "prg/game/gameTypes.h"

// The coach's attitudes that the plan choice weighs.
struct gameAiCoachParams {
    std::uint8_t attackMind = 0;
    std::uint8_t defenceMind = 0;
};

// A line-up: the squad index in each slot (0..10 on the pitch, slot 0 the
// goalkeeper) and the formation block's 53 bytes.
struct gameAiLineup {
    std::uint8_t order[32] = {};
    std::uint8_t form[53] = {};
};

// The side's substitution record: planned entries run from index `made` to
// `made + planned - 1`. An unused entry is {255, 255, 255, 255, 0}.
struct gameAiSubsEntry {
    std::uint8_t in = 255, out = 255, spare[2] = {255, 255}, reason = 0, tail[3] = {};
};
struct gameAiSubsRecord {
    std::uint8_t planned = 0;
    std::uint8_t made = 0;
    gameAiSubsEntry entries[7];
};

struct gameAiTeamPlan {
    std::uint8_t side = 0;
    std::uint8_t control = 0;      // bit 0 computerSide, bit 1 autoSubstitute, bit 2 autoReshape
    std::uint8_t setupValue = 0;
    std::uint8_t mode = 0;         // bits 0-1 setupMode, bit 2 substitutionsOn, bit 3 reshapeOn
    std::uint32_t lastMinute = 0;
    std::uint32_t lastCountdown = 0;
    std::uint32_t changeMinute = 0;  // 0: no uncommitted change
    std::uint32_t holdMinutes = 5;
    std::uint8_t swapFlag = 0;
    std::uint8_t averageForm = 0;
    std::uint8_t pendingCount = 0;
    std::uint8_t messageByte = 0;
    std::uint8_t spare[2] = {};
    std::uint8_t pendingIn[7] = {255, 255, 255, 255, 255, 255, 255};
    std::uint8_t pendingOut[7] = {255, 255, 255, 255, 255, 255, 255};
    gameAiLineup applied;
    gameAiLineup working;
    gameAiSubsRecord subs;
    std::uint8_t active[32] = {};
    std::uint8_t canContinue[32] = {};
    std::uint8_t sentOff[32] = {};
    std::uint8_t injuryLevel[32] = {};

    bool computerSide() const { return (control & 1) != 0; }
    bool autoSubstitute() const { return (control & 2) != 0; }
    bool autoReshape() const { return (control & 4) != 0; }
    bool substitutionsOn() const { return (mode & 4) != 0; }
    bool reshapeOn() const { return (mode & 8) != 0; }
    void setSubstitutionsOn(bool on) { mode = static_cast<std::uint8_t>(on ? mode | 4 : mode & ~4); }
    void setReshapeOn(bool on) { mode = static_cast<std::uint8_t>(on ? mode | 8 : mode & ~8); }
    // Substitutions still open: the limit less those made and planned, as a
    // signed byte.
    std::int8_t substitutionsLeft() const;
};

// The record of each side (side 0 and 1; any other value reads side 0).
gameAiTeamPlan& gameAiPlanOf(std::uint8_t side);

// ---- what the plan choice reads of the competition
struct gameAiObjective {
    bool enabled = false;
    std::uint16_t own = 0, opp = 0;  // the score to reach (own 0x7FFF: out of reach)
};
struct gameAiObjectiveRecord {
    bool present = false;
    std::uint8_t kind = 0;
    bool secondOn = false;
    gameAiObjective first, second;
};
struct gameAiCompetitionView {
    bool present = false;  // a competition record exists
    std::int32_t kind = 0;  // 1 or 2; anything else counts as a plain match
    bool decisive = false;
    bool twoLeg = false;
    bool secondLeg = false;
    bool awayGoalsRule = false;
    std::int32_t firstLegGoals[2] = {0, 0};
    gameAiObjectiveRecord objective[2];  // per side, already chosen by its index
};

// Goals the side needs from here (0x7FFF: no reachable target), from the
// goals of both sides in this match and the competition.
std::int32_t gameAiGoalsNeededFor(std::uint8_t side, const std::int32_t goals[2], const gameAiCompetitionView& c);
// The plan code 0..4 (no change, attacking change, defensive change,
// attacking and defensive reshape with a change) for the game minute m.
std::uint8_t gameAiPlanChooseFor(std::uint8_t side, std::int32_t minute, std::int32_t needed,
                                 const gameAiCoachParams& coach, const gameAiCompetitionView& c);

// The same for the match in progress.
std::int32_t gameAiGoalsNeeded(std::uint8_t side);
std::uint8_t gameAiPlanChoose(std::uint8_t side, const gameAiCoachParams& coach);
gameAiCompetitionView gameAiCompetitionNow();
gameAiCoachParams gameAiCoachParamsOf(std::uint8_t side);

// The game minute (0..127) and the clock as the management reads it.
std::uint8_t gameAiGameMinute();

// ---- the management step
// Every open-play frame of a local match: both sides' status refreshed, the
// side's step run around a copy of its substitution record; true when
// either side changed its plan.
bool gameAiPlanFrame();
bool gameAiPlanSideStep(gameAiTeamPlan& plan, const gameAiCoachParams& coach);
// At every stoppage while changes are allowed (force: the network flag):
// both sides' steps around a copy of their substitution records, which the
// team-change message carries back; true when either side changed its plan.
bool gameAiPlanAtStoppage(std::uint8_t force);
bool gameAiPlanSideStoppage(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t force);
bool gameAiPlanEnabled(gameAiTeamPlan& plan);
bool gameAiPlanDecide(gameAiTeamPlan& plan, const gameAiCoachParams& coach);
bool gameAiPlanRun(gameAiTeamPlan& plan, const gameAiCoachParams& coach);
bool gameAiReplaceInjured(gameAiTeamPlan& plan, const gameAiCoachParams& coach, bool subsOn, bool reshapeOn);
bool gameAiReplaceInjuredIfOn(gameAiTeamPlan& plan, const gameAiCoachParams& coach);
bool gameAiFillVacanciesIfOn(gameAiTeamPlan& plan, const gameAiCoachParams& coach);

// ---- the plan record's upkeep
void gameAiPlanRefreshStatus(gameAiTeamPlan& plan);
void gameAiPlanClearPlanned(gameAiTeamPlan& plan);
bool gameAiPlanPendingValid(const gameAiTeamPlan& plan);
void gameAiPlanDropPending(gameAiTeamPlan& plan);
void gameAiPlanAverageForm(gameAiTeamPlan& plan);
void gameAiPlanLoadFromTeam(gameAiTeamPlan& plan);
bool gameAiPlanDiffersFromTeam(const gameAiTeamPlan& plan);
// Whether the working line-up's goalkeeper carries outfield bits.
bool gameAiPlanKeeperIsOutfielder(const gameAiTeamPlan& plan);
// The starter slot 0..10 of the best goalkeeper, 11 for none.
std::uint8_t gameAiBestKeeperSlot(gameAiTeamPlan& plan, const gameAiCoachParams& coach);
void gameAiPlanSubsFromTeam(gameAiTeamPlan& plan);
void gameAiPlanSubsToTeam(const gameAiTeamPlan& plan);

// ---- the work of the plans: substitutions, reshaping, vacancies and the
// changes from the match statistics
std::uint8_t gameAiCountedInjury(gameAiTeamPlan& plan, std::uint8_t side, std::uint8_t squadIndex);
bool gameAiSubstituteSlot(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t slot, std::uint8_t reason);
bool gameAiFillVacancies(gameAiTeamPlan& plan, const gameAiCoachParams& coach, bool subsOn);
bool gameAiTiredChange(gameAiTeamPlan& plan, const gameAiCoachParams& coach);
bool gameAiStatsAttackChange(gameAiTeamPlan& plan, const gameAiCoachParams& coach);
bool gameAiStatsDefenceChange(gameAiTeamPlan& plan, const gameAiCoachParams& coach);
bool gameAiTryAttackReshape(gameAiTeamPlan& plan, const gameAiCoachParams& coach);
bool gameAiTryDefenceReshape(gameAiTeamPlan& plan, const gameAiCoachParams& coach);
