/*
 * Measures how far apart kit colours look and picks kits that keep two teams distinct. Colours are
 * converted from RGB to Lab, outfits are scored against each other, and kitChooseParts searches
 * the mixes of shirt, shorts and socks from each side's two kits; kitChooseBothSides runs that
 * search once per side, and kitChooseThird scores single colours against both outfits. A second
 * path reduces a colour to a key in a fixed palette and changes keys that clash; kitClashColours
 * runs it from end to end. Apart from the constant palette and its Lab copy, no state is shared.
 */
#include "prg/datman/uniform/datmanKitColour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Row numbers serve as colour keys in kBuckets and in the literals of kitResolveClash, so rows
// cannot be moved without changing those too.
constexpr std::uint8_t kPalette[kKitPaletteSize][3] = {
    {255, 255, 255}, {190, 190, 190}, {140, 140, 140}, {80, 80, 80},   {0, 0, 0},
    {146, 229, 247}, {48, 201, 233},  {0, 145, 178},   {0, 89, 111},   {0, 46, 56},
    {146, 211, 248}, {48, 164, 234},  {17, 127, 194},  {0, 67, 111},   {0, 33, 56},
    {144, 185, 245}, {47, 118, 231},  {0, 66, 176},    {0, 40, 108},   {0, 21, 53},
    {193, 145, 246}, {131, 47, 232},  {79, 0, 175},    {49, 0, 109},   {24, 0, 53},
    {230, 134, 234}, {245, 80, 250},  {171, 2, 178},   {119, 0, 124},  {64, 0, 67},
    {246, 145, 177}, {232, 47, 104},  {193, 16, 71},   {144, 0, 45},   {77, 0, 23},
    {253, 90, 90},   {233, 19, 19},   {190, 0, 0},     {131, 0, 0},    {70, 0, 0},
    {253, 144, 89},  {228, 58, 22},   {190, 64, 0},    {131, 44, 0},   {49, 17, 0},
    {247, 189, 131}, {233, 131, 20},  {190, 98, 0},    {133, 69, 1},   {70, 37, 1},
    {246, 229, 130}, {233, 205, 19},  {192, 165, 0},   {132, 112, 0},  {70, 61, 0},
    {212, 248, 130}, {172, 233, 20},  {134, 191, 0},   {94, 132, 1},   {52, 72, 0},
    {168, 246, 129}, {91, 234, 17},   {54, 160, 0},    {33, 98, 0},    {17, 50, 0},
    {90, 253, 197},  {6, 218, 145},   {0, 160, 104},   {0, 98, 65},    {0, 49, 33},
    {240, 144, 176}, {24, 24, 120},   {16, 16, 64},    {0, 0, 40},     {0, 16, 8},
    {16, 16, 16},    {8, 8, 8},
};

// A run of palette indexes up to and including bound, the key that stands for the run, and the key
// to set against it.
struct Bucket {
    int bound, key, contrastKey;
};
// Bounds must rise, because the searches take the first bucket that fits. The last bound, 76, is
// the last palette row.
constexpr Bucket kBuckets[kKitBucketCount] = {
    {0, 0, 16},   {4, 2, 36},   {6, 6, 36},   {9, 16, 36},  {11, 6, 36},  {19, 16, 36}, {24, 21, 52},
    {29, 26, 16}, {39, 36, 16}, {44, 41, 16}, {49, 46, 16}, {59, 52, 16}, {62, 61, 36}, {64, 62, 36},
    {65, 6, 16},  {66, 61, 36}, {69, 62, 36}, {70, 26, 16}, {73, 16, 36}, {74, 62, 36}, {76, 2, 36},
};

// The palette in Lab, computed once at load.
const std::array<kitLab, kKitPaletteSize> gPaletteLab = [] {
    std::array<kitLab, kKitPaletteSize> lab{};
    for (int i = 0; i < kKitPaletteSize; ++i)
        lab[i] = kitRgbToLab(kitRgb{kPalette[i][0], kPalette[i][1], kPalette[i][2]});
    return lab;
}();

bool isPaletteIndex(int i) { return i >= 0 && i < kKitPaletteSize; }

double paletteContrast(int x, int y) { return kitLabDistance(gPaletteLab[x], gPaletteLab[y], false); }

double squaredChroma(const kitLab& c) { return c.a * c.a + c.b * c.b; }

// A shirt counts as one colour, 60 percent main and 40 percent second.
kitLab mix(const kitLab& main, const kitLab& second)
{
    return {0.6 * main.L + 0.4 * second.L, 0.6 * main.a + 0.4 * second.a, 0.6 * main.b + 0.4 * second.b};
}

bool sameChoice(const kitChoice& x, const kitChoice& y)
{
    return x.parts[0] == y.parts[0] && x.parts[1] == y.parts[1] && x.parts[2] == y.parts[2];
}

bool isMixed(const kitChoice& c) { return c.parts[1] != c.parts[0] || c.parts[2] != c.parts[0]; }

// The two values a part after the shirt runs through: 0 then 1 after a
// home shirt, 1 then 0 after an away one.
constexpr std::uint8_t kOrder[2][2] = {{0, 1}, {1, 0}};

}  // namespace

kitRgb kitPaletteColour(int index)
{
    if (!isPaletteIndex(index))
        return kitRgb{};
    return kitRgb{kPalette[index][0], kPalette[index][1], kPalette[index][2]};
}

void kitSetColours(kitColours* kit, kitRgb c)
{
    for (auto& p : kit->parts)
        p = c;
}

// Red sits in the lowest five bits and bit 15 is ignored. A full channel of 31 gives 248, not 255.
kitRgb kitRgbFrom555(std::uint32_t w)
{
    return kitRgb{std::uint8_t((w & 31) * 8), std::uint8_t(((w >> 5) & 31) * 8), std::uint8_t(((w >> 10) & 31) * 8)};
}

// Undoes a 2.2 gamma, converts to XYZ relative to a white point, then to Lab. The cube root is
// used all the way down, without the linear part standard Lab has near black, so pure black gives
// L = -16 rather than 0.
kitLab kitRgbToLab(kitRgb c)
{
    const double r = std::pow(c.r / 255.0, 2.2);
    const double g = std::pow(c.g / 255.0, 2.2);
    const double b = std::pow(c.b / 255.0, 2.2);
    const double Y = 0.2123 * r + 0.701 * g + 0.0858 * b;
    const double X = (0.3933 * r + 0.3651 * g + 0.1903 * b) * 100.0 / 95.045;
    const double Z = (0.0182 * r + 0.1117 * g + 0.957 * b) * 100.0 / 108.892;
    const double fy = std::cbrt(Y), fx = std::cbrt(X), fz = std::cbrt(Z);
    return kitLab{116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double kitMapContrast(double d)
{
    // Distances up to 30 count as no contrast, and from 100 as full contrast; 65 maps to about 50.
    if (d <= 30.0)
        return 0.0;
    if (d >= 100.0)
        return 100.0;
    return std::min((d - 30.0) * 1.4285, 100.0);
}

double kitLabDistance(const kitLab& x, const kitLab& y, bool raw)
{
    const double dL = x.L - y.L, da = x.a - y.a, db = x.b - y.b;
    const double d = std::sqrt(dL * dL + da * da + db * db);
    return raw ? d : kitMapContrast(d);
}

double kitRgbContrast(kitRgb x, kitRgb y) { return kitLabDistance(kitRgbToLab(x), kitRgbToLab(y), false); }

double kitColourDifference(const kitLab& x, const kitLab& y)
{
    // Chroma counts fully at mid lightness and not at all at black or white.
    const double h1 = std::max(std::fabs(x.L - 50.0) - 25.0, 0.0);
    const double h2 = std::max(std::fabs(y.L - 50.0) - 25.0, 0.0);
    // The weight is 50 for L from 25 to 75 and then falls: L = 90 gives h = 15 and weight 20, L =
    // 100 gives weight 0.
    const double k1 = 50.0 - 2.0 * h1, k2 = 50.0 - 2.0 * h2;
    const double da = k1 * x.a / 100.0 - k2 * y.a / 100.0;
    const double db = k1 * x.b / 200.0 - k2 * y.b / 200.0;
    const double dL = x.L - y.L;
    double d = std::sqrt(da * da + dL * dL + db * db);
    if (squaredChroma(x) > 100.0 && squaredChroma(y) > 100.0) {
        // Two saturated colours of one hue read as the same colour.
        const double hue = std::atan2(x.b, x.a) - std::atan2(y.b, y.a);
        // Equal hues give a factor of 0 even when lightness differs, 60 degrees apart gives 0.5,
        // and 90 degrees or more gives 1. The cosine also makes angles that wrap past a half turn
        // come out right.
        d *= std::min(1.0, 1.0 - std::cos(hue));
    }
    return d;
}

// The shirt mix carries 87 percent of the score and the shorts 13; socks do not count.
double kitOutfitDifference(const kitOutfit& p, const kitOutfit& q)
{
    const kitLab mp = mix(p.parts[kKitShirtMain], p.parts[kKitShirtSecond]);
    const kitLab mq = mix(q.parts[kKitShirtMain], q.parts[kKitShirtSecond]);
    return 0.87 * kitColourDifference(mp, mq) + 0.13 * kitColourDifference(p.parts[kKitShorts], q.parts[kKitShorts]);
}

// Works on mapped contrasts, so the sum runs from 0 to 250; part 3 is left out.
double kitOutfitContrast(const kitOutfit& c, const kitOutfit& o)
{
    return kitLabDistance(c.parts[0], o.parts[0], false) + kitLabDistance(c.parts[1], o.parts[1], false) +
           0.5 * kitLabDistance(c.parts[2], o.parts[2], false);
}

kitLabTable kitLabTableOf(const kitColourBlock& block)
{
    kitLabTable t;
    for (int k = 0; k < 2; ++k)
        for (int p = 0; p < 4; ++p)
            t.kits[k][p] = kitRgbToLab(block.kits[k].parts[p]);
    return t;
}

kitOutfit kitOutfitOf(const kitLabTable& t, const kitChoice& c)
{
    // The first choice picks both shirt colours, the second the shorts, the third the socks: {1,
    // 0, 1} takes only the shorts from kit 0. Masking keeps the index within the two kits.
    const int c0 = c.parts[0] & 1, c1 = c.parts[1] & 1, c2 = c.parts[2] & 1;
    kitOutfit o;
    o.parts[kKitShirtMain] = t.kits[c0][kKitShirtMain];
    o.parts[kKitShirtSecond] = t.kits[c0][kKitShirtSecond];
    o.parts[kKitShorts] = t.kits[c1][kKitShorts];
    o.parts[kKitSocks] = t.kits[c2][kKitSocks];
    return o;
}

double kitChoiceScore(const kitChoicePair& pair, const kitLabTable tables[2])
{
    return kitOutfitDifference(kitOutfitOf(tables[0], pair.team[0]), kitOutfitOf(tables[1], pair.team[1]));
}

// Returns the score of the pair it leaves in pair. Side 1's two unmixed kits are tried first, then
// the mixes; the search stops at the first score above the threshold, otherwise the best pair seen
// is kept. With fixedFirst, team[0] is an input and stays as given.
double kitChooseParts(const kitColourBlock sets[2], kitChoicePair* pair, bool fixedFirst)
{
    kitLabTable tables[2] = {kitLabTableOf(sets[0]), kitLabTableOf(sets[1])};
    // Black arrives with L = -16. Raised to 0, its chroma weight in kitColourDifference is 0
    // instead of negative.
    for (auto& t : tables)
        for (auto& kit : t.kits)
            for (auto& c : kit)
                c.L = std::max(c.L, 0.0);
    if (!fixedFirst)
        pair->team[0] = kitChoice{};
    pair->team[1] = kitChoice{};
    const kitChoice first = pair->team[0];
    // The bar is lower where mixing is barred or side 0 is fixed, cases that leave fewer pairs to
    // try.
    const double threshold = (sets[0].noMix || sets[1].noMix || fixedFirst) ? 23.0 : 26.0;

    double best = 0.0;
    // If no pair scores above 0, this starting pair is the result.
    kitChoicePair kept = *pair;
    // Keeps a better pair; true once it is good enough to stop.
    auto tryPair = [&](const kitChoicePair& p) {
        const double score = kitChoiceScore(p, tables);
        // A tie keeps the earlier pair, so the order of the loops affects the outcome.
        if (score > best) {
            kept = p;
            best = score;
            return score > threshold;
        }
        return false;
    };

    for (std::uint8_t i = 0; i < 2; ++i) {
        kitChoicePair p;
        p.team[0] = first;
        p.team[1] = kitChoice{{i, i, i}};
        if (tryPair(p)) {
            *pair = kept;
            return best;
        }
    }

    // Up to 64 pairs. kOrder puts the parts that match the shirt first, so the unmixed kit leads
    // for either shirt. Pairs repeated from the first pass cannot beat best and change nothing.
    for (std::uint8_t c0 = 0; c0 < 2; ++c0)
        for (std::uint8_t c1 : kOrder[c0])
            for (std::uint8_t c2 : kOrder[c0])
                for (std::uint8_t d0 = 0; d0 < 2; ++d0)
                    for (std::uint8_t d1 : kOrder[d0])
                        for (std::uint8_t d2 : kOrder[d0]) {
                            kitChoicePair p;
                            p.team[0] = kitChoice{{c0, c1, c2}};
                            p.team[1] = kitChoice{{d0, d1, d2}};
                            if (fixedFirst && !sameChoice(p.team[0], first))
                                continue;
                            if ((sets[0].noMix && isMixed(p.team[0])) || (sets[1].noMix && isMixed(p.team[1])))
                                continue;
                            if (tryPair(p)) {
                                *pair = kept;
                                return best;
                            }
                        }
    *pair = kept;
    return best;
}

void kitChooseBothSides(const kitColourBlock sets[2], const kitChoicePair& current, kitChoicePair* next)
{
    // Side 0 as it stands, side 1 chosen against it.
    kitChoicePair forSide1 = current;
    kitChooseParts(sets, &forSide1, true);
    // Side 1 as it stands, side 0 chosen against it.
    const kitColourBlock swapped[2] = {sets[1], sets[0]};
    kitChoicePair forSide0;
    forSide0.team[0] = current.team[1];
    kitChooseParts(swapped, &forSide0, true);
    // In the swapped call side 0 was team[1], so both results come from there. Each side was
    // chosen against the other's current kit, not its new one.
    next->team[0] = forSide0.team[1];
    next->team[1] = forSide1.team[1];
}

// Gives the index of the candidate with the highest summed contrast to both outfits, after
// dropping those that differ by less than 20 from either. Equal scores keep the earlier one; if
// all four are dropped the answer is 0.
int kitChooseThird(const kitColourBlock blocks[2], const kitChoicePair& choices, const std::uint32_t candidates[4])
{
    const kitOutfit teams[2] = {kitOutfitOf(kitLabTableOf(blocks[0]), choices.team[0]),
                                kitOutfitOf(kitLabTableOf(blocks[1]), choices.team[1])};
    int chosen = 0;
    bool found = false;
    double best = 0.0;
    for (int i = 0; i < 4; ++i) {
        const kitLab c = kitRgbToLab(kitRgbFrom555(candidates[i]));
        const kitOutfit candidate{{c, c, c, c}};
        if (kitOutfitDifference(candidate, teams[0]) < 20.0 || kitOutfitDifference(candidate, teams[1]) < 20.0)
            continue;
        const double score = kitOutfitContrast(candidate, teams[0]) + kitOutfitContrast(candidate, teams[1]);
        if (!found || score > best) {
            found = true;
            best = score;
            chosen = i;
        }
    }
    return chosen;
}

int kitNearestKey(kitRgb c)
{
    const kitLab lab = kitRgbToLab(c);
    int nearest = 0;
    // Raw distance is needed here: the mapped one is 0 for everything within 30, so near colours
    // would tie.
    double best = kitLabDistance(lab, gPaletteLab[0], true);
    for (int i = 1; i < kKitPaletteSize; ++i) {
        const double d = kitLabDistance(lab, gPaletteLab[i], true);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    // Index 33, for example, passes bound 29 and stops at 39, giving key 36.
    for (const Bucket& b : kBuckets)
        if (b.bound >= nearest)
            return b.key;
    return 0;
}

int kitContrastKey(int key)
{
    // A key may stand for several buckets, and the first decides: 6 gives 36, although a later
    // bucket pairs it with 16. An index that is no key uses the first bound above it: 8 stops at 9
    // and gives 36.
    for (const Bucket& b : kBuckets)
        if (b.key == key)
            return b.contrastKey;
    for (const Bucket& b : kBuckets)
        if (b.bound > key)
            return b.contrastKey;
    return 0;
}

// Changes one or both keys in place when they look too alike. The order of the tests matters:
// special cases for keys 2, 6, 16 and 52 come before the general replacement. An index outside the
// palette leaves both untouched.
void kitResolveClash(int* pa, int* pb)
{
    int& a = *pa;
    int& b = *pb;
    if (!isPaletteIndex(a) || !isPaletteIndex(b))
        return;
    // A mapped contrast of 71 corresponds to a raw distance of about 79.7.
    if (paletteContrast(a, b) >= 71.0 || kitLabDistance(gPaletteLab[a], gPaletteLab[b], true) >= 100.0)
        return;
    // Pairs that read apart well enough.
    if (((a == 36 || a == 41) && b == 52) || (a == 52 && (b == 36 || b == 41)) || (a == 0 && b == 52) ||
        (a == 52 && b == 0))
        return;
    if (b == 2 && (a == 52 || paletteContrast(a, 0) >= 71.0)) {
        b = 0;
    } else if (a == 2 && (b == 52 || paletteContrast(b, 0) >= 71.0)) {
        a = 0;
    } else if (a == 6 && b == 16) {
        a = 0;
    } else if (a == 16 && b == 6) {
        b = 0;
    } else if (b == 6) {
        if (a == 2) {
            a = 0;
            b = 16;
        } else if (paletteContrast(a, 16) >= 71.0) {
            // When key 16 does not contrast enough with a either, the pair stays unchanged.
            b = 16;
        }
    } else if (a == 6) {
        if (b == 2) {
            b = 0;
            a = 16;
        } else if (paletteContrast(b, 16) >= 71.0) {
            a = 16;
        }
    } else if (a == 2 && b != 2) {
        a = kitContrastKey(b);
    } else {
        // In the general case a keeps its colour and b gives way: 36 against 36 turns b into 16.
        b = kitContrastKey(a);
    }
}

// The outputs are palette colours even without a clash, not the inputs. Two pure whites give white
// for x and key 16, {47, 118, 231}, for y. Either output may be null.
void kitClashColours(kitRgb x, kitRgb y, kitRgb* outX, kitRgb* outY)
{
    int a = kitNearestKey(x), b = kitNearestKey(y);
    kitResolveClash(&a, &b);
    if (outX)
        *outX = kitPaletteColour(a);
    if (outY)
        *outY = kitPaletteColour(b);
}
