#pragma once
// Menu data packages: archive files named by file id, each a relocatable
// block listing named entries (data, size, name). Four managers, one per
// kind of content, share loaded packages by id with reference counts; a
// package's holder reads it on the file threads and registers each entry in
// the registry of its kind (layouts, textures, string units; the mixed kind
// sorts each entry by its name and magic).
//
// A package that cannot be loaded (an id the archives do not hold, a read
// that fails, a damaged block or entry) does not wait for ever: its holder
// reports failed and says so once on standard error, naming the id.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <vector>

#include "prg/system/file/sysFileId.h"
#include "prg/system/file/sysFileRequest.h"

class mnOpd;
class mnTexHandle;
class mnStrDataUnit;

// A file request for one menu data file.
class mnDataHolder : public sysFileRequest {
public:
    mnDataHolder(sysFileId id, std::uint8_t optionA, std::uint8_t optionB);
    ~mnDataHolder() override;

    // Binds the id and starts the read; false (logged) when the id is not
    // in the archives or the read cannot start.
    bool start();
    // The request's state (7: done).
    std::int32_t loadState() { return readState(); }
    // Done and usable.
    bool loaded() { return loadState() == kDone && !loadFailed(); }
    // Never going to be usable: unbound, failed to read, or refused.
    bool loadFailed() const { return unbound_ || failed() || refused_.load() != 0; }
    // Deletes the holder now, or hands it to the file layer when a file
    // thread still holds it.
    static void dispose(mnDataHolder* holder);

    bool onLoaded() override;
    bool onCancelled() override;

    sysFileId id;
    std::uint8_t optionA;
    std::uint8_t optionB;
    std::int32_t refCount = 0;

protected:
    // Completion thread: takes the loaded bytes (false: refused).
    virtual bool process(const std::uint8_t* data, std::size_t size) = 0;
    // Gives back what process registered.
    virtual void releaseEntries() {}

    bool unbound_ = false;
    std::atomic<std::uint8_t> refused_{0};
    std::atomic<std::uint8_t> dropped_{0};
    // Held while the completion thread registers entries and while a
    // release gives them back, so that a package released during its load
    // keeps nothing registered.
    std::mutex entryLock_;
};

// Walks a package block: every entry's data and name inside the block, each
// name terminated. Calls `take` per entry in order; false for a damaged
// block or the first entry `take` refuses.
template <class F>
bool mnPackageEntries(const std::uint8_t* data, std::size_t size, F take);

// The package holders.
class mnPackageHolder : public mnDataHolder {
public:
    using mnDataHolder::mnDataHolder;
    ~mnPackageHolder() override;

protected:
    bool process(const std::uint8_t* data, std::size_t size) override;
    virtual bool take(const char* name, const std::uint8_t* data, std::size_t size) = 0;
};

class mnLayoutPackage : public mnPackageHolder {
public:
    using mnPackageHolder::mnPackageHolder;
    ~mnLayoutPackage() override { releaseEntries(); }
    std::vector<mnOpd*> layouts;

protected:
    bool take(const char* name, const std::uint8_t* data, std::size_t size) override;
    void releaseEntries() override;
};

class mnTexturePackage : public mnPackageHolder {
public:
    using mnPackageHolder::mnPackageHolder;
    ~mnTexturePackage() override { releaseEntries(); }
    std::vector<mnTexHandle*> textures;

protected:
    bool take(const char* name, const std::uint8_t* data, std::size_t size) override;
    void releaseEntries() override;
};

class mnTextPackage : public mnPackageHolder {
public:
    using mnPackageHolder::mnPackageHolder;
    ~mnTextPackage() override { releaseEntries(); }
    std::vector<mnStrDataUnit*> units;

protected:
    bool take(const char* name, const std::uint8_t* data, std::size_t size) override;
    void releaseEntries() override;
};

// Entries named exactly "KV00" become textures, entries beginning with the
// layout magic layouts, any other a string unit.
class mnMixedPackage : public mnPackageHolder {
public:
    using mnPackageHolder::mnPackageHolder;
    ~mnMixedPackage() override { releaseEntries(); }
    std::vector<mnTexHandle*> textures;
    std::vector<mnOpd*> layouts;
    std::vector<mnStrDataUnit*> units;

protected:
    bool take(const char* name, const std::uint8_t* data, std::size_t size) override;
    void releaseEntries() override;
};

// Ready states of a package.
constexpr std::int32_t kMnPackageAbsent = 0;
constexpr std::int32_t kMnPackageLoading = 1;
constexpr std::int32_t kMnPackageLoaded = 2;

class mnPackageManager {
public:
    virtual ~mnPackageManager();
    mnPackageManager() = default;
    mnPackageManager(const mnPackageManager&) = delete;
    mnPackageManager& operator=(const mnPackageManager&) = delete;

    mnDataHolder* acquire(sysFileId id, std::uint8_t optionA = 0, std::uint8_t optionB = 1);
    void release(sysFileId id);
    mnDataHolder* find(sysFileId id) const;
    // 0 absent, 1 loading (or failed), 2 loaded.
    std::int32_t readyState(sysFileId id) const;
    // The package is held and will never load.
    bool failed(sysFileId id) const;

    std::list<mnDataHolder*> holders;

protected:
    virtual mnDataHolder* create(sysFileId id, std::uint8_t optionA, std::uint8_t optionB) = 0;
};

class mnOpsManager : public mnPackageManager {
protected:
    mnDataHolder* create(sysFileId id, std::uint8_t a, std::uint8_t b) override;
};
class mnTxsManager : public mnPackageManager {
protected:
    mnDataHolder* create(sysFileId id, std::uint8_t a, std::uint8_t b) override;
};
class mnStrDataManager : public mnPackageManager {
protected:
    mnDataHolder* create(sysFileId id, std::uint8_t a, std::uint8_t b) override;
};
class mnMixedDataManager : public mnPackageManager {
protected:
    mnDataHolder* create(sysFileId id, std::uint8_t a, std::uint8_t b) override;
};

mnOpsManager* mnOpsManagerGet();
void mnOpsManagerDelete();
mnOpsManager* mnOpsManagerPeek();
mnTxsManager* mnTxsManagerGet();
void mnTxsManagerDelete();
mnTxsManager* mnTxsManagerPeek();
mnStrDataManager* mnStrDataManagerGet();
void mnStrDataManagerDelete();
mnStrDataManager* mnStrDataManagerPeek();
mnMixedDataManager* mnMixedDataManagerGet();
void mnMixedDataManagerDelete();
mnMixedDataManager* mnMixedDataManagerPeek();

// ---- template body ----------------------------------------------------------------------------

#include "prg/mn/mnRead.h"

template <class F>
bool mnPackageEntries(const std::uint8_t* data, std::size_t size, F take)
{
    const mnRead r(data, size);
    if (data == nullptr || !r.has(0, 8))
        return false;
    const std::uint32_t count = r.u32(0), table = r.u32(4);
    if (!r.has(table, std::uint64_t(count) * 12))
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t e = table + std::uint64_t(i) * 12;
        const std::uint32_t item = r.u32(e), length = r.u32(e + 4), name = r.u32(e + 8);
        std::string s;
        if (item == 0 || !r.has(item, length) || !r.str(name, &s))
            return false;
        if (!take(reinterpret_cast<const char*>(r.at(name)), r.at(item), std::size_t(length)))
            return false;
    }
    return true;
}
