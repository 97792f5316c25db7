/*
 * Sorts floats by rearranging an array of indices, leaving the values where they are, and halves
 * images of four-byte pixels. The sort runs one counting pass per byte, lowest first, from ranks_
 * into ranks2_, and swaps the two after each. It starts from the order the previous call left, so
 * data of the same size that is still in order costs one check.
 */
#include "zq/zqRadixSort.h"

#include <bit>
#include <cstring>
#include <new>
#include <utility>

namespace {

std::uint32_t bitsOf(float v)
{
    return std::bit_cast<std::uint32_t>(v);
}

// The order the byte passes give: negatives (sign set) reversed below the
// positives, so -0 comes before +0 and NaNs sit by their bits.
std::uint32_t keyOf(float v)
{
    // Example: -2 (0xC0000000) becomes 0x3FFFFFFF, -1 becomes 0x407FFFFF and 1 becomes 0xBF800000,
    // so unsigned comparison orders them correctly.
    const std::uint32_t b = bitsOf(v);
    return (b & 0x80000000u) != 0 ? ~b : (b | 0x80000000u);
}

}  // namespace

zqRadixSort::~zqRadixSort()
{
    release();
}

void zqRadixSort::release()
{
    delete[] ranks_;
    delete[] ranks2_;
    ranks_ = nullptr;
    ranks2_ = nullptr;
    capacity = 0;
}

bool zqRadixSort::resize(std::uint32_t n)
{
    // The old arrays go first, so a refused or failed resize leaves no ranks and capacity 0.
    release();
    if (n >= (1u << 30))
        return false;
    ranks_ = new (std::nothrow) std::uint32_t[n];
    ranks2_ = new (std::nothrow) std::uint32_t[n];
    if (ranks_ == nullptr || ranks2_ == nullptr) {
        release();
        return false;
    }
    capacity = n;
    resetRanks();
    return true;
}

void zqRadixSort::resetRanks()
{
    for (std::uint32_t i = 0; i < capacity; ++i)
        ranks_[i] = i;
}

void zqRadixSort::sort(const float* values, std::uint32_t n)
{
    if (values == nullptr || n == 0)
        return;
    ++totalCalls;
    if (n != previousSize) {
        if (capacity < n) {
            if (!resize(n)) {
                // The ranks are gone; since n is never 0 here, this forces the next call through
                // resize again.
                previousSize = 0;
                return;
            }
        } else {
            // Going from 5 values to 3, the old ranks could still hold 3 or 4 and index past the
            // input.
            resetRanks();
        }
        previousSize = n;
    }

    std::uint32_t hist[4][256];
    std::memset(hist, 0, sizeof hist);
    auto count = [&](std::uint32_t i) {
        const std::uint32_t b = bitsOf(values[i]);
        ++hist[0][b & 0xFF];
        ++hist[1][(b >> 8) & 0xFF];
        ++hist[2][(b >> 16) & 0xFF];
        ++hist[3][b >> 24];
    };

    // The check compares in the order the passes produce, so a kept order is
    // accepted exactly when sorting again would give it.
    std::uint32_t prev = keyOf(values[ranks_[0]]);
    std::uint32_t i = 0;
    for (; i < n; ++i) {
        const std::uint32_t next = keyOf(values[ranks_[i]]);
        if (next < prev)
            break;
        prev = next;
        // Counts by position, not by rank, as totals do not depend on order. The loop below
        // resumes at the same i, so each value is counted once.
        count(i);
    }
    if (i == n) {
        ++hits;
        return;
    }
    for (; i < n; ++i)
        count(i);

    std::uint32_t negatives = 0;
    for (std::uint32_t b = 128; b < 256; ++b)
        negatives += hist[3][b];

    const std::uint32_t first = bitsOf(values[0]);
    std::uint32_t offset[256];
    for (std::uint32_t k = 0; k < 3; ++k) {
        const std::uint32_t shift = 8 * k;
        const std::uint32_t* h = hist[k];
        // If one bucket holds all n values the pass would change nothing. Any value could name
        // that bucket; the first one does.
        if (h[(first >> shift) & 0xFF] == n)
            continue;
        offset[0] = 0;
        for (std::uint32_t b = 1; b < 256; ++b)
            offset[b] = offset[b - 1] + h[b - 1];
        // Reading in current rank order keeps ties as the lower bytes left them, which the next
        // pass relies on.
        for (std::uint32_t j = 0; j < n; ++j) {
            const std::uint32_t id = ranks_[j];
            ranks2_[offset[(bitsOf(values[id]) >> shift) & 0xFF]++] = id;
        }
        std::swap(ranks_, ranks2_);
    }

    const std::uint32_t* h = hist[3];
    const std::uint32_t top = first >> 24;
    if (h[top] == n) {
        // Raw bits order negatives by magnitude, which is backwards by value, so the list is
        // reversed.
        if (top >= 128) {
            for (std::uint32_t j = 0; j < n; ++j)
                ranks2_[j] = ranks_[n - 1 - j];
            std::swap(ranks_, ranks2_);
        }
        return;
    }
    offset[0] = negatives;
    for (std::uint32_t b = 1; b < 128; ++b)
        offset[b] = offset[b - 1] + h[b - 1];
    // Byte 255 holds the lowest values and starts at 0; the blocks then run down to 128.
    offset[255] = 0;
    for (std::uint32_t b = 254; b >= 128; --b)
        offset[b] = offset[b + 1] + h[b + 1];
    // Moves each negative offset to the end of its block, to be filled backwards. For -1, -2 and
    // 3, the ends are 2 for 0xBF and 1 for 0xC0, and 0x40 starts at 2, giving -2, -1, 3.
    for (std::uint32_t b = 128; b < 256; ++b)
        offset[b] += h[b];
    for (std::uint32_t j = 0; j < n; ++j) {
        const std::uint32_t id = ranks_[j];
        const std::uint32_t b = bitsOf(values[id]) >> 24;
        if (b >= 128)
            ranks2_[--offset[b]] = id;
        else
            ranks2_[offset[b]++] = id;
    }
    std::swap(ranks_, ranks2_);
}

void zqHalveImage(const std::uint8_t* source, std::uint32_t destPitch, std::uint8_t* dest,
                  std::uint32_t sourcePitch, std::uint32_t width, std::uint32_t height)
{
    if (source == nullptr || dest == nullptr || width == 0 || height == 0)
        return;
    const std::uint32_t w = width / 2 > 0 ? width / 2 : 1;
    const std::uint32_t h = height / 2 > 0 ? height / 2 : 1;
    // A side of 1 has no neighbour, so the step is 0 and the same pixel is read twice. An odd side
    // above 1 drops its last column or row.
    const std::uint32_t dx = width > 1 ? 4 : 0;
    const std::uint32_t dy = height > 1 ? sourcePitch : 0;
    for (std::uint32_t y = 0; y < h; ++y) {
        const std::uint8_t* row = source + static_cast<std::size_t>(2 * y) * sourcePitch;
        std::uint8_t* out = dest + static_cast<std::size_t>(y) * destPitch;
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint8_t* a = row + 8 * static_cast<std::size_t>(x);
            for (std::uint32_t c = 0; c < 4; ++c) {
                // Adding 2 rounds to nearest: 1, 2, 2, 2 gives 9 / 4 = 2. Four times 255 still
                // gives 255.
                const std::uint32_t sum = a[c] + a[dx + c] + a[dy + c] + a[dy + dx + c] + 2;
                out[4 * x + c] = static_cast<std::uint8_t>(sum / 4);
            }
        }
    }
}

bool zqHalveImageIf4(std::uint32_t bytesPerPixel, const std::uint8_t* source,
                     std::uint32_t destPitch, std::uint8_t* dest, std::uint32_t sourcePitch,
                     std::uint32_t width, std::uint32_t height)
{
    // False leaves dest untouched; true says only that the pixel size fitted, even if null or
    // empty input made the call do nothing.
    if (bytesPerPixel != 4)
        return false;
    zqHalveImage(source, destPitch, dest, sourcePitch, width, height);
    return true;
}
