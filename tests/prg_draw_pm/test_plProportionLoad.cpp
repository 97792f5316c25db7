// Proportion tables as the data builder writes them, read into the form of
// the body-proportion helpers; damaged blocks refused.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/draw/pm/plProportionLoad.h"
#include "tools/lib/klvAppearanceWriter.h"

namespace {

// Gives every field set here a different value, so a reader that mixes up two offsets fails a
// comparison. Fields left out keep the writer's defaults. Both tests start from these bytes: one
// reads them back, the other damages a copy.
std::vector<std::uint8_t> tableBytes()
{
    klvtools::ProportionTable t;
    t.heightRange[0] = 150.0f;
    t.heightRange[1] = 210.0f;
    t.weightAtStart[0] = 45.0f;
    t.weightAtStart[1] = 85.0f;
    t.weightAtEnd[0] = 75.0f;
    t.weightAtEnd[1] = 125.0f;
    t.widthAtStart[0] = 0.8f;
    t.widthAtStart[1] = 1.2f;
    t.widthAtEnd[0] = 0.85f;
    t.widthAtEnd[1] = 1.25f;
    t.trunkLower[0] = 161.0f;
    t.trunkUpper[1] = 0.25f;
    t.rows[15][20] = 2.5f;
    return klvtools::proportionTableBytes(t);
}

// Copies the four bytes out because the offset into a byte vector promises no float alignment; the
// caller must keep offset + 4 within the block.
float at(const std::vector<std::uint8_t>& b, std::size_t offset)
{
    float f;
    std::memcpy(&f, b.data() + offset, 4);
    return f;
}

TEST(plProportionLoad, TheWrittenLayoutReadsIntoTheHelpersTable)
{
    const std::vector<std::uint8_t> b = tableBytes();
    // The layout by hand: widths at 24, the trunk factor at 52, the last
    // value of the last row at 64 + (15 x 21 + 20) x 4.
    ASSERT_EQ(b.size(), 64u + 16u * 21u * 4u);
    EXPECT_FLOAT_EQ(at(b, 24), 0.8f);
    EXPECT_FLOAT_EQ(at(b, 52), 0.25f);
    EXPECT_FLOAT_EQ(at(b, 64 + (15 * 21 + 20) * 4), 2.5f);

    plProportionTable t;
    ASSERT_TRUE(plProportionTableRead(b.data(), b.size(), &t));
    ASSERT_EQ(t.rows.size(), 16u);
    EXPECT_FLOAT_EQ(t.heightRange[0], 150.0f);
    EXPECT_FLOAT_EQ(t.heightRange[1], 210.0f);
    // The writer groups limits by end of the height range, the helpers index them:
    // weightAtStart[1] becomes weightLimits[0][1], while widthAtEnd splits into widthMin[1] and
    // widthMax[1].
    EXPECT_FLOAT_EQ(t.weightLimits[0][1], 85.0f);
    EXPECT_FLOAT_EQ(t.weightLimits[1][0], 75.0f);
    EXPECT_FLOAT_EQ(t.widthMin[0], 0.8f);
    EXPECT_FLOAT_EQ(t.widthMax[0], 1.2f);
    EXPECT_FLOAT_EQ(t.widthMin[1], 0.85f);
    EXPECT_FLOAT_EQ(t.widthMax[1], 1.25f);
    EXPECT_FLOAT_EQ(t.trunkClamp[0][0], 161.0f);
    EXPECT_FLOAT_EQ(t.trunkClamp[1][1], 0.25f);
    EXPECT_FLOAT_EQ(t.rows[15][20], 2.5f);
    // tableBytes never sets this cell, so 0.875 comes from the writer's default rows.
    EXPECT_FLOAT_EQ(t.rows[0][0], 1.0f - 8.0f / 64.0f);
}

TEST(plProportionLoad, DamagedBlocksAreRefused)
{
    const std::vector<std::uint8_t> good = tableBytes();
    // Offset 56 holds the row count and 60 the region count. Seventeen rows would need 64 + 17 x
    // 84 = 1492 bytes, but the block has 1408.
    const struct {
        const char* what;
        std::size_t size;
        std::size_t at;
        std::uint32_t word;
    } cases[] = {
        {"shorter than the header", 60, 0, 0},
        {"a row cut off", good.size() - 4, 0, 0},
        {"more rows than it holds", good.size(), 56, 17},
        {"rows past the limit", good.size(), 56, 0x10000},
        {"no rows", good.size(), 56, 0},
        {"another region count", good.size(), 60, 20},
        {"a value that is no number", good.size(), 4, 0x7FC00000u},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> b = good;
        // Cases with both at and word zero only shorten the size passed.
        if (c.at != 0 || c.word != 0)
            std::memcpy(b.data() + c.at, &c.word, 4);
        plProportionTable t;
        // A marker value: a refused read must leave the caller's table untouched.
        t.heightRange[0] = -1.0f;
        EXPECT_FALSE(plProportionTableRead(b.data(), c.size, &t)) << c.what;
        EXPECT_FLOAT_EQ(t.heightRange[0], -1.0f) << c.what;
    }
}

}  // namespace
