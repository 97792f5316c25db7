/*
 * Hands out and takes back ids from one table of used flags, under the lock from gpuLock.
 */
#include "zq/zqUniqueId.h"

#include <cstring>

#include "zq/zqGlobals.h"

namespace {

struct UniqueIdTable {
    std::uint8_t used[kUniqueIdSlots] = {};
    std::uint32_t cursor = 0;
};

UniqueIdTable& table()
{
    static UniqueIdTable t;
    return t;
}

// Built before the entry point, so no thread can race its construction.
[[maybe_unused]] const bool builtAtStart = (gpuLock(), table(), true);

}  // namespace

std::uint32_t zqAllocUniqueId()
{
    zqLockGuard guard(gpuLock());
    UniqueIdTable& t = table();
    // The cursor stays on the slot handed out last: the first call gives 1000, the second finds
    // slot 0 taken and gives 1001. If 1000 is then freed, the next call still gives 1002, and 1000
    // returns only after the search wraps past slot 8999.
    std::uint32_t slot = t.cursor;
    if (t.used[slot]) {
        std::uint32_t tried = 0;
        do {
            slot = (slot + 1) % kUniqueIdSlots;
            if (++tried == kUniqueIdSlots)
                return 0;
        } while (t.used[slot]);
        t.cursor = slot;
    }
    t.used[slot] = 1;
    return kUniqueIdFirst + slot;
}

void zqFreeUniqueId(std::uint32_t id)
{
    if (id < kUniqueIdFirst || id >= kUniqueIdFirst + kUniqueIdSlots)
        return;
    zqLockGuard guard(gpuLock());
    table().used[id - kUniqueIdFirst] = 0;
}

void zqUniqueIdResetForTest()
{
    zqLockGuard guard(gpuLock());
    UniqueIdTable& t = table();
    std::memset(t.used, 0, sizeof t.used);
    t.cursor = 0;
}
