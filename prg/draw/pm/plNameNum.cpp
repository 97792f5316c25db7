/*
 * Turns a text into placed glyph quads and prepares the fonts and palettes they are drawn with.
 * The layout cuts the text, has the fit measure it, then walks it again with the same advance
 * function, so measuring and placing must stay in step. Font choice and palette work depend on
 * their arguments alone; the slot table is the one thing kept between calls.
 */
#include "prg/draw/pm/plNameNum.h"

#include <cstdio>
#include <cstring>

#include "zq/zqMath.h"


namespace {

// The pixels count in the font image's own width: "AT" on a font 512 wide advances 28/512 = 0.055,
// against 18/256 = 0.070 for a plain "A".
struct Pair {
    char c, n;
    std::uint8_t pixels;
};
// Kerned pairs, looked up first match first.
constexpr Pair kPairs[] = {
    {'A', 'T', 28}, {'A', 'V', 28}, {'A', 'W', 32}, {'A', 'Y', 26}, {'F', 'A', 16}, {'F', 'J', 12},
    {'F', '.', 24}, {'L', 'T', 20}, {'L', 'V', 20}, {'L', 'W', 20}, {'L', 'Y', 16}, {'P', 'A', 24},
    {'P', 'J', 16}, {'P', '.', 28}, {'T', 'A', 24}, {'T', 'J', 20}, {'T', '.', 32}, {'V', 'A', 24},
    {'V', 'J', 24}, {'V', '.', 32}, {'W', 'A', 36}, {'W', 'J', 36}, {'W', '.', 44}, {'Y', 'A', 20},
    {'Y', 'J', 20}, {'Y', '.', 28}, {'.', 'T', 4},  {'.', 'V', 4},  {'.', 'W', 4},  {'.', 'Y', 4},
};

// Indexed by layout mode. Entry 0 is never read, since mode 0 is straight; the others are divisors
// and must not be zero.
constexpr float kArcRadius[4] = {0.0f, 672.0f, 336.0f, 232.0f};

zqMatrix translation(float x, float y)
{
    zqMatrix m{};
    m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1.0f;
    m.m[3][0] = x;
    m.m[3][1] = y;
    return m;
}

// Row vector (x, y, 0, 1) times m.
void transform(const zqMatrix& m, float& x, float& y)
{
    // Both results are computed before either is stored, because ny still needs the old x.
    const float nx = x * m.m[0][0] + y * m.m[1][0] + m.m[3][0];
    const float ny = x * m.m[0][1] + y * m.m[1][1] + m.m[3][1];
    x = nx;
    y = ny;
}

// 0 marks a free slot, 1 a taken one.
std::int32_t gSlots[kPlStrRenderSlots] = {};

}  // namespace

std::uint32_t plGlyphIndex(std::uint8_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c == '_')
        return 27;
    if (c == '.')
        return 28;
    // '0' is 48, so 48 - 19 = 29, the first digit glyph.
    if (c >= '0' && c <= '9')
        return c - 19u;
    // A space also lands here, so its advance is the width of glyph 26, 3/256.
    return kPlGlyphOther;
}

std::string plStrCutText(const char* text, std::size_t capacity)
{
    if (text == nullptr)
        return {};
    std::size_t n = 0;
    // The bounds are tested before the byte is read, which keeps an unterminated source within
    // capacity.
    while (n < capacity && n < kPlStrMaxText && text[n] != '\0')
        ++n;
    return std::string(text, n);
}

std::string plNumberText(std::uint8_t number)
{
    if (number >= 128)
        return {};
    char buf[8];
    std::snprintf(buf, sizeof buf, "%d", int(number));
    return buf;
}

float plStrAdvance(std::uint8_t c, std::uint8_t n, std::uint32_t fontWidth)
{
    // A font width of 0 matches no pair and falls back to the glyph width, avoiding a division by
    // zero.
    for (const Pair& p : kPairs)
        if (std::uint8_t(p.c) == c && std::uint8_t(p.n) == n && fontWidth != 0)
            return float(p.pixels) / float(fontWidth);
    return float(kPlGlyphs[plGlyphIndex(c)].w) / 256.0f;
}

float plStrTextWidth(const std::string& text, std::uint32_t fontWidth)
{
    float d = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t n = i + 1 < text.size() ? std::uint8_t(text[i + 1]) : 0;
        d += plStrAdvance(std::uint8_t(text[i]), n, fontWidth);
    }
    return d;
}

plStrFit plStrFitOf(const std::string& text, std::int32_t spacing, std::uint32_t targetWidth, std::uint32_t fontWidth)
{
    plStrFit f;
    // Leaves gap 0, scale 1 and total 0; it also keeps size() - 1 from wrapping and the gap from
    // dividing by zero.
    if (text.empty() || targetWidth == 0)
        return f;
    const float d = plStrTextWidth(text, fontWidth);
    f.gap = float(spacing) * 2.0f / float(targetWidth);
    const float gaps = f.gap * float(text.size() - 1);
    // Only the glyphs shrink, the gaps keep their width: gaps 0.03 and glyphs 1.0 give scale 0.70
    // and a total of 0.73.
    if (gaps + d > kPlStrMaxFill && d > 0.0f)
        f.scale = (kPlStrMaxFill - gaps) / d;
    f.total = gaps + d * f.scale;
    return f;
}

std::size_t plStrLayout(const std::string& text, std::int32_t mode, std::int32_t spacing, std::uint32_t targetWidth,
                        std::uint32_t targetHeight, std::uint32_t fontWidth, std::uint32_t fontHeight, plStrQuad* out,
                        std::size_t capacity)
{
    const std::string t = text.size() > kPlStrMaxText ? text.substr(0, kPlStrMaxText) : text;
    const plStrFit fit = plStrFitOf(t, spacing, targetWidth, fontWidth);
    const float Wt = float(targetWidth), Ht = float(targetHeight), Wf = float(fontWidth), Hf = float(fontHeight);
    const float g = fit.scale;
    float X = 0.0f;
    std::size_t count = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const std::uint8_t c = std::uint8_t(t[i]);
        const std::uint8_t n = i + 1 < t.size() ? std::uint8_t(t[i + 1]) : 0;
        if (c != ' ' && count < capacity && out != nullptr) {
            const std::uint32_t gi = plGlyphIndex(c);
            const plGlyph& gl = kPlGlyphs[gi];
            const float u = gl.u / 256.0f, v = gl.v / 256.0f, w = gl.w / 256.0f, h = gl.h / 256.0f;
            // X and the total are fractions, and cx is the glyph centre's distance in pixels from
            // the middle of the text. A lone glyph gets cx = 0.
            const float cx = Wf * (X + g * w / 2.0f - fit.total / 2.0f);
            // The scale narrows glyphs but leaves their height alone.
            const float hx = g * w * Wf / 2.0f, hy = h * Hf / 2.0f;
            plStrQuad& q = out[count++];
            q.glyph = std::uint8_t(gi);
            const float xs[4] = {-hx, hx, -hx, hx};
            const float ys[4] = {-hy, -hy, hy, hy};
            // Any mode outside -1..3 keeps this identity, so its glyphs all stay centred on the
            // origin.
            zqMatrix m = translation(0.0f, 0.0f);
            if (mode == -1 || mode == 0) {
                m = translation(cx + Wt / 2.0f, Ht / 2.0f);
            } else if (mode >= 1 && mode <= 3) {
                const float R = kArcRadius[mode];
                // Blends the middle of the target with a line one pixel below half the glyph
                // height, leaning to the latter as the mode rises. With Ht 128 and a glyph 120
                // high, the centre at cx = 0 lies at 63, 62 and 61 for modes 1, 2 and 3.
                const float py = (float(3 - mode) * Ht / 2.0f + float(mode) * (h * Hf / 2.0f + 1.0f)) / 3.0f + R;
                // The glyph is pushed out by R, turned by cx / R radians, then moved to the
                // target, so its distance along the arc equals cx. The turn must come between the
                // two moves.
                zqMatrix a = translation(0.0f, -R), r, b = translation(Wt / 2.0f, py), ar;
                zqMatrixRotationZ(&r, cx / R);
                zqMatrixMultiply(&ar, &a, &r);
                zqMatrixMultiply(&m, &ar, &b);
            }
            for (int k = 0; k < 4; ++k) {
                q.x[k] = xs[k];
                q.y[k] = ys[k];
                transform(m, q.x[k], q.y[k]);
            }
            q.u0 = u;
            // The small inset keeps sampling from reaching the neighbouring glyph.
            q.u1 = u + w - 0.0001f;
            q.v0 = v;
            q.v1 = v + h - 0.0001f;
        }
        // Runs for spaces and for glyphs beyond capacity too, so skipped ones still take their
        // room.
        X = X + plStrAdvance(c, n, fontWidth) * g + fit.gap;
    }
    return count;
}

std::uint32_t plNameFontFile(const plTextStyle& s)
{
    return s.nameFontKind != 0 ? kPlNameFontFile + s.nameFontKind : kPlNameFontAltFile + s.fontNumber;
}

plNumberFontKey plNumberFontOf(const plTextStyle& s, std::uint8_t regionChoice1)
{
    // A non-zero kind wins over the font number and uses sub-index 0; otherwise the region choice
    // selects from 1 up.
    if (s.numberFontKind != 0)
        return {kPlNumberFontFile + s.numberFontKind, 0};
    return {kPlNumberFontAltFile + s.fontNumber, std::uint32_t(regionChoice1) + 1};
}

std::array<std::uint8_t, 4> plKitColour8(std::uint16_t c)
{
    return {std::uint8_t((c & 31u) * 255u / 31u), std::uint8_t(((c >> 5) & 31u) * 255u / 31u),
            std::uint8_t(((c >> 10) & 31u) * 255u / 31u), std::uint8_t((c & 0x8000u) != 0 ? 255 : 0)};
}

void plFontPalettePrepare(std::uint8_t* palette, std::uint16_t s, std::uint16_t e, bool forNumber)
{
    if (palette == nullptr)
        return;
    // Palette tint: each byte times the colour's byte over 255.
    auto tint = [palette](std::uint32_t entry, const std::array<std::uint8_t, 4>& col) {
        for (std::uint32_t k = 0; k < 4; ++k)
            palette[entry * 4 + k] = std::uint8_t(std::uint32_t(palette[entry * 4 + k]) * col[k] / 255u);
    };
    // Tested before any tinting, since a tint also multiplies alpha and would change the answer.
    if (palette[7 * 4 + 3] != 255) {
        const auto col = plKitColour8(e);
        for (std::uint32_t i = 0; i < 256; ++i)
            tint(i, col);
        return;
    }
    const auto col = plKitColour8(s);
    // For a name, entry 0 keeps its original bytes.
    for (std::uint32_t i = forNumber ? 0 : 1; i <= 7; ++i)
        tint(i, col);
    for (std::uint32_t t = 1; t <= 8; ++t) {
        std::uint8_t* p = palette + (7 + t) * 4;
        for (std::uint32_t ch = 0; ch < 3; ++ch) {
            const std::uint32_t sc = (s >> (5 * ch)) & 31u, ec = (e >> (5 * ch)) & 31u;
            // 248 is 8 x 31, so t = 8 gives exactly E. From 0 to 31, t = 4 gives 124 x 255 / 248 =
            // 127. These entries are overwritten, not tinted, and end up opaque whatever bit 15
            // says.
            p[ch] = std::uint8_t(((8 - t) * sc + t * ec) * 255u / 248u);
        }
        p[3] = 255;
    }
}

std::int32_t plStrRenderSlotTake()
{
    // Each slot taken must be given back with plStrRenderSlotFree, or the table runs out.
    for (std::int32_t i = 0; i < kPlStrRenderSlots; ++i)
        if (gSlots[i] == 0) {
            gSlots[i] = 1;
            return i;
        }
    return -1;
}

void plStrRenderSlotFree(std::int32_t slot)
{
    // The -1 of a failed take is ignored here.
    if (slot >= 0 && slot < kPlStrRenderSlots)
        gSlots[slot] = 0;
}

std::int32_t plStrRenderSlotsInUse()
{
    std::int32_t n = 0;
    for (std::int32_t s : gSlots)
        n += s != 0;
    return n;
}
