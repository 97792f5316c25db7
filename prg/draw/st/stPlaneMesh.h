#pragma once
// The plane-mesh primitive: a list of small rectangles (the flags that
// spectators wave at the ends of the stands) as one mesh: one vertex array,
// one triangle strip over all planes, and a spring-mass cloth with one
// point per vertex, so that every flag of a group moves and draws at once.
// The caller pins points, runs the cloth force step and integrates each
// frame, then refreshes its vertex buffer from the vertex array.
#include <cstdint>
#include <vector>

#include "zq/zqMath.h"

// One plane, filled by the caller.
struct stPlaneRecord {
    float width = 1.0f;
    float height = 1.0f;
    std::int32_t nx = 1;  // columns (along the width)
    std::int32_t ny = 1;  // rows (along the height)
    float a0 = 0.0f, b0 = 0.0f;  // texture origin
    float as = 1.0f, bs = 1.0f;  // texture size
    float attach[3] = {0.0f, 0.0f, 0.0f};
    // Rotations about x, then y, then z, in radians.
    float rotation[3] = {0.0f, 0.0f, 0.0f};
    // Red, green and blue, 0 to 1.
    float colour[3] = {1.0f, 1.0f, 1.0f};
};

struct stPlaneSegment {
    float width = 0.0f, height = 0.0f;
    std::int32_t nx = 0, ny = 0;
    float a0 = 0.0f, b0 = 0.0f, as = 0.0f, bs = 0.0f;
    float colour[3] = {0.0f, 0.0f, 0.0f};
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    // Local point (row vector) times this matrix is the placed point.
    zqMatrix placement{};
};

struct stPlaneVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::uint32_t argb = 0;
    float u = 0.0f, v = 0.0f;
};

struct stClothPoint {
    float mass = 100.0f;
    float damping = 0.01f;
    float velocity[3] = {0.0f, 0.0f, 0.0f};
    float further[3] = {0.0f, 0.0f, 0.0f};
    float force[3] = {0.0f, 0.0f, 0.0f};
    std::int32_t pinned = 0;
};

struct stClothSpring {
    std::uint32_t a = 0, b = 0;
    float rest = 0.0f;
    std::uint32_t word = 0;
};

class stPlaneMesh {
public:
    std::vector<stPlaneSegment> segments;
    std::vector<stPlaneVertex> vertices;
    std::vector<std::uint16_t> indices;
    std::vector<float> normals;  // three per vertex
    float lightDirection[3] = {0.0f, 0.0f, 0.0f};
    float colours[2][4] = {{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    std::vector<stClothPoint> points;
    std::vector<stClothSpring> springs;

    // Triangles the strip draws (degenerate joins included).
    std::uint32_t stripTriangles() const { return indices.size() >= 3 ? std::uint32_t(indices.size() - 2) : 0; }
    // Pins the first and last point of each line of the plane (k = 0 and
    // k = ny for every e).
    void pinPlane(std::uint32_t plane);
    // The cloth force step: damping and weight, then the springs; a pinned
    // point keeps force 0.
    void clothForces();
};

// The mesh of `count` planes; null for no plane, a plane with a column or
// row count below 1, or more vertices than 16-bit indices reach. The caller
// owns the mesh.
stPlaneMesh* stPrimitivePlaneBuild(std::uint32_t count, const stPlaneRecord* records);
