#pragma once
// Light sprites: glow sprites of lights (the sun, the floodlights) gathered
// each frame from a list of light records, and the occlusion ring that
// tells how much of a light is really seen.
//
// Choices made here:
// - A sprite faces the camera: its centre is taken into view space and the
//   ring is written there, then drawn with an identity view.
// - The screen distance of a lens-flare candidate is measured in pixels of
//   the view's window.
// - The value handed to the lens flare is the cosine between the view's
//   backward axis and the direction from the eye to the source (so that
//   the flare, which takes its negative, holds the forward cosine).
#include <cstdint>
#include <memory>
#include <vector>

#include "zq/zqMath.h"

class cameraView;
class dsRingBatch;
class gpuTex;
class gpuOcclusionQueryPair;

struct stLightRecord {
    zqVec3 position{0.0f, 0.0f, 0.0f};
    std::uint8_t project = 0;
    float width = 0.0f;
    float height = 0.0f;
    std::uint32_t corners = 4;
    float angle = 0.0f;
    float colour[3] = {1.0f, 1.0f, 1.0f};
    std::uint8_t visible = 0;
    std::uint32_t kindMask = 0;
    std::uint32_t priority = 0;
};

// The sprite alpha of a record: round(mean of its colour factors x 255),
// 0 when the mean is 0.
std::uint32_t stLightAlpha(const stLightRecord& r);

class stLightSpriteBatch {
public:
    // Shape 3 (9 corners) for the sun, 0 (4 corners) for the stand lights.
    stLightSpriteBatch(std::uint32_t shape, std::uint32_t capacity);
    ~stLightSpriteBatch();
    stLightSpriteBatch(const stLightSpriteBatch&) = delete;
    stLightSpriteBatch& operator=(const stLightSpriteBatch&) = delete;

    void reset();
    // The frame's gather: records in front of the camera whose kind mask
    // meets `mask` (record `always` takes part whatever its place and mask)
    // are tested against the frustum (sphere of the record's width), the
    // visible ones appended as sprites, the projecting one nearest the
    // screen centre proposed to the lens flare. Answers true.
    bool gather(cameraView& view, const zqVec3& eye, const float (*uv)[2], std::uint32_t mask,
                std::int32_t always = -1);
    // Additive, depth off, the texture on stage 0; nothing without sprites.
    void draw();

    std::unique_ptr<dsRingBatch> ring;
    std::vector<stLightRecord> records;
    // The record chosen as lens-flare source (-1 none).
    std::int32_t chosen = -1;
    gpuTex* texture = nullptr;
    std::uint8_t enabled = 1;
    std::uint32_t sprites = 0;
    // What the last gather proposed (for the lens flare and the tests).
    zqVec3 sourcePosition{0.0f, 0.0f, 0.0f};
    float sourceValue = 0.0f;
};

// A ring of 16 points drawn through an occlusion query: the visible
// fraction of a light is the share of its points that passed the depth
// test (1.0 without a device query).
class stOcclusionRing {
public:
    explicit stOcclusionRing(float radius);
    ~stOcclusionRing();
    stOcclusionRing(const stOcclusionRing&) = delete;
    stOcclusionRing& operator=(const stOcclusionRing&) = delete;
    // The last counted query's fraction (read once per query).
    float visibleFraction();
    // Any pixel passed (true without a query).
    bool anyVisible();
    // Draws the ring at a position (facing the camera) inside a query;
    // the count is read by the next visibleFraction.
    void issue(const zqVec3& centre);

    static constexpr std::uint32_t kPoints = 16;
    float radius;
    std::unique_ptr<gpuOcclusionQueryPair> queries;
    std::uint32_t slot = 0;
    std::uint8_t counted[2] = {};
    float lastFraction = 1.0f;
    std::uint32_t lastPixels = kPoints;
};
// The points of a ring of a radius: point k at (sin(2 pi k / 16) r,
// cos(2 pi k / 16) r, 0).
void stOcclusionRingPoints(float radius, zqVec3 out[stOcclusionRing::kPoints]);
