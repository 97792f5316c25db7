#pragma once
// Directory cache table: the kit's file information caches of up to 16
// folders. Folders are matched in a normalised form (ending in "/"); the kit
// is called with "\" separators, each call under the kit lock. The table
// itself takes no lock: add and remove from one thread at a time.
#include <cstdint>
#include <string>

#include "platform/pfKitFs.h"

// The base answers 0 (false) to everything.
class zqDirCacheTableBase {
public:
    virtual ~zqDirCacheTableBase() = default;
    // 0 success (also when already covered), 1 failure.
    virtual std::uint32_t add(const char* directory, bool recursive)
    {
        (void)directory, (void)recursive;
        return 0;
    }
    // Answers 0.
    virtual std::uint32_t remove(const char* directory)
    {
        (void)directory;
        return 0;
    }
    // Whether the kit's caches know the file.
    virtual bool contains(const char* path)
    {
        (void)path;
        return false;
    }
};

class zqDirCacheTable : public zqDirCacheTableBase {
public:
    static constexpr std::uint32_t kSlots = 16;

    struct Entry {
        std::uint32_t length = 0;
        std::string directory;  // normalised, ends in "/"
        std::uint8_t recursive = 0;
        pf::KitDirCache* cache = nullptr;
    };

    zqDirCacheTable() = default;
    // Destroys every entry (the kit's caches with them).
    ~zqDirCacheTable() override;
    zqDirCacheTable(const zqDirCacheTable&) = delete;
    zqDirCacheTable& operator=(const zqDirCacheTable&) = delete;

    // Answers 0 at once when an entry covers the folder; 1 when no slot is
    // free or the kit makes no cache.
    std::uint32_t add(const char* directory, bool recursive) override;
    // Destroys the first entry that covers the folder.
    std::uint32_t remove(const char* directory) override;
    bool contains(const char* path) override;

    // The slot's entry, or none.
    const Entry* entry(std::uint32_t slot) const { return slot < kSlots ? slots_[slot] : nullptr; }
    std::uint32_t entryCount() const;

    // "text" with a "/" appended unless it ends in one.
    static std::string normalise(const char* text);
    // The text with every "/" turned into "\".
    static std::string kitForm(const std::string& text);
    // Whether the entry's folder covers the normalised folder d.
    static bool covers(const Entry& entry, const std::string& d);

private:
    void destroyEntry(std::uint32_t slot);

    Entry* slots_[kSlots] = {};
};

// The program's table, made on first use.
zqDirCacheTable* zqDirCacheTableGet();
