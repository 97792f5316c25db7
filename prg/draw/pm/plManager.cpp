/*
 * Loads the shared models, textures, images and tables of the players and holds them until the
 * manager is destroyed. startLoads queues one loader per pack and two markers; each step completes
 * loaders from the front of the queue, and a completed loader appends its pack's entries to the
 * manager's lists. Because the queue is worked in order, an entry's index follows from the order
 * of the loads, and callers look entries up by that index. instance makes the one manager that
 * peek returns, and destroy removes it.
 */
#include "prg/draw/pm/plManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "prg/draw/pm/plDataKit.h"
#include "prg/draw/pm/plPack.h"
#include "prg/system/env/sysEnv.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "zq/gpuTex.h"
#include "zq/zqModel.h"

std::uint32_t plManagerFrameCounter = 0;

namespace {

plManager* g_manager = nullptr;

// A texture with no load begun and no job pending is deleted at once; otherwise it is left to
// release(), since a job may still be using it.
void releaseTexture(gpuTex* t)
{
    if (t == nullptr)
        return;
    if (t->loadState.load() == kGpuTexLoadNone && t->pendingJobs.load() == 0)
        delete t;
    else
        t->release();
}

bool textureDone(const gpuTex* t)
{
    const std::int32_t s = t->loadState.load();
    return s == kGpuTexLoadNone || s == kGpuTexLoadDone;
}

}  // namespace

// ----------------------------------------------------------------------------- loaders

plManagerLoader::plManagerLoader(Kind k, std::uint32_t index, std::uint8_t f) : kind(k), fileIndex(index), flag(f) {}

bool plManagerLoader::complete(plManager* m)
{
    if (finished)
        return true;
    if (readState() != kDone && !notStarted)
        return false;
    if (kind == kCompletion) {
        // Every load queued before it has completed (same thread set); their
        // content is built in list order, so they are done by now.
        finished = 1;
        return true;
    }
    // The pack is opened on this copy, not on the request's buffer, which is released first. For a
    // model pack the vector is later moved into modelBlocks; a move keeps the heap address, so
    // pointers into the bytes stay valid. A failed or unstarted read leaves it empty.
    std::vector<std::uint8_t> bytes;
    if (!notStarted && !failed() && data != nullptr && dataSize != 0)
        bytes.assign(data, data + dataSize);
    releaseBuffer();
    plPack pack;
    pack.open(bytes.empty() ? nullptr : bytes.data(), bytes.size());
    switch (kind) {
    case kModelPack:
        for (std::uint32_t i = 0; i < pack.count(); ++i) {
            const plPackItem it = pack.item(i);
            m->models.push_back(it.data != nullptr ? zqModelCreate(it.data, it.size, 0, nullptr) : nullptr);
        }
        // The models read their vertex streams from the pack.
        if (pack.count() != 0)
            m->modelBlocks.push_back(std::move(bytes));
        break;
    case kTexturePack:
        for (std::uint32_t i = 0; i < pack.count(); ++i) {
            const plPackItem it = pack.item(i);
            gpuTex* t = it.data != nullptr ? gpuTex::gpuTexFromImage(it.data, it.size, 0) : nullptr;
            if (t == nullptr) {
                // Keeps the indices of the entries behind it.
                m->readyTextures.push_back(nullptr);
                continue;
            }
            if (t->kind != kGpuTexKindFile)
                t->kind = kGpuTexKindOwn;
            if (textureDone(t)) {
                // The builders borrow these pixels and palettes: kept in memory.
                t->params.freeAfterLoad = 0;
                t->update();
                t->requestUpload();
                m->readyTextures.push_back(t);
            } else {
                m->loadingTextures.push_back(t);
            }
        }
        break;
    case kImagePack:
        for (std::uint32_t i = 0; i < pack.count(); ++i) {
            const plPackItem it = pack.item(i);
            // An entry that gives no texture is stored as null, so that the fixed indices passed
            // to image() still hit the right entries behind it.
            gpuTex* t = it.data != nullptr ? gpuTex::gpuTexFromImage(it.data, it.size, 0) : nullptr;
            if (t != nullptr && t->kind != kGpuTexKindFile)
                t->kind = kGpuTexKindOwn;
            m->loadingTextures.push_back(t);
        }
        break;
    case kTablePack:
        for (std::uint32_t i = 0; i < pack.count(); ++i) {
            const plPackItem it = pack.item(i);
            if (it.data == nullptr)
                continue;
            // aligned_alloc wants a size that is a multiple of the alignment, so 20 bytes become
            // 32; tableSizes keeps the true size at the same index as its block.
            auto* copy = static_cast<std::uint8_t*>(std::aligned_alloc(16, (it.size + 15u) & ~std::size_t{15}));
            if (copy == nullptr)
                continue;
            std::memcpy(copy, it.data, it.size);
            m->tableBlocks.push_back(copy);
            m->tableSizes.push_back(it.size);
        }
        break;
    case kCompletion: break;
    }
    finished = 1;
    return true;
}

// ----------------------------------------------------------------------------- manager

plManager::plManager() = default;

plManager* plManager::peek() { return g_manager; }

plManager* plManager::instance()
{
    if (g_manager == nullptr) {
        // The pointer is set before startLoads, so code run from there that asks for the manager
        // gets this one and does not make a second.
        g_manager = new plManager();
        g_manager->startLoads();
    }
    return g_manager;
}

void plManager::ensure(sysActor* task)
{
    if (g_manager != nullptr)
        return;
    // Only a manager created here is attached to the task; one that exists already stays where it
    // is.
    plManager* m = instance();
    if (task != nullptr)
        sysActor::attachTo(task, m);
}

void plManager::destroy()
{
    plManager* m = g_manager;
    if (m == nullptr)
        return;
    sysActor::detachFromOwner(m);
    delete m;
}

void plManager::startLoads()
{
    state = 1;
    const bool lowest = sysEnvQuality().level == 0;
    struct Load {
        plManagerLoader::Kind kind;
        std::uint32_t file;
        std::uint8_t flag;
    };
    using K = plManagerLoader;
    // The order decides the indices that model, readyTexture and image take, so a pack put in the
    // middle can shift the entries behind it. At the lowest quality level two texture packs are
    // swapped for other files in the same places.
    const Load loads[] = {
        {K::kTablePack, sysFileIdIndex(sysFileIdPlProportions), 0},
        {K::kTablePack, sysFileIdIndex(sysFileIdPlProportions2), 0},
        {K::kModelPack, sysFileIdIndex(sysFileIdPlModels0), 0},
        {K::kModelPack, sysFileIdIndex(sysFileIdPlModels1), 0},
        {K::kTexturePack, sysFileIdIndex(sysFileIdPlTextures0), 1},
        {K::kModelPack, sysFileIdIndex(sysFileIdPlModels2), 0},
        {K::kTexturePack, sysFileIdIndex(lowest ? sysFileIdPlTextures1Low : sysFileIdPlTextures1), 1},
        {K::kTexturePack, sysFileIdIndex(sysFileIdPlTextures2), 1},
        {K::kTexturePack, sysFileIdIndex(sysFileIdPlTextures3), 1},
        {K::kTexturePack, sysFileIdIndex(sysFileIdPlTextures4), 1},
        {K::kTexturePack, sysFileIdIndex(sysFileIdPlTextures5), 1},
        {K::kTexturePack, sysFileIdIndex(sysFileIdPlTextures6), 0},
        {K::kTexturePack, sysFileIdIndex(lowest ? sysFileIdPlTextures7Low : sysFileIdPlTextures7), 1},
        {K::kImagePack, sysFileIdIndex(sysFileIdPlImages0), 0},
        {K::kImagePack, sysFileIdIndex(sysFileIdPlImages1), 0},
        {K::kImagePack, sysFileIdIndex(sysFileIdPlImages2), 0}};
    for (const Load& l : loads) {
        auto* r = new plManagerLoader(l.kind, l.file, l.flag);
        // A loader that cannot start stays in the queue and completes without content, so it does
        // not hold up those behind it.
        if (!r->setup(sysFileIdMake(sysFileKindCv0, l.file)) || !r->startRead())
            r->notStarted = 1;
        appendPending(r);
    }
    // The nine kit parts load with the rest.
    for (std::uint32_t i = 0; i < kKitParts; ++i)
        kitParts.push_back(plDataKitOps::preload(plKitPartFile(std::uint8_t(i))));
    // Marks the end of the loads above: when its turn comes, runLoaders moves state from 1 to 2.
    auto* done = new plManagerLoader(plManagerLoader::kCompletion, 0, 0);
    done->notStarted = done->startFence() ? 0 : 1;
    appendPending(done);
    started = 0;
    // By its turn state is already 2, so this marker just keeps waitedFor filled until its own
    // fence is done.
    auto* second = new plManagerLoader(plManagerLoader::kCompletion, 0, 0);
    second->notStarted = second->startFence() ? 0 : 1;
    appendPending(second);
}

plManager::~plManager()
{
    if (g_manager == this)
        g_manager = nullptr;
    for (plManagerLoader* l : loaders) {
        // With result 2 the request goes to sysFileDropRequest and must not be deleted here; in
        // the other cases its buffer and the loader are freed on the spot.
        if (l->cancel() == 2)
            sysFileDropRequest(l);
        else {
            l->releaseBuffer();
            delete l;
        }
    }
    loaders.clear();
    waitedFor.clear();
    for (gpuTex* t : readyTextures)
        releaseTexture(t);
    for (gpuTex* t : loadingTextures)
        releaseTexture(t);
    readyTextures.clear();
    loadingTextures.clear();
    // Released before modelBlocks is cleared, because the models read their vertex streams from
    // those blocks.
    for (zqModel* m : models)
        if (m != nullptr)
            m->release();
    models.clear();
    modelBlocks.clear();
    for (plDataKit* k : kitParts)
        delete k;
    kitParts.clear();
    // The kit parts were the last holders of their resources: no later pump
    // runs to delete them once the manager is gone.
    plDataFreeReleased();
    for (std::uint8_t* b : tableBlocks)
        std::free(b);
    tableBlocks.clear();
    tableSizes.clear();
}

void plManager::appendPending(plManagerLoader* l)
{
    // loaders owns the object and waitedFor merely lists it, so runLoaders takes it out of
    // waitedFor before deleting it.
    waitedFor.push_back(l);
    loaders.push_back(l);
}

void plManager::appendFinished(gpuTex* t) { readyTextures.push_back(t); }

gpuTex* plManager::readyTexture(std::uint32_t i) const { return i < readyTextures.size() ? readyTextures[i] : nullptr; }

gpuTex* plManager::image(std::uint32_t i) const { return i < loadingTextures.size() ? loadingTextures[i] : nullptr; }

zqModel* plManager::model(std::uint32_t i) const { return i < models.size() ? models[i] : nullptr; }

void plManager::runLoaders()
{
    for (auto it = loaders.begin(); it != loaders.end();) {
        plManagerLoader* l = *it;
        // A loader whose file is still coming stops the loop even if later files have arrived,
        // since completing those first would change the order of the lists.
        if (!l->complete(this))
            break;  // later loaders complete after this one
        if (l->kind == plManagerLoader::kCompletion && state == 1)
            state = 2;
        waitedFor.erase(std::remove(waitedFor.begin(), waitedFor.end(), l), waitedFor.end());
        it = loaders.erase(it);
        delete l;
    }
}

std::uint32_t plManager::step()
{
    if (!started) {
        for (std::uint32_t i = 0; i < kKitParts; ++i)
            kitParts.push_back(plDataKitOps::preload(plKitPartFile(std::uint8_t(i))));
        started = 1;
    }
    runLoaders();
    plDataPump();
    if (waitedFor.empty())
        return 1;
    // While loads are open, 1 is returned on every hundredth call, when the counter goes from 99
    // to 0, and 0 on the others.
    plManagerFrameCounter = (plManagerFrameCounter + 1) % 100;
    return plManagerFrameCounter == 0 ? 1 : 0;
}

void plManager::update() { step(); }
