/*
 * Fills player ability blocks, adjusts them for a match and derives grades, side fits and ratings
 * from them. A block comes from datmanBuildAbilityBlock or datmanDefaultAbilityBlock;
 * datmanApplyAbilityPasses may then rewrite its stored values in place. The queries read the block
 * as it stands, so a rating taken after the passes includes their effect. Position questions rest
 * on aptitude flags and the registered type, while side questions rest on the foot bit and the
 * fields of word 7.
 */
#include "prg/datman/player/datmanAbility.h"

#include <cstring>
#include <initializer_list>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/formation/datmanFormation.h"

namespace {

int A(const datmanAbilityBlock* b, int n) { return datmanAbilityValue(b, n); }
// The half is truncated before it enters a sum: a value of 75 counts as 37.
int h(const datmanAbilityBlock* b, int n) { return datmanAbilityValue(b, n) / 2; }
int F(const datmanAbilityBlock* b, int n) { return datmanAbilityFlag(b, n); }
int bit(const datmanAbilityBlock* b, int byte, int k) { return (b->bytes[byte] >> k) & 1; }

// The ability byte holding the aptitude flag of a position type; 0 for
// type 1, which has no flag.
int flagByte(int type)
{
    // Types 2 to 12 have their flag one byte further on, so type 12 uses byte 13. A type outside 0
    // to 12 ends at 0 like type 1, and holds() then answers false.
    if (type == 0)
        return 2;
    if (type >= 2 && type <= 12)
        return type + 1;
    return 0;
}

bool holds(const datmanAbilityBlock* b, int type)
{
    const int n = flagByte(type);
    return n != 0 && F(b, n) != 0;
}

// Grade table: per position type, the grades given by the flags of other
// types (a -1 ends a row).
struct GradeCell {
    int grade;
    // Up to three types and the closing -1. Places left out are filled with 0, which is itself a
    // valid type, so the -1 must not be dropped.
    int types[4];
};
constexpr int kCells = 5;
// Cells run from the highest grade down. In the row of type 5, its own flag gives 9, flag 7 gives
// 8, and flag 2, 3 or 9 gives 6. Type 1 has no flag of its own, so its best grade is 8.
const GradeCell kGradeTable[kDatmanPositionTypes][kCells] = {
    {{9, {0, -1}}, {0, {-1}}, {0, {-1}}, {0, {-1}}, {0, {-1}}},
    {{8, {2, 3, -1}}, {6, {5, -1}}, {0, {-1}}, {0, {-1}}, {0, {-1}}},
    {{9, {2, -1}}, {8, {3, -1}}, {6, {5, -1}}, {0, {-1}}, {0, {-1}}},
    {{9, {3, -1}}, {8, {2, -1}}, {6, {5, -1}}, {2, {4, -1}}, {0, {-1}}},
    {{9, {4, -1}}, {8, {6, -1}}, {4, {8, -1}}, {2, {3, -1}}, {0, {-1}}},
    {{9, {5, -1}}, {8, {7, -1}}, {6, {2, 3, 9, -1}}, {0, {-1}}, {0, {-1}}},
    {{9, {6, -1}}, {8, {4, 8, -1}}, {4, {7, -1}}, {2, {10, -1}}, {0, {-1}}},
    {{9, {7, -1}}, {8, {5, 9, -1}}, {4, {6, 11, -1}}, {2, {8, -1}}, {0, {-1}}},
    {{0, {-1}}, {0, {-1}}, {0, {-1}}, {0, {-1}}, {0, {-1}}},  // type 8: own order below
    {{9, {9, -1}}, {8, {7, 11, -1}}, {6, {5, 12, -1}}, {4, {8, -1}}, {0, {-1}}},
    {{9, {10, -1}}, {6, {8, 12, -1}}, {2, {6, 11, -1}}, {0, {-1}}, {0, {-1}}},
    {{9, {11, -1}}, {8, {9, 12, -1}}, {4, {7, -1}}, {2, {8, 10, -1}}, {0, {-1}}},
    {{9, {12, -1}}, {8, {11, -1}}, {6, {9, 10, -1}}, {0, {-1}}, {0, {-1}}},
};

// Type 8 tries its flags in this order and the first held one decides.
const int kType8Order[7][2] = {{8, 9}, {6, 8}, {4, 4}, {10, 6}, {9, 4}, {7, 2}, {11, 2}};

// Own-position bonus: 2 on the diagonal, 1 for these pairs.
const int kBonusPairs[kDatmanPositionTypes][6] = {
    {-1},
    {2, 3, 4, -1},
    {1, 3, 4, -1},
    {1, 2, 4, -1},
    {1, 2, 3, 6, -1},
    {6, 7, 8, 9, -1},
    {4, 5, 7, 8, -1},
    {5, 6, 8, 9, -1},
    {5, 6, 7, 9, 10, -1},
    {5, 6, 7, 8, 11, -1},
    {8, 11, 12, -1},
    {8, 9, 10, 12, -1},
    {10, 11, -1},
};

// r is the registered type and picks the row, t is the type asked for. The pairs are not
// symmetric, so the order of arguments matters: bonus(11, 8) is 1 but bonus(8, 11) is 0. r must be
// 0 to 12, which datmanPositionFit checks first.
int bonus(int r, int t)
{
    if (r == t)
        return 2;
    for (int i = 0; i < 6 && kBonusPairs[r][i] >= 0; ++i)
        if (kBonusPairs[r][i] == t)
            return 1;
    return 0;
}

// Reduction tables, per mille, for ability bytes 2 to 27 (index n - 2).
// Columns: A, B1, B2, C0 (+), C1 (+), C3, C4. A -1 leaves the byte alone.
const int kPassTable[26][7] = {
    {64, 160, 640, 120, 64, 80, 160},    // 2
    {64, 160, 640, 120, 64, 80, 160},    // 3
    {60, 90, 720, 60, 30, 60, 120},      // 4
    {60, 120, 720, 120, 60, 60, 120},    // 5
    {48, 120, 960, 90, 48, 60, 120},     // 6
    {60, 120, 960, 120, 60, 90, 180},    // 7
    {60, 120, 960, 120, 60, 90, 180},    // 8
    {60, 120, 960, 120, 60, 90, 180},    // 9
    {48, 120, 960, 90, 48, 48, 90},      // 10
    {48, 120, 960, 90, 48, 60, 120},     // 11
    {48, 90, 720, 90, 48, 48, 90},       // 12
    {30, 90, 720, 60, 30, 30, 60},       // 13
    {48, 90, 720, 90, 48, 48, 90},       // 14
    {30, 90, 720, 60, 30, 30, 60},       // 15
    {48, 90, 720, 90, 48, 48, 90},       // 16
    {60, 90, 720, 120, 60, 60, 120},     // 17
    {48, 90, 720, 90, 48, 48, 90},       // 18
    {48, 90, 720, 90, 48, 60, 120},      // 19
    {48, 90, 720, 90, 48, 60, 120},      // 20
    {48, 90, 720, 90, 48, 48, 90},       // 21
    {60, 120, 960, 120, 60, 60, 120},    // 22
    {-1, -1, -1, -1, -1, -1, -1},        // 23
    {48, 90, 720, 90, 48, 60, 120},      // 24
    {48, 150, 900, 90, 48, 60, 120},     // 25
    {60, 150, 900, 120, 60, 90, 180},    // 26
    {-1, -1, -1, 120, 64, 80, 160},      // 27
};

// Replaces the low seven bits and keeps bit 7 as it was, so changing a number leaves the byte's
// top bit alone.
void setStored(datmanAbilityBlock* b, int n, int s)
{
    b->bytes[n] = std::uint8_t((b->bytes[n] & 0x80) | (s & 0x7F));
}

// k is per mille and the loss is truncated: 70 with k 160 loses 11 and becomes 59, while 10 with k
// 60 loses nothing.
void reduce(datmanAbilityBlock* b, int n, int k)
{
    const int s = datmanAbilityStored(b, n);
    setStored(b, n, s - s * k / 1000);
}

// The gain is truncated like the loss, then the result is capped at 99: 90 with k 120 gains 10 and
// ends at 99.
void increase(datmanAbilityBlock* b, int n, int k)
{
    const int s = datmanAbilityStored(b, n);
    const int v = s + s * k / 1000;
    setStored(b, n, v > 99 ? 99 : v);
}

// Applies one column of the table to bytes 2 to 27. Byte 23 is left alone in every column, and
// byte 27 changes only in columns 3 to 6.
void runColumn(datmanAbilityBlock* b, int column, bool up)
{
    for (int n = 2; n <= 27; ++n) {
        const int k = kPassTable[n - 2][column];
        if (k < 0)
            continue;
        if (up)
            increase(b, n, k);
        else
            reduce(b, n, k);
    }
}

// The higher stored byte 26 is, the weaker this reduction: f stays at 100 below 50, is 50 at 75
// and 2 at 99. Byte 5 loses its 60 per mille regardless of f.
void passD(datmanAbilityBlock* b)
{
    const int s26 = datmanAbilityStored(b, 26);
    const int f = s26 < 50 ? 100 : 200 - 2 * s26;
    reduce(b, 5, 60);
    for (int n : {12, 14, 16, 18, 21}) {
        const int s = datmanAbilityStored(b, n);
        // With f 100 this is a 96 per mille cut. A value of 70 with f 50 loses 336000 / 100000 = 3
        // and becomes 67.
        setStored(b, n, s - s * f * 96 / 100000);
    }
    for (int n : {19, 24}) {
        const int s = datmanAbilityStored(b, n);
        setStored(b, n, s - s * f * 120 / 100000);
    }
}

}  // namespace

int datmanStrongFoot(const datmanAbilityBlock* b) { return b->bytes[0] & 1; }
// Four bits, so values 13 to 15 can come out; check the range before using it as a table index.
int datmanRegisteredType(const datmanAbilityBlock* b) { return (datmanLe32(b->bytes) >> 12) & 0xF; }
// Little-endian word at bytes 28 to 31, so bit 16 + k of it is bit k of byte 30, which datmanRate
// reads directly.
std::uint32_t datmanAbilityW7(const datmanAbilityBlock* b) { return datmanLe32(b->bytes + 28); }
std::uint32_t datmanAbilityW8(const datmanAbilityBlock* b) { return datmanLe32(b->bytes + 32); }
int datmanConditionClass(const datmanAbilityBlock* b) { return (datmanAbilityW7(b) >> 8) & 7; }
int datmanSideMode(const datmanAbilityBlock* b) { return (datmanAbilityW7(b) >> 14) & 3; }

int datmanPlayerCanPlay(const datmanAbilityBlock* b, int type)
{
    return holds(b, type) ? 1 : 0;
}

// Type 1 adds nothing, so the count is at most 12.
int datmanAptitudeCount(const datmanAbilityBlock* b)
{
    int n = 0;
    for (int t = 0; t < kDatmanPositionTypes; ++t)
        n += datmanPlayerCanPlay(b, t);
    return n;
}

int datmanPositionGrade(const datmanAbilityBlock* b, int type)
{
    // A type outside the table counts as a full match; datmanPositionFit later withholds the bonus
    // from it.
    if (type < 0 || type > 12)
        return 9;
    // The first flag held decides even when a later one is worth more: flags 4 and 10 together
    // give 4, although flag 10 alone gives 6.
    if (type == 8) {
        for (const auto& step : kType8Order)
            if (holds(b, step[0]))
                return step[1];
        return 0;
    }
    int best = 0;
    for (const GradeCell& cell : kGradeTable[type]) {
        // Passes over cells that cannot improve the result, including the empty ones with grade 0.
        if (cell.grade <= best)
            continue;
        for (int i = 0; i < 4 && cell.types[i] >= 0; ++i)
            if (holds(b, cell.types[i])) {
                best = cell.grade;
                break;
            }
    }
    return best;
}

// Extends the grade in two ways. A grade below 4 rises to 4 when the player holds a flag in the
// same group of types, and a full 9 grows to 10 or 11 if the registered type is close or equal.
int datmanPositionFit(const datmanAbilityBlock* b, int type)
{
    int g = datmanPositionGrade(b, type);
    if (g < 4 && type >= 1 && type <= 12) {
        // Groups are 2 to 4 (asked for by types 1 to 4), 5 to 9 and 10 to 12. A player with only
        // flag 2 has grade 0 for type 4, but flag 2 lies in 2 to 4, so the fit is 4.
        int first = 2, last = 4;
        if (type >= 5 && type <= 9) {
            first = 5;
            last = 9;
        } else if (type >= 10) {
            first = 10;
            last = 12;
        }
        for (int t = first; t <= last; ++t)
            if (holds(b, t))
                return 4;
    }
    const int r = datmanRegisteredType(b);
    // Both range tests protect the table index in bonus(). Registered type 4 asked for type 6 with
    // flag 6 held gives 9 + 1 = 10.
    if (g == 9 && type >= 0 && type <= 12 && r <= 12)
        g = 9 + bonus(r, type);
    return g;
}

int datmanPositionFitByCode(const datmanAbilityBlock* b, int code)
{
    return datmanPositionFit(b, datmanPositionGroup(code));
}

// Eight position codes belong to a side; on the wrong side the grade is halved downwards, so 9
// becomes 4. Other codes keep side 0 and the plain grade.
int datmanFormationGrade(const datmanAbilityBlock* b, int code)
{
    int side = 0;
    if (code == 8 || code == 15 || code == 22 || code == 29)
        side = 1;
    else if (code == 9 || code == 16 || code == 23 || code == 30)
        side = 2;
    const int g = datmanPositionGrade(b, datmanPositionGroup(code));
    return side != 0 && !datmanSideFits(side, b) ? g >> 1 : g;
}

// Side mode 0 ties side 1 to foot bit 1 and side 2 to foot bit 0, mode 1 reverses this, mode 2
// accepts both sides and mode 3 neither. A side other than 1 or 2 sets no demand.
bool datmanSideFits(int side, const datmanAbilityBlock* b)
{
    if (side != 1 && side != 2)
        return true;
    const int f = datmanStrongFoot(b);
    switch (datmanSideMode(b)) {
    case 0:
        return side == 1 ? f == 1 : f == 0;
    case 1:
        return side == 1 ? f == 0 : f == 1;
    case 2:
        return true;
    default:
        return false;
    }
}

bool datmanCanPlaySide(const datmanAbilityBlock* b)
{
    const int r = datmanRegisteredType(b);
    if (r == 4 || r == 6 || r == 8 || r == 10)
        return true;
    // Bytes 5, 7, 9 and 11 carry the flags of types 4, 6, 8 and 10, the same types tested above as
    // registered type.
    return F(b, 5) || F(b, 7) || F(b, 9) || F(b, 11);
}

// Answers 0 for no side and 3 for both. Its 1 and 2 are numbered the other way round from
// datmanSideFits: mode 0 with foot bit 0 gives 1 here, while datmanSideFits accepts side 2 for
// that player.
int datmanSidePreference(const datmanAbilityBlock* b)
{
    if (!datmanCanPlaySide(b))
        return 0;
    const int f = datmanStrongFoot(b);
    switch (datmanSideMode(b)) {
    case 0:
        return f == 0 ? 1 : 2;
    case 1:
        return f == 0 ? 2 : 1;
    case 2:
        return 3;
    default:
        return 0;
    }
}

// Percentage for a rating at a position code; 100 means no loss. Only seven ratings and the listed
// side codes can fall below it.
int datmanFootFactor(const datmanAbilityBlock* b, int code, int rating)
{
    const int k = rating;
    if (!(k == 8 || k == 9 || k == 10 || k == 12 || k == 13 || k == 14 || k == 16) || code < 8 || code > 40)
        return 100;
    auto in = [code](std::initializer_list<int> list) {
        for (int c : list)
            if (c == code)
                return true;
        return false;
    };
    bool strict;
    int side;
    // Strict codes take the full loss, but only when the side does not fit; the other two lists
    // skip the fit test and take a fifth of the loss.
    if (in({8, 15, 18, 22, 25, 29, 32, 37})) {
        if (datmanSideFits(1, b))
            return 100;
        strict = true;
        side = 1;
    } else if (in({9, 16, 20, 23, 27, 30, 34, 39})) {
        if (datmanSideFits(2, b))
            return 100;
        strict = true;
        side = 2;
    } else if (in({10, 17, 24, 31, 36})) {
        strict = false;
        side = 1;
    } else if (in({14, 21, 28, 35, 40})) {
        strict = false;
        side = 2;
    } else {
        return 100;  // centre codes
    }
    const int f = datmanStrongFoot(b);
    const bool weak = (side == 1 && f == 0) || (side == 2 && f == 1);
    const std::uint32_t w7 = datmanAbilityW7(b);
    // On the player's strong side both values count as 7, which makes p, q and e all 100.
    const int x = weak ? int((w7 >> 11) & 7) : 7;
    const int y = weak ? int((w7 >> 3) & 7) : 7;
    const int p = x * 100 / 7;
    const int q = y * 50 / 7 + 50;
    // With x 3 and y 4, p is 42 and q is 78. Ratings 9 and 10 then get 3276 * 100 / 10000 = 32,
    // the others 16 + 50 = 66. So the first two can fall to 0, the others no lower than 50.
    const int e = (k == 9 || k == 10) ? q * p * 100 / 10000 : q * p * 50 / 10000 + 50;
    // An e of 32 at a code that is not strict gives 100 - 68 / 5 = 87.
    return strict ? e : 100 - (100 - e) / 5;
}

namespace {
// Each weight equals what datmanRate gives for that rating with its ability values at 100, its
// flags set and, where stature enters, stature 57. Rating 12, for example, is 20 + 20 + 300 + 30 =
// 370. A changed formula therefore needs a matching weight.
const int kRateWeights[kDatmanRatingCount] = {300, 100, 200, 115, 200, 15,  250, 275, 220,
                                              220, 100, 55,  370, 15,  20,  330, 180, 240,
                                              25,  480, 200, 15,  15,  140, 825};
}

int datmanRateWeight(int k)
{
    return k >= 0 && k < kDatmanRatingCount ? kRateWeights[k] : 0;
}

int datmanRate(const datmanAbilityBlock* b, int* weightTotal, int k)
{
    if (k < 0 || k >= kDatmanRatingCount)
        return 0;
    // Added to the caller's total, not assigned, so one total can gather several ratings; the
    // caller must start it at a known value. A rating out of range adds nothing.
    if (weightTotal)
        *weightTotal += kRateWeights[k];
    const int S = b->stature;
    const int b300 = bit(b, 30, 0);
    const int b33_5 = bit(b, 33, 5);
    const int b35_2 = bit(b, 35, 2);
    switch (k) {
    case 0: return (h(b, 4) + A(b, 25) + A(b, 2)) * 6 / 5;
    case 1: return A(b, 5);
    case 2: return A(b, 9) + A(b, 24);
    case 3: return (A(b, 2) + A(b, 10) + A(b, 9) + A(b, 24) + A(b, 4)) / 5 + 5 * (2 * F(b, 17) + b35_2);
    case 4: return A(b, 7) + A(b, 6);
    case 5: return 15 * F(b, 27);
    case 6: return h(b, 4) + A(b, 25) + A(b, 2);
    case 7: return h(b, 9) + A(b, 11) + A(b, 10) + 5 * (2 * F(b, 16) + b35_2 + b33_5 + F(b, 17));
    case 8: return A(b, 9) / 5 + A(b, 13) + A(b, 12);
    case 9: return A(b, 9) / 5 + A(b, 15) + A(b, 14);
    case 10: return A(b, 20);
    case 11: return 15 * (b300 + F(b, 21)) + 25 * F(b, 20);
    case 12:
        return A(b, 10) / 5 + A(b, 9) / 5 + A(b, 18) + A(b, 17) + A(b, 16) +
               5 * (F(b, 18) + 3 * F(b, 23) + F(b, 22) + F(b, 19));
    case 13: return 15 * F(b, 26);
    case 14: return 5 * (F(b, 22) + 2 * b33_5 + F(b, 23));
    case 15: return (S + 143) / 2 + A(b, 22) + A(b, 21) + 15 * (F(b, 18) + F(b, 19));
    case 16: return (h(b, 7) + A(b, 21) + A(b, 8)) / 2 + 10 * (2 * F(b, 18) + b300) + 25 * F(b, 22);
    case 17:
        return (h(b, 9) + h(b, 12) + A(b, 2) + A(b, 24)) / 3 + A(b, 4) + 10 * (b300 + 2 * F(b, 24) + F(b, 15));
    case 18: return A(b, 17) / 4;
    case 19: return 3 * A(b, 4) / 2 + 2 * A(b, 3) + A(b, 8) + 15 * (bit(b, 30, 4) + bit(b, 30, 3));
    case 20: return (S + 143) / 2 + A(b, 22);
    case 21: return 15 * bit(b, 30, 2);
    case 22: return 15 * bit(b, 30, 5);
    case 23: return h(b, 23) + A(b, 9) / 4 + h(b, 24) + 15 * b300;
    // Only rating 24 gets here, because the range test above stops the rest.
    default:
        return (h(b, 7) + A(b, 22) + A(b, 3) + A(b, 8) + 25 * (bit(b, 30, 7) + bit(b, 30, 6) + bit(b, 30, 5))) *
                   A(b, 27) / 100 +
               S + 2 * A(b, 27) + 143;
    }
}

// Weighted means of stored values. Each divisor is the sum of the weights (kind 1: 5 + 6 + 2 + 2 +
// 1 + 1 + 1 = 18), so equal inputs come back unchanged.
float datmanAbilityComposite(const datmanAbilityBlock* b, int kind)
{
    auto s = [b](int n) { return datmanAbilityStored(b, n); };
    switch (kind) {
    case 0: return float(3 * s(2) + s(16)) * 0.25f;
    case 1: return float(5 * s(10) + 2 * (3 * s(24) + s(14) + s(12)) + s(19) + s(20) + s(16)) / 18.0f;
    case 2: return float(s(5));
    case 3: return float(s(3));
    case 4: return float(4 * s(4) + 2 * s(17) + s(22)) / 7.0f;
    case 5: return float(s(6) + 2 * (s(7) + s(11)) + s(8)) / 6.0f;
    default: return 70.0f;
    }
}

// Stretches the span from floor to 100 onto 0 to 100: 75 above a floor of 50 gives 50. The floor
// test also prevents a division by zero.
int datmanScaleAbove(int v, int floor)
{
    if (v <= floor || floor >= 100)
        return 0;
    return int(unsigned(v - floor) * 100u / unsigned(100 - floor));
}

// The source holds the ability bytes followed directly by the appearance record, which is read up
// to its byte 57.
void datmanBuildAbilityBlock(datmanAbilityBlock* dst, const std::uint8_t* source, std::uint32_t id)
{
    std::memcpy(dst->bytes, source, kDatmanAbilityWords);
    const std::uint8_t* appearance = source + kDatmanAbilityWords;
    const std::uint32_t first = datmanLe32(appearance);
    const std::uint16_t last = datmanLe16(appearance + 56);
    const int code = last & 0x1FF;
    // The code has nine bits but only eight are stored, so the flags below are taken from the full
    // code: 286 is stored as 30, yet lowCodeFlag is 0.
    dst->codeByte = std::uint8_t(code);
    dst->codeGroup = std::uint8_t((last >> 9) & 0x1F);
    dst->build = std::uint8_t((first >> 8) & 0x7F);
    dst->stature = std::uint8_t(first & 0x3F);
    dst->lowCodeFlag = code <= 30 ? 1 : 0;
    dst->code26Flag = code == 26 ? 1 : 0;
    dst->id163Flag = id == 163 ? 1 : 0;
}

void datmanDefaultAbilityWords(std::uint8_t* words)
{
    static const std::uint32_t kWords[9] = {0x4646C000, 0x46464646, 0x46464646, 0x4646C646, 0x46464646,
                                            0x46464646, 0x46464646, 0x00001B9B, 0x00010800};
    for (int i = 0; i < 9; ++i)
        datmanPut32(words + 4 * i, kWords[i]);
}

// The flags are set directly, not derived as in datmanBuildAbilityBlock: lowCodeFlag is 0 although
// codeByte is 0.
void datmanDefaultAbilityBlock(datmanAbilityBlock* b)
{
    datmanDefaultAbilityWords(b->bytes);
    b->id163Flag = 0;
    b->codeByte = 0;
    b->unset0[0] = b->unset0[1] = 0;
    b->stature = 148;
    b->build = 0;
    b->unset1 = 0;
    b->codeGroup = 15;
    b->lowCodeFlag = 0;
    b->code26Flag = 0;
}

void datmanDefaultAppearance(std::uint8_t* r)
{
    datmanPut32(r + 0, 0x0801465B);
    datmanPut32(r + 4, 0x0001000B);
    datmanPut32(r + 8, 0xA800E000);
    datmanPut32(r + 12, 0xB4000000);
    datmanPut32(r + 16, 0x0000B800);
    std::memset(r + 20, 0, 34);  // bytes 20 to 53
    // Only bit 0 is set; the other seven bits stay as the caller had them, as the clearing above
    // ends at byte 53.
    r[54] |= 1;
    r[55] = 0;
    datmanPut16(r + 56, 0x046F);
    r[58] = r[59] = 0;
}

void datmanSetId163Flag(datmanAbilityBlock* b, std::uint32_t id)
{
    b->id163Flag = id == 163 ? 1 : 0;
}

// Each pass works on the truncated result of the one before, so order matters and a second run
// compounds the losses. With impairLevel 1 and fixed, byte 2 goes from 70 to 59 and then to 56.
void datmanApplyAbilityPasses(datmanAbilityBlock* b, int condition, int impairLevel, bool fixed, bool ability26,
                              bool top)
{
    // Goes first because it reads stored byte 26, which the column passes change.
    if (ability26)
        passD(b);
    if (impairLevel == 1 || impairLevel == 2)
        runColumn(b, impairLevel, false);
    if (fixed)
        runColumn(b, 0, false);
    // Classes 0 and 1 raise the values, 3 and 4 lower them; class 2 and other values change
    // nothing.
    switch (condition) {
    case 0: runColumn(b, 3, true); break;
    case 1: runColumn(b, 4, true); break;
    case 3: runColumn(b, 5, false); break;
    case 4: runColumn(b, 6, false); break;
    default: break;
    }
    // Goes last, so the 99s are not reduced by an earlier pass.
    if (top)
        datmanSetTopAbilities(b);
}

void datmanSetTopAbilities(datmanAbilityBlock* b)
{
    setStored(b, 25, 99);
    setStored(b, 26, 99);
}

// Sides are 0 and 1 here, not 1 and 2 as in datmanSideFits. The stored value counts only when the
// foot bit is opposite to the side; otherwise the answer is the full 7.
int datmanWeakFootY(const datmanAbilityBlock* b, int side)
{
    return datmanStrongFoot(b) == (side ^ 1) ? int((datmanAbilityW7(b) >> 3) & 7) : 7;
}

int datmanWeakFootX(const datmanAbilityBlock* b, int side)
{
    return datmanStrongFoot(b) == (side ^ 1) ? int((datmanAbilityW7(b) >> 11) & 7) : 7;
}
