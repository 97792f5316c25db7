#pragma once
// Balloons: 800 coloured balloons released from four launch points on the
// stadium floor the first time the object is shown; they rise, sway and
// drift in a light wind. Every balloon is a camera-facing quad; all are
// drawn in one strip.
//
// Choices made here:
// - The balloon texture is the stadium texture 15009 (a 4 x 4 atlas of
//   balloons: the upper two rows small ones, the lower two large ones).
// - The strip is drawn by expanding its index list into the batch.
// - The quads are built again at the draw with the view the drawing scene
//   uses: the update runs once a frame, under the first scene's view.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "prg/draw/st/object/stObj.h"
#include "zq/zqMath.h"

class dsPrimBatch;
class gpuTex;

constexpr std::uint32_t kStBalloonTexture = 15009;

struct stBalloonGroupParams {
    zqVec3 launch;
    zqVec3 direction;
    float radius;
    float spread;
    float spare;
    zqVec3 randomSpeed;
    std::uint32_t count;
};
struct stBalloonParams {
    std::uint32_t groupCount;
    zqVec3 wind;
    float riseOffset;
    const stBalloonGroupParams* groups;
};
extern const stBalloonParams kStBalloonParams;

struct stBalloon {
    zqVec3 position{0.0f, 0.0f, 0.0f};
    zqVec3 step{0.0f, 0.0f, 0.0f};
    zqVec3 direction{0.0f, 0.0f, 0.0f};
    zqVec3 velocity{0.0f, 0.0f, 0.0f};
    std::uint8_t small = 0;
    float angle = 0.0f;
    float scale = 1.0f;
    std::int32_t age = 0;
    float uv[4][2] = {};
    std::uint32_t colours[4] = {};
};

struct stBalloonGroup {
    std::vector<stBalloon> balloons;
    stBalloonGroupParams params{};
    float riseOffset = -0.97f;
    std::uint32_t state = 0;
    std::uint32_t frame = 0;
    float sway = 0.0f;
    std::uint32_t index = 0;
    // Four vertices a balloon: x, y, z (view space), colour bits, u, v.
    std::vector<std::array<float, 6>> vertices;
    void step(const zqMatrix& view, const zqVec3& wind);
    void buildQuad(std::size_t i, const zqMatrix& view);
};

// The joined strip of n quads: 4k .. 4k + 3, then 4k + 3 and 4k + 4.
std::vector<std::uint16_t> stBalloonIndices(std::uint32_t quads);

class stObjBalloon : public stObj {
public:
    static stObjBalloon* create();
    static stObjBalloon* instance;

    stObjBalloon();
    ~stObjBalloon() override;
    void dispose() override;
    void beginFrame() override;
    void update() override;
    void draw() override;
    bool build();
    // The first show's release and catch-up, then the latch cleared.
    void beginFrameWith(const zqMatrix& view);
    // One step of every group, written into the batch.
    void stepWith(const zqMatrix& view);
    // The groups' vertices into the batch through the strip list.
    void fill();

    std::uint32_t catchUp = 385;
    std::uint32_t groupCount = 0;
    std::vector<stBalloonGroup> groups;
    std::unique_ptr<dsPrimBatch> batch;
    std::vector<std::uint16_t> indices;
    gpuTex* texture = nullptr;
    std::uint8_t launched = 0;
    std::uint8_t latch = 0;
    const stBalloonParams* params = &kStBalloonParams;
    zqVec3 normals[4] = {};
    zqVec3 light{0.0f, 0.0f, 0.0f};
};
