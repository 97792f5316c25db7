#pragma once
// The kit fonts of the free default data set: paletted images on the
// 39-glyph layout of the name and number textures, each glyph a block
// that fills its cell less a one-pixel border (palette index 0, clear),
// its upper half in indices 1..7 and its lower half in the gradient
// indices 8..15, so that a kit's text colours recolour it. Entry 7 of the
// palette is opaque.
#include <cstdint>
#include <vector>

namespace klvtools {

// Name font (letters, "_" and ".") or number font (digits) of w x h pixels.
std::vector<std::uint8_t> kitFontImage(std::uint16_t id, std::uint16_t w, std::uint16_t h, bool digits);

}  // namespace klvtools
