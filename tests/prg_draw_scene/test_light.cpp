// Directional lights from their records and the ground light map.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "prg/draw/scene/light.h"
#include "zq/zqCameraView.h"
#include "zq/zqModelInstance.h"

namespace {

// A little-endian block writer.
struct Block {
    std::vector<std::uint8_t> b;
    explicit Block(std::size_t n) : b(n, 0) {}
    void u32(std::size_t at, std::uint32_t v)
    {
        for (int k = 0; k < 4; ++k)
            b[at + std::size_t(k)] = std::uint8_t(v >> (8 * k));
    }
    void s16(std::size_t at, std::int16_t v)
    {
        b[at] = std::uint8_t(std::uint16_t(v));
        b[at + 1] = std::uint8_t(std::uint16_t(v) >> 8);
    }
    void f32(std::size_t at, float v)
    {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        u32(at, u);
    }
};

// A set whose main map has cell (15, 15) (x, z in 0..20) holding one
// triangle A (0, 0) value 1, B (10, 0) value 0, C (0, 10) value 0, every
// other cell constant `others`; side map 3 one triangle covering
// x 0..10, z -40..-35 with value 0.5 everywhere.
std::vector<std::uint8_t> sampleSet(float others)
{
    constexpr std::size_t kMain = 52, kCells = kMain + 12, kList = kCells + 900 * 12, kTris = kList + 4,
                          kVerts = kTris + 8, kSideTris = kVerts + 36, kSideVerts = kSideTris + 8,
                          kEnd = kSideVerts + 36;
    Block s(kEnd);
    s.u32(0, kMain);
    s.u32(4 + 12 * 2, kSideTris);  // side map 3 (z below -30)
    s.u32(4 + 12 * 2 + 4, kSideVerts);
    s.u32(4 + 12 * 2 + 8, 1);
    s.u32(kMain, kCells);
    s.u32(kMain + 4, kTris);
    s.u32(kMain + 8, kVerts);
    for (int c = 0; c < 900; ++c)
        s.f32(kCells + std::size_t(c) * 12 + 4, others);
    const std::size_t cell = kCells + std::size_t(15 + 30 * 15) * 12;
    s.s16(cell, 1);
    s.u32(cell + 8, kList);
    s.s16(kList, 0);
    s.s16(kTris, 0);
    s.s16(kTris + 2, 1);
    s.s16(kTris + 4, 2);
    const float v[3][3] = {{0, 0, 1}, {10, 0, 0}, {0, 10, 0}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            s.f32(kVerts + std::size_t(i) * 12 + std::size_t(k) * 4, v[i][k]);
    s.s16(kSideTris, 0);
    s.s16(kSideTris + 2, 1);
    s.s16(kSideTris + 4, 2);
    const float w[3][3] = {{0, -40, 0.5f}, {20, -40, 0.5f}, {0, -30, 0.5f}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            s.f32(kSideVerts + std::size_t(i) * 12 + std::size_t(k) * 4, w[i][k]);
    return s.b;
}

}  // namespace

TEST(lightMap, ValuesByCellTriangleAndSideMap)
{
    const auto bytes = sampleSet(0.0f);
    const lightMapSet maps(bytes.data(), bytes.size());
    struct Case {
        float x, z, value;
    };
    for (const Case c : {Case{2.0f, 2.0f, 0.6f}, Case{0.0f, 0.0f, 1.0f}, Case{5.0f, 0.0f, 0.5f},
                         Case{-300.0f, 0.0f, 0.0f}, Case{300.0f, 0.0f, 0.0f}, Case{0.0f, 300.0f, 0.0f},
                         // outside the triangle, z exactly -30: no side map is asked.
                         Case{12.0f, -30.0f, 0.0f},
                         // the main map answers 0 there, side map 3 answers.
                         Case{2.0f, -38.0f, 0.5f}})
        EXPECT_NEAR(lightLightAt(maps, c.x, c.z), c.value, 1e-5f) << c.x << ", " << c.z;
    EXPECT_NEAR(lightShadeAt(maps, 2.0f, 2.0f), 0.4f, 1e-5f);
    // A cell without triangles answers its constant.
    const auto lit = sampleSet(0.75f);
    EXPECT_FLOAT_EQ(lightLightAt(lightMapSet(lit.data(), lit.size()), -100.0f, 100.0f), 0.75f);
    const auto made = lightDefaultMapSet();
    EXPECT_FLOAT_EQ(lightLightAt(lightMapSet(made.data(), made.size()), 52.5f, -34.0f), 1.0f);
}

TEST(lightMap, DamagedBlocksAnswerNothing)
{
    auto bytes = sampleSet(0.0f);
    // The triangle list points past the block; a cut block loses its cells.
    const std::size_t cell = 52 + 12 + std::size_t(15 + 30 * 15) * 12;
    std::vector<std::uint8_t> broken = bytes;
    broken[cell + 8] = 0xFF;
    broken[cell + 11] = 0x7F;
    EXPECT_FLOAT_EQ(lightLightAt(lightMapSet(broken.data(), broken.size()), 2.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(lightLightAt(lightMapSet(bytes.data(), 100), 2.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(lightLightAt(lightMapSet(), 2.0f, 2.0f), 0.0f);
    // A vertex index outside the table.
    broken = bytes;
    const std::size_t tris = 52 + 12 + 900 * 12 + 4;
    broken[tris + 2] = 0xFF;
    broken[tris + 3] = 0x7F;
    EXPECT_FLOAT_EQ(lightLightAt(lightMapSet(broken.data(), broken.size()), 2.0f, 2.0f), 0.0f);
}

TEST(lightParallelRecord, ReadsColoursInHundredthsAndNegatesDirections)
{
    std::uint8_t r[60] = {};
    const auto put = [&r](int at, int v) {
        r[at] = std::uint8_t(v & 0xFF);
        r[at + 1] = std::uint8_t((v >> 8) & 0xFF);
    };
    put(0, 100);
    put(2, 50);
    put(4, 25);
    put(6, 10);
    put(24, 3);
    put(26, -4);
    put(28, 0);
    put(30, 200);
    put(54, -1);
    lightRecord rec;
    EXPECT_FALSE(lightReadRecord(r, 59, &rec));
    ASSERT_TRUE(lightReadRecord(r, 60, &rec));
    EXPECT_FLOAT_EQ(rec.colourA[0].y, 0.5f);
    EXPECT_FLOAT_EQ(rec.colourB[0].x, 0.1f);
    EXPECT_FLOAT_EQ(rec.direction[0].x, -3.0f);
    EXPECT_FLOAT_EQ(rec.direction[0].y, 4.0f);
    EXPECT_FLOAT_EQ(rec.colourA[1].x, 2.0f);
    EXPECT_FLOAT_EQ(rec.direction[1].x, 1.0f);
    {
        lightParallel l(rec);
        // Blend 0 and 1 give the key states exactly (no scene being drawn:
        // the direction as it is, normalised by the device light).
        l.update(0.0f);
        EXPECT_FLOAT_EQ(l.device.diffuse.x, 1.0f);
        EXPECT_FLOAT_EQ(l.device.specular.x, 0.1f);
        EXPECT_NEAR(l.device.direction.x, -0.6f, 1e-6f);
        l.update(1.0f);
        EXPECT_FLOAT_EQ(l.device.diffuse.x, 2.0f);
        EXPECT_FLOAT_EQ(l.device.specular.x, 0.0f);
        EXPECT_NEAR(l.device.direction.x, 1.0f, 1e-6f);
    }
}

// The shaders light in view space. A model's light reaches them through the
// light registry, whose matrix is the view of the current model's scene: the
// light itself keeps its world direction, so the view turns it once, also
// while that scene is being drawn.
TEST(lightParallelRecord, TheViewTurnsTheDirectionOnce)
{
    std::uint8_t r[60] = {};
    const auto put = [&r](int at, int v) {
        r[at] = std::uint8_t(v & 0xFF);
        r[at + 1] = std::uint8_t((v >> 8) & 0xFF);
    };
    // Stored negated: the direction is (-3, 4, 0), (-0.6, 0.8, 0) once
    // normalised, at both key states.
    put(24, 3);
    put(26, -4);
    put(54, 3);
    put(56, -4);
    lightRecord rec;
    ASSERT_TRUE(lightReadRecord(r, 60, &rec));
    // A camera at the origin looking along +x: the view turns world x into
    // the viewing axis (z) and keeps y. Turned twice, the light's x would
    // come back as +0.6 on the x axis.
    cameraView view;
    view.setEyeTargetUp({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    zqLightRegistry* lights = zqLightRegistryGet();
    lights->setWorldMatrix(view.getView());
    cameraView* const saved = cameraViewCurrent;
    cameraViewCurrent = &view;
    {
        lightParallel l(rec);
        l.update(0.5f);
        const zqVec4 d = l.device.worldDirection();
        EXPECT_NEAR(d.x, 0.0f, 1e-5f);
        EXPECT_NEAR(d.y, 0.8f, 1e-5f);
        EXPECT_NEAR(std::fabs(d.z), 0.6f, 1e-5f);
    }
    cameraViewCurrent = saved;
    zqLightRegistryGet()->setWorldMatrix(kZqIdentity);
}
