/*
 * Checks a float sort that yields ranks against hand-worked orders and against std::stable_sort,
 * and an image halving routine against averages worked by hand. The sorter leaves the values where
 * they are: v[ranks()[i]] is the i-th smallest. It keeps its last order, length, capacity and
 * counters between calls, so the expected numbers in a test depend on each sort made before them.
 * A new length or a failed resize changes what the next call starts from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "zq/zqRadixSort.h"

namespace {

std::vector<std::uint32_t> ranksOf(const zqRadixSort& s, std::uint32_t n)
{
    return std::vector<std::uint32_t>(s.ranks(), s.ranks() + n);
}

// Total order of a comparison sort that tells -0 from +0.
bool before(float a, float b)
{
    // -0.0f == 0.0f holds, so only the sign bit can part them: before(-0, +0) is true and the
    // reverse false. Equal values of equal sign answer false both ways, as std::stable_sort
    // requires; a NaN would break that, so the inputs hold none.
    if (a == b)
        return std::signbit(a) && !std::signbit(b);
    return a < b;
}

// Compares the bits of the values, not the rank numbers, so two equal inputs may come out in
// either order.
void expectSortedLikeComparison(const zqRadixSort& s, const std::vector<float>& v)
{
    std::vector<float> want = v;
    std::stable_sort(want.begin(), want.end(), before);
    const std::uint32_t* r = s.ranks();
    std::vector<std::uint32_t> seen(v.size(), 0);
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Must stop here on a bad rank, which would index past both seen and v below.
        ASSERT_LT(r[i], v.size());
        ++seen[r[i]];
        EXPECT_EQ(std::bit_cast<std::uint32_t>(v[r[i]]), std::bit_cast<std::uint32_t>(want[i]))
            << "position " << i;
    }
    // With equal values {2, 2}, the ranks {0, 0} would pass the comparison above; only the count
    // shows that index 1 is lost.
    for (std::uint32_t c : seen)
        EXPECT_EQ(c, 1u);  // a permutation
}

}  // namespace

TEST(zqRadixSort, WorkedCasesAndKeptOrder)
{
    zqRadixSort s;
    EXPECT_EQ(s.capacity, 0u);
    EXPECT_EQ(s.ranks(), nullptr);

    const float a[] = {3.0f, 1.0f, 2.0f};
    s.sort(a, 3);
    EXPECT_EQ(ranksOf(s, 3), (std::vector<std::uint32_t>{1, 2, 0}));
    EXPECT_EQ(s.hits, 0u);
    s.sort(a, 3);
    EXPECT_EQ(ranksOf(s, 3), (std::vector<std::uint32_t>{1, 2, 0}));
    // The order kept from the first call, 1, 2, 0, already reads 1, 2, 3, and that is what counts
    // as a hit.
    EXPECT_EQ(s.hits, 1u);
    EXPECT_EQ(s.totalCalls, 2u);

    const float b[] = {-1.0f, -3.0f, 2.0f};
    s.sort(b, 3);
    EXPECT_EQ(ranksOf(s, 3), (std::vector<std::uint32_t>{1, 0, 2}));

    // Every value negative with one top byte: the sign pass only reverses.
    const float c[] = {-1.0f, -1.5f, -1.25f};
    // The bits are BF800000, BFC00000 and BFA00000. Ascending as integers they give -1, -1.25,
    // -1.5, and reversing that gives the ranks 1, 2, 0.
    s.sort(c, 3);
    EXPECT_EQ(ranksOf(s, 3), (std::vector<std::uint32_t>{1, 2, 0}));

    s.sort(nullptr, 3);
    s.sort(c, 0);
    EXPECT_EQ(s.totalCalls, 4u);  // the empty calls do nothing
}

TEST(zqRadixSort, LengthChangesResetOrReallocate)
{
    zqRadixSort s;
    const float five[] = {5.0f, 4.0f, 3.0f, 2.0f, 1.0f};
    s.sort(five, 5);
    EXPECT_EQ(s.capacity, 5u);
    EXPECT_EQ(ranksOf(s, 5), (std::vector<std::uint32_t>{4, 3, 2, 1, 0}));
    // Shorter: the ranks start again from 0, 1, 2 (already sorted: a hit).
    const float three[] = {1.0f, 2.0f, 3.0f};
    // The old order 4, 3, 2, 1, 0 would index past three values, so it can't be reused; the
    // capacity stays at 5.
    s.sort(three, 3);
    EXPECT_EQ(s.capacity, 5u);
    EXPECT_EQ(s.hits, 1u);
    EXPECT_EQ(ranksOf(s, 3), (std::vector<std::uint32_t>{0, 1, 2}));
    const float eight[] = {8, 7, 6, 5, 4, 3, 2, 1};
    s.sort(eight, 8);
    EXPECT_EQ(s.capacity, 8u);
    EXPECT_EQ(s.previousSize, 8u);
    EXPECT_EQ(ranksOf(s, 8), (std::vector<std::uint32_t>{7, 6, 5, 4, 3, 2, 1, 0}));

    // A refused size leaves the capacity at 0, yet the sorter can be sized again and then starts
    // from the identity order.
    EXPECT_FALSE(s.resize(1u << 30));
    EXPECT_EQ(s.capacity, 0u);
    EXPECT_TRUE(s.resize(4));
    EXPECT_EQ(ranksOf(s, 4), (std::vector<std::uint32_t>{0, 1, 2, 3}));
}

TEST(zqRadixSort, OrdersLikeAComparisonSort)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float denorm = std::numeric_limits<float>::denorm_min();
    std::vector<float> special = {0.0f, -0.0f, inf, -inf, denorm, -denorm, 1.0f, -1.0f,
                                  3.4e38f, -3.4e38f, 1e-38f, -1e-38f, 0.0f, -0.0f, 2.0f, 2.0f};
    zqRadixSort s;
    s.sort(special.data(), static_cast<std::uint32_t>(special.size()));
    expectSortedLikeComparison(s, special);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(special[s.ranks()[0]]),
              std::bit_cast<std::uint32_t>(-inf));
    // -0 before +0.
    std::uint32_t minusZero = 0, plusZero = 0;
    // Each index ends at the last place of its kind. Five values lie below zero, so the -0 pair
    // takes 5 and 6 and the +0 pair 7 and 8.
    for (std::uint32_t i = 0; i < special.size(); ++i) {
        const float v = special[s.ranks()[i]];
        if (v == 0.0f)
            (std::signbit(v) ? minusZero : plusZero) = i;
    }
    EXPECT_LT(minusZero, plusZero);

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> wide(-1000.0f, 1000.0f);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(special.size()) - 1);
    for (std::uint32_t n : {1u, 2u, 7u, 64u, 300u}) {
        std::vector<float> v(n);
        for (float& x : v)
            x = (rng() % 4 == 0) ? special[pick(rng)] : wide(rng);
        zqRadixSort r;
        r.sort(v.data(), n);
        expectSortedLikeComparison(r, v);
        // Same length again after a few changes: the kept order is the start.
        for (int k = 0; k < 3 && n > 1; ++k)
            v[rng() % n] = wide(rng);
        r.sort(v.data(), n);
        expectSortedLikeComparison(r, v);
    }
}

TEST(zqRadixSort, HalveImage)
{
    // 3 x 1: one pixel, the first two pixels each counted twice.
    const std::uint8_t row[12] = {10, 20, 30, 40, 13, 22, 31, 255, 99, 99, 99, 99};
    std::uint8_t out[4] = {};
    zqHalveImage(row, 4, out, 12, 3, 1);
    // The single row counts twice and the third pixel is dropped: channel 0 gives ((10 + 13) * 2 +
    // 2) / 4 = 12.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(out[c], ((row[c] + row[4 + c]) * 2 + 2) / 4);

    // 1 x 2: the column repeats.
    const std::uint8_t col[8] = {0, 0, 0, 0, 3, 4, 5, 6};
    zqHalveImage(col, 4, out, 4, 1, 2);
    EXPECT_EQ(out[0], 2);  // (0 + 0 + 3 + 3 + 2) / 4
    EXPECT_EQ(out[3], 3);  // (12 + 2) / 4

    // 3 x 3 with a pitch wider than the row: the odd last row and column go.
    std::vector<std::uint8_t> img(3 * 16, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            img[y * 16 + x * 4] = static_cast<std::uint8_t>(y < 2 && x < 2 ? 4 * (y * 2 + x) : 200);
    std::uint8_t one[8] = {};
    // The source pitch is the fourth argument, 16, matching y * 16 above. One stray 200 in place
    // of the 12 would give 53 instead of 6.
    zqHalveImage(img.data(), 8, one, 16, 3, 3);
    EXPECT_EQ(one[0], (0 + 4 + 8 + 12 + 2) / 4);

    EXPECT_FALSE(zqHalveImageIf4(3, row, 4, out, 12, 3, 1));
    EXPECT_TRUE(zqHalveImageIf4(4, row, 4, out, 12, 3, 1));
}
