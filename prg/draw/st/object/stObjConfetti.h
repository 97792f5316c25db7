#pragma once
// Confetti from the stands of the teams whose supporters throw it: small
// square pieces that tumble, drift and land flat, and are thrown again.
//
// Choices made here:
// - Emitter slot i of a set belongs to side i (slots swapped by the side
//   switch); side 0's home stand is 0, side 1's is 4.
// - The confetti byte of a team is byte 4 of its 12-byte team entry.
// - The quad of a piece is drawn as the triangles (c0, c1, c3) and
//   (c0, c3, c2), so that it covers the parallelogram of its two edges.
#include <cstdint>
#include <memory>
#include <vector>

#include "prg/draw/st/object/stObj.h"
#include "zq/zqMath.h"

class dsPrimBatch;

constexpr std::uint32_t kStObjConfettiTeamByte = 4;

struct stConfettiPiece {
    zqVec3 position{0.0f, 0.0f, 0.0f};
    zqVec3 velocity{0.0f, 0.0f, 0.0f};
    std::uint8_t colour[3] = {};
    zqVec3 edge[2] = {};
    zqVec3 corners[4] = {};
    std::uint32_t packed = 0;
    std::uint8_t alive = 0;
    float sway[2] = {};
};

// Whether a stand takes a throw for an emitter of a home stand (the end
// stands only for their own emitter), and the facing scaled by the stand's
// class (end stands x 6 in x, class 1 x 5 in z), not yet normalised.
bool stConfettiStandAccepts(std::uint32_t stand, std::uint32_t homeStand);
zqVec3 stConfettiFacing(std::uint32_t stand, zqVec3 facing);

struct stConfettiEmitter {
    std::vector<stConfettiPiece> pieces;
    float floorY = 0.005f;
    float fallStep = 0.02f;
    float spare[2] = {0.0f, -1.0f};
    zqMatrix spin{};
    zqVec3 cone[4] = {};
    zqVec3 turned[4] = {};
    std::uint32_t side = 0;       // the home stand, 0 or 4
    std::uint32_t sideIndex = 0;  // the side the emitter belongs to
    std::uint32_t index = 0;
    float halfSize = 0.05859375f;
    float size = 0.1171875f;
    float fourth = 0.4f;
    std::uint32_t counters[2] = {};
    std::uint32_t enabled = 1;
    std::uint32_t throwMode = 0;
    std::uint8_t spawned = 0;

    void prepare(std::uint32_t mode, std::uint32_t pieceCount);
    // One step (when the stadium is loaded); `thrower` throws a piece and
    // answers whether it did.
    void step(bool (*thrower)(stConfettiEmitter&, stConfettiPiece&));
    // The throw from a spot with its facing and stand.
    bool throwFrom(stConfettiPiece& p, const zqVec3& spot, zqVec3 facing, std::uint32_t stand, float shade);
};

class stObjConfetti : public stObj {
public:
    static stObjConfetti* create();
    static stObjConfetti* instance;
    // trunc(quality factor x 400).
    static std::uint32_t piecesFor(float qualityFactor);

    stObjConfetti();
    ~stObjConfetti() override;
    void dispose() override;
    void beginFrame() override;
    void update() override;
    void draw() override;
    // The sets stepped and written (the update without its checks).
    void stepAndWrite();

    std::uint32_t setACount = 2, setBCount = 2;
    std::uint32_t pieceCount = 0;
    std::uint8_t sideAllowed[2] = {};
    stConfettiEmitter setA[2];
    stConfettiEmitter setB[2];
    std::unique_ptr<dsPrimBatch> batch;
    std::uint32_t hasQuads = 0;
    std::uint8_t setAOn = 1, setBOn = 1;
};
