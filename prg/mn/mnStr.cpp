/*
 * Turns string unit data into registered units and finds menu texts in them. mnStrUnitLoad shares
 * the unit already registered under a name or parses a new one, mnStrUnitRelease drops it with its
 * last reference, and mnStrGet goes from the unit number to the entry. The manager must be created
 * before anything is loaded. Its lock guards the list of units; the texts handed out are pointers
 * into a unit's data and last no longer than that unit.
 */
#include "prg/mn/mnStr.h"

#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>
#include <new>

#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRead.h"

const char* const kMnNoString = "No String";

class mnStrDataUnitManager {
public:
    std::recursive_mutex lock;
    std::list<mnStrDataUnit*> units;
};

namespace {

mnStrDataUnitManager* gStr = nullptr;

// The caller must have checked gStr and must hold its lock.
mnStrDataUnit* findByName(const char* name)
{
    for (mnStrDataUnit* u : gStr->units)
        if (std::strncmp(u->name, name, 32) == 0)
            return u;
    return nullptr;
}

}  // namespace

// The count is at byte 0, the unit number at 4 and the 12-byte entries start at 8, each with its
// id at +0 and its text offset at +8. After a failure the output may be partly filled and must be
// discarded.
bool mnStrUnitParse(const std::uint8_t* data, std::size_t size, mnStrDataUnit* out)
{
    const mnRead r(data, size);
    if (data == nullptr || !r.has(0, 8))
        return false;
    const std::uint32_t count = r.u32(0);
    // The count is widened to 64 bits so that the table size cannot wrap: 0x15555556 entries of 12
    // bytes would come to just 8 in 32 bits.
    if (!r.has(8, std::uint64_t(count) * 12))
        return false;
    out->data.assign(data, data + size);
    out->unit = r.u16(4);
    out->entries.clear();
    out->entries.reserve(count);
    // Entries must point into the unit's own copy, because they outlive this call and the caller's
    // buffer need not. Resizing the copy later would leave them dangling.
    const mnRead own(out->data.data(), out->data.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = 8 + std::uint64_t(i) * 12;
        mnStrEntry e;
        e.id = own.u16(at);
        const std::uint32_t text = own.u32(at + 8);
        if (text != 0) {
            std::string s;
            if (!own.str(text, &s))
                return false;
            e.text = reinterpret_cast<const char*>(own.at(text));
        }
        out->entries.push_back(e);
    }
    return true;
}

void mnStrDataUnitManagerCreate()
{
    if (gStr == nullptr)
        gStr = new (std::nothrow) mnStrDataUnitManager();
}

void mnStrDataUnitManagerDestroy()
{
    if (gStr == nullptr)
        return;
    // Reference counts are not looked at: units that are still held go too, along with their
    // texts.
    for (mnStrDataUnit* u : gStr->units)
        delete u;
    delete gStr;
    gStr = nullptr;
}

mnStrDataUnitManager* mnStrDataUnitManagerGet() { return gStr; }

mnStrDataUnit* mnStrUnitLoad(const std::uint8_t* data, const char* name, std::size_t size)
{
    char key[32];
    if (gStr == nullptr || data == nullptr || !mnDataName(name, key))
        return nullptr;
    {
        std::lock_guard<std::recursive_mutex> hold(gStr->lock);
        if (mnStrDataUnit* u = findByName(key)) {
            u->refCount.fetch_add(1);
            return u;
        }
    }
    mnStrDataUnit* u = new (std::nothrow) mnStrDataUnit();
    if (u == nullptr)
        return nullptr;
    if (!mnStrUnitParse(data, size, u)) {
        std::fprintf(stderr, "menu: string unit \"%s\" refused: damaged\n", key);
        delete u;
        return nullptr;
    }
    std::memcpy(u->name, key, sizeof key);
    std::lock_guard<std::recursive_mutex> hold(gStr->lock);
    // The lock was free during parsing, so another thread may have registered the same name by
    // now. Its unit is kept and this one dropped.
    if (mnStrDataUnit* other = findByName(key)) {
        delete u;
        other->refCount.fetch_add(1);
        return other;
    }
    gStr->units.push_back(u);
    return u;
}

void mnStrUnitRelease(mnStrDataUnit* unit)
{
    // fetch_sub gives the count before the subtraction, hence the - 1: only the call that brings
    // it to 0 goes on.
    if (unit == nullptr || unit->refCount.fetch_sub(1) - 1 != 0)
        return;
    if (gStr != nullptr) {
        std::lock_guard<std::recursive_mutex> hold(gStr->lock);
        gStr->units.remove(unit);
    }
    delete unit;
}

mnStrDataUnit* mnStrUnitFind(mnStrDataUnitManager* manager, std::uint32_t unit)
{
    if (manager == nullptr)
        return nullptr;
    std::lock_guard<std::recursive_mutex> hold(manager->lock);
    for (mnStrDataUnit* u : manager->units)
        if (u->unit == (unit & 0xFFFFu))
            return u;
    return nullptr;
}

const char* mnStrGet(std::uint32_t id, mnStrDataUnitManager* manager)
{
    // For example, 0x00030012 asks for entry 0x12 of unit 3.
    const mnStrDataUnit* u = mnStrUnitFind(manager, id >> 16);
    if (u == nullptr)
        return kMnNoString;
    for (const mnStrEntry& e : u->entries)
        if (e.id == (id & 0xFFFFu))
            return e.text != nullptr ? e.text : kMnNoString;
    return kMnNoString;
}

const char* mnStrGet(std::uint32_t id) { return mnStrGet(id, gStr); }

std::size_t mnStrUnitCount()
{
    if (gStr == nullptr)
        return 0;
    std::lock_guard<std::recursive_mutex> hold(gStr->lock);
    return gStr->units.size();
}
