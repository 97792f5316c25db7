#pragma once
// The four corner flags: a pole and a small flag at each corner, and at the
// nearest corner in view a detailed flag that flutters in a procedural
// wind (a strength level from 1 to 10 that changes at random).
#include <cstdint>

#include "prg/draw/st/object/stObj.h"
#include "zq/zqMath.h"

class dsPrimBatch;
class gpuTex;

// The wind: a level that changes at random (calm or gusty, switching every
// 1500 frames) and blends over a transition; per-column bend angles.
struct stObjCornerWind {
    static constexpr int kColumns = 11;
    // The bend of column i at a level.
    static float amplitude(std::int32_t level, int column);
    // The new level a gusty draw c (0 to 109) asks for.
    static std::int32_t gustLevel(std::uint32_t c);
    // Starts the change to level `to` (nothing when it is the current one).
    void changeTo(std::int32_t to);
    // One frame: the level's random change, the transition and the waves.
    void step();
    // The bend of column i now.
    float angle(int column) const;

    std::uint8_t enabled = 0;
    std::uint8_t gusty = 0;
    std::uint32_t frame = 0;
    std::uint32_t period = 1500;
    std::int32_t level = 1;
    std::int32_t previousLevel = 1;
    float strength = 0.1f;
    float complement = 0.9f;
    float previousStrength = 0.1f;
    float amp[kColumns] = {};
    float previousAmp[kColumns] = {};
    std::uint32_t wavePeriod[2] = {35 + 58, 35 + 58};
    std::uint32_t phase[2] = {};
    std::uint32_t transitionLength = 0;
    std::uint32_t transitionCounter = 0;
};

class stObjCornerFlag : public stObj {
public:
    static constexpr int kCorners = 4;
    static const zqVec3 kCornerPositions[kCorners];
    static constexpr float kPoleHeight = 1.5625f;
    static constexpr float kPoleRadius = 0.01953125f;
    static constexpr float kFlagSize = 0.390625f;

    static stObjCornerFlag* create();
    static stObjCornerFlag* instance;

    stObjCornerFlag();
    ~stObjCornerFlag() override;
    void dispose() override;
    void beginFrame() override;
    void update() override;
    void draw() override;

    // The detailed flag's valid byte and corner `corner`'s enabled byte.
    void setValid(std::uint8_t value, std::int32_t corner);
    // The frame's work for a camera (the scene's view in update).
    void updateFor(cameraView& view);
    // The cloth of the detailed flag bent by the wind and lit.
    void buildCloth(std::int32_t corner);

    struct Corner {
        dsPrimBatch* flag = nullptr;
        dsPrimBatch* pole = nullptr;
        std::uint8_t inView = 0;
        std::uint8_t enabled = 1;
        zqVec3 centre{};
        float radius = 0.0f;
        zqVec3 position{};
        std::uint32_t colours[2] = {};
    };
    Corner corners[kCorners];
    // The detailed flag: 28 vertices (front and back) drawn with 72 indices.
    dsPrimBatch* cloth = nullptr;
    zqVec3 outline[14] = {};
    float clothVertices[28][6] = {};  // x, y, z, colour (as bits), u, v
    zqMatrix world{};
    std::uint8_t attached = 0;
    std::uint8_t valid = 1;
    std::int32_t chosen = -1;
    stObjCornerWind wind;
    // Lighting: direction, ambient and diffuse, a shadow factor per corner.
    zqVec3 lightDirection{};
    float ambient[4] = {0.9411765f, 0.9411765f, 0.9411765f, 1.0f};
    float diffuse[4] = {0.627451f, 0.627451f, 0.627451f, 1.0f};
    float shadow[kCorners] = {1.0f, 1.0f, 1.0f, 1.0f};
    gpuTex* texture = nullptr;
    std::uint8_t frameUpdated = 0;
};
