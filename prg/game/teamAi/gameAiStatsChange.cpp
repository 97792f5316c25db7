// Changes from the match statistics: the attacking change replaces
// under-performing midfielders, wide players or forwards where the side is
// out-played; the defensive change reinforces the lanes where the opponent
// is busiest by replacing tired, under-performing players there. Both keep
// back the substitutions the reserve rule asks for.
#include <algorithm>

#include "prg/game/teamAi/gameAiSquad.h"
#include "prg/game/teamAi/gameAiTeamWork.h"

namespace {

constexpr std::uint8_t kChance[5] = {60, 70, 80, 90, 95};
constexpr std::uint8_t kAttackReserve[5][7] = {
    {80, 80, 65, 65, 55, 45, 45}, {75, 75, 60, 50, 45, 30, 30}, {65, 65, 55, 45, 40, 25, 25},
    {60, 60, 50, 40, 35, 20, 20}, {55, 55, 45, 35, 30, 20, 20},
};
constexpr std::uint8_t kDefenceReserve[5][7] = {
    {80, 70, 70, 60, 50, 40, 40}, {70, 60, 60, 50, 50, 40, 40}, {60, 50, 50, 40, 40, 30, 30},
    {55, 45, 45, 30, 30, 20, 20}, {50, 40, 40, 30, 30, 20, 20},
};

// A player counts as under-performing below this score.
constexpr float kPoorScore = -10.0f;

// Lane weights of the defensive change by the band where the opponent is
// busiest: role codes of weight 2, then of weight 1 (0-terminated).
constexpr std::uint8_t kWeight2[4][7] = {
    {2, 8, 11, 15, 18, 22, 0}, {10, 17, 0}, {14, 21, 0}, {6, 9, 13, 16, 20, 23, 0}};
constexpr std::uint8_t kWeight1[4][9] = {
    {10, 17, 0}, {2, 8, 11, 12, 15, 18, 19, 22, 0}, {6, 9, 12, 13, 16, 19, 20, 23, 0}, {14, 21, 0}};

std::int32_t laneWeight(std::uint8_t band, std::uint8_t code)
{
    for (std::uint8_t c : kWeight2[band]) {
        if (c == 0)
            break;
        if (c == code)
            return 2;
    }
    for (std::uint8_t c : kWeight1[band]) {
        if (c == 0)
            break;
        if (c == code)
            return 1;
    }
    return 0;
}

// Of the slots the filter lets through, the one whose player scores lowest
// below -10 (the first on ties); -1 for none.
template <typename Filter>
std::int32_t worstSlot(const gameAiTeamPlan& plan, const gameAiCoachParams& coach, std::uint8_t first, Filter keep)
{
    std::int32_t worst = -1;
    float low = kPoorScore;
    for (std::uint8_t s = first; s <= 10; ++s) {
        if (!keep(plan.working.role(s)))
            continue;
        const float v = gameAiSlotScore(plan, s, coach, gameAiRoleGroup(plan.working.role(s)), plan.side);
        if (v < low) {
            low = v;
            worst = s;
        }
    }
    return worst;
}

std::int32_t laneSum(const std::int32_t z[48], std::uint8_t lane)
{
    std::int32_t sum = 0;
    for (std::uint8_t band = 0; band < 8; ++band)
        sum += z[band * 6 + lane];
    return sum;
}

bool wingCode(std::uint8_t code, bool secondSide)
{
    return secondSide ? code == 9 || code == 16 || code == 23 || code == 30
                      : code == 8 || code == 15 || code == 22 || code == 29;
}

}  // namespace

bool gameAiStatsAttackChange(gameAiTeamPlan& plan, const gameAiCoachParams& coach)
{
    if (!plan.substitutionsOn())
        return false;
    const std::int32_t k = gameAiChangeGate(coach, plan, kChance, kAttackReserve);
    if (k < 0)
        return false;
    std::int32_t g[48], h[48];
    gameAiSquad().zoneCounts(plan.side, g);
    gameAiSquad().zoneCounts(plan.side == 1 ? 0 : 1, h);

    // Midfield: the side's own half against the opponent's play in it.
    std::int32_t own = 0, opp = 0;
    for (std::uint32_t i = 0; i < 24; ++i) {
        own += g[i];
        opp += h[24 + i];
    }
    if (own < 3 * opp / 2) {
        const std::int32_t w = worstSlot(plan, coach, 0, [](std::uint8_t c) {
            const std::uint8_t grp = gameAiRoleGroup(c);
            return grp >= 5 && grp <= 8;
        });
        static const std::uint32_t kMasks[3] = {0, 0, 0x800108};
        if (w >= 0 && gameAiSubstitute(plan, coach, static_cast<std::uint8_t>(w), kMasks, 5) &&
            plan.substitutionsLeft() <= k)
            return true;
    }

    // Wings: the busier of the opponent's two outer lanes. Lane 5 is the
    // mirror of lane 0 and takes the mirrored wide codes.
    const std::int32_t g0 = laneSum(g, 0), g5 = laneSum(g, 5), h0 = laneSum(h, 0), h5 = laneSum(h, 5);
    const bool lane5 = h5 > h0;
    if (lane5 ? 3 * g5 / 2 < h5 : 3 * g0 / 2 < h0) {
        const std::int32_t w = worstSlot(plan, coach, 1, [lane5](std::uint8_t c) { return wingCode(c, lane5); });
        static const std::uint32_t kMasks[3] = {0, 0xe00, 8};
        if (w >= 0 && gameAiSubstitute(plan, coach, static_cast<std::uint8_t>(w), kMasks, 5) &&
            plan.substitutionsLeft() <= k)
            return true;
    }

    // Forwards: when they carry a third of the side's count, after the first
    // quarter of an hour.
    std::uint32_t s = 0;
    for (std::uint8_t slot = 1; slot <= 10; ++slot) {
        const std::uint8_t grp = gameAiRoleGroup(plan.working.role(slot));
        const std::uint8_t p = plan.working.order[slot];
        if (grp >= 9 && grp <= 12 && p < 32)
            s += gameAiSquad().playerCounter(plan.side, p);
    }
    const gameAiClock clock = gameAiClockNow();
    const std::uint8_t quarter = static_cast<std::uint8_t>(gameAiGameMinute() / 15 - (clock.running ? 0 : 1));
    if (3u * s >= gameAiSquad().teamCounter(plan.side) && quarter >= 1) {
        const std::int32_t w = worstSlot(plan, coach, 1, [](std::uint8_t c) {
            const std::uint8_t grp = gameAiRoleGroup(c);
            return grp >= 9 && grp <= 12;
        });
        if (w >= 0 && gameAiSubstituteSlot(plan, coach, static_cast<std::uint8_t>(w), 5))
            return true;
    }
    return false;
}

bool gameAiStatsDefenceChange(gameAiTeamPlan& plan, const gameAiCoachParams& coach)
{
    if (!plan.substitutionsOn())
        return false;
    const std::int32_t k = gameAiChangeGate(coach, plan, kChance, kDefenceReserve);
    if (k < 0)
        return false;
    std::int32_t v[48];
    gameAiSquad().zoneValues(plan.side == 1 ? 0 : 1, v);
    std::int32_t t[4] = {};
    for (std::uint8_t band = 4; band < 8; ++band) {
        const std::int32_t* row = v + band * 6;
        t[0] += row[5];
        t[1] += row[3] + row[4];
        t[2] += row[1] + row[2];
        t[3] += row[0];
    }
    std::int32_t total = t[0] + t[1] + t[2] + t[3];
    if (total == 0)
        total = 1;
    std::uint8_t b = 0;
    for (std::uint8_t n = 0; n < 4; ++n) {
        t[n] = t[n] * 100 / total;
        if (t[n] > t[b])
            b = n;
    }

    struct Entry {
        std::int32_t value;
        std::uint8_t slot;
    };
    Entry entries[11];
    for (std::uint8_t u = 0; u <= 10; ++u) {
        entries[u] = {0, u};
        const std::uint8_t p = plan.working.order[u];
        if (p >= 32 || plan.active[p] == 0)
            continue;
        const gameAiSquadMember m = gameAiMemberOf(plan.side, p);
        if (!(static_cast<float>(m.staminaNow) <= 0.8f * static_cast<float>(m.staminaMax)))
            continue;
        const std::int8_t score =
            static_cast<std::int8_t>(static_cast<std::int32_t>(gameAiPlayerMatchScore(plan, coach, p)));
        if (score < -10)
            entries[u].value = laneWeight(b, plan.working.role(u)) * score;
    }
    std::sort(entries, entries + 11, [](const Entry& x, const Entry& y) { return x.value < y.value; });
    bool changed = false;
    for (const Entry& e : entries) {
        if (plan.substitutionsLeft() <= k || e.value >= -10)
            break;
        std::uint32_t masks[3];
        gameAiRoleMasks(gameAiRoleGroup(plan.working.role(e.slot)), masks);
        changed = gameAiSubstitute(plan, coach, e.slot, masks, 5) || changed;
    }
    return changed;
}
