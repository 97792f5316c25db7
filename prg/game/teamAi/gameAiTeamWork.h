#pragma once
// The work of the team management's plans on a side's plan record: the
// substitution engine, the reshaping of the formation, the filling of
// vacated slots, the changes from the match statistics and the formation
// editor's suggestion.
#include <cstdint>

#include "prg/game/teamAi/gameAiTeamPlan.h"

// ---- substitutions
bool gameAiUsable(const gameAiTeamPlan& plan, std::uint8_t p);
bool gameAiLimitOk(const gameAiTeamPlan& plan, std::uint8_t out, std::uint8_t in);
std::int32_t gameAiRateAt(gameAiTeamPlan& plan, std::int32_t fitness, const gameAiCoachParams& coach, std::uint8_t p,
                          std::uint8_t role, const std::uint32_t masks[3]);
void gameAiRateSquad(gameAiTeamPlan& plan, std::int32_t ratings[32], const gameAiCoachParams& coach,
                     const std::uint32_t masks[3], std::uint8_t role);
void gameAiSlotMasks(const gameAiTeamPlan& plan, std::uint32_t masks[11][3]);
// Bench slot of the best active bench player for a group, -1 for none.
std::int32_t gameAiBestBench(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t group,
                             std::int32_t* best);
bool gameAiPlanAddSubstitution(gameAiTeamPlan& plan, std::uint8_t outSlot, std::uint8_t inSlot, std::uint8_t reason);
bool gameAiSubstitute(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t slot,
                      const std::uint32_t masks[3], std::uint8_t reason);
void gameAiStarterFitness(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::int32_t fit[11]);
// -1: no change now; else the substitutions the side keeps back.
std::int32_t gameAiChangeGate(const gameAiCoachParams& coach, const gameAiTeamPlan& plan, const std::uint8_t chance[5],
                              const std::uint8_t (*reserve)[7]);
bool gameAiTiredSubstitutions(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::int32_t reserve);
float gameAiPlayerMatchScore(const gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t p);
float gameAiSlotScore(const gameAiTeamPlan& plan, std::uint8_t slot, const gameAiCoachParams& coach,
                      std::uint8_t group, std::uint8_t side);

// ---- reshaping
bool gameAiDefenceReshape(gameAiTeamPlan& plan, const gameAiCoachParams& coach);
bool gameAiAttackReshape(gameAiTeamPlan& plan, const gameAiCoachParams& coach);
bool gameAiRegroupSlot(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t slot, std::uint8_t group);
// The formation summary (six representative codes, fourteen group counts)
// of the working formation counting only active starters.
void gameAiActiveGroupCounts(const gameAiTeamPlan& plan, std::uint8_t summary[20]);
std::int32_t gameAiLineDifference(const gameAiTeamPlan& plan, std::uint8_t line);
std::int32_t gameAiPickHoldingMidfielder(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t side);
std::int32_t gameAiPickAttackingMidfielder(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t side);
std::int32_t gameAiPickForward(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t side);
void gameAiTrySideBack(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t slot);
std::int32_t gameAiWeakestCentreBack(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t side,
                                     std::int32_t* best);

// ---- vacancies
bool gameAiFillGoal(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t slot, bool subsOn);
bool gameAiFillCentreBack(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t slot);
bool gameAiFillSideBack(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t slot);
bool gameAiFillForward(gameAiTeamPlan& plan, const gameAiCoachParams& coach);

// ---- the formation editor and the match's hand-over
std::uint8_t gameAiPlanChangeKind(const gameAiTeamPlan& plan);
bool gameAiPlanEditorSuggest(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t* attackReshaped,
                             std::uint8_t* defenceReshaped, std::uint8_t* substituted);
