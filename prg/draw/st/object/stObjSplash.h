#pragma once
// The rain splash: a short-lived ring of spray on the wet pitch where the
// ball lands in the rain. One splash at a time, six updates long.
#include <cstdint>

#include "prg/draw/st/object/stObj.h"
#include "zq/zqMath.h"

class dsPrimBatch;
class cameraView;
class gpuTex;

class stObjSplash : public stObj {
public:
    static constexpr int kPoints = 6;
    static constexpr int kVertices = 12;
    static constexpr int kIndices = 36;
    static constexpr float kLifeStep = 1.0f / 6.0f;

    static stObjSplash* create();
    static stObjSplash* instance;
    // The ring's 36 indices.
    static const std::uint16_t kIndexPattern[kIndices];

    stObjSplash();
    ~stObjSplash() override;
    void dispose() override;
    void beginFrame() override
    {
        if (active != 0)
            updated = 0;
    }
    void update() override;
    void draw() override;

    // A splash at a point with the landing velocity and a size, when the
    // point lies in front of the view; whether one was asked for.
    bool emitWith(cameraView& view, const zqVec3& position, const zqVec3& velocity, float size);
    bool emit(const zqVec3& position, const zqVec3& velocity, float size);
    // Ages the live splash and rebuilds its ring.
    void age();

    struct Slot {
        float life = 0.0f;
        zqVec3 centre{};
        float vx = 0.0f, vz = 0.0f;
        float heights[kPoints] = {};
    };
    Slot slot;
    std::uint32_t activeCount = 0;
    // x, y, z, colour (ARGB), u, v.
    struct Vertex {
        float x, y, z;
        std::uint32_t colour;
        float u, v;
    };
    Vertex vertices[kVertices] = {};
    gpuTex* texture = nullptr;
    dsPrimBatch* ring = nullptr;
};
