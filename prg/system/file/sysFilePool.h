#pragma once
// Reference-counted file pools: a file that several users need is read once,
// kept while anyone holds it and freed with its last user. An entry is keyed
// by its file id; acquiring it again only raises its count.
//
// This is the pool of raw packs (files whose content the game reads as it
// is) and the list of entries waiting to be deleted. What a raw pack holds
// is its users' business: a builder registered for the file id turns the
// loaded block into a content object when the load completes, and the entry
// destroys that content before it frees the block the content may point
// into. A pack without a builder keeps only its block.
//
// Completion runs on the main thread: every pool operation first completes
// the loads that have finished. A load that fails completes too, with no
// block and no content, so that nobody waits for it forever.
//
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "prg/system/file/sysFileId.h"

class sysFileRequest;

// What a builder makes of a loaded raw pack.
class sysPoolContent {
public:
    virtual ~sysPoolContent() = default;
};

// Builds the content of a raw pack from its block (kept by the entry while
// the content lives); null when the block is not usable.
using sysPoolContentBuilder = sysPoolContent* (*)(const std::uint8_t* data, std::size_t size);

// One pooled file.
struct sysPoolEntry {
    static constexpr std::int32_t kTornDown = 0;
    static constexpr std::int32_t kLoading = 1;
    static constexpr std::int32_t kBuilt = 2;

    std::int32_t refCount = 1;
    sysFileId key = 0;
    std::int32_t loadState = kLoading;
    sysFileRequest* request = nullptr;
    // The loaded (unpacked) block; empty when the load failed.
    std::vector<std::uint8_t> block;
    sysPoolContent* content = nullptr;
    // The load ended without a usable block.
    bool failed = false;
    // The builder of a pool of the caller's (null: by file id).
    sysPoolContentBuilder builder = nullptr;
};

// Acquires the raw pack `fileId`: the first entry with that key gets one
// more reference (and, when its load had failed, a new read); otherwise a
// new entry (count 1, loading) starts its read.
sysPoolEntry* poolAcquireRaw(sysFileId fileId);
// Releases one reference of the first entry with that key (true when there
// is none). The last reference destroys the entry; false, keeping it, while
// its read is still busy (try again later).
bool poolReleaseByKeyRaw(sysFileId fileId);
// True when no raw pack is still loading.
bool poolAllLoadedRaw();
// The first entry with that key, or null.
sysPoolEntry* poolFindRaw(sysFileId fileId);
// The builder of a file id's content (null removes it); used by loads that
// complete from now on.
void poolSetRawBuilder(sysFileId fileId, sysPoolContentBuilder builder);

// The same operations on a pool of the caller's (the model, texture and
// animation pools keep their own lists): `builder` makes the content of
// every load of that pool that completes.
using sysPoolList = std::vector<sysPoolEntry*>;
sysPoolEntry* poolAcquireIn(sysPoolList& pool, sysFileId fileId, sysPoolContentBuilder builder);
bool poolReleaseByKeyIn(sysPoolList& pool, sysFileId fileId);
bool poolAllLoadedIn(sysPoolList& pool);
// Releases one reference for a holder that cannot ask again (one being
// deleted): the last one destroys the entry, or, while its read is still
// busy, takes it out of the pool into the release list (poolFlush).
void poolReleaseByKeyLaterIn(sysPoolList& pool, sysFileId fileId);
sysPoolEntry* poolFindIn(sysPoolList& pool, sysFileId fileId);

// The list of entries waiting to be deleted: an entry handed over is
// destroyed by poolFlush as soon as its read lets go.
void poolDeferDelete(sysPoolEntry* entry);
// Destroys the waiting entries in order; false at the first that cannot be
// destroyed yet, which stays with the ones behind it.
bool poolFlush();
// True when no waiting entry is still loading.
bool poolAllLoadedWaiting();
