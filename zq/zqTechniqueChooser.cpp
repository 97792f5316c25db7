/*
 * Turns a mesh's shading code into a technique slot and returns that slot's program for the
 * current output mode. choose gets the mesh facts through the installed reader, chooseProgram asks
 * chooseSlot for the slot, and programOf looks it up in gShaderTechniqueSets. Slot numbers depend
 * on the quality level, so the current chooser must match the catalogue in use. chooseSlot also
 * writes gShaderNormalBlendSlot and gShaderLowOutputs, which describe the mesh chosen last.
 */
#include "zq/zqTechniqueChooser.h"

#include "zq/zqModelDrawContext.h"

#include "zq/zqModel.h"

shaderChooser* gShaderChooser = nullptr;
std::uint32_t gShaderNormalBlendSlot = 0;
shaderLowOutputs gShaderLowOutputs;

namespace {

shaderMeshFactsReader gReader = nullptr;

// The low hex digit of the shading code indexes these tables: 0x111 reads kHair[1], slot 10.
const std::uint8_t kHair[] = {8, 10};
const std::uint8_t kFace[] = {11, 12, 12, 12, 12, 14, 15, 16};
const std::uint8_t kUniform[] = {17, 18, 18, 18, 19, 20, 21, 23, 24, 25, 26, 27};
const std::uint8_t kStadium[] = {28, 30, 31, 32, 34, 34};
const std::uint8_t kShadow[] = {1};
const std::uint8_t kShadow2[] = {1, 1, 28};
const std::uint8_t kInterface[] = {35, 36};
const std::uint8_t kDisplay[] = {37, 38};

// Each count must equal its table's length, as it is the only bound chooseSlot checks.
const shaderTechniqueGroup kHighGroups[] = {
    {0x110, 2, kHair},     {0x120, 8, kFace},     {0x130, 12, kUniform},  {0x210, 6, kStadium},
    {0x400, 1, kShadow},   {0x410, 3, kShadow2},  {0x500, 2, kInterface}, {0x600, 2, kDisplay},
};

const std::uint8_t kLowHair[] = {17, 17};
const std::uint8_t kLowFace[] = {12, 12, 12, 12, 12, 12, 12, 12};
const std::uint8_t kLowUniform[] = {12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12};
const std::uint8_t kLowStadium[] = {18, 18, 19, 18, 18, 18};
const std::uint8_t kLowInterface[] = {20, 20};
const std::uint8_t kLowDisplay[] = {12, 12};

// There are no 0x400 and 0x410 groups here, so at the low level those codes give slot 0 and no
// program.
const shaderTechniqueGroup kLowGroups[] = {
    {0x110, 2, kLowHair},     {0x120, 8, kLowFace},       {0x130, 12, kLowUniform},
    {0x210, 6, kLowStadium},  {0x500, 2, kLowInterface},  {0x600, 2, kLowDisplay},
};

shaderChooser gHigh(2);
shaderChooser gMiddle(1);
shaderChooser gLow(0);

zqShaderProgram* programOf(std::uint32_t slot, std::uint32_t mode)
{
    if (!gShaderTechniqueSets || slot >= shaderCatalogueSlots || !gShaderTechniqueSets[slot])
        return nullptr;
    return gShaderTechniqueSets[slot]->programs[mode & 3];
}

// Maps a stage value to a blend kind. chooseSlot has slots for kinds 1 to 3 only, so 4 and 0 both
// leave a two-layer mesh on slot 12.
std::uint8_t blendOf(std::uint8_t v)
{
    switch (v) {
    case 1:
    case 2:
    case 3:
        return v;
    case 6:
        return 4;
    default:
        return 0;
    }
}

// The first stage whose material is an ambient-occlusion map, or -1.
int aoStage(const shaderMeshFacts& f)
{
    const std::uint32_t n = f.stageCount < 8 ? f.stageCount : 8;
    for (std::uint32_t i = 0; i < n; ++i)
        if (f.stages[i].stageKind == 3)
            return int(i);
    return -1;
}

}  // namespace

void shaderSetMeshFactsReader(shaderMeshFactsReader reader) { gReader = reader; }

// Returns false and leaves out untouched when a pointer is null or the mesh's shading index has no
// record.
bool shaderMeshFactsOf(const zqModel* model, const zqModelMesh* mesh, std::uint32_t instanceFlags,
                       const std::uint8_t* textureMatrixBytes, std::uint32_t textureMatrixCount,
                       shaderMeshFacts* out)
{
    if (!model || !mesh || !out)
        return false;
    const std::uint32_t shading = mesh->shadingIndex();
    const std::uint8_t* record = shading < model->shadingCount() ? model->shadingRecord(shading) : nullptr;
    if (!record)
        return false;
    shaderMeshFacts f;
    // The code is stored low byte first: bytes 0x21, 0x01, 0, 0 give 0x121.
    f.shadingCode = std::uint32_t(record[20]) | (std::uint32_t(record[21]) << 8) |
                    (std::uint32_t(record[22]) << 16) | (std::uint32_t(record[23]) << 24);
    f.stageCount = mesh->stageCount() < 8 ? mesh->stageCount() : 8;
    for (std::uint32_t i = 0; i < f.stageCount; ++i) {
        f.stages[i].material = mesh->stageMaterial(i);
        f.stages[i].stageValue = mesh->stageCombine(i);
        const std::uint8_t* material =
            f.stages[i].material < model->materialCount() ? model->materialRecord(f.stages[i].material) : nullptr;
        // 0xFF marks a missing material; it matches neither kind 0 nor kind 3, so the stage counts
        // as no layer and no occlusion map.
        f.stages[i].stageKind = material ? material[13] : 0xFF;
    }
    f.instanceFlags = instanceFlags;
    f.textureMatrixAnimated =
        (textureMatrixBytes && shading < textureMatrixCount && textureMatrixBytes[shading] != 0) ? 1 : 0;
    *out = f;
    return true;
}

shaderChooser* shaderChooserOf(int quality)
{
    if (quality == 2)
        return &gHigh;
    if (quality == 1)
        return &gMiddle;
    return &gLow;
}

void shaderChooserMakeCurrent(int quality) { gShaderChooser = shaderChooserOf(quality); }

// Returns 0 when no technique fits. For 0x132 at the high level, group 0x130 and digit 2 give slot
// 18, and gShaderNormalBlendSlot becomes 5.
std::uint32_t shaderChooser::chooseSlot(const shaderMeshFacts& f)
{
    const std::uint32_t code = f.shadingCode;
    if (code == 0)
        return 0;
    const shaderTechniqueGroup* groups = level == 0 ? kLowGroups : kHighGroups;
    const std::size_t groupCount = level == 0 ? std::size(kLowGroups) : std::size(kHighGroups);
    const shaderTechniqueGroup* group = nullptr;
    for (std::size_t i = 0; i < groupCount; ++i)
        if (groups[i].codeGroup == (code & 0xFF0u)) {
            group = &groups[i];
            break;
        }
    if (!group || (code & 0xFu) >= group->count)
        return 0;
    std::uint32_t slot = group->slots[code & 0xFu];

    if (level != 0) {
        if (slot == 12 || slot == 18) {
            switch (code) {
            case 0x121: gShaderNormalBlendSlot = 0; break;
            case 0x122: gShaderNormalBlendSlot = 1; break;
            case 0x123: gShaderNormalBlendSlot = 2; break;
            case 0x124: gShaderNormalBlendSlot = 3; break;
            case 0x131: gShaderNormalBlendSlot = 4; break;
            case 0x132: gShaderNormalBlendSlot = 5; break;
            case 0x133: gShaderNormalBlendSlot = 6; break;
            default: break;
            }
        }
        // Swaps a slot for its counterpart built with NUM_TEXMATRIX. Slots without such a
        // counterpart stay as they are.
        if (f.textureMatrixAnimated) {
            if (slot == 11)
                slot = 13;
            else if (slot == 21)
                slot = 22;
            else if (slot == 28)
                slot = 29;
            else if (slot == 32)
                slot = 33;
        }
        // Slot 8 is built with the occlusion map and slot 9 without it, and only the middle
        // catalogue has slot 9. Bit 4 of the instance flags turns the map off even when a stage
        // has one.
        if (level == 1 && slot == 8) {
            const bool ao = aoStage(f) >= 0 && (f.instanceFlags & 4u) == 0;
            slot = ao ? 8 : 9;
        }
        return slot;
    }

    // Written for each mesh that reaches this point, so values from the mesh before do not carry
    // over.
    gShaderLowOutputs.code214or215 = (code == 0x214 || code == 0x215) ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        gShaderLowOutputs.colour[i] = code == 0x213 ? gShaderValues.reflectionColourScale[i] : 1.0f;
    gShaderLowOutputs.code110or111 = (code == 0x110 || code == 0x111) ? 1 : 0;
    // Counts only stages of kind 0. Two layers with the second of kind 2 give 12 + 2 = 14; three
    // layers need kind 1 twice for slot 16; anything else stays on 12.
    if (slot == 12) {
        std::uint32_t layers = 0;
        std::uint8_t second = 0, third = 0;
        const std::uint32_t n = f.stageCount < 8 ? f.stageCount : 8;
        for (std::uint32_t i = 0; i < n; ++i) {
            if (f.stages[i].stageKind != 0)
                continue;
            ++layers;
            if (layers == 2)
                second = blendOf(f.stages[i].stageValue);
            else if (layers == 3)
                third = blendOf(f.stages[i].stageValue);
        }
        if (layers == 2 && second >= 1 && second <= 3)
            slot = 12 + second;
        else if (layers == 3 && second == 1 && third == 1)
            slot = 16;
    } else if (slot == 17) {
        // The hair technique is kept only with an occlusion stage that bit 4 does not turn off;
        // otherwise the mesh is drawn with slot 12.
        if (f.stageCount == 0)
            slot = 12;
        else if (aoStage(f) < 0 || (f.instanceFlags & 4u) != 0)
            slot = 12;
    }
    return slot;
}

zqShaderProgram* shaderChooser::chooseProgram(const shaderMeshFacts& facts, std::uint32_t mode)
{
    const std::uint32_t slot = chooseSlot(facts);
    if (slot == 0)
        return nullptr;
    switch (mode) {
    case 0:
        return programOf(slot, 0);
    case 2:
    case 3:
        // The low level's slots 6 and 7 are pixel-only sets that draw no
        // depth: its meshes are left out of the depth passes.
        if (level == 0)
            return nullptr;
        // The depth techniques serve all meshes, so the mesh's own slot matters here only in being
        // nonzero.
        return programOf(mode == 2 ? 6 : 7, 0);
    default:
        // Mode 1 has no programs; other modes none either.
        return nullptr;
    }
}

zqShaderProgram* shaderChooser::choose(const shaderDrawContext* context)
{
    // The context is remembered even when no program is found; a null context leaves the earlier
    // values in place.
    if (context) {
        instance = context->instance;
        model = context->model;
        mesh = context->mesh;
    }
    shaderMeshFacts facts;
    if (!gReader || !context || !gReader(context, &facts))
        return nullptr;
    return chooseProgram(facts, shaderOutputMode());
}
