/*
 * Loads menu data packages by file id and shares each one between its users by reference count. A
 * manager's acquire makes a holder on the first request and starts its read; when the bytes
 * arrive, onLoaded walks the entries and passes each to the holder's take, which registers it and
 * keeps the handle. The last release takes the holder off the list and disposes of it, giving
 * those handles back. The entry lock and the dropped flag settle the race between a load that is
 * completing and a release.
 */
#include "prg/mn/mnPackage.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "prg/mn/mnOpd.h"
#include "prg/mn/mnStr.h"
#include "prg/system/file/sysFileControl.h"

// ---- data holder ------------------------------------------------------------------------------

mnDataHolder::mnDataHolder(sysFileId fileId, std::uint8_t a, std::uint8_t b)
    : id(fileId), optionA(a == 1 ? 1 : 0), optionB(b == 1 ? 1 : 0)
{
}

mnDataHolder::~mnDataHolder() { releaseBuffer(); }

bool mnDataHolder::start()
{
    // setup must succeed before the read is tried. Either failure sets the flag that makes
    // loadFailed true, so callers can stop waiting.
    if (!setup(id) || !startRead()) {
        unbound_ = true;
        std::fprintf(stderr, "menu: data package 0x%08X is not in the data archives\n", unsigned(id));
        return false;
    }
    return true;
}

bool mnDataHolder::onLoaded()
{
    std::lock_guard<std::mutex> hold(entryLock_);
    // With optionA set the bytes are not walked and stay in the buffer until the holder is
    // destroyed. A holder already dropped must register nothing, since its entries have been given
    // back.
    if (optionA || dropped_.load())
        return true;
    // A refusal can come midway: if the third of five entries fails, the first two are already
    // registered, so releaseEntries gives them back before the package is marked refused.
    if (!process(data, data != nullptr ? dataSize : 0)) {
        releaseEntries();
        refused_.store(1);
        std::fprintf(stderr, "menu: data package 0x%08X is damaged and was refused\n", unsigned(id));
    }
    releaseBuffer();
    return true;
}

bool mnDataHolder::onCancelled()
{
    // A holder dropped by its last release stays silent; only a read that failed while still
    // wanted is reported.
    if (failed() && !dropped_.load())
        std::fprintf(stderr, "menu: data package 0x%08X could not be read\n", unsigned(id));
    return true;
}

void mnDataHolder::dispose(mnDataHolder* holder)
{
    if (holder == nullptr)
        return;
    {
        // Waits for a running onLoaded to finish registering, then gives its entries back; an
        // onLoaded that comes later sees the flag and leaves. The inner scope ends before the
        // delete because the mutex is a member of the holder.
        std::lock_guard<std::mutex> hold(holder->entryLock_);
        holder->dropped_.store(1);
        holder->releaseEntries();
    }
    if (holder->cancel() == 2) {
        sysFileDropRequest(holder);
        return;
    }
    delete holder;
}

mnPackageHolder::~mnPackageHolder() = default;

bool mnPackageHolder::process(const std::uint8_t* bytes, std::size_t size)
{
    return mnPackageEntries(bytes, size, [this](const char* name, const std::uint8_t* d, std::size_t n) {
        return !dropped_.load() && take(name, d, n);
    });
}

bool mnLayoutPackage::take(const char* name, const std::uint8_t* d, std::size_t n)
{
    mnOpd* e = mnDataLoad(name, d, n);
    if (e == nullptr)
        return false;
    layouts.push_back(e);
    return true;
}

void mnLayoutPackage::releaseEntries()
{
    for (mnOpd* e : layouts)
        mnDataRelease(e);
    // Clearing matters because the destructor calls this again after dispose or a refusal; the
    // second pass must find nothing to release.
    layouts.clear();
}

bool mnTexturePackage::take(const char* name, const std::uint8_t* d, std::size_t n)
{
    mnTexHandle* h = mnTexAcquire(d, n, name);
    if (h == nullptr)
        return false;
    // Recorded before the upload is marked, so the count is given back with the others. The upload
    // itself waits for the main thread's flush.
    textures.push_back(h);
    mnTexUpload(h);
    return true;
}

void mnTexturePackage::releaseEntries()
{
    for (mnTexHandle* h : textures)
        mnTexRelease(h);
    textures.clear();
}

bool mnTextPackage::take(const char* name, const std::uint8_t* d, std::size_t n)
{
    mnStrDataUnit* u = mnStrUnitLoad(d, name, n);
    if (u == nullptr)
        return false;
    units.push_back(u);
    return true;
}

void mnTextPackage::releaseEntries()
{
    for (mnStrDataUnit* u : units)
        mnStrUnitRelease(u);
    units.clear();
}

bool mnMixedPackage::take(const char* name, const std::uint8_t* d, std::size_t n)
{
    // The name is tested before the magic, so an entry with this name is a texture whatever its
    // bytes are.
    if (std::strcmp(name, "KV00") == 0) {
        mnTexHandle* h = mnTexAcquire(d, n, name);
        if (h == nullptr)
            return false;
        textures.push_back(h);
        mnTexUpload(h);
        return true;
    }
    // The length test keeps the compare inside entries shorter than four bytes.
    if (n >= 4 && std::memcmp(d, "DPOK", 4) == 0) {
        mnOpd* e = mnDataLoad(name, d, n);
        if (e == nullptr)
            return false;
        layouts.push_back(e);
        return true;
    }
    mnStrDataUnit* u = mnStrUnitLoad(d, name, n);
    if (u == nullptr)
        return false;
    units.push_back(u);
    return true;
}

void mnMixedPackage::releaseEntries()
{
    for (mnTexHandle* h : textures)
        mnTexRelease(h);
    for (mnOpd* e : layouts)
        mnDataRelease(e);
    for (mnStrDataUnit* u : units)
        mnStrUnitRelease(u);
    textures.clear();
    layouts.clear();
    units.clear();
}

// ---- managers ---------------------------------------------------------------------------------

mnPackageManager::~mnPackageManager() { holders.clear(); }

mnDataHolder* mnPackageManager::find(sysFileId fileId) const
{
    for (mnDataHolder* h : holders)
        if (h->id == fileId)
            return h;
    return nullptr;
}

mnDataHolder* mnPackageManager::acquire(sysFileId fileId, std::uint8_t a, std::uint8_t b)
{
    mnDataHolder* h = find(fileId);
    // The options count only for the request that creates the holder; later ones share it as it
    // is.
    if (h == nullptr) {
        h = create(fileId, a, b);
        if (h == nullptr)
            return nullptr;
        holders.push_back(h);
    }
    // A new holder starts at 0, so its first user brings it to 1.
    h->refCount += 1;
    return h;
}

void mnPackageManager::release(sysFileId fileId)
{
    mnDataHolder* h = find(fileId);
    if (h == nullptr)
        return;
    // The old value is compared: a count of 2 drops to 1 and the holder stays, and the next
    // release sees 1 and removes it.
    if (h->refCount-- == 1) {
        holders.remove(h);
        mnDataHolder::dispose(h);
    }
}

std::int32_t mnPackageManager::readyState(sysFileId fileId) const
{
    mnDataHolder* h = find(fileId);
    if (h == nullptr)
        return kMnPackageAbsent;
    // A failed package also reads as loading here, so a waiting loop must ask failed as well.
    return h->loaded() ? kMnPackageLoaded : kMnPackageLoading;
}

bool mnPackageManager::failed(sysFileId fileId) const
{
    const mnDataHolder* h = find(fileId);
    return h != nullptr && h->loadFailed();
}

namespace {

template <class H>
mnDataHolder* startHolder(sysFileId id, std::uint8_t a, std::uint8_t b)
{
    H* h = new (std::nothrow) H(id, a, b);
    // The result is ignored on purpose: a holder that could not start is still listed, so failed
    // can report it, and no new read is tried until its last release.
    if (h != nullptr)
        h->start();
    return h;
}

mnOpsManager* gOps = nullptr;
mnTxsManager* gTxs = nullptr;
mnStrDataManager* gStrData = nullptr;
mnMixedDataManager* gMixed = nullptr;

template <class M>
M* getOrMake(M*& global)
{
    // Made on first use. If the allocation fails the pointer stays null, the caller gets null and
    // the next call tries again.
    if (global == nullptr)
        global = new (std::nothrow) M();
    return global;
}

template <class M>
void dropManager(M*& global)
{
    delete global;
    // Reset so that Peek returns null and a later Get makes a fresh manager.
    global = nullptr;
}

}  // namespace

mnDataHolder* mnOpsManager::create(sysFileId id, std::uint8_t a, std::uint8_t b)
{
    return startHolder<mnLayoutPackage>(id, a, b);
}
mnDataHolder* mnTxsManager::create(sysFileId id, std::uint8_t a, std::uint8_t b)
{
    return startHolder<mnTexturePackage>(id, a, b);
}
mnDataHolder* mnStrDataManager::create(sysFileId id, std::uint8_t a, std::uint8_t b)
{
    return startHolder<mnTextPackage>(id, a, b);
}
mnDataHolder* mnMixedDataManager::create(sysFileId id, std::uint8_t a, std::uint8_t b)
{
    return startHolder<mnMixedPackage>(id, a, b);
}

mnOpsManager* mnOpsManagerGet() { return getOrMake(gOps); }
void mnOpsManagerDelete() { dropManager(gOps); }
mnOpsManager* mnOpsManagerPeek() { return gOps; }
mnTxsManager* mnTxsManagerGet() { return getOrMake(gTxs); }
void mnTxsManagerDelete() { dropManager(gTxs); }
mnTxsManager* mnTxsManagerPeek() { return gTxs; }
mnStrDataManager* mnStrDataManagerGet() { return getOrMake(gStrData); }
void mnStrDataManagerDelete() { dropManager(gStrData); }
mnStrDataManager* mnStrDataManagerPeek() { return gStrData; }
mnMixedDataManager* mnMixedDataManagerGet() { return getOrMake(gMixed); }
void mnMixedDataManagerDelete() { dropManager(gMixed); }
mnMixedDataManager* mnMixedDataManagerPeek() { return gMixed; }
