#pragma once
// Technique choice for a mesh: the chooser of the run's quality level maps
// the mesh's shading code through its group table to a catalogue slot,
// refines the slot by what the mesh and the model instance carry, and
// answers the program of that slot for the shader manager's output mode.
#include <cstdint>

#include "zq/zqTechnique.h"

// One texture-stage entry of a mesh, with the stage kind of its material
// (0 colour layer, 3 ambient-occlusion map, ...).
struct shaderStageFacts {
    std::uint16_t material = 0;
    std::uint8_t stageValue = 0;
    std::uint8_t stageKind = 0;
};

// What a choice reads of a mesh draw.
struct shaderMeshFacts {
    std::uint32_t shadingCode = 0;
    std::uint32_t stageCount = 0;  // at most 8
    shaderStageFacts stages[8];
    // The instance's flag word (bit 2: ambient occlusion off) and whether
    // it animates the texture matrix of the mesh's shading record.
    std::uint32_t instanceFlags = 0;
    std::uint8_t textureMatrixAnimated = 0;
};

class zqModel;
class zqModelMesh;

// The facts of a mesh of a model: the shading code of its shading record
// (byte 20), its stage entries and the stage kind of each entry's material
// (byte 13), with the instance's flag word and its table of one
// texture-matrix byte per shading record. False (facts untouched) when the
// mesh's shading record is not in the model; a stage whose material is not
// there counts as neither a colour layer nor an ambient-occlusion map.
bool shaderMeshFactsOf(const zqModel* model, const zqModelMesh* mesh, std::uint32_t instanceFlags,
                       const std::uint8_t* textureMatrixBytes, std::uint32_t textureMatrixCount,
                       shaderMeshFacts* out);

// The model layer fills the facts from a draw context; false when it
// cannot (the mesh is then drawn with no catalogue program).
using shaderMeshFactsReader = bool (*)(const shaderDrawContext* context, shaderMeshFacts* out);
void shaderSetMeshFactsReader(shaderMeshFactsReader reader);

struct shaderTechniqueGroup {
    std::uint32_t codeGroup;
    std::uint32_t count;
    const std::uint8_t* slots;
};

class shaderChooser {
public:
    explicit shaderChooser(int level) : level(level) {}
    virtual ~shaderChooser() = default;
    // The program for the draw, or null.
    virtual zqShaderProgram* choose(const shaderDrawContext* context);
    // The catalogue slot for the facts (0 when none), with the level's
    // refinements and their side values; then the program of the output
    // mode.
    std::uint32_t chooseSlot(const shaderMeshFacts& facts);
    zqShaderProgram* chooseProgram(const shaderMeshFacts& facts, std::uint32_t outputMode);

    void* instance = nullptr;
    void* model = nullptr;
    void* mesh = nullptr;
    int level;  // 0 low, 1 middle, 2 high
};

// The chooser of a level, and the current one.
shaderChooser* shaderChooserOf(int quality);
extern shaderChooser* gShaderChooser;
void shaderChooserMakeCurrent(int quality);

// Set by the high and middle choosers when they choose slot 12 or 18.
extern std::uint32_t gShaderNormalBlendSlot;
// Set by the low chooser on every successful group look-up.
struct shaderLowOutputs {
    std::uint8_t code214or215 = 0;
    float colour[4] = {1, 1, 1, 1};
    std::uint8_t code110or111 = 0;
};
extern shaderLowOutputs gShaderLowOutputs;
