// The stand flag's mesh: weights, border walk, cell indices, the texture's
// flag area; the wave step's impulse redrawn at the period; the shading
// rule shared by the flags.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "prg/draw/st/object/stObj.h"
#include "prg/draw/st/object/stObjSmallFlag.h"
#include "prg/draw/st/object/stObjStandFlag.h"
#include "zq/zqModelInstance.h"

namespace {

// 441 points of 16 bytes: a 10 x 10 flag in the x = 5 plane, top at y = 18,
// colour (200, 100, 50).
std::vector<std::uint8_t> flagPoints()
{
    std::vector<std::uint8_t> b(441 * 16, 0);
    for (int r = 0; r < 21; ++r)
        for (int c = 0; c < 21; ++c) {
            std::uint8_t* p = &b[std::size_t(21 * r + c) * 16];
            const float xyz[3] = {5.0f, 18.0f - 0.5f * float(r), -5.0f + 0.5f * float(c)};
            std::memcpy(p, xyz, 12);
            p[12] = 200;
            p[13] = 100;
            p[14] = 50;
        }
    return b;
}

TEST(StObjStandFlag, MeshWeightsBorderAndCells)
{
    stStandFlagMesh m;
    const auto points = flagPoints();
    m.build(points.data());
    // Weight (sin(pi r / 20) + sin(pi c / 20)) / 2.
    EXPECT_FLOAT_EQ(m.weight[0], 0.0f);
    EXPECT_NEAR(m.weight[21 * 10 + 10], 1.0f, 1e-6f);
    EXPECT_NEAR(m.weight[10], 0.5f, 1e-6f);
    EXPECT_NEAR(m.weight[21 * 20 + 20], 0.0f, 1e-6f);
    // Border: column 0 down (0, 21, ...), row 20 across, column 20 up, row 0
    // back to column 0; every point twice; 164 entries.
    EXPECT_EQ(m.border[0], 0);
    EXPECT_EQ(m.border[1], 0);
    EXPECT_EQ(m.border[2], 21);
    EXPECT_EQ(m.border[40], 420);  // row 20, column 0
    EXPECT_EQ(m.border[42], 421);  // row 20, column 1
    EXPECT_EQ(m.border[82], 419);  // row 19, column 20
    EXPECT_EQ(m.border[122], 20);  // row 0, column 20 again
    EXPECT_EQ(m.border[163], 0);
    // Cells: two triangles each, 2400 indices.
    ASSERT_EQ(m.indices.size(), 2400u);
    const std::uint16_t first[6] = {0, 21, 1, 1, 21, 22};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m.indices[std::size_t(i)], first[i]);
    // The flag area of the texture: u 0.0390625 .. 0.9609375, v 0.1875 ..
    // 0.8125.
    EXPECT_FLOAT_EQ(m.vertices[0][4], 0.0390625f);
    EXPECT_FLOAT_EQ(m.vertices[440][4], 0.9609375f);
    EXPECT_FLOAT_EQ(m.vertices[440][5], 0.8125f);
    // The bounding sphere: the middle of the first and last points.
    EXPECT_FLOAT_EQ(m.centre.y, 13.0f);
    EXPECT_NEAR(m.radius, std::sqrt(50.0f), 1e-4f);
}

TEST(StObjStandFlag, TheImpulseIsRedrawnAtThePeriodAndTheClothMovesByItsWeight)
{
    stObjRandomSeed(kStObjRandomSeed);
    stStandFlagMesh m;
    const auto points = flagPoints();
    m.build(points.data());
    m.t = 239.0f;
    m.waveStep(1.0f);
    EXPECT_FLOAT_EQ(m.t, 0.0f);
    EXPECT_GE(m.strength, 0.3f);
    EXPECT_LE(m.strength, 0.5f);
    // Every vertex: rest y lowered by weight x h x amplitude x 3.5.
    for (int k = 0; k < 441; ++k)
        ASSERT_NEAR(m.vertices[k][1], m.rest[k].y - m.weight[k] * m.h[k] * 3.5f, 1e-5f) << k;
    // With amplitude 0 the cloth stays at rest.
    for (int i = 0; i < 20; ++i)
        m.waveStep(0.0f);
    for (int k = 0; k < 441; ++k)
        ASSERT_FLOAT_EQ(m.vertices[k][1], m.rest[k].y) << k;
}

TEST(StObjStandFlag, TheShadingRule)
{
    const float base[3] = {160.0f, 80.0f, 40.0f}, diffuse[3] = {140.0f, 70.0f, 35.0f};
    struct Case {
        float d, b;
        std::uint32_t colour;
    } cases[] = {
        {0.5f, 1.0f, 0xFFA05028u},   // away from the light: the base alone
        {0.0f, 1.0f, 0xFFA05028u},
        {-0.5f, 1.0f, 0xFFE67339u},  // 160 + 70, 80 + 35, 40 + 17.5 (57)
        {-1.0f, 1.0f, 0xFFFF964Bu},  // 300 clamped, 150, 75
        {-0.5f, 0.5f, 0xFF73391Cu},  // halved: 115, 57.5, 28.75 truncated
    };
    for (const Case& c : cases)
        EXPECT_EQ(stFlagShade(base, diffuse, c.d, c.b), c.colour) << c.d << " " << c.b;
}

TEST(StObjSmallFlag, PlacedAtItsSeatSwingingWithTheCloth)
{
    stObjRandomSeed(kStObjRandomSeed);
    const std::uint8_t colour[4] = {10, 20, 30, 255};
    bool sawMode[2] = {false, false};
    for (int i = 0; i < 40; ++i) {
        stSmallFlag f;
        f.place({0.0f, 3.0f, 1.0f}, colour, kZqIdentity);
        sawMode[f.mode] = true;
        // Mode 0 moves the flag off x = 0 by -1.5; mode 1 keeps the seat.
        EXPECT_FLOAT_EQ(f.position.x, f.mode == 0 ? -1.5f : 0.0f);
        EXPECT_EQ(f.period, f.mode == 0 ? 120u : 160u);
        EXPECT_LT(f.phase, f.period);
        // Pole top 5.0 above the seat, the cloth 1.17 high, 1.527 long.
        EXPECT_FLOAT_EQ(f.points[0][0].y, 8.0f);
        EXPECT_FLOAT_EQ(f.points[1][0].y, 8.0f - 1.17f);
        EXPECT_FLOAT_EQ(f.points[0][5].z, 1.0f - 1.527f);
        EXPECT_EQ(f.colours[0][0], 0xFF0A141Eu);
    }
    EXPECT_TRUE(sawMode[0] && sawMode[1]);
    // The phase wraps to 0 when it reaches the period; the cloth keeps its
    // segment length.
    stSmallFlag f;
    f.place({10.0f, 3.0f, 1.0f}, colour, kZqIdentity);
    f.phase = f.period - 1;
    f.pose(kZqIdentity, {0.0f, -1.0f, 0.0f});
    EXPECT_EQ(f.phase, 0u);
    for (int i = 0; i < 30; ++i)
        f.pose(kZqIdentity, {0.0f, -1.0f, 0.0f});
    for (int row = 0; row < 2; ++row)
        for (int c = 1; c < 6; ++c) {
            const zqVec3 &p = f.points[row][c], &q = f.points[row][c - 1];
            EXPECT_NEAR(std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z)),
                        1.527f / 5.0f, 1e-4f);
        }
    // Front then back with the other winding.
    EXPECT_EQ(kStSmallFlagIndices[3], 2);
    EXPECT_EQ(kStSmallFlagIndices[4], 1);
    EXPECT_EQ(kStSmallFlagIndices[31], 2);
    EXPECT_EQ(kStSmallFlagIndices[32], 1);
}

}  // namespace
