// Placeholders of what the team management reads of the competition, the
// coach and the squad, and of the work its plans do (substitutions,
// reshaping, vacancies, changes from the match statistics).
#include "prg/game/teamAi/gameAiTeamPlan.h"

#include "zq/zqUnbuilt.h"


std::uint8_t gameAiBestKeeperSlot(gameAiTeamPlan&, const gameAiCoachParams&, std::int32_t*)
{
    KLV_UNBUILT();
    return 0;
}

std::uint8_t gameAiCountedInjury(gameAiTeamPlan&, std::uint8_t, std::uint8_t)
{
    KLV_UNBUILT();
    return 0;
}

bool gameAiSubstituteSlot(gameAiTeamPlan&, const gameAiCoachParams&, std::uint8_t, std::uint8_t)
{
    KLV_UNBUILT();
    return false;
}

bool gameAiFillVacancies(gameAiTeamPlan&, const gameAiCoachParams&, bool)
{
    KLV_UNBUILT();
    return false;
}

bool gameAiTiredChange(gameAiTeamPlan&, const gameAiCoachParams&)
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
