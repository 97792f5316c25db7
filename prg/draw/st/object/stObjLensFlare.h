#pragma once
// The lens flare: a chain of coloured rings and spots thrown across the
// picture by a bright light (the sun by day, a floodlight by night). The
// light's gather hands it a source each frame; a probe says whether the
// source is seen, and a five-state fade lets the flare come and go.
//
// Choices made here:
// - An element's size is a fraction of the source's distance from the eye,
//   so the flare keeps its size on the screen wherever the source lies.
// - The elements are camera-facing quads written in view space.
// - The probe is an occlusion ring of radius 0 (all its points at the
//   source): seen when any of them passes the depth test.
// - The values 58 to 62 of the stadium manager's field after the crowd
//   colour team stand for stadiums that always show the sun's flare set.
#include <cstdint>
#include <memory>

#include "prg/draw/st/object/stObj.h"
#include "zq/zqMath.h"

class dsRingBatch;
class gpuTex;
class stOcclusionRing;

struct stLensFlareEntry {
    float size;
    std::uint8_t coloured;
    std::uint8_t jitter;
    float position;
};
extern const stLensFlareEntry kStLensFlareSets[2][14];

struct stLensFlareElement {
    std::uint32_t shape = 0;
    std::uint8_t colour[3] = {};
    zqVec3 centre{0.0f, 0.0f, 0.0f};
    float width = 0.0f, height = 0.0f;
    std::uint32_t argb = 0;
    float uv[4][2] = {};
    float jitter = 0.0f;
};

// The fade: states 0 off, 1 appearing, 2 on, 3 lost, 4 fading.
struct stLensFlareFade {
    std::uint32_t state = 0;
    std::uint32_t counter = 0;
    std::uint32_t delay = 3;
    void step(bool visible);
    // 0.25 c appearing, 1 - 0.25 c fading (within 0 to 1), else 1.
    float factor() const;
};

// The shape's texture rectangle (u0, u1, v0, v1).
void stLensFlareShapeRect(std::uint32_t shape, float out[4]);
// An element's alpha: M the pitch factor, O the brightness factor, Q the
// fade factor, t the table position.
std::uint32_t stLensFlareAlpha(std::uint32_t set, float t, float m, float o, float q, std::uint32_t baseAlpha);
float stLensFlarePitchFactor(float pitch);
float stLensFlareBrightnessFactor(float brightness);

class stObjLensFlare : public stObj {
public:
    static stObjLensFlare* create();
    static stObjLensFlare* instance;
    static constexpr std::uint32_t kElements = 14;

    stObjLensFlare();
    ~stObjLensFlare() override;
    void dispose() override;
    void beginFrame() override;
    void update() override;
    void draw() override;

    void setSource(const zqVec3& position, float value);
    void selectSet(std::int32_t index);
    void buildElements();
    // The update against a camera (eye, view direction, pitch) once the
    // probe has answered.
    void updateFor(const zqVec3& eye, const zqVec3& forward, float pitch, bool visible);

    std::uint8_t sourceSet = 0;
    std::uint32_t elementCount = kElements;
    std::uint32_t baseAlpha = 160;
    stLensFlareElement elements[kElements];
    zqVec3 source{0.0f, 0.0f, 0.0f};
    gpuTex* texture = nullptr;
    float brightness = 0.0f;
    std::unique_ptr<dsRingBatch> quads;
    std::unique_ptr<stOcclusionRing> probe;
    stLensFlareFade fade;
    std::uint32_t set = 0;
    // Quads written this frame.
    std::uint32_t written = 0;
};
