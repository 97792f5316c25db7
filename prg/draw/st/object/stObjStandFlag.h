#pragma once
// The stand flags: one large cloth flag a side in the stands, in that
// side's flag texture, rippling under a wave simulation with random
// impulses, with a dark band hanging below its border.
//
// Choices made here:
// - A side's set is shown when its team has the team-flag property of the
//   team list (bit 1 of its flag bits).
// - The amplitude factor is 1.0 minus the first of the stadium parameters'
//   five values in hundredths (0 in our data: full waves).
// - The band below the border is drawn as a strip of the border pairs.
// - The main mesh is drawn by expanding its index list into the batch.
#include <cstdint>
#include <memory>
#include <vector>

#include "prg/draw/st/object/stObj.h"
#include "zq/zqMath.h"

class dsPrimBatch;
class gpuTex;
class cameraView;
struct stObjFlagData;

struct stStandFlagMesh {
    static constexpr int kSide = 21;
    static constexpr int kPoints = kSide * kSide;
    static constexpr int kBorder = 164;
    static constexpr float kPeriod = 240.0f;
    zqVec3 rest[kPoints] = {};
    std::uint8_t source[kPoints][3] = {};
    float weight[kPoints] = {};
    float h[kPoints] = {};
    float previous[kPoints] = {};
    float v[kPoints] = {};
    float t = 0.0f;
    float strength = 0.0f;
    std::uint16_t border[kBorder] = {};
    zqVec3 centre{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    float clock = 0.0f;
    // x, y, z, colour bits, u, v per point.
    float vertices[kPoints][6] = {};
    std::vector<std::uint16_t> indices;

    // From the 441 source points (16 bytes each).
    void build(const std::uint8_t* points);
    void waveStep(float amplitude);
    void relight(const float diffuse[3], const float ambient[3], const zqVec3& light);
};

// The shading rule of the flags: facing the light (d < 0), b (base + (-d)
// diffuse) clamped; else b base. Alpha 255.
std::uint32_t stFlagShade(const float base[3], const float diffuse[3], float d, float b);

class stObjStandFlag : public stObj {
public:
    static stObjStandFlag* create();
    static stObjStandFlag* instance;

    stObjStandFlag();
    ~stObjStandFlag() override;
    void dispose() override;
    void update() override;
    void draw() override;
    void updateFor(cameraView* view);

    struct Set {
        std::uint8_t shown = 0;
        std::uint8_t built = 0;
        std::uint32_t side = 0;
        gpuTex* texture = nullptr;
        std::unique_ptr<stStandFlagMesh> flag;
        std::unique_ptr<dsPrimBatch> main;
        std::unique_ptr<dsPrimBatch> band;
    };
    float amplitude = 1.0f;
    Set sets[2];
    float diffuse[3] = {0.8f, 0.8f, 0.8f};
    float ambient[3] = {0.7f, 0.7f, 0.7f};
    zqVec3 light{0.0f, 0.0f, 0.0f};
};
