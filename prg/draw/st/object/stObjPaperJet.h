#pragma once
// Paper jets: three jets shoot bursts of small paper squares into the air;
// the papers slow down, tumble, drift and fall, lie on the ground for a
// while and are shot again.
//
// Choices made here:
// - "A paper that has gone through the slowing step" (the step after which
//   every later paper of the jet's step tumbles at random) is one that was
//   airborne and not drifting in that step.
// - A landing edge parallel to the down vector (no horizontal part) lies
//   along x (first edge) or z (second edge).
// - The strip is drawn by expanding its index list into the batch.
#include <cstdint>
#include <memory>
#include <vector>

#include "prg/draw/st/object/stObj.h"
#include "zq/zqMath.h"

class dsPrimBatch;

struct stPaper {
    zqVec3 position{0.0f, 0.0f, 0.0f};
    zqVec3 velocity{0.0f, 0.0f, 0.0f};
    std::uint32_t drift = 0;
    std::uint8_t life = 0;
    std::uint32_t colour = 0;
    zqVec3 edge[2] = {};
    zqVec3 corners[4] = {};
};

struct stPaperJet {
    static constexpr std::uint32_t kPapers = 1500;
    std::uint32_t count = kPapers;
    float ground = 0.001f;
    zqVec3 down{0.0f, -1.0f, 0.0f};
    std::uint32_t active = 0;
    zqMatrix tumble[3] = {};
    std::vector<stPaper> papers;
    std::uint32_t index = 0;
    float size = 0.025f, half = 0.0125f, drag = 0.63f, gravity = 0.078125f;
    zqVec3 position{0.0f, 0.0f, 0.0f};
    zqVec3 spread[4] = {};
    float speed = 0.0f;

    // Position, direction (its length the speed) and spread angle.
    void aim(const zqVec3& at, const zqVec3& direction, float spreadDegrees);
    void launch(stPaper& p);
    // One step; `view` the camera's view direction.
    void step(const zqVec3& view);
};

class stObjPaperJet : public stObj {
public:
    static constexpr std::uint32_t kJets = 3;
    static stObjPaperJet* create();
    static stObjPaperJet* instance;

    stObjPaperJet();
    ~stObjPaperJet() override;
    void dispose() override;
    void beginFrame() override;
    void draw() override;
    void setEmitter(const zqVec3& direction, const zqVec3& position, std::uint32_t jet, float spreadDegrees);
    // The jets stepped and the strip rebuilt.
    void stepAll(const zqVec3& view);

    std::uint32_t jetCount = kJets;
    std::uint32_t papersPerJet = stPaperJet::kPapers;
    stPaperJet jets[kJets];
    std::unique_ptr<dsPrimBatch> strip;
    // For quad q: 4q .. 4q + 3, then 4q + 3 and 4q + 4 (not after the last).
    std::vector<std::uint16_t> indices;
};
// The strip index list for a number of quads.
std::vector<std::uint16_t> stPaperJetStrip(std::uint32_t quads);
