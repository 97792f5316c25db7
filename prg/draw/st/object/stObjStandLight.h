#pragma once
// The floodlights' glow: one sprite per lamp of the stadium object data's
// light table, each following the mean of its last three occlusion counts
// and each a possible source of the lens flare.
#include <cstdint>
#include <memory>
#include <vector>

#include "prg/draw/st/object/stObj.h"
#include "prg/draw/st/object/stObjLightSprite.h"

// A light's kind mask by its place: 16 past x = 55.5, 1 past x = -55.5,
// else 64 for z > 0 and 4 for the rest.
std::uint32_t stStandLightKind(float x, float z);
// The light texture's corners (the whole texture).
extern const float kStStandLightTexCoords[4][2];

class stObjStandLight : public stObj {
public:
    static stObjStandLight* create();
    static stObjStandLight* instance;

    stObjStandLight();
    ~stObjStandLight() override;
    void dispose() override;
    void beginFrame() override;
    void update() override;
    void draw() override;
    // Those kinds are left out of the next update's gather.
    void suppressLightKinds(std::uint32_t bits) { queryMask &= ~bits; }
    // Shifts each light's colour factors and takes the new fraction first,
    // then gathers.
    void updateFor(cameraView& view, const zqVec3& eye, const std::vector<float>& fractions);

    std::unique_ptr<stLightSpriteBatch> batch;
    std::vector<std::unique_ptr<stOcclusionRing>> rings;
    std::uint32_t queryMask = 255;
};
