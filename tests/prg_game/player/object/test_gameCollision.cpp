// The swept-sphere tests, on a triangle in the plane z = 0 with corners
// (0,0), (10,0) and (0,10); expected contacts worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/game/player/object/gameCollision.h"

namespace {

collTriangle corner()
{
    collTriangle t;
    t.a = {0, 0, 0, 1};
    t.b = {10, 0, 0, 1};
    t.c = {0, 10, 0, 1};
    return t;
}

collSweep sweep(float x, float y, float z, float dx, float dy, float dz, float length, float radius)
{
    const float n = std::sqrt(dx * dx + dy * dy + dz * dz);
    collSweep s;
    s.start = {x, y, z, 1};
    s.dir = {dx / n, dy / n, dz / n, 0};
    s.length = length;
    s.radius = radius;
    return s;
}

}  // namespace

TEST(CollisionSweep, NormalAndSegmentInsideTheTriangleOnly)
{
    collTriangle t = corner();
    const zqVec4 n = collTriangleNormal(t);
    EXPECT_FLOAT_EQ(n.z, 1.0f);
    EXPECT_FLOAT_EQ(t.normal.z, 1.0f);
    float d = -1.0f;
    ASSERT_EQ(collSegmentTriangle({2, 3, 5, 1}, {0, 0, -1, 0}, 10, t, &d), 1);
    EXPECT_FLOAT_EQ(d, 5.0f);
    // Inside the bounding box but past the long edge.
    EXPECT_EQ(collSegmentTriangle({8, 8, 5, 1}, {0, 0, -1, 0}, 10, t, &d), 0);
    // Parallel to the plane.
    EXPECT_EQ(collSegmentTriangle({2, 3, 5, 1}, {1, 0, 0, 0}, 10, t, &d), 0);
}

TEST(CollisionSweep, SphereAndEdgeRoots)
{
    // Starting on a corner's sphere and moving along its tangent: one root.
    float s0 = -1, s1 = -1;
    EXPECT_EQ(collSweepSphere(sweep(0, 1, 0, 1, 0, 0, 5, 0), collSphere{{0, 0, 0, 1}, 1.0f}, &s0, &s1), 1);
    EXPECT_FLOAT_EQ(s0, 0.0f);
    EXPECT_FLOAT_EQ(s1, 0.0f);
    EXPECT_EQ(collSweepSphere(sweep(0, 1, 0, 1, 0, 0, 0, 0), collSphere{{0, 0, 0, 1}, 1.0f}, &s0, &s1), 0);
    // Across the edge (0,0,0)-(10,0,0) of radius 1 from 5 away: in at 0.4,
    // out at 0.6; past the edge's end nothing counts.
    const collEdge e{{0, 0, 0, 1}, {1, 0, 0, 0}, 10.0f, 1.0f};
    ASSERT_EQ(collSweepEdge(sweep(5, 5, 0, 0, -1, 0, 10, 0), e, &s0, &s1), 2);
    EXPECT_NEAR(s0, 0.4f, 1e-6f);
    EXPECT_NEAR(s1, 0.6f, 1e-6f);
    EXPECT_EQ(collSweepEdge(sweep(12, 5, 0, 0, -1, 0, 10, 0), e, &s0, &s1), 0);
}

TEST(CollisionSweep, EarliestContactWithFaceEdgeOrCorner)
{
    struct Case {
        const char* what;
        collSweep s;
        bool hit;
        float fraction;
    } cases[] = {
        // Down onto the face: the centre stops one radius above it.
        {"face", sweep(2, 2, 10, 0, 0, -1, 20, 1), true, 0.45f},
        // In the plane z = 0.5 toward the edge x = 0: contact where the
        // distance to the edge's line is 1, x = -sqrt(0.75).
        {"parallel, edge", sweep(-5, 5, 0.5f, 1, 0, 0, 10, 1), true, (5.0f - std::sqrt(0.75f)) / 10.0f},
        // Along the diagonal onto corner A: the edges' capsules are met only
        // past their ends.
        {"corner", sweep(-5, -5, 0, 1, 1, 0, 10, 1), true, (5.0f * std::sqrt(2.0f) - 1.0f) / 10.0f},
        {"zero length", sweep(2, 2, 0.5f, 0, 0, -1, 0, 1), false, 0},
        {"falls short", sweep(2, 2, 10, 0, 0, -1, 5, 1), false, 0},
        {"far to the side", sweep(30, 30, 10, 0, 0, -1, 20, 1), false, 0},
    };
    for (Case& c : cases) {
        collTriangle t = corner();
        float f = -1.0f;
        EXPECT_EQ(collSweepTriangle(c.s, t, &f), c.hit ? 1 : 0) << c.what;
        if (c.hit) {
            EXPECT_NEAR(f, c.fraction, 1e-5f) << c.what;
        }
    }
}
