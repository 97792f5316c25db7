#pragma once
// Model instances: one drawable use of a model with its world matrix, bone
// pose, visibility switches, texture keys and per-mesh draw records. An
// instance draws into a command list (deferred) or straight to the device
// (immediate); both send the same device work. Main thread only, but for
// the override-texture arrays, which grow under a process-wide lock.
#include <cstdint>
#include <memory>
#include <vector>

#include "zq/zqMath.h"
#include "zq/zqModelDrawContext.h"
#include "zq/zqTexKey.h"

class zqGpuCommandBuffer;
class zqGpuIndexBuffer;
class zqGpuTexture;
class zqGpuVertexBuffer;
class zqModel;
class zqModelMesh;

// The per-mesh plug-in of a draw listener: may supply the index buffer and
// a vertex buffer that replaces one of the mesh's streams.
class zqModelMeshPlugin {
public:
    virtual ~zqModelMeshPlugin() = default;
    virtual void beforeDraw() {}
    zqGpuIndexBuffer* indexBuffer = nullptr;
    zqGpuVertexBuffer* streamBuffer = nullptr;  // null: the mesh's own
    std::uint32_t stream = 0;
    std::uint32_t streamOffset = 0;
};

// Told the world and skin matrices before each draw.
class zqModelDrawListener {
public:
    virtual ~zqModelDrawListener() = default;
    virtual void matrices(const zqMatrix& world, const zqMatrix* skin, std::uint32_t bones) = 0;
    // The plug-in of drawn mesh i, or null.
    virtual zqModelMeshPlugin* plugin(std::uint32_t) { return nullptr; }
};

// A morph record per drawn mesh; its last four values are the weights.
struct zqModelMorph {
    float values[8] = {};
    const float* weights() const { return values + 4; }
};

inline constexpr zqMatrix kZqIdentity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// Texture cache marker: a default texture is bound.
constexpr std::uint32_t kZqCacheDefault = 0x8000;
constexpr std::uint32_t kZqCacheNone = 0xFFFFFFFFu;

class zqModelInstance {
public:
    // An instance of a loaded model (null when the model is null or not
    // loaded).
    static zqModelInstance* create(zqModel* model);
    virtual ~zqModelInstance();
    zqModelInstance(const zqModelInstance&) = delete;
    zqModelInstance& operator=(const zqModelInstance&) = delete;

    // Equal to another instance of the same model; false (unchanged) when
    // the models differ.
    bool copyFrom(const zqModelInstance& other);

    // The palette: one matrix per bone; a caller-owned palette copies
    // nothing. Both mark the skin dirty.
    void setBonePalette(const zqMatrix* matrices);
    void useCallerPalette(zqMatrix* matrices);
    void setNodeMatrix(std::uint32_t shading, const zqMatrix& matrix);
    const zqMatrix* skinMatrices();
    void skinMatricesTimes(const zqMatrix& m, zqMatrix* out);
    std::uint32_t boneCount() const;
    const zqMatrix* bonePalette() const;

    void setCacheEntry(std::uint32_t material, zqGpuTexture* texture);
    zqGpuTexture* cacheEntry(std::uint32_t n) const;

    // Drawing. The bone buffer is the caller's, one matrix per bone (may be
    // null for a model without bones).
    void drawDeferred(zqGpuCommandBuffer* list, zqMatrix* boneBuffer);
    void drawImmediate(zqMatrix* boneBuffer);

    // ---- draw-state helpers ----
    // Cull mode from the cull kind; culled is false when the mesh asks not
    // to be culled.
    void applyCull(bool culled);
    void recordCull(zqGpuCommandBuffer* list, bool culled);
    void applyMeshFlags(std::uint32_t flags);
    void recordMeshFlags(zqGpuCommandBuffer* list, std::uint32_t flags);
    void resetMeshFlags();
    void recordResetMeshFlags(zqGpuCommandBuffer* list);
    // Before a pass: every set-up cache invalid.
    void resetDrawCaches();

    zqModelDrawListener* listener = nullptr;
    bool loaded = false;
    zqMatrix world = kZqIdentity;
    zqMatrix modelView = kZqIdentity;
    std::vector<zqMatrix> palette;
    zqMatrix* callerPalette = nullptr;
    std::vector<zqMatrix> skin;
    std::vector<std::uint32_t> work4;
    std::vector<std::uint32_t> work16;
    zqModel* model = nullptr;
    std::vector<std::uint8_t> visibility1;
    std::vector<std::uint8_t> visibility2;
    // Bit 0 no normal map, 1 no specular map, 2 no ambient occlusion, 3
    // colour layers blank, 4 draw nothing.
    std::uint32_t flags = 0;
    std::vector<std::uint8_t> slotOverridden;
    std::vector<zqTextureKey> slotKeys;
    std::vector<float> weights;
    std::vector<std::uint8_t> textureMatrixBytes;
    std::vector<zqMatrix> textureMatrices;
    // Set-up caches.
    std::uint32_t cachedShading = kZqCacheNone;
    const void* cachedBoneList = nullptr;
    std::int32_t projection = 0;
    bool ownWorld = true;
    bool skinDirty = true;
    std::vector<zqModelMorph> morphs;
    std::vector<std::unique_ptr<zqModelDrawContext>> contexts;
    std::vector<zqGpuTexture*> overrideTextures;
    std::vector<std::uint8_t> overrideValid;
    // Texture caches: colour layers 0..2, normal, specular, ambient
    // occlusion, reflection (material indices or kZqCacheDefault), and the
    // two environment samplers (textures).
    std::uint32_t colourCache[3] = {kZqCacheNone, kZqCacheNone, kZqCacheNone};
    std::uint32_t normalCache = kZqCacheNone;
    std::uint32_t specularCache = kZqCacheNone;
    std::uint32_t occlusionCache = kZqCacheNone;
    std::uint32_t reflectionCache = kZqCacheNone;
    // The texture slots last bound to the colour-layer parameters.
    std::uint32_t layerParameterCache[3] = {kZqCacheNone, kZqCacheNone, kZqCacheNone};
    const zqGpuTexture* diffuseEnvironmentCache = nullptr;
    const zqGpuTexture* reflectionEnvironmentCache = nullptr;
    bool diffuseEnvironmentCached = false;
    bool reflectionEnvironmentCached = false;
    std::uint32_t drawWords[6] = {};
    zqShaderDrawStats stats;
    // Draw state.
    std::uint32_t cullKind = 0;
    std::uint32_t meshFlags = 0;

private:
    zqModelInstance() = default;
    void draw(zqGpuCommandBuffer* list, zqMatrix* boneBuffer);
    void drawMesh(zqGpuCommandBuffer* list, std::uint32_t i, zqModelMeshPlugin* plugin);
};

// Installs the chooser's reader of an instance's mesh facts.
void zqModelInstanceInstallReader();

// ---- draw helpers ----
// Binds a mesh's vertex streams: a plug-in's buffer replaces the stream it
// names; a stream with morph copies binds the copies of the morph list
// (count, then copy indices). List null: at once.
void zqModelDrawBindStreams(zqGpuCommandBuffer* list, const zqModelMesh* mesh,
                            const zqModelMeshPlugin* plugin, const std::uint32_t* morphList);
// The index buffer through a one-entry cache (null unbinds).
void zqModelDrawSetIndices(const zqGpuIndexBuffer* buffer);
void zqModelDrawCacheReset();
bool zqDrawCommandDraw(zqGpuCommandBuffer* list, const zqGpuVertexFormat* format, std::uint32_t kind,
                       std::uint32_t vertexCount);
bool zqDrawCommandDrawIndexed(zqGpuCommandBuffer* list, const zqGpuVertexFormat* format,
                              std::uint32_t kind, std::uint32_t vertexCount, std::uint32_t indexCount);
struct zqPointerPair {
    const void* pointer;
    std::uint32_t number;
};
std::uint32_t zqFindPair(const zqPointerPair* pairs, std::uint32_t count, const void* pointer,
                         std::uint32_t number);
void zqVec4Scale(zqVec4* v, float s);
