#pragma once
// Swept-sphere tests: a sphere moving along a straight segment in one frame
// (the ball in a frame) against a triangle, its corners and its edges. The
// earliest contact with a triangle is the smallest of the contacts with its
// face (moved out by the radius on either side), its corners (spheres) and
// its edges (capsules). Vectors are four floats, w = 1 for points.
#include <cstdint>

#include "zq/zqMath.h"

// The moving sphere: P + s L D for 0 <= s <= 1, radius r; D is a unit vector.
struct collSweep {
    zqVec4 start{0, 0, 0, 1};
    zqVec4 dir{0, 0, 0, 0};
    float length = 0.0f;
    float radius = 0.0f;
};

struct collTriangle {
    zqVec4 a{0, 0, 0, 1}, b{0, 0, 0, 1}, c{0, 0, 0, 1};
    zqVec4 normal{0, 0, 0, 0};
};

struct collSphere {
    zqVec4 centre{0, 0, 0, 1};
    float radius = 0.0f;
};

// A capsule round the edge from start along the unit direction for length.
struct collEdge {
    zqVec4 start{0, 0, 0, 1};
    zqVec4 dir{0, 0, 0, 0};
    float length = 0.0f;
    float radius = 0.0f;
};

// N = normalised (C - B) x (A - B), stored in the triangle and answered.
zqVec4 collTriangleNormal(collTriangle& t);
// 1 and the distance t along the direction where the line through point
// meets the triangle's plane inside the triangle; 0 otherwise.
std::int32_t collSegmentTriangle(const zqVec4& point, const zqVec4& dir, float length, collTriangle& t, float* dist);
// The roots of the sweep against a sphere: 0, 1 (both outputs equal) or 2.
std::int32_t collSweepSphere(const collSweep& s, const collSphere& q, float* s0, float* s1);
// The roots against the infinite cylinder round the edge, kept only where
// the contact projects onto the edge itself: 0, 1 or 2.
std::int32_t collSweepEdge(const collSweep& s, const collEdge& e, float* s0, float* s1);
// 1 and the fraction 0 <= s < 1 of the earliest contact; 0 when none.
std::int32_t collSweepTriangle(const collSweep& s, collTriangle& t, float* fraction);
