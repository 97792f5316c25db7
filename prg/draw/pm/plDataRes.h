#pragma once
// Shared appearance resources: each piece of a person's look (hair model,
// body models, body texture, overlay, texture pack, kit part, ...) is loaded
// and built once per distinct key and shared by every slot that asks for
// that key.
//
// A resource slot (plDataSlot) holds one resource of its kind. A slot owned
// by a model computes its key from the model's appearance when it acquires;
// a preload slot has its key set by its creator and sits on the resource's
// holder list until releaseByKey deletes it. Each kind keeps one cache list
// of its resources in creation order; acquiring walks it for the first
// resource whose key matches and creates and starts a new one otherwise.
// A resource whose last slot lets go leaves its cache at once and is handed
// to plManager, which deletes it once its read has finished.
//
// Loading: the resource's file request reads on the file threads; the
// content is built on the main thread (the texture job lists and the model
// loader are main-thread only) by plDataPump, which the manager's update
// and every loaded-query run. The built content becomes usable when `ready`
// turns 1, after which the waiting slots are notified under the resource's
// lock (a recursive one: a slot's onReady may bind or unbind).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <type_traits>
#include <utility>
#include <vector>

#include "prg/system/file/sysFileRequest.h"
#include "zq/zqSync.h"

class plDataRes;
class plDataSlot;
class plWork;
class gpuTex;
class zqModel;

// The read of a resource's file. The completion thread only marks the data
// as arrived; the resource builds from it on the main thread.
class plDataRequest : public sysFileRequest {
public:
    bool onLoaded() override { return true; }
    bool onCancelled() override { return true; }
};

// One kind's cache list.
using plDataCache = std::list<plDataRes*>;

class plDataRes {
public:
    plDataRes();
    // Releases every built texture and model and the file request.
    virtual ~plDataRes();
    plDataRes(const plDataRes&) = delete;
    plDataRes& operator=(const plDataRes&) = delete;

    // Leaves the kind's cache; a resource not yet ready cancels its read,
    // and one whose read is taken back before it ran becomes ready (empty).
    virtual void unregister();
    // Copies the key from the slot and starts the read.
    virtual void start(plDataSlot* slot);
    // Gives the resource a key no slot computes.
    virtual void invalidateKey() {}
    // The read is idle and no built texture is still uploading.
    virtual bool isComplete();

    // Main thread: builds the content once the read has finished (or failed)
    // and notifies the waiting slots. Answers true when it built now.
    virtual bool poll();
    // The file (archive kind 0 index) the resource reads; 0 for none, which
    // makes it ready at once with empty content.
    virtual std::uint32_t fileIndex() const = 0;
    // Builds the content from the loaded block (null and 0 when the read
    // failed or there is no file).
    virtual void build(std::uint8_t* data, std::size_t size) = 0;

    // Under the lock: every waiting slot's onReady, in list order; the
    // waiting list is then emptied.
    void notify();

    zqCriticalSection lock;
    std::uint8_t lockMade = 0;
    std::list<plDataSlot*> waiting;
    std::list<plDataSlot*> holders;
    std::atomic<std::uint32_t> ready{0};
    std::uint32_t refCount = 0;
    plDataRequest request;
    std::uint8_t started = 0;
    std::uint8_t built = 0;
    std::uint8_t cancelPending = 0;
    plDataCache* cache = nullptr;
    // The loaded block, kept while models built from it live (the model
    // loader reads its vertex streams in place).
    std::vector<std::uint8_t> block;
    std::vector<gpuTex*> textures;
    std::vector<zqModel*> models;
};

class plDataSlot {
public:
    virtual ~plDataSlot();

    virtual void computeKey() {}
    virtual void onReady() {}
    virtual bool matches(plDataRes* resource) = 0;
    void invalidate();
    virtual bool isLoaded();
    plDataRes* resource() const { return bound; }
    virtual void acquire() = 0;

    // The kind's cache and a new resource of the kind.
    virtual plDataCache& kindCache() = 0;
    virtual plDataRes* createResource() = 0;

    std::uint8_t holder = 0;  // 1: a preload slot
    plDataRes* bound = nullptr;
    plWork* owner = nullptr;
};

// The shared steps.
void plDataAcquire(plDataSlot* slot);
void plDataBind(plDataSlot* slot, plDataRes* resource);
void plDataUnbind(plDataSlot* slot);
// Removes every node of the cache that refers to the resource.
void plDataRemoveFromCache(plDataCache& cache, plDataRes* resource);
// Frees the nodes (not the resources) of a cache.
void plDataClearCache(plDataCache& cache);
// Builds every resource of every cache whose read has finished, and
// deletes the released resources that have completed (main thread).
void plDataPump();
// Deletes the released resources that have completed, building nothing.
void plDataFreeReleased();
// Deletes every preload slot of every resource (end of program): the
// resources nobody else holds are released.
void plDataDropPreloads();
// Resources released by their last slot, waiting to be deleted.
std::size_t plDataReleasedCount();

// Key-based operations on one kind's cache, `match` telling whether a
// resource has the key.
template <class Match>
plDataRes* plDataFindFirst(plDataCache& cache, Match match)
{
    for (plDataRes* r : cache)
        if (match(r))
            return r;
    return nullptr;
}
// Deletes the first preload slot of the first matching resource.
void plDataReleaseFirstHolder(plDataRes* resource);
// The first matching resource is held by preload, ready and complete.
bool plDataIsLoadedHeld(plDataRes* resource);

// Kind templates: a resource and a slot over a key type with ==.
template <class Key>
class plDataResOf : public plDataRes {
public:
    Key key{};
};

template <class Key, class Res>
class plDataSlotOf : public plDataSlot {
public:
    bool matches(plDataRes* r) override { return static_cast<Res*>(r)->key == key; }
    plDataCache& kindCache() override { return Res::cacheList(); }
    plDataRes* createResource() override
    {
        auto* r = new Res();
        r->key = key;
        return r;
    }
    void acquire() override { plDataAcquire(this); }
    Res* res() const { return static_cast<Res*>(bound); }

    Key key{};
};

// The per-kind operations by key.
template <class Slot>
struct plDataKindOps {
    using Key = decltype(Slot::key);
    using Res = std::remove_pointer_t<decltype(std::declval<Slot>().res())>;
    static plDataRes* find(const Key& key)
    {
        return plDataFindFirst(Res::cacheList(), [&key](plDataRes* r) { return static_cast<Res*>(r)->key == key; });
    }
    // Creates a preload slot with the key and acquires it.
    static Slot* preload(const Key& key)
    {
        auto* s = new Slot();
        s->holder = 1;
        s->key = key;
        plDataAcquire(s);
        return s;
    }
    static void releaseByKey(const Key& key) { plDataReleaseFirstHolder(find(key)); }
    static bool isLoadedByKey(const Key& key)
    {
        plDataPump();
        return plDataIsLoadedHeld(find(key));
    }
    static void removeFromCache(plDataRes* r) { plDataRemoveFromCache(Res::cacheList(), r); }
    static void clearCache() { plDataClearCache(Res::cacheList()); }
};

// Texture helpers of the builders.
// Every texture and model of the content built, and the block, freed.
void plDataFreeContent(plDataRes* resource);
// A texture's upload has finished (load state neither queued nor running).
bool plTexSettled(const gpuTex* texture);
// The standard settings, update and upload of a texture made from pack
// data.
void plTexStandard(gpuTex* texture);
