/*
 * Turns a TrueType font into a 4-bit menu font and can add generated icons behind the letters. The
 * caller passes a path, normally from dejavuPath, to trueTypeFont, which renders printable ASCII,
 * then the code points of languageCodePoints, then one drawn disc for each code of iconCodes.
 * Glyphs are keyed by their UTF-8 bytes packed into one number, and in this order the codes rise
 * from 0x20 to the last icon. Pixels are indices into a palette of 16 whites that differ only in
 * alpha.
 */
#include "tools/datagen/datagenFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace datagen {

namespace {

// Valid for three-byte code points only: U+E000 becomes 0xEE8080 and U+E0B7 becomes 0xEE82B7.
std::uint32_t utf8Code(std::uint32_t cp)
{
    // Three-byte sequences: the private-use icons lie in U+E000..U+E0B7.
    return 0xE00000u | ((0x80u | ((cp >> 6) & 0x3F)) << 8) | (0x80u | (cp & 0x3F)) | ((cp >> 12) << 16);
}

// An icon: a filled disc with a ring of dots whose pattern is the icon's
// number, so that every icon differs.
klvtools::MenuFontGlyph iconGlyph(std::uint32_t code, std::uint32_t number, int size)
{
    klvtools::MenuFontGlyph g;
    g.code = code;
    g.width = g.height = g.cellWidth = g.cellHeight = std::int8_t(size);
    g.advance = std::int8_t(size + 2);
    g.xOffset = 1;
    g.pixels.assign(std::size_t(size) * std::size_t(size), 0);
    // The centre lies between pixels when the size is even: size 16 gives r = 8 and c = 7.5, which
    // keeps the disc symmetric.
    const float r = float(size) / 2.0f, c = r - 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = float(x) - c, dy = float(y) - c, d2 = dx * dx + dy * dy;
            std::uint8_t v = 0;
            if (d2 <= r * r)
                v = 15;
            // The inner disc overwrites the 15 set above, leaving a plain ring outside it. Only
            // the low eight bits of the number show, which is enough for the 106 icons, numbered 0
            // to 105.
            if (d2 <= (r * 0.55f) * (r * 0.55f)) {
                // Inner dots: bit i of the number lights sector i of eight.
                const int sector = int((std::atan2(dy, dx) + 3.14159265f) / (2.0f * 3.14159265f) * 8.0f) & 7;
                // An angle of exactly pi computes as sector 8, which the mask above folds back to
                // 0. Unlit sectors get 4 rather than 0, so they stay faintly visible.
                v = ((number >> sector) & 1) ? 15 : 4;
            }
            g.pixels[std::size_t(y) * std::size_t(size) + std::size_t(x)] = v;
        }
    return g;
}

// Packs a code point's UTF-8 bytes into one code, first byte highest: the
// glyph code the menu fonts use.
std::uint32_t packedUtf8(std::uint32_t cp)
{
    // U+0041 stays 0x41, U+00E9 becomes 0xC3A9 and U+20AC becomes 0xE282AC. There is no four-byte
    // form, so code points must not exceed U+FFFF.
    if (cp < 0x80)
        return cp;
    if (cp < 0x800)
        return ((0xC0u | (cp >> 6)) << 8) | (0x80u | (cp & 0x3F));
    return ((0xE0u | (cp >> 12)) << 16) | ((0x80u | ((cp >> 6) & 0x3F)) << 8) | (0x80u | (cp & 0x3F));
}

}  // namespace

std::vector<std::uint32_t> languageCodePoints()
{
    // The Latin-1 letters and signs, and what French, German, Italian,
    // Spanish and Portuguese texts add beyond them.
    std::vector<std::uint32_t> cps;
    // Starts after the no-break space 0xA0 and leaves out 0xAD, the soft hyphen, which gives 94
    // code points.
    for (std::uint32_t cp = 0xA1; cp <= 0xFF; ++cp)
        if (cp != 0xAD)
            cps.push_back(cp);
    for (std::uint32_t cp : {0x152u, 0x153u, 0x178u, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x201Eu,
                             0x2026u, 0x20ACu})
        cps.push_back(cp);
    // The star that marks a player's special skills in the editor.
    cps.push_back(0x2605u);
    return cps;
}

std::string dejavuPath(bool bold)
{
    const char* name = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                            : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Opening the file is the whole test. The empty result makes trueTypeFont fail with its
    // message about the missing font.
    std::ifstream probe(name);
    return probe ? name : "";
}

std::vector<std::uint32_t> iconCodes()
{
    std::vector<std::uint32_t> codes;
    // Both ends are inclusive. The position of a code in the result becomes its icon's number, so
    // a code added in the middle changes the pattern of every later icon.
    const std::pair<std::uint32_t, std::uint32_t> ranges[] = {
        {0xE000, 0xE016}, {0xE018, 0xE02F}, {0xE07B, 0xE0A5}, {0xE0A8, 0xE0B7}};
    for (const auto& [first, last] : ranges)
        for (std::uint32_t cp = first; cp <= last; ++cp)
            codes.push_back(utf8Code(cp));
    return codes;
}

bool trueTypeFont(const std::string& path, int pixelHeight, bool icons, klvtools::MenuFont* out, std::string* error)
{
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        *error = "FreeType cannot start";
        return false;
    }
    FT_Face face = nullptr;
    if (path.empty() || FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(lib);
        *error = "cannot open the TrueType font '" + path + "' (fonts-dejavu-core)";
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelHeight));
    // FreeType's metrics count 64ths of a pixel. The ascender is rounded down and the line height
    // up: a height of 1200 is 18.75 pixels and gives 19.
    const int ascender = int(face->size->metrics.ascender >> 6);
    const int lineHeight = int((face->size->metrics.height + 63) >> 6);
    klvtools::MenuFont f;
    f.bitsPerPixel = 4;
    f.lineHeight = std::int8_t(std::min(lineHeight, 127));
    // Entry i is white with alpha i * 17, so 0 is clear and 15 reaches exactly 255.
    for (int i = 0; i < 16; ++i)
        f.palette.push_back({255, 255, 255, std::uint8_t(i * 17)});
    bool ok = true;
    for (std::uint32_t code = 0x20; code <= 0x7E && ok; ++code) {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) {
            *error = "no glyph for code " + std::to_string(code);
            ok = false;
            break;
        }
        const FT_GlyphSlot s = face->glyph;
        const FT_Bitmap& bm = s->bitmap;
        klvtools::MenuFontGlyph g;
        g.code = code;
        // The glyph's size fields are signed bytes, hence the limit of 127. A space has an empty
        // bitmap and ends up with no pixels, only an advance.
        const int w = std::min<int>(int(bm.width), 127), h = std::min<int>(int(bm.rows), 127);
        g.width = g.cellWidth = std::int8_t(w);
        g.height = g.cellHeight = std::int8_t(h);
        g.xOffset = std::int8_t(std::clamp(int(s->bitmap_left), -128, 127));
        // bitmap_top is measured upward from the baseline, while yOffset runs down from the top of
        // the line: ascender 15 and top 11 give 4.
        g.yOffset = std::int8_t(std::clamp(ascender - int(s->bitmap_top), -128, 127));
        g.advance = std::int8_t(std::clamp(int(s->advance.x >> 6), 0, 127));
        g.pixels.assign(std::size_t(w) * std::size_t(h), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows of the source lie pitch bytes apart, which may be more than the width; the
                // copy is packed without gaps. The copy is needed because the next load reuses the
                // glyph slot.
                const std::uint8_t v = bm.buffer[std::size_t(y) * std::size_t(std::abs(bm.pitch)) + std::size_t(x)];
                // Coverage 0 to 255 becomes palette index 0 to 15; 128, for example, becomes 8,
                // drawn with alpha 136.
                g.pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::uint8_t(v >> 4);
            }
        f.glyphs.push_back(std::move(g));
    }
    // The letters of the six languages.
    for (std::uint32_t cp : languageCodePoints()) {
        if (!ok)
            break;
        // The index is checked first because FT_Load_Char succeeds for an absent character by
        // loading the font's missing-glyph shape.
        if (FT_Get_Char_Index(face, cp) == 0 || FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) {
            *error = "the TrueType font has no glyph for U+" + std::to_string(cp);
            ok = false;
            break;
        }
        const FT_GlyphSlot s = face->glyph;
        const FT_Bitmap& bm = s->bitmap;
        klvtools::MenuFontGlyph g;
        g.code = packedUtf8(cp);
        const int w = std::min<int>(int(bm.width), 127), h = std::min<int>(int(bm.rows), 127);
        g.width = g.cellWidth = std::int8_t(w);
        g.height = g.cellHeight = std::int8_t(h);
        g.xOffset = std::int8_t(std::clamp(int(s->bitmap_left), -128, 127));
        g.yOffset = std::int8_t(std::clamp(ascender - int(s->bitmap_top), -128, 127));
        g.advance = std::int8_t(std::clamp(int(s->advance.x >> 6), 0, 127));
        g.pixels.assign(std::size_t(w) * std::size_t(h), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t v = bm.buffer[std::size_t(y) * std::size_t(std::abs(bm.pitch)) + std::size_t(x)];
                g.pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::uint8_t(v >> 4);
            }
        f.glyphs.push_back(std::move(g));
    }
    // Success and a failed glyph both pass through here, so the face and the library are released
    // before either return.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    if (!ok)
        return false;
    if (icons) {
        const std::vector<std::uint32_t> codes = iconCodes();
        // Icons are four pixels smaller than the font but at least 8: height 20 gives 16, height
        // 10 gives 8.
        for (std::size_t i = 0; i < codes.size(); ++i)
            f.glyphs.push_back(iconGlyph(codes[i], std::uint32_t(i), std::max(8, pixelHeight - 4)));
    }
    *out = std::move(f);
    return true;
}

}  // namespace datagen
