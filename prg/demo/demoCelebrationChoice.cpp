// The choice of a goal's celebration pattern.
#include "prg/demo/demoCelebrationChoice.h"

#include "prg/system/utility/sysRandom.h"

namespace {

// S-keyed cells: the class for styles 0, 1, 2 and 3.
struct StyleRow {
    std::uint8_t s[4];
};

// The mask keeps the index inside the row; a style of 4 would read as style 0.
std::uint8_t cell(const StyleRow& row, std::uint8_t style) { return row.s[style & 3]; }

// The cells of one picker for one difference: M false then M true; the
// difference 1 has its first-goal and later-goal rows, 4 its odd and even
// draws.
struct PickerRows {
    StyleRow d0[2];
    StyleRow d1First[2];
    StyleRow d1Later[2];
    StyleRow d2;
    StyleRow d3;
    StyleRow d4Odd;
    StyleRow d4Even;
    StyleRow dm1[2];
    StyleRow dm2[2];
    // Differences of -3 and -4 share these two cells.
    StyleRow dm34[2];
    StyleRow threeUp;    // the three-goal table, d >= 0
    StyleRow threeDown;  // d < 0
};

// Picker A (the default).
constexpr PickerRows kPickerA = {
    {{{5, 5, 5, 2}}, {{6, 6, 5, 3}}},
    {{{5, 5, 3, 0}}, {{6, 5, 5, 2}}},
    {{{5, 5, 5, 3}}, {{6, 6, 5, 3}}},
    {{5, 5, 3, 0}},
    {{5, 4, 0, 0}},
    {{5, 5, 4, 0}},
    {{4, 4, 0, 0}},
    {{{5, 5, 4, 1}}, {{1, 1, 1, 1}}},
    {{{4, 4, 4, 0}}, {{2, 2, 1, 1}}},
    {{{2, 2, 0, 0}}, {{2, 2, 0, 0}}},
    {{6, 5, 2, 0}},
    {{5, 4, 0, 0}},
};

// Picker B (an underdog goal, or a two-legged tie without one).
constexpr PickerRows kPickerB = {
    {{{6, 6, 5, 2}}, {{6, 6, 5, 3}}},
    {{{5, 5, 5, 2}}, {{6, 5, 5, 2}}},
    {{{6, 5, 5, 2}}, {{6, 6, 5, 3}}},
    {{5, 5, 4, 0}},
    {{5, 5, 2, 0}},
    {{4, 4, 0, 0}},
    {{5, 5, 4, 0}},
    {{{5, 5, 4, 1}}, {{1, 1, 1, 1}}},
    {{{4, 4, 4, 0}}, {{1, 1, 1, 1}}},
    {{{4, 4, 0, 0}}, {{2, 2, 0, 0}}},
    {{6, 6, 5, 0}},
    {{5, 5, 0, 0}},
};

// Picker C (the competition's conditions, or an underdog goal in a
// two-legged tie).
constexpr PickerRows kPickerC = {
    {{{6, 6, 5, 3}}, {{6, 6, 5, 5}}},
    {{{6, 5, 5, 2}}, {{6, 6, 5, 3}}},
    {{{6, 6, 5, 3}}, {{6, 6, 5, 3}}},
    {{6, 5, 5, 2}},
    {{5, 5, 4, 0}},
    {{4, 4, 2, 0}},
    {{5, 5, 4, 0}},
    {{{4, 4, 4, 1}}, {{1, 1, 1, 1}}},
    {{{1, 1, 1, 1}}, {{1, 1, 1, 1}}},
    {{{4, 2, 0, 0}}, {{2, 2, 0, 0}}},
    {{6, 6, 5, 0}},
    {{5, 5, 0, 0}},
};

// Three goals override the difference except for its sign, so neither the match type nor the first
// goal counts then. Otherwise the difference selects the row. With picker A, d = 1, style 2 and m
// false, a first goal reads {5, 5, 3, 0} and gives class 3, while a later goal reads {5, 5, 5, 3}
// and gives class 5.
std::uint8_t pickFrom(const PickerRows& t, std::int32_t d, std::uint8_t s, bool m, bool f, bool three, std::uint32_t r)
{
    const int mi = m ? 1 : 0;
    if (three)
        return cell(d >= 0 ? t.threeUp : t.threeDown, s);
    switch (d) {
    case 0: return cell(t.d0[mi], s);
    case 1: return cell(f ? t.d1First[mi] : t.d1Later[mi], s);
    case 2: return cell(t.d2, s);
    case 3: return cell(t.d3, s);
    // Only the lowest bit of r matters, so a draw from 0..99 splits evenly between the two rows.
    case 4: return cell((r & 1) != 0 ? t.d4Odd : t.d4Even, s);
    case -1: return cell(t.dm1[mi], s);
    case -2: return cell(t.dm2[mi], s);
    // This takes -3 and -4, but also any value outside -4..4. An unclamped 5 would land here among
    // the heavy deficits, so d must be clamped beforehand.
    default: return cell(t.dm34[mi], s);
    }
}

// A class with a single candidate can repeat its pattern from goal to goal, because the test
// against the previous pattern applies only to lists longer than one.
constexpr std::uint8_t kList0[] = {22};
constexpr std::uint8_t kList1[] = {49};
constexpr std::uint8_t kList23[] = {48, 22};
// Neither entry has a condition of its own, so when one was the previous pattern the other is
// still accepted and the choice can end. Every longer list likewise needs several unconditional
// entries.
constexpr std::uint8_t kList4[] = {48, 12, 6, 7, 100, 101, 16, 17, 102, 103, 105};
constexpr std::uint8_t kList5[] = {43, 32, 58, 56, 1, 3, 80, 77, 109, 110, 112, 111, 104, 106};
constexpr std::uint8_t kList6[] = {57, 3, 85, 86, 78, 79, 80, 111, 104, 106, 112, 114, 115, 116};

// Registered numbers 1..74; 0 marks the numbers with a drawn pattern.
constexpr std::uint8_t kRegistered[75] = {
    118, 51, 0,  36, 23, 24, 26, 29, 21, 44, 40,                      // 0..10
    33,  34, 54, 38, 39, 37, 45, 35, 30, 41,                          // 11..20
    46,  53, 13, 55, 47, 52, 20, 31, 25, 28,                          // 21..30
    42,  27, 15, 4,  8,  0,                                           // 31..36
    50,  59, 60, 68, 66, 64, 62, 65, 67, 63, 61, 69, 70, 71,          // 37..50
    73,  75, 76, 74, 72, 81, 82, 83, 84, 87,                          // 51..60
    88,  89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 113, 117,        // 61..74
};

// Archive of each pattern 0..117 (139 none).
struct ArchiveRow {
    std::uint8_t archive;
    std::uint8_t patterns[5];
    // Entries past the count are zero filling and are not compared.
    std::uint8_t count;
};
constexpr ArchiveRow kArchives[] = {
    {52, {8, 37, 44, 58, 99}, 5}, {54, {3}, 1},           {56, {36, 74}, 2},
    {59, {13, 38, 39, 40}, 4},    {60, {43, 110}, 2},     {61, {15, 46, 47, 52, 117}, 5},
    {62, {9, 10, 11}, 3},         {63, {20, 41, 53, 54}, 4}, {64, {21, 23, 24, 45}, 4},
    {65, {28, 56}, 2},            {66, {26, 27, 29, 30}, 4}, {67, {31, 32, 50}, 3},
    {68, {35, 51}, 2},            {71, {85, 86}, 2},      {72, {33, 34, 42, 57}, 4},
    {74, {48}, 1},                {75, {49}, 1},          {76, {55, 59, 60}, 3},
    {77, {62, 64, 66, 68}, 4},    {78, {63, 65, 67}, 3},  {79, {61, 69, 113}, 3},
    {80, {72}, 1},                {81, {77}, 1},          {83, {79}, 1},
    {84, {70, 71, 73, 75}, 4},    {85, {78}, 1},          {86, {76}, 1},
    {87, {109}, 1},               {92, {80}, 1},          {93, {81, 82, 83, 84}, 4},
    {94, {87, 89, 90, 91, 92}, 5}, {95, {25, 93, 94, 95, 96}, 5}, {96, {18, 19, 88, 97, 98}, 5},
    {97, {105, 106}, 2},          {98, {111}, 1},         {99, {1, 2}, 2},
    {100, {112}, 1},              {101, {103}, 1},        {102, {104}, 1},
    {103, {114}, 1},              {104, {115}, 1},        {105, {116}, 1},
    {106, {108}, 1},
};

// Searches the rows in order. Patterns in no row, such as 22, give kDemoNoArchive, which is a
// normal result.
std::uint8_t archiveOfPattern(std::uint32_t p)
{
    for (const ArchiveRow& row : kArchives)
        for (std::uint8_t i = 0; i < row.count; ++i)
            if (row.patterns[i] == p)
                return row.archive;
    return kDemoNoArchive;
}

// Decides whether a candidate may be used for this goal. Patterns without a case pass once they
// differ from the previous one.
bool admitted(std::uint8_t p, std::uint32_t n, std::uint8_t previous, const demoCelebrationFacts& f)
{
    if (p >= kDemoNoPattern)
        return false;
    // Without the n > 1 condition, a one-entry list whose pattern was used last time would be
    // refused for ever and the caller's loop would not end.
    if (n > 1 && p == previous)
        return false;
    switch (p) {
    case 16:
    case 17: return f.extraFlag;
    case 57:
    case 111: return f.stadiumFlag;
    case 58:
    case 85:
    // A new draw is made each time one of these is tested, so a pattern refused in one round may
    // pass in a later one.
    case 86: return sysRandomNext() % 3 == 0;
    case 110: return f.farSecondFlag;
    case 112:
    case 114: return (f.matchType == 1 || f.matchType == 3) && f.benchTrioFound;
    default: return true;
    }
}

}  // namespace

// The three lettered variants differ only in their table and pass d on unclamped.
std::uint8_t demoCelebrationClassA(std::int32_t d, std::uint8_t s, bool m, bool f, bool three, std::uint32_t r)
{
    return pickFrom(kPickerA, d, s, m, f, three, r);
}
std::uint8_t demoCelebrationClassB(std::int32_t d, std::uint8_t s, bool m, bool f, bool three, std::uint32_t r)
{
    return pickFrom(kPickerB, d, s, m, f, three, r);
}
std::uint8_t demoCelebrationClassC(std::int32_t d, std::uint8_t s, bool m, bool f, bool three, std::uint32_t r)
{
    return pickFrom(kPickerC, d, s, m, f, three, r);
}

std::uint8_t demoCelebrationClass(std::uint8_t picker, std::int32_t d, std::uint8_t style, bool matchTypeSet,
                                  bool firstGoal, bool threeGoals, std::uint32_t r)
{
    // Clamping here keeps large leads out of the default row of pickFrom: a difference of 7 is
    // read as 4. A picker other than 1 or 2 uses table A.
    if (d > 4)
        d = 4;
    if (d < -4)
        d = -4;
    switch (picker) {
    case 1: return demoCelebrationClassB(d, style, matchTypeSet, firstGoal, threeGoals, r);
    case 2: return demoCelebrationClassC(d, style, matchTypeSet, firstGoal, threeGoals, r);
    default: return demoCelebrationClassA(d, style, matchTypeSet, firstGoal, threeGoals, r);
    }
}

std::uint8_t demoRegisteredPattern(std::uint8_t number)
{
    // The top bit is dropped before the range test, so 130 counts as number 2.
    number &= 0x7F;
    if (number == 0 || number > 74)
        return kDemoNoPattern;
    // Numbers 2 and 36 hold 0 in the table, so both must be handled before the lookup at the end.
    if (number == 2)
        return (sysRandomNext() & 1u) == 0 ? 18 : 19;
    if (number == 36) {
        static constexpr std::uint8_t kThree[3] = {9, 10, 11};
        return kThree[sysRandomNext() % 3];
    }
    return kRegistered[number];
}

std::uint8_t demoOwnCelebration(const demoCelebrationFacts& f)
{
    // With three goals the first test short-circuits: the chance is certain and no draw is used
    // up. Otherwise draws 0..79 go on, a chance of 80 in 100.
    if (!f.threeGoals && sysRandomNext() % 100 >= 80)
        return kDemoNoPattern;
    const std::uint32_t r = sysRandomNext() % 100;
    // The first registered number is taken for 65 draws in 100, the second for 35. If the one
    // taken is 0, the result is kDemoNoPattern; the other is not tried.
    return demoRegisteredPattern(f.registered[r < 65 ? 0 : 1]);
}

// Sets the length along with the list. The sizeof values are entry counts only because the entries
// are single bytes. Class 5 and any class above 6 take the default list.
const std::uint8_t* demoCelebrationList(std::uint8_t cls, std::uint32_t* n)
{
    switch (cls) {
    case 0: *n = 1; return kList0;
    case 1: *n = 1; return kList1;
    case 2:
    case 3: *n = 2; return kList23;
    case 4: *n = sizeof kList4; return kList4;
    case 6: *n = sizeof kList6; return kList6;
    default: *n = sizeof kList5; return kList5;
    }
}

std::uint32_t demoCelebrationArchive(std::uint32_t patternMinusOne)
{
    // The index is unsigned, so a pattern 0 passed as p - 1 wraps to a huge value and is caught
    // here as well.
    if (patternMinusOne >= 117)
        return kDemoNoArchive;
    return archiveOfPattern(patternMinusOne + 1);
}

// Patterns with a case have a fixed answer and make no draw, whatever the options say. The rest
// depend on the options and then on a chance set by the class.
std::uint32_t demoCelebrationPropKind(std::uint8_t pattern, std::uint8_t cls, bool propOptions)
{
    switch (pattern) {
    case 58: return 0;
    case 85: return 1;
    case 86: return 2;
    case 112:
    case 114:
    case 66:
    case 77:
    case 78:
    case 79:
    case 80: return 6;
    default: break;
    }
    if (!propOptions)
        return 6;
    std::uint32_t t = 0;
    if (cls == 2 || cls == 3)
        t = 20;
    else if (cls == 4 || cls == 5)
        t = 40;
    else if (cls == 6)
        t = 50;
    // Classes 0 and 1 keep t at 0 and so cannot win, yet they still use up a draw. Class 4 wins on
    // draws 0..39.
    return sysRandomNext() % 100 < t ? 5 : 6;
}

bool demoSecondPlayerAhead(std::uint32_t q, bool secondAheadFor110)
{
    // Adding 4 restores the pattern number, so the cases can be read as patterns.
    switch (q + 4) {
    case 4:
    case 13:
    case 22:
    case 48:
    case 49:
    case 57:
    case 111: return false;
    case 110: return secondAheadFor110;
    default: return true;
    }
}

// Picks the class, then a pattern, then the archive and prop that follow from it. An own goal
// comes before incident type 10; both have a fixed pattern, keep class 0 and skip the candidate
// lists.
void demoChooseCelebration(demoCelebrationChoice& out, const demoCelebrationFacts& f)
{
    std::int32_t d = f.difference;
    if (d > 4)
        d = 4;
    if (d < -4)
        d = -4;
    std::uint8_t p = 0;
    std::uint8_t cls = 0;
    if (f.ownGoal) {
        p = 14;
    } else if (f.type10) {
        p = 108;
    } else {
        // The draw of the fourth row is made only where that row is read.
        const std::uint32_t r = (d == 4 && !f.threeGoals) ? sysRandomNext() % 100 : 0;
        cls = demoCelebrationClass(f.picker, d, f.style, f.matchType != 0, f.firstGoal, f.threeGoals, r);
        std::uint32_t n = 0;
        const std::uint8_t* list = demoCelebrationList(cls, &n);
        // Draws until a candidate is admitted. Classes 3 and 5 try the scorer's own celebration
        // again in each round, with its chance drawn anew, and fall back to the list when it gives
        // none or repeats the previous pattern.
        for (;;) {
            p = kDemoNoPattern;
            if (cls == 3 || cls == 5)
                p = demoOwnCelebration(f);
            if (p == kDemoNoPattern || p == out.previousPattern)
                p = list[sysRandomNext() % n];
            if (admitted(p, n, out.previousPattern, f))
                break;
        }
        // The lower bound keeps p - 4u from wrapping. For a closing scorer, pattern 22 fails the
        // test and becomes 1, while patterns 1..3 and those above 111 are left as they are.
        if (f.scorerClosing && p >= 4 && p <= 111 && !demoSecondPlayerAhead(p - 4u, f.secondAheadFor110))
            p = 1;
    }
    out.cls = cls;
    // Written only after the loop, which still compares candidates with the previous goal's
    // pattern.
    out.previousPattern = p;
    out.pattern = p;
    out.archiveIndex = (p >= 1 && p <= 117) ? demoCelebrationArchive(p - 1u) : kDemoNoArchive;
    // This comes last because it needs the final pattern, after any replacement by 1, and may make
    // one more draw.
    out.propKind = demoCelebrationPropKind(p, cls, f.propOptions);
}

// The fixed answers 9 and 1 return before any draw. Otherwise 0..2 is added to the base: a late
// goal at a difference of 1 gives 5..7, other goals at 0 or 1 or a third goal give 3..5, and the
// rest give 2..4.
std::uint8_t demoJoinCount(const demoCelebrationFacts& f)
{
    if (f.decisiveGoal)
        return 9;
    const std::int32_t d = f.difference;
    if (f.trailingLate || d < -2)
        return 1;
    std::uint8_t base = 2;
    // Tested before the general case below, which also accepts a difference of 1 and would give
    // the smaller base.
    if (d == 1 && f.lateInMatch)
        base = 5;
    else if (d == 0 || d == 1 || f.threeGoals)
        base = 3;
    return static_cast<std::uint8_t>(base + sysRandomNext() % 3);
}

bool demoIsFavouriteTeam(std::uint16_t teamId)
{
    static constexpr std::uint16_t kFavourites[] = {6,  8,   9,   14,  15,  26,  44,  45, 64,
                                                    69, 75, 110, 111, 114, 144, 152, 162};
    for (std::uint16_t t : kFavourites)
        if (t == teamId)
            return true;
    return false;
}
