/*
 * Loads a table of file redirections and answers lookups against it. The load step polls a request
 * until it is done; that request's completion hook hands its buffer to the table, which checks and
 * parses it before replacing the previous content. Lookups then match a file id and language key
 * and rebind the asking request to the listed path. Entry paths point into the content buffer, so
 * buffer and entries are swapped together under the table's lock.
 */
#include "prg/system/file/sysPatchInfo.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/pfOs.h"
#include "prg/system/file/sysArchive.h"
#include "prg/system/file/sysFileName.h"

namespace {

sysFilePatchTable* gTable = nullptr;

std::uint32_t readLe32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t nowMs()
{
    // Dividing the frequency first gives ticks per millisecond: at 10,000,000 ticks a second the
    // divisor is 10,000, so a counter of 25,000,000 yields 2500. A frequency below 1000 would make
    // the divisor zero, hence the fallback to 1.
    std::uint64_t frequency = pf::performanceFrequency();
    return frequency ? pf::performanceCounter() / (frequency / 1000 ? frequency / 1000 : 1) : 0;
}

}  // namespace

// ---------------------------------------------------------------- paths

bool sysFilePatchPathAllowed(const char* path)
{
    if (!path)
        return false;
    std::string p(path);
    // Backslashes become slashes in the copy only, so that "img\..\x" is split into steps like its
    // slash form; the caller's string keeps its spelling.
    for (char& c : p)
        if (c == '\\')
            c = '/';
    std::string rest;
    if (p.rfind("./img/", 0) == 0)
        rest = p.substr(6);
    else if (p.rfind("img/", 0) == 0)
        rest = p.substr(4);
    else
        return false;
    if (rest.empty() || rest.back() == '/' || rest.find(':') != std::string::npos)
        return false;
    // No step may leave the folder; empty steps ("a//b") are harmless.
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find('/', start);
        if (end == std::string::npos)
            end = rest.size();
        // Only a whole step equal to ".." refuses the path: "a/../b" fails at its second step,
        // while "a..b" passes.
        if (rest.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

// ---------------------------------------------------------------- table

sysFilePatchTable::sysFilePatchTable() { lock.init(); }

sysFilePatchTable::~sysFilePatchTable()
{
    sysAlignedFree(content);
    content = nullptr;
    lock.destroy();
}

bool sysFilePatchTable::install(std::uint8_t* newContent, std::uint32_t size)
{
    std::vector<sysFilePatchEntry> parsed;
    bool ok = newContent && size >= 8;
    if (ok) {
        std::uint32_t count = readLe32(newContent);
        std::uint32_t table = readLe32(newContent + 4);
        // The sum is made in 64 bits so that a huge count or offset cannot wrap around. With 2
        // entries at offset 8 the content needs at least 8 + 24 = 32 bytes.
        ok = static_cast<std::uint64_t>(table) + 12ull * count <= size;
        for (std::uint32_t i = 0; ok && i < count; ++i) {
            const std::uint8_t* e = newContent + table + 12ull * i;
            sysFilePatchEntry entry;
            entry.languageKey = readLe32(e);
            entry.fileId = readLe32(e + 4);
            std::uint32_t pathOffset = readLe32(e + 8);
            // The path must end inside the content.
            if (pathOffset >= size ||
                !std::memchr(newContent + pathOffset, 0, size - pathOffset)) {
                ok = false;
                break;
            }
            const char* path = reinterpret_cast<const char*>(newContent + pathOffset);
            if (sysFilePatchPathAllowed(path)) {
                entry.path = path;
            } else {
                std::fprintf(stderr, "patch entry for id 0x%08x refused: \"%s\" is not below %s\n",
                             entry.fileId, path, sysFileDiscPath);
            }
            // A refused entry is still stored, with a null path that lookups skip.
            parsed.push_back(entry);
        }
    }
    if (!ok) {
        std::fprintf(stderr, "patch information refused: damaged content\n");
        sysAlignedFree(newContent);
        return false;
    }
    // Parsing ran on a local vector without the lock; a damaged file has returned by now, leaving
    // the earlier content and entries in force.
    zqLockGuard guard(lock);
    sysAlignedFree(content);
    content = newContent;
    contentSize = size;
    entries = std::move(parsed);
    return true;
}

bool sysFilePatchTable::find(sysFileId id, std::string* path)
{
    std::uint32_t kind = sysFileIdKind(id);
    if (kind >= sysFileKindCount)
        return false;
    // Kinds that vary by language match only entries for the current language index; the others
    // need the any-language key.
    std::uint32_t key =
        sysFileKindPerLanguage(kind) ? sysFileLanguageIndex(kind) : sysFilePatchAnyLanguage;
    zqLockGuard guard(lock);
    if (!content)
        return false;
    // The first usable match wins when an id is listed twice.
    for (const sysFilePatchEntry& e : entries) {
        if (e.path && e.languageKey == key && e.fileId == id) {
            // The path is copied while the lock is held, because a later install frees the buffer
            // it points into.
            if (path)
                *path = e.path;
            return true;
        }
    }
    return false;
}

sysFilePatchTable* sysFilePatchTableGet()
{
    if (!gTable)
        gTable = new sysFilePatchTable();
    return gTable;
}

void sysFilePatchTableDestroy()
{
    if (gTable) {
        // The table's destructor frees only the content, so the request and step object must go
        // first.
        delete gTable->request;
        delete gTable->stepObject;
    }
    delete gTable;
    gTable = nullptr;
}

bool sysFilePatchRedirect(sysFileRequest* request)
{
    // Reads the pointer directly, so a lookup before any load does not create a table.
    if (!request || !gTable)
        return false;
    std::string path;
    return gTable->find(request->fileId, &path) && request->setupByName(path.c_str());
}

// ---------------------------------------------------------------- loader

bool sysFilePatchRequest::onLoaded()
{
    sysFilePatchTable* table = sysFilePatchTableGet();
    // Ownership of the buffer moves to the table, so the request must forget it before install,
    // which either keeps or frees it.
    std::uint8_t* content = data;
    data = nullptr;
    dataAllocated = 0;
    table->install(content, dataSize);
    return true;
}

bool sysFilePatchLoadStep(sysFilePatchTable* table)
{
    if (!table)
        return true;
    if (!table->stepObject)
        table->stepObject = new sysFilePatchStep();
    sysFilePatchStep* step = table->stepObject;
    // Drops the request and the step object, so a further call would begin the load again from
    // step 0; the caller has to stop at the first true.
    auto finish = [&] {
        delete table->request;
        table->request = nullptr;
        delete table->stepObject;
        table->stepObject = nullptr;
        return true;
    };
    switch (step->step) {
    case 0: {
        table->request = new sysFilePatchRequest();
        if (!table->request->setupByName(sysFilePatchPath) || !table->request->probe())
            return finish();
        // A request the file layer refuses would never end: give up.
        if (!table->request->startRead())
            return finish();
        step->step = 1;
        step->changedMs = nowMs();
        return false;
    }
    case 1:
        if (table->request && table->request->readState() == sysFileRequest::kDone)
            return finish();
        return false;
    default:
        return false;
    }
}
