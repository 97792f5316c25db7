#pragma once
// The scene object that draws one model in a display scene: it owns an
// instance of the model, a world matrix, blending taken from the model's
// data and per-stage anisotropy. The blob-shadow quad below derives from
// it, as do the skinned and stadium models.
#include <cstdint>
#include <vector>

#include "prg/draw/scene/dsSceneObj.h"

class zqModel;
class zqModelInstance;
class zqGpuTexture;

// The model parameter that asks for blending (x: on when not 0, y: 1
// additive).
constexpr std::uint32_t kDsBlendProperty = 4096;

class dsSubModel : public dsSceneObj {
public:
    // Enters the manager's current scene and takes the model.
    explicit dsSubModel(zqModel* data);
    // Neither registered nor with a model.
    dsSubModel();
    ~dsSubModel() override;

    void preDraw() override;
    void draw() override;
    void postDraw() override;
    void computeDepth(const zqMatrix& m) override;
    // The model format names no nodes: always false.
    // (The alternative draw, with altDraw, altReady and a base model, writes
    // the constants of the caller's program and draws the instance: the
    // model layer draws models through instances only.)
    virtual bool setNodeOffset(const char* node, float x, float y);
    virtual void setModel(zqModel* data);
    virtual void bindModel();

    zqModelInstance* instance = nullptr;
    std::uint8_t blended = 0;
    std::int32_t blendKind = 0;
    zqMatrix world{};
    std::uint32_t anisotropy[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    std::uint8_t altDraw = 0;
    std::uint8_t altReady = 0;
    // The palette handed to the instance each draw (skinned models).
    std::vector<zqMatrix> bones;
};

// The round shadow under a player: a quad on the ground, darker where the
// stadium is lit less.
class dsBlobShadow : public dsSubModel {
public:
    dsBlobShadow(zqModel* data, zqGpuTexture* const* textureSource, float halfSize, std::int32_t boneIndex);
    void computeDepth(const zqMatrix& m) override;
    void draw() override;
    // The alpha of the corners: trunc(density x 192 x (1 - 0.3 x shade)).
    static std::uint8_t alphaFor(float density, float shade);

    zqGpuTexture* const* source;
    float half;
    std::int32_t index;
    float corners[4][3] = {};
    std::uint32_t colour = 0x80FFFFFFu;
    float scale = 1.0f;
    // Where the draw puts the quad: x, z and w of the transformed point.
    float at[3] = {0.0f, 0.0f, 1.0f};
    // The shade of the ground there and the stadium's shadow strength;
    // the stadium's models set them.
    float shade = 0.0f;
    float density = 1.0f;
};

// Model items the crowd draws without being scene objects.
class dsModelItem {
public:
    dsModelItem(zqModelInstance* inst, std::int32_t value) : instance(inst), word(value) {}
    virtual ~dsModelItem() = default;
    virtual void prepare() {}
    virtual void finish() {}
    zqModelInstance* instance;
    zqMatrix world{};
    float x = 0.0f, z = 0.0f;
    std::int32_t word;
    std::uint8_t on = 1;
    std::uint8_t skipOnce = 0;
};

class dsModelItemList {
public:
    explicit dsModelItemList(std::int32_t value) : word(value) {}
    ~dsModelItemList();
    void draw();
    std::vector<dsModelItem*> items;
    std::int32_t word;
};
