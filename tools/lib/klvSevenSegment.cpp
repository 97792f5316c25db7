/*
 * Looks the digit up in a table of segment masks and fills one rectangle for each set bit, clipped
 * to the picture. Bars overlap at the corners, which doesn't show because all of them copy the
 * same four bytes.
 */
#include "tools/lib/klvSevenSegment.h"

#include <algorithm>
#include <cstddef>

namespace klvtools {

void drawSevenSegmentDigit(std::vector<std::uint8_t>& pixels, int stride, const SevenSegmentBox& box, int digit,
                           const std::uint8_t colour[4])
{
    // Bits 0-6: top, upper right, lower right, bottom, lower left, upper
    // left, middle.
    static const unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // The stride test must come before the division by stride below.
    if (digit < 0 || digit > 9 || stride <= 0)
        return;
    // The height follows from the buffer size; an incomplete last row is not counted and so never
    // drawn on.
    const int rows = static_cast<int>(pixels.size() / 4 / static_cast<std::size_t>(stride));
    const auto fill = [&](int x0, int y0, int x1, int y1) {
        for (int y = std::max(y0, 0); y < std::min(y1, rows); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, stride); ++x)
                std::copy(colour, colour + 4, &pixels[(std::size_t(y) * std::size_t(stride) + std::size_t(x)) * 4]);
    };
    const SevenSegmentBox& b = box;
    // With thick 5 and mid 20 the middle bar covers rows 18 to 22.
    const int t = b.thick, m0 = b.mid - t / 2;
    const unsigned char s = kSegments[digit];
    // Digit 1 has mask 0x06, bits 1 and 2, so just the two right-hand bars are drawn.
    if (s & 1) fill(b.left, b.top, b.right, b.top + t);
    if (s & 2) fill(b.right - t, b.top, b.right, b.mid);
    if (s & 4) fill(b.right - t, b.mid, b.right, b.bottom);
    if (s & 8) fill(b.left, b.bottom - t, b.right, b.bottom);
    if (s & 16) fill(b.left, b.mid, b.left + t, b.bottom);
    if (s & 32) fill(b.left, b.top, b.left + t, b.mid);
    if (s & 64) fill(b.left, m0, b.right, m0 + t);
}

}  // namespace klvtools
