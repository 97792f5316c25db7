/*
 * Owns the graphics resources of a Direct3D-style device: textures, render-target textures,
 * surfaces, the slots they are bound to and the clears that follow. Objects that must be rebuilt
 * after a device reset sit in per-type lists, which the pre-reset callbacks walk to drop handles
 * and the post-reset callbacks walk to make them again from the stored fields. Handles given up on
 * another thread go through a two-array queue that the device thread drains. Bound surfaces live
 * in one shared slot table, so binding, resolving and clearing agree on what is current. The init
 * functions register the reset callbacks, and the shutdown functions take them out.
 */
#include "zq/zqGpuResource.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqModelTextureCache.h"
#include "zq/zqGpuTransform.h"

namespace {

// ---- reset callback lists --------------------------------------------------------

struct CallbackEntry {
    // The callback and user pointer together identify an entry, so one function can be registered
    // several times with different users.
    zqGpuResetCallback callback;
    void* user;
};

std::vector<CallbackEntry>& preList()
{
    static std::vector<CallbackEntry> list;
    return list;
}

std::vector<CallbackEntry>& postList()
{
    static std::vector<CallbackEntry> list;
    return list;
}

// Takes out the first matching entry and stops. A pair registered twice therefore needs two
// removals, and an unknown pair leaves the list unchanged.
void removeEntry(std::vector<CallbackEntry>& list, zqGpuResetCallback callback, void* user)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->callback == callback && it->user == user) {
            list.erase(it);
            return;
        }
}

void runList(const std::vector<CallbackEntry>& list)
{
    // A callback may change the list: run over a copy.
    const std::vector<CallbackEntry> entries = list;
    // Because the loop reads the copy, an entry removed by an earlier callback is still called in
    // this run, and one added during the run waits for the next.
    for (const CallbackEntry& e : entries)
        if (e.callback)
            e.callback(e.user);
}

// ---- deferred calls ----------------------------------------------------------------

struct DeferredQueue {
    std::mutex lock;
    // Each entry pairs a function with its argument. One array collects new calls while the device
    // thread works through the other.
    std::vector<std::pair<zqGpuDeferredFunction, void*>> arrays[2];
    // Index of the array that takes new calls, 0 or 1. It is read and flipped under the lock.
    int current = 0;
};

DeferredQueue& deferred()
{
    static DeferredQueue* queue = new DeferredQueue;  // lives to the end of the process
    return *queue;
}

// ---- resource lists --------------------------------------------------------------

template <class T>
struct ResourceList {
    // Recursive, so a thread that already holds it can enter add, remove or snapshot again without
    // blocking itself.
    std::recursive_mutex lock;
    // Removed objects leave a null hole that a later add fills, so the positions of the others do
    // not shift. Walkers must skip nulls, which snapshot does for them.
    std::vector<T*> entries;

    void add(T* object)
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        for (T*& e : entries)
            if (!e) {
                e = object;
                return;
            }
        entries.push_back(object);
    }
    void remove(T* object)
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        for (T*& e : entries)
            if (e == object)
                e = nullptr;
    }
    // Copies the live pointers and drops the lock before the caller uses them, so the caller's
    // loop can add or remove entries. No reference is taken: the objects must stay alive for as
    // long as the copy is walked.
    std::vector<T*> snapshot()
    {
        std::lock_guard<std::recursive_mutex> guard(lock);
        std::vector<T*> out;
        for (T* e : entries)
            if (e)
                out.push_back(e);
        return out;
    }
};

// The family lock is taken before a list's own lock.
std::recursive_mutex& familyLock()
{
    // Allocated once and not destroyed, so objects that go away during process exit can still lock
    // it. The three resource lists below are kept the same way.
    static std::recursive_mutex* lock = new std::recursive_mutex;
    return *lock;
}

ResourceList<zqGpuTexture>& textureList()
{
    static auto* list = new ResourceList<zqGpuTexture>;
    return *list;
}

ResourceList<zqGpuRenderTargetTexture>& targetTextureList()
{
    static auto* list = new ResourceList<zqGpuRenderTargetTexture>;
    return *list;
}

ResourceList<zqGpuSurface>& surfaceList()
{
    static auto* list = new ResourceList<zqGpuSurface>;
    return *list;
}

// Puts the object in its list and marks it as registered, which is the mark listRemove relies on
// later. Both happen under the family lock.
template <class T>
void listAdd(ResourceList<T>& list, T* object)
{
    std::lock_guard<std::recursive_mutex> family(familyLock());
    list.add(object);
    object->registered = true;
}

template <class T>
void listRemove(ResourceList<T>& list, T* object)
{
    // Objects that were not listed, such as textures outside the default pool or ones whose
    // creation failed, leave here without touching a lock.
    if (!object->registered)
        return;
    std::lock_guard<std::recursive_mutex> family(familyLock());
    list.remove(object);
    object->registered = false;
}

// The backend a resource came from: its owner, else the device's, else the
// process-wide one.
pf::GpuBackend* owningBackend(pf::GpuBackend* owner = nullptr)
{
    if (owner)
        return owner;
    pf::GpuBackend* b = zqGpuDevice().backend;
    return b ? b : pf::gpuBackend();
}

void releaseHandleNow(pf::GpuHandle handle, pf::GpuBackend* owner = nullptr)
{
    if (handle != pf::kGpuNone)
        owningBackend(owner)->release(handle);
}

// What a release needs once it runs later on the device thread. The owner is settled when the
// release is requested, so the handle goes back to that backend even if the device's backend has
// changed by then.
struct DeferredRelease {
    pf::GpuBackend* owner;
    pf::GpuHandle handle;
    bool texture;
};

void releaseOnDeviceThread(const DeferredRelease& r)
{
    // Only the device's own textures sit in its binding caches.
    if (r.texture && r.owner == zqGpuBackendIfDevice())
        zqGpu::forgetTexture(r.handle);
    releaseHandleNow(r.handle, r.owner);
}

// Queue entry point for a handed-over release. It owns the heap copy made in releaseHandle and
// deletes it after use.
void releaseDeferred(void* argument)
{
    auto* r = static_cast<DeferredRelease*>(argument);
    releaseOnDeviceThread(*r);
    delete r;
}

// Releases a device resource on the device thread, else hands it to the
// device thread.
void releaseHandle(pf::GpuHandle handle, bool texture, pf::GpuBackend* owner)
{
    // An empty handle ends here, so destructors and repeated releases can call this without a
    // check of their own.
    if (handle == pf::kGpuNone)
        return;
    const DeferredRelease r{owningBackend(owner), handle, texture};
    // With no device there is no device thread to wait for, so the release happens at once on the
    // calling thread.
    if (zqGpuIsDeviceThread() || !zqGpuDevice().device)
        releaseOnDeviceThread(r);
    else
        zqGpuDeferCall(&releaseDeferred, new DeferredRelease(r));
}

// Side of a mip level: halved per level, rounded down, and at least 1. A side of 256 at level 3
// gives 32; a side of 5 at level 3 gives 0 from the shift and so 1. Levels from 32 up are caught
// first, because shifting a 32-bit value that far is undefined in C++.
std::uint32_t levelSide(std::uint32_t side, std::uint32_t level)
{
    const std::uint32_t s = level >= 32 ? 0 : side >> level;
    return s == 0 ? 1 : s;
}

// ---- target slots --------------------------------------------------------------

struct Slots {
    // Bound surfaces, each with one reference held by the slot: indices 0 to 3 are colour targets
    // and 4 is depth.
    zqGpuSurface* object[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    // For a colour slot with a multisampled level view, the texture level that receives the
    // samples when the view leaves the slot. Empty for other bindings.
    pf::GpuHandle resolve[4] = {pf::kGpuNone, pf::kGpuNone, pf::kGpuNone, pf::kGpuNone};
    // Stand for the device's own back buffer and depth surface. They are made by
    // zqGpuInitRenderTargets and released by zqGpuShutdownRenderTargets.
    zqGpuSurface* defaultColor = nullptr;
    zqGpuSurface* defaultDepth = nullptr;
    // The parts the current targets can clear. zqGpuClear masks each request with it.
    std::uint32_t clearFlags = pf::kGpuClearTarget;
    bool callbacks = false;
};

Slots gSlots;
bool gTextureCallbacks = false;

// Updates the slot table and finishes the resolve of the surface that leaves, but does not bind
// anything on the device; that is left to the caller.
void storeInSlot(zqGpuSurface* object, std::uint32_t slot)
{
    // Storing the same surface again changes nothing, so its pending resolve stays pending until
    // another surface or null takes the slot.
    zqGpuSurface* old = gSlots.object[slot];
    if (old == object)
        return;
    // The leaving surface's samples are copied into its texture level here, while the slot's
    // reference still keeps that surface alive. If the device does not report itself usable the
    // copy is skipped, but the level handle is released either way.
    if (slot < 4 && gSlots.resolve[slot] != pf::kGpuNone) {
        pf::GpuBackend* b = zqGpuBackendIfDevice();
        if (b && old && old->handle() != pf::kGpuNone && b->testCooperativeLevel() == pf::kGpuOk)
            b->stretchRect(old->handle(), gSlots.resolve[slot], pf::gpusamp::FilterNone);
        releaseHandleNow(gSlots.resolve[slot]);
        gSlots.resolve[slot] = pf::kGpuNone;
    }
    // The new surface gains its reference before the old one loses its own, since releasing the
    // old one may destroy things the new one depends on.
    if (object)
        object->addRef();
    gSlots.object[slot] = object;
    if (old)
        old->release();
}

void releasePendingResolves()
{
    for (pf::GpuHandle& h : gSlots.resolve) {
        releaseHandleNow(h);
        h = pf::kGpuNone;
    }
}

// Turns a sample code into a type the device accepts for this format. Formats 1 to 6 fall back to
// no multisampling when the device refuses; for other formats ok becomes false and the caller
// gives up. Without a device the type is returned untested.
std::uint32_t checkedMultiSample(zqGpuFormat format, std::uint32_t code, bool* ok)
{
    *ok = true;
    // Codes 2 to 16 pass through as they are; 0, 1 and anything above 16 give 0, which means no
    // multisampling. Code 4 stays 4, code 20 becomes 0.
    std::uint32_t type = zqGpuMultiSampleType(code);
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    if (type != 0 && b &&
        b->checkMultiSampleType(zqGpuDevice().deviceType, zqGpuFormatToD3D(format), false, type) !=
            pf::kGpuOk) {
        if (format >= 1 && format <= 6)
            type = 0;
        else
            *ok = false;
    }
    return type;
}

// Direct3D 9 does not reset a device while default-pool resources are still held, so resolve
// levels, surfaces and target textures give up their handles here. The objects themselves stay,
// with the fields needed to build them again.
void onPreResetTargets(void*)
{
    // Must come first among the slot work: a resolve handle is a reference to a texture level and
    // would keep that texture alive through the reset.
    releasePendingResolves();
    for (zqGpuSurface* s : surfaceList().snapshot())
        s->releaseDeviceResource();
    for (zqGpuRenderTargetTexture* t : targetTextureList().snapshot())
        t->releaseDeviceResource();
}

void onPostResetTargets(void*)
{
    // Textures come before surfaces, because a level view without multisampling takes its handle
    // from its texture, which must exist again by then.
    for (zqGpuRenderTargetTexture* t : targetTextureList().snapshot())
        t->recreateDeviceResource();
    for (zqGpuSurface* s : surfaceList().snapshot())
        s->recreateDeviceResource();
    // The reset device draws into its back buffer and own depth surface again.
    for (std::uint32_t slot = 0; slot < 5; ++slot)
        storeInSlot(nullptr, slot);
}

void onPreResetTextures(void*)
{
    for (zqGpuTexture* t : textureList().snapshot())
        t->releaseDeviceResource();
}

// Makes the listed textures again with their old size, format and levels. Their pixels are not
// restored here; whoever filled them has to do so again.
void onPostResetTextures(void*)
{
    for (zqGpuTexture* t : textureList().snapshot())
        t->recreateDeviceResource();
    // The textures now have new handles, so anything cached for the old ones has to go.
    zqGpuInvalidateTextureCaches();
}

// Packs four floats into one 32-bit value with alpha in the top byte, then red, green and blue.
// Red 1, green 0.5, blue 0 and alpha 1 give 0xFFFF7F00.
std::uint32_t packColour(float r, float g, float b, float a)
{
    auto channel = [](float v) -> std::uint32_t {
        const float scaled = v * 255.0f;
        // Written as a negated comparison so that NaN also ends up as 0; converting NaN to an
        // integer would be undefined.
        if (!(scaled > 0.0f))
            return 0;
        if (scaled >= 255.0f)
            return 255;
        // Truncates instead of rounding: 0.5 scales to 127.5 and gives 127.
        return static_cast<std::uint32_t>(scaled);
    };
    return (channel(a) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

// Tells which parts a target with this depth format can clear: 0 stands for no depth surface and
// leaves colour alone, the listed formats have depth without stencil, and any other format is
// taken to have both.
std::uint32_t clearFlagsForDepth(std::uint32_t depthFormat)
{
    namespace f = pf::gpufmt;
    switch (depthFormat) {
    case 0:
        return pf::kGpuClearTarget;
    case f::D16Lockable:
    case f::D32:
    case f::D24X8:
    case f::D16:
    case f::D32FLockable:
        return pf::kGpuClearTarget | pf::kGpuClearZBuffer;
    default:
        return pf::kGpuClearTarget | pf::kGpuClearZBuffer | pf::kGpuClearStencil;
    }
}

}  // namespace

// ---- reset callbacks -------------------------------------------------------------

void zqGpuAddPreResetCallback(zqGpuResetCallback callback, void* user)
{
    preList().push_back({callback, user});
}

void zqGpuAddPostResetCallback(zqGpuResetCallback callback, void* user)
{
    postList().push_back({callback, user});
}

void zqGpuRemovePreResetCallback(zqGpuResetCallback callback, void* user)
{
    removeEntry(preList(), callback, user);
}

void zqGpuRemovePostResetCallback(zqGpuResetCallback callback, void* user)
{
    removeEntry(postList(), callback, user);
}

void zqGpuRunPreResetCallbacks()
{
    // Drains releases handed over by other threads before the callbacks start, since their handles
    // would otherwise still be held at the reset.
    zqGpuRunDeferredCalls();
    runList(preList());
    // Picks up what was queued while the callbacks ran.
    zqGpuRunDeferredCalls();
}

void zqGpuRunPostResetCallbacks() { runList(postList()); }

// ---- deferred calls ----------------------------------------------------------------

void* zqGpuDeferCall(zqGpuDeferredFunction function, void* argument)
{
    // A call without a function or an argument is not queued. The argument comes back unchanged in
    // either case, so the return value does not tell whether anything was queued.
    if (!argument || !function)
        return argument;
    DeferredQueue& q = deferred();
    std::lock_guard<std::mutex> guard(q.lock);
    q.arrays[q.current].emplace_back(function, argument);
    return argument;
}

// Runs the queued calls in the order they came in. On other threads it does nothing, and the calls
// stay queued for the device thread.
void zqGpuRunDeferredCalls()
{
    if (!zqGpuIsDeviceThread())
        return;
    DeferredQueue& q = deferred();
    int run;
    {
        std::lock_guard<std::mutex> guard(q.lock);
        // Flipping the index under the lock sends new calls to the other array. The functions then
        // run without the lock, so they can call zqGpuDeferCall themselves without a deadlock;
        // what they add waits for the next run.
        run = q.current;
        q.current ^= 1;
    }
    auto& calls = q.arrays[run];
    for (std::size_t i = 0; i < calls.size(); ++i)
        calls[i].first(calls[i].second);
    calls.clear();
}

// Counts both arrays, so calls of a run in progress are included until that run clears its array.
std::size_t zqGpuDeferredCount()
{
    DeferredQueue& q = deferred();
    std::lock_guard<std::mutex> guard(q.lock);
    return q.arrays[0].size() + q.arrays[1].size();
}

// ---- device textures -------------------------------------------------------------

pf::GpuHandle zqGpuTextureHandle(const zqGpuTexture* texture)
{
    return texture ? texture->texture.load() : pf::kGpuNone;
}

// Wraps a handle that already exists and takes it over: the destructor releases it. The object is
// not put in the texture list, so the reset callbacks pass it by.
zqGpuTexture::zqGpuTexture(pf::GpuHandle handle, std::uint32_t textureKind)
{
    texture.store(handle);
    kind = textureKind;
    levels = 1;
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    owner = b;
    // The device is asked for the description on its own thread; elsewhere the size and format
    // fields keep their initial values and levels stays 1.
    if (b && zqGpuIsDeviceThread() && handle != pf::kGpuNone) {
        pf::GpuLevelDesc desc;
        if (b->levelDesc(handle, 0, &desc) == pf::kGpuOk) {
            width = desc.width;
            height = desc.height;
            depth = desc.depth;
            format = zqGpuFormatFromD3D(desc.format);
            usage = desc.usage;
            pool = desc.pool;
        }
        // The level count is kept in 8 bits, so it is capped at 255 rather than allowed to wrap.
        levels = static_cast<std::uint8_t>(std::min<std::uint32_t>(b->levelCount(handle), 255));
    }
}

zqGpuTexture::~zqGpuTexture()
{
    zqModelInstancesForgetTexture(this);
    // For a render-target texture the derived destructor has already left its own list and cleared
    // the registered mark, so this call returns at once.
    listRemove(textureList(), this);
    // The exchange empties the field and hands back the old handle in one step, so a handle is
    // given up once even if two threads arrive together.
    releaseHandle(texture.exchange(pf::kGpuNone), true, owner);
}

// Makes the device texture from the object's fields, then writes back what the device really made.
// Returns 0 on success and 1 on failure. Callers make sure no handle is held, since the new one
// replaces the field without releasing the old.
std::uint32_t zqGpuTexture::create()
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    const std::uint32_t d3d = zqGpuFormatToD3D(format);
    if (!b || d3d == 0)
        return 1;
    pf::GpuHandle h = b->createTexture(kind, width, height, depth, levels, usage, d3d, pool);
    if (h == pf::kGpuNone) {
        // The slower path that fits the request to what the device makes:
        // sides within its limits.
        const pf::GpuCaps& caps = zqGpuCaps();
        // A limit of 0 counts as no limit. With a limit of 4096, a 5000 by 1024 request is tried
        // again as 4096 by 1024; if no side shrinks, there is no second try.
        const std::uint32_t w = caps.maxTextureWidth ? std::min(width, caps.maxTextureWidth) : width;
        const std::uint32_t hh = caps.maxTextureHeight ? std::min(height, caps.maxTextureHeight) : height;
        if (w != width || hh != height)
            h = b->createTexture(kind, w, hh, depth, levels, usage, d3d, pool);
        if (h == pf::kGpuNone)
            return 1;
        // Later level sizes and copies are computed from these fields, so they must hold the
        // reduced size and not the requested one.
        pf::GpuLevelDesc desc;
        if (b->levelDesc(h, 0, &desc) == pf::kGpuOk) {
            width = desc.width;
            height = desc.height;
        }
    }
    // A request for 0 levels asks for the full chain, so the real count is known only after
    // creation.
    levels = static_cast<std::uint8_t>(std::min<std::uint32_t>(b->levelCount(h), 255));
    // Remembers which backend made the handle, so that the release goes back to the same one.
    owner = b;
    texture.store(h);
    return 0;
}

// Gives up the handle but keeps size, format, usage and pool, from which recreateDeviceResource
// builds the texture again.
void zqGpuTexture::releaseDeviceResource() { releaseHandle(texture.exchange(pf::kGpuNone), true, owner); }

void zqGpuTexture::recreateDeviceResource()
{
    if (texture.load() == pf::kGpuNone)
        create();
}

std::uint32_t zqGpuTexture::levelWidth(std::uint32_t level) const { return levelSide(width, level); }
std::uint32_t zqGpuTexture::levelHeight(std::uint32_t level) const { return levelSide(height, level); }

// Bytes in one tightly packed row of the level. The device may use a wider row, so code that
// writes to locked memory needs the pitch reported by the lock.
std::uint32_t zqGpuTexture::levelPitch(std::uint32_t level) const
{
    return zqGpuFormatRowBytes(format, levelWidth(level));
}

// Number of rows to copy, which for block-compressed formats is a count of block rows and so
// smaller than the pixel height.
std::uint32_t zqGpuTexture::levelRows(std::uint32_t level) const
{
    return zqGpuFormatRowCount(format, levelHeight(level));
}

// Returns the level's memory, or null with a pitch of 0 when there is no device, no handle or the
// lock fails. A successful lock must be paired with unlockLevel for the same level and face.
std::uint8_t* zqGpuTexture::lockLevel(std::uint32_t level, std::uint32_t face, std::uint32_t flags,
                                      std::uint32_t* pitch)
{
    if (pitch)
        *pitch = 0;
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    const pf::GpuHandle h = texture.load();
    if (!b || h == pf::kGpuNone)
        return nullptr;
    // Takes the texture out of the device's binding caches before its memory is opened for
    // writing.
    zqGpu::forgetTexture(h);
    pf::GpuLocked locked;
    if (b->lock(h, level, face, flags, &locked) != pf::kGpuOk)
        return nullptr;
    if (pitch)
        *pitch = locked.pitch;
    return locked.bits;
}

// Locks the whole level and returns the start of one slice in it, so it is undone with one
// unlockLevel call for face 0. Textures that are not volumes, and slices beyond the level's depth,
// give null.
std::uint8_t* zqGpuTexture::lockVolumeLevel(std::uint32_t level, std::uint32_t slice,
                                            std::uint32_t flags, std::uint32_t* rowPitch)
{
    if (rowPitch)
        *rowPitch = 0;
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    const pf::GpuHandle h = texture.load();
    if (!b || h == pf::kGpuNone || kind != pf::kGpuTextureVolume || slice >= levelSide(depth, level))
        return nullptr;
    zqGpu::forgetTexture(h);
    pf::GpuLocked locked;
    if (b->lock(h, level, 0, flags, &locked) != pf::kGpuOk)
        return nullptr;
    if (rowPitch)
        *rowPitch = locked.pitch;
    // Slices follow each other at slicePitch bytes: with 4096 bytes a slice, slice 3 starts 12288
    // bytes in. The size is widened first so that large volumes do not overflow 32 bits.
    return locked.bits + static_cast<std::size_t>(locked.slicePitch) * slice;
}

void zqGpuTexture::unlockLevel(std::uint32_t level, std::uint32_t face)
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    const pf::GpuHandle h = texture.load();
    if (b && h != pf::kGpuNone)
        b->unlock(h, level, face);
}

std::uint32_t zqGpuTexture::levelDesc(std::uint32_t level, pf::GpuLevelDesc* desc) const
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    const pf::GpuHandle h = texture.load();
    if (!b || h == pf::kGpuNone || !desc)
        return 1;
    return b->levelDesc(h, level, desc) == pf::kGpuOk ? 0 : 1;
}

// Copies a full level in the texture's own format, with no conversion. The source must hold
// levelRows rows of sourcePitch bytes, and a pitch of 0 means tightly packed rows. If the lock
// fails nothing is written and the caller is not told.
void zqGpuTexture::writeLevel(std::uint32_t level, std::uint32_t face, const void* source,
                              std::uint32_t sourcePitch)
{
    if (!source)
        return;
    if (sourcePitch == 0)
        sourcePitch = levelPitch(level);
    std::uint32_t pitch = 0;
    std::uint8_t* bits = lockLevel(level, face, 0, &pitch);
    if (!bits)
        return;
    const std::uint32_t rows = levelRows(level);
    const auto* src = static_cast<const std::uint8_t*>(source);
    if (sourcePitch == pitch) {
        std::memcpy(bits, src, static_cast<std::size_t>(pitch) * rows);
    } else {
        // When the row lengths differ, the shorter one limits the copy. Source rows of 300 bytes
        // going into device rows of 320 copy 300 and leave the last 20 as they were; the reverse
        // case keeps the copy inside the device row.
        const std::uint32_t n = std::min(sourcePitch, pitch);
        for (std::uint32_t y = 0; y < rows; ++y)
            std::memcpy(bits + static_cast<std::size_t>(y) * pitch,
                        src + static_cast<std::size_t>(y) * sourcePitch, n);
    }
    unlockLevel(level, face);
}

std::uint32_t zqGpuTexture::loadLevel(std::uint32_t level, std::uint32_t face, const void* source,
                                      std::uint32_t srcWidth, std::uint32_t srcHeight,
                                      zqGpuFormat srcFormat)
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    const pf::GpuHandle h = texture.load();
    if (!b || h == pf::kGpuNone || !source)
        return pf::kGpuErrInvalidCall;
    // The caller passes the size of the source's top level, and the size of this level is derived
    // from it: 256 wide at level 2 gives 64. The source pointer itself must already point at this
    // level's data.
    const std::uint32_t w = levelSide(srcWidth, level);
    const std::uint32_t hh = levelSide(srcHeight, level);
    const std::uint32_t srcPitch = zqGpuFormatRowBytes(srcFormat, w);
    if (kind == pf::kGpuTextureVolume) {
        // Volumes take their slices in the texture's own format.
        if (srcFormat != format)
            return pf::kGpuErrInvalidCall;
        std::uint32_t rowPitch = 0;
        const std::uint32_t slices = levelSide(depth, level);
        // Takes the smaller row count of source and texture, so neither buffer is overrun in
        // height.
        const std::uint32_t rows = zqGpuFormatRowCount(format, std::min(hh, levelHeight(level)));
        // The distance between source slices uses the source's full height even when fewer rows
        // are copied. With 64 rows of 256 bytes a slice is 16384 bytes, and slice 2 starts at
        // 32768.
        const std::uint32_t srcSlice = srcPitch * zqGpuFormatRowCount(srcFormat, hh);
        for (std::uint32_t z = 0; z < slices; ++z) {
            std::uint8_t* bits = lockVolumeLevel(level, z, 0, &rowPitch);
            if (!bits)
                return pf::kGpuErrInvalidCall;
            const auto* src = static_cast<const std::uint8_t*>(source) + static_cast<std::size_t>(srcSlice) * z;
            for (std::uint32_t y = 0; y < rows; ++y)
                std::memcpy(bits + static_cast<std::size_t>(y) * rowPitch,
                            src + static_cast<std::size_t>(y) * srcPitch, std::min(srcPitch, rowPitch));
            unlockLevel(level, 0);
        }
        return pf::kGpuOk;
    }
    // Two-dimensional and cube textures go through the backend's loader, which is told the source
    // format, so here it may differ from the texture's.
    const pf::GpuHandle surface = b->getSurfaceLevel(h, level, face);
    if (surface == pf::kGpuNone)
        return pf::kGpuErrInvalidCall;
    const pf::GpuRect rect{0, 0, static_cast<std::int32_t>(w), static_cast<std::int32_t>(hh)};
    const std::uint32_t hr =
        b->loadSurfaceFromMemory(surface, source, zqGpuFormatToD3D(srcFormat), srcPitch, rect);
    // The level surface came with its own reference, which must go whether or not the load worked,
    // or the texture could not be freed.
    b->release(surface);
    return hr;
}

namespace {

template <class T>
T* finishTexture(T* t)
{
    if (t->create() != 0) {
        // Release drops the creator's reference, so a texture whose creation failed goes away and
        // the caller gets null.
        t->release();
        return nullptr;
    }
    return t;
}

// Fills in the fields first, because create reads its request from them. Returns null for a format
// the device has no counterpart for, before anything is allocated.
zqGpuTexture* makeTexture(std::uint32_t kind, std::uint32_t width, std::uint32_t height,
                          std::uint32_t depth, std::uint32_t levels, std::uint32_t usage,
                          zqGpuFormat format, std::uint32_t pool)
{
    if (zqGpuFormatToD3D(format) == 0)
        return nullptr;
    auto* t = new zqGpuTexture;
    t->kind = kind;
    t->width = width;
    t->height = height;
    t->depth = depth;
    t->levels = static_cast<std::uint8_t>(std::min<std::uint32_t>(levels, 255));
    t->usage = usage;
    t->format = format;
    t->pool = pool;
    t = finishTexture(t);
    // Default-pool textures lose their device memory in a reset, so they are listed for the reset
    // callbacks. Textures in other pools are not listed and keep their handles.
    if (t && pool == pf::kGpuPoolDefault)
        listAdd(textureList(), t);
    return t;
}

}  // namespace

zqGpuTexture* zqGpuCreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                 std::uint32_t usage, zqGpuFormat format, std::uint32_t pool)
{
    return makeTexture(pf::kGpuTexture2D, width, height, 1, levels, usage, format, pool);
}

zqGpuTexture* zqGpuCreateCubeTexture(std::uint32_t size, std::uint32_t levels, std::uint32_t usage,
                                     zqGpuFormat format, std::uint32_t pool)
{
    return makeTexture(pf::kGpuTextureCube, size, size, 1, levels, usage, format, pool);
}

zqGpuTexture* zqGpuCreateVolumeTexture(std::uint32_t width, std::uint32_t height,
                                       std::uint32_t depth, std::uint32_t levels,
                                       std::uint32_t usage, zqGpuFormat format, std::uint32_t pool)
{
    return makeTexture(pf::kGpuTextureVolume, width, height, depth, levels, usage, format, pool);
}

// ---- surfaces ----------------------------------------------------------------------

std::uint32_t zqGpuMultiSampleType(std::uint32_t code) { return code <= 1 || code > 16 ? 0 : code; }

zqGpuSurface::~zqGpuSurface()
{
    listRemove(surfaceList(), this);
    // The surface handle goes before the reference to the texture it may be a level of.
    releaseHandle(surface.exchange(pf::kGpuNone), false, owner);
    if (texture)
        texture->release();
}

void zqGpuSurface::releaseDeviceResource() { releaseHandle(surface.exchange(pf::kGpuNone), false, owner); }

// Makes or fetches the handle according to the kind. Does nothing while a handle is held, so
// callers that want a fresh one must release first. On failure the handle stays empty and a later
// call tries again.
void zqGpuSurface::recreateDeviceResource()
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    if (!b || surface.load() != pf::kGpuNone)
        return;
    pf::GpuHandle h = pf::kGpuNone;
    switch (kind) {
    case Kind::DepthStencil:
        h = b->createDepthStencilSurface(width, height, zqGpuFormatToD3D(format), multiSample,
                                         quality, false);
        break;
    case Kind::Color:
        h = b->createRenderTarget(width, height, zqGpuFormatToD3D(format), multiSample, quality,
                                  false);
        break;
    case Kind::DeviceColor:
        // Asks the device for whatever is in target 0 at this moment, so the back buffer must be
        // bound there when this runs.
        h = b->getRenderTarget(0);
        width = zqGpuBackBufferWidth();
        height = zqGpuBackBufferHeight();
        break;
    case Kind::DeviceDepth:
        h = b->getDepthStencilSurface();
        width = zqGpuBackBufferWidth();
        height = zqGpuBackBufferHeight();
        break;
    case Kind::LevelView:
        if (!texture)
            break;
        // A view of a multisampled texture draws into a render target of its own, whose samples
        // are copied into the texture level when it leaves its slot. Other views use the texture's
        // level directly.
        if (resolves)
            h = b->createRenderTarget(width, height, zqGpuFormatToD3D(format), multiSample, 0,
                                      false);
        else if (texture->texture.load() != pf::kGpuNone)
            h = b->getSurfaceLevel(texture->texture.load(), level, face);
        break;
    }
    // The owner changes only along with a new handle; a failed attempt leaves the earlier value.
    if (h != pf::kGpuNone)
        owner = b;
    surface.store(h);
}

zqGpuRenderTargetTexture::~zqGpuRenderTargetTexture()
{
    listRemove(targetTextureList(), this);
    releaseHandle(copySurface, false, owner);
    copySurface = pf::kGpuNone;
}

// The readback copy goes along with the texture; lockReadback makes a new one when it is next
// needed.
void zqGpuRenderTargetTexture::releaseDeviceResource()
{
    releaseHandle(copySurface, false, owner);
    copySurface = pf::kGpuNone;
    zqGpuTexture::releaseDeviceResource();
}

void zqGpuRenderTargetTexture::recreateDeviceResource()
{
    if (texture.load() != pf::kGpuNone)
        return;
    // create overwrote levels with the real count, so 0 has to be put back to ask for an
    // automatically filled chain again.
    if (autoMips)
        levels = 0;
    create();
}

// Copies level 0 of face 0 into a system-memory surface and locks that, since default-pool render
// targets cannot be read directly. Returns null with a pitch of 0 on failure. After success the
// caller must call unlockReadback.
const std::uint8_t* zqGpuRenderTargetTexture::lockReadback(std::uint32_t* pitch)
{
    if (pitch)
        *pitch = 0;
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    if (!b || texture.load() == pf::kGpuNone)
        return nullptr;
    const std::uint32_t d3d = zqGpuFormatToD3D(format);
    // A copy surface left from an attempt that failed later on is used again instead of making a
    // second one.
    if (copySurface == pf::kGpuNone)
        copySurface = b->createOffscreenPlainSurface(width, height, d3d, pf::kGpuPoolSystemMem);
    if (copySurface == pf::kGpuNone)
        return nullptr;
    const pf::GpuHandle level0 = b->getSurfaceLevel(texture.load(), 0, 0);
    const std::uint32_t hr = level0 ? b->getRenderTargetData(level0, copySurface) : pf::kGpuErrInvalidCall;
    // Released before the result is looked at, so the failure path does not keep the level
    // referenced.
    if (level0)
        b->release(level0);
    pf::GpuLocked locked;
    if (hr != pf::kGpuOk || b->lock(copySurface, 0, 0, 0, &locked) != pf::kGpuOk)
        return nullptr;
    if (pitch)
        *pitch = locked.pitch;
    return locked.bits;
}

// Ends the readback and drops the copy surface too, so the pointer from lockReadback is no longer
// valid after this.
void zqGpuRenderTargetTexture::unlockReadback()
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    if (b && copySurface != pf::kGpuNone)
        b->unlock(copySurface, 0, 0);
    releaseHandle(copySurface, false, owner);
    copySurface = pf::kGpuNone;
}

zqGpuRenderTargetTexture* zqGpuCreateRenderTargetTexture(std::uint32_t width, std::uint32_t height,
                                                         std::uint32_t levels, zqGpuFormat format,
                                                         std::uint32_t multiSample,
                                                         std::uint32_t kind)
{
    if (zqGpuFormatToD3D(format) == 0 || kind > pf::kGpuTextureCube)
        return nullptr;
    bool ok = true;
    const std::uint32_t type = checkedMultiSample(format, multiSample, &ok);
    if (!ok)
        return nullptr;
    auto* t = new zqGpuRenderTargetTexture;
    t->kind = kind;
    t->width = width;
    // Cube faces are square, so the height argument is ignored for cubes.
    t->height = kind == pf::kGpuTextureCube ? width : height;
    t->format = format;
    // The texture itself is created without multisampling. The type is stored for
    // zqGpuCreateLevelView, whose surfaces then get the multisampled storage.
    t->multiSample = type;
    t->pool = pf::kGpuPoolDefault;
    t->usage = pf::kGpuUsageRenderTarget;
    // The top bit of levels asks for automatic mipmaps and the remaining bits are then ignored:
    // 0x80000003 gives levels 0 just as 0x80000000 does. Without that bit the count is capped at
    // 255.
    if (levels & 0x80000000u) {
        t->autoMips = true;
        t->usage |= pf::kGpuUsageAutoGenMipMap;
        t->levels = 0;
    } else {
        t->levels = static_cast<std::uint8_t>(std::min<std::uint32_t>(levels, 255));
    }
    t = finishTexture(t);
    if (t)
        listAdd(targetTextureList(), t);
    return t;
}

namespace {

// Shared path for depth and colour surfaces. Needs a device, and returns null if the format has no
// device counterpart, the sample type is refused or the surface cannot be made. Surfaces join the
// list only once they have a handle.
zqGpuSurface* makeSurface(zqGpuSurface::Kind kind, std::uint32_t width, std::uint32_t height,
                          zqGpuFormat format, std::uint32_t multiSample)
{
    if (zqGpuFormatToD3D(format) == 0 || !zqGpuBackendIfDevice())
        return nullptr;
    bool ok = true;
    const std::uint32_t type = checkedMultiSample(format, multiSample, &ok);
    if (!ok)
        return nullptr;
    auto* s = new zqGpuSurface;
    s->kind = kind;
    s->width = width;
    s->height = height;
    s->format = format;
    s->multiSample = type;
    s->recreateDeviceResource();
    if (s->handle() == pf::kGpuNone) {
        s->release();
        return nullptr;
    }
    listAdd(surfaceList(), s);
    return s;
}

}  // namespace

zqGpuSurface* zqGpuCreateDepthSurface(std::uint32_t width, std::uint32_t height, zqGpuFormat format,
                                      std::uint32_t multiSample)
{
    return makeSurface(zqGpuSurface::Kind::DepthStencil, width, height, format, multiSample);
}

zqGpuSurface* zqGpuCreateColorSurface(std::uint32_t width, std::uint32_t height, zqGpuFormat format,
                                      std::uint32_t multiSample)
{
    return makeSurface(zqGpuSurface::Kind::Color, width, height, format, multiSample);
}

zqGpuSurface* zqGpuCreateLevelView(zqGpuRenderTargetTexture* texture, std::uint32_t level,
                                   std::uint32_t face)
{
    if (!texture)
        return nullptr;
    auto* s = new zqGpuSurface;
    s->kind = zqGpuSurface::Kind::LevelView;
    // The view keeps its texture alive; the surface's destructor gives this reference back.
    texture->addRef();
    s->texture = texture;
    s->level = level;
    s->face = face;
    s->width = texture->levelWidth(level);
    s->height = texture->levelHeight(level);
    s->format = texture->format;
    s->multiSample = texture->multiSample;
    s->resolves = texture->multiSample != 0;
    s->recreateDeviceResource();
    // Listed and returned even when no handle could be made, unlike makeSurface. The view then
    // stays empty until recreateDeviceResource succeeds, for example after the next reset.
    listAdd(surfaceList(), s);
    return s;
}

// ---- target slots --------------------------------------------------------------------

void zqGpuBindTarget(zqGpuSurface* surface, std::uint32_t slot)
{
    if (slot > kZqGpuDepthSlot)
        return;
    // Must be read before storeInSlot, after which the slot holds the surface in any case.
    const bool same = gSlots.object[slot] == surface;
    // Goes before the device binding, so the leaving surface is resolved before the new one is put
    // in its place.
    storeInSlot(surface, slot);
    if (pf::GpuBackend* b = zqGpuBackendIfDevice()) {
        const pf::GpuHandle h = surface ? surface->handle() : pf::kGpuNone;
        if (slot == kZqGpuDepthSlot)
            b->setDepthStencilSurface(h);
        else
            b->setRenderTarget(slot, h);
    }
    if (!surface)
        return;
    // Each bound surface with a size sets the current target size, depth included. When several
    // are bound in a row, the last one decides.
    if (surface->width != 0 && surface->height != 0) {
        zqGpuSetTargetSize(surface->width, surface->height);
        zqGpuUpdateScreenMapping();
    }
    // Takes the texture level that will receive the samples once this view leaves the slot. If the
    // view was already bound the slot still holds that handle, and fetching it again would lose a
    // reference.
    if (!same && slot < 4 && surface->kind == zqGpuSurface::Kind::LevelView && surface->resolves &&
        surface->texture && surface->texture->texture.load() != pf::kGpuNone) {
        if (pf::GpuBackend* b = zqGpuBackendIfDevice())
            gSlots.resolve[slot] =
                b->getSurfaceLevel(surface->texture->texture.load(), surface->level, surface->face);
    }
}

zqGpuSurface* zqGpuBoundTarget(std::uint32_t slot)
{
    return slot <= kZqGpuDepthSlot ? gSlots.object[slot] : nullptr;
}

zqGpuSurface* zqGpuDefaultColorSurface() { return gSlots.defaultColor; }
zqGpuSurface* zqGpuDefaultDepthSurface() { return gSlots.defaultDepth; }

void zqGpuReacquireBackBuffer()
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    if (!b || !gSlots.defaultColor || !gSlots.defaultDepth)
        return;
    // Both surfaces are fetched before either is bound, while the device still has its own
    // surfaces in place. Each must drop its old handle first, because recreateDeviceResource does
    // nothing while one is held.
    for (zqGpuSurface* s : {gSlots.defaultDepth, gSlots.defaultColor}) {
        s->releaseDeviceResource();
        s->recreateDeviceResource();
    }
    // Depth goes first and colour second, so the back buffer's size is the one left as the target
    // size.
    zqGpuBindTarget(gSlots.defaultDepth, kZqGpuDepthSlot);
    zqGpuBindTarget(gSlots.defaultColor, 0);
}

std::uint32_t zqGpuCurrentTargetClearFlags() { return gSlots.clearFlags; }
void zqGpuSetCurrentTargetClearFlags(std::uint32_t flags) { gSlots.clearFlags = flags; }

// ---- graphics context holder ---------------------------------------------------

zqGpuContextHolder::zqGpuContextHolder(zqRefObject* context) : context_(context)
{
    if (context_)
        context_->addRef();
}

zqGpuContextHolder::~zqGpuContextHolder()
{
    if (context_)
        context_->release();
}

// ---- render-target sets --------------------------------------------------------------

zqGpuRenderTargetSet::~zqGpuRenderTargetSet()
{
    // Gives back the references taken by setColor and setDepth.
    for (zqGpuSurface*& c : color)
        if (c) {
            c->release();
            c = nullptr;
        }
    if (depthTarget)
        depthTarget->release();
}

void zqGpuRenderTargetSet::setColor(std::uint32_t index, zqGpuSurface* surface)
{
    if (index >= 4)
        return;
    // The new reference is taken before the old one is dropped, so passing the surface that is
    // already attached cannot destroy it in between.
    if (surface)
        surface->addRef();
    if (color[index])
        color[index]->release();
    color[index] = surface;
    // Both the common size and the usable clear bits depend on which surfaces are attached, so
    // they are worked out again at the next zqGpuSetRenderTargets.
    sizesDirty = maskDirty = true;
}

void zqGpuRenderTargetSet::setDepth(zqGpuSurface* surface)
{
    if (surface)
        surface->addRef();
    if (depthTarget)
        depthTarget->release();
    depthTarget = surface;
    sizesDirty = maskDirty = true;
}

void zqGpuRenderTargetSet::setClear(float red, float green, float blue, float alpha, float depth,
                                    std::uint32_t stencil, std::uint32_t mask)
{
    clearColor[0] = red;
    clearColor[1] = green;
    clearColor[2] = blue;
    clearColor[3] = alpha;
    clearDepth = depth;
    clearStencil = stencil;
    clearMask = mask;
    // The clear values do not affect the sizes, so only the mask is marked.
    maskDirty = true;
}

void zqGpuSetRenderTargets(zqGpuRenderTargetSet* set)
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    // The slot table has four colour slots, so devices that offer more targets are still limited
    // to four.
    const std::uint32_t targets = std::min<std::uint32_t>(zqGpuCaps().numSimultaneousRTs, 4);
    if (!set) {
        // Null brings back the device's own surfaces without clearing them. Depth and stencil are
        // switched on only when the default depth surface has a handle.
        const bool depth = gSlots.defaultDepth && gSlots.defaultDepth->handle() != pf::kGpuNone;
        zqGpuSetDepthEnable(depth ? 1 : 0);
        zqGpuSetStencilEnable(depth ? 1 : 0);
        if (!depth && b)
            b->setDepthStencilSurface(pf::kGpuNone);
        zqGpuSetColorWriteMask(15);
        if (depth)
            zqGpuBindTarget(gSlots.defaultDepth, kZqGpuDepthSlot);
        else
            storeInSlot(nullptr, kZqGpuDepthSlot);
        zqGpuBindTarget(gSlots.defaultColor, 0);
        for (std::uint32_t i = 1; i < targets; ++i)
            zqGpuBindTarget(nullptr, i);
        // Comes after the binds, which set the size from the surfaces they bound.
        zqGpuSetTargetSize(zqGpuBackBufferWidth(), zqGpuBackBufferHeight());
        zqGpuUpdateScreenMapping();
        zqGpuSetViewport(zqGpuBackBufferWidth(), zqGpuBackBufferHeight(), zqGpuTransforms().minDepth,
                         zqGpuTransforms().maxDepth);
        gSlots.clearFlags = zqGpuDevice().clearFlags;
        return;
    }
    if (set->sizesDirty) {
        set->sizesDirty = false;
        bool found = false;
        set->minWidth = set->minHeight = 0;
        for (zqGpuSurface* s : {set->color[0], set->color[1], set->color[2], set->color[3], set->depthTarget}) {
            if (!s)
                continue;
            // Smallest width and smallest height over the attached surfaces, each taken on its
            // own: 1024 by 768 with 512 by 1024 gives 512 by 768. A set with nothing attached ends
            // up with 0 by 0.
            if (!found) {
                set->minWidth = s->width;
                set->minHeight = s->height;
                found = true;
            } else {
                set->minWidth = std::min(set->minWidth, s->width);
                set->minHeight = std::min(set->minHeight, s->height);
            }
        }
    }
    if (set->maskDirty) {
        set->maskDirty = false;
        std::uint32_t mask = set->clearMask;
        // Bits 4 and 5 ask for depth and stencil, which need a depth target.
        if (!set->depthTarget)
            mask &= ~0x30u;
        // The first empty colour index removes its own bit and those after it, so colours behind a
        // gap are not cleared. Mask 0x3F with colours 0 and 1 attached and no depth becomes 0x0F
        // and then 0x03.
        constexpr std::uint32_t kKeep[4] = {~0xFu, ~0xEu, ~0xCu, ~0x8u};
        for (std::uint32_t i = 0; i < 4; ++i)
            if (!set->color[i]) {
                mask &= kKeep[i];
                break;
            }
        set->effectiveMask = mask;
    }
    // Depth is bound before the colours, so the target size comes from the colours when there are
    // any.
    zqGpuBindTarget(set->depthTarget, kZqGpuDepthSlot);
    zqGpuSetDepthEnable(set->depthTarget ? 1 : 0);
    zqGpuSetStencilEnable(set->depthTarget ? 1 : 0);
    if (set->color[0]) {
        for (std::uint32_t i = 0; i < targets; ++i)
            zqGpuBindTarget(set->color[i], i);
        zqGpuSetColorWriteMasks(15, 15, 15, 15);
    } else {
        // Depth-only drawing: colour writes are off, but Direct3D 9 still wants a render target in
        // slot 0. A 1 by 1 surface takes that place, in the first listed format that goes with the
        // depth format and with the same sample type.
        zqGpuSetColorWriteMasks(0, 0, 0, 0);
        if (set->depthTarget && b) {
            namespace f = pf::gpufmt;
            constexpr std::uint32_t kFormats[] = {f::A8R8G8B8, f::X8R8G8B8, f::A1R5G5B5,
                                                  f::X1R5G5B5, f::A4R4G4B4, f::X4R4G4B4,
                                                  f::R5G6B5};
            const std::uint32_t depthFormat = zqGpuFormatToD3D(set->depthTarget->format);
            for (std::uint32_t format : kFormats) {
                if (b->checkDepthStencilMatch(zqGpuDevice().deviceType, zqGpuRenderTargetFormat(),
                                              format, depthFormat) != pf::kGpuOk)
                    continue;
                const pf::GpuHandle dummy =
                    b->createRenderTarget(1, 1, format, set->depthTarget->multiSample, 0, false);
                if (dummy == pf::kGpuNone)
                    continue;
                // Empties the slot table entry first, which also finishes a pending resolve of the
                // colour target that was bound there.
                storeInSlot(nullptr, 0);
                b->setRenderTarget(0, dummy);
                // The device holds its own reference to a bound target, so the dummy lives until
                // another target replaces it.
                b->release(dummy);
                break;
            }
        }
    }
    // Must be set before the clear below, which masks its flags with this value.
    gSlots.clearFlags = clearFlagsForDepth(set->depthTarget ? zqGpuFormatToD3D(set->depthTarget->format) : 0);
    zqGpuClear(set->clearColor[0], set->clearColor[1], set->clearColor[2], set->clearColor[3],
               set->clearDepth, set->clearStencil, set->effectiveMask);
}

// Clears the bound targets. Mask bits 0 to 3 choose colour slots, bit 4 depth and bit 5 stencil.
// Does nothing without a device.
void zqGpuClear(float red, float green, float blue, float alpha, float depth, std::uint32_t stencil,
                std::uint32_t mask)
{
    pf::GpuBackend* b = zqGpuBackendIfDevice();
    if (!b)
        return;
    const std::uint32_t colour = packColour(red, green, blue, alpha);
    std::uint32_t colourPart = 0;
    if ((mask & 0xF) == 0xF) {
        colourPart = pf::kGpuClearTarget;
    } else {
        // A device clear hits all bound colour targets at once, so a partial selection has to be
        // checked against what is really bound. Slots without a handle do not count.
        std::uint32_t bound = 0;
        std::vector<zqGpuSurface*> selected;
        for (std::uint32_t i = 0; i < 4; ++i) {
            zqGpuSurface* s = gSlots.object[i];
            if (!s || s->handle() == pf::kGpuNone)
                continue;
            ++bound;
            if (mask & (1u << i))
                selected.push_back(s);
        }
        if (!selected.empty()) {
            // With a single target bound and selected, a normal clear touches the right surface.
            // With several bound, the chosen ones are filled one by one and the others keep their
            // contents.
            if (bound == 1) {
                colourPart = pf::kGpuClearTarget;
            } else {
                for (zqGpuSurface* s : selected)
                    b->colorFill(s->handle(), colour);
            }
        }
    }
    // Moves mask bits 4 and 5 to flag bits 1 and 2, the places of the depth and stencil clear
    // flags: mask 0x30 gives 3, shifted to 6.
    const std::uint32_t flags = colourPart | ((mask >> 4) & 3u) << 1;
    if (flags == 0)
        return;
    // Drops parts the current targets do not have. A stencil request on a 16-bit depth surface
    // loses its stencil flag here while the depth clear still goes ahead.
    const std::uint32_t effective = flags & gSlots.clearFlags;
    if (effective != 0)
        b->clear(effective, colour, depth, stencil);
}

// ---- creation and shutdown ---------------------------------------------------------

void zqGpuInitRenderTargets()
{
    // Can be called again for a new device: the flag keeps the callbacks from being registered
    // twice, and existing default surfaces are kept and only fetch new handles at the end.
    if (!gSlots.callbacks) {
        zqGpuAddPreResetCallback(&onPreResetTargets, nullptr);
        zqGpuAddPostResetCallback(&onPostResetTargets, nullptr);
        gSlots.callbacks = true;
    }
    if (!gSlots.defaultColor) {
        gSlots.defaultColor = new zqGpuSurface;
        gSlots.defaultColor->kind = zqGpuSurface::Kind::DeviceColor;
        // Being listed makes the default surfaces give up and fetch their handles in a reset like
        // the others.
        listAdd(surfaceList(), gSlots.defaultColor);
    }
    if (!gSlots.defaultDepth) {
        gSlots.defaultDepth = new zqGpuSurface;
        gSlots.defaultDepth->kind = zqGpuSurface::Kind::DeviceDepth;
        listAdd(surfaceList(), gSlots.defaultDepth);
    }
    zqGpuReacquireBackBuffer();
}

void zqGpuShutdownRenderTargets()
{
    // Done before the slots are emptied, so storeInSlot finds no pending resolve and makes no last
    // copy.
    releasePendingResolves();
    for (std::uint32_t slot = 0; slot < 5; ++slot)
        storeInSlot(nullptr, slot);
    // The slots have let go of their references by now, so this drops the one held since creation.
    for (zqGpuSurface** s : {&gSlots.defaultColor, &gSlots.defaultDepth})
        if (*s) {
            (*s)->release();
            *s = nullptr;
        }
    if (gSlots.callbacks) {
        zqGpuRemovePreResetCallback(&onPreResetTargets, nullptr);
        zqGpuRemovePostResetCallback(&onPostResetTargets, nullptr);
        gSlots.callbacks = false;
    }
}

void zqGpuInitTextures()
{
    // Removal takes out one entry per call, so a second registration would outlive the shutdown.
    // The flag prevents it.
    if (gTextureCallbacks)
        return;
    zqGpuAddPreResetCallback(&onPreResetTextures, nullptr);
    zqGpuAddPostResetCallback(&onPostResetTextures, nullptr);
    gTextureCallbacks = true;
}

void zqGpuShutdownTextures()
{
    // The list of textures stays; the callbacks come again with the next
    // device, in their place among the others.
    if (!gTextureCallbacks)
        return;
    zqGpuRemovePreResetCallback(&onPreResetTextures, nullptr);
    zqGpuRemovePostResetCallback(&onPostResetTextures, nullptr);
    gTextureCallbacks = false;
}

// Counts live entries only, since the snapshot leaves out the null holes. The two functions below
// work the same way.
std::size_t zqGpuListedTextures() { return textureList().snapshot().size(); }
std::size_t zqGpuListedSurfaces() { return surfaceList().snapshot().size(); }
std::size_t zqGpuListedTargetTextures() { return targetTextureList().snapshot().size(); }
