#pragma once
// Paper streamers: ribbons of 13 points thrown into the air that flutter,
// fall and lie on the ground until they fade. Variant 0 (kind 0x80) throws
// grey streamers from the stands, variant 1 (kind 0x1000) white ones from
// near the camera.
//
// Choices made here:
// - A variant-0 strip whose launch is refused is not stepped in that
//   update (it keeps its old vertices); a launched strip is stepped always.
// - The strip list is drawn by expanding its index list into the batch.
#include <cstdint>
#include <memory>
#include <vector>

#include "prg/draw/st/object/stObj.h"
#include "zq/zqMath.h"

class dsPrimBatch;
class gpuTex;

struct stTapeStrip {
    static constexpr int kPoints = 13;
    zqVec3 points[kPoints] = {};
    float verts[2 * kPoints][6] = {};  // x, y, z, colour bits, u, v
    std::uint32_t colourWord = 0;
    std::int32_t fade = 0;
    std::int32_t step = 0;
    std::int32_t flight = 0;
    zqVec3 velocity{0.0f, 0.0f, 0.0f};
    zqVec3 halfWidth{0.0f, 0.0f, 0.0f};
    float width = 0.0390625f;
    float throwScale = 0.1953125f, throwPower = 1.3671875f, gravity = 0.001953125f;
    std::uint8_t launched = 0;
    std::uint8_t colour[4] = {255, 255, 255, 255};
    std::uint8_t moving[kPoints] = {};

    void launch(const zqVec3& p, const zqVec3& v, float shade);
    // 1 after a normal step, 0 while fading, -1 when the strip ends.
    std::int32_t advance();
    void writeVertices();
};

// The joined strip list: 26 indices a strip, two repeated between strips.
std::vector<std::uint16_t> stTapeIndices(std::uint32_t strips);

class stObjTape : public stObj {
public:
    static stObjTape* create(std::uint32_t variant);
    static stObjTape* instances[2];
    static std::uint32_t stripsFor(std::uint32_t variant, float qualityFactor);

    explicit stObjTape(std::uint32_t kindBit);
    ~stObjTape() override;
    void dispose() override;
    void beginFrame() override;
    void update() override;
    void draw() override;

    // A launch position for a strip that is not launched (variant rules).
    bool launchPosition(zqVec3* p, zqVec3* v);
    // Step 3 of the update: the strips stepped and written.
    void stepStrips();

    std::uint32_t stripCount = 0;
    std::uint32_t variant = 0;
    std::vector<stTapeStrip> strips;
    std::uint32_t liveStrips = 0;
    std::int32_t stepSum = 0;
    std::uint32_t vertsPerStrip = 26;
    std::uint32_t launchesThisFrame = 0;
    std::uint32_t frameCounter = 0;
    gpuTex* texture = nullptr;
    std::vector<std::uint16_t> indices;
    std::unique_ptr<dsPrimBatch> batch;
    // Where variant 1 throws from (the scene camera, set by the update).
    zqVec3 eye{0.0f, 0.0f, 0.0f};
    zqVec3 look{0.0f, 0.0f, -1.0f};
};
