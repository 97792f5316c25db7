// Filling vacated slots: when a starter has left the pitch without an
// injury (sent off), or the player in goal is no natural goalkeeper, players
// change slots so that the goal, the centre and side defence and the attack
// stay manned; for the goal a substitute may come on. Midfield slots are
// left empty.
#include "prg/game/teamAi/gameAiSquad.h"
#include "prg/game/teamAi/gameAiTeamWork.h"

namespace {

// The row is picked by the lowest bit of the player's footBit, and gameAiFillForward takes the
// first code in it that one of the eleven slots holds, so order means preference. Both rows hold
// the codes 29 to 40 once each. A code of 28 or less does not belong here, because that method
// counts only roles above 28 as attack.
constexpr std::uint8_t kForwardCodes[2][12] = {
    {38, 40, 36, 39, 37, 30, 29, 33, 35, 31, 34, 32},
    {38, 36, 40, 37, 39, 29, 30, 33, 31, 35, 32, 34},
};

bool activeAt(const gameAiTeamPlan& plan, std::uint32_t slot)
{
    // The order entry is a squad number. It must be below 32 before it indexes active[], so a slot
    // holding a larger number counts as not active.
    const std::uint8_t p = plan.working.order[slot];
    return p < 32 && plan.active[p] != 0;
}
std::uint8_t groupAt(const gameAiTeamPlan& plan, std::uint32_t slot) { return gameAiRoleGroup(plan.working.role(slot)); }

std::int32_t rateIn(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint32_t slot, std::uint8_t role,
                    const std::uint32_t masks[3])
{
    // The rating is for the role passed in, not the one the slot has, so a midfielder can be rated
    // as a defender before he moves. The order entry is not range-checked here; callers test
    // activeAt first.
    const std::uint8_t p = plan.working.order[slot];
    return gameAiRateAt(plan, gameAiStaminaPercent(plan.side, p), coach, p, role, masks);
}

void exchange(gameAiTeamPlan& plan, std::uint32_t a, std::uint32_t b)
{
    gameAiPlanSwapSlots(plan, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b));
    // gameAiFillGoal and gameAiFillSideBack also call gameAiPlanSwapSlots directly for a
    // preparatory move. That call sits outside this helper, so the flag is set here, by the
    // exchange that completes the fill.
    plan.swapFlag = 1;
}

// The active starter of a line rated highest at one of the codes (the first
// highest above 0), -1 for none.
std::int32_t bestOfLine(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t line,
                        std::initializer_list<std::uint8_t> codes, const std::uint32_t masks[3])
{
    std::int32_t chosen = -1, high = 0;
    for (std::uint8_t s = 0; s <= 10; ++s) {
        // Only active starters are candidates, so the departed player can never be chosen to fill
        // his own slot.
        if (!activeAt(plan, s) || gameAiRoleLine(plan.working.role(s)) != line)
            continue;
        for (std::uint8_t code : codes) {
            const std::int32_t r = rateIn(plan, coach, s, code, masks);
            // With several codes a player counts with his best one, and the strict comparison
            // keeps the earlier slot on a tie. If slot 6 rates 60 and 72 and slot 7 rates 72, slot
            // 6 stays chosen.
            if (r > high) {
                high = r;
                chosen = s;
            }
        }
    }
    return chosen;
}

std::int32_t bestOfMidfieldThenAttack(gameAiTeamPlan& plan, const gameAiCoachParams& coach,
                                      std::initializer_list<std::uint8_t> codes, const std::uint32_t masks[3])
{
    // The attack is searched only when midfield yields nobody, so a midfielder rated 40 is taken
    // before a forward rated 90.
    const std::int32_t c = bestOfLine(plan, coach, 2, codes, masks);
    return c >= 0 ? c : bestOfLine(plan, coach, 3, codes, masks);
}

}  // namespace

bool gameAiFillVacancies(gameAiTeamPlan& plan, const gameAiCoachParams& coach, bool subsOn)
{
    bool filled = false;
    for (std::uint8_t i = 0; i <= 10; ++i) {
        // The order is read afresh on each turn because the fills below swap slots during the
        // walk. A departed player moved to a later slot is met again there and judged by that
        // slot's role.
        const std::uint8_t p = plan.working.order[i];
        if (p >= 32)
            continue;
        // Role 0 is the goal: it needs filling when its player is gone for whatever reason or has
        // outfield bits set. Elsewhere an inactive player counts only while canContinue is
        // nonzero.
        const bool needs = plan.working.role(i) == 0
                               ? gameAiMemberOf(plan.side, p).outfieldBits != 0 || plan.active[p] == 0
                               : plan.active[p] == 0 && plan.canContinue[p] != 0;
        if (!needs || gameAiPlanIsPlannedOut(plan, p))
            continue;
        // Groups 5 to 9 match no branch, which is what leaves midfield empty. Each fill call
        // stands left of the || so that it still runs when an earlier slot has already set filled.
        const std::uint8_t g = groupAt(plan, i);
        if (g == 0)
            filled = gameAiFillGoal(plan, coach, i, subsOn) || filled;
        else if (g <= 3)
            filled = gameAiFillCentreBack(plan, coach, i) || filled;
        else if (g == 4)
            filled = gameAiFillSideBack(plan, coach, i) || filled;
        else if (g >= 10 && g <= 12)
            filled = gameAiFillForward(plan, coach) || filled;
    }
    return filled;
}

bool gameAiFillGoal(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t slot, bool subsOn)
{
    if (slot > 10)
        return false;
    static const std::uint32_t kKeeperMasks[3] = {0, 0, 0x1000000};
    std::int32_t r[32];
    // The ratings in r are indexed by squad number, not by slot, which is why they are read below
    // as r[q].
    gameAiRateSquad(plan, r, coach, kKeeperMasks, 0);
    std::int32_t rb = 0, rs = 0;
    gameAiBestBench(plan, coach, 0, &rb);
    std::uint8_t bs = gameAiBestKeeperSlot(plan, coach, &rs);
    // No starter at all who can keep goal counts as an outfield player there.
    const bool outfield = bs > 10 || gameAiMemberOf(plan.side, plan.working.order[bs]).outfieldBits != 0;

    // A substitution is tried only if the bench rating is strictly higher than the best starter's:
    // 40 against 40 leaves the matter to the starters.
    if (subsOn && plan.substitutionsLeft() != 0 && outfield && rs < rb) {
        if (activeAt(plan, slot)) {
            // The outfield player in goal goes back to a slot a departed
            // player left, the one whose player rated highest at its role.
            std::int32_t to = -1, high = 0;
            for (std::uint8_t s = 0; s <= 10; ++s) {
                if (activeAt(plan, s))
                    continue;
                const std::int32_t v = gameAiSquad().rateAtRoleDefault(coach, plan.side, plan.working.order[s],
                                                                       plan.working.role(s), 100);
                if (v > high) {
                    high = v;
                    to = s;
                }
            }
            // Nothing has been swapped yet at this point, so an outfield player in goal with no
            // vacated slot to return to simply stays there.
            if (to < 0)
                return false;
            gameAiPlanSwapSlots(plan, slot, static_cast<std::uint8_t>(to));
        }
        std::int32_t in = -1, high = 0;
        const std::uint32_t end = gameAiSquadLimit() < 32 ? gameAiSquadLimit() : 32;
        for (std::uint32_t s = 11; s < end; ++s) {
            const std::uint8_t q = plan.working.order[s];
            if (q >= 32)
                continue;
            // Without the keeper flag a player counts a quarter of his rating, in whole numbers. A
            // keeper rated 20 beats an outfielder rated 76, who counts 19, but loses to one rated
            // 84, who counts 21.
            const std::int32_t v = gameAiMemberOf(plan.side, q).keeperFlag != 0 ? r[q] : r[q] / 4;
            if (v > high) {
                high = v;
                in = static_cast<std::int32_t>(s);
            }
        }
        if (in >= 0) {
            // The player to go off is sought from the front backwards: forward, attacking
            // midfielder, holding midfielder, then the first usable starter. Each step runs only
            // while j is still negative.
            std::int32_t j = gameAiPickForward(plan, coach, plan.side);
            if (j < 0)
                j = gameAiPickAttackingMidfielder(plan, coach, plan.side);
            if (j < 0)
                j = gameAiPickHoldingMidfielder(plan, coach, plan.side);
            for (std::uint8_t s = 0; s <= 10 && j < 0; ++s)
                if (gameAiUsable(plan, plan.working.order[s]))
                    j = s;
            if (j < 0)
                return false;
            // The outgoing player stands in goal, so that the substitute
            // takes the goal when the plan is carried out.
            if (gameAiPlanAddSubstitution(plan, static_cast<std::uint8_t>(j), static_cast<std::uint8_t>(in), 7)) {
                exchange(plan, slot, static_cast<std::uint32_t>(j));
                return true;
            }
        }
    }
    // The best keeper slot is looked up again because the swap above may have moved players since
    // the first lookup. If he already stands in goal there is nothing to do.
    bs = gameAiBestKeeperSlot(plan, coach, &rs);
    if (bs == slot || bs > 10)
        return false;
    exchange(plan, slot, bs);
    return true;
}

bool gameAiFillCentreBack(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t slot)
{
    static const std::uint32_t kMasks[3] = {0, 0, 0x80000};
    // Whichever centre-back group is vacated, candidates are rated at role 3. They come from
    // midfield and attack, so no defender is moved, and the gap passes to the slot the chosen
    // player leaves.
    const std::int32_t c = bestOfMidfieldThenAttack(plan, coach, {3}, kMasks);
    if (c < 0 || slot > 10)
        return false;
    exchange(plan, slot, static_cast<std::uint32_t>(c));
    return true;
}

bool gameAiFillSideBack(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t slot)
{
    if (slot > 10)
        return false;
    std::uint32_t n = 0;
    std::int32_t o = -1;
    bool code8 = false;
    for (std::uint8_t s = 0; s <= 10; ++s) {
        const std::uint8_t g = groupAt(plan, s);
        // Slots of groups 2 and 3 count whether manned or not, while another side back counts only
        // if active. The vacated slot counts itself, so two central slots and the vacancy make 3
        // and no one is moved.
        if (g == 2 || g == 3)
            ++n;
        if (g == 4 && (activeAt(plan, s) || s == slot))
            ++n;
        if (g == 4 && s != slot) {
            o = s;
            code8 = code8 || plan.working.role(s) == 8;
        }
    }
    if (n >= 3)
        return false;
    static const std::uint32_t kMasks[3] = {0, 0, 0x80012};
    const std::int32_t c = bestOfMidfieldThenAttack(plan, coach, {8, 9}, kMasks);
    if (c < 0)
        return false;
    std::uint8_t target = slot;
    if (o >= 0) {
        // The chosen player wants the side the other side back holds: that
        // one moves across when he suits the vacated side.
        const bool dFirst = gameAiPlayerSuitsSide(1, plan.side, plan.working.order[c]);
        if (dFirst == code8) {
            const bool fFirst = gameAiPlayerSuitsSide(1, plan.side, plan.working.order[o]);
            if (fFirst == code8) {
                gameAiPlanSwapSlots(plan, static_cast<std::uint8_t>(o), slot);
                // After this swap the departed player sits in slot o, so that is now the slot the
                // chosen player must take.
                target = static_cast<std::uint8_t>(o);
            }
        }
    }
    exchange(plan, target, static_cast<std::uint32_t>(c));
    return true;
}

bool gameAiFillForward(gameAiTeamPlan& plan, const gameAiCoachParams& coach)
{
    // One active player with a role above 28 is enough to leave the attack alone, so this fill
    // acts only when no forward is left.
    for (std::uint8_t s = 0; s <= 10; ++s)
        if (activeAt(plan, s) && plan.working.role(s) > 28)
            return false;
    static const std::uint32_t kMasks[3] = {0, 0xd080, 0};
    std::int32_t chosen = -1, high = 0;
    for (std::uint8_t s = 0; s <= 10; ++s) {
        const std::uint8_t code = plan.working.role(s);
        if (!activeAt(plan, s) || code < 10 || code > 28)
            continue;
        // Every candidate is rated at role 38, the first code in both preference rows, even if he
        // ends up in another forward slot.
        const std::int32_t r = rateIn(plan, coach, s, 38, kMasks);
        if (r > high) {
            high = r;
            chosen = s;
        }
    }
    if (chosen < 0)
        return false;
    const std::uint8_t foot = gameAiMemberOf(plan.side, plan.working.order[chosen]).footBit & 1;
    for (std::uint8_t code : kForwardCodes[foot])
        for (std::uint8_t s = 0; s <= 10; ++s)
            if (plan.working.role(s) == code) {
                // The codes form the outer loop, so preference outweighs slot order. The slot
                // found is a vacated one, since the first loop has ruled out active players with
                // roles above 28.
                exchange(plan, static_cast<std::uint32_t>(chosen), s);
                return true;
            }
    return false;
}
