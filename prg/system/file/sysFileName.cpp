/*
 * Wraps aligned allocation, UTF-8/UTF-16 conversion and stat, and keeps one directory registered
 * in a cache table. The text functions build their result in a std string, then copy it into a
 * block from the allocators here, which the caller frees. The data-root functions share file-level
 * pointers: the table and observer are supplied from outside, while the flag and the registration
 * record are created on first use. The observer must be set before the flag is first fetched,
 * because the notification pair is registered only when the flag is created.
 */
#include "prg/system/file/sysFileName.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/pfFile.h"

// ---------------------------------------------------------------- allocation

void* sysAlignedAlloc(std::size_t size)
{
    void* block = nullptr;
    // A zero size becomes one byte, so a null result means failure and never an empty request.
    if (posix_memalign(&block, 16, size == 0 ? 1 : size) != 0)
        return nullptr;
    return block;
}

void sysAlignedFree(void* block) { std::free(block); }

void* sysAllocZero(std::size_t size)
{
    void* block = sysAlignedAlloc(size);
    if (block)
        std::memset(block, 0, size == 0 ? 1 : size);
    return block;
}

void* sysAllocZeroArray(std::size_t count, std::size_t size)
{
    // Dividing first catches a product that would wrap: with a 64-bit size_t, 2^63 items of 2
    // bytes would multiply to 0.
    if (size != 0 && count > static_cast<std::size_t>(-1) / size)
        return nullptr;
    return sysAllocZero(count * size);
}

// ---------------------------------------------------------------- text

char16_t* sysToWideString(const char* text)
{
    if (!text)
        return nullptr;
    std::u16string wide;
    if (!pf::utf8ToUtf16(text, &wide))
        return nullptr;
    // The extra zeroed unit is the terminator, since the copy below brings only the characters.
    auto* out = static_cast<char16_t*>(sysAllocZeroArray(wide.size() + 1, sizeof(char16_t)));
    if (out)
        std::memcpy(out, wide.data(), wide.size() * sizeof(char16_t));
    return out;
}

char* sysToNarrowString(const char16_t* text)
{
    if (!text)
        return nullptr;
    std::string narrow;
    if (!pf::utf16ToUtf8(text, &narrow))
        return nullptr;
    auto* out = static_cast<char*>(sysAllocZero(narrow.size() + 1));
    if (out)
        std::memcpy(out, narrow.data(), narrow.size());
    return out;
}

char16_t sysToWideChar(std::uint32_t packed)
{
    char bytes[5] = {};
    int n = 0;
    // Walks from the highest byte down and skips zeros, so 0x0000C3A9 gives the bytes C3 A9. The
    // fifth array element stays zero as terminator.
    for (int shift = 24; shift >= 0; shift -= 8) {
        auto b = static_cast<char>((packed >> shift) & 0xFF);
        if (b != 0)
            bytes[n++] = b;
    }
    if (n == 0)
        return 0;
    std::u16string wide;
    // A character beyond U+FFFF converts to a surrogate pair, two units, and so yields 0.
    if (!pf::utf8ToUtf16(bytes, &wide) || wide.size() != 1)
        return 0;
    return wide[0];
}

std::uint32_t sysToNarrowChar(char16_t unit)
{
    char16_t text[2] = {unit, 0};
    std::string narrow;
    if (unit == 0 || !pf::utf16ToUtf8(text, &narrow))
        return 0;
    std::uint32_t packed = 0;
    // Each byte pushes the earlier ones up: U+20AC is E2 82 AC and packs to 0xE282AC.
    for (std::size_t i = 0; i < narrow.size() && i < 4; ++i)
        packed = (packed << 8) | static_cast<std::uint8_t>(narrow[i]);
    return packed;
}

int sysCompareWideNarrow(const char16_t* wide, const char* narrow)
{
    std::string converted;
    // A null or unconvertible wide string compares as an empty one.
    if (wide && !pf::utf16ToUtf8(wide, &converted))
        converted.clear();
    int c = std::strcmp(converted.c_str(), narrow ? narrow : "");
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

char* sysPathToBackslashes(const char* path)
{
    if (!path)
        return nullptr;
    std::size_t n = std::strlen(path);
    auto* out = static_cast<char*>(sysAlignedAlloc(n + 1));
    if (!out)
        return nullptr;
    // Running to n inclusive copies the terminator too. Bytes of multi-byte UTF-8 characters are
    // all 0x80 or above, so none is mistaken for a slash.
    for (std::size_t i = 0; i <= n; ++i)
        out[i] = path[i] == '/' ? '\\' : path[i];
    return out;
}

// ---------------------------------------------------------------- file information

bool sysFileStat(const char* path, sysFileInfo* info)
{
    if (!path)
        return false;
    // Converted only to reject invalid UTF-8; the result is not used. On any failure the caller's
    // record stays untouched.
    std::u16string check;
    if (!pf::utf8ToUtf16(path, &check))
        return false;
    std::string native = pf::nativePath(path);
    struct stat st;
    if (native.empty() || ::stat(native.c_str(), &st) != 0)
        return false;
    if (info) {
        info->mode = static_cast<std::uint16_t>(st.st_mode);
        info->userId = st.st_uid;
        info->groupId = st.st_gid;
        info->accessTime = st.st_atime;
        info->modifyTime = st.st_mtime;
        info->changeTime = st.st_ctime;
        info->size = static_cast<std::uint64_t>(st.st_size);
    }
    return true;
}

bool sysFileExists(const char* path) { return sysFileStat(path, nullptr); }

// ---------------------------------------------------------------- data root

namespace {

struct DiscRoot {
    std::uint8_t registered = 0;
};

sysDirCacheTarget* cacheTable = nullptr;
sysObserverAddPair observerAddPair = nullptr;
std::uint8_t* discFlag = nullptr;
DiscRoot* discRoot = nullptr;

DiscRoot* root()
{
    if (!discRoot)
        discRoot = new DiscRoot();
    return discRoot;
}

}  // namespace

void sysFileDiscSetCacheTable(sysDirCacheTarget* table) { cacheTable = table; }
void sysFileDiscSetObserver(sysObserverAddPair addPair) { observerAddPair = addPair; }

std::uint8_t* sysFileDiscFlagGet()
{
    if (!discFlag) {
        // The pointer is set before the observer is called, so a notification arriving during
        // registration finds the flag instead of creating another.
        discFlag = new std::uint8_t(0);
        if (observerAddPair)
            observerAddPair(&sysFileDiscNotifySet, &sysFileDiscNotifyRenew);
    }
    return discFlag;
}

void sysFileDiscNotifySet() { *sysFileDiscFlagGet() = 1; }
void sysFileDiscNotifyRenew() { sysFileDiscRenew(); }

void sysFileDiscRenew()
{
    // Mounting does nothing while the record says registered, so the entry has to come out first.
    sysFileDiscUnmount();
    sysFileDiscMount();
}

void sysFileDiscMount()
{
    DiscRoot* r = root();
    if (r->registered || !cacheTable)
        return;
    // Only a successful add is recorded; after a failure the next mount tries again.
    if (cacheTable->add(sysFileDiscPath, false) == 0)
        r->registered = 1;
}

void sysFileDiscUnmount()
{
    DiscRoot* r = root();
    if (!r->registered || !cacheTable)
        return;
    cacheTable->remove(sysFileDiscPath);
    r->registered = 0;
}

// Reads the record without creating it.
bool sysFileDiscRegistered() { return discRoot && discRoot->registered; }

void sysFileDiscRelease()
{
    // The registration goes with the record, whoever made it: opening the
    // archives mounts the root too.
    if (discRoot)
        sysFileDiscUnmount();
    delete discFlag;
    discFlag = nullptr;
    delete discRoot;
    discRoot = nullptr;
}
