#pragma once
// The sun of day matches: the disc far away in a fixed direction from the
// camera (stObjSun), which also proposes itself as the lens flare's
// source, and the glare around it (stObjSunEffect), whose layers follow how
// much of the sun is really seen and how directly the camera looks at it.
//
// Choices made here:
// - The glare sprites' half size is 100 times their scale and the disc
//   layer's 1.2 times the sun's own half size (6), both at the sun's place;
//   the flare layer is a sprite of four times the disc's size there.
// - The glare takes 15001's upper-right quarter, the flare layer its
//   lower half; the disc the upper-left quarter (as the sun itself).
// - The glare's size follows its target by 0.6 a frame.
// - Without texture 15001 the objects are made and draw untextured.
#include <cstdint>
#include <memory>

#include "prg/draw/st/object/stObj.h"
#include "zq/zqMath.h"

class dsRingBatch;
class gpuTex;
class stLightSpriteBatch;
class stOcclusionRing;

// The sun's place of the current frame (0 until the sun's first update).
extern zqVec3 gStSunPosition;
constexpr zqVec3 kStSunOffset{101.52f, 173.52f, 162.72f};
extern const float kStSunTexCoords[9][2];

class stObjSun : public stObj {
public:
    static stObjSun* create();
    static stObjSun* instance;

    stObjSun();
    ~stObjSun() override;
    void dispose() override;
    void beginFrame() override;
    void update() override;
    void draw() override;
    void updateFor(cameraView& view, const zqVec3& eye);

    std::unique_ptr<stLightSpriteBatch> batch;
};

// The glare layer's values (the sprites are built from them).
struct stSunGlare {
    float threshold = 0.25f;
    std::uint32_t maxAlpha = 91;
    float blend = 0.0f;
    std::uint8_t settled = 0;
    float last = 0.0f;
    float oldSquare = 0.0f;
    float size = 50.0f;
    std::uint32_t alpha = 0;
    std::uint8_t drawn = 0;
    float angle[2] = {0.0f, 6.2831853f};
    float wobble[2] = {0.0f, 0.0f};
    zqVec3 lastEye{0.0f, 0.0f, 0.0f};
    zqVec3 lastBack{0.0f, 0.0f, 0.0f};
    float scale[2] = {};
    // One frame: v the visible fraction, the eye, the target, the sun and
    // the camera pitch.
    void step(float v, const zqVec3& eye, const zqVec3& target, const zqVec3& sun, float pitch);
    static float target(float directness, float pitch);
};

// The flare layer: states 0 off, 1 fading in, 2 on, 3 fading out.
struct stSunFlare {
    std::uint32_t state = 0;
    std::uint8_t done = 0;
    std::uint32_t alpha = 0;
    std::uint32_t maxAlpha = 161;
    std::uint32_t stepSize = 2;
    float limit = 0.1f;
    float visible = 0.0f;
    static std::uint32_t wanted(float v, float cosine, std::uint32_t maxAlpha);
    void step(float v, float cosine);
};

class stObjSunEffect : public stObj {
public:
    static stObjSunEffect* create();
    static stObjSunEffect* instance;

    stObjSunEffect();
    ~stObjSunEffect() override;
    void dispose() override;
    void beginFrame() override;
    void update() override;
    void draw() override;

    gpuTex* texture = nullptr;
    stSunGlare glare;
    std::unique_ptr<stOcclusionRing> ring;
    std::unique_ptr<dsRingBatch> glareSprites;
    std::unique_ptr<dsRingBatch> discSprite;
    std::unique_ptr<dsRingBatch> flareSprite;
    std::uint32_t discAlpha = 0;
    float discScale = 1.2f;
    stSunFlare flare;
};
