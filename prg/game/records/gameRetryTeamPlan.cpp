// The team plan's status arrays in a retry frame.
#include "prg/game/records/gameRetryTeamPlan.h"

#include <cstring>

#include "prg/game/teamAi/gameAiTeamPlan.h"

namespace {

// Flattens a team plan's five status arrays into bytes and fills them again from such bytes. Both
// directions visit the arrays through one shared walker, so the order written is the order read.
template <class Plan, class F>
void eachArray(Plan& plan, F&& f)
{
    f(plan.active);
    f(plan.canContinue);
    f(plan.sentOff);
    f(plan.injuryLevel);
    f(plan.injuryMinute);
}

}  // namespace

void gameRetryPlanStatusSave(const gameAiTeamPlan& plan, std::vector<std::uint8_t>& out)
{
    eachArray(plan, [&out](const std::uint8_t(&a)[32]) { out.insert(out.end(), a, a + 32); });
}

bool gameRetryPlanStatusLoad(gameAiTeamPlan& plan, const std::uint8_t* image, std::uint32_t n)
{
    if (image == nullptr || n != kRetryPlanStatusSize)
        return false;
    // The length test above leaves exactly five steps of 32 bytes here.
    eachArray(plan, [&image](std::uint8_t(&a)[32]) {
        std::memcpy(a, image, 32);
        image += 32;
    });
    return true;
}
