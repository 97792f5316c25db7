/*
 * Checks an id allocator that searches from a remembered slot, and the conversions between float,
 * packed, 15-bit and byte colours. The allocator's state outlives a test, so both id tests reset
 * it first.
 */
#include <gtest/gtest.h>

#include "zq/zqColour.h"
#include "zq/zqUniqueId.h"

namespace {

TEST(zqUniqueId, SearchStartsAtTheSlotHandedOutLast)
{
    zqUniqueIdResetForTest();
    EXPECT_EQ(zqAllocUniqueId(), 1000u);
    EXPECT_EQ(zqAllocUniqueId(), 1001u);
    zqFreeUniqueId(1000);
    zqFreeUniqueId(1001);
    // The cursor stays on slot 1, which is free again.
    EXPECT_EQ(zqAllocUniqueId(), 1001u);
    EXPECT_EQ(zqAllocUniqueId(), 1002u);
    zqFreeUniqueId(1001);
    zqFreeUniqueId(1002);
    zqFreeUniqueId(999);    // outside the range: ignored
    zqFreeUniqueId(10000);  // ignored
}

TEST(zqUniqueId, WrapsAfterTheLastSlotAndAnswersZeroWhenFull)
{
    zqUniqueIdResetForTest();
    for (std::uint32_t i = 0; i < kUniqueIdSlots; ++i)
        ASSERT_EQ(zqAllocUniqueId(), 1000u + i);
    // Every id is taken: no endless search.
    EXPECT_EQ(zqAllocUniqueId(), 0u);
    zqFreeUniqueId(1005);
    EXPECT_EQ(zqAllocUniqueId(), 1005u);  // found by wrapping past 9999
    zqUniqueIdResetForTest();
}

TEST(zqColour, Conversions)
{
    // Each channel is scaled by 255 and cut off: 0.5 gives 127.5, then 0x7F. The fourth float
    // lands in the top byte.
    const float f[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    EXPECT_EQ(zqColourFloatToPacked(f), 0xFFFF7F00u);
    const float over[4] = {2.0f, -0.0f, 0.0f, 0.0f};
    EXPECT_EQ(zqColourFloatToPacked(over) >> 16 & 0xFF, 0xFEu);  // 510 & 0xFF, no clamp

    float q[4];
    zqColourQuantise(f, q);
    EXPECT_FLOAT_EQ(q[1], 127.0f / 255.0f);
    EXPECT_FLOAT_EQ(q[3], 1.0f);

    const std::uint8_t b[4] = {200, 100, 10, 0};
    const float k[4] = {2.0f, 0.5f, -1.0f, 1.0f};
    std::uint8_t out[4];
    // 200 * 2 = 400 is held at 255, and 10 * -1 is held at 0.
    zqColourBytesScale(b, k, out);
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[1], 50);
    EXPECT_EQ(out[2], 0);

    const std::uint8_t s[4] = {30, 60, 0, 255};
    const int v[4] = {50, 50, 1, 0};
    // 30 - 50 stops at 0 instead of wrapping; 60 - 50 gives 10.
    zqColourBytesSubtract(s, v, out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 10);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[3], 255);

    // A full five-bit channel is 31 << 3 = 0xF8; the top bit alone decides between alpha 0xFF and
    // 0.
    zqColour1555ToBytes4(0xFFFF, out);
    EXPECT_EQ(out[0], 0xF8);
    EXPECT_EQ(out[3], 0xFF);
    zqColour1555ToBytes4(0x7FFF, out);
    EXPECT_EQ(out[3], 0);
    const std::uint8_t three[3] = {1, 2, 3};
    zqColourBytes3To4(three, out);
    EXPECT_EQ(out[3], 0xFF);
}

}  // namespace
