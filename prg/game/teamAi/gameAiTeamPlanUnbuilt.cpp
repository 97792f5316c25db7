// Placeholders of what the team management reads of the competition, the
// coach and the squad, and of the work its plans do (substitutions,
// reshaping, vacancies, changes from the match statistics).
#include "prg/game/teamAi/gameAiTeamPlan.h"

#include "zq/zqUnbuilt.h"


bool gameAiFillVacancies(gameAiTeamPlan&, const gameAiCoachParams&, bool)
{
    KLV_UNBUILT();
    return false;
}

bool gameAiStatsAttackChange(gameAiTeamPlan&, const gameAiCoachParams&)
{
    KLV_UNBUILT();
    return false;
}

bool gameAiStatsDefenceChange(gameAiTeamPlan&, const gameAiCoachParams&)
{
    KLV_UNBUILT();
    return false;
}

bool gameAiTryAttackReshape(gameAiTeamPlan&, const gameAiCoachParams&)
{
    KLV_UNBUILT();
    return false;
}

bool gameAiTryDefenceReshape(gameAiTeamPlan&, const gameAiCoachParams&)
{
    KLV_UNBUILT();
    return false;
}
