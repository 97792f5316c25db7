/*
 * Brings the shaders up in steps: each call of shaderManager::update does at most one, from the
 * macros through reading the pack and building the shader sets to letting the pack go. Parsing
 * gives named entries that point into the file's block, and the sets look these up by name to make
 * device shaders, so building has to come before the pack is dropped. The pack step waits until
 * shaderManagerStart has been called. The manager, the shared set and the technique arrays are
 * globals, and canEnd takes them down.
 */
#include "zq/zqShaderManager.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <thread>

#include "prg/system/file/sysFileIds.h"
#include "zq/zqClock.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuShader.h"
#include "zq/zqModelDrawHooks.h"
#include "zq/zqTechnique.h"

shaderManager* gShaderManager = nullptr;
shaderSet* gShaderSharedSet = nullptr;
std::uint32_t shaderSetLiveCount = 0;
shaderGlobalValues gShaderValues;

namespace {

shaderPackOpener gOpener = nullptr;

void stderrSink(const char* message) { std::fprintf(stderr, "shader: %s\n", message); }
shaderLogSink gSink = stderrSink;

// Reads byte by byte, so the position needs no alignment and the host's byte order does not
// matter.
std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

}  // namespace

// A null sink brings back the stderr one, so gSink can be called without a test.
void shaderSetLogSink(shaderLogSink sink) { gSink = sink ? sink : stderrSink; }

void shaderLog(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 511 characters and the terminator.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    gSink(text);
}

void shaderSetPackOpener(shaderPackOpener opener) { gOpener = opener; }

// ---- macro lists -------------------------------------------------------------------

void shaderMacroList::clear()
{
    for (auto& e : entries)
        e = nullptr;
    count = 0;
}

// Stops at the first null or empty string, or when the list is full. Only the pointers are kept,
// so the strings must outlive the list.
void shaderMacroList::assign(const char* const* list)
{
    clear();
    if (!list)
        return;
    while (count < shaderMacroMax && list[count] && list[count][0]) {
        entries[count] = list[count];
        ++count;
    }
}

void shaderMacroList::append(const shaderMacroList& other)
{
    for (std::uint32_t i = 0; i < other.count && count < shaderMacroMax; ++i)
        entries[count++] = other.entries[i];
}

void shaderMacroList::appendPair(const char* name, const char* value)
{
    if (count < shaderMacroMax)
        entries[count++] = name;
    if (count < shaderMacroMax)
        entries[count++] = value;
}

void shaderMacroList::setPair(const char* name, const char* value)
{
    clear();
    entries[0] = name;
    entries[1] = value;
    count = 2;
}

// ---- variants, profiles, base macros -------------------------------------------------

const shaderOutputVariant shaderOutputVariants[shaderOutputVariantCount] = {
    {0, "", nullptr, nullptr},
    {2, "_d", "SH_OUTPUT_DEPTH", "1"},
    {3, "_dt", "SH_OUTPUT_DEPTHTEX", "1"},
};

// Joins three sources in order: the caller's macros, the base macros and the variant's own pair.
// Whatever does not fit in shaderMacroMax strings is dropped without a report.
std::vector<std::string> shaderVariantMacros(const std::vector<std::string>& macros,
                                             const char* const* baseMacros,
                                             const shaderOutputVariant& variant)
{
    std::vector<std::string> out;
    auto add = [&out](const char* s) {
        if (out.size() < shaderMacroMax)
            out.emplace_back(s);
    };
    for (const std::string& m : macros)
        add(m.c_str());
    // The count of 8 matches the array shaderBaseMacros fills; null places are skipped.
    for (int i = 0; i < 8; ++i)
        if (baseMacros && baseMacros[i])
            add(baseMacros[i]);
    if (variant.macroName) {
        add(variant.macroName);
        add(variant.macroValue);
    }
    return out;
}

// Puts the suffix before the first dot after any leading path parts, or at the end when there is
// none. With "_d", "../fx/a.fx" skips three characters, finds the dot at 7 and becomes
// "../fx/a_d.fx"; "a.vs.x" becomes "a_d.vs.x".
std::string shaderVariantFileName(const std::string& name, const char* suffix)
{
    std::size_t from = 0;
    // Leading "./" and "../" parts of a path are not extensions.
    for (;;) {
        if (name.compare(from, 2, "./") == 0)
            from += 2;
        else if (name.compare(from, 3, "../") == 0)
            from += 3;
        else
            break;
    }
    const std::size_t dot = name.find('.', from);
    if (dot == std::string::npos)
        return name + suffix;
    return name.substr(0, dot) + suffix + name.substr(dot);
}

// Any quality other than 1 or 2 falls to the lowest profiles.
shaderProfiles shaderProfilesOf(int quality)
{
    if (quality == 2)
        return {"vs_3_0", "ps_3_0", "0x30"};
    if (quality == 1)
        return {"vs_2_0", "ps_2_0", "0x20"};
    return {"vs_1_1", "ps_1_1", "0x11"};
}

// Fills four name and value pairs, names at even places. The pixel flag changes out[3] alone. All
// the strings are literals, so the pointers stay good after the temporary profiles are gone.
void shaderBaseMacros(int quality, bool pixel, const char* out[8])
{
    out[0] = "SHADER_VERSION";
    out[1] = shaderProfilesOf(quality).version;
    out[2] = "IS_PS";
    out[3] = pixel ? "1" : "0";
    out[4] = "FORMAT_VERSION";
    out[5] = "2";
    out[6] = "SHADER_TARGET";
    out[7] = "2";
}

std::uint32_t shaderQualityFeatureMask(int quality)
{
    // The same words the start-up checks set for each level.
    if (quality == 0)
        return 0x60u;
    if (quality == 1)
        return 0x1DFF41FBu;
    // Levels other than 0 and 1 get every bit.
    return 0xFFFFFFFFu;
}

// ---- the pack ----------------------------------------------------------------------

bool shaderPackParse(const std::uint8_t* block, std::size_t size, std::vector<shaderPackEntry>* out)
{
    // Cleared first and filled only at the very end, so a refused block leaves the list empty.
    out->clear();
    if (!block || size < 8)
        return false;
    // The 64-bit types keep n * 12 from overflowing for any 32-bit count. With size 100 and the
    // table at 8, 92 bytes remain: 7 entries (84) pass and 8 (96) do not.
    const std::uint64_t n = le32(block);
    const std::uint64_t table = le32(block + 4);
    if (table > size || n * 12 > size - table)
        return false;
    std::vector<shaderPackEntry> entries;
    entries.reserve(std::size_t(n));
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint8_t* e = block + table + 12 * i;
        shaderPackEntry entry;
        const std::uint64_t code = le32(e);
        // An entry with offset 0 is still added, without a name, and shaderPackFind passes over
        // it.
        if (code != 0) {
            const std::uint64_t length = le32(e + 4);
            const std::uint64_t nameAt = le32(e + 8);
            // Written as a subtraction so that no sum of file values is needed; the first test
            // keeps size - code from going below 0.
            if (code > size || length > size - code || nameAt >= size)
                return false;
            // The terminator must lie inside the block, otherwise the assign below would read past
            // its end.
            const void* end = std::memchr(block + nameAt, 0, size - nameAt);
            if (!end)
                return false;
            entry.hasName = true;
            entry.name.assign(reinterpret_cast<const char*>(block + nameAt));
            // This points into the block and copies nothing, so the block must live as long as the
            // entry is used.
            entry.bytecode = block + code;
            entry.size = std::uint32_t(length);
        }
        entries.push_back(std::move(entry));
    }
    *out = std::move(entries);
    return true;
}

// A search from the front, so the first of two equal names wins. The answer points into
// pack->entries and dies with the pack or when that vector grows.
const shaderPackEntry* shaderPackFind(const shaderPack* pack, const char* name)
{
    if (!pack || !name)
        return nullptr;
    for (const shaderPackEntry& e : pack->entries)
        if (e.hasName && e.name == name)
            return &e;
    return nullptr;
}

// Remembers each missing name in the pack, so that it is logged once however often it is asked
// for. With a null pack or name it answers null and logs nothing.
const shaderPackEntry* shaderPackFindOrReport(shaderPack* pack, const char* name)
{
    const shaderPackEntry* e = shaderPackFind(pack, name);
    if (!e && pack && name) {
        for (const std::string& m : pack->missing)
            if (m == name)
                return nullptr;
        pack->missing.emplace_back(name);
        shaderLog("the shader pack has no shader \"%s\"; what uses it is not drawn", name);
    }
    return e;
}

// The driver flag matters only at the lowest quality, for the levels other than 1 and 2.
std::uint32_t shaderPackFileId(int quality, bool recentNvidiaDriver)
{
    if (quality == 2)
        return sysFileIdShaderPackHigh;
    if (quality == 1)
        return sysFileIdShaderPackMiddle;
    return recentNvidiaDriver ? sysFileIdShaderPackLowNv : sysFileIdShaderPackLow;
}

// ---- shader sets -------------------------------------------------------------------

shaderSet::shaderSet() { ++shaderSetLiveCount; }

// Programs leave the registry before they are deleted, so it never holds a freed one. The shaders
// in the maps are not deleted but released, each entry giving back the reference it got at
// creation.
shaderSet::~shaderSet()
{
    --shaderSetLiveCount;
    for (zqShaderProgram*& p : programs) {
        shaderProgramUnregister(p);
        delete p;
        p = nullptr;
    }
    for (auto& map : maps) {
        for (auto& node : map) {
            shaderSetEntry* e = node.second.get();
            if (!e)
                continue;
            if (e->vertexShader)
                e->vertexShader->release();
            if (e->pixelShader)
                e->pixelShader->release();
        }
        map.clear();
    }
}

// Fills one map per output variant from the records, the depth variants only when the manager has
// them switched on. It reads the pack through gShaderManager, so the manager must exist and still
// hold its pack, or the records without an alias end up with no shader.
void shaderSet::buildFromRecords(const shaderRecord* records, std::uint32_t n)
{
    for (auto& map : maps)
        map.clear();
    const bool depth = gShaderManager && gShaderManager->depthVariants;
    shaderPack* pack = gShaderManager ? gShaderManager->pack.get() : nullptr;
    for (const shaderOutputVariant& variant : shaderOutputVariants) {
        if (variant.kind != 0 && !depth)
            continue;
        auto& map = maps[variant.kind];
        for (std::uint32_t r = 0; r < n; ++r) {
            const shaderRecord& rec = records[r];
            const std::uint32_t alias = rec.alias[variant.kind];
            if (alias != shaderAliasOwn) {
                // An alias entry carries no shader; find follows it at lookup time, so the record
                // it names may come later in the list.
                auto e = std::make_unique<shaderSetEntry>();
                e->alias = alias;
                map[rec.id] = std::move(e);
                continue;
            }
            // Base name "sky" in variant 2 with a stage other than 0 gives "sky_d.pc.pso".
            const std::string name = std::string(rec.baseName ? rec.baseName : "") + variant.suffix +
                                     (rec.stage == 0 ? ".pc.vso" : ".pc.pso");
            const shaderPackEntry* found = shaderPackFindOrReport(pack, name.c_str());
            zqGpuShader* shader = nullptr;
            if (found) {
                if (rec.stage == 0)
                    shader = zqGpuCreateVertexShader(found->bytecode, found->size);
                else
                    shader = zqGpuCreatePixelShader(found->bytecode, found->size);
                if (!shader)
                    shaderLog("the shader \"%s\" of the pack cannot be made", name.c_str());
            }
            if (!shader) {
                // A null entry and an absent one look the same to find, so one missing shader does
                // not stop the others.
                map[rec.id] = nullptr;
                continue;
            }
            auto e = std::make_unique<shaderSetEntry>();
            if (rec.constantCount != 0) {
                e->table = std::make_unique<shaderConstantTable>();
                // The constants keep the order of the record's names; the index n given to
                // findConstant counts in that order.
                for (std::uint32_t c = 0; c < rec.constantCount; ++c)
                    e->table->constants.emplace_back(shader->findConstant(rec.constantNames[c]));
            }
            if (rec.stage == 0)
                e->vertexShader = shader;
            else
                e->pixelShader = shader;
            // Replacing an id's entry drops the shaders it held.
            auto old = map.find(rec.id);
            if (old != map.end() && old->second) {
                if (old->second->vertexShader)
                    old->second->vertexShader->release();
                if (old->second->pixelShader)
                    old->second->pixelShader->release();
            }
            map[rec.id] = std::move(e);
        }
    }
    kind = shaderSetMaps;
}

// Follows aliases until an entry of its own turns up. If (2, 5) has alias 9 the search goes on to
// (2, 9); if that one holds shaderAliasMode0 it goes on to (0, 9), the id staying and the mode
// changing.
const shaderSetEntry* shaderSet::find(std::uint32_t mode, std::uint32_t id) const
{
    if (mode > 3)
        return nullptr;
    std::uint32_t key = id;
    std::uint32_t m = mode;
    // A chain of aliases visits each (mode, id) once at most; a loop in
    // the records ends the chase with nothing.
    for (int steps = 0; steps < 64; ++steps) {
        const auto it = maps[m].find(key);
        if (it == maps[m].end() || !it->second)
            return nullptr;
        const shaderSetEntry* e = it->second.get();
        if (e->alias == shaderAliasOwn)
            return e;
        if (e->alias == shaderAliasNone)
            return nullptr;
        if (e->alias == shaderAliasMode0)
            m = 0;
        else
            key = e->alias;
    }
    return nullptr;
}

zqGpuShader* shaderSet::findVertexShader(std::uint32_t mode, std::uint32_t id) const
{
    const shaderSetEntry* e = find(mode, id);
    return e ? e->vertexShader : nullptr;
}

zqGpuShader* shaderSet::findPixelShader(std::uint32_t mode, std::uint32_t id) const
{
    const shaderSetEntry* e = find(mode, id);
    return e ? e->pixelShader : nullptr;
}

// Null when the entry, its table or the index does not exist; otherwise the table keeps ownership
// of the constant.
zqGpuShaderConstant* shaderSet::findConstant(std::uint32_t mode, std::uint32_t id, std::uint32_t n) const
{
    const shaderSetEntry* e = find(mode, id);
    if (!e || !e->table || n >= e->table->count())
        return nullptr;
    return e->table->constants[n].get();
}

// ---- technique programs --------------------------------------------------------------

namespace {

void releaseAll(std::vector<zqGpuShader*>& shaders)
{
    for (zqGpuShader* s : shaders)
        if (s)
            s->release();
    shaders.clear();
}

// Builds the program of catalogue slot i into the set.
void compileTechnique(shaderManager* manager, shaderTechnique* technique, shaderSet* set, std::uint32_t slot)
{
    const shaderOutputVariant& variant = shaderOutputVariants[0];
    std::vector<zqGpuShader*> vertexShaders, pixelShaders;
    for (const shaderCompileRecord& r : technique->vertexRecords()) {
        const std::string name = shaderVariantFileName(r.fileName, variant.suffix);
        const shaderPackEntry* e = shaderPackFindOrReport(manager->pack.get(), name.c_str());
        // A missing shader is stored as null rather than skipped, so place i still belongs to
        // record i; releaseAll allows for the nulls.
        vertexShaders.push_back(e ? zqGpuCreateVertexShader(e->bytecode, e->size) : nullptr);
    }
    for (const shaderCompileRecord& r : technique->pixelRecords()) {
        const std::string name = shaderVariantFileName(r.fileName, variant.suffix);
        const shaderPackEntry* e = shaderPackFindOrReport(manager->pack.get(), name.c_str());
        pixelShaders.push_back(e ? zqGpuCreatePixelShader(e->bytecode, e->size) : nullptr);
    }
    technique->callbacks()->kind = shaderCallbackKindOf(technique, manager->config.quality, slot);
    zqShaderProgram* program = shaderTechniqueMakeProgram(technique, vertexShaders, pixelShaders);
    // These are the references taken at creation above; they are given back once the program has
    // been made.
    releaseAll(vertexShaders);
    releaseAll(pixelShaders);
    set->programs[0] = program;
    // The registry holds it; the set drops it from there before freeing it.
    zqShaderProgramRegistryGet()->add(0x80000000u | (4u * slot + variant.kind), program);
    set->kind = shaderSetPrograms;
}

}  // namespace

static void shaderBuildTechniquePrograms(shaderManager* manager)
{
    // The trailing parentheses set every slot to null, which the loop below relies on to tell
    // unused slots.
    gShaderCatalogue = new shaderTechnique*[shaderCatalogueSlots]();
    shaderCatalogueBuild(manager->config.quality, gShaderCatalogue);
    // The catalogue's callbacks prepare meshes and drop vertex features
    // through the model drawing code; the chooser reads instances.
    zqModelDrawInstallHooks();
    // A slot without a technique keeps a null set; canEnd deletes the slots without a test, as
    // deleting null does nothing.
    gShaderTechniqueSets = new shaderSet*[shaderCatalogueSlots]();
    for (std::uint32_t i = 0; i < shaderCatalogueSlots; ++i) {
        if (!gShaderCatalogue[i])
            continue;
        gShaderTechniqueSets[i] = new shaderSet();
        compileTechnique(manager, gShaderCatalogue[i], gShaderTechniqueSets[i], i);
    }
}

// ---- the manager -------------------------------------------------------------------

shaderManager::shaderManager(const shaderManagerConfig& c) : config(c)
{
    // Bit 0 of the feature mask decides whether buildFromRecords makes the two depth variants.
    depthVariants = (config.featureMask & 1u) ? 1 : 0;
    stepTime = zqGetTimeMs();
}

shaderManager::~shaderManager() = default;

shaderManager* shaderManagerCreate(const shaderManagerConfig& config)
{
    gShaderManager = new shaderManager(config);
    return gShaderManager;
}

void shaderManagerDestroy()
{
    if (!gShaderManager)
        return;
    // canEnd clears gShaderManager when it succeeds, so the pointer is kept here for the delete.
    shaderManager* m = gShaderManager;
    // A read that never lets go keeps its request (and the manager) alive
    // rather than holding up the end for ever.
    for (int tries = 0; !m->canEnd(); ++tries) {
        // 500 waits of 10 ms make about five seconds.
        if (tries == 500) {
            gShaderManager = nullptr;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    delete m;
}

// Acts only from step 0, so a second call does not request the pack again.
void shaderManagerStart(shaderManager* manager)
{
    if (manager && manager->packStep == 0)
        manager->packStep = 1;
}

std::uint32_t shaderOutputMode() { return gShaderManager ? gShaderManager->outputMode : 0; }

void shaderManager::setUpMacros()
{
    const shaderProfiles p = shaderProfilesOf(config.quality);
    vertexProfile = p.vertexProfile;
    pixelProfile = p.pixelProfile;
    shaderBaseMacros(config.quality, false, vertexBaseMacros);
    shaderBaseMacros(config.quality, true, pixelBaseMacros);
    outputMode = 0;
}

// A small state machine over packStep: 0 waits for the start, 1 makes the request, 2 polls it, 3
// and up report success. False means "call again" or, with failed set, that the start-up is over.
bool shaderManager::loadPack()
{
    switch (packStep) {
    case 0:
        return false;
    case 1: {
        pack = std::make_unique<shaderPack>();
        const std::uint32_t id = shaderPackFileId(config.quality, config.recentNvidiaDriver);
        shaderPackRequest request;
        request.file = gOpener ? gOpener(id) : nullptr;
        if (!request.file) {
            failed = 1;
            char text[160];
            std::snprintf(text, sizeof text, "the shader pack (file 0x%08X) cannot be requested", unsigned(id));
            error = text;
            shaderLog("%s", text);
            return false;
        }
        pack->requests.push_back(std::move(request));
        packStep = 2;
        // The time-out counts from the request, not from the boot's start.
        stepTime = zqGetTimeMs();
        [[fallthrough]];
    }
    case 2: {
        bool all = true;
        for (shaderPackRequest& r : pack->requests) {
            if (r.parsed)
                continue;
            // Only state 7 goes on to the parse; in any other state the request is looked at again
            // on the next call.
            if (r.file->state() != 7) {
                all = false;
                continue;
            }
            // Marked before the checks, so each request is handled once even when its block turns
            // out bad.
            r.parsed = true;
            if (r.file->failed()) {
                failed = 1;
                error = "the shader pack could not be read";
                shaderLog("%s", error.c_str());
                return false;
            }
            std::vector<shaderPackEntry> entries;
            // A damaged block does not stop the start-up: entries stays empty, and the shaders are
            // reported as missing when they are looked up.
            if (!shaderPackParse(r.file->data(), r.file->size(), &entries))
                shaderLog("the shader pack is damaged; it holds no shaders");
            pack->total += std::uint32_t(entries.size());
            // The moved entries still point into the file's block, so the request stays in
            // pack->requests until the sets are built.
            for (shaderPackEntry& e : entries)
                pack->entries.push_back(std::move(e));
        }
        if (all) {
            packStep = 3;
        } else if (std::uint32_t(zqGetTimeMs() - stepTime) > config.packTimeoutMs) {
            failed = 1;
            error = "the shader pack did not arrive in time";
            shaderLog("%s", error.c_str());
        }
        // False even when everything has arrived; the next call passes through step 3 and answers
        // true.
        return false;
    }
    case 3:
        packStep = 4;
        return true;
    default:
        return true;
    }
}

void shaderManager::build()
{
    shaderBuildSharedSet();
    shaderBuildTechniquePrograms(this);
    ready = 1;
}

// Meant to be called again and again. A step that must wait returns before startupStep is raised
// and so runs again next time; after step 3, or once failed is set, the call does nothing.
void shaderManager::update()
{
    if (failed)
        return;
    switch (startupStep) {
    case 0:
        setUpMacros();
        break;
    case 1:
        if (!loadPack())
            return;
        break;
    case 2:
        build();
        break;
    case 3:
        if (pack) {
            // Shaders keep their own copies: the pack's block can go.
            bool done = true;
            // There is no early exit, so each request is asked to finish on every pass, and the
            // step repeats until all of them agree.
            for (shaderPackRequest& r : pack->requests)
                if (r.file && !r.file->finish())
                    done = false;
            if (!done)
                return;
            pack.reset();
        }
        break;
    default:
        return;
    }
    ++startupStep;
    stepTime = zqGetTimeMs();
}

// Waits for the file requests first and answers false before any set or catalogue is touched, so
// it can be called again later. Finished requests are popped from the back, and a new try starts
// with the one that held out.
bool shaderManager::canEnd()
{
    if (pack) {
        auto& requests = pack->requests;
        while (!requests.empty()) {
            if (requests.back().file && !requests.back().file->finish())
                return false;
            requests.pop_back();
        }
        pack.reset();
    }
    // Deleting a set also takes its programs out of the registry; the techniques those programs
    // were made from go after them.
    if (gShaderTechniqueSets) {
        for (std::uint32_t i = 0; i < shaderCatalogueSlots; ++i) {
            delete gShaderTechniqueSets[i];
        }
        delete[] gShaderTechniqueSets;
        gShaderTechniqueSets = nullptr;
    }
    if (gShaderCatalogue) {
        shaderCatalogueDestroy(gShaderCatalogue);
        delete[] gShaderCatalogue;
        gShaderCatalogue = nullptr;
    }
    delete gShaderSharedSet;
    gShaderSharedSet = nullptr;
    shaderReleaseEffectVertexFormats();
    outputMode = 0;
    packStep = 0;
    if (gShaderManager == this)
        gShaderManager = nullptr;
    ended = true;
    return true;
}

void shaderSetHemisphereColours(float r0, float g0, float b0, float a0, float r1, float g1, float b1, float a1)
{
    const float v[8] = {r0, g0, b0, a0, r1, g1, b1, a1};
    // Splits the eight numbers into two rows of four: i = 5, which is g1, lands in [1][1].
    for (int i = 0; i < 8; ++i)
        gShaderValues.hemisphereColours[i / 4][i % 4] = v[i];
}
