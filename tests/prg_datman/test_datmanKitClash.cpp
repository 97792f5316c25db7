// Kit colours and clash avoidance: the colour model on known colours, the
// clash rule on every pair of bucket keys (worked out independently), the
// kit-part search with its early stop, thresholds and no-mix sets, and the
// third outfit colour.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/datman/uniform/datmanKitColour.h"
#include "prg/system/utility/sysRandom.h"

namespace {

constexpr kitRgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 248};

kitRgb grey(int v) { return kitRgb{std::uint8_t(v), std::uint8_t(v), std::uint8_t(v)}; }

kitColours plain(kitRgb c)
{
    kitColours k;
    kitSetColours(&k, c);
    return k;
}

kitColourBlock block(kitRgb home, kitRgb away, bool noMix = false)
{
    kitColourBlock b;
    b.kits[0] = plain(home);
    b.kits[1] = plain(away);
    b.noMix = noMix ? 1 : 0;
    return b;
}

kitOutfit outfit(kitRgb c)
{
    const kitLab l = kitRgbToLab(c);
    return kitOutfit{{l, l, l, l}};
}

bool triple(const kitChoice& c, int c0, int c1, int c2)
{
    return c.parts[0] == c0 && c.parts[1] == c1 && c.parts[2] == c2;
}

}  // namespace

TEST(kitColour, LabContrastAndDifference)
{
    const kitLab white = kitRgbToLab(kWhite), black = kitRgbToLab(kBlack);
    EXPECT_NEAR(white.L, 99.96518955477686, 1e-9);
    EXPECT_NEAR(white.a, -0.15701569480430777, 1e-9);
    EXPECT_NEAR(white.b, 0.0637284771284552, 1e-9);
    EXPECT_DOUBLE_EQ(black.L, -16.0);  // no linear segment near black

    EXPECT_EQ(kitMapContrast(12.0), 0.0);
    EXPECT_EQ(kitMapContrast(30.0), 0.0);
    EXPECT_NEAR(kitMapContrast(65.0), 49.9975, 1e-9);
    EXPECT_EQ(kitMapContrast(100.0), 100.0);
    EXPECT_EQ(kitMapContrast(250.0), 100.0);
    EXPECT_NEAR(kitLabDistance(white, black, true), std::sqrt(115.96518955477686 * 115.96518955477686 +
                                                                 0.15701569480430777 * 0.15701569480430777 +
                                                                 0.0637284771284552 * 0.0637284771284552),
                1e-9);
    EXPECT_EQ(kitRgbContrast(kWhite, kBlack), 100.0);
    EXPECT_EQ(kitRgbContrast(kWhite, grey(250)), 0.0);

    // Saturated colours of one hue do not differ, whatever their lightness;
    // opposite hues count fully.
    EXPECT_NEAR(kitColourDifference(kitRgbToLab(kRed), kitRgbToLab(kitRgb{128, 0, 0})), 0.0, 1e-6);
    const kitLab x{50.0, 40.0, 0.0}, y{50.0, -40.0, 0.0};
    EXPECT_NEAR(kitColourDifference(x, y), 40.0, 1e-9);  // k = 50: da = 20 - (-20)
    // Without chroma only lightness and the scaled a, b count.
    EXPECT_NEAR(kitColourDifference(kitLab{80.0, 0.0, 0.0}, kitLab{30.0, 0.0, 0.0}), 50.0, 1e-9);

    // Outfits: the shirt mix weighs 0.87, the shorts 0.13, socks nothing.
    kitOutfit p = outfit(kWhite), q = outfit(kWhite);
    q.parts[kKitSocks] = kitRgbToLab(kBlack);
    EXPECT_EQ(kitOutfitDifference(p, q), 0.0);
    q.parts[kKitShorts] = kitLab{50.0, 0.0, 0.0};
    EXPECT_NEAR(kitOutfitDifference(p, q), 0.13 * (white.L - 50.0), 0.01);
}

TEST(kitColour, NearestKeysAndContrastKeys)
{
    struct Case {
        kitRgb c;
        int key;
    };
    const Case cases[] = {
        {kWhite, 0}, {grey(190), 2}, {grey(184), 2}, {kRed, 36}, {kBlue, 21},
        {kitRgb{248, 248, 0}, 52}, {grey(10), 2}, {kitRgb{0, 120, 0}, 62},
    };
    for (const Case& k : cases)
        EXPECT_EQ(kitNearestKey(k.c), k.key) << int(k.c.r) << "," << int(k.c.g) << "," << int(k.c.b);

    EXPECT_EQ(kitContrastKey(0), 16);
    EXPECT_EQ(kitContrastKey(2), 36);
    EXPECT_EQ(kitContrastKey(21), 52);
    EXPECT_EQ(kitContrastKey(3), 36);   // no row keyed 3: the row bounding it
    EXPECT_EQ(kitContrastKey(63), 36);
    EXPECT_EQ(kitContrastKey(76), 0);   // no bound above 76
    EXPECT_EQ(kitContrastKey(500), 0);

    EXPECT_EQ(kitPaletteColour(16).b, 231);
    EXPECT_EQ(kitPaletteColour(77).r, 0);
    EXPECT_EQ(kitPaletteColour(-1).g, 0);
}

TEST(kitColour, ResolveClashOnEveryKeyPair)
{
    // Worked out from the rule on its own: row A, column B, the keys after.
    const int keys[12] = {0, 2, 6, 16, 21, 26, 36, 41, 46, 52, 61, 62};
    const int expected[12][12][2] = {
        {{0, 16}, {0, 16}, {0, 16}, {0, 16}, {0, 21}, {0, 26}, {0, 36}, {0, 41}, {0, 46}, {0, 52}, {0, 61}, {0, 62}},
        {{16, 0}, {2, 36}, {0, 16}, {0, 16}, {2, 21}, {2, 26}, {2, 36}, {2, 41}, {0, 46}, {0, 52}, {2, 61}, {2, 62}},
        {{16, 0}, {16, 0}, {6, 6}, {0, 16}, {6, 21}, {6, 26}, {6, 36}, {6, 41}, {6, 46}, {6, 52}, {6, 61}, {6, 62}},
        {{16, 0}, {16, 0}, {16, 0}, {16, 36}, {16, 36}, {16, 36}, {16, 36}, {16, 41}, {16, 46}, {16, 52}, {16, 61},
         {16, 62}},
        {{21, 0}, {21, 2}, {21, 6}, {21, 52}, {21, 52}, {21, 52}, {21, 36}, {21, 41}, {21, 46}, {21, 52}, {21, 61},
         {21, 62}},
        {{26, 0}, {26, 2}, {26, 6}, {26, 16}, {26, 16}, {26, 16}, {26, 36}, {26, 41}, {26, 46}, {26, 52}, {26, 61},
         {26, 62}},
        {{36, 0}, {36, 2}, {36, 6}, {36, 16}, {36, 21}, {36, 26}, {36, 16}, {36, 16}, {36, 16}, {36, 52}, {36, 61},
         {36, 62}},
        {{41, 0}, {41, 2}, {41, 6}, {41, 16}, {41, 21}, {41, 26}, {41, 16}, {41, 16}, {41, 16}, {41, 52}, {41, 61},
         {41, 62}},
        {{46, 0}, {46, 0}, {46, 6}, {46, 16}, {46, 21}, {46, 26}, {46, 16}, {46, 16}, {46, 16}, {46, 16}, {46, 61},
         {46, 62}},
        {{52, 0}, {52, 0}, {52, 6}, {52, 16}, {52, 21}, {52, 26}, {52, 36}, {52, 41}, {52, 16}, {52, 16}, {52, 16},
         {52, 16}},
        {{61, 0}, {61, 2}, {61, 6}, {61, 16}, {61, 21}, {61, 26}, {61, 36}, {61, 41}, {61, 46}, {61, 36}, {61, 36},
         {61, 36}},
        {{62, 0}, {62, 2}, {62, 6}, {62, 16}, {62, 21}, {62, 26}, {62, 36}, {62, 41}, {62, 46}, {62, 36}, {62, 36},
         {62, 36}},
    };
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 12; ++j) {
            int a = keys[i], b = keys[j];
            kitResolveClash(&a, &b);
            EXPECT_EQ(a, expected[i][j][0]) << keys[i] << " vs " << keys[j];
            EXPECT_EQ(b, expected[i][j][1]) << keys[i] << " vs " << keys[j];
        }
    }
    // Keys outside the palette are left alone.
    int a = -1, b = 2;
    kitResolveClash(&a, &b);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, 2);
    a = 0;
    b = 77;
    kitResolveClash(&a, &b);
    EXPECT_EQ(b, 77);

    // White against light grey: the grey side turns blue (palette 16).
    kitRgb x, y;
    kitClashColours(kWhite, grey(190), &x, &y);
    EXPECT_EQ(x.r, 255);
    EXPECT_EQ(y.r, 47);
    EXPECT_EQ(y.g, 118);
    EXPECT_EQ(y.b, 231);
    kitClashColours(grey(190), kWhite, &x, &y);
    EXPECT_EQ(x.b, 231);
    EXPECT_EQ(y.b, 255);
    // Colours far apart only snap to their palette keys.
    kitClashColours(kRed, kitRgb{248, 248, 0}, &x, &y);
    EXPECT_EQ(x.r, 233);
    EXPECT_EQ(y.g, 165);  // the bucket key 52, not the nearest colour 51
}

TEST(kitColour, ChoosePartsStopsAtTheFirstGoodEnoughPair)
{
    // Team 1 in light grey at home scores about 29.8 against white: above
    // 26, so the search stops there although black away would score more.
    kitColourBlock sets[2] = {block(kWhite, kBlack), block(grey(170), kBlack)};
    kitChoicePair pair;
    pair.team[0] = kitChoice{{1, 1, 1}};
    pair.team[1] = kitChoice{{1, 0, 1}};
    const double best = kitChooseParts(sets, &pair, false);
    EXPECT_NEAR(best, 29.83, 0.01);
    EXPECT_TRUE(triple(pair.team[0], 0, 0, 0));
    EXPECT_TRUE(triple(pair.team[1], 0, 0, 0));

    // A grey scoring about 24.7 is enough only below the lowered threshold
    // (23) that a no-mix set or the fixed-first flag brings.
    sets[1] = block(grey(184), kBlack);
    pair = kitChoicePair{};
    EXPECT_NEAR(kitChooseParts(sets, &pair, false), 99.97, 0.01);
    EXPECT_TRUE(triple(pair.team[1], 1, 1, 1));
    sets[1].noMix = 1;
    EXPECT_NEAR(kitChooseParts(sets, &pair, false), 24.68, 0.01);
    EXPECT_TRUE(triple(pair.team[1], 0, 0, 0));
    sets[1].noMix = 0;
    pair = kitChoicePair{};
    EXPECT_NEAR(kitChooseParts(sets, &pair, true), 24.68, 0.01);

    // Nothing scores above 0: the starting pair stays.
    kitColourBlock same[2] = {block(kWhite, kWhite), block(kWhite, kWhite)};
    pair.team[0] = kitChoice{{1, 1, 1}};
    EXPECT_EQ(kitChooseParts(same, &pair, false), 0.0);
    EXPECT_TRUE(triple(pair.team[0], 0, 0, 0));
    EXPECT_TRUE(triple(pair.team[1], 0, 0, 0));
}

TEST(kitColour, ChoosePartsKeepsNoMixSetsWholeAndTheFixedFirstTriple)
{
    sysRandomState random = sysRandomSeeded(77);
    auto colour = [&] {
        return kitRgb{std::uint8_t(sysRandomNext(&random)), std::uint8_t(sysRandomNext(&random)),
                      std::uint8_t(sysRandomNext(&random))};
    };
    int mixed = 0;
    for (int round = 0; round < 300; ++round) {
        kitColourBlock sets[2];
        for (auto& s : sets)
            for (auto& k : s.kits)
                for (auto& p : k.parts)
                    p = colour();
        sets[0].noMix = std::uint8_t(round & 1);
        sets[1].noMix = std::uint8_t((round >> 1) & 1);
        kitChoicePair pair;
        pair.team[0] = kitChoice{{1, 0, 1}};
        kitChooseParts(sets, &pair, false);
        for (int t = 0; t < 2; ++t) {
            const kitChoice& c = pair.team[t];
            const bool isMixed = c.parts[1] != c.parts[0] || c.parts[2] != c.parts[0];
            if (sets[t].noMix) {
                ASSERT_FALSE(isMixed) << round;
            }
            mixed += isMixed;
        }
        // Fixed first: the first team keeps its triple, even a mixed one.
        sets[0].noMix = 0;
        pair.team[0] = kitChoice{{1, 0, 1}};
        pair.team[1] = kitChoice{{1, 1, 1}};
        kitChooseParts(sets, &pair, true);
        ASSERT_TRUE(triple(pair.team[0], 1, 0, 1));
    }
    EXPECT_GT(mixed, 0);  // mixing happens where it is allowed
}

TEST(kitColour, ChooseBothSidesAgainstTheOtherSidesKit)
{
    // Both in white at home: each side, measured against the other's home
    // kit, changes to its away kit.
    const kitColourBlock sets[2] = {block(kWhite, kRed), block(kWhite, kBlue)};
    kitChoicePair current, next;
    kitChooseBothSides(sets, current, &next);
    EXPECT_TRUE(triple(next.team[0], 1, 1, 1));
    EXPECT_TRUE(triple(next.team[1], 1, 1, 1));

    // Against side 0 in red, side 1 stays in white; against side 1 in blue,
    // side 0 keeps white too.
    current.team[0] = kitChoice{{1, 1, 1}};
    current.team[1] = kitChoice{{1, 1, 1}};
    kitChooseBothSides(sets, current, &next);
    EXPECT_TRUE(triple(next.team[0], 0, 0, 0));
    EXPECT_TRUE(triple(next.team[1], 0, 0, 0));
}

TEST(kitColour, ThirdOutfitStandsApartFromBothTeams)
{
    const kitColourBlock teams[2] = {block(kWhite, kRed), block(kBlack, kBlue)};
    const kitChoicePair choices;  // white against black
    const std::uint32_t white = 0xFFFF, black = 0x8000, red = 0x801F;
    {
        const std::uint32_t c[4] = {white, black, red, white};
        EXPECT_EQ(kitChooseThird(teams, choices, c), 2);
    }
    {
        const std::uint32_t c[4] = {white, black, white, black};  // all too close
        EXPECT_EQ(kitChooseThird(teams, choices, c), 0);
    }
    {
        const std::uint32_t c[4] = {white, red, red, black};  // equal scores: the first
        EXPECT_EQ(kitChooseThird(teams, choices, c), 1);
    }
    // With side 0 in red the red candidate is out.
    kitChoicePair away;
    away.team[0] = kitChoice{{1, 1, 1}};
    const std::uint32_t c[4] = {red, 0xFC00 /* blue */, 0x83FF /* yellow */, red};
    // Blue and yellow both stand fully apart from red and black (equal
    // scores), and a tie goes to the first: blue.
    const kitOutfit sides[2] = {outfit(kRed), outfit(kBlack)};
    auto score = [&](std::uint32_t word) {
        const kitLab lab = kitRgbToLab(kitRgbFrom555(word));
        const kitOutfit o{{lab, lab, lab, lab}};
        return kitOutfitContrast(o, sides[0]) + kitOutfitContrast(o, sides[1]);
    };
    EXPECT_EQ(score(c[1]), score(c[2]));
    EXPECT_EQ(kitChooseThird(teams, away, c), 1);
}
