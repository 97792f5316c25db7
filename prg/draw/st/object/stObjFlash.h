#pragma once
// Photo flashes in the stands: each frame a few small white sprites pop up
// for one frame at random spectators' places.
//
// Choices made here:
// - The flashes are camera-facing quads written in view space, 0.05 wide
//   and high, white with alpha 0x60, with texture 15004's whole image.
#include <cstdint>
#include <memory>

#include "prg/draw/st/object/stObj.h"
#include "zq/zqMath.h"

class dsRingBatch;
class gpuTex;

struct stFlashRecord {
    std::uint8_t active = 0;
    std::int32_t life = 0;
    zqVec3 position{0.0f, 0.0f, 0.0f};
};

class stObjFlash : public stObj {
public:
    static constexpr std::uint32_t kMaxFlashes = 100;
    static stObjFlash* create();
    static stObjFlash* instance;
    // truncate(100 x quality factor), at most 100.
    static std::uint32_t capacityFor(float qualityFactor);

    stObjFlash();
    ~stObjFlash() override;
    void dispose() override;
    void beginFrame() override;
    void update() override;
    void draw() override;

    // A flash place: up to 8 random stands; false when none gives one.
    bool place(zqVec3* position);
    // The update's steps against a view (placement and the sprites).
    void step(const zqMatrix& view);

    std::uint32_t count = 8;
    float size = 0.05f;
    std::uint32_t capacity = 0;
    std::uint8_t channelOn = 1;
    std::uint32_t attempts = 5;
    std::uint32_t spare = 8;
    std::unique_ptr<dsRingBatch> quads;
    gpuTex* texture = nullptr;
    stFlashRecord flashes[kMaxFlashes];
    // Sprites written this frame.
    std::uint32_t written = 0;
};
