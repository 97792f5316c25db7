#pragma once
// The pitch-side staff figures: 13 kinds, each drawn as a high-detail
// model, a low-detail model or a billboard by its size on screen, with a
// soft round shadow under every figure. The figures are placed once per
// scene type and never move.
//
// Choices made here:
// - Random numbers: the staff placement, the staff looks, the staff kit
//   groups and the staff persons draw from a generator of their own
//   (gStStaffRandom), seeded at every staff step of the set-up with 5489 +
//   the stadium number, never from the program's generator, which the
//   ball's physics shares: a seeded match plays the same with or without a
//   built stadium. A uniform draw in [0, 1] is sysRandomFloat of it.
// - The models: the renderer's 26 models (13 high, then 13 low) are the
//   staff file's third entry (a pack of 26 models); the set-up pushes them
//   to the stadium core's staff models in that order.
// - Tint and colour multiplier: our model shaders take no crowd tint or
//   colour multiplier of their own; both act as the meshes' material colour
//   (shade, shade, shade) for the draw, put back afterwards, as the crowd's
//   model pool does.
// - Billboards: a camera-facing quad of 0.8 x 1.6 standing on y = 0.01,
//   turned about the vertical axis towards the camera.
// - The commands reach the renderer thus: the staff scene goes to setForm,
//   the preset's flag byte and the release's active word are the
//   `suspended` word (low byte 1 stops update and drawing).
#include <cstdint>
#include <vector>

#include "prg/draw/scene/dsSceneObj.h"
#include "prg/system/utility/sysRandom.h"
#include "zq/zqMath.h"

class dsPrimBatch;
class gpuTex;
class zqModel;
class zqModelInstance;
class stCore;

extern sysRandomState gStStaffRandom;
void stStaffRandomSeed(std::uint32_t stadiumNo);
std::uint32_t stStaffRandomNext();
float stStaffRandomUnit();

constexpr std::uint32_t kStStaffKinds = 13;
constexpr std::uint32_t kStStaffPerKind = 10;
constexpr std::uint32_t kStTexStaffShadow = 12157;

// The billboard texture id of kind k with the three alternates a, b, c.
std::uint32_t stStaffBillboardTexture(std::uint32_t kind, std::uint32_t a, std::uint32_t b, std::uint32_t c);

// A fixed pool of 10 instances of one model.
class stStaffRenderModel {
public:
    struct Instance {
        std::uint8_t enabled = 1;
        zqMatrix world{};
        zqModel* model = nullptr;
        std::uint8_t visible = 0;
        std::uint8_t skip = 0;
        std::uint8_t highDetail = 0;
        float shade = 0.0f;
        zqModelInstance* drawn = nullptr;
        void preDraw();
        void postDraw();
        // The meshes' material colours while drawn.
        std::vector<zqVec4> saved;
    };

    explicit stStaffRenderModel(zqModel* model);
    ~stStaffRenderModel();
    stStaffRenderModel(const stStaffRenderModel&) = delete;
    stStaffRenderModel& operator=(const stStaffRenderModel&) = delete;

    void reset();
    bool place(float ax, float ay, float az, const zqVec3& position, float shade, bool high);
    void draw();

    zqModel* model;
    std::vector<Instance> instances;
    std::uint16_t used = 0;
    std::uint16_t capacity = kStStaffPerKind;
};

// Figures seen from afar: one textured quad each.
class stStaffRenderBillboard {
public:
    explicit stStaffRenderBillboard(std::uint32_t textureId);
    ~stStaffRenderBillboard();
    stStaffRenderBillboard(const stStaffRenderBillboard&) = delete;
    stStaffRenderBillboard& operator=(const stStaffRenderBillboard&) = delete;

    void reset();
    // The quad faces the camera's right vector (x, z of the view's first
    // column); without a camera it faces +z.
    bool add(const zqVec3& position, float shade, const cameraView* camera = nullptr);
    void draw();
    // The grey of a shade: (trunc(shade x 190) mod 256) + 60.
    static std::uint8_t grey(float shade);

    gpuTex* texture = nullptr;
    dsPrimBatch* batch = nullptr;
    std::uint32_t capacity = kStStaffPerKind;
    std::uint32_t count = 0;
};

// One batch of ground shadows for all figures.
class stStaffRenderShadow {
public:
    static constexpr std::uint32_t kVertexSize = 24;
    stStaffRenderShadow();
    ~stStaffRenderShadow();
    stStaffRenderShadow(const stStaffRenderShadow&) = delete;
    stStaffRenderShadow& operator=(const stStaffRenderShadow&) = delete;

    bool add(const zqVec3& position, float strength);
    void upload();
    void reset() { count = 0; }
    void draw();
    static std::uint8_t alpha(float strength);

    gpuTex* texture = nullptr;
    std::vector<std::uint8_t> vertices;  // 520 x 24 bytes
    dsPrimBatch* batch = nullptr;
    std::uint32_t capacity = kStStaffKinds * kStStaffPerKind;
    std::uint32_t count = 0;
};

class stStaffRender : public dsSceneObj {
public:
    struct Figure {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        float yaw = 0.0f;
        float shade = 1.0f;
    };
    enum Form : std::int32_t { kByDistance = -1, kHigh = 0, kLow = 1, kBillboard = 2 };

    static stStaffRender* create();
    ~stStaffRender() override;

    // The sets from the core's staff models and textures (alternates a, b,
    // c); enters display scene 1.
    void init(stCore* core, std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void place(std::int32_t sceneType);
    void setForm(std::int32_t n);
    void setSuspended(std::uint32_t value) { suspended = value; }
    void update() override;
    void draw() override;

    // Adds a figure of kind k (dropped past 10 a kind).
    void addFigure(std::uint32_t kind, float x, float z, float yaw);
    // The form of a figure for the camera (-2: skipped).
    std::int32_t formFor(const Figure& f, cameraView* camera, float scale) const;
    // One figure of each set per kind for the camera (the update's steps 2
    // to 4).
    void sortFigures(cameraView* camera);
    const Figure& figure(std::uint32_t kind, std::uint32_t i) const { return figures[kind * kStStaffPerKind + i]; }

    stStaffRenderModel* highSets[kStStaffKinds] = {};
    stStaffRenderModel* lowSets[kStStaffKinds] = {};
    stStaffRenderBillboard* billboardSets[kStStaffKinds] = {};
    stStaffRenderShadow* shadows = nullptr;
    Figure figures[kStStaffKinds * kStStaffPerKind];
    std::uint32_t counts[kStStaffKinds] = {};
    std::int32_t forcedForm = kByDistance;
    std::uint32_t suspended = 0;

private:
    stStaffRender() = default;
    bool active() const;
    void placeArea(std::uint32_t tableKind, std::uint32_t side);
    void placeBenches();
    void placeScattered();
    void rebuildShadows();
};
