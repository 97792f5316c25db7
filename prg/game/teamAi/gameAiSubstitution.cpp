// The substitution engine of the team management: who may be used, how a
// squad player is rated for a role, the best replacement for a starter
// (including the double change in which another starter moves into the
// vacated slot), the record of a planned substitution, and the change of
// tired players after every plan.
#include <algorithm>

#include "prg/game/teamAi/gameAiSquad.h"
#include "prg/game/teamAi/gameAiTeamWork.h"
#include "prg/system/utility/sysRandom.h"

namespace {

// Decides whether a side should replace a starter and, if so, writes the change into its plan. For
// tired players, gameAiTiredChange passes a gate, ranks the starters by fitness and sends the
// weakest slots through gameAiSubstituteSlot, which may alter the slot's role, to
// gameAiSubstitute, which compares ratings and hands the winner to gameAiPlanAddSubstitution. They
// share one gameAiTeamPlan, whose working.order holds player numbers, starters in slots 0 to 10
// and the bench from 11. Slot and player number are different things here, and both are checked
// against 32. The coach's settings index the five-row tables, so they must lie between 0 and 4.
constexpr std::uint8_t kStaminaScaling[5] = {115, 105, 100, 95, 90};
// Percent chance, by change eagerness, that a check for tired players goes ahead. The draw runs
// from 0 to 99, so the 100 in the last row lets it through every time.
constexpr std::uint8_t kTiredChance[5] = {60, 70, 80, 90, 100};
// The highest fitness that still counts as tired, by fatigue tolerance: at tolerance 2 a starter
// on 29 may be taken off, one on 30 stays.
constexpr std::uint8_t kFitnessThreshold[5] = {35, 32, 29, 25, 20};
// Game minutes, by change eagerness (row) and number of substitutions to hold back (column). The
// minutes never rise along a row, so the later it gets, the fewer changes gameAiChangeGate holds
// back.
constexpr std::uint8_t kTiredReserve[5][7] = {
    {90, 80, 80, 70, 60, 60, 50}, {80, 80, 70, 70, 50, 50, 40}, {80, 70, 70, 50, 50, 40, 40},
    {75, 65, 65, 45, 45, 35, 35}, {65, 65, 50, 50, 40, 30, 30},
};

bool onPitch(const gameAiTeamPlan& plan, std::uint8_t p)
{
    for (int slot = 0; slot <= 10; ++slot)
        if (plan.working.order[slot] == p)
            return true;
    return false;
}

// The last bench slot (the squad limit, never beyond 31) plus one.
std::uint32_t benchEnd() { return std::min<std::uint32_t>(gameAiSquadLimit(), 32); }

// The slot's player's fitness as a rating takes it: 100 above 60 %.
std::int32_t ratingFitness(std::int32_t f) { return f > 60 ? 100 : f; }

std::int32_t rateHalved(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t p, std::uint8_t role,
                        const std::uint32_t masks[3], std::int32_t fitness)
{
    // A counted injury of level 2 halves the rating, rounding down: 75 becomes 37.
    std::int32_t r = gameAiSquad().rateAtRole(coach, plan.side, p, role, masks, fitness);
    if (gameAiCountedInjury(plan, plan.side, p) == 2)
        r /= 2;
    return r;
}

}  // namespace

// A player already named in a planned change, on either end, can't be used again. A starter fails
// on a second booking or a red card, while a bench player must be in the match squad and free of
// both blocks.
bool gameAiUsable(const gameAiTeamPlan& plan, std::uint8_t p)
{
    if (p >= 32 || gameAiPlanIsPlannedOut(plan, p) || gameAiPlanIsPlannedIn(plan, p))
        return false;
    const gameAiSquadMember m = gameAiMemberOf(plan.side, p);
    if (onPitch(plan, p))
        return m.bookings < 2 && m.redCard == 0;
    return m.inMatch != 0 && m.changeBlock == 0 && m.benchBlock == 0;
}

// The quota can only be exceeded when a flagged player replaces an unflagged one, so other pairs
// pass at once. With a quota of 3, such a change is allowed while two flagged starters are on and
// refused once there are three.
bool gameAiLimitOk(const gameAiTeamPlan& plan, std::uint8_t out, std::uint8_t in)
{
    if (gameAiMemberOf(plan.side, in).quotaFlag == 0 || gameAiMemberOf(plan.side, out).quotaFlag != 0)
        return true;
    std::uint32_t count = 0;
    for (int slot = 0; slot <= 10; ++slot)
        count += gameAiMemberOf(plan.side, plan.working.order[slot]).quotaFlag != 0 ? 1 : 0;
    return count < gameAiSquad().quota();
}

// The result is 0 not only for an uninjured player but also for one who is already in the plan, is
// otherwise unusable or can't continue, so it must not be read as proof of full health.
std::uint8_t gameAiCountedInjury(gameAiTeamPlan& plan, std::uint8_t, std::uint8_t p)
{
    if (p >= 32 || !gameAiUsable(plan, p) || plan.canContinue[p] == 0)
        return 0;
    // An injury counts only five game minutes after it happened.
    const std::int32_t m = gameAiGameMinute();
    return plan.injuryMinute[p] <= m - 5 ? plan.injuryLevel[p] : 0;
}

// Applies the same cut as ratingFitness: a stamina of 61 is rated as 100, one of 60 as 60.
std::int32_t gameAiRateAt(gameAiTeamPlan& plan, std::int32_t f, const gameAiCoachParams& coach, std::uint8_t p,
                          std::uint8_t role, const std::uint32_t masks[3])
{
    return rateHalved(plan, coach, p, role, masks, f <= 60 ? f : 100);
}

// Fills all 32 ratings, indexed by player number and not by slot. A rating of 0 means the player
// is out of the question, and the searches in gameAiSubstitute skip it because they only accept
// values above 0.
void gameAiRateSquad(gameAiTeamPlan& plan, std::int32_t ratings[32], const gameAiCoachParams& coach,
                     const std::uint32_t masks[3], std::uint8_t role)
{
    for (std::uint8_t i = 0; i < 32; ++i) {
        // gameAiUsable looks at benchBlock only for players off the pitch, so it is tested again
        // here to cover the starters.
        const bool ok = gameAiUsable(plan, i) && plan.active[i] != 0 && gameAiMemberOf(plan.side, i).benchBlock == 0;
        ratings[i] = ok ? gameAiRateAt(plan, gameAiStaminaPercent(plan.side, i), coach, i, role, masks) : 0;
    }
}

// Reads the roles as they stand now, so it has to run after any setRole whose effect the masks
// should show. A slot without a valid player counts as not sent off.
void gameAiSlotMasks(const gameAiTeamPlan& plan, std::uint32_t masks[11][3])
{
    std::uint8_t roles[11], notSentOff[11];
    for (std::uint32_t i = 0; i <= 10; ++i) {
        roles[i] = plan.working.role(i);
        const std::uint8_t p = plan.working.order[i];
        notSentOff[i] = p < 32 && plan.sentOff[p] != 0 ? 0 : 1;
    }
    gameAiSquad().slotMasks(roles, notSentOff, plan.working.form + kAiFormPlaces, masks);
}

// Returns the bench slot, or -1 with a best of 0 when nobody rates above 0. On equal ratings the
// lower slot wins. The rating takes a fixed 100 instead of the player's own stamina.
std::int32_t gameAiBestBench(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t g, std::int32_t* best)
{
    std::int32_t bestRating = 0, slot = -1;
    if (gameAiSquadLimit() > 11) {
        for (std::uint32_t s = 11; s < benchEnd(); ++s) {
            const std::uint8_t p = plan.working.order[s];
            if (p >= 32 || plan.active[p] == 0)
                continue;
            const std::int32_t r = gameAiRateForGroup(g, plan.side, p, coach, 100);
            if (r > bestRating) {
                bestRating = r;
                slot = static_cast<std::int32_t>(s);
            }
        }
    }
    if (best != nullptr)
        *best = bestRating;
    return slot;
}

// Searches the starters only, for role group 0. Here 11, one past the last starter slot, means
// that none was found, unlike the -1 of gameAiBestBench.
std::uint8_t gameAiBestKeeperSlot(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::int32_t* best)
{
    std::int32_t bestRating = 0;
    std::uint8_t slot = 11;
    for (std::uint8_t s = 0; s <= 10; ++s) {
        const std::uint8_t p = plan.working.order[s];
        if (p >= 32 || plan.active[p] == 0 || plan.canContinue[p] == 0)
            continue;
        const std::int32_t r = gameAiRateForGroup(0, plan.side, p, coach, 100);
        if (r > bestRating) {
            bestRating = r;
            slot = s;
        }
    }
    if (best != nullptr)
        *best = bestRating;
    return slot;
}

// Takes slots, not player numbers, and changes nothing in the plan unless every check passes.
bool gameAiPlanAddSubstitution(gameAiTeamPlan& plan, std::uint8_t outSlot, std::uint8_t inSlot, std::uint8_t reason)
{
    if (outSlot >= 32 || inSlot >= 32 || plan.substitutionsLeft() <= 0)
        return false;
    const std::uint8_t p = plan.working.order[outSlot], q = plan.working.order[inSlot];
    if (p >= 32 || q >= 32 || onPitch(plan, q))
        return false;
    // The player going off must sit in a starter slot and both players within the squad limit.
    const std::int32_t ps = gameAiPlanSlotOf(plan, p), qs = gameAiPlanSlotOf(plan, q);
    const std::int32_t limit = static_cast<std::int32_t>(gameAiSquadLimit());
    if ((ps >= 11 && ps < limit) || ps >= limit || qs >= limit)
        return false;
    if (!gameAiUsable(plan, p) || !gameAiUsable(plan, q) || !gameAiLimitOk(plan, p, q))
        return false;
    if (plan.subs.made + plan.subs.planned >= 7 || plan.pendingCount >= 7)
        return false;
    // Made and planned substitutions share one array, the planned ones following the made ones:
    // with two made and one planned, the new entry gets index 3. The check above keeps that index
    // at 6 or less.
    gameAiSubsEntry& e = plan.subs.entries[plan.subs.made + plan.subs.planned];
    e.in = q;
    e.out = p;
    e.spare[0] = e.spare[1] = 255;
    e.reason = reason;
    ++plan.subs.planned;
    // The same pair also goes into the pending lists, which have their own counter and their own
    // limit of seven.
    plan.pendingIn[plan.pendingCount] = q;
    plan.pendingOut[plan.pendingCount] = p;
    ++plan.pendingCount;
    return true;
}

// Compares three outcomes over two slots: no change, a plain swap with the bench, and the double
// change. The masks passed in must belong to the slot's current role, since they are used together
// with it.
bool gameAiSubstitute(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t slot,
                      const std::uint32_t masks[3], std::uint8_t reason)
{
    if (slot > 10)
        return false;
    const std::uint8_t p0 = plan.working.order[slot];
    if (p0 >= 32)
        return false;
    std::uint32_t m[11][3];
    gameAiSlotMasks(plan, m);
    std::int32_t r[32];
    gameAiRateSquad(plan, r, coach, masks, plan.working.role(slot));
    // The player going off must not be found as the best man for his own slot.
    r[p0] = 0;
    // Bench players whose entry would break the quota drop out of the first search.
    for (std::uint32_t s = 11; s < 32; ++s) {
        const std::uint8_t q = plan.working.order[s];
        if (q < 32 && !gameAiLimitOk(plan, p0, q))
            r[q] = 0;
    }
    // The starter best suited to the vacated role.
    std::uint8_t s1 = slot;
    // Stays at 0, with s1 equal to slot, when no other starter has a rating for the role.
    std::int32_t max1 = 0;
    for (std::uint8_t s = 0; s <= 10; ++s) {
        const std::uint8_t q = plan.working.order[s];
        if (q < 32 && r[q] > max1) {
            max1 = r[q];
            s1 = s;
        }
    }
    if (gameAiSquadLimit() <= 11)
        return false;
    // The best bench player for the vacated role, and for the role of s1.
    std::uint8_t s2 = slot;
    std::int32_t max2 = 0;
    for (std::uint32_t s = 11; s < benchEnd(); ++s) {
        const std::uint8_t q = plan.working.order[s];
        if (q < 32 && r[q] > max2) {
            max2 = r[q];
            s2 = static_cast<std::uint8_t>(s);
        }
    }
    if (s2 == slot)
        return false;
    // From here on r holds ratings for the role of s1; max1 and max2 keep the results for the
    // vacated role.
    gameAiRateSquad(plan, r, coach, m[s1], plan.working.role(s1));
    std::uint8_t s3 = slot;
    std::int32_t max3 = 0;
    for (std::uint32_t s = 11; s < benchEnd(); ++s) {
        const std::uint8_t q = plan.working.order[s];
        if (q < 32 && r[q] > max3) {
            max3 = r[q];
            s3 = static_cast<std::uint8_t>(s);
        }
    }
    if (s3 == slot)
        return false;

    const std::uint8_t p1 = plan.working.order[s1];
    const std::int32_t r1 =
        rateHalved(plan, coach, p1, plan.working.role(s1), m[s1], ratingFitness(gameAiStaminaPercent(plan.side, p1)));
    // A starter who is not active keeps 0 here, so any bench player with a rating beats him.
    std::int32_t r0 = 0;
    if (plan.active[p0] != 0) {
        // Eagerness shifts the stamina before the cut at 60. A stamina of 55 becomes 63 at
        // eagerness 0 and is rated as 100, but becomes 49 at eagerness 4 and is rated as 49, which
        // makes a change likelier.
        std::int32_t f0 = gameAiStaminaPercent(plan.side, p0) * kStaminaScaling[coach.changeEagerness()] / 100;
        f0 = ratingFitness(std::min(f0, 100));
        r0 = rateHalved(plan, coach, p0, plan.working.role(slot), masks, f0);
    }
    // Each side of the comparison is the sum for both slots. With max1 70, max3 65, max2 60 and r1
    // 68, the double change gives 135 against 128 and is preferred; it is then dropped only if r0
    // is above 67.
    if (max1 + max3 > max2 + r1) {
        // The double change: s1's starter moves into the vacated slot and the
        // substitute takes s1's place when the plan is carried out.
        if (r1 + r0 > max1 + max3)
            return false;
        // Recorded before the swap because the player going off is read from working.order[slot],
        // and because a refusal must leave the slots as they were.
        if (!gameAiPlanAddSubstitution(plan, slot, s3, reason))
            return false;
        gameAiPlanSwapSlots(plan, slot, s1);
        return true;
    }
    // r1 stands on both sides, so this only asks whether the present starter rates above the best
    // bench player. On a tie the change is made.
    if (r1 + r0 > max2 + r1)
        return false;
    return gameAiPlanAddSubstitution(plan, slot, s2, reason);
}

// May first switch the slot between role groups 11 and 12, five role numbers apart, when the bench
// is stronger in the other group. The new role stays after a successful change and is put back
// after a failed one.
bool gameAiSubstituteSlot(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t slot, std::uint8_t reason)
{
    if (slot > 10)
        return false;
    const std::uint8_t c = plan.working.role(slot);
    const std::uint8_t g = gameAiRoleGroup(c);
    if (g == 11 || g == 12) {
        // The group-12 slot furthest forward (none when the place is shared).
        std::uint32_t count = 0;
        std::int32_t front = -1, frontPlace = -1;
        bool shared = false;
        for (std::uint8_t s = 1; s <= 10; ++s) {
            if (gameAiRoleGroup(plan.working.role(s)) != 12)
                continue;
            ++count;
            const std::int32_t x = plan.working.place(s, 0);
            // A place further forward clears the shared mark: places 40, 40, 45 give the third
            // slot as front, while 40, 45, 45 end as shared.
            if (x > frontPlace) {
                frontPlace = x;
                front = s;
                shared = false;
            } else if (x == frontPlace) {
                shared = true;
            }
        }
        // 255 matches no slot, so with a shared front place each of the group-12 slots may switch.
        if (shared)
            front = 255;
        std::int32_t r11 = 0, r12 = 0;
        gameAiBestBench(plan, coach, 11, &r11);
        gameAiBestBench(plan, coach, 12, &r12);
        if (g == 11 && r12 > r11)
            plan.working.setRole(slot, static_cast<std::uint8_t>(c + 5));
        else if (g == 12 && count >= 2 && front != slot && r11 > r12)
            plan.working.setRole(slot, static_cast<std::uint8_t>(c - 5));
    }
    std::uint32_t m[11][3];
    // Built after the role switch so that the masks fit the role being filled.
    gameAiSlotMasks(plan, m);
    if (gameAiSubstitute(plan, coach, slot, m[slot], reason))
        return true;
    plan.working.setRole(slot, c);
    return false;
}

// A value of 100 takes the slot out of the search for tired players, which only looks at values
// below 100.
void gameAiStarterFitness(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::int32_t fit[11])
{
    for (std::uint8_t i = 0; i <= 10; ++i) {
        const std::uint8_t p = plan.working.order[i];
        if (!gameAiUsable(plan, p)) {
            fit[i] = 100;
        } else {
            fit[i] = gameAiStaminaPercent(plan.side, p);
            const std::uint8_t form = gameAiMemberOf(plan.side, p).form;
            // With low fatigue tolerance, good form counts as extra fitness: stamina 27 and form 6
            // against an average of 5 give 33, which is above the limit of 29 at tolerance 2.
            if (coach.fatigueTolerance() <= 2 && form > plan.averageForm)
                fit[i] = std::min(fit[i] + form, 100);
        }
        // The goalkeeper is never taken off as tired.
        if (plan.working.role(i) == 0)
            fit[i] = 100;
    }
}

// Returns -1 for no change, otherwise the number of substitutions to hold back. That number can be
// 0, so callers must test for k >= 0. Without a table it is 1.
std::int32_t gameAiChangeGate(const gameAiCoachParams& coach, const gameAiTeamPlan& plan, const std::uint8_t chance[5],
                              const std::uint8_t (*reserve)[7])
{
    const std::uint8_t e = coach.changeEagerness();
    if (sysRandomNext() % 100u >= chance[e])
        return -1;
    if (reserve == nullptr)
        return 1;
    const std::int32_t m = gameAiGameMinute();
    // At eagerness 0 and minute 75, the first minute already passed is the 70 in column 3, so more
    // than three substitutions must be left. If no column has been passed, i is 7.
    std::int32_t i = 0;
    while (i < 7 && !(m > reserve[e][i]))
        ++i;
    return plan.substitutionsLeft() > i ? i : -1;
}

bool gameAiTiredChange(gameAiTeamPlan& plan, const gameAiCoachParams& coach)
{
    const gameAiClock clock = gameAiClockNow();
    if (clock.period == 0 || clock.over || !clock.running || !plan.substitutionsOn())
        return false;
    const std::int32_t k = gameAiChangeGate(coach, plan, kTiredChance, kTiredReserve);
    return k >= 0 && gameAiTiredSubstitutions(plan, coach, k);
}

// Takes the least fit starter first and leaves at least k substitutions unused.
bool gameAiTiredSubstitutions(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::int32_t k)
{
    const std::int32_t t = kFitnessThreshold[coach.fatigueTolerance()];
    std::int32_t fit[11];
    gameAiStarterFitness(plan, coach, fit);
    bool changed = false;
    while (plan.substitutionsLeft() > k) {
        std::int32_t n = -1;
        for (std::int32_t i = 0; i <= 10; ++i)
            if (fit[i] < 100 && (n < 0 || fit[i] < fit[n]))
                n = i;
        if (n < 0 || fit[n] > t)
            break;
        const std::uint8_t p = plan.working.order[n];
        std::uint8_t reason = 1;
        if (gameAiMemberOf(plan.side, p).changeClassByte > 30)
            reason = gameAiStaminaPercent(plan.side, p) < 20 ? 3 : 2;
        if (gameAiSubstituteSlot(plan, coach, static_cast<std::uint8_t>(n), reason)) {
            changed = true;
            // The table is read afresh after a success, so a slot that failed earlier in the loop
            // may be tried again.
            gameAiStarterFitness(plan, coach, fit);
        }
        // Marks the slot as dealt with. Without this a refused change would pick the same slot
        // forever.
        fit[n] = 100;
    }
    if (changed)
        plan.holdMinutes = 3;
    return changed;
}

// The result is relative to the reference rating and can be negative. A side or player number out
// of range counts as rating 0 and form 0.
float gameAiPlayerMatchScore(const gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t p)
{
    float v = plan.side <= 1 && p <= 31 ? gameAiSquad().matchRating(plan.side, p) : 0.0f;
    const std::uint8_t form = p <= 31 ? gameAiMemberOf(plan.side, p).form : 0;
    if (coach.fatigueTolerance() <= 2 && form > plan.averageForm)
        v += static_cast<float>(form);
    return v - gameAiSquad().referenceRating();
}

// 0 is returned for a slot that doesn't qualify, but a player exactly on the reference rating
// scores 0 too.
float gameAiSlotScore(const gameAiTeamPlan& plan, std::uint8_t slot, const gameAiCoachParams& coach,
                      std::uint8_t group, std::uint8_t)
{
    if (slot > 10)
        return 0.0f;
    const std::uint8_t p = plan.working.order[slot];
    if (p >= 32 || plan.active[p] == 0 || gameAiMemberOf(plan.side, p).changeBlock != 0 ||
        gameAiRoleGroup(plan.working.role(slot)) != group || gameAiPlanIsPlannedOut(plan, p))
        return 0.0f;
    return gameAiPlayerMatchScore(plan, coach, p);
}
