#pragma once
// The computer's team management: the plan record of each side (which
// players stand where in the working and the agreed line-up, the planned
// and pending substitutions, when the side last changed something, and the
// players' status), the step the open play runs every frame, the plan
// choice and the goal count it rests on.
#include <cstdint>

#include "prg/game/gameSnapshot.h"
#include "prg/game/gameTypes.h"

// The coach parameter block of a team (sixteen values); the management
// reads four of them.
struct gameAiCoachParams {
    std::uint8_t values[16] = {};
    std::uint8_t attackMind() const { return values[0]; }
    std::uint8_t defenceMind() const { return values[1]; }
    // 5 and more count as 4.
    std::uint8_t changeEagerness() const { return values[6] < 4 ? values[6] : 4; }
    std::uint8_t fatigueTolerance() const { return values[14] < 4 ? values[14] : 4; }
};

// The formation block of a line-up (53 bytes): the two place bytes of slots
// 1..10, the role codes of slots 0..10, then a flag and a duty per slot.
constexpr std::uint32_t kAiFormPlaces = 0;
constexpr std::uint32_t kAiFormRoles = 20;
constexpr std::uint32_t kAiFormFlags = 31;
constexpr std::uint32_t kAiFormDuties = 42;

// A line-up: the squad index in each slot (0..10 on the pitch, slot 0 the
// goalkeeper) and the formation block.
struct gameAiLineup {
    std::uint8_t order[32] = {};
    std::uint8_t form[53] = {};
    std::uint8_t role(std::uint32_t slot) const { return slot <= 10 ? form[kAiFormRoles + slot] : 0; }
    void setRole(std::uint32_t slot, std::uint8_t code)
    {
        if (slot <= 10)
            form[kAiFormRoles + slot] = code;
    }
    // Slots 1..10 only (k 0 or 1).
    std::uint8_t place(std::uint32_t slot, std::uint32_t k) const
    {
        return slot >= 1 && slot <= 10 && k < 2 ? form[kAiFormPlaces + 2 * (slot - 1) + k] : 0;
    }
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

struct gameAiTeamPlan : public snapshotBase {
    static constexpr std::uint32_t kImageSize = 268;
    // Every field of the image in one big-endian word of its own.
    static constexpr std::uint32_t kPackedSize = 4 * (30 + 2 * 85 + 58);

    explicit gameAiTeamPlan(std::uint8_t side = 0);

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
    // The game minute at which the status refresh first saw each player's
    // injury (the team entry keeps no minute of its own).
    std::uint8_t injuryMinute[32] = {};

    void reset(std::uint8_t side);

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

    // ---- the retry image: the fields from `side` to the end of `subs`
    // (the status arrays are not part of it).
    std::uint32_t size() const override { return kImageSize; }
    void save(std::uint8_t* dst) const override;
    void load(std::uint32_t n, const std::uint8_t* src) override { loadTolerant(n, src); }
    std::uint32_t packedSize() const override { return kPackedSize; }
    void packBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;
    void unpackBigEndian(std::uint8_t* dst, const std::uint8_t* src) const override;

protected:
    void takeImage(const std::uint8_t* image) override;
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

// The game minute (0..127) and the clock as the management reads it:
// running, the period over, the countdown it compares while the clock
// stands, and the period (0 the first half).
std::uint8_t gameAiGameMinute();
struct gameAiClock {
    bool running = false;
    bool over = false;
    std::int32_t countdown = 0;
    std::int32_t period = 0;
};
gameAiClock gameAiClockNow();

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
// The starter slot 0..10 of the best goalkeeper among the active starters
// able to go on, 11 for none; its rating in *best.
std::uint8_t gameAiBestKeeperSlot(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::int32_t* best);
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

// ---- the plan record (construction, line-ups, pending substitutions)
void gameAiPlanResetAll();
void gameAiPlanResetSide(gameAiTeamPlan& plan, std::uint8_t side);
void gameAiPlanSetLineup(gameAiTeamPlan& plan, const std::uint8_t order[32], const std::uint8_t form[53]);
void gameAiPlanCommit(gameAiTeamPlan& plan);
bool gameAiPlanPendingCheck(gameAiTeamPlan& plan);
void gameAiPlanResync(std::uint8_t side);
std::uint8_t gameAiPlanKeeperForTeam(std::uint8_t side);
std::int8_t gameAiPlanSubstitutionsLeft(const gameAiTeamPlan& plan);
bool gameAiPlanIsPlannedOut(const gameAiTeamPlan& plan, std::uint8_t squadIndex);
bool gameAiPlanIsPlannedIn(const gameAiTeamPlan& plan, std::uint8_t squadIndex);
void gameAiPlanSetControl(std::uint8_t side, std::uint8_t bits);
void gameAiPlanClearControl(std::uint8_t side, std::uint8_t bits);
bool gameAiPlanAutoReshape(std::uint8_t side);
bool gameAiPlanAutoSubstitute(std::uint8_t side);
bool gameAiPlanComputerSide(std::uint8_t side);
void gameAiPlanUpdateComputerSide(std::uint8_t side);
std::uint8_t gameAiPlanSetupMode(std::uint8_t side);
void gameAiPlanSetSetupMode(std::uint8_t side, std::uint8_t v);
std::uint8_t gameAiPlanSetupValue(std::uint8_t side);
void gameAiPlanSetSetupValue(std::uint8_t side, std::uint8_t v);
void gameAiPlanSetActive(gameAiTeamPlan& plan, std::uint8_t squadIndex, std::uint8_t v);
void gameAiPlanSetCanContinue(gameAiTeamPlan& plan, std::uint8_t squadIndex, std::uint8_t v);
void gameAiPlanSetSentOff(gameAiTeamPlan& plan, std::uint8_t squadIndex, std::uint8_t v);
void gameAiPlanSetInjuryLevel(gameAiTeamPlan& plan, std::uint8_t squadIndex, std::uint8_t v);
void gameAiPlanSetRole(gameAiTeamPlan& plan, std::uint8_t slot, std::uint8_t code);
void gameAiPlanSwapSlots(gameAiTeamPlan& plan, std::uint8_t i, std::uint8_t j);
// The working slot (0..31) of a squad index, -1 when it stands nowhere.
std::int32_t gameAiPlanSlotOf(const gameAiTeamPlan& plan, std::uint8_t squadIndex);
// Exchanges the slots of two squad indices in a 32-entry order.
void gameAiOrderSwapPlayers(std::uint8_t order[32], std::uint8_t a, std::uint8_t b);
void gameAiRoleMasks(std::uint8_t group, std::uint32_t masks[3]);
std::uint8_t gameAiRoleClass(std::uint8_t group);
// Role group (0..12) and line (0 goal, 1 defence, 2 midfield, 3 attack).
std::uint8_t gameAiRoleGroup(std::uint8_t code);
std::uint8_t gameAiRoleLine(std::uint8_t code);
std::uint8_t gameAiGroupLine(std::uint8_t group);
