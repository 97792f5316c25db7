#pragma once
// Models: the shared, read-only description of a drawable object, built from
// a model resource ("ZQMDL", versions 1 and 2) that the caller keeps in
// memory. A model holds its meshes (vertex data in one shared device buffer,
// indices in one device buffer per drawn mesh), its bones, its materials,
// shading records and texture slots. Every resource is untrusted: a count,
// offset, size, index or element type that does not fit refuses the whole
// model, which then stays empty and is never drawn.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zq/zqGpuVertex.h"
#include "zq/zqMath.h"
#include "zq/zqRefObject.h"
#include "zq/zqTexKey.h"

class zqGpuIndexBuffer;
class zqGpuTexture;
class zqGpuVertexBuffer;
class zqGpuVertexFormat;
class zqModel;
class zqModelMesh;

// Record sizes of the container.
constexpr std::uint32_t kZqModelHeaderMin = 148;
constexpr std::uint32_t kZqModelBoneSize = 176;
constexpr std::uint32_t kZqModelMeshSize = 96;
constexpr std::uint32_t kZqModelStreamSize = 32;
constexpr std::uint32_t kZqModelStreamSizeV1 = 20;
constexpr std::uint32_t kZqModelShadingSize = 160;
constexpr std::uint32_t kZqModelMaterialSize = 80;
constexpr std::uint32_t kZqModelGroupSize = 48;
// Most vertex elements of one mesh, and the streams they may name.
constexpr std::uint32_t kZqModelMaxElements = 36;
constexpr std::uint32_t kZqModelStreams = 64;
constexpr std::uint32_t kZqModelUsages = 36;
// Most texture stage entries of a mesh.
constexpr std::uint32_t kZqModelMaxStages = 8;

// Usage codes.
enum : std::uint8_t {
    zqUsagePosition = 16,
    zqUsageNormal = 18,
    zqUsageColor = 19,
    zqUsageBlendWeight = 32,
    zqUsageBlendIndices = 33,
};

// The feature bit of a usage code (16..35), or -1.
int zqModelUsageBit(std::uint32_t usage);

// Set once at start-up by the model shader set-up: the material quality
// flags (2: byte 1, 4: byte 0, 8: byte 2 of every material record lowered
// from 3 to 2) and, at the low graphics quality level, the declaration of
// stream-0 blend indices as colour bytes.
extern std::uint32_t zqModelQualityFlags;
extern bool zqModelLowQualityBlendIndices;

// Model plug-ins: per model (kind 0) or per mesh (kind 1). Before the calls
// the plug-in is given the model or the mesh; then item(i) runs for every i
// below itemCount().
class zqModelPlugin {
public:
    virtual ~zqModelPlugin() = default;
    virtual std::uint32_t itemCount() = 0;
    virtual void item(std::uint32_t i) = 0;

    std::uint32_t kind = 0;
    zqModel* model = nullptr;
    zqModelMesh* mesh = nullptr;
};

// A vertex element of a mesh.
struct zqModelElement {
    std::uint8_t stream;
    std::uint8_t offset;
    std::uint8_t type;
    std::uint8_t usage;
    std::uint32_t streamRecord;  // index among the mesh's stream records
};

// A stream record of a mesh with where its vertex arrays live.
struct zqModelStream {
    std::uint8_t* data = nullptr;  // in the caller's resource
    std::uint32_t vertexCount = 0;
    std::uint8_t arrays = 0;
    std::uint8_t stride = 0;
    std::uint8_t perGroup = 0;
    std::uint8_t groups = 0;
    std::uint32_t firstElement = 0;  // index in the mesh's element list
    // Per vertex array: offset in the model's shared vertex buffer.
    std::vector<std::uint32_t> bufferOffset;
};

class zqModelMesh {
public:
    zqModelMesh() = default;
    ~zqModelMesh();
    zqModelMesh(const zqModelMesh&) = delete;
    zqModelMesh& operator=(const zqModelMesh&) = delete;

    // ---- readers ----
    std::uint32_t indexCount() const { return indices; }
    std::uint32_t vertexCount() const { return streams.empty() ? 0 : streams[0].vertexCount; }
    std::uint32_t primitiveKind() const { return primitive; }
    std::uint32_t stageCount() const;
    // Stage entry i: material index, combine value, texture-coordinate byte.
    std::uint16_t stageMaterial(std::uint32_t i) const;
    std::uint8_t stageCombine(std::uint32_t i) const;
    std::uint8_t stageTexcoord(std::uint32_t i) const;
    std::uint32_t shadingIndex() const;
    std::uint32_t boneCount() const;
    const std::uint8_t* boneListAddress() const;
    std::uint16_t bone(std::uint32_t i) const;
    // The index data (16- or 32-bit) in the model's header copy or resource.
    bool wideIndices() const { return wide; }
    std::uint32_t indexAt(std::uint32_t i) const;

    // ---- vertex access ----
    // Address of an element of a vertex in the caller's resource; null for
    // an element or vertex out of range.
    std::uint8_t* elementAddress(std::uint32_t element, std::uint32_t vertex) const;
    zqVec4 readElement(std::uint32_t usage, std::uint32_t vertex) const;
    // Nothing (the vector untouched) when the mask lacks the usage's bit.
    void readElementIfPresent(std::uint32_t usage, std::uint32_t vertex, zqVec4* out) const;
    void writePosition(std::uint32_t vertex, const zqVec4& value);
    void writePositionIfPresent(std::uint32_t vertex, const zqVec4& value);
    std::uint8_t* blendIndexAddress(std::uint32_t vertex) const;
    std::uint32_t elementOffset(std::uint32_t stream, std::uint32_t usage) const;
    bool hasUsage(std::uint32_t usage) const { return usage < kZqModelUsages && present[usage]; }
    // Processor-side copies (once).
    void makeCopies();

    // ---- parameters ----
    void setParameter(std::uint32_t id, const zqVec4& value);
    zqVec4 parameter(std::uint32_t id) const;

    const std::uint8_t* record = nullptr;  // in the model's header copy
    zqModel* model = nullptr;
    std::vector<zqModelStream> streams;
    zqGpuVertexBuffer* vertexBuffer = nullptr;  // the model's shared buffer
    zqGpuIndexBuffer* indexBuffer = nullptr;
    bool sorted = false;
    std::uint32_t listIndex = 0;
    std::uint32_t primitive = 0;
    std::uint32_t declarationMask = 0;  // without bits 28-31
    std::uint32_t passMask = 0;         // with them
    std::uint32_t version = 0;
    std::vector<zqModelElement> elements;
    // Signatures {stream, offset, type, usage, 0}, as the declaration gets
    // them.
    std::vector<zqGpuVertexElement> signatures;
    std::int8_t firstByUsage[kZqModelUsages];
    bool present[kZqModelUsages] = {};
    std::int8_t lastByStreamUsage[kZqModelStreams][kZqModelUsages];
    zqGpuVertexFormat* declaration = nullptr;
    std::uint32_t streamBytes[kZqModelStreams] = {};
    std::uint32_t blendCount = 0;
    std::uint32_t blendFlags = 0;
    zqVec4 values{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t stageMask = 0;
    std::uint32_t colourStages = 0;
    std::uint32_t flags = 0;
    std::uint32_t indices = 0;
    bool wide = false;
    const std::uint8_t* indexData = nullptr;  // in the loader's block while loading

    // Processor-side copies.
    bool hasCopies = false;
    std::vector<zqVec4> copyPositions;
    std::vector<zqVec4> copyNormals;
    std::vector<std::uint32_t> copyBlendIndices;
    std::vector<float> copyBlendWeights;
    std::vector<std::uint16_t> copyIndices;

    std::atomic<std::uint32_t> prepared{0};
    std::vector<std::uint8_t> parameterEnabled;
    std::vector<zqVec4> parameterValues;
};

class zqModel : public zqRefObject {
public:
    zqModel() = default;
    ~zqModel() override;

    // 0 when loaded, 1 when refused (the model then stays empty).
    std::uint32_t load(void* resource, std::size_t length, std::uint32_t pluginCount,
                       zqModelPlugin* const* plugins);

    // ---- accessors ----
    std::uint32_t meshCount() const { return static_cast<std::uint32_t>(drawn.size()); }
    std::uint32_t sortedMeshCount() const { return static_cast<std::uint32_t>(sortedMeshes.size()); }
    zqModelMesh* mesh(std::uint32_t i) const { return i < drawn.size() ? drawn[i] : nullptr; }
    zqModelMesh* sortedMesh(std::uint32_t i) const
    {
        return i < sortedMeshes.size() ? sortedMeshes[i] : nullptr;
    }
    std::uint32_t boneCount() const { return static_cast<std::uint32_t>(boneParents.size()); }
    const std::uint16_t* parents() const { return boneParents.data(); }
    const zqMatrix* initialMatrices() const { return boneMatrices.data(); }
    // Raw records in the header copy; null past their tables.
    const std::uint8_t* boneRecord(std::uint32_t i) const;
    const std::uint8_t* meshRecord(std::uint32_t i) const;
    const std::uint8_t* shadingRecord(std::uint32_t i) const;
    const std::uint8_t* materialRecord(std::uint32_t i) const;
    std::uint32_t shadingCount() const;
    std::uint32_t materialCount() const { return materials; }
    std::uint32_t groupCount() const;
    std::uint32_t visibilityCount() const;
    std::uint32_t weightCount() const;
    std::uint32_t textureSlotCount() const { return slots; }
    const char* textureSlotName(std::uint32_t slot) const;
    const zqTextureKey* textureSlotKey(std::uint32_t slot) const;
    // The corners of group 0 (zero without groups).
    void bounds(zqVec3* min, zqVec3* max) const;
    // The registry's texture for the slot's key.
    zqGpuTexture* texture(std::uint32_t slot) const;
    const std::uint8_t* trailingData(std::uint32_t* size) const;
    std::uint32_t headerWord(std::uint32_t offset) const;

    bool loaded = false;
    std::uint8_t* header = nullptr;  // 16-byte aligned copy of the header part
    std::uint32_t headerSize = 0;
    std::vector<zqModelMesh*> drawn;
    std::vector<zqModelMesh*> sortedMeshes;
    std::uint32_t slots = 0;
    std::uint32_t materials = 0;
    std::vector<zqTextureKey> keys;
    std::uint32_t version = 0;
    std::uint8_t loadingFinished = 0;
    zqGpuVertexBuffer* vertexBuffer = nullptr;
    std::vector<std::uint16_t> boneParents;
    std::vector<zqMatrix> boneMatrices;

private:
    void clear();
};

// A loaded model, or an empty one when the resource is refused; null only
// for a null resource. The caller keeps the resource (length bytes) alive and
// unmoved while the model lives: vertex streams point into it.
zqModel* zqModelCreate(void* resource, std::size_t length, std::uint32_t pluginCount,
                       zqModelPlugin* const* plugins);

// Version 1 to version 2 in a new block; false when the resource is damaged.
bool zqModelConvertV1(const std::uint8_t* data, std::uint32_t size, std::vector<std::uint8_t>* out);
