#pragma once
// Rain: short falling streaks in two boxes in front of the camera (a far
// and a near one), as many as the stadium's quality allows. A drop is never
// deleted: it is hidden below the pitch and respawned now and then.
#include <cstdint>
#include <vector>

#include "prg/draw/st/object/stObj.h"
#include "zq/zqMath.h"

class dsPrimBatch;
class cameraView;

class stObjRain : public stObj {
public:
    static constexpr float kHiddenHeight = -30.0f;

    static stObjRain* create();
    static stObjRain* instance;
    // 100 + truncate(200 x the quality factor).
    static std::uint32_t dropCountFor(float qualityFactor);

    stObjRain();
    ~stObjRain() override;
    void dispose() override;
    void beginFrame() override { frameUpdated = 0; }
    void update() override;
    void draw() override;
    // The boxes, the random box choices, the primitive and the vertices.
    bool resetHook() override;

    // Both boxes in front of the camera.
    void placeBoxes(const cameraView& view);
    // The update against a camera.
    void updateFor(const cameraView& view);

    std::uint32_t drops = 0;
    std::uint32_t vertexCount = 0;
    std::uint8_t frameUpdated = 0;
    zqVec3 centre[2] = {};
    zqVec3 half[2] = {{100.0f, 90.0f, 100.0f}, {30.0f, 50.0f, 30.0f}};
    zqVec3 velocity{0.0f, -1.3f, 0.0f};
    std::vector<std::uint32_t> box;
    // Drop i: head 2i, tail 2i + 1.
    std::vector<zqVec3> vertices;
    dsPrimBatch* lines = nullptr;
    std::uint32_t colour = 0xA0A0A0A0u;
};
