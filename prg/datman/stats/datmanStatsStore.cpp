/*
 * Manages one shared statistics store through gStore and a reference count: the first acquire
 * builds it, further ones return the same pointer, and the last release frees it. Setting a mode
 * acts on the live store, resetting its object through a temporary copy and dropping the listed
 * records. The helpers address the object as raw bytes, team block first, then entry or
 * sub-record. No call takes a lock, so callers must not overlap them across threads.
 */
#include "prg/datman/stats/datmanStatsStore.h"

#include <cstring>
#include <new>

#include "prg/datman/datmanBytes.h"

namespace {

datmanStatsStore* gStore = nullptr;

std::uint8_t* team(std::uint8_t* object, int t) { return object + t * kDatmanStatsTeamSize; }
std::uint8_t* entry(std::uint8_t* block, int k) { return block + kDatmanStatsEntries + kDatmanStatsEntrySize * k; }
std::uint8_t* subRecord(std::uint8_t* block, int s)
{
    return block + kDatmanStatsSubRecords + kDatmanStatsSubRecordSize * s;
}

void resetTeam(std::uint8_t* b)
{
    std::memset(b, 0, kDatmanStatsTeamSize);
    for (int i = 0; i < 4; ++i)
        datmanPut32(b + 1 + 4 * i, 0xFFFFFFFFu);
    datmanPut16(b + 17, 0xFFFF);
    for (int k = 0; k < 8; ++k)
        b[24 + 8 * k] = 50;
    for (int k = 0; k < 6; ++k) {
        entry(b, k)[22] = 50;
        entry(b, k)[23] = 50;
    }
}

// Also serves a half-built store, since deleting a null pointer does nothing.
void destroyStore(datmanStatsStore* s)
{
    delete s->lists;
    delete[] s->work;
    delete s;
}

}  // namespace

datmanStatsRecord::~datmanStatsRecord() = default;

void datmanStatsLists::clear()
{
    // A record must stand in the fifth list only once, or it would be deleted twice.
    for (datmanStatsRecord* r : lists[4])
        delete r;
    for (auto& l : lists)
        l.clear();
}

datmanStatsLists::~datmanStatsLists() { clear(); }

void datmanStatsObjectReset(std::uint8_t* object)
{
    resetTeam(team(object, 0));
    resetTeam(team(object, 1));
}

int datmanStatsObjectResetForMode(std::uint8_t* object, int mode)
{
    if (mode != 0 && mode != 1)
        return 0;
    // The reset wipes the object, so the values to keep are read back from this copy.
    std::vector<std::uint8_t> copy(object, object + kDatmanStatsObjectSize);
    datmanStatsObjectReset(object);
    for (int t = 0; t < 2; ++t) {
        std::uint8_t* to = team(object, t);
        std::uint8_t* from = team(copy.data(), t);
        for (int k = 0; k < 6; ++k) {
            std::memcpy(entry(to, k) + 18, entry(from, k) + 18, 2);
            std::memcpy(entry(to, k) + 20, entry(from, k) + 20, 2);
        }
        for (int s = 0; s < 32; ++s) {
            std::uint8_t* d = subRecord(to, s);
            const std::uint8_t* f = subRecord(from, s);
            d[0] = f[0];
            for (int j = 0; j < 6; ++j)
                std::memcpy(d + 110 + 24 * j, f + 110 + 24 * j, 4);
        }
    }
    // The mode doubles as the team block index, hence the check for 0 or 1; mode 1 writes at
    // object bytes 7828 + 84 = 7912 and 7912 + 5 * 32 = 8072.
    datmanPut16(entry(team(object, mode), 0), 3);
    datmanPut16(entry(team(object, mode), 5), 3);
    return 3;
}

datmanStatsStore* datmanStatsStoreAcquire()
{
    if (gStore) {
        ++gStore->count;
        return gStore;
    }
    auto* s = new (std::nothrow) datmanStatsStore;
    if (!s)
        return nullptr;
    s->count = 0;
    s->mode = 2;
    s->flags[0] = s->flags[1] = s->flags[2] = 0;
    std::memset(s->object, 0, sizeof s->object);
    datmanStatsObjectReset(s->object);
    s->lists = new (std::nothrow) datmanStatsLists;
    s->work = new (std::nothrow) std::uint8_t[kDatmanStatsWorkSize]();
    // Both pointers are assigned before this test, so destroyStore never meets an uninitialised
    // one.
    if (!s->lists || !s->work) {
        destroyStore(s);
        return nullptr;
    }
    s->workParts[0] = s->work;
    s->workParts[1] = s->work + 3072;
    s->workParts[2] = s->work + 3072 + 384;
    gStore = s;
    ++s->count;
    return s;
}

void datmanStatsStoreRelease()
{
    if (!gStore)
        return;
    if (--gStore->count > 0)
        return;
    datmanStatsStore* s = gStore;
    // Cleared before the destruction, so a record destructor that asks for the store gets null.
    gStore = nullptr;
    destroyStore(s);
}

// Overrides outstanding users: each pass takes one off the count until gStore is null, and
// pointers acquired earlier become invalid.
void datmanStatsStoreReleaseAll(void* owner, void (*freeOwner)(void*))
{
    while (gStore)
        datmanStatsStoreRelease();
    if (owner && freeOwner)
        freeOwner(owner);
}

datmanStatsStore* datmanStatsStoreGet() { return gStore; }

void datmanStatsStoreSetMode(int mode)
{
    if (!gStore || (mode != 0 && mode != 1))
        return;
    datmanStatsObjectResetForMode(gStore->object, mode);
    gStore->lists->clear();
    gStore->flags[0] = 1;
    gStore->mode = mode;
}
