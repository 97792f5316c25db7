/*
 * Picks and orders a side's players: eleven starters first, then the bench, then everyone beyond
 * the squad. A work record is loaded from the side record, players are scored at position codes
 * from ratings, foot and fitness, and the resulting order goes back into the side's squad block. A
 * computer side with the lineup switch on gets a new eleven for its formation, with set-piece
 * takers and captain chosen afterwards. Other sides keep their order apart from replacements,
 * bench filling and moving empty slots back. The order check has to run before any scoring,
 * because entries of the order index the per-player arrays directly.
 */
#include "prg/datman/formation/datmanLineupAuto.h"

#include <cstring>
#include <new>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/formation/datmanFormationBuild.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/player/datmanImpair.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/tactics/datmanSideTactics.h"
#include "prg/datman/team/datmanTeamInfo.h"

namespace {

constexpr int kSlots = kDatmanRosterSlots;

// Weights are in tenths, so 10 counts a rating in full and 2 counts a fifth of it. Bit j of a mask
// puts rating j into that category, and the bonus is added after the total has been normalised.
struct GroupWeights {
    std::uint8_t base[3];
    std::uint32_t masks[3];
    std::uint8_t bonus;
};

const GroupWeights kGroups[13] = {
    {{10, 10, 10}, {0x0, 0x40000, 0x1000000}, 0},
    {{10, 6, 10}, {0x0, 0x800B00, 0x780000}, 40},
    {{10, 3, 10}, {0x0, 0x800B00, 0x780000}, 40},
    {{10, 3, 10}, {0x0, 0x800B00, 0x780000}, 10},
    {{10, 10, 8}, {0x0, 0xED2, 0x280012}, 10},
    {{10, 9, 10}, {0x4, 0xA52, 0xA80108}, 40},
    {{10, 10, 8}, {0x24, 0xED2, 0x280012}, 40},
    {{10, 10, 10}, {0x5, 0x13B12, 0x800108}, 40},
    {{10, 10, 7}, {0x25, 0xE80, 0x80012}, 40},
    {{10, 10, 4}, {0x4, 0x17BD8, 0x80000}, 40},
    {{10, 10, 2}, {0x24, 0x9640, 0x80000}, 10},
    {{10, 10, 3}, {0x4, 0x1F9D0, 0x80000}, 25},
    {{10, 10, 2}, {0x4, 0x3D9D0, 0x80000}, 0},
};

// Option modifiers by group: category 1 by the first option, category 2 by
// the second.
const std::int8_t kModifier1[13][5] = {
    {0, 0, 0, 0, 0},   {-1, -1, 0, 0, 0}, {-1, -1, 0, 0, 0}, {-1, -1, 0, 0, 0}, {-1, 0, 0, 0, 0},
    {-1, 0, 0, 0, 0},  {-1, 0, 0, 0, 0},  {-1, 0, 0, 0, 1},  {0, 0, 0, 0, 1},   {0, 0, 0, 1, 1},
    {0, 0, 0, 1, 1},   {0, 0, 0, 1, 1},   {0, 0, 0, 1, 1},
};
const std::int8_t kModifier2[13][5] = {
    {0, 0, 0, 0, 0},    {0, 0, 0, 1, 1},    {0, 0, 0, 1, 1},  {0, 0, 0, 1, 1},  {0, 0, 0, 0, 1},
    {0, 0, 0, 0, 1},    {0, 0, 0, 0, 1},    {-1, 0, 0, 0, 1}, {-1, 0, 0, 0, 0}, {-1, -1, 0, 0, 0},
    {-1, -1, 0, 0, 0},  {-1, -1, 0, 0, 0},  {-1, -1, 0, 0, 0},
};

// Percent of a rating that is left at fitness 0, by category; datmanPositionScore slides linearly
// from 100 at fitness 90 down to this.
const int kLowFitnessFactor[3] = {30, 25, 45};

// One position code to stand for each group. Groups 4, 6, 8 and 10 hold the lower code of a
// mirrored pair (8, 15, 22, 29), which is the form datmanPositionScoreSideSwap expects.
const std::uint8_t kGroupCodes[13] = {0, 5, 4, 3, 8, 12, 15, 19, 22, 26, 29, 33, 38};

// Groups in the order their bench places are given up when the bench is too
// small for all of them.
const int kBenchDropOrder[14] = {1, 2, 10, 11, 6, 8, 7, 4, 9, 12, 5, 3, 0, 13};

// Folds a group outside 0-12 to 0, so the result can index the 13-row tables without another test.
int groupOf(int code)
{
    const int g = datmanPositionGroup(code);
    return g >= 0 && g <= 12 ? g : 0;
}

// An option outside 0-4 changes nothing, so option bytes taken from a record need no range check
// before they get here.
int modifier(const std::int8_t (&table)[13][5], int group, int option)
{
    return option >= 0 && option <= 4 ? table[group][option] : 0;
}

// Answers -1 for a code without a left/right twin; assignEleven skips such slots.
int mirrorCode(int code)
{
    switch (code) {
    case 8: return 9;
    case 9: return 8;
    case 15: return 16;
    case 16: return 15;
    case 22: return 23;
    case 23: return 22;
    case 29: return 30;
    case 30: return 29;
    default: return -1;
    }
}

// The effective squad size: 10 or less counts as 23; never past the squad.
int squadSizeOf(const datmanLineupWork* w)
{
    // A size of 255, loaded when there is no competition record, passes the first test and is then
    // cut to the whole roster.
    const int n = w->squadSize <= 10 ? 23 : w->squadSize;
    return n > kSlots ? kSlots : n;
}

// The block is tested as well because it stays null when the ability buffer could not be
// allocated.
bool selectable(const datmanLineupWork* w, int player)
{
    return !w->notSelectable[player] && w->blocks[player] != nullptr;
}

// Counts from the current order, so exchanges already made during a fill are included.
int limitedStarters(const datmanLineupWork* w)
{
    int n = 0;
    for (int i = 0; i < 11; ++i)
        if (w->limited[w->order[i]])
            ++n;
    return n;
}

// Whether the candidate at order position `pos` may take the place of
// `outgoing`: the starters' limit on flagged players holds.
bool allowed(const datmanLineupWork* w, int pos, int outgoing, int squadSize)
{
    const int candidate = w->order[pos];
    // A limited outgoing player admits any candidate, since that exchange cannot raise the number
    // of limited starters.
    return pos < squadSize || w->limited[outgoing] || limitedStarters(w) < w->limits[0] ||
           !w->limited[candidate];
}

int scoreAt(const datmanLineupWork* w, int player, int code)
{
    int s = datmanPositionScoreOfGroup(w->options[0], w->options[1], w->blocks[player], code,
                                       datmanLineupFitness(w, player));
    // Integer division can bring a small score to 0, and a replacement for a starter needs more
    // than 0, so such a player is then passed over.
    if (w->restricted[player])
        s /= 3;
    return s;
}

int sideSwapScore(const datmanLineupWork* w, int player, int code)
{
    return datmanPositionScoreSideSwap(w->options[0], w->options[1], w->blocks[player], code,
                                       datmanLineupFitness(w, player));
}

// The code of a player's own position: his registered type, or the type he
// fits best when the registered one is out of range.
int ownCode(const datmanAbilityBlock* b)
{
    // On equal fits the lowest type wins, because only a strictly better fit replaces the current
    // one.
    int type = datmanRegisteredType(b);
    if (type < 0 || type > 12) {
        int best = -1;
        for (int t = 0; t <= 12; ++t) {
            const int fit = datmanPositionFit(b, t);
            if (fit > best) {
                best = fit;
                type = t;
            }
        }
    }
    return kGroupCodes[type];
}

// Order, starting codes and spots from a squad block's squad and formation 0.
void loadSquad(datmanLineupWork* w, const std::uint8_t* block)
{
    const std::uint8_t* squad = block + kDatmanSquadOffset;
    std::memcpy(w->order, squad + kDatmanSquadOrder, kSlots);
    const std::uint8_t* layout = squad + kDatmanSquadFormations + kDatmanFormLayout;
    std::memcpy(w->codes, layout + kDatmanLayoutCodes, 11);
    // Twenty bytes are ten pairs, for slots 1 to 10; slot 0 has no spot, so the pair of slot i
    // starts at 2 * (i - 1).
    std::memcpy(w->spots, layout + kDatmanLayoutSpots, 20);
}

void swapOrder(datmanLineupWork* w, int a, int b)
{
    const std::uint8_t t = w->order[a];
    w->order[a] = w->order[b];
    w->order[b] = t;
}

}  // namespace

datmanLineupWork* datmanLineupWorkCreate()
{
    auto* w = new (std::nothrow) datmanLineupWork;
    if (!w)
        return nullptr;
    // The clear below carries the buffer pointer over, so it must hold null before the first call;
    // a fresh record's pointer is indeterminate.
    w->buffer = nullptr;
    datmanLineupWorkClear(w);
    return w;
}

// The work owns its ability buffer, so every pointer in blocks dies with it. Null is accepted.
void datmanLineupWorkRelease(datmanLineupWork* w)
{
    if (!w)
        return;
    delete[] w->buffer;
    delete w;
}

// Resets everything except the buffer, which is kept so that one work can serve several sides with
// a single allocation. The block pointers become null, so old abilities cannot be reached until
// the next load.
void datmanLineupWorkClear(datmanLineupWork* w)
{
    datmanAbilityBlock* buffer = w->buffer;
    std::memset(static_cast<void*>(w), 0, sizeof *w);
    w->buffer = buffer;
    w->squadSize = kDatmanNone;
    w->limits[0] = w->limits[1] = kDatmanNone;
    for (int i = 0; i < kSlots; ++i) {
        w->order[i] = std::uint8_t(i);
        // Together with the zeroed available flags this makes a cleared work offer nobody for
        // selection.
        w->notSelectable[i] = 1;
        w->fitness[i] = 100;
    }
    // Option 2 is the neutral column: both modifier tables hold 0 there for every group.
    w->options[0] = w->options[1] = 2;
}

void datmanLineupMasks(int group, std::uint32_t masks[3])
{
    if (group < 0 || group > 12)
        group = 0;
    for (int k = 0; k < 3; ++k)
        masks[k] = kGroups[group].masks[k];
}

int datmanLineupGroupCode(int group)
{
    return group >= 0 && group <= 12 ? kGroupCodes[group] : 0;
}

// Sums the ratings chosen by the masks, each scaled by its category weight, fitness and foot, then
// normalises by the weights gathered on the way and scales by how well the player fits the group.
// The divisions are integer and truncate at each step, so changing their order changes scores. A
// null block or mask scores 0.
int datmanPositionScore(int o1, int o2, const datmanAbilityBlock* b, int code, const std::uint32_t masks[3],
                        int fitness)
{
    if (!b || !masks)
        return 0;
    const int g = groupOf(code);
    // Example: group 12 has base weights 10, 10, 2. Options 3 and 0 add 1 to the second and take 1
    // from the third, giving 10, 11, 1.
    int weight[3] = {kGroups[g].base[0], kGroups[g].base[1] + modifier(kModifier1, g, o1),
                     kGroups[g].base[2] + modifier(kModifier2, g, o2)};
    int total = 0;
    int weightSum = 0;
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < kDatmanRatingCount; ++j) {
            if (!((masks[k] >> j) & 1))
                continue;
            int w = 0;
            const int v = datmanRate(b, &w, j);
            int s = v * weight[k] / 10;
            // Example: fitness 45 in category 0 gives 100 - 70 * 45 / 90 = 65, so 65 percent of
            // the rating counts. From 90 up there is no loss.
            if (fitness < 90)
                s = (100 - (100 - kLowFitnessFactor[k]) * (90 - fitness) / 90) * s / 100;
            s = s * datmanFootFactor(b, code, j) / 100;
            total += s;
            weightSum += weight[k] * w / 10;
        }
    }
    const int level = datmanPositionFit(b, g);
    // The three bits give 0 to 7, so a player with a fit level of 10 or more gains up to 70 points
    // before normalising.
    if (level > 9)
        total += 10 * int((datmanAbilityW8(b) >> 8) & 7);
    // The constant 70 is in the divisor for everyone, with or without the points above. The test
    // excludes the one sum that would divide by zero.
    if (weightSum != -70)
        total = total * 1000 / (weightSum + 70);
    total += kGroups[g].bonus;
    if (total == 0)
        total = 1;
    // Level 11 would leave the total as it is and lower levels shrink it: a total of 900 becomes
    // 870 at level 10 and 720 at level 5.
    return (level + 19) * total / 30;
}

int datmanPositionScoreOfGroup(int o1, int o2, const datmanAbilityBlock* b, int code, int fitness)
{
    std::uint32_t masks[3];
    datmanLineupMasks(groupOf(code), masks);
    return datmanPositionScore(o1, o2, b, code, masks, fitness);
}

// Neutral options and full fitness, so the result depends on the player and the code alone.
int datmanPositionScoreDefault(const datmanAbilityBlock* b, int code)
{
    return datmanPositionScoreOfGroup(2, 2, b, code, 100);
}

int datmanPositionScoreSideSwap(int o1, int o2, const datmanAbilityBlock* b, int code, int fitness)
{
    // Works in one direction only: 8, 15, 22 and 29 may become 9, 16, 23 and 30, while the higher
    // codes are scored as given.
    if (b && (code == 8 || code == 15 || code == 22 || code == 29) && !datmanSideFits(1, b))
        code += 1;
    return datmanPositionScoreOfGroup(o1, o2, b, code, fitness);
}

int datmanLineupFitness(const datmanLineupWork* w, int player)
{
    if (!w->condition || player < 0 || player >= kSlots)
        return 100;
    // Example: fatigue 30 and fitness 80 give (100 - 10) * 80 / 100 = 72. Fatigue is loaded from a
    // byte, so at most 85 is taken off and the result cannot go negative.
    return (100 - w->fatigue[player] / 3) * w->fitness[player] / 100;
}

// Repairs the order in place and reports whether the rest can be used. It answers false when a
// selectable player has no ability block or a starting code is out of range, but the order is a
// permutation of the roster slots either way.
bool datmanLineupCheckOrder(datmanLineupWork* w)
{
    bool ok = true;
    // Must come first: the duplicate search uses these values as indexes. The extra zeros this
    // creates are resolved there.
    for (int i = 0; i < kSlots; ++i)
        if (w->order[i] >= kSlots)
            w->order[i] = 0;
    for (int p = 0; p < kSlots; ++p) {
        // Keeps the rule that an available player is also selectable.
        if (w->notSelectable[p])
            w->available[p] = 0;
        else if (!w->blocks[p])
            ok = false;
    }
    for (int s = 0; s < 11; ++s)
        if (w->codes[s] >= kDatmanPositionCodes)
            ok = false;
    // Every player once: each extra occurrence takes a missing player.
    for (int d = 0; d < kSlots; ++d) {
        for (;;) {
            int seen = 0, first = -1, last = -1;
            bool present[kSlots] = {};
            for (int i = 0; i < kSlots; ++i) {
                present[w->order[i]] = true;
                if (w->order[i] == d) {
                    ++seen;
                    if (first < 0)
                        first = i;
                    last = i;
                }
            }
            // Two or more of one player mean another is missing, so low and high are surely set
            // below. Each turn places one missing player, which ends the loop.
            if (seen < 2)
                break;
            int low = -1, high = -1;
            for (int p = 0; p < kSlots; ++p)
                if (!present[p]) {
                    if (low < 0)
                        low = p;
                    high = p;
                }
            // A missing number above d goes to the later place, one below d to the earlier.
            // Example: 0, 1, 1, 3 becomes 0, 1, 2, 3, and 1, 2, 3, 3 becomes 1, 2, 0, 3.
            if (high > d)
                w->order[last] = std::uint8_t(high);
            else
                w->order[first] = std::uint8_t(low);
        }
    }
    return ok;
}

// Works from the front of the order to the back: starters, a computer side's short bench,
// unavailable bench players, then empty slots. Later steps look only at or behind the places they
// fill, so they leave the replacements made for starters alone until empty slots are moved.
// Answers false, with nobody exchanged, when the first check fails.
bool datmanLineupFill(datmanLineupWork* w)
{
    if (!w || !datmanLineupCheckOrder(w))
        return false;
    const int n = squadSizeOf(w);
    // Counts starting places by group, from the slot codes and not from the players. Index 13
    // stays 0, since groupOf ends at 12.
    int groups[14] = {};

    // Starters who cannot play give way to the best bench player for their
    // place; without a replacement scoring above 0 they stay.
    for (int s = 0; s < 11; ++s) {
        const int code = w->codes[s];
        ++groups[groupOf(code)];
        const int starter = w->order[s];
        // A computer side also tries to replace a starter who is still recovering; other sides
        // leave him in.
        if (w->available[starter] && !(w->computer && w->restricted[starter]))
            continue;
        int best = 0, bestPos = -1;
        // The search runs to the end of the roster, so a player outside the squad can come
        // straight into the eleven.
        for (int pos = 11; pos < kSlots; ++pos) {
            const int p = w->order[pos];
            if (!w->available[p] || !selectable(w, p) || !allowed(w, pos, starter, n))
                continue;
            const int score = scoreAt(w, p, code);
            if (score > best) {
                best = score;
                bestPos = pos;
            }
        }
        if (bestPos >= 0)
            swapOrder(w, s, bestPos);
    }

    // A computer side with a short bench keeps one of each of the groups it
    // fields as long as places allow, more where room is left.
    if (w->computer && n < kSlots) {
        const int places = n - 11;
        int represented = 0;
        for (int c : groups)
            if (c > 0)
                ++represented;
        // Example: a squad of 18 has 7 bench places, so with 9 groups fielded the first two found
        // in the drop order lose theirs.
        for (int i = 0; i < 14 && represented > places; ++i)
            if (groups[kBenchDropOrder[i]] > 0) {
                groups[kBenchDropOrder[i]] = 0;
                --represented;
            }
        auto sum = [&groups]() {
            int t = 0;
            for (int c : groups)
                t += c;
            return t;
        };
        bool lowered = true;
        // Takes one from each group above 1 per pass, which spreads the loss. Example: counts 1,
        // 2, 2, 1, 4, 1 with 7 places go to 1, 1, 1, 1, 3, 1 and then 1, 1, 1, 1, 2, 1. No group
        // falls below 1 here.
        while (sum() > places && lowered) {
            lowered = false;
            for (int g = 0; g < 14 && sum() > places; ++g)
                if (groups[g] > 1) {
                    --groups[g];
                    lowered = true;
                }
        }
        int pos = 11;
        for (int g = 0; g < 14; ++g) {
            const int code = datmanLineupGroupCode(g < 13 ? g : 0);
            for (int k = 0; k < groups[g] && pos < n; ++k) {
                // Starting from -1 lets a score of 0 win, so a bench place takes any available
                // player when nobody better is left.
                int best = -1, bestPos = -1;
                // Starting at pos leaves bench places already filled in this step untouched.
                for (int q = pos; q < kSlots; ++q) {
                    const int p = w->order[q];
                    if (!w->available[p] || !selectable(w, p))
                        continue;
                    const int score = sideSwapScore(w, p, code);
                    if (score > best) {
                        best = score;
                        bestPos = q;
                    }
                }
                if (bestPos < 0)
                    break;
                swapOrder(w, pos, bestPos);
                ++pos;
            }
        }
    }

    // Bench places whose player cannot play go to the best player beyond
    // the squad, rated at his own position.
    if (n > 11) {
        for (int b = 11; b < n; ++b) {
            const int benched = w->order[b];
            if (w->available[benched])
                continue;
            int best = 0, bestPos = -1;
            for (int pos = n; pos < kSlots; ++pos) {
                const int p = w->order[pos];
                if (!w->available[p] || !selectable(w, p) || !allowed(w, pos, benched, n))
                    continue;
                // ownCode needs a real ability block, which the selectable test above has ensured.
                const int score = sideSwapScore(w, p, ownCode(w->blocks[p]));
                if (score > best) {
                    best = score;
                    bestPos = pos;
                }
            }
            if (bestPos >= 0)
                swapOrder(w, b, bestPos);
        }
    }

    // Empty places go to the end.
    for (int pos = 0; pos < kSlots; ++pos) {
        if (!w->notSelectable[w->order[pos]])
            continue;
        int q = pos + 1;
        // Taking the next occupied entry keeps the players' relative order: empty, empty, A, B
        // becomes A, B, empty, empty. An empty starting place is filled this way too.
        while (q < kSlots && w->notSelectable[w->order[q]])
            ++q;
        if (q >= kSlots)
            break;
        swapOrder(w, pos, q);
    }
    return datmanLineupCheckOrder(w);
}

// Starts from a cleared work, so nothing carries over from the side loaded before. With a null
// side the work stays cleared and offers nobody.
void datmanLineupLoadSide(datmanLineupWork* w, const datmanSideRecord* side, bool computer, bool condition)
{
    datmanLineupWorkClear(w);
    if (!w->buffer)
        w->buffer = new (std::nothrow) datmanAbilityBlock[kSlots];
    w->computer = computer ? 1 : 0;
    w->condition = condition ? 1 : 0;
    if (!side)
        return;
    loadSquad(w, side->squad);
    for (int i = 0; i < kSlots; ++i) {
        const std::uint8_t* personal = side->players[i].personal;
        // An empty slot cannot be picked; a player carrying a status or an
        // A/B impairment flag cannot play; one still recovering plays at a
        // third of his score.
        const bool empty = personal[kDatmanPersEmpty] != 0 || datmanPersonalPlayerId(personal) == 0;
        w->notSelectable[i] = empty ? 1 : 0;
        w->available[i] = !empty && personal[kDatmanPersStatusFlag] == 0 &&
                          personal[kDatmanPersImpair + kDatmanImpairFlagA] == 0 &&
                          personal[kDatmanPersImpair + kDatmanImpairFlagB] == 0;
        w->restricted[i] = !empty && datmanImpairLevel(true, personal + kDatmanPersImpair) > 0;
        // With no flag set, a freshly loaded work passes the limit test in allowed for every
        // candidate.
        w->limited[i] = 0;
        const std::int32_t stamina = datmanPersonalStamina(personal);
        // Dividing the maximum first avoids a product that could overflow 32 bits. Example:
        // maximum 12000 and stamina 9000 give 9000 / 120 = 75. A maximum below 100 counts as full
        // fitness, and rounding can overshoot, as 199 of 199 gives 199, hence the clamps.
        const std::int32_t hundredth = std::int32_t(datmanLe32(personal + kDatmanPersMaxStamina)) / 100;
        std::int32_t fit = hundredth > 0 ? stamina / hundredth : 100;
        if (fit < 0)
            fit = 0;
        if (fit > 100)
            fit = 100;
        w->fitness[i] = std::uint8_t(fit);
        w->fatigue[i] = personal[kDatmanPersFatigue];
        // Without a buffer the blocks stay null; the order check then fails for any selectable
        // player and the fill changes no places.
        if (!empty && w->buffer) {
            datmanBuildAbilityBlock(&w->buffer[i], side->players[i].block, datmanPersonalPlayerId(personal));
            w->blocks[i] = &w->buffer[i];
        }
    }
    // From the competition record; 255 each without one.
    w->squadSize = std::uint8_t(datmanSquadSizeValue());
    w->limits[0] = std::uint8_t(datmanFirstLimit());
    w->limits[1] = std::uint8_t(datmanSecondLimit());
}

void datmanLineupPrepareSide(datmanLineupWork* w, int side, bool computer)
{
    datmanSideRecord* record = datmanSideRecordOf(side);
    if (!w || !record)
        return;
    // Condition is off here, so everyone is scored at fitness 100.
    datmanLineupLoadSide(w, record, computer, false);
    datmanLineupFill(w);
    // Only the order is written back. It is valid even when the fill answers false, because its
    // check has repaired the order by then.
    std::memcpy(record->squad + kDatmanSquadOffset + kDatmanSquadOrder, w->order, kSlots);
}

namespace {

int fitOf(const datmanLineupWork* w, int player, int code)
{
    return datmanPositionFitByCode(w->blocks[player], code);
}

// The eleven for the side's formation: natural players first, then anyone;
// then exchanges that suit both players better, and players with a
// preferred side moved to the mirrored place when that scores more.
void assignEleven(datmanLineupWork* w, std::uint8_t* layout)
{
    int slotPlayer[11];
    bool used[kSlots] = {};
    int limitedCount = 0;
    for (int& p : slotPlayer)
        p = -1;
    // The limit is compared with the number already picked, so limitedCount has to grow with each
    // limited pick.
    auto candidate = [&](int p) {
        return !used[p] && selectable(w, p) && w->available[p] && (!w->limited[p] || limitedCount < w->limits[0]);
    };
    // The first pass takes only players with a fit of 9 or more; the second fills what is still
    // open with anyone. Slots choose in order, so an early slot can take a player a later one
    // would use better, which the exchanges below even out.
    for (int pass = 0; pass < 2; ++pass) {
        for (int s = 0; s < 11; ++s) {
            if (slotPlayer[s] >= 0)
                continue;
            int best = -1, bestPlayer = -1;
            for (int p = 0; p < kSlots; ++p) {
                if (!candidate(p) || (pass == 0 && fitOf(w, p, w->codes[s]) < 9))
                    continue;
                const int score = scoreAt(w, p, w->codes[s]);
                if (score > best) {
                    best = score;
                    bestPlayer = p;
                }
            }
            if (bestPlayer >= 0) {
                slotPlayer[s] = bestPlayer;
                used[bestPlayer] = true;
                if (w->limited[bestPlayer])
                    ++limitedCount;
            }
        }
    }

    // Each exchange raises the summed aptitude, or keeps it and raises the
    // summed score, so this settles; the pass limit is a guard only.
    for (int round = 0; round < 64; ++round) {
        bool changed = false;
        for (int i = 0; i < 11; ++i) {
            for (int j = i + 1; j < 11; ++j) {
                // Read again for each j, since an exchange may just have put another player in
                // slot i.
                const int a = slotPlayer[i], b = slotPlayer[j];
                if (a < 0 || b < 0)
                    continue;
                const int ci = w->codes[i], cj = w->codes[j];
                const int same = fitOf(w, a, ci) + fitOf(w, b, cj);
                const int cross = fitOf(w, a, cj) + fitOf(w, b, ci);
                // Example: fits of 9 and 5 as placed and 6 and 10 crossed give 14 against 16, so
                // the two change places.
                bool exchange = cross > same;
                if (!exchange && cross == same)
                    exchange = scoreAt(w, a, cj) + scoreAt(w, b, ci) - scoreAt(w, a, ci) - scoreAt(w, b, cj) > 15;
                if (exchange) {
                    slotPlayer[i] = b;
                    slotPlayer[j] = a;
                    changed = true;
                }
            }
        }
        if (!changed)
            break;
    }

    // Starts at 1 because slot 0 has no spot to move.
    for (int i = 1; i < 11; ++i) {
        const int p = slotPlayer[i];
        const int ci = w->codes[i];
        const int mirror = mirrorCode(ci);
        if (p < 0 || mirror < 0)
            continue;
        const int preference = datmanSidePreference(w->blocks[p]);
        if (preference != 1 && preference != 2)
            continue;
        int partner = -1;
        for (int j = 1; j < 11; ++j)
            if (j != i && w->codes[j] == mirror)
                partner = j;
        if (partner >= 0) {
            const int q = slotPlayer[partner];
            // The mirrored slot exists but is unfilled, so there is no score to compare and both
            // slots stay as they are.
            if (q < 0)
                continue;
            if (scoreAt(w, p, mirror) + scoreAt(w, q, ci) > scoreAt(w, p, ci) + scoreAt(w, q, mirror)) {
                slotPlayer[i] = q;
                slotPlayer[partner] = p;
            }
        } else if (scoreAt(w, p, mirror) > scoreAt(w, p, ci)) {
            // The slot moves to the other touchline with its code.
            w->codes[i] = std::uint8_t(mirror);
            std::uint8_t* spot = layout + kDatmanLayoutSpots + 2 * (i - 1);
            // Reflects the coordinate about 52: 20 becomes 84, and 52 stays. Code and spot are
            // changed in both the work and the layout, which must agree because the layout goes
            // back to the record while the work drives the later scoring.
            spot[1] = std::uint8_t(104 - spot[1]);
            w->spots[2 * (i - 1) + 1] = spot[1];
            layout[kDatmanLayoutCodes + i] = std::uint8_t(mirror);
        }
    }

    // The new order: the eleven, then everyone else in the order they had;
    // slots nobody could fill keep the next of the rest.
    std::uint8_t order[kSlots];
    // The whole eleven is marked before any gap is filled, so a filler cannot be someone already
    // chosen for a later slot.
    bool placed[kSlots] = {};
    for (int s = 0; s < 11; ++s)
        if (slotPlayer[s] >= 0)
            placed[slotPlayer[s]] = true;
    int rest = 0;
    // Reads the old order while the new one is built, which is why the result goes to a separate
    // array and is copied at the end.
    auto nextRest = [&]() {
        while (rest < kSlots && placed[w->order[rest]])
            ++rest;
        if (rest >= kSlots)
            return 0;  // not reached with a checked order; the next check repairs it
        const int p = w->order[rest];
        placed[p] = true;
        return p;
    };
    for (int s = 0; s < 11; ++s)
        order[s] = std::uint8_t(slotPlayer[s] >= 0 ? slotPlayer[s] : nextRest());
    for (int pos = 11; pos < kSlots; ++pos)
        order[pos] = std::uint8_t(nextRest());
    std::memcpy(w->order, order, kSlots);
}

// Without a condition block neither side counts as computer-run.
bool computerRuns(const std::uint8_t* condition, int side)
{
    return condition &&
           condition[side == 0 ? kDatmanCondComputerSide0 : kDatmanCondComputerSide1] == kDatmanNone;
}

}  // namespace

bool datmanLineupDefault(datmanLineupWork* w) { return datmanLineupFill(w); }

void datmanLineupPrepareComputerSide(datmanLineupWork* w, int side)
{
    datmanSideRecord* record = datmanSideRecordOf(side);
    if (!w || !record)
        return;
    // All changes are made on this copy, so leaving early keeps the side's record as it was.
    std::uint8_t block[kDatmanSquadBlockSize];
    std::memcpy(block, record->squad, sizeof block);
    std::uint8_t* squad = block + kDatmanSquadOffset;
    std::uint8_t* layout = squad + kDatmanSquadFormations + kDatmanFormLayout;
    datmanFormationCheck(layout + kDatmanLayoutCodes, layout + kDatmanLayoutSpots);

    datmanLineupLoadSide(w, record, true, true);
    // The load above took order, codes and spots from the record; this replaces them with those of
    // the checked copy.
    loadSquad(w, block);

    std::uint8_t options[kDatmanRecord16Size];
    std::memcpy(options, record->record16, sizeof options);
    if (datmanSideTacticsActive(side)) {
        const int stance = datmanSideStance(side);
        const int change = datmanSideFormationChange(side);
        // While side tactics are active, stance and formation change override both option bytes
        // for this run; the record's own bytes are not written. Stance 0 gives option 3 and stance
        // 2 gives 0; change 0 gives option 4 and change 2 gives 0; other values give the neutral
        // 2.
        options[0] = stance == 0 ? 3 : stance == 2 ? 0 : 2;
        options[1] = change == 0 ? 4 : change == 2 ? 0 : 2;
    }
    w->options[0] = options[0];
    w->options[1] = options[1];

    if (!datmanLineupCheckOrder(w))
        return;
    // Needs the options set above, since they shift the weights behind the scores. The fill
    // follows to arrange the bench and to replace starters still recovering where it can.
    assignEleven(w, layout);
    datmanLineupFill(w);

    datmanLineup lineup;
    // Taken after the fill, so takers and captain are chosen from the final order. The squad's
    // current takers and captain go in as starting values.
    std::memcpy(lineup.order, w->order, kSlots);
    for (int i = 0; i < kSlots; ++i) {
        lineup.blocks[i] = w->notSelectable[i] ? nullptr : record->players[i].block;
        lineup.available[i] = w->available[i];
        lineup.present[i] = w->notSelectable[i] ? 0 : 1;
    }
    std::memcpy(lineup.takers, squad + kDatmanSquadTakers, kDatmanTakerKinds);
    std::memcpy(lineup.codes, w->codes, 11);
    lineup.unused = 0;
    lineup.captain = squad[kDatmanSquadCaptain];
    datmanTeamSetPieceTakers(&lineup);
    lineup.captain = datmanChooseCaptain(&lineup);

    std::memcpy(squad + kDatmanSquadOrder, w->order, kSlots);
    std::memcpy(squad + kDatmanSquadTakers, lineup.takers, kDatmanTakerKinds);
    squad[kDatmanSquadCaptain] = lineup.captain;
    // Stores the checked formation, any mirrored slot, the order, the takers and the captain in
    // one go.
    std::memcpy(record->squad, block, sizeof block);
}

void datmanLineupPrepareBothSides()
{
    datmanClearFormationArea();
    // One work serves both sides, as each load clears it and reuses its buffer.
    datmanLineupWork* w = datmanLineupWorkCreate();
    if (!w)
        return;
    const std::uint8_t* condition = datmanConditionBlock();
    for (int side = 0; side < 2; ++side) {
        if (computerRuns(condition, side)) {
            // The block cannot be null here, because computerRuns answers true only when there is
            // one.
            if (condition[kDatmanCondLineupSwitch]) {
                // Has to come before the lineup, which reads its position codes from the formation
                // this call may change.
                datmanSideTacticalChange(side);
                datmanLineupPrepareComputerSide(w, side);
            } else {
                datmanLineupPrepareSide(w, side, true);
            }
        } else {
            datmanLineupPrepareSide(w, side, false);
        }
    }
    datmanLineupWorkRelease(w);
}
