/*
 * Turns a technique's description, or a set of fixed tables, into the shader records, pass table
 * and parameter names from which a program is built. The name and macros must be in place before
 * setUp, which writes them into every record; the accessors then choose between generated and
 * fixed data by state. shaderTechniqueMakeProgram reads only through those accessors, matches the
 * pass table with the compiled shaders and attaches the technique's draw callbacks. Those
 * callbacks reach the model drawing code through two hooks shared by all techniques.
 */
#include "zq/zqTechnique.h"

#include "zq/zqModelDrawContext.h"

#include <cstdio>
#include <cstring>

#include "zq/zqGpuShader.h"

shaderTechnique** gShaderCatalogue = nullptr;
shaderSet** gShaderTechniqueSets = nullptr;

const char* const shaderVertexFormatNames[shaderVertexFormatCount] = {"b__", "n__", "bvd", "nvd"};
// Indexed like the names above: entry 1 is the mask of "n__". The two tables must keep the same
// order.
const std::uint32_t shaderVertexFormatBits[shaderVertexFormatCount] = {0x4u, 0xC004u, 0xCu, 0xC00Cu};
// Indexed by bone count. The values do not rise with the count: 4 bones give 0x82, which is
// contained in the masks for 2 and 3.
const std::uint32_t shaderBoneBits[5] = {0u, 0x80u, 0x1000082u, 0x2000082u, 0x82u};
// Indexed by texcoord count; each further set adds one bit, from 0x100 for the first to 0x800 for
// the fourth.
const std::uint32_t shaderTexcoordBits[5] = {0u, 0x100u, 0x300u, 0x700u, 0xF00u};

// Order matters: these names take positions 0 to 52 of a program's parameter list, and a
// technique's own names follow from 53.
const char* const shaderStandardParameterNames[shaderStandardParameterCount] = {
    "CurNumBones",          "CurNumTextures",
    "NumLight",             "mLocalViewArray",
    "mViewProj",            "mViewWorldNZ",
    "MaterialAmbient",      "MaterialDiffuse",
    "MaterialSpecular",     "MaterialEmissive",
    "AmbientLightCol",      "LocalAmbientLightCol",
    "EnvmapDiffuseModulateCol", "EnvmapReflectModulateCol",
    "ParallelLightDir",     "ParallelLightDiffuse",
    "ParallelLightSpecular", "ParallelLightMask",
    "PointLightDiffuse",    "PointLightSpecular",
    "PointLightPos",        "PointLightAttn",
    "PointLightMask",       "SpotLightDiffuse",
    "SpotLightSpecular",    "SpotLightPos",
    "SpotLightAttn",        "SpotLightDir",
    "SpotLightFalloff",     "SpotLightMask",
    "LightMaskCoef",        "FogParameter",
    "FogColor",             "MapSelect",
    "MultiTextype",         "TexMulCol",
    "TexcoordColor",        "TexcoordExtra",
    "NumTexcoords",         "SamplerNormal",
    "SamplerAO",            "SamplerSpe",
    "SamplerShadow",        "SamplerDifmap",
    "SamplerRefmap",        "BaseSampler",
    "ColorSampler0",        "ColorSampler1",
    "ColorSampler2",        "MorphWeights",
    "TextureMatrix",        "SHCoefficient",
    "mObjectView",
};

namespace {

// Both hooks may be null; preparation then does nothing and no feature is dropped.
shaderPrepareMeshHook gPrepareHook = nullptr;
shaderFeatureDropHook gFeatureDropHook = nullptr;

const char* const kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

const char* digit(std::uint32_t d) { return kDigits[d % 10]; }

// The macro strings of a record: the list, then the pairs, cut at 32.
std::vector<std::string> recordMacros(const shaderMacroList& list, const char* a, const char* av, const char* b,
                                      const char* bv)
{
    // The limit counts strings, not pairs: a list of 30 entries leaves room for a and av, while b
    // and bv are dropped.
    std::vector<std::string> out;
    for (std::uint32_t i = 0; i < list.count && out.size() < shaderMacroMax; ++i)
        out.emplace_back(list.entries[i] ? list.entries[i] : "");
    for (const char* s : {a, av, b, bv})
        if (out.size() < shaderMacroMax)
            out.emplace_back(s);
    return out;
}

}  // namespace

void shaderSetModelDrawHooks(shaderPrepareMeshHook prepare, shaderFeatureDropHook featureDrop)
{
    gPrepareHook = prepare;
    gFeatureDropHook = featureDrop;
}

// ---- draw callbacks ----------------------------------------------------------------

std::uint32_t shaderDrawCallbacks::featureMask(zqShaderDrawContext* context)
{
    return gFeatureDropHook ? gFeatureDropHook(static_cast<const shaderDrawContext*>(context)) : 0u;
}

void shaderDrawCallbacks::setConstants(zqGpuShaderConstant* const* vertex, zqGpuShaderConstant* const* pixel,
                                       std::uint32_t count)
{
    // Only the pointers are kept, so the arrays must stay valid for as long as these callbacks are
    // used.
    vertexConstants = vertex;
    pixelConstants = pixel;
    parameterCount = count;
}

void shaderDrawCallbacks::record(zqShaderDrawContext* context, zqGpuCommandBuffer* list)
{
    recordConstants(list, static_cast<shaderDrawContext*>(context));
}

void shaderDrawCallbacks::apply(zqShaderDrawContext* context)
{
    applyConstants(static_cast<shaderDrawContext*>(context));
    // Cleared once the constants are set; markDirty or beginSubPass raises it again.
    dirty = 0;
}

void shaderDrawCallbacks::prepareOnce(const shaderDrawContext* context)
{
    if (!context || !context->prepareWord)
        return;
    // Of several threads arriving together, one moves the word from 0 to 1 and runs the hook. The
    // others return at once without waiting, so only the value 2 tells that the preparation is
    // complete.
    std::uint32_t expected = 0;
    if (!context->prepareWord->compare_exchange_strong(expected, 1u))
        return;
    if (gPrepareHook)
        gPrepareHook(context);
    // Stored after the hook, so a thread that reads 2 also sees what the hook wrote. The word
    // reaches 2 even when no hook is set, and a hook installed later is not run for that mesh.
    context->prepareWord->store(2u);
}

// ---- names -------------------------------------------------------------------------

std::uint32_t shaderPassId(std::uint32_t format, std::uint32_t bones, std::uint32_t texcoords)
{
    // Format 1 with 2 bones and 1 texcoord gives 0x1000082 | 0xC004 | 0x100 | 1 = 0x100C187.
    // Indices past a table wrap round, so 5 bones count as 0.
    return shaderBoneBits[bones % 5] | shaderVertexFormatBits[format % 4] | shaderTexcoordBits[texcoords % 5] | 1u;
}

std::string shaderGeneratedName(const char* base, std::uint32_t format, std::uint32_t a, std::uint32_t b,
                                const char* extension)
{
    char text[96];
    // Base "abc", format 0, digits 2 and 1 and extension "vso" give "abc_b__21.vso". A full
    // 31-character name with a three-letter extension makes 41 characters, well within the buffer.
    std::snprintf(text, sizeof text, "%s_%3s%1u%1u.%s", base, shaderVertexFormatNames[format % 4], unsigned(a % 10),
                  unsigned(b % 10), extension);
    return text;
}

// ---- techniques --------------------------------------------------------------------

shaderTechnique::shaderTechnique() = default;

shaderTechnique::~shaderTechnique() { release(); }

void shaderTechnique::appendName(const char* text)
{
    // The space left includes the terminator, so a text that is too long is cut and the name stays
    // terminated.
    const std::size_t used = std::strlen(name);
    std::snprintf(name + used, sizeof name - used, "%s", text ? text : "");
}

void shaderTechnique::setUp(const shaderTechniqueDesc& d)
{
    state = shaderTechniqueGenerated;
    // Copies the struct but not what its pointers lead to. parameterNames is read again by
    // parameterName, so that array must outlive the technique's use.
    description = d;
    // Clearing first lets setUp run again and replace the earlier tables; pass indices start from
    // 0 with them.
    ownVertexRecords.clear();
    ownPixelRecords.clear();
    ownPasses.clear();
    // Counts outside the bit tables would index past them: a description
    // with them generates nothing for the counts that do not exist.
    const std::uint32_t bonesHi = d.highestBones < 5 ? d.highestBones : 4;
    const std::uint32_t texHi = d.highestTexcoords < 5 ? d.highestTexcoords : 4;
    // One format with texcoords 1 to 2 and bones 0 to 4 yields 2 pixel records, 10 vertex records
    // and 10 passes: passes 0 to 4 share pixel record 0, passes 5 to 9 pixel record 1.
    for (std::uint32_t j = 0; j < shaderVertexFormatCount; ++j) {
        if (!d.formatFlags[j])
            continue;
        for (std::uint32_t t = d.lowestTexcoords; t <= texHi; ++t) {
            // Without texcoords the colour texture count is forced to 0, in the file name as well
            // as in the macro.
            const std::uint32_t colour = t > 0 ? d.colourTextures : 0;
            shaderCompileRecord p;
            p.sourceFile = d.sourceFiles[j] ? d.sourceFiles[j] : "";
            p.entryPoint = d.pixelEntry ? d.pixelEntry : "";
            // The two digits differ by shader kind: "_12" means 1 texcoord and 2 colour textures
            // in a pixel name, but 1 bone and 2 texcoords in a vertex name.
            p.fileName = shaderGeneratedName(name, j, t, colour, d.pixelExtension);
            p.macros = recordMacros(pixelMacros, "NUM_TEXCOORD", digit(t), "NUM_COLORTEX", digit(colour));
            // Taken before the push, so it is the index the record is about to get; every bone
            // count below refers to it.
            const std::uint16_t pixelIndex = std::uint16_t(ownPixelRecords.size());
            ownPixelRecords.push_back(std::move(p));
            for (std::uint32_t b = d.lowestBones; b <= bonesHi; ++b) {
                shaderCompileRecord v;
                v.sourceFile = d.sourceFiles[j] ? d.sourceFiles[j] : "";
                v.entryPoint = d.vertexEntry ? d.vertexEntry : "";
                v.fileName = shaderGeneratedName(name, j, b, t, d.vertexExtension);
                v.macros = recordMacros(vertexMacros, "NUM_BONEINDEX", digit(b), "NUM_TEXCOORD", digit(t));
                // Zeroed, so aliasId is 0 and shaderTechniqueMakeProgram checks the pass's
                // shaders.
                zqShaderPassDesc pass{};
                pass.passId = shaderPassId(j, b, t);
                pass.count = 1;
                pass.vertex[0] = std::uint16_t(ownVertexRecords.size());
                pass.pixel[0] = pixelIndex;
                ownVertexRecords.push_back(std::move(v));
                ownPasses.push_back(pass);
            }
        }
    }
}

void shaderTechnique::useStatic(const shaderStaticTables* t)
{
    // Generated records are not freed here, only hidden by the state; release drops them. The
    // tables are kept by pointer and must outlive the technique's use.
    vertexMacros.clear();
    pixelMacros.clear();
    name[0] = 0;
    state = shaderTechniqueStatic;
    tables = t;
}

void shaderTechnique::release()
{
    ownVertexRecords.clear();
    ownPixelRecords.clear();
    ownPasses.clear();
}

namespace {
// Shared empty lists, so the accessors can return a reference even when a static technique has no
// tables.
const std::vector<shaderCompileRecord> kNoRecords;
const std::vector<zqShaderPassDesc> kNoPasses;
}  // namespace

const std::vector<shaderCompileRecord>& shaderTechnique::vertexRecords() const
{
    if (state == shaderTechniqueStatic)
        return tables ? tables->vertexRecords : kNoRecords;
    return ownVertexRecords;
}

const std::vector<shaderCompileRecord>& shaderTechnique::pixelRecords() const
{
    if (state == shaderTechniqueStatic)
        return tables ? tables->pixelRecords : kNoRecords;
    return ownPixelRecords;
}

const std::vector<zqShaderPassDesc>& shaderTechnique::passes() const
{
    if (state == shaderTechniqueStatic)
        return tables ? tables->passes : kNoPasses;
    return ownPasses;
}

std::uint32_t shaderTechnique::parameterCount() const
{
    if (state == shaderTechniqueStatic)
        return tables ? std::uint32_t(tables->parameterNames.size()) : 0;
    // A null name array counts as no parameters whatever the description's count says, which keeps
    // parameterName from indexing it.
    return description.parameterNames ? description.parameterCount : 0;
}

const char* shaderTechnique::parameterName(std::uint32_t i) const
{
    // Also covers a static technique without tables: its count is 0, so tables is not dereferenced
    // below.
    if (i >= parameterCount())
        return nullptr;
    if (state == shaderTechniqueStatic)
        return tables->parameterNames[i];
    return description.parameterNames[i];
}

std::uint8_t shaderTechnique::standardNames() const
{
    if (state == shaderTechniqueStatic)
        return tables ? tables->standardNames : 0;
    // Only the low eight bits count: 0x100 reads as 0, so no standard names.
    return std::uint8_t(description.standardNames & 0xFF);
}

// ---- programs ----------------------------------------------------------------------

zqShaderProgram* shaderTechniqueMakeProgram(shaderTechnique* technique, const std::vector<zqGpuShader*>& vertexShaders,
                                            const std::vector<zqGpuShader*>& pixelShaders)
{
    if (!technique)
        return nullptr;
    std::vector<const char*> names;
    if (technique->standardNames())
        for (const char* n : shaderStandardParameterNames)
            names.push_back(n);
    for (std::uint32_t i = 0; i < technique->parameterCount(); ++i)
        names.push_back(technique->parameterName(i));
    zqShaderProgram* program = zqShaderProgram::create(names.data(), std::uint32_t(names.size()), 0);
    // A shader the pack could not give leaves its pass out rather than
    // drawing with nothing bound.
    std::vector<zqShaderPassDesc> table;
    for (const zqShaderPassDesc& d : technique->passes()) {
        // A pass with an aliasId is kept without looking at its shaders. Any other needs every
        // vertex and pixel index in range and non-null: index 5 with 5 shaders loaded leaves the
        // pass out.
        bool usable = d.count <= 4;
        for (std::uint32_t k = 0; usable && d.aliasId == 0 && k < d.count; ++k)
            usable = d.vertex[k] < vertexShaders.size() && vertexShaders[d.vertex[k]] &&
                     d.pixel[k] < pixelShaders.size() && pixelShaders[d.pixel[k]];
        if (usable)
            table.push_back(d);
    }
    // The shader lists go in whole, null entries included, because the passes that were kept still
    // use the original indices.
    zqShaderProgramBindPasses(std::uint32_t(table.size()), program, std::uint32_t(vertexShaders.size()),
                              vertexShaders.data(), std::uint32_t(pixelShaders.size()), pixelShaders.data(),
                              table.data());
    // By default this points into the technique itself, so the technique must outlive the
    // program's drawing, and all programs made from it share one callback state.
    program->callbacks = technique->callbacks();
    return program;
}

void shaderProgramUnregister(const zqShaderProgram* program)
{
    if (!program)
        return;
    zqShaderProgramRegistry* r = zqShaderProgramRegistryGet();
    // Every matching entry is set to null rather than erased, so the other programs keep their
    // positions.
    for (zqShaderProgram*& p : r->direct)
        if (p == program)
            p = nullptr;
    for (zqShaderProgram*& p : r->mapped)
        if (p == program)
            p = nullptr;
}

