/*
 * Draws a kit font by filling the glyph table's cells with solid blocks, then packs pixels and
 * palette into an image record.
 */
#include "tools/lib/klvFontImageWriter.h"

#include "prg/draw/pm/plNameNum.h"
#include "tools/lib/klvTextureWriter.h"

namespace klvtools {

std::vector<std::uint8_t> kitFontImage(std::uint16_t id, std::uint16_t w, std::uint16_t h, bool digits)
{
    std::vector<std::uint8_t> palette(1024, 0), pixels(std::size_t(w) * h, 0);
    for (std::uint32_t e = 1; e < 16; ++e) {
        // Entries 1 to 7 are white; 8 to 15 darken by 8 a step, from 255 to 199.
        palette[e * 4 + 0] = palette[e * 4 + 1] = palette[e * 4 + 2] = std::uint8_t(255 - (e >= 8 ? (e - 8) * 8 : 0));
        palette[e * 4 + 3] = 255;
    }
    const std::uint32_t from = digits ? 29 : 0, to = digits ? kPlGlyphCount : 29;
    for (std::uint32_t g = from; g < to; ++g) {
        const plGlyph& gl = kPlGlyphs[g];
        if (g == kPlGlyphOther || g == 27)
            continue;  // the blank cells
        const std::uint32_t x0 = gl.u * w / 256, x1 = (gl.u + gl.w) * w / 256;
        const std::uint32_t y0 = gl.v * h / 256, y1 = (gl.v + gl.h) * h / 256;
        // A cell under three pixels high draws nothing, so the division below never meets zero.
        for (std::uint32_t y = y0 + 1; y + 1 < y1 && y < h; ++y)
            for (std::uint32_t x = x0 + 1; x + 1 < x1 && x < w; ++x) {
                const std::uint32_t t = (y - y0) * 16 / (y1 - y0);  // 0..15 down the cell
                // t = 7 gives 1 + 49 / 8 = 7, so the upper half stays below the gradient.
                pixels[y * w + x] = std::uint8_t(t < 8 ? 1 + (t * 7) / 8 : t);
            }
    }
    return writeImageRecord(id, 8, w, h, palette, pixels);
}

}  // namespace klvtools
