/*
 * Blends directional lights between two key states, looks up how lit a ground point is, and passes
 * light values to display scene 1. A light record is decoded once, and each update mixes its two
 * states into the device light. A ground lookup tries the main grid first and then the side maps,
 * with each read checked against the block's size, so damaged data ends in 0 or a skipped
 * triangle. lightMapSet only points at its bytes, so the block must outlive it. The last scene
 * light value and the current manager are file-wide state.
 */
#include "prg/draw/scene/light.h"

#include <cmath>
#include <cstring>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"

namespace {

std::uint16_t u16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

// The value is unsigned: a stored 150 gives 1.5, and the largest possible is 655.35.
float hundredths(const std::uint8_t* p) { return float(u16(p)) / 100.0f; }

// The sign is turned after the change to float, so -32768 becomes 32768 without overflow.
float negatedS16(const std::uint8_t* p) { return -float(std::int16_t(u16(p))); }

float gCurrentValue = 0.0f;
lightManager* gLightManager = nullptr;

}  // namespace

// ---- directional lights -----------------------------------------------------------

bool lightReadRecord(const std::uint8_t* d, std::size_t size, lightRecord* out)
{
    if (d == nullptr || out == nullptr || size < 60)
        return false;
    for (int k = 0; k < 2; ++k) {
        // Each key state takes 30 bytes: colours in bytes 0 to 11, direction in bytes 24 to 29.
        // Bytes 12 to 23 are not read.
        const std::size_t base = k == 0 ? 0 : 30;
        out->colourA[k] = {hundredths(d + base), hundredths(d + base + 2), hundredths(d + base + 4)};
        out->colourB[k] = {hundredths(d + base + 6), hundredths(d + base + 8), hundredths(d + base + 10)};
        out->direction[k] = {negatedS16(d + base + 24), negatedS16(d + base + 26), negatedS16(d + base + 28)};
    }
    return true;
}

lightParallel::lightParallel(const lightRecord& r) : record(r)
{
    device.setKind(zqLightKindParallel);
    device.enable();
    if (zqLightRegistry* reg = zqLightRegistryGet()) {
        reg->add(&device);
        registered = true;
    }
    // Gives the device light the first key state, so it holds usable values before the owner's
    // first update.
    update(0.0f);
}

lightParallel::~lightParallel()
{
    // Only a light that was added is removed, and the registry is asked for again because it may
    // no longer exist.
    if (registered)
        if (zqLightRegistry* reg = zqLightRegistryGet())
            reg->remove(&device);
}

void lightParallel::update(float blend)
{
    // The blend is not limited: 0 gives the first state, 1 the second, and values outside that
    // range extrapolate. Between 1 and 3, a blend of 0.25 gives 1 * 0.75 + 3 * 0.25 = 1.5.
    const auto lerp = [blend](const zqVec3& a, const zqVec3& b) {
        return zqVec3{a.x * (1.0f - blend) + b.x * blend, a.y * (1.0f - blend) + b.y * blend,
                      a.z * (1.0f - blend) + b.z * blend};
    };
    const zqVec3 d = lerp(record.direction[0], record.direction[1]);
    const zqVec3 a = lerp(record.colourA[0], record.colourA[1]);
    const zqVec3 b = lerp(record.colourB[0], record.colourB[1]);
    // The direction stays in world space: the current model object puts its
    // scene's view into the light registry, which turns it into view space
    // for the shaders. Turning it here as well would rotate it twice (the
    // stadium's lights then missed the pitch altogether).
    device.setDirection(d);
    device.setDiffuse({a.x, a.y, a.z, 1.0f});
    device.setSpecular({b.x, b.y, b.z, 1.0f});
}

// ---- the ground light map -------------------------------------------------------------

bool lightInTriangle(const float a[3], const float b[3], const float c[3], float x, float z)
{
    // Each test asks on which side of one edge the point lies, and equality passes. Only one
    // winding works: with A (0,0), B (1,0), C (0,1) the point (0.2, 0.2) is inside, but with B and
    // C swapped this first test rejects it.
    if ((x - a[0]) * (b[1] - a[1]) > (z - a[1]) * (b[0] - a[0]))
        return false;
    if ((c[1] - b[1]) * (x - b[0]) > (c[0] - b[0]) * (z - b[1]))
        return false;
    if ((a[1] - c[1]) * (x - c[0]) > (a[0] - c[0]) * (z - c[1]))
        return false;
    return true;
}

float lightInterpolate(const float a[3], const float b[3], const float c[3], float x, float z)
{
    // Q: where the line from A through P meets the line through B and C.
    const float dx1 = x - a[0], dz1 = z - a[1];
    const float dx2 = c[0] - b[0], dz2 = c[1] - b[1];
    float qx, qz;
    // A line with constant x has no slope, so these cases are taken out before the general one
    // divides by dx1 and dx2.
    if (dx1 == 0.0f && dx2 == 0.0f) {
        qx = b[0];
        qz = z;
    } else if (dx1 == 0.0f) {
        qx = a[0];
        qz = b[1] + dz2 * (qx - b[0]) / dx2;
    } else if (dx2 == 0.0f) {
        qx = b[0];
        qz = a[1] + dz1 * (qx - a[0]) / dx1;
    } else if (dz1 == 0.0f && dz2 == 0.0f) {
        qx = x;
        qz = b[1];
    } else {
        const float m1 = dz1 / dx1, m2 = dz2 / dx2;
        // Parallel lines never meet; B stands in for Q, which avoids dividing by zero.
        if (m1 == m2) {
            qx = b[0];
            qz = b[1];
        } else {
            qx = (b[1] - a[1] + m1 * a[0] - m2 * b[0]) / (m1 - m2);
            qz = a[1] + m1 * (qx - a[0]);
        }
    }
    const auto dist = [](float x0, float z0, float x1, float z1) {
        return std::sqrt((x1 - x0) * (x1 - x0) + (z1 - z0) * (z1 - z0));
    };
    const float bc = dist(b[0], b[1], c[0], c[1]);
    // Two linear steps: along BC to Q, then along AQ to P. With A (0,0) value 0, B (10,0) value 0,
    // C (10,10) value 1 and P (5, 2.5), Q is (10, 5) with value 0.5; P lies halfway from A to Q,
    // so the result is 0.25.
    const float valueQ = bc > 0.0f ? b[2] + (c[2] - b[2]) * dist(b[0], b[1], qx, qz) / bc : b[2];
    const float aq = dist(a[0], a[1], qx, qz), ap = dist(a[0], a[1], x, z);
    float value = aq > ap && aq > 0.0f ? a[2] + (valueQ - a[2]) * ap / aq : valueQ;
    // Written as a negated test so that a NaN also becomes 0.
    if (!(value >= 0.0f))
        value = 0.0f;
    return value > 1.0f ? 1.0f : value;
}

bool lightMapSet::u32At(std::size_t o, std::uint32_t* out) const
{
    // The offset is compared before the subtraction, so neither a huge offset nor the added length
    // can wrap around and pass.
    if (data_ == nullptr || o > size_ || size_ - o < 4)
        return false;
    *out = std::uint32_t(data_[o]) | std::uint32_t(data_[o + 1]) << 8 | std::uint32_t(data_[o + 2]) << 16 |
           std::uint32_t(data_[o + 3]) << 24;
    return true;
}

bool lightMapSet::f32At(std::size_t o, float* out) const
{
    std::uint32_t v;
    if (!u32At(o, &v))
        return false;
    std::memcpy(out, &v, 4);
    // Infinities and NaNs count as failed reads, which keeps them out of the triangle arithmetic.
    return std::isfinite(*out);
}

bool lightMapSet::s16At(std::size_t o, std::int16_t* out) const
{
    if (data_ == nullptr || o > size_ || size_ - o < 2)
        return false;
    *out = std::int16_t(u16(data_ + o));
    return true;
}

bool lightMapSet::vertexAt(std::uint32_t table, std::int32_t index, float out[3]) const
{
    if (index < 0)
        return false;
    const std::size_t at = std::size_t(table) + std::size_t(index) * 12;
    return f32At(at, &out[0]) && f32At(at + 4, &out[1]) && f32At(at + 8, &out[2]);
}

bool lightMapSet::triangleValue(std::uint32_t triTable, std::uint32_t vertTable, std::int32_t tri, float x, float z,
                                float* value) const
{
    if (tri < 0)
        return false;
    const std::size_t at = std::size_t(triTable) + std::size_t(tri) * 6;
    std::int16_t i[3];
    float v[3][3];
    // All three indices and their vertices must read correctly before the point is tested; a
    // negative index fails in vertexAt.
    for (int k = 0; k < 3; ++k)
        if (!s16At(at + std::size_t(k) * 2, &i[k]) || !vertexAt(vertTable, i[k], v[k]))
            return false;
    if (!lightInTriangle(v[0], v[1], v[2], x, z))
        return false;
    *value = lightInterpolate(v[0], v[1], v[2], x, z);
    return true;
}

float lightMapSet::mainMap(float x, float z) const
{
    std::uint32_t main = 0, cells = 0, tris = 0, verts = 0;
    if (!u32At(0, &main) || main == 0 || !u32At(main, &cells) || !u32At(main + 4, &tris) ||
        !u32At(std::size_t(main) + 8, &verts))
        return 0.0f;
    // For example x = 45, z = -10 gives column floor(345 / 20) = 17 and row floor(290 / 20) = 14,
    // so cell 17 + 30 * 14 = 437.
    const int col = int(std::floor((x + 300.0f) / 20.0f)), row = int(std::floor((z + 300.0f) / 20.0f));
    if (col < 0 || col >= 30 || row < 0 || row >= 30)
        return 0.0f;
    const std::size_t cell = std::size_t(cells) + std::size_t(col + 30 * row) * 12;
    std::int16_t count = 0;
    float constant = 0.0f;
    std::uint32_t list = 0;
    if (!s16At(cell, &count) || !f32At(cell + 4, &constant) || !u32At(cell + 8, &list))
        return 0.0f;
    // A cell without triangles has one value throughout. Otherwise its constant is ignored, and a
    // point that no listed triangle holds gets 0.
    if (count == 0)
        return constant;
    for (std::int32_t k = 0; k < count; ++k) {
        std::int16_t tri;
        float value;
        if (!s16At(std::size_t(list) + std::size_t(k) * 2, &tri))
            return 0.0f;
        // A triangle that misses the point or is damaged is passed over; the first that holds it
        // decides, even with value 0.
        if (triangleValue(tris, verts, tri, x, z, &value))
            return value;
    }
    return 0.0f;
}

float lightMapSet::sideMap(int which, float x, float z) const
{
    // which runs from 1 to 4, after the 4-byte main offset: map 4's record starts at 4 + 3 * 12 =
    // 40 and ends at 52.
    const std::size_t rec = 4 + std::size_t(which - 1) * 12;
    std::uint32_t tris = 0, verts = 0, count = 0;
    if (!u32At(rec, &tris) || !u32At(rec + 4, &verts) || !u32At(rec + 8, &count) || tris == 0 || verts == 0)
        return 0.0f;
    // No grid: every triangle is walked (as many as the block can hold).
    const std::uint32_t most = std::uint32_t(std::min<std::size_t>(count, size_ / 6));
    for (std::uint32_t t = 0; t < most; ++t) {
        float value;
        if (triangleValue(tris, verts, std::int32_t(t), x, z, &value))
            return value;
    }
    return 0.0f;
}

float lightMapSet::lightAt(float x, float z) const
{
    // The negated form also turns away NaN, before mainMap converts the coordinates to int.
    if (!(x > -300.0f && x < 300.0f && z > -300.0f && z < 300.0f))
        return 0.0f;
    // A 0 may mean dark or not covered, and both go on to the side maps.
    const float main = mainMap(x, z);
    if (main > 0.0f)
        return main;
    // At most one map by x and one by z, tried in that order: x = 60, z = -40 tries map 4 and then
    // map 3, while x = 0, z = 10 tries only map 2.
    int order[2] = {0, 0};
    int n = 0;
    if (x < -50.0f)
        order[n++] = 1;
    else if (x > 50.0f)
        order[n++] = 4;
    if (z < -30.0f)
        order[n++] = 3;
    else if (z > -30.0f)
        order[n++] = 2;
    for (int i = 0; i < n; ++i) {
        const float v = sideMap(order[i], x, z);
        if (v > 0.0f)
            return v;
    }
    return 0.0f;
}

float lightLightAt(const lightMapSet& maps, float x, float z) { return maps.lightAt(x, z); }

float lightShadeAt(const lightMapSet& maps, float x, float z) { return 1.0f - maps.lightAt(x, z); }

std::vector<std::uint8_t> lightDefaultMapSet()
{
    // Set header (4 + 4 x 12), main header (12), 900 cells of 12 bytes.
    constexpr std::uint32_t kMain = 52, kCells = kMain + 12;
    // The zero fill already means no side maps and a triangle count of 0 in each cell, so lookups
    // take the cell's constant, written below at byte 4.
    std::vector<std::uint8_t> b(kCells + 900 * 12, 0);
    const auto put32 = [&b](std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[at + std::size_t(k)] = std::uint8_t(v >> (8 * k));
    };
    put32(0, kMain);
    put32(kMain, kCells);
    put32(kMain + 4, 0);
    put32(kMain + 8, 0);
    std::uint32_t one;
    const float full = 1.0f;
    std::memcpy(&one, &full, 4);
    for (std::uint32_t c = 0; c < 900; ++c)
        put32(kCells + c * 12 + 4, one);
    return b;
}

// ---- the light manager ---------------------------------------------------------------

lightManager::lightManager() { gLightManager = this; }

lightManager::~lightManager()
{
    // A manager built later may have taken the pointer over, and it must survive the end of an
    // older one.
    if (gLightManager == this)
        gLightManager = nullptr;
}

lightManager* lightManagerGet() { return gLightManager; }

// Does not raise the scene's lightChanged flag; lightSetSceneFlag does that.
void lightSetSceneLightValue(float v)
{
    if (dsScene* s = dsSceneFind(1))
        s->lightValue = v;
    gCurrentValue = v;
}

// Leaves the current value alone, so lightCurrentValue still reports what lightSetSceneLightValue
// last stored.
void lightSetSceneFlag(float v)
{
    if (dsScene* s = dsSceneFind(1)) {
        s->lightChanged = 1;
        s->lightValue = v;
    }
}

float lightCurrentValue() { return gCurrentValue; }
