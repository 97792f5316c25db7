// Ability blocks: aptitude grades and fits, the foot factor, the 25 rating
// formulas, composites, the reduction passes and the default block.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/player/datmanAbility.h"

namespace {

// A block with no aptitude flag, every ability 70, type 12.
datmanAbilityBlock plainBlock()
{
    // The default block already holds 70 in each of these bytes and one aptitude flag, in byte 13
    // (0xC6). Clearing bit 7 drops the flag and keeps the value, since 0xC6 & 0x7F is 70.
    datmanAbilityBlock b;
    datmanDefaultAbilityBlock(&b);
    for (int n = 2; n <= 27; ++n)
        b.bytes[n] &= 0x7F;
    return b;
}

// Position type t's aptitude flag set.
void give(datmanAbilityBlock* b, int type)
{
    // Bit 7 of an ability byte carries the flag and the low seven bits the value. Types 0 and 1
    // share byte 2, and from there the byte is the type plus one, so type 12 is byte 13.
    b->bytes[type == 0 ? 2 : type + 1] |= 0x80;
}

void setRegistered(datmanAbilityBlock* b, int type)
{
    // The registered type sits in the high half of byte 1, and the low half is kept.
    b->bytes[1] = std::uint8_t((b->bytes[1] & 0x0F) | (type << 4));
}

void setW7(datmanAbilityBlock* b, int foot, int sideMode, int x, int y)
{
    b->bytes[0] = std::uint8_t((b->bytes[0] & ~1) | foot);
    // Y starts at bit 3, X at bit 11 and the side mode at bit 14, with a fixed 3 at bit 8. For X
    // 3, Y 5 and mode 0 this gives 40 + 768 + 6144 = 0x1B28. The whole word is replaced, while the
    // foot is bit 0 of byte 0 and must be 0 or 1.
    const std::uint32_t w7 = (std::uint32_t(y) << 3) | (3u << 8) | (std::uint32_t(x) << 11) | (std::uint32_t(sideMode) << 14);
    datmanPut32(b->bytes + 28, w7);
}

}  // namespace

TEST(datmanAbility, DefaultBlockAndAppearance)
{
    datmanAbilityBlock b;
    // A fill that is not zero shows up a byte that the default block fails to write.
    std::memset(&b, 0xEE, sizeof(b));
    datmanDefaultAbilityBlock(&b);
    EXPECT_EQ(datmanLe32(b.bytes), 0x4646C000u);
    EXPECT_EQ(datmanLe32(b.bytes + 12), 0x4646C646u);
    EXPECT_EQ(datmanAbilityW7(&b), 0x1B9Bu);
    EXPECT_EQ(datmanAbilityW8(&b), 0x00010800u);
    EXPECT_EQ(datmanRegisteredType(&b), 12);
    EXPECT_EQ(datmanAbilityFlag(&b, 13), 1);
    EXPECT_EQ(datmanConditionClass(&b), 3);
    EXPECT_EQ(b.stature, 148);
    EXPECT_EQ(b.codeGroup, 15);
    EXPECT_EQ(b.id163Flag + b.codeByte + b.build + b.lowCodeFlag + b.code26Flag, 0);

    std::uint8_t a[60];
    // 0xFE has bit 0 clear and the rest set, so the 0xFF expected in byte 54 shows that one bit is
    // set without touching the others.
    std::memset(a, 0xFE, sizeof(a));
    datmanDefaultAppearance(a);
    EXPECT_EQ(datmanLe32(a), 0x0801465Bu);
    EXPECT_EQ(datmanLe32(a + 16), 0x0000B800u);
    EXPECT_EQ(a[54], 0xFF);  // bit 0 set, the others kept
    EXPECT_EQ(datmanLe16(a + 56), 0x046F);

    // Built from a record: the appearance's fields and the id flag.
    std::uint8_t record96[96];
    datmanDefaultAbilityWords(record96);
    datmanDefaultAppearance(record96 + 36);
    datmanAbilityBlock built;
    datmanBuildAbilityBlock(&built, record96, 163);
    // The first appearance word is 0x0801465B: its low byte 0x5B masked to six bits gives 27 for
    // the stature, and the next byte, 0x46, is the build. The code byte 111 is 0x6F, the low byte
    // of the word 0x046F at offset 56.
    EXPECT_EQ(built.stature, 0x5B & 0x3F);
    EXPECT_EQ(built.build, 0x46);
    EXPECT_EQ(built.codeByte, 111);
    EXPECT_EQ(built.codeGroup, 2);
    EXPECT_EQ(built.id163Flag, 1);
    EXPECT_EQ(built.lowCodeFlag, 0);
    // Code 26 turns on both the low-code flag and its own flag, while 0x046F turned on neither.
    // The id passed changes from 163 to 5, which clears the id flag.
    datmanPut16(record96 + 36 + 56, 26);
    datmanBuildAbilityBlock(&built, record96, 5);
    EXPECT_EQ(built.lowCodeFlag, 1);
    EXPECT_EQ(built.code26Flag, 1);
    EXPECT_EQ(built.id163Flag, 0);
}

TEST(datmanAbility, GradesFollowTheFlagTable)
{
    // Only the flag of type 8 (F(9)).
    datmanAbilityBlock b = plainBlock();
    give(&b, 8);
    // Indexed by the type asked for. The held type itself grades 9, some other types get a part of
    // that, and those with nothing in common get 0.
    const int expected[13] = {0, 0, 0, 0, 4, 0, 8, 2, 9, 4, 6, 2, 0};
    for (int t = 0; t < 13; ++t)
        EXPECT_EQ(datmanPositionGrade(&b, t), expected[t]) << "type " << t;
    EXPECT_EQ(datmanPositionGrade(&b, 13), 9);
    EXPECT_TRUE(datmanCanPlaySide(&b));
    EXPECT_EQ(datmanAptitudeCount(&b), 1);
    EXPECT_EQ(datmanPlayerCanPlay(&b, 8), 1);
    EXPECT_EQ(datmanPlayerCanPlay(&b, 1), 0);

    // Type 8 takes the first held flag in its own order.
    datmanAbilityBlock c = plainBlock();
    give(&c, 4);
    give(&c, 10);
    EXPECT_EQ(datmanPositionGrade(&c, 8), 4);
}

TEST(datmanAbility, FitAddsLineRuleAndOwnPositionBonus)
{
    datmanAbilityBlock b = plainBlock();
    give(&b, 7);
    give(&b, 8);
    setRegistered(&b, 8);
    EXPECT_EQ(datmanPositionFit(&b, 8), 11);
    EXPECT_EQ(datmanPositionFit(&b, 7), 10);
    EXPECT_EQ(datmanPositionFit(&b, 6), 8);

    datmanAbilityBlock only8 = plainBlock();
    give(&only8, 8);
    // With only type 8 held, the plain grade of type 7 is 2 in the table above. The fit is 4, so
    // the line rule adds 2 on top.
    EXPECT_EQ(datmanPositionFit(&only8, 7), 4);

    datmanAbilityBlock only2 = plainBlock();
    give(&only2, 2);
    setRegistered(&only2, 2);
    EXPECT_EQ(datmanPositionFit(&only2, 4), 4);
    EXPECT_EQ(datmanPositionFit(&only2, 3), 8);
    EXPECT_EQ(datmanPositionFit(&only2, 5), 6);
    EXPECT_EQ(datmanPositionFit(&only2, 2), 11);
    EXPECT_EQ(datmanPositionFit(&only2, 10), 0);
    // By code: code 4 is group 2.
    EXPECT_EQ(datmanPositionFitByCode(&only2, 4), 11);
}

TEST(datmanAbility, SidesAndFootFactor)
{
    datmanAbilityBlock b = plainBlock();
    struct Case {
        int foot, mode;
        bool side1, side2;
        int preference;
    };
    give(&b, 4);  // can play a side
    // Mode 0 allows the side that goes with the foot, mode 1 the opposite one, mode 2 both and
    // mode 3 neither. The preference is a pair of bits: 1 for side 2 and 2 for side 1, so both
    // sides give 3.
    const Case cases[] = {{0, 0, false, true, 1}, {1, 0, true, false, 2}, {0, 1, true, false, 2},
                          {1, 1, false, true, 1}, {0, 2, true, true, 3},  {1, 3, false, false, 0}};
    for (const Case& c : cases) {
        setW7(&b, c.foot, c.mode, 3, 3);
        EXPECT_EQ(datmanSideFits(1, &b), c.side1) << c.foot << "/" << c.mode;
        EXPECT_EQ(datmanSideFits(2, &b), c.side2) << c.foot << "/" << c.mode;
        EXPECT_TRUE(datmanSideFits(0, &b));
        EXPECT_EQ(datmanSidePreference(&b), c.preference);
    }

    // Side-1 code, rating 9, right-footed, X 3, Y 5: P 42, Q 85.
    setW7(&b, 0, 0, 3, 5);
    // 85 * 42 / 100 is 35.7, cut to 35. Rating 8 takes half of the product and adds 50: 178500 /
    // 10000 is cut to 17, which gives 67. The order of multiplying and dividing matters, because
    // each division drops its remainder.
    EXPECT_EQ(datmanFootFactor(&b, 8, 9), 35);
    EXPECT_EQ(datmanFootFactor(&b, 17, 9), 87);   // soft-1: 100 - 65 / 5
    EXPECT_EQ(datmanFootFactor(&b, 8, 8), 85 * 42 * 50 / 10000 + 50);
    EXPECT_EQ(datmanFootFactor(&b, 9, 9), 100);   // the right side fits
    EXPECT_EQ(datmanFootFactor(&b, 12, 9), 100);  // centre
    EXPECT_EQ(datmanFootFactor(&b, 8, 7), 100);   // not a side rating
    EXPECT_EQ(datmanFootFactor(&b, 41, 9), 100);
    EXPECT_EQ(datmanWeakFootX(&b, 1), 3);  // strong foot 0 = side 1 xor 1
    EXPECT_EQ(datmanWeakFootY(&b, 1), 5);
    // The stored 3 is not used for this side; 7, the largest value of a three-bit field, comes
    // back instead.
    EXPECT_EQ(datmanWeakFootX(&b, 0), 7);

    // Formation grade halves on a failed side test.
    datmanAbilityBlock fb = plainBlock();
    give(&fb, 4);
    setW7(&fb, 0, 0, 3, 3);
    // The block fits side 2 only. Code 8 is on side 1, so its grade is 9 / 2 = 4 in whole numbers,
    // while code 9 is on side 2 and keeps the full 9.
    EXPECT_EQ(datmanFormationGrade(&fb, 8), 4);  // grade 9 halved
    EXPECT_EQ(datmanFormationGrade(&fb, 9), 9);
}

TEST(datmanAbility, RatingFormulasOnAWorkedBlock)
{
    // Stored values s(n) = 30 + 2n, so A(n) = 31 + 2n; flags F(16), F(17),
    // F(18), F(20), F(22), F(24), F(26); bits 0, 3, 5, 7 of byte 30; byte 33
    // bit 5; byte 35 bit 2; stature 40.
    datmanAbilityBlock b;
    datmanDefaultAbilityBlock(&b);
    // Runs from 34 in byte 2 to 84 in byte 27. The values differ from byte to byte, so a formula
    // that reads the wrong ability gives a different result, and all stay below 0x80, which leaves
    // the flags clear.
    for (int n = 2; n <= 27; ++n)
        b.bytes[n] = std::uint8_t(30 + 2 * n);
    for (int n : {16, 17, 18, 20, 22, 24, 26})
        b.bytes[n] |= 0x80;
    // The words are stored low byte first, so 0xA9 in the third byte of the word at 28 lands in
    // byte 30. 0xA9 is 1010 1001 in binary, which sets bits 0, 3, 5 and 7.
    datmanPut32(b.bytes + 28, 0x00A90000);  // byte 30 = 0xA9
    datmanPut32(b.bytes + 32, 0x04002000);  // byte 33 bit 5, byte 35 bit 2
    b.stature = 40;
    const int expected[25] = {162, 41, 128, 65, 88, 0, 135, 153, 121, 129, 71, 40, 224,
                              15, 15, 254, 126, 124, 16, 194, 166, 0, 15, 104, 549};
    // datmanRate adds the formula's weight to this total and does not overwrite it, so after 25
    // calls it must equal the sum of the separate weights, 4905.
    int weights = 0;
    int sum = 0;
    for (int k = 0; k < 25; ++k) {
        EXPECT_EQ(datmanRate(&b, &weights, k), expected[k]) << "formula " << k;
        sum += datmanRateWeight(k);
    }
    EXPECT_EQ(weights, sum);
    EXPECT_EQ(sum, 300 + 100 + 200 + 115 + 200 + 15 + 250 + 275 + 220 + 220 + 100 + 55 + 370 + 15 + 20 + 330 +
                       180 + 240 + 25 + 480 + 200 + 15 + 15 + 140 + 825);
    int untouched = 7;
    // Formula 24 is the last. A number past it rates 0 and leaves the weight total alone.
    EXPECT_EQ(datmanRate(&b, &untouched, 25), 0);
    EXPECT_EQ(untouched, 7);

    // The default block: formula 24 is 609 with weight 825.
    datmanAbilityBlock d;
    datmanDefaultAbilityBlock(&d);
    int w = 0;
    EXPECT_EQ(datmanRate(&d, &w, 24), 609);
    EXPECT_EQ(w, 825);
}

TEST(datmanAbility, CompositesAndScale)
{
    datmanAbilityBlock b = plainBlock();
    for (int n = 2; n <= 27; ++n)
        b.bytes[n] = std::uint8_t(n + 10);
    // Byte n holds n + 10, so each number in the expected terms names its byte: 12 is byte 2 and
    // 26 is byte 16. Composite 0 is therefore (36 + 26) / 4 = 15.5. In composite 1 the weights 5,
    // 6, 2, 2, 1, 1 and 1 add up to the divisor 18.
    EXPECT_FLOAT_EQ(datmanAbilityComposite(&b, 0), (3 * 12 + 26) * 0.25f);
    EXPECT_FLOAT_EQ(datmanAbilityComposite(&b, 1), float(5 * 20 + 2 * (3 * 34 + 24 + 22) + 29 + 30 + 26) / 18.0f);
    EXPECT_FLOAT_EQ(datmanAbilityComposite(&b, 2), 15.0f);
    EXPECT_FLOAT_EQ(datmanAbilityComposite(&b, 5), float(16 + 2 * (17 + 21) + 18) / 6.0f);
    // No byte here holds more than 37, so 70 is a fixed answer for this number and not an average.
    EXPECT_FLOAT_EQ(datmanAbilityComposite(&b, 6), 70.0f);

    // The result is the part of the way from the lower bound to 100, in percent: 80 lies 20 of the
    // 40 points above 60, which is 50. A bound of 100 leaves no span to divide by and gives 0.
    EXPECT_EQ(datmanScaleAbove(80, 60), 50);
    EXPECT_EQ(datmanScaleAbove(60, 60), 0);
    EXPECT_EQ(datmanScaleAbove(99, 0), 99);
    EXPECT_EQ(datmanScaleAbove(120, 100), 0);
}

TEST(datmanAbility, ReductionPassesKeepFlags)
{
    // Condition 0 raises byte 2 from 95 to 99 (capped); a stored 0 stays 0.
    datmanAbilityBlock b = plainBlock();
    b.bytes[2] = 0x80 | 95;
    b.bytes[3] = 0x80;
    datmanApplyAbilityPasses(&b, 0, 0, false, false, false);
    EXPECT_EQ(b.bytes[2], 0x80 | 99);
    EXPECT_EQ(b.bytes[3], 0x80);

    // Every pass and level on stored 80: 80 - 80 * k / 1000.
    struct Case {
        int condition, impair;
        bool fixed;
        int byte, expected;
    };
    // Rows name one byte and the percentage in thousandths that must reach it. The quotient is cut
    // before it is subtracted: 80 * 160 / 1000 is 12.8, cut to 12, which leaves 68. Condition 2 is
    // neutral and serves to watch the other passes alone.
    const Case cases[] = {
        {2, 1, false, 2, 80 - 80 * 160 / 1000}, {2, 2, false, 6, 80 - 80 * 960 / 1000},
        {2, 0, true, 13, 80 - 80 * 30 / 1000},  {3, 0, false, 7, 80 - 80 * 90 / 1000},
        {4, 0, false, 27, 80 - 80 * 160 / 1000}, {1, 0, false, 4, 80 + 80 * 30 / 1000},
        {2, 1, true, 23, 80},                    {5, 0, false, 9, 80},
    };
    for (const Case& c : cases) {
        datmanAbilityBlock x = plainBlock();
        for (int n = 2; n <= 27; ++n)
            x.bytes[n] = 0x80 | 80;
        datmanApplyAbilityPasses(&x, c.condition, c.impair, c.fixed, false, false);
        EXPECT_EQ(x.bytes[c.byte], 0x80 | c.expected) << c.condition << "/" << c.impair << "/" << c.byte;
    }

    // Pass D: s(26) 99 changes only byte 5; s(26) 49 takes 9.6 % and 12 %.
    for (int s = 0; s <= 99; ++s) {
        datmanAbilityBlock x = plainBlock();
        for (int n = 2; n <= 27; ++n)
            x.bytes[n] = std::uint8_t(s);
        // Byte 26 steers this pass, so it is set apart from the swept value. Byte 5 loses 6
        // percent even so: 50 becomes 50 - 3 = 47.
        x.bytes[26] = 99;
        datmanApplyAbilityPasses(&x, 2, 0, false, true, false);
        for (int n : {12, 14, 16, 18, 19, 21, 24})
            ASSERT_EQ(x.bytes[n], s) << n;
        ASSERT_EQ(x.bytes[5], s - s * 60 / 1000);
    }
    datmanAbilityBlock x = plainBlock();
    for (int n = 2; n <= 27; ++n)
        x.bytes[n] = 90;
    x.bytes[26] = 49;
    datmanApplyAbilityPasses(&x, 2, 0, false, true, true);
    // 90 * 9.6 percent is 8.64, cut to 8, which leaves 82. For byte 19, 10.8 is cut to 10, which
    // leaves 80.
    EXPECT_EQ(x.bytes[12], 90 - 90 * 100 * 96 / 100000);
    EXPECT_EQ(x.bytes[19], 90 - 90 * 100 * 120 / 100000);
    EXPECT_EQ(x.bytes[25], 99);  // the top flag
    // The top flag raises byte 26 to 99, yet the reductions above followed from the 49 stored
    // before, so the raise must not come before the pass has read it.
    EXPECT_EQ(x.bytes[26], 99);
}
