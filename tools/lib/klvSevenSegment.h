#pragma once
// Digits drawn as seven segments into a 32-bit picture (four bytes a pixel,
// rows `stride` pixels long): the digit's box runs from (left, top) to
// (right, bottom), its middle bar is centred on row `mid`, and every bar is
// `thick` pixels wide. Used by the match overlays' digit sheets and the
// substitution board's atlas.
#include <cstdint>
#include <vector>

namespace klvtools {

struct SevenSegmentBox {
    int left = 0, top = 0, right = 0, bottom = 0, mid = 0, thick = 1;
};

// Draws digit 0..9 (anything else draws nothing) in `colour` (the four
// bytes of a pixel); pixels outside the picture are left out.
void drawSevenSegmentDigit(std::vector<std::uint8_t>& pixels, int stride, const SevenSegmentBox& box, int digit,
                           const std::uint8_t colour[4]);

}  // namespace klvtools
