// The raw-pack pool and the list of entries waiting to be deleted.
#include "prg/system/file/sysFilePool.h"

#include <algorithm>
#include <map>
#include <new>

#include "prg/system/file/sysFileRequest.h"

namespace {

std::vector<sysPoolEntry*>& rawPool()
{
    static std::vector<sysPoolEntry*> pool;
    return pool;
}

std::vector<sysPoolEntry*>& waiting()
{
    static std::vector<sysPoolEntry*> list;
    return list;
}

std::map<sysFileId, sysPoolContentBuilder>& builders()
{
    static std::map<sysFileId, sysPoolContentBuilder> map;
    return map;
}

void dropRequest(sysPoolEntry* e)
{
    if (e->request == nullptr)
        return;
    e->request->releaseBuffer();
    delete e->request;
    e->request = nullptr;
}

// Takes a finished read's block and builds the content; every completion
// ends built, a failed read with no block.
void complete(sysPoolEntry* e)
{
    sysFileRequest* r = e->request;
    if (r != nullptr && !r->failed() && r->data != nullptr && r->dataSize != 0)
        e->block.assign(r->data, r->data + r->dataSize);
    dropRequest(e);
    e->failed = e->block.empty();
    if (!e->failed) {
        sysPoolContentBuilder build = e->builder;
        if (build == nullptr) {
            auto b = builders().find(e->key);
            if (b != builders().end())
                build = b->second;
        }
        // A block its builder refuses is no usable block either.
        if (build != nullptr) {
            e->content = build(e->block.data(), e->block.size());
            if (e->content == nullptr) {
                e->failed = true;
                e->block.clear();
            }
        }
    }
    e->loadState = sysPoolEntry::kBuilt;
}

void poll(std::vector<sysPoolEntry*>& list)
{
    for (sysPoolEntry* e : list)
        if (e->loadState == sysPoolEntry::kLoading && e->request != nullptr &&
            e->request->readState() == sysFileRequest::kDone)
            complete(e);
}

// Tears the entry down and deletes it; false while its read is busy.
bool destroy(sysPoolEntry* e)
{
    if (e->loadState == sysPoolEntry::kLoading && e->request != nullptr &&
        e->request->readState() != sysFileRequest::kDone && e->request->cancel() == 2)
        return false;  // the transfer has started: it lets go later
    dropRequest(e);
    e->loadState = sysPoolEntry::kTornDown;
    // The content may point into the block: it goes first.
    delete e->content;
    e->content = nullptr;
    e->block.clear();
    delete e;
    return true;
}

bool allBuilt(std::vector<sysPoolEntry*>& list)
{
    poll(list);
    return std::all_of(list.begin(), list.end(),
                       [](const sysPoolEntry* e) { return e->loadState == sysPoolEntry::kBuilt; });
}

}  // namespace

sysPoolEntry* poolFindRaw(sysFileId fileId)
{
    for (sysPoolEntry* e : rawPool())
        if (e->key == fileId)
            return e;
    return nullptr;
}

namespace {

void startLoad(sysPoolEntry* e)
{
    e->loadState = sysPoolEntry::kLoading;
    e->failed = false;
    e->request = new (std::nothrow) sysFileRequest();
    // A file that cannot even be asked for completes at once as failed.
    if (e->request == nullptr || !e->request->setup(e->key) || !e->request->startRead())
        complete(e);
}

}  // namespace

sysPoolEntry* poolAcquireRaw(sysFileId fileId) { return poolAcquireIn(rawPool(), fileId, nullptr); }

sysPoolEntry* poolFindIn(sysPoolList& pool, sysFileId fileId)
{
    for (sysPoolEntry* e : pool)
        if (e->key == fileId)
            return e;
    return nullptr;
}

sysPoolEntry* poolAcquireIn(sysPoolList& pool, sysFileId fileId, sysPoolContentBuilder builder)
{
    poll(pool);
    if (sysPoolEntry* e = poolFindIn(pool, fileId)) {
        ++e->refCount;
        // A load that failed is asked for again: the file may be there now.
        if (e->loadState == sysPoolEntry::kBuilt && e->failed)
            startLoad(e);
        return e;
    }
    auto* e = new (std::nothrow) sysPoolEntry();
    if (e == nullptr)
        return nullptr;
    e->key = fileId;
    e->builder = builder;
    startLoad(e);
    pool.push_back(e);
    return e;
}

bool poolReleaseByKeyRaw(sysFileId fileId) { return poolReleaseByKeyIn(rawPool(), fileId); }

bool poolAllLoadedIn(sysPoolList& pool) { return allBuilt(pool); }

namespace {

// Drops one reference to the entry with that key: its place in the pool
// when that was its last reference, the pool's end otherwise (or when no
// entry has the key).
sysPoolList::iterator dropReference(sysPoolList& pool, sysFileId fileId)
{
    poll(pool);
    auto it = std::find_if(pool.begin(), pool.end(), [fileId](const sysPoolEntry* e) { return e->key == fileId; });
    if (it != pool.end() && (*it)->refCount > 1) {
        --(*it)->refCount;
        return pool.end();
    }
    return it;
}

}  // namespace

bool poolReleaseByKeyIn(sysPoolList& pool, sysFileId fileId)
{
    auto it = dropReference(pool, fileId);
    if (it == pool.end())
        return true;
    sysPoolEntry* e = *it;
    if (!destroy(e))
        return false;
    pool.erase(it);
    return true;
}

void poolReleaseByKeyLaterIn(sysPoolList& pool, sysFileId fileId)
{
    auto it = dropReference(pool, fileId);
    if (it == pool.end())
        return;
    sysPoolEntry* e = *it;
    // Still being read: it leaves the pool (a new user reads the file
    // again) and waits in the release list for the next flush.
    pool.erase(it);
    if (!destroy(e))
        poolDeferDelete(e);
}

bool poolAllLoadedRaw() { return allBuilt(rawPool()); }

void poolSetRawBuilder(sysFileId fileId, sysPoolContentBuilder builder)
{
    if (builder == nullptr)
        builders().erase(fileId);
    else
        builders()[fileId] = builder;
}

void poolDeferDelete(sysPoolEntry* entry)
{
    if (entry != nullptr)
        waiting().push_back(entry);
}

bool poolFlush()
{
    std::vector<sysPoolEntry*>& list = waiting();
    poll(list);
    while (!list.empty()) {
        if (!destroy(list.front()))
            return false;
        list.erase(list.begin());
    }
    return true;
}

bool poolAllLoadedWaiting() { return allBuilt(waiting()); }
