#pragma once
// The data archives below "./img/": one AFS archive per kind (kinds 2 and 3
// once per language), their file names, the folders searched for them, the
// archive object of each kind, and the memory registry that can serve file
// ids from memory instead.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "prg/system/file/sysFileId.h"
#include "zq/zqSync.h"

class zqFile;
class zqArchivePartition;

// The archive file name of a kind in a language ("rv_f.img" for kind 2,
// language 1), 16-byte aligned (free with sysAlignedFree); null for a kind
// above 4 or a language index out of range.
char* sysFileImageName(std::uint32_t kind, std::uint32_t languageIndex);
// The first search folder of the kind in which folder + name exists, as a
// new path (free with sysAlignedFree); null when none has it.
char* sysFileFindImage(std::uint32_t kind, const char* name);

// The search-directory table: a row per kind.
class sysFileImageDirectory {
public:
    struct Row {
        std::uint32_t languageIndex = 0;
        std::vector<std::string> searchFolders;
        std::vector<std::string> imageFiles;  // empty or one entry
    };

    // Every kind: language 0, folders rebuilt, the archive named, searched
    // and recorded when found.
    void setup();
    // Names and searches the kind's archive again (after a language change).
    void search(std::uint32_t kind);

    Row rows[sysFileKindCount];
};

// The table (null before the start of the file layer).
sysFileImageDirectory* sysFileImageDirectoryGet();
void sysFileImageDirectoryCreate();
void sysFileImageDirectoryDestroy();

// One kind's archive: the loaded partition under a lock.
class sysArchiveObject {
public:
    sysArchiveObject(std::uint32_t kind, zqArchivePartition* partition);
    ~sysArchiveObject();
    sysArchiveObject(const sysArchiveObject&) = delete;
    sysArchiveObject& operator=(const sysArchiveObject&) = delete;

    zqCriticalSection lock;
    zqArchivePartition* partition;  // one reference
    std::uint32_t kind;
};

// Opens the kind's archive from a path (replacing the kind's archive; a null
// or empty path, a missing file or a refused archive leave the kind without
// one). True when the kind has an archive afterwards.
bool sysFileArchiveOpen(std::uint32_t kind, const char* path);
// Destroys the kind's archive object (readers keep the partition alive).
void sysFileArchiveClose(std::uint32_t kind);
// True when the kind has an archive.
bool sysFileArchiveExists(std::uint32_t kind);
// The entry of a file id's index in the kind's archive (mounts first); null
// when the kind has no archive or the archive no such entry. Delete it when
// done.
zqFile* sysFileArchiveEntry(std::uint32_t kind, std::uint32_t index);
// Opens every kind from its first recorded image file.
void sysFileArchivesOpenAll();
void sysFileArchivesCloseAll();

// The language index of kind 2 or 3 (0 for the shared kinds).
std::uint32_t sysFileLanguageIndex(std::uint32_t kind);
// Changes the language of kind 2 or 3 (searching the archive again when it
// differs) and reopens the kind's archive from its recorded image file.
void sysFileSelectImages(std::uint32_t kind, std::uint32_t languageIndex);

// ---------------------------------------------------------------- memory registry

struct sysFileMemoryEntry {
    std::uint8_t* data = nullptr;  // owned by the registry (sysAlignedAlloc)
    std::uint32_t size = 0;
};

class sysFileMemoryRegistry {
public:
    sysFileMemoryRegistry();
    ~sysFileMemoryRegistry();

    // Takes over `data` (allocated with sysAlignedAlloc), replacing an
    // earlier entry of the id.
    void add(sysFileId id, std::uint8_t* data, std::uint32_t size);
    // The entry or null. The pointer stays valid until the id is replaced or
    // the registry is cleared.
    const sysFileMemoryEntry* find(sysFileId id);
    // Frees every entry's data.
    void clear();

    zqCriticalSection lock;
    std::map<sysFileId, sysFileMemoryEntry> entries;
};

// The registry (null before the start of the file layer).
sysFileMemoryRegistry* sysFileMemoryRegistryGet();
void sysFileMemoryRegistryCreate();
void sysFileMemoryRegistryDestroy();
