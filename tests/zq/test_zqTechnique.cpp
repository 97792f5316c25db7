// Techniques: generated compile records, names, macros and passes; the
// catalogue of each quality level; the choice of a technique for a mesh.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "zq/zqModelDrawContext.h"
#include "zq/zqTechnique.h"
#include "zq/zqTechniqueChooser.h"

namespace {

// Carries nothing but a name. Tests construct it with the name before calling setUp, because the
// generated file names start with it: "N" leads to N_b__13.pso.
class TestTechnique : public shaderTechnique {
public:
    explicit TestTechnique(const char* n) { appendName(n); }
};

// Packs a technique description into one call. Bit j of formats switches on format j, so 1 | 4
// enables formats 0 and 2, which appear in file names as b__ and bvd, while 2 enables n__ alone.
// Both ends of the bone and texture-coordinate ranges are inclusive: 1 to 4 gives four counts.
shaderTechniqueDesc describe(std::uint8_t formats, std::uint32_t bLo, std::uint32_t bHi, std::uint32_t tLo,
                             std::uint32_t tHi, std::uint32_t colour)
{
    shaderTechniqueDesc d;
    for (int j = 0; j < 4; ++j) {
        // Every format gets a source file, even a disabled one, so formatFlags alone decides which
        // formats produce records.
        d.sourceFiles[j] = "src.vsh";
        d.formatFlags[j] = (formats >> j) & 1;
    }
    d.lowestBones = bLo;
    d.highestBones = bHi;
    d.lowestTexcoords = tLo;
    d.highestTexcoords = tHi;
    d.colourTextures = colour;
    return d;
}

// Macro lists are flat: names at even positions, each followed by its value. The first match wins,
// and "(none)" marks a missing name, so a test can tell an absent macro from one whose value is
// "0".
std::string macroValue(const std::vector<std::string>& macros, const std::string& name)
{
    // The i + 1 bound keeps the value in range even if a list ends on a name without its value.
    for (std::size_t i = 0; i + 1 < macros.size(); i += 2)
        if (macros[i] == name)
            return macros[i + 1];
    return "(none)";
}

// Owns one quality level's techniques for the length of a test. The slots array is nulled by its
// initialiser before the constructor body runs, so a slot that the build leaves alone reads as
// null, which the slot tests rely on.
struct Catalogue {
    explicit Catalogue(int quality) { shaderCatalogueBuild(quality, slots); }
    ~Catalogue() { shaderCatalogueDestroy(slots); }
    shaderTechnique* slots[shaderCatalogueSlots] = {};
};

// Looks for the format right after an underscore in the vertex file names, so "b__" matches
// N_b__01.vso. Only vertex records are examined.
bool hasFormat(const shaderTechnique* t, const char* format)
{
    for (const auto& r : t->vertexRecords())
        if (r.fileName.find(std::string("_") + format) != std::string::npos)
            return true;
    return false;
}

}  // namespace

TEST(Technique, SetUpGeneratesRecordsNamesAndPasses)
{
    TestTechnique t("N");
    // Two formats, four texture-coordinate counts and one bone count give 2 x 4 x 1 = 8 vertex
    // records. Pixel shaders do not vary by bone count, so there are 8 of them as well.
    t.setUp(describe(1 | 4, 0, 0, 1, 4, 3));
    ASSERT_EQ(t.pixelRecords().size(), 8u);
    ASSERT_EQ(t.vertexRecords().size(), 8u);
    ASSERT_EQ(t.passes().size(), 8u);
    // The two digits differ by shader kind. In a pixel name they are the texture-coordinate count
    // and the colour textures (13 is 1 and 3); in a vertex name they are the bone count and the
    // texture-coordinate count (01 is 0 and 1). Formats form the outer order, so bvd starts at
    // record 4.
    const char* pixels[] = {"N_b__13.pso", "N_b__23.pso", "N_b__33.pso", "N_b__43.pso",
                            "N_bvd13.pso", "N_bvd23.pso", "N_bvd33.pso", "N_bvd43.pso"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(t.pixelRecords()[i].fileName, pixels[i]);
    EXPECT_EQ(t.vertexRecords()[0].fileName, "N_b__01.vso");
    EXPECT_EQ(t.vertexRecords()[4].fileName, "N_bvd01.vso");
    EXPECT_EQ(t.state, shaderTechniqueGenerated);
    // Each pass names its own vertex shader and the pixel shader of its
    // texture-coordinate count.
    for (std::size_t v = 0; v < 8; ++v) {
        // Vertex and pixel indices run in step here only because there is a single bone count.
        // With several, the vertex list is longer than the pixel list and passes have to share
        // pixel shaders.
        EXPECT_EQ(t.passes()[v].vertex[0], v);
        EXPECT_EQ(t.passes()[v].pixel[0], v);
        EXPECT_EQ(t.passes()[v].count, 1u);
    }
    EXPECT_EQ(t.passes()[0].passId, 0x4u | 0x100u | 1u);
    EXPECT_EQ(macroValue(t.vertexRecords()[1].macros, "NUM_TEXCOORD"), "2");
    EXPECT_EQ(macroValue(t.vertexRecords()[1].macros, "NUM_BONEINDEX"), "0");
    EXPECT_EQ(macroValue(t.pixelRecords()[2].macros, "NUM_COLORTEX"), "3");
}

TEST(Technique, ZeroTexcoordsGiveColourDigitZeroAndBonesMultiply)
{
    TestTechnique t("T");
    // The colour count passed in is 3, but a shader with no texture coordinates gets 0 in both its
    // name and its NUM_COLORTEX macro. Hence T_n__00.pso comes next to T_n__13.pso from the same
    // description.
    t.setUp(describe(2, 1, 3, 0, 1, 3));
    // One format, two texture-coordinate counts, three bone counts.
    ASSERT_EQ(t.pixelRecords().size(), 2u);
    ASSERT_EQ(t.vertexRecords().size(), 6u);
    EXPECT_EQ(t.pixelRecords()[0].fileName, "T_n__00.pso");
    EXPECT_EQ(macroValue(t.pixelRecords()[0].macros, "NUM_COLORTEX"), "0");
    EXPECT_EQ(t.pixelRecords()[1].fileName, "T_n__13.pso");
    // The first and last records show the ends of both ranges: 10 is one bone with no texture
    // coordinates, 31 is three bones with one.
    EXPECT_EQ(t.vertexRecords()[0].fileName, "T_n__10.vso");
    EXPECT_EQ(t.vertexRecords()[5].fileName, "T_n__31.vso");
    // Format 1, two bones, two texture coordinates.
    EXPECT_EQ(shaderPassId(1, 2, 2), 0x100C387u);
}

// The limit of 32 counts strings, not pairs. Fifteen own pairs take 30 entries, which leaves room
// for exactly one generated pair. That makes the order of the generated macros visible: the pixel
// list keeps NUM_TEXCOORD, the vertex list keeps NUM_BONEINDEX, and what follows is dropped
// without an error.
TEST(Technique, MacroListsAreCutAtThirtyTwo)
{
    static const char* const kFill[] = {"A", "1"};
    TestTechnique t("M");
    // Appending the same pair repeatedly does not merge it, so the count really reaches 30.
    for (int i = 0; i < 15; ++i) {
        t.vertexMacros.appendPair(kFill[0], kFill[1]);
        t.pixelMacros.appendPair(kFill[0], kFill[1]);
    }
    ASSERT_EQ(t.vertexMacros.count, 30u);
    t.setUp(describe(1, 0, 0, 1, 1, 1));
    const auto& p = t.pixelRecords()[0].macros;
    ASSERT_EQ(p.size(), 32u);
    EXPECT_EQ(p[30], "NUM_TEXCOORD");
    EXPECT_EQ(p[31], "1");
    const auto& v = t.vertexRecords()[0].macros;
    ASSERT_EQ(v.size(), 32u);
    EXPECT_EQ(v[30], "NUM_BONEINDEX");
    EXPECT_EQ(macroValue(v, "NUM_TEXCOORD"), "(none)");
}

TEST(Technique, MacroListOperations)
{
    shaderMacroList l;
    static const char* const kStatic[] = {"A", "1", "B", "2", "", "C", nullptr};
    // Copying stops at an empty name as well as at a null. The "" in position 4 therefore ends the
    // list with count 4, "C" is not taken, and a null follows the last entry.
    l.assign(kStatic);
    EXPECT_EQ(l.count, 4u);
    EXPECT_EQ(l.entries[4], nullptr);
    shaderMacroList big;
    for (int i = 0; i < 15; ++i)
        big.appendPair("X", "1");
    // 30 entries plus 4 would be 34. Only the first pair of l fits, so entry 31 is the value "1"
    // that belongs to "A".
    big.append(l);
    EXPECT_EQ(big.count, 32u);
    EXPECT_STREQ(big.entries[31], "1");
    // setPair replaces the whole list instead of adding to it. Entry 2 still held an "X" from the
    // loop, so the null there shows that the list is ended again after the new pair.
    big.setPair("N", "V");
    EXPECT_EQ(big.count, 2u);
    EXPECT_STREQ(big.entries[0], "N");
    EXPECT_EQ(big.entries[2], nullptr);
}

TEST(TechniqueCatalogue, SlotsByQualityLevel)
{
    // A slot number has meaning only together with its level: slot 14 holds different techniques
    // at the high and low levels. Slot 0 stays empty at all three, which lets the chooser return 0
    // for "no technique".
    Catalogue high(2), middle(1), low(0);
    // High: 1, 6, 7, 8, 10..38; middle adds 9; low: 1..20.
    for (std::uint32_t s = 0; s < shaderCatalogueSlots; ++s) {
        const bool h = s == 1 || s == 6 || s == 7 || s == 8 || s >= 10;
        EXPECT_EQ(high.slots[s] != nullptr, h) << s;
        EXPECT_EQ(middle.slots[s] != nullptr, h || s == 9) << s;
        EXPECT_EQ(low.slots[s] != nullptr, s >= 1 && s <= 20) << s;
    }
    EXPECT_STREQ(middle.slots[9]->name, "shmsPlHairNearAoOff");
    EXPECT_EQ(std::strlen(middle.slots[9]->name), 19u);
    EXPECT_STREQ(high.slots[35]->name, "shmsIf");
    EXPECT_STREQ(high.slots[37]->name, "shmsDmTrophy");
    EXPECT_STREQ(high.slots[28]->name, "shmsStStable");
    EXPECT_EQ(low.slots[12]->state, shaderTechniqueStatic);
    EXPECT_EQ(high.slots[6]->state, shaderTechniqueStatic);
}

TEST(TechniqueCatalogue, RowsShapeTheGeneratedShaders)
{
    Catalogue high(2);
    // FixSky gives a file for bvd but does not build it.
    shaderTechnique* sky = high.slots[34];
    EXPECT_TRUE(hasFormat(sky, "b__"));
    EXPECT_FALSE(hasFormat(sky, "bvd"));
    // BallBC: bone count 0 only; Anime: 0 to 4 with one texture coordinate.
    for (const auto& r : high.slots[26]->vertexRecords())
        EXPECT_EQ(macroValue(r.macros, "NUM_BONEINDEX"), "0");
    // Five bone counts with one texture-coordinate count give 5 vertex records, but only one pixel
    // record, since bones do not multiply the pixel side.
    EXPECT_EQ(high.slots[31]->vertexRecords().size(), 5u);
    EXPECT_EQ(high.slots[31]->pixelRecords().size(), 1u);
    // Face: n__ only, 5 bones x 4 texture coordinates.
    EXPECT_EQ(high.slots[11]->vertexRecords().size(), 20u);
    EXPECT_EQ(high.slots[11]->pixelRecords()[0].fileName, "shmsPlFace_n__13.pso");
    // Stadium lists differ only by NUM_SHAPE, which only the vertex list has.
    const shaderTechnique* st = high.slots[28];
    // One additional pair is two entries, and it stands at the front, so pixel entry i has to be
    // compared with vertex entry i + 2.
    ASSERT_EQ(st->vertexMacros.count, st->pixelMacros.count + 2);
    EXPECT_STREQ(st->vertexMacros.entries[0], "NUM_SHAPE");
    for (std::uint32_t i = 0; i < st->pixelMacros.count; ++i)
        EXPECT_STREQ(st->vertexMacros.entries[i + 2], st->pixelMacros.entries[i]);
    // Player base pairs come first, the technique's after them.
    EXPECT_STREQ(high.slots[14]->vertexMacros.entries[0], "NUM_SHAPE");
    // Entries 0 to 5 are the three base pairs, so the technique's own first macro name is at index
    // 6.
    EXPECT_STREQ(high.slots[14]->vertexMacros.entries[6], "SH_ENABLE_PLAYERDETAIL");
    // Own parameters: player table, standard names first.
    EXPECT_EQ(high.slots[14]->parameterCount(), 7u);
    EXPECT_STREQ(high.slots[14]->parameterName(4), "shHemiSphereColor");
    EXPECT_EQ(high.slots[35]->parameterCount(), 0u);
    EXPECT_EQ(high.slots[14]->standardNames(), 1);
}

TEST(TechniqueCatalogue, LowLevelSetsHaveTheirSizes)
{
    Catalogue low(0);
    // Indexed by slot number; the 0 in front only fills the place of the empty slot 0.
    const std::size_t sizes[] = {0, 80, 40, 8, 20, 5};
    for (int s = 1; s <= 5; ++s)
        EXPECT_EQ(low.slots[s]->vertexRecords().size(), sizes[s]) << s;
    for (int s = 6; s <= 11; ++s)
        EXPECT_EQ(low.slots[s]->pixelRecords().size(), 1u) << s;
    EXPECT_EQ(low.slots[13]->pixelRecords()[0].fileName, "shmsSm1PsTex2o.pso");
    EXPECT_EQ(macroValue(low.slots[14]->pixelRecords()[0].macros, "SHCNF_TEXBLEND2"), "2");
    EXPECT_EQ(low.slots[17]->vertexRecords().size(), 40u);
    // Slot 17 has the same number of vertex records as slot 2 (40) and starts with the same vertex
    // file.
    EXPECT_EQ(low.slots[17]->vertexRecords()[0].fileName, low.slots[2]->vertexRecords()[0].fileName);
}

TEST(TechniqueCallbacks, PrepareRunsOnceAndBaseOperations)
{
    // Static so that the lambda below can count without capturing; a lambda with no captures
    // converts to a plain function pointer.
    static int prepared = 0;
    shaderSetModelDrawHooks([](const shaderDrawContext*) { ++prepared; },
                            [](const shaderDrawContext*) -> std::uint32_t { return 0x30u; });
    std::atomic<std::uint32_t> word{0};
    shaderDrawContext ctx;
    ctx.prepareWord = &word;
    shaderDrawCallbacks cb;
    // The word starts at 0, meaning not prepared. The first call runs the hook and leaves 2; the
    // second sees 2 and skips it.
    cb.prepareOnce(&ctx);
    cb.prepareOnce(&ctx);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(word.load(), 2u);
    word = 1;  // another caller is preparing it
    // With the word at 1 the call returns without running the hook and without waiting for 2. This
    // test has one thread, so a wait would never end.
    cb.prepareOnce(&ctx);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(cb.featureMask(&ctx), 0x30u);
    cb.beginSubPass(3);
    EXPECT_EQ(cb.dirty, 1);
    // The hooks are shared by the whole program, so they are cleared to keep later tests from
    // reaching these lambdas.
    shaderSetModelDrawHooks(nullptr, nullptr);
}

// ---- choice ------------------------------------------------------------------------

namespace {

// Builds the chooser's input without a model. Each pair is a stage kind and a stage value. At most
// eight stages are copied while stageCount takes the full list size, so keep lists to eight or
// fewer.
shaderMeshFacts facts(std::uint32_t code, std::vector<std::pair<std::uint8_t, std::uint8_t>> stages = {},
                      std::uint32_t flags = 0, std::uint8_t texMatrix = 0)
{
    shaderMeshFacts f;
    f.shadingCode = code;
    f.stageCount = std::uint32_t(stages.size());
    for (std::size_t i = 0; i < stages.size() && i < 8; ++i) {
        f.stages[i].stageKind = stages[i].first;
        f.stages[i].stageValue = stages[i].second;
    }
    f.instanceFlags = flags;
    f.textureMatrixAnimated = texMatrix;
    return f;
}

}  // namespace

TEST(TechniqueChooser, SlotsByCodeAndRefinement)
{
    struct Case {
        int level;
        shaderMeshFacts f;
        std::uint32_t slot;
    };
    // The stage of kind 3 is the ambient-occlusion map; the first is an ordinary stage with value
    // 0.
    const std::vector<std::pair<std::uint8_t, std::uint8_t>> ao = {{0, 0}, {3, 0}};
    // At the low level, code 0x120 is refined by the values of the kind 0 stages after the first:
    // 1 gives slot 13, 2 gives 14, 3 gives 15 and two 1s give 16. Other values or mixtures, such
    // as 6 or 1 with 2, fall back to 12. A kind 3 stage in between is passed over, so its value 7
    // has no effect.
    const Case cases[] = {
        {2, facts(0x121), 12},
        {2, facts(0x125), 14},
        {2, facts(0x120, {}, 0, 1), 13},  // face with texture matrix: eye
        {2, facts(0x136, {}, 0, 1), 22},  // socks BC with texture matrix
        {2, facts(0x210, {}, 0, 1), 29},
        {2, facts(0x213, {}, 0, 1), 33},
        {1, facts(0x110), 9},             // middle, no ambient-occlusion stage
        {1, facts(0x110, ao), 8},
        {1, facts(0x110, ao, 4), 9},      // instance turns ambient occlusion off
        {2, facts(0x110), 8},             // high keeps hair near
        {2, facts(0x410), 1},
        {2, facts(0x412), 28},
        {0, facts(0x400), 0},             // no such group at the low level
        {0, facts(0x410), 0},
        {2, facts(0x26), 0},
        {2, facts(0x216), 0},             // past the group's count
        {2, facts(0), 0},
        {0, facts(0x110), 12},            // low hair without stages
        {0, facts(0x110, ao), 17},
        {0, facts(0x110, ao, 4), 12},
        {0, facts(0x110, {{0, 0}}), 12},
        {0, facts(0x120, {{0, 0}, {0, 1}}), 13},
        {0, facts(0x120, {{0, 0}, {0, 2}}), 14},
        {0, facts(0x120, {{0, 0}, {3, 7}, {0, 3}}), 15},
        {0, facts(0x120, {{0, 0}, {0, 6}}), 12},
        {0, facts(0x120, {{0, 0}, {0, 1}, {0, 1}}), 16},
        {0, facts(0x120, {{0, 0}, {0, 1}, {0, 2}}), 12},
        {0, facts(0x212), 19},
        {0, facts(0x501), 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shaderChooserOf(c.level)->chooseSlot(c.f), c.slot)
            << "level " << c.level << " code 0x" << std::hex << c.f.shadingCode;
}

TEST(TechniqueChooser, SideValues)
{
    // A value the chooser would not produce here, so reading 0 afterwards proves that chooseSlot
    // writes the global even when there is nothing to blend.
    gShaderNormalBlendSlot = 9;
    shaderChooserOf(2)->chooseSlot(facts(0x121));
    EXPECT_EQ(gShaderNormalBlendSlot, 0u);
    shaderChooserOf(2)->chooseSlot(facts(0x125));
    EXPECT_EQ(gShaderNormalBlendSlot, 0u);
    shaderChooserOf(1)->chooseSlot(facts(0x133));
    EXPECT_EQ(gShaderNormalBlendSlot, 6u);

    // Scaled to one half so the two codes can be told apart: 0x213 passes the scale on to the
    // output colour, while 0x214 yields 1 regardless of it.
    gShaderValues.reflectionColourScale[0] = 0.5f;
    shaderChooserOf(0)->chooseSlot(facts(0x213));
    EXPECT_FLOAT_EQ(gShaderLowOutputs.colour[0], 0.5f);
    shaderChooserOf(0)->chooseSlot(facts(0x214));
    EXPECT_FLOAT_EQ(gShaderLowOutputs.colour[0], 1.0f);
    EXPECT_EQ(gShaderLowOutputs.code214or215, 1);
    // The low-level outputs are rewritten by each choice. The flag set by 0x214 has to drop to 0
    // here, or it would leak into the next mesh.
    shaderChooserOf(0)->chooseSlot(facts(0x111));
    EXPECT_EQ(gShaderLowOutputs.code110or111, 1);
    EXPECT_EQ(gShaderLowOutputs.code214or215, 0);
    // The scale is a global, so it is set to 1 again for the tests that follow.
    gShaderValues.reflectionColourScale[0] = 1.0f;
}

// ---- facts read from a model ---------------------------------------------------------

#include "test_zqModelFixture.h"
#include "zq/zqModel.h"

namespace {

class TechniqueModelFacts : public modelfix::Device {};

}  // namespace

TEST_F(TechniqueModelFacts, ShadingCodeStagesAndTheInstanceTable)
{
    klvtools::ModelDesc d = modelfix::sampleModel();
    d.materials.push_back(d.materials[0]);
    d.materials.back().kind = 3;  // an ambient-occlusion map
    // The first number of a stage selects a material and the second becomes its stageValue. Index
    // 2 is the material just added, so stage 1 reports kind 3, taken from the material and not
    // from the stage.
    d.meshes[0].stages = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    d.shading[0].code = 0x110;
    std::vector<std::uint8_t> bytes = klvtools::writeModel(d);
    zqModel* model = zqModelCreate(bytes.data(), bytes.size(), 0, nullptr);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->loaded);
    const zqModelMesh* mesh = model->mesh(0);
    ASSERT_NE(mesh, nullptr);

    shaderMeshFacts f;
    const std::uint8_t animated[1] = {1};
    ASSERT_TRUE(shaderMeshFactsOf(model, mesh, 0, animated, 1, &f));
    EXPECT_EQ(f.shadingCode, 0x110u);
    ASSERT_EQ(f.stageCount, 3u);
    EXPECT_EQ(f.stages[1].stageKind, 3);
    EXPECT_EQ(f.stages[2].stageValue, 2);
    EXPECT_EQ(f.textureMatrixAnimated, 1);
    // Hair near with an ambient-occlusion stage: middle keeps it, and
    // without the stage it takes the variant without.
    EXPECT_EQ(shaderChooserOf(1)->chooseSlot(f), 8u);
    // The mesh still has its kind 3 stage in this call. Instance flag 4 alone switches ambient
    // occlusion off, which moves the choice to 9 at the middle level and 12 at the low one. A null
    // table with size 0 means no animated texture matrix.
    ASSERT_TRUE(shaderMeshFactsOf(model, mesh, 4, nullptr, 0, &f));
    EXPECT_EQ(f.textureMatrixAnimated, 0);
    EXPECT_EQ(shaderChooserOf(1)->chooseSlot(f), 9u);
    EXPECT_EQ(shaderChooserOf(0)->chooseSlot(f), 12u);
    // The table is read only within its size.
    ASSERT_TRUE(shaderMeshFactsOf(model, mesh, 0, animated, 0, &f));
    EXPECT_EQ(f.textureMatrixAnimated, 0);
    model->release();
}
