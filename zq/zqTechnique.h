#pragma once
// Shader techniques: how one kind of model surface is drawn. A technique
// carries the compile records of its vertex and pixel shaders (the names
// under which the shader pack holds them) and a pass table that says, for
// every vertex layout a mesh can have, which vertex and pixel shader draw
// it. Described techniques generate all of this from a description; the
// low-quality ones and a few special ones point at fixed tables.
//
// The technique catalogue holds the techniques of the run's quality level
// in 39 slots; the shader manager turns every filled slot into a program.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zq/zqShaderManager.h"

class zqGpuShader;
class zqGpuCommandList;

// ---- draw callbacks ----------------------------------------------------------------

// What a draw hands the callbacks and the chooser: the model instance, the
// model and the mesh being drawn, and the mesh's prepare word (0 when the
// mesh is made).
struct shaderDrawContext {
    void* instance = nullptr;
    void* model = nullptr;
    void* mesh = nullptr;
    std::atomic<std::uint32_t>* prepareWord = nullptr;
};

// The model drawing code's hooks that the callbacks call: the one-time
// preparation of a mesh's per-mesh parameter vectors, and the vertex
// features a draw leaves out of the mesh's feature mask.
using shaderPrepareMeshHook = void (*)(const shaderDrawContext* context);
using shaderFeatureDropHook = std::uint32_t (*)(const shaderDrawContext* context);
void shaderSetModelDrawHooks(shaderPrepareMeshHook prepare, shaderFeatureDropHook featureDrop);

class shaderDrawCallbacks {
public:
    virtual ~shaderDrawCallbacks() = default;
    // Append one mesh's constant commands to a list / set them at once.
    virtual void recordConstants(zqGpuCommandList* list, const shaderDrawContext* context);
    virtual void applyConstants(const shaderDrawContext* context);
    virtual void markDirty() { dirty = 1; }
    virtual void recordSubPass(std::uint32_t, std::uint32_t, std::uint32_t) {}
    virtual void applySubPass(std::uint32_t, std::uint32_t, std::uint32_t) {}
    virtual void beginSubPass(std::uint32_t) { dirty = 1; }
    virtual void hook() {}
    virtual std::uint32_t featureMask(const shaderDrawContext* context);
    // Runs the mesh's one-time preparation when its prepare word moves from
    // 0 to 1, then sets it to 2; a word that is not 0 does nothing.
    virtual void prepareOnce(const shaderDrawContext* context);

    const shaderDrawContext* context = nullptr;
    std::uint32_t word = 0;
    std::uint8_t dirty = 0;
    const void* vertexConstants = nullptr;
    const void* pixelConstants = nullptr;
    std::uint32_t parameterCount = 0;
    std::uint8_t recording = 0;
    zqGpuCommandList* commandList = nullptr;
};

// ---- pass tables -------------------------------------------------------------------

// One pass of a technique: which vertex and pixel shaders (indices into the
// technique's shader lists) draw the meshes whose feature mask is the pass
// id, or the pass it stands for, or a program whose shaders it shares.
struct shaderPassDesc {
    std::uint32_t passId = 0;
    std::uint32_t aliasPassId = 0;
    std::uint32_t shaderCount = 0;
    std::uint16_t vertexIndex[4] = {};
    std::uint16_t pixelIndex[4] = {};
    std::int32_t vertexSourceProgram = 0;
    std::int32_t pixelSourceProgram = 0;
};

// ---- techniques --------------------------------------------------------------------

// Vertex formats of the generated shaders: name and feature bits.
constexpr std::uint32_t shaderVertexFormatCount = 4;
extern const char* const shaderVertexFormatNames[shaderVertexFormatCount];
extern const std::uint32_t shaderVertexFormatBits[shaderVertexFormatCount];
extern const std::uint32_t shaderBoneBits[5];
extern const std::uint32_t shaderTexcoordBits[5];
// The pass id (mesh feature mask) of a layout.
std::uint32_t shaderPassId(std::uint32_t format, std::uint32_t bones, std::uint32_t texcoords);
// "%s_%3s%1d%1d.%s"
std::string shaderGeneratedName(const char* base, std::uint32_t format, std::uint32_t a, std::uint32_t b,
                                const char* extension);

struct shaderTechniqueDesc {
    const char* sourceFiles[4] = {};
    const char* vertexEntry = "VSmain";
    const char* pixelEntry = "PSmain";
    const char* vertexExtension = "vso";
    const char* pixelExtension = "pso";
    std::uint8_t formatFlags[4] = {};
    std::uint32_t lowestBones = 0;
    std::uint32_t highestBones = 0;
    std::uint32_t lowestTexcoords = 0;
    std::uint32_t highestTexcoords = 0;
    std::uint32_t colourTextures = 0;
    std::uint32_t parameterCount = 0;
    const char* const* parameterNames = nullptr;
    std::uint32_t standardNames = 1;
};

constexpr std::uint32_t shaderTechniqueGenerated = 1;
constexpr std::uint32_t shaderTechniqueStatic = 2;
constexpr std::uint32_t shaderTechniqueNameSize = 32;

// The fixed tables a static technique points at.
struct shaderStaticTables {
    std::vector<shaderCompileRecord> vertexRecords;
    std::vector<shaderCompileRecord> pixelRecords;
    std::vector<shaderPassDesc> passes;
    std::vector<const char*> parameterNames;
    std::uint8_t standardNames = 1;
};

class shaderTechnique {
public:
    shaderTechnique();
    virtual ~shaderTechnique();
    shaderTechnique(const shaderTechnique&) = delete;
    shaderTechnique& operator=(const shaderTechnique&) = delete;

    virtual shaderDrawCallbacks* callbacks() { return &drawCallbacks; }
    // The parameter hooks that a technique overrides: one float, and a
    // colour. Every other hook of a technique does nothing.
    virtual void setFloatParameter(std::uint32_t, float) {}
    virtual void setColourParameter(std::uint32_t, const float*) {}

    // Generates the compile records, file names and passes.
    void setUp(const shaderTechniqueDesc& description);
    // Points the lists at fixed tables (state 2).
    void useStatic(const shaderStaticTables* tables);
    // Frees what the set-up generated.
    void release();
    // Appends to the name, bounded to the 31 characters of the field.
    void appendName(const char* text);

    const std::vector<shaderCompileRecord>& vertexRecords() const;
    const std::vector<shaderCompileRecord>& pixelRecords() const;
    const std::vector<shaderPassDesc>& passes() const;
    std::uint32_t parameterCount() const;
    const char* parameterName(std::uint32_t i) const;
    std::uint8_t standardNames() const;

    shaderTechniqueDesc description;
    std::uint32_t state = 0;
    char name[shaderTechniqueNameSize] = {};
    shaderMacroList vertexMacros;
    shaderMacroList pixelMacros;
    shaderDrawCallbacks drawCallbacks;

private:
    std::vector<shaderCompileRecord> ownVertexRecords;
    std::vector<shaderCompileRecord> ownPixelRecords;
    std::vector<shaderPassDesc> ownPasses;
    const shaderStaticTables* tables = nullptr;
};

// ---- technique programs ------------------------------------------------------------

// The program built for a catalogue slot: the shaders of the technique
// (one reference each), its passes by pass id, its parameter names and the
// technique's draw callbacks.
class shaderTechniqueProgram {
public:
    ~shaderTechniqueProgram();
    struct Pass {
        std::uint32_t aliasPassId = 0;
        std::vector<zqGpuShader*> vertexShaders;  // one reference each
        std::vector<zqGpuShader*> pixelShaders;
    };
    // The pass of a pass id after its aliases, or null.
    const Pass* findPass(std::uint32_t passId) const;

    std::uint32_t id = 0;
    std::vector<std::pair<std::uint32_t, Pass>> passes;
    std::vector<std::string> parameterNames;
    shaderDrawCallbacks* callbacks = nullptr;
};

// Binds a pass table: indices out of range skip the pass; an alias adds an
// alias pass; a null shader list takes the stage from the registered
// program named by the pass (or by the count when that is -1).
void shaderProgramBindPasses(shaderTechniqueProgram* program, const std::vector<zqGpuShader*>* vertexShaders,
                             std::int32_t vertexCount, const std::vector<zqGpuShader*>* pixelShaders,
                             std::int32_t pixelCount, const std::vector<shaderPassDesc>& passes);

// The registry of technique programs: 0x80000000 + n are its directly
// indexed slots (n below 256).
void shaderProgramRegister(std::uint32_t id, shaderTechniqueProgram* program);
void shaderProgramUnregister(std::uint32_t id);
shaderTechniqueProgram* shaderProgramFind(std::uint32_t id);

// The 53 standard parameter names of model programs.
constexpr std::uint32_t shaderStandardParameterCount = 53;
extern const char* const shaderStandardParameterNames[shaderStandardParameterCount];

// ---- the catalogue -----------------------------------------------------------------

constexpr std::uint32_t shaderCatalogueSlots = 39;
// The catalogue of the run (null before the build and after the end).
extern shaderTechnique** gShaderCatalogue;
// Per-slot program sets.
extern shaderSet** gShaderTechniqueSets;

// Fill an allocated, zeroed catalogue of 39 slots.
void shaderCatalogueBuildHigh(shaderTechnique** catalogue);
void shaderCatalogueBuildMiddle(shaderTechnique** catalogue);
void shaderCatalogueBuildLow(shaderTechnique** catalogue);
// Quality 2 high, 1 middle, any other low.
void shaderCatalogueBuild(int quality, shaderTechnique** catalogue);
// Destroys every technique of the slots.
void shaderCatalogueDestroy(shaderTechnique** catalogue);
