// Placeholders of what the team management reads of the competition, the
// coach and the squad, and of the work its plans do (substitutions,
// reshaping, vacancies, changes from the match statistics).
#include "prg/game/teamAi/gameAiTeamPlan.h"

#include "zq/zqUnbuilt.h"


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

