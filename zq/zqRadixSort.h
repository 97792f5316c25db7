#pragma once
// Ranks 32-bit floats without moving them: least-significant-byte radix sort
// over the four bytes of the value, the sign handled in the last pass. The
// ranks are kept between calls, so a list whose order barely changes from
// frame to frame (lights by influence) costs one checking pass when nothing
// moved. Also the 2 x 2 box halving of 32-bit images.
#include <cstdint>

class zqRadixSort {
public:
    zqRadixSort() = default;
    ~zqRadixSort();
    zqRadixSort(const zqRadixSort&) = delete;
    zqRadixSort& operator=(const zqRadixSort&) = delete;

    // Two arrays of n entries, the ranks 0..n-1; false when they cannot be
    // had (n of 2^30 or more never can), the sorter then holding nothing.
    bool resize(std::uint32_t n);
    void resetRanks();
    // Leaves the ascending order of values[0..n) in ranks(); null values or
    // n = 0 do nothing.
    void sort(const float* values, std::uint32_t n);
    const std::uint32_t* ranks() const { return ranks_; }

    std::uint32_t capacity = 0;
    std::uint32_t previousSize = 0;
    std::uint32_t totalCalls = 0;
    std::uint32_t hits = 0;

private:
    void release();
    std::uint32_t* ranks_ = nullptr;
    std::uint32_t* ranks2_ = nullptr;
};

// Writes max(1, w/2) x max(1, h/2) pixels, each byte channel the rounded mean
// of the 2 x 2 block below it; a source one pixel wide or high repeats its
// column or row, an odd last column or row of a larger image is dropped.
// Pitches are in bytes.
void zqHalveImage(const std::uint8_t* source, std::uint32_t destPitch, std::uint8_t* dest,
                  std::uint32_t sourcePitch, std::uint32_t width, std::uint32_t height);
// The same, only for 4 bytes a pixel; answers whether it ran.
bool zqHalveImageIf4(std::uint32_t bytesPerPixel, const std::uint8_t* source,
                     std::uint32_t destPitch, std::uint8_t* dest, std::uint32_t sourcePitch,
                     std::uint32_t width, std::uint32_t height);
