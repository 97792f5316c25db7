/*
 * Holds a fixed set of kit caches, one for each added folder, and answers file lookups through the
 * kit. Folder names pass through normalise before covers compares them by prefix, and through
 * kitForm just before the kit sees them. Each entry owns its kit cache, so both are destroyed
 * together.
 */
#include "zq/zqDirCache.h"

#include <algorithm>

#include "zq/zqCriModule.h"
#include "zq/zqRefObject.h"

zqDirCacheTable::~zqDirCacheTable()
{
    for (std::uint32_t i = 0; i < kSlots; ++i)
        destroyEntry(i);
}

std::string zqDirCacheTable::normalise(const char* text)
{
    std::string out = text ? text : "";
    if (out.empty() || out.back() != '/')
        out += '/';
    return out;
}

std::string zqDirCacheTable::kitForm(const std::string& text)
{
    std::string out = text;
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

// The "/" that ends both names keeps the prefix test on folder boundaries: "data/" covers
// "data/a/" if recursive, but never "database/". Case matters.
bool zqDirCacheTable::covers(const Entry& entry, const std::string& d)
{
    if (d.size() < entry.directory.size() || d.compare(0, entry.directory.size(), entry.directory) != 0)
        return false;
    return entry.recursive != 0 || d.size() == entry.directory.size();
}

std::uint32_t zqDirCacheTable::entryCount() const
{
    std::uint32_t n = 0;
    for (const Entry* e : slots_)
        n += e != nullptr;
    return n;
}

std::uint32_t zqDirCacheTable::add(const char* directory, bool recursive)
{
    std::string d = normalise(directory);
    for (const Entry* e : slots_)
        if (e && covers(*e, d))
            return 0;
    std::uint32_t slot = kSlots;
    for (std::uint32_t i = 0; i < kSlots; ++i) {
        if (!slots_[i]) {
            slot = i;
            break;
        }
    }
    if (slot == kSlots)
        return 1;
    // The kit's cache is made before the entry, so a failure leaves the slot free.
    pf::KitDirCache* cache = zqCriCacheCreate(kitForm(d).c_str(), recursive ? -1 : 0);
    if (!cache)
        return 1;
    auto* e = new Entry;
    // The length is read before the move takes the text out of d.
    e->length = static_cast<std::uint32_t>(d.size());
    e->directory = std::move(d);
    e->recursive = recursive ? 1 : 0;
    e->cache = cache;
    slots_[slot] = e;
    return 0;
}

void zqDirCacheTable::destroyEntry(std::uint32_t slot)
{
    Entry* e = slots_[slot];
    if (!e)
        return;
    zqCriCacheDestroy(e->cache);
    delete e;
    slots_[slot] = nullptr;
}

std::uint32_t zqDirCacheTable::remove(const char* directory)
{
    std::string d = normalise(directory);
    for (std::uint32_t i = 0; i < kSlots; ++i) {
        if (slots_[i] && covers(*slots_[i], d)) {
            destroyEntry(i);
            break;
        }
    }
    return 0;
}

bool zqDirCacheTable::contains(const char* path)
{
    if (!path)
        return false;
    // Asks the kit, not the slots; no "/" is appended because the path names a file.
    return zqCriCacheContains(kitForm(path).c_str());
}

zqDirCacheTable* zqDirCacheTableGet()
{
    static zqCreateOnce<zqDirCacheTable> once;
    return once.get();
}
