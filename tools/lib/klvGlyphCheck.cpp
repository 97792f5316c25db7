/*
 * Walks a text one encoded character at a time and looks each packed code up in the fonts' glyph
 * tables, stopping at the first character that is cut off or that no font holds.
 */
#include "tools/lib/klvGlyphCheck.h"

#include <cstdint>
#include <cstdio>

namespace klvtools {

bool textGlyphsPresent(const std::vector<const klvtools::MenuFont*>& fonts, const std::string& label,
                       const std::string& text, std::string* error)
{
    const auto has = [&fonts](std::uint32_t code) {
        for (const klvtools::MenuFont* f : fonts)
            for (const klvtools::MenuFontGlyph& g : f->glyphs)
                if (g.code == code)
                    return true;
        return false;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = std::uint8_t(text[i]);
        if (b < 0x20 || b == 0x7F) {
            ++i;
            continue;
        }
        std::size_t len = 1;
        if (b & 0x80) {
            len = 0;
            for (std::uint8_t m = 0x80; (b & m) != 0 && m != 0; m >>= 1)
                ++len;
            // The clamp keeps the scan moving on odd lead bytes: a lone 0x80 counts 1 and becomes
            // 2, 0xFF counts 8 and becomes 6.
            len = len < 2 ? 2 : (len > 6 ? 6 : len);
        }
        if (i + len > text.size()) {
            *error = label + ": a cut-off character at the end of \"" + text + "\"";
            return false;
        }
        std::uint32_t code = 0;
        for (std::size_t k = 0; k < len; ++k)
            code = (code << 8) | std::uint8_t(text[i + k]);
        // A space passes without a glyph; the bytes C3 A9 are looked up as 0xC3A9.
        if (code != 0x20 && !has(code)) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%X", unsigned(code));
            *error = label + ": no font has the glyph \"" + text.substr(i, len) + "\" (" + hex + ") of \"" + text + "\"";
            return false;
        }
        i += len;
    }
    return true;
}

}  // namespace klvtools
