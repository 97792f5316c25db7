#include "zq/zqTechnique.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "zq/zqGpuShader.h"
#include "zq/zqUnbuilt.h"

shaderTechnique** gShaderCatalogue = nullptr;
shaderSet** gShaderTechniqueSets = nullptr;

const char* const shaderVertexFormatNames[shaderVertexFormatCount] = {"b__", "n__", "bvd", "nvd"};
const std::uint32_t shaderVertexFormatBits[shaderVertexFormatCount] = {0x4u, 0xC004u, 0xCu, 0xC00Cu};
const std::uint32_t shaderBoneBits[5] = {0u, 0x80u, 0x1000082u, 0x2000082u, 0x82u};
const std::uint32_t shaderTexcoordBits[5] = {0u, 0x100u, 0x300u, 0x700u, 0xF00u};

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

shaderPrepareMeshHook gPrepareHook = nullptr;
shaderFeatureDropHook gFeatureDropHook = nullptr;

const char* const kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

const char* digit(std::uint32_t d) { return kDigits[d % 10]; }

// The macro strings of a record: the list, then the pairs, cut at 32.
std::vector<std::string> recordMacros(const shaderMacroList& list, const char* a, const char* av, const char* b,
                                      const char* bv)
{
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

void shaderDrawCallbacks::recordConstants(zqGpuCommandList*, const shaderDrawContext* context)
{
    prepareOnce(context);
    KLV_UNBUILT();
}

void shaderDrawCallbacks::applyConstants(const shaderDrawContext* context)
{
    prepareOnce(context);
    KLV_UNBUILT();
}

std::uint32_t shaderDrawCallbacks::featureMask(const shaderDrawContext* context)
{
    return gFeatureDropHook ? gFeatureDropHook(context) : 0u;
}

void shaderDrawCallbacks::prepareOnce(const shaderDrawContext* context)
{
    if (!context || !context->prepareWord)
        return;
    std::uint32_t expected = 0;
    if (!context->prepareWord->compare_exchange_strong(expected, 1u))
        return;
    if (gPrepareHook)
        gPrepareHook(context);
    context->prepareWord->store(2u);
}

// ---- names -------------------------------------------------------------------------

std::uint32_t shaderPassId(std::uint32_t format, std::uint32_t bones, std::uint32_t texcoords)
{
    return shaderBoneBits[bones % 5] | shaderVertexFormatBits[format % 4] | shaderTexcoordBits[texcoords % 5] | 1u;
}

std::string shaderGeneratedName(const char* base, std::uint32_t format, std::uint32_t a, std::uint32_t b,
                                const char* extension)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s_%3s%1u%1u.%s", base, shaderVertexFormatNames[format % 4], unsigned(a % 10),
                  unsigned(b % 10), extension);
    return text;
}

// ---- techniques --------------------------------------------------------------------

shaderTechnique::shaderTechnique() = default;

shaderTechnique::~shaderTechnique() { release(); }

void shaderTechnique::appendName(const char* text)
{
    const std::size_t used = std::strlen(name);
    std::snprintf(name + used, sizeof name - used, "%s", text ? text : "");
}

void shaderTechnique::setUp(const shaderTechniqueDesc& d)
{
    state = shaderTechniqueGenerated;
    description = d;
    ownVertexRecords.clear();
    ownPixelRecords.clear();
    ownPasses.clear();
    // Counts outside the bit tables would index past them: a description
    // with them generates nothing for the counts that do not exist.
    const std::uint32_t bonesHi = d.highestBones < 5 ? d.highestBones : 4;
    const std::uint32_t texHi = d.highestTexcoords < 5 ? d.highestTexcoords : 4;
    for (std::uint32_t j = 0; j < shaderVertexFormatCount; ++j) {
        if (!d.formatFlags[j])
            continue;
        for (std::uint32_t t = d.lowestTexcoords; t <= texHi; ++t) {
            const std::uint32_t colour = t > 0 ? d.colourTextures : 0;
            shaderCompileRecord p;
            p.sourceFile = d.sourceFiles[j] ? d.sourceFiles[j] : "";
            p.entryPoint = d.pixelEntry ? d.pixelEntry : "";
            p.fileName = shaderGeneratedName(name, j, t, colour, d.pixelExtension);
            p.macros = recordMacros(pixelMacros, "NUM_TEXCOORD", digit(t), "NUM_COLORTEX", digit(colour));
            const std::uint16_t pixelIndex = std::uint16_t(ownPixelRecords.size());
            ownPixelRecords.push_back(std::move(p));
            for (std::uint32_t b = d.lowestBones; b <= bonesHi; ++b) {
                shaderCompileRecord v;
                v.sourceFile = d.sourceFiles[j] ? d.sourceFiles[j] : "";
                v.entryPoint = d.vertexEntry ? d.vertexEntry : "";
                v.fileName = shaderGeneratedName(name, j, b, t, d.vertexExtension);
                v.macros = recordMacros(vertexMacros, "NUM_BONEINDEX", digit(b), "NUM_TEXCOORD", digit(t));
                shaderPassDesc pass;
                pass.passId = shaderPassId(j, b, t);
                pass.shaderCount = 1;
                pass.vertexIndex[0] = std::uint16_t(ownVertexRecords.size());
                pass.pixelIndex[0] = pixelIndex;
                ownVertexRecords.push_back(std::move(v));
                ownPasses.push_back(pass);
            }
        }
    }
}

void shaderTechnique::useStatic(const shaderStaticTables* t)
{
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
const std::vector<shaderCompileRecord> kNoRecords;
const std::vector<shaderPassDesc> kNoPasses;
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

const std::vector<shaderPassDesc>& shaderTechnique::passes() const
{
    if (state == shaderTechniqueStatic)
        return tables ? tables->passes : kNoPasses;
    return ownPasses;
}

std::uint32_t shaderTechnique::parameterCount() const
{
    if (state == shaderTechniqueStatic)
        return tables ? std::uint32_t(tables->parameterNames.size()) : 0;
    return description.parameterNames ? description.parameterCount : 0;
}

const char* shaderTechnique::parameterName(std::uint32_t i) const
{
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
    return std::uint8_t(description.standardNames & 0xFF);
}

// ---- programs ----------------------------------------------------------------------

namespace {

std::map<std::uint32_t, shaderTechniqueProgram*>& registry()
{
    static std::map<std::uint32_t, shaderTechniqueProgram*> r;
    return r;
}

void releaseShaders(std::vector<zqGpuShader*>& list)
{
    for (zqGpuShader* s : list)
        if (s)
            s->release();
    list.clear();
}

}  // namespace

shaderTechniqueProgram::~shaderTechniqueProgram()
{
    for (auto& p : passes) {
        releaseShaders(p.second.vertexShaders);
        releaseShaders(p.second.pixelShaders);
    }
    // A program that goes leaves no dangling entry in the registry.
    auto& r = registry();
    for (auto it = r.begin(); it != r.end();)
        it = it->second == this ? r.erase(it) : std::next(it);
}

const shaderTechniqueProgram::Pass* shaderTechniqueProgram::findPass(std::uint32_t passId) const
{
    std::uint32_t key = passId;
    for (std::size_t steps = 0; steps <= passes.size(); ++steps) {
        const Pass* found = nullptr;
        for (const auto& p : passes)
            if (p.first == key) {
                found = &p.second;
                break;
            }
        if (!found)
            return nullptr;
        if (found->aliasPassId == 0)
            return found;
        key = found->aliasPassId;
    }
    return nullptr;
}

void shaderProgramRegister(std::uint32_t id, shaderTechniqueProgram* program)
{
    if (program)
        registry()[id] = program;
}

void shaderProgramUnregister(std::uint32_t id) { registry().erase(id); }

shaderTechniqueProgram* shaderProgramFind(std::uint32_t id)
{
    // Ids with bit 31 set address the directly indexed half (below 256).
    if ((id & 0x80000000u) && (id & 0x7FFFFFFFu) >= 256)
        return nullptr;
    const auto it = registry().find(id);
    return it == registry().end() ? nullptr : it->second;
}

void shaderProgramBindPasses(shaderTechniqueProgram* program, const std::vector<zqGpuShader*>* vertexShaders,
                             std::int32_t vertexCount, const std::vector<zqGpuShader*>* pixelShaders,
                             std::int32_t pixelCount, const std::vector<shaderPassDesc>& passes)
{
    if (!program)
        return;
    for (const shaderPassDesc& d : passes) {
        const std::uint32_t n = d.shaderCount < 4 ? d.shaderCount : 4;
        bool inRange = true;
        if (vertexCount > 0 && vertexShaders)
            for (std::uint16_t i : d.vertexIndex)
                inRange = inRange && i < std::uint32_t(vertexCount) && i < vertexShaders->size();
        if (pixelCount > 0 && pixelShaders)
            for (std::uint16_t i : d.pixelIndex)
                inRange = inRange && i < std::uint32_t(pixelCount) && i < pixelShaders->size();
        if (!inRange)
            continue;
        shaderTechniqueProgram::Pass pass;
        if (d.aliasPassId != 0) {
            pass.aliasPassId = d.aliasPassId;
            program->passes.emplace_back(d.passId, std::move(pass));
            continue;
        }
        // Each stage from the arrays, or shared from a registered program's
        // pass of the same id with as many shaders.
        auto stage = [&](const std::vector<zqGpuShader*>* list, std::int32_t count, const std::uint16_t* index,
                         std::int32_t source, bool vertex, std::vector<zqGpuShader*>* out) -> bool {
            if (list) {
                // A shader the pack could not give leaves its pass out
                // rather than drawing with nothing bound.
                if (count > 0)
                    for (std::uint32_t k = 0; k < n; ++k) {
                        if (!(*list)[index[k]])
                            return false;
                        out->push_back((*list)[index[k]]);
                    }
                return true;
            }
            const std::uint32_t id = std::uint32_t(source == -1 ? count : source);
            const shaderTechniqueProgram* from = shaderProgramFind(id);
            const shaderTechniqueProgram::Pass* shared = from ? from->findPass(d.passId) : nullptr;
            const std::vector<zqGpuShader*>* shaders =
                shared ? (vertex ? &shared->vertexShaders : &shared->pixelShaders) : nullptr;
            if (!shaders || shaders->size() != n)
                return false;
            *out = *shaders;
            return true;
        };
        if (!stage(vertexShaders, vertexCount, d.vertexIndex, d.vertexSourceProgram, true, &pass.vertexShaders) ||
            !stage(pixelShaders, pixelCount, d.pixelIndex, d.pixelSourceProgram, false, &pass.pixelShaders))
            continue;
        for (zqGpuShader* s : pass.vertexShaders)
            if (s)
                s->addRef();
        for (zqGpuShader* s : pass.pixelShaders)
            if (s)
                s->addRef();
        program->passes.emplace_back(d.passId, std::move(pass));
    }
}
