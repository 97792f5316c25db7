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

#include "zq/zqModelProgram.h"
#include "zq/zqShaderManager.h"

class zqGpuShader;
class zqGpuCommandBuffer;
class zqGpuShaderConstant;

// ---- draw callbacks ----------------------------------------------------------------

struct zqModelDrawContext;

// What a draw hands the callbacks and the chooser: the per-mesh draw record
// of the model instance (pass cache, constant tables and the draw's
// matrices); see zq/zqModelInstance.h.
using shaderDrawContext = zqModelDrawContext;

// The model drawing code's hooks that the callbacks call: the one-time
// preparation of a mesh's per-mesh parameter vectors, and the vertex
// features a draw leaves out of the mesh's feature mask.
using shaderPrepareMeshHook = void (*)(const shaderDrawContext* context);
using shaderFeatureDropHook = std::uint32_t (*)(const shaderDrawContext* context);
void shaderSetModelDrawHooks(shaderPrepareMeshHook prepare, shaderFeatureDropHook featureDrop);

// The callbacks of a technique: the program calls them through the model
// layer's callback interface; the draw contexts it hands them are always
// the model instance's per-mesh records.
class shaderDrawCallbacks : public zqShaderDrawCallbacks {
public:
    ~shaderDrawCallbacks() override = default;
    // Append one mesh's constant commands to a list / set them at once.
    virtual void recordConstants(zqGpuCommandBuffer* list, shaderDrawContext* context);
    virtual void applyConstants(shaderDrawContext* context);
    virtual void recordSubPass(std::uint32_t, std::uint32_t, std::uint32_t) {}
    virtual void applySubPass(std::uint32_t, std::uint32_t, std::uint32_t) {}
    virtual void beginSubPass(std::uint32_t) { dirty = 1; }
    virtual void hook() {}
    // Runs the mesh's one-time preparation when its prepare word moves from
    // 0 to 1, then sets it to 2; a word that is not 0 does nothing.
    virtual void prepareOnce(const shaderDrawContext* context);

    // The program's side.
    std::uint32_t featureMask(zqShaderDrawContext* context) override;
    void setConstants(zqGpuShaderConstant* const* vertex, zqGpuShaderConstant* const* pixel,
                      std::uint32_t count) override;
    void record(zqShaderDrawContext* context, zqGpuCommandBuffer* list) override;
    void markDirty() override { dirty = 1; }
    bool isDirty() override { return dirty != 0; }
    void apply(zqShaderDrawContext* context) override;
    void markSubPass(std::uint32_t p) override { beginSubPass(p); }
    void subPass(zqShaderDrawContext*, std::uint32_t) override {}

    // Which technique family's own parameters follow the standard ones.
    std::uint32_t kind = 0;
    const shaderDrawContext* context = nullptr;
    std::uint32_t word = 0;
    std::uint8_t dirty = 0;
    zqGpuShaderConstant* const* vertexConstants = nullptr;
    zqGpuShaderConstant* const* pixelConstants = nullptr;
    std::uint32_t parameterCount = 0;
    std::uint8_t recording = 0;
    zqGpuCommandBuffer* commandList = nullptr;
};

// The technique families of the draw callbacks.
enum shaderCallbackKind : std::uint32_t {
    shaderCallbacksStandard = 0,  // the standard sequence only
    shaderCallbacksStadiumBase,
    shaderCallbacksStadiumColour,
    shaderCallbacksStadiumReflection,
    shaderCallbacksStadiumGround,
    shaderCallbacksPlayerBase,
    shaderCallbacksPlayerHemisphere,
    shaderCallbacksPlayerSkinDepth,
    shaderCallbacksPlayerNormalBlend,
    shaderCallbacksPlayerNormalBlendHemisphere,
    shaderCallbacksMedal,
    shaderCallbacksInterface,
    shaderCallbacksDepth,
    // The static-table techniques: fixed registers, or the view parameter.
    shaderCallbacksFixedRegister,
    shaderCallbacksViewParameter,
};
// The family of a catalogue slot's callbacks.
std::uint32_t shaderCallbackKindOfSlot(std::uint32_t slot);
class shaderTechnique;
// The family of a built technique: fixed-table techniques take the fixed
// registers, but for the high and middle levels' depth techniques (slot 6
// the depth callbacks, slot 7, which samples the colour layer for its
// alpha, the view parameter).
std::uint32_t shaderCallbackKindOf(const shaderTechnique* technique, int quality, std::uint32_t slot);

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
    std::vector<zqShaderPassDesc> passes;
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
    const std::vector<zqShaderPassDesc>& passes() const;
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
    std::vector<zqShaderPassDesc> ownPasses;
    const shaderStaticTables* tables = nullptr;
};

// ---- technique programs ------------------------------------------------------------

// Builds the program of a technique's compiled shaders: its parameter names
// (the 53 standard ones when the technique asks, then its own), a pass for
// every entry of its table whose shaders exist, and its callbacks. The
// caller registers it.
zqShaderProgram* shaderTechniqueMakeProgram(shaderTechnique* technique,
                                            const std::vector<zqGpuShader*>& vertexShaders,
                                            const std::vector<zqGpuShader*>& pixelShaders);
// Takes a program out of the registry without destroying it.
void shaderProgramUnregister(const zqShaderProgram* program);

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
