#pragma once
// Shader programs of the model layer: the vertex and pixel shaders of a
// program's passes, keyed by a 32-bit pass id matched against a mesh's
// vertex feature mask, with the constant objects of a fixed list of
// parameter names per pass (draw code addresses parameters by their index in
// that list). Programs are registered by id in one registry; pass tables
// bind shader arrays to a program's passes. Also the device's pixel shader
// level, the model shader start-up and the cache of mesh vertex
// declarations. Main (device) thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zq/zqGpuVertex.h"

class zqGpuCommandBuffer;
class zqGpuShader;
class zqGpuShaderConstant;
class zqGpuTexture;
struct zqMatrix;
struct zqVec4;

// ---- parameter names ----------------------------------------------------------------------
constexpr std::uint32_t kZqShaderParamCount = 53;
extern const char* const kZqShaderParamNames[kZqShaderParamCount];
enum : std::uint32_t {
    zqParamCurNumBones = 0,
    zqParamViewProj = 4,
    zqParamMaterialDiffuse = 7,
    zqParamParallelLightDir = 14,
    zqParamMultiTextype = 34,
    zqParamTexMulCol = 35,
    zqParamTexcoordColor = 36,
    zqParamTexcoordExtra = 37,
    zqParamSamplerNormal = 39,
    zqParamBaseSampler = 45,
    zqParamTextureMatrix = 50,
};

// ---- the 16-way trie over 32-bit keys -------------------------------------------------------
// Eight levels of four bits, most significant nibble first.
class zqKeyTrie {
public:
    zqKeyTrie() = default;
    ~zqKeyTrie() { clear(); }
    zqKeyTrie(const zqKeyTrie&) = delete;
    zqKeyTrie& operator=(const zqKeyTrie&) = delete;

    // Replaces the value of a key already present.
    bool insert(std::uint32_t key, void* value);
    void* find(std::uint32_t key) const;
    void clear();

private:
    struct Node {
        void* slot[16] = {};
    };
    Node* root_ = nullptr;
    static void freeNode(Node* node, int level);
};

// ---- programs -------------------------------------------------------------------------------
struct zqShaderPass {
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexArray = 0;
    std::uint32_t firstPixel = 0;
    std::uint32_t pixelArray = 0;
    std::uint32_t alias = 0;  // 0: none
    std::uint32_t count = 0;  // shader pairs, 0..4
};

struct zqShaderDrawContext;

// What a technique gives the program for its draws.
class zqShaderDrawCallbacks {
public:
    virtual ~zqShaderDrawCallbacks() = default;
    // Feature bits this draw does not want.
    virtual std::uint32_t featureMask(zqShaderDrawContext* context) = 0;
    // The constant arrays of the chosen pass.
    virtual void setConstants(zqGpuShaderConstant* const* vertex, zqGpuShaderConstant* const* pixel,
                              std::uint32_t count) = 0;
    // Deferred: records the mesh's constants.
    virtual void record(zqShaderDrawContext* context, zqGpuCommandBuffer* list) = 0;
    // Immediate: marks dirty, answers whether it is, applies.
    virtual void markDirty() = 0;
    virtual bool isDirty() = 0;
    virtual void apply(zqShaderDrawContext* context) = 0;
    // Sub-pass p: told, then run when dirty.
    virtual void markSubPass(std::uint32_t p) = 0;
    virtual void subPass(zqShaderDrawContext* context, std::uint32_t p) = 0;
};

struct zqShaderDrawStats {
    const zqGpuShader* lastVertexShader = nullptr;
    const zqGpuShader* lastPixelShader = nullptr;
    std::uint32_t vertexShaderChanges = 0;
    std::uint32_t pixelShaderChanges = 0;
    std::uint32_t flags = 0;
};

class zqShaderProgram;

// The per-mesh draw record as program selection uses it.
struct zqShaderDrawContext {
    std::uint32_t lastKey = 0;
    const zqShaderPass* lastPass = nullptr;
    const zqShaderProgram* lastProgram = nullptr;
    const zqShaderPass* pass = nullptr;
    zqGpuVertexFormat* declaration = nullptr;
    bool declarationForDraw = false;  // built for this draw: release after it
    zqGpuShaderConstant* const* vertexConstants = nullptr;
    zqGpuShaderConstant* const* pixelConstants = nullptr;
    std::uint32_t parameterCount = 0;
    zqShaderDrawStats* stats = nullptr;
    // Releases a declaration built for the draw.
    void endDraw();
};

class zqShaderProgram {
public:
    virtual ~zqShaderProgram();
    zqShaderProgram(const zqShaderProgram&) = delete;
    zqShaderProgram& operator=(const zqShaderProgram&) = delete;

    static zqShaderProgram* create(const char* const* names, std::uint32_t count,
                                   std::uint32_t flags);

    void addPass(std::uint32_t id, zqGpuShader* const* vertex, zqGpuShader* const* pixel,
                 std::uint32_t n);
    void addAlias(std::uint32_t id, std::uint32_t target);
    // A stage comes from the same pass of a source program, or from the
    // array when one is given (its program is then ignored). Nothing is added
    // when a source has no such pass or another shader count; a source pass
    // that is an alias adds an alias to the same target.
    void addSharedPass(std::uint32_t id, const zqShaderProgram* vertexSource,
                       zqGpuShader* const* vertexArray, const zqShaderProgram* pixelSource,
                       zqGpuShader* const* pixelArray, std::uint32_t n);

    const zqShaderPass* findPass(std::uint32_t id) const;
    // Both forms answer the chosen pass's shader count (0: nothing to draw).
    std::uint32_t selectDeferred(zqShaderDrawContext* context, zqGpuCommandBuffer* list,
                                 std::uint32_t mask, zqGpuVertexFormat* declaration);
    std::uint32_t selectImmediate(zqShaderDrawContext* context, std::uint32_t mask,
                                  zqGpuVertexFormat* declaration,
                                  const zqGpuVertexElement* elements, std::uint32_t count);
    void subPassDeferred(std::uint32_t p, zqShaderDrawContext* context, zqGpuCommandBuffer* list);
    void subPassImmediate(std::uint32_t p, zqShaderDrawContext* context);

    // The constant object of a parameter in a pass's arrays (null when the
    // stage's shaders do not declare it).
    zqGpuShaderConstant* vertexConstant(const zqShaderPass* pass, std::uint32_t id) const;
    zqGpuShaderConstant* pixelConstant(const zqShaderPass* pass, std::uint32_t id) const;

    std::vector<zqGpuShader*> vertexShaders;
    std::vector<std::vector<zqGpuShaderConstant*>> vertexArrays;
    std::vector<zqGpuShader*> pixelShaders;
    std::vector<std::vector<zqGpuShaderConstant*>> pixelArrays;
    std::vector<std::string> names;
    std::uint32_t allowedKeys = 0x0FFFFFFF;
    zqShaderDrawCallbacks* callbacks = nullptr;
    zqKeyTrie passes;
    std::vector<std::unique_ptr<zqShaderPass>> passStore;
    const zqShaderPass* current = nullptr;

protected:
    zqShaderProgram() = default;

private:
    std::uint32_t choose(zqShaderDrawContext* context, std::uint32_t mask, std::uint32_t* key);
    void noteShaders(zqShaderDrawContext* context, const zqGpuShader* vs, const zqGpuShader* ps);
    zqShaderPass* enter(std::uint32_t id);
};

// ---- the program registry --------------------------------------------------------------------
class zqShaderProgramRegistry {
public:
    static constexpr std::uint32_t kSlots = 256;
    zqShaderProgramRegistry() = default;
    ~zqShaderProgramRegistry();
    zqShaderProgramRegistry(const zqShaderProgramRegistry&) = delete;
    zqShaderProgramRegistry& operator=(const zqShaderProgramRegistry&) = delete;

    // Takes the program; false (the program stays the caller's) when its id
    // has no slot. A replaced program is destroyed.
    bool add(std::uint32_t id, zqShaderProgram* program);
    zqShaderProgram* find(std::uint32_t id) const;
    // Destroys every program.
    void clear();

    zqShaderProgram* direct[kSlots] = {};
    zqShaderProgram* mapped[kSlots] = {};
    zqKeyTrie idMap;  // id -> slot + 1
};

zqShaderProgramRegistry* zqShaderProgramRegistryGet();
// Destroys the registry and its programs (the next Get makes a new one).
void zqShaderProgramRegistryDestroy();

// ---- pass tables ----------------------------------------------------------------------------
struct zqShaderPassDesc {
    std::uint32_t passId;
    std::uint32_t aliasId;
    std::uint32_t count;
    std::uint16_t vertex[4];
    std::uint16_t pixel[4];
    std::int32_t vertexSource;  // registry id; -1: the vertex count argument
    std::int32_t pixelSource;
};

void zqShaderProgramBindPasses(std::uint32_t passCount, zqShaderProgram* program,
                               std::uint32_t vertexCount, zqGpuShader* const* vertexArray,
                               std::uint32_t pixelCount, zqGpuShader* const* pixelArray,
                               const zqShaderPassDesc* table);

// ---- parameter handle commands --------------------------------------------------------------
// Each appends one record for every constant object the current pass of the
// context has for the parameter, vertex first, then pixel.
namespace zqShaderParam {
void setFloat(const zqShaderDrawContext* c, zqGpuCommandBuffer* list, std::uint32_t id, float x);
void setVector(const zqShaderDrawContext* c, zqGpuCommandBuffer* list, std::uint32_t id,
               const zqVec4* v);
void setViewProjection(const zqShaderDrawContext* c, zqGpuCommandBuffer* list, const zqMatrix* m);
void setMatrixTransposed(const zqShaderDrawContext* c, zqGpuCommandBuffer* list, std::uint32_t id,
                         const zqMatrix* m);
// Pixel stage only.
void setTexture(const zqShaderDrawContext* c, zqGpuCommandBuffer* list, std::uint32_t id,
                const zqGpuTexture* texture);
void setFilter(const zqShaderDrawContext* c, zqGpuCommandBuffer* list, std::uint32_t id,
               std::uint32_t state, std::uint32_t code);
void setAddress(const zqShaderDrawContext* c, zqGpuCommandBuffer* list, std::uint32_t id,
                std::uint32_t state, std::uint32_t code);
}  // namespace zqShaderParam

// ---- shader level and start-up ---------------------------------------------------------------
// The best pixel shader profile of a version word (0xFFFF0000 | major << 8
// | minor), or null when the device has none.
const char* zqShaderProfileName(std::uint32_t pixelShaderVersion);
// "ps_3_0" 0, "ps_2_a" 1, "ps_2_b" 2, "ps_2_0" 3, "ps_1_x" 4, other 0, none 6.
std::uint32_t zqShaderProfileLevelOf(const char* profile);
// The device's level, computed once.
std::uint32_t zqShaderProfileLevel();
void zqShaderProfileLevelReset();

// The three default textures the shading code binds.
struct zqModelDefaultTextures {
    zqGpuTexture* map = nullptr;          // key 2^62 + 0: 1x1 transparent black
    zqGpuTexture* environment = nullptr;  // key 2^62 + 256: black cube
    zqGpuTexture* blank = nullptr;        // key 2^62 + 1: 1x1 white
};
extern zqModelDefaultTextures zqModelTextures;
// The shading-state matrices (identity, flags clear after start-up).
struct zqShadingMatrix {
    float m[4][4];
    std::uint32_t flags;
};
extern zqShadingMatrix zqModelShadingMatrices[7];
void zqModelShaderInit();
// The start-up step right after zqModelShaderInit: the material quality
// flags (12 when the device reports capability bit 0x400, else 14) and, at
// graphics quality level 0, stream-0 blend indices declared as colour
// bytes.
void zqModelShaderSetQuality(std::uint32_t qualityLevel);
// Drops the references to the default textures.
void zqModelShaderReleaseDefaults();
// Shutdown: drops them and takes the system textures made by the start-up
// out of the key registry.
void zqModelShaderShutdown();

// ---- vertex declarations of meshes -------------------------------------------------------------
// The cached declaration of the elements whose usage bit is in the mask;
// made on a miss. Signatures match on their first four fields.
zqGpuVertexFormat* zqVertexDeclarationGet(const zqGpuVertexElement* elements, std::uint32_t count,
                                          std::uint32_t mask);
// An uncached declaration (at most 16 elements), owned by the caller.
zqGpuVertexFormat* zqVertexDeclarationBuild(const zqGpuVertexElement* elements, std::uint32_t count,
                                            std::uint32_t mask);
std::size_t zqVertexDeclarationCacheSize();
// Releases every cached declaration (shutdown, tests).
void zqVertexDeclarationCacheClear();
