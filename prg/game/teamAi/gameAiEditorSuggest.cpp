// What the team management hands to the rest of the program: the kind of a
// side's uncommitted change for the match's announcement, and the change
// the computer would make that the formation editor shows.
#include "prg/game/teamAi/gameAiSquad.h"
#include "prg/game/teamAi/gameAiTeamWork.h"

// Works on a side's team plan, first judging a pending change and then building the computer's
// own. The first method compares how many of slots 1 to 10 fall in each role class under the
// working and the applied roles. The second takes the given plan through injury replacement, then
// a reshape, then substitutions, and reports through three optional outputs what it went through.
// Slot 0 takes no part in either loop.
std::uint8_t gameAiPlanChangeKind(const gameAiTeamPlan& plan)
{
    std::int32_t w[5] = {}, a[5] = {};
    for (std::uint8_t s = 1; s <= 10; ++s) {
        ++w[gameAiRoleClass(gameAiRoleGroup(plan.working.role(s)))];
        ++a[gameAiRoleClass(gameAiRoleGroup(plan.applied.role(s)))];
    }
    // Class 0 decides before the others: 4 applied and 3 working give 1 even if class 4 shrinks
    // too, while 4 applied and 5 working give 2. Class 1 counts only when class 0 is level.
    if (w[0] < a[0] || (w[0] == a[0] && w[1] < a[1]))
        return 1;
    if (w[0] > a[0])
        return 2;
    if (w[4] < a[4] || w[3] < a[3])
        return 2;
    return 0;
}

bool gameAiPlanEditorSuggest(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t* attackReshaped,
                             std::uint8_t* defenceReshaped, std::uint8_t* substituted)
{
    std::uint8_t ar = 0, dr = 0, sub = 0;
    gameAiPlanRefreshStatus(plan);
    gameAiPlanAverageForm(plan);
    bool changed = gameAiReplaceInjured(plan, coach, true, true);
    if (changed) {
        sub = 1;
        plan.changeMinute = 1;
    }
    if (plan.substitutionsLeft() > 0) {
        switch (gameAiPlanChoose(plan.side, coach)) {
        case 3:
            // The reshape call stands left of the || so that it still runs after an injury
            // replacement has set changed. The flag below is set even when the reshape returns
            // false.
            changed = gameAiAttackReshape(plan, coach) || changed;
            ar = 1;
            break;
        case 4:
            changed = gameAiDefenceReshape(plan, coach) || changed;
            dr = 1;
            break;
        default: break;
        }
        if (changed)
            plan.changeMinute = 1;
        if (plan.substitutionsLeft() != 0) {
            if (gameAiTiredSubstitutions(plan, coach, 0)) {
                changed = true;
                sub = 1;
            }
            if (ar != 0 || dr != 0) {
                // Whoever the reshape left in a role he is unsuited to goes.
                std::int32_t n = plan.substitutionsLeft();
                // n is read after the tired substitutions and drops only on a successful one, so
                // failed attempts use up nothing.
                for (std::uint8_t s = 1; s <= 10 && n > 0; ++s) {
                    const std::uint8_t p = plan.working.order[s];
                    const std::uint8_t g = gameAiRoleGroup(plan.working.role(s));
                    if (p < 32 && gameAiSquad().groupAptitude(plan.side, p, g) < 6 &&
                        gameAiSubstituteSlot(plan, coach, s, 5)) {
                        --n;
                        changed = true;
                    }
                }
            }
            if (changed)
                plan.changeMinute = 1;
        }
    }
    if (attackReshaped != nullptr)
        *attackReshaped = ar;
    if (defenceReshaped != nullptr)
        *defenceReshaped = dr;
    if (substituted != nullptr)
        *substituted = sub;
    return changed;
}
