#pragma once
// Patch information: "./img/pinfo.img" lists file ids whose data is taken
// from a loose file below "./img/" instead of the archive. It is a
// compressed block whose content is, little-endian:
//   0  u32 entry count n
//   4  u32 offset of the entry table (from the content start)
//   table + 12i: u32 language key (0xFFFFFFFF for kinds 0, 1, 4; the
//                language index for kinds 2, 3), u32 file id, u32 offset of
//                the entry's zero-terminated path
// The content is checked as a whole when it arrives: a table or a path
// outside the content refuses the whole file. A path that is not below
// "./img/" (absolute, with a drive, or with a ".." step) is refused on its
// own and never redirects anything.
#include <cstdint>
#include <string>
#include <vector>

#include "prg/system/file/sysFileId.h"
#include "prg/system/file/sysFileRequest.h"
#include "zq/zqSync.h"

constexpr const char* sysFilePatchPath = "./img/pinfo.img";

class sysFilePatchRequest;

struct sysFilePatchEntry {
    std::uint32_t languageKey = 0;
    sysFileId fileId = 0;
    const char* path = nullptr;  // inside the content; null when refused
};

// The step object of the loader.
struct sysFilePatchStep {
    std::uint32_t step = 0;
    std::uint64_t changedMs = 0;
};

class sysFilePatchTable {
public:
    sysFilePatchTable();
    virtual ~sysFilePatchTable();

    // Takes over the loaded content (16-byte aligned, freed with
    // sysAlignedFree); false (content freed) when it is damaged. Replaces an
    // earlier content.
    bool install(std::uint8_t* content, std::uint32_t size);
    // The path an id is redirected to in the current languages, or false.
    bool find(sysFileId id, std::string* path);
    bool loaded() const { return content != nullptr; }

    sysFilePatchRequest* request = nullptr;
    sysFilePatchStep* stepObject = nullptr;
    std::uint8_t* content = nullptr;
    std::uint32_t contentSize = 0;
    std::vector<sysFilePatchEntry> entries;
    // The content arrives on a completion thread while requests are set up
    // on others.
    zqCriticalSection lock;
};

// The table, created empty on first use.
sysFilePatchTable* sysFilePatchTableGet();
// Deletes the table and its content (tests, program end).
void sysFilePatchTableDestroy();

// The loader's step: call once per frame until it answers true (done).
bool sysFilePatchLoadStep(sysFilePatchTable* table);
// Used by sysFileRequest::setup: rebinds the request by name when its file
// id is listed; answers whether it did.
bool sysFilePatchRedirect(sysFileRequest* request);
// Whether a path from the patch file may be used: below "./img/" (or
// "img/"), with no ".." step, no drive and not absolute.
bool sysFilePatchPathAllowed(const char* path);

// The request that reads "./img/pinfo.img".
class sysFilePatchRequest : public sysFileRequest {
public:
    bool onLoaded() override;
};
