#pragma once
// The ground shadow projector: lays the picture of a scene's shadow child
// (id | 0x20000) onto the ground of the parent scene. Each frame it decides
// from the parent's view whether any of the pitch area is in sight (the
// shadow child is drawn only then), builds a ground mesh over the visible
// part and draws it with the child's texture.
//
// The mesh is a band of view depth in front of the camera, cut into lines
// 0.03 apart along x and then along z. Each line becomes a ribbon one step
// wide: at its two cut ends and its middle a pair of vertices (the point
// and the point one step further along the walk), so a line adds at most
// six vertices and, with the two repeated indices that join it to the line
// before, eight indices. The phase counter (the step index modulo 16) is
// kept for the walk's record and chooses nothing.
#include <cstdint>
#include <vector>

#include "prg/draw/scene/dsSceneObj.h"
#include "zq/zqCameraView.h"

class zqGpuTexture;
class zqGpuVertexBuffer;
class zqGpuIndexBuffer;
class dsShadowContainer;

constexpr std::uint32_t kDsShadowVertexMax = 8192;
constexpr std::uint32_t kDsShadowIndexMax = 9216;

struct dsShadowVertex {
    float x, y, z, u, v;
};

class dsShadowItem : public dsSceneObj {
public:
    explicit dsShadowItem(std::int32_t childId);
    ~dsShadowItem() override;
    void update() override;
    void draw() override;
    // The visibility step; true when the ground is in sight.
    bool visibilityStep();
    // Builds the mesh into the given arrays (the device buffers take them).
    void buildMesh(std::vector<dsShadowVertex>* vertices, std::vector<std::uint16_t>* indices) const;

    std::int32_t childSceneId;
    std::uint8_t wanted = 0;
    float box[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    zqGpuVertexBuffer* vertexBuffer = nullptr;
    zqGpuIndexBuffer* indexBuffer = nullptr;
    cameraView view;
    std::uint8_t viewDirty = 1;
    float fade = 0.0f;
    float nearDepth = 0.0f;
    float farDepth = 0.0f;
    std::uint8_t inSight = 0;
    std::uint32_t primitiveCount = 0;
    std::uint32_t builtVertices = 0;
};

// The fade of the band for f = 1 / (tan(fov / 2) x d): 0 below 0.4, 0.027
// from 0.5, linear between.
float dsShadowFade(float f);

class dsShadowContainer : public dsSceneObj {
public:
    ~dsShadowContainer() override;
    void beginFrame() override;
    std::vector<dsShadowItem*> items;
};

class dsShadowProjector {
public:
    dsShadowProjector();
    ~dsShadowProjector();
    void addChild(std::int32_t childId);
    void removeChild(std::int32_t childId);
    void show(std::int32_t childId, bool on);
    bool isShown(std::int32_t childId) const;
    zqGpuTexture* texture() const { return textureSource != nullptr ? *textureSource : nullptr; }
    // The object whose texture goes to stage 1 (a pointer to its texture
    // field; null for none).
    void setTextureSource(zqGpuTexture* const* source) { textureSource = source; }
    dsShadowItem* item(std::int32_t childId) const;

    std::int32_t words[2] = {5, 3};
    zqGpuTexture* const* textureSource = nullptr;
    dsShadowContainer* container = nullptr;
    std::uint32_t* phase = nullptr;
};

dsShadowProjector* dsShadowProjectorCreate();
void dsShadowProjectorDestroy();
dsShadowProjector* dsShadowProjectorGet();
