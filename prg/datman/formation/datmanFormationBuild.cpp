/*
 * Turns a preset and a few choices into a 53-byte formation layout, serves the lists those choices
 * come from, and shifts a side's formation one step toward attack or defence. Building and
 * shifting both go through the 20-byte summary: the player counts per group are settled first,
 * then buildLine hands out slots from the back line forward to group 12 and has
 * datmanFormationPlace place each one. datmanShiftFormation edits the counts and lets Rebuild copy
 * or rebuild each line, with the next free slot held in the caller's work area.
 * datmanSideTacticalChange applies such a shift to a local copy of a side's squad block and stores
 * it at the end.
 */
#include "prg/datman/formation/datmanFormationBuild.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/tactics/datmanSideTactics.h"
#include "prg/datman/team/datmanTeamInfo.h"

namespace {

constexpr std::uint8_t kKeep = 255;  // a slot whose code the builder leaves alone

// Columns: back line, group 5, midfield, forwards for groups 10 and 11, group 12. Each row adds up
// to the ten outfield slots, as in 4 + 1 + 4 + 0 + 1; a row with another sum would leave slots
// unwritten or players without one.
const std::uint8_t kPresets[kDatmanPresetCount][5] = {
    {4, 1, 4, 0, 1}, {4, 2, 3, 0, 1}, {4, 0, 5, 0, 1}, {4, 1, 3, 0, 2}, {4, 2, 2, 0, 2},
    {4, 0, 4, 0, 2}, {4, 1, 2, 2, 1}, {4, 2, 1, 2, 1}, {4, 0, 3, 2, 1}, {3, 1, 5, 0, 1},
    {3, 2, 4, 0, 1}, {3, 1, 4, 0, 2}, {3, 2, 3, 0, 2}, {3, 1, 3, 2, 1}, {3, 2, 2, 2, 1},
    {3, 0, 4, 2, 1}, {5, 1, 3, 0, 1}, {5, 2, 2, 0, 1}, {5, 0, 4, 0, 1}, {5, 1, 2, 0, 2},
    {5, 2, 1, 0, 2}, {5, 0, 3, 0, 2},
};

// The index is the base number that kPresetBase answers and that selects the rows of kOptionLists
// and kOptionCycle, so the four tables must keep the same order.
const char* const kBaseNames[kDatmanBaseNameCount] = {
    "CANCEL", "4-5-1", "4-4-2", "4-3-3", "3-6-1", "3-5-2", "3-4-3", "5-4-1", "5-3-2", "DEFAULT",
};

// Runs two entries past the presets: 22 maps to base 9 and 23 to base 0.
const std::uint8_t kPresetBase[kDatmanPresetCancel + 1] = {
    1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 0,
};

// Letters restart with each base name: presets 3, 4 and 5 all belong to 4-4-2 and read A, B and C.
const char* const kVariantLabels[kDatmanPresetCount] = {
    "A-", "B-", "C-", "A-", "B-", "C-", "A-", "B-", "C-", "A-", "B-",
    "A-", "B-", "A-", "B-", "C-", "A-", "B-", "C-", "A-", "B-", "C-",
};

using Opt = datmanFormationOption;
// Serves base names 0 and 9. Its eight middle entries repeat the first entry of each shape's own
// list, so the two places have to agree.
const Opt kListEnds[] = {
    {23, 0, 0}, {0, 0, 0}, {3, 1, 0}, {6, 2, 0}, {9, 0, 0}, {11, 0, 0}, {13, 1, 0}, {16, 1, 0}, {19, 2, 0}, {22, 0, 0},
};
// In this and the following lists an entry holds a preset, a midfield choice and a number that
// restarts at 0 with each preset. A midfield choice is listed only where the preset has enough
// midfielders: preset 1 has three, so choice 0, which needs four, is absent.
const Opt kList451[] = {
    {0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {0, 3, 3}, {0, 4, 4}, {0, 5, 5}, {1, 1, 0}, {1, 2, 1},
    {1, 3, 2}, {1, 4, 3}, {1, 5, 4}, {2, 0, 0}, {2, 1, 1}, {2, 2, 2}, {2, 3, 3},
};
const Opt kList442[] = {
    {3, 1, 0}, {3, 2, 1}, {3, 3, 2}, {3, 4, 3}, {3, 5, 4}, {4, 2, 0}, {4, 3, 1}, {4, 4, 2},
    {4, 5, 3}, {5, 0, 0}, {5, 1, 1}, {5, 2, 2}, {5, 3, 3}, {5, 4, 4}, {5, 5, 5},
};
const Opt kList433[] = {
    {6, 2, 0}, {6, 3, 1}, {6, 4, 2}, {6, 5, 3}, {7, 4, 0}, {7, 5, 1},
    {8, 1, 0}, {8, 2, 1}, {8, 3, 2}, {8, 4, 3}, {8, 5, 4},
};
const Opt kList361[] = {
    {9, 0, 0},  {9, 1, 1},  {9, 2, 2},  {9, 3, 3},  {9, 4, 4},  {10, 0, 0},
    {10, 1, 1}, {10, 2, 2}, {10, 3, 3}, {10, 4, 4}, {10, 5, 5},
};
const Opt kList352[] = {
    {11, 0, 0}, {11, 1, 1}, {11, 2, 2}, {11, 3, 3}, {11, 4, 4}, {11, 5, 5},
    {12, 1, 0}, {12, 2, 1}, {12, 3, 2}, {12, 4, 3}, {12, 5, 4},
};
const Opt kList343[] = {
    {13, 1, 0}, {13, 2, 1}, {13, 3, 2}, {13, 4, 3}, {13, 5, 4}, {14, 2, 0}, {14, 3, 1}, {14, 4, 2},
    {14, 5, 3}, {15, 0, 0}, {15, 1, 1}, {15, 2, 2}, {15, 3, 3}, {15, 4, 4}, {15, 5, 5},
};
const Opt kList541[] = {
    {16, 1, 0}, {16, 2, 1}, {16, 3, 2}, {16, 4, 3}, {16, 5, 4}, {17, 2, 0}, {17, 3, 1}, {17, 4, 2},
    {17, 5, 3}, {18, 0, 0}, {18, 1, 1}, {18, 2, 2}, {18, 3, 3}, {18, 4, 4}, {18, 5, 5},
};
const Opt kList532[] = {
    {19, 2, 0}, {19, 3, 1}, {19, 4, 2}, {19, 5, 3}, {20, 4, 0}, {20, 5, 1},
    {21, 1, 0}, {21, 2, 1}, {21, 3, 2}, {21, 4, 3}, {21, 5, 4},
};

struct OptList {
    const Opt* entries;
    int count;
};
// Takes the count from the array's own type, so adding or removing an option needs no second edit.
template <std::size_t N>
constexpr OptList listOf(const Opt (&a)[N])
{
    return {a, int(N)};
}
const OptList kOptionLists[kDatmanBaseNameCount] = {
    listOf(kListEnds), listOf(kList451), listOf(kList442), listOf(kList433), listOf(kList361),
    listOf(kList352),  listOf(kList343), listOf(kList541), listOf(kList532), listOf(kListEnds),
};

// Per base name, which option values 0 to 3 the editor offers.
const std::uint8_t kOptionCycle[kDatmanBaseNameCount][4] = {
    {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1, 0}, {1, 1, 1, 1}, {1, 0, 0, 0},
    {1, 1, 1, 0}, {1, 1, 1, 1}, {1, 0, 0, 0}, {1, 1, 1, 0}, {1, 0, 0, 0},
};

// Summary bytes: lone codes, then the counts of groups 0-13.
constexpr int kLone3 = 0, kLone6 = 1, kLone8 = 2, kLone11 = 3, kLone10 = 4, kLone12 = 5;
constexpr int kCounts = 6;
constexpr int kBackLine = -1;  // groups 2, 3 and 4 built as one line

// Row count - 1 holds the codes in slot order. Shorter rows are padded with zeros, which are not
// read because buildLine keeps its index below the count.
struct LineCodes {
    int loneByte;                  // summary byte of the lone code, or -1
    std::uint8_t rowB;
    std::uint8_t codes[5][5];      // by count 1 to 5; kKeep leaves the slot's code
};

const LineCodes kBack = {-1, 0, {{7}, {7, 1}, {7, 3, 1}, {7, 1, 9, 8}, {7, 3, 1, 9, 8}}};
#define KEEP3 {kKeep, kKeep, kKeep}
#define KEEP4 {kKeep, kKeep, kKeep, kKeep}
#define KEEP5 {kKeep, kKeep, kKeep, kKeep, kKeep}
// A {0} row is a placeholder where the group has a lone byte: buildLine takes the code from the
// summary instead. Groups 6, 8 and 10 have codes of their own only for a pair, so larger counts
// keep what the slots already hold.
const LineCodes kGroupLines[13] = {
    {}, {}, {}, {}, {},  // groups 0-4: the back line is built as one
    /* 5 */ {-1, 0, {{12}, {14, 10}, {14, 12, 10}, {13, 14, 10, 11}, {13, 14, 12, 10, 11}}},
    /* 6 */ {kLone6, 0, {{0}, {16, 15}, KEEP3, KEEP4, KEEP5}},
    /* 7 */ {-1, 1, {{19}, {21, 17}, {21, 19, 17}, {20, 21, 17, 18}, {20, 21, 19, 17, 18}}},
    /* 8 */ {kLone8, 1, {{0}, {23, 22}, KEEP3, KEEP4, KEEP5}},
    /* 9 */ {-1, 2, {{26}, {28, 24}, {28, 26, 24}, {27, 28, 24, 25}, {27, 28, 26, 24, 25}}},
    /* 10 */ {kLone10, 2, {{0}, {30, 29}, KEEP3, KEEP4, KEEP5}},
    /* 11 */ {kLone11, 2, {{0}, {35, 31}, {35, 33, 31}, {34, 35, 31, 32}, {34, 35, 33, 31, 32}}},
    /* 12 */ {kLone12, 2, {{0}, {40, 36}, {40, 38, 36}, {39, 40, 36, 37}, {39, 40, 38, 36, 37}}},
};
#undef KEEP3
#undef KEEP4
#undef KEEP5

std::uint8_t* codesOf(std::uint8_t* layout) { return layout + kDatmanLayoutCodes; }
std::uint8_t* spotOf(std::uint8_t* layout, int slot) { return layout + kDatmanLayoutSpots + 2 * (slot - 1); }

// Lays out one line from `next` on: codes, the two byte rows, then the
// placement of each slot. Answers the next free slot. Slots beyond 10 are
// never written, whatever the counts say.
int buildLine(std::uint8_t* summary, std::uint8_t* layout, int next, int group, int count)
{
    // The caller passes kBackLine or a group from 5 to 12; rows 0 to 4 are empty and would write
    // code 0.
    const LineCodes& line = group == kBackLine ? kBack : kGroupLines[group];
    const int first = next;
    for (int i = 0; i < count && next <= 10; ++i, ++next) {
        std::uint8_t code = kKeep;
        // The table ends at five players; beyond that the codes stay as they are while the two
        // byte rows are still written. A count of 0 never enters the loop, so the index count - 1
        // cannot go negative.
        if (count <= 5) {
            code = line.codes[count - 1][i];
            if (count == 1 && line.loneByte >= 0)
                code = summary[line.loneByte];
        }
        // With a player in group 2, four at the back become 4, 3, 9, 8 instead of 7, 1, 9, 8, and
        // three become 7, 4, 1 instead of 7, 3, 1.
        if (group == kBackLine && summary[kCounts + 2] > 0) {
            // A sweeper takes the line's central places.
            if ((count == 2 || count == 4) && i < 2)
                code = i == 0 ? 4 : 3;
            else if ((count == 3 || count == 5) && i == 1)
                code = 4;
        }
        if (code != kKeep)
            layout[kDatmanLayoutCodes + next] = code;
        layout[kDatmanLayoutRowA + next] = 0;
        layout[kDatmanLayoutRowB + next] = line.rowB;
    }
    // A second pass, so that the whole line has its codes before its first slot is placed.
    for (int slot = first; slot < next; ++slot)
        datmanFormationPlace(summary, slot, layout);
    return next;
}

int count(const std::uint8_t* summary, int group) { return summary[kCounts + group]; }

}  // namespace

const std::uint8_t* datmanPresetEntry(int preset)
{
    return preset >= 0 && preset < kDatmanPresetCount ? kPresets[preset] : nullptr;
}

// Slot 0 gets fixed values and no spot, since the spots start at slot 1. The rest follows from the
// counts alone; slots they do not reach keep their previous content, so the caller should supply
// counts that fill all ten.
void datmanBuildFormation(std::uint8_t* summary, std::uint8_t* layout)
{
    if (!summary || !layout)
        return;
    layout[kDatmanLayoutCodes] = 0;
    layout[kDatmanLayoutRowA] = 0;
    layout[kDatmanLayoutRowB] = 1;
    int next = buildLine(summary, layout, 1, kBackLine, count(summary, 2) + count(summary, 3) + count(summary, 4));
    for (int g = 5; g <= 11; ++g)
        if (count(summary, g) > 0)
            next = buildLine(summary, layout, next, g, count(summary, g));
    buildLine(summary, layout, next, 12, count(summary, 12));
}

// Spreads a preset row p over the groups according to choice[1] (sweeper), choice[2] (midfield)
// and choice[3] (front), then writes the summary, the layout or both; either output may be null.
// choice[0] is not read here, as the caller has already picked the row.
void datmanSummaryFromPreset(const std::uint8_t* p, const std::uint8_t* choice, std::uint8_t* out,
                             std::uint8_t* layout)
{
    if (!p || !choice)
        return;
    std::uint8_t s[kDatmanFormationSummarySize];
    static const std::uint8_t kLoneDefaults[6] = {3, 16, 23, 33, 30, 38};
    std::memcpy(s, kLoneDefaults, 6);
    int g[14] = {};
    g[0] = 1;
    const int back = p[0];
    if (back == 3) {
        g[3] = 3;
    } else if (back == 4) {
        g[3] = 2;
        g[4] = 2;
    } else if (back == 5) {
        g[4] = 2;
        g[3] = 3;
    }
    // The sweeper replaces a group 3 player rather than being added, so the back line keeps its
    // size.
    if (choice[1] == 1 && g[3] > 0) {
        g[3] -= 1;
        g[2] = 1;
    }
    g[5] = p[1];
    switch (choice[2]) {
    case 0: g[9] = 2; g[8] = 2; break;
    case 1: g[9] = 1; g[8] = 2; break;
    case 2: g[8] = 2; break;
    case 3: g[9] = 2; break;
    case 4: g[9] = 1; break;
    default: break;
    }
    const int mid = p[2];
    // If the midfield is too small for the chosen groups, the choice is dropped and everyone goes
    // to group 7. Preset 7 has one midfielder, so choice 0, asking for four, gives g[7] = 1.
    if (mid < g[8] + g[9]) {
        g[7] = mid;
        g[8] = 0;
        g[9] = 0;
    } else {
        // Group 7 takes the remainder. Preset 9 has five midfielders, so choice 0 leaves one here
        // beside two each in groups 8 and 9; its back line of three then moves the group 8 pair to
        // group 6.
        g[7] = mid - g[8] - g[9];
        if (g[8] == 2 && back == 3) {
            g[6] = 2;
            g[8] = 0;
        }
    }
    g[12] = p[4];
    int d = p[3];
    const int front = choice[3];
    // Front 3 needs three forwards and otherwise acts as front 1. Fronts 1 and 2 each move one
    // forward to group 11 and differ in the lone codes; with a single forward nothing moves.
    if (front == 1 || (front == 3 && d + g[12] < 3)) {
        if (d + g[12] >= 2) {
            s[kLone11] = 31;
            s[kLone12] = 40;
            g[11] = 1;
            d -= 1;
        }
    } else if (front == 2 && d + g[12] > 1) {
        s[kLone11] = 35;
        s[kLone12] = 36;
        s[kLone10] = 29;
        g[11] = 1;
        d -= 1;
    } else if (front == 3) {
        g[11] = 2;
        d -= 2;
    }
    // Example: preset 3 has d = 0 and two in group 12. Front 1 puts one in group 11 and makes d =
    // -1, so group 12 drops to one and the total stays two.
    if (d <= 0) {
        // The forward taken for the other front line comes out of the
        // strikers; the wide line is then empty, not negative.
        g[12] += d;
        if (g[12] < 0)
            g[12] = 0;
        g[10] = 0;
    } else {
        g[10] = d;
        s[kLone12] = 38;
    }
    for (int k = 0; k < 14; ++k)
        s[kCounts + k] = std::uint8_t(g[k]);
    // Copied before the build, which hands s on to datmanFormationPlace as writable memory.
    if (out)
        std::memcpy(out, s, sizeof s);
    if (layout)
        datmanBuildFormation(s, layout);
}

// The default preset copies the team's own layout, or falls back to preset 0 with the given
// choices when there is none. Any other value past the table, such as the cancel entry, leaves the
// layout untouched.
void datmanFormationFromPreset(const std::uint8_t* choice, const std::uint8_t* own, std::uint8_t* layout)
{
    if (!choice || !layout)
        return;
    const int preset = choice[0];
    if (preset == kDatmanPresetDefault) {
        // memmove allows own and layout to overlap.
        if (own)
            std::memmove(layout, own, kDatmanFormationLayoutSize);
        else
            datmanSummaryFromPreset(kPresets[0], choice, nullptr, layout);
    } else if (preset < kDatmanPresetCount) {
        datmanSummaryFromPreset(kPresets[preset], choice, nullptr, layout);
    }
}

bool datmanFormationBaseName(int index, char* text, std::size_t size)
{
    if (index < 0 || index >= kDatmanBaseNameCount || !text || size == 0)
        return false;
    std::snprintf(text, size, "%s", kBaseNames[index]);
    return true;
}

// n counts from 0 and is shown from 1: preset 3 with n = 1 gives "A-2".
bool datmanFormationVariantName(int preset, int n, char* text, std::size_t size)
{
    if (preset < 0 || preset >= kDatmanPresetCount || !text || size == 0)
        return false;
    std::snprintf(text, size, "%s%d", kVariantLabels[preset], n + 1);
    return true;
}

int datmanPresetBaseName(int preset)
{
    return preset >= 0 && preset <= kDatmanPresetCancel ? kPresetBase[preset] : 0;
}

// A base outside the table counts as 9 here, whereas datmanOptionCount and datmanOptionAt take it
// as 1. Either output may be null.
void datmanFirstOption(int base, int* preset, int* midfield)
{
    if (base < 0 || base >= kDatmanBaseNameCount)
        base = 9;
    const Opt& first = kOptionLists[base].entries[0];
    if (preset)
        *preset = first.preset;
    if (midfield)
        *midfield = first.midfield;
}

int datmanOptionCount(int base)
{
    if (base < 0 || base >= kDatmanBaseNameCount)
        base = 1;
    return kOptionLists[base].count;
}

// The answer points into a static table, so it stays valid and must not be freed; null marks an
// index past the list's end.
const datmanFormationOption* datmanOptionAt(int base, int i)
{
    if (base < 0 || base >= kDatmanBaseNameCount)
        base = 1;
    if (i < 0 || i >= kOptionLists[base].count)
        return nullptr;
    return &kOptionLists[base].entries[i];
}

// Answers the value itself if the base offers it, so the caller steps first and passes the result.
// For base 2, which offers 0 to 2, a value of 3 becomes 0 going up and 2 going down.
int datmanNextOption(int value, bool down, int base)
{
    if (base < 0 || base >= kDatmanBaseNameCount)
        return 0;
    // Brings negative values into range as well: -1 becomes 3.
    int v = ((value % 4) + 4) % 4;
    // Value 0 is enabled in every row, so this ends within four steps.
    while (!kOptionCycle[base][v])
        v = (v + (down ? 3 : 1)) % 4;
    return v;
}

// ---------------------------------------------------------------------------
// Shifting a formation.

namespace {

// Compares the old and new summaries and refills w->layout from w->old group by group. w->placed
// is the cursor copyGroup and build share, so the order of their calls decides which slot each
// player gets.
struct Rebuild {
    datmanFormationWork* w;
    std::uint8_t n[kDatmanFormationSummarySize];  // new summary
    std::uint8_t o[kDatmanFormationSummarySize];  // old summary

    int gn(int k) const { return n[kCounts + k]; }
    int go(int k) const { return o[kCounts + k]; }
    bool agree(std::initializer_list<int> groups) const
    {
        for (int k : groups)
            if (gn(k) != go(k))
                return false;
        return true;
    }
    int oldCode(int slot) const { return w->old[kDatmanLayoutCodes + slot]; }

    // Moves the old players of group g, in slot order, to the next free slots with their codes,
    // spots and row bytes. It goes by the old layout and ignores the new count, so it suits only
    // groups whose count is unchanged.
    void copyGroup(int g)
    {
        for (int i = 0; i <= 10; ++i) {
            const int code = oldCode(i);
            if (datmanPositionGroup(code) != g)
                continue;
            const int slot = w->placed;
            if (slot > 10)
                return;
            w->layout[kDatmanLayoutCodes + slot] = std::uint8_t(code);
            // Slot 0 has no spot; spotOf would point before the layout.
            if (slot >= 1 && i >= 1) {
                std::uint8_t* spot = spotOf(w->layout, slot);
                std::memcpy(spot, spotOf(w->old, i), 2);
                // Wide players keep to their touchline.
                if ((code == 15 || code == 22) && spot[1] > 30)
                    spot[1] = 30;
                if ((code == 16 || code == 23) && spot[1] < 74)
                    spot[1] = 74;
            }
            w->layout[kDatmanLayoutRowA + slot] = w->old[kDatmanLayoutRowA + i];
            w->layout[kDatmanLayoutRowB + slot] = w->old[kDatmanLayoutRowB + i];
            ++w->placed;
        }
    }

    // Lays the group out afresh from the new count, then moves its players across the width by
    // shiftY.
    void build(int g, int shiftY = 0)
    {
        const int first = w->placed;
        const int next = buildLine(n, w->layout, first, g, gn(g));
        w->placed = std::uint8_t(next);
        if (shiftY != 0)
            for (int slot = first; slot < next; ++slot) {
                std::uint8_t* spot = spotOf(w->layout, slot);
                spot[1] = std::uint8_t(spot[1] + shiftY);
            }
    }

    // Tells whether an old spot of group g lies too near a player already placed in the new
    // layout, ignoring groups 0 to 4 and equal codes. Width differences are halved and the limit
    // is 6: 3 in depth and 10 in width give 9 + 25 = 34, below 36, so crowded. It has to run
    // before group g itself is placed.
    bool crowded(int g)
    {
        for (int i = 1; i <= 10; ++i) {
            const int oc = oldCode(i);
            if (datmanPositionGroup(oc) != g)
                continue;
            const std::uint8_t* os = spotOf(w->old, i);
            for (int j = 1; j <= 10; ++j) {
                const int nc = w->layout[kDatmanLayoutCodes + j];
                if (datmanPositionGroup(nc) <= 4 || nc == oc)
                    continue;
                const std::uint8_t* ns = spotOf(w->layout, j);
                const int dy = (int(ns[1]) - int(os[1])) / 2;
                const int dx = int(ns[0]) - int(os[0]);
                if (dy * dy + dx * dx < 36)
                    return true;
            }
        }
        return false;
    }

    // Goes from group 5 to 12, the slot order buildLine also follows; groups 0 to 4 must already
    // be in. A line is copied when its own count and those of related lines are unchanged, which
    // keeps custom spots, and is rebuilt otherwise.
    void run()
    {
        if (agree({5, 7}))
            copyGroup(5);
        else
            build(5);
        // Groups 6 and 8 can be copied without a check because the shift never changes their
        // counts.
        copyGroup(6);
        int a = 0;
        // With a single player in groups 6 and 8 and nobody in group 11, the middle moves away
        // from that player's touchline: codes 15 and 22 sit at low y, so the offset is +15. A
        // later slot with code 29 or 30 cancels it.
        if (gn(6) + gn(8) == 1 && gn(11) == 0) {
            for (int i = 0; i <= 10; ++i) {
                const int c = oldCode(i);
                if (c == 15 || c == 22)
                    a = 15;
                else if (c == 16 || c == 23)
                    a = -15;
                else if ((c == 29 || c == 30) && gn(10) > 0)
                    a = 0;
            }
        }
        if (agree({5, 7, 9}))
            copyGroup(7);
        else
            build(7, gn(9) > 0 ? 0 : a);
        copyGroup(8);
        if (agree({9, 7, 11})) {
            copyGroup(9);
        } else {
            if (a == 0 && gn(6) + gn(8) != 1 && gn(11) == 0 && gn(10) == 1) {
                for (int i = 0; i <= 10; ++i) {
                    if (oldCode(i) == 29)
                        a = 16;
                    else if (oldCode(i) == 30)
                        a = -16;
                }
            }
            build(9, a);
        }
        // The shift either keeps group 10 as it is or empties it, so a copy is enough.
        if (gn(10) > 0)
            copyGroup(10);
        n[kLone12] = 38;
        if (gn(11) == go(11) && !crowded(11)) {
            copyGroup(11);
        } else if (gn(11) > 0) {
            // The lone code counts only when group 11 has one player; buildLine uses fixed codes
            // for more. Below, a single player in groups 6 and 8 overrides this first pick, and a
            // 29 or 30 in a later slot can bring it back to 33.
            n[kLone11] = gn(12) < 2 ? 31 : 33;
            if (gn(6) + gn(8) == 1) {
                int lone = 33;
                for (int i = 0; i <= 10; ++i) {
                    const int c = oldCode(i);
                    if (c == 15 || c == 22)
                        lone = 35;
                    else if (c == 16 || c == 23)
                        lone = 31;
                    else if (c == 29 && lone == 31)
                        lone = 33;
                    else if (c == 30 && lone == 35)
                        lone = 33;
                }
                n[kLone11] = std::uint8_t(lone);
            }
            build(11);
            n[kLone12] = 40;
        }
        // Group 12 comes last, so the crowding test sees all the other lines. It is also rebuilt
        // when group 11 changed and group 10 is empty, because its lone code may now be 40 instead
        // of 38.
        if (gn(12) != go(12) || (gn(10) == 0 && gn(11) != go(11)) || crowded(12))
            build(12);
        else
            copyGroup(12);
    }
};

}  // namespace

// Moves one player's worth of weight between the lines and answers true if the formation changed.
// When no move is possible w->layout holds the old layout and the answer is false; with a null
// argument w is not touched.
bool datmanShiftFormation(const std::uint8_t* oldLayout, datmanFormationWork* w, bool towardAttack)
{
    if (!oldLayout || !w)
        return false;
    // The local copy lets oldLayout point into w itself.
    std::uint8_t old[kDatmanFormationLayoutSize];
    std::memcpy(old, oldLayout, sizeof old);
    std::memcpy(w->old, old, sizeof old);
    std::memcpy(w->layout, old, sizeof old);
    w->placed = 0;

    Rebuild r{w, {}, {}};
    datmanCountGroups(r.o, old);
    std::memcpy(r.n, r.o, sizeof r.n);
    // Unplaced slots read as a back-line code, so the crowding test sees
    // only the lines placed so far.
    std::memset(codesOf(w->layout), 3, 11);
    // Goalkeeper and back line are carried over first, so slot 0 is filled before any line; their
    // counts are not altered below.
    for (int g = 0; g <= 4; ++g)
        r.copyGroup(g);

    int g[14];
    for (int k = 0; k < 14; ++k)
        g[k] = r.gn(k);
    // Needed because the codes were overwritten and the first groups copied before the move was
    // judged.
    auto unchanged = [&]() {
        std::memcpy(w->layout, old, sizeof old);
        return false;
    };
    bool direct = false;
    // The player leaves group 5, or group 7 if 5 is empty. He joins group 9 while it has fewer
    // than two, else group 11. If group 7 is empty and group 9 is full or group 11 occupied, a
    // group 5 player only steps up to 7: counts 1, 0, 2 in groups 5, 7, 9 become 0, 1, 2.
    if (towardAttack) {
        if (!((g[5] > 0 || g[7] > 0) && (g[9] < 2 || g[11] < 2)))
            return unchanged();
        if (g[5] == 0) {
            --g[7];
        } else {
            --g[5];
            if ((g[11] > 0 || g[9] > 1) && g[7] == 0) {
                g[7] = 1;
                direct = true;
            }
        }
        if (!direct) {
            if (g[9] > 1) {
                if (g[11] > 1 || g[10] + g[11] + g[12] > 4)
                    return unchanged();
                ++g[11];
            } else {
                ++g[9];
            }
        }
    } else {
        // Dropping back needs a player in group 12, and more than a lone one unless group 10, 11
        // or a full group 9 can give someone up.
        if (g[12] <= 0 || (g[10] <= 0 && g[11] <= 0 && g[12] <= 1 && g[9] <= 1))
            return unchanged();
        // Groups 5, 7 and 9 are filled in that order, up to two each. With fewer than three
        // forwards, group 5 draws on group 7 instead of the attack, so counts 1 and 2 become 2 and
        // 1.
        if (g[5] <= 1) {
            ++g[5];
            if (g[7] > 0 && g[10] + g[11] + g[12] < 3) {
                --g[7];
                direct = true;
            }
        } else if (g[7] <= 1) {
            ++g[7];
        } else {
            if ((g[10] <= 0 && g[11] <= 0 && g[12] <= 1) || g[9] > 1)
                return unchanged();
            ++g[9];
        }
        if (!direct) {
            if (g[12] > 1) {
                --g[12];
            } else if (g[11] > 0) {
                --g[11];
            } else if (g[10] >= 2) {
                // Two leave group 10 and one joins group 12, so the front loses just one: 2 + 1
                // forwards become 0 + 2.
                g[10] = 0;
                ++g[12];
            } else if (g[10] <= 0) {
                if (g[9] < 2)
                    return unchanged();
                --g[9];
            } else {
                g[10] = 0;
            }
        }
    }
    // Only the new summary changes; run finds the lines to rebuild by comparing it with the old
    // one.
    for (int k = 0; k < 14; ++k)
        r.n[kCounts + k] = std::uint8_t(g[k]);
    r.run();
    if (!towardAttack) {
        // After a move toward defence, group 3 players stand no deeper into the pitch than x = 11.
        for (int slot = 1; slot <= 10; ++slot)
            if (datmanPositionGroup(w->layout[kDatmanLayoutCodes + slot]) == 3) {
                std::uint8_t* spot = spotOf(w->layout, slot);
                if (spot[0] > 11)
                    spot[0] = 11;
            }
    }
    return true;
}

// Does nothing without a record, for a side other than 0 or 1, or while the side's tactics are
// inactive. Changes go to the first of the squad's three formation records only.
void datmanSideTacticalChange(int side)
{
    datmanSideRecord* record = datmanSideRecordOf(side);
    if (!record || side < 0 || side > 1)
        return;
    std::uint8_t block[kDatmanSquadBlockSize];
    std::memcpy(block, record->squad, sizeof block);
    if (!datmanSideTacticsActive(side))
        return;
    std::uint8_t* form = block + kDatmanSquadOffset + kDatmanSquadFormations;
    const int stance = datmanSideStance(side);
    const int change = datmanSideFormationChange(side);
    // The shape shifts only when change and stance are at opposite ends, 2 against 0; the tactics
    // levels below are adjusted in any case.
    if ((change == 2 && stance == 0) || (change == 0 && stance == 2)) {
        datmanFormationWork w;
        // The answer can be ignored: after a refused shift w.layout is the old layout, and copying
        // it back keeps the shape.
        datmanShiftFormation(form + kDatmanFormLayout, &w, change == 2);
        datmanFormationCopyLayout(form, w.layout);
    }
    const int attack = datmanSideAttackChange(side);
    for (int k : {77, 79}) {
        // Levels stay within 0 to 2 both ways: lowering 0 wraps to 2 as
        // raising 2 wraps to 0.
        if (attack == 2)
            form[k] = std::uint8_t((form[k] + 1) % 3);
        else if (attack == 0)
            form[k] = std::uint8_t((form[k] + 2) % 3);
    }
    // Must follow the loop, as it depends on the new level: raising byte 79 from 2 wraps it to 0
    // and sets this byte to 2.
    form[kDatmanFormByte76] = form[79] == 0 ? 2 : 0;
    std::memcpy(record->squad, block, sizeof block);
}
