// The default stadiums' object data. Choices the data makes:
// - Four floodlight towers stand outside the stands' corners at
//   (+-62, 30, +-44), each with two lamps 2.0 apart along z; every lamp
//   may be the lens flare's source.
// - Side 0's stand flag hangs behind the goal at -x (x = -61), side 1's
//   behind the goal at +x (x = 61): 10 x 10 metres, its top edge at
//   y = 18, facing the pitch, with a pole at each top corner.
// - The object textures are 64 x 64: the sun (15001) has its disc in the
//   upper-left quarter, a soft glare in the upper-right and a wide halo in
//   the lower half; the floodlight glow (15002) is one soft spot; the
//   lens-flare atlas (15003) has a spot in the quarter-cells of shapes 0/1,
//   2 and 3, a ring in the upper-right half-cell (shape 4) and a soft halo
//   in the lower-right one (shapes 5, 6).
// - The balloon atlas (15009) is 4 x 4 cells of a round balloon each, red,
//   yellow and blue by column (a fourth column green), opaque inside the
//   circle and clear outside it.
// - The gate-flag atlas (15011, 128 x 128) is 4 columns by 8 rows of flags,
//   each cell 32 x 16 texels: the upper four rows (home supporters) in
//   reds, whites and yellows, the lower four (away supporters) in blues,
//   whites and greens; a cell shows two colours in halves, stripes or a
//   cross by its column, opaque throughout.
#include "tools/datagen/datagenObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "tools/lib/klvStadiumObjectWriter.h"
#include "tools/lib/klvTextureWriter.h"

namespace datagen {

namespace {

klvtools::StadiumFlagSide standFlag(float x)
{
    klvtools::StadiumFlagSide f;
    for (int r = 0; r < 21; ++r)
        for (int c = 0; c < 21; ++c) {
            klvtools::StadiumFlagPoint p;
            p.x = x;
            p.y = 18.0f - 0.5f * float(r);
            p.z = -5.0f + 0.5f * float(c);
            p.r = p.g = p.b = std::uint8_t(200 + r);
            f.points.push_back(p);
        }
    f.poles = {{x, 18.0f, -5.0f}, {x, 18.0f, 5.0f}};
    return f;
}

constexpr int kSize = 64;

// A white texture whose alpha is f(u, v) (0..1) at each texel's centre.
std::vector<std::uint8_t> alphaImage(std::uint16_t id, const std::function<float(float, float)>& f)
{
    std::vector<std::uint8_t> px(std::size_t(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float a = std::clamp(f((float(x) + 0.5f) / kSize, (float(y) + 0.5f) / kSize), 0.0f, 1.0f);
            std::uint8_t* p = &px[(std::size_t(y) * kSize + std::size_t(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = std::uint8_t(a * 255.0f);
        }
    return klvtools::writeImageRecord(id, 32, kSize, kSize, {}, px);
}

// The distance from a cell's centre in units of its half size.
float radius(float u, float v, float u0, float v0, float w, float h)
{
    const float dx = (u - (u0 + w * 0.5f)) / (w * 0.5f), dy = (v - (v0 + h * 0.5f)) / (h * 0.5f);
    return std::sqrt(dx * dx + dy * dy);
}

bool inside(float u, float v, float u0, float v0, float w, float h)
{
    return u >= u0 && u < u0 + w && v >= v0 && v < v0 + h;
}

}  // namespace

std::vector<std::uint8_t> stadiumObjectTexture(std::uint16_t id)
{
    switch (id) {
    case 15009: {
        static constexpr std::uint8_t kColours[4][3] = {{220, 40, 40}, {240, 210, 40}, {40, 80, 220}, {40, 180, 60}};
        std::vector<std::uint8_t> px(std::size_t(kSize) * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float u = (float(x) + 0.5f) / kSize, v = (float(y) + 0.5f) / kSize;
                const int col = std::min(3, int(u * 4.0f)), row = std::min(3, int(v * 4.0f));
                const bool in = radius(u, v, 0.25f * float(col), 0.25f * float(row), 0.25f, 0.25f) < 0.9f;
                std::uint8_t* p = &px[(std::size_t(y) * kSize + std::size_t(x)) * 4];
                for (int c = 0; c < 3; ++c)
                    p[c] = kColours[col][c];
                p[3] = in ? 255 : 0;
            }
        return klvtools::writeImageRecord(id, 32, kSize, kSize, {}, px);
    }
    case 15011: {
        constexpr int kAtlas = 128, kCellW = 32, kCellH = 16;
        static constexpr std::uint8_t kHome[4][3] = {{210, 30, 30}, {245, 245, 245}, {245, 200, 30}, {120, 10, 20}};
        static constexpr std::uint8_t kAway[4][3] = {{30, 60, 200}, {245, 245, 245}, {30, 150, 60}, {120, 190, 240}};
        std::vector<std::uint8_t> px(std::size_t(kAtlas) * kAtlas * 4);
        for (int y = 0; y < kAtlas; ++y)
            for (int x = 0; x < kAtlas; ++x) {
                const int col = x / kCellW, row = y / kCellH, cx = x % kCellW, cy = y % kCellH;
                const auto& colours = row < 4 ? kHome : kAway;
                const int first = (row + col) % 4, second = (row + col + 1 + row % 2) % 4;
                bool other = false;
                switch (col) {
                case 0: other = cx >= kCellW / 2; break;                            // halves
                case 1: other = (cy / 4) % 2 == 1; break;                           // stripes across
                case 2: other = (cx / 8) % 2 == 1; break;                           // stripes along
                default: other = std::abs(cx - kCellW / 2) < 3 || std::abs(cy - kCellH / 2) < 2; break;  // a cross
                }
                const std::uint8_t* c = colours[other ? second : first];
                std::uint8_t* p = &px[(std::size_t(y) * kAtlas + std::size_t(x)) * 4];
                p[0] = c[0];
                p[1] = c[1];
                p[2] = c[2];
                p[3] = 255;
            }
        return klvtools::writeImageRecord(id, 32, kAtlas, kAtlas, {}, px);
    }
    case 15001:
        return alphaImage(id, [](float u, float v) {
            if (inside(u, v, 0.0f, 0.0f, 0.5f, 0.5f))  // the disc, a sharp edge
                return radius(u, v, 0.0f, 0.0f, 0.5f, 0.5f) < 0.8f ? 1.0f : 0.0f;
            if (inside(u, v, 0.5f, 0.0f, 0.5f, 0.5f))  // the glare
                return 1.0f - radius(u, v, 0.5f, 0.0f, 0.5f, 0.5f);
            const float r = radius(u, v, 0.0f, 0.5f, 1.0f, 0.5f);  // the halo
            return 0.5f * (1.0f - r);
        });
    case 15002:
        return alphaImage(id, [](float u, float v) {
            const float r = radius(u, v, 0.0f, 0.0f, 1.0f, 1.0f);
            return (1.0f - r) * (1.0f - r);
        });
    case 15003:
        return alphaImage(id, [](float u, float v) {
            const float cells[3][2] = {{0.0f, 0.0f}, {0.0f, 0.25f}, {0.25f, 0.25f}};
            for (const auto& c : cells)
                if (inside(u, v, c[0], c[1], 0.25f, 0.25f))
                    return 1.0f - radius(u, v, c[0], c[1], 0.25f, 0.25f);
            if (inside(u, v, 0.5f, 0.0f, 0.5f, 0.5f)) {
                const float r = radius(u, v, 0.5f, 0.0f, 0.5f, 0.5f);
                return 1.0f - std::fabs(r - 0.8f) * 8.0f;
            }
            if (inside(u, v, 0.5f, 0.5f, 0.5f, 0.5f))
                return 0.6f * (1.0f - radius(u, v, 0.5f, 0.5f, 0.5f, 0.5f));
            return 0.0f;
        });
    default: return {};
    }
}

std::vector<std::uint8_t> stadiumObjectData(bool trainingGround)
{
    if (trainingGround)
        return klvtools::stadiumObjectData({}, {});
    std::vector<klvtools::StadiumObjectLight> lights;
    for (const float x : {-62.0f, 62.0f})
        for (const float z : {-44.0f, 44.0f})
            for (const float dz : {-1.0f, 1.0f})
                lights.push_back({1.0f, 1, x, 30.0f, z + dz});
    return klvtools::stadiumObjectData(lights, {standFlag(-61.0f), standFlag(61.0f)});
}

void stadiumWeather(std::uint32_t stadium, std::uint32_t k, std::uint16_t* rainSwitch, std::uint16_t* sunSwitch)
{
    *rainSwitch = stadium == 1 && (k & 1) != 0 ? 1 : 0;
    *sunSwitch = stadium == 1 && k == 0 ? 1 : 0;
}

}  // namespace datagen
