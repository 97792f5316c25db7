// Formation reshaping: a defender or midfielder moved forward to attack, a
// forward or midfielder moved back to defend, the line that loses him
// reorganised, and a substitute brought on when the moved player does not
// suit his new place. Also the pickers of the player to move, which the
// vacancy fillers use too.
#include <algorithm>
#include <bit>
#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/game/teamAi/gameAiSquad.h"
#include "prg/game/teamAi/gameAiTeamWork.h"
#include "prg/system/utility/sysRandom.h"

namespace {

// Percent chances, indexed by the coach's changeEagerness(), which must therefore stay within 0 to
// 4. With eagerness 2 the entry is 80, so a draw of 0 to 79 goes ahead and 80 to 99 gives up.
constexpr std::uint8_t kReshapeChance[5] = {60, 70, 80, 90, 95};

// Lateral codes of a regrouped group by the number of players it will have.
struct Lateral {
    std::uint8_t group;
    // Row k is for a group that has k active players before the newcomer joins. It holds k + 1
    // codes, and the unused tail is zero and must not be handed out as a role.
    std::uint8_t codes[4][4];
    // Written to the newcomer's duty byte only; players already in the group keep theirs.
    std::uint8_t duty;
};
// Groups without a row here cannot be regrouped into: gameAiRegroupSlot refuses them.
constexpr Lateral kLateral[6] = {
    {3, {{3}, {1, 7}, {1, 3, 7}, {1, 2, 6, 7}}, 0},
    {5, {{12}, {10, 14}, {10, 12, 14}, {10, 11, 13, 14}}, 0},
    {7, {{19}, {17, 21}, {17, 19, 21}, {17, 18, 20, 21}}, 1},
    {9, {{26}, {24, 28}, {24, 26, 28}, {24, 25, 27, 28}}, 1},
    {11, {{33}, {31, 35}, {31, 33, 35}, {31, 32, 34, 35}}, 2},
    {12, {{38}, {36, 40}, {36, 38, 40}, {36, 37, 39, 40}}, 2},
};

// A summary is 20 bytes: six role codes in bytes 0 to 5, then 14 counters for groups 0 to 13. The
// counter of group 7, for instance, is byte 13.
constexpr std::uint32_t kCountAt = 6;  // group counters of a formation summary

// Reads the working formation, so it already sees role changes made earlier in the same reshape.
std::uint8_t roleOf(const gameAiTeamPlan& plan, std::uint32_t slot) { return plan.working.role(slot); }
std::uint8_t groupAt(const gameAiTeamPlan& plan, std::uint32_t slot) { return gameAiRoleGroup(roleOf(plan, slot)); }
bool activeAt(const gameAiTeamPlan& plan, std::uint32_t slot)
{
    // order maps a slot to a player index. An index of 32 or more counts as inactive, which also
    // keeps the read of plan.active in bounds.
    const std::uint8_t p = plan.working.order[slot];
    return p < 32 && plan.active[p] != 0;
}

// A slot's player rated at a role with his own fitness.
std::int32_t rateIn(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint32_t slot, std::uint8_t role,
                    const std::uint32_t masks[3])
{
    // The role need not be the slot's own. That lets two players be compared at one and the same
    // place, as gameAiTrySideBack does.
    const std::uint8_t p = plan.working.order[slot];
    return gameAiRateAt(plan, gameAiStaminaPercent(plan.side, p), coach, p, role, masks);
}

void setRoleKeepDuty(gameAiTeamPlan& plan, std::uint32_t slot, std::uint8_t code) { plan.working.setRole(slot, code); }

// Call it after the roles have been changed: the counts are taken afresh here and the places
// follow from them. Slot 0 is never moved.
void replaceLine(gameAiTeamPlan& plan, std::uint8_t line)
{
    std::uint8_t summary[20];
    gameAiActiveGroupCounts(plan, summary);
    for (std::uint8_t s = 1; s <= 10; ++s)
        if (gameAiRoleLine(roleOf(plan, s)) == line)
            datmanFormationPlace(summary, s, plan.working.form);
}

// Codes tied to one side of the pitch. suitsSlot checks these against side 1 and the codes of the
// next function against side 2.
bool sideCodeFirst(std::uint8_t c) { return c == 8 || c == 15 || c == 22 || c == 29; }
bool sideCodeSecond(std::uint8_t c) { return c == 9 || c == 16 || c == 23 || c == 30; }

std::uint32_t activeCount(const gameAiTeamPlan& plan, std::uint8_t group)
{
    std::uint8_t summary[20];
    gameAiActiveGroupCounts(plan, summary);
    // The summary has counters for groups up to 13 only, so a higher group yields 0 instead of a
    // read past the array.
    return group <= 13 ? summary[kCountAt + group] : 0;
}

// Least-rated active starter of a group at his role with his slot's masks;
// on ties the last (the first with firstOnTies).
std::int32_t leastRated(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t group,
                        const std::uint32_t m[11][3], const std::uint32_t* fixed = nullptr)
{
    std::int32_t chosen = -1, low = 0;
    for (std::uint8_t s = 0; s <= 10; ++s) {
        if (groupAt(plan, s) != group || !activeAt(plan, s))
            continue;
        // With fixed given, every candidate is rated on the same masks; otherwise each is rated on
        // those of his own slot.
        const std::int32_t r = rateIn(plan, coach, s, roleOf(plan, s), fixed != nullptr ? fixed : m[s]);
        // The <= lets a later slot replace an equal one: ratings of 50, 40 and 40 in slots 2, 5
        // and 8 give slot 8.
        if (chosen < 0 || r <= low) {
            chosen = s;
            low = r;
        }
    }
    return chosen;
}

// The way out for a reshape that fails after it has already changed roles or swapped slots, so
// that no half-made formation stays in the plan.
void reloadFromTeam(gameAiTeamPlan& plan) { gameAiPlanLoadFromTeam(plan); }

}  // namespace

// ------------------------------------------------------------ counts and lines

void gameAiActiveGroupCounts(const gameAiTeamPlan& plan, std::uint8_t s[20])
{
    // Codes reported for groups 3, 6, 8, 11, 10 and 12, in that order, when the group has no
    // active player.
    static const std::uint8_t kDefaults[6] = {3, 16, 23, 33, 30, 38};
    std::memcpy(s, kDefaults, 6);
    std::memset(s + kCountAt, 0, 14);
    for (std::uint8_t slot = 0; slot <= 10; ++slot) {
        if (!activeAt(plan, slot))
            continue;
        const std::uint8_t code = roleOf(plan, slot);
        const std::uint8_t g = gameAiRoleGroup(code);
        ++s[kCountAt + g];
        // When a group has several active players, the code of the highest slot is the one that
        // remains. Group 11 goes to byte 3 and group 10 to byte 4, so the bytes do not follow
        // group order.
        switch (g) {
        case 3: s[0] = code; break;
        case 6: s[1] = code; break;
        case 8: s[2] = code; break;
        case 11: s[3] = code; break;
        case 10: s[4] = code; break;
        case 12: s[5] = code; break;
        default: break;
        }
    }
}

// Positive when the plan has more players in the line than the team's present lineup: five planned
// against four gives 1. Slot 0 is left out, and inactive players count as well. If no lineup can
// be fetched, the result is simply the planned number.
std::int32_t gameAiLineDifference(const gameAiTeamPlan& plan, std::uint8_t line)
{
    gameAiLineup team;
    const bool hasTeam = gameAiSquad().lineup(plan.side, &team);
    std::int32_t n = 0;
    for (std::uint8_t s = 1; s <= 10; ++s) {
        n += gameAiRoleLine(roleOf(plan, s)) == line ? 1 : 0;
        if (hasTeam)
            n -= gameAiRoleLine(team.role(s)) == line ? 1 : 0;
    }
    return n;
}

// ------------------------------------------------------------ regrouping

bool gameAiRegroupSlot(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t slot, std::uint8_t g)
{
    // Every refusal in this method comes before the first setRole, so a false return leaves the
    // plan as it was.
    if (slot < 1 || slot > 10 || groupAt(plan, slot) == g)
        return false;
    const Lateral* lat = nullptr;
    for (const Lateral& l : kLateral)
        if (l.group == g)
            lat = &l;
    if (lat == nullptr)
        return false;
    // Only active players choose the row. Four of them already fill the widest row, which leaves
    // no code for a fifth.
    const std::uint32_t k = activeCount(plan, g);
    if (k >= 4)
        return false;
    const std::uint8_t* t = lat->codes[k];
    std::uint8_t b = t[0], e1 = t[1], e2 = t[2], e3 = 0;
    // Four codes are dealt in another order, inner ones first. For group 7 the row 17, 18, 20, 21
    // gives b = 18, e1 = 17, e2 = 21 and e3 = 20, so the two outer codes are left for the last
    // member and the newcomer.
    if (k == 3) {
        b = t[1];
        e1 = t[0];
        e2 = t[3];
        e3 = t[2];
    }
    std::uint8_t members[11];
    std::uint32_t n = 0;
    for (std::uint8_t s = 0; s <= 10; ++s)
        if (groupAt(plan, s) == g)
            members[n++] = s;

    if (k == 0) {
        plan.working.setRole(slot, b);
    } else if (k == 1) {
        if (n == 0)
            return false;
        const std::uint8_t m = members[0];
        // The present member chooses first. In group 7 he takes 17 if he suits side 1 and the
        // newcomer gets 21; otherwise the two codes are exchanged.
        if (gameAiPlayerSuitsSide(1, plan.side, plan.working.order[m])) {
            plan.working.setRole(m, b);
            plan.working.setRole(slot, e1);
        } else {
            plan.working.setRole(m, e1);
            plan.working.setRole(slot, b);
        }
    } else if (k == 2) {
        // The better of the two members takes the middle code, e1. Both are rated at their present
        // roles, so this must run before any role is rewritten.
        std::int32_t best = -1, bestRating = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint8_t s = members[i];
            const std::int32_t r =
                gameAiSquad().rateAtRoleDefault(coach, plan.side, plan.working.order[s], roleOf(plan, s), 100);
            if (best < 0 || r >= bestRating) {
                best = s;
                bestRating = r;
            }
        }
        // Slot 0 is turned down here along with "none found", as it must not receive an outfield
        // code.
        if (best <= 0)
            return false;
        std::int32_t j = -1;
        // The first member other than the best one; he and the newcomer share the outer codes.
        for (std::uint32_t i = 0; i < n && j < 0; ++i)
            if (members[i] != best)
                j = members[i];
        plan.working.setRole(static_cast<std::uint32_t>(best), e1);
        if (j < 0) {
            // Reached when the best player was the group's only member.
            plan.working.setRole(slot, b);
        } else if (plan.working.place(static_cast<std::uint32_t>(j), 1) >= 52) {
            plan.working.setRole(static_cast<std::uint32_t>(j), e2);
            plan.working.setRole(slot, b);
        } else {
            plan.working.setRole(static_cast<std::uint32_t>(j), b);
            plan.working.setRole(slot, e2);
        }
    } else {
        // Three: the leftmost gets b, the rightmost of the rest e3, and the
        // last one shares e1 and e2 with the new slot by his side and foot.
        std::int32_t left = -1, low = 104;
        for (std::uint32_t i = 0; i < n; ++i)
            if (plan.working.place(members[i], 1) <= low) {
                low = plan.working.place(members[i], 1);
                left = members[i];
            }
        std::int32_t right = -1, high = -1;
        // Skipping the leftmost keeps the two picks distinct even when all members share one
        // lateral place.
        for (std::uint32_t i = 0; i < n; ++i)
            if (members[i] != left && plan.working.place(members[i], 1) >= high) {
                high = plan.working.place(members[i], 1);
                right = members[i];
            }
        std::int32_t r = -1;
        for (std::uint32_t i = 0; i < n && r < 0; ++i)
            if (members[i] != left && members[i] != right)
                r = members[i];
        // All three must be found before the first role is written, or the group would be left
        // half relabelled.
        if (left < 0 || right < 0 || r < 0)
            return false;
        plan.working.setRole(static_cast<std::uint32_t>(left), b);
        plan.working.setRole(static_cast<std::uint32_t>(right), e3);
        const gameAiSquadMember m = gameAiMemberOf(plan.side, plan.working.order[r]);
        const std::uint8_t pref = m.sidePreference & 3;
        // Preference 3 always takes e2, while 0 and 1 take it only when the foot bit has the same
        // value. Anything else takes e1. In group 5 that decides between 14 and 10, and the
        // newcomer gets the other.
        const bool rTakesE2 = (pref == 0 && m.footBit == 0) || (pref == 1 && m.footBit == 1) || pref == 3;
        plan.working.setRole(static_cast<std::uint32_t>(r), rTakesE2 ? e2 : e1);
        plan.working.setRole(slot, rTakesE2 ? e1 : e2);
    }
    // The whole line is placed again, because the members' codes may have changed along with the
    // newcomer's.
    replaceLine(plan, gameAiGroupLine(g));
    plan.working.form[kAiFormFlags + slot] = 0;
    plan.working.form[kAiFormDuties + slot] = lat->duty;
    return true;
}

// ------------------------------------------------------------ pickers

std::int32_t gameAiPickHoldingMidfielder(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t)
{
    std::uint8_t summary[20];
    gameAiActiveGroupCounts(plan, summary);
    const std::uint32_t n5 = summary[kCountAt + 5], n7 = summary[kCountAt + 7];
    // Groups 5 to 8 are the ones this picker can draw from; group 9 is not considered.
    if (n5 == 0 && n7 == 0 && summary[kCountAt + 8] == 0 && summary[kCountAt + 6] == 0)
        return -1;
    std::uint32_t m[11][3];
    gameAiSlotMasks(plan, m);
    // Relabels the group's other active players once one of them leaves.
    auto relabel = [&plan](std::uint8_t group, std::uint32_t count, std::int32_t chosen, std::uint8_t centre) {
        // The leaving player's code is read here while he still holds it; the caller gives him a
        // new role only afterwards. This makes the picker change the plan, so a caller that gives
        // up later has to reload it.
        const std::uint8_t code = roleOf(plan, static_cast<std::uint32_t>(chosen));
        for (std::uint8_t s = 0; s <= 10; ++s) {
            if (s == chosen || groupAt(plan, s) != group || !activeAt(plan, s))
                continue;
            // One man left of two moves to the centre. Of three, the centre man takes over a
            // leaving flank: if 10 goes from 10, 12, 14, the 12 becomes 10 and the pair is 10 and
            // 14. If the centre man himself goes, the other two already form that pair. Larger
            // groups are left alone.
            if (count == 2)
                setRoleKeepDuty(plan, s, centre);
            else if (count == 3 && roleOf(plan, s) == centre)
                setRoleKeepDuty(plan, s, code);
        }
    };
    if (n5 > 0) {
        const std::int32_t chosen = leastRated(plan, coach, 5, m);
        if (chosen >= 0)
            relabel(5, n5, chosen, 12);
        return chosen;
    }
    // Group order outranks rating: a group 7 player goes even if someone in group 8 or 6 is rated
    // lower.
    for (std::uint8_t g : {std::uint8_t{7}, std::uint8_t{8}, std::uint8_t{6}}) {
        const std::int32_t chosen = leastRated(plan, coach, g, m);
        if (chosen < 0)
            continue;
        if (g == 7)
            relabel(7, n7, chosen, 19);
        return chosen;
    }
    return -1;
}

std::int32_t gameAiPickAttackingMidfielder(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t)
{
    std::uint32_t m[11][3];
    gameAiSlotMasks(plan, m);
    // The first group with an active player supplies him. Group 5 is not searched, and unlike the
    // holding picker this one relabels nobody.
    for (std::uint8_t g : {std::uint8_t{9}, std::uint8_t{7}, std::uint8_t{8}, std::uint8_t{6}}) {
        const std::int32_t chosen = leastRated(plan, coach, g, m);
        if (chosen >= 0)
            return chosen;
    }
    return -1;
}

std::int32_t gameAiPickForward(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t)
{
    std::uint8_t summary[20];
    gameAiActiveGroupCounts(plan, summary);
    const std::uint32_t n10 = summary[kCountAt + 10], n11 = summary[kCountAt + 11], n12 = summary[kCountAt + 12];
    // At least two active forwards are required, so that one remains after the move.
    if (n10 + n11 + n12 < 2)
        return -1;
    std::uint32_t m[11][3];
    gameAiSlotMasks(plan, m);
    // Groups 10 and 11 give up a player before group 12 does, whatever the ratings are across
    // groups.
    if (n10 > 0)
        return leastRated(plan, coach, 10, m);
    if (n11 > 0)
        return leastRated(plan, coach, 11, m);
    // From here on all active forwards are in group 12. Two of them are compared on one fixed set
    // of masks instead of their own.
    if (n12 == 2) {
        static const std::uint32_t kFixed[3] = {0, 0xd080, 0};
        return leastRated(plan, coach, 12, m, kFixed);
    }
    // Three or more: of the pairs whose slot masks have most in common, the
    // least-rated partner goes.
    std::uint8_t slots[11];
    std::uint32_t n = 0;
    for (std::uint8_t s = 0; s <= 10; ++s)
        if (groupAt(plan, s) == 12 && activeAt(plan, s))
            slots[n++] = s;
    std::int32_t partner[11];
    for (std::uint32_t i = 0; i < n; ++i) {
        partner[i] = -1;
        std::int32_t most = 0;
        for (std::uint32_t j = 0; j < n; ++j) {
            if (j == i)
                continue;
            // Overlap is the number of bits set in both players' masks, counted over the low 25
            // bits of each of the three words.
            std::int32_t shared = 0;
            for (int k = 0; k < 3; ++k)
                shared += std::popcount(m[slots[i]][k] & m[slots[j]][k] & 0x1FFFFFFu);
            // The strict test keeps the first partner on ties, and a player who shares no bit with
            // anyone keeps partner -1.
            if (shared > most) {
                most = shared;
                partner[i] = static_cast<std::int32_t>(j);
            }
        }
    }
    std::int32_t chosen = -1, low = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        // Only mutual pairs count. If A and B share 6 bits and B and C share 9, B and C choose
        // each other, so A stays and the lower rated of B and C goes. Without any overlap nobody
        // is chosen and the method returns -1.
        if (partner[i] < 0 || partner[partner[i]] != static_cast<std::int32_t>(i))
            continue;
        const std::int32_t r = rateIn(plan, coach, slots[i], roleOf(plan, slots[i]), m[slots[i]]);
        if (chosen < 0 || r <= low) {
            chosen = slots[i];
            low = r;
        }
    }
    return chosen;
}

void gameAiTrySideBack(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t a)
{
    if (a > 10)
        return;
    static const std::uint32_t kMasks[3] = {0, 0x80012, 0x12};
    for (std::uint8_t i = 0; i <= 10; ++i) {
        if (groupAt(plan, i) != 4)
            continue;
        const std::uint8_t role = roleOf(plan, i);
        // Both men are rated at the side back's role on the same masks, so the figures are
        // comparable. The first side back who is strictly worse changes places with the man in
        // slot a. The caller goes on with the same slot number, which then stands for the
        // displaced side back.
        if (rateIn(plan, coach, i, role, kMasks) < rateIn(plan, coach, a, role, kMasks)) {
            gameAiPlanSwapSlots(plan, i, a);
            return;
        }
    }
}

std::int32_t gameAiWeakestCentreBack(gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t,
                                     std::int32_t* best)
{
    static const std::uint32_t kMasks[3] = {0, 0x80000, 0};
    std::int32_t chosen = -1, low = 0;
    for (std::uint8_t s = 0; s <= 10; ++s) {
        if (groupAt(plan, s) != 3)
            continue;
        const std::int32_t r = rateIn(plan, coach, s, roleOf(plan, s), kMasks);
        // Strictly lower, so the first of equals is kept, unlike in leastRated. Inactive players
        // are considered too.
        if (chosen < 0 || r < low) {
            chosen = s;
            low = r;
        }
    }
    // Receives 0 when there is no centre back, so a caller must tell that case by the -1 result.
    if (best != nullptr)
        *best = low;
    return chosen;
}

// ------------------------------------------------------------ the reshapes

namespace {

// Whether the player of a slot suits its role: his aptitude for the role's
// group, halved on a side he does not suit, is 9.
bool suitsSlot(const gameAiTeamPlan& plan, std::uint8_t slot)
{
    const std::uint8_t p = plan.working.order[slot];
    const std::uint8_t role = roleOf(plan, slot);
    std::uint32_t apt = gameAiSquad().bestPosition(gameAiRoleGroup(role), plan.side, p);
    // The halving is an integer division: 9 becomes 4 and fails, and on the wrong side a player
    // would need 18 to pass.
    if ((sideCodeFirst(role) && !gameAiPlayerSuitsSide(1, plan.side, p)) ||
        (sideCodeSecond(role) && !gameAiPlayerSuitsSide(2, plan.side, p)))
        apt /= 2;
    return apt >= 9;
}

}  // namespace

bool gameAiDefenceReshape(gameAiTeamPlan& plan, const gameAiCoachParams& coach)
{
    std::uint8_t S[20];
    // Counted from the form alone, without plan.active, so an inactive player's role is still
    // included.
    datmanCountGroups(S, plan.working.form);
    std::int32_t vacant3 = -1, vacant4 = -1;
    for (std::uint8_t s = 0; s <= 10; ++s) {
        if (activeAt(plan, s))
            continue;
        if (groupAt(plan, s) == 3)
            vacant3 = s;
        else if (groupAt(plan, s) == 4)
            vacant4 = s;
    }
    // Groups 6 and 8 are the wide midfielders and mid is the whole midfield. The back-line branch
    // below asks for mid - wide >= 3, so three central men remain once the wide ones have dropped:
    // five with two wide passes, four with two wide does not.
    const std::uint32_t wide = S[kCountAt + 6] + S[kCountAt + 8];
    const std::uint32_t mid = S[kCountAt + 5] + S[kCountAt + 6] + S[kCountAt + 7] + S[kCountAt + 8] + S[kCountAt + 9];
    bool marked[11] = {};
    // The line the moved players came from: re-placed after a substitution.
    std::uint8_t origin = 2;

    // A vacancy in the defence is filled first, by a forward if one can be spared and otherwise by
    // a midfielder. A centre-back vacancy takes precedence over a side-back one.
    if (vacant3 >= 0 || vacant4 >= 0) {
        std::int32_t p = gameAiPickForward(plan, coach, plan.side);
        origin = 3;
        if (p < 0) {
            p = gameAiPickAttackingMidfielder(plan, coach, plan.side);
            origin = 2;
        }
        if (p < 0)
            return false;
        const std::int32_t v = vacant3 >= 0 ? vacant3 : vacant4;
        gameAiPlanSwapSlots(plan, static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(p));
        // After the swap the moved player is in slot v, so that is the slot whose fit is checked
        // below.
        marked[v] = true;
    } else if (S[kCountAt + 3] <= 3 && S[kCountAt + 4] == 0 && wide > 0 && mid - wide >= 3) {
        // The wide midfielders drop into the back line as side backs.
        for (std::uint8_t s = 1; s <= 10; ++s) {
            // Codes 15 and 22 become 8, and 16 and 23 become 9, so each man keeps his side while
            // dropping back.
            const std::uint8_t c = roleOf(plan, s);
            std::uint8_t to = 0;
            if (c == 15 || c == 22)
                to = 8;
            else if (c == 16 || c == 23)
                to = 9;
            if (to == 0)
                continue;
            plan.working.setRole(s, to);
            plan.working.form[kAiFormFlags + s] = 0;
            plan.working.form[kAiFormDuties + s] = 1;
            datmanFormationPlace(S, s, plan.working.form);
            marked[s] = true;
        }
        // The group counts changed with the new side backs, so they are taken again before groups
        // 1 to 3 are placed; the old ones would describe the previous back line.
        datmanCountGroups(S, plan.working.form);
        for (std::uint8_t s = 1; s <= 10; ++s) {
            const std::uint8_t g = groupAt(plan, s);
            if (g >= 1 && g <= 3)
                datmanFormationPlace(S, s, plan.working.form);
        }
    } else {
        std::int32_t p = gameAiPickForward(plan, coach, plan.side);
        origin = 3;
        if (p < 0) {
            p = gameAiPickAttackingMidfielder(plan, coach, plan.side);
            origin = 2;
        }
        if (p < 0)
            return false;
        bool done = false;
        // A midfield made up of exactly three group 7 players gets a fourth in that group.
        // Otherwise the player joins group 5, provided it has fewer than three.
        if (S[kCountAt + 7] == 3 && mid == 3)
            done = gameAiRegroupSlot(plan, coach, static_cast<std::uint8_t>(p), 7);
        else if (S[kCountAt + 5] < 3)
            done = gameAiRegroupSlot(plan, coach, static_cast<std::uint8_t>(p), 5);
        else
            return false;
        if (done)
            marked[p] = true;
    }

    bool any = false;
    for (bool m : marked)
        any = any || m;
    // Nothing was moved, for example because the regrouping was refused.
    if (!any)
        return false;
    for (std::uint8_t c = 0; c <= 10; ++c) {
        if (!marked[c])
            continue;
        // Each exchange puts a player where he rates higher than the one he
        // displaces; the bound only guards against a circle of equals.
        for (int round = 0; round <= 11; ++round) {
            // Tested again each round, since an exchange brings a different player into slot c.
            if (suitsSlot(plan, c))
                break;
            const std::uint8_t p = plan.working.order[c];
            std::int32_t best = -1, bestRating = 0;
            for (std::uint8_t j = 0; j <= 10; ++j) {
                std::uint32_t masks[3];
                gameAiRoleMasks(groupAt(plan, j), masks);
                const std::int32_t r =
                    gameAiRateAt(plan, gameAiStaminaPercent(plan.side, p), coach, p, roleOf(plan, j), masks);
                // The player is rated at all eleven roles, his present one included; the first of
                // equal ratings is kept.
                if (best < 0 || r > bestRating) {
                    best = j;
                    bestRating = r;
                }
            }
            // Rounds 0 to 10 may exchange players. Round 11 skips this step and goes on to the
            // substitution, which bounds the loop.
            if (round < 11 && best >= 0 && bestRating > 0) {
                std::uint32_t own[3];
                gameAiRoleMasks(groupAt(plan, static_cast<std::uint32_t>(best)), own);
                const std::int32_t incumbent =
                    rateIn(plan, coach, static_cast<std::uint32_t>(best), roleOf(plan, best), own);
                // Two players who rate equally are not exchanged, nor is a man whose best place is
                // the one he already has; both cases lead to a substitution.
                if (incumbent < bestRating && best != c) {
                    gameAiPlanSwapSlots(plan, c, static_cast<std::uint8_t>(best));
                    continue;
                }
            }
            // Giving up here undoes the whole reshape, including slots settled earlier in the
            // outer loop.
            if (plan.substitutionsLeft() == 0) {
                reloadFromTeam(plan);
                return false;
            }
            std::uint32_t masks[3];
            gameAiRoleMasks(groupAt(plan, c), masks);
            gameAiSubstitute(plan, coach, c, masks, 6);
            datmanFormationCheck(plan.working.form + kAiFormRoles, plan.working.form + kAiFormPlaces);
            replaceLine(plan, origin);
            break;
        }
    }
    return true;
}

bool gameAiAttackReshape(gameAiTeamPlan& plan, const gameAiCoachParams& coach)
{
    std::uint32_t D = 0, F = 0;
    for (std::uint8_t s = 0; s <= 10; ++s) {
        if (!activeAt(plan, s))
            continue;
        const std::uint8_t line = gameAiRoleLine(roleOf(plan, s));
        D += line == 1 ? 1 : 0;
        F += line == 3 ? 1 : 0;
    }
    // Four forwards are the limit. A third is already enough to refuse when attackMind is below 2
    // and the plan has more midfielders than the lineup.
    if (F >= 4 || (F >= 3 && coach.attackMind() < 2 && gameAiLineDifference(plan, 2) > 0))
        return false;

    // d is the slot of the player to move forward and o the line he leaves, which is placed again
    // at the end.
    std::int32_t d = -1;
    std::uint8_t o = 2;
    if (D >= 5) {
        d = gameAiWeakestCentreBack(plan, coach, plan.side, nullptr);
        if (d >= 0) {
            gameAiTrySideBack(plan, coach, static_cast<std::uint8_t>(d));
            // Taken after the possible side-back swap but before any role is changed, so slot d
            // still counts in its old group.
            std::uint8_t S[20];
            gameAiActiveGroupCounts(plan, S);
            // The other centre backs from left to right (at most three).
            std::uint8_t list[10];
            std::uint32_t n = 0;
            for (std::uint8_t s = 1; s <= 10; ++s)
                if (s != d && groupAt(plan, s) == 3)
                    list[n++] = s;
            // Sorted by lateral place, so that list[0] is the leftmost and the middle entry can
            // stand in for a missing group 1 or 2 player.
            std::stable_sort(list, list + n, [&plan](std::uint8_t x, std::uint8_t y) {
                return plan.working.place(x, 1) < plan.working.place(y, 1);
            });
            n = n < 3 ? n : 3;
            std::int32_t sSlot = -1;
            for (std::uint8_t s = 1; s <= 10; ++s) {
                const std::uint8_t g = groupAt(plan, s);
                if (g == 1 || g == 2)
                    sSlot = s;
            }
            // Of three remaining centre backs this is the second, list[1].
            if (sSlot < 0 && n > 0)
                sSlot = list[n / 2];
            const std::int32_t a = n > 0 ? list[0] : -1;
            if (a < 0 && sSlot < 0) {
                reloadFromTeam(plan);
                return false;
            }
            auto set = [&plan](std::int32_t slot, std::uint8_t code) {
                // Lets a missing player, -1, pass without effect, and keeps slot 0 from being
                // given a role.
                if (slot >= 1 && slot <= 10)
                    gameAiPlanSetRole(plan, static_cast<std::uint8_t>(slot), code);
            };
            // With two centre backs left and nobody in groups 1 or 2, the last case gives codes 1
            // and 7, the same pair kLateral has for two players in group 3.
            if (S[kCountAt + 2] > 0) {
                set(a, 3);
                set(sSlot, 4);
            } else if (S[kCountAt + 3] == 1) {
                set(a, 3);
            } else {
                set(a, 1);
                set(sSlot, 7);
            }
            o = 1;
        }
    } else if (D == 4) {
        // With four defenders a group 5 midfielder is moved instead, provided another one stays
        // behind.
        if (activeCount(plan, 5) >= 2) {
            d = gameAiPickHoldingMidfielder(plan, coach, plan.side);
            o = 2;
        }
        if (d < 0) {
            static const std::uint32_t kMasks[3] = {0, 0x80000, 0};
            std::int32_t low = 0;
            for (std::uint8_t s = 0; s <= 10; ++s) {
                const std::uint8_t g = groupAt(plan, s);
                if (g < 1 || g > 3)
                    continue;
                // Players of groups 1 to 3 are all rated at role 3 with the same masks; their own
                // roles would give figures that cannot be compared.
                const std::int32_t r = rateIn(plan, coach, s, 3, kMasks);
                if (d < 0 || r < low) {
                    d = s;
                    low = r;
                }
            }
            if (d >= 0) {
                gameAiTrySideBack(plan, coach, static_cast<std::uint8_t>(d));
                // The remaining central defenders all take code 3, whichever of the three groups
                // they were in.
                for (std::uint8_t s = 1; s <= 10; ++s) {
                    const std::uint8_t g = groupAt(plan, s);
                    if (s != d && g >= 1 && g <= 3)
                        gameAiPlanSetRole(plan, s, 3);
                }
                o = 1;
            }
        }
    }
    // Also reached with fewer than four defenders, so the back line is not thinned any further.
    if (d < 0) {
        d = gameAiPickHoldingMidfielder(plan, coach, plan.side);
        o = 2;
        if (d < 0) {
            reloadFromTeam(plan);
            return false;
        }
    }

    std::uint8_t t = 12;
    // With three forwards already and attackMind below 2 the player joins the midfield instead:
    // group 9 while it has fewer than two active players, group 7 after that.
    if (F >= 3 && coach.attackMind() < 2) {
        t = activeCount(plan, 9) < 2 ? 9 : 7;
    } else {
        std::int32_t r11 = 0, r12 = 0;
        gameAiBestBench(plan, coach, 11, &r11);
        gameAiBestBench(plan, coach, 12, &r12);
        // The group with the better man on the bench wins, and equal ratings stay with 12. This
        // matters when the moved player does not suit the role and has to be replaced.
        if (r11 > r12)
            t = 11;
    }
    gameAiRegroupSlot(plan, coach, static_cast<std::uint8_t>(d), t);
    // The regrouping places only the line he joins; the one he left needs its own pass.
    replaceLine(plan, o);
    // A player who suits the new role stays on, and no substitution is used.
    if (suitsSlot(plan, static_cast<std::uint8_t>(d)))
        return true;
    std::uint32_t masks[3];
    gameAiRoleMasks(t, masks);
    // Without a suitable substitute the whole move is dropped, including the defenders' new roles.
    if (!gameAiSubstitute(plan, coach, static_cast<std::uint8_t>(d), masks, 6)) {
        reloadFromTeam(plan);
        return false;
    }
    return true;
}

bool gameAiTryDefenceReshape(gameAiTeamPlan& plan, const gameAiCoachParams& coach)
{
    // Refused when the plan already has more defenders or fewer forwards than the lineup, so the
    // same shift is not made twice in one plan.
    if (!plan.substitutionsOn() || !plan.reshapeOn() || gameAiLineDifference(plan, 1) > 0 ||
        gameAiLineDifference(plan, 3) < 0)
        return false;
    // Drawn only after the checks above have passed; moving it ahead of them would use up random
    // numbers on calls that are refused anyway.
    if (sysRandomNext() % 100u >= kReshapeChance[coach.changeEagerness()])
        return false;
    return gameAiDefenceReshape(plan, coach);
}

bool gameAiTryAttackReshape(gameAiTeamPlan& plan, const gameAiCoachParams& coach)
{
    // Only the forward line is compared here; gameAiAttackReshape itself looks at the midfield
    // count.
    if (!plan.substitutionsOn() || !plan.reshapeOn() || gameAiLineDifference(plan, 3) > 0)
        return false;
    if (sysRandomNext() % 100u >= kReshapeChance[coach.changeEagerness()])
        return false;
    return gameAiAttackReshape(plan, coach);
}
