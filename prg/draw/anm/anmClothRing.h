#pragma once
// A ring of cloth around the body, eight columns around by four rows down,
// hanging from four body bones (the other four columns are interpolated
// from their neighbours) and driving twelve cloth bones. Owned and stepped
// by the animation player; positions in skeleton space (metres, y up).
#include <cstdint>

#include "prg/draw/anm/anmCollider.h"

class anmSkeleton;

// Written by every cloth step for the shader setup.
extern float anmClothShaderValue;

// The body bone carrying column c (0..7), or -1 for a free column; kind 32
// takes the second table.
std::int32_t anmClothBones(std::int32_t kind, std::int32_t column);

// The side scale and height clamp from two body measures (the ratio of the
// second to the first). Measures that give no ratio count as the average
// body (scale 1, clamp 1).
void anmClothProportions(float first, float second, float* sideScale, float* heightClamp);

class anmClothRing {
public:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 4;
    static constexpr int kPoints = kColumns * kRows;
    static constexpr int kMaxLinks = 137;
    static constexpr int kCapsules = 8;

    // Inert without a body skeleton that holds the cloth bones.
    anmClothRing(anmSkeleton* body, std::int32_t kind, float firstMeasure, float secondMeasure);
    ~anmClothRing();
    anmClothRing(const anmClothRing&) = delete;
    anmClothRing& operator=(const anmClothRing&) = delete;

    bool inert() const { return body_ == nullptr; }
    void reset(bool remeasure);
    // One tick of dt seconds; dt below 0 plays time backwards. With `settle`
    // a paused step still moves a little so the cloth can come to rest.
    void step(float dt, bool settle);
    // The steps of a body's two rings, as `first` then `second` would take
    // them one after the other.
    static void stepPair(anmClothRing* first, anmClothRing* second, float dt, bool settle);

    static int pointIndex(int column, int row) { return column * kRows + row; }

    anmSimPoint points[kPoints];
    anmSimLink links[kMaxLinks];
    int linkCount = 0;
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float heightClamp = 1.0f;
    float halfWidths[2] = {0.0f, 0.0f};
    float offsets[3] = {0.0f, -0.005f, -0.006f};
    zqVec4 lastRoot{0.0f, 0.0f, 0.0f, 1.0f};
    float lastStep = 0.0f;

private:
    // What a begun step still has to do after its rounds of the links.
    struct Pending {
        int rounds = 0;
        bool still = false;  // a pause: the pose alone holds the cloth
        float dt = 0.0f;
        float used = 0.0f;
    };
    // The step up to its links; answers the rounds of the links it asks for
    // (0: the step is over).
    int beginStep(float dt, bool settle, Pending* pending);
    void satisfyLinks();
    void endStep(const Pending& pending);
    zqVec4 rootPosition() const;
    zqVec4 carried(int column, int row) const;
    void placeFromBody();
    void followBody(bool placeShapes);
    void collide();
    void writeBones();
    bool frameAt(int column, int row, zqMatrix* out) const;

    anmSkeleton* body_ = nullptr;
    std::int32_t kind_ = 0;
    anmCollider* shapes_[kCapsules * 2 + 3] = {};
    int shapeCount_ = 0;
    // The shapes the points collide with, in the order of shapes_, by
    // their own type so the collision loop calls them directly.
    anmColliderCapsule* capsules_[kCapsules + 2] = {};
    anmColliderPlane* ground_ = nullptr;
    // The rows of each column in its carrying bone's frame.
    zqVec4 rest_[kColumns][kRows] = {};
    zqMatrix inverseRest_[kColumns][3] = {};
};
