#pragma once
// Small services of the file layer: UTF-8 / UTF-16 conversions for paths and
// typed characters, a file information query, path copies with "\"
// separators, allocation helpers, and the data root "./img/" in the
// directory cache table.
//
// Strings made here belong to the caller and are released with
// sysAlignedFree.
#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------- allocation

// 16-byte aligned block; null when memory is short (or for an overflowing
// array size).
void* sysAlignedAlloc(std::size_t size);
// Null is allowed.
void sysAlignedFree(void* block);
void* sysAllocZero(std::size_t size);
void* sysAllocZeroArray(std::size_t count, std::size_t size);

// ---------------------------------------------------------------- text

// Null for a null input or text that is not valid UTF-8 / UTF-16.
char16_t* sysToWideString(const char* text);
char* sysToNarrowString(const char16_t* text);
// One character packed in a 32-bit word, its first UTF-8 byte in the highest
// non-zero byte (0xC3A9 is U+00E9). 0 when it is not one UTF-16 unit.
char16_t sysToWideChar(std::uint32_t packed);
// 0 when the unit is no character by itself (a lone surrogate).
std::uint32_t sysToNarrowChar(char16_t unit);
// -1, 0 or 1 comparing the UTF-8 form of `wide` with `narrow` byte by byte.
int sysCompareWideNarrow(const char16_t* wide, const char* narrow);

// A copy with every "/" turned into "\".
char* sysPathToBackslashes(const char* path);

// ---------------------------------------------------------------- file information

struct sysFileInfo {
    std::uint16_t mode = 0;
    std::uint32_t userId = 0;
    std::uint32_t groupId = 0;
    std::int64_t accessTime = 0;
    std::int64_t modifyTime = 0;
    std::int64_t changeTime = 0;
    std::uint64_t size = 0;
};

// True (and the record filled when given) when the path exists; "\" and "/"
// both separate.
bool sysFileStat(const char* path, sysFileInfo* info);
bool sysFileExists(const char* path);

// ---------------------------------------------------------------- data root

constexpr const char* sysFileDiscPath = "./img/";

// The directory cache table that holds the data root, as the data root uses
// it: add (0 success) and remove of a directory.
class sysDirCacheTarget {
public:
    virtual ~sysDirCacheTarget() = default;
    virtual std::uint32_t add(const char* directory, bool recursive) = 0;
    virtual std::uint32_t remove(const char* directory) = 0;
};

// Wiring done by the file control at start-up: the engine's directory cache
// table, and the observer's "add notification pair" operation.
using sysObserverAddPair = bool (*)(void (*first)(), void (*second)());
void sysFileDiscSetCacheTable(sysDirCacheTarget* table);
void sysFileDiscSetObserver(sysObserverAddPair addPair);

// The data root flag, created on first use (0); its creation registers the
// two notifications with the observer: the first sets the flag to 1, the
// second renews the directory cache entry.
std::uint8_t* sysFileDiscFlagGet();
void sysFileDiscNotifySet();
void sysFileDiscNotifyRenew();
// Takes "./img/" out of the table when registered, then adds it
// (non-recursive) when it is not.
void sysFileDiscRenew();
void sysFileDiscMount();
void sysFileDiscUnmount();
bool sysFileDiscRegistered();
// Shutdown: releases the flag and the registration record.
void sysFileDiscRelease();
