#pragma once
// The stadium's render objects: one per piece of the stadium model, of the
// class its part kind names. The class decides the draw priority and the
// render states around the draw; the base culls against the scene's view
// and carries a brightness, a hold flag and a group mask.
#include <cstdint>

#include "prg/draw/scene/dsSubModel.h"

class stRenderObj : public dsSubModel {
public:
    stRenderObj();
    ~stRenderObj() override;

    void update() override;
    void draw() override;
    void computeDepth(const zqMatrix& m) override;
    virtual void setup(zqModel* piece, std::uint32_t kind, std::uint32_t second, std::uint32_t third,
                       std::uint32_t priority);
    // A second draw entry with the caller's pass flag.
    virtual void drawAlt(bool passFlag) { (void)passFlag; }
    void place(float x, float y, float z, std::uint32_t priority);
    void setPartMask(std::uint32_t mask);
    void leaveScene();

    std::uint8_t shown = 0;
    std::uint8_t hold = 0;
    std::uint8_t unshaded = 0;
    float brightness = 1.0f;
    std::uint32_t groupMask = 1;
    std::uint16_t kindBit = 1;
    std::uint32_t thirdValue = 0;
    std::uint32_t partKind = 0;
    float radius = 0.0f;
    zqVec3 boxCentre{0.0f, 0.0f, 0.0f};
    zqVec3 boxHalf{0.0f, 0.0f, 0.0f};
    // Boards: kind, cells, enabled, cell coordinates, texture offset.
    std::uint16_t boardKind = 0;
    std::uint32_t attributeWord = 0;
    std::uint32_t cellCount = 0;
    std::uint8_t boardEnabled = 0;
    const float* cellU = nullptr;
    const float* cellV = nullptr;
    float textureOffset[2] = {0.0f, 0.0f};
};

// The part kinds' draw priorities (0 for a kind the factory does not make).
std::uint32_t stRenderObjPriority(std::uint32_t kind);
// A render object of the part kind's class, set up from the piece and
// entered into scene 1; null for a kind outside 1 to 20.
stRenderObj* stRenderObjCreate(zqModel* piece, std::uint32_t kind, std::uint32_t second, std::uint32_t third);
