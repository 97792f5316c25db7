#pragma once
// Jet smoke: three jets of grey smoke puffing up from the ground; each
// emits up to 400 soft sprites in a narrow cone that slow down, grow and
// fade. A draw request moves and re-aims a jet.
//
// Choices made here:
// - The sprites are camera-facing quads written in view space; the texture
//   coordinates of flip 2 are mirrored left to right.
#include <cstdint>
#include <memory>
#include <vector>

#include "prg/draw/st/object/stObj.h"
#include "zq/zqMath.h"

class dsRingBatch;
class gpuTex;

struct stSmokeSprite {
    zqVec3 position{0.0f, 0.0f, 0.0f};
    zqVec3 velocity{0.0f, 0.0f, 0.0f};
    float life = 0.0f;
    std::uint32_t flip = 1;
    float startSpeed2 = 0.0f;
};

struct stSmokeJet {
    std::uint32_t capacity = 400;
    std::uint32_t index = 0;
    float spriteSize = 1.4f;
    float damping = 0.92f;
    std::uint32_t live = 0;
    float strength = 0.0f;
    zqVec3 origin{0.0f, 0.0f, 0.0f};
    zqVec3 spread[4] = {};
    std::vector<stSmokeSprite> sprites;
    std::uint32_t ramp = 0;
    std::uint32_t rampMax = 80;

    void aim(const zqVec3& position, const zqVec3& aiming, float spreadDegrees);
    void spawn(stSmokeSprite& s);
    // The simulation of one frame (steps 1 and 2).
    void step();
    // Sprite i's colour (alpha from its life and the fade-in, grey 0xA0).
    std::uint32_t colourOf(const stSmokeSprite& s) const;
};

class stObjSmokeJet : public stObj {
public:
    static constexpr std::uint32_t kJets = 3;
    static stObjSmokeJet* create();
    static stObjSmokeJet* instance;

    stObjSmokeJet();
    ~stObjSmokeJet() override;
    void dispose() override;
    void beginFrame() override;
    void draw() override;
    bool aimJet(const zqVec3& position, const zqVec3& aiming, std::uint32_t jet, float spreadDegrees);
    // The jets stepped and written against a view.
    void stepAndWrite(const zqMatrix& view);

    std::uint32_t jetCount = kJets;
    std::uint32_t spritesPerJet = 400;
    stSmokeJet jets[kJets];
    std::unique_ptr<dsRingBatch> batch;
    gpuTex* texture = nullptr;
    std::uint32_t written = 0;
};
