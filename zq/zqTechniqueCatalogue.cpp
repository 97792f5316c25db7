// The technique catalogue of each quality level.
//
// The described techniques (slots 8 to 38 at the high and middle levels)
// follow their table rows below. The fixed-table techniques are our own
// design, since only their roles are given:
//  - high and middle: slot 1 drop shadow "shmsDropShadow", slot 6 depth
//    "shmsDepth", slot 7 depth with alpha texture "shmsDepthTex" (both
//    depth techniques name "shClipDist" as their own parameter). Each has
//    one vertex shader per layout that any described technique can give a
//    mesh (all four vertex formats, 0 to 4 bones, 1 to 4 texture
//    coordinates: 80), named like the generated ones, and a single pixel
//    shader "<name>.pso". The drop shadow's own parameters are
//    "shClipDist", "shShadowColor", "shShadowOffset" and "shShadowDensity"
//    (ids 53 to 56; the manager sets id 56).
//  - low: the vertex sets of slots 1 to 5 cover 80, 40, 8, 20 and 5
//    layouts (player: all formats, 0-4 bones, 1-4 texture coordinates;
//    hair: b__ and bvd, 0-4 bones, 1-4; stadium: b__ and bvd, no bones, 1-4;
//    animated stadium parts: b__, 0-4 bones, 1-4; interface: b__, 0-4
//    bones, one texture coordinate) with the dummy pixel shader
//    "shmsSm1PsDummy.pso"; the pixel sets of slots 6 to 11 are one pixel
//    shader each ("<name>.pso") with the dummy vertex shader
//    "shmsSm1VsDummy.vso", the blend kinds in SHCNF_TEXBLEND2 and
//    SHCNF_TEXBLEND3. The drawable slots 12 to 20 list the vertex shaders
//    of their vertex set again (the pack holds each name once) and the
//    pixel shader of their pixel set: 12 Tex1, 13 Tex2o, 14 Tex2m,
//    15 Tex2i, 16 Tex2o3o, 17 PlHair, 18 to 20 Tex1.
#include <cstring>
#include <memory>
#include <new>

#include "zq/zqTechnique.h"
#include "zq/zqTechniqueChooser.h"

namespace {

// ---- own parameter tables ------------------------------------------------------------

const char* const kStadiumParams[] = {"shClipDist", "shStGrassBlendScale", "shColorScale", "shMultiTexParam"};
// finish passes this table with a count of 7 and the stadium table with a count of 4, both as
// plain numbers, so adding or removing a name means changing the count there too.
const char* const kPlayerParams[] = {"shClipDist",         "shPlayerDetail",   "shNormalBlendFactor",
                                     "shSamplerNormalBlend", "shHemiSphereColor", "shDepthOffset",
                                     "shMultiTexParam"};
const char* const kMedalParams[] = {"shDepthOffset"};
const char* const kDropShadowParams[] = {"shClipDist", "shShadowColor", "shShadowOffset", "shShadowDensity"};

// Base picks the class in makeDescribed and the source files in finish: only kStadium takes the
// stadium files, while kPlayer, kDisplay and kInterface all take the player ones.
enum Base { kStadium, kPlayer, kDisplay, kInterface };
// The parameter table is chosen apart from the base because the two do not always go together:
// Medal and Trophy are both kDisplay rows, but one has a table and the other has none.
enum Params { kNone, kStadiumTable, kPlayerTable, kMedalTable };

// Formats: bit j builds vertex format j (b__ 1, n__ 2, bvd 4, nvd 8).
constexpr std::uint8_t B = 1, Nm = 2, Bvd = 4;

// One described technique. The slot is the index into the catalogue, so two rows must not share
// one: the second would overwrite the first technique's pointer without deleting it.
struct Row {
    std::uint32_t slot;
    Base base;
    const char* suffix;
    // True keeps the row out of the high catalogue. The chooser must then pick that slot at level
    // 1 only, as it does with slot 9.
    bool middleOnly;
    std::uint8_t formats;
    std::uint32_t bonesLo, bonesHi, texLo, texHi, colour;
    Params params;
    // Unused entries are null through aggregate initialisation and finish skips them, so a row may
    // give from none to six names.
    const char* macros[6];  // names, each with the value "1"
    bool ownCallbacks;
};

// Slots 8 to 38, one row each. The numbers are tied to the chooser's tables: code 0x130 takes
// entry 0 of its uniform table, 17, which is UniA here. Moving a row to another slot means
// changing those tables and the slot numbers tested in chooseSlot as well.
const Row kRows[] = {
    {8, kPlayer, "HairNear", false, B | Bvd, 0, 4, 1, 1, 1, kPlayerTable,
     {"SH_ENABLE_PLAYERDETAIL", "SH_ENABLE_BLINN", "SH_DISABLE_REFMAP", "SH_ENABLE_PARALLEL_HEMISPHERE",
      "SHCNF_SM2_ENABLE_AOMAP"},
     true},
    {9, kPlayer, "HairNearAoOff", true, B | Bvd, 0, 4, 1, 1, 1, kPlayerTable,
     {"SH_ENABLE_PLAYERDETAIL", "SH_ENABLE_BLINN", "SH_DISABLE_REFMAP", "SH_ENABLE_PARALLEL_HEMISPHERE"},
     true},
    {10, kPlayer, "HairFar", false, B | Bvd, 0, 4, 1, 1, 1, kPlayerTable,
     {"SH_DISABLE_SPEMAP", "SH_DISABLE_REFMAP", "SH_ENABLE_PARALLEL_HEMISPHERE", "SHCNF_SM2_ENABLE_AOMAP"},
     true},
    {11, kPlayer, "Face", false, Nm, 0, 4, 1, 4, 3, kPlayerTable,
     {"SH_ENABLE_PLAYERDETAIL", "SH_ENABLE_BLINN", "SH_DISABLE_REFMAP", "SH_ENABLE_PARALLEL_HEMISPHERE"},
     true},
    {12, kPlayer, "FaceNmBlend", false, Nm, 0, 4, 1, 4, 3, kPlayerTable,
     {"SH_ENABLE_PLAYERDETAIL", "SH_ENABLE_BLINN", "SH_DISABLE_REFMAP", "SH_ENABLE_NORMALBLEND",
      "SH_ENABLE_PARALLEL_HEMISPHERE"},
     true},
    {13, kPlayer, "Eye", false, Nm, 0, 4, 1, 4, 3, kPlayerTable,
     {"SH_ENABLE_PLAYERDETAIL", "SH_ENABLE_BLINN", "SH_DISABLE_REFMAP", "SH_ENABLE_PARALLEL_HEMISPHERE",
      "NUM_TEXMATRIX"},
     true},
    {14, kPlayer, "SkinA", false, B, 0, 4, 1, 4, 1, kPlayerTable,
     {"SH_ENABLE_PLAYERDETAIL", "SH_ENABLE_BLINN", "SH_DISABLE_REFMAP", "SH_ENABLE_PARALLEL_HEMISPHERE"},
     true},
    {15, kPlayer, "SkinBC", false, B, 0, 4, 1, 4, 1, kPlayerTable,
     {"SH_DISABLE_SPEMAP", "SH_DISABLE_REFMAP", "SH_ENABLE_PARALLEL_HEMISPHERE"},
     true},
    {16, kPlayer, "SkinAZ", false, B, 0, 4, 1, 4, 1, kPlayerTable,
     {"SH_ENABLE_PLAYERDETAIL", "SH_ENABLE_BLINN", "SH_DISABLE_REFMAP", "SH_ENABLE_PARALLEL_HEMISPHERE",
      "SH_DEPTH_OFFSET"},
     true},
    {17, kPlayer, "UniA", false, Nm, 0, 4, 1, 4, 3, kPlayerTable,
     {"SH_ENABLE_PLAYERDETAIL", "SH_ENABLE_BLINN", "SH_DISABLE_SPEMAP", "SH_DISABLE_REFMAP"},
     false},
    {18, kPlayer, "UniANmBlend", false, Nm, 0, 4, 1, 4, 3, kPlayerTable,
     {"SH_ENABLE_PLAYERDETAIL", "SH_ENABLE_BLINN", "SH_DISABLE_SPEMAP", "SH_DISABLE_REFMAP",
      "SH_ENABLE_NORMALBLEND"},
     true},
    {19, kPlayer, "UniBC", false, B, 0, 4, 1, 4, 3, kPlayerTable, {"SH_DISABLE_SPEMAP", "SH_DISABLE_REFMAP"}, false},
    {20, kPlayer, "SocksA", false, Nm, 0, 4, 1, 4, 3, kPlayerTable,
     {"SH_ENABLE_PLAYERDETAIL", "SH_DISABLE_SPEMAP", "SH_DISABLE_REFMAP", "SH_DISABLE_AOMAP"},
     false},
    {21, kPlayer, "SocksBC", false, B, 0, 4, 1, 4, 3, kPlayerTable,
     {"SH_DISABLE_SPEMAP", "SH_DISABLE_REFMAP", "SH_DISABLE_AOMAP"},
     false},
    {22, kPlayer, "SocksBCTm", false, B, 0, 4, 1, 4, 3, kPlayerTable,
     {"SH_DISABLE_SPEMAP", "SH_DISABLE_REFMAP", "SH_DISABLE_AOMAP", "NUM_TEXMATRIX"},
     false},
    {23, kPlayer, "ShoesA", false, Nm, 0, 4, 1, 1, 1, kPlayerTable,
     {"SH_ENABLE_PLAYERDETAIL", "SH_ENABLE_BLINN", "SH_DISABLE_REFMAP", "SH_DISABLE_AOMAP"},
     false},
    {24, kPlayer, "ShoesBC", false, B, 0, 4, 1, 1, 1, kPlayerTable,
     {"SH_DISABLE_SPEMAP", "SH_DISABLE_REFMAP", "SH_DISABLE_AOMAP"},
     false},
    {25, kPlayer, "BallA", false, Nm, 0, 0, 1, 2, 1, kPlayerTable,
     {"SH_ENABLE_BLINN", "SH_DISABLE_REFMAP", "SH_DISABLE_AOMAP"},
     false},
    {26, kPlayer, "BallBC", false, B, 0, 0, 1, 1, 1, kPlayerTable,
     {"SH_DISABLE_SPEMAP", "SH_DISABLE_REFMAP", "SH_DISABLE_AOMAP"},
     false},
    {27, kPlayer, "Acce", false, B | Nm, 0, 4, 1, 1, 1, kPlayerTable,
     {"SH_DISABLE_SPEMAP", "SH_DISABLE_REFMAP", "SH_DISABLE_AOMAP"},
     false},
    {28, kStadium, "Stable", false, B | Bvd, 0, 0, 1, 4, 3, kStadiumTable, {"DISABLE_LIGHTS", "SH_ENABLE_COLORSCALE"},
     true},
    {29, kStadium, "StableTm", false, B | Bvd, 0, 0, 1, 4, 3, kStadiumTable,
     {"DISABLE_LIGHTS", "SH_ENABLE_COLORSCALE", "NUM_TEXMATRIX"},
     true},
    {30, kStadium, "Ground", false, B, 0, 0, 1, 4, 4, kStadiumTable, {"DISABLE_LIGHTS", "SH_ENABLE_ST_GRASS_ALBEDOS"},
     true},
    {31, kStadium, "Anime", false, B, 0, 4, 1, 1, 3, kStadiumTable, {}, false},
    {32, kStadium, "StableRef", false, B | Bvd, 0, 0, 1, 4, 3, kStadiumTable,
     {"DISABLE_LIGHTS", "SH_ENABLE_COLORSCALE"},
     true},
    {33, kStadium, "StableRefTm", false, B | Bvd, 0, 0, 1, 4, 3, kStadiumTable,
     {"DISABLE_LIGHTS", "SH_ENABLE_COLORSCALE", "NUM_TEXMATRIX"},
     true},
    {34, kStadium, "FixSky", false, B, 0, 0, 1, 4, 3, kStadiumTable, {"DISABLE_LIGHTS", "SH_ENABLE_ST_FIXDEPTH"},
     false},
    {35, kInterface, "", false, B, 0, 1, 1, 1, 1, kNone,
     {"SH_DISABLE_SPEMAP", "SH_DISABLE_REFMAP", "SH_DISABLE_AOMAP", "SH_DISABLE_AMBIENT"},
     false},
    {36, kInterface, "Grass", false, B, 0, 1, 1, 1, 1, kNone, {"DISABLE_LIGHTS"}, false},
    {37, kDisplay, "Trophy", false, B | Nm, 0, 1, 1, 1, 1, kNone, {}, false},
    {38, kDisplay, "Medal", false, B, 0, 4, 1, 1, 1, kMedalTable, {"SH_DISABLE_REFMAP"}, true},
};

// ---- the described techniques ------------------------------------------------------

// The base part: its prefix, its macro pairs and its draw callbacks.
class describedTechnique : public shaderTechnique {
public:
    // Runs before finish, so the base's macros and prefix come ahead of the row's macros and
    // suffix. A pair list ends at its null entry, and a null list is accepted too, which the
    // stadium base uses for its pixel macros.
    describedTechnique(Base base, const char* prefix, const char* const* vertexPairs, const char* const* pixelPairs)
        : base(base)
    {
        // Both macro lists and the name start empty here, because everything after this only
        // appends to them.
        vertexMacros.clear();
        pixelMacros.clear();
        name[0] = 0;
        for (const char* const* m = vertexPairs; m && *m; ++m)
            vertexMacros.appendPair(*m, "1");
        for (const char* const* m = pixelPairs; m && *m; ++m)
            pixelMacros.appendPair(*m, "1");
        appendName(prefix);
    }
    // own stays false until finish copies the row's flag, so before that the answer is
    // drawCallbacks.
    shaderDrawCallbacks* callbacks() override { return own ? &ownCallbacks : &drawCallbacks; }

    // The concrete part, from its table row.
    void finish(const Row& row)
    {
        own = row.ownCallbacks;
        // The row's names go to both shaders; what differs between the two comes from the
        // constructor's lists. Slot 31 adds no names, so at this point its vertex list has just
        // NUM_SHAPE and its pixel list is empty.
        for (const char* m : row.macros)
            if (m)
                vertexMacros.appendPair(m, "1");
        for (const char* m : row.macros)
            if (m)
                pixelMacros.appendPair(m, "1");
        // Completes the name begun by the constructor: for slot 8, shmsPl and HairNear give
        // shmsPlHairNear.
        appendName(row.suffix);
        shaderTechniqueDesc d;
        // Formats 1 and 3 have no stadium source. The stadium rows use only B and Bvd, formats 0
        // and 2, so they never flag a null entry; a stadium row with Nm would need a file here
        // first.
        static const char* const kStadiumFiles[4] = {"shmsStadium_basic.vsh", nullptr,
                                                     "shmsStadium_basic_vdiffuse.vsh", nullptr};
        static const char* const kPlayerFiles[4] = {"shmsPlayer_basic.vsh", "shmsPlayer_normal.vsh",
                                                    "shmsPlayer_basic_vdiffuse.vsh",
                                                    "shmsPlayer_normal_v3diffuse.vsh"};
        // Slot 27 gets the text NULL, not a null pointer, as the file of formats 2 and 3. Its mask
        // is B | Nm, so the flags of those two formats are 0.
        const bool accessory = row.slot == 27;
        for (int j = 0; j < 4; ++j) {
            d.sourceFiles[j] = base == kStadium ? kStadiumFiles[j] : kPlayerFiles[j];
            if (accessory && j >= 2)
                d.sourceFiles[j] = "NULL";
            // Spreads the mask into one flag per format: B | Bvd is 5 and gives 1, 0, 1, 0.
            d.formatFlags[j] = (row.formats >> j) & 1u;
        }
        d.lowestBones = row.bonesLo;
        d.highestBones = row.bonesHi;
        d.lowestTexcoords = row.texLo;
        d.highestTexcoords = row.texHi;
        d.colourTextures = row.colour;
        switch (row.params) {
        case kStadiumTable:
            d.parameterNames = kStadiumParams;
            d.parameterCount = 4;
            break;
        case kPlayerTable:
            d.parameterNames = kPlayerParams;
            d.parameterCount = 7;
            break;
        case kMedalTable:
            d.parameterNames = kMedalParams;
            d.parameterCount = 1;
            break;
        // Both parameter fields keep the defaults of shaderTechniqueDesc.
        case kNone:
            break;
        }
        d.standardNames = 1;
        // Comes last, when the macros, the name and the description are all complete.
        setUp(d);
    }

    Base base;
    bool own = false;
    // Part of the technique itself, so a pointer obtained from callbacks is good only while the
    // technique lives.
    shaderDrawCallbacks ownCallbacks;
};

// Each of these lists must end in a null entry, since the constructor gets no count and reads
// until it meets one.
const char* const kStadiumVs[] = {"NUM_SHAPE", nullptr};
const char* const kPlayerVs[] = {"NUM_SHAPE", "NORMALMAP_FORMAT", "SH_DISABLE_AMBIENT", nullptr};
// The vertex list without NUM_SHAPE, a macro that all four bases give to the vertex shader only.
const char* const kPlayerPs[] = {"NORMALMAP_FORMAT", "SH_DISABLE_AMBIENT", nullptr};
const char* const kDisplayVs[] = {"NUM_SHAPE", "NORMALMAP_FORMAT", nullptr};
// The three SH_DISABLE names reach the pixel shader alone. A name in the row, such as Medal's
// SH_DISABLE_REFMAP, reaches both shaders.
const char* const kDisplayPs[] = {"SH_DISABLE_AMBIENT", "SH_DISABLE_SPEMAP", "SH_DISABLE_AOMAP", "NORMALMAP_FORMAT",
                                  nullptr};
const char* const kInterfaceVs[] = {"NUM_SHAPE", "NORMALMAP_FORMAT", "SH_DISABLE_FOG", "SHCNF_SM2_ENABLESPE",
                                    nullptr};
const char* const kInterfacePs[] = {"NORMALMAP_FORMAT", "SH_DISABLE_FOG", "SHCNF_SM2_ENABLESPE", nullptr};

// The four base classes add no state; they only fix the constructor's arguments. The Base value
// passed here must agree with the case in makeDescribed, because finish picks source files by the
// member and not by the row.
class shaderTechniqueStadiumBase : public describedTechnique {
public:
    shaderTechniqueStadiumBase() : describedTechnique(kStadium, "shmsSt", kStadiumVs, nullptr) {}
};
class shaderTechniquePlayerBase : public describedTechnique {
public:
    shaderTechniquePlayerBase() : describedTechnique(kPlayer, "shmsPl", kPlayerVs, kPlayerPs) {}
};
class shaderTechniqueDisplayBase : public describedTechnique {
public:
    shaderTechniqueDisplayBase() : describedTechnique(kDisplay, "shmsDm", kDisplayVs, kDisplayPs) {}
};
class shaderTechniqueInterfaceBase : public describedTechnique {
public:
    shaderTechniqueInterfaceBase() : describedTechnique(kInterface, "shmsIf", kInterfaceVs, kInterfacePs) {}
};

// Builds in two steps, first the base part and then the row. A failed allocation gives null, which
// goes into the catalogue as an empty slot.
shaderTechnique* makeDescribed(const Row& row)
{
    describedTechnique* t = nullptr;
    switch (row.base) {
    case kStadium:
        t = new (std::nothrow) shaderTechniqueStadiumBase();
        break;
    case kPlayer:
        t = new (std::nothrow) shaderTechniquePlayerBase();
        break;
    case kDisplay:
        t = new (std::nothrow) shaderTechniqueDisplayBase();
        break;
    case kInterface:
        t = new (std::nothrow) shaderTechniqueInterfaceBase();
        break;
    }
    if (t)
        t->finish(row);
    return t;
}

// ---- fixed-table techniques ------------------------------------------------------------

// The drop shadow keeps the parameters the game sets on it.
class shaderTechniqueDropShadow : public shaderTechnique {
public:
    // Ids 53 to 56 map to entries 0 to 3, so id 55 lands in floats[2]. Any other id is ignored.
    void setFloatParameter(std::uint32_t id, float v) override
    {
        if (id >= 53 && id < 57)
            floats[id - 53] = v;
    }
    // Reads four floats from c. A null pointer or an id outside 53 to 56 changes nothing.
    void setColourParameter(std::uint32_t id, const float* c) override
    {
        if (c && id >= 53 && id < 57)
            for (int i = 0; i < 4; ++i)
                colours[id - 53][i] = c[i];
    }
    // Stored apart from the colours, so setting id 54 as a float leaves the colour under the same
    // id as it was.
    float floats[4] = {};
    float colours[4][4] = {};
};

// Describes a block of layouts as a product of ranges. Both ends of each range are included, and
// formats is the same bit mask as in Row.
struct VertexSet {
    const char* name;
    std::uint8_t formats;
    std::uint32_t bonesLo, bonesHi, texLo, texHi;
    const char* macro;  // with the value "1", or null
};

// The fixed sets' sources by vertex format (the generated ones' files).
const char* const kLayoutFiles[4] = {"shmsPlayer_basic.vsh", "shmsPlayer_normal.vsh", "shmsPlayer_basic_vdiffuse.vsh",
                                     "shmsPlayer_normal_v3diffuse.vsh"};

// Appends one vertex record and one pass per layout, with bones changing fastest, then texture
// coordinates, then format. In a full set of 80, format 1 with 2 coordinates and 3 bones lands at
// 20 + 5 + 3 = 28. The caller must add the pixel record that the passes refer to.
void addVertexSet(shaderStaticTables* t, const VertexSet& s)
{
    for (std::uint32_t j = 0; j < shaderVertexFormatCount; ++j) {
        if (!((s.formats >> j) & 1u))
            continue;
        for (std::uint32_t tc = s.texLo; tc <= s.texHi; ++tc)
            for (std::uint32_t b = s.bonesLo; b <= s.bonesHi; ++b) {
                shaderCompileRecord r;
                r.sourceFile = kLayoutFiles[j];
                r.entryPoint = "VSmain";
                r.fileName = shaderGeneratedName(s.name, j, b, tc, "vso");
                // The assignment replaces the whole list, so it has to come before the bone and
                // coordinate macros are appended.
                if (s.macro)
                    r.macros = {s.macro, "1"};
                // Indexed directly by the bone and coordinate counts, so no set may go above 4 in
                // either range.
                static const char* const kDigit[] = {"0", "1", "2", "3", "4"};
                // The list is flat, name then value: shmsDepth with 3 bones and 2 coordinates ends
                // up with SH_OUTPUT_DEPTH, 1, NUM_BONEINDEX, 3, NUM_TEXCOORD, 2.
                for (const char* m : {"NUM_BONEINDEX", kDigit[b], "NUM_TEXCOORD", kDigit[tc]})
                    r.macros.emplace_back(m);
                zqShaderPassDesc p{};
                p.passId = shaderPassId(j, b, tc);
                p.count = 1;
                // The size before the push is the index r is about to get; pushing r first would
                // make it one too high. The index is 16 bits wide, and the largest set here has 80
                // records.
                p.vertex[0] = std::uint16_t(t->vertexRecords.size());
                // All layouts of a set share one pixel shader, record 0 of the same tables.
                p.pixel[0] = 0;
                t->passes.push_back(p);
                t->vertexRecords.push_back(std::move(r));
            }
    }
}

// Takes the macros as names and values in turn, and the name without its extension. The fixed
// pixel shaders share one source file and entry point, so their macros alone make the compiled
// code differ.
shaderCompileRecord pixelRecord(const std::string& name, std::vector<std::string> macros)
{
    shaderCompileRecord r;
    r.sourceFile = kLayoutFiles[0];
    r.entryPoint = "PSmain";
    r.fileName = name + ".pso";
    r.macros = std::move(macros);
    return r;
}

// Pushes exactly one pixel record, which gets index 0, where addVertexSet has pointed each pass.
shaderStaticTables vertexSetTables(const VertexSet& s, const shaderCompileRecord& pixel)
{
    shaderStaticTables t;
    addVertexSet(&t, s);
    t.pixelRecords.push_back(pixel);
    return t;
}

shaderStaticTables pixelSetTables(const shaderCompileRecord& pixel)
{
    shaderStaticTables t;
    shaderCompileRecord v;
    v.sourceFile = kLayoutFiles[0];
    v.entryPoint = "VSmain";
    v.fileName = "shmsSm1VsDummy.vso";
    t.vertexRecords.push_back(v);
    t.pixelRecords.push_back(pixel);
    // Zeroed, so the vertex and pixel indices are both 0 and refer to the only two records of
    // these tables.
    zqShaderPassDesc p{};
    p.passId = shaderPassId(0, 0, 1);
    p.count = 1;
    t.passes.push_back(p);
    return t;
}

constexpr std::uint8_t kAll = 0xF;

// The tables live as long as the program: techniques point at them.
struct StaticTables {
    // Only entries 1, 6 and 7 are filled. The others stay empty, and buildDescribed points no
    // technique at them.
    shaderStaticTables high[8];   // slots 0..7 of the high and middle levels
    shaderStaticTables low[21];   // slots 0..20 of the low level

    StaticTables()
    {
        const VertexSet drop{"shmsDropShadow", kAll, 0, 4, 1, 4, "SH_OUTPUT_SHADOW"};
        high[1] = vertexSetTables(drop, pixelRecord("shmsDropShadow", {"SH_OUTPUT_SHADOW", "1"}));
        for (const char* n : kDropShadowParams)
            high[1].parameterNames.push_back(n);
        const VertexSet depth{"shmsDepth", kAll, 0, 4, 1, 4, "SH_OUTPUT_DEPTH"};
        high[6] = vertexSetTables(depth, pixelRecord("shmsDepth", {"SH_OUTPUT_DEPTH", "1"}));
        const VertexSet depthTex{"shmsDepthTex", kAll, 0, 4, 1, 4, "SH_OUTPUT_DEPTHTEX"};
        high[7] = vertexSetTables(depthTex, pixelRecord("shmsDepthTex", {"SH_OUTPUT_DEPTHTEX", "1"}));
        // Both depth techniques take the view's clip distances.
        high[6].parameterNames.push_back("shClipDist");
        high[7].parameterNames.push_back("shClipDist");

        // Entry 0 is a filler so that the index equals the slot number; the loop over the sets
        // therefore starts at 1.
        const VertexSet sets[6] = {
            {},
            {"shmsSm1VsPlGen", kAll, 0, 4, 1, 4, nullptr},
            {"shmsSm1VsPlHair", B | Bvd, 0, 4, 1, 4, "SHCNF_HAIR"},
            {"shmsSm1VsStGen", B | Bvd, 0, 0, 1, 4, "DISABLE_LIGHTS"},
            {"shmsSm1VsStAnime", B, 0, 4, 1, 4, nullptr},
            {"shmsSm1VsIf", B, 0, 4, 1, 1, "SH_DISABLE_FOG"},
        };
        const shaderCompileRecord dummy = pixelRecord("shmsSm1PsDummy", {});
        for (int s = 1; s <= 5; ++s)
            low[s] = vertexSetTables(sets[s], dummy);
        // Six fillers keep the index equal to the slot number here too, so slot 6 reads pixels[6].
        const shaderCompileRecord pixels[12] = {
            {},
            {},
            {},
            {},
            {},
            {},
            pixelRecord("shmsSm1PsTex1", {}),
            pixelRecord("shmsSm1PsTex2o", {"SHCNF_TEXBLEND2", "1"}),
            pixelRecord("shmsSm1PsTex2m", {"SHCNF_TEXBLEND2", "2"}),
            pixelRecord("shmsSm1PsTex2i", {"SHCNF_TEXBLEND2", "3"}),
            pixelRecord("shmsSm1PsTex2o3o", {"SHCNF_TEXBLEND2", "1", "SHCNF_TEXBLEND3", "1"}),
            pixelRecord("shmsSm1PsPlHair", {"SHCNF_HAIR", "1"}),
        };
        for (int s = 6; s <= 11; ++s)
            low[s] = pixelSetTables(pixels[s]);
        // Drawable: vertex set, pixel set.
        const int drawable[9][2] = {{1, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 10}, {2, 11}, {3, 6}, {4, 6}, {5, 6}};
        for (int i = 0; i < 9; ++i)
            low[12 + i] = vertexSetTables(sets[drawable[i][0]], pixels[drawable[i][1]]);
    }
};

// Built once, on the first call, and never moved, so the addresses passed to useStatic stay good
// whichever level is built or rebuilt later.
const StaticTables& staticTables()
{
    static const StaticTables t;
    return t;
}

// The type parameter lets the drop shadow have its own class while the other fixed techniques use
// the plain one. Returns null if the allocation fails.
template <class T>
shaderTechnique* makeStatic(const shaderStaticTables* tables)
{
    T* t = new (std::nothrow) T();
    if (t)
        t->useStatic(tables);
    return t;
}

// Writes over the slots without deleting what they held, and leaves others, such as 0 and 2 to 5,
// as they were. Since shaderCatalogueDestroy deletes whatever each slot holds, the array must be
// all null before a build.
void buildDescribed(shaderTechnique** catalogue, bool middle)
{
    catalogue[1] = makeStatic<shaderTechniqueDropShadow>(&staticTables().high[1]);
    catalogue[6] = makeStatic<shaderTechnique>(&staticTables().high[6]);
    catalogue[7] = makeStatic<shaderTechnique>(&staticTables().high[7]);
    for (const Row& row : kRows) {
        if (row.middleOnly && !middle)
            continue;
        catalogue[row.slot] = makeDescribed(row);
    }
}

}  // namespace

void shaderCatalogueBuildHigh(shaderTechnique** catalogue) { buildDescribed(catalogue, false); }

void shaderCatalogueBuildMiddle(shaderTechnique** catalogue) { buildDescribed(catalogue, true); }

// Slots 1 to 11 pair real shaders with a dummy on the other side; the low chooser tables name only
// slots from 12 up. As with the other builders, the array must come in null.
void shaderCatalogueBuildLow(shaderTechnique** catalogue)
{
    for (std::uint32_t s = 1; s <= 20; ++s)
        catalogue[s] = makeStatic<shaderTechnique>(&staticTables().low[s]);
}

// Any quality other than 2 or 1 builds the low level, the same rule as in shaderChooserOf. The
// chooser is switched along with the catalogue because slot numbers change meaning: slot 12 is
// FaceNmBlend at the high level and a one-texture technique at the low one.
void shaderCatalogueBuild(int quality, shaderTechnique** catalogue)
{
    if (quality == 2)
        shaderCatalogueBuildHigh(catalogue);
    else if (quality == 1)
        shaderCatalogueBuildMiddle(catalogue);
    else
        shaderCatalogueBuildLow(catalogue);
    shaderChooserMakeCurrent(quality);
}

// Empty slots need no test, since deleting null does nothing. Each pointer is cleared after its
// delete, so the array can be built again or destroyed twice.
void shaderCatalogueDestroy(shaderTechnique** catalogue)
{
    if (!catalogue)
        return;
    for (std::uint32_t s = 0; s < shaderCatalogueSlots; ++s) {
        delete catalogue[s];
        catalogue[s] = nullptr;
    }
}
