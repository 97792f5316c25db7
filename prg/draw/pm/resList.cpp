/*
 * Forwards the scenes' resource calls to the model file pool, which holds the entries and their
 * counts. Acquire and release by the same key must therefore be paired.
 */
#include "prg/draw/pm/resList.h"

#include "prg/draw/pm/mdlFilePool.h"
#include "prg/system/file/sysFilePool.h"

sysPoolEntry* resListAcquire(std::uint32_t key) { return poolAcquireModel(key); }

bool resListRelease(std::uint32_t key) { return poolReleaseByKeyModel(key); }

void resListReleaseLater(std::uint32_t key) { poolReleaseByKeyLaterModel(key); }

bool resListFlush() { return poolFlush(); }

sysPoolEntry* plResAcquire(std::uint32_t key) { return resListAcquire(key); }

bool plResLoaded(std::uint32_t key)
{
    // Asking the pool completes the reads that have finished.
    poolAllLoadedModel();
    const sysPoolEntry* e = poolFindModel(key);
    // An entry that exists but is still being read answers false, just like an unknown key.
    return e != nullptr && e->loadState == sysPoolEntry::kBuilt;
}
