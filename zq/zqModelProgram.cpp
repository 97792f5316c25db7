/*
 * Chooses the shaders, vertex declaration and constant handles of a draw from a feature mask.
 * Programs are filled from pass tables and kept by id in a registry that owns them. A select call
 * reduces the mask to a key, finds the pass in a trie and leaves the results in the draw context,
 * where the sub-pass calls and the parameter setters pick them up, so a select must come before
 * either. The rest prepares the shared default textures and the shader profile level at start-up
 * and caches vertex declarations for reuse.
 */
#include "zq/zqModelProgram.h"

#include <cstring>

#include "zq/zqGpuCommandList.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuShader.h"
#include "zq/zqMath.h"
#include "zq/zqModel.h"
#include "zq/zqTexKey.h"

// For a program created with this table, a name's position is its parameter id, so MaterialAmbient
// is 6. A name inserted in the middle would shift every id after it.
const char* const kZqShaderParamNames[kZqShaderParamCount] = {
    "CurNumBones",          "CurNumTextures",         "NumLight",
    "mLocalViewArray",      "mViewProj",              "mViewWorldNZ",
    "MaterialAmbient",      "MaterialDiffuse",        "MaterialSpecular",
    "MaterialEmissive",     "AmbientLightCol",        "LocalAmbientLightCol",
    "EnvmapDiffuseModulateCol", "EnvmapReflectModulateCol", "ParallelLightDir",
    "ParallelLightDiffuse", "ParallelLightSpecular",  "ParallelLightMask",
    "PointLightDiffuse",    "PointLightSpecular",     "PointLightPos",
    "PointLightAttn",       "PointLightMask",         "SpotLightDiffuse",
    "SpotLightSpecular",    "SpotLightPos",           "SpotLightAttn",
    "SpotLightDir",         "SpotLightFalloff",       "SpotLightMask",
    "LightMaskCoef",        "FogParameter",           "FogColor",
    "MapSelect",            "MultiTextype",           "TexMulCol",
    "TexcoordColor",        "TexcoordExtra",          "NumTexcoords",
    "SamplerNormal",        "SamplerAO",              "SamplerSpe",
    "SamplerShadow",        "SamplerDifmap",          "SamplerRefmap",
    "BaseSampler",          "ColorSampler0",          "ColorSampler1",
    "ColorSampler2",        "MorphWeights",           "TextureMatrix",
    "SHCoefficient",        "mObjectView",
};

// ---- trie ------------------------------------------------------------------------------------

bool zqKeyTrie::insert(std::uint32_t key, void* value)
{
    if (!root_)
        root_ = new Node;
    // The key is used four bits at a time from the top: seven nibbles choose nodes, the eighth
    // chooses the slot for the value. Key 0x12345678 goes through slots 1 to 7 and is stored in
    // slot 8 of the last node.
    Node* node = root_;
    for (int level = 0; level < 7; ++level) {
        const std::uint32_t nibble = (key >> (28 - 4 * level)) & 15u;
        if (!node->slot[nibble])
            node->slot[nibble] = new Node;
        node = static_cast<Node*>(node->slot[nibble]);
    }
    // A value already stored under the key is replaced but not freed, as the trie does not own its
    // values.
    node->slot[key & 15u] = value;
    return true;
}

// Stops at the first missing node, so an unknown key gives null; a null stored as a value looks
// the same.
void* zqKeyTrie::find(std::uint32_t key) const
{
    const Node* node = root_;
    for (int level = 0; level < 7 && node; ++level)
        node = static_cast<const Node*>(node->slot[(key >> (28 - 4 * level)) & 15u]);
    return node ? node->slot[key & 15u] : nullptr;
}

// The level tells what a slot holds: child nodes at levels 0 to 6, callers' values at level 7.
// Those last ones must not be followed or deleted.
void zqKeyTrie::freeNode(Node* node, int level)
{
    if (!node)
        return;
    if (level < 7)
        for (void* child : node->slot)
            freeNode(static_cast<Node*>(child), level + 1);
    delete node;
}

void zqKeyTrie::clear()
{
    freeNode(root_, 0);
    root_ = nullptr;
}

// ---- programs --------------------------------------------------------------------------------

zqShaderProgram* zqShaderProgram::create(const char* const* names, std::uint32_t count,
                                         std::uint32_t flags)
{
    auto* p = new zqShaderProgram;
    // A null name is kept as an empty string, so the names after it keep their ids.
    for (std::uint32_t i = 0; names && i < count; ++i)
        p->names.emplace_back(names[i] ? names[i] : "");
    // In the low 28 bits a set flag forbids the feature, in the top four it allows it. Flags of 0
    // allow 0x0FFFFFFF, and flags of 3 allow 0x0FFFFFFC.
    p->allowedKeys = flags ^ 0x0FFFFFFFu;
    return p;
}

// Each handle array belongs to this program, as does one reference per shader entry. The handles
// go first, while the shaders they were looked up in are still referenced. The pass objects belong
// to passStore; clearing the trie frees just its nodes.
zqShaderProgram::~zqShaderProgram()
{
    for (auto& array : vertexArrays)
        for (zqGpuShaderConstant* c : array)
            delete c;
    for (auto& array : pixelArrays)
        for (zqGpuShaderConstant* c : array)
            delete c;
    for (zqGpuShader* s : vertexShaders)
        if (s)
            s->release();
    for (zqGpuShader* s : pixelShaders)
        if (s)
            s->release();
    passes.clear();
}

// The trie keeps a bare pointer to a pass that passStore owns. Each pass is allocated on its own,
// so its address holds while passStore grows. Entering an id again points the trie at the new
// pass, and the old one stays allocated until the program goes.
zqShaderPass* zqShaderProgram::enter(std::uint32_t id)
{
    passStore.push_back(std::make_unique<zqShaderPass>());
    zqShaderPass* pass = passStore.back().get();
    passes.insert(id, pass);
    return pass;
}

void zqShaderProgram::addPass(std::uint32_t id, zqGpuShader* const* vertex,
                              zqGpuShader* const* pixel, std::uint32_t n)
{
    // Four is also the size of the fixed arrays used by addSharedPass and the pass tables.
    if (n > 4)
        return;
    zqShaderPass pass;
    pass.count = n;
    // Positions are stored instead of pointers because these vectors reallocate as passes are
    // added. If the first pass has two shader pairs, the next one starts at 2.
    pass.firstVertex = static_cast<std::uint32_t>(vertexShaders.size());
    pass.firstPixel = static_cast<std::uint32_t>(pixelShaders.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        zqGpuShader* v = vertex ? vertex[i] : nullptr;
        zqGpuShader* p = pixel ? pixel[i] : nullptr;
        // One reference per entry, given back in the destructor; a shader used by three passes is
        // counted three times.
        if (v)
            v->addRef();
        if (p)
            p->addRef();
        // Nulls are pushed too, so that sub-pass i is found at first + i in both lists.
        vertexShaders.push_back(v);
        pixelShaders.push_back(p);
    }
    // Per parameter, the first shader of the stage that declares it.
    std::vector<zqGpuShaderConstant*> vc(names.size(), nullptr), pc(names.size(), nullptr);
    // A name that no shader of the stage declares leaves a null handle, which the setters skip.
    // The arrays have one entry per name, so a parameter id indexes them directly.
    for (std::size_t k = 0; k < names.size(); ++k) {
        for (std::uint32_t i = 0; i < n && !vc[k]; ++i)
            if (vertex && vertex[i])
                vc[k] = vertex[i]->findConstant(names[k].c_str());
        for (std::uint32_t i = 0; i < n && !pc[k]; ++i)
            if (pixel && pixel[i])
                pc[k] = pixel[i]->findConstant(names[k].c_str());
    }
    pass.vertexArray = static_cast<std::uint32_t>(vertexArrays.size());
    pass.pixelArray = static_cast<std::uint32_t>(pixelArrays.size());
    vertexArrays.push_back(std::move(vc));
    pixelArrays.push_back(std::move(pc));
    *enter(id) = pass;
}

// An alias of 0 reads as no alias, so key 0 cannot be a target.
void zqShaderProgram::addAlias(std::uint32_t id, std::uint32_t target)
{
    zqShaderPass* pass = enter(id);
    pass->alias = target;
}

void zqShaderProgram::addSharedPass(std::uint32_t id, const zqShaderProgram* vertexSource,
                                    zqGpuShader* const* vertexArray,
                                    const zqShaderProgram* pixelSource,
                                    zqGpuShader* const* pixelArray, std::uint32_t n)
{
    // Each stage takes its shaders from the array given for it or, without one, from the pass with
    // the same id in the source program. Nothing is added unless both stages can be filled.
    if (n > 4)
        return;
    zqGpuShader* vs[4] = {};
    zqGpuShader* ps[4] = {};
    struct Stage {
        const zqShaderProgram* source;
        zqGpuShader* const* array;
        zqGpuShader** out;
        bool vertex;
    } stages[2] = {{vertexSource, vertexArray, vs, true}, {pixelSource, pixelArray, ps, false}};
    for (const Stage& s : stages) {
        if (s.array) {
            for (std::uint32_t i = 0; i < n; ++i)
                s.out[i] = s.array[i];
            continue;
        }
        const zqShaderPass* src = s.source ? s.source->findPass(id) : nullptr;
        if (!src)
            return;
        // An alias in the source is repeated here for the whole pass, and whatever was gathered
        // for the other stage is dropped.
        if (src->alias) {
            addAlias(id, src->alias);
            return;
        }
        // Both stages share one count, so a source pass of another length cannot be paired.
        if (src->count != n)
            return;
        // These are plain pointers until addPass takes its own references; after that the source
        // program may be destroyed first.
        for (std::uint32_t i = 0; i < n; ++i)
            s.out[i] = s.vertex ? s.source->vertexShaders[src->firstVertex + i]
                                : s.source->pixelShaders[src->firstPixel + i];
    }
    addPass(id, vs, ps, n);
}

// Returns the entry as stored. Aliases are not followed here but in choose().
const zqShaderPass* zqShaderProgram::findPass(std::uint32_t id) const
{
    return static_cast<const zqShaderPass*>(passes.find(id));
}

// Gives null for a null pass, an unknown array or an id beyond the names, so the result has to be
// tested before use.
zqGpuShaderConstant* zqShaderProgram::vertexConstant(const zqShaderPass* pass, std::uint32_t id) const
{
    if (!pass || pass->vertexArray >= vertexArrays.size())
        return nullptr;
    const auto& a = vertexArrays[pass->vertexArray];
    return id < a.size() ? a[id] : nullptr;
}

zqGpuShaderConstant* zqShaderProgram::pixelConstant(const zqShaderPass* pass, std::uint32_t id) const
{
    if (!pass || pass->pixelArray >= pixelArrays.size())
        return nullptr;
    const auto& a = pixelArrays[pass->pixelArray];
    return id < a.size() ? a[id] : nullptr;
}

// Counts changes of shader, not calls: the same pair selected twice in a row adds nothing the
// second time. Without stats it does nothing.
void zqShaderProgram::noteShaders(zqShaderDrawContext* c, const zqGpuShader* vs,
                                  const zqGpuShader* ps)
{
    if (!c->stats)
        return;
    if (c->stats->lastVertexShader != vs) {
        c->stats->lastVertexShader = vs;
        ++c->stats->vertexShaderChanges;
    }
    if (c->stats->lastPixelShader != ps) {
        c->stats->lastPixelShader = ps;
        ++c->stats->pixelShaderChanges;
    }
}

std::uint32_t zqShaderProgram::choose(zqShaderDrawContext* c, std::uint32_t mask,
                                      std::uint32_t* keyOut)
{
    // The key shrinks in steps: forbidden bits go first, then those the callbacks report. A mask
    // of 0x17 with all low bits allowed and a feature mask of 0x10 leaves 0x07, which an alias may
    // then replace altogether.
    std::uint32_t key = mask & allowedKeys;
    if (callbacks)
        key &= ~callbacks->featureMask(c);
    // An alias redirects once.
    if (const zqShaderPass* entry = findPass(key); entry && entry->alias)
        key = entry->alias;
    const zqShaderPass* pass;
    // Repeating the last program and key skips the search. A remembered null does not count as a
    // hit, so a pass added since a failed lookup is found.
    if (c->lastProgram == this && c->lastKey == key && c->lastPass) {
        pass = c->lastPass;
    } else {
        pass = findPass(key);
        c->lastProgram = this;
        c->lastKey = key;
        c->lastPass = pass;
    }
    *keyOut = key;
    // The context receives the pass, and the caller the key, even when the checks below return 0.
    // Those turn down a missing or empty pass, an alias that leads to another alias, and a pass
    // whose first vertex shader is null; a null pixel shader is let through.
    c->pass = pass;
    if (!pass || pass->count == 0 || pass->alias || pass->firstVertex >= vertexShaders.size() ||
        !vertexShaders[pass->firstVertex])
        return 0;
    return pass->count;
}

std::uint32_t zqShaderProgram::selectDeferred(zqShaderDrawContext* c, zqGpuCommandBuffer* list,
                                              std::uint32_t mask, zqGpuVertexFormat* declaration)
{
    if (!c)
        return 0;
    std::uint32_t key = 0;
    const std::uint32_t n = choose(c, mask, &key);
    if (n == 0)
        return 0;
    const zqShaderPass* pass = c->pass;
    const zqGpuShader* vs = vertexShaders[pass->firstVertex];
    const zqGpuShader* ps = pixelShaders[pass->firstPixel];
    // Without a list the shaders are still chosen and counted, but nothing is recorded.
    if (list) {
        list->vertexShader(vs);
        list->pixelShader(ps);
    }
    noteShaders(c, vs, ps);
    // The caller's declaration fits the mask as it asked for it. If a callback or an alias changed
    // the low 28 bits of the key, this path returns 0, whereas selectImmediate builds a matching
    // declaration instead.
    if (!declaration || (key & 0x0FFFFFFFu) != (mask & allowedKeys & 0x0FFFFFFFu))
        return 0;
    c->declaration = declaration;
    // The declaration stays the caller's, so endDraw must not release it.
    c->declarationForDraw = false;
    // These point into the program's own vectors, so the context may use them just as long as the
    // program lives.
    c->vertexConstants = vertexArrays[pass->vertexArray].data();
    c->pixelConstants = pixelArrays[pass->pixelArray].data();
    c->parameterCount = static_cast<std::uint32_t>(names.size());
    if (callbacks) {
        callbacks->setConstants(c->vertexConstants, c->pixelConstants, c->parameterCount);
        callbacks->record(c, list);
        if (c->stats)
            c->stats->flags |= 0x80000000u;
    }
    current = pass;
    return n;
}

std::uint32_t zqShaderProgram::selectImmediate(zqShaderDrawContext* c, std::uint32_t mask,
                                               zqGpuVertexFormat* declaration,
                                               const zqGpuVertexElement* elements,
                                               std::uint32_t count)
{
    if (!c)
        return 0;
    std::uint32_t key = 0;
    const std::uint32_t n = choose(c, mask, &key);
    if (n == 0)
        return 0;
    const zqShaderPass* pass = c->pass;
    const zqGpuShader* vs = vertexShaders[pass->firstVertex];
    const zqGpuShader* ps = pixelShaders[pass->firstPixel];
    zqGpuBindVertexShader(vs);
    zqGpuBindPixelShader(ps);
    noteShaders(c, vs, ps);
    // Releases a declaration built for the previous draw; this has to happen before the pointer is
    // overwritten below.
    c->endDraw();
    if (!declaration || (key & 0x0FFFFFFFu) != (mask & allowedKeys & 0x0FFFFFFFu)) {
        // Built from the elements that the final key still covers. The context owns it, and the
        // flag tells endDraw to release it. If creation fails, the flag stays false and the
        // declaration is null.
        c->declaration = zqVertexDeclarationBuild(elements, count, key);
        c->declarationForDraw = c->declaration != nullptr;
    } else {
        c->declaration = declaration;
        c->declarationForDraw = false;
    }
    c->vertexConstants = vertexArrays[pass->vertexArray].data();
    c->pixelConstants = pixelArrays[pass->pixelArray].data();
    c->parameterCount = static_cast<std::uint32_t>(names.size());
    if (callbacks) {
        // The handle tables are passed on before apply() runs, so the callbacks can write through
        // the tables of the pass just chosen.
        callbacks->setConstants(c->vertexConstants, c->pixelConstants, c->parameterCount);
        callbacks->markDirty();
        if (callbacks->isDirty())
            callbacks->apply(c);
        if (c->stats)
            c->stats->flags |= 0x80000000u;
    }
    current = pass;
    return n;
}

void zqShaderProgram::subPassDeferred(std::uint32_t p, zqShaderDrawContext* c,
                                      zqGpuCommandBuffer* list)
{
    const zqShaderPass* pass = c ? c->pass : nullptr;
    if (!pass || p >= pass->count)
        return;
    // The select call has already set the shaders of sub-pass 0, so the change starts at 1.
    if (p > 0) {
        const zqGpuShader* vs = vertexShaders[pass->firstVertex + p];
        const zqGpuShader* ps = pixelShaders[pass->firstPixel + p];
        if (list) {
            list->vertexShader(vs);
            list->pixelShader(ps);
        }
        noteShaders(c, vs, ps);
    }
    // Runs for sub-pass 0 as well. The mark is set before the dirty test, so it can influence the
    // result.
    if (callbacks) {
        callbacks->markSubPass(p);
        if (callbacks->isDirty())
            callbacks->subPass(c, p);
    }
}

// Follows the same steps as subPassDeferred but binds on the device at once. It relies on c->pass
// from the last select on this program, as the positions in the pass refer to this program's
// shader lists.
void zqShaderProgram::subPassImmediate(std::uint32_t p, zqShaderDrawContext* c)
{
    const zqShaderPass* pass = c ? c->pass : nullptr;
    if (!pass || p >= pass->count)
        return;
    if (p > 0) {
        const zqGpuShader* vs = vertexShaders[pass->firstVertex + p];
        const zqGpuShader* ps = pixelShaders[pass->firstPixel + p];
        zqGpuBindVertexShader(vs);
        zqGpuBindPixelShader(ps);
        noteShaders(c, vs, ps);
    }
    if (callbacks) {
        callbacks->markSubPass(p);
        if (callbacks->isDirty())
            callbacks->subPass(c, p);
    }
}

// Releases just a declaration that was built for the draw; a borrowed one stays in place. The flag
// is cleared, so a second call does nothing.
void zqShaderDrawContext::endDraw()
{
    if (declarationForDraw && declaration)
        declaration->release();
    if (declarationForDraw)
        declaration = nullptr;
    declarationForDraw = false;
}

// ---- registry --------------------------------------------------------------------------------

namespace {

// Made by the first zqShaderProgramRegistryGet. After zqShaderProgramRegistryDestroy the next call
// makes a new, empty one.
zqShaderProgramRegistry* gPrograms = nullptr;

}  // namespace

zqShaderProgramRegistry::~zqShaderProgramRegistry()
{
    clear();
}

// Deletes the programs themselves, so pointers obtained from find() end here. The id map is
// emptied with them, as its slot numbers would otherwise lead to null entries.
void zqShaderProgramRegistry::clear()
{
    for (auto& p : direct) {
        delete p;
        p = nullptr;
    }
    for (auto& p : mapped) {
        delete p;
        p = nullptr;
    }
    idMap.clear();
}

// An id with the top bit set names its slot directly, so 0x80000003 is direct[3]; other ids are
// given the first free mapped slot. On true the registry owns the program and has deleted the one
// it replaced. On false the program still belongs to the caller.
bool zqShaderProgramRegistry::add(std::uint32_t id, zqShaderProgram* program)
{
    if (id & 0x80000000u) {
        const std::uint32_t slot = id & 0x7FFFFFFFu;
        if (slot >= kSlots)
            return false;
        // Adding the same program again must not delete it.
        if (direct[slot] != program)
            delete direct[slot];
        direct[slot] = program;
        return true;
    }
    if (void* v = idMap.find(id)) {
        // Map values are the slot number plus one, because a plain 0 would read as not found. Slot
        // 0 is stored as 1 and slot 5 as 6.
        const auto slot = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(v) - 1);
        if (mapped[slot] != program)
            delete mapped[slot];
        mapped[slot] = program;
        return true;
    }
    for (std::uint32_t slot = 0; slot < kSlots; ++slot)
        if (!mapped[slot]) {
            mapped[slot] = program;
            idMap.insert(id, reinterpret_cast<void*>(static_cast<std::uintptr_t>(slot) + 1));
            return true;
        }
    return false;
}

// Follows the same two routes as add(). The registry keeps ownership of what it returns.
zqShaderProgram* zqShaderProgramRegistry::find(std::uint32_t id) const
{
    if (id & 0x80000000u) {
        const std::uint32_t slot = id & 0x7FFFFFFFu;
        return slot < kSlots ? direct[slot] : nullptr;
    }
    void* v = idMap.find(id);
    return v ? mapped[reinterpret_cast<std::uintptr_t>(v) - 1] : nullptr;
}

zqShaderProgramRegistry* zqShaderProgramRegistryGet()
{
    if (!gPrograms)
        gPrograms = new zqShaderProgramRegistry;
    return gPrograms;
}

void zqShaderProgramRegistryDestroy()
{
    delete gPrograms;
    gPrograms = nullptr;
}

// ---- pass tables -----------------------------------------------------------------------------

void zqShaderProgramBindPasses(std::uint32_t passCount, zqShaderProgram* program,
                               std::uint32_t vertexCount, zqGpuShader* const* vertexArray,
                               std::uint32_t pixelCount, zqGpuShader* const* pixelArray,
                               const zqShaderPassDesc* table)
{
    if (!program || !table)
        return;
    // Each row stands alone: one with a bad count or index is skipped and the rows after it are
    // still bound.
    for (std::uint32_t i = 0; i < passCount; ++i) {
        const zqShaderPassDesc& d = table[i];
        if (d.count > 4)
            continue;
        bool ok = true;
        // All four indices are checked whatever the row's count is, so the unused ones must be in
        // range too. Alias rows go through the same test.
        for (int k = 0; k < 4; ++k) {
            if (vertexCount > 0 && vertexArray && d.vertex[k] >= vertexCount)
                ok = false;
            if (pixelCount > 0 && pixelArray && d.pixel[k] >= pixelCount)
                ok = false;
        }
        if (!ok)
            continue;
        if (d.aliasId != 0) {
            program->addAlias(d.passId, d.aliasId);
            continue;
        }
        // The table's indices put the shaders in pass order: a count of 2 with pixel indices 2 and
        // 0 gives ps[0] = pixelArray[2] and ps[1] = pixelArray[0]. Entries past the count stay
        // null.
        zqGpuShader* vs[4] = {};
        zqGpuShader* ps[4] = {};
        if (vertexArray && vertexCount > 0)
            for (std::uint32_t k = 0; k < d.count; ++k)
                vs[k] = vertexArray[d.vertex[k]];
        if (pixelArray && pixelCount > 0)
            for (std::uint32_t k = 0; k < d.count; ++k)
                ps[k] = pixelArray[d.pixel[k]];
        const zqShaderProgram* vertexSource = nullptr;
        const zqShaderProgram* pixelSource = nullptr;
        // Without an array the count argument serves as a program id: a row with source -1 uses
        // it, any other value is itself the id. The program to borrow from must be registered
        // before this runs.
        if (!vertexArray)
            vertexSource = zqShaderProgramRegistryGet()->find(
                d.vertexSource == -1 ? vertexCount : static_cast<std::uint32_t>(d.vertexSource));
        if (!pixelArray)
            pixelSource = zqShaderProgramRegistryGet()->find(
                d.pixelSource == -1 ? pixelCount : static_cast<std::uint32_t>(d.pixelSource));
        // The null passed in place of a missing array tells addSharedPass to take that stage from
        // the source program.
        if (vertexArray && pixelArray)
            program->addPass(d.passId, vs, ps, d.count);
        else
            program->addSharedPass(d.passId, vertexSource, vertexArray ? vs : nullptr, pixelSource,
                                   pixelArray ? ps : nullptr, d.count);
    }
}

// ---- parameter handle commands ---------------------------------------------------------------

namespace {

// Calls record once for each stage that has a handle for id. The tables carry no length of their
// own, so parameterCount is the bound. With vertexToo false just the pixel stage is served.
template <class Record>
void bothStages(const zqShaderDrawContext* c, std::uint32_t id, bool vertexToo, Record record)
{
    if (!c || id >= c->parameterCount)
        return;
    if (vertexToo && c->vertexConstants && c->vertexConstants[id])
        record(c->vertexConstants[id]);
    if (c->pixelConstants && c->pixelConstants[id])
        record(c->pixelConstants[id]);
}

}  // namespace

namespace zqShaderParam {

void setFloat(const zqShaderDrawContext* c, zqGpuCommandBuffer* list, std::uint32_t id, float x)
{
    if (list)
        bothStages(c, id, true, [&](zqGpuShaderConstant* k) { list->callFloat(k, x); });
}

void setVector(const zqShaderDrawContext* c, zqGpuCommandBuffer* list, std::uint32_t id,
               const zqVec4* v)
{
    if (list && v)
        bothStages(c, id, true, [&](zqGpuShaderConstant* k) { list->callVector(k, v); });
}

// Sent through callMatrix as it stands, unlike the matrices that go through setMatrixTransposed.
void setViewProjection(const zqShaderDrawContext* c, zqGpuCommandBuffer* list, const zqMatrix* m)
{
    if (list && m)
        bothStages(c, zqParamViewProj, true,
                   [&](zqGpuShaderConstant* k) { list->callMatrix(k, m); });
}

void setMatrixTransposed(const zqShaderDrawContext* c, zqGpuCommandBuffer* list, std::uint32_t id,
                         const zqMatrix* m)
{
    if (list && m)
        bothStages(c, id, true,
                   [&](zqGpuShaderConstant* k) { list->callMatrixTransposed(k, m); });
}

// Textures, filters and address modes go to the pixel stage alone; a vertex handle under the same
// id is passed over.
void setTexture(const zqShaderDrawContext* c, zqGpuCommandBuffer* list, std::uint32_t id,
                const zqGpuTexture* texture)
{
    if (list)
        bothStages(c, id, false, [&](zqGpuShaderConstant* k) { list->callTexture(k, texture); });
}

void setFilter(const zqShaderDrawContext* c, zqGpuCommandBuffer* list, std::uint32_t id,
               std::uint32_t state, std::uint32_t code)
{
    if (list)
        bothStages(c, id, false,
                   [&](zqGpuShaderConstant* k) { list->callFilter(k, state, code); });
}

void setAddress(const zqShaderDrawContext* c, zqGpuCommandBuffer* list, std::uint32_t id,
                std::uint32_t state, std::uint32_t code)
{
    if (list)
        bothStages(c, id, false,
                   [&](zqGpuShaderConstant* k) { list->callAddress(k, state, code); });
}

}  // namespace zqShaderParam

// ---- shader level and start-up ---------------------------------------------------------------

namespace {

std::uint32_t gProfileLevel = 0;
// Needed beside the level because 0 is itself a valid level.
bool gProfileKnown = false;
// Once set, systemTexture still finds registered textures but makes no new ones.
bool gSystemTexturesMade = false;
std::vector<zqTexBinding*> gSystemBindings;  // the ones made here

constexpr std::int64_t kSystemKeyBase = 0x4000000000000000ll;

// A system texture registered under its numeric key, made when the registry
// lacks it.
zqGpuTexture* systemTexture(std::int64_t n, bool cube, std::uint32_t colour)
{
    // The number is added to the base: 256 gives key 0x4000000000000100.
    const zqTextureKey key = zqTextureKeyNumeric(kSystemKeyBase + n);
    if (zqGpuTexture* t = zqTextureRegistryGet()->find(key))
        return t;
    if (gSystemTexturesMade)
        return nullptr;
    const zqGpuFormat format = zqGpuFormatFromD3D(21);  // 32-bit with alpha
    zqGpuTexture* t = cube ? zqGpuCreateCubeTexture(1, 1, 0, format, pf::kGpuPoolManaged)
                           : zqGpuCreateTexture(1, 1, 1, 0, format, pf::kGpuPoolManaged);
    if (!t)
        return nullptr;
    // Lowest byte first, so 0xFF000000 becomes the bytes 00 00 00 FF.
    const std::uint8_t texel[4] = {static_cast<std::uint8_t>(colour),
                                   static_cast<std::uint8_t>(colour >> 8),
                                   static_cast<std::uint8_t>(colour >> 16),
                                   static_cast<std::uint8_t>(colour >> 24)};
    // The texture is one texel in size, so a row is 4 bytes and level 0 is all there is to write;
    // a cube needs it on each of its six faces.
    for (std::uint32_t face = 0; face < (cube ? 6u : 1u); ++face)
        t->writeLevel(0, face, texel, 4);
    // The registry's binding holds its own reference; ours goes with it.
    auto* binding = new zqTexBinding(t, key);
    t->release();
    // If the registry refuses the binding, deleting it drops the reference that kept the texture
    // alive, so null is returned instead of t.
    if (!zqTextureRegistryGet()->add(binding)) {
        delete binding;
        return nullptr;
    }
    gSystemBindings.push_back(binding);
    return t;
}

}  // namespace

// A pixel shader version has 0xFFFF in its upper half, the major number in the second byte and the
// minor in the lowest. 0xFFFF0300 gives ps_3_0 and 0xFFFF0104 gives ps_1_4; a value with another
// upper half gives null. Minor numbers are ignored from major 2 up, so ps_2_a and ps_2_b do not
// come from here.
const char* zqShaderProfileName(std::uint32_t v)
{
    if ((v & 0xFFFF0000u) != 0xFFFF0000u)
        return nullptr;
    const std::uint32_t major = (v >> 8) & 0xFF, minor = v & 0xFF;
    if (major >= 3)
        return "ps_3_0";
    if (major == 2)
        return "ps_2_0";
    if (major == 1) {
        // Minor 0 shares the name of minor 1, and anything above 4 is treated as 4.
        static const char* const kOnes[5] = {"ps_1_1", "ps_1_1", "ps_1_2", "ps_1_3", "ps_1_4"};
        return kOnes[minor > 4 ? 4 : minor];
    }
    return nullptr;
}

// A higher level means a weaker profile: ps_3_0 is 0, the ps_1 names share 4, and null, meaning no
// profile at all, is 6. A name outside the table gets 0, the same as ps_3_0.
std::uint32_t zqShaderProfileLevelOf(const char* p)
{
    if (!p)
        return 6;
    struct Row {
        const char* name;
        std::uint32_t level;
    } static constexpr kRows[] = {{"ps_3_0", 0}, {"ps_2_a", 1}, {"ps_2_b", 2}, {"ps_2_0", 3},
                                  {"ps_1_4", 4}, {"ps_1_3", 4}, {"ps_1_2", 4}, {"ps_1_1", 4}};
    for (const Row& r : kRows)
        if (std::strcmp(p, r.name) == 0)
            return r.level;
    return 0;
}

// Asks for the device caps once and keeps the answer until zqShaderProfileLevelReset.
std::uint32_t zqShaderProfileLevel()
{
    if (!gProfileKnown) {
        gProfileLevel = zqShaderProfileLevelOf(zqShaderProfileName(zqGpuCaps().pixelShaderVersion));
        gProfileKnown = true;
    }
    return gProfileLevel;
}

void zqShaderProfileLevelReset()
{
    gProfileKnown = false;
}

zqModelDefaultTextures zqModelTextures;
zqShadingMatrix zqModelShadingMatrices[7];

void zqModelShaderInit()
{
    zqGpuTexture* map = systemTexture(0, false, 0x00000000u);
    zqGpuTexture* environment = systemTexture(256, true, 0xFF000000u);
    zqGpuTexture* blank = systemTexture(1, false, 0xFFFFFFFFu);
    // The three textures are looked up or made before this point; from here on a missing one is no
    // longer created until shutdown clears the flag.
    gSystemTexturesMade = true;
    // Gives back the references of an earlier start-up, so running this twice does not pile them
    // up.
    zqModelShaderReleaseDefaults();
    zqModelTextures.map = map;
    zqModelTextures.environment = environment;
    zqModelTextures.blank = blank;
    // The defaults hold references of their own beside those of the registry's bindings;
    // zqModelShaderReleaseDefaults returns them.
    for (zqGpuTexture* t : {map, environment, blank})
        if (t)
            t->addRef();
    for (zqShadingMatrix& s : zqModelShadingMatrices) {
        zqMatrix id;
        zqMatrixIdentity(&id);
        std::memcpy(s.m, id.m, sizeof s.m);
        s.flags = 0;
    }
    // The reset forces a fresh look at the caps, in case the level was read for an earlier device.
    zqShaderProfileLevelReset();
    zqShaderProfileLevel();
    zqShaderProgramRegistryGet();
}

void zqModelShaderSetQuality(std::uint32_t qualityLevel)
{
    // The two values differ in the bit worth 2, which stays clear when the caps have 0x400 set.
    // The quality level has no part in this and decides just the blend index switch.
    zqModelQualityFlags = (zqGpuCaps().devCaps & 0x400u) ? 12u : 14u;
    zqModelLowQualityBlendIndices = qualityLevel == 0;
}

void zqModelShaderShutdown()
{
    zqModelShaderReleaseDefaults();
    // Covers just the bindings made in systemTexture; a texture that was already registered stays
    // with the registry. Each binding is removed before it is deleted, so the registry is not left
    // with a dangling pointer.
    for (zqTexBinding* b : gSystemBindings) {
        zqTextureRegistryGet()->remove(b);
        delete b;
    }
    gSystemBindings.clear();
    // Lets a later zqModelShaderInit create the textures again.
    gSystemTexturesMade = false;
}

// Each pointer is nulled after its release, so both start-up and shutdown can call this in any
// order without a double release.
void zqModelShaderReleaseDefaults()
{
    for (zqGpuTexture** t : {&zqModelTextures.map, &zqModelTextures.environment, &zqModelTextures.blank}) {
        if (*t)
            (*t)->release();
        *t = nullptr;
    }
}

// ---- vertex declarations ---------------------------------------------------------------------

namespace {

// The entry holds one reference to its format. The signatures are the elements left after
// filtering, which is what a new request is compared with.
struct DeclEntry {
    std::uint32_t mask;
    std::vector<zqGpuVertexElement> signatures;
    zqGpuVertexFormat* format;
};

std::vector<DeclEntry>& declCache()
{
    // Made once and never destroyed: the meshes of models still alive at
    // exit point at its formats, and a destructor run at exit could come
    // after the device the formats' declarations belong to.
    // zqVertexDeclarationCacheClear empties it while the device is there.
    static auto* cache = new std::vector<DeclEntry>();
    return *cache;
}

// Keeps, in their original order, the elements whose usage bit is set in the mask. A usage without
// a bit is dropped, and a null element array gives an empty list.
std::vector<zqGpuVertexElement> filtered(const zqGpuVertexElement* elements, std::uint32_t count,
                                         std::uint32_t mask)
{
    std::vector<zqGpuVertexElement> out;
    for (std::uint32_t i = 0; elements && i < count; ++i) {
        const int bit = zqModelUsageBit(elements[i].semantic);
        if (bit >= 0 && (mask & (1u << bit)))
            out.push_back(elements[i]);
    }
    return out;
}

}  // namespace

// Returns a shared format that the cache owns, so callers must not release it. Two requests match
// when the mask and the stream, offset, type and semantic of each kept element agree.
zqGpuVertexFormat* zqVertexDeclarationGet(const zqGpuVertexElement* elements, std::uint32_t count,
                                          std::uint32_t mask)
{
    const std::vector<zqGpuVertexElement> sig = filtered(elements, count, mask);
    for (const DeclEntry& e : declCache()) {
        // The mask is part of the key, so equal elements under two different masks make two
        // entries.
        if (e.mask != mask || e.signatures.size() != sig.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < sig.size() && same; ++i)
            same = sig[i].stream == e.signatures[i].stream &&
                   sig[i].offset == e.signatures[i].offset &&
                   sig[i].type == e.signatures[i].type &&
                   sig[i].semantic == e.signatures[i].semantic;
        if (same)
            return e.format;
    }
    zqGpuVertexFormat* format =
        zqGpuCreateVertexFormat(sig.data(), static_cast<std::uint32_t>(sig.size()));
    // A failed creation is not stored, so the next request tries again.
    if (format)
        declCache().push_back({mask, sig, format});
    return format;
}

// Makes a new format on each call and leaves it to the caller to release; selectImmediate hands
// that duty to the context. Elements after the first 16 are cut off.
zqGpuVertexFormat* zqVertexDeclarationBuild(const zqGpuVertexElement* elements, std::uint32_t count,
                                            std::uint32_t mask)
{
    std::vector<zqGpuVertexElement> sig = filtered(elements, count, mask);
    if (sig.size() > 16)
        sig.resize(16);
    return zqGpuCreateVertexFormat(sig.data(), static_cast<std::uint32_t>(sig.size()));
}

std::size_t zqVertexDeclarationCacheSize()
{
    return declCache().size();
}

// Drops the cache's references, after which pointers handed out by zqVertexDeclarationGet must no
// longer be used. The next request builds its format anew.
void zqVertexDeclarationCacheClear()
{
    for (DeclEntry& e : declCache())
        if (e.format)
            e.format->release();
    declCache().clear();
}
