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

// The wave of one flag instance: spectators swing the flag to and fro about
// the vertical through its attachment point. Its pinned points follow the
// swing; the free points hang on their springs.
struct stPlaneWave {
    std::uint8_t on = 0;
    float phase = 0.0f;      // radians, kept within [0, 2 pi)
    float rate = 0.0f;       // radians a step
    float amplitude = 0.0f;  // largest swing, radians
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

    // Starts flag instance i waving (after the build): from `phase`, moving
    // `rate` radians a step, swinging at most `amplitude` radians.
    void initInstance(std::uint32_t plane, float phase, float rate, float amplitude);
    // One step of every flag: the waving instances move their pinned points
    // to the swung rest shape, then the cloth forces and the integration
    // move the free points.
    void step();
    // The integration of the cloth over one step: for each free point the
    // force over its mass changes its velocity, damping takes its share,
    // the velocity moves the point. Positions are those of the vertex array.
    void integrate(float dt);

    // The step time of the integration (a frame at 60 frames a second).
    static constexpr float kStepTime = 1.0f / 60.0f;

    // The built positions (three per vertex), the shape the waves swing.
    std::vector<float> restPositions;
    std::vector<stPlaneWave> waves;  // one per plane
};

// The mesh of `count` planes; null for no plane, a plane with a column or
// row count below 1, or more vertices than 16-bit indices reach. The caller
// owns the mesh.
stPlaneMesh* stPrimitivePlaneBuild(std::uint32_t count, const stPlaneRecord* records);
