#pragma once
// Small hand-held flags all over the stands in the two teams' flag
// textures: each stands on a seat of its side's crowd, swings on a short
// pole, and its cloth trails behind as a chain of five segments.
//
// Choices made here:
// - The team's flag byte is its team-flag property (bit 1 of the team
//   list's flag bits).
// - A side's stand is switched off while the object set's word of its end
//   stand (0 or 4) is nonzero.
// - The second render flag of the draw has no meaning here.
#include <cstdint>
#include <memory>
#include <vector>

#include "prg/draw/st/object/stObj.h"
#include "zq/zqMath.h"

class dsPrimBatch;
class gpuTex;
class cameraView;

struct stSmallFlag {
    static constexpr int kColumns = 6;
    static constexpr float kLength = 1.527f, kHeight = 1.17f, kPole = 5.0f;
    zqVec3 position{0.0f, 0.0f, 0.0f};
    std::uint8_t colour[4] = {255, 255, 255, 255};
    zqVec3 points[2][kColumns] = {};  // top row, bottom row
    float uv[2][kColumns][2] = {};
    std::uint32_t colours[2][kColumns] = {};
    std::uint32_t mode = 0;
    std::uint32_t period = 120;
    std::uint32_t phase = 0;
    std::uint8_t visible = 0;

    void place(const zqVec3& seat, const std::uint8_t seatColour[4], const zqMatrix& base);
    void pose(const zqMatrix& base, const zqVec3& light);
};

// The shared 60 indices of a flag (front, then back with the other winding).
extern const std::uint16_t kStSmallFlagIndices[60];

class stObjSmallFlag : public stObj {
public:
    static stObjSmallFlag* create();
    static stObjSmallFlag* instance;

    stObjSmallFlag();
    ~stObjSmallFlag() override;
    void dispose() override;
    void beginFrame() override;
    void update() override;
    void draw() override;
    void updateFor(cameraView* view, bool loaded);
    // Whether group k of side s is updated and drawn now.
    bool groupOn(std::uint32_t side, std::uint32_t k) const;

    std::uint8_t shown[2] = {};
    gpuTex* textures[2] = {};
    std::vector<stSmallFlag> groups[2][2];
    std::unique_ptr<dsPrimBatch> batches[2][2];
    zqMatrix base[2] = {};
    zqVec3 light{0.0f, 0.0f, 0.0f};
};
