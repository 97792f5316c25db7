#pragma once
// Gate flags: flags waved by spectators at both ends of the stands, in the
// two teams' halves of the flag atlas; each is a small plane above a
// spectator, all of a group in one plane mesh.
//
// Choices made here:
// - The flag atlas is the stadium texture 15011 (home teams in its upper
//   half, away teams in its lower half).
// - A second gate-flag object is refused (the set keeps one).
// - A team's flag property is its team-flag bit of the team list.
#include <cstdint>
#include <memory>
#include <vector>

#include "prg/draw/st/object/stObj.h"
#include "prg/draw/st/stPlaneMesh.h"

class dsPrimBatch;
class gpuTex;

constexpr std::uint32_t kStGateFlagTexture = 15011;

struct stGateFlagGroup {
    std::uint32_t side = 0;
    std::uint32_t half = 0;
    std::uint32_t count = 0;
    std::uint8_t enabled = 0;
    std::unique_ptr<stPlaneMesh> mesh;
    std::unique_ptr<dsPrimBatch> batch;
    std::uint32_t placed = 0;
};

class stObjGateFlag : public stObj {
public:
    static stObjGateFlag* create();
    static stObjGateFlag* instance;
    // 100 home and 50 away flags times the quality factor.
    static std::uint32_t countFor(std::uint32_t half, float qualityFactor);

    stObjGateFlag();
    ~stObjGateFlag() override;
    void dispose() override;
    void beginFrame() override;
    void update() override;
    void draw() override;
    bool init();
    bool buildGroup(stGateFlagGroup& g);
    // The group's mesh vertices into its batch.
    void fill(stGateFlagGroup& g);

    std::uint32_t enabled = 0;
    gpuTex* texture = nullptr;
    stGateFlagGroup groups[2];
};
