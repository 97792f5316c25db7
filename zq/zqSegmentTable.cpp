/*
 * Keeps one record per non-zero segment id in a plain vector searched from the front. Public
 * methods take the lock and call the Locked helpers, which take none and rely on their caller
 * holding it. Lookups hand out copies, because a record's address is good only until the vector
 * grows or loses an entry. The segment bytes are not copied or freed here, so whoever registers a
 * block must keep it alive while it can be looked up.
 */
#include "zq/zqSegmentTable.h"

#include <new>

#include "zq/zqRefObject.h"

zqSegmentTable& zqSegmentTable::get()
{
    // Constant initialisation lets get work even when another source's static initialiser calls it
    // first.
    static constinit zqCreateOnce<zqSegmentTable> once;
    return *once.get([](void* storage) {
        auto* built = ::new (storage) zqSegmentTable();
        // The lock is made ready before the routine answers, since zqCreateOnce shows the instance
        // to other threads right after.
        built->lock.init();
        return built;
    });
}

zqSegmentRecord* zqSegmentTable::findLocked(std::uint16_t id)
{
    for (zqSegmentRecord& r : records_) {
        if (r.id == id)
            return &r;
    }
    return nullptr;
}

// Needs the exclusive lock, as it may grow the vector; the answer must be used before that lock is
// dropped.
zqSegmentRecord* zqSegmentTable::findOrAddLocked(std::uint16_t id)
{
    if (zqSegmentRecord* r = findLocked(id))
        return r;
    zqSegmentRecord added;
    added.id = id;
    records_.push_back(added);
    return &records_.back();
}

bool zqSegmentTable::find(std::uint16_t id, zqSegmentRecord* out)
{
    if (id == 0)
        return false;
    lock.lockShared();
    zqSegmentRecord* r = findLocked(id);
    if (r && out)
        *out = *r;
    lock.unlockShared();
    return r != nullptr;
}

// An unknown id answers 0, the same as a record whose shift is 0; find tells the two apart.
std::uint16_t zqSegmentTable::shiftOf(std::uint16_t id)
{
    zqSegmentRecord r;
    return find(id, &r) ? r.shift : 0;
}

std::string zqSegmentTable::nameOf(std::uint16_t id)
{
    zqSegmentRecord r;
    return find(id, &r) ? r.name : std::string();
}

const std::uint8_t* zqSegmentTable::dataOf(std::uint16_t id)
{
    zqSegmentRecord r;
    return find(id, &r) ? r.data : nullptr;
}

bool zqSegmentTable::findOrAdd(std::uint16_t id)
{
    if (id == 0)
        return false;
    lock.lockExclusive();
    findOrAddLocked(id);
    lock.unlockExclusive();
    return true;
}

void zqSegmentTable::setNamedSegment(std::uint16_t id, const char* path, std::uint16_t shift)
{
    if (id == 0)
        return;
    lock.lockExclusive();
    zqSegmentRecord* r = findOrAddLocked(id);
    r->name = path ? path : "";
    // An empty path still counts as a name, while a null one leaves the record with neither name
    // nor data.
    r->hasName = path != nullptr;
    r->data = nullptr;
    r->size = 0;
    r->shift = shift;
    lock.unlockExclusive();
}

void zqSegmentTable::setMemorySegment(std::uint16_t id, std::uint16_t shift,
                                      const std::uint8_t* data, std::uint64_t size)
{
    if (id == 0)
        return;
    lock.lockExclusive();
    zqSegmentRecord* r = findOrAddLocked(id);
    r->name.clear();
    r->hasName = false;
    r->data = data;
    r->size = data ? size : 0;
    r->shift = shift;
    lock.unlockExclusive();
}

// No test for id 0 is needed: the methods that add records refuse it, so the search finds nothing.
void zqSegmentTable::remove(std::uint16_t id)
{
    lock.lockExclusive();
    for (auto it = records_.begin(); it != records_.end(); ++it) {
        if (it->id == id) {
            records_.erase(it);
            break;
        }
    }
    lock.unlockExclusive();
}

void zqSegmentTable::removeMemorySegment(std::uint16_t id, const std::uint8_t* data)
{
    if (id == 0 || !data)
        return;
    lock.lockExclusive();
    for (auto it = records_.begin(); it != records_.end(); ++it) {
        if (it->id == id) {
            if (!it->hasName && it->data == data)
                records_.erase(it);
            // Ids are unique in the table, so the search ends here whether or not the record went;
            // going on after erase would use a dead iterator.
            break;
        }
    }
    lock.unlockExclusive();
}
