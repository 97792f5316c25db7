/*
 * Runs a picture of four floats per pixel through colour correction and then an optional geometric
 * transform, and writes it out as 8-bit values. The settings object holds one 256-entry gamma
 * table per colour channel; the gamma setter refreshes these and raises the flag that makes the
 * filter run its colour step. Hue turns go through the HSV conversions, while the transform is
 * applied by walking the output and fetching the nearest lower source pixel through the inverse
 * matrix.
 */
#include "zq/gpuImageFilter.h"

#include <cmath>

namespace {

void buildTable(float* table, float gamma)
{
    for (int i = 0; i < 256; ++i)
        table[i] = std::pow(static_cast<float>(i) / 255.0f, gamma);
}

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// The comparison is exact, so a matrix off by the smallest rounding error still goes through
// resampling.
bool isIdentity(const zqMatrix& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m.m[r][c] != (r == c ? 1.0f : 0.0f))
                return false;
    return true;
}

std::int32_t nextPow2(std::int32_t v)
{
    // Gives 8 for 5 and 1 for anything up to 1. The cap at 2^30 keeps the shift from overflowing a
    // signed 32-bit value.
    std::int32_t p = 1;
    while (p < v && p < (1 << 30))
        p <<= 1;
    return p;
}

// (x, y, 0, 1) times m (row vector), x and y of the result.
void apply(const zqMatrix& m, float x, float y, float* ox, float* oy)
{
    *ox = x * m.m[0][0] + y * m.m[1][0] + m.m[3][0];
    *oy = x * m.m[0][1] + y * m.m[1][1] + m.m[3][1];
}

}  // namespace

mnImageFilterSettings::mnImageFilterSettings()
{
    buildTable(gammaTable[0], 1.0f);
    for (int i = 0; i < 256; ++i)
        gammaTable[1][i] = gammaTable[2][i] = gammaTable[0][i];
}

void mnImageSetGamma(mnImageFilterSettings* s, float r, float g, float b)
{
    if (s == nullptr || (r == s->gammaR && g == s->gammaG && b == s->gammaB))
        return;
    // Red must be handled first: green and blue copy its table when their gamma equals r, which
    // saves 256 pow calls but needs table 0 to match r already.
    if (r != s->gammaR) {
        s->gammaR = r;
        buildTable(s->gammaTable[0], r);
    }
    if (g != s->gammaG) {
        s->gammaG = g;
        if (g == r)
            for (int i = 0; i < 256; ++i)
                s->gammaTable[1][i] = s->gammaTable[0][i];
        else
            buildTable(s->gammaTable[1], g);
    }
    if (b != s->gammaB) {
        s->gammaB = b;
        if (b == r)
            for (int i = 0; i < 256; ++i)
                s->gammaTable[2][i] = s->gammaTable[0][i];
        else
            buildTable(s->gammaTable[2], b);
    }
    s->colourChanged = 1;
    s->resultChanged = 1;
}

void mnImageRgbToHsv(const float c[4], float o[4])
{
    const float r = c[0], g = c[1], b = c[2];
    const float mx = std::fmax(r, std::fmax(g, b));
    const float mn = std::fmin(r, std::fmin(g, b));
    o[3] = c[3];
    // Greys leave here, before the divisions by the spread and by the maximum.
    if (mx - mn < 0.00001f) {
        o[0] = o[1] = 0.0f;
        o[2] = mx;
        return;
    }
    if (mx < 0.00001f) {
        o[0] = o[1] = o[2] = 0.0f;
        return;
    }
    o[1] = (mx - mn) / mx;
    o[2] = mx;
    // Hue may come out negative when red is largest: (1, 0, 0.5) gives 60 * (0 - 0.5) = -30.
    // mnImageHsvToRgb wraps that to 330.
    const float k = 60.0f / (mx - mn);
    if (mx == r)
        o[0] = k * (g - b);
    else if (mx == g)
        o[0] = k * (b - r) + 120.0f;
    else
        o[0] = k * (r - g) + 240.0f;
}

void mnImageHsvToRgb(const float c[4], float o[4])
{
    const float s = c[1], v = c[2];
    o[3] = c[3];
    if (s == 0.0f) {
        o[0] = o[1] = o[2] = v;
        return;
    }
    // Only one turn is corrected, which covers hues from -360 to 720. Exactly 360 stays, and the
    // modulo below sends it to sector 0.
    float h = c[0];
    if (h < 0.0f)
        h += 360.0f;
    else if (h > 360.0f)
        h -= 360.0f;
    const int i = static_cast<int>(h / 60.0f) % 6;
    // Position within the 60 degree sector. Hue 330 with s = v = 1 gives i = 5 and f = 0.5, so the
    // last row yields (1, 0, 0.5).
    const float f = h / 60.0f - static_cast<float>(static_cast<int>(h / 60.0f));
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    const float rows[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    o[0] = rows[i][0];
    o[1] = rows[i][1];
    o[2] = rows[i][2];
}

bool mnImageFilter(const mnImageFilterSettings& s, mnImageFilterResult* out)
{
    if (out == nullptr || s.source == nullptr || s.width < 1 || s.height < 1)
        return false;
    const std::size_t count = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
    // Works on a copy, so the caller's source pixels stay unchanged.
    std::vector<float> picture(s.source, s.source + 4 * count);

    if (s.colourChanged != 0 || s.mapper != nullptr) {
        const float range = s.high - s.low;
        for (std::size_t p = 0; p < count; ++p) {
            float* px = &picture[4 * p];
            // A mapper replaces both the range stretch and the gamma tables. Each channel is
            // looked up by itself and keeps only its own component of the result; alpha is left
            // alone.
            if (s.mapper != nullptr) {
                float m[4];
                for (int c = 0; c < 3; ++c) {
                    s.mapper->map(px[c], m);
                    px[c] = m[c];
                }
            } else {
                for (int c = 0; c < 3; ++c) {
                    // A zero range (low = high = 0.5) leaves nothing to stretch: all or nothing.
                    float v = range != 0.0f ? (px[c] - s.low) / range : (px[c] >= s.low ? 1.0f : 0.0f);
                    // Clamping first keeps the table index within 0 to 255. With low 0.2 and high
                    // 0.8, a channel of 0.5 becomes 127.5 and reads entry 127.
                    v = clamp01(v) * 255.0f;
                    px[c] = s.gammaTable[c][static_cast<int>(v)];
                }
            }
            if (std::fabs(s.hue) >= 0.00001f) {
                float hsv[4];
                mnImageRgbToHsv(px, hsv);
                // The setting is in radians and the HSV hue in degrees.
                hsv[0] += s.hue * 180.0f / 3.14159265358979f;
                mnImageHsvToRgb(hsv, px);
            }
        }
    }

    std::int32_t w = s.width, h = s.height;
    if (!isIdentity(s.transform)) {
        zqMatrix inv;
        // A matrix that can't be inverted fails here, before anything in out has been touched.
        if (zqMatrixInverse(&inv, &s.transform) == nullptr)
            return false;
        w = s.outWidth > 0 ? s.outWidth : s.width;
        h = s.outHeight > 0 ? s.outHeight : s.height;
        float ox, oy, ax, ay, bx, by;
        apply(inv, 0.0f, 0.0f, &ox, &oy);
        apply(inv, 1.0f, 0.0f, &ax, &ay);
        apply(inv, 0.0f, 1.0f, &bx, &by);
        // The mapping is affine, so the source steps per output column and row are constant. At a
        // scale of 2, colX is 0.5 and output column 3 lands on 1.5, which truncates to source
        // column 1.
        const float colX = ax - ox, colY = ay - oy, rowX = bx - ox, rowY = by - oy;
        std::vector<float> moved(4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        const float maxX = static_cast<float>(s.width - 1), maxY = static_cast<float>(s.height - 1);
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) {
                float sx = ox + colX * static_cast<float>(x) + rowX * static_cast<float>(y);
                float sy = oy + colY * static_cast<float>(x) + rowY * static_cast<float>(y);
                float* d = &moved[4 * (static_cast<std::size_t>(y) * w + x)];
                // Written as a negated inside test so that NaN positions also get the border
                // colour.
                if (s.borderMode == 1 && !(sx >= 0.0f && sx <= maxX && sy >= 0.0f && sy <= maxY)) {
                    for (int c = 0; c < 4; ++c)
                        d[c] = s.border[c];
                    continue;
                }
                // NaN positions fall to the first pixel.
                sx = sx >= 0.0f ? (sx <= maxX ? sx : maxX) : 0.0f;
                sy = sy >= 0.0f ? (sy <= maxY ? sy : maxY) : 0.0f;
                const float* src =
                    &picture[4 * (static_cast<std::size_t>(sy) * s.width + static_cast<std::size_t>(sx))];
                for (int c = 0; c < 4; ++c)
                    d[c] = src[c];
            }
        }
        picture.swap(moved);
    }

    out->width = w;
    out->height = h;
    // The power-of-two sizes are only reported: for a width of 300, potWidth is 512 but the pixel
    // rows stay packed at 300.
    out->potWidth = nextPow2(w);
    out->potHeight = nextPow2(h);
    out->pixels.resize(4 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < out->pixels.size(); ++i)
        out->pixels[i] = static_cast<std::uint8_t>(clamp01(picture[i]) * 255.0f);
    return true;
}
