#include "prg/draw/pm/plDataRes.h"

#include <algorithm>

#include "prg/draw/pm/plManager.h"
#include "prg/system/file/sysFileId.h"
#include "zq/gpuTex.h"
#include "zq/zqModel.h"

namespace {

// Every live resource, in creation order (built by the pump), and those
// their last slot let go of (deleted by the pump once complete).
std::list<plDataRes*>& liveList()
{
    static std::list<plDataRes*> list;
    return list;
}

std::list<plDataRes*>& releasedList()
{
    static std::list<plDataRes*> list;
    return list;
}

// How many resources are telling their slots now: a slot told may unbind
// the last hold of the resource that tells it, which must outlive that.
std::uint32_t gNotifying = 0;

bool requestIdle(plDataRequest& r)
{
    const std::int32_t s = r.readState();
    return s == sysFileRequest::kNew || s == sysFileRequest::kReady || s == sysFileRequest::kDone;
}

void releaseTexture(gpuTex* t)
{
    if (t == nullptr)
        return;
    if (t->loadState.load() == kGpuTexLoadNone && t->pendingJobs.load() == 0)
        delete t;  // never handed to the job lists
    else
        t->release();
}

}  // namespace

// ------------------------------------------------------------------------- resource

plDataRes::plDataRes()
{
    // A critical section that cannot be made leaves the resource unlocked.
    lockMade = lock.init() ? 1 : 0;
    liveList().push_back(this);
}

plDataRes::~plDataRes()
{
    plDataFreeContent(this);
    request.releaseBuffer();
    liveList().remove(this);
    releasedList().remove(this);
    if (lockMade)
        lock.destroy();
}

void plDataRes::unregister()
{
    if (cache != nullptr)
        plDataRemoveFromCache(*cache, this);
    cache = nullptr;
    if (ready.load() == 0 && started) {
        // Taken back before the transfer: nothing will arrive, nobody waits.
        if (request.cancel() == 1) {
            built = 1;
            ready.store(1);
        } else {
            cancelPending = 1;  // the read lets go later; nothing is built
        }
    }
}

void plDataRes::start(plDataSlot*)
{
    started = 1;
    const std::uint32_t index = fileIndex();
    if (index == 0 || !request.setup(sysFileIdMake(sysFileKindCv0, index)) || !request.startRead()) {
        // No file to read (or one that cannot be asked for): built empty now.
        build(nullptr, 0);
        built = 1;
        ready.store(1);
        notify();
    }
}

bool plDataRes::isComplete()
{
    if (!requestIdle(request))
        return false;
    return std::all_of(textures.begin(), textures.end(), [](const gpuTex* t) { return plTexSettled(t); });
}

bool plDataRes::poll()
{
    if (built || !started || request.readState() != sysFileRequest::kDone)
        return false;
    built = 1;
    if (cancelPending) {
        request.releaseBuffer();
        ready.store(1);
        return false;
    }
    if (!request.failed() && request.data != nullptr && request.dataSize != 0)
        block.assign(request.data, request.data + request.dataSize);
    request.releaseBuffer();
    build(block.empty() ? nullptr : block.data(), block.size());
    // Only models read from the block after building.
    if (models.empty())
        std::vector<std::uint8_t>().swap(block);
    ready.store(1);
    notify();
    return true;
}

void plDataRes::notify()
{
    if (lockMade)
        lock.enter();
    // A slot told here may unbind itself: take the list first.
    std::list<plDataSlot*> told;
    told.swap(waiting);
    struct Telling {
        Telling() { ++gNotifying; }
        ~Telling() { --gNotifying; }
    } telling;
    for (plDataSlot* s : told)
        s->onReady();
    if (lockMade)
        lock.leave();
}

// ----------------------------------------------------------------------------- slot

plDataSlot::~plDataSlot() { plDataUnbind(this); }

void plDataSlot::invalidate()
{
    if (bound != nullptr)
        bound->invalidateKey();
}

bool plDataSlot::isLoaded()
{
    if (bound == nullptr)
        return true;
    plDataPump();
    return bound != nullptr && bound->isComplete() && bound->ready.load() == 1;
}

// ------------------------------------------------------------------------ shared steps

void plDataAcquire(plDataSlot* slot)
{
    if (slot == nullptr || slot->bound != nullptr)
        return;
    if (!slot->holder)
        slot->computeKey();
    plDataCache& cache = slot->kindCache();
    for (plDataRes* r : cache) {
        if (slot->matches(r)) {
            plDataBind(slot, r);
            return;
        }
    }
    plDataRes* r = slot->createResource();
    r->cache = &cache;
    cache.push_back(r);
    r->ready.store(0);
    plDataBind(slot, r);
    r->start(slot);
}

void plDataBind(plDataSlot* slot, plDataRes* r)
{
    slot->bound = r;
    ++r->refCount;
    if (slot->holder) {
        r->holders.push_back(slot);
        return;
    }
    if (r->lockMade)
        r->lock.enter();
    r->waiting.push_back(slot);
    if (r->ready.load() == 1)
        r->notify();
    if (r->lockMade)
        r->lock.leave();
}

void plDataUnbind(plDataSlot* slot)
{
    plDataRes* r = slot->bound;
    if (r == nullptr)
        return;
    if (r->lockMade)
        r->lock.enter();
    r->waiting.remove(slot);
    r->holders.remove(slot);
    const bool last = r->refCount <= 1;
    r->refCount = last ? 0 : r->refCount - 1;
    if (r->lockMade)
        r->lock.leave();
    slot->bound = nullptr;
    if (last) {
        r->unregister();
        // With the manager gone (the program's end, where the figures of
        // the menus and matches may end after it) no update would delete
        // the resource later: one that has completed goes now.
        if (plManager::peek() == nullptr && gNotifying == 0 && r->isComplete()) {
            delete r;
            return;
        }
        releasedList().push_back(r);
    }
}

void plDataRemoveFromCache(plDataCache& cache, plDataRes* r) { cache.remove(r); }

void plDataClearCache(plDataCache& cache)
{
    for (plDataRes* r : cache)
        r->cache = nullptr;
    cache.clear();
}

void plDataPump()
{
    // Building notifies slots, which may acquire (adding resources) or
    // release: walk a copy.
    const std::vector<plDataRes*> live(liveList().begin(), liveList().end());
    for (plDataRes* r : live)
        if (std::find(liveList().begin(), liveList().end(), r) != liveList().end())
            r->poll();
    plDataFreeReleased();
}

void plDataFreeReleased()
{
    std::list<plDataRes*>& released = releasedList();
    for (auto it = released.begin(); it != released.end();) {
        plDataRes* r = *it;
        if (r->refCount == 0 && r->isComplete()) {
            it = released.erase(it);
            delete r;
        } else {
            ++it;
        }
    }
}

void plDataDropPreloads()
{
    const std::vector<plDataRes*> live(liveList().begin(), liveList().end());
    for (plDataRes* r : live) {
        if (std::find(liveList().begin(), liveList().end(), r) == liveList().end())
            continue;
        // Deleting the last holder releases the resource, which may delete
        // it at once.
        const auto alive = [r] { return std::find(liveList().begin(), liveList().end(), r) != liveList().end(); };
        while (alive() && !r->holders.empty())
            delete r->holders.front();
    }
}

std::size_t plDataReleasedCount() { return releasedList().size(); }

void plDataReleaseFirstHolder(plDataRes* r)
{
    if (r == nullptr || r->holders.empty())
        return;
    // Its destructor unbinds it, which takes it off the holder list.
    delete r->holders.front();
}

bool plDataIsLoadedHeld(plDataRes* r)
{
    return r != nullptr && !r->holders.empty() && r->ready.load() == 1 && r->isComplete();
}

// ----------------------------------------------------------------------------- helpers

void plDataFreeContent(plDataRes* r)
{
    for (gpuTex* t : r->textures)
        releaseTexture(t);
    r->textures.clear();
    for (zqModel* m : r->models)
        if (m != nullptr)
            m->release();
    r->models.clear();
    std::vector<std::uint8_t>().swap(r->block);
}

bool plTexSettled(const gpuTex* t)
{
    if (t == nullptr)
        return true;
    const std::int32_t s = t->loadState.load();
    return s != kGpuTexLoadQueued && s != kGpuTexLoadRunning;
}

void plTexStandard(gpuTex* t)
{
    if (t == nullptr)
        return;
    // Settings (1, 0, 3, 2): pixels freed once loaded, a mip chain, no
    // compression, the global reduction level.
    t->params.freeAfterLoad = 1;
    t->params.singleLevel = 0;
    t->params.compression = 3;
    t->params.reduction = 0;
    // The record's pixels were copied into the texture's own block.
    if (t->kind != kGpuTexKindFile)
        t->kind = kGpuTexKindOwn;
    t->update();
    t->requestUpload();
}
